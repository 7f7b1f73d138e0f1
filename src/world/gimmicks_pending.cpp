// Gimmicks that need the enemy pool before their behaviour is written: each handler does nothing,
// so the dispatch tables are complete and every chip of a stage can be scanned.
#include "world/cell_handlers.h"
#include "world/map_objects.h"

void MissionGateCell(int32_t, int32_t, int32_t, int32_t) {}
void CannonCell(int32_t, int32_t) {}
void EnemyLauncherCell(int32_t, int32_t, int32_t) {}
void MissionGateLock(int32_t) {}
