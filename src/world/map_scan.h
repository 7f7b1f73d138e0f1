// The per-frame map-chip scan: every chip near the view is drawn, writes its cell code, runs its
// cell handler or brings its enemy or map object into being, as its row of the map-chip table
// says; chips far from the view lose their spawned state so that their enemy can come again.
#pragma once

#include "data/map_codes.h"

#include <cstdint>

// Margins of the scan window around the view, in pixels.
constexpr int32_t ScanMarginX = 96;
constexpr int32_t ScanMarginY = 320;

// The whole map, once per stage frame, right after the player's update.
void ScanMapChips(const MapCodeGrid& codes);

// The view position the scan measures its window from: it follows the player rather than the
// camera (near the stage's ends it is the end's view, whatever the camera does). Never negative.
void GetScanView(int32_t* sx, int32_t* sy);

// While the cell reads 0: the enemy (map object) of `kind` in the first free slot. 1 when one was
// made, 0 otherwise (cell not free, pool full or refused).
int32_t SpawnEnemy(int32_t row, int32_t col, int32_t kind);
int32_t SpawnMapObject(int32_t row, int32_t col, int32_t kind);

// Stage start: the cell code map chip `code` stands for before anything is scanned (blocks,
// slopes, platforms, water, and the gates that only their handlers open).
void WriteStartCell(int32_t row, int32_t col, int32_t code);

// Water painted behind cell (row, col) on layer 1, below every block layer, so that it shows
// through a submerged block's transparent parts; as the stage's DrawWater says (nothing for 0).
void QueueWaterBehind(int32_t row, int32_t col);
