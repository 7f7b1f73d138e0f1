// The cell map, its bounded reads and the per-tile geometry of blocks, platforms and slopes.
#include "world/cells.h"

#include "world/actors.h"
#include "shell/data/map_codes.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

TEST(WorldCells, EdgeColumnsFollowTheBoundaryRules) {
    ResetWorld(1, 1); // stage width 960
    struct Case {
        int32_t edge, left, right;
    } cases[] = {
        {0, 0, -1}, {31, 0, 0},  {32, 0, 0},    {33, 1, 1},    {63, 1, 1},    {64, 1, 1},    {65, 2, 2},
        {-1, 0, 0}, {-31, 0, 0}, {-32, -1, -2}, {928, 28, 28}, {960, 29, 30}, {961, 30, 30}, {992, 30, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeftEdgeColumn(c.edge), c.left) << "left edge " << c.edge;
        EXPECT_EQ(RightEdgeColumn(c.edge), c.right) << "right edge " << c.edge;
    }
}

TEST(WorldCells, ReadsOutsideTheTableAreEmptyAndWritesThereAreIgnored) {
    ResetWorld();
    // Cells[0][301] would alias Cells[1][0] and Cells[-1][300] Cells[-1+1][..]: fill the
    // neighbours so that a raw index would show.
    for (int r = 0; r < CellTableRows; r++) {
        SetCell(r, 0, CellSolid);
        SetCell(r, CellTableCols - 1, CellSolid);
    }
    for (int c = 0; c < CellTableCols; c++) {
        SetCell(0, c, CellSolid);
        SetCell(CellTableRows - 1, c, CellSolid);
    }
    EXPECT_EQ(GetCell(300, 300), CellSolid);
    EXPECT_EQ(GetCell(0, 301), CellEmpty);
    EXPECT_EQ(GetCell(1, -1), CellEmpty);
    EXPECT_EQ(GetCell(-1, 0), CellEmpty);
    EXPECT_EQ(GetCell(301, 0), CellEmpty);
    EXPECT_EQ(GetCell(-100000, 5), CellEmpty);
    EXPECT_EQ(GetCell(5, 1 << 30), CellEmpty);
    SetCell(0, 301, CellWater);
    SetCell(-1, 300, CellWater);
    EXPECT_EQ(GetCell(1, 0), CellSolid);
    EXPECT_EQ(GetCell(0, 299), CellSolid);
}

TEST(WorldCells, MapCodeLookupSplitsIntoScreensAndIsEmptyOutsideTheGrid) {
    MapCodes[0][1][2][3] = 77;
    MapCodes[9][9][29][29] = 1401;
    MapCodes[0][0][30][0] = 55; // the spare row no stage writes
    EXPECT_EQ(GetMapCode(2, 33), 77);
    EXPECT_EQ(GetMapCode(299, 299), 1401);
    EXPECT_EQ(GetMapCode(30, 0), MapCodes[1][0][0][0]);
    EXPECT_EQ(GetMapCode(-1, 0), 0);
    EXPECT_EQ(GetMapCode(0, -1), 0);
    EXPECT_EQ(GetMapCode(300, 0), 0);
    EXPECT_EQ(GetMapCode(0, 300), 0);
}

// Tile (row 2, col 3) covers x 96..127, y 64..95.
TEST(WorldCells, SlopeSurfaceUnderEitherEdge) {
    struct Case {
        int32_t edge;
        double s;
        int32_t right, left;
    } cases[] = {
        {96, 1.0, 96, 96},                       // the low end of a rising slope
        {100, 1.0, 92, 92},                      // 4 pixels in: 4 pixels up
        {112, 1.0, 80, 80},  {128, 1.0, 64, 64}, // the top
        {140, 1.0, 64, 64},                      // never above the tile's top
        {90, 1.0, 102, 102},                     // left of the tile the line runs on below it
        {96, -1.0, 64, 64},  {100, -1.0, 68, 68}, {127, -1.0, 95, 95}, {90, -1.0, 64, 64},
    };
    for (const Case& c : cases) {
        RECT onRight{0, 0, c.edge, 10};
        RECT onLeft{c.edge, 0, c.edge + 50, 10};
        EXPECT_EQ(SlopeSurfaceYRight(onRight, 2, 3, c.s), c.right) << c.edge << " s " << c.s;
        EXPECT_EQ(SlopeSurfaceYLeft(onLeft, 2, 3, c.s), c.left) << c.edge << " s " << c.s;
    }
}

