// Stage files: the header keys with their defaults and clamps, and the placement of the map in
// MapCodes, including files that are malformed in every way the format allows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "data/config_file.h"
#include "data/defaults.h"
#include "data/map_codes.h"
#include "data/option_file.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "temp_folder.h"

namespace {

// Path of a file in the stage fixtures folder.
std::string Fixture(const char* name) {
    return std::string(ORV_FIXTURES) + "/stage/" + name;
}

// A map grid filled with one marker code, so that untouched screens can be told apart.
constexpr int32_t Marker = 777;

class StageFileTest : public ::testing::Test {
  protected:
    // Each test starts from default stage records and default options, with every cell of
    // MapCodes, indexed by screen row, screen column, row and column, set to Marker.
    void SetUp() override {
        MakeColors();
        SetStageDefaults();
        Options = OptionsRecord{};
        for (auto& screenRow : MapCodes)
            for (auto& screen : screenRow)
                for (auto& row : screen)
                    for (int32_t& code : row) code = Marker;
    }
    // Parses one header line into stage n (a fresh writable copy, as the reader hands it over).
    static void Apply(const char* text, int stage = 7) {
        // ParseStageLine takes a writable line, so the text is copied with the newline the reader
        // would leave on it. Text longer than 254 characters is cut.
        char line[256];
        std::snprintf(line, sizeof line, "%s\n", text);
        ParseStageLine(line, stage);
    }
};

// Writes a generated stage file (ASCII only, CRLF) into the test program's temporary folder and
// returns its path; "" (the test failed, saying why) when it cannot be written.
std::string WriteTemp(const char* name, const std::string& text) {
    if (!ProgramTempFolder().Made()) {
        ADD_FAILURE() << "no temporary folder for " << name;
        return "";
    }
    const std::string path = ProgramTempFolder().File(name);
    if (WriteFileBytes(path, text)) return path;
    ADD_FAILURE() << "cannot write " << path;
    return "";
}

// One block of 31 lines whose cell (0, 0) holds the given code and every other cell 00.
std::string Block(int code, bool withBraces = true) {
    std::string text = "screen\r\n";
    for (int r = 0; r < 30; ++r) {
        std::string row = withBraces ? "{" : " ";
        for (int c = 0; c < 30; ++c) {
            char cell[4];
            std::snprintf(cell, sizeof cell, "%02d", r == 0 && c == 0 ? code : 0);
            row += cell;
            row += ',';
        }
        text += row + "}\r\n";
    }
    return text;
}

// Checked right after SetUp: stage 7 shows the plain defaults.
TEST_F(StageFileTest, DefaultsAndSampleStages) {
    const StageInfo& s = Stages[7];
    EXPECT_EQ(s.TimeMax, 300);
    EXPECT_EQ(s.BackgroundColor, ColorBlack);
    EXPECT_EQ(s.Bright, 100);
    EXPECT_EQ(s.MapchipNum, 6);
    EXPECT_EQ(s.MapsetYNum, 1);
    EXPECT_EQ(s.FilenameBackground, 0);
    EXPECT_EQ(s.ScrollMode, 1);
    EXPECT_EQ(s.FilenameStageclear, -1);
    for (const DokanDestination& d : s.DestinationOfDokan) {
        EXPECT_EQ(d.Stage, 1);
        EXPECT_EQ(d.Col, 0);
        EXPECT_EQ(d.Row, 0);
    }
    EXPECT_EQ(s.NextStage, 0);
    EXPECT_EQ(s.BackgroundMusic, -1);
    EXPECT_EQ(s.InfoTextColor1, ColorBlack);
    EXPECT_EQ(s.InfoTextColor2, ColorWhite);
    EXPECT_EQ(s.MissiongateBeatenEnemiesNum[1], 5);
    EXPECT_STREQ(s.Hitokoto[5].Line[3], "テスト");
    EXPECT_EQ(s.FilenameObject, -1);
    EXPECT_EQ(s.DrawWater, 2);
    EXPECT_STREQ(s.StringBlockoin, "Block⇔Coin :");
    EXPECT_EQ(s.PointHp[0], 180);
    EXPECT_EQ(s.PointHp[1], 5);
    // A stage is titled by world and number, ten stages to a world: 7 gives 1-7, 11 gives 2-1, 40
    // gives 4-10.
    EXPECT_STREQ(s.StringStagetitle, "1-7");
    EXPECT_STREQ(Stages[11].StringStagetitle, "2-1");
    EXPECT_STREQ(Stages[40].StringStagetitle, "4-10");
    EXPECT_STREQ(s.IntroComment[2], "テスト");

    // Stages 1 to 5 hold their own values after the same SetUp.
    EXPECT_EQ(Stages[1].BackgroundColor, ColorCyan);
    EXPECT_EQ(Stages[1].StartX, 64);
    EXPECT_EQ(Stages[1].StartY, 896);
    EXPECT_EQ(Stages[1].DestinationOfDokan[0].Col, 10);
    EXPECT_EQ(Stages[1].DestinationOfDokan[0].Row, 20);
    EXPECT_EQ(Stages[3].MapchipNum, 7);
    EXPECT_EQ(Stages[3].StartX, 5920);
    EXPECT_EQ(Stages[4].MapchipNum, 4);
    EXPECT_EQ(Stages[5].BackgroundColor, GetColor(73, 220, 0));
    EXPECT_EQ(Stages[5].TimeMax, 300);
    EXPECT_EQ(Stages[2].TimeMax, 200);
}

TEST_F(StageFileTest, HeaderKeysFromAFile) {
    // A return of 0 means the file was read and placed.
    ASSERT_EQ(ReadStageFile(Fixture("header.txt").c_str(), 7), 0);
    const StageInfo& s = Stages[7];
    EXPECT_EQ(s.UseBackgroundImage, 2);
    EXPECT_EQ(s.BackgroundColor, GetColor(10, 20, 30));
    EXPECT_EQ(s.Bright, 100); // 150 is out of range
    EXPECT_EQ(s.TimeMax, 0);  // the blank-led and lower-case lines are not keys
    EXPECT_EQ(s.ScrollMode, 3);
    EXPECT_EQ(s.MapchipNum, 3);
    EXPECT_EQ(s.MapsetYNum, 2);
    // Checked against the screen counts as they stood: 1 x 1 screens when read.
    EXPECT_EQ(s.DestinationOfDokan[1].Stage, 1);
    EXPECT_EQ(s.DestinationOfDokan[1].Col, 1);
    EXPECT_EQ(s.DestinationOfDokan[1].Row, 59);
    EXPECT_EQ(s.DestinationOfDokan[2].Stage, 4);
    EXPECT_EQ(s.DestinationOfDokan[2].Col, 89);
    EXPECT_EQ(s.DestinationOfDokan[2].Row, 1);
    EXPECT_EQ(s.NextStage, 5);
    EXPECT_EQ(s.MissiongateBeatenEnemiesNum[0], 1);
    EXPECT_EQ(s.MissiongateBeatenEnemiesNum[1], 12);
    EXPECT_EQ(s.InfoTextColor1, ColorBlack); // 256 is no colour component
    EXPECT_EQ(s.InfoTextColor2, GetColor(1, 2, 3));
    EXPECT_STREQ(s.Hitokoto[0].Name, "看板の主");
    EXPECT_STREQ(s.Hitokoto[0].Line[1], "この先、水あり");
    EXPECT_STREQ(s.Hitokoto[0].Line[0], "テスト");
    EXPECT_STREQ(s.Hitokoto[5].Line[3], "");
    EXPECT_EQ(s.DrawWater, 1);
    EXPECT_STREQ(s.StringTime, "じかん");
    EXPECT_STREQ(s.StringScore, "とくてん");
    EXPECT_STREQ(s.StringBlockoin, "ブロック⇔コイン");
    EXPECT_EQ(s.DisplayRedcoins, 1);
    EXPECT_STREQ(s.StringHighscore, "さいこう");
    EXPECT_STREQ(s.StringHp, "たいりょく");
    EXPECT_EQ(s.PointHp[0], 300);
    EXPECT_EQ(s.PointHp[1], 12);
    EXPECT_STREQ(s.StringStagetitle, "はじまりの丘");
    EXPECT_STREQ(s.IntroComment[0], "");
    EXPECT_STREQ(s.IntroComment[1], "テスト");
    EXPECT_STREQ(s.IntroComment[2], "ようこそ");
    // The header's 3 x 2 screens are placed: untouched screens keep the marker.
    EXPECT_EQ(MapCodes[0][0][3][3], 2);
    EXPECT_EQ(MapCodes[1][2][0][0], 0);
    EXPECT_EQ(MapCodes[2][0][0][0], Marker);
    EXPECT_EQ(MapCodes[0][3][0][0], Marker);
    EXPECT_EQ(MapCodes[0][0][30][0], Marker); // the spare row is never written
}

// Rules at read, one header line each, on a fresh record.
struct HeaderCase {
    const char* Line;
    std::function<int(const StageInfo&)> Field;
    int Expected;
};

// The rules differ by key. BRIGHT outside 0..100 leaves 100. MAPCHIP NUM and MAPSET Y NUM clamp to
// 1..10. NEXT STAGE outside 0..40 gives 0. Negative DRAW WATER, DISPLAY REDCOINS and beaten-enemy
// counts give 1. A pipe destination needs three values and a stage from 1, and a column or row
// outside stage 7's default 6 x 1 screens (0..179, 0..29) reads 1. TIME MAX clamps to ±99999 and
// POINT HP to ±4096.
TEST_F(StageFileTest, HeaderClamps) {
    const HeaderCase cases[] = {
        {.Line = "[BRIGHT] = -1", .Field = [](const StageInfo& s) { return s.Bright; }, .Expected = 100},
        {.Line = "[BRIGHT] = 0", .Field = [](const StageInfo& s) { return s.Bright; }, .Expected = 0},
        {.Line = "[BRIGHT]=55", .Field = [](const StageInfo& s) { return s.Bright; }, .Expected = 55},
        {.Line = "[MAPCHIP NUM] = 11",
         .Field = [](const StageInfo& s) { return s.MapchipNum; },
         .Expected = 10},
        {.Line = "[MAPCHIP NUM] = 0",
         .Field = [](const StageInfo& s) { return s.MapchipNum; },
         .Expected = 1},
        {.Line = "[MAPSET Y NUM] = -4",
         .Field = [](const StageInfo& s) { return s.MapsetYNum; },
         .Expected = 1},
        {.Line = "[MAPSET Y NUM] = 12",
         .Field = [](const StageInfo& s) { return s.MapsetYNum; },
         .Expected = 10},
        {.Line = "[NEXT STAGE] = 41", .Field = [](const StageInfo& s) { return s.NextStage; }, .Expected = 0},
        {.Line = "[NEXT STAGE] = -1", .Field = [](const StageInfo& s) { return s.NextStage; }, .Expected = 0},
        {.Line = "[NEXT STAGE] = 40",
         .Field = [](const StageInfo& s) { return s.NextStage; },
         .Expected = 40},
        {.Line = "[DRAW WATER] = -1", .Field = [](const StageInfo& s) { return s.DrawWater; }, .Expected = 1},
        {.Line = "[DRAW WATER] = 0", .Field = [](const StageInfo& s) { return s.DrawWater; }, .Expected = 0},
        {.Line = "[DISPLAY REDCOINS] = -3",
         .Field = [](const StageInfo& s) { return s.DisplayRedcoins; },
         .Expected = 1},
        {.Line = "[TIME MAX] = -20", .Field = [](const StageInfo& s) { return s.TimeMax; }, .Expected = -20},
        {.Line = "[TIME MAX] 90",
         .Field = [](const StageInfo& s) { return s.TimeMax; },
         .Expected = 300}, // no "=": kept
        {.Line = "[MISSIONGATE 2 BEATEN ENEMIES NUM] = -8",
         .Field = [](const StageInfo& s) { return s.MissiongateBeatenEnemiesNum[1]; },
         .Expected = 1},
        {.Line = "[DESTINATION OF DOKAN 4] = 0, 5, 6",
         .Field = [](const StageInfo& s) { return s.DestinationOfDokan[3].Stage; },
         .Expected = 1},
        {.Line = "[DESTINATION OF DOKAN 4] = 40, 179, 6",
         .Field = [](const StageInfo& s) { return s.DestinationOfDokan[3].Col; },
         .Expected = 179},
        {.Line = "[DESTINATION OF DOKAN 4] = 40, 180, 6",
         .Field = [](const StageInfo& s) { return s.DestinationOfDokan[3].Col; },
         .Expected = 1},
        {.Line = "[DESTINATION OF DOKAN 1] = 40, -1, 29",
         .Field = [](const StageInfo& s) { return s.DestinationOfDokan[0].Row; },
         .Expected = 29},
        {.Line = "[DESTINATION OF DOKAN 1] = 40, 3, 30",
         .Field = [](const StageInfo& s) { return s.DestinationOfDokan[0].Row; },
         .Expected = 1},
        {.Line = "[DESTINATION OF DOKAN 1] = 40, 3",
         .Field = [](const StageInfo& s) { return s.DestinationOfDokan[0].Stage; },
         .Expected = 1}, // too few values: kept
        {.Line = "[POINT HP] = -5,-6",
         .Field = [](const StageInfo& s) { return s.PointHp[1]; },
         .Expected = -6},
        // Values at the int bounds would overflow the timer, the time bonus and the shadow offset.
        {.Line = "[TIME MAX] = -2147483648",
         .Field = [](const StageInfo& s) { return s.TimeMax; },
         .Expected = -99999},
        {.Line = "[TIME MAX] = 2147483647",
         .Field = [](const StageInfo& s) { return s.TimeMax; },
         .Expected = 99999},
        {.Line = "[TIME MAX] = 99999",
         .Field = [](const StageInfo& s) { return s.TimeMax; },
         .Expected = 99999},
        {.Line = "[POINT HP] = 2147483647,2147483647",
         .Field = [](const StageInfo& s) { return s.PointHp[0]; },
         .Expected = 4096},
        {.Line = "[POINT HP] = 2147483647,-2147483648",
         .Field = [](const StageInfo& s) { return s.PointHp[1]; },
         .Expected = -4096},
        {.Line = "[POINT HP] = 4096,-4096",
         .Field = [](const StageInfo& s) { return s.PointHp[1]; },
         .Expected = -4096},
    };
    // Defaults are restored before each line, so no case sees another case's value.
    for (const HeaderCase& c : cases) {
        SetStageDefaults();
        Apply(c.Line);
        EXPECT_EQ(c.Field(Stages[7]), c.Expected) << c.Line;
    }
}

TEST_F(StageFileTest, StageTitleTakesTheStageSelectCaption) {
    // Caption slot 11 belongs to stage 12, one below the stage number.
    std::snprintf(GameConfig.MenuCaption[11], sizeof GameConfig.MenuCaption[11], "%s", "氷の洞窟");
    // The value "1" takes that caption, and "0" leaves the title empty.
    Apply("[STRING STAGETITLE] = \"1\"", 12);
    EXPECT_STREQ(Stages[12].StringStagetitle, "氷の洞窟");
    Apply("[STRING STAGETITLE] = \"0\"", 12);
    EXPECT_STREQ(Stages[12].StringStagetitle, "");
}

TEST_F(StageFileTest, MusicKeysNeedTheMusicSwitch) {
    // With music off, a volume line leaves 0.
    Options.UseBackgroundMusic = 0;
    Apply("[BACKGROUND MUSIC VOLUME] = 100");
    EXPECT_EQ(Stages[7].BackgroundMusicVolume, 0);
    Options.UseBackgroundMusic = 1;
    Apply("[BACKGROUND MUSIC VOLUME] = 100");
    EXPECT_EQ(Stages[7].BackgroundMusicVolume, 100);
    // With music on, the volume clamps to 0..255.
    Apply("[BACKGROUND MUSIC VOLUME] = 300");
    EXPECT_EQ(Stages[7].BackgroundMusicVolume, 255);
    Apply("[BACKGROUND MUSIC VOLUME] = -3");
    EXPECT_EQ(Stages[7].BackgroundMusicVolume, 0);
    // A music file that cannot be opened leaves -1.
    Apply("[BACKGROUND MUSIC] = \"no/such/music.ogg\"");
    EXPECT_EQ(Stages[7].BackgroundMusic, -1);
}

TEST_F(StageFileTest, MissingSheetLeavesTheDefaultSet) {
    // Sheets that cannot be loaded leave their fields at -1.
    Apply("[FILENAME BLOCK] = \"no/such/block.png\"");
    Apply("[FILENAME BOSS] = \"no/such/boss.png\"");
    EXPECT_EQ(Stages[7].FilenameBlock, -1);
    EXPECT_EQ(Stages[7].FilenameBoss, -1);
}

TEST_F(StageFileTest, TwoScreensSideBySideOrStacked) {
    // Two screens across and one down; the fixture's blocks are placed by these counts.
    Stages[7].MapchipNum = 2;
    Stages[7].MapsetYNum = 1;
    ASSERT_EQ(ReadStageFile(Fixture("two_blocks.txt").c_str(), 7), 0);
    EXPECT_EQ(MapCodes[0][0][0][0], MapPlayerStart);
    // A letter pair reads as 1000 + 26 × the first letter's place + the second letter's place: BA
    // is 1000 + 26 + 0, and ZZ is 1000 + 650 + 25.
    EXPECT_EQ(MapCodes[0][0][0][1], 1000); // AA
    EXPECT_EQ(MapCodes[0][0][0][2], 1025); // AZ
    EXPECT_EQ(MapCodes[0][0][0][3], 1026); // BA
    EXPECT_EQ(MapCodes[0][0][0][4], 1675); // ZZ
    EXPECT_EQ(MapCodes[0][0][0][5], -5);
    EXPECT_EQ(MapCodes[0][0][0][6], 0);   // 0A
    // The same sum with a digit as the second letter: '0' sits 17 below 'A', so A0 is 1000 − 17.
    EXPECT_EQ(MapCodes[0][0][0][7], 983); // A0
    EXPECT_EQ(MapCodes[0][0][0][8], 3);   // a blank and a digit
    EXPECT_EQ(MapCodes[0][0][0][9], 99);
    EXPECT_EQ(MapCodes[0][0][12][15], 0); // a double-byte character is no code
    EXPECT_EQ(MapCodes[0][0][12][16], 7);
    EXPECT_EQ(MapCodes[0][0][29][29], 2);
    EXPECT_EQ(MapCodes[0][1][0][0], MapWater);
    EXPECT_EQ(MapCodes[0][1][5][3], 21);
    EXPECT_EQ(MapCodes[0][1][29][0], 60);
    EXPECT_EQ(MapCodes[1][0][0][0], Marker);
    // MapCodeAt takes a row and column over the whole map, 30 cells per screen, so column 33 is
    // column 3 of screen column 1.
    EXPECT_EQ(MapCodeAt(5, 33), 21);
    // The free first line of a block is never a header key; the header after the end line is.
    EXPECT_EQ(Stages[7].TimeMax, 300);
    EXPECT_STREQ(Stages[7].StringTime, "じかん");

    // SetUp again restores the defaults and refills the grid with Marker for the stacked read.
    SetUp();
    Stages[7].MapchipNum = 1;
    Stages[7].MapsetYNum = 2;
    ASSERT_EQ(ReadStageFile(Fixture("two_blocks.txt").c_str(), 7), 0);
    EXPECT_EQ(MapCodes[0][0][0][0], MapPlayerStart);
    EXPECT_EQ(MapCodes[1][0][5][3], 21);
    // Stacked, row 35 is row 5 of screen row 1.
    EXPECT_EQ(MapCodeAt(35, 3), 21);
    EXPECT_EQ(MapCodes[0][1][5][3], Marker);
}

TEST_F(StageFileTest, FewerBlocksThanScreensGiveEmptyCells) {
    Stages[7].MapchipNum = 3;
    ASSERT_EQ(ReadStageFile(Fixture("two_blocks.txt").c_str(), 7), 0);
    // A screen of the stage with no block is cleared to 0 rather than left at Marker.
    EXPECT_EQ(MapCodes[0][2][5][3], 0);
    // Short rows and a short last block.
    ASSERT_EQ(ReadStageFile(Fixture("short_block.txt").c_str(), 7), 0);
    EXPECT_EQ(MapCodes[0][0][0][0], 2);
    EXPECT_EQ(MapCodes[0][0][1][0], 5);
    EXPECT_EQ(MapCodes[0][0][1][1], 6);
    // Cells missing from a short row, and rows missing from a short last block, read 0.
    EXPECT_EQ(MapCodes[0][0][1][2], 0);
    EXPECT_EQ(MapCodes[0][0][20][0], 0);
}

TEST_F(StageFileTest, MissingFileChangesNothing) {
    Stages[7].TimeMax = 123;
    // A missing file returns -1 and leaves both the record and the grid as they were.
    EXPECT_EQ(ReadStageFile(Fixture("no_such_stage.txt").c_str(), 7), -1);
    EXPECT_EQ(LoadStageFile("/no-such.txt", 7), -1);
    EXPECT_EQ(Stages[7].TimeMax, 123);
    EXPECT_EQ(MapCodes[0][0][0][0], Marker);
}

TEST_F(StageFileTest, StageNumbersOutsideTheTableAreRefused) {
    EXPECT_EQ(ReadStageFile(Fixture("header.txt").c_str(), 41), -1);
    EXPECT_EQ(ReadStageFile(Fixture("header.txt").c_str(), -1), -1);
    // A null line, or a stage past 40, returns 0 and changes nothing.
    EXPECT_EQ(ParseStageLine(nullptr, 3), 0);
    char line[] = "[TIME MAX] = 5\n";
    EXPECT_EQ(ParseStageLine(line, 41), 0);
    EXPECT_EQ(MapCodes[0][0][0][0], Marker);
}

TEST_F(StageFileTest, RowWithoutBracePlacesNothing) {
    // A row without "{" fails the whole read. Header lines before the map still take effect, but
    // no block is placed.
    EXPECT_EQ(ReadStageFile(Fixture("no_brace.txt").c_str(), 7), -1);
    EXPECT_EQ(Stages[7].TimeMax, 123); // the header came first
    EXPECT_EQ(MapCodes[0][0][0][0], Marker);
}

TEST_F(StageFileTest, NoEndLineMakesEveryLineAMapLine) {
    Stages[7].MapchipNum = 1;
    // Without the end line, the file's header keys are taken as map lines, so TimeMax and
    // NextStage keep their defaults while the block is still placed.
    EXPECT_EQ(ReadStageFile(Fixture("no_end.txt").c_str(), 7), 0);
    EXPECT_EQ(Stages[7].TimeMax, 300);
    EXPECT_EQ(Stages[7].NextStage, 0);
    EXPECT_EQ(MapCodes[0][0][1][1], 5);
}

TEST_F(StageFileTest, EndLineWithABlankIsAMapLine) {
    Stages[7].MapchipNum = 1;
    // The end line counts only when it is exact. One with a blank is just another map line, here a
    // broken one, so the read fails and nothing is placed.
    EXPECT_EQ(ReadStageFile(Fixture("end_blank.txt").c_str(), 7), -1);
    EXPECT_EQ(Stages[7].TimeMax, 300);
    EXPECT_EQ(MapCodes[0][0][1][1], Marker);
}

TEST_F(StageFileTest, RowsWiderThanTheGridStopAtThirtyCells) {
    EXPECT_EQ(ReadStageFile(Fixture("wide_rows.txt").c_str(), 7), 0);
    // Cells past the thirtieth in a row are dropped rather than spilling into the next row or
    // screen.
    EXPECT_EQ(MapCodes[0][0][0][29], 7);
    EXPECT_EQ(MapCodes[0][0][1][0], 0);
    EXPECT_EQ(MapCodes[0][1][0][0], Marker);
    // A row past the line buffer goes on as a further line, which has no "{" here.
    EXPECT_EQ(ReadStageFile(Fixture("split_row.txt").c_str(), 7), -1);
    // TimeMax 77 shows that the header was read before the failure.
    EXPECT_EQ(Stages[7].TimeMax, 77);
}

TEST_F(StageFileTest, ScreenCountsOfZeroOrTooManyAreBounded) {
    EXPECT_EQ(ReadStageFile(Fixture("zero_screens.txt").c_str(), 7), 0);
    // A screen count of 0 is raised to 1.
    EXPECT_EQ(Stages[7].MapsetYNum, 1);
    EXPECT_EQ(Stages[7].MapchipNum, 1);
    EXPECT_EQ(MapCodes[0][0][2][2], 4);
    EXPECT_EQ(MapCodes[0][1][2][2], Marker);

    EXPECT_EQ(ReadStageFile(Fixture("many_screens.txt").c_str(), 7), 0);
    // Counts above 10 are held at 10, the size of the grid.
    EXPECT_EQ(Stages[7].MapsetYNum, 10);
    EXPECT_EQ(Stages[7].MapchipNum, 10);
    EXPECT_EQ(MapCodes[0][0][2][2], 4);
    // Screens past the file's blocks are cleared to 0.
    EXPECT_EQ(MapCodes[9][9][2][2], 0);
    EXPECT_EQ(MapCodes[9][9][30][0], Marker);

    // Counts set outside the reader are bounded at placement too.
    Stages[8].MapsetYNum = 0;
    Stages[8].MapchipNum = -7;
    // A single block with no header keys, so placement uses the counts set just above.
    std::string path = WriteTemp("one_block.txt", Block(9) + "<--- MAP DATA END --->\r\n");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ReadStageFile(path.c_str(), 8), 0);
    EXPECT_EQ(MapCodes[0][0][0][0], 9);
}

