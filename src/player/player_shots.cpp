// The player's shot table, the copies the option companions fire, the shots enemy shields swallow,
// and the hit rule every attack of the player applies with its own numbers.
#include "player/player_shots.h"

#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "world/actor_utils.h"
#include "world/actors.h"

namespace {

bool KindIn(int32_t kind, const int32_t* kinds, int count) {
    // A null list means no immune kinds.
    if (!kinds) return false;
    for (int i = 0; i < count; ++i)
        if (kinds[i] == kind) return true;
    return false;
}

void PlaySound(int32_t id) {
    // Ids outside the sound table, including negative ones, play nothing. A rule can use this to
    // mean no sound.
    if (id >= 0 && id < SeCount) RestartSe(static_cast<SeId>(id));
}

bool Refused(const CEnemy& e, int slot, const EnemyHitRule& rule, int enemy) {
    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    const bool boss = IsBossKind(e.Kind);
    if (rule.RefuseDownedRevivers && IsReviverKind(enemy) && e.Alive == 0) return true;
    if (KindIn(e.Kind, rule.ImmuneKinds, rule.ImmuneCount)) return true;
    // A pipe plant hidden in its pipe (and, for some shots, the perched swooper) cannot be hit.
    if (KindHiddenAtRest(e.Kind, e.State, rule.RefusePerched)) return true;
    if (boss && !GameState.BattleLock) return true;
    if (!boss && ch.Power[slot] == 0) return true;
    if (boss && ch.PowerToBoss[slot] == 0) return true;
    return false;
}

} // namespace

// Returns the lowest free index, or -1 when all PlayerShotCount shots are in use.
int FindFreeShot() {
    for (int i = 0; i < PlayerShotCount; ++i)
        if (Player.Shots[i].Active == 0) return i;
    return -1;
}

int FindLastFreeShot() {
    for (int i = PlayerShotCount - 1; i >= 0; --i)
        if (Player.Shots[i].Active == 0) return i;
    return -1;
}

int CountFreeShots() {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active == 0) ++n;
    return n;
}

// The shot's Hp field holds its type. With originalsOnly set, copies made by CloneShotForOptions
// are left out.
int CountActiveShots(int type, bool originalsOnly) {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == type && !(originalsOnly && s.IsClone == 1)) ++n;
    return n;
}

void StartShot(CPlayer::CFireball& s, int type, int slot, double x, double y, int dir) {
    // The shot is reset to defaults first, so nothing from a previous shot carries over.
    s = CPlayer::CFireball{};
    s.Active = 1;
    s.Hp = type;
    s.Slot = slot;
    s.X = x;
    s.Y = y;
    s.Dir = dir;
}

int32_t MoveShotAlong(CPlayer::CFireball& s) {
    return s.Dir == 1 ? s.MoveRight(s.VX) : s.MoveLeft(s.VX);
}

bool IsReviverKind(int enemy) {
    if (enemy < 0 || enemy >= EnemyPoolSize) return false;
    return KindRevives(Enemies[enemy].Kind);
}

void DefeatIfBeaten(int enemy, int32_t deathMode) {
    if (enemy < 0 || enemy >= EnemyPoolSize) return;
    CEnemy& e = Enemies[enemy];
    if (e.Hp >= 1) return;
    e.Alive = 0;
    e.FallTime = 0;
    // A beaten boss always falls off the stage: its fall is what ends the fight.
    if (IsBossKind(e.Kind))
        e.DeathMode = -1;
    else
        e.DeathMode = IsReviverKind(enemy) ? e.Age : deathMode;
    AddScore(100);
}