TEST(WorldCells, BelowSlopeSurfaceNeedsTheTileAndTheSurface) {
    struct Case {
        RECT r;
        double s;
        int32_t below;
    } cases[] = {
        {{96, 60, 112, 92}, 1.0, 1},   // right edge surface 80, bottom 92
        {{96, 60, 112, 80}, 1.0, 1},   // exactly on the surface counts
        {{96, 40, 112, 79}, 1.0, 0},   // one pixel above it
        {{100, 40, 104, 64}, 1.0, 0},  // bottom on the tile's top line: no overlap
        {{90, 40, 97, 96}, 1.0, 1},    // only a pixel inside on the left
        {{128, 40, 140, 96}, 1.0, 0},  // beside the tile
        {{112, 60, 127, 78}, -1.0, 0}, // falling slope: left edge surface 80
        {{112, 60, 127, 80}, -1.0, 1},
        {{96, 60, 104, 65}, -1.0, 1}, // the high end of a falling slope is at the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(BelowSlopeSurface(c.r, 2, 3, c.s), c.below)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom << " s " << c.s;
}

TEST(WorldCells, PlatformTopIsCrossedOnlyFromAbove) {
    struct Case {
        int32_t bottom, depth;
        bool hits;
    } cases[] = {
        {66, 4, true},                                 // was at 62, now below the top line
        {64, 4, false},                                // resting exactly on it: the top line is not reached
        {65, 1, true},  {65, 4, true}, {70, 4, false}, // was already below the top line before the move
        {69, 4, false}, {68, 4, true},
    };
    for (const Case& c : cases) {
        RECT r{100, c.bottom - 30, 116, c.bottom};
        EXPECT_EQ(HitsPlatformTop(r, 2, 3, c.depth), c.hits) << c.bottom << " depth " << c.depth;
    }
    RECT beside{128, 36, 140, 66};
    EXPECT_FALSE(HitsPlatformTop(beside, 2, 3, 4));
}

TEST(WorldCells, HighEdgeStripOfASlope) {
    // Rising slope: the wall strip is x 126..127, y 68..95; falling slope: x 96..97.
    EXPECT_TRUE(HitsSlopeHighEdge(RECT{120, 80, 127, 90}, 2, 3, 1.0));
    EXPECT_FALSE(HitsSlopeHighEdge(RECT{120, 80, 126, 90}, 2, 3, 1.0));
    EXPECT_FALSE(HitsSlopeHighEdge(RECT{120, 40, 127, 68}, 2, 3, 1.0));
    EXPECT_TRUE(HitsSlopeHighEdge(RECT{90, 80, 97, 90}, 2, 3, -1.0));
    EXPECT_FALSE(HitsSlopeHighEdge(RECT{98, 80, 110, 90}, 2, 3, -1.0));
}

TEST(WorldCells, SnapPlacesTheBottomOnTheSurface) {
    CEnemy a{};
    a.SetHitRect(0, 16, 0, 30);
    RECT r{100, 50, 116, 90};
    SnapToSurface(r, 2, 3, 1.0, a); // right edge 116: surface 76
    EXPECT_DOUBLE_EQ(a.Y, 46.0);
    SnapToSurface(r, 2, 3, -1.0, a); // left edge 100: surface 68
    EXPECT_DOUBLE_EQ(a.Y, 38.0);
    SnapToSurface(r, 2, 3, 0.0, a); // the tile's top
    EXPECT_DOUBLE_EQ(a.Y, 34.0);
}
