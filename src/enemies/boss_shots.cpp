// The bosses' shots. Each hurts the player from every side for one hit point, most of them wipe
// out the player's own shots they touch, and every one goes with the boss that fired it.
#include "enemies/boss_shots.h"

#include "data/boss_file.h"
#include "data/sound_table.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_contact.h"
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

// Each boss shot hurts the player for this many hit points, whichever side it touches from.
constexpr int32_t ShotDamage = 1;
constexpr double Pi = EnemyPi;
constexpr double TwoPi = 2 * EnemyPi;
// Per-frame speed gain of the lob and the bouncing bomb; their launch speeds are solved from it,
// so changing it keeps their heights and ranges but changes their flight times.
constexpr double Gravity = 0.2451675;
constexpr double K90 = 0.06981317777777778;     // a spiral widening 1 px per frame, a turn in 90 frames
constexpr double K60 = 0.05235988333333333;     // the same for a turn in 120 frames
constexpr double Circle50 = 3.4906588888888885; // speed on a 50-px circle turning once in 90 frames
constexpr double StarTilt = 0.3141593;

// Every public step returns at once for a slot outside the shot pool.
bool IsShotSlot(int32_t slot) {
    return slot >= 0 && slot < EnemyShotPoolSize;
}

// -1 for a shot facing left, +1 facing right.
double Facing(const CMovableObject& s) {
    return s.Dir == 1 ? 1.0 : -1.0;
}

// Both touch helpers return EnemyShotTouchPlayer's result; the spiral and the orbit compare it
// with TouchHurt.
int32_t TouchCircle(int32_t slot, double x, double y, int32_t r) {
    return EnemyShotTouchPlayer(slot, PlayerContactCircle(x, y, r), 0, ShotDamage);
}

int32_t TouchRect(int32_t slot) {
    return EnemyShotTouchPlayer(slot, PlayerContactRect(EnemyShots[slot].HitRect()), 0, ShotDamage);
}

// The screen position is thrown away; only whether WorldToScreen accepts the point matters.
bool OutsideAt(double x, double y) {
    int32_t sx = 0, sy = 0;
    return !WorldToScreen(x, y, &sx, &sy);
}

// The end of most boss shots' frames: gone once its check point has left the active area or its
// boss is gone.
void EndInArea(int32_t slot, double checkX, double checkY) {
    if (OutsideAt(checkX, checkY) || !BossShotOwner(slot)) FreeEnemyShot(slot);
}

// The same for the shots that may fall a little way below the stage before they go.
void EndFalling(int32_t slot) {
    const CMovableObject& s = EnemyShots[slot];
    const double bottom = StagePixelHeight();
    // The first test only holds above the stage bottom, so a shot below it lives on until 96 px
    // down; on a 480-px stage a shot at Y 500 stays and goes at Y 576.
    if ((s.Y < bottom && OutsideAt(s.X, s.Y)) || s.Y >= bottom + 96 || !BossShotOwner(slot))
        FreeEnemyShot(slot);
}

void Sprite(int32_t slot, int32_t layer, int32_t image) {
    CMovableObject& s = EnemyShots[slot];
    SetSpriteCells(s, layer, DrawShot, 1, 1, {image});
}

void Move(CMovableObject& s) {
    s.X += s.VX;
    s.Y += s.VY;
}

// A follower shot made by a shot: same kind, same owner.
CMovableObject* Follower(int32_t parent) {
    const CMovableObject& p = EnemyShots[parent];
    // No owner means no follower, since EndInArea or EndFalling would free it at once anyway.
    if (!BossShotOwner(parent)) return nullptr;
    // The parent's HomeRow is passed as the owner slot; callers then set the follower's Age, State
    // and position themselves.
    const int32_t slot = NewBossShot(p.Kind, p.HomeRow, p.X, p.Y);
    if (slot < 0) return nullptr;
    CMovableObject& f = EnemyShots[slot];
    f.Dir = p.Dir;
    f.Rotation = p.Rotation;
    f.Alpha = p.Alpha;
    for (int32_t i = 0; i < 4; ++i) f.HitOffset[i] = p.HitOffset[i];
    return &f;
}

} // namespace

