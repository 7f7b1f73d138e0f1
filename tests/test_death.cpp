// The death flow played through the real main loop: the fall into a pit, the death jump, the
// dead-state timer and its prompts, the retry with one life less, the new game on T, the game over
// with its odd timer steps, and the music left playing afterwards.
#include <gtest/gtest.h>

#include "game_harness.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "shell/screens/death_flow.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int StageBottom = 960; // one screen down
constexpr int ReadyFrames = 75;

bool Playing(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

// The fixture game's stage 1: ground with a pit at columns 10..12 (x 320..415), entered with
// character 0 and past its READY countdown.
class DeathFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        StartGameIn(ORV_FIXTURES "/hud");
        ScreenWidth = 640;
        ScreenHeight = 480;
        ASSERT_EQ(EnterStageDirectly(1, 0), 0);
        ReleaseKeys();
        RunFrames(ReadyFrames + 2);
        ASSERT_EQ(GameState.Scene, SceneStage);
        ASSERT_EQ(GameState.Ready, 0);
        ASSERT_GT(Player.Hp, 0);
    }
    void TearDown() override {
        ReleaseKeys();
        StopAllMusicNow();
        StopSoundMem(SeHandles[SeGameover]);
    }

    // Puts the player over the pit and runs frames until the first dead frame has run (the death
    // flow sets Hp to 0 there); answers the frames it took, or -1.
    int FallIntoPit() {
        Player.X = 352;
        Player.VX = 0;
        for (int i = 1; i <= 300; ++i) {
            RunFrames(1);
            if (Player.Hp == 0) return i;
        }
        return -1;
    }
};

TEST(DeathJump, StepsFollowTheNinetySixPixelArc) {
    // (int)(t * 0.2451675 - sqrt(47.07216)), truncated toward zero.
    const int t[] = {0, 1, 5, 10, 27, 28, 29, 40, 56};
    const int step[] = {-6, -6, -5, -4, 0, 0, 0, 2, 6};
    for (size_t i = 0; i < std::size(t); ++i) EXPECT_EQ(DeathJumpStep(t[i]), step[i]) << "t " << t[i];
}

TEST_F(DeathFlow, FallIntoAPitGoesStraightToTheDeadStateAndEnterRetriesWithALifeLess) {
    const int lives = GameState.Lives;
    ASSERT_GT(FallIntoPit(), 0);
    // No death jump for a fall out of the stage: the player stays below the bottom.
    EXPECT_GE(Player.Y, StageBottom);
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(Player.Control, -1);
    EXPECT_EQ(GameState.GameOverTimer, 1);
    const double y = Player.Y;

    // The timer counts one a frame; Enter held is refused until it reaches 10.
    HoldKeys({KeyEnter});
    for (int timer = 2; timer <= 9; ++timer) {
        RunFrames(1);
        ASSERT_EQ(GameState.Scene, SceneStage) << "timer " << timer;
        EXPECT_EQ(GameState.GameOverTimer, timer);
        EXPECT_EQ(Player.Y, y);
    }
    RunFrames(1);
    EXPECT_EQ(GameState.Scene, SceneCharSelect);
    EXPECT_EQ(GameState.Lives, lives - 1);
    EXPECT_EQ(GameState.GameOverTimer, 0);
    EXPECT_TRUE(Playing(BgmHandles[BgmCharSelect]));

    // The character select restarts the stage with a fresh player.
    ReleaseKeys();
    RunFrames(2);
    PressKey(KeyEnter);
    EXPECT_EQ(GameState.Scene, SceneStage);
    EXPECT_GT(Player.Hp, 0);
    EXPECT_EQ(GameState.Lives, lives - 1);
}

TEST_F(DeathFlow, DeathJumpRisesAndFallsUntilBelowTheScreen) {
    Player.Hp = 0;
    Player.JumpTime = 0;
    Player.Y = 800;
    std::vector<double> ys{Player.Y};
    int frames = 0;
    while (GameState.GameOverTimer == 0 && frames < 200) {
        RunFrames(1);
        ys.push_back(Player.Y);
        ++frames;
    }
    ASSERT_LT(frames, 200);
    for (size_t t = 0; t + 1 < ys.size(); ++t)
        EXPECT_EQ(ys[t + 1] - ys[t], DeathJumpStep(static_cast<int>(t))) << "jump frame " << t;
    // Truncated steps: the rise falls a little short of the 96 pixels of the exact arc.
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 800 - 84);
    EXPECT_GE(Player.Y, ScrollY + ScreenHeight);
    EXPECT_EQ(GameState.GameOverTimer, 1);
}

