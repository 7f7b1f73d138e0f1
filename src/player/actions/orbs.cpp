// Four shooting actions: the orbs that circle the player until they strike something, the homing
// shot that turns toward the nearest enemy ahead, the charge cannon (a tap shot at every press and
// a charge released as a shot of up to three power levels) and the needle spray at random angles.
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player_shots.h"

#include <array>
#include <cmath>

namespace {

constexpr double Pi = 3.141593;
constexpr double TwoPi = 6.283186;

constexpr std::array<int32_t, 6> HomingImmune = {
    EnemyKindMissile,
    EnemyKindWallCrawler,
    EnemyKindSpikedVerticalSine,
    EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
    EnemyKindVerticalDarter,
};
constexpr std::array<int32_t, 8> CannonImmune = {
    EnemyKindMissile,
    EnemyKindWallCrawler,
    EnemyKindBoulder,
    EnemyKindBouncer,
    EnemyKindSpikedVerticalSine,
    EnemyKindSpikedHorizontalSine,
    EnemyKindWallCrawlerReverse,
    EnemyKindVerticalDarter,
};

template <size_t N> constexpr int Count(const std::array<int32_t, N>&) {
    return static_cast<int>(N);
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < ActionSlotCount;
}

bool ShooterScheme(int32_t mode) {
    return mode == ActionModeShooter || mode == ActionModeShooterFixed;
}

bool WalkingScheme(int32_t mode) {
    return mode == ActionModeSelect || mode == ActionModeDirect;
}

// ---- Orbs -----------------------------------------------------------------------------------------

constexpr int32_t OrbRadius = 32;
// One turn in 60 frames; the four orbs, made 15 frames apart at one angle, end up a quarter apart.
constexpr double OrbTurn = 3.141593 / 30;
// Where the orbs appear: up and behind the player (315 degrees facing left, 225 facing right).
constexpr double OrbStartFacingLeft = 5.49778775;
constexpr double OrbStartFacingRight = 3.92699125;
constexpr int32_t OrbsNeedFree = 4;

EnemyHitRule OrbRule() {
    EnemyHitRule r;
    r.OnlyAlive = true;
    r.SkipDowned = true;
    r.Damage = 5;
    r.BossDamage = 1;
    r.SurvivorCooldown = 30;
    r.HitSound = SeDvmhit;
    return r;
}

void PlaceOrb(CPlayer::CFireball& s, const CPlayer& p) {
    s.X = p.X + OrbRadius * std::cos(s.WorkD[0]);
    s.Y = p.Y + OrbRadius * std::sin(s.WorkD[0]);
}

// One orb at the far end of the shot table; the first of a set pays the gauge. A full table makes
// nothing and charges nothing.
void MakeOrb(CPlayer& p, int slot, bool first) {
    const int i = FindLastFreeShot();
    if (i < 0) return;
    CPlayer::CFireball& s = p.Shots[i];
    StartShot(s, ProjectileOrb, slot, p.X, p.Y, p.Facing);
    s.WorkD[0] = p.Facing == 0 ? OrbStartFacingLeft : OrbStartFacingRight;
    PlaceOrb(s, p);
    s.SetHitRect(8, 24, 8, 24);
    if (first) {
        PaySlotGauge(p, slot);
        RestartSe(SeDunkelervollermond);
    }
}

// Enemy shots an orb cannot swallow: auras, blasts, and a charged shot still charging.
bool OrbSwallows(const CMovableObject& shot) {
    if (shot.Kind == ShotKindAura || shot.Kind == ShotKindBlast) return false;
    return !(shot.Kind == ShotKindCharged && shot.State == 0);
}

void UpdateOrbs(CPlayer& p) {
    const EnemyHitRule rule = OrbRule();
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileOrb) continue;
        if (p.Hp < 1) {
            s.Active = 0;
            continue;
        }
        s.WorkD[0] += OrbTurn;
        PlaceOrb(s, p);
        const RECT area = s.HitRect();
        // A refused touch (a boss before its fight) leaves the orb circling.
        for (int i = 0; i < EnemyPoolSize; ++i) {
            const int r = HitEnemy(i, area, s.Slot, rule);
            if (r == HitHurt || r == HitDefeated) s.Active = 0;
        }
        for (int j = 0; j < EnemyShotPoolSize; ++j) {
            const CMovableObject& shot = EnemyShots[j];
            if (shot.Active == 0 || !OrbSwallows(shot)) continue;
            const RECT own = shot.HitRect();
            RECT overlap{};
            if (!IntersectRect(&overlap, &area, &own)) continue;
            FreeEnemyShot(j);
            s.Active = 0;
            RestartSe(SeBeshot);
            AddScore(100);
        }
    }
}

