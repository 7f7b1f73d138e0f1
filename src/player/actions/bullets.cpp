// Straight bullets, the two bouncing fireballs and the tail swipe: the shots fired by a press,
// flying along the ground or in arcs, and the one short strike beside the player.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "player/actions.h"
#include "player/player_shots.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Fall added to a fireball's vertical speed per frame of Age; both arcs compute VY from this and
// the shot's Age, so setting Age back to 0 restarts the climb.
constexpr double Gravity = 9.8067 / 40;

// Enemy kinds a bullet never harms; BulletRule hands out a pointer into this namespace-scope array
// with its size, so every rule can keep reading it.
constexpr std::array<int32_t, 8> BulletImmune = {
    EnemyKindMissile,
    EnemyKindWallCrawler,
    EnemyKindBoulder,
    EnemyKindBouncer,
    EnemyKindSpikedVerticalSine,
    EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
    EnemyKindVerticalDarter,
};
// Enemy kinds that neither fireball type harms, shared by both through FireballRule.
constexpr std::array<int32_t, 8> FireballImmune = {
    EnemyKindPuncher,     EnemyKindMissile, EnemyKindBigPuncher,         EnemyKindLunger,
    EnemyKindWallCrawler, EnemyKindBoulder, EnemyKindWallCrawlerReverse, EnemyKindVerticalDarter,
};
// Enemy kinds the tail swipe never harms.
constexpr std::array<int32_t, 8> TailImmune = {
    EnemyKindPuncher, EnemyKindBigPuncher,         EnemyKindWallCrawler,          EnemyKindBoulder,
    EnemyKindBouncer, EnemyKindSpikedVerticalSine, EnemyKindSpikedHorizontalSine, EnemyKindWallCrawlerReverse,
};

// In the two shooter schemes more bullets and fireballs may fly at once, and fireballs also wait a
// refire gap.
bool ShooterScheme(int32_t mode) {
    return mode == ActionModeShooter || mode == ActionModeShooterFixed;
}

// The slow threshold matches ActionBullet's firing sound: a bullet at speed 5 fires with
// SeChindangun and hits with SeChindangunhit, one at 6 uses SeDangun and SeDangunhit.
EnemyHitRule BulletRule(bool slow) {
    EnemyHitRule r;
    r.ImmuneKinds = BulletImmune.data();
    r.ImmuneCount = static_cast<int>(BulletImmune.size());
    r.RefusePerched = true;
    r.OnlyAlive = true;
    r.Damage = 2;
    r.BossDamage = 1;
    r.HitSound = slow ? SeChindangunhit : SeDangunhit;
    r.NoHitSound = SeDangunnohit;
    return r;
}

// Each fireball type passes its own hit sound; downed enemies are skipped, and perched ones and
// downed revivers refuse the hit.
EnemyHitRule FireballRule(int32_t hitSound) {
    EnemyHitRule r;
    r.ImmuneKinds = FireballImmune.data();
    r.ImmuneCount = static_cast<int>(FireballImmune.size());
    r.RefusePerched = true;
    r.RefuseDownedRevivers = true;
    r.SkipDowned = true;
    // A stomped body ends the fireball with its hit sound, though it takes no damage.
    r.HitSoundOnBodies = true;
    r.Damage = 7;
    r.BossDamage = 1;
    r.HitSound = hitSound;
    r.NoHitSound = SeDangunnohit;
    return r;
}

// Counts one direction setting's own fireballs (Work[0] holds `backward`), leaving out option
// clones, so forward and backward throws each keep a separate limit.
int CountFireball2(int backward) {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileFireball2 && s.IsClone == 0 && s.Work[0] == backward) ++n;
    return n;
}

} // namespace

