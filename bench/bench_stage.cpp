// Cost of one whole stage frame (the driver's update, the stage draw and the flip, headless) on
// every sample stage, the same with both enemy pools full, plain and dimmed (and their steps
// alone), and of the map-chip scan alone on the largest stage the format allows.
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "shell/stage_driver.h"
#include "world/map_scan.h"
#include "world/stage_draw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Every frame below ends as the game's own does: cleared before, flipped after, so the renderer
// carries out what was drawn and nothing piles up unpresented.
void StageFrame(int stage) {
    ClearDrawScreen();
    UpdateStage(stage);
    DrawStageScene(stage);
    ScreenFlip();
}

// Sample stage n, past its READY countdown; false when the folder has no such stage.
bool EnterSampleStage(int n) {
    StartGameIn(ORV_GAME_DIR);
    char name[32];
    StageFileName(n, name, sizeof name);
    if (LoadStageFile(name, n) != 0 || EnterStageDirectly(n, 0) != 0) return false;
    SetDrawScreen(ScreenBack);
    std::memset(KeyStates, 0, sizeof KeyStates);
    for (int i = 0; i < 80; ++i) StageFrame(n);
    return true;
}

// The sample stage with the most screens.
int LargestSampleStage() {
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
    return best;
}

// The player standing at the start of each sample stage; the stage starts again when the player
// is caught, so every frame measured is a stage frame.
void BM_StageFrameSampleStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    if (!EnterSampleStage(stage)) {
        state.SkipWithError("no such sample stage");
        return;
    }
    for (auto _ : state) {
        StageFrame(stage);
        if (GameState.Scene != SceneStage || Player.Hp <= 0) {
            state.PauseTiming();
            EnterSampleStage(stage);
            state.ResumeTiming();
        }
    }
    state.SetLabel("stage " + std::to_string(stage));
}
BENCHMARK(BM_StageFrameSampleStage)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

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

// The busy frame: the largest sample stage with both pools full, plain (0) and dimmed to a
// [BRIGHT] of 60 (1), which darkens every tile and sprite drawn.
void BM_StageFrameFiftyEnemiesAndAHundredShots(benchmark::State& state) {
    const int stage = LargestSampleStage();
    const bool dimmed = state.range(0) != 0;
    auto enter = [&] {
        EnterSampleStage(stage);
        if (dimmed) Stages[stage].Bright = 60;
    };
    enter();
    for (auto _ : state) {
        FillEnemyPools();
        StageFrame(stage);
        if (GameState.Scene != SceneStage) {
            state.PauseTiming();
            enter();
            state.ResumeTiming();
        }
    }
    state.SetLabel("stage " + std::to_string(stage) + (dimmed ? ", dimmed" : ""));
}
BENCHMARK(BM_StageFrameFiftyEnemiesAndAHundredShots)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The enemy and shot steps alone with both pools full (no player, no scan, no drawing).
void BM_EnemyStepsFiftyEnemiesAndAHundredShots(benchmark::State& state) {
    EnterSampleStage(LargestSampleStage());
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
