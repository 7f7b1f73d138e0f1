// "config.txt": every key into GameConfig, the rules at read, the stage lists and their count.
#include "data/config_file.h"
#include "data/defaults.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Each test starts from MakeColors and then SetConfigDefaults, so every case compares against the
// built-in values rather than whatever an earlier test read.
class ConfigFile : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeColors();
        SetConfigDefaults();
    }
    // One line as the reader would hand it over.
    static void Apply(const std::string& text) {
        // A buffer of DataLineMax + 1 bytes. snprintf cuts longer text to DataLineMax characters
        // and terminates it, giving ParseConfigLine a writable copy.
        char line[DataLineMax + 1];
        std::snprintf(line, sizeof line, "%s", text.c_str());
        ParseConfigLine(line);
    }
    // Lists the set stages as 1-based numbers, each followed by a space. Bits 0 and 2 give "1 3 ",
    // and an empty set gives an empty string.
    static std::string Flags(const StageSet& set) {
        std::string s;
        for (int k = 0; k < StageCount; ++k)
            if (set.test(size_t(k))) s += std::to_string(k + 1) + " ";
        return s;
    }
};

TEST_F(ConfigFile, DefaultsBeforeAnyFile) {
    const GameConfigRecord& c = GameConfig;
    // The stage count is 10, stages 1 to 10 are listed and the other two sets are empty, so ten
    // stages are displayed.
    EXPECT_EQ(c.StageNum, 10);
    EXPECT_EQ(c.InitialLife, 5);
    EXPECT_EQ(Flags(c.StageMask1), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_TRUE(c.StageMask2.none());
    EXPECT_TRUE(c.StageMask3.none());
    EXPECT_EQ(c.DisplayedStageCount, 10);
    EXPECT_EQ(c.MenuItemNum, 14);
    EXPECT_STREQ(c.MenuCaption[0], "NEW GAME");
    // Caption n from 1 upward holds CONTINUE followed by its number, as captions 1 and 40 show.
    EXPECT_STREQ(c.MenuCaption[1], "CONTINUE1");
    EXPECT_STREQ(c.MenuCaption[40], "CONTINUE40");
    EXPECT_STREQ(c.StringLogout, "LOG OUT");
    EXPECT_STREQ(c.StringTitle, "ルカンダ３ Orv Style(仮)");
    EXPECT_STREQ(c.StringMainwindow, "ルカンダ３(仮)");
    EXPECT_STREQ(c.DirectoryOfMap, "Kv/map");
    EXPECT_STREQ(c.DirectoryOfImage, "Kv/img");
    EXPECT_STREQ(c.DirectoryOfChars, "Kv/chars");
    EXPECT_STREQ(c.DirectoryOfEbosses, "Kv/boss");
    EXPECT_STREQ(c.DirectoryOfSound, "Kv/se");
    EXPECT_STREQ(c.DirectoryOfBgm, "Kv/bgm");
    EXPECT_EQ(c.TitleTextColor, ColorYellow);
    EXPECT_EQ(c.MenuTextColor, ColorWhite);
    EXPECT_EQ(c.MenuBoxColor, ColorOrange);
    EXPECT_EQ(c.GameoverTextColor, ColorRed);
    EXPECT_EQ(c.MenuStringPoint.X, 1000);
    EXPECT_EQ(c.MenuStringPoint.Y, 140);
    EXPECT_EQ(c.MenuStringSize.X, 200);
    EXPECT_EQ(c.MenuStringSize.Y, 20);
    EXPECT_EQ(c.PlayerCharsNum, 6);
    EXPECT_EQ(c.Stageintro, 1);
    EXPECT_EQ(c.RevivalOfEnemy, 1);
    EXPECT_EQ(c.DisplayVersion, 1);
    EXPECT_STREQ(c.StringGameover, "GAME OVER");
    // -1 marks no picture loaded, at both ends of the menu picture table and for the title.
    EXPECT_EQ(c.FilenameMenuptn[0], -1);
    EXPECT_EQ(c.FilenameMenuptn[83], -1);
    EXPECT_EQ(c.FilenameStagemenuptn[19], -1);
    EXPECT_EQ(c.FilenameTitle, -1);
}

TEST_F(ConfigFile, EveryKeyOfTheFixtureReachesItsField) {
    // ReadConfigFile returns 0 for a file it read and -1 for a missing one. Each check below is a
    // labelled lambda, so a failure reports which key went wrong.
    ASSERT_EQ(ReadConfigFile(ORV_FIXTURES "/config/config_full.txt", 0), 0);
    const GameConfigRecord& c = GameConfig;
    struct Field {
        const char* name;
        std::function<bool()> holds;
    } fields[] = {
        {.name = "StageNum", .holds = [&] { return c.StageNum == 25; }},
        {.name = "InitialLife (a blank before the bracket, lower case: ignored)",
         .holds = [&] { return c.InitialLife == 3; }},
        {.name = "FilenameTitle (missing picture)", .holds = [&] { return c.FilenameTitle == -1; }},
        {.name = "caption 0", .holds = [&] { return std::strcmp(c.MenuCaption[0], "はじまりの草原") == 0; }},
        {.name = "caption 1", .holds = [&] { return std::strcmp(c.MenuCaption[1], "第二の森") == 0; }},
        {.name = "caption 10",
         .holds = [&] { return std::strcmp(c.MenuCaption[10], "十一番目の洞窟") == 0; }},
        {.name = "caption 39", .holds = [&] { return std::strcmp(c.MenuCaption[39], "最後の塔") == 0; }},
        {.name = "caption 2 untouched",
         .holds = [&] { return std::strcmp(c.MenuCaption[2], "CONTINUE2") == 0; }},
        {.name = "StringLogout", .holds = [&] { return std::strcmp(c.StringLogout, "おわる") == 0; }},
        {.name = "StringTitle", .holds = [&] { return std::strcmp(c.StringTitle, "テストの冒険") == 0; }},
        {.name = "DirectoryOfMap (backslash separator)",
         .holds = [&] { return std::strcmp(c.DirectoryOfMap, "Data/map") == 0; }},
        {.name = "DirectoryOfChars",
         .holds = [&] { return std::strcmp(c.DirectoryOfChars, "Data/chars") == 0; }},
        {.name = "DirectoryOfImage",
         .holds = [&] { return std::strcmp(c.DirectoryOfImage, "Data/img") == 0; }},
        {.name = "RevivalOfEnemy", .holds = [&] { return c.RevivalOfEnemy == 0; }},
        {.name = "MenuDisplayType", .holds = [&] { return c.MenuDisplayType == 2; }},
        {.name = "MenuTextColor", .holds = [&] { return c.MenuTextColor == GetColor(10, 20, 30); }},
        {.name = "MenuBoxColor", .holds = [&] { return c.MenuBoxColor == GetColor(40, 50, 60); }},
        {.name = "MenuStringSize",
         .holds = [&] { return c.MenuStringSize.X == 120 && c.MenuStringSize.Y == 24; }},
        {.name = "StringStagemenu",
         .holds = [&] { return std::strcmp(c.StringStagemenu, "キャラを選べ") == 0; }},
        {.name = "StagemenuTextColor", .holds = [&] { return c.StagemenuTextColor == GetColor(1, 2, 3); }},
        {.name = "StagemenuBoxColor (two commas)",
         .holds = [&] { return c.StagemenuBoxColor == GetColor(4, 5, 6); }},
        {.name = "DisplayVersion", .holds = [&] { return c.DisplayVersion == 0; }},
        {.name = "StringMainwindow",
         .holds = [&] { return std::strcmp(c.StringMainwindow, "窓の名前") == 0; }},
        {.name = "CharselectTextColor", .holds = [&] { return c.CharselectTextColor == GetColor(7, 8, 9); }},
        {.name = "TitleTextColor", .holds = [&] { return c.TitleTextColor == GetColor(11, 12, 13); }},
        {.name = "MenuStringPoint",
         .holds = [&] { return c.MenuStringPoint.X == 1000 && c.MenuStringPoint.Y == 160; }},
        {.name = "MenuItemNum (comment after it)", .holds = [&] { return c.MenuItemNum == 8; }},
        {.name = "UseGameoverImage", .holds = [&] { return c.UseGameoverImage == 1; }},
        {.name = "GameoverTextColor", .holds = [&] { return c.GameoverTextColor == GetColor(200, 0, 100); }},
        {.name = "StringGameover",
         .holds = [&] { return std::strcmp(c.StringGameover, "ゲームオーバー") == 0; }},
        {.name = "DirectoryOfEbosses",
         .holds = [&] { return std::strcmp(c.DirectoryOfEbosses, "Data/boss") == 0; }},
        {.name = "PlayerCharsNum", .holds = [&] { return c.PlayerCharsNum == 4; }},
        {.name = "StringFontInfo", .holds = [&] { return std::strcmp(c.StringFontInfo, "IPAGothic") == 0; }},
        {.name = "StagemenuDisplayType", .holds = [&] { return c.StagemenuDisplayType == 1; }},
        {.name = "StagemenuStringPoint",
         .holds = [&] { return c.StagemenuStringPoint.X == 100 && c.StagemenuStringPoint.Y == 200; }},
        {.name = "StagemenuStringSize",
         .holds = [&] { return c.StagemenuStringSize.X == 160 && c.StagemenuStringSize.Y == 32; }},
        {.name = "MenuHighscorePoint",
         .holds = [&] { return c.MenuHighscorePoint.X == 300 && c.MenuHighscorePoint.Y == 40; }},
        {.name = "Stageintro", .holds = [&] { return c.Stageintro == 2; }},
        {.name = "StringFontTitle",
         .holds = [&] { return std::strcmp(c.StringFontTitle, "IPAMincho") == 0; }},
        {.name = "StageMask1",
         .holds = [&] { return Flags(c.StageMask1) == "1 2 6 7 8 9 10 11 20 21 22 23 24 25 "; }},
        {.name = "StageMask2", .holds = [&] { return Flags(c.StageMask2) == "3 "; }},
        {.name = "StageMask3", .holds = [&] { return Flags(c.StageMask3) == "4 "; }},
        {.name = "DisplayedStageCount", .holds = [&] { return c.DisplayedStageCount == 14; }},
    };
    // Every check runs even after one fails, and its label is printed beside the failure.
    for (const Field& f : fields) EXPECT_TRUE(f.holds()) << f.name;
}

TEST_F(ConfigFile, RulesAtRead) {
    // One line applied to fresh defaults, and the int it should leave. For StageNum, 0, 41 and a
    // number past the int range all give 6, while 40 is accepted. Spaces around = are optional,
    // and words between the bracket and = or a trailing comment are skipped. A leading blank,
    // lower case or a missing = leaves the default 10.
    struct Case {
        const char* line;
        std::function<int()> field;
        int expected;
    } cases[] = {
        {.line = "[STAGE NUM] = 0\n", .field = [] { return GameConfig.StageNum; }, .expected = 6},
        {.line = "[STAGE NUM] = 41\n", .field = [] { return GameConfig.StageNum; }, .expected = 6},
        {.line = "[STAGE NUM]=40\n", .field = [] { return GameConfig.StageNum; }, .expected = 40},
        {.line = "[STAGE NUM] = 99999999999999\n",
         .field = [] { return GameConfig.StageNum; },
         .expected = 6},
        {.line = "[STAGE NUM] extra words = 12 // twelve\n",
         .field = [] { return GameConfig.StageNum; },
         .expected = 12},
        {.line = " [STAGE NUM] = 3\n", .field = [] { return GameConfig.StageNum; }, .expected = 10},
        {.line = "[Stage Num] = 3\n", .field = [] { return GameConfig.StageNum; }, .expected = 10},
        {.line = "[STAGE NUM] 3\n", .field = [] { return GameConfig.StageNum; }, .expected = 10},
        {.line = "[INITIAL LIFE] = -3\n", .field = [] { return GameConfig.InitialLife; }, .expected = 1},
        {.line = "[INITIAL LIFE] = 99999999999\n",
         .field = [] { return GameConfig.InitialLife; },
         .expected = INT_MAX},
        {.line = "[MENU ITEM NUM] = 0\n", .field = [] { return GameConfig.MenuItemNum; }, .expected = 1},
        {.line = "[REVIVAL OF ENEMY] = -2\n",
         .field = [] { return GameConfig.RevivalOfEnemy; },
         .expected = 1},
        {.line = "[DISPLAY VERSION] = 0\n", .field = [] { return GameConfig.DisplayVersion; }, .expected = 0},
        {.line = "[USE GAMEOVER IMAGE] = 9\n",
         .field = [] { return GameConfig.UseGameoverImage; },
         .expected = 1},
        {.line = "[MENU DISPLAY TYPE] = 3\n",
         .field = [] { return GameConfig.MenuDisplayType; },
         .expected = 3},
        {.line = "[MENU DISPLAY TYPE] = 4\n",
         .field = [] { return GameConfig.MenuDisplayType; },
         .expected = 0},
        {.line = "[MENU DISPLAY TYPE] = -1\n",
         .field = [] { return GameConfig.MenuDisplayType; },
         .expected = 0},
        {.line = "[PLAYER CHARS NUM] = 0\n",
         .field = [] { return GameConfig.PlayerCharsNum; },
         .expected = 0},
        {.line = "[PLAYER CHARS NUM] = 11\n",
         .field = [] { return GameConfig.PlayerCharsNum; },
         .expected = 5},
        {.line = "[STAGEMENU DISPLAY TYPE] = 3\n",
         .field = [] { return GameConfig.StagemenuDisplayType; },
         .expected = 0},
        {.line = "[STAGEINTRO] = 3\n", .field = [] { return GameConfig.Stageintro; }, .expected = 1},
        {.line = "[STAGEINTRO] = 0\n", .field = [] { return GameConfig.Stageintro; }, .expected = 0},
        {.line = "[MENU STRING SIZE] = -5, 0\n",
         .field = [] { return GameConfig.MenuStringSize.X; },
         .expected = -5},
        {.line = "[MENU STRING POINT] = 7\n",
         .field = [] { return GameConfig.MenuStringPoint.X; },
         .expected = 1000},
        // The menus step their rows by these: values near the int bounds would overflow.
        {.line = "[MENU STRING POINT] = 0, 2147483647\n",
         .field = [] { return GameConfig.MenuStringPoint.Y; },
         .expected = 4096},
        {.line = "[MENU STRING POINT] = -2147483648, 0\n",
         .field = [] { return GameConfig.MenuStringPoint.X; },
         .expected = -4096},
        {.line = "[MENU STRING SIZE] = 200, 2147483647\n",
         .field = [] { return GameConfig.MenuStringSize.Y; },
         .expected = 4096},
        {.line = "[STAGEMENU STRING POINT] = 4096, -4096\n",
         .field = [] { return GameConfig.StagemenuStringPoint.Y; },
         .expected = -4096},
        {.line = "[STAGEMENU STRING SIZE] = 99999, 20\n",
         .field = [] { return GameConfig.StagemenuStringSize.X; },
         .expected = 4096},
        {.line = "[MENU HIGHSCORE POINT] = 10, 99999999999\n",
         .field = [] { return GameConfig.MenuHighscorePoint.Y; },
         .expected = 4096},
        {.line = "[MENU TEXT COLOR] = 255,255,256\n",
         .field = [] { return int(GameConfig.MenuTextColor == ColorWhite); },
         .expected = 1},
    };
    // Defaults are reset before each line so no case sees another's value. Other rules from the
    // rows: InitialLife is raised to 1 and a huge value stops at INT_MAX. MenuItemNum 0 becomes 1,
    // and RevivalOfEnemy -2 and UseGameoverImage 9 become 1. MenuDisplayType keeps 3 but 4 and -1
    // give 0, and PlayerCharsNum keeps 0 but 11 gives 5. A point with one number keeps its default
    // 1000. Points and sizes stop at 4096 and -4096, while a size of -5 is kept. The colour with
    // 256 is expected to equal ColorWhite.
    for (const Case& c : cases) {
        SetConfigDefaults();
        Apply(c.line);
        EXPECT_EQ(c.field(), c.expected) << c.line;
    }
}

TEST_F(ConfigFile, StringKeysTakeTheTextBetweenQuotes) {
    // Only the text between the first pair of quotes is kept. With no closing quote the rest of
    // the line, newline included, is taken. With no quote at all the field keeps GAME OVER.
    Apply("[STRING TITLE] = \"A\" and more \"quoted\"\n");
    EXPECT_STREQ(GameConfig.StringTitle, "A");
    Apply("[STRING LOGOUT] = \"no end\n");
    EXPECT_STREQ(GameConfig.StringLogout, "no end\n");
    Apply("[STRING GAMEOVER] = nothing quoted\n");
    EXPECT_STREQ(GameConfig.StringGameover, "GAME OVER");
}

TEST_F(ConfigFile, MissingFileChangesNothing) {
    // The missing file returns -1, and both the value set before it, StageNum 20, and the defaults
    // stay.
    Apply("[STAGE NUM] = 20\n");
    EXPECT_EQ(ReadConfigFile(ORV_FIXTURES "/config/no_such_config.txt", 0), -1);
    EXPECT_EQ(GameConfig.StageNum, 20);
    EXPECT_EQ(GameConfig.InitialLife, 5);
}

TEST_F(ConfigFile, LongLinesGoOnAsLinesOfTheirOwn) {
    // Reading goes on past the long lines to the keys that follow, as InitialLife 9 shows.
    ASSERT_EQ(ReadConfigFile(ORV_FIXTURES "/config/config_longline.txt", 0), 0);
    // The tail of the long comment begins with a key, and a key is what it is read as.
    EXPECT_EQ(GameConfig.StageNum, 7);
    // The title's piece ends before its closing quote; the field keeps what fits.
    EXPECT_EQ(std::string(GameConfig.StringTitle), std::string(127, 'y'));
    EXPECT_EQ(GameConfig.InitialLife, 9);
}

TEST_F(ConfigFile, StageListEdgeCases) {
    // An all-zero list still leaves stage 1 listed, and the displayed count is 1.
    Apply("[DISPLAY STAGES] = 0,0,0,0,0,0,0,0,0,0\n");
    EXPECT_EQ(Flags(GameConfig.StageMask1), "1 ");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 1);

    SetConfigDefaults();
    // With 5 stages the first list is cut after stage 5, and the second block, stages 11 to 20,
    // adds nothing.
    Apply("[STAGE NUM] = 5\n");
    Apply("[DISPLAY STAGES] = 1,1,1,1,1,1,1,1,1,1\n");
    Apply("[DISPLAY STAGES 2] = 1,1,1,1,1,1,1,1,1,1\n");
    EXPECT_EQ(Flags(GameConfig.StageMask1), "1 2 3 4 5 ");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 5);

    SetConfigDefaults();
    Apply("[STAGE NUM] = 40\n");
    // Block n starts at stage 10 * (n - 1) + 1, so block 4's 1, 0, 1 lists stages 31 and 33.
    // Together with stage 1 that makes 3.
    Apply("[DISPLAY STAGES] = 1\n");
    Apply("[DISPLAY STAGES 4] = 1, 0, 1\n");
    EXPECT_EQ(Flags(GameConfig.StageMask1), "1 31 33 ");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 3);

    // The lists are cut at the stage count in force when they are read.
    SetConfigDefaults();
    Apply("[DISPLAY STAGES 2] = 1,1,1,1,1,1,1,1,1,1\n");
    // Raising the count to 20 afterwards does not bring back stages 11 to 20, which were cut while
    // the count was still 10.
    Apply("[STAGE NUM] = 20\n");
    EXPECT_EQ(Flags(GameConfig.StageMask1), "1 2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 10);

    // A second first list empties the listed and reached sets; the cleared set stays.
    SetConfigDefaults();
    // Values 1, 2 and 3 put a stage into StageMask1, StageMask2 and StageMask3, so stages 1 to 5
    // go to sets 1, 2, 3, 2, 3. In the second list stage 1 is not forced back in, unlike with the
    // all-zero lists, because stage 2 is listed.
    Apply("[DISPLAY STAGES] = 1,2,3,2,3\n");
    Apply("[DISPLAY STAGES] = 0,1\n");
    EXPECT_EQ(Flags(GameConfig.StageMask1), "2 ");
    EXPECT_TRUE(GameConfig.StageMask2.none());
    EXPECT_EQ(Flags(GameConfig.StageMask3), "3 5 ");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 1);
}

