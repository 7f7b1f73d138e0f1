// The shots of the throwing enemies, the tether floater and the ground pounder: mortar shells,
// lobs, the floater's blast with its tether, and the earthquake. Each hurts the player from every
// side for one hit point.
#include "enemies/lobber_shots.h"

#include "data/game_state.h"
#include "data/sound_table.h"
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

#include <algorithm>
#include <cmath>

namespace {

// Spawns and steps the enemy shots: each launcher takes a pool slot through NewShotAt and sets the
// hit box, direction and flight state, and each per-frame handler moves its shot, tests it against
// the player, then ends through EndShotFrame. A blast and its tether share one floater as owner,
// and the tether keeps the blast's slot in HomeCol; the tether's frame frees both when the floater
// is gone or the tether grows too long. The earthquake has no sprite; it shakes ScrollY and puts
// the camera back in bounds when it ends.
constexpr int32_t ShotDamage = 1;

constexpr double ShellGravity = EnemyGravity;
constexpr int32_t ShellRadius = 14;

constexpr double LobGravity = 0.2451675;
// 47.07216 is 2 * LobGravity * 96, so this is the take-off speed sqrt(2gh) that peaks 96 px up.
const double LobRise = std::sqrt(47.07216); // 96 px high
// Air time on level ground is 2 * LobRise / LobGravity, about 56 frames, so 144 px over it gives
// about 2.57 px per frame.
const double LobSpeed = 144 / (2 * LobRise) * LobGravity;
constexpr int32_t LobRadius = 9;

constexpr double BlastSpeed = 9;
constexpr int32_t BlastRadius = 28;
constexpr int32_t BlastSmallFrames = 11;
constexpr double BlastSteepSine = 0.8660254037844386; // 60 degrees from the horizontal
// The clamped aims in radians, 120 and 60 degrees: steep aims are pulled back to 60 degrees off
// the horizontal on the side it faces.
constexpr double BlastSteepLeft = 2.0943953333333334;
constexpr double BlastSteepRight = 1.0471976666666667;

constexpr int32_t TetherRise = 10; // its base sits this far above the blast
// The tether's hit box sits this many px along the tether from its base.
constexpr int32_t TetherBoxAt = 64;
// A tether longer than this, in px, frees itself and its blast.
constexpr int32_t TetherSnap = 800;

constexpr int32_t QuakeFrames = 39;
constexpr double QuakeShake = 10;

bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

// Sets *slot to -1 first so callers see -1 when the pool is full; otherwise the slot is the
// pointer's index in EnemyShots.
CMovableObject* NewShotAt(int32_t kind, double x, double y, int32_t* slot) {
    CMovableObject* s = NewEnemyShot(kind);
    *slot = -1;
    if (!s) return nullptr;
    *slot = static_cast<int32_t>(s - EnemyShots);
    s->X = x;
    s->Y = y;
    return s;
}

// Also called after a handler has freed the shot itself; the Active check then skips drawing and
// aging.
void EndShotFrame(int32_t slot, bool outside, int32_t layer, int32_t category, int32_t image) {
    CMovableObject& s = EnemyShots[slot];
    if (outside) FreeEnemyShot(slot);
    if (!s.Active) return;
    SetSpriteCells(s, layer, category, 1, 1, &image);
    ++s.Age;
}

// A reused slot now holding another kind, or a shot of another floater, fails the kind or owner
// test.
bool IsShotOf(int32_t shot, int32_t kind, int32_t owner) {
    if (!IsShotSlot(shot) || owner < 0 || owner >= EnemyPoolSize) return false;
    const CMovableObject& s = EnemyShots[shot];
    return s.Active && s.Kind == kind && ShotOwner(shot) == &Enemies[owner];
}

// The tether's hand end on its floater.
double HandX(const CMovableObject& tether, const CEnemy& owner) {
    // Work[2] is the hand offset set at launch: 16 px when facing left, 48 when facing right.
    return owner.X + tether.Work[2];
}
double HandY(const CEnemy& owner) {
    return owner.Y + 32;
}

// Lays the tether from its base above the blast toward the floater's hand.
void StretchTether(CMovableObject& t, const CMovableObject& blast, const CEnemy& owner) {
    t.X = blast.X;
    t.Y = blast.Y - TetherRise;
    const double dx = HandX(t, owner) - t.X;
    const double dy = HandY(owner) - t.Y;
    t.Rotation = std::atan2(dy, dx);
    const double c = std::cos(t.Rotation), s = std::sin(t.Rotation);
    // A 10 by 20 box TetherBoxAt px along the tether; at angle 0 it spans x 64 to 74 and y 0 to 20
    // from the base.
    t.SetHitRect(static_cast<int32_t>(TetherBoxAt * c), static_cast<int32_t>(TetherBoxAt * c + 10),
                 static_cast<int32_t>(TetherBoxAt * s), static_cast<int32_t>(TetherBoxAt * s + 20));
    // Work[1] keeps the tether's length, which ShotTether compares with TetherSnap.
    t.Work[1] = static_cast<int32_t>(std::hypot(dx, dy));
}

int32_t StageBottomScroll() {
    // Zero when the stage is no taller than the screen, so the clamp below then pins ScrollY to 0.
    return std::max(0, StagePixelHeight() - ScreenHeight);
}

// The camera after the shaking: on the stage's bottom edge when it ends near it, and never above
// the stage or below it whatever the shaking left.
void SettleCamera() {
    const int32_t bottom = StageBottomScroll();
    // For example, with bottom 480 a camera left at 472 snaps to 480.
    if (ScrollY >= bottom - 10) ScrollY = bottom;
    ScrollY = std::clamp(ScrollY, 0.0, static_cast<double>(bottom));
}

} // namespace

