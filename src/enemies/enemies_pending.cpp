// The enemy pool before its kinds are written: nothing is created and nothing moves.
#include "enemies/enemy_pool.h"

int32_t EnemyTop = 0;

void InitEnemy(int32_t, int32_t, int32_t, int32_t) {}
void UpdateEnemies() {}
void UpdateEnemyShots() {}
