// The feel of the player: run counter to ground speed, jump height from speed, arcs, water
// strokes, midair jumps, the float, air steering and the walk locks of running actions.
#include "player/player_physics.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "world/actors.h"
#include "world/cells.h"

#include <cmath>
#include <cstdint>
#include <limits>

uint8_t FloatAllowed = 1;

namespace {

// Row r holds r ones spread over the ten frames: the fraction of the friction, frame by frame.
constexpr uint8_t Dither[10][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 0, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0},
    {1, 1, 0, 1, 0, 1, 1, 0, 1, 0}, {1, 1, 0, 1, 1, 0, 1, 1, 1, 0}, {1, 1, 1, 1, 0, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
};

// An action of the walk-lock kinds keeps the player from walking (it may still turn) and steers it
// weakly in the air.
bool LocksWalking(int slot) {
    // True only while the slot's action is running and its kind's row sets WalkLock; an idle slot
    // never locks, whatever its kind.
    return Player.SlotState[slot] != 0 && ActionKindOf(SlotKind(slot)).WalkLock;
}

bool SlotActive(int slot) {
    return Player.SlotState[slot] != 0;
}

bool JumpKeyPressed() {
    return KeyIsPressed(KeyZ) || KeyIsPressed(KeySpace);
}

// A friction of 1e30 or a NaN from a file must not reach the int conversion: beyond a billion
// the counter (an int) stops at its bound the same way, and a NaN reads as the file's minimum.
int32_t FrictionStep() {
    // Friction is read from the played character on every call, so a character change takes effect
    // on the next frame.
    double friction = PlayedCharacter(Player.CharIndex).Friction;
    // The negated test also catches NaN, since every comparison with NaN is false; anything below
    // 0.1 becomes 0.1.
    if (!(friction >= 0.1)) friction = 0.1;
    if (friction > 1e9) friction = 1e9;
    const int32_t whole = (int32_t)friction;
    // The fraction picks a Dither row. Friction 1.5 gives whole 1 and row 5, whose ones sit at
    // even columns, so the step runs 2, 1, 2, 1 over the frames.
    int row = (int)((friction - whole) * 10);
    if (row < 0) row = 0;
    if (row > 9) row = 9;
    // Adding 10 before the second modulo keeps the column in 0..9 even if FrameCount is negative.
    const int col = ((GameState.FrameCount % 10) + 10) % 10;
    return whole + Dither[row][col];
}

// Whole number of pixels a speed rounds up to, for a speed a file cannot blow past the int range.
int64_t CeilSpeed(double v) {
    v = std::fabs(v);
    // Only NaN fails v == v; a NaN speed counts as zero pixels.
    if (!(v == v)) return 0;
    if (v > 1e9) v = 1e9;
    // Example: a VX of -2.3 gives 3.
    return (int64_t)std::ceil(v);
}

int32_t SaturateInt(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return (int32_t)v;
}

// Whether an action in this state holds the block now.
bool HoldsBlock(PhaseBlock block, int32_t state) {
    switch (block) {
    case PhaseBlock::Never: return false;
    case PhaseBlock::Active: return state != 0;
    case PhaseBlock::Phase2: return state == 2;
    case PhaseBlock::Phase4: return state == 4;
    case PhaseBlock::Firing: {
        const int32_t since = GameState.FrameCount - Player.ActionTime;
        return state != 0 && since >= 30 && since <= 90;
    }
    }
    return false;
}

// Whether a slot's action holds the block its kind's row names in `column` (JumpBlock: a sword,
// a beam past its wind-up, a charged flame, lightning, a quake tackle or a punch combo refuse a
// jump from the ground; StrokeBlock: the swim stroke).
bool SlotBlocks(PhaseBlock ActionKindRow::*column) {
    for (int slot : ActionSlots)
        if (HoldsBlock(ActionKindOf(SlotKind(slot)).*column, Player.SlotState[slot])) return true;
    return false;
}

void RestartBrakeSound() {
    // Stopping first makes the brake sound start over rather than keep playing.
    StopSe(SeHandles[SeBrake]);
    PlaySe(SeHandles[SeBrake], 1);
}

// Entering water from the ground or the air.
void CheckWaterEntry(CPlayer& p) {
    // WaterState 2 marks a fresh entry. UpdateAirStep lowers it to 1 once the player is 16 pixels
    // deep. Clearing Jumping here ends a jump on entry.
    if (p.IsInWater() && p.WaterState == 0) {
        p.WaterState = 2;
        p.Jumping = 0;
        // The splash and its sound need SplashSoundOn. Landing and leaving the water set it.
        if (p.SplashSoundOn) {
            p.SpawnWaterSplash(1);
            RestartSe(SeWater);
        }
    }
}

// Whether the player's box moved up by dy pixels would still be in water (the cells of the
// generic water test).
bool InWaterRaisedBy(const CPlayer& p, int32_t dy) {
    // The four corners of the shifted box are tested, so a box that touches water at any corner
    // counts as in water.
    RECT r = p.HitRect();
    OffsetRect(&r, 0, -dy);
    const int32_t rows[2] = {PixelToCell(r.top), PixelToCell(r.bottom - 1)};
    const int32_t cols[2] = {LeftEdgeColumn(r.left), PixelToCell(r.right)};
    for (int32_t row : rows)
        for (int32_t col : cols)
            if (IsWaterCell(GetCell(row, col))) return true;
    return false;
}

} // namespace

