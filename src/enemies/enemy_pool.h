// The enemy side of the stage: creating an enemy in a slot of Enemies, and the per-frame steps of
// the Enemies and EnemyShots pools that the stage driver runs after the map objects.
#pragma once

#include <cstdint>

// The highest Enemies slot the per-frame step visits (inclusive).
extern int32_t EnemyTop;

// Creates an enemy of `kind` in `slot` at map cell (row, col); row and column -1 for an enemy made
// away from the map. Refused while a boss's defeat runs, for unknown kinds, a slot outside the pool
// or in use, and while a live enemy already comes from this cell.
void InitEnemy(int32_t slot, int32_t row, int32_t col, int32_t kind);

// Every active enemy's handler by kind (bosses by their phase's attack mode).
void UpdateEnemies();
// Every active enemy shot's handler by kind.
void UpdateEnemyShots();
