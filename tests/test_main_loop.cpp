// The main loop's checks and pacing, the scene dispatch, the F11 switch and the FPS display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"

namespace {

// The hook calls in the order UpdateScene made them; each recorder appends one readable entry.
std::vector<std::string> Calls;

void RecordReadConfig() {
    Calls.push_back("config");
}
void RecordFonts() {
    Calls.push_back("fonts");
}
void RecordImages() {
    Calls.push_back("images");
}
void RecordStage(int stage) {
    Calls.push_back("stage " + std::to_string(stage));
}
void RecordChar(int character, int stage) {
    Calls.push_back("char " + std::to_string(character) + " " + std::to_string(stage));
}
void RecordWindowMode(int windowed) {
    Calls.push_back(windowed ? "window" : "fullscreen");
}
void RecordGraphMode(int w, int h) {
    Calls.push_back("graph " + std::to_string(w) + "x" + std::to_string(h));
}
void RecordRemoveMenu() {
    Calls.push_back("remove menu");
}
void RecordInstallMenu() {
    Calls.push_back("install menu");
}

class ScreenSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Calls.clear();
        // Brace assignment fills the ScreenSwitch members in their declared order, so each
        // recorder must stand in the position of the hook it replaces.
        ScreenSwitch = {RecordReadConfig, RecordFonts,     RecordImages,     RecordStage,      RecordChar,
                        RecordWindowMode, RecordGraphMode, RecordRemoveMenu, RecordInstallMenu};
        ResetKeyStates();
        GameState = GameStateRecord{};
        Options.ScreenMode = 0;
        // Three player characters make three "char" entries after the stage entry.
        GameConfig.PlayerCharsNum = 3;
    }
    // Brings back the default hooks so that later tests, such as MainLoopTest, do real loading.
    void TearDown() override { ScreenSwitch = DefaultScreenSwitchCalls(); }

    // UpdateScene sees F11 raw-down with no UpdateKeyStates call in between. HeldF11SwitchesOnce
    // shows it switches only on the press edge.
    void PressF11() {
        ResetKeyStates();
        KeyStates[KeyF11] = 1;
        UpdateScene();
    }
};

// The order of calls: remove the menu, set the mode, set 640x480, then config, fonts, images, the
// stage and each character. "install menu" is added only when the switch lands in window mode.
TEST_F(ScreenSwitchTest, InTheStageItReloadsConfigFontsImagesStageAndCharacters) {
    GameState.Scene = SceneStage;
    GameState.StageNo = 12;
    PressF11();
    const std::vector<std::string> expected = {"remove menu", "fullscreen", "graph 640x480", "config",
                                               "fonts",       "images",     "stage 12",      "char 0 12",
                                               "char 1 12",   "char 2 12"};
    EXPECT_EQ(Calls, expected);
    EXPECT_EQ(Options.ScreenMode, 1);

    Calls.clear();
    PressF11();
    const std::vector<std::string> back = {"remove menu", "window",    "graph 640x480", "config",
                                           "fonts",       "images",    "stage 12",      "char 0 12",
                                           "char 1 12",   "char 2 12", "install menu"};
    EXPECT_EQ(Calls, back) << "back in window mode the menu returns";
    EXPECT_EQ(Options.ScreenMode, 0);
}

TEST_F(ScreenSwitchTest, OutsideTheStageAndCharacterSelectNoStageFileIsRead) {
    for (int scene :
         {SceneTitle, SceneStageSelect, SceneFieldMap, SceneStageIntro, SceneStageClear, SceneEnding}) {
        Calls.clear();
        Options.ScreenMode = 1;
        GameState.Scene = scene;
        PressF11();
        const std::vector<std::string> expected = {"remove menu", "window", "graph 640x480", "config",
                                                   "fonts",       "images", "install menu"};
        EXPECT_EQ(Calls, expected) << "scene " << scene;
    }
    Calls.clear();
    GameState.Scene = SceneCharSelect;
    GameState.StageNo = 3;
    GameConfig.PlayerCharsNum = 1;
    PressF11();
    // Entries 0 to 5 are the fixed sequence, so the character select scene adds the stage at index
    // 6 and one character at index 7.
    EXPECT_EQ(Calls[6], "stage 3");
    EXPECT_EQ(Calls[7], "char 0 3");
}

TEST_F(ScreenSwitchTest, AStageNumberOutsideTheGameReadsNoStageOrCharacterFile) {
    // 0, 41 and -3 all fall outside the stage numbers that get a stage or character reload.
    for (int stage : {0, 41, -3}) {
        Calls.clear();
        Options.ScreenMode = 1;
        GameState.Scene = SceneStage;
        GameState.StageNo = stage;
        PressF11();
        const std::vector<std::string> expected = {"remove menu", "window", "graph 640x480", "config",
                                                   "fonts",       "images", "install menu"};
        EXPECT_EQ(Calls, expected) << "stage " << stage;
    }
}

TEST_F(ScreenSwitchTest, AnUnknownScreenModeCountsAsWindowMode) {
    // A mode that is neither 0 nor 1 switches to full screen, the same as window mode (0) does.
    Options.ScreenMode = 7;
    GameState.Scene = SceneTitle;
    PressF11();
    EXPECT_EQ(Options.ScreenMode, 1);
    EXPECT_EQ(Calls[1], "fullscreen");
}