double ArcSpeed(int32_t time, int32_t height) {
    const double g = PlayedCharacter(Player.CharIndex).Gravity;
    // At time 0 this is the launch speed, -sqrt(2*g*GravityUnit*height). It rises linearly and
    // reaches zero at the arc's top. UpdateArcAndMoves adds it to VY.
    return g * GravityUnit * time - std::sqrt(g * 2 * GravityUnit * height);
}

int SlotKind(int slot) {
    return SlotKindOf(Player.CharIndex, slot);
}

bool AnySlotActiveWithKind(int kind) {
    for (int slot : ActionSlots)
        if (SlotKind(slot) == kind && Player.SlotState[slot] != 0) return true;
    return false;
}

bool AnySlotInPhase(int kind, int phase) {
    for (int slot : ActionSlots)
        if (SlotKind(slot) == kind && Player.SlotState[slot] == phase) return true;
    return false;
}

int32_t MapCodeAtPixel(double x, double y) {
    // The pixel is truncated before the integer division by CellSize, so the column and row come
    // from whole pixels.
    return GetMapCode(TruncToInt(y) / CellSize, TruncToInt(x) / CellSize);
}

// Checks run in order and the first match wins. Walk-lock kinds and a flame blast in phase 1 allow
// turning. The beam, lightning, quake tackle, punch combo and flame blast phase 2 lock fully. Then
// SlotNormal allows turning only, and SlotNormal1 locks.
int CPlayer::GetWalkLock() {
    for (int slot : ActionSlots)
        if (LocksWalking(slot)) return WalkTurnOnly;
    if (AnySlotInPhase(ActionKind::ActionFlameBlast, 1)) return WalkTurnOnly;
    if (AnySlotActiveWithKind(ActionKind::ActionBeam) || AnySlotActiveWithKind(ActionKind::ActionLightning) ||
        AnySlotActiveWithKind(ActionKind::ActionQuakeTackle) ||
        AnySlotActiveWithKind(ActionKind::ActionPunchKick) || AnySlotInPhase(ActionKind::ActionFlameBlast, 2))
        return WalkLocked;
    if (SlotActive(SlotNormal)) return WalkTurnOnly;
    if (SlotActive(SlotNormal1)) return WalkLocked; // the drill
    return WalkFree;
}

// Ordered from least to most control; the first match decides. The beam only drifts. Sword phase 4
// or punch phase 8 steers slowly. Walk-lock kinds steer weakly. Flame, lightning, quake tackle and
// uppercut allow no steering.
int CPlayer::GetAirControlClass() {
    if (AnySlotActiveWithKind(ActionKind::ActionBeam)) return AirSteerDrift;
    if (AnySlotInPhase(ActionKind::ActionSword, 4) || AnySlotInPhase(ActionKind::ActionPunchKick, 8))
        return AirSteerSlow;
    for (int slot : ActionSlots)
        if (LocksWalking(slot)) return AirSteerWeak;
    if (AnySlotActiveWithKind(ActionKind::ActionFlameBlast) ||
        AnySlotActiveWithKind(ActionKind::ActionLightning) ||
        AnySlotActiveWithKind(ActionKind::ActionQuakeTackle) ||
        AnySlotActiveWithKind(ActionKind::ActionUppercut))
        return AirSteerNone;
    return AirSteerFree;
}

