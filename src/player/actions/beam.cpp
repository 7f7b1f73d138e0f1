// The beam that grows from the player and pushes it back, and the sliding ice wave that freezes
// what it beats; and the hit table the whole family shares.
#include "player/actions/beam_family.h"

#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player_shots.h"
#include "world/actors.h"

#include <array>
#include <cmath>

using namespace LongAction;

namespace {

constexpr double Gravity = 9.8067 / 40;

// How a sound of the hit table is started.
enum SoundWay : uint8_t {
    SoundNone,
    SoundRestart,     // stopped and played from the top
    SoundIfIdle,      // only when it is not already playing
    SoundEveryFifth,  // restarted in frames divisible by 5
    SoundFifthIfIdle, // in frames divisible by 5, when not already playing
};

struct CueRow {
    int32_t Sound;
    SoundWay Way;
};

// One row of the family's hit table: the shared rule plus the sounds of a refusal, a hit and a
// defeat.
struct BeamHitRow {
    EnemyHitRule Rule;
    CueRow Refused;
    CueRow Hit;
    CueRow Defeat;
    bool Freezes; // a beaten non-reviving enemy becomes a frozen body that keeps who froze it
};

constexpr std::array<int32_t, 2> IceImmune = {EnemyKindMissile, EnemyKindVerticalDarter};

// One row per HitTable value, in its order.
constexpr std::array<BeamHitRow, 4> HitRows = {{
    {.Rule = {.OnlyAlive = true,
              .Damage = 5,
              .BossDamage = 3,
              .SurvivorCooldown = 20,
              .DefeatDeathMode = DeathKnockedOff},
     .Refused = {SeDangunnohit, SoundEveryFifth},
     .Hit = {SeBeshot, SoundIfIdle},
     .Defeat = {SeBeshot, SoundRestart},
     .Freezes = false},
    {.Rule = {.OnlyAlive = true,
              .Damage = 6,
              .BossDamage = 1,
              .SurvivorCooldown = 30,
              .DefeatDeathMode = DeathKnockedOff},
     .Refused = {SeDangunnohit, SoundFifthIfIdle},
     .Hit = {SeFireblasthit, SoundRestart},
     .Defeat = {-1, SoundNone},
     .Freezes = false},
    {.Rule = {.ImmuneKinds = IceImmune.data(),
              .ImmuneCount = static_cast<int>(IceImmune.size()),
              .OnlyAlive = true,
              .Damage = 9,
              .BossDamage = 3,
              .RefuseCooldown = 30,
              .SurvivorCooldown = 20,
              .DefeatDeathMode = DeathKicked},
     .Refused = {SeDangunnohit, SoundRestart},
     .Hit = {SeIcewavehit, SoundRestart},
     .Defeat = {SeIcewavefreeze, SoundRestart},
     .Freezes = true},
    // The bolts reach the beaten too, all but a reviving kind lying stunned.
    {.Rule = {.RefuseDownedRevivers = true,
              .Damage = 6,
              .BossDamage = 1,
              .SurvivorCooldown = 10,
              .DefeatDeathMode = DeathKnockedOff},
     .Refused = {SeDangunnohit, SoundEveryFifth},
     .Hit = {SeRaidenhahit, SoundIfIdle},
     .Defeat = {-1, SoundNone},
     .Freezes = false},
}};

void Cue(const CueRow& cue) {
    if (cue.Sound < 0 || cue.Sound >= SeCount) return;
    const SeId id = static_cast<SeId>(cue.Sound);
    const bool fifth = GameState.FrameCount % 5 == 0;
    const bool idle = CheckSoundMem(SeHandles[id]) != 1;
    switch (cue.Way) {
    case SoundRestart: RestartSe(id); break;
    case SoundIfIdle:
        if (idle) PlaySoundMem(SeHandles[id], PlayBackground, 1);
        break;
    case SoundEveryFifth:
        if (fifth) RestartSe(id);
        break;
    case SoundFifthIfIdle:
        if (fifth && idle) PlaySoundMem(SeHandles[id], PlayBackground, 1);
        break;
    case SoundNone: break;
    }
}

} // namespace

namespace LongAction {

// The shot's rectangle against every enemy in slot order, with the row's sounds.
void HitWithShot(const CPlayer::CFireball& s, HitTable table) {
    const BeamHitRow& row = HitRows[table < HitRows.size() ? table : HitsBeam];
    const RECT area = s.HitRect();
    for (int i = 0; i < EnemyPoolSize; ++i) {
        const int r = HitEnemy(i, area, s.Slot, row.Rule);
        if (r == HitRefused) Cue(row.Refused);
        if (r == HitHurt || r == HitDefeated) Cue(row.Hit);
        if (r != HitDefeated) continue;
        // A reviving kind the ice beats is stunned, not frozen: no freeze, and no sound of one.
        if (row.Freezes && IsReviverKind(i)) continue;
        Cue(row.Defeat);
        if (row.Freezes) {
            Enemies[i].Work[0] = Player.CharIndex;
            Enemies[i].Work[1] = s.Slot;
        }
    }
}

int32_t Consumption(const CPlayer& p, int slot) {
    return PlayedCharacter(p.CharIndex).GaugeConsumption[slot];
}

bool SlotInPhase(const CPlayer& p, int slot, int32_t phase) {
    return slot >= 0 && slot < ActionSlotCount && p.SlotState[slot] == phase;
}

void EndActionInvincibility(CPlayer& p) {
    if (!(GameState.FrameCount - p.HurtTime <= 100 || p.StarActive != 0)) p.Invincible = 0;
}

CPlayer::CFireball& FreshShot(CPlayer& p, int index, int type, int slot) {
    CPlayer::CFireball& s = p.Shots[index];
    s = CPlayer::CFireball{};
    s.Active = 1;
    s.Hp = type;
    s.Slot = slot;
    return s;
}

int FreeShots() {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active == 0) ++n;
    return n;
}

} // namespace LongAction