// A crushed player waits 60 dead frames for the prompts, any other death 10; Z works on its press.
TEST_F(DeathFlow, PromptsTakeEffectAfterTheCauseDelay) {
    struct Case {
        int cause;
        int firstTimer;
    };
    for (const Case c : {Case{.cause = 1, .firstTimer = 60}, Case{.cause = 2, .firstTimer = 60},
                         Case{.cause = 0, .firstTimer = 10}}) {
        SetUp();
        Player.Hp = 0;
        Player.DeathCause = c.cause;
        Player.Y = StageBottom + 10;
        ReleaseKeys();
        RunFrames(c.firstTimer - 1);
        ASSERT_EQ(GameState.GameOverTimer, c.firstTimer - 1) << "cause " << c.cause;
        HoldKeys({KeyZ});
        RunFrames(1);
        EXPECT_EQ(GameState.Scene, SceneCharSelect) << "cause " << c.cause;
        ReleaseKeys();
        TearDown();
    }
}

TEST_F(DeathFlow, TAloneStartsANewGameAtTheStageSelect) {
    GameState.Score = 4321;
    GameState.HighScore = 100;
    GameState.Coins = 42;
    GameState.Lives = 2;
    ASSERT_GT(FallIntoPit(), 0);
    HoldKeys({KeyT});
    RunFrames(12);
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.Lives, GameConfig.InitialLife);
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.Coins, 0);
    EXPECT_EQ(GameState.HighScore, 4321);
    EXPECT_EQ(GameState.GameOverTimer, 0);
    EXPECT_EQ(GameState.StageEntryMode, EntryFresh);
    EXPECT_TRUE(Playing(BgmHandles[BgmMenu]));
}

// T and Enter together: the new game's lives less one, and only the character select's music.
TEST_F(DeathFlow, TAndEnterTogetherLeaveOnlyTheCharacterSelectMusic) {
    GameState.Score = 900;
    GameState.Lives = 3;
    ASSERT_GT(FallIntoPit(), 0);
    HoldKeys({KeyT, KeyEnter});
    RunFrames(12);
    EXPECT_EQ(GameState.Scene, SceneCharSelect);
    EXPECT_EQ(GameState.Lives, GameConfig.InitialLife - 1);
    EXPECT_EQ(GameState.HighScore, 900);
    EXPECT_TRUE(Playing(BgmHandles[BgmCharSelect]));
    EXPECT_FALSE(Playing(BgmHandles[BgmMenu]));
}

// Regression: a retry that spends the last life leaves the timer at 1, so the game over's timer
// runs 3, 5, 7, ... after each frame; the music starts in its fifth frame and T is taken from the
// 150th frame on.
TEST_F(DeathFlow, GameOverAfterTheLastLifeFollowsTheTimersOddSteps) {
    GameState.Lives = 1;
    ASSERT_GT(FallIntoPit(), 0);
    ReleaseKeys();
    RunFrames(10);
    HoldKeys({KeyZ});
    RunFrames(1);
    ASSERT_EQ(GameState.Scene, SceneCharSelect);
    EXPECT_EQ(GameState.Lives, 0);
    EXPECT_EQ(GameState.GameOverTimer, 1);
    ReleaseKeys();
    RunFrames(2);
    PressKey(KeyEnter);
    ASSERT_EQ(GameState.Scene, SceneStage);
    EXPECT_EQ(GameState.GameOverTimer, 1);
    RunFrames(ReadyFrames + 2);

    ASSERT_GT(FallIntoPit(), 0);
    EXPECT_EQ(GameState.GameOverTimer, 3);
    EXPECT_FALSE(Playing(BgmHandles[BgmGameOver]));
    for (int frame = 2; frame <= 4; ++frame) {
        RunFrames(1);
        EXPECT_EQ(GameState.GameOverTimer, 2 * frame + 1);
        EXPECT_FALSE(Playing(BgmHandles[BgmGameOver])) << "frame " << frame;
    }
    RunFrames(1);
    EXPECT_EQ(GameState.GameOverTimer, 11);
    EXPECT_TRUE(Playing(BgmHandles[BgmGameOver]));

    // T held all along is ignored while the text slides in.
    HoldKeys({KeyT});
    RunFrames(149 - 5);
    EXPECT_EQ(GameState.GameOverTimer, 299);
    EXPECT_EQ(GameState.Scene, SceneStage);
    RunFrames(1);
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.Lives, GameConfig.InitialLife);
    EXPECT_EQ(GameState.GameOverTimer, 0);
    EXPECT_FALSE(Playing(BgmHandles[BgmGameOver]));
    EXPECT_TRUE(Playing(BgmHandles[BgmMenu]));
}

