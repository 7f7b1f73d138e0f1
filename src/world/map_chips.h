// The map-chip table: what every map code of a stage file is in the world, one row per code or
// run of codes. The per-frame scan (world/map_scan.cpp) and stage start's static cells read it;
// a chip's behaviour beyond its row lives in its handler (world/cell_handlers.h), its map object
// (world/map_objects.h) or its enemy kind (enemies/enemy_kinds.h).
#pragma once

#include <array>
#include <cstdint>

// What the scan does with a chip inside its window.
enum class ChipAction : int8_t {
    Tile,        // handler, picture, cell code, water behind, in this order
    Item,        // cell code first, then the handler: the handler must find the item in its cell
    Enemy,       // the enemy of Spawn, then the cell code if the cell is still free
    Object,      // the free map object of Spawn (spring, lift, cart), then the cell code if free
    BlockObject, // the map object of Spawn behind a solid cell (item block, fire bar)
    HiddenBlock, // the map object of Spawn; the cell reads the cell code once the object exists
};

// When a Tile's cell code is written.
enum class CellWrite : int8_t {
    IfFree,  // by the scan, only while the cell reads CellEmpty
    Always,  // by the scan in every frame, and already by stage start
    AtStart, // by stage start only; the scan leaves the cell to the handler
};

// The cells a chip covers. A block of two cells shows water behind it when the cell before the
// whole block (left of it, above it) is water.
enum class ChipSpan : int8_t {
    One,
    Right, // the cell and the one to its right
    Down,  // the cell and the one below it
};

constexpr int32_t NoHandler = -1;

// One row. A row for a run of codes First..Last advances its images, handler and spawn kind by
// one from code to code. Fields not given keep the defaults below: nothing drawn, no handler, no
// cell code.
struct MapChip {
    int32_t First = 0;
    int32_t Last = First;
    ChipAction Action = ChipAction::Tile;
    int32_t Handler = NoHandler; // GimmickKind, for Tile and Item
    int32_t Spawn = 0;           // EnemyKind or ObjectKind, for the other actions
    int8_t Layer = 0;            // draw layer 1..9; 0 nothing drawn
    int8_t Category = 0;         // DrawCategory
    int8_t Cols = 1;
    int8_t Rows = 1;
    std::array<int16_t, 9> Images{}; // in reading order
    int8_t Frames = 1;               // an animated picture: Frames pictures of FrameTime frames
    int8_t FrameTime = 1;            // each, FrameStep images apart
    int8_t FrameStep = 1;
    int8_t Raised = 0; // cells the picture starts above the chip
    int32_t Cell = 0;  // CellCode; CellEmpty writes nothing
    CellWrite Write = CellWrite::IfFree;
    ChipSpan Span = ChipSpan::One;
};

// The lowest and highest code with a row; every other code does nothing.
constexpr int32_t MapChipFirstCode = -9;
constexpr int32_t MapChipLastCode = 1235;

// The row of a map code: the row of MapNone (nothing at all) for a code without one.
const MapChip& MapChipOf(int32_t code);
