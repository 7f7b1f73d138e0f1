// The map-chip scan. It walks the whole map every frame in its fixed order (screen rows, screen
// columns, cell rows, cell columns); the order matters because spawns take the lowest free slot and
// the draw list paints in the order entries were added. What a chip does is its row of the
// map-chip table; the actions below only put a row's columns to work.
#include "world/map_scan.h"

#include "data/game_state.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_chips.h"
#include "world/map_objects.h"

#include <algorithm>

namespace {

constexpr int32_t WaterImage = 30; // object sheet
constexpr int32_t WaterAlpha = 180;

// Screens across and down, kept inside the map grid whatever the header said.
int32_t ClampScreens(int32_t n) {
    return std::clamp(n, 1, MapScreenCols);
}

void SetIfFree(int32_t row, int32_t col, int32_t code) {
    if (GetCell(row, col) == CellEmpty) SetCell(row, col, code);
}

// The chip's cell code at its cell and, for a two-cell block, at the other cell as well.
void WriteChipCells(int32_t row, int32_t col, const MapChip& chip) {
    SetCell(row, col, chip.Cell);
    if (chip.Span == ChipSpan::Right)
        SetCell(row, col + 1, chip.Cell);
    else if (chip.Span == ChipSpan::Down)
        SetCell(row + 1, col, chip.Cell);
}

// A block of two cells stands in the water of the cell before it (left of the whole block, or
// above it): the water shows behind both cells.
void AddWaterEdges(int32_t row, int32_t col, ChipSpan span) {
    const int32_t dr = span == ChipSpan::Down ? 1 : 0;
    const int32_t dc = span == ChipSpan::Right ? 1 : 0;
    if (GetMapCode(row - dr, col - dc) != MapWater) return;
    QueueWaterBehind(row, col);
    QueueWaterBehind(row + dr, col + dc);
}

// The chip's picture; k is the code's place in its row's run.
void DrawChip(int32_t row, int32_t col, int32_t k, const MapChip& chip) {
    int32_t shift = k;
    if (chip.Frames > 1)
        shift += GameState.FrameCount % (chip.Frames * chip.FrameTime) / chip.FrameTime * chip.FrameStep;
    int32_t images[SpriteCellMax];
    const int32_t n = chip.Cols * chip.Rows;
    for (int32_t i = 0; i < n; ++i) images[i] = chip.Images[static_cast<size_t>(i)] + shift;
    AddSprites(StageDrawList, col * CellSize, (row - chip.Raised) * CellSize, chip.Layer, chip.Category,
               chip.Cols, chip.Rows, images);
}

// One in-window chip: everything its row asks for, in its action's order.
void ScanChip(int32_t row, int32_t col, int32_t code) {
    const MapChip& chip = MapChipOf(code);
    const int32_t k = code - chip.First;
    switch (chip.Action) {
    case ChipAction::Tile:
        if (chip.Handler != NoHandler) RunCellHandler(row, col, chip.Handler + k);
        if (chip.Layer != 0) DrawChip(row, col, k, chip);
        if (chip.Cell != CellEmpty) {
            if (chip.Write == CellWrite::Always)
                WriteChipCells(row, col, chip);
            else if (chip.Write == CellWrite::IfFree)
                SetIfFree(row, col, chip.Cell);
        }
        if (chip.Span != ChipSpan::One) AddWaterEdges(row, col, chip.Span);
        break;
    case ChipAction::Item:
        SetIfFree(row, col, chip.Cell);
        RunCellHandler(row, col, chip.Handler + k);
        break;
    case ChipAction::Enemy:
        SpawnEnemy(row, col, chip.Spawn + k);
        SetIfFree(row, col, chip.Cell);
        break;
    case ChipAction::Object:
        SpawnMapObject(row, col, chip.Spawn + k);
        SetIfFree(row, col, chip.Cell);
        break;
    case ChipAction::BlockObject: {
        // The cell turns solid only with its object behind it, so a full pool leaves the chip to
        // be tried again instead of an invisible wall.
        const bool wasFree = GetCell(row, col) == CellEmpty;
        if (SpawnMapObject(row, col, chip.Spawn + k) || !wasFree) SetCell(row, col, chip.Cell);
        break;
    }
    case ChipAction::HiddenBlock:
        // Passable until it is revealed; without its object it stays unscanned.
        if (SpawnMapObject(row, col, chip.Spawn + k)) SetIfFree(row, col, chip.Cell);
        break;
    }
}

// A cell far from the view: its chip may spawn again when it comes back.
void ForgetSpawn(int32_t& cell) {
    if (cell == CellSpawned || cell == CellWaterSpawned) cell = CellEmpty;
}

} // namespace

