// The world map: a fixed grid of paths over a background picture, on which a figure walks from
// cell to cell and enters stage 1 or 2.
#include <algorithm>

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "platform/platform.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

// Rows 11..23 and columns 16..31 hold no path.
// clang-format off
const int32_t FieldGrid[FieldRows][FieldCols] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 4, 0, 0, 0, 0, 1, 3, 3, 23, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 3, 3, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 1401, 0, 0, 0, 2, 0, 0, 2, 0},
    {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 2, 0},
    {0, 0, 0, 0, 22, 3, 3, 1, 3, 3, 3, 1, 0, 0, 4, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0},
};
// clang-format on

int32_t FieldX = 0;
int32_t FieldY = 0;

namespace {

constexpr int32_t NoPath = 0;
constexpr int32_t VerticalPath = 2;   // cannot be entered from the side
constexpr int32_t HorizontalPath = 3; // cannot be entered from above or below
constexpr int32_t Stage1Cell = 22;
constexpr int32_t Stage2Cell = 23;
constexpr int CellSize = 32;

int UsedRows() {
    return std::min(ScreenHeight / CellSize, FieldRows);
}
int UsedCols() {
    return std::min(ScreenWidth / CellSize, FieldCols);
}

// The field picture of a cell code, -1 for codes that draw nothing.
int FieldPicture(int32_t code) {
    int cell = -1;
    if (code >= 1 && code <= 7) cell = code - 1;
    if (code == Stage1Cell) cell = 21;
    if (code == Stage2Cell) cell = 22;
    if (code == FieldStartCode) cell = 0;
    return cell < 0 ? -1 : SheetImages.Field[cell];
}

bool CanEnterVertically(int row, int col) {
    const int32_t code = FieldCode(row, col);
    return code != NoPath && code != HorizontalPath;
}
bool CanEnterSideways(int row, int col) {
    const int32_t code = FieldCode(row, col);
    return code != NoPath && code != VerticalPath;
}

} // namespace

int32_t FieldCode(int row, int col) {
    if (row < 0 || row >= FieldRows || col < 0 || col >= FieldCols) return NoPath;
    return FieldGrid[row][col];
}

void PlaceFigureOnFieldStart() {
    for (int row = 0; row < UsedRows(); ++row)
        for (int col = 0; col < UsedCols(); ++col)
            if (FieldGrid[row][col] == FieldStartCode) {
                FieldX = col * CellSize;
                FieldY = row * CellSize;
            }
}

void EnterStageFromField(int n) {
    RestartSe(SeKettei);
    GameState.StageNo = n;
    GameState.Lives = GameConfig.InitialLife;
    GameState.Scene = SceneCharSelect;
    LoadStageForPlay(n);
}

void DrawFieldMap() {
    DrawGraph(0, 0, FieldBackground, 0);
    for (int row = 0; row < UsedRows(); ++row)
        for (int col = 0; col < UsedCols(); ++col) {
            const int picture = FieldPicture(FieldGrid[row][col]);
            if (picture != -1) DrawGraph(col * CellSize, row * CellSize, picture, 1);
        }
    DrawGraph(FieldX, FieldY, CharSheetHandle(0, 0), 1);
}

void UpdateFieldMap() {
    const bool confirm = KeyStates[KeyEnter] == KeyPressed || KeyStates[KeyZ] == KeyPressed;
    const int startRow = FieldY / CellSize;
    const int startCol = FieldX / CellSize;
    // Each step is checked from the cell the figure stands on after the steps before it, so that
    // two arrows pressed together walk along the path and never cut a corner off it.
    int row = startRow;
    int col = startCol;
    if (KeyStates[KeyArrowUp] == KeyPressed && row - 1 > 0 && CanEnterVertically(row - 1, col)) --row;
    if (KeyStates[KeyArrowDown] == KeyPressed && row + 1 < ScreenHeight / CellSize &&
        CanEnterVertically(row + 1, col))
        ++row;
    if (KeyStates[KeyArrowLeft] == KeyPressed && col - 1 > 0 && CanEnterSideways(row, col - 1)) --col;
    if (KeyStates[KeyArrowRight] == KeyPressed && col + 1 < ScreenWidth / CellSize &&
        CanEnterSideways(row, col + 1))
        ++col;
    FieldX += (col - startCol) * CellSize;
    FieldY += (row - startRow) * CellSize;

    const int32_t standing = FieldCode(startRow, startCol);
    if (confirm && standing == Stage1Cell) EnterStageFromField(1);
    if (confirm && standing == Stage2Cell) EnterStageFromField(2);
}