namespace {

// ---- Beam ----

constexpr double BeamFullLength = 300;

double BeamLength(const CPlayer::CFireball& s) {
    return s.Dir == 0 ? s.WorkD[0] - s.X : s.X - s.WorkD[0];
}

void BeamFollows(const CPlayer& p, CPlayer::CFireball& s) {
    s.WorkD[0] = s.Dir == 0 ? p.X - 16 : p.X + 48;
    s.Y = p.Y;
}

// The beam pushes the player away from where it points and stops any run toward it.
void BeamRecoil(CPlayer& p, const CPlayer::CFireball& s) {
    if (s.Dir == 0) {
        if (p.VX < 0) p.VX = 0;
        p.MoveRight(0.6);
    } else {
        if (p.VX > 0) p.VX = 0;
        p.MoveLeft(0.6);
    }
}

void UpdateBeams(CPlayer& p) {
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileBeam) continue;
        // A beam that changes its mode is handled in the new one within the same update.
        if (s.Mode == 0) {
            s.X += s.Dir == 0 ? -5 : 5;
            if (BeamLength(s) > BeamFullLength) s.Mode = 1;
            if (s.Age >= 20) s.Work[1] += 2;
            BeamFollows(p, s);
            s.Age++;
            BeamRecoil(p, s);
        }
        if (s.Mode == 1) {
            BeamFollows(p, s);
            if (!SlotInPhase(p, s.Slot, 2)) s.Mode = 2;
            BeamRecoil(p, s);
        }
        if (s.Mode == 2) {
            s.WorkD[0] += s.Dir == 0 ? -10 : 10;
            s.Work[1] -= 2;
        }
        // A beam whose near end has reached its tip, or that has thinned to nothing, is over:
        // its rectangle would turn inside out.
        const double length = BeamLength(s);
        if (length <= 0 || 16 + 2 * s.Work[1] <= 0) {
            s.Active = 0;
            continue;
        }
        const int32_t span = static_cast<int32_t>(s.WorkD[0] - s.X);
        const int32_t top = 8 - s.Work[1];
        const int32_t bottom = 24 + s.Work[1];
        if (s.Dir == 0)
            s.SetHitRect(0, span, top, bottom);
        else
            s.SetHitRect(span, 0, top, bottom);
        HitWithShot(s, HitsBeam);
    }
}

// ---- Ice wave ----

void UpdateIceWaves(CPlayer& p) {
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileIceWave) continue;
        s.VY = s.Age * Gravity;
        double forward = 0;
        if (!s.MoveDown(s.VY)) {
            s.Age = 0; // on the ground it slides
            forward = s.VX * 0.4 + 5;
        } else {
            s.Age++;
            forward = s.VX * 0.3 + 4;
        }
        // The player's speed may point either way; the wave always travels its own direction.
        forward = std::fabs(forward);
        const int32_t moved = s.Dir == 0 ? s.MoveLeft(forward) : s.MoveRight(forward);
        if (!moved || s.X < ScrollX - 16 || s.X > ScrollX + ScreenWidth + 16) {
            s.Active = 0;
            continue;
        }
        HitWithShot(s, HitsIceWave);
    }
}

} // namespace

void CPlayer::ActionBeam(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    int32_t& phase = SlotState[slot];
    if (CanStartAction(slot, TriggerPress, true)) {
        phase = 1;
        ActionTime = GameState.FrameCount;
        PayGauge(*this, slot, Consumption(*this, slot));
    }
    if (phase != 0) {
        const int32_t e = GameState.FrameCount - ActionTime;
        if (e == 30) {
            const int index = FindFreeShot();
            // No room for the beam: the wind-up was for nothing, and what it cost stays paid.
            if (index >= 0) {
                CFireball& s = FreshShot(*this, index, ProjectileBeam, slot);
                s.Dir = Facing;
                s.X = Facing == 0 ? X - 16 : X + 48;
                s.Y = Y;
                s.SetHitRect(0, 0, 4, 28);
                s.WorkD[0] = s.X;
                RestartSe(SeBalken);
                CloneShotForOptions(index);
            }
        }
        if (e >= 31 && e <= 79) {
            phase = 2;
            MotionState = MotionBrake;
        } else {
            phase = e < 100 ? 1 : 0;
        }
    }
    DropWhenEmpty(*this, slot, ProjectileBeam);
    UpdateBeams(*this);
}

void CPlayer::ActionIceWave(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    int32_t& phase = SlotState[slot];
    if (CanStartAction(slot, TriggerPress, true)) {
        phase = 1;
        SlotUseTime[slot] = GameState.FrameCount;
    }
    if (phase != 0) {
        const int32_t u = GameState.FrameCount - SlotUseTime[slot];
        if (u == 10) {
            const int index = FindFreeShot();
            if (index >= 0) { // a full shot table throws nothing and costs nothing
                CFireball& s = FreshShot(*this, index, ProjectileIceWave, slot);
                s.Dir = Facing;
                s.Age = 10;
                s.X = Facing == 0 ? X - 24 : X + 24;
                s.Y = Y;
                s.SetHitRect(2, 30, 15, 32);
                s.VX = VX;
                PayGauge(*this, slot, Consumption(*this, slot));
                RestartSe(SeIcewave);
                CloneShotForOptions(index);
            }
        }
        if (u <= 10) {
            phase = 1;
        } else if (u < 30) {
            phase = u < 20 ? 2 : 3;
            MotionState = MotionBrake;
        } else {
            phase = 0;
        }
    }
    DropWhenEmpty(*this, slot, ProjectileIceWave);
    UpdateIceWaves(*this);
}