void GetScanView(int32_t* sx, int32_t* sy) {
    const StageInfo& stage = CurrentStageInfo();
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;
    const int32_t mw = ClampScreens(stage.MapchipNum) * ScreenPixels;
    const int32_t mh = ClampScreens(stage.MapsetYNum) * ScreenPixels;
    const double px = Player.X;
    const double py = Player.Y;
    int32_t x = TruncToInt(ScrollX);
    if (!GameState.BattleLock) {
        if (px < w * 3 / 8)
            x = 0;
        else if (px > mw - w * 4 / 8)
            x = mw - w;
    }
    int32_t y = TruncToInt(ScrollY);
    if (py < h * 3 / 8)
        y = 0;
    else if (py > mh - h * 3 / 8)
        y = mh - h;
    // A stage narrower or lower than the screen is seen from its top-left corner.
    *sx = std::max(x, 0);
    *sy = std::max(y, 0);
}

void ScanMapChips(const MapCodeGrid& codes) {
    StageDrawList.Clear();

    // The screen counts are read once: a handler that changes the stage must not change the walk.
    const StageInfo& stage = CurrentStageInfo();
    const int32_t screensX = ClampScreens(stage.MapchipNum);
    const int32_t screensY = ClampScreens(stage.MapsetYNum);
    int32_t viewX = 0;
    int32_t viewY = 0;
    GetScanView(&viewX, &viewY);
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;
    // The window's columns: sx = col * 32 - viewX from -ScanMarginX to w + ScanMarginX (in 64 bits,
    // as a boss may leave any view behind it).
    static_assert(ScanMarginX % CellSize == 0);
    const int64_t vx = viewX;
    const auto onMap = [](int64_t col) {
        return static_cast<int32_t>(std::clamp<int64_t>(col, -1, MapMaxCellCols));
    };
    const int32_t firstCol = onMap((vx + CellSize - 1) / CellSize - ScanMarginX / CellSize);
    const int32_t lastCol = onMap((vx + w + ScanMarginX) / CellSize);

    for (int32_t sr = 0; sr < screensY; ++sr) {
        for (int32_t sc = 0; sc < screensX; ++sc) {
            const int32_t col0 = sc * MapScreenCells;
            for (int32_t r = 0; r < MapScreenCells; ++r) {
                const int32_t row = sr * MapScreenCells + r;
                const int32_t sy = row * CellSize - viewY;
                const bool rowIn = sy >= -ScanMarginY && sy <= h + ScanMarginY;
                int32_t* cells = Cells[row] + col0;
                const int32_t* rowCodes = codes[sr][sc][r];
                // This screen row's cells [a, b) lie in the window, the others outside; all in
                // column order.
                const int32_t a = rowIn ? std::clamp(firstCol - col0, 0, MapScreenCells) : MapScreenCells;
                const int32_t b = rowIn ? std::clamp(lastCol - col0 + 1, a, MapScreenCells) : MapScreenCells;
                for (int32_t c = 0; c < a; ++c) ForgetSpawn(cells[c]);
                for (int32_t c = a; c < b; ++c) {
                    const int32_t col = col0 + c;
                    const int32_t sx = col * CellSize - viewX;
                    if (rowCodes[c] != MapNone) ScanChip(row, col, rowCodes[c]);
                    if (sx > -ScanMarginX && sx < w + ScanMarginX && IsWaterCell(cells[c]))
                        RunCellHandler(row, col, GimmickWater);
                }
                for (int32_t c = b; c < MapScreenCells; ++c) ForgetSpawn(cells[c]);
            }
        }
    }
}

int32_t SpawnEnemy(int32_t row, int32_t col, int32_t kind) {
    if (GetCell(row, col) != CellEmpty) return 0;
    const int slot = FindFreeEnemySlot();
    if (slot < 0) return 0;
    InitEnemy(slot, row, col, kind);
    return Enemies[slot].Active != 0 ? 1 : 0;
}

int32_t SpawnMapObject(int32_t row, int32_t col, int32_t kind) {
    if (GetCell(row, col) != CellEmpty) return 0;
    const int slot = FindFreeMapObjectSlot();
    if (slot < 0) return 0;
    return InitMapObject(slot, row, col, kind);
}

void WriteStartCell(int32_t row, int32_t col, int32_t code) {
    const MapChip& chip = MapChipOf(code);
    if (chip.Action == ChipAction::Tile && chip.Cell != CellEmpty && chip.Write != CellWrite::IfFree)
        WriteChipCells(row, col, chip);
}

void QueueWaterBehind(int32_t row, int32_t col) {
    const int32_t drawWater = CurrentStageInfo().DrawWater;
    const int32_t image = WaterImage;
    if (drawWater == 2)
        AddSpritesAlpha(StageDrawList, col * CellSize, row * CellSize, 1, DrawObject, WaterAlpha, 1, 1,
                        &image);
    else if (drawWater == 1)
        AddSprites(StageDrawList, col * CellSize, row * CellSize, 1, DrawObject, 1, 1, &image);
}
