// The player's one grenade: thrown by the grenade gear (counted ammunition) or by a slot (paid from
// its gauge), then lobbed in bouncing arcs, swung out in front of the player, or flown straight;
// the lobbed and straight ones end in a growing blast.
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player_shots.h"
#include "world/actor_utils.h"

#include <cmath>

namespace {

constexpr double Gravity = 9.8067 / 40;
constexpr double TwoGravity = 0.49033499999999997;

void Explode(CPlayer::CGrenade& g) {
    g.Timer = -1;
    RestartSe(SeGrenade);
}

// The blast grows for 19 frames and holds for 20; answers false once it is over.
bool StepBlast(CPlayer::CGrenade& g) {
    if (g.Timer >= -19)
        g.BlastRadius = 8 - 5 * g.Timer;
    else if (g.Timer >= -39)
        g.BlastRadius = 108;
    else {
        g.Active = 0;
        return false;
    }
    g.Timer--;
    return true;
}

// The circle's edge test misses a box the circle swallows whole or whose inside holds the centre;
// a blast has to reach those too (a boss struck dead-centre).
bool BlastTouches(const RECT& r, double cx, double cy, int32_t radius) {
    if (CircleHitsRect(r.left, r.top, r.right, r.bottom, cx, cy, radius)) return true;
    const double x = std::trunc(cx);
    const double y = std::trunc(cy);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    auto inside = [&](double px, double py) {
        return (px - x) * (px - x) + (py - y) * (py - y) <= (double)radius * radius;
    };
    return inside(r.left, r.top) && inside(r.right, r.top) && inside(r.left, r.bottom) &&
           inside(r.right, r.bottom);
}

// Every enemy the circle reaches; a grenade still flying explodes at the first of them (once, with
// one sound, however many it touches).
void BlastContact(CPlayer::CGrenade& g) {
    for (int i = 0; i < EnemyPoolSize; ++i) {
        CEnemy& e = Enemies[i];
        if (e.Active == 0 || e.Cooldown > 0) continue;
        if (!BlastTouches(e.HitRect(), g.X + 16, g.Y + 16, g.BlastRadius)) continue;
        if (g.Timer >= 0) Explode(g);
        if (KindHiddenAtRest(e.Kind, e.State)) continue;
        // A boss feels only the full blast, and only in its fight.
        if (IsBossKind(e.Kind) && !(GameState.BattleLock && g.Timer <= -20 && g.Timer >= -29)) continue;
        if (e.Alive != 1) continue;
        e.Hp -= 1;
        DefeatIfBeaten(i);
    }
}

void Launch(CPlayer& p, int type) {
    CPlayer::CGrenade& g = p.Grenade;
    g.Active = 1;
    g.Dir = p.Facing;
    g.Timer = 0;
    g.Bounces = 0;
    g.BlastRadius = 8;
    g.Type = type;
    g.X = p.X;
    g.Y = p.Y;
    g.VY = 0;
    g.SetHitRect(8, 24, 8, 24);
    g.VX = 0.4 * std::fabs(p.VX) + 16.0 / 7.0;
}

bool FreeToThrow(const CPlayer& p) {
    return p.Control == 1 && p.Climbing == 0 && p.PipeState == PipeNone && p.Grenade.Active == 0;
}

} // namespace

void CPlayer::ThrowGrenade(int slot, int type) {
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    if (slot == -1) {
        const bool keys =
            ch.ActionMode == ActionModeSelect
                ? SelectedGear == GearGrenade && (KeyIsPressed(KeyX) || KeyIsPressed(KeyArrowDown))
                : KeyIsPressed(KeyC);
        if (keys && FreeToThrow(*this)) {
            Launch(*this, ch.Grenade);
            Grenade.Hp--;
        }
        // The gear goes only once the last grenade has done its work.
        if (Grenade.Active == 0 && Grenade.Hp < 1) {
            Gear[GearGrenade] = GearNotOwned;
            if (SelectedGear == GearGrenade) SelectedGear = NextOwnedGear(GearGrenade);
        }
        return;
    }
    if (slot < 0 || slot >= ActionSlotCount) return;
    if (SlotState[SlotNormal1] == 0 && FreeToThrow(*this) && CanStartAction(slot, TriggerPress, false)) {
        Launch(*this, type);
        PaySlotGauge(*this, slot);
    }
    if (Grenade.Active == 0 && ch.AutoCharge[slot] == 0) DropEmptyItem(slot, -1);
}

void CPlayer::UpdateLobbedGrenade() {
    CGrenade& g = Grenade;
    if (g.Timer >= 0) {
        // An arc that flattens with every landing, higher when thrown on the run.
        const double height = (5 * std::fabs(VX) + 43) * TwoGravity / (2 * g.Bounces + 1);
        g.VY = Gravity * g.Timer - std::sqrt(height);
        g.Timer++;
        const int32_t moved = g.Dir == 1 ? g.MoveRight(g.VX) : g.MoveLeft(g.VX);
        if (!moved) {
            Explode(g);
        } else if (g.VY >= 0) {
            if (!g.MoveDown(g.VY)) {
                g.Timer = 0;
                g.Bounces++;
                g.VX *= 0.6;
                if (g.Bounces >= 3) Explode(g);
            }
        } else if (!g.MoveUp(-g.VY)) {
            Explode(g);
        }
        if (g.Timer >= 0 && g.Timer == 55 / (g.Bounces + 1)) Explode(g);
    } else if (!StepBlast(g)) {
        return;
    }
    BlastContact(g);
}

void CPlayer::UpdateStraightGrenade() {
    CGrenade& g = Grenade;
    if (g.Timer == 0) {
        const int32_t moved = g.Dir == 1 ? g.MoveRight(7) : g.MoveLeft(7);
        if (!moved) {
            Explode(g);
        } else if ((g.Dir == 0 && g.X < ScrollX - 40) || (g.Dir == 1 && g.X > ScrollX + ScreenWidth + 8)) {
            g.Active = 0; // off the screen: gone without a blast
            return;
        }
    } else if (!StepBlast(g)) {
        return;
    }
    BlastContact(g);
}

void CPlayer::UpdateSwingAttack() {
    CGrenade& g = Grenade;
    g.X = X + (g.Dir == 0 ? 4 : 28);
    g.Y = Y;
    if (g.Timer == 0) RestartSe(SeGrenade);
    // The far end sweeps out first, the near end follows it.
    if (g.Timer < 360) {
        g.Timer += 10;
    } else if (g.Bounces < 360) {
        g.Bounces += 6;
    } else {
        g.Active = 0;
        return;
    }
    if (g.Dir == 0)
        g.SetHitRect(-g.Timer, -g.Bounces, 10, 22);
    else
        g.SetHitRect(g.Bounces, g.Timer, 10, 22);
    const int32_t frame = GameState.FrameCount;
    if (frame % 5 != 0) return;
    const RECT reach = g.HitRect();
    for (int i = 0; i < EnemyPoolSize; ++i) {
        CEnemy& e = Enemies[i];
        if (e.Active == 0 || e.Cooldown > 0) continue;
        const RECT own = e.HitRect();
        RECT overlap{};
        if (!IntersectRect(&overlap, &reach, &own)) continue;
        if (KindHiddenAtRest(e.Kind, e.State)) continue;
        const bool boss = IsBossKind(e.Kind);
        if (boss && !(GameState.BattleLock && frame % 10 != 0)) continue;
        RestartSe(SeDangunhit);
        if (e.Alive != 1) continue;
        e.Hp -= boss ? 1 : 4;
        DefeatIfBeaten(i);
    }
}
