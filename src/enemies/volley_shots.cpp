// The shots of the volley shooters. Every one hurts the player from every side for one hit point
// (the suction enemy's eye excepted); each frame it touches the player, moves, and goes when its
// frame's start point has left the active area.
#include "enemies/volley_shots.h"

#include "enemies/enemy_contact.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

// Hit points each touching shot takes from the player.
constexpr int32_t ShotDamage = 1;

constexpr double BubbleSpeed = 1.0;
constexpr int32_t BubbleRadius = 14;
constexpr double RadialSpeed = 2.5;
constexpr int32_t RadialRadius = 12;
constexpr double ChargedSpeed = 2.0;
constexpr int32_t ChargedRadius = 14;
// The two uses of ShotKindCharged: the eye rides its owner, the charged shot flies.
constexpr int32_t EyeState = 0;
constexpr int32_t ChargedState = 1;

constexpr double OrbitTurn = 0.0392699125; // a full turn in 160 frames
constexpr int32_t OrbitWidenUntil = 160;   // the ring widens by 1 px every other frame, then narrows
// Freed once Age passes 319, so a flame lives 320 frames: the 80 odd ages below 160 widen it from
// 32 to 112 px, and the 80 odd ages from 161 to 319 bring it back to 32.
constexpr int32_t OrbitLastAge = 319;
constexpr int32_t OrbitStartRadius = 32;
constexpr int32_t OrbitRadius = 10;

constexpr double StraightSpeed = 3.0;
constexpr int32_t StraightRadius = 14;
constexpr int32_t SpinningRadius = 8;
// Applied every 4th frame, four of these turn the shot fully in 16 frames.
constexpr double SpinStep = 1.5707965;

bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

// A circle of `radius` round the shot's centre is tested against the player, for ShotDamage.
void TouchByCircle(int32_t slot, int32_t radius) {
    const CMovableObject& s = EnemyShots[slot];
    EnemyShotTouchPlayer(slot, PlayerContactCircle(s.X, s.Y, radius), 0, ShotDamage);
}

// A shot already freed, by its caller or by leaving the area, is neither drawn nor aged, so
// callers may free it before calling this.
void EndShotFrame(int32_t slot, bool outside, int32_t layer, int32_t image) {
    CMovableObject& s = EnemyShots[slot];
    if (outside) FreeEnemyShot(slot);
    if (!s.Active) return;
    SetSpriteCells(s, layer, DrawShot, 1, 1, &image);
    ++s.Age;
}

// On failure slot is -1 and the answer is null; the hit box reaches `half` px each way from the
// centre.
CMovableObject* NewShotAt(int32_t kind, double x, double y, int32_t half, int32_t* slot) {
    CMovableObject* s = NewEnemyShot(kind);
    *slot = -1;
    if (!s) return nullptr;
    *slot = static_cast<int32_t>(s - EnemyShots);
    s->X = x;
    s->Y = y;
    s->SetHitRect(-half, half, -half, half);
    return s;
}

// Straight on at `speed` toward `angle`, through terrain; then the shot pops when a 1-px probe
// on the side of each way it moves is blocked. True when it popped.
bool FlyAndProbe(CMovableObject& s, double speed, double angle) {
    // The shot moves first, then probes 1 px past its new spot on each axis it moved along; a
    // diagonal shot pops if either probe is blocked, and an axis with no speed is not probed.
    s.VX = speed * std::cos(angle);
    s.VY = speed * std::sin(angle);
    s.X += s.VX;
    s.Y += s.VY;
    bool blocked = false;
    if (s.VX > 0) blocked |= s.CanMoveRight(1) == 0;
    if (s.VX < 0) blocked |= s.CanMoveLeft(1) == 0;
    if (s.VY > 0) blocked |= s.CanMoveDown(1) == 0;
    if (s.VY < 0) blocked |= s.CanMoveUp(1) == 0;
    return blocked;
}

// No terrain check at all.
void FlyStraight(CMovableObject& s, double speed) {
    s.X += speed * std::cos(s.Angle);
    s.Y += speed * std::sin(s.Angle);
}

} // namespace

int32_t MakeBubble(double x, double y, double angle) {
    int32_t slot = -1;
    if (CMovableObject* s = NewShotAt(ShotKindBubble, x, y, 14, &slot)) s->Angle = angle;
    return slot;
}

int32_t MakeRadialShot(double x, double y, double rotation) {
    int32_t slot = -1;
    // Rotation, not Angle, carries the radial shot's heading; ShotRadial flies along it.
    if (CMovableObject* s = NewShotAt(ShotKindRadial, x, y, 12, &slot)) s->Rotation = rotation;
    return slot;
}

int32_t MakeSuctionEye(int32_t owner, double x, double y) {
    if (owner < 0 || owner >= EnemyPoolSize) return -1;
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindCharged, x, y, 14, &slot);
    if (!s) return -1;
    s->State = EyeState;
    SetShotOwner(slot, owner);
    return slot;
}

int32_t MakeChargedShot(double x, double y, double angle) {
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindCharged, x, y, 14, &slot);
    if (!s) return -1;
    s->State = ChargedState;
    s->Angle = angle;
    s->Rotation = angle;
    return slot;
}

