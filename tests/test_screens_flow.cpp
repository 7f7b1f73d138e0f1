// The screens on the running headless game: the way from the title into a stage with keys fed
// frame by frame, the pixels where the layout matters, and the music when keys come together.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"
#include "temp_folder.h"

namespace {

class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetScreenState();
        StartGameIn(std::string(ORV_FIXTURES) + "/screens/three_stages");
    }
    void TearDown() override { ReleaseKeys(); }

    // Draws the current scene alone on a cleared back screen.
    static void Redraw() {
        ClearDrawScreen();
        DrawScene();
    }
    // The pixels of a rectangle of the back screen (right and bottom exclusive).
    static std::vector<uint32_t> Pixels(int x1, int y1, int x2, int y2) {
        std::vector<uint32_t> out;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) out.push_back(PlatformGetPixel(x, y));
        return out;
    }
    static int CountColour(const std::vector<uint32_t>& pixels, uint32_t colour) {
        int n = 0;
        for (uint32_t p : pixels) n += p == colour ? 1 : 0;
        return n;
    }
};

TEST_F(FlowTest, TitleToStageSelectToIntroToCharacterSelectToStage) {
    RunFrames(10);
    EXPECT_EQ(GameState.Scene, SceneTitle);
    PressKey(KeyEnter);
    ASSERT_EQ(GameState.Scene, SceneStageSelect);
    PressKey(KeyArrowDown);
    PressKey(KeyEnter);
    ASSERT_EQ(GameState.Scene, SceneStageIntro);
    EXPECT_EQ(GameState.StageNo, 3);
    EXPECT_EQ(GameState.Lives, 3);
    RunFrames(5);
    EXPECT_EQ(GameState.Scene, SceneStageIntro) << "the intro waits for a key";
    PressKey(KeyZ);
    ASSERT_EQ(GameState.Scene, SceneCharSelect);
    PressKey(KeyArrowDown);
    PressKey(KeyArrowDown);
    PressKey(KeyArrowUp);
    PressKey(KeyEnter);
    EXPECT_EQ(GameState.Scene, SceneStage);
    EXPECT_EQ(GameState.StageNo, 3);
    EXPECT_EQ(Player.CharIndex, 1);
}

TEST_F(FlowTest, HoldingEnterFromTheTitleDoesNotRunThroughTheMenus) {
    HoldKeys({KeyEnter});
    RunFrames(40);
    EXPECT_EQ(GameState.Scene, SceneStageSelect) << "every menu reacts to the press only";
}

TEST_F(FlowTest, TheCursorRowHasTheBoxAndOnlyIt) {
    GameState.Scene = SceneStageSelect;
    SelectCursorY = SelectTopY + MenuRowStep; // row 1: stage 3
    Redraw();
    // The fixture places the list at x 100, y 140 and draws the box in magenta: its left edge
    // stands 10 pixels left of the caption, from 2 above the row to 18 below.
    const uint32_t box = 0xFF00FF;
    EXPECT_EQ(PlatformGetPixel(90, 160), box);
    EXPECT_EQ(PlatformGetPixel(90, 176), box);
    EXPECT_EQ(PlatformGetPixel(95, 158), box) << "top edge";
    EXPECT_NE(PlatformGetPixel(90, 145), box) << "row 0 is not selected";
    EXPECT_NE(PlatformGetPixel(90, 185), box) << "row 2 is not selected";
    EXPECT_EQ(CountColour(Pixels(80, 130, 400, 230), box), CountColour(Pixels(80, 155, 400, 180), box))
        << "one box only";
}

TEST_F(FlowTest, TheQuitRowSitsBelowTheListedStages) {
    GameState.Scene = SceneStageSelect;
    SelectCursorY = SelectTopY + 3 * MenuRowStep;
    Redraw();
    const uint32_t white = 0xFFFFFF;
    EXPECT_GT(CountColour(Pixels(100, 200, 300, 218), white), 10) << "\"LOG OUT\" on row 3";
    EXPECT_EQ(CountColour(Pixels(100, 220, 300, 238), white), 0) << "nothing on row 4";
    EXPECT_EQ(PlatformGetPixel(90, 210), 0xFF00FFu);
}

TEST_F(FlowTest, TheHighScoreTextShowsTheHighScore) {
    GameState.Scene = SceneStageSelect;
    GameState.HighScore = 0;
    Redraw();
    const std::vector<uint32_t> zero = Pixels(10, 10, 330, 34);
    EXPECT_GT(CountColour(zero, 0xFFFFFF), 20) << "the text in the menu colour at the fixture's place";
    GameState.HighScore = 987654;
    Redraw();
    const std::vector<uint32_t> high = Pixels(10, 10, 330, 34);
    EXPECT_NE(zero, high);
    // The label is the same in both: its first pixels agree.
    EXPECT_EQ(std::vector<uint32_t>(zero.begin(), zero.begin() + 40),
              std::vector<uint32_t>(high.begin(), high.begin() + 40));
}