int32_t NewBossShot(int32_t kind, int32_t owner, double x, double y) {
    CMovableObject* s = NewEnemyShot(kind);
    if (!s) return -1;
    // The slot is the new element's index in EnemyShots.
    const int32_t slot = static_cast<int32_t>(s - EnemyShots);
    s->X = x;
    s->Y = y;
    SetShotOwner(slot, owner);
    return slot;
}

CEnemy* BossShotOwner(int32_t shot) {
    CEnemy* owner = ShotOwner(shot);
    return owner && IsBossKind(owner->Kind) ? owner : nullptr;
}

bool BossShotColors(int32_t shot, unsigned int* c1, unsigned int* c2) {
    const CEnemy* boss = BossShotOwner(shot);
    if (!boss) return false;
    const BossInfo* rec = BossRecordOf(*boss);
    const int32_t phase = boss->Work[1];
    // Unlike BossCurrentPhase, a phase out of range yields no colours instead of the first
    // phase's.
    if (!rec || phase < 0 || phase >= BossPhaseRecords) return false;
    *c1 = rec->Phases[phase].BlastColor1;
    *c2 = rec->Phases[phase].BlastColor2;
    return true;
}

void BossShotLob(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    s.SetHitRect(-14, 14, -14, 14);
    TouchCircle(slot, s.X, s.Y, 14);
    // Rises h px and comes back to its start height 32 * AuxX + 32 px on, whatever the terrain.
    const double h = 32.0 * static_cast<int32_t>(s.AuxY) + 64;
    // Example: AuxY 0 and AuxX 0 give h 64, u about 5.60, a flight of about 45.7 frames and VX
    // about 0.70, landing 32 px on. VY comes from FallTime each frame rather than adding up, so
    // the arc depends only on the frame count.
    const double u = std::sqrt(2 * Gravity * h);
    s.VX = (32 * s.AuxX + 32) * Gravity / (2 * u);
    s.VY = -u + Gravity * s.FallTime;
    // VX stays positive; Facing alone picks the side.
    s.X += Facing(s) * s.VX;
    s.Y += s.VY;
    ++s.FallTime;
    Sprite(slot, 4, 65);
    EndInArea(slot, s.X - 16, s.Y - 16);
    // EndInArea may have freed the slot, so Age only advances while the shot lives; every step
    // ends this way.
    if (s.Active) ++s.Age;
}

void BossShotChargeBall(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    s.SetHitRect(-12, 12, -12, 12);
    // It hurts at its full size while it is still growing.
    TouchCircle(slot, s.X, s.Y, 50);
    int32_t r = 50;
    // For 50 frames the radius of the shot-cancelling circle and the image index both equal Age;
    // at 50 it aims once and from then on flies straight at 5 px per frame.
    if (s.Age < 50) {
        r = s.Age;
    } else if (s.Age == 50) {
        s.Angle = std::atan2(Player.Y - (s.Y - 16), Player.X - (s.X - 16));
        RestartSe(SeMizunohadou);
    } else {
        s.VX = 5 * std::cos(s.Angle);
        s.VY = 5 * std::sin(s.Angle);
        Move(s);
    }
    Player.CancelShotsInCircle(s.X, s.Y, r);
    Sprite(slot, 5, r);
    EndInArea(slot, s.X - 16, s.Y - 16);
    if (s.Active) ++s.Age;
}

