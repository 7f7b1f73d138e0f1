// The thrown shots: the three-way spread, the boomerang that swings out and comes back to the
// player's hand, the whirlwinds that drift forward and rise, and the bomb dropped from a jump that
// bursts where it lands.
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player_shots.h"
#include "world/wind.h"

#include <algorithm>
#include <array>
#include <cmath>

uint8_t AirBombReady = 1;

namespace {

constexpr double Pi = 3.141593;
constexpr double SpreadSpeed = 6;
constexpr std::array<int32_t, 8> SpreadImmune = {
    EnemyKindMissile,
    EnemyKindWallCrawler,
    EnemyKindBoulder,
    EnemyKindBouncer,
    EnemyKindSpikedVerticalSine,
    EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
    EnemyKindVerticalDarter,
};
// The boomerang and the whirlwind pass harmlessly over the same two kinds.
constexpr std::array<int32_t, 2> SpinImmune = {EnemyKindMissile, EnemyKindVerticalDarter};

bool WalkingScheme(int32_t mode) {
    return mode == ActionModeSelect || mode == ActionModeDirect;
}

EnemyHitRule SpreadRule(int32_t age) {
    EnemyHitRule r;
    r.ImmuneKinds = SpreadImmune.data();
    r.ImmuneCount = static_cast<int>(SpreadImmune.size());
    r.RefusePerched = true;
    r.OnlyAlive = true;
    r.Damage = 1;
    r.BossDamage = 1;
    // Only the middle shot keeps Age 0: the outer two merely ring against a boss.
    r.BossUnhurt = age != 0;
    r.HitSound = SeShooterhit;
    r.NoHitSound = SeDangunnohit;
    return r;
}

EnemyHitRule SpinRule(int32_t hitSound) {
    EnemyHitRule r;
    r.ImmuneKinds = SpinImmune.data();
    r.ImmuneCount = static_cast<int>(SpinImmune.size());
    r.OnlyAlive = true;
    r.Damage = 4;
    r.BossDamage = 1;
    r.HitSound = hitSound;
    r.NoHitSound = SeDangunnohit;
    return r;
}

// The explosion hurts on every frame it lasts; a boss feels only its first ten.
EnemyHitRule AirBombRule(int32_t age, int32_t frame) {
    EnemyHitRule r;
    r.OnlyAlive = true;
    r.Damage = 1;
    r.BossDamage = 1;
    r.BossUnhurt = age > 10;
    r.NoHitSound = frame % 5 == 0 ? SeDangunnohit : -1;
    return r;
}

void Explode(CPlayer::CFireball& bomb, SeId sound) {
    bomb.Age = 1;
    RestartSe(sound);
}

} // namespace

void CPlayer::ActionSpreadShot(int slot, int through) {
    const int32_t frame = GameState.FrameCount;
    // A new volley may follow nine frames after the last, while the first still holds the pose.
    if (CanStartAction(slot, TriggerPress, false) && SlotsAllowAction(slot, slot) &&
        (SlotState[slot] == 0 || frame - SlotUseTime[slot] > 8) && CountFreeShots() >= 3 &&
        CountActiveShots(ProjectileSpread, true) < 6) {
        for (int k = 0; k < 3; ++k) {
            // The companions' copies of the first shots may have taken the last free entries.
            const int free = FindFreeShot();
            if (free < 0) break;
            const double ahead = k == 1 ? 42 : 18;
            CFireball& s = Shots[free];
            StartShot(s, ProjectileSpread, slot, Facing == 1 ? X + ahead : X - ahead, Y + 5 * (k - 1),
                      Facing);
            s.SetHitRect(8, 24, 8, 24);
            s.WorkD[0] = X; // the range is measured from here
            s.WorkD[2] = k * Pi / 9 - 0.3490658888888889;
            s.VY = SpreadSpeed * std::tan(s.WorkD[2]);
            s.Mode = through;
            if (k == 0) BeginSlotAction(slot, 1, SeShooter);
            CloneShotForOptions(free);
        }
    }
    HoldFiringPhase(*this, slot, 30);
    DropWhenEmpty(*this, slot, ProjectileSpread);
    UpdateSpreadShots();
}

