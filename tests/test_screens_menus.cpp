// The title, the stage select with its cursor and scrolling, and the world map, driven frame by
// frame through the scene machine with a fixture "config.txt".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

namespace {

// Shared fixture for the menu tests; it adds only a way to read the stage-select cursor as a row
// number.
class ScreensTest : public ScreenFixture {
  protected:
    // The cursor is kept as a pixel height, so the row is its distance below SelectTopY in steps
    // of MenuRowStep: a cursor on the top row gives 0, one step lower gives 1.
    int CursorRow() const { return (SelectCursorY - SelectTopY) / MenuRowStep; }
};

// ---- The cursor step ---------------------------------------------------------------------------------

TEST_F(ScreensTest, HeldDownStepsAtThePressOnThe31stFrameThenEveryFourth) {
    // Frames, counted from 0, on which MenuCursorStep moved the cursor.
    std::vector<int> stepped;
    for (int f = 0; f < 48; ++f) {
        // Every key is cleared before Down is set, so each frame sees only Down held and
        // UpdateKeyStates counts one unbroken hold.
        for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
        KeyStates[KeyArrowDown] = 1;
        UpdateKeyStates(0);
        const int step = MenuCursorStep();
        if (step != 0) {
            // Each step is +20, the same for the first press and for every repeat.
            EXPECT_EQ(step, 20);
            stepped.push_back(f);
        }
    }
    // The press itself steps at frame 0. The repeat begins at frame 31 and then fires every fourth
    // frame: 31, 35, 39, 43 and 47 are all that fit in 48 frames.
    EXPECT_EQ(stepped, (std::vector<int>{0, 31, 35, 39, 43, 47}));
}

TEST_F(ScreensTest, UpWinsOverDownAndReleaseRestartsTheRepeat) {
    // Runs one frame with exactly the given arrows held and returns that frame's step.
    auto step = [](bool down, bool up) {
        for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
        KeyStates[KeyArrowDown] = down ? 1 : 0;
        KeyStates[KeyArrowUp] = up ? 1 : 0;
        UpdateKeyStates(0);
        return MenuCursorStep();
    };
    // With both arrows held the step is -20, upward, so Up decides.
    EXPECT_EQ(step(true, true), -20);
    for (int f = 0; f < 10; ++f) step(true, false);
    // After ten frames of Down alone, the hold count reads 10.
    EXPECT_EQ(DownHold, 10);
    // Releasing gives no step and clears the hold count, so the 31-frame wait starts over on the
    // next press.
    EXPECT_EQ(step(false, false), 0);
    EXPECT_EQ(DownHold, 0);
    EXPECT_EQ(step(true, false), 20) << "a new press steps at once";
}

// ---- Title -------------------------------------------------------------------------------------------

TEST_F(ScreensTest, TitleGoesToTheStageSelectOnEnterOrZ) {
    // Both confirm keys run the same sequence, with the scene and the timer reset at the top of
    // each pass.
    for (int key : {KeyEnter, KeyZ}) {
        GameState.Scene = SceneTitle;
        // The timer is set to a nonzero value so that its reset to 0, when the title is left, can
        // be seen.
        TitleTimer = 200;
        // A frame with no key keeps the title.
        Frame();
        EXPECT_EQ(GameState.Scene, SceneTitle);
        Frame({key});
        EXPECT_EQ(GameState.Scene, SceneStageSelect);
        EXPECT_EQ(TitleTimer, 0);
        // An empty frame releases the key before the next pass.
        Frame();
    }
}

TEST_F(ScreensTest, TitleWithTheWorldMapPutsTheFigureOnTheStartCell) {
    // The field_map config turns the world map on, so the title leads to the map instead of the
    // stage list.
    UseConfig("field_map");
    GameState.Scene = SceneTitle;
    // Zeroed so that the move onto the start cell shows.
    FieldX = 0;
    FieldY = 0;
    Frame({KeyZ});
    EXPECT_EQ(GameState.Scene, SceneFieldMap);
    // The start cell is column 7, row 5. The map counts in 32-pixel cells, so the figure stands at
    // 224 and 160.
    EXPECT_EQ(FieldX, 7 * 32);
    EXPECT_EQ(FieldY, 5 * 32);
    EXPECT_EQ(TitleTimer, 0);
}

// With the world map on, the stage select does not wait for a key: a single empty frame passes on
// to the map.
TEST_F(ScreensTest, StageSelectWithTheWorldMapPassesOnAtOnceKeepingThePosition) {
    UseConfig("field_map");
    GameState.Scene = SceneStageSelect;
    FieldX = 11 * 32;
    FieldY = 8 * 32;
    Frame();
    EXPECT_EQ(GameState.Scene, SceneFieldMap);
    // The figure keeps the cell it had, column 11 and row 8, instead of going back to the start
    // cell.
    EXPECT_EQ(FieldX, 11 * 32);
    EXPECT_EQ(FieldY, 8 * 32);
}

// ---- Stage select ------------------------------------------------------------------------------------

TEST_F(ScreensTest, ListedStagesAreTheFlaggedOnesInOrder) {
    // The three_stages config flags stages 1, 3 and 5 for the list, and they are listed in stage
    // order.
    UseConfig("three_stages");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 3);
    EXPECT_EQ(StageOfListEntry(0), 1);
    EXPECT_EQ(StageOfListEntry(1), 3);
    EXPECT_EQ(StageOfListEntry(2), 5);
    EXPECT_EQ(StageOfListEntry(3), 6) << "past the listed stages: the stage after the last";
}