void BossShotBounce(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    s.SetHitRect(-14, 14, -14, 14);
    // State 0 is the flying bomb with radius 10; in State 1 FallTime counts the blast, its radius
    // growing 10, 15, ..., 55 over ten frames, then 60 until frame 30 frees it.
    int32_t r = 10;
    if (s.State == 1) {
        if (s.FallTime >= 30) {
            FreeEnemyShot(slot);
            return;
        }
        r = s.FallTime < 10 ? 10 + 5 * s.FallTime : 60;
    }
    const int32_t contact = PlayerContactCircle(s.X, s.Y, r);
    EnemyShotTouchPlayer(slot, contact, 0, ShotDamage);
    if (s.State == 0) {
        // The bomb rises h px and is back at its start height AuxX px on; a block on either axis
        // sets it off.
        const double h = 32.0 * static_cast<int32_t>(s.AuxY) + 32;
        const double u = std::sqrt(2 * Gravity * h);
        s.VX = s.AuxX * Gravity / (2 * u);
        s.VY = -u + Gravity * s.FallTime;
        bool blocked = s.VX > 0 ? !s.MoveRight(s.VX) : !s.MoveLeft(s.VX);
        blocked |= s.VY >= 0 ? !s.MoveDown(s.VY) : !s.MoveUp(s.VY);
        // It goes off on the player even while the player cannot be hurt.
        if (blocked || contact != 0) {
            s.State = 1;
            // FallTime is reset so it times the blast instead of the arc.
            s.FallTime = 0;
            RestartSe(SeSengrenade);
        }
    }
    ++s.FallTime;
    Sprite(slot, 5, r);
    EndInArea(slot, s.X - 16, s.Y - 16);
    if (s.Active) ++s.Age;
}

void BossShotStar(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    s.SetHitRect(2, 30, 2, 30);
    TouchCircle(slot, s.X + 16, s.Y + 16, 14);
    // The direction of the line the star and its followers stream along once they arrive.
    const double ray = 2 * s.Rotation - StarTilt;
    if (s.State == 0) {
        const double th = TwoPi * s.Age / 120 + s.Rotation;
        const double side = Facing(s);
        // For 60 frames it spirals outward, for the next 60 it circles at speed Pi; at 120 it
        // keeps its last speed for one frame while it takes aim.
        if (s.Age < 60) {
            s.VX = side * (std::cos(th) - s.Age * K60 * std::sin(th));
            s.VY = std::sin(th) + s.Age * K60 * std::cos(th);
        } else if (s.Age < 120) {
            s.VX = -side * Pi * std::sin(th);
            s.VY = Pi * std::cos(th);
        } else if (s.Age == 120) {
            s.Angle = std::atan2(Player.Y - (s.Y - 16), Player.X - (s.X - 16));
            // The target is 40 px right of the player for Dir 0, 40 px left for Dir 1; arrival is
            // tested on X alone.
            s.AuxX = s.Dir == 0 ? Player.X + 40 : Player.X - 40;
            s.AuxY = Player.Y - 10;
        } else {
            s.VX = 8 * std::cos(s.Angle);
            s.VY = 8 * std::sin(s.Angle);
            if (s.AuxX - 10 <= s.X && s.X <= s.AuxX + 10) {
                s.State = 1;
                s.X = s.AuxX;
                s.Y = s.AuxY;
                s.AttackTime = s.Age;
                // Up to three followers start on the ray at 0, 20 and 40 px with Ages 0, 20 and
                // 40, so the pieces are staggered along it.
                for (int32_t m = 0; m < 3; ++m) {
                    CMovableObject* f = Follower(slot);
                    if (!f) break;
                    f->Age = 20 * m;
                    f->State = 1;
                    f->AttackTime = 0;
                    f->AuxX = s.AuxX;
                    f->AuxY = s.AuxY;
                    f->X = s.AuxX + 20 * m * std::cos(ray);
                    f->Y = s.AuxY + 20 * m * std::sin(ray);
                }
                // Only the star with Rotation 0 plays the sound.
                if (s.Rotation == 0) RestartSe(SeDaimonji);
            }
        }
    }
    if (s.State == 1) {
        s.VX = 3 * std::cos(ray);
        s.VY = 3 * std::sin(ray);
        // In State 1 every piece runs 3 px per frame along the ray and jumps back to the target
        // every 30 frames of its own Age, until it is more than 80 frames past its AttackTime.
        if (s.Age % 30 == 0) {
            s.X = s.AuxX;
            s.Y = s.AuxY;
        }
        if (s.Age - s.AttackTime > 80) {
            FreeEnemyShot(slot);
            return;
        }
    }
    Move(s);
    Player.CancelShotsInCircle(s.X, s.Y, 14);
    // The image cycles through 96 to 99, one step every four frames.
    Sprite(slot, 4, 96 + (s.Age % 16) / 4);
    EndFalling(slot);
    if (s.Active) ++s.Age;
}