// ---- Homing shot ----------------------------------------------------------------------------------

constexpr int32_t HomingChoiceAge = 15;
constexpr double HomingTurn = 0.05;

EnemyHitRule HomingRule() {
    EnemyHitRule r;
    r.ImmuneKinds = HomingImmune.data();
    r.ImmuneCount = Count(HomingImmune);
    r.OnlyAlive = true;
    r.Damage = 4;
    r.BossDamage = 1;
    r.HitSound = SeSchiesereihit;
    r.NoHitSound = SeDangunnohit;
    return r;
}

bool HomingImmuneKind(int32_t kind) {
    for (int32_t k : HomingImmune)
        if (k == kind) return true;
    return false;
}

// The nearest enemy strictly ahead of the shot, on screen or just above or left of it, that the
// shot could hurt; -1 when there is none within 640 pixels.
int ChooseHomingTarget(const CPlayer::CFireball& s) {
    int best = -1;
    double nearest = 640;
    for (int i = 0; i < EnemyPoolSize; ++i) {
        const CEnemy& e = Enemies[i];
        if (e.Active == 0 || e.Alive == 0 || HomingImmuneKind(e.Kind)) continue;
        if (KindHiddenAtRest(e.Kind, e.State)) continue;
        if (IsBossKind(e.Kind) && !GameState.BattleLock) continue;
        if (!(ScrollY - 64 < e.Y && e.Y < ScrollY + ScreenHeight)) continue;
        if (!(ScrollX - 64 < e.X && e.X < ScrollX + ScreenWidth)) continue;
        const double ahead = s.Dir == 0 ? s.X - e.X : e.X - s.X;
        if (ahead > 0 && ahead < nearest) {
            nearest = ahead;
            best = i;
        }
    }
    return best;
}

// The target keeps its slot and the enemy's generation there: a beaten target is still followed
// while it falls, but a slot that has been freed or holds another enemy since is let go.
void SetHomingTarget(CPlayer::CFireball& s, int enemy) {
    s.Work[1] = enemy;
    s.Work[2] = enemy >= 0 ? static_cast<int32_t>(EnemyGeneration(enemy)) : 0;
}

const CEnemy* HomingTarget(CPlayer::CFireball& s) {
    if (s.Work[1] < 0) return nullptr;
    EnemyLink link;
    link.Slot = s.Work[1];
    link.Generation = static_cast<uint32_t>(s.Work[2]);
    if (const CEnemy* e = FollowLink(link)) return e;
    s.Work[1] = -1;
    s.WorkD[0] = s.Dir == 0 ? Pi : 0; // on straight ahead, and drawn so
    return nullptr;
}

void SteerHoming(CPlayer::CFireball& s, const CEnemy& target) {
    const double a = std::atan2(target.Y - s.Y, target.X - s.X);
    double& heading = s.WorkD[0];
    if (heading > a + Pi)
        heading -= TwoPi;
    else if (heading < a - Pi)
        heading += TwoPi;
    // Within one step of the aim the heading rocks about it rather than settling on it.
    if (heading < a) heading += HomingTurn;
    if (heading > a) heading -= HomingTurn;
    s.X += 4 * std::cos(heading);
    s.Y += 4 * std::sin(heading);
}

