// What is shared by the player's movement code: the gravity unit, the speed bounds that keep every
// move within what the probes can follow, and the action-slot questions the movement asks.
#pragma once

#include "player/actions.h"
#include "player/player.h"

#include <cmath>

// 9.8067 / 40 pixels per frame squared, scaled by the character's Gravity.
constexpr double GravityUnit = 9.8067 / 40;

// A probe tests only the cell row or column the moved edge lands in, so a single move must stay
// within one cell: upward moves below 32 pixels (the step may round half a pixel beyond the probe),
// falls at 32 as the arc always capped them, and horizontal speeds far above any ground speed a
// character file can give (10 pixels, 12 on ice) but well within a cell.
constexpr double MaxRiseSpeed = 31.0;
constexpr double MaxFallSpeed = 32.0;
constexpr double MaxSideSpeed = 16.0;

// v held within lo..hi; a NaN (from a nonsense character value) becomes 0 before the clamp.
inline double ClampSpeed(double v, double lo, double hi) {
    if (!(v == v)) v = 0;
    return v < lo ? lo : (v > hi ? hi : v);
}

// The vertical speed of an arc of height `height` at age `time` for the played character:
// g t - sqrt(2 g H). Unbounded; callers clamp what they move by.
double ArcSpeed(int32_t time, int32_t height);

// The four slots that hold actions: the normal action and items 1 to 3.
constexpr int ActionSlots[4] = {SlotNormal, SlotItem1, SlotItem2, SlotItem3};

// The played character's action kind in an action slot (ActionNone for the slots without one).
int SlotKind(int slot);
// Whether any action slot holds `kind` with a nonzero state, or with exactly state `phase`.
bool AnySlotActiveWithKind(int kind);
bool AnySlotInPhase(int kind, int phase);

// Map code under a pixel position, 0 outside the map.
int32_t MapCodeAtPixel(double x, double y);
