// Small stage grids for world tests, set up without a stage file.
#pragma once

#include <initializer_list>

// Stage number the world fixtures play on.
constexpr int WorldTestStage = 1;

// Empties the cell map and the pools, zeroes the player, puts the camera at the origin and makes
// stage WorldTestStage current with the given size in screens (30 x 30 cells each), follow scroll
// and the default sheets.
void ResetWorld(int mapchipNum = 1, int mapsetYNum = 1);

// ResetWorld, then fills the cell map from a map drawn as a raw string, one line per cell row,
// row 0 first (a line break right after the opening quote starts no row):
//   '.' empty   '#' solid    '/' slope up (rising right)   '\' slope down (falling right)
//   '-' one-way platform    '=' ladder top    'H' ladder    '~' water    'G' guard
// Anything else reads as empty.
void SetUpWorldMap(const char* map, int mapchipNum = 1, int mapsetYNum = 1);
// The same from rows given one string each. The raw-string form keeps its shape through the
// formatter; this one does not.
void SetUpWorldMap(std::initializer_list<const char*> rows, int mapchipNum = 1, int mapsetYNum = 1);

// The cell code a map character stands for.
int WorldCellOf(char c);