void UpdateHomingShots(CPlayer& p) {
    const EnemyHitRule rule = HomingRule();
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileHoming) continue;
        if (s.Age == HomingChoiceAge) SetHomingTarget(s, ChooseHomingTarget(s));
        if (const CEnemy* target = HomingTarget(s)) {
            SteerHoming(s, *target);
        } else {
            const double step = s.Age < HomingChoiceAge ? 3 : 4;
            s.X += s.Dir == 1 ? step : -step;
        }
        if (s.Age > 149) s.Active = 0;
        s.Age++;
        // VX and VY keep where the player stood when it was fired.
        if (std::fabs(s.X - s.VX) > 300 || std::fabs(s.Y - s.VY) > 240) s.Active = 0;
        if (s.Active == 0) continue;
        if (HitEnemiesInArea(s.HitRect(), s.Slot, rule) > 0) s.Active = 0;
    }
}

// ---- Charge cannon --------------------------------------------------------------------------------

constexpr int32_t ChargeForLevel0 = 40;
constexpr int32_t ChargeForLevel1 = 80;
constexpr int32_t ChargeForLevel2 = 160;

enum CannonMode : int32_t {
    CannonCharging = 0,
    CannonFlying = 1,
};

EnemyHitRule CannonRule(int32_t level) {
    EnemyHitRule r;
    r.ImmuneKinds = CannonImmune.data();
    r.ImmuneCount = Count(CannonImmune);
    r.RefusePerched = true;
    r.OnlyAlive = true;
    r.Damage = 2 << level;
    r.BossDamage = 1 << level;
    r.PowerScale = 1 << level;
    r.RefuseCooldown = 20;
    r.SurvivorCooldown = level == 2 ? 20 : -1;
    r.NoHitSound = SeDangunnohit;
    return r;
}

double CannonX(const CPlayer& p) {
    return p.Facing == 1 ? p.X + 24 : p.X - 24;
}

void StartCannonShot(CPlayer::CFireball& s, const CPlayer& p, int slot, int32_t mode) {
    StartShot(s, ProjectileChargeShot, slot, CannonX(p), p.Y, p.Facing);
    s.SetHitRect(8, 24, 6, 26);
    s.Mode = mode;
    s.VX = 5;
    if (mode == CannonFlying) s.WorkD[0] = p.X;
}

int SeHandle(SeId id) {
    return SeHandles[id];
}

void StopChargeSound() {
    StopSoundMem(SeHandle(SeSekigunhoucharge));
}

// A released charge becomes a shot of its level; the release counts as a firing of the slot that
// made it. A companion's copy is released with it but pays nothing.
void ReleaseCharge(CPlayer& p, CPlayer::CFireball& s) {
    const int32_t level = s.Work[0] >= ChargeForLevel2 ? 2 : s.Work[0] >= ChargeForLevel1 ? 1 : 0;
    s.Mode = CannonFlying;
    s.Work[1] = level;
    s.Dir = p.Facing;
    s.X = CannonX(p);
    s.Y = p.Y;
    if (level == 0) {
        s.SetHitRect(8, 24, 6, 26);
        RestartSe(SeSekigunhou);
    } else {
        if (level == 1)
            s.SetHitRect(2, 30, 2, 30);
        else
            s.SetHitRect(-4, 36, -10, 42);
        s.VX = 6;
        if (level == 2) s.WorkD[0] = p.X;
        RestartSe(SeSekigunhousuper);
    }
    if (!ValidSlot(s.Slot)) return;
    if (WalkingScheme(PlayedCharacter(p.CharIndex).ActionMode))
        for (int32_t& phase : p.SlotState) phase = 0;
    p.SlotState[s.Slot] = 1;
    p.SlotUseTime[s.Slot] = GameState.FrameCount;
    if (s.IsClone == 0) PaySlotGauge(p, s.Slot);
}