void BossShotSpiral(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    s.SetHitRect(2, 30, 2, 30);
    s.Alpha = 230;
    if (TouchCircle(slot, s.X, s.Y, 14) == TouchHurt) {
        // The boss holds the player at the spot of the hit for a while.
        if (CEnemy* boss = BossShotOwner(slot)) {
            boss->AuxX = Player.X;
            boss->AuxY = Player.Y;
            boss->Timer = 110;
        }
        RestartSe(SeFreeze);
    }
    const double sign = s.Dir == 1 ? -1.0 : 1.0; // (-1)^Dir
    // It flies out 20 frames, rests until 100, then spawns a twin whose AttackTime is 20 later;
    // both trace part of a circle until 130, the twin (State 0) also drifting 4 px per frame
    // sideways.
    if (s.Age < 20) {
        s.VX = 3 * std::cos(s.Rotation);
        s.VY = 3 * std::sin(s.Rotation);
        s.State = 1;
    } else if (s.Age < 100) {
        s.VX = s.VY = 0;
    } else if (s.Age == 100) {
        s.VX = s.VY = 0;
        if (CMovableObject* twin = Follower(slot)) {
            twin->Age = s.Age + 1;
            twin->State = 0;
            twin->Timer = 0;
            twin->AttackTime = s.AttackTime + 20;
        }
    } else if (s.Age < 130) {
        const double phi = s.Rotation - s.Dir * Pi + sign * TwoPi * (s.Age / 90.0 - 0.4444444444444444);
        s.VX = Circle50 * std::sin(phi);
        s.VY = Circle50 * std::cos(phi);
        if (s.State == 0) s.VX += -sign * 4;
    } else if (s.Age == 130 + s.AttackTime / 2) {
        const int32_t q = EnemyRand(3);
        s.Angle = std::atan2(Player.Y + 20.0 * (1 - q) - (s.Y - 16), Player.X - s.X);
        if (s.AttackTime == 0) RestartSe(SeBlizzard);
    } else if (s.Age < s.AttackTime + 170) {
        s.VX = s.VY = 0;
    } else {
        s.VX = 10 * std::cos(s.Angle);
        s.VY = 10 * std::sin(s.Angle);
    }
    Move(s);
    Player.CancelShotsInCircle(s.X, s.Y, 14);
    Sprite(slot, 8, 77);
    EndFalling(slot);
    if (s.Active) ++s.Age;
}

