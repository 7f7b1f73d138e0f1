// The cloud riders, looping through the air on their clouds and chasing the player, throw an egg
// every 160 frames; the egg hatches in the throw into a walker (a spiny walker for the spiny
// rider) that it carries along its arc and leaves where it lands.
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
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

constexpr int32_t RiderLayer = 4;
constexpr int32_t Riding = 0;
constexpr int32_t Throwing = 1;
constexpr int32_t Leaving = 2;
constexpr int32_t ThrowEvery = 160;
constexpr int32_t ThrowFrames = 20;
constexpr double ChaseNear = 32;
constexpr double ChaseFar = 200;
constexpr double HomeReach = 960; // thirty cells either side of its spawn column
constexpr double LeaveSpeed = 2;

constexpr int32_t EggLeft = -9;
constexpr int32_t EggRight = 8;
constexpr int32_t EggTop = -11;
constexpr int32_t EggBottom = 16;
constexpr int32_t EggHeld = 20;            // frames in the rider's hand; it hatches as it is thrown
const double EggRise = std::sqrt(13.0756); // a rise of 40 px

bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

// Where the egg sits in the rider's hand.
void PlaceInHand(CMovableObject& egg, const CEnemy& rider) {
    egg.Dir = rider.Dir;
    egg.X = rider.X + 16;
    egg.Y = rider.Y + rider.HitOffset[HitTop] - EggBottom + 16;
}

void ThrowEgg(CEnemy& rider, int32_t slot) {
    if (EnemiesInUse() >= EnemyPoolSize) return;
    CMovableObject* egg =
        NewEnemyShot(rider.Kind == EnemyKindCloudRiderSpiny ? ShotKindSpinyEgg : ShotKindEgg);
    if (!egg) return;
    egg->SetHitRect(EggLeft, EggRight, EggTop, EggBottom);
    PlaceInHand(*egg, rider);
    egg->FallTime = 0;
    egg->Rotation = 0;
    egg->HomeCol = -1;
    SetShotOwner(static_cast<int32_t>(egg - EnemyShots), slot);
}

void Ride(CEnemy& e, int32_t slot, int32_t) {
    const double dx = PlayerDX(e);
    if (dx > ChaseNear) e.Dir = 1;
    if (dx < -ChaseNear) e.Dir = 0;
    e.VX = dx > ChaseNear ? 4 : (dx < -ChaseFar ? -3 : 0);
    if (e.State == Leaving) {
        e.X -= LeaveSpeed;
        return;
    }
    e.X += -EnemyPi * std::cos(e.Age * EnemyPi / 80) + e.VX;
    e.Y += -EnemyPi / 2 * std::sin(e.Age * EnemyPi / 60);
    // The throwing image shows ThrowFrames frames, the throw's own frame the first of them.
    if (e.State == Riding && e.Age % ThrowEvery == 0) {
        e.State = Throwing;
        e.Timer = 0;
        ThrowEgg(e, slot);
    } else if (e.State == Throwing && ++e.Timer >= ThrowFrames) {
        e.State = Riding;
        e.Timer = 0;
        const int32_t y = TruncToInt(e.Y);
        if (ScrollY - 64 < y && y < ScrollY + ScreenHeight + 64) RestartSe(SeRavoltu);
    }
    if (std::fabs(e.X - e.HomeCol * 32.0) > HomeReach) e.State = Leaving;
}

// The cloud, and the rider drawn over it a little higher.
void RiderSprite(CEnemy& e, bool flattened) {
    if (flattened) {
        SetEnemyCell(e, RiderLayer, 101);
        return;
    }
    const int32_t rider = e.State == Throwing ? 95 : 94;
    SetSpriteCells(e, RiderLayer, DrawEnemy, 1, 2, {100, rider});
    e.SpriteCells[1].Y = e.Y - 9;
}