void UpdateCharging(CPlayer& p, CPlayer::CFireball& s) {
    s.Work[0]++;
    s.X = CannonX(p);
    s.Y = p.Y;
    if (s.Work[0] >= ChargeForLevel0 && CheckSoundMem(SeHandle(SeSekigunhoucharge)) != 1)
        PlaySe(SeHandle(SeSekigunhoucharge), PlayBackground);
    // A hit in the last frame drops the charge without a shot.
    if (p.HurtTime == GameState.FrameCount - 1) {
        s.Active = 0;
        StopChargeSound();
        return;
    }
    if (KeyIsDown(KeyX) || KeyIsDown(KeyC) || KeyIsDown(KeyArrowDown)) return;
    StopChargeSound();
    if (s.Work[0] < ChargeForLevel0)
        s.Active = 0;
    else
        ReleaseCharge(p, s);
}

// Moves a flying shot; false when it ended there.
bool FlyCannonShot(CPlayer& p, CPlayer::CFireball& s) {
    if (s.Work[1] == 2) {
        s.X += s.Dir == 1 ? s.VX : -s.VX; // the full charge passes walls
        return std::fabs(s.X - s.WorkD[0]) <= 300;
    }
    const double range = s.Work[1] == 1                                                 ? 300
                         : PlayedCharacter(p.CharIndex).ActionMode == ActionModeShooter ? 300
                                                                                        : 200;
    if (!MoveShotAlong(s)) return false;
    return std::fabs(s.X - p.X) <= range;
}

void HitWithCannonShot(CPlayer::CFireball& s) {
    const int32_t level = s.Work[1];
    const EnemyHitRule rule = CannonRule(level);
    const RECT area = s.HitRect();
    for (int i = 0; i < EnemyPoolSize; ++i) {
        const int r = HitEnemy(i, area, s.Slot, rule);
        if (r == HitMissed) continue;
        const int hit = SeHandle(SeSekigunhouhit);
        if (r == HitHurt)
            RestartSe(SeSekigunhouhit);
        else if (r == HitDefeated && CheckSoundMem(hit) != 1)
            PlaySoundMem(hit, PlayBackground, 1);
        if (level != 2) s.Active = 0; // the full charge passes through
    }
}

void UpdateCannonShots(CPlayer& p) {
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileChargeShot) continue;
        if (s.Mode == CannonCharging) {
            UpdateCharging(p, s);
            continue;
        }
        if (!FlyCannonShot(p, s)) {
            s.Active = 0;
            continue;
        }
        HitWithCannonShot(s);
    }
}

// ---- Needle spray ---------------------------------------------------------------------------------

constexpr int NeedleLimit = 5;

EnemyHitRule NeedleRule() {
    EnemyHitRule r;
    r.ImmuneKinds = CannonImmune.data();
    r.ImmuneCount = Count(CannonImmune);
    r.RefusePerched = true;
    r.OnlyAlive = true;
    r.Damage = 2;
    r.BossDamage = 1;
    r.HitSound = SeNadelnhit;
    r.NoHitSound = SeDangunnohit;
    return r;
}

void UpdateNeedles(CPlayer& p) {
    const EnemyHitRule rule = NeedleRule();
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileNeedle) continue;
        s.X += s.Dir == 1 ? s.VX : -s.VX;
        if (std::fabs(s.X - p.X) > 200) {
            s.Active = 0;
            continue;
        }
        s.Y += s.VY;
        if (HitEnemiesInArea(s.HitRect(), s.Slot, rule) > 0) s.Active = 0;
    }
}

} // namespace