// The game-over text slides down two pixels a frame and rests at y 240 once the timer is 300.
TEST_F(DeathFlow, GameOverTextSlidesInFromAboveTheScreen) {
    GameState.Lives = 0;
    ASSERT_GT(FallIntoPit(), 0);
    const uint32_t red = 0xFF0000; // GameoverTextColor: ColorRed
    auto redRows = [&](int* top, int* bottom) {
        *top = -1;
        *bottom = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 200; x < 440; ++x)
                if (PlatformGetPixel(x, y) == red) {
                    if (*top < 0) *top = y;
                    *bottom = y;
                    break;
                }
    };
    RunFrames(60); // timer 2 + 2 * 60
    const int timer = GameState.GameOverTimer;
    ASSERT_LT(timer, 300);
    int top = 0, bottom = 0;
    redRows(&top, &bottom);
    ASSERT_GE(top, 0);
    EXPECT_GE(top, timer - 60);
    EXPECT_LT(bottom, timer - 60 + 30);
    RunFrames(100);
    ASSERT_GE(GameState.GameOverTimer, 300);
    redRows(&top, &bottom);
    EXPECT_GE(top, 240);
    EXPECT_LT(bottom, 270);
}

// With the picture chosen (the sample game's own), the game over covers the stage and the status
// display with it, opaque, from its first frame; the two prompts come over it at a timer of 300.
TEST_F(DeathFlow, GameOverPictureCoversTheWholeScreen) {
    Options.DisplayFps = 0; // the frame rate is written over everything, the game over too
    GameConfig.UseGameoverImage = 1;
    GameConfig.FilenameGameover = LoadGraph(ORV_GAME_DIR "/Kv/img/gameover.png");
    ASSERT_NE(GameConfig.FilenameGameover, -1);
    GameState.Lives = 0;
    ASSERT_GT(FallIntoPit(), 0);
    // Draws the picture alone over the frame just shown: how many pixels (every fourth in both
    // directions) that changes, in all and at or below the row y0.
    auto changedByPicture = [&](int y0) {
        auto grid = [] {
            std::vector<uint32_t> pixels;
            for (int y = 0; y < 480; y += 4)
                for (int x = 0; x < 640; x += 4) pixels.push_back(PlatformGetPixel(x, y));
            return pixels;
        };
        const std::vector<uint32_t> frame = grid();
        DrawGraph(0, 0, GameConfig.FilenameGameover, 0);
        const std::vector<uint32_t> picture = grid();
        int changed = 0, below = 0;
        for (size_t i = 0; i < frame.size(); ++i)
            if (frame[i] != picture[i]) {
                ++changed;
                below += static_cast<int>(i / 160) * 4 >= y0;
            }
        return std::make_pair(changed, below);
    };
    RunFrames(2);
    ASSERT_LT(GameState.GameOverTimer, 300);
    EXPECT_EQ(changedByPicture(0).first, 0);
    RunFrames(150);
    ASSERT_GE(GameState.GameOverTimer, 300);
    const auto [changed, inPromptRows] = changedByPicture(400);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(inPromptRows, changed); // only where the prompts are written
}

} // namespace