// Block n goes to screen row n mod MapsetYNum and screen column n / MapsetYNum, filling each
// column from the top. With 10 rows, block 3 lands at [3][0], block 10 at [0][1] and block 99 at
// [9][9]; blocks 100 to 119 are dropped.
TEST_F(StageFileTest, TooManyBlocksStayInsideTheGrid) {
    // 120 blocks in a 10 x 10 stage: only the first 100 have a screen.
    std::string text;
    for (int n = 0; n < 120; ++n) text += Block(n % 100);
    // The counts come after the end line, yet placement follows them, so blocks are placed only
    // once the header has been read.
    text += "<--- MAP DATA END --->\r\n[MAPSET Y NUM] = 10\r\n[MAPCHIP NUM] = 10\r\n";
    std::string path = WriteTemp("many_blocks.txt", text);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(ReadStageFile(path.c_str(), 7), 0);
    EXPECT_EQ(MapCodes[0][0][0][0], 0);
    EXPECT_EQ(MapCodes[3][0][0][0], 3);
    EXPECT_EQ(MapCodes[0][1][0][0], 10);
    EXPECT_EQ(MapCodes[9][9][0][0], 99);
}

TEST_F(StageFileTest, BlocksBeyondTheTenthColumnAreIgnored) {
    // One screen down: blocks 10.. would be columns 10.., outside the grid; even a broken one.
    std::string text;
    // Block n holds code n + 1, and the twelfth block lacks its braces.
    for (int n = 0; n < 12; ++n) text += Block(n + 1, n != 11);
    text += "<--- MAP DATA END --->\r\n[MAPSET Y NUM] = 1\r\n[MAPCHIP NUM] = 10\r\n";
    std::string path = WriteTemp("wide_stage.txt", text);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(ReadStageFile(path.c_str(), 7), 0);
    // With one screen row, blocks 0 to 9 fill screen columns 0 to 9, and block 9 holds 10. Blocks
    // 10 and 11 would fall in columns 10 and 11, so they are skipped whether broken or not.
    EXPECT_EQ(MapCodes[0][9][0][0], 10);
    EXPECT_EQ(MapCodes[1][0][0][0], Marker);
    // Blocks right of the stage inside the grid are read: a broken one refuses the file.
    text.clear();
    // Three blocks for two screens across. Block 2 falls in column 2, inside the grid, so its
    // missing braces fail the read.
    for (int n = 0; n < 3; ++n) text += Block(n + 1, n != 2);
    text += "<--- MAP DATA END --->\r\n[MAPCHIP NUM] = 2\r\n";
    path = WriteTemp("broken_extra.txt", text);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ReadStageFile(path.c_str(), 7), -1);
}

