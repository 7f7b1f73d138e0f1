// The high score over the ways back from a stage, played through the real main loop: a run that
// ends (the stage clear's T) raises it, a run abandoned from the pause or by the menu's Reset is
// forfeited and leaves it where it was.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "data/game_state.h"
#include "data/keys.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "shell/runner_support.h"
#include "shell/screens/menu.h"

namespace {

// From frame At of the run on, exactly these keys are held (as in a key file of the runner).
struct KeyLine {
    int At;
    std::vector<int> Keys;
};

// The fixture game's stage 1: three coins (5 points each) a few steps right of the start, and
// the goal star further on.
class CoinRow : public ::testing::Test {
  protected:
    void SetUp() override {
        StartGameIn(ORV_FIXTURES "/coin_row");
        ASSERT_EQ(EnterStageDirectly(1, 0), 0);
        ReleaseKeys();
        Frame = 0;
    }
    void TearDown() override { ReleaseKeys(); }

    // Runs the run on up to frame `until`, holding the keys of the latest line reached.
    void Play(std::initializer_list<KeyLine> script, int until) {
        for (; Frame < until; ++Frame) {
            for (const KeyLine& line : script) {
                if (line.At != Frame) continue;
                ReleaseKeys();
                for (int key : line.Keys) PlatformSetInjectedKey(key, 1);
            }
            RunFrames(1);
        }
    }
    // Right from frame 80, over the three coins, into the pause at frame 150.
    void CollectCoinsAndPause() {
        Play({{.At = 80, .Keys = {KeyArrowRight}}, {.At = 150, .Keys = {KeyS}}}, 155);
        ASSERT_EQ(GameState.Scene, SceneStage);
        ASSERT_EQ(GameState.Paused, 1);
        ASSERT_EQ(GameState.Coins, 3);
        ASSERT_EQ(GameState.Score, 15);
    }

    int Frame = 0;
};

TEST_F(CoinRow, PauseThenTForfeitsTheRunAndLeavesTheHighScore) {
    CollectCoinsAndPause();
    Play({{.At = 160, .Keys = {KeyT}}}, 170);
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.Coins, 0);
    EXPECT_EQ(GameState.HighScore, 0);
}

TEST_F(CoinRow, TheMenusResetForfeitsTheRunAndLeavesTheHighScore) {
    GameState.HighScore = 12; // an earlier game's best, below this run's 15
    CollectCoinsAndPause();
    EXPECT_EQ(MenuCommand(CommandReset), 0);
    RunFrames(2);
    EXPECT_EQ(GameState.Scene, SceneTitle);
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.HighScore, 12);
}

TEST_F(CoinRow, TheStageClearsTRaisesTheHighScoreToTheRunsScore) {
    // Right all the way to the goal star: the coins, the goal's 500 and the seconds left.
    Play({{.At = 80, .Keys = {KeyArrowRight}}}, 400);
    ASSERT_EQ(GameState.Scene, SceneStageClear);
    const int score = GameState.Score;
    ASSERT_GT(score, 500);
    Play({{.At = 400, .Keys = {KeyT}}}, 410);
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.HighScore, score);
}

} // namespace
