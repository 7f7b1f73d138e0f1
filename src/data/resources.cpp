/*
 * Holds the font handles and the picture-handle tables for the built-in sheets and the per-stage
 * replacements, and loads them. CreateFonts and LoadImages give back any handle a table still
 * holds before loading again, so the tables must start at -1, which the static initializer below
 * ensures. SheetHandles and StageSheetHandles map a sheet to its table, and every load reads from
 * the configured image directory.
 */
#include "data/resources.h"

#include "data/config_file.h"
#include "platform/platform.h"

#include <cstdio>
#include <string>

int FontTitle = -1;
int FontInfo = -1;
int FontSmall = -1;
int FontMission = -1;
int FontSign = -1;

// Indexed by ImageSheet. Each cell count is the product of its grid numbers, e.g. enemy.png holds
// 174 cells in 6 by 29, and char%d.png takes the character number counted from 1.
const SheetLayout SheetLayouts[SheetCount] = {
    {"/fieldobject.png", 40, 10, 4, 32, 32}, {"/char%d.png", 130, 10, 13, 32, 32},
    {"/block.png", 100, 10, 10, 32, 32},     {"/enemy.png", 174, 6, 29, 32, 32},
    {"/enemy2.png", 35, 5, 7, 64, 64},       {"/item.png", 80, 10, 8, 32, 32},
    {"/object.png", 120, 10, 12, 32, 32},    {"/boss.png", 60, 6, 10, 64, 64},
};

SheetImagesRecord SheetImages;
StageSheetImagesRecord StageSheetImages;
int FieldBackground = -1;

namespace {

template <size_t N> void Fill(int (&table)[N], int value) {
    for (int& h : table) h = value;
}

// Runs during static initialization after the tables above, since zero-filled tables would look
// like live handle 0 to DropSheet.
const bool SheetsStartEmpty = [] {
    ClearSheetImages();
    return true;
}();

// Fonts and pictures made again after a screen switch replace the old ones; our platform keeps the
// old handles alive, so they are given back first.
void DropFont(int& handle) {
    if (handle >= 0) DeleteFontToHandle(handle);
    handle = -1;
}

void DropSheet(int* handles, int count) {
    for (int i = 0; i < count; ++i)
        if (handles[i] >= 0) DeleteGraph(handles[i]);
}

// For SheetChar, character must lie in 0..CharSheetCount-1, because an out-of-range one gets no
// handle table.
int LoadDefaultSheet(ImageSheet sheet, int character = 0) {
    const SheetLayout& l = SheetLayouts[sheet];
    int* handles = SheetHandles(sheet, character);
    DropSheet(handles, l.Cells);
    char name[32];
    if (sheet == SheetChar)
        std::snprintf(name, sizeof name, l.File, character + 1);
    else
        std::snprintf(name, sizeof name, "%s", l.File);
    return LoadDivImage(name, l.Cells, l.Columns, l.Rows, l.CellWidth, l.CellHeight, handles);
}

} // namespace

// Only forgets handles and deletes nothing, so call it when no loaded picture needs giving back.
void ClearSheetImages() {
    Fill(SheetImages.Field, -1);
    for (auto& c : SheetImages.Char) Fill(c, -1);
    Fill(SheetImages.Block, -1);
    Fill(SheetImages.Enemy, -1);
    Fill(SheetImages.Enemy2, -1);
    Fill(SheetImages.Item, -1);
    Fill(SheetImages.Object, -1);
    Fill(SheetImages.Boss, -1);
    Fill(StageSheetImages.Block, -1);
    Fill(StageSheetImages.Enemy, -1);
    Fill(StageSheetImages.Enemy2, -1);
    Fill(StageSheetImages.Item, -1);
    Fill(StageSheetImages.Object, -1);
    Fill(StageSheetImages.Boss, -1);
    FieldBackground = -1;
}

int CharSheetHandle(int character, int cell) {
    // An out-of-range character or cell reads as -1, the no-picture value.
    if (character < 0 || character >= CharSheetCount || cell < 0 || cell >= CharSheetCells) return -1;
    return SheetImages.Char[character][cell];
}

int* SheetHandles(ImageSheet sheet, int character) {
    switch (sheet) {
    case SheetField: return SheetImages.Field;
    case SheetChar:
        return (character >= 0 && character < CharSheetCount) ? SheetImages.Char[character] : nullptr;
    case SheetBlock: return SheetImages.Block;
    case SheetEnemy: return SheetImages.Enemy;
    case SheetEnemy2: return SheetImages.Enemy2;
    case SheetItem: return SheetImages.Item;
    case SheetObject: return SheetImages.Object;
    case SheetBoss: return SheetImages.Boss;
    default: return nullptr;
    }
}

// Only sheets a stage can replace have a table here; the field and character sheets give nullptr.
int* StageSheetHandles(ImageSheet sheet) {
    switch (sheet) {
    case SheetBlock: return StageSheetImages.Block;
    case SheetEnemy: return StageSheetImages.Enemy;
    case SheetEnemy2: return StageSheetImages.Enemy2;
    case SheetItem: return StageSheetImages.Item;
    case SheetObject: return StageSheetImages.Object;
    case SheetBoss: return StageSheetImages.Boss;
    default: return nullptr;
    }
}

void CreateFonts() {
    DropFont(FontTitle);
    DropFont(FontInfo);
    DropFont(FontSmall);
    DropFont(FontMission);
    DropFont(FontSign);
    const char* title = GameConfig.StringFontTitle;
    const char* info = GameConfig.StringFontInfo;
    FontTitle = CreateFontToHandle(title, 20, -1, 0);
    FontInfo = CreateFontToHandle(info, 20, 3, 0);
    FontSmall = CreateFontToHandle(info, 15, 3, 0);
    FontMission = CreateFontToHandle(info, 25, -1, 0);
    // Only a failed info font triggers the fallback, which recreates the other three from fixed
    // names; the sign font always uses its fixed name.
    if (FontInfo == -1) {
        DropFont(FontTitle);
        DropFont(FontSmall);
        DropFont(FontMission);
        FontTitle = CreateFontToHandle("ＭＳ 明朝", 20, -1, 0);
        FontInfo = CreateFontToHandle("HGS創英角ﾎﾟｯﾌﾟ体", 20, 3, 0);
        FontSmall = CreateFontToHandle("HGS創英角ﾎﾟｯﾌﾟ体", 15, 3, 0);
        FontMission = CreateFontToHandle("HGS創英角ﾎﾟｯﾌﾟ体", 25, -1, 0);
    }
    FontSign = CreateFontToHandle("ＭＳ ゴシック", 12, 1, 0);
}

int LoadDivImage(const char* name, int count, int columns, int rows, int width, int height, int* handles) {
    // Sheet names begin with a slash, so they join the configured directory directly.
    std::string path = std::string(GameConfig.DirectoryOfImage) + name;
    return LoadSheetChecked(path.c_str(), count, columns, rows, width, height, handles);
}

void LoadImages() {
    if (FieldBackground >= 0) DeleteGraph(FieldBackground);
    // The background is replaced before the sheets, and each sheet drops its old handles first.
    FieldBackground = LoadGraph(FieldBackgroundPath);
    LoadDefaultSheet(SheetField);
    for (int c = 0; c < CharSheetCount; ++c) LoadDefaultSheet(SheetChar, c);
    LoadDefaultSheet(SheetBlock);
    LoadDefaultSheet(SheetEnemy);
    LoadDefaultSheet(SheetEnemy2);
    LoadDefaultSheet(SheetItem);
    LoadDefaultSheet(SheetObject);
    LoadDefaultSheet(SheetBoss);
}
