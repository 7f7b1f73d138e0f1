// Defaults, the start-up reading of the data files, fonts, and the sheets cut into cells (pixel
// checks of the cell order).
#include "data/config_file.h"
#include "data/defaults.h"
#include "data/option_file.h"
#include "data/resources.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// The colour of cell (col, row) of a test sheet: multiples of 8 survive a 16-bit screen.
uint32_t CellColor(int col, int row) {
    // Red steps 24 per column and green 8 per row, both offset by 8 so no cell is black, with blue
    // fixed at 128. Cell (9, 12) gives 0xE06880, the packed form the tests compare with what they
    // read back.
    return uint32_t((24 * col + 8) << 16 | (8 * row + 8) << 8 | 128);
}

// An uncompressed 24-bit bitmap of columns x rows cells of w x h, each filled with CellColor.
void WriteSheet(const std::string& path, int columns, int rows, int w, int h) {
    // Each pixel row is padded to a multiple of four bytes. A 5-pixel row of 15 bytes takes (15 +
    // 3) / 4 * 4 = 16.
    int width = columns * w, height = rows * h;
    int stride = (width * 3 + 3) / 4 * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // A 14-byte file header and a 40-byte info header, hence the pixel offset 54. Then come width,
    // a positive height, one plane, 24 bits, no compression, the data size, two resolution fields
    // and two zero palette counts.
    out << "BM";
    u32(uint32_t(54 + stride * height));
    u32(0);
    u32(54);
    u32(40);
    u32(uint32_t(width));
    u32(uint32_t(height));
    u16(1);
    u16(24);
    u32(0);
    u32(uint32_t(stride * height));
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // A positive height stores rows bottom-up, so the loop starts at the last picture row and the
    // bottom cells are written first.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(size_t(stride), '\0');
        for (int x = 0; x < width; ++x) {
            uint32_t c = CellColor(x / w, y / h);
            // Pixels are stored blue, green, red: the low, middle and high bytes of CellColor.
            row[size_t(x * 3)] = char(c & 0xFF);
            row[size_t(x * 3 + 1)] = char((c >> 8) & 0xFF);
            row[size_t(x * 3 + 2)] = char((c >> 16) & 0xFF);
        }
        out << row;
    }
}

class Sheets : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureHeadlessPlatform();
        // The tests write and read by relative paths, so the temporary folder is entered before
        // anything else. The defaults then reset the global configuration left by earlier tests.
        ASSERT_TRUE(Temp.Enter());
        MakeColors();
        SetGameDefaults();
        SetDrawScreen(ScreenBack);
    }
    // Draws one cell at the top left of a cleared screen and reads its middle.
    static uint32_t Sample(int handle, int w, int h) {
        // Clearing first makes a handle that draws nothing read as the cleared colour, not as the
        // previous sample. The middle pixel keeps the check off the cell edges.
        ClearDrawScreen();
        DrawGraph(0, 0, handle, 0);
        return PlatformGetPixel(w / 2, h / 2);
    }
    static void WriteText(const std::string& path, const std::string& text) { WriteFileBytes(path, text); }
    TempFolder Temp{"sheets"};
};

