// The cell map and the per-tile geometry of blocks, one-way platforms and 45-degree slopes.
#include "world/cells.h"

#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "world/actors.h"

#include <cstring>

// As a global the table starts zeroed, so every cell is CellEmpty (0) even before ClearCells runs.
int32_t Cells[CellTableRows][CellTableCols];

void ClearCells() {
    // Zero bytes give 0 in every entry, which is CellEmpty.
    std::memset(Cells, 0, sizeof Cells);
}

// Width is MapchipNum times 960 pixels; example: MapchipNum 3 gives 2880.
int32_t StagePixelWidth() {
    return CurrentStageInfo().MapchipNum * ScreenPixels;
}
int32_t StagePixelHeight() {
    return CurrentStageInfo().MapsetYNum * ScreenPixels;
}

int32_t GetMapCode(int32_t row, int32_t col) {
    return MapCodeAt(row, col);
}

// Right edges are exclusive, so an edge exactly on a boundary belongs to the cell on its left.
// Example: right 64 gives 2, then 1. At the stage's right end it is kept: with width 960, right
// 960 stays 30, while right 928 becomes 28.
int32_t RightEdgeColumn(int32_t right) {
    int32_t col = right / CellSize;
    if (right % CellSize == 0 && right <= StagePixelWidth() - CellSize) col--;
    return col;
}

namespace {
// Surface height at pixel x inside the tile. For s = 1 it is row*32 + 32 - dx; for s = -1 it is
// row*32 + dx. The result is clamped so it never rises above the tile's top. Example: row 2, col
// 3, x 106 gives dx 10, so 86 for s = 1 and 74 for s = -1.
int32_t SlopeSurfaceY(int32_t x, int32_t row, int32_t col, double s) {
    double dx = (double)x - (double)col * CellSize;
    int32_t y = TruncToInt(row * CellSize + 16 + 16 * s - dx * s);
    return y > row * CellSize ? y : row * CellSize;
}
} // namespace

int32_t SlopeSurfaceYRight(RECT r, int32_t row, int32_t col, double s) {
    return SlopeSurfaceY(r.right, row, col, s);
}
int32_t SlopeSurfaceYLeft(RECT r, int32_t row, int32_t col, double s) {
    return SlopeSurfaceY(r.left, row, col, s);
}

// Tests a 2-pixel-wide strip at the slope's high side: x offset 30 for a rising slope, 0 for a
// falling one. The strip runs from 4 pixels below the tile top down to the tile bottom.
bool HitsSlopeHighEdge(RECT r, int32_t row, int32_t col, double s) {
    int32_t x = col * CellSize + (s > 0 ? 30 : 0);
    RECT strip{x, row * CellSize + 4, x + 2, row * CellSize + CellSize};
    return RectsOverlap(r, strip);
}

// Answers 1 when the rectangle overlaps the tile and its bottom has reached the surface under
// either its left or its right edge.
int32_t BelowSlopeSurface(RECT r, int32_t row, int32_t col, double s) {
    if (!RectsOverlap(r, TileRect(row, col))) return 0;
    if (r.bottom >= SlopeSurfaceYLeft(r, row, col, s) || r.bottom >= SlopeSurfaceYRight(r, row, col, s))
        return 1;
    return 0;
}

// Compares the bottom depth pixels of the rectangle with the tile's 1-pixel top line. A depth of 0
// makes an empty band, which RectsOverlap never counts as a hit.
bool HitsPlatformTop(RECT r, int32_t row, int32_t col, int32_t depth) {
    RECT band{r.left, r.bottom - depth, r.right, r.bottom};
    RECT line{col * CellSize, row * CellSize, col * CellSize + CellSize, row * CellSize + 1};
    return RectsOverlap(band, line);
}

bool HitsTile(RECT r, int32_t row, int32_t col) {
    return RectsOverlap(r, TileRect(row, col));
}

void SnapToSurface(RECT r, int32_t row, int32_t col, double s, CActor& actor) {
    if (s > 0)
        actor.SetBottom(SlopeSurfaceYRight(r, row, col, s));
    else if (s < 0)
        actor.SetBottom(SlopeSurfaceYLeft(r, row, col, s));
    else
        actor.SetBottom(row * CellSize);
}