void BossShotOrbit(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    s.SetHitRect(-8, 8, -15, 15);
    // A shot that hurts the player sounds and goes at once.
    if (TouchRect(slot) == TouchHurt) {
        RestartSe(SeThukanden);
        FreeEnemyShot(slot);
        return;
    }
    // State 0 is an orbit ring: it spirals out until 50, circles until 170, stores its angle in
    // Rotation at 170, spirals out again until 220, then goes.
    if (s.State == 0) {
        const double th = TwoPi * s.Age / 90 + s.Rotation;
        if (s.Age < 50 || (s.Age > 170 && s.Age < 220)) {
            s.VX = std::cos(th) - s.Age * K90 * std::sin(th);
            s.VY = std::sin(th) + s.Age * K90 * std::cos(th);
        } else if (s.Age < 170) {
            s.VX = -Circle50 * std::sin(th);
            s.VY = Circle50 * std::cos(th);
        } else if (s.Age == 170) {
            s.Rotation = th;
        } else {
            FreeEnemyShot(slot);
            return;
        }
        if (s.Age == 160) RestartSe(SeThuhouden);
    } else {
        // Any other State is rain: still for 20 frames, then falling 16 px per frame, its Rotation
        // flipping every four frames, gone after frame 180.
        s.VX = 0;
        s.VY = s.Age < 20 ? 0 : 16;
        if (s.Age % 4 == 0) s.Rotation = -s.Rotation;
        if (s.Age > 180) {
            FreeEnemyShot(slot);
            return;
        }
        if (s.Age == 20) RestartSe(SeKaminari);
    }
    Move(s);
    Player.CancelShotsInCircle(s.X, s.Y, 14);
    // The image alternates 112 and 113 every three frames.
    Sprite(slot, s.Work[0] == 0 && s.Age < 10 ? 9 : 4, 112 + (s.Age % 6) / 3);
    EndFalling(slot);
    if (s.Active) ++s.Age;
}

void BossShotBeam(int32_t slot) {
    if (!IsShotSlot(slot)) return;
    CMovableObject& s = EnemyShots[slot];
    int32_t r = 14;
    // The charge circle grows 2 px per frame to 160 at frame 80, where the beam starts; it shrinks
    // to 60 by 130, holds until 250, then shrinks to nothing by 280. Example: Age 100 gives a
    // radius of 120.
    if (s.State == 1) {
        if (s.Age < 80) {
            r = 2 * s.Age;
        } else if (s.Age == 80) {
            r = 160;
            s.SubState = 1;
        } else if (s.Age < 130) {
            r = 320 - 2 * s.Age;
        } else if (s.Age < 250) {
            r = 60;
        } else if (s.Age < 280) {
            r = 560 - 2 * s.Age;
        } else {
            s.State = 0;
        }
        if (s.State == 1) {
            TouchCircle(slot, s.X, s.Y, r);
            Player.CancelShotsInCircle(s.X, s.Y, r);
        }
    }
    if (s.SubState == 1) {
        // The hit offsets are never reset here, so each change adds up: the beam grows 10 px a
        // frame toward its facing, thickens 1 px a side while Timer is 21 to 49, and thins 2 px a
        // side after 150.
        int32_t* o = s.HitOffset;
        if (s.Dir == 0)
            o[HitLeft] -= 10;
        else
            o[HitRight] += 10;
        if (s.Timer > 20 && s.Timer < 50) {
            --o[HitTop];
            ++o[HitBottom];
        }
        if (s.Timer > 150) {
            o[HitTop] += 2;
            o[HitBottom] -= 2;
        }
        // Thinned past nothing, the beam is an empty band on its centre line: it touches nothing
        // and paints nothing.
        if (o[HitTop] > o[HitBottom]) o[HitTop] = o[HitBottom] = (o[HitTop] + o[HitBottom]) / 2;
        // SubState drops before TouchRect, so the beam still touches on its last frame, Timer 180.
        if (s.Timer >= 180) s.SubState = 0;
        TouchRect(slot);
        Player.CancelShotsInRect(s.HitRect());
        if (s.Timer == 10) RestartSe(SeAeroblast);
        ++s.Timer;
    }
    // The shot is only freed once both the charge circle and the beam are done.
    if (s.State == 0 && s.SubState == 0) {
        FreeEnemyShot(slot);
        return;
    }
    Sprite(slot, 5, r);
    // Unlike the other shots, the area check uses the centre itself, with no 16-px offset.
    EndInArea(slot, s.X, s.Y);
    if (s.Active) ++s.Age;
}
