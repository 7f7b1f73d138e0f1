// The enemy side of the stage: the Enemies and EnemyShots pools, creating an enemy or a shot in a
// slot, the per-frame steps the stage driver runs after the map objects, and what the pools keep
// beside the records: which enemy a kept slot index means, the looping effects enemies start and
// the enemies' own random numbers.
#pragma once

#include "data/sound_table.h"
#include "world/actors.h"

#include <cstdint>

constexpr int EnemyPoolSize = 50;
constexpr int EnemyShotPoolSize = 100;
extern CEnemy Enemies[EnemyPoolSize];
extern CMovableObject EnemyShots[EnemyShotPoolSize];

// The lowest free slot of a pool, or -1 when every slot is taken (the creation is then dropped).
int FindFreeEnemySlot();
int FindFreeEnemyShotSlot();

// DeathMode of a beaten enemy besides the Age of its stomp (0 or more).
enum DeathModeCode : int32_t {
    DeathKnockedOff = -1, // flying off the stage in an arc
    DeathKicked = -2,     // a frozen body the player can kick
};

// The highest Enemies slot the per-frame step visits (inclusive).
extern int32_t EnemyTop;
// Enemy shots in use.
extern int32_t ShotCount;

// Creates an enemy of `kind` in `slot` at map cell (row, col); row and column -1 for an enemy made
// away from the map. Refused while a boss's defeat runs, for unknown kinds, a slot outside the pool
// or in use, and while a live enemy already comes from this cell.
void InitEnemy(int32_t slot, int32_t row, int32_t col, int32_t kind);
// Creates a shot of `kind` in a free `slot` (0..99): in use, alive, 1 Hp, everything else the
// caller's to set. Refused for a slot in use or outside the pool and for an unknown kind.
void InitEnemyShot(int32_t slot, int32_t kind);

// The lowest free slot made into a new enemy away from the map (or a new shot); nullptr when the
// pool is full (the creation is then dropped) or the kind refused. The caller places it.
CEnemy* NewEnemy(int32_t kind);
CMovableObject* NewEnemyShot(int32_t kind);

// Slots in use: enemies alive or beaten, and enemy shots.
int32_t EnemiesInUse();
int32_t EnemyShotsInUse();

// Ends an enemy or a shot: the slot is free again and a looping effect the enemy started stops.
void FreeEnemy(int32_t slot);
void FreeEnemyShot(int32_t slot);
// Stage start: every slot of both pools free, their sprites gone, no looping effect left playing,
// the random numbers started afresh.
void ResetEnemyPools();

// Every active enemy's handler by kind (bosses by their phase's attack mode).
void UpdateEnemies();
// The handler by kind of every enemy shot in use when the step begins; a shot made during the step
// first runs in the next frame.
void UpdateEnemyShots();

// A kept reference to the enemy in a slot. A slot is reused once its enemy is gone; the reference
// then no longer leads anywhere, so a shot or an enemy never follows a stranger.
struct EnemyLink {
    int32_t Slot = -1;
    uint32_t Generation = 0;
};
// Counts the enemies created in the slot so far.
uint32_t EnemyGeneration(int32_t slot);
EnemyLink LinkToEnemy(int32_t slot);
// The enemy while the slot still holds it and it is active; nullptr otherwise.
CEnemy* FollowLink(const EnemyLink& link);
// A shot's owner: its HomeRow holds the owner's slot, the link makes sure it is still that enemy.
void SetShotOwner(int32_t shot, int32_t owner);
CEnemy* ShotOwner(int32_t shot);
// Another enemy an enemy keeps (a partner, a child): one per slot, forgotten when the slot is
// reused.
void SetEnemyPartner(int32_t slot, int32_t partner);
CEnemy* EnemyPartner(int32_t slot);

// A looping effect an enemy holds: started when not already playing, stopped when the last enemy
// holding it lets go (its slot freed, its defeat, stage start) and whenever the game pauses.
void PlayEnemyLoop(int32_t slot, SeId id);
void StopEnemyLoop(int32_t slot);
// The effect the slot holds, or -1.
int32_t EnemyLoopOf(int32_t slot);
// Pause: every looping effect stops; the enemies start them again when they next run.
void PauseEnemyLoops();

// The enemies' own random numbers, 0..max; the same from every stage start, whatever else draws
// random numbers.
int32_t EnemyRand(int32_t max);
void SeedEnemyRand(uint32_t seed);
// Tests: from now on EnemyRand answers these numbers in turn, over and over (each brought into
// 0..max); a count of 0 (or a seed) returns to the generator. At most EnemyRandScriptMax numbers.
constexpr int32_t EnemyRandScriptMax = 16;
void ScriptEnemyRand(const int32_t* values, int32_t count);

// A looping effect's kin played once at a time: started again whenever it has ended, and stopped
// with the enemy (its slot freed, its defeat, stage start, pause) like a looping one.
void PlayEnemyEffectHeld(int32_t slot, SeId id);
