// The long actions with a wind-up or a held charge: the beam that grows from the player and
// pushes it back, the flame blast charged by holding the key, the sliding ice wave that freezes
// what it beats, and the lightning that falls, circles the player and flies apart through enemy
// shots. None of their shots is used up by a hit.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player_shots.h"
#include "shell/data/game_state.h"
#include "shell/data/keys.h"
#include "shell/data/sound_table.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double Pi = 3.141593;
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

constexpr std::array<int32_t, 2> IceImmune = {13, 52};

EnemyHitRule ShotRule(int32_t damage, int32_t bossDamage, int32_t cooldown, int32_t deathMode) {
    EnemyHitRule r;
    r.OnlyAlive = true;
    r.Damage = damage;
    r.BossDamage = bossDamage;
    r.SurvivorCooldown = cooldown;
    r.DefeatDeathMode = deathMode;
    return r;
}

BeamHitRow BeamRow() {
    return {.Rule = ShotRule(5, 3, 20, DeathKnockedOff),
            .Refused = {SeDangunnohit, SoundEveryFifth},
            .Hit = {SeBeshot, SoundIfIdle},
            .Defeat = {SeBeshot, SoundRestart},
            .Freezes = false};
}

BeamHitRow FlameRow() {
    return {.Rule = ShotRule(6, 1, 30, DeathKnockedOff),
            .Refused = {SeDangunnohit, SoundFifthIfIdle},
            .Hit = {SeFireblasthit, SoundRestart},
            .Defeat = {-1, SoundNone},
            .Freezes = false};
}

BeamHitRow IceRow() {
    BeamHitRow row = {.Rule = ShotRule(9, 3, 20, DeathKicked),
                      .Refused = {SeDangunnohit, SoundRestart},
                      .Hit = {SeIcewavehit, SoundRestart},
                      .Defeat = {SeIcewavefreeze, SoundRestart},
                      .Freezes = true};
    row.Rule.ImmuneKinds = IceImmune.data();
    row.Rule.ImmuneCount = static_cast<int>(IceImmune.size());
    row.Rule.RefuseCooldown = 30;
    return row;
}

BeamHitRow LightningRow() {
    BeamHitRow row = {.Rule = ShotRule(6, 1, 10, DeathKnockedOff),
                      .Refused = {SeDangunnohit, SoundEveryFifth},
                      .Hit = {SeRaidenhahit, SoundIfIdle},
                      .Defeat = {-1, SoundNone},
                      .Freezes = false};
    // The bolts reach the beaten too, all but a reviving kind lying stunned.
    row.Rule.OnlyAlive = false;
    row.Rule.RefuseDownedRevivers = true;
    return row;
}

void Cue(const CueRow& cue) {
    if (cue.Sound < 0 || cue.Sound >= SeCount) return;
    const SeId id = static_cast<SeId>(cue.Sound);
    const bool fifth = GameState.FrameCount % 5 == 0;
    const bool idle = CheckSoundMem(SeHandles[id]) != 1;
    switch (cue.Way) {
    case SoundRestart: RestartSe(id); break;
    case SoundIfIdle:
        if (idle) PlaySoundMem(SeHandles[id], DX_PLAYTYPE_BACK, 1);
        break;
    case SoundEveryFifth:
        if (fifth) RestartSe(id);
        break;
    case SoundFifthIfIdle:
        if (fifth && idle) PlaySoundMem(SeHandles[id], DX_PLAYTYPE_BACK, 1);
        break;
    case SoundNone: break;
    }
}

// The shot's rectangle against every enemy in slot order, with the row's sounds.
void HitWithShot(const CPlayer::CFireball& s, const BeamHitRow& row) {
    const RECT area = s.HitRect();
    for (int i = 0; i < EnemyPoolSize; ++i) {
        const int r = HitEnemy(i, area, s.Slot, row.Rule);
        if (r == HitRefused) Cue(row.Refused);
        if (r == HitHurt || r == HitDefeated) Cue(row.Hit);
        if (r != HitDefeated || IsReviverKind(i)) continue;
        Cue(row.Defeat);
        if (row.Freezes) {
            Enemies[i].Work[0] = Player.CharIndex;
            Enemies[i].Work[1] = s.Slot;
        }
    }
}

