/*
 * Looks up world cells: row 45, column 70 reads MapCodes[1][2][15][10].
 */
#include "data/map_codes.h"

MapCodeGrid MapCodes = {};

int32_t MapCodeAt(int row, int col) {
    if (row < 0 || col < 0 || row >= MapMaxCellRows || col >= MapMaxCellCols) return MapNone;
    return MapCodes[row / MapScreenCells][col / MapScreenCells][row % MapScreenCells][col % MapScreenCells];
}
