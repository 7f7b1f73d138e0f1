// The title, the stage select with its cursor and scrolling, and the world map, driven frame by
// frame through the scene machine with a fixture "config.txt".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game_harness.h"
#include "screen_fixture.h"
#include "platform/platform.h"
#include "shell/data/config_file.h"
#include "shell/data/defaults.h"
#include "shell/data/game_state.h"
#include "shell/data/keys.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

namespace {

class ScreensTest : public ScreenFixture {
  protected:
    int CursorRow() const { return (SelectCursorY - SelectTopY) / MenuRowStep; }
};

// ---- The cursor step ---------------------------------------------------------------------------------

TEST_F(ScreensTest, HeldDownStepsAtThePressOnThe31stFrameThenEveryFourth) {
    std::vector<int> stepped;
    for (int f = 0; f < 48; ++f) {
        for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
        KeyStates[KeyArrowDown] = 1;
        UpdateKeyStates(0);
        const int step = MenuCursorStep();
        if (step != 0) {
            EXPECT_EQ(step, 20);
            stepped.push_back(f);
        }
    }
    EXPECT_EQ(stepped, (std::vector<int>{0, 31, 35, 39, 43, 47}));
}

TEST_F(ScreensTest, UpWinsOverDownAndReleaseRestartsTheRepeat) {
    auto step = [](bool down, bool up) {
        for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
        KeyStates[KeyArrowDown] = down ? 1 : 0;
        KeyStates[KeyArrowUp] = up ? 1 : 0;
        UpdateKeyStates(0);
        return MenuCursorStep();
    };
    EXPECT_EQ(step(true, true), -20);
    for (int f = 0; f < 10; ++f) step(true, false);
    EXPECT_EQ(DownHold, 10);
    EXPECT_EQ(step(false, false), 0);
    EXPECT_EQ(DownHold, 0);
    EXPECT_EQ(step(true, false), 20) << "a new press steps at once";
}

// ---- Title -------------------------------------------------------------------------------------------

TEST_F(ScreensTest, TitleGoesToTheStageSelectOnEnterOrZ) {
    for (int key : {KeyEnter, KeyZ}) {
        GameState.Scene = SceneTitle;
        TitleTimer = 200;
        Frame();
        EXPECT_EQ(GameState.Scene, SceneTitle);
        Frame({key});
        EXPECT_EQ(GameState.Scene, SceneStageSelect);
        EXPECT_EQ(TitleTimer, 0);
        Frame();
    }
}

TEST_F(ScreensTest, TitleWithTheWorldMapPutsTheFigureOnTheStartCell) {
    UseConfig("field_map");
    GameState.Scene = SceneTitle;
    FieldX = 0;
    FieldY = 0;
    Frame({KeyZ});
    EXPECT_EQ(GameState.Scene, SceneFieldMap);
    EXPECT_EQ(FieldX, 7 * 32);
    EXPECT_EQ(FieldY, 5 * 32);
    EXPECT_EQ(TitleTimer, 0);
}

TEST_F(ScreensTest, StageSelectWithTheWorldMapPassesOnAtOnceKeepingThePosition) {
    UseConfig("field_map");
    GameState.Scene = SceneStageSelect;
    FieldX = 11 * 32;
    FieldY = 8 * 32;
    Frame();
    EXPECT_EQ(GameState.Scene, SceneFieldMap);
    EXPECT_EQ(FieldX, 11 * 32);
    EXPECT_EQ(FieldY, 8 * 32);
}

// ---- Stage select ------------------------------------------------------------------------------------

TEST_F(ScreensTest, ListedStagesAreTheFlaggedOnesInOrder) {
    UseConfig("three_stages");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 3);
    EXPECT_EQ(StageOfListEntry(0), 1);
    EXPECT_EQ(StageOfListEntry(1), 3);
    EXPECT_EQ(StageOfListEntry(2), 5);
    EXPECT_EQ(StageOfListEntry(3), 6) << "past the listed stages: the stage after the last";
}

struct SelectCase {
    const char* config;
    int downs;
    int ups;
    int row;    // cursor row afterwards
    int scroll; // SelectScroll afterwards
    int stage;  // chosen by Enter; 0: the quit entry
    int scene;
};

