// The cell map, its bounded reads and the per-tile geometry of blocks, platforms and slopes.
#include "world/cells.h"

#include "data/map_codes.h"
#include "world/actors.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

TEST(WorldCells, EdgeColumnsFollowTheBoundaryRules) {
    ResetWorld(1, 1); // stage width 960
    struct Case {
        int32_t edge, left, right;
    } cases[] = {
        {.edge = 0, .left = 0, .right = -1},    {.edge = 31, .left = 0, .right = 0},
        {.edge = 32, .left = 0, .right = 0},    {.edge = 33, .left = 1, .right = 1},
        {.edge = 63, .left = 1, .right = 1},    {.edge = 64, .left = 1, .right = 1},
        {.edge = 65, .left = 2, .right = 2},    {.edge = -1, .left = 0, .right = 0},
        {.edge = -31, .left = 0, .right = 0},   {.edge = -32, .left = -1, .right = -2},
        {.edge = 928, .left = 28, .right = 28}, {.edge = 960, .left = 29, .right = 30},
        {.edge = 961, .left = 30, .right = 30}, {.edge = 992, .left = 30, .right = 31},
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
        // The low end of a rising slope
        {.edge = 96, .s = 1.0, .right = 96, .left = 96},
        {.edge = 100, .s = 1.0, .right = 92, .left = 92}, // 4 pixels in: 4 pixels up
        // The top
        {.edge = 112, .s = 1.0, .right = 80, .left = 80},
        {.edge = 128, .s = 1.0, .right = 64, .left = 64},
        {.edge = 140, .s = 1.0, .right = 64, .left = 64}, // never above the tile's top
        // Left of the tile the line runs on below it
        {.edge = 90, .s = 1.0, .right = 102, .left = 102},
        {.edge = 96, .s = -1.0, .right = 64, .left = 64},
        {.edge = 100, .s = -1.0, .right = 68, .left = 68},
        {.edge = 127, .s = -1.0, .right = 95, .left = 95},
        {.edge = 90, .s = -1.0, .right = 64, .left = 64},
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
        {.r = {96, 60, 112, 92}, .s = 1.0, .below = 1},   // right edge surface 80, bottom 92
        {.r = {96, 60, 112, 80}, .s = 1.0, .below = 1},   // exactly on the surface counts
        {.r = {96, 40, 112, 79}, .s = 1.0, .below = 0},   // one pixel above it
        {.r = {100, 40, 104, 64}, .s = 1.0, .below = 0},  // bottom on the tile's top line: no overlap
        {.r = {90, 40, 97, 96}, .s = 1.0, .below = 1},    // only a pixel inside on the left
        {.r = {128, 40, 140, 96}, .s = 1.0, .below = 0},  // beside the tile
        {.r = {112, 60, 127, 78}, .s = -1.0, .below = 0}, // falling slope: left edge surface 80
        {.r = {112, 60, 127, 80}, .s = -1.0, .below = 1},
        {.r = {96, 60, 104, 65}, .s = -1.0, .below = 1}, // the high end of a falling slope is at the top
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
        // Was at 62, now below the top line
        {.bottom = 66, .depth = 4, .hits = true},
        // Resting exactly on it: the top line is not reached
        {.bottom = 64, .depth = 4, .hits = false},
        // Was already below the top line before the move
        {.bottom = 65, .depth = 1, .hits = true},
        {.bottom = 65, .depth = 4, .hits = true},
        {.bottom = 70, .depth = 4, .hits = false},
        {.bottom = 69, .depth = 4, .hits = false},
        {.bottom = 68, .depth = 4, .hits = true},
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
