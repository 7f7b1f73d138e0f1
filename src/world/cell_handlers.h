// Cell gimmicks: the handlers of the map cells that live only in the cell map, and the dispatch
// by GimmickKind that the map-chip scan calls for every gimmick cell in its window.
#pragma once

#include <cstdint>

// The kind passed to RunCellHandler. Kinds without a name here do nothing.
enum GimmickKind : int32_t {
    GimmickCoin = 0,
    GimmickGoalStar = 1,
    GimmickCheckpoint = 2,
    GimmickHeart = 3,
    GimmickPSwitch = 4,
    GimmickRedCoin = 5,
    GimmickRedCoinGoal = 6,
    GimmickBlueCoin = 7,
    GimmickRefill = 9,
    GimmickWater = 10,
    GimmickDeadlyB = 11,
    GimmickDeadlyA = 12,
    GimmickLadderMaker = 14,
    GimmickWindLeft = 15,
    GimmickWindRight = 16,
    GimmickMissionGate1 = 17,
    GimmickMissionGate2 = 18,
    GimmickWarpA = 19,
    GimmickWarpB = 20,
    GimmickDoorA = 21,
    GimmickDoorB = 22,
    GimmickFlicker = 23,
    GimmickSign1 = 24, // .. 29 GimmickSign6
    GimmickSpark = 30,
    GimmickElectricBarH = 31,
    GimmickElectricBarV = 32,
    GimmickLauncher = 33,
    GimmickIce = 100,
    GimmickBrick = 101,
    GimmickCannon = 102,
    GimmickConveyorB = 103,
    GimmickConveyorA = 104,
    GimmickStopper = 105,
    GimmickCharGate0 = 106, // .. 115 GimmickCharGate9
    GimmickPipeDown1 = 118,
    GimmickPipeDown2 = 119,
    GimmickPipeDown3 = 120,
    GimmickPipeDown4 = 121,
    GimmickStagePipe1 = 122,
    GimmickStagePipe2 = 123,
    GimmickStagePipe3 = 124,
    GimmickStagePipe4 = 125,
    GimmickPipeRight1 = 126,
    GimmickPipeRight2 = 127,
    GimmickPipeRight3 = 128,
    GimmickPipeLeft1 = 129,
    GimmickPipeRight4 = 130,
    GimmickPipeLeft2 = 131,
    GimmickKeyhole0 = 132,   // .. 134 GimmickKeyhole2
    GimmickCharItem0 = 1000, // .. 1009 GimmickCharItem9
    GimmickOptionItem = 1010,
    GimmickKey0 = 1011, // .. 1013 GimmickKey2
};

// Runs the handler of `kind` for cell (row, col). The coin and brick kinds swap while the P-switch's
// block-coin timer runs.
void RunCellHandler(int32_t row, int32_t col, int32_t kind);

// ---- The cell handlers, each called with the cell's row and column first ----------------------

// Collectibles and goals.
void CoinCell(int32_t row, int32_t col);
void GoalStar(int32_t row, int32_t col);
void CheckpointFlag(int32_t row, int32_t col);
void HeartCell(int32_t row, int32_t col);
void PSwitch(int32_t row, int32_t col);
void RedCoinCell(int32_t row, int32_t col);
void RedCoinGoalStar(int32_t row, int32_t col);
void BlueCoinCell(int32_t row, int32_t col);
void GaugeRefillCell(int32_t row, int32_t col);
void CharChangeCell(int32_t row, int32_t col, int32_t character);
void OptionCell(int32_t row, int32_t col);
void KeyCell(int32_t row, int32_t col, int32_t colour);

// The frame at which a goal star was touched, 0 while no goal is pending. Stage start clears both,
// so a goal left pending by the pause menu cannot end the next stage.
extern int32_t GoalStarTime;
extern int32_t RedCoinGoalTime;

// Blocks.
void BrickBlock(int32_t row, int32_t col);

// Water, hazards and special floors.
void WaterCell(int32_t row, int32_t col);
void DeadlyCellB(int32_t row, int32_t col);
void DeadlyCellA(int32_t row, int32_t col);
void WindLeft(int32_t row, int32_t col);
void WindRight(int32_t row, int32_t col);
void IceFloor(int32_t row, int32_t col);
void ConveyorB(int32_t row, int32_t col);
void ConveyorA(int32_t row, int32_t col);
void StopperFloor(int32_t row, int32_t col);

// Doors, warps and pipes.
void WarpCell(int32_t row, int32_t col, int32_t code);
void DoorCell(int32_t row, int32_t col, int32_t targetCode);
void PipeDownCell(int32_t row, int32_t col, int32_t code);
// A stage pipe hands its destination to RequestStageFromPipe: the new stage's file is read at the end
// of the frame, not while the scan still walks the old map.
void StagePipeCell(int32_t row, int32_t col, int32_t pipe);
// The stage a stage pipe asked for, 0 none. The stage timers read its file, set GameState.StageNo and
// start it at the end of the frame, once nothing of the frame reads the old map any more; the caller
// sets RestartX, RestartY, CheckpointReached and StageEntryMode (EntryPipe) as usual. A stage outside
// 1..40 is taken as 1.
extern int32_t PendingPipeStage;
void RequestStageFromPipe(int32_t stage);
void PipeRightCell(int32_t row, int32_t col, int32_t partnerCode);
void PipeLeftCell(int32_t row, int32_t col, int32_t partnerCode);

// Mission gates and keyholes.
void MissionGateCell(int32_t row, int32_t col, int32_t gate, int32_t exitCode);
void KeyholeBlock(int32_t row, int32_t col, int32_t colour);

// Cannon, launcher, sparks and electric bars.
void CannonCell(int32_t row, int32_t col);
void EnemyLauncherCell(int32_t row, int32_t col, int32_t enemyKind);
void SparkBlock(int32_t row, int32_t col);
void ElectricBarHorizontal(int32_t row, int32_t col);
void ElectricBarVertical(int32_t row, int32_t col);

// Darkness, signboards, ladders and character gates.
void SpawnDarknessObject(int32_t row, int32_t col);
void SignboardCell(int32_t row, int32_t col, int32_t sign);
void LadderCell(int32_t row, int32_t col);
void CharacterGateCell(int32_t row, int32_t col, int32_t character);