TEST_F(Sheets, DefaultSetsComeOutRowByRow) {
    mkdir("art", 0755);
    // Cell n sits at column n % columns and row n / columns. Field holds 10 x 4 = 40 cells, enemy
    // 6 x 29 = 174, enemy2 5 x 7 = 35 and char3 10 x 13 = 130. Bitmap content sits under picture
    // names.
    WriteSheet("art/fieldobject.png", 10, 4, 32, 32);
    WriteSheet("art/enemy.png", 6, 29, 32, 32);
    WriteSheet("art/enemy2.png", 5, 7, 64, 64);
    WriteSheet("art/char3.png", 10, 13, 32, 32);
    // The folder written in the configuration counts for the sheets of the same start-up.
    WriteText("config.txt", "[DIRECTORY OF IMAGE] = \"art\"\r\n");
    LoadConfigFiles();
    LoadImages();

    // The ends of row 0, the start of row 1 and the last cell pin the order: cell 39 is column 9,
    // row 3, and enemy cell 173 is column 5, row 28.
    for (int cell : {0, 9, 10, 39}) {
        ASSERT_NE(SheetImages.Field[cell], -1) << cell;
        EXPECT_EQ(Sample(SheetImages.Field[cell], 32, 32), CellColor(cell % 10, cell / 10))
            << "field " << cell;
    }
    for (int cell : {0, 5, 6, 7, 173}) {
        ASSERT_NE(SheetImages.Enemy[cell], -1) << cell;
        EXPECT_EQ(Sample(SheetImages.Enemy[cell], 32, 32), CellColor(cell % 6, cell / 6)) << "enemy " << cell;
    }
    for (int cell : {4, 5, 34})
        EXPECT_EQ(Sample(SheetImages.Enemy2[cell], 64, 64), CellColor(cell % 5, cell / 5))
            << "enemy2 " << cell;
    // "/char3.png" is character 2's sheet; the others are missing.
    EXPECT_EQ(Sample(SheetImages.Char[2][129], 32, 32), CellColor(9, 12));
    // Sheets whose files are absent keep -1, and so does the background, with no Kv/img here.
    EXPECT_EQ(SheetImages.Char[0][0], -1);
    EXPECT_EQ(SheetImages.Block[0], -1);
    EXPECT_EQ(SheetImages.Boss[59], -1);
    EXPECT_EQ(FieldBackground, -1);
    // SheetHandles answers character 2's handle array and nullptr for character 10.
    // StageSheetHandles answers nullptr for the field set and the boss array for SheetBoss.
    EXPECT_EQ(SheetHandles(SheetChar, 2), SheetImages.Char[2]);
    EXPECT_EQ(SheetHandles(SheetChar, 10), nullptr);
    EXPECT_EQ(StageSheetHandles(SheetField), nullptr);
    EXPECT_EQ(StageSheetHandles(SheetBoss), StageSheetImages.Boss);
}

TEST_F(Sheets, WorldMapBackgroundIsAFixedPath) {
    mkdir("Kv", 0755);
    mkdir("Kv/img", 0755);
    WriteSheet("Kv/img/Bg07.jpg", 1, 1, 16, 16); // the loader goes by content
    // The image folder points elsewhere, yet the background still comes from Kv/img/Bg07.jpg.
    WriteText("config.txt", "[DIRECTORY OF IMAGE] = \"elsewhere\"\r\n");
    LoadConfigFiles();
    LoadImages();
    ASSERT_NE(FieldBackground, -1);
    EXPECT_EQ(Sample(FieldBackground, 16, 16), CellColor(0, 0));
}

TEST_F(Sheets, MenuPatternsAreCutAtTheSizeInForce) {
    // Two columns by 42 rows of 4 x 2 cells make 84 patterns, so cell 83 is column 1, row 41.
    WriteSheet("menu.bmp", 2, 42, 4, 2);
    WriteText("config.txt", "[MENU STRING SIZE] = 4, 2\r\n[FILENAME MENUPTN] = \"menu.bmp\"\r\n");
    ASSERT_EQ(ReadConfigFile("config.txt", 0), 0);
    for (int cell : {0, 1, 2, 81, 83}) {
        ASSERT_NE(GameConfig.FilenameMenuptn[cell], -1) << cell;
        EXPECT_EQ(Sample(GameConfig.FilenameMenuptn[cell], 4, 2), CellColor(cell % 2, cell / 2)) << cell;
    }
    // Written before its size, the sheet is cut at the size in force then (200 x 20 by default),
    // which this small picture cannot hold.
    SetGameDefaults();
    WriteText("config.txt", "[FILENAME MENUPTN] = \"menu.bmp\"\r\n[MENU STRING SIZE] = 4, 2\r\n");
    ASSERT_EQ(ReadConfigFile("config.txt", 0), 0);
    // The size line still takes effect; only the sheet read before it failed.
    EXPECT_EQ(GameConfig.MenuStringSize.X, 4);
    EXPECT_EQ(GameConfig.FilenameMenuptn[0], -1);
}

TEST_F(Sheets, EmptyCellSizeFailsTheSheet) {
    WriteSheet("menu.bmp", 2, 42, 4, 2);
    WriteSheet("chars.bmp", 2, 10, 4, 2);
    // A width of 0 and a height of -2 each fail the whole sheet, leaving every handle at -1.
    WriteText("config.txt", "[MENU STRING SIZE] = 0, 2\r\n[FILENAME MENUPTN] = \"menu.bmp\"\r\n"
                            "[STAGEMENU STRING SIZE] = 4, -2\r\n[FILENAME STAGEMENUPTN] = \"chars.bmp\"\r\n");
    ASSERT_EQ(ReadConfigFile("config.txt", 0), 0);
    for (int h : GameConfig.FilenameMenuptn) EXPECT_EQ(h, -1);
    for (int h : GameConfig.FilenameStagemenuptn) EXPECT_EQ(h, -1);
    // The same sheets with sizes of their own load.
    WriteText("config.txt", "[STAGEMENU STRING SIZE] = 4, 2\r\n[FILENAME STAGEMENUPTN] = \"chars.bmp\"\r\n");
    ASSERT_EQ(ReadConfigFile("config.txt", 0), 0);
    EXPECT_EQ(Sample(GameConfig.FilenameStagemenuptn[19], 4, 2), CellColor(1, 9));
}