void CPlayer::UpdateSpreadShots() {
    const double range = PlayedCharacter(CharIndex).ActionMode == ActionModeShooter ? 200 : 140;
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileSpread) continue;
        if (s.Mode == 0) {
            const int32_t moved = s.Dir == 1 ? s.MoveRight(SpreadSpeed) : s.MoveLeft(SpreadSpeed);
            if (!moved) {
                s.Active = 0;
                continue;
            }
        } else {
            s.X += s.Dir == 1 ? SpreadSpeed : -SpreadSpeed;
        }
        if ((s.Dir == 1 && s.X > s.WorkD[0] + range) || (s.Dir == 0 && s.X < s.WorkD[0] - range)) {
            s.Active = 0;
            continue;
        }
        // The outer shots fan out for ten frames, then fly level.
        s.Y += s.VY;
        if (std::trunc(s.VY) != 0 && ++s.Age == 10) {
            s.VY = 0;
            s.WorkD[2] = 0;
        }
        if (HitEnemiesInArea(s.HitRect(), s.Slot, SpreadRule(s.Age)) > 0) s.Active = 0;
    }
}

void CPlayer::ActionBoomerang(int slot) {
    const int32_t frame = GameState.FrameCount;
    if (CanStartAction(slot, TriggerPress, true)) {
        SlotState[slot] = 1;
        ActionTime = frame;
    }
    if (SlotState[slot] != 0) {
        const int32_t e = frame - ActionTime;
        // One boomerang at a time: while it is out the swing throws nothing and costs nothing.
        if (e == 10 && CountActiveShots(ProjectileBoomerang, true) == 0) {
            const int free = FindFreeShot();
            if (free >= 0) {
                CFireball& s = Shots[free];
                StartShot(s, ProjectileBoomerang, slot, Facing == 1 ? X + 24 : X - 24, Y - 18, Facing);
                s.SetHitRect(2, 30, 2, 30);
                s.WorkD[0] = 1.5707965;
                s.WorkD[1] = 1.5707965;
                s.Work[1] = IsInWater() ? 1 : 0;
                // Thrown on the move it swings wider.
                s.Mode = (KeyIsDown(KeyArrowLeft) || KeyIsDown(KeyArrowRight)) ? 1 : 0;
                PaySlotGauge(*this, slot);
                CloneShotForOptions(free);
            }
        }
        if (e >= 11 && e <= 19) {
            SlotState[slot] = 2;
            MotionState = MotionBrake;
        } else {
            SlotState[slot] = e < 30 ? 1 : 0;
        }
    }
    DropWhenEmpty(*this, slot, ProjectileBoomerang);
    UpdateBoomerang();
}

void CPlayer::UpdateBoomerang() {
    const int32_t frame = GameState.FrameCount;
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileBoomerang) continue;
        const double reach = s.Mode == 1 ? 100 : 70;
        const double side = s.Dir == 1 ? 1 : -1;
        const double water = s.Work[1] == 1 ? 0.7 : 1;
        const double phase = s.WorkD[1];
        // It travels with the player, except where a floor or the wind carries the player instead.
        s.VX = (s.Dir == 1 ? CanMoveRight(1) : CanMoveLeft(1)) ? VX : 0;
        s.X += (water * s.VX + side * 0.05 * reach * std::sin(phase)) * water;
        if (FloorPush != 0 || Wind.Active != 0) s.X -= water * VX;
        s.Y += -0.5 * std::cos(phase) * water;
        if (std::sin(phase) < 0) {
            // On the way back it homes in on the player's height; its sideways pull is the same sine.
            const double toward = std::atan2(Y - s.Y, X - s.X);
            s.Y += 10 * std::sin(toward);
            s.X += std::sin(toward);
        }
        s.WorkD[1] += 0.04;
        s.WorkD[0] += 0.41887906666666663;
        s.Age++;
        PlaySeIfQuiet(SeBoomerang);
        // Caught whenever it crosses the player's column, however high or low.
        if (s.Age > 119 || (s.X > X - 16 && s.X < X + 16)) {
            s.Active = 0;
            continue;
        }
        const RECT area = s.HitRect();
        EnemyHitRule rule = SpinRule(-1);
        rule.NoHitSound = -1;
        for (int i = 0; i < EnemyPoolSize; ++i) {
            rule.SurvivorCooldown = IsBossKind(Enemies[i].Kind) ? 30 : 10;
            const int r = HitEnemy(i, area, s.Slot, rule);
            if (r == HitRefused && frame % 5 == 0) PlaySeIfQuiet(SeDangunnohit);
            if (r == HitHurt || r == HitDefeated) PlaySeIfQuiet(SeBoomeranghit);
            if (r == HitDefeated) PlaySeIfQuiet(SeBeshot);
        }
    }
}