void CPlayer::UpdateGroundStep() {
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    // A zero JumpHeight means no jump is in progress, so the Jumping flag is dropped. WaterState
    // is cleared as soon as the player is out of water.
    if (JumpHeight == 0) Jumping = 0;
    if (!IsInWater()) WaterState = 0;
    if (SlideTimer > 0) SlideTimer--;

    // Which picture the walk shows and how the counter runs: walk, dash, brake or skid.
    auto walkToward = [&](int facing, int key) {
        const int lock = GetWalkLock();
        if (lock == WalkTurnOnly) {
            Facing = facing;
            MotionState = MotionBrake;
            return;
        }
        if (lock == WalkLocked) {
            MotionState = MotionBrake;
            return;
        }
        // Facing 0 is left, so a negative counter means the player is already moving that way.
        const bool sameWay = facing == 0 ? RunCounter < 0 : RunCounter > 0;
        // With an ice slide running (SlideTimer >= 1), the player cannot walk against its
        // momentum, only with it.
        if (SlideTimer < 1 || sameWay) {
            const bool turning = facing == 0 ? RunCounter > 0 : RunCounter < 0;
            // The brake sound plays only on the frame a turn against momentum begins, not while a
            // brake or skid is already shown.
            if (MotionState != MotionBrake && MotionState != MotionSkid && turning) RestartBrakeSound();
            Facing = facing;
            // DashMode 0 runs on a double tap of the same arrow, and DashMode 1 runs while X is
            // held. Any other DashMode leaves MotionState as it was.
            if (ch.DashMode == 0)
                MotionState = (DoubleTap[key] && PrevKey == key) ? MotionRun : MotionWalk;
            else if (ch.DashMode == 1)
                MotionState = KeyStates[KeyX] == KeyHeld ? MotionRun : MotionWalk;
        } else {
            // An ice slide carries the player on; it cannot turn until the slide is over.
            MotionState = MotionBrake;
        }
    };

    if (KeyIsDown(KeyArrowLeft)) {
        walkToward(0, KeyArrowLeft);
    } else if (KeyIsDown(KeyArrowRight)) {
        walkToward(1, KeyArrowRight);
    } else if (RunCounter == 0) {
        MotionState = MotionStand;
        VX = 0;
    } else {
        const int32_t was = MotionState;
        MotionState = MotionBrake;
        const int32_t magnitude = RunCounter < 0 ? -RunCounter : RunCounter;
        // The brake sound plays only when the arrow is let go at full run speed (|RunCounter| ==
        // RunMaxTime).
        if (was != MotionBrake && was != MotionSkid && magnitude == ch.RunMaxTime) RestartBrakeSound();
    }

    if (CartState != 0) MotionState = MotionStand;
    // The floor is probed one pixel below the hit box, at its left edge minus one and at its right
    // edge. UpdateRunSpeed probes the conveyors the same way.
    const double footY = Y + HitOffset[HitBottom] + 1;
    if (MapCodeAtPixel(X + HitOffset[HitLeft] - 1, footY) == MapStopper ||
        MapCodeAtPixel(X + HitOffset[HitRight], footY) == MapStopper)
        MotionState = MotionStand; // the stopper floor

    CheckWaterEntry(*this);

    // The jump height grows with speed. With VX 2.4, increase 10 and basic 60: ceil(2.4)=3, so
    // 3*10+60 = 90.
    if (ch.BasicJumpingHeight > 0 && JumpKeyPressed() && !SlotBlocks(&ActionKindRow::JumpBlock)) {
        const int64_t inc = ch.IncreaseOfJumpingHeight;
        const int64_t basic = ch.BasicJumpingHeight;
        JumpHeight = SaturateInt(CeilSpeed(VX) * inc + basic);

        const bool afterImageJump =
            (ch.ActionMode == ActionModeSelect && (ch.Zanzoujump == 1 || SelectedGear == GearZanzou)) ||
            (ch.ActionMode == ActionModeDirect && Gear[GearZanzou] != GearNotOwned);
        if (afterImageJump) {
            const double vr = ch.RunningSpeedMax;
            // m is the running top speed truncated and capped at 4. RunningSpeedMax 3.5 gives m 3,
            // so with the numbers above the threshold is 3*10+60 = 90.
            const int64_t m = vr > 4 ? 4 : (int64_t)ClampSpeed(vr, -4, 4);
            const int64_t threshold = inc * m + basic;
            if (JumpHeight >= threshold) {
                // The bonus is 96 when a full-speed jump would stay under 151, else 80. With vr
                // 3.5: 4*10+60 = 100 is under 151, so a height of 90 becomes 186.
                JumpHeight = SaturateInt((int64_t)JumpHeight + (CeilSpeed(vr) * inc + basic < 151 ? 96 : 80));
                if (JumpHeight >= threshold) {
                    // The after-image is recorded at the player's position and facing at take-off.
                    AfterImages[0].State = 1;
                    AfterImages[0].Pose = 1;
                    AfterImages[0].Flip = Facing;
                    AfterImages[0].X = X;
                    AfterImages[0].Y = Y;
                }
            }
        }

        MotionState = MotionStand;
        Airborne = 1;
        // A jump from the ground in water keeps VX within ±3.
        if (WaterState > 0) VX = ClampSpeed(VX, -3, 3);
        // In cart state 1 the jump is fixed at height 80 and speed 4, whatever the speed before.
        if (CartState == 1) {
            JumpHeight = 80;
            VX = 4;
        }
        RestartSe(SeJump);
    }

    // Runs even after a jump starts, so VX is updated on the take-off frame.
    UpdateRunSpeed();
}

