// The shots of the shooting enemies. Every one of them hurts the player from every side for one
// hit point; each frame it touches the player first, then moves, then goes when its frame's start
// point has left the active area.
#include "enemies/shooter_shots.h"

#include "data/sound_table.h"
#include "enemies/enemy_contact.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

constexpr int32_t ShotLayer = 4;
constexpr int32_t ShotDamage = 1;

constexpr double AimedSpeed = 5.0;
// A shot sinking through water is slowed far more than in the other directions; this brings it
// back to the same 0.7 of its speed.
constexpr double AimedSinkBoost = 2.3333333333333335;
constexpr int32_t AimedRadius = 14;

constexpr double HorizontalSpeed = 4.0;
constexpr int32_t HorizontalRadius = 10;

constexpr int32_t FlamePieceLife = 128;

constexpr double BombGravity = 0.12258375;
constexpr double BombSwing = 0.026179941666666665; // the bomb rights itself from 45 degrees in 30 frames
constexpr int32_t BombSwingFrames = 29;
constexpr int32_t BombBlastFrames = 30;

constexpr double FlameSpin = 0.15707965;
constexpr double FlameGravity = 0.0306459375;
constexpr int32_t FlameRadius = 7;
constexpr int32_t FlameSpinEnd = 49;     // spins and drifts up to this age
constexpr int32_t FlameSplitAge = 50;    // splits into three
constexpr int32_t FlameFreeFallEnd = 90; // falls through everything until this age
constexpr int32_t FlameLandedAge = 121;  // the age it takes on landing
constexpr int32_t FlameBurstAge = 122;   // bursts into two more
constexpr int32_t FlameFlickerFirst = 124;
constexpr int32_t FlameFlickerLast = 180;
constexpr int32_t FlameFlickerEvery = 8;
constexpr double FlameFlickerReach = 80; // from the split point before it jumps back
constexpr int32_t FlameLastAge = 187;

bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

void TouchByRect(int32_t slot) {
    EnemyShotTouchPlayer(slot, PlayerContactRect(EnemyShots[slot].HitRect()), 0, ShotDamage);
}

void TouchByCircle(int32_t slot, int32_t radius) {
    const CMovableObject& s = EnemyShots[slot];
    EnemyShotTouchPlayer(slot, PlayerContactCircle(s.X, s.Y, radius), 0, ShotDamage);
}

// The end of a shot's frame: gone when its start point was outside the active area, else drawn
// with `image` and a frame older.
void EndShotFrame(int32_t slot, bool outside, int32_t image) {
    CMovableObject& s = EnemyShots[slot];
    if (outside) FreeEnemyShot(slot);
    if (!s.Active) return;
    SetSpriteCells(s, ShotLayer, DrawShot, 1, 1, &image);
    ++s.Age;
}

// A new shot of `kind` centred at (x, y) with its hit rectangle; nullptr when the pool is full.
CMovableObject* NewShotAt(int32_t kind, double x, double y, int32_t left, int32_t right, int32_t top,
                          int32_t bottom, int32_t* slot) {
    CMovableObject* s = NewEnemyShot(kind);
    *slot = -1;
    if (!s) return nullptr;
    *slot = static_cast<int32_t>(s - EnemyShots);
    s->X = x;
    s->Y = y;
    s->SetHitRect(left, right, top, bottom);
    return s;
}

// The random step of a flame's flicker: -30..30 in steps of 6.
double FlickerStep() {
    return 6.0 * EnemyRand(10) - 30.0;
}

} // namespace

int32_t FireAimedShot(double x, double y, double angle) {
    int32_t slot = -1;
    if (CMovableObject* s = NewShotAt(ShotKindAimed, x, y, -12, 12, -12, 12, &slot)) s->Angle = angle;
    return slot;
}

int32_t FireHorizontalShot(double x, double y, int32_t dir) {
    int32_t slot = -1;
    if (CMovableObject* s = NewShotAt(ShotKindHorizontal, x, y, -10, 10, -8, 8, &slot)) s->Dir = dir;
    return slot;
}

int32_t MakeFlamePiece(int32_t owner, double x, double y, double rotation) {
    if (owner < 0 || owner >= EnemyPoolSize) return -1;
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindFlamePiece, x, y, -12, 12, -11, 11, &slot);
    if (!s) return -1;
    const CEnemy& breather = Enemies[owner];
    s->Rotation = rotation;
    s->AuxX = x - breather.X;
    s->AuxY = y - breather.Y;
    SetShotOwner(slot, owner);
    return slot;
}

int32_t DropBomb(double x, double y, double rotation) {
    int32_t slot = -1;
    if (CMovableObject* s = NewShotAt(ShotKindBomb, x, y, -4, 3, -11, 12, &slot)) s->Rotation = rotation;
    return slot;
}

int32_t DropFallingFlame(double x, double y, int32_t dir, double rotation, int32_t age, double auxX) {
    int32_t slot = -1;
    CMovableObject* s = NewShotAt(ShotKindFallingFlame, x, y, -4, 3, -11, 8, &slot);
    if (!s) return -1;
    s->Dir = dir;
    s->Rotation = rotation;
    s->Age = age;
    s->AuxX = auxX;
    return slot;
}

