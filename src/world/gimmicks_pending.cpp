// Cell gimmicks and map-object kinds before their behaviour is written: each handler does nothing,
// so the dispatch tables are complete and every chip of a stage can be scanned.
#include "world/cell_handlers.h"
#include "world/map_objects.h"

void WaterCell(int32_t, int32_t) {}
void DeadlyCellB(int32_t, int32_t) {}
void DeadlyCellA(int32_t, int32_t) {}
void WindLeft(int32_t, int32_t) {}
void WindRight(int32_t, int32_t) {}
void IceFloor(int32_t, int32_t) {}
void ConveyorB(int32_t, int32_t) {}
void ConveyorA(int32_t, int32_t) {}
void StopperFloor(int32_t, int32_t) {}
void WarpCell(int32_t, int32_t, int32_t) {}
void DoorCell(int32_t, int32_t, int32_t) {}
void PipeDownCell(int32_t, int32_t, int32_t) {}
void StagePipeCell(int32_t, int32_t, int32_t) {}
void PipeRightCell(int32_t, int32_t, int32_t) {}
void PipeLeftCell(int32_t, int32_t, int32_t) {}
void MissionGateCell(int32_t, int32_t, int32_t, int32_t) {}
void KeyholeBlock(int32_t, int32_t, int32_t) {}
void CannonCell(int32_t, int32_t) {}
void EnemyLauncherCell(int32_t, int32_t, int32_t) {}
void SparkBlock(int32_t, int32_t) {}
void ElectricBarHorizontal(int32_t, int32_t) {}
void ElectricBarVertical(int32_t, int32_t) {}
void SpawnDarknessObject(int32_t, int32_t) {}
void SignboardCell(int32_t, int32_t, int32_t) {}
void LadderCell(int32_t, int32_t) {}
void CharacterGateCell(int32_t, int32_t, int32_t) {}
void RailCart(int32_t) {}
void FireBarCcw(int32_t) {}
void FireBarCw(int32_t) {}
void MissionGateLock(int32_t) {}
void DarknessObject(int32_t) {}
void ItemReturnTimer(int32_t, int32_t) {}
