// Lifts, the crusher block and the spring board.
#include "world/lifts.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

// cos(Age / 60 - HalfPi) follows sin(Age / 60), so a lift whose velocity uses it is at rest at Age
// 0. At one radian per 60 frames, a full swing takes about 377 frames.
constexpr double HalfPi = 1.5707965;
// Peak per-frame speed, about 1.87 pixels. Summing SwingSpeed * sin over half a period gives about
// 1.87 * 60 * 2 = 224 pixels of travel each way.
constexpr double SwingSpeed = 28.0 / 15.0; // horizontal lift
// About 2.13 pixels a frame at peak, which gives the circle lift a path radius of about 2.13 * 60
// = 128 pixels.
constexpr double RideSpeed = 32.0 / 15.0;  // vertical and circle lifts
// The falling lift's speed is FallTime * ItemGravity, so after 10 frames of falling it moves about
// 1.63 pixels a frame.
constexpr double ItemGravity = 0.163445;
// The crusher uses this the same way and reaches about 2.45 pixels a frame after 10 frames.
constexpr double FallGravity = 0.2451675;
constexpr int32_t LiftWidth = 80;
constexpr int32_t LiftThickness = 14;

// Each handler below returns without acting when the slot lies outside the pool.
CMovableObject* ObjectAt(int32_t slot) {
    return (slot >= 0 && slot < MapObjectPoolSize) ? &MapObjects[slot] : nullptr;
}

// These are the edges of the player's hit box as offsets from Player.X and Player.Y, so Player.Y +
// PBottom() is its foot line.
int32_t PTop() {
    return Player.HitOffset[HitTop];
}
int32_t PBottom() {
    return Player.HitOffset[HitBottom];
}
int32_t PRight() {
    return Player.HitOffset[HitRight];
}

bool Touches(const RECT& r) {
    return PlayerContactRect(r) != 0;
}

// This only marks the player dead; callers move the player into place before calling it.
void Squeeze(int32_t cause) {
    Player.Hp = 0;
    Player.DeathCause = cause;
}

// The top test: the rectangle raised by `raise` pixels and, unless `fullWidth`, a pixel narrower
// on each side.
RECT TopStrip(const RECT& r, int32_t raise, bool fullWidth) {
    RECT on = r;
    // Example: with a lift top at 100 and raise 2, the strip starts at 98, so feet up to two
    // pixels above the lift still count as standing.
    on.top -= raise;
    if (!fullWidth) {
        on.left += 1;
        on.right -= 1;
    }
    return on;
}

// Example: a lift at Y 200 with bottom offset 14 ends at 214. A touching player with feet at 199
// stands; one overlapping from below with feet at 220 does not.
bool StandsOn(const CMovableObject& o, const RECT& on) {
    return Touches(on) && Player.Y + PBottom() < o.Y + o.HitOffset[HitBottom];
}

// The strip covers the whole lift plus one pixel below it. It is tested only after StandsOn
// failed, so a touch means the player is against the lift's underside.
RECT UnderStrip(const RECT& on) {
    RECT under = on;
    under.bottom += 1;
    return under;
}

// Removed when neither its home cell nor its position is in the active area; the chip spawns it
// again when the cell comes back into the scan window.
void RemoveWhenFar(CMovableObject& o) {
    // The screen coordinates written to sx and sy are not used; only the two results matter, and
    // either one keeps the object alive.
    int32_t sx = 0, sy = 0;
    if (!WorldToScreen(o.HomeCol * CellSize, o.HomeRow * CellSize, &sx, &sy) &&
        !WorldToScreen(o.X, o.Y, &sx, &sy))
        o.Active = ObjectFree;
}

void LiftSprite(CMovableObject& o) {
    SetSpriteCells(o, 7, DrawObject, 3, 1, {20, 21, 22});
}