RECT ProbeRect(const CActor& actor) {
    constexpr int32_t limit = 1 << 29;
    auto hold = [](int32_t v) { return v < -limit ? -limit : (v > limit ? limit : v); };
    RECT r = actor.HitRect();
    return RECT{hold(r.left), hold(r.top), hold(r.right), hold(r.bottom)};
}

// A rising slope descends to the left, so dir 0 looks in the right edge's column for CellSlopeUp.
// dir 1 looks in the left edge's column for CellSlopeDown.
bool StickToDownSlope(int32_t dir, CActor& actor) {
    RECT r = ProbeRect(actor);
    int32_t c = RightEdgeColumn(r.right);
    int32_t d = PixelToCell(r.left);
    if (dir == 0) {
        // In the cell's left half a rising slope's surface is low, so the feet row is checked. In
        // the right half the row 15 pixels lower is checked, which reaches the next row once the
        // feet are 17 or more pixels into a cell.
        int32_t w = (r.right % CellSize < 16) ? PixelToCell(r.bottom) : PixelToCell(r.bottom + 15);
        if (GetCell(w, c) == CellSlopeUp) {
            int32_t y = SlopeSurfaceYRight(r, w, c, 1.0);
            // Snaps only when the feet are at most 8 pixels above the surface (or below it) and
            // the actor is not moving up.
            if (r.bottom > y - 8 && actor.VY >= 0) {
                SnapToSurface(r, w, c, 1.0, actor);
                return true;
            }
        }
    } else if (dir == 1) {
        int32_t w = (r.left % CellSize >= 16) ? PixelToCell(r.bottom) : PixelToCell(r.bottom + 15);
        if (GetCell(w, d) == CellSlopeDown) {
            int32_t y = SlopeSurfaceYLeft(r, w, d, -1.0);
            if (r.bottom > y - 8 && actor.VY >= 0) {
                SnapToSurface(r, w, d, -1.0, actor);
                return true;
            }
        }
    }
    return false;
}

int32_t SlopeStepOnSlopes(const SideProbe& p, int32_t dir, CActor& actor) {
    const RECT& r = p.Rect;
    // Slopes rising to the right first, then those falling: where head and foot meet two different
    // slopes, the first one decides.
    for (const double s : {1.0, -1.0}) {
        const int32_t code = s > 0 ? CellSlopeUp : CellSlopeDown;
        const bool climbs = (s > 0) == (dir > 0); // the slope rises in the direction of travel
        if (p.Head == code) {
            // A climbed slope in the head cell blocks once the feet are more than 37 pixels below
            // that row's top, i.e. more than 5 pixels into the next row.
            if (climbs ? r.bottom > p.HeadRow * CellSize + 37 : HitsSlopeHighEdge(r, p.HeadRow, p.Col, s))
                return 0;
            if (BelowSlopeSurface(r, p.HeadRow, p.Col, s)) {
                SnapToSurface(r, p.HeadRow, p.Col, s, actor);
                return 1;
            }
        }
        if (p.Foot == code) {
            // A rising slope in the foot cell is never stopped by the high-edge test; it can only
            // be stepped onto.
            if (!climbs && HitsSlopeHighEdge(r, p.FootRow, p.Col, s)) return 0;
            if (BelowSlopeSurface(r, p.FootRow, p.Col, s)) {
                SnapToSurface(r, p.FootRow, p.Col, s, actor);
                return 1;
            }
        }
    }
    return -1;
}

int32_t StepOntoBlock(const SideProbe& p, int32_t dir, int32_t n, bool guardIsSolid, CActor& actor) {
    // With no row above the foot row there is nothing to step into, so the block stops the actor.
    if (p.FootRow - 1 < 0) return 0;
    const RECT& r = p.Rect;
    const int32_t climbing = dir > 0 ? CellSlopeUp : CellSlopeDown;
    const int32_t falling = dir > 0 ? CellSlopeDown : CellSlopeUp;
    // What the feet stood on before the move.
    const int32_t under = GetCell(PixelToCell(r.bottom), PixelToCell(dir > 0 ? r.right - n : r.left + n));
    const int32_t above = GetCell(p.FootRow - 1, p.Col);
    const bool aboveOpen = above != CellSolid && above != falling && !(guardIsSolid && above == CellGuard);
    if (under != climbing || !aboveOpen) return 0;
    // s = 0 puts the bottom at FootRow*32, the top of the block.
    SnapToSurface(r, p.FootRow, p.Col, 0.0, actor);
    return 1;
}