class StageSelectTest : public ScreensTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(StageSelectTest, CursorThenEnter) {
    const SelectCase c = GetParam();
    UseConfig(c.config);
    GameState.Scene = SceneStageSelect;
    GameState.Lives = 1;
    Presses(KeyArrowDown, c.downs);
    Presses(KeyArrowUp, c.ups);
    EXPECT_EQ(CursorRow(), c.row);
    EXPECT_EQ(SelectScroll, c.scroll);
    Frame({KeyEnter});
    if (c.stage == 0) {
        EXPECT_EQ(GameState.QuitRequested, 1);
        EXPECT_EQ(GameState.Scene, SceneStageSelect);
        EXPECT_TRUE(Loads.empty());
        return;
    }
    EXPECT_EQ(GameState.QuitRequested, 0);
    EXPECT_EQ(GameState.StageNo, c.stage);
    EXPECT_EQ(GameState.Scene, c.scene);
    EXPECT_EQ(GameState.Lives, GameConfig.InitialLife);
    std::vector<std::string> expected = {"stage " + std::to_string(c.stage)};
    for (int k = 0; k < GameConfig.PlayerCharsNum; ++k)
        expected.push_back("char " + std::to_string(k) + " " + std::to_string(c.stage));
    EXPECT_EQ(Loads, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StageSelectTest,
    ::testing::Values(
        // Three listed stages of five, fourteen rows: the list fits, "LOG OUT" below the stages.
        SelectCase{"three_stages", 0, 0, 0, 0, 1, SceneStageIntro},
        SelectCase{"three_stages", 1, 0, 1, 0, 3, SceneStageIntro},
        SelectCase{"three_stages", 2, 0, 2, 0, 5, SceneStageIntro},
        SelectCase{"three_stages", 3, 0, 3, 0, 0, 0},
        SelectCase{"three_stages", 4, 0, 0, 0, 1, SceneStageIntro}, // Down on "LOG OUT" wraps
        SelectCase{"three_stages", 0, 1, 3, 0, 0, 0},               // Up on the top row wraps
        // Twenty listed stages, fourteen rows: the last row scrolls until "LOG OUT" shows there.
        SelectCase{"twenty_stages", 13, 0, 13, 0, 14, SceneCharSelect},
        SelectCase{"twenty_stages", 14, 0, 13, 1, 15, SceneCharSelect},
        SelectCase{"twenty_stages", 19, 0, 13, 6, 20, SceneCharSelect},
        SelectCase{"twenty_stages", 20, 0, 13, 7, 0, 0},
        SelectCase{"twenty_stages", 21, 0, 0, 0, 1, SceneCharSelect},
        SelectCase{"twenty_stages", 0, 1, 13, 7, 0, 0},
        SelectCase{"twenty_stages", 0, 2, 12, 7, 20, SceneCharSelect},
        SelectCase{"twenty_stages", 0, 15, 0, 6, 7, SceneCharSelect},
        SelectCase{"twenty_stages", 14, 1, 12, 1, 14, SceneCharSelect}));

TEST_F(ScreensTest, ChoosingKeepsScoreAndCoinsAsTheWayBackLeftThem) {
    UseConfig("three_stages");
    GameState.Scene = SceneStageSelect;
    GameState.Score = 700;
    GameState.Coins = 12;
    Frame({KeyZ});
    EXPECT_EQ(GameState.Scene, SceneStageIntro);
    EXPECT_EQ(GameState.Score, 700);
    EXPECT_EQ(GameState.Coins, 12);
    EXPECT_EQ(GameState.Lives, 3);
}

TEST_F(ScreensTest, AnEntryPastTheStagesOfTheGameLeadsToTheEnding) {
    UseConfig("three_stages");
    // A count that no longer matches the flags (as a hand-edited record could leave it).
    GameConfig.DisplayedStageCount = 4;
    GameState.Scene = SceneStageSelect;
    Presses(KeyArrowDown, 3);
    Frame({KeyEnter});
    EXPECT_EQ(GameState.Scene, SceneEnding);
    EXPECT_EQ(GameState.StageNo, 5) << "the last stage, never 6";
    EXPECT_TRUE(Loads.empty());
}

TEST_F(ScreensTest, ACursorLeftBelowAShrunkenListGoesBackToTheTop) {
    UseConfig("twenty_stages");
    GameState.Scene = SceneStageSelect;
    Presses(KeyArrowDown, 10);
    UseConfig("three_stages"); // as a screen switch re-reading another list would
    Frame({KeyEnter});
    EXPECT_EQ(GameState.StageNo, 1);
    EXPECT_EQ(GameState.QuitRequested, 0);
}

// ---- World map ---------------------------------------------------------------------------------------

struct FieldCase {
    int row, col;
    std::vector<int> keys; // pressed together in one frame
    int toRow, toCol;
};

class FieldMoveTest : public ScreensTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldMoveTest, OneFrame) {
    const FieldCase c = GetParam();
    GameState.Scene = SceneFieldMap;
    FieldX = c.col * 32;
    FieldY = c.row * 32;
    for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
    for (int k : c.keys) KeyStates[k] = 1;
    UpdateScene();
    EXPECT_EQ(FieldY / 32, c.toRow);
    EXPECT_EQ(FieldX / 32, c.toCol);
    EXPECT_EQ(GameState.Scene, SceneFieldMap);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FieldMoveTest,
    ::testing::Values(FieldCase{5, 7, {KeyArrowUp}, 4, 7},   // start cell up onto a vertical path
                      FieldCase{4, 7, {KeyArrowUp}, 3, 7},   // on to a crossing
                      FieldCase{5, 7, {KeyArrowLeft}, 5, 7}, // no path to the left
                      FieldCase{7, 8, {KeyArrowUp}, 7, 8},   // horizontal path, nothing above
                      FieldCase{7, 8, {KeyArrowDown}, 7, 8}, FieldCase{7, 7, {KeyArrowLeft}, 7, 6},
                      FieldCase{3, 7, {KeyArrowRight}, 3, 8}, FieldCase{4, 13, {KeyArrowRight}, 4, 14},
                      FieldCase{7, 11, {KeyArrowUp}, 6, 11},
                      FieldCase{4, 12, {KeyArrowDown}, 4, 12}, // a horizontal path is left sideways only
                      FieldCase{9, 14, {KeyArrowDown}, 10, 14},
                      // Two arrows in one frame: each step from where the figure then stands.
                      FieldCase{7, 7, {KeyArrowUp, KeyArrowRight}, 6, 7},
                      FieldCase{7, 7, {KeyArrowDown, KeyArrowLeft}, 7, 6},
                      FieldCase{5, 11, {KeyArrowUp, KeyArrowRight}, 4, 12},
                      FieldCase{5, 7, {KeyArrowUp, KeyArrowDown}, 5, 7}));