// Carries the standing player along this frame's horizontal step when it has room.
void CarrySideways(CMovableObject& o) {
    o.HitOffset[HitTop] = 10;
    // The room asked for is ceil(VX). VX 1.3 asks CanMoveRight(2), while VX -1.3 gives ceil -1 and
    // asks CanMoveLeft(1).
    const int32_t room = o.VX >= 0 ? Player.CanMoveRight(static_cast<int32_t>(std::ceil(o.VX)))
                                   : Player.CanMoveLeft(-static_cast<int32_t>(std::trunc(std::ceil(o.VX))));
    if (room) {
        double whole = 0;
        // AuxX was taken before the lift moved, so the player keeps its whole-pixel offset and
        // takes the lift's fraction. Example: the lift moves from 100.25 to 101.75 with the player
        // at 130.5 (AuxX 30.25), giving trunc(132.0) + 0.75 = 132.75.
        const double frac = std::modf(o.X, &whole);
        Player.X = std::trunc(o.X + o.AuxX) + frac;
    }
    o.HitOffset[HitTop] = 0;
}

// Pushes an overlapped player out of the lift's way, crushing it against a wall.
void PushSideways(const CMovableObject& o) {
    // A VX of exactly zero counts as moving right. If the player has no pixel of room left on the
    // pushed side, it is crushed.
    if (o.VX >= 0) {
        Player.X = o.X + LiftWidth;
        if (!Player.CanMoveRight(1)) Squeeze(CrushedSideways);
    } else {
        Player.X = o.X - PRight();
        if (!Player.CanMoveLeft(1)) Squeeze(CrushedSideways);
    }
}

// The standing player rides the lift's top after this frame's vertical step.
void RideVertically(const CMovableObject& o) {
    // This runs before o.Y += o.VY, so o.Y + o.VY is where the lift's top will be this frame.
    if (Player.CanMoveUp(2)) {
        Player.Y = o.Y + o.VY - PBottom();
    } else {
        Player.Y -= 16 - PTop();
        Squeeze(CrushedVertically);
    }
}

// A player just under the lift is held under it, and crushed when the floor leaves no room.
void HoldUnder(const CMovableObject& o, const RECT& under) {
    if (!Touches(under)) return;
    // The player's top goes to the lift's bottom after this frame's step.
    Player.Y = o.Y + o.VY + LiftThickness - PTop();
    if (!Player.CanMoveDown(2)) Squeeze(CrushedVertically);
}

// This runs after the lift has moved into the player. Rising puts the player on top, sinking puts
// it below, and a VY of zero leaves it where it is.
void PlaceOnOrUnder(const CMovableObject& o) {
    if (o.VY < 0)
        Player.Y = o.Y - PBottom();
    else if (o.VY > 0)
        Player.Y = o.Y + LiftThickness - PTop();
}

// VX follows sin and VY follows vySign * cos: a quarter turn apart with equal peaks, so the lift
// runs a circle, and vySign picks the turning direction.
void CircleLift(int32_t slot, double vySign) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    o.SetHitRect(0, LiftWidth, 0, LiftThickness);
    const RECT r = o.HitRect();
    const RECT on = TopStrip(r, 2, true);
    o.VX = RideSpeed * std::cos(o.Age / 60.0 - HalfPi);
    o.VY = vySign * RideSpeed * std::cos(o.Age / 60.0);
    // The offset must be taken before o.X moves, because CarrySideways adds it to the new X.
    o.AuxX = Player.X - o.X;
    o.X += o.VX;
    // Order matters: X moves, a standing player is carried and placed for the coming vertical
    // step, Y moves, and then any overlap left is resolved on both axes.
    if (StandsOn(o, on)) {
        CarrySideways(o);
        RideVertically(o);
    } else {
        HoldUnder(o, UnderStrip(on));
    }
    o.Y += o.VY;
    if (Touches(o.HitRect())) {
        PushSideways(o);
        PlaceOnOrUnder(o);
    }
    LiftSprite(o);
    RemoveWhenFar(o);
    o.Age++;
}

