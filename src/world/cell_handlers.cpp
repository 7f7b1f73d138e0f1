// Dispatch of cell gimmicks by kind. Three dense tables cover the three kind ranges; a kind outside
// them, or a hole inside them, does nothing.
#include "world/cell_handlers.h"

#include "data/game_state.h"
#include "data/kinds.h"
#include "data/stage_file.h"

#include <array>
#include <cstddef>

// 0 means no stage is waiting. RequestStageFromPipe is the only writer here, and it always stores
// a value of at least 1, so any nonzero value is a real request.
int32_t PendingPipeStage = 0;

namespace {

using CellHandler = void (*)(int32_t row, int32_t col);

// Handler for kind 0. Any nonzero BlockCoinTimer counts as the swap running. Once the timer is 0
// again, CoinCell's first step turns a CellSolid cell back into CellItem, so the coin is live
// again.
void CoinOrBrick(int32_t row, int32_t col) {
    // While the P-switch swap runs, coins are bricks.
    if (GameState.BlockCoinTimer != 0)
        BrickBlock(row, col);
    else
        CoinCell(row, col);
}

// Handler for kind 101, the mirror of CoinOrBrick. During the swap the brick cell goes through
// CoinCell, whose CoinFromBrick turns a CellSolid cell into a takeable CellItem.
void BrickOrCoin(int32_t row, int32_t col) {
    if (GameState.BlockCoinTimer != 0)
        CoinCell(row, col);
    else
        BrickBlock(row, col);
}

// The launcher cell throws walkers.
void WalkerLauncher(int32_t row, int32_t col) {
    // Fixes the enemy kind so the launcher fits the two-argument CellHandler signature the tables
    // hold.
    EnemyLauncherCell(row, col, EnemyKindWalker);
}

// Kinds 0..33.
constexpr std::array<CellHandler, 34> LowHandlers = {
    CoinOrBrick,                                                  // 0
    GoalStar,                                                     // 1
    CheckpointFlag,                                               // 2
    HeartCell,                                                    // 3
    PSwitch,                                                      // 4
    RedCoinCell,                                                  // 5
    RedCoinGoalStar,                                              // 6
    BlueCoinCell,                                                 // 7
    nullptr,                                                      // 8
    GaugeRefillCell,                                              // 9
    WaterCell,                                                    // 10
    DeadlyCellB,                                                  // 11
    DeadlyCellA,                                                  // 12
    nullptr,                                                      // 13
    LadderCell,                                                   // 14
    WindLeft,                                                     // 15
    WindRight,                                                    // 16
    [](int32_t r, int32_t c) { MissionGateCell(r, c, 0, 1079); }, // 17
    [](int32_t r, int32_t c) { MissionGateCell(r, c, 1, 1081); }, // 18
    [](int32_t r, int32_t c) { WarpCell(r, c, 1082); },           // 19
    [](int32_t r, int32_t c) { WarpCell(r, c, 1083); },           // 20
    [](int32_t r, int32_t c) { DoorCell(r, c, 1085); },           // 21
    [](int32_t r, int32_t c) { DoorCell(r, c, 1087); },           // 22
    SpawnDarknessObject,                                          // 23
    [](int32_t r, int32_t c) { SignboardCell(r, c, 0); },         // 24
    [](int32_t r, int32_t c) { SignboardCell(r, c, 1); },         // 25
    [](int32_t r, int32_t c) { SignboardCell(r, c, 2); },         // 26
    [](int32_t r, int32_t c) { SignboardCell(r, c, 3); },         // 27
    [](int32_t r, int32_t c) { SignboardCell(r, c, 4); },         // 28
    [](int32_t r, int32_t c) { SignboardCell(r, c, 5); },         // 29
    SparkBlock,                                                   // 30
    ElectricBarHorizontal,                                        // 31
    ElectricBarVertical,                                          // 32
    WalkerLauncher,                                               // 33
};

// Kinds 100..134.
constexpr std::array<CellHandler, 35> BlockHandlers = {
    IceFloor,                                                 // 100
    BrickOrCoin,                                              // 101
    CannonCell,                                               // 102
    ConveyorB,                                                // 103
    ConveyorA,                                                // 104
    StopperFloor,                                             // 105
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 0); }, // 106
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 1); }, // 107
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 2); }, // 108
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 3); }, // 109
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 4); }, // 110
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 5); }, // 111
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 6); }, // 112
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 7); }, // 113
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 8); }, // 114
    [](int32_t r, int32_t c) { CharacterGateCell(r, c, 9); }, // 115
    nullptr,                                                  // 116
    nullptr,                                                  // 117
    [](int32_t r, int32_t c) { PipeDownCell(r, c, -6); },     // 118
    [](int32_t r, int32_t c) { PipeDownCell(r, c, -7); },     // 119
    [](int32_t r, int32_t c) { PipeDownCell(r, c, -8); },     // 120
    [](int32_t r, int32_t c) { PipeDownCell(r, c, -9); },     // 121
    [](int32_t r, int32_t c) { StagePipeCell(r, c, 0); },     // 122
    [](int32_t r, int32_t c) { StagePipeCell(r, c, 1); },     // 123
    [](int32_t r, int32_t c) { StagePipeCell(r, c, 2); },     // 124
    [](int32_t r, int32_t c) { StagePipeCell(r, c, 3); },     // 125
    [](int32_t r, int32_t c) { PipeRightCell(r, c, 1013); },  // 126
    [](int32_t r, int32_t c) { PipeRightCell(r, c, 1016); },  // 127
    [](int32_t r, int32_t c) { PipeRightCell(r, c, 1019); },  // 128
    [](int32_t r, int32_t c) { PipeLeftCell(r, c, 1017); },   // 129
    [](int32_t r, int32_t c) { PipeRightCell(r, c, 1022); },  // 130
    [](int32_t r, int32_t c) { PipeLeftCell(r, c, 1020); },   // 131
    [](int32_t r, int32_t c) { KeyholeBlock(r, c, 0); },      // 132
    [](int32_t r, int32_t c) { KeyholeBlock(r, c, 1); },      // 133
    [](int32_t r, int32_t c) { KeyholeBlock(r, c, 2); },      // 134
};