// RunCounter is a signed ramp: its sign is the direction and its size picks the speed. Walking
// caps it at WalkMaxTime, running at RunMaxTime. FrictionStep sets how fast skids and brakes pull
// it back toward zero.
void CPlayer::UpdateRunSpeed() {
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    const int32_t f = FrictionStep();
    const int32_t w = ch.WalkMaxTime;
    const int32_t r = ch.RunMaxTime;
    const double vw = ch.WalkingSpeedMax;
    const double vr = ch.RunningSpeedMax;
    int32_t& rc = RunCounter;

    switch (MotionState) {
    case MotionWalk:
        if (Facing == 0) {
            if (rc >= -w + 1 && rc <= 0) {
                // Linear ramp: with w 20 and vw 4, a counter of -10 gives VX -2, and the counter
                // grows one more step left.
                VX = vw / w * rc;
                rc--;
            } else if (rc <= -w) {
                VX = -vw;
            } else {
                // A counter pointing the other way becomes a skid: -30 with f 2 and vw 4 gives VX
                // 2.4 and counter -28. It is capped at -2, so the next frame goes back to walking.
                MotionState = MotionSkid;
                VX = vw / 50 * rc;
                rc = rc - f < -2 ? -2 : rc - f;
            }
        } else {
            if (rc >= 0 && rc <= w - 1) {
                VX = vw / w * rc;
                rc++;
            } else if (rc >= w) {
                VX = vw;
            } else {
                MotionState = MotionSkid;
                VX = vw / 50 * rc;
                rc = rc + f > 2 ? 2 : rc + f;
            }
        }
        break;
    case MotionRun:
        if (Facing == 0) {
            // The walk ramp is tested first, so a run starts at walking pace. Past WalkMaxTime the
            // run ramp vr/r*rc takes over up to RunMaxTime.
            if (rc >= -w + 1 && rc <= 0) {
                VX = vw / w * rc;
                rc--;
            } else if (rc >= -r + 1 && rc <= 0) {
                VX = vr / r * rc;
                rc--;
            } else if (rc <= -r) {
                VX = -vr;
            } else {
                MotionState = MotionSkid;
                VX = vr / 100 * rc;
                rc = rc - f < -2 ? -2 : rc - f;
            }
            // The ice is probed 16 pixels right of X at the feet. A fast run on ice gets 20% more
            // speed and 20 frames of SlideTimer, which blocks turning and stops the brake's decay.
            if (rc < -w && MapCodeAtPixel(X + 16, Y + HitOffset[HitBottom] + 1) == MapIce) {
                VX *= 1.2;
                SlideTimer = 20;
            }
        } else {
            if (rc >= 0 && rc <= w - 1) {
                VX = vw / w * rc;
                rc++;
            } else if (rc >= 0 && rc <= r - 1) {
                VX = vr / r * rc;
                rc++;
            } else if (rc >= r) {
                VX = vr;
            } else {
                MotionState = MotionSkid;
                VX = vr / 100 * rc;
                rc = rc + f > 2 ? 2 : rc + f;
            }
            if (rc > w && MapCodeAtPixel(X + 16, Y + HitOffset[HitBottom] + 1) == MapIce) {
                VX *= 1.2;
                SlideTimer = 20;
            }
        }
        break;
    case MotionBrake:
        // A brake's speed still follows the counter. With vr 6, rc 40 and f 2: VX 3 and counter
        // 38, which never passes zero. While sliding the counter holds.
        VX = vr / 80 * rc;
        if (SlideTimer < 1) {
            if (rc > 0)
                rc = rc - f < 0 ? 0 : rc - f;
            else if (rc < 0)
                rc = rc + f > 0 ? 0 : rc + f;
        }
        break;
    default: break;
    }

    // The conveyor under the feet keeps pushing the player after it jumps off.
    const double footY = Y + HitOffset[HitBottom] + 1;
    const int32_t leftFoot = MapCodeAtPixel(X + HitOffset[HitLeft] - 1, footY);
    const int32_t rightFoot = MapCodeAtPixel(X + HitOffset[HitRight], footY);
    // FloorPush is set only on the ground and cleared in water, so the value stays in place for
    // UpdateAirStep after a jump.
    if (leftFoot == MapConveyor || rightFoot == MapConveyor)
        FloorPush = 1;
    else if (leftFoot == MapConveyor2 || rightFoot == MapConveyor2)
        FloorPush = -1;
    else
        FloorPush = 0;
}