// Every call fires if allowed, then runs the firing phase, the empty-item drop and the flight of
// all bullets; `through` becomes Mode, where 0 moves by MoveShotAlong and stops on failure, and
// any other value moves straight on.
void CPlayer::ActionBullet(int slot, int through, double speed, int aliveLimit) {
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    // Example: aliveLimit 2 lets 2 bullets fly in a walking scheme and 3 in a shooter scheme.
    const int limit = aliveLimit + (ShooterScheme(mode) ? 1 : 0);
    // More than 7 frames since the slot's use time: a bullet fired at frame 100 allows the next at
    // 108 at the earliest.
    if (CanStartAction(slot, TriggerPress, false) && GameState.FrameCount - SlotUseTime[slot] > 7 &&
        CountActiveShots(ProjectileBullet, true) < limit) {
        const int free = FindFreeShot();
        if (free >= 0) {
            CFireball& s = Shots[free];
            StartShot(s, ProjectileBullet, slot, Facing == 1 ? X + 24 : X - 24, Y, Facing);
            s.Mode = through;
            s.VX = speed;
            s.SetHitRect(8, 24, 6, 26);
            // BeginSlotAction stamps the use time that both the refire gap above and
            // HoldFiringPhase below measure from, and pays the gauge.
            BeginSlotAction(slot, 1, speed < 6 ? SeChindangun : SeDangun);
            CloneShotForOptions(free);
        }
    }
    HoldFiringPhase(*this, slot, 20);
    DropWhenEmpty(*this, slot, ProjectileBullet);
    UpdateBullets();
}

void CPlayer::UpdateBullets() {
    // The range is measured from the player's current X, so a player running after a bullet
    // stretches its flight.
    const double range = PlayedCharacter(CharIndex).ActionMode == ActionModeShooter ? 250 : 200;
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileBullet) continue;
        if (s.Mode == 0) {
            if (!MoveShotAlong(s)) {
                s.Active = 0;
                continue;
            }
        } else {
            s.X += s.Dir == 1 ? s.VX : -s.VX;
        }
        if ((s.Dir == 0 && s.X < X - range) || (s.Dir == 1 && s.X > X + range)) {
            s.Active = 0;
            continue;
        }
        // The test goes on through every enemy: a bullet between two hits both.
        if (HitEnemiesInArea(s.HitRect(), s.Slot, BulletRule(s.VX < 6)) > 0) s.Active = 0;
    }
}

void CPlayer::ActionFireball1(int slot) {
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    const bool shooter = ShooterScheme(mode);
    // Walking schemes have no refire gap and rely on the limit of 2 in flight; shooter schemes
    // need 10 frames since the last use and allow 3.
    const bool refire = !shooter || GameState.FrameCount - SlotUseTime[slot] >= 10;
    if (CanStartAction(slot, TriggerPress, false) && refire &&
        CountActiveShots(ProjectileFireball1, true) < (shooter ? 3 : 2)) {
        const int free = FindFreeShot();
        if (free >= 0) {
            CFireball& s = Shots[free];
            StartShot(s, ProjectileFireball1, slot, Facing == 1 ? X + 12 : X - 12, Y, Facing);
            // Half the player's speed, taken as a magnitude, is added to a fixed base, so a throw
            // while running flies further.
            s.VX = 0.5 * std::fabs(VX) + 96 / (2 * std::sqrt(19.6134)) * 9.8067 / 40;
            s.SetHitRect(8, 24, 8, 24);
            BeginSlotAction(slot, 1, SeFireball1);
            CloneShotForOptions(free);
        }
    }
    HoldFiringPhase(*this, slot, 10);
    DropWhenEmpty(*this, slot, ProjectileFireball1);
    UpdateFireball1Shots();
}

void CPlayer::UpdateFireball1Shots() {
    const EnemyHitRule rule = FireballRule(SeFireball1hit);
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileFireball1) continue;
        s.VY = Gravity * s.Age - std::sqrt(19.6134); // an arc 40 pixels high
        s.Age++;
        // A blocked path or a position more than 128 pixels beyond the screen edge in its own
        // direction ends the shot.
        if (!MoveShotAlong(s) || (s.Dir == 0 && s.X < ScrollX - 128) ||
            (s.Dir == 1 && s.X > ScrollX + ScreenWidth + 128)) {
            s.Active = 0;
            continue;
        }
        // Falling onto ground resets Age, so next frame VY is back at its full upward value;
        // rising into a ceiling ends the shot instead.
        if (s.VY >= 0) {
            if (!s.MoveDown(s.VY)) s.Age = 0; // landed: the next arc
        } else if (!s.MoveUp(-s.VY)) {
            s.Active = 0;
            continue;
        }
        if (HitEnemiesInArea(s.HitRect(), s.Slot, rule) > 0) s.Active = 0;
    }
}

