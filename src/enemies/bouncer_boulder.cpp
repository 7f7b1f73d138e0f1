// The bouncer flying diagonally between floor and ceiling, and the boulder rolling along and turning
// at ledges: both touch the player by a circle about their middle.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_round_frame.h"
#include "enemies/enemy_steps.h"
#include "world/cells.h"

namespace {

constexpr int32_t EnemyLayer = 4;

// ---- The bouncer --------------------------------------------------------------------------------

constexpr int32_t BouncerStill = 80; // frames it waits where it appeared
constexpr double BouncerSpeed = 2;
// Sinking through water the move slows it to 0.3: this makes 1.4 px of it.
constexpr double BouncerWaterFall = 4.666666666666667;
constexpr int32_t BouncerRising = 5;
constexpr int32_t BouncerFalling = 6;

void BouncerStart(CEnemy& e) {
    e.Work[0] = BouncerFalling;
}

// The stage's own height is its floor: no bouncer leaves through the bottom.
void Bounce(CEnemy& e, int32_t, int32_t) {
    if (e.Age <= BouncerStill) return;
    WalkStep(e, BouncerSpeed);
    if (e.Work[0] == BouncerRising) {
        if (!e.MoveUp(BouncerSpeed) || e.Y < 0) e.Work[0] = BouncerFalling;
    } else {
        const double fall = e.IsInWater() ? BouncerWaterFall : BouncerSpeed;
        if (!e.MoveDown(fall) || e.Y > StagePixelHeight() - 32) e.Work[0] = BouncerRising;
    }
}

void BouncerSprite(CEnemy& e, bool) {
    e.Alpha = 230;
    SetEnemyCell(e, EnemyLayer, Alternate(e.Age, 126, 127, 6));
}

constexpr EnemyKindFrame Bouncer{
    .Body =
        {.Left = 4, .Right = 28, .Top = 4, .Bottom = 28, .Hp = 30, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = Bounce,
    .Sprite = BouncerSprite,
    .FirstFrame = BouncerStart};
constexpr RoundTouch BouncerTouch{.DX = 16, .DY = 16, .Radius = 13};

// ---- The boulder --------------------------------------------------------------------------------

constexpr double BoulderSpeed = 3;
constexpr int32_t BoulderFloating = 60; // frames without gravity after it appears
constexpr int32_t BoulderHeard = 160;   // px beside the screen

// Its rumble starts again as soon as the last one ends, while it is near the screen.
void Rumble(const CEnemy& e) {
    const int32_t x = TruncToInt(e.X);
    const int32_t y = TruncToInt(e.Y);
    const bool near = ScrollX - BoulderHeard < x && x < ScrollX + ScreenWidth + BoulderHeard && ScrollY < y &&
                      y < ScrollY + ScreenHeight;
    if (!near) return;
    const int handle = SeHandles[SeKatakata];
    if (CheckSoundMem(handle) != 1) PlaySoundMem(handle, PlayBackground, 1);
}

void Roll(CEnemy& e, int32_t, int32_t) {
    WalkStep(e, BoulderSpeed);
    if (e.Age < BoulderFloating) {
        e.FallTime = 0;
    } else {
        e.VY = EnemyGravity * e.FallTime;
        if (e.MoveDown(e.VY)) {
            ++e.FallTime;
        } else {
            if (e.FallTime == 0) LedgeTurn(e);
            e.FallTime = 0;
        }
    }
    Rumble(e);
}

void BoulderSprite(CEnemy& e, bool) {
    e.Alpha = Alternate(GameState.FrameCount, 180, 230, 10);
    SetEnemyCell(e, EnemyLayer, Alternate(GameState.FrameCount, 22, 23, 5));
}

constexpr EnemyKindFrame Boulder{
    .Body =
        {.Left = 4, .Right = 60, .Top = 4, .Bottom = 48, .Hp = 40, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = Roll,
    .Sprite = BoulderSprite};
constexpr RoundTouch BoulderTouch{.DX = 32, .DY = 32, .Radius = 26};

} // namespace

void EnemyBouncer(int32_t slot) {
    RunRoundEnemyFrame(slot, Bouncer, BouncerTouch);
}

void EnemyBoulder(int32_t slot) {
    RunRoundEnemyFrame(slot, Boulder, BoulderTouch);
}