constexpr EnemyKindFrame CloudRider{
    .Body =
        {.Left = 4, .Right = 28, .Top = -8, .Bottom = 16, .Hp = 5, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = Ride,
    .Sprite = RiderSprite};

// ---- The eggs -----------------------------------------------------------------------------------

struct EggKind {
    int32_t Hatches;
    int32_t Image;
    bool Drifts; // moves 1 px a frame in its direction; else it keeps above the rider while rising
};

constexpr EggKind PlainEgg{.Hatches = EnemyKindWalker, .Image = 0, .Drifts = false};
constexpr EggKind SpinyEgg{.Hatches = EnemyKindSpinyWalker, .Image = 82, .Drifts = true};

// The hatchling is kept by its slot and the slot's generation: a slot reused by another enemy
// is not the hatchling any more.
CEnemy* Hatchling(const CMovableObject& egg) {
    return FollowLink(EnemyLink{.Slot = egg.HomeCol, .Generation = static_cast<uint32_t>(egg.Work[0])});
}

CEnemy* Hatch(CMovableObject& egg, const EggKind& k) {
    if (EnemiesInUse() >= EnemyPoolSize) return nullptr;
    CEnemy* e = NewEnemy(k.Hatches);
    if (!e) return nullptr;
    e->X = egg.X - 16;
    e->Y = egg.Y - 16;
    e->Dir = egg.Dir;
    SetEnemyCell(*e, RiderLayer, k.Image);
    return e;
}

void CarryHatchling(const CMovableObject& egg, CEnemy& e) {
    e.X = egg.X - 16;
    e.Y = egg.Y - 16;
}

void RunEgg(int32_t slot, const EggKind& k) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    if (s.Active != 1) return;
    const CEnemy* rider = ShotOwner(slot);
    if (s.Age < EggHeld) {
        if (!rider || rider->Alive != 1) {
            // Its rider beaten (or gone) in mid-throw: it hatches on the spot.
            Hatch(s, k);
            FreeEnemyShot(slot);
            return;
        }
        PlaceInHand(s, *rider);
        EnemyShotTouchPlayer(slot, PlayerContactRect(s.HitRect()), 0, 1);
    } else if (s.Age == EggHeld) {
        CEnemy* e = Hatch(s, k);
        if (!e) {
            FreeEnemyShot(slot);
            return;
        }
        const int32_t hatched = static_cast<int32_t>(e - Enemies);
        s.HomeCol = hatched;
        s.Work[0] = static_cast<int32_t>(LinkToEnemy(hatched).Generation);
    } else {
        CEnemy* e = Hatchling(s);
        if (!e || e->Alive != 1) {
            FreeEnemyShot(slot);
            return;
        }
        s.VY = EnemyGravity * s.FallTime - EggRise;
        if (k.Drifts) {
            if (s.Dir == 1)
                s.MoveRight(1);
            else
                s.MoveLeft(1);
        }
        bool landed = false;
        if (s.VY < 0) {
            if (!k.Drifts) {
                // It rises above the rider's hand; with the rider gone it has nothing to follow.
                if (!rider) {
                    FreeEnemyShot(slot);
                    return;
                }
                s.X = rider->X + 16;
            }
            s.MoveUp(s.VY);
        } else {
            landed = !s.MoveDown(s.VY);
        }
        CarryHatchling(s, *e);
        ++s.FallTime;
        if (landed) {
            FreeEnemyShot(slot);
            return;
        }
    }
    if (ShotLeftActiveArea(s)) {
        FreeEnemyShot(slot);
        return;
    }
    const int32_t image = k.Image;
    SetSpriteCells(s, s.Age < EggHeld ? RiderLayer : 0, DrawShot, 1, 1, &image);
    ++s.Age;
}

} // namespace

void EnemyCloudRider(int32_t slot) {
    RunEnemyFrame(slot, CloudRider);
}
void ShotEgg(int32_t slot) {
    RunEgg(slot, PlainEgg);
}
void ShotSpinyEgg(int32_t slot) {
    RunEgg(slot, SpinyEgg);
}
