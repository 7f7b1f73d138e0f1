// The flame blast, charged by holding the key and raising up to three pairs of flames on both
// sides, and the lightning that falls, circles the player and flies apart through enemy shots.
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/actions/beam_family.h"
#include "player/player_shots.h"
#include "world/actors.h"
#include "world/cells.h"

#include <cmath>

using namespace LongAction;

namespace {

constexpr double Pi = 3.141593;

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
        HitWithShot(s, HitsFlame);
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
        AddScore(100);
        RestartSe(SeRaidenhahit);
    }
}

bool BoltOffScreen(const CPlayer::CFireball& s) {
    return s.X < ScrollX - 32 || s.X > ScrollX + ScreenWidth + 32 || s.Y < ScrollY - 32 ||
           s.Y > ScrollY + ScreenHeight + 32;
}

void UpdateBolts(CPlayer& p) {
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
        HitWithShot(s, HitsLightning);
        if (s.Mode == 2) BoltClearsShots(s);
    }
}

} // namespace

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
