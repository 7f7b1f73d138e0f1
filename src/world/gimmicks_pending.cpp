// Cell gimmicks and map-object kinds before their behaviour is written: each handler does nothing,
// so the dispatch tables are complete and every chip of a stage can be scanned.
#include "world/cell_handlers.h"
#include "world/map_objects.h"

int32_t GoalStarTime = 0;
int32_t RedCoinGoalTime = 0;

void CoinCell(int32_t, int32_t) {}
void GoalStar(int32_t, int32_t) {}
void CheckpointFlag(int32_t, int32_t) {}
void HeartCell(int32_t, int32_t) {}
void PSwitch(int32_t, int32_t) {}
void RedCoinCell(int32_t, int32_t) {}
void RedCoinGoalStar(int32_t, int32_t) {}
void BlueCoinCell(int32_t, int32_t) {}
void GaugeRefillCell(int32_t, int32_t) {}
void CharChangeCell(int32_t, int32_t, int32_t) {}
void OptionCell(int32_t, int32_t) {}
void KeyCell(int32_t, int32_t, int32_t) {}
void BrickBlock(int32_t, int32_t) {}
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
void CoinBlockContent(int32_t) {}
void MultiCoinContent(int32_t) {}
void Gear1Item(int32_t) {}
void Gear2Item(int32_t) {}
void StarItem(int32_t) {}
void HeartMushroom(int32_t) {}
void BigHeartItem(int32_t) {}
void HiddenCoinContent(int32_t) {}
void HiddenHeartContent(int32_t) {}
void HiddenOneUpContent(int32_t) {}
void OneUpItem(int32_t) {}
void AfterImageJumpItem(int32_t) {}
void GrenadeItem(int32_t) {}
void GrenadePackItem(int32_t) {}
void PoisonMushroom(int32_t) {}
void CharChangeItem(int32_t, int32_t) {}
void Gear3Item(int32_t) {}
void ClockItem(int32_t) {}
void DeadlyMushroom(int32_t) {}
void GaugeRefillItem(int32_t) {}
void StompItem(int32_t) {}
void Permanent1Item(int32_t) {}
void Permanent2Item(int32_t) {}
void HorizontalLift(int32_t) {}
void VerticalLift(int32_t) {}
void CircleLiftB(int32_t) {}
void CircleLiftA(int32_t) {}
void FallingLift(int32_t) {}
void FallingLiftDelayed(int32_t) {}
void CrusherBlock(int32_t) {}
void SpringBoard(int32_t) {}
void RailCart(int32_t) {}
void FireBarCcw(int32_t) {}
void FireBarCw(int32_t) {}
void BlockBumpObject(int32_t) {}
void MissionGateLock(int32_t) {}
void DarknessObject(int32_t) {}
void ItemReturnTimer(int32_t, int32_t) {}
void BumpFromBelow(int32_t, int32_t) {}