// A shell has no owner; the height and range steps go into AuxY and AuxX for ShotLobRange to turn
// into an arc each frame.
int32_t LaunchShell(double x, double y, int32_t dir, int32_t heightStep, int32_t rangeStep) {
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindLobRange, x, y, &slot);
    if (!s) return -1;
    s->SetHitRect(-10, 10, -8, 8);
    s->Dir = dir;
    s->FallTime = 0;
    s->AuxY = heightStep;
    s->AuxX = rangeStep;
    return slot;
}

int32_t ThrowLob(int32_t owner, double x, double y, int32_t dir) {
    if (owner < 0 || owner >= EnemyPoolSize) return -1;
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindLob, x, y, &slot);
    if (!s) return -1;
    s->SetHitRect(-9, 9, -9, 9);
    s->Dir = dir;
    s->Rotation = 0;
    s->FallTime = 0;
    SetShotOwner(slot, owner);
    return slot;
}

bool IsLobOf(int32_t shot, int32_t owner) {
    return IsShotOf(shot, ShotKindLob, owner);
}

int32_t LaunchBlast(int32_t owner, double x, double y, int32_t dir) {
    if (owner < 0 || owner >= EnemyPoolSize) return -1;
    int32_t slot = -1;
    CMovableObject* b = NewShotAt(ShotKindBlast, x, y, &slot);
    if (!b) return -1;
    b->SetHitRect(-24, 24, -24, 24);
    b->Dir = dir;
    b->WorkD[2] = 0.5;
    b->Rotation = 0;
    // Aims at a point 16 px right of and below the player's origin.
    b->Angle = std::atan2(Player.Y + 16 - y, Player.X + 16 - x);
    const double sine = std::sin(b->Angle);
    // A larger sine means the player is steeply below, as Y grows downward here.
    if (sine > BlastSteepSine) b->Angle = dir == 0 ? BlastSteepLeft : BlastSteepRight;
    if (sine < -BlastSteepSine) b->Angle = dir == 0 ? -BlastSteepLeft : -BlastSteepRight;
    SetShotOwner(slot, owner);

    const CEnemy& floater = Enemies[owner];
    int32_t tetherSlot = -1;
    // The tether starts at the floater's hand, but StretchTether moves it to the base above the
    // blast at once; if no slot is free the blast still flies without a tether.
    CMovableObject* t =
        NewShotAt(ShotKindTether, floater.X + (dir == 0 ? 20 : 44), floater.Y + 32, &tetherSlot);
    if (t) {
        SetShotOwner(tetherSlot, owner);
        t->HomeCol = slot;
        t->Work[0] = TetherRise;
        t->Work[2] = dir == 0 ? 16 : 48;
        StretchTether(*t, *b, floater);
    }
    return slot;
}

bool IsBlastOf(int32_t shot, int32_t owner) {
    return IsShotOf(shot, ShotKindBlast, owner);
}

int32_t StartEarthquake(double x, double y, int32_t dir) {
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindEarthquake, x, y, &slot);
    if (!s) return -1;
    s->SetHitRect(4, 28, 4, 28);
    s->Dir = dir;
    return slot;
}