void FallingLiftStep(int32_t slot, bool delayed) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    o.SetHitRect(0, 95, 0, LiftThickness);
    const RECT r = o.HitRect();
    const RECT on = TopStrip(r, 1, false);
    // The fall step runs before the standing test, so a fall started this frame moves the lift
    // only from the next call.
    if (o.State == 1) {
        o.VY = o.FallTime * ItemGravity;
        if (o.MoveDown(o.VY) == 1) {
            o.FallTime++;
        } else {
            o.State = 0;
            o.FallTime = 0;
        }
    }
    if (StandsOn(o, on)) {
        // Delayed: Timer climbs once per standing frame, and the fall starts on the 61st standing
        // frame in a row. Stepping off resets Timer, but stepping off does not stop a fall already
        // started.
        if (!delayed) {
            o.State = 1;
        } else {
            if (o.Timer == FallingLiftDelay) o.State = 1;
            if (o.Timer < FallingLiftDelay) o.Timer++;
        }
        Player.Y = o.Y - PBottom();
    } else {
        if (delayed) o.Timer = 0;
        HoldUnder(o, UnderStrip(on));
    }
    SetSpriteCells(o, 7, DrawObject, 3, 1, {10, 11, 12});
    // This lift is freed once it reaches the stage bottom, MapsetYNum * ScreenPixels, rather than
    // through RemoveWhenFar.
    if (o.Y >= static_cast<double>(CurrentStageInfo().MapsetYNum) * ScreenPixels) o.Active = ObjectFree;
}

void CrusherThud(const CMovableObject& o) {
    const int32_t x = TruncToInt(o.X);
    const int32_t y = TruncToInt(o.Y);
    // The sound plays only when the crusher is on screen, with a 64-pixel margin at the sides and
    // none vertically. With ScrollX 0, an X from -63 to ScreenWidth + 63 qualifies.
    if (x > ScrollX - 64 && x < ScrollX + ScreenWidth + 64 && y > ScrollY && y < ScrollY + ScreenHeight)
        RestartSe(SeDossun);
}

} // namespace

// This lift moves only on X. A player just under it is placed below its bottom without HoldUnder's
// crush test.
void HorizontalLift(int32_t slot) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    o.SetHitRect(0, LiftWidth, 0, LiftThickness);
    const RECT r = o.HitRect();
    const RECT on = TopStrip(r, 2, false);
    o.VX = SwingSpeed * std::cos(o.Age / 60.0 - HalfPi);
    o.AuxX = Player.X - o.X;
    o.X += o.VX;
    if (StandsOn(o, on))
        CarrySideways(o);
    else if (Touches(UnderStrip(on)))
        Player.Y = o.Y + o.VY + LiftThickness - PTop();
    if (Touches(o.HitRect())) PushSideways(o);
    LiftSprite(o);
    RemoveWhenFar(o);
    o.Age++;
}

void VerticalLift(int32_t slot) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    o.SetHitRect(0, LiftWidth, 0, LiftThickness);
    const RECT r = o.HitRect();
    const RECT on = TopStrip(r, 1, false);
    // cos(t + HalfPi) equals -sin(t), so VY is negative for about the first 188 frames.
    o.VY = RideSpeed * std::cos(o.Age / 60.0 + HalfPi);
    if (StandsOn(o, on))
        RideVertically(o);
    else
        HoldUnder(o, UnderStrip(on));
    o.Y += o.VY;
    if (Touches(o.HitRect())) PlaceOnOrUnder(o);
    LiftSprite(o);
    RemoveWhenFar(o);
    o.Age++;
}

void CircleLiftA(int32_t slot) {
    // VY starts at -RideSpeed.
    CircleLift(slot, -1.0);
}

void CircleLiftB(int32_t slot) {
    // VY starts at +RideSpeed, so this is the same circle turned the other way.
    CircleLift(slot, 1.0);
}

void FallingLift(int32_t slot) {
    FallingLiftStep(slot, false);
}

void FallingLiftDelayed(int32_t slot) {
    FallingLiftStep(slot, true);
}