// A payment leaves a gauge at 0 at the least, so no bar is ever drawn with a negative width.
void PayGauge(CPlayer& p, int slot, int32_t amount) {
    p.Gauge[slot] = std::max(0, p.Gauge[slot] - amount);
}

int32_t Consumption(const CPlayer& p, int slot) {
    return PlayedCharacter(p.CharIndex).GaugeConsumption[slot];
}

void DropWhenEmpty(CPlayer& p, int slot, int shotType) {
    if (PlayedCharacter(p.CharIndex).AutoCharge[slot] == 0) p.DropEmptyItem(slot, shotType);
}

bool SlotInPhase(const CPlayer& p, int slot, int32_t phase) {
    return slot >= 0 && slot < ActionSlotCount && p.SlotState[slot] == phase;
}

// Invincibility given by an action ends with it, unless a recent hurt or the star still grants it.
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
    const BeamHitRow row = BeamRow();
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
        HitWithShot(s, row);
    }
}

// ---- Flame blast ----

constexpr int32_t FlameChargeStep = 20; // each step of charge raises one more pair of flames
constexpr int FlameFreeNeeded = 6;

void PlaceFlame(const CPlayer& p, CPlayer::CFireball& s) {
    s.X = s.Dir == 0 ? p.X - 64 - s.WorkD[0] : p.X + 32 + s.WorkD[0];
    s.Y = p.Y - 16;
}

// The charge entry of a slot: waiting, and not one of the delayed outer flames.
int FindChargeEntry(const CPlayer& p, int slot) {
    for (int i = 0; i < PlayerShotCount; ++i) {
        const CPlayer::CFireball& s = p.Shots[i];
        if (s.Active != 0 && s.Hp == ProjectileFlame && s.Mode == 0 && s.Work[1] == 0 && s.Slot == slot)
            return i;
    }
    return -1;
}

bool FlameStartReady(CPlayer& p, int slot) {
    if (!p.IsSlotTriggered(slot, TriggerPress)) return false;
    if (p.SlotState[SlotNormal3] != 0 || p.Control != 1 || p.Climbing != 0 || p.PipeState != PipeNone)
        return false;
    return p.SlotsAllowAction(slot, -1) && p.Gauge[slot] > 0 && FreeShots() >= FlameFreeNeeded;
}

void StartFlameCharge(CPlayer& p, int slot) {
    const int index = FindFreeShot();
    if (index < 0) return;
    CPlayer::CFireball& s = FreshShot(p, index, ProjectileFlame, slot);
    s.Dir = 1;
    s.X = p.Facing == 0 ? p.X - 64 : p.X + 32;
    s.Y = p.Y - 16;
    s.SetHitRect(4, 60, 8, 56);
    const int32_t mode = PlayedCharacter(p.CharIndex).ActionMode;
    if (mode == ActionModeSelect || mode == ActionModeDirect)
        for (int32_t& phase : p.SlotState) phase = 0;
    p.SlotState[slot] = 1;
    p.ActionTime = GameState.FrameCount;
}

// The release: the charge entry burns, and up to three pairs of flames rise on both sides, the
// outer pairs later and at a further cost each.
void ReleaseFlames(CPlayer& p, int slot, CPlayer::CFireball& charge) {
    p.SlotState[slot] = 2;
    p.ActionTime = GameState.FrameCount;
    charge.Mode = 1;
    const int32_t cost = Consumption(p, slot);
    PayGauge(p, slot, cost);
    for (int n = 0; n <= 2 && n <= charge.Work[0] / FlameChargeStep; ++n) {
        int made = 0;
        for (int dir = 0; dir <= 1; ++dir) {
            const int index = FindFreeShot();
            if (index < 0) break;
            ++made;
            CPlayer::CFireball& s = FreshShot(p, index, ProjectileFlame, charge.Slot);
            s.Dir = dir;
            s.Work[1] = 5 * n;
            s.WorkD[0] = 64.0 * n;
            PlaceFlame(p, s);
            s.SetHitRect(4, 60, 8, 56);
            s.Mode = n == 0 ? 1 : 0;
        }
        if (made == 0) break; // a full shot table raises no more pairs, and they cost nothing
        if (n >= 1) PayGauge(p, slot, cost / 2);
        if (p.Gauge[slot] < 1) break;
    }
    RestartSe(SeFireblast);
}