// Returns HitMissed, HitRefused, HitHarmless, HitDefeated or HitHurt. An enemy in cooldown, or
// with no overlap, is missed before any rule is checked.
int HitEnemy(int enemy, const RECT& area, int slot, const EnemyHitRule& rule) {
    if (enemy < 0 || enemy >= EnemyPoolSize || slot < 0 || slot >= ActionSlotCount) return HitMissed;
    CEnemy& e = Enemies[enemy];
    if (e.Active == 0 || e.Cooldown > 0) return HitMissed;
    if (rule.OnlyAlive && e.Alive == 0) return HitMissed;
    if (rule.SkipDowned && (e.DeathMode == -1 || e.DeathMode == -2)) return HitMissed;
    RECT own = e.HitRect();
    RECT overlap{};
    if (!IntersectRect(&overlap, &area, &own)) return HitMissed;

    if (Refused(e, slot, rule, enemy)) {
        if (rule.RefuseCooldown >= 0) e.Cooldown = rule.RefuseCooldown;
        PlaySound(rule.NoHitSound);
        return HitRefused;
    }
    // An enemy that is down can still be touched but takes no damage. It plays the hit sound only
    // if the rule asks for it.
    if (e.Alive != 1) {
        if (rule.HitSoundOnBodies) PlaySound(rule.HitSound);
        return HitHarmless;
    }

    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    const bool boss = IsBossKind(e.Kind);
    if (boss && rule.BossUnhurt) {
        PlaySound(rule.HitSound);
        return HitHarmless;
    }
    int32_t damage = boss ? ch.PowerToBoss[slot] : ch.Power[slot];
    // A Power of -1 hands the damage to the rule. Any other value is scaled: Power 2 with
    // PowerScale 3 takes 6 Hp.
    if (damage == -1) {
        damage = boss ? rule.BossDamage : rule.Damage;
        if (damage == HitNoDefault) {
            PlaySound(rule.NoHitSound);
            return HitHarmless;
        }
    } else {
        damage *= rule.PowerScale;
    }
    e.Hp -= damage;
    if (rule.ResetFallOnHit) e.FallTime = 0;
    PlaySound(rule.HitSound);

    if (e.Hp < 1) {
        DefeatIfBeaten(enemy, rule.DefeatDeathMode);
        return HitDefeated;
    }
    if (rule.SurvivorCooldown >= 0) e.Cooldown = rule.SurvivorCooldown;
    if (rule.Push > 0) {
        if (Player.Facing == 1)
            e.MoveRight(rule.Push);
        else
            e.MoveLeft(rule.Push);
    }
    // A surviving enemy is held at its current spot for HoldTimer frames. With Hop set, it hops in
    // direction 3 if the player faces right and 2 if left. HopTimer 21 gives HopSpeed
    // 20*0.2451675/2 = 2.451675.
    if (rule.HoldTimer >= 0) {
        e.HopTimer = rule.HoldTimer;
        e.HomeX = e.X;
        e.HomeY = e.Y;
        if (rule.Hop) {
            e.HopDir = Player.Facing == 1 ? 3 : 2;
            e.HopTime = 0;
            e.HopSpeed = (e.HopTimer - 1) * 0.2451675 / 2;
        }
    }
    return HitHurt;
}

// When results is not null it must hold EnemyPoolSize entries. Every enemy is tried; the count is
// the number not missed.
int HitEnemiesInArea(const RECT& area, int slot, const EnemyHitRule& rule, int* results) {
    int touched = 0;
    for (int i = 0; i < EnemyPoolSize; ++i) {
        const int r = HitEnemy(i, area, slot, rule);
        if (results) results[i] = r;
        if (r != HitMissed) ++touched;
    }
    return touched;
}

// Each active option shot gets one copy of the source, moved by that option's offset from the
// player. The copies keep the source's type, not ProjectileOption, so the loop never treats a copy
// as another companion.
void CPlayer::CloneShotForOptions(int index) {
    if (index < 0 || index >= PlayerShotCount) return;
    const CFireball& source = Shots[index];
    if (source.Active == 0 || source.Hp == ProjectileOption) return;
    for (int i = 0; i < PlayerShotCount; ++i) {
        const CFireball& companion = Shots[i];
        if (companion.Active == 0 || companion.Hp != ProjectileOption) continue;
        const int free = FindFreeShot();
        if (free < 0) return; // a full table: the later companions fire nothing
        CFireball& copy = Shots[free];
        copy = Shots[index];
        copy.X += companion.X - X;
        copy.Y += companion.Y - Y;
        copy.IsClone = 1;
        if (copy.Hp == ProjectileFireball2) copy.WorkD[0] = companion.Y;
    }
}

void CPlayer::CancelShotsInCircle(double cx, double cy, int32_t radius) {
    for (CFireball& s : Shots) {
        // Option companions are never cancelled; only the other shots are.
        if (s.Active == 0 || s.Hp == ProjectileOption) continue;
        const RECT r = s.HitRect();
        if (CircleHitsRect(r.left, r.top, r.right, r.bottom, cx, cy, radius)) s.Active = 0;
    }
}

void CPlayer::CancelShotsInRect(const RECT& rect) {
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp == ProjectileOption) continue;
        const RECT r = s.HitRect();
        RECT overlap{};
        if (IntersectRect(&overlap, &r, &rect)) s.Active = 0;
    }
}