TEST_F(ScreensTest, NoPressOfArrowsEverStrandsTheFigureOffThePath) {
    const int arrows[4] = {KeyArrowUp, KeyArrowDown, KeyArrowLeft, KeyArrowRight};
    GameState.Scene = SceneFieldMap;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col) {
            if (FieldCode(row, col) == 0) continue;
            for (int combo = 1; combo < 16; ++combo) {
                FieldX = col * 32;
                FieldY = row * 32;
                ResetKeyStates();
                for (int a = 0; a < 4; ++a)
                    if (combo & (1 << a)) KeyStates[arrows[a]] = 1;
                UpdateScene();
                EXPECT_NE(FieldCode(FieldY / 32, FieldX / 32), 0)
                    << "from row " << row << " column " << col << " with arrows " << combo;
            }
        }
}

struct FieldEnterCase {
    int row, col;
    std::vector<int> keys;
    int stage; // 0: nothing entered
};

class FieldEnterTest : public ScreensTest, public ::testing::WithParamInterface<FieldEnterCase> {};

TEST_P(FieldEnterTest, ConfirmOnTheCellStoodOnBeforeTheMove) {
    const FieldEnterCase c = GetParam();
    UseConfig("field_map");
    GameState.Scene = SceneFieldMap;
    GameState.Lives = 1;
    FieldX = c.col * 32;
    FieldY = c.row * 32;
    for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
    for (int k : c.keys) KeyStates[k] = 1;
    UpdateScene();
    if (c.stage == 0) {
        EXPECT_EQ(GameState.Scene, SceneFieldMap);
        EXPECT_TRUE(Loads.empty());
        return;
    }
    EXPECT_EQ(GameState.Scene, SceneCharSelect) << "the map skips the stage intro";
    EXPECT_EQ(GameState.StageNo, c.stage);
    EXPECT_EQ(GameState.Lives, GameConfig.InitialLife);
    ASSERT_FALSE(Loads.empty());
    EXPECT_EQ(Loads[0], "stage " + std::to_string(c.stage));
}

INSTANTIATE_TEST_SUITE_P(Enter, FieldEnterTest,
                         ::testing::Values(FieldEnterCase{7, 4, {KeyEnter}, 1},
                                           FieldEnterCase{3, 10, {KeyZ}, 2},
                                           FieldEnterCase{5, 7, {KeyEnter}, 0},
                                           FieldEnterCase{7, 4, {KeyArrowRight, KeyEnter}, 1},
                                           FieldEnterCase{7, 5, {KeyArrowLeft, KeyEnter}, 0}));

} // namespace