void CPlayer::ActionFireball2(int slot, int backward) {
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    const bool shooter = ShooterScheme(mode);
    // Shooter schemes wait 24 frames between throws here.
    const bool refire = !shooter || GameState.FrameCount - SlotUseTime[slot] >= 24;
    if (CanStartAction(slot, TriggerPress, false) && refire && CountFireball2(backward) < (shooter ? 3 : 2)) {
        const int free = FindFreeShot();
        if (free >= 0) {
            CFireball& s = Shots[free];
            // A backward throw flies against the facing but still starts on the facing side of the
            // player.
            const int dir = backward ? 1 - Facing : Facing;
            StartShot(s, ProjectileFireball2, slot, Facing == 1 ? X + 12 : X - 12, Y, dir);
            s.Work[0] = backward;
            s.VX = 0.5 * std::fabs(VX) + 96 / (2 * std::sqrt(9.8067)) * 9.8067 / 40;
            s.WorkD[0] = Y; // the line it bounces on
            s.SetHitRect(8, 24, 8, 24);
            BeginSlotAction(slot, 1, SeFireball2);
            CloneShotForOptions(free);
        }
    }
    HoldFiringPhase(*this, slot, 10);
    DropWhenEmpty(*this, slot, ProjectileFireball2);
    UpdateFireball2Shots(backward);
}

void CPlayer::UpdateFireball2Shots(int backward) {
    const EnemyHitRule rule = FireballRule(SeFireball2hit);
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileFireball2 || s.Work[0] != backward) continue;
        s.VY = Gravity * s.Age - std::sqrt(12.258375); // an arc 25 pixels high
        // Only the falling half of the arc is sped up in water, by 7/3.
        if (s.VY >= 0 && s.IsInWater()) s.VY *= 7.0 / 3.0;
        s.Age++;
        // Like bullets, the 320-pixel range follows the player's current X.
        if (!MoveShotAlong(s) || (s.Dir == 0 && s.X < X - 320) || (s.Dir == 1 && s.X > X + 320)) {
            s.Active = 0;
            continue;
        }
        if (s.VY >= 0) {
            if (!s.MoveDown(s.VY)) {
                s.Age = 0;
                s.WorkD[0] = s.Y;
            }
            // It bounces on the line it was fired or last landed at, over a gap too.
            if (s.Y > s.WorkD[0]) s.Age = 0;
        } else if (!s.MoveUp(-s.VY)) {
            s.Active = 0;
            continue;
        }
        if (HitEnemiesInArea(s.HitRect(), s.Slot, rule) > 0) s.Active = 0;
    }
}

// The swipe's timeline from its use time t: sound at 10, strikes in phase 2 from 11 to 29,
// recovers in phase 1 until 40, then ends; the exclusive start waits until the scheme lets no
// other slot busy the player.
void CPlayer::ActionTailSwipe(int slot) {
    if (CanStartAction(slot, TriggerPress, true)) BeginSlotAction(slot, 1, -1);
    if (SlotState[slot] != 0) {
        const int32_t t = GameState.FrameCount - SlotUseTime[slot];
        if (t == 10) RestartSe(SeTail);
        if (t >= 11 && t <= 29) {
            SlotState[slot] = 2;
            if (Airborne == 0) MotionState = MotionBrake;
            const int32_t x = static_cast<int32_t>(X);
            const int32_t y = static_cast<int32_t>(Y);
            const RECT area =
                Facing == 1 ? RECT{x + 32, y + 16, x + 60, y + 30} : RECT{x - 28, y + 16, x, y + 30};
            EnemyHitRule rule;
            rule.ImmuneKinds = TailImmune.data();
            rule.ImmuneCount = static_cast<int>(TailImmune.size());
            rule.RefuseDownedRevivers = true;
            rule.ResetFallOnHit = true;
            rule.Damage = 20;
            rule.BossDamage = HitNoDefault;
            // Each enemy is struck once: the cooldown lasts until the swipe's frame 50.
            rule.RefuseCooldown = 50 - t;
            rule.SurvivorCooldown = 50 - t;
            rule.Push = 10;
            // The hold also ends at a fixed swipe frame: struck at t 11 it lasts 24 frames, at t
            // 29 only 6, both ending at frame 35.
            rule.HoldTimer = 35 - t;
            rule.HitSound = SeTailhit;
            rule.NoHitSound = SeDangunnohit;
            HitEnemiesInArea(area, slot, rule);
        } else {
            // Before frame 11 and from 30 to 39 the slot stays in phase 1; from 40 it is free
            // again.
            SlotState[slot] = t < 40 ? 1 : 0;
        }
    }
    // The swipe fires no shot, so nothing holds back dropping an empty item.
    DropWhenEmpty(*this, slot, -1);
}