void CPlayer::UpdateAirStep() {
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    CheckWaterEntry(*this);

    if (WaterState > 0) {
        FloorPush = 0;
        // A fresh entry becomes a swimming state once the box raised 16 pixels is still in water.
        if (WaterState == 2 && InWaterRaisedBy(*this, 16)) WaterState = 1;
        // The stroke needs the player not to be rising faster than 0.5, and no slot's action may
        // block the swim stroke.
        if (WaterState == 1 && VY > -0.5 && JumpKeyPressed() && !SlotBlocks(&ActionKindRow::StrokeBlock)) {
            // Near the surface a stroke leaps out of the water.
            JumpHeight = InWaterRaisedBy(*this, 32) ? 25 : 96;
            JumpTime = 0;
            MotionState = MotionStand;
        }
        if (!IsInWater()) {
            WaterState = 0;
            // No splash is made within 16 pixels of the stage's bottom edge.
            if (Y < StagePixelHeight() - 16) {
                SpawnWaterSplash(2);
                RestartSe(SeWater);
                SplashSoundOn = 1;
            }
        }
    }

    const double a = WaterState != 0 ? ch.UnderwaterAccelerationX : ch.AerialAccelerationX;
    const int steer = GetAirControlClass();
    const bool evenFrame = GameState.FrameCount % 2 == 0;
    const int32_t r = ch.RunMaxTime;
    // Drift only adds a tiny force. Slow, weak and free step the counter on even frames within
    // ±RunMaxTime, and add acceleration only while the speed that way is below 3. Only free turns
    // the player. None only lets the counter fall toward zero.
    auto steerToward = [&](int dir) { // -1 left, +1 right
        switch (steer) {
        case AirSteerDrift: VX += dir * a * 0.0005; break;
        case AirSteerSlow:
        case AirSteerWeak:
        case AirSteerFree:
            if (steer == AirSteerFree) Facing = dir < 0 ? 0 : 1;
            if (evenFrame) {
                if (dir < 0 && RunCounter > -r) RunCounter--;
                if (dir > 0 && RunCounter < r) RunCounter++;
            }
            if (dir * VX < 3) VX += dir * a * (steer == AirSteerSlow ? 0.005 : 0.01);
            break;
        case AirSteerNone:
            if (evenFrame) {
                if (dir < 0 && RunCounter > 0) RunCounter--;
                if (dir > 0 && RunCounter < 0) RunCounter++;
            }
            break;
        default: break;
        }
        // The clamp runs only inside the lambda, so it applies only on frames with an arrow held.
        VX = ClampSpeed(VX, -MaxSideSpeed, MaxSideSpeed);
    };
    if (KeyStates[KeyArrowLeft] == KeyHeld) {
        steerToward(-1);
    } else if (KeyStates[KeyArrowRight] == KeyHeld) {
        steerToward(1);
    } else if (GameState.FrameCount % 3 == 0) {
        if (RunCounter > 0)
            RunCounter--;
        else if (RunCounter < 0)
            RunCounter++;
    }

    // Example: VX 2 and RunningSpeedMax 5 give 2*0.4+1 = 1.8 pixels. FloorPush 1 moves the player
    // left and -1 moves it right, but not while VX runs against that push.
    const double drift = std::fabs(VX) * (0.08 * ch.RunningSpeedMax) + 1;
    if (FloorPush == 1 && VX >= 0)
        MoveLeft(drift);
    else if (FloorPush == -1 && VX <= 0)
        MoveRight(drift);

    // A MidairJump of -1 allows any number of midair jumps. JumpTime 0 starts a fresh arc from the
    // new height. Floating (SlotNormal3) and water both prevent it.
    if (WaterState == 0 && SlotState[SlotNormal3] == 0 &&
        (MidairJumps < ch.MidairJump || ch.MidairJump == -1) && JumpKeyPressed()) {
        JumpTime = 0;
        JumpHeight = ch.MidairjumpingHeight;
        MidairJumps++;
        RestartSe(SeJump);
    }
}

