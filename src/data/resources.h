// Fonts, the sprite sheets with their handle tables, and the fixed pictures.
#pragma once

constexpr int CharSheetCount = 10;
constexpr int CharSheetCells = 130;

// Font handles; -1 when the platform could not make the font.
extern int FontTitle;   // the title text
extern int FontInfo;    // the status display and the screens outside play
extern int FontSmall;   // small counts of the status display
extern int FontMission; // the mission-gate text
extern int FontSign;    // signboard texts

// The sprite sheets. Each is one picture cut into equal cells numbered row by row from the top
// left.
enum ImageSheet : int {
    SheetField,  // "/fieldobject.png", 40 cells, 10 x 4, 32 x 32
    SheetChar,   // "/char1.png".."/char10.png", 130 cells each, 10 x 13, 32 x 32
    SheetBlock,  // "/block.png", 100 cells, 10 x 10, 32 x 32
    SheetEnemy,  // "/enemy.png", 174 cells, 6 x 29, 32 x 32
    SheetEnemy2, // "/enemy2.png", 35 cells, 5 x 7, 64 x 64
    SheetItem,   // "/item.png", 80 cells, 10 x 8, 32 x 32
    SheetObject, // "/object.png", 120 cells, 10 x 12, 32 x 32
    SheetBoss,   // "/boss.png", 60 cells, 6 x 10, 64 x 64
    SheetCount,
};

struct SheetLayout {
    const char* File; // joined to the image folder ("/block.png"); SheetChar: "/char%d.png"
    int Cells;
    int Columns;
    int Rows;
    int CellWidth;
    int CellHeight;
};
extern const SheetLayout SheetLayouts[SheetCount];

// The default set of every sheet, loaded from the image folder. -1 where nothing is loaded.
struct SheetImagesRecord {
    int Field[40];
    int Char[CharSheetCount][CharSheetCells]; // one sheet per character 0..9
    int Block[100];
    int Enemy[174];
    int Enemy2[35];
    int Item[80];
    int Object[120];
    int Boss[60];
};
extern SheetImagesRecord SheetImages;

// The per-stage set of the six sheets a stage header may name ("[FILENAME BLOCK]" and so on).
struct StageSheetImagesRecord {
    int Block[100];
    int Enemy[174];
    int Enemy2[35];
    int Item[80];
    int Object[120];
    int Boss[60];
};
extern StageSheetImagesRecord StageSheetImages;

// The world-map background: always "Kv/img/Bg07.jpg".
extern int FieldBackground;
constexpr const char* FieldBackgroundPath = "Kv/img/Bg07.jpg";

// The handle table of a sheet in the default set (SheetChar: character 0..9), or nullptr.
int* SheetHandles(ImageSheet sheet, int character = 0);
// The handle of a cell of a character's sheet in the default set; -1 for a character or a cell
// outside the sheets.
int CharSheetHandle(int character, int cell);
// The handle table of a per-stage sheet (SheetBlock, SheetEnemy, SheetEnemy2, SheetItem,
// SheetObject, SheetBoss), or nullptr for the others.
int* StageSheetHandles(ImageSheet sheet);

// Makes the five fonts from the face names of the configuration, with the fallback faces when the
// info font cannot be made.
void CreateFonts();
// LoadDivGraph of the image folder joined with name ("%s%s"): 0 loaded, -1 failed.
int LoadDivImage(const char* name, int count, int columns, int rows, int width, int height, int* handles);
// The world-map background, then the default set of every sheet.
void LoadImages();
// Every handle of both sets to -1 (the tables start so).
void ClearSheetImages();