// State 0 waits at home, state 1 falls, and state 2 climbs back up one pixel a frame.
void CrusherBlock(int32_t slot) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    o.SetHitRect(0, 95, 0, 64);
    RECT r = o.HitRect();
    // The crusher falls at most CrusherDropCells cells below its home row, and less if MoveDown is
    // blocked first.
    const double floorY = (o.HomeRow + CrusherDropCells) * CellSize;
    if (o.State == 0) {
        const double d = Player.X - o.X;
        // Player.X - o.X must lie between -96 and 191, exclusive. Timer is not reset when the
        // player leaves this window, so 30 such frames in total trigger the fall.
        if (d > -96 && d < 95 + 96) {
            if (++o.Timer >= CrusherDelay) o.State = 1;
        }
    } else if (o.State == 1) {
        o.VY = o.FallTime * FallGravity;
        bool landed = false;
        if (o.MoveDown(o.VY) == 1) {
            o.FallTime++;
        } else {
            landed = true;
        }
        // Reaching floorY clamps the crusher to it even if MoveDown still moved. Either way of
        // landing resets the speed and plays the thud once.
        if (floorY <= o.Y) {
            o.Y = floorY;
            landed = true;
        }
        if (landed) {
            o.State = 2;
            o.FallTime = 0;
            CrusherThud(o);
        }
    } else if (o.State == 2) {
        o.VY = -1;
        o.MoveUp(1);
        if (o.HomeRow * CellSize + 2 > o.Y) {
            o.Y = o.HomeRow * CellSize;
            o.State = 0;
            o.Timer = 0;
        }
    }
    // This is a full-width strip one pixel above the crusher. Unlike in RideVertically, o.Y has
    // already moved here.
    r.top -= 1;
    if (Touches(r) && Player.Y + PBottom() < o.Y + 64) {
        if (Player.CanMoveUp(2)) {
            Player.Y = o.Y - PBottom();
        } else {
            Player.Y -= 16 - PTop();
            Squeeze(CrushedVertically);
        }
    } else {
        // The underside is tested only while VY is positive, which never holds in state 2.
        r.bottom += 1;
        if (o.VY > 0 && Touches(r)) {
            Player.Y = o.Y + 64 - PTop();
            if (!Player.CanMoveDown(2)) Squeeze(CrushedVertically);
        }
    }
    SetSpriteCells(o, 4, DrawObject, 3, 2, {13, 14, 15, 23, 24, 25});
    RemoveWhenFar(o);
}

void SpringBoard(int32_t slot) {
    CMovableObject* op = ObjectAt(slot);
    if (!op) return;
    CMovableObject& o = *op;
    o.SetHitRect(0, 32, 1, 4);
    int32_t image = 7;
    // Only a player moving down starts a press. AuxY, the pressed-down line, begins at Y, and
    // AttackTime counts 16 frames.
    if (o.State == 0 && Player.VY > 0 && Touches(o.HitRect())) {
        o.State = 1;
        o.AttackTime = SpringFrames;
        o.AuxY = o.Y;
        Player.JumpTime = 0;
        Player.MotionState = MotionStand;
        Player.Airborne = 0;
    }
    if (o.State == 1) {
        Player.Control = -1;
        // AttackTime 16 through 9 take AuxY to Y + 16, and 8 through 0 bring it back to Y - 2 on
        // the launch frame.
        o.AuxY += o.AttackTime > 8 ? 2 : -2;
        image = o.AuxY < o.Y + 2 ? 7 : (o.AuxY < o.Y + 8 ? 8 : 9);
        Player.Y = o.AuxY - PBottom();
        Player.VY = 0;
        Player.MotionState = MotionStand;
        // The key test below still runs in this same frame and can replace this height.
        if (o.AttackTime == 0) {
            Player.JumpHeight = SpringAutoHeight;
            Player.JumpTime = 1;
            Player.Airborne = 1;
            Player.Control = 1;
            o.State = 0;
            RestartSe(SeJump);
        }
        if (KeyIsPressed(KeyZ) || KeyIsPressed(KeySpace)) {
            // JumpTime is 1 here only after the auto-launch in this same frame, so only then does
            // a key press spend a midair jump.
            if (Player.MidairJumps > 0 && Player.JumpTime == 1) Player.MidairJumps--;
            // AuxY is at least 10 below Y while AttackTime runs from 12 down to 6.
            Player.JumpHeight = o.AuxY >= o.Y + 10 ? SpringHighJumpHeight : SpringJumpHeight;
            Player.JumpTime = 1;
            Player.Airborne = 1;
            Player.Control = 1;
            o.State = 0;
            o.AttackTime = 0;
            o.AuxY = o.Y;
            RestartSe(SeJump);
        }
        // After either launch, this leaves AttackTime at -1 with State 0 until the next landing.
        o.AttackTime--;
    }
    SetSpriteCells(o, 4, DrawObject, 1, 1, &image);
    RemoveWhenFar(o);
    o.Age++;
}