TEST_F(StageFileTest, MapCodeAtOutsideTheGridIsNoCode) {
    MapCodes[9][9][29][29] = 44;
    // Both coordinates run 0..299, across 10 screens of 30 cells.
    EXPECT_EQ(MapCodeAt(299, 299), 44);
    EXPECT_EQ(MapCodeAt(300, 0), MapNone);
    EXPECT_EQ(MapCodeAt(0, 300), MapNone);
    EXPECT_EQ(MapCodeAt(-1, 5), MapNone);
    EXPECT_EQ(MapCodeAt(5, -1), MapNone);
}

TEST_F(StageFileTest, StageAfterStaysInsideTheTable) {
    // StageAfter returns NextStage when it is 1..40 and n + 1 when NextStage is 0. It returns 0
    // when n + 1 would pass 40, when NextStage is out of range, and for n outside 1..40.
    EXPECT_EQ(StageAfter(2), 3);
    Stages[2].NextStage = 5;
    EXPECT_EQ(StageAfter(2), 5);
    EXPECT_EQ(StageAfter(40), 0); // no stage 41: the game ends as after its last stage
    Stages[40].NextStage = 12;
    EXPECT_EQ(StageAfter(40), 12);
    Stages[9].NextStage = 77; // set around the reader
    EXPECT_EQ(StageAfter(9), 0);
    EXPECT_EQ(StageAfter(0), 0);
    EXPECT_EQ(StageAfter(41), 0);
}