TEST_F(Sheets, PicturesNamedInTheConfigurationTakeEitherSeparator) {
    mkdir("pics", 0755);
    WriteSheet("pics/title.bmp", 1, 1, 8, 8);
    // The doubled backslash of the literal puts one backslash in the file, yet the picture loads
    // from pics/title.bmp. A missing file leaves -1.
    WriteText("config.txt",
              "[FILENAME TITLE] = \"pics\\title.bmp\"\r\n[FILENAME MENUBG] = \"pics/none.bmp\"\r\n");
    ASSERT_EQ(ReadConfigFile("config.txt", 0), 0);
    ASSERT_NE(GameConfig.FilenameTitle, -1);
    EXPECT_EQ(Sample(GameConfig.FilenameTitle, 8, 8), CellColor(0, 0));
    EXPECT_EQ(GameConfig.FilenameMenubg, -1);
}

TEST_F(Sheets, NoDataFilesAtAllLeavesTheDefaults) {
    // With no configuration, option or picture files here, the built-in values stay and both fonts
    // are still made.
    LoadConfigFiles();
    CreateFonts();
    LoadImages();
    EXPECT_EQ(GameConfig.StageNum, 10);
    EXPECT_EQ(GameConfig.DisplayedStageCount, 10);
    EXPECT_EQ(GameConfig.InitialLife, 5);
    EXPECT_EQ(GameConfig.PlayerCharsNum, 6);
    EXPECT_EQ(Options.VolumeBgm, 50);
    EXPECT_EQ(Options.UseSoundEffect, 1);
    EXPECT_EQ(GameConfig.FilenameEnding, -1); // "Kv/img/kan.png" is not here
    EXPECT_NE(FontInfo, -1);
    EXPECT_NE(FontSign, -1);
}

TEST_F(Sheets, FullScreenOptionSwitchesAtOnce) {
    WriteText("config_option.txt", "[SCREEN MODE] = 1\r\n");
    LoadConfigFiles();
    // Mode 1 leaves windowed mode during LoadConfigFiles itself.
    EXPECT_EQ(Options.ScreenMode, 1);
    EXPECT_EQ(PlatformIsWindowMode(), 0);
    ChangeWindowMode(1);
    WriteText("config_option.txt", "[SCREEN MODE] = 2\r\n");
    LoadConfigFiles();
    EXPECT_EQ(Options.ScreenMode, 2);
    EXPECT_EQ(PlatformIsWindowMode(), 1);
}

} // namespace

namespace {

TEST_F(Sheets, SampleGameConfigurationReads) {
    // The sample game's own files are read in place from its folder.
    ASSERT_EQ(chdir(ORV_GAME_DIR), 0);
    LoadConfigFiles();
    const GameConfigRecord& c = GameConfig;
    EXPECT_EQ(c.StageNum, 8);
    EXPECT_EQ(c.DisplayedStageCount, 4);
    // Stages 4 to 7, beyond the four displayed, each have their bit set in StageMask2.
    for (int stage = 4; stage < 8; ++stage) EXPECT_TRUE(c.StageMask2.test(stage)) << stage;
    EXPECT_EQ(c.PlayerCharsNum, 10);
    EXPECT_EQ(c.StagemenuDisplayType, 1);
    EXPECT_EQ(c.StagemenuStringSize.X, 160);
    EXPECT_STREQ(c.MenuCaption[0], "1-1  はじまりの草原");
    EXPECT_STREQ(c.MenuCaption[4], "1-5  決戦の城");
    EXPECT_STREQ(c.MenuCaption[5], "1-6  氷の塔");
    EXPECT_STREQ(c.MenuCaption[7], "1-8  嵐の入り江");
    EXPECT_STREQ(c.StringLogout, "ゲームをやめる");
    EXPECT_STREQ(c.StringMainwindow, "オーブの冒険");
    EXPECT_EQ(c.TitleTextColor, GetColor(255, 230, 80));
    EXPECT_EQ(Options.DisplayFps, 0);
    EXPECT_EQ(Options.PadButton[4], 256);
    EXPECT_EQ(Options.ScreenMode, 0);
}

} // namespace
