// Small stage grids for world tests, set up without a stage file.
#pragma once

#include <initializer_list>

// Stage number the world fixtures play on.
constexpr int WorldTestStage = 1;

// Empties the cell map and the pools, zeroes the player, puts the camera at the origin and makes
// stage WorldTestStage current with the given size in screens (30 x 30 cells each), follow scroll
// and the default sheets.
void ResetWorld(int mapchipNum = 1, int mapsetYNum = 1);

// ResetWorld, then fills the cell map from rows of characters, row 0 first:
//   '.' empty   '#' solid    '/' slope up (rising right)   '\' slope down (falling right)
//   '-' one-way platform    '=' ladder top    'H' ladder    '~' water    'G' guard
// Anything else reads as empty.
void SetUpWorldMap(std::initializer_list<const char*> rows, int mapchipNum = 1, int mapsetYNum = 1);

// The cell code a map character stands for.
int WorldCellOf(char c);