// One stage-select run: arrow presses from a fresh list, the cursor row and scroll they must leave
// behind, and what Enter then does.
struct SelectCase {
    const char* config;
    int downs;
    int ups;
    int row;    // cursor row afterwards
    int scroll; // SelectScroll afterwards
    int stage;  // chosen by Enter; 0: the quit entry
    // The scene expected after Enter. It is unused when stage is 0.
    int scene;
};

// Runs CursorThenEnter once for each SelectCase below.
class StageSelectTest : public ScreensTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(StageSelectTest, CursorThenEnter) {
    const SelectCase c = GetParam();
    UseConfig(c.config);
    GameState.Scene = SceneStageSelect;
    // Lives starts at 1 so that the reset to the config's InitialLife on choosing a stage shows.
    GameState.Lives = 1;
    // All Down presses come before all Up presses, so each case is a path from the top row.
    Presses(KeyArrowDown, c.downs);
    Presses(KeyArrowUp, c.ups);
    EXPECT_EQ(CursorRow(), c.row);
    EXPECT_EQ(SelectScroll, c.scroll);
    Frame({KeyEnter});
    // The quit entry only raises QuitRequested: the scene stays and nothing is loaded.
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
    // Choosing loads the stage first, then each of the PlayerCharsNum characters for that stage in
    // order, as in "stage 3", "char 0 3", "char 1 3".
    std::vector<std::string> expected = {"stage " + std::to_string(c.stage)};
    for (int k = 0; k < GameConfig.PlayerCharsNum; ++k)
        expected.push_back("char " + std::to_string(k) + " " + std::to_string(c.stage));
    EXPECT_EQ(Loads, expected);
}

// The chosen entry is row plus scroll. Twenty stages and LOG OUT make 21 entries in 14 rows.
// Thirteen Downs reach row 13, stage 14; each further Down scrolls instead, so 20 Downs give
// scroll 7 and entry 20, LOG OUT, and 21 wrap to the top. Up from the top lands on LOG OUT at row
// 13, scroll 7. Fifteen Ups walk the cursor to row 0 (entry 7) and then scroll once, to entry 6,
// stage 7.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StageSelectTest,
    ::testing::Values(
        // Three listed stages of five, fourteen rows: the list fits, "LOG OUT" below the stages.
        SelectCase{.config = "three_stages",
                   .downs = 0,
                   .ups = 0,
                   .row = 0,
                   .scroll = 0,
                   .stage = 1,
                   .scene = SceneStageIntro},
        SelectCase{.config = "three_stages",
                   .downs = 1,
                   .ups = 0,
                   .row = 1,
                   .scroll = 0,
                   .stage = 3,
                   .scene = SceneStageIntro},
        SelectCase{.config = "three_stages",
                   .downs = 2,
                   .ups = 0,
                   .row = 2,
                   .scroll = 0,
                   .stage = 5,
                   .scene = SceneStageIntro},
        SelectCase{
            .config = "three_stages", .downs = 3, .ups = 0, .row = 3, .scroll = 0, .stage = 0, .scene = 0},
        SelectCase{.config = "three_stages",
                   .downs = 4,
                   .ups = 0,
                   .row = 0,
                   .scroll = 0,
                   .stage = 1,
                   .scene = SceneStageIntro}, // Down on "LOG OUT" wraps
        // Up on the top row wraps
        SelectCase{
            .config = "three_stages", .downs = 0, .ups = 1, .row = 3, .scroll = 0, .stage = 0, .scene = 0},
        // Twenty listed stages, fourteen rows: the last row scrolls until "LOG OUT" shows there.
        SelectCase{.config = "twenty_stages",
                   .downs = 13,
                   .ups = 0,
                   .row = 13,
                   .scroll = 0,
                   .stage = 14,
                   .scene = SceneCharSelect},
        SelectCase{.config = "twenty_stages",
                   .downs = 14,
                   .ups = 0,
                   .row = 13,
                   .scroll = 1,
                   .stage = 15,
                   .scene = SceneCharSelect},
        SelectCase{.config = "twenty_stages",
                   .downs = 19,
                   .ups = 0,
                   .row = 13,
                   .scroll = 6,
                   .stage = 20,
                   .scene = SceneCharSelect},
        SelectCase{
            .config = "twenty_stages", .downs = 20, .ups = 0, .row = 13, .scroll = 7, .stage = 0, .scene = 0},
        SelectCase{.config = "twenty_stages",
                   .downs = 21,
                   .ups = 0,
                   .row = 0,
                   .scroll = 0,
                   .stage = 1,
                   .scene = SceneCharSelect},
        SelectCase{
            .config = "twenty_stages", .downs = 0, .ups = 1, .row = 13, .scroll = 7, .stage = 0, .scene = 0},
        SelectCase{.config = "twenty_stages",
                   .downs = 0,
                   .ups = 2,
                   .row = 12,
                   .scroll = 7,
                   .stage = 20,
                   .scene = SceneCharSelect},
        SelectCase{.config = "twenty_stages",
                   .downs = 0,
                   .ups = 15,
                   .row = 0,
                   .scroll = 6,
                   .stage = 7,
                   .scene = SceneCharSelect},
        SelectCase{.config = "twenty_stages",
                   .downs = 14,
                   .ups = 1,
                   .row = 12,
                   .scroll = 1,
                   .stage = 14,
                   .scene = SceneCharSelect}));

