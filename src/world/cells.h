// The collision and cell-state map: one CellCode per 32x32-pixel map cell. Every terrain test
// reads it through GetCell, which answers CellEmpty outside the table, so a probe of an actor
// above the stage, below it or beyond its right end never reads past the array.
#pragma once

#include "platform/platform.h"

#include <cstdint>

class CActor;

enum CellCode : int32_t {
    CellSlopeDown = -2, // 45 degrees, falling to the right
    CellSlopeUp = -1,   // 45 degrees, rising to the right
    CellPlatform = -3,  // one-way: blocks only downward movement across its top line
    CellEmpty = 0,
    CellSolid = 1,
    CellSpawned = 2, // the chip's enemy or object is alive
    CellItem = 3,
    CellSpent = 4,
    CellWater = 5,
    CellWaterSpawned = 6,
    CellLadder = 7,
    CellWaterItem = 8,
    CellGuard = 9, // deadly cell, solid for the invincible player only
    CellRail0 = 10,
    CellRail1 = 11,
    CellRail2 = 12,
    CellRail3 = 13,
    CellRail4 = 14,
    CellTag = 15,
    CellLadderTop = 16, // a one-way platform that can be climbed down
};

constexpr int CellSize = 32;
constexpr int CellTableRows = 301;
constexpr int CellTableCols = 301;
constexpr int CellsPerScreen = 30;
constexpr int ScreenPixels = CellSize * CellsPerScreen; // 960

// Cells[row][col]; stage start and the cell handlers write it, everything reads it through GetCell.
extern int32_t Cells[CellTableRows][CellTableCols];

// CellEmpty for any cell outside the table.
inline int32_t GetCell(int row, int col) {
    if ((unsigned)row >= (unsigned)CellTableRows || (unsigned)col >= (unsigned)CellTableCols)
        return CellEmpty;
    return Cells[row][col];
}
// Writes outside the table are ignored.
inline void SetCell(int row, int col, int32_t code) {
    if ((unsigned)row >= (unsigned)CellTableRows || (unsigned)col >= (unsigned)CellTableCols) return;
    Cells[row][col] = code;
}
// The cell under a pixel position; coordinates beyond the int range read CellEmpty like any
// other point outside the table.
inline int32_t CellAtPixel(int64_t px, int64_t py) {
    if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return CellEmpty;
    return GetCell((int32_t)py / 32, (int32_t)px / 32);
}
// Every cell becomes CellEmpty.
void ClearCells();

// The stage's width and height in pixels.
int32_t StagePixelWidth();
int32_t StagePixelHeight();

// The raw map code of world cell (row, col); no code (0) outside the map grid.
int32_t GetMapCode(int32_t row, int32_t col);

// Cell index of a pixel coordinate: division by 32, truncating toward zero (-1 gives 0).
constexpr int32_t PixelToCell(int32_t p) {
    return p / CellSize;
}
// Column of a rectangle's left edge: an edge on a cell boundary belongs to the cell it has left.
constexpr int32_t LeftEdgeColumn(int32_t left) {
    return left / CellSize - ((left % CellSize == 0 && left >= CellSize) ? 1 : 0);
}
// Column of a rectangle's right edge (exclusive); an edge at the stage's right end stays put.
int32_t RightEdgeColumn(int32_t right);

// Rectangle overlap with exclusive right and bottom edges (what a non-empty IntersectRect means).
inline bool RectsOverlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.left < a.right &&
           a.top < a.bottom && b.left < b.right && b.top < b.bottom;
}
inline RECT TileRect(int32_t row, int32_t col) {
    return RECT{col * CellSize, row * CellSize, col * CellSize + CellSize, row * CellSize + CellSize};
}

// An actor's hit rectangle for the terrain tests: coordinates are held within +-2^29 pixels, far
// outside the table on every side, so that probe distances and edge offsets added to them never
// overflow.
RECT ProbeRect(const CActor& actor);

// Tile tests. s is +1.0 for CellSlopeUp and -1.0 for CellSlopeDown.
int32_t SlopeSurfaceYRight(RECT r, int32_t row, int32_t col, double s);
int32_t SlopeSurfaceYLeft(RECT r, int32_t row, int32_t col, double s);
bool HitsSlopeHighEdge(RECT r, int32_t row, int32_t col, double s);
int32_t BelowSlopeSurface(RECT r, int32_t row, int32_t col, double s);
bool HitsPlatformTop(RECT r, int32_t row, int32_t col, int32_t depth);
bool HitsTile(RECT r, int32_t row, int32_t col);
// s > 0: the actor's bottom onto the surface under the right edge; s < 0: under the left edge;
// s == 0: onto the tile's top.
void SnapToSurface(RECT r, int32_t row, int32_t col, double s, CActor& actor);
// After a horizontal move (dir 0 left, 1 right): pulls an actor that walks down a slope onto it.
bool StickToDownSlope(int32_t dir, CActor& actor);

// What a sideways probe meets: the hit rectangle already moved by the probe distance, the column its
// leading edge enters, and the rows of its head and feet with their cell codes in that column.
struct SideProbe {
    RECT Rect;
    int32_t Col;
    int32_t HeadRow;
    int32_t FootRow;
    int32_t Head;
    int32_t Foot;
};
inline SideProbe MakeSideProbe(RECT r, int32_t col, int32_t headRow, int32_t footRow) {
    return SideProbe{r, col, headRow, footRow, GetCell(headRow, col), GetCell(footRow, col)};
}

// The two steps of a sideways probe shared by every actor and the player (dir +1 right, -1 left).
// The slopes in the head and foot cells: -1 when none of them decides; 0 blocked (the high edge of
// a slope falling toward the actor, or a rising slope met too high up); 1 free, with the actor set
// onto the slope's surface. Most probes meet no slope at all, and learn so without a call.
int32_t SlopeStepOnSlopes(const SideProbe& p, int32_t dir, CActor& actor);
inline int32_t SlopeStep(const SideProbe& p, int32_t dir, CActor& actor) {
    const auto isSlope = [](int32_t code) { return code == CellSlopeUp || code == CellSlopeDown; };
    return isSlope(p.Head) || isSlope(p.Foot) ? SlopeStepOnSlopes(p, dir, actor) : -1;
}
// A block in the foot cell, n pixels ahead: from the top of a slope rising into it the actor steps
// onto the block (1) while the cell above the block is open (for the player a guard cell closes it
// too); otherwise the block stops it (0).
int32_t StepOntoBlock(const SideProbe& p, int32_t dir, int32_t n, bool guardIsSolid, CActor& actor);

inline bool IsWaterCell(int32_t code) {
    return code == CellWater || code == CellWaterSpawned || code == CellWaterItem;
}

// Whether the cell holds water; cells outside the map hold none.
inline bool IsWaterAt(int32_t row, int32_t col) {
    return IsWaterCell(GetCell(row, col));
}