TEST_F(ConfigFile, DisplayedCountNeverNamesStagesThatAreNotThere) {
    // A block read twice is counted once.
    Apply("[STAGE NUM] = 20\n");
    // The default ten plus stages 11 to 13 make 13, and reading the same block again must not add
    // another 3.
    Apply("[DISPLAY STAGES 2] = 1,1,1\n");
    Apply("[DISPLAY STAGES 2] = 1,1,1\n");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 13);

    // Re-reading a file without the first list (the F11 reload) does not count its block again.
    SetConfigDefaults();
    Apply("[STAGE NUM] = 20\n");
    ASSERT_EQ(ReadConfigFile(ORV_FIXTURES "/config/config_lists_only.txt", 0), 0);
    EXPECT_EQ(GameConfig.DisplayedStageCount, 13);
    ASSERT_EQ(ReadConfigFile(ORV_FIXTURES "/config/config_lists_only.txt", 0), 0);
    EXPECT_EQ(GameConfig.DisplayedStageCount, 13);

    // Fewer stages than listed ones: the count follows the stages that exist.
    SetConfigDefaults();
    Apply("[STAGE NUM] = 4\n");
    // Cutting StageNum to 4 drops stages 5 to 10 of the default list, so the count falls from 10
    // to 4. StageListed takes a 1-based stage number.
    EXPECT_EQ(GameConfig.DisplayedStageCount, 4);
    EXPECT_FALSE(StageListed(5));
    EXPECT_TRUE(StageListed(4));

    // Stage 1 put back by a later block is counted.
    SetConfigDefaults();
    Apply("[STAGE NUM] = 20\n");
    Apply("[DISPLAY STAGES] = 0,0,0\n");
    Apply("[DISPLAY STAGES 2] = 0,0,0\n");
    // After the second all-zero block stage 1 is still in StageMask1, and the count is 1 rather
    // than 0.
    EXPECT_EQ(Flags(GameConfig.StageMask1), "1 ");
    EXPECT_EQ(GameConfig.DisplayedStageCount, 1);

    // The full fixture read twice gives the same sets and count.
    SetConfigDefaults();
    ReadConfigFile(ORV_FIXTURES "/config/config_full.txt", 0);
    int once = GameConfig.DisplayedStageCount;
    ReadConfigFile(ORV_FIXTURES "/config/config_full.txt", 0);
    EXPECT_EQ(GameConfig.DisplayedStageCount, once);
    // DisplayedStageCount must equal the number of bits set in StageMask1, after the repeat read
    // as well.
    EXPECT_EQ(int(GameConfig.StageMask1.count()), once);
}

} // namespace