// Z chooses just as Enter does, and the score and coins set beforehand go into the stage
// unchanged.
TEST_F(ScreensTest, ChoosingKeepsScoreAndCoinsAsTheWayBackLeftThem) {
    UseConfig("three_stages");
    GameState.Scene = SceneStageSelect;
    GameState.Score = 700;
    GameState.Coins = 12;
    Frame({KeyZ});
    EXPECT_EQ(GameState.Scene, SceneStageIntro);
    EXPECT_EQ(GameState.Score, 700);
    EXPECT_EQ(GameState.Coins, 12);
    // Lives still take the config's starting count, 3 here.
    EXPECT_EQ(GameState.Lives, 3);
}

TEST_F(ScreensTest, AnEntryPastTheStagesOfTheGameLeadsToTheEnding) {
    UseConfig("three_stages");
    // A count that no longer matches the flags (as a hand-edited record could leave it).
    GameConfig.DisplayedStageCount = 4;
    GameState.Scene = SceneStageSelect;
    // Three Downs land on entry 3. With a count of 4 this is a stage row rather than LOG OUT, and
    // StageOfListEntry gives 6 for it, one past the five stages of three_stages.
    Presses(KeyArrowDown, 3);
    Frame({KeyEnter});
    // An entry past the game's stages goes straight to the ending, holds StageNo at the last stage
    // and loads nothing.
    EXPECT_EQ(GameState.Scene, SceneEnding);
    EXPECT_EQ(GameState.StageNo, 5) << "the last stage, never 6";
    EXPECT_TRUE(Loads.empty());
}

TEST_F(ScreensTest, ACursorLeftBelowAShrunkenListGoesBackToTheTop) {
    UseConfig("twenty_stages");
    GameState.Scene = SceneStageSelect;
    // Ten Downs leave the cursor on row 10 of the twenty-stage list.
    Presses(KeyArrowDown, 10);
    UseConfig("three_stages"); // as a screen switch re-reading another list would
    // Row 10 is past the four rows of the new list, so Enter acts on the top entry, stage 1, and
    // does not quit.
    Frame({KeyEnter});
    EXPECT_EQ(GameState.StageNo, 1);
    EXPECT_EQ(GameState.QuitRequested, 0);
}

// ---- World map ---------------------------------------------------------------------------------------

struct FieldCase {
    // A cell as a row and column of the 32-pixel grid.
    int row, col;
    std::vector<int> keys; // pressed together in one frame
    // The cell expected after one update.
    int toRow, toCol;
};

class FieldMoveTest : public ScreensTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldMoveTest, OneFrame) {
    const FieldCase c = GetParam();
    GameState.Scene = SceneFieldMap;
    FieldX = c.col * 32;
    FieldY = c.row * 32;
    // Keys are written straight into KeyStates before a single UpdateScene, so the case sees one
    // map update with all its arrows held together.
    for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
    for (int k : c.keys) KeyStates[k] = 1;
    UpdateScene();
    // FieldX and FieldY are pixels; dividing by 32 gives the cell.
    EXPECT_EQ(FieldY / 32, c.toRow);
    EXPECT_EQ(FieldX / 32, c.toCol);
    // Moving never leaves the map scene.
    EXPECT_EQ(GameState.Scene, SceneFieldMap);
}