TEST_F(ScreenSwitchTest, HeldF11SwitchesOnce) {
    GameState.Scene = SceneTitle;
    PressF11();
    KeyStates[KeyF11] = 1; // raw: still down
    UpdateScene();
    EXPECT_EQ(Options.ScreenMode, 1);
}

TEST_F(ScreenSwitchTest, SceneOutsideTheTableRunsNothing) {
    // Scene numbers 8 and -1 lie outside the dispatch table. Neither UpdateScene nor DrawScene
    // records any call for them.
    GameState.Scene = 8;
    UpdateScene();
    DrawScene();
    GameState.Scene = -1;
    UpdateScene();
    DrawScene();
    EXPECT_TRUE(Calls.empty());
}

class MainLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartGameIn(ORV_GAME_DIR);
        // FPS display off, so no text is drawn over the screen except where a test turns it back
        // on.
        Options.DisplayFps = 0;
    }
    void TearDown() override { ReleaseKeys(); }
};

TEST_F(MainLoopTest, EveryFrameLastsSeventeenMilliseconds) {
    for (int i = 0; i < 20; ++i) {
        const int before = GetNowCount();
        // RunFrames returns 1 while the loop keeps going and 0 once it ends, which the Esc and
        // quit tests rely on.
        ASSERT_EQ(RunFrames(1), 1);
        EXPECT_GE(GetNowCount() - before, FrameMilliseconds);
    }
}

TEST_F(MainLoopTest, EscEndsTheLoopFromEveryScene) {
    // Covers every scene from SceneTitle to SceneEnding, then a paused stage, each time with Esc
    // held for one frame.
    for (int scene = SceneTitle; scene <= SceneEnding; ++scene) {
        GameState.Scene = scene;
        HoldKeys({KeyEsc});
        EXPECT_EQ(RunFrames(1), 0) << "scene " << scene;
        ReleaseKeys();
    }
    GameState.Scene = SceneStage;
    GameState.Paused = 1;
    HoldKeys({KeyEsc});
    EXPECT_EQ(RunFrames(1), 0) << "paused";
}

TEST_F(MainLoopTest, QuitRequestEndsTheLoop) {
    GameState.QuitRequested = 1;
    EXPECT_EQ(RunFrames(1), 0);
    // Clearing the request lets the next frame run again.
    GameState.QuitRequested = 0;
    EXPECT_EQ(RunFrames(1), 1);
}

TEST_F(MainLoopTest, FpsFigureReadsZeroUntilTheFirstCycleThenAboutFiftyNine) {
    Options.DisplayFps = 1;
    ResetFpsDisplay();
    // No figure is shown during the first 49 frames of a cycle. The 50th frame gives 49 intervals,
    // and 49 * 1000 / (49 * 17) is about 58.82.
    RunFrames(49);
    EXPECT_DOUBLE_EQ(FpsFigureShown(), 0.0);
    RunFrames(1);
    // 49 intervals of 17 ms in the stepped clock.
    EXPECT_NEAR(FpsFigureShown(), 49.0 * 1000.0 / (49 * 17), 1e-9);
    EXPECT_NEAR(FpsFigureShown(), 58.8, 0.05);
}

// Counts pixels that are not black in a screen rectangle.
int LitPixels(int x1, int y1, int x2, int y2) {
    int lit = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (PlatformGetPixel(x, y) != 0) ++lit;
    return lit;
}

TEST_F(MainLoopTest, FpsTextIsDrawnInTheBottomRightCorner) {
    // Scene 99 draws nothing, so any lit pixel comes from the FPS text.
    GameState.Scene = 99; // nothing else on the screen
    Options.DisplayFps = 1;
    ClearDrawScreen();
    DrawScene();
    EXPECT_GT(LitPixels(ScreenWidth - 75, ScreenHeight - 20, ScreenWidth, ScreenHeight), 10);
    // A margin strip of 80 by 24 pixels is left unchecked around the text's corner, so small
    // shifts in its position still pass.
    EXPECT_EQ(LitPixels(0, 0, ScreenWidth - 80, ScreenHeight - 24), 0);

    Options.DisplayFps = 0;
    ClearDrawScreen();
    DrawScene();
    EXPECT_EQ(LitPixels(0, 0, ScreenWidth, ScreenHeight), 0);
}

// A 512x352 game screen on a 640x480 buffer that was filled white first. In full screen the area
// right of x 512 and below y 352 is blacked out, and the game area stays white.
TEST_F(MainLoopTest, SmallScreenInFullScreenGetsBlackBorders) {
    GameState.Scene = 99;
    const int w = ScreenWidth, h = ScreenHeight;
    ScreenWidth = 512;
    ScreenHeight = 352;
    Options.ScreenMode = 1;
    SetDrawScreen(ScreenBack);
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    DrawScene();
    EXPECT_EQ(PlatformGetPixel(600, 100), 0u);
    EXPECT_EQ(PlatformGetPixel(100, 400), 0u);
    EXPECT_EQ(PlatformGetPixel(100, 100), 0xFFFFFFu);
    Options.ScreenMode = 0;
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    DrawScene();
    EXPECT_EQ(PlatformGetPixel(600, 100), 0xFFFFFFu) << "window mode draws no border boxes";
    // The global screen size is set back so later tests see the real dimensions.
    ScreenWidth = w;
    ScreenHeight = h;
}

} // namespace