void ShotLobRange(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    if (EnemyShotTouchPlayer(slot, PlayerContactCircle(s.X, s.Y, ShellRadius), 0, ShotDamage) != 0)
        RestartSe(SeSuncutterhit);
    // For example AuxY 0 and AuxX 1 give a 96 px high arc over 128 px; the speeds come from the
    // steps on every frame, so only FallTime advances.
    const double height = 96 + 16 * s.AuxY;
    const double range = 96 + 32 * s.AuxX;
    const double rise = std::sqrt(2 * ShellGravity * height);
    s.VX = range / (2 * rise) * ShellGravity;
    s.VY = ShellGravity * s.FallTime - rise;
    s.X += s.Dir == 1 ? s.VX : -s.VX;
    s.Y += s.VY;
    ++s.FallTime;
    // A shell never stops on walls or ground; it goes only when it leaves the active area.
    EndShotFrame(slot, outside, 4, DrawShot, 122 + (s.Age / 4) % 4);
}

void ShotLob(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    const int32_t contact = PlayerContactCircle(s.X, s.Y, LobRadius);
    EnemyShotTouchPlayer(slot, contact, 0, ShotDamage);
    // It breaks on the player, hurt or not.
    if (contact != 0) {
        FreeEnemyShot(slot);
        return;
    }
    s.VX = LobSpeed;
    s.VY = LobGravity * s.FallTime - LobRise;
    if (s.Dir == 1)
        s.MoveRight(s.VX);
    else
        s.MoveLeft(s.VX);
    // A blocked move ends the lob against the wall or ground; EndShotFrame then draws nothing.
    const int32_t moved = s.VY < 0 ? s.MoveUp(-s.VY) : s.MoveDown(s.VY);
    if (!moved)
        FreeEnemyShot(slot);
    else
        ++s.FallTime;
    EndShotFrame(slot, outside, 4, DrawShot, Alternate(s.Age, 118, 119, 6));
}

void ShotBlast(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    const double dx = BlastSpeed * std::cos(s.Angle);
    const double dy = BlastSpeed * std::sin(s.Angle);
    s.X += dx;
    s.Y += dy;
    const int32_t contact = PlayerContactCircle(s.X, s.Y, BlastRadius);
    EnemyShotTouchPlayer(slot, contact, 0, ShotDamage);
    if (contact != 0) {
        // It carries the player along its path, as far as walls allow.
        if (dx > 0) Player.MoveRight(dx);
        if (dx < 0) Player.MoveLeft(-dx);
        if (dy > 0) Player.MoveDown(dy);
        if (dy < 0) Player.MoveUp(-dy);
    }
    // Player shots in the circle are cancelled whether or not the player was touched.
    Player.CancelShotsInCircle(s.X, s.Y, BlastRadius);
    // WorkD[2] is the draw scale: half size for the first BlastSmallFrames frames, full size
    // after.
    s.WorkD[2] = s.Age < BlastSmallFrames ? 0.5 : 1.0;
    EndShotFrame(slot, outside, 5, DrawEnemy2Scaled, 14);
}

void ShotTether(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& t = EnemyShots[slot];
    const CEnemy* owner = ShotOwner(slot);
    const int32_t ownerSlot = owner ? static_cast<int32_t>(owner - Enemies) : -1;
    // Without its floater nothing holds the blast: both go.
    if (!owner) {
        // The blast goes only if it too has lost its owner, so a slot already handed to another
        // floater's blast stays.
        if (IsShotSlot(t.HomeCol) && EnemyShots[t.HomeCol].Kind == ShotKindBlast && !ShotOwner(t.HomeCol))
            FreeEnemyShot(t.HomeCol);
        FreeEnemyShot(slot);
        return;
    }
    // When the blast has gone or its slot has been reused, only the tether is freed.
    if (!IsBlastOf(t.HomeCol, ownerSlot)) {
        FreeEnemyShot(slot);
        return;
    }
    CMovableObject& blast = EnemyShots[t.HomeCol];
    StretchTether(t, blast, *owner);
    EnemyShotTouchPlayer(slot, PlayerContactRect(t.HitRect()), 0, ShotDamage);
    if (t.Work[1] > TetherSnap) {
        FreeEnemyShot(t.HomeCol);
        FreeEnemyShot(slot);
        return;
    }
    // The tether never leaves by area; it lives exactly as long as its blast and floater.
    EndShotFrame(slot, false, 4, DrawTether, 29);
}

void ShotEarthquake(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    // Up 10 px at age 0 mod 6 and back down at 3, so every six frames leave ScrollY where it was.
    if (s.Age % 6 == 0) ScrollY -= QuakeShake;
    if (s.Age % 6 == 3) ScrollY += QuakeShake;
    // Only a player on the ground is hurt.
    EnemyShotTouchPlayer(slot, Player.Airborne == 0 ? 1 : 0, 0, ShotDamage);
    if (s.Age > QuakeFrames || outside) {
        FreeEnemyShot(slot);
        // Runs after the last shake, placing the camera back inside the stage whatever offset the
        // shaking left.
        SettleCamera();
        return;
    }
    ++s.Age;
}