void ShotAimed(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, AimedRadius);
    s.VX = AimedSpeed * std::cos(s.Angle);
    s.VY = AimedSpeed * std::sin(s.Angle);
    if (s.VY > 0 && s.IsInWater()) s.VY *= AimedSinkBoost;
    bool blocked = false;
    if (s.VX < 0) blocked |= !s.MoveLeft(-s.VX);
    if (s.VX > 0) blocked |= !s.MoveRight(s.VX);
    if (s.VY < 0) blocked |= !s.MoveUp(-s.VY);
    if (s.VY > 0) blocked |= !s.MoveDown(s.VY);
    if (blocked) FreeEnemyShot(slot);
    EndShotFrame(slot, outside, Alternate(s.Age, 22, 23, 6));
}

void ShotHorizontal(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, HorizontalRadius);
    const bool moved = s.Dir == 1 ? s.MoveRight(HorizontalSpeed) : s.MoveLeft(HorizontalSpeed);
    if (!moved) FreeEnemyShot(slot);
    EndShotFrame(slot, outside, Alternate(s.Age, 68, 69, 8));
}

void ShotFlamePiece(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByRect(slot);
    // The breather's slot may hold another enemy by now: the piece then goes out instead of
    // following it.
    const CEnemy* owner = ShotOwner(slot);
    if (owner) {
        s.X = owner->X + s.AuxX;
        s.Y = owner->Y + s.AuxY;
    }
    // A flattened breather keeps its flame to the end; one knocked off or frozen puts it out.
    if (!owner || owner->DeathMode == DeathKnockedOff || owner->DeathMode == DeathKicked ||
        s.Age >= FlamePieceLife)
        FreeEnemyShot(slot);
    EndShotFrame(slot, outside, Alternate(s.Age, 34, 35, 15));
}

void ShotBomb(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    if (s.Age <= BombSwingFrames) {
        if (s.Rotation > 0) {
            s.Rotation -= BombSwing;
            s.MoveLeft(1);
        }
        if (s.Rotation < 0) {
            s.Rotation += BombSwing;
            s.MoveRight(1);
        }
    } else {
        s.Rotation = 0;
    }
    if (s.State == 0) {
        s.VY = BombGravity * s.Age;
        if (s.IsInWater()) s.VY *= 2;
        if (s.MoveDown(s.VY)) {
            const int32_t contact = PlayerContactRect(s.HitRect());
            EnemyShotTouchPlayer(slot, contact, 0, ShotDamage);
            if (contact != 0) {
                s.State = 1;
                RestartSe(SeAirmzbaku);
            }
        } else {
            s.State = 1;
            if (InSoundWindow(s)) RestartSe(SeAirmzbaku);
        }
    }
    int32_t image = 38;
    if (s.State == 1) {
        const int32_t radius = s.Timer < 10 ? 11 : 15;
        image = s.Timer < 10 ? 39 : (s.Timer < 20 ? 40 : 41);
        TouchByCircle(slot, radius);
        if (++s.Timer >= BombBlastFrames) FreeEnemyShot(slot);
    }
    EndShotFrame(slot, outside, image);
}

void ShotFallingFlame(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    const bool outside = ShotLeftActiveArea(s);
    TouchByCircle(slot, FlameRadius);
    if (s.Age <= FlameSpinEnd) {
        s.Rotation += s.Dir == 1 ? FlameSpin : -FlameSpin;
        s.X += s.Dir == 1 ? 1.0 : -1.0;
    } else {
        s.Rotation = 0;
    }
    if (s.Age == FlameSplitAge) {
        s.AuxX = s.X;
        DropFallingFlame(s.X - 10, s.Y - 8, s.Dir, 0, s.Age + 1, s.AuxX);
        DropFallingFlame(s.X + 10, s.Y - 8, s.Dir, 0, s.Age + 1, s.AuxX);
    }
    if (s.Age < FlameLandedAge) {
        s.VY = FlameGravity * s.Age;
        if (s.Age < FlameFreeFallEnd) {
            s.Y += s.VY;
        } else if (!s.MoveDown(s.VY)) {
            s.Age = FlameLandedAge;
            s.Rotation = 0;
        }
    }
    if (s.Age == FlameBurstAge) {
        // The enemies' own numbers: the same burst every time the stage is played.
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t side = 2 * i - 1;
            const double x = s.X + 3.0 * EnemyRand(10) - 15.0 + 10.0 * side;
            const double y = s.Y + EnemyRand(4) - 1.0 + 2.0 * side;
            DropFallingFlame(x, y, s.Dir, 0, s.Age + 8, s.AuxX);
        }
        if (InSoundWindow(s)) RestartSe(SeWighhinotama);
    }
    if (s.Age >= FlameFlickerFirst && s.Age <= FlameFlickerLast &&
        (s.Age - FlameFlickerFirst) % FlameFlickerEvery == 0) {
        s.X += FlickerStep();
        if (s.X < s.AuxX - FlameFlickerReach) s.X += 30;
        if (s.X > s.AuxX + FlameFlickerReach) s.X -= 30;
    }
    if (s.Age > FlameLastAge) FreeEnemyShot(slot);
    EndShotFrame(slot, outside, s.Age <= FlameSpinEnd ? 26 : 27);
}
