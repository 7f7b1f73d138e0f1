// Cost of the collision probes and of one full draw-list frame.
#include "data/game_state.h"
#include "data/resources.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world_fixture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
// A 6-screen stage with a floor, blocks, slopes, platforms and water.
void BusyStage() {
    // Builds 180 columns, six screens at 30 cells each, on a floor along row 20. Every 12 columns
    // row 19 gets a slope up, a block and a slope down, a small hill. Every ninth column has a
    // platform on row 15, and columns 0 to 2 of every 17 have water on row 18.
    ResetWorld(6, 1);
    for (int col = 0; col < 180; col++) {
        SetCell(20, col, CellSolid);
        if (col % 12 == 3) SetCell(19, col, CellSlopeUp);
        if (col % 12 == 4) SetCell(19, col, CellSolid);
        if (col % 12 == 5) SetCell(19, col, CellSlopeDown);
        if (col % 9 == 0) SetCell(15, col, CellPlatform);
        if (col % 17 < 3) SetCell(18, col, CellWater);
    }
}

// A zero-initialised enemy with a fixed hit rectangle at (x, y); the probes and moves below read
// only its position and that rectangle.
CEnemy Walker(double x, double y) {
    CEnemy a{};
    a.SetHitRect(8, 24, 2, 32);
    a.X = x;
    a.Y = y;
    return a;
}

void BM_ProbesAllFourDirections(benchmark::State& state) {
    BusyStage();
    CEnemy a = Walker(0, 576);
    int i = 0;
    for (auto _ : state) {
        // X advances 7 pixels per iteration and wraps at 5600, inside the 5760 pixels of 180 cells
        // of 32, so the probes sweep floor, hills, platforms and water in turn; for example, i =
        // 801 gives X = 7.
        a.X = (i * 7) % 5600;
        a.Y = 576;
        // DoNotOptimize keeps each probe's answer, so the compiler cannot drop a call whose result
        // goes unused.
        benchmark::DoNotOptimize(a.CanMoveDown(4));
        benchmark::DoNotOptimize(a.CanMoveUp(4));
        benchmark::DoNotOptimize(a.CanMoveRight(3));
        benchmark::DoNotOptimize(a.CanMoveLeft(3));
        i++;
    }
    // Each iteration makes four probes, so the reported rate counts single probes.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ProbesAllFourDirections);

// A walker's frame: one step sideways and one fall step, slopes and creeping included.
void BM_WalkerFrame(benchmark::State& state) {
    BusyStage();
    CEnemy a = Walker(40, 500);
    double dir = 1;
    for (auto _ : state) {
        // A move that answers false turns the walker round, so it paces between obstacles.
        if (dir > 0 ? !a.MoveRight(2.3) : !a.MoveLeft(2.3)) dir = -dir;
        a.MoveDown(3.7);
        // It also turns near either end of the stage.
        if (a.X > 5500 || a.X < 20) dir = -dir;
        // A walker that fell through water or off an edge is put back at 500, so every frame stays
        // over the cells.
        if (a.Y > 900) a.Y = 500;
    }
}
BENCHMARK(BM_WalkerFrame);

void BM_DrawListFillAndClear(benchmark::State& state) {
    ResetWorld(6, 1);
    const int32_t img[4] = {0, 1, 2, 3};
    for (auto _ : state) {
        // Clearing before each fill keeps the list at or under DrawListCapacity, and the time
        // includes the clear.
        StageDrawList.Clear();
        for (int i = 0; i < DrawListCapacity; i++)
            AddSprites(StageDrawList, (i % 180) * 32.0, (i / 180) * 32.0, 1 + i % 9, DrawBlock, 2, 2, img);
        // Reading Count keeps the fill from being optimised away.
        benchmark::DoNotOptimize(StageDrawList.Count);
    }
}
BENCHMARK(BM_DrawListFillAndClear);

// 2280 entries spread over the whole stage (most outside the screen), painted layer by layer.
void BM_DrawListFullFrame(benchmark::State& state) {
    // The headless platform must be up before any draw screen or picture call.
    EnsureHeadlessPlatform();
    SetDrawScreen(ScreenBack);
    ResetWorld(6, 1);
    // Cells start at -1 so that a failed cut leaves block images of -1, not stale handles.
    int tiles[3] = {-1, -1, -1};
    std::string path = std::string(ORV_FIXTURES) + "/world/tiles.png";
    LoadDivGraph(path.c_str(), 3, 3, 1, 32, 32, tiles);
    // The 100 block images cycle through the three 32 x 32 cells of the fixture sheet.
    for (int i = 0; i < 100; i++) SheetImages.Block[i] = tiles[i % 3];
    // The view starts 1000 pixels in, so the entries at the left edge and those past the screen
    // fall outside it.
    ScrollX = 1000;
    StageDrawList.Clear();
    // Entries are filled once, outside the timed loop; rows wrap at 15, so y stays below 480.
    for (int i = 0; i < DrawListCapacity; i++) {
        const int32_t img[1] = {i % 3};
        AddSprites(StageDrawList, (i % 180) * 32.0, ((i / 180) % 15) * 32.0, 1 + i % 9, DrawBlock, 1, 1, img);
    }
    for (auto _ : state) {
        // Every layer from 1 to DrawLayerCount is painted, as a frame does; the entries use layers
        // 1 to 9.
        for (int layer = 1; layer <= DrawLayerCount; layer++) StageDrawList.DrawLayer(layer);
    }
    // The rate is per entry painted.
    state.SetItemsProcessed(state.iterations() * DrawListCapacity);
}
BENCHMARK(BM_DrawListFullFrame);
} // namespace