void CPlayer::UpdateArcAndMoves() {
    // While floating the arc is skipped, and UpdateFloat sets VY itself.
    if (SlotState[SlotNormal3] == 0) VY = ArcSpeed(JumpTime, JumpHeight) + VY;
    VY = ClampSpeed(VY, -MaxRiseSpeed, MaxFallSpeed);

    // The beam and the quake tackle slow the fall to a fifth, lightning to a tenth; none rises.
    if (AnySlotInPhase(ActionKind::ActionBeam, 2) || AnySlotActiveWithKind(ActionKind::ActionQuakeTackle)) {
        // Taking JumpTime back by one holds the arc in place while the action lasts. The lightning
        // rule below can also apply, which makes a fiftieth.
        VY /= 5;
        JumpTime--;
        if (VY < 0) VY = 0.2;
    }
    if (AnySlotActiveWithKind(ActionKind::ActionLightning)) {
        VY /= 10;
        JumpTime--;
        if (VY < 0) VY = 0.2;
    }

    // Sideways movement in water is two-thirds of VX.
    const double side = WaterState != 0 ? 2 * VX / 3 : VX;
    if (VX > 0)
        MoveRight(side);
    else if (VX < 0)
        MoveLeft(side);

    if (VY < 0) {
        JumpTime++;
        Airborne = 1;
        // A ceiling ends the jump: JumpTime and JumpHeight return to zero, so the next arc falls
        // from rest.
        if (!MoveUp(VY)) {
            Jumping = 0;
            JumpTime = 0;
            JumpHeight = 0;
        }
    } else if (MoveDown(VY)) {
        // Falling faster than 1 off an edge keeps the player airborne. It also turns on
        // SplashSoundOn for a later water entry.
        if (VY > 1) {
            MotionState = MotionStand;
            Airborne = 1;
            if (WaterState == 0) SplashSoundOn = 1;
        }
        JumpTime++;
    } else {
        if (JumpTime > 0) {
            // On landing from a jump the counter is clamped to -50..10 facing left or -10..50
            // facing right. This keeps forward speed up to 50 and nearly cancels backward speed.
            const int32_t lo = Facing == 0 ? -50 : -10;
            const int32_t hi = Facing == 0 ? 10 : 50;
            RunCounter = RunCounter < lo ? lo : (RunCounter > hi ? hi : RunCounter);
        }
        JumpTime = 0;
        JumpHeight = 0;
        Airborne = 0;
        MidairJumps = 0;
        CartState = 0;
    }
}