void CPlayer::ActionWhirlwind(int slot, int through) {
    const int32_t frame = GameState.FrameCount;
    if (CanStartAction(slot, TriggerPress, false) && CountFreeShots() >= 3 &&
        CountActiveShots(ProjectileWhirlwind, true) == 0) {
        for (int k = 0; k < 3; ++k) {
            const int free = FindFreeShot();
            if (free < 0) continue; // as many as find an entry
            CFireball& s = Shots[free];
            const double ahead = 24 + 24 * k;
            StartShot(s, ProjectileWhirlwind, slot, Facing == 1 ? X + ahead : X - ahead, Y - 18, Facing);
            s.SetHitRect(8, 24, 8, 24);
            s.Mode = through;
            // The volley cancels any other running action in the walking schemes.
            if (k == 0) BeginSlotAction(slot, 1, SeSenpushot);
            CloneShotForOptions(free);
        }
    }
    if (SlotState[slot] == 1) {
        const int32_t u = frame - SlotUseTime[slot];
        if (u >= 30)
            SlotState[slot] = 0;
        else if (u >= 11 && Airborne == 0)
            MotionState = MotionBrake;
    }
    DropWhenEmpty(*this, slot, ProjectileWhirlwind);

    const EnemyHitRule rule = [] {
        EnemyHitRule r = SpinRule(SeSenpuhit);
        r.SkipDowned = true;
        return r;
    }();
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileWhirlwind) continue;
        if (s.Age == 10) RestartSe(SeSenpu);
        // Forward and upward ever faster: no lifetime, it ends at a wall, a ceiling or a hit.
        s.VX = s.Age / 18.0;
        s.VY = -2.0 * s.Age / 18.0;
        s.Age++;
        if (s.Mode == 0) {
            const int32_t across = s.Dir == 1 ? s.MoveRight(s.VX) : s.MoveLeft(s.VX);
            const int32_t up = s.MoveUp(std::fabs(s.VY));
            if (!across || !up) {
                s.Active = 0;
                continue;
            }
        } else {
            s.X += s.Dir == 1 ? s.VX : -s.VX;
            s.Y += s.VY;
        }
        if (HitEnemiesInArea(s.HitRect(), s.Slot, rule) > 0) s.Active = 0;
    }
}

void CPlayer::ActionAirBomb(int slot) {
    const int32_t frame = GameState.FrameCount;
    const bool walking = WalkingScheme(PlayedCharacter(CharIndex).ActionMode);
    if (frame == 0) AirBombReady = 1;
    if (walking && Airborne != 1) {
        // One bomb per jump: landing allows the next.
        AirBombReady = 1;
        SlotState[slot] = 0;
    } else {
        if (AirBombReady == 1 && CanStartAction(slot, TriggerDownX, false)) {
            const int free = FindFreeShot();
            if (free >= 0) {
                CFireball& s = Shots[free];
                StartShot(s, ProjectileAirBomb, slot, X, Y + 16, Facing);
                s.SetHitRect(10, 22, 8, 24);
                BeginSlotAction(slot, 1, SeBakugeki);
                JumpTime = 1; // the drop throws the player up a little
                JumpHeight = 50;
                AirBombReady = 0;
                CloneShotForOptions(free);
            }
        }
        if (SlotState[slot] != 0 && frame - SlotUseTime[slot] > 29) SlotState[slot] = 0;
        if (!walking) AirBombReady = 1;
    }
    DropWhenEmpty(*this, slot, ProjectileAirBomb);

    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileAirBomb) continue;
        if (s.Age == 0) {
            if (!s.MoveDown(5)) Explode(s, SeExplosion);
        } else {
            if (s.Age <= 4)
                s.SetHitRect(6, 26, 6, 26);
            else if (s.Age <= 14)
                s.SetHitRect(3, 29, 3, 29);
            if (s.Age >= 15) s.Active = 0; // its last frame still hurts
            s.Age++;
        }
        const RECT area = s.HitRect();
        const EnemyHitRule rule = AirBombRule(s.Age, frame);
        for (int i = 0; i < EnemyPoolSize; ++i) {
            const int r = HitEnemy(i, area, s.Slot, rule);
            // A falling bomb bursts on the first enemy it touches.
            if (r != HitMissed && s.Age == 0) Explode(s, SeBakugekiex);
            if (r == HitDefeated) AirBombReady = 1;
        }
    }
}