// Each arrow moves one cell, and only along a path. With two arrows, the second step starts from
// where the first ended. So from row 5, column 11, Up and Right together reach row 4, column 12,
// which no single step can reach, and Up with Down ends where it began.
INSTANTIATE_TEST_SUITE_P(
    Moves, FieldMoveTest,
    // Start cell up onto a vertical path
    ::testing::Values(
        FieldCase{.row = 5, .col = 7, .keys = {KeyArrowUp}, .toRow = 4, .toCol = 7},
        // On to a crossing
        FieldCase{.row = 4, .col = 7, .keys = {KeyArrowUp}, .toRow = 3, .toCol = 7},
        // No path to the left
        FieldCase{.row = 5, .col = 7, .keys = {KeyArrowLeft}, .toRow = 5, .toCol = 7},
        // Horizontal path, nothing above
        FieldCase{.row = 7, .col = 8, .keys = {KeyArrowUp}, .toRow = 7, .toCol = 8},
        FieldCase{.row = 7, .col = 8, .keys = {KeyArrowDown}, .toRow = 7, .toCol = 8},
        FieldCase{.row = 7, .col = 7, .keys = {KeyArrowLeft}, .toRow = 7, .toCol = 6},
        FieldCase{.row = 3, .col = 7, .keys = {KeyArrowRight}, .toRow = 3, .toCol = 8},
        FieldCase{.row = 4, .col = 13, .keys = {KeyArrowRight}, .toRow = 4, .toCol = 14},
        FieldCase{.row = 7, .col = 11, .keys = {KeyArrowUp}, .toRow = 6, .toCol = 11},
        // A horizontal path is left sideways only
        FieldCase{.row = 4, .col = 12, .keys = {KeyArrowDown}, .toRow = 4, .toCol = 12},
        FieldCase{.row = 9, .col = 14, .keys = {KeyArrowDown}, .toRow = 10, .toCol = 14},
        // Two arrows in one frame: each step from where the figure then stands.
        FieldCase{.row = 7, .col = 7, .keys = {KeyArrowUp, KeyArrowRight}, .toRow = 6, .toCol = 7},
        FieldCase{.row = 7, .col = 7, .keys = {KeyArrowDown, KeyArrowLeft}, .toRow = 7, .toCol = 6},
        FieldCase{.row = 5, .col = 11, .keys = {KeyArrowUp, KeyArrowRight}, .toRow = 4, .toCol = 12},
        FieldCase{.row = 5, .col = 7, .keys = {KeyArrowUp, KeyArrowDown}, .toRow = 5, .toCol = 7}));

// Tries every path cell of the 20 x 15 grid with each of the 15 non-empty sets of the four arrows,
// and requires the figure to end on a path cell every time.
TEST_F(ScreensTest, NoPressOfArrowsEverStrandsTheFigureOffThePath) {
    const int arrows[4] = {KeyArrowUp, KeyArrowDown, KeyArrowLeft, KeyArrowRight};
    GameState.Scene = SceneFieldMap;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col) {
            // FieldCode 0 marks a cell off the path; such cells are not used as starting points.
            if (FieldCode(row, col) == 0) continue;
            // Bit a of combo holds arrows[a], so combo 5, for example, holds Up and Left.
            for (int combo = 1; combo < 16; ++combo) {
                FieldX = col * 32;
                FieldY = row * 32;
                // Clears the previous combo's keys.
                ResetKeyStates();
                for (int a = 0; a < 4; ++a)
                    if (combo & (1 << a)) KeyStates[arrows[a]] = 1;
                UpdateScene();
                EXPECT_NE(FieldCode(FieldY / 32, FieldX / 32), 0)
                    << "from row " << row << " column " << col << " with arrows " << combo;
            }
        }
}

// One confirm case: the cell stood on, the keys held in the same frame, and the stage expected to
// open.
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
    // Lives starts at 1 so that the reset to InitialLife on entering shows.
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
    // Only the first load is checked, the stage file, which comes before the character loads.
    EXPECT_EQ(Loads[0], "stage " + std::to_string(c.stage));
}

// A confirm key acts on the cell the figure stood on before that frame's arrows moved it. From row
// 7, column 4, Right with Enter still opens stage 1, while from column 5, Left with Enter opens
// nothing. The start cell at row 5, column 7 opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Enter, FieldEnterTest,
    ::testing::Values(FieldEnterCase{.row = 7, .col = 4, .keys = {KeyEnter}, .stage = 1},
                      FieldEnterCase{.row = 3, .col = 10, .keys = {KeyZ}, .stage = 2},
                      FieldEnterCase{.row = 5, .col = 7, .keys = {KeyEnter}, .stage = 0},
                      FieldEnterCase{.row = 7, .col = 4, .keys = {KeyArrowRight, KeyEnter}, .stage = 1},
                      FieldEnterCase{.row = 7, .col = 5, .keys = {KeyArrowLeft, KeyEnter}, .stage = 0}));

} // namespace