void UpdateFlames(CPlayer& p) {
    const BeamHitRow row = FlameRow();
    const bool hurtJustNow = p.HurtTime == GameState.FrameCount - 1;
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileFlame) continue;
        if (p.Hp < 1) {
            s.Active = 0;
            continue;
        }
        PlaceFlame(p, s);
        if (s.Mode == 0) {
            // A charge whose slot lost its phase (another slot fired) goes with it.
            if (s.Work[1] == 0 && !SlotInPhase(p, s.Slot, 1)) {
                s.Active = 0;
                continue;
            }
            if (s.Work[1] > 0 && --s.Work[1] == 0) s.Mode = 1;
        }
        if (s.Mode == 0) {
            if (hurtJustNow) s.Active = 0; // a hurt cancels the charge and the flames still waiting
            continue;
        }
        s.Age++;
        if (s.Age > 59) s.Active = 0; // it still burns in this last update
        HitWithShot(s, row);
    }
}

// ---- Ice wave ----

void UpdateIceWaves(CPlayer& p) {
    const BeamHitRow row = IceRow();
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
        HitWithShot(s, row);
    }
}

// ---- Lightning ----

constexpr int BoltCount = 8;
constexpr double RingRadius = 40;
constexpr double SpreadTurn = 0.049087390625;

bool LastBoltGone(const CPlayer& p, int slot) {
    for (const CPlayer::CFireball& s : p.Shots)
        if (s.Active != 0 && s.Hp == ProjectileLightning && s.Slot == slot && s.Work[1] == BoltCount - 1)
            return false;
    return true;
}

void MakeBolts(CPlayer& p, int slot) {
    for (int k = 0; k < BoltCount; ++k) {
        const int index = FindFreeShot();
        if (index < 0) return; // counted beforehand; never short
        CPlayer::CFireball& s = FreshShot(p, index, ProjectileLightning, slot);
        s.Dir = p.Facing;
        s.X = p.X;
        s.Y = ScrollY - 32.0 * (k + 1); // stacked above the screen
        s.SetHitRect(2, 30, 2, 30);
        s.VY = 15;
        s.Work[1] = k;
        s.WorkD[0] = p.Facing == 0 ? k * Pi / 4 + Pi : -k * Pi / 4;
    }
}

void PlaceOnRing(const CPlayer& p, CPlayer::CFireball& s) {
    s.X = p.X + RingRadius * std::cos(s.WorkD[0]);
    s.Y = p.Y + RingRadius * std::sin(s.WorkD[0]);
}

// A flying bolt swallows the ordinary enemy shots it meets; auras, blasts and an unfired charge
// are too strong for it.
void BoltClearsShots(const CPlayer::CFireball& s) {
    const RECT bolt = s.HitRect();
    for (int i = 0; i < EnemyShotPoolSize; ++i) {
        const CMovableObject& e = EnemyShots[i];
        if (e.Active == 0 || e.Kind == ShotKindAura || e.Kind == ShotKindBlast) continue;
        if (e.Kind == ShotKindCharged && e.State == 0) continue;
        if (!RectsOverlap(e.HitRect(), bolt)) continue;
        FreeEnemyShot(i);
        GameState.Score += 100;
        RestartSe(SeRaidenhahit);
    }
}

bool BoltOffScreen(const CPlayer::CFireball& s) {
    return s.X < ScrollX - 32 || s.X > ScrollX + ScreenWidth + 32 || s.Y < ScrollY - 32 ||
           s.Y > ScrollY + ScreenHeight + 32;
}

