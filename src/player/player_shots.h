// The player's shot record: the 41 CFireball entries every shot, hit area and option companion
// lives in, their free-entry search, and the one rule by which any of them hurts an enemy.
#pragma once

#include "player/player.h"

#include <cstdint>

// The CFireball type, held in its Hp.
enum ProjectileType : int32_t {
    ProjectileBullet = 0,
    ProjectileAirBomb = 1,
    ProjectileWhirlwind = 2,
    ProjectileSpread = 3,
    ProjectileFireball1 = 4,
    ProjectileFireball2 = 5,
    ProjectileBoomerang = 6,
    ProjectileBeam = 7,
    ProjectileFlame = 8,
    ProjectileIceWave = 9,
    ProjectileLightning = 10,
    ProjectileOrb = 11,
    ProjectileQuakeArea = 12,
    ProjectileHoming = 13,
    ProjectileChargeShot = 14,
    ProjectileOption = 15,
    ProjectileNeedle = 16,
};

// The lowest free entry of the player's Shots, or -1 when all 41 are in use (the shot is then not
// fired; every caller checks).
int FindFreeShot();
// The highest free entry, or -1 (a few actions fill the table from its far end).
int FindLastFreeShot();
// Entries not in use.
int CountFreeShots();
// Live shots of a type; with `originalsOnly` the option companions' copies are not counted (the
// alive limits count only the player's own).
int CountActiveShots(int type, bool originalsOnly);

// Fills a fresh shot of the player's own (not a companion's copy): every field cleared, then these.
void StartShot(CPlayer::CFireball& s, int type, int slot, double x, double y, int dir);
// A shot's move sideways by its VX in its Dir through the tile probes; 0 when a wall stopped it.
int32_t MoveShotAlong(CPlayer::CFireball& s);

// Whether the enemy in this Enemies slot is of a kind that revives after a defeat (its row says so).
bool IsReviverKind(int enemy);

// An enemy brought below 1 hit point is beaten: Alive 0, FallTime 0, 100 points, and its DeathMode
// its Age for a reviving kind (it will rise again), -1 for a boss (it falls off), else `deathMode`.
// Nothing for a survivor.
void DefeatIfBeaten(int enemy, int32_t deathMode = -1);

// The per-action numbers of the one hit rule.
struct EnemyHitRule {
    const int32_t* ImmuneKinds = nullptr; // kinds that take no damage from this action
    int ImmuneCount = 0;
    bool RefusePerched = false;        // a perched kind at rest is refused as the hidden pipe plant is
    bool RefuseDownedRevivers = false; // a reviving kind that is not alive is refused
    bool OnlyAlive = false;            // enemies with Alive 0 are not even touched
    bool SkipDowned = false;           // knocked-off and frozen bodies (DeathMode -1, -2) are not touched
    bool HitSoundOnBodies = false;     // a touched body that is not alive hears the hit sound, unhurt
    bool ResetFallOnHit = false;       // FallTime 0 on every damaging hit, not only at a defeat
    int32_t Damage = 1;                // to an ordinary enemy when the slot's Power is -1
    int32_t BossDamage = 1;            // to a boss when PowerToBoss is -1; HitNoDefault: none
    int32_t PowerScale = 1;            // a set Power or PowerToBoss counts this many times (charged shots)
    int32_t RefuseCooldown = -1;       // Cooldown given by a refused hit; -1 leaves it
    int32_t SurvivorCooldown = -1;     // Cooldown given to a hurt survivor; -1 leaves it
    int32_t Push = 0;                  // pixels a survivor is pushed in the player's facing direction
    int32_t HoldTimer = -1;            // HopTimer of a survivor held in place; -1 none
    bool Hop = false;                  // the held survivor hops away in an arc
    int32_t HitSound = -1;             // SeId restarted at a damaging hit; -1 the caller's business
    int32_t NoHitSound = -1;           // SeId restarted at a refused hit; -1 the caller's business
    int32_t DefeatDeathMode = -1;      // DeathMode of a defeated non-reviving enemy (-2 frozen)
    bool BossUnhurt = false;           // a boss it touches loses nothing and only hears the hit sound
};

constexpr int32_t HitNoDefault = -1;

// What one enemy got from one hit test.
enum HitResult : int {
    HitMissed = 0,   // not touched (not active, in cooldown, skipped or not overlapping)
    HitRefused = 1,  // touched, refused (immune, hidden, a boss outside a fight, power 0)
    HitHarmless = 2, // touched, but not alive, or a boss the action has no default for
    HitHurt = 3,     // lost hit points and survived
    HitDefeated = 4, // brought below 1 hit point
};

// The hit rule for one enemy slot and an area in world pixels, on behalf of the action slot
// `slot` (its Power and PowerToBoss). An enemy index or action slot out of range misses.
int HitEnemy(int enemy, const RECT& area, int slot, const EnemyHitRule& rule);
// The rule over all 50 enemies in slot order; answers how many were touched (refused included).
// With `results` (50 entries) each enemy's HitResult is written there.
int HitEnemiesInArea(const RECT& area, int slot, const EnemyHitRule& rule, int* results = nullptr);