int32_t MakeOrbitingFire(int32_t owner, double atX, double atY, double angle, int32_t phase) {
    if (owner < 0 || owner >= EnemyPoolSize) return -1;
    int32_t slot = -1;
    // Created at the origin, then placed on the ring of radius 32 round (atX + 16, atY + 16).
    CMovableObject* s = NewShotAt(ShotKindOrbitingFire, 0, 0, 13, &slot);
    if (!s) return -1;
    s->Dir = 0;
    s->Angle = angle;
    s->Work[0] = OrbitStartRadius;
    s->Work[1] = phase;
    // The ring's centre is fixed here, so the flames do not follow a caster that moves afterwards.
    s->AuxX = atX;
    s->AuxY = atY;
    s->X = atX + 16 + OrbitStartRadius * std::cos(angle);
    s->Y = atY + 16 + OrbitStartRadius * std::sin(angle);
    SetShotOwner(slot, owner);
    return slot;
}

int32_t MakeStraightShot(double x, double y, double angle) {
    int32_t slot = -1;
    if (CMovableObject* s = NewShotAt(ShotKindStraight, x, y, 12, &slot)) s->Angle = angle;
    return slot;
}

int32_t MakeSpinningShot(double x, double y, double angle) {
    int32_t slot = -1;
    if (CMovableObject* s = NewShotAt(ShotKindSpinning, x, y, 8, &slot)) s->Angle = angle;
    return slot;
}

void ShotBubble(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    // Taken before the move, from the frame's start point.
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, BubbleRadius);
    bool pop = FlyAndProbe(s, BubbleSpeed, s.Angle);
    // Out of the water it lives on only inside an item cell; its centre may lie above the stage or
    // past its edge, where the map reads empty.
    const int32_t centre = GetCell(TruncToInt(s.Y) / 32, TruncToInt(s.X) / 32);
    // A bubble not fully in water pops unless its centre sits in an item cell.
    if (s.IsNotFullyInWater() && centre != CellItem) pop = true;
    if (pop) FreeEnemyShot(slot);
    EndShotFrame(slot, outside, 4, Alternate(s.Age, 80, 81, 5));
}

void ShotRadial(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, RadialRadius);
    if (FlyAndProbe(s, RadialSpeed, s.Rotation)) FreeEnemyShot(slot);
    EndShotFrame(slot, outside, 4, Alternate(s.Age, 106, 107, 5));
}

void ShotCharged(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    // The eye never touches the player: it sits on its owner's centre and turns toward the player,
    // aiming from the owner's corner.
    if (s.State == EyeState) {
        const CEnemy* owner = ShotOwner(slot);
        // With no owner the eye is freed and not drawn.
        if (!owner) {
            FreeEnemyShot(slot);
            return;
        }
        s.X = owner->X + 16;
        s.Y = owner->Y + 16;
        s.Rotation = std::atan2(Player.Y - (s.Y - 16), Player.X - (s.X - 16));
        EndShotFrame(slot, outside, 5, 86);
        return;
    }
    TouchByCircle(slot, ChargedRadius);
    if (FlyAndProbe(s, ChargedSpeed, s.Angle)) FreeEnemyShot(slot);
    EndShotFrame(slot, outside, 8, 87);
}

void ShotOrbitingFire(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    // Below the stage's bottom edge the ring is still drawn round a caster standing low.
    const bool outside = ShotLeftActiveArea(s) && s.Y - 16 < StagePixelHeight();
    TouchByCircle(slot, OrbitRadius);
    s.Angle -= OrbitTurn;
    // The radius grows by 1 on odd ages before 160 and shrinks by 1 on odd ages after.
    if (s.Age % 2 == 1) s.Work[0] += s.Age < OrbitWidenUntil ? 1 : -1;
    s.X = s.AuxX + 16 + s.Work[0] * std::cos(s.Angle);
    s.Y = s.AuxY + 16 + s.Work[0] * std::sin(s.Angle);
    // Player shots inside the flame's circle are cancelled.
    Player.CancelShotsInCircle(s.X, s.Y, OrbitRadius);
    const CEnemy* owner = ShotOwner(slot);
    // It goes out with its owner, when the owner is knocked off or kicked, or past its last age.
    if (!owner || owner->DeathMode == DeathKnockedOff || owner->DeathMode == DeathKicked ||
        s.Age > OrbitLastAge)
        FreeEnemyShot(slot);
    // Phase 1 at Age 45 gives 134 + (1 + 2) % 4 = 137; each image lasts 20 frames.
    EndShotFrame(slot, outside, 4, 134 + (s.Work[1] + s.Age / 20) % 4);
}

void ShotStraight(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, StraightRadius);
    // It passes through terrain and ends only by leaving the active area.
    FlyStraight(s, StraightSpeed);
    EndShotFrame(slot, outside, 3, Alternate(s.Age, 154, 155, 10));
}

void ShotSpinning(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, SpinningRadius);
    FlyStraight(s, StraightSpeed);
    if (s.Age % 4 == 0) s.Rotation += SpinStep;
    EndShotFrame(slot, outside, 4, 167);
}