void UpdateBolts(CPlayer& p) {
    const BeamHitRow row = LightningRow();
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileLightning) continue;
        if (p.Hp < 1) {
            s.Active = 0;
            continue;
        }
        if (s.Mode == 0) {
            s.X = p.X;
            s.Y += s.VY;
            if (s.Y >= p.Y - 24) {
                s.Mode = 1;
                PlaceOnRing(p, s);
                if (s.Work[1] == 0) RestartSe(SeRaidenhacharge);
            }
        } else if (s.Mode == 1) {
            s.Age++;
            PlaceOnRing(p, s);
            if (SlotInPhase(p, s.Slot, 0)) {
                s.Active = 0;
                continue;
            }
            if (s.Work[1] == BoltCount - 1 && s.Age == 20 && s.Slot >= 0 && s.Slot < ActionSlotCount) {
                p.SlotState[s.Slot] = 2;
                p.ActionTime = GameState.FrameCount;
            }
            if (SlotInPhase(p, s.Slot, 3)) s.Mode = 2;
        } else {
            const double a = s.WorkD[0] + (s.Dir == 0 ? SpreadTurn : -SpreadTurn);
            s.VX = 6 * std::cos(a);
            s.VY = 6 * std::sin(a);
            s.X += s.VX;
            s.Y += s.VY;
            if (BoltOffScreen(s)) {
                s.Active = 0;
                continue;
            }
        }
        HitWithShot(s, row);
        if (s.Mode == 2) BoltClearsShots(s);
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
            if (index < 0) {
                // No room for the beam: the wind-up was for nothing, and it costs nothing.
                Gauge[slot] = std::min(100, Gauge[slot] + Consumption(*this, slot));
            } else {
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

void CPlayer::ActionFlameBlast(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    int32_t& phase = SlotState[slot];
    if (FlameStartReady(*this, slot)) StartFlameCharge(*this, slot);
    const int32_t frame = GameState.FrameCount;
    if (phase == 1) {
        const int charge = FindChargeEntry(*this, slot);
        if (charge < 0) {
            phase = 0; // the charge was cancelled by a hurt
        } else {
            CFireball& c = Shots[charge];
            const int32_t e = frame - ActionTime;
            if (e > 9) c.Work[0]++;
            if (c.Work[0] >= 40) { // the full charge makes the player tremble
                if (frame % 4 == 0) MoveLeft(1);
                if (frame % 4 == 2) MoveRight(1);
            }
            if (Airborne == 0) MotionState = MotionBrake;
            if (e > 9 && !KeyIsDown(KeyX) && !KeyIsDown(KeyC) && !KeyIsDown(KeyArrowDown))
                ReleaseFlames(*this, slot, c);
        }
    }
    if (phase == 2) {
        Invincible = 1;
        if (Airborne == 0) MotionState = MotionBrake;
        if (frame - ActionTime > 64) {
            phase = 0;
            EndActionInvincibility(*this);
        }
    }
    DropWhenEmpty(*this, slot, ProjectileFlame);
    UpdateFlames(*this);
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

void CPlayer::ActionLightning(int slot) {
    if (slot < 0 || slot >= ActionSlotCount) return;
    int32_t& phase = SlotState[slot];
    if (CanStartAction(slot, TriggerPress, true)) {
        phase = 1;
        ActionTime = GameState.FrameCount;
        JumpTime = 0;
        JumpHeight = 0;
        RunCounter = 0;
        VX = 0;
    }
    const int32_t e = GameState.FrameCount - ActionTime;
    if (phase == 1 && e == 10) {
        if (FreeShots() < BoltCount) {
            phase = 0; // no room for the bolts: nothing happens and nothing is paid
        } else {
            MakeBolts(*this, slot);
            PayGauge(*this, slot, Consumption(*this, slot));
        }
    } else if (phase == 1 && e > 10 && LastBoltGone(*this, slot)) {
        // The last bolt closes the ring; without it (no bolt left, or it was swallowed by an enemy
        // shot) the lightning is over rather than holding the player for good.
        phase = 0;
    }
    if (phase >= 2) {
        Invincible = 1;
        if (e == 40) RestartSe(SeRaidenhaspark);
        if (e >= 40) {
            phase = 3;
            MotionState = MotionBrake;
        }
        if (e > 99) {
            phase = 0;
            EndActionInvincibility(*this);
        }
    }
    DropWhenEmpty(*this, slot, ProjectileLightning);
    UpdateBolts(*this);
}