// Kinds 1000..1013.
constexpr std::array<CellHandler, 14> ItemHandlers = {
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 0); }, // 1000
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 1); }, // 1001
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 2); }, // 1002
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 3); }, // 1003
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 4); }, // 1004
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 5); }, // 1005
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 6); }, // 1006
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 7); }, // 1007
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 8); }, // 1008
    [](int32_t r, int32_t c) { CharChangeCell(r, c, 9); }, // 1009
    OptionCell,                                            // 1010
    [](int32_t r, int32_t c) { KeyCell(r, c, 0); },        // 1011
    [](int32_t r, int32_t c) { KeyCell(r, c, 1); },        // 1012
    [](int32_t r, int32_t c) { KeyCell(r, c, 2); },        // 1013
};

// Maps a kind to its table slot as kind - first and answers nullptr outside the table. The lambdas
// in the tables capture nothing, so they convert to plain function pointers and the tables can
// stay constexpr. Example: kind 118 in BlockHandlers (first 100) gives index 18, which is
// PipeDownCell with -6; kind 116 gives index 16, which is a hole (nullptr).
template <std::size_t N>
CellHandler Lookup(const std::array<CellHandler, N>& table, int32_t first, int32_t kind) {
    // This cannot overflow for any caller here. Kinds below 100 subtract 0, kinds 100..999
    // subtract 100, and only kinds of at least 1000 subtract 1000.
    int32_t i = kind - first;
    // A negative index, such as a negative kind against LowHandlers, fails i >= 0 and gives
    // nullptr instead of reading before the array.
    return (i >= 0 && i < static_cast<int32_t>(N)) ? table[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace

// The kind picks its range by thresholds alone: below 100 goes to LowHandlers, 100..999 to
// BlockHandlers, 1000 and above to ItemHandlers. The table then decides. Example: kind 50 gives
// index 50, which is not below 34, so nothing runs; kind 500 gives index 400, nothing; kind 1014
// gives index 14, nothing.
void RunCellHandler(int32_t row, int32_t col, int32_t kind) {
    CellHandler h = nullptr;
    if (kind < 100)
        h = Lookup(LowHandlers, 0, kind);
    else if (kind < 1000)
        h = Lookup(BlockHandlers, 100, kind);
    else
        h = Lookup(ItemHandlers, 1000, kind);
    // Holes (8, 13, 116, 117) and out-of-range kinds both end here as nullptr and call nothing.
    if (h) h(row, col);
}

// Only records the request; the stage itself is not touched here.
void RequestStageFromPipe(int32_t stage) {
    // Any stage outside 1..StageCount becomes 1. Example: 0 or StageCount + 1 both store 1.
    PendingPipeStage = (stage >= 1 && stage <= StageCount) ? stage : 1;
}