void CPlayer::ActionOrbs(int slot) {
    if (!ValidSlot(slot)) return;
    // A new set only once the last orb of the old one is gone.
    if (CanStartAction(slot, TriggerPress, true) && CountActiveShots(ProjectileOrb, false) == 0 &&
        CountFreeShots() >= OrbsNeedFree) {
        SlotState[slot] = 1;
        ActionTime = GameState.FrameCount;
    }
    if (SlotState[slot] > 0) {
        MotionState = MotionBrake;
        const int32_t e = GameState.FrameCount - ActionTime;
        if (e == 15 || e == 30 || e == 45 || e == 60) MakeOrb(*this, slot, e == 15);
        SlotState[slot] = e >= 60 ? 0 : e >= 16 ? 2 : 1;
    }
    DropWhenEmpty(*this, slot, ProjectileOrb);
    UpdateOrbs(*this);
}

void CPlayer::ActionHomingShot(int slot) {
    if (!ValidSlot(slot)) return;
    if (CanStartAction(slot, TriggerPress, true)) {
        const int i = FindFreeShot();
        if (i >= 0) {
            CFireball& s = Shots[i];
            StartShot(s, ProjectileHoming, slot, Facing == 1 ? X + 32 : X - 32, Y, Facing);
            s.SetHitRect(8, 24, 8, 24);
            SetHomingTarget(s, -1);
            s.WorkD[0] = Facing == 0 ? Pi : 0;
            s.VX = X;
            s.VY = Y;
            SlotState[slot] = 1;
            ActionTime = GameState.FrameCount;
            PaySlotGauge(*this, slot);
            RestartSe(SeSchieserei);
            CloneShotForOptions(i);
        }
    }
    if (SlotState[slot] == 1) {
        if (Airborne == 0) MotionState = MotionBrake;
        if (GameState.FrameCount - ActionTime > 39) SlotState[slot] = 0;
    }
    DropWhenEmpty(*this, slot, ProjectileHoming);
    UpdateHomingShots(*this);
}

void CPlayer::ActionChargeCannon(int slot) {
    if (!ValidSlot(slot)) return;
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    if (CanStartAction(slot, TriggerPress, false) && GameState.FrameCount - SlotUseTime[slot] > 7) {
        int own = 0;
        int charging = 0;
        for (const CFireball& s : Shots) {
            if (s.Active == 0 || s.Hp != ProjectileChargeShot || s.IsClone != 0) continue;
            ++own;
            if (s.Mode == CannonCharging) ++charging;
        }
        if (charging == 0) {
            // Every press starts a charge, which costs nothing until it is released.
            const int c = FindFreeShot();
            if (c >= 0) {
                StartCannonShot(Shots[c], *this, slot, CannonCharging);
                CloneShotForOptions(c);
            }
            if (own < (ShooterScheme(mode) ? 4 : 3)) {
                const int t = FindFreeShot();
                if (t >= 0) {
                    StartCannonShot(Shots[t], *this, slot, CannonFlying);
                    BeginSlotAction(slot, 1, SeSekigunhou);
                    CloneShotForOptions(t);
                }
            }
        }
    }
    HoldFiringPhase(*this, slot, 20);
    DropWhenEmpty(*this, slot, ProjectileChargeShot);
    UpdateCannonShots(*this);
}

void CPlayer::ActionNeedleSpray(int slot) {
    if (!ValidSlot(slot)) return;
    if (CanStartAction(slot, TriggerRepeat, false) &&
        CountActiveShots(ProjectileNeedle, true) < NeedleLimit) {
        const int i = FindFreeShot();
        if (i >= 0) {
            CFireball& s = Shots[i];
            StartShot(s, ProjectileNeedle, slot, Facing == 1 ? X + 24 : X - 24, Y, Facing);
            s.SetHitRect(10, 23, 6, 26);
            // Five angles from -15 to +15 degrees in steps of 7.5.
            s.WorkD[2] = (GetRand(4) - 2) * Pi / 24;
            s.VY = 6 * std::tan(s.WorkD[2]);
            s.VX = 6;
            BeginSlotAction(slot, 1, SeNadelneifersucht);
            CloneShotForOptions(i);
        }
    }
    HoldFiringPhase(*this, slot, 20);
    DropWhenEmpty(*this, slot, ProjectileNeedle);
    UpdateNeedles(*this);
}