// A menu-pattern sheet of 2 x 42 cells of 40 x 10 pixels, each cell a flat colour that tells its
// row and column, made by drawing and saving the back screen.
uint32_t CellColour(int cell) {
    return (uint32_t(10 + 5 * (cell / 2)) << 16) | ((cell % 2 ? 200u : 100u) << 8) | 50u;
}

void MakeMenuPatternSheet() {
    ClearDrawScreen();
    for (int cell = 0; cell < MenuPatternCells; ++cell) {
        const uint32_t c = CellColour(cell);
        const int x = 40 * (cell % 2);
        const int y = 10 * (cell / 2);
        DrawBox(x, y, x + 40, y + 10, GetColor(c >> 16, (c >> 8) & 255, c & 255), 1);
    }
    const std::string file = ProgramTempFolder().File("menuptn.png");
    const char* path = file.c_str();
    ASSERT_EQ(PlatformSaveScreenPng(path), 0);
    GameConfig.MenuStringSize = {40, 10};
    ASSERT_EQ(LoadDivGraph(path, MenuPatternCells, 2, 42, 40, 10, GameConfig.FilenameMenuptn), 0);
}

TEST_F(FlowTest, PictureListShowsEachRowsCellAndTheSelectedOne) {
    MakeMenuPatternSheet();
    GameConfig.MenuDisplayType = MenuImages;
    GameState.Scene = SceneStageSelect;
    SelectCursorY = SelectTopY + MenuRowStep; // row 1: stage 3
    Redraw();
    // Rows at x 100, y 140 + 10 r: stage 1, stage 3 (selected), stage 5, the quit entry.
    const int cells[] = {0, 5, 8, 80};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(PlatformGetPixel(120, 145 + 10 * r), CellColour(cells[r])) << "row " << r;
    EXPECT_NE(PlatformGetPixel(120, 185), CellColour(81)) << "nothing below the quit row";
    SelectCursorY = SelectTopY + 3 * MenuRowStep;
    Redraw();
    EXPECT_EQ(PlatformGetPixel(120, 145), CellColour(0));
    EXPECT_EQ(PlatformGetPixel(120, 175), CellColour(81)) << "the quit entry highlighted";
}

TEST_F(FlowTest, ScrolledPictureListShowsTheArrowsWhileTheyBlinkOn) {
    MakeMenuPatternSheet();
    GameConfig.MenuDisplayType = MenuImages;
    GameConfig.MenuItemNum = 2; // three stages and the quit entry in two rows: the list scrolls
    GameState.Scene = SceneStageSelect;
    SelectScroll = 1;
    SelectCursorY = SelectTopY;
    if ((GetNowCount() / 60 % 20) / 10 != 0) PlatformAdvanceClock(600);
    Redraw();
    EXPECT_EQ(PlatformGetPixel(120, 135), CellColour(82)) << "up arrow above the list";
    EXPECT_EQ(PlatformGetPixel(120, 145), CellColour(5)) << "entry 1 (stage 3) selected on the top row";
    EXPECT_EQ(PlatformGetPixel(120, 155), CellColour(8)) << "entry 2 (stage 5) on the last row";
    EXPECT_EQ(PlatformGetPixel(120, 165), CellColour(83)) << "down arrow below the list";
    PlatformAdvanceClock(600);
    Redraw();
    EXPECT_NE(PlatformGetPixel(120, 135), CellColour(82)) << "blinked off";
    SelectScroll = 2; // the end: the quit entry on the last row
    Redraw();
    EXPECT_EQ(PlatformGetPixel(120, 155), CellColour(80));
}

TEST_F(FlowTest, GridBoxesTheCursorCellOrTheCaptionUnderTheGrid) {
    GameConfig.MenuDisplayType = MenuGrid;
    GameState.Scene = SceneStageSelect;
    SelectCursorY = SelectTopY + 2 * MenuRowStep; // grid cell 2: top right
    Redraw();
    const uint32_t box = 0xFF00FF;
    EXPECT_EQ(PlatformGetPixel(48 + 2 * 186, 100), box);
    EXPECT_NE(PlatformGetPixel(48, 100), box);
    SelectCursorY = SelectTopY + 3 * MenuRowStep; // the quit row: the caption under the grid
    Redraw();
    EXPECT_NE(PlatformGetPixel(48 + 2 * 186, 100), box);
    EXPECT_GT(CountColour(Pixels(200, 446, 440, 447), box), 20);
}

