// Cost of one whole stage frame (the driver's update and the stage draw, headless) on the largest
// sample stage, the same with both enemy pools full (and their steps alone), and of the map-chip
// scan alone on the largest stage the format allows.
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/data/game_state.h"
#include "shell/data/keys.h"
#include "shell/data/map_codes.h"
#include "shell/data/stage_file.h"
#include "shell/runner_support.h"
#include "shell/stage_driver.h"
#include "world/map_scan.h"
#include "world/stage_draw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// The sample stage with the most screens (3 across, 2 down), past its READY countdown.
int EnterLargestSampleStage() {
    StartGameIn(ORV_GAME_DIR);
    int best = 1;
    int bestScreens = 0;
    for (int n = 1; n <= 10; ++n) {
        char name[32];
        StageFileName(n, name, sizeof name);
        if (LoadStageFile(name, n) != 0) continue;
        const int screens = Stages[n].MapchipNum * Stages[n].MapsetYNum;
        if (screens > bestScreens) {
            bestScreens = screens;
            best = n;
        }
    }
    if (EnterStageDirectly(best, 0) != 0) std::fprintf(stderr, "bench_stage: stage %d did not start\n", best);
    std::memset(KeyStates, 0, sizeof KeyStates);
    for (int i = 0; i < 80; ++i) UpdateStage(GameState.StageNo);
    return best;
}

void BM_StageFrameLargestSampleStage(benchmark::State& state) {
    const int stage = EnterLargestSampleStage();
    SetDrawScreen(DX_SCREEN_BACK);
    for (auto _ : state) {
        UpdateStage(stage);
        DrawStageScene(stage);
        if (GameState.Scene != SceneStage || Player.Hp <= 0) {
            state.PauseTiming();
            EnterLargestSampleStage();
            state.ResumeTiming();
        }
    }
    state.SetLabel("stage " + std::to_string(stage));
}
BENCHMARK(BM_StageFrameLargestSampleStage)->Unit(benchmark::kMicrosecond);

// Every free enemy slot gets one of the contact kinds somewhere over the view, every free shot
// slot an aimed shot; the player keeps its hit points.
void FillEnemyPools() {
    static constexpr int32_t Kinds[] = {EnemyKindWalker, EnemyKindLedgeWalker,  EnemyKindCrawler,
                                        EnemyKindHopper, EnemyKindVerticalSine, EnemyKindHorizontalSine,
                                        EnemyKindChaser, EnemyKindSpikedWalker, EnemyKindRoller};
    for (int i = 0; i < EnemyPoolSize; ++i) {
        if (Enemies[i].Active) continue;
        InitEnemy(i, -1, -1, Kinds[i % std::size(Kinds)]);
        Enemies[i].X = ScrollX + 16 + 12 * i;
        Enemies[i].Y = ScrollY + 64 + (i % 6) * 48;
        Enemies[i].HomeCol = static_cast<int32_t>(Enemies[i].X) / 32;
    }
    for (int i = 0; i < EnemyShotPoolSize; ++i) {
        CMovableObject& s = EnemyShots[i];
        if (s.Active) continue;
        InitEnemyShot(i, ShotKindAimed);
        s.X = ScrollX + 6 * i;
        s.Y = ScrollY + 32 + (i % 10) * 40;
        s.Angle = 0.1 * i;
        s.SetHitRect(-12, 12, -12, 12);
    }
    Player.Hp = 3;
}

void BM_StageFrameFiftyEnemiesAndAHundredShots(benchmark::State& state) {
    const int stage = EnterLargestSampleStage();
    SetDrawScreen(DX_SCREEN_BACK);
    for (auto _ : state) {
        FillEnemyPools();
        UpdateStage(stage);
        DrawStageScene(stage);
        if (GameState.Scene != SceneStage) {
            state.PauseTiming();
            EnterLargestSampleStage();
            state.ResumeTiming();
        }
    }
    state.SetLabel("stage " + std::to_string(stage));
}
BENCHMARK(BM_StageFrameFiftyEnemiesAndAHundredShots)->Unit(benchmark::kMicrosecond);

// The enemy and shot steps alone with both pools full (no player, no scan, no drawing).
void BM_EnemyStepsFiftyEnemiesAndAHundredShots(benchmark::State& state) {
    EnterLargestSampleStage();
    for (auto _ : state) {
        FillEnemyPools();
        UpdateEnemies();
        UpdateEnemyShots();
        GameState.FrameCount++;
    }
}
BENCHMARK(BM_EnemyStepsFiftyEnemiesAndAHundredShots)->Unit(benchmark::kMicrosecond);

// 10 x 10 screens (300 x 300 cells) of map chips: the scan visits all of them every frame.
void BM_ScanFullSizeStage(benchmark::State& state) {
    StartGameIn(ORV_GAME_DIR);
    constexpr int stage = 40;
    std::memset(MapCodes, 0, sizeof MapCodes);
    for (int sr = 0; sr < MapScreenRows; ++sr)
        for (int sc = 0; sc < MapScreenCols; ++sc)
            for (int r = 0; r < MapScreenCells; ++r)
                for (int c = 0; c < MapScreenCells; ++c) {
                    int code = 0;
                    if (r >= 26)
                        code = 2;
                    else if (r == 20 && c % 4 == 0)
                        code = 60 + c % 7;
                    else if (r == 25 && c % 9 == 0)
                        code = 84;
                    else if (r == 15 && c % 3 == 0)
                        code = 70;
                    MapCodes[sr][sc][r][c] = code;
                }
    MapCodes[9][0][25][3] = MapPlayerStart;
    Stages[stage].MapchipNum = 10;
    Stages[stage].MapsetYNum = 10;
    GameState.StageNo = stage;
    StartStage();
    for (auto _ : state) ScanMapChips(MapCodes);
}
BENCHMARK(BM_ScanFullSizeStage)->Unit(benchmark::kMicrosecond);

} // namespace
