// The bosses' attacks: what a boss fires in its phase, after it has moved, and how it stands while
// it does. Every routine is a whole boss frame; only its hit rectangle, its attack and its pose are
// its own. A new AttackMode is its name in data/kinds.h, its row here and its attack body.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/boss_frame.h"
#include "enemies/boss_shots.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "enemies/shooter_shots.h"
#include "player/player.h"
#include "world/actors.h"

#include <array>
#include <cmath>

namespace {

constexpr double Pi = EnemyPi;
constexpr double TwoPi = 2 * EnemyPi;
// Tries at drawing a second lob distance unlike the first before it simply takes the next one.
constexpr int32_t LobRedraws = 8;

int32_t SinceAttack(const CEnemy& e) {
    return e.Age - e.AttackTime;
}

bool Ready(const CEnemy& e, int32_t gate, int32_t range) {
    return BossGate(e, gate) && BossInRange(e, range);
}

// ---- Lobs ---------------------------------------------------------------------------------------

void Lob(const CEnemy& e, int32_t slot, int32_t auxX, int32_t auxY) {
    const double x = e.X + (e.Dir == 1 ? 40 : 8);
    const int32_t s = NewBossShot(ShotKindBossLob, slot, x, e.Y + 16);
    if (s < 0) return;
    CMovableObject& shot = EnemyShots[s];
    shot.Dir = e.Dir;
    shot.AuxX = auxX;
    shot.AuxY = auxY;
}

void PlayLobSound() {
    PlaySe(SeHandles[SeFunka], PlayBackground);
}

void LobBody(CEnemy& e, int32_t slot) {
    if (e.SubState != 1) return;
    if (e.State == 0) {
        if (Ready(e, 20, 400)) {
            const int32_t auxY = EnemyRand(4);
            Lob(e, slot, EnemyRand(9), auxY);
            PlayLobSound();
            e.AttackTime = e.Age;
            if (++e.Timer >= 20) {
                e.State = 1;
                e.Timer = 0;
            }
        }
        // Every fifth main shot gets a second one behind the boss ten frames later.
        const bool due = SinceAttack(e) == 10 || (e.Age != 0 && e.AttackTime == 0);
        if (e.State == 0 && e.Timer % 5 == 1 && due && BossInRange(e, 400)) {
            Lob(e, slot, -3, EnemyRand(4));
            PlayLobSound();
        }
        return;
    }
    if (e.State != 1 || !Ready(e, 140, 400)) return;
    const int32_t firstY = 1 + EnemyRand(3);
    const int32_t firstX = EnemyRand(7);
    const int32_t secondY = EnemyRand(3);
    int32_t secondX = EnemyRand(6);
    // A source that keeps giving the same number must not hold the game here.
    for (int32_t i = 0; i < LobRedraws && secondX == firstX; ++i) secondX = EnemyRand(6);
    if (secondX == firstX) secondX = (firstX + 1) % 7;
    Lob(e, slot, firstX, firstY);
    Lob(e, slot, secondX, secondY);
    PlaySoundMem(SeHandles[SeFunka], PlayBackground, 1);
    e.AttackTime = e.Age;
    if (++e.Timer >= 5) {
        e.State = 0;
        e.SubState = 0; // a new trip for the modes that move once
        e.Timer = 0;
    }
}

int32_t LobPose(const CEnemy& e) {
    return e.State == 0 ? 1 : 0;
}

// ---- Charge balls ------------------------------------------------------------------------------

void ChargeBallBody(CEnemy& e, int32_t slot) {
    if (e.SubState != 1) return;
    const int32_t gate = e.State == 0 ? 130 : 240;
    const int32_t volley = e.State == 0 ? 4 : 6;
    if ((e.State != 0 && e.State != 1) || !Ready(e, gate, 480)) return;
    NewBossShot(ShotKindBossChargeBall, slot, e.X + 32, e.Y + 32);
    e.AttackTime = e.Age;
    if (++e.Timer >= volley) {
        e.State = e.State == 0 ? 1 : 0;
        e.Timer = 0;
    }
}

int32_t ChargeBallPose(const CEnemy& e) {
    return e.State == 0 ? 1 : 0;
}

// ---- Bouncing bombs ----------------------------------------------------------------------------

void BounceBody(CEnemy& e, int32_t slot) {
    if (e.SubState != 1) return;
    const int32_t gate = e.State == 0 ? 60 : 140;
    const int32_t volley = e.State == 0 ? 12 : 5;
    if ((e.State != 0 && e.State != 1) || !Ready(e, gate, 480)) return;
    const double dx = PlayerDX(e);
    const double x = e.X + (e.Dir == 1 ? 40 : 8);
    const int32_t s = NewBossShot(ShotKindBossBounce, slot, x, e.Y + 16);
    // The random number is drawn even for a dropped shot: the sequence stays the same.
    const int32_t auxY = EnemyRand(4);
    if (s >= 0) {
        CMovableObject& shot = EnemyShots[s];
        shot.Dir = e.Dir;
        shot.AuxY = auxY;
        shot.AuxX = e.Dir == 1 ? dx - 32 : dx + 32;
    }
    e.AttackTime = e.Age;
    if (++e.Timer >= volley) {
        e.State = e.State == 0 ? 1 : 0;
        e.Timer = 0;
    }
}

int32_t BouncePose(const CEnemy& e) {
    return e.State == 0 || e.State == 1 ? 1 : 0;
}

// ---- Stars -------------------------------------------------------------------------------------

void StarBody(CEnemy& e, int32_t slot) {
    if (e.SubState != 1) return;
    if (!Ready(e, 280, 580)) return;
    for (int32_t n = 0; n < 10; ++n) {
        const int32_t s = NewBossShot(ShotKindBossStar, slot, e.X + 16, e.Y + 16);
        if (s < 0) continue;
        EnemyShots[s].Rotation = TwoPi * n / 10;
        EnemyShots[s].Dir = e.Dir;
    }
    e.AttackTime = e.Age;
}

int32_t StarPose(const CEnemy& e) {
    return SinceAttack(e) > 250 ? 1 : 0;
}

// ---- Spirals -----------------------------------------------------------------------------------

constexpr int32_t SpiralShots = 6;
constexpr int32_t SpiralEvery = 5;

void HoldFrozenPlayer(CEnemy& e) {
    if (e.Timer <= 0) return;
    Player.X = e.AuxX;
    Player.Y = e.AuxY;
    if (Player.JumpTime > 0) --Player.JumpTime;
    Player.Airborne = 1;
    Player.Control = -1;
    if (--e.Timer == 0) Player.Control = 1;
}

// Whatever cuts a hold short (a phase change, the defeat, the removal) gives the player back its
// actions. A stun is no cut: the hold pauses, the player's actions stay off, and the hold takes the
// player again when the boss rises.
void ReleaseFrozenPlayer(CEnemy& e, int32_t) {
    if (e.Timer > 0) Player.Control = 1;
}

void SpiralBody(CEnemy& e, int32_t slot) {
    if (e.SubState != 1) return;
    if (e.State == 0 && Ready(e, 500, 580)) {
        e.State = 1;
        e.AttackTime = e.Age;
    }
    if (e.State == 1) {
        const int32_t t = SinceAttack(e);
        if (t >= 0 && t % SpiralEvery == 0 && t / SpiralEvery < SpiralShots) {
            const int32_t n = t / SpiralEvery;
            const double x = e.X + (e.Dir == 1 ? 40 : 24);
            const int32_t s = NewBossShot(ShotKindBossSpiral, slot, x, e.Y + 32);
            if (s >= 0) {
                CMovableObject& shot = EnemyShots[s];
                shot.AttackTime = 30 * n;
                shot.Dir = e.Dir == 1 ? 1 : 0;
                shot.Rotation = e.Dir == 1 ? Pi - TwoPi * n / 6 : TwoPi * n / 6;
            }
        }
        // A volley a stun cut into ends when its last shot was due, fired or not.
        if (t >= SpiralEvery * (SpiralShots - 1)) e.State = 0;
    }
    HoldFrozenPlayer(e);
}

int32_t SpiralPose(const CEnemy& e) {
    return e.State == 1 ? 1 : 0;
}

// ---- Orbit rings and rain ------------------------------------------------------------------------

void OrbitBody(CEnemy& e, int32_t slot) {
    if (e.SubState != 1) return;
    const int32_t owner = slot;
    if (e.State == 0) {
        if (!Ready(e, 100, 580)) return;
        for (int32_t n = 0; n < 10; ++n) {
            const int32_t s = NewBossShot(ShotKindBossOrbit, owner, e.X + 32, e.Y + 32);
            if (s < 0) continue;
            EnemyShots[s].Rotation = TwoPi * n / 10;
            EnemyShots[s].Dir = e.Dir;
            EnemyShots[s].Work[0] = n;
        }
        RestartSe(SeThuspark);
        e.AttackTime = e.Age;
        e.State = 1;
        return;
    }
    if (e.State != 1 || !Ready(e, 90, 580)) return;
    // Three columns of eight above the top of the screen, over the player.
    for (int32_t n = 0; n < 24; ++n) {
        const double x = Player.X + 16 + 5 * (n / 8 - 1);
        const double y = ScrollY - 220 + 24 * (n % 8) + 4 * (n / 8);
        const int32_t s = NewBossShot(ShotKindBossOrbit, owner, x, y);
        if (s < 0) continue;
        CMovableObject& shot = EnemyShots[s];
        shot.State = 1;
        shot.Rotation = n % 2 == 0 ? -Pi / 8 : Pi / 8;
        shot.Dir = e.Dir;
        shot.Work[0] = n;
    }
    if (++e.Timer >= 5) {
        e.Timer = 0;
        e.State = 0;
    }
    e.AttackTime = e.Age;
}

int32_t OrbitPose(const CEnemy& e) {
    return e.State == 1 && SinceAttack(e) > 60 ? 1 : 0;
}

// ---- The beam ------------------------------------------------------------------------------------

void BeamSway(CEnemy& e) {
    if (e.State != 0) return;
    const double side = e.Dir == 1 ? 1.0 : -1.0;
    e.X += side * 0.6 * std::sin(e.Age * Pi / 80);
    ++e.Timer;
}

void BeamBody(CEnemy& e, int32_t slot) {
    BeamSway(e);
    if (e.SubState != 1) return;
    if (e.State == 0) {
        if (e.Timer > 50 && BossInRange(e, 580)) {
            e.AttackTime = e.Age;
            e.State = 1;
            e.Timer = 0;
        }
        return;
    }
    if (e.State != 1) return;
    const int32_t t = SinceAttack(e);
    if (t < 50) {
        if (Player.Y - e.Y > 64) e.Y += 3;
        if (Player.Y - e.Y < -32) e.Y -= 3;
    }
    if (t == 50) {
        const int32_t s = NewBossShot(ShotKindBossBeam, slot, e.X + 32, e.Y + 32);
        if (s >= 0) {
            CMovableObject& shot = EnemyShots[s];
            shot.Dir = e.Dir;
            shot.SetHitRect(-16, 16, -16, 16);
            shot.State = 1;
        }
    }
    if (t > 320) {
        e.State = 0;
        e.Timer = 0;
        e.SubState = 0;
    }
}

int32_t BeamPose(const CEnemy& e) {
    return e.State == 1 ? 1 : 0;
}

// ---- Enemy shots -------------------------------------------------------------------------------

void AimedBody(CEnemy& e, int32_t) {
    if (e.SubState != 1) return;
    if (!Ready(e, 120, 580)) return;
    const double x = e.X + 32;
    const double y = e.Y + 32;
    FireAimedShot(x, y, std::atan2(Player.Y - (y - 16), Player.X - (x - 16)));
    RestartSe(SeDengeki);
    e.AttackTime = e.Age;
}

void ForwardBody(CEnemy& e, int32_t) {
    if (e.SubState != 1) return;
    if (!Ready(e, 120, 580)) return;
    FireHorizontalShot(e.Dir == 1 ? e.X + 70 : e.X - 8, e.Y + 32, e.Dir == 1 ? 1 : 0);
    RestartSe(SeHinoko);
    e.AttackTime = e.Age;
}

int32_t AimingPose(const CEnemy& e) {
    return e.State == 0 && SinceAttack(e) > 90 ? 1 : 0;
}

// One row per attack mode, in mode order. Hit rectangles: the lobbing boss stands low in its cell
// as the no-attack one does, the charge-ball boss floats higher, every other routine shares one.
struct AttackRow {
    AttackMode Mode;
    BossRoutine Routine;
};
constexpr BossRoutine Plain{.Left = 1, .Right = 63, .Top = 18, .Bottom = 56};
constexpr BossRoutine With(void (*attack)(CEnemy&, int32_t), int32_t (*pose)(const CEnemy&),
                           void (*release)(CEnemy&, int32_t) = nullptr) {
    BossRoutine r = Plain;
    r.Attack = attack;
    r.Pose = pose;
    r.Release = release;
    return r;
}
constexpr std::array<AttackRow, AttackModeCount> AttackRows{{
    // The boss that only moves and is stomped, drawn with the boss sheet's first two images
    // whatever its kind.
    {AttackNone, {.Left = 1, .Right = 63, .Top = 28, .Bottom = 64, .FightImage = 0, .StunImage = 1}},
    {AttackLob, {.Left = 1, .Right = 63, .Top = 28, .Bottom = 64, .Attack = LobBody, .Pose = LobPose}},
    {AttackChargeBall,
     {.Left = 1, .Right = 63, .Top = 18, .Bottom = 50, .Attack = ChargeBallBody, .Pose = ChargeBallPose}},
    {AttackBounce, With(BounceBody, BouncePose)},
    {AttackStar, With(StarBody, StarPose)},
    {AttackSpiral, With(SpiralBody, SpiralPose, ReleaseFrozenPlayer)},
    {AttackOrbit, With(OrbitBody, OrbitPose)},
    {AttackBeam, With(BeamBody, BeamPose)},
    {AttackIdle, Plain},
    {AttackIdle2, Plain},
    {AttackAimed, With(AimedBody, AimingPose)},
    {AttackForward, With(ForwardBody, AimingPose)},
}};

// A row left out or out of order would give its mode another mode's routine.
constexpr bool RowsInModeOrder() {
    for (int32_t i = 0; i < AttackModeCount; ++i)
        if (AttackRows[i].Mode != i) return false;
    return true;
}
static_assert(RowsInModeOrder(), "AttackRows needs one row per AttackMode, in mode order");

} // namespace

const BossRoutine& BossAttackRoutine(int32_t attackMode) {
    if (attackMode < 0 || attackMode >= AttackModeCount) attackMode = AttackNone;
    return AttackRows[attackMode].Routine;
}