void CPlayer::CheckGroundAction() {
    // The drill (SlotNormal1) ends more than 14 frames after it starts.
    if (SlotState[SlotNormal1] != 0 && GameState.FrameCount - SlotUseTime[SlotNormal1] > 14)
        SlotState[SlotNormal1] = 0;
    if (Airborne != 0 || Control != 1 || Climbing != 0 || PipeState != PipeNone) return;
    // The brick is probed two pixels below the feet, at X plus half the hit box's width.
    const double x = X + (HitOffset[HitRight] - HitOffset[HitLeft]) / 2;
    if (MapCodeAtPixel(x, Y + HitOffset[HitBottom] + 2) != MapBrick) return;
    if (KeyIsPressed(KeyX) || KeyIsPressed(KeyArrowDown)) {
        SlotState[SlotNormal1] = 1;
        SlotUseTime[SlotNormal1] = GameState.FrameCount;
    }
}

void CPlayer::UpdateFloat() {
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    // One float is allowed per airtime. The allowance comes back on frame 0, on a new jump, on the
    // ground and in water.
    if (GameState.FrameCount == 0 || Jumping == 1) FloatAllowed = 1;
    const bool wet = IsInWater();
    if (Airborne == 0 || wet) {
        SlotState[SlotNormal3] = 0;
        FloatAllowed = 1;
    }

    if (Airborne == 1 && !wet && SlotState[SlotNormal3] == 0) {
        bool idle = true;
        for (int32_t state : SlotState)
            if (state != 0) idle = false;
        // The float starts either from Up in select mode or from a jump press once the midair
        // jumps are used up. Every action slot must be idle.
        const bool usedUp = ch.MidairJump != -1 && MidairJumps >= ch.MidairJump;
        const bool asked =
            (ch.ActionMode == ActionModeSelect && KeyIsPressed(KeyArrowUp)) || (usedUp && JumpKeyPressed());
        if (idle && FloatAllowed == 1 && Control == 1 && Climbing == 0 && PipeState == PipeNone &&
            CartState == 0 && asked) {
            SlotState[SlotNormal3] = 1;
            FloatAllowed = 0;
            Jumping = 0;
        }
    }

    if (SlotState[SlotNormal3] == 0) return;
    // Damage that brings Hp below 1, or a new jump, ends the float at once.
    if (Hp < 1 || Jumping == 1) {
        SlotState[SlotNormal3] = 0;
        return;
    }
    // The update's own JumpTime + 1 keeps the arc where it is; the player sinks a pixel a frame.
    JumpTime--;
    // VY is forced to 1, so the player sinks a pixel a frame while the float is held.
    VY = 1;
    if (!KeyIsDown(KeyArrowUp) && !KeyIsDown(KeyZ) && !KeyIsDown(KeySpace)) {
        SlotState[SlotNormal3] = 0;
        // Carry on from the arc's top, as it would be for a Gravity of 2/3.
        constexpr double g = 9.8067 / 60;
        constexpr double g2 = 2 * g;
        const double s = std::sqrt(g2 * JumpHeight);
        // If JumpTime is still on the rising side, it is moved forward to the first frame where
        // g*JumpTime - s is no longer negative. That frame is the arc's top, so on release the
        // player falls instead of rising again.
        if (g * JumpTime - s < 0) {
            const double top = std::ceil(s / g);
            if (top - 1 > JumpTime) JumpTime = top > 1e9 ? 1000000000 : (int32_t)top - 1;
            while (g * JumpTime - s < 0) JumpTime++;
        }
    }
}