TEST_F(StageFileTest, FileNames) {
    char name[16];
    // The file name uses the same world-and-number split as the titles, so 11 is world 2, stage 1.
    StageFileName(1, name, sizeof name);
    EXPECT_STREQ(name, "/1-1.txt");
    StageFileName(10, name, sizeof name);
    EXPECT_STREQ(name, "/1-10.txt");
    StageFileName(11, name, sizeof name);
    EXPECT_STREQ(name, "/2-1.txt");
    StageFileName(40, name, sizeof name);
    EXPECT_STREQ(name, "/4-10.txt");
}

} // namespace

namespace {

// Counts the cells of a code in the placed map of the current stage size.
int CountCode(int32_t code, const StageInfo& s) {
    // Walks the stage's own height and width through MapCodeAt, 30 cells per screen.
    int count = 0;
    for (int r = 0; r < 30 * s.MapsetYNum; ++r)
        for (int c = 0; c < 30 * s.MapchipNum; ++c) count += MapCodeAt(r, c) == code;
    return count;
}

TEST_F(StageFileTest, SampleGameStagesAreSound) {
    // Reads the five sample stages from the game folder and checks that each has exactly one
    // player start and the cells a stage needs.
    for (int n = 1; n <= 5; ++n) {
        char name[16];
        StageFileName(n, name, sizeof name);
        const std::string path = std::string(ORV_GAME_DIR) + "/Kv/map" + name;
        // Each read replaces MapCodes, so the counts below refer to stage n alone.
        ASSERT_EQ(ReadStageFile(path.c_str(), n), 0) << path;
        const StageInfo& s = Stages[n];
        EXPECT_EQ(CountCode(MapPlayerStart, s), 1) << path;
        EXPECT_GE(CountCode(71, s), 1) << path; // a goal star
        EXPECT_GE(CountCode(70, s) + CountCode(75, s), 3) << path;
        EXPECT_NE(s.StringStagetitle[0], '\0');
        // Stage 1's default title is "1-1", so a different title shows that the file set its own.
        EXPECT_NE(std::strcmp(s.StringStagetitle, "1-1"), 0);
        // MapCodes holds the stage read last.
        if (n == 3) {
            EXPECT_GT(CountCode(MapWater, s), 100);
        }
        EXPECT_EQ(CountCode(MapBoss, s), n == 5 ? 1 : 0);
    }
    EXPECT_EQ(Stages[2].MapsetYNum, 2);
    EXPECT_EQ(Stages[4].DestinationOfDokan[0].Stage, 5);
}

} // namespace

namespace {

TEST_F(StageFileTest, StageSheetGoesIntoTheStageSet) {
    // Loading a sheet needs the platform's image loading.
    EnsureHeadlessPlatform();
    const std::string line = "[FILENAME BLOCK] = \"" + Fixture("block_sheet.png") + "\"";
    Apply(line.c_str());
    // A loaded sheet gives 0 and fills the stage set from cell 0 through cell 99.
    EXPECT_EQ(Stages[7].FilenameBlock, 0);
    EXPECT_NE(StageSheetImages.Block[0], -1);
    EXPECT_NE(StageSheetImages.Block[99], -1);
    // A sheet that cannot be loaded leaves the result -1 and the stage draws from the default set.
    Apply("[FILENAME ENEMY2] = \"no/such/enemy2.png\"");
    EXPECT_EQ(Stages[7].FilenameEnemy2, -1);
    EXPECT_EQ(StageSheetImages.Enemy2[0], -1);
    EXPECT_EQ(Stages[8].FilenameBlock, -1); // other stages keep their result
}

} // namespace