TEST_F(FlowTest, StageClearWithoutAPictureIsAWhiteCard) {
    GameState.Scene = SceneStageClear;
    GameState.StageNo = 1;
    Redraw();
    EXPECT_EQ(PlatformGetPixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(PlatformGetPixel(600, 100), 0xFFFFFFu);
    EXPECT_GT(CountColour(Pixels(200, 240, 440, 262), 0xFFAA00), 10) << "\"STAGE CLEAR!!\" in orange";
}

TEST_F(FlowTest, CharacterSelectWithoutBackgroundIsBlackWithTheHeading) {
    GameState.Scene = SceneCharSelect;
    CharCursorY = 200;
    Redraw();
    EXPECT_EQ(PlatformGetPixel(5, 5), 0u);
    EXPECT_GT(CountColour(Pixels(0, 60, 640, 80), 0xFFAA00), 10) << "the heading in the select's orange";
    EXPECT_GT(CountColour(Pixels(0, 198, 640, 220), 0xFFAA00), 10) << "the box around the first name";
}

// ---- Music when Enter and T come together at a stage clear -----------------------------------------------

// A one-second square wave, short enough that the platform plays it on a channel of its own.
std::string WriteTone(const char* name, int period) {
    const std::string path = ProgramTempFolder().File(std::string(name) + ".wav");
    const int rate = 22050;
    const int samples = rate;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + samples);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    std::fwrite("data", 1, 4, f);
    u32(samples);
    for (int i = 0; i < samples; ++i) std::fputc((i / period) % 2 ? 160 : 96, f);
    std::fclose(f);
    return path;
}

class ClearMusicTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Options.UseBackgroundMusic = 1;
        SavedMenu = BgmHandles[BgmMenu];
        SavedCharSelect = BgmHandles[BgmCharSelect];
        BgmHandles[BgmMenu] = LoadSoundMem(WriteTone("menu", 40).c_str());
        BgmHandles[BgmCharSelect] = LoadSoundMem(WriteTone("charselect", 60).c_str());
        Intro = LoadSoundMem(WriteTone("intro", 80).c_str());
        GameState.Scene = SceneStageClear;
        GameState.StageNo = 1;
        GameState.Score = 300;
    }
    void TearDown() override {
        for (int h : {BgmHandles[BgmMenu], BgmHandles[BgmCharSelect], Intro}) {
            StopSoundMem(h);
            DeleteSoundMem(h);
        }
        BgmHandles[BgmMenu] = SavedMenu;
        BgmHandles[BgmCharSelect] = SavedCharSelect;
        Stages[2].BgmIntro = -1;
        FlowTest::TearDown();
    }
    int SavedMenu = -1;
    int SavedCharSelect = -1;
    int Intro = -1;
};

TEST_F(ClearMusicTest, EnterAndTTogetherLeaveOnlyTheStageSelectMusic) {
    ASSERT_NE(BgmHandles[BgmMenu], -1) << "the test tone did not load";
    for (int stageintro : {0, 1}) {
        GameConfig.Stageintro = stageintro;
        Stages[2].BgmIntro = Intro;
        GameState.Scene = SceneStageClear;
        GameState.StageNo = 1;
        HoldKeys({KeyEnter, KeyT});
        RunFrames(2); // the press frame, then both held
        ReleaseKeys();
        EXPECT_EQ(GameState.Scene, SceneStageSelect);
        EXPECT_EQ(CheckSoundMem(BgmHandles[BgmMenu]), 1) << "Stageintro " << stageintro;
        EXPECT_EQ(CheckSoundMem(BgmHandles[BgmCharSelect]), 0) << "Stageintro " << stageintro;
        EXPECT_EQ(CheckSoundMem(Intro), 0) << "Stageintro " << stageintro;
        StopSoundMem(BgmHandles[BgmMenu]);
        RunFrames(1);
    }
}

TEST_F(ClearMusicTest, EnterAloneStartsTheNextScenesMusic) {
    ASSERT_NE(BgmHandles[BgmCharSelect], -1);
    GameConfig.Stageintro = 0;
    HoldKeys({KeyEnter});
    RunFrames(2);
    ReleaseKeys();
    EXPECT_EQ(GameState.Scene, SceneCharSelect);
    EXPECT_EQ(GameState.StageNo, 2);
    EXPECT_EQ(CheckSoundMem(BgmHandles[BgmCharSelect]), 1);
    EXPECT_EQ(CheckSoundMem(BgmHandles[BgmMenu]), 0);
}

} // namespace
