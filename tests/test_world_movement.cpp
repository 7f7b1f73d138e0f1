// Actor probes and movers on small fixture maps.
#include "world/actors.h"
#include "world/cells.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {
// A 16x30 actor inside a 32x32 cell, like the player's box.
CEnemy Walker(double x, double y) {
    CEnemy a{};
    a.SetHitRect(8, 24, 2, 32);
    a.X = x;
    a.Y = y;
    return a;
}

// A full 32x32 box.
CEnemy Box(double x, double y) {
    CEnemy a{};
    a.SetHitRect(0, 32, 0, 32);
    a.X = x;
    a.Y = y;
    return a;
}

bool OverlapsSolid(const CActor& a) {
    RECT r = a.HitRect();
    for (int row = 0; row < 30; row++)
        for (int col = 0; col < 30; col++)
            if (GetCell(row, col) == CellSolid && HitsTile(r, row, col)) return true;
    return false;
}

int32_t Bottom(const CActor& a) {
    return a.HitRect().bottom;
}
} // namespace

TEST(WorldMovement, FallsOntoGroundAndStopsFlush) {
    SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
##############################
)");
    for (double startY : {200.0, 201.5, 150.25}) {
        CEnemy a = Box(64, startY);
        int moved = 1, frames = 0;
        while (moved && frames < 100) {
            moved = a.MoveDown(4.0);
            frames++;
        }
        EXPECT_EQ(moved, 0) << startY;
        EXPECT_EQ(Bottom(a), 320) << startY;
        EXPECT_FALSE(OverlapsSolid(a)) << startY;
        // Standing still: the half-pixel minimum move is blocked too.
        EXPECT_EQ(a.MoveDown(0.0), 0);
        EXPECT_EQ(Bottom(a), 320);
    }
}

TEST(WorldMovement, WalkIntoAWallCreepsToItWholePixelsAtATime) {
    SetUpWorldMap(R"(
..#...........................
..#...........................
..#...........................
..#...........................
)");
    // 3.5 to the right with the wall 2 pixels away: the 4-pixel probe fails, 2 pixels are crept.
    CEnemy a = Box(30, 32);
    EXPECT_EQ(a.MoveRight(3.5), 0);
    EXPECT_DOUBLE_EQ(a.X, 32.0);
    EXPECT_EQ(a.HitRect().right, 64); // flush with the wall's left side
    EXPECT_EQ(a.MoveRight(3.5), 0);
    EXPECT_DOUBLE_EQ(a.X, 32.0);

    // Moving left toward the wall it rests one pixel short of the wall's right side (96).
    CEnemy b = Box(110, 32);
    int frames = 0;
    while (b.MoveLeft(10.0) && frames < 20) frames++;
    EXPECT_EQ(b.HitRect().left, 97);
    EXPECT_EQ(b.MoveLeft(1.0), 0);
    EXPECT_EQ(b.HitRect().left, 97);
}

TEST(WorldMovement, CreepIsAtMostOneLessThanTheProbe) {
    SetUpWorldMap(R"(
..........#...................
..........#...................
)");
    // 8 free pixels, a 10-pixel move: the probe of 10 fails and 9 pixels could be crept, 8 are.
    CEnemy a = Box(280, 0);
    EXPECT_EQ(a.MoveRight(10.0), 0);
    EXPECT_DOUBLE_EQ(a.X, 288.0);
    // 8 free pixels, a 1.2-pixel move: probe 2 is free, the whole 1.2 is moved.
    CEnemy b = Box(280, 0);
    EXPECT_EQ(b.MoveRight(1.2), 1);
    EXPECT_DOUBLE_EQ(b.X, 281.2);
}

TEST(WorldMovement, WalksUpASlopeOntoTheBlockBehindItAndDownAgain) {
    SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
...../########################
##############################
)");
    CEnemy a = Walker(64, 288); // feet on the floor at 320
    for (int frame = 0; frame < 120; frame++) {
        a.MoveRight(2.0);
        RECT r = a.HitRect();
        if (r.right > 160 && r.right <= 192) { // each step lands the right foot on the surface
            EXPECT_EQ(r.bottom, 320 - (r.right - 160)) << "frame " << frame;
        }
        a.MoveDown(2.0);
        ASSERT_FALSE(OverlapsSolid(a)) << "frame " << frame;
        r = a.HitRect();
        // A fall probe only reads the row it ends in: at the slope's foot it may sink up to two
        // pixels into the slope tile, and the next step lifts it out again.
        if (r.right > 160 && r.right <= 192) {
            EXPECT_GE(r.bottom, 320 - (r.right - 160)) << "frame " << frame;
            EXPECT_LE(r.bottom, 320 - (r.right - 160) + 2) << "frame " << frame;
        }
    }
    EXPECT_GT(a.X, 300.0);
    EXPECT_EQ(Bottom(a), 288); // on the blocks' top

    // Back to the left: down the slope and onto the floor, pulled onto the surface on the way.
    for (int frame = 0; frame < 120; frame++) {
        a.MoveLeft(2.0);
        a.MoveDown(2.0);
        ASSERT_FALSE(OverlapsSolid(a)) << "frame " << frame;
        RECT r = a.HitRect();
        if (r.right > 164 && r.right < 192) {
            EXPECT_LE(r.bottom, 320 - (r.right - 160) + 2) << "frame " << frame;
        }
    }
    EXPECT_LT(a.X, 120.0);
    EXPECT_EQ(Bottom(a), 320);
}

TEST(WorldMovement, StepsUpOntoABlockAtTheSlopesTopOnlyWhenAboveIsFree) {
    struct Case {
        char above; // the cell over the block
        int32_t free;
        int32_t bottom;
    } cases[] = {{.above = '.', .free = 1, .bottom = 288},
                 {.above = '#', .free = 0, .bottom = 290},
                 {.above = '\\', .free = 0, .bottom = 290},
                 {.above = '/', .free = 1, .bottom = 288},
                 {.above = '-', .free = 1, .bottom = 288}};
    for (const Case& c : cases) {
        SetUpWorldMap(R"(
.......
.......
.......
.......
.......
.......
.......
.......
.......
...../#
#######
)");
        SetCell(8, 6, WorldCellOf(c.above));
        CEnemy a = Walker(166, 258); // right foot at 190 on the slope, bottom 290
        ASSERT_EQ(a.HitRect().right, 190);
        ASSERT_EQ(a.HitRect().bottom, 290);
        EXPECT_EQ(a.CanMoveRight(4), c.free) << c.above;
        EXPECT_EQ(a.HitRect().bottom, c.bottom) << c.above;
    }
    // Without the slope under the foot a block at foot level is a wall.
    SetUpWorldMap(R"(
.......
.......
.......
.......
.......
.......
.......
.......
.......
......#
#######
)");
    CEnemy b = Walker(166, 258);
    EXPECT_EQ(b.CanMoveRight(4), 0);
}

TEST(WorldMovement, StickToDownSlopePullsOnlyNearAndNeverWhileRising) {
    struct Case {
        int32_t dir;
        char slope;
        int32_t bottom;
        double vy;
        bool stuck;
        int32_t after;
    } cases[] = {
        // After a move left on a rising slope: surface 300 under the right edge (180).
        {.dir = 0, .slope = '/', .bottom = 294, .vy = 0, .stuck = true, .after = 300},
        {.dir = 0, .slope = '/', .bottom = 293, .vy = 0, .stuck = true, .after = 300},
        // 8 pixels above: not pulled
        {.dir = 0, .slope = '/', .bottom = 292, .vy = 0, .stuck = false, .after = 292},
        // Below the surface: lifted onto it
        {.dir = 0, .slope = '/', .bottom = 304, .vy = 0, .stuck = true, .after = 300},
        {.dir = 0, .slope = '/', .bottom = 294, .vy = -1, .stuck = false, .after = 294}, // rising
        // The wrong direction for this slope
        {.dir = 1, .slope = '/', .bottom = 294, .vy = 0, .stuck = false, .after = 294},
        // After a move right on a falling slope: surface 292 under the left edge (164).
        {.dir = 1, .slope = '\\', .bottom = 286, .vy = 0, .stuck = true, .after = 292},
        {.dir = 1, .slope = '\\', .bottom = 284, .vy = 0, .stuck = false, .after = 284},
        // Falling still sticks
        {.dir = 1, .slope = '\\', .bottom = 286, .vy = 0.5, .stuck = true, .after = 292},
        {.dir = 0, .slope = '\\', .bottom = 286, .vy = 0, .stuck = false, .after = 286},
    };
    for (const Case& c : cases) {
        SetUpWorldMap(R"(
..........
..........
..........
..........
..........
..........
..........
..........
..........
..........
##########
)");
        SetCell(9, 5, WorldCellOf(c.slope));
        CEnemy a = Walker(156, c.bottom - 32);
        a.VY = c.vy;
        EXPECT_EQ(StickToDownSlope(c.dir, a), c.stuck) << c.dir << c.slope << " " << c.bottom;
        EXPECT_EQ(a.HitRect().bottom, c.after) << c.dir << c.slope << " " << c.bottom;
    }
}

TEST(WorldMovement, WalksDownAFallingSlopeWithoutLeavingIt) {
    SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
#####\........................
##############################
)");
    CEnemy a = Walker(100, 256); // on the blocks' top at 288
    bool touchedSlope = false;
    for (int frame = 0; frame < 100; frame++) {
        a.MoveRight(2.0);
        a.VY = 0; // walking, not rising
        a.MoveDown(1.0);
        ASSERT_FALSE(OverlapsSolid(a)) << "frame " << frame;
        RECT r = a.HitRect();
        if (r.left >= 164 && r.left < 190) {
            touchedSlope = true;
            // The left foot stays within a pixel or two of the falling surface.
            int32_t surface = 288 + (r.left - 160);
            EXPECT_GE(r.bottom, surface - 2) << "frame " << frame;
            EXPECT_LE(r.bottom, surface + 2) << "frame " << frame;
        }
    }
    EXPECT_TRUE(touchedSlope);
    EXPECT_EQ(Bottom(a), 320);
}

TEST(WorldMovement, OneWayPlatformFromBelowAndAbove) {
    // Row 8: top line y 256
    SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
------------------------------
..............................
##############################
)");
    // Rising from below passes through.
    CEnemy up = Box(64, 286);
    for (int i = 0; i < 20; i++) EXPECT_EQ(up.MoveUp(4.0), 1);
    EXPECT_LT(up.HitRect().bottom, 256);
    // Falling from above lands on the top line, whatever the step size.
    for (double step : {1.0, 3.0, 7.5}) {
        CEnemy down = Box(64, 150.5);
        for (int i = 0; i < 150; i++) down.MoveDown(step);
        EXPECT_EQ(down.HitRect().bottom, 256) << step;
    }
    // Standing with the bottom already below the top line: falls through to the floor.
    CEnemy sunk = Box(64, 226);
    for (int i = 0; i < 60; i++) sunk.MoveDown(2.0);
    EXPECT_EQ(sunk.HitRect().bottom, 320);
    // Sideways the platform is no wall.
    CEnemy side = Box(0, 240);
    EXPECT_EQ(side.MoveRight(8.0), 1);
}

TEST(WorldMovement, WaterSlowsEveryMove) {
    SetUpWorldMap(R"(
..............................
..............................
..............................
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
##############################
)");
    CEnemy a = Box(200, 120);
    ASSERT_TRUE(a.IsInWater());
    EXPECT_EQ(a.MoveDown(2.0), 1);
    EXPECT_DOUBLE_EQ(a.Y, 120.6); // 0.3 of the move, probed one pixel ahead
    EXPECT_EQ(a.MoveRight(2.0), 1);
    EXPECT_DOUBLE_EQ(a.X, 201.4);
    EXPECT_EQ(a.MoveLeft(1.0), 1);
    EXPECT_DOUBLE_EQ(a.X, 200.7);
    EXPECT_EQ(a.MoveUp(0.4), 1); // 0.28: the half-pixel minimum
    EXPECT_DOUBLE_EQ(a.Y, 120.1);

    CEnemy dry = Box(200, 0);
    ASSERT_FALSE(dry.IsInWater());
    EXPECT_EQ(dry.MoveDown(0.2), 1);
    EXPECT_DOUBLE_EQ(dry.Y, 0.5);
    EXPECT_EQ(dry.MoveDown(2.0), 1);
    EXPECT_DOUBLE_EQ(dry.Y, 2.5);
}

TEST(WorldMovement, WaterTestReadsTheFourCornerCells) {
    SetUpWorldMap(R"(
..............................
.....~........................
..............................
)");
    // Right edge column is right / 32 without the boundary rule: a box ending at 160 sees column 5.
    CEnemy a = Box(128, 32);
    EXPECT_TRUE(a.IsInWater());
    CEnemy b = Box(127, 64); // rows 2 and 2: dry
    EXPECT_FALSE(b.IsInWater());
    CEnemy c = Box(161, 1); // rows 0 and 1, left column 5
    EXPECT_TRUE(c.IsInWater());
}

TEST(WorldMovement, NegativeAmountsAreProbedOnTheSideTheyMoveTo) {
    // Row 1: ceiling, bottom side at y 64
    // Row 5: floor, top at y 160
    SetUpWorldMap(R"(
..............................
##############################
..............................
..............................
..............................
##############################
)");
    // MoveUp by a negative amount moves up by its magnitude: 3 pixels are free, 3.5 are asked.
    CEnemy a = Box(64, 67);
    EXPECT_EQ(a.MoveUp(-3.5), 0);
    EXPECT_EQ(a.HitRect().top, 64);
    EXPECT_FALSE(OverlapsSolid(a));
    CEnemy b = Box(64, 67);
    EXPECT_EQ(b.MoveUp(3.5), 0);
    EXPECT_EQ(b.HitRect().top, 64);

    // MoveDown with a negative amount still moves down: it must test the floor, not the ceiling.
    CEnemy c = Box(64, 126);
    EXPECT_EQ(c.MoveDown(-3.5), 0);
    EXPECT_EQ(c.HitRect().bottom, 160);
    EXPECT_FALSE(OverlapsSolid(c));

    SetUpWorldMap(R"(
..#...........................
)");
    CEnemy d = Box(30, 0);
    EXPECT_EQ(d.MoveRight(-3.5), 0);
    EXPECT_EQ(d.HitRect().right, 64);
    CEnemy e = Box(99, 0);
    EXPECT_EQ(e.MoveLeft(-3.5), 0);
    EXPECT_EQ(e.HitRect().left, 97);
}

TEST(WorldMovement, HugeAndBrokenAmountsStayDefined) {
    SetUpWorldMap(R"(
..............................
##############################
)");
    // A probe only looks at its destination: an absurd distance lands far outside the table,
    // where every cell reads empty. It must not wrap around into the world or overflow.
    CEnemy a = Box(64, 0);
    EXPECT_EQ(a.MoveDown(1e12), 1);
    EXPECT_EQ(a.HitRect().bottom, INT32_MAX);
    EXPECT_EQ(a.CanMoveDown(4), 1);
    EXPECT_EQ(a.MoveLeft(1e12), 1);
    EXPECT_EQ(a.HitRect().left, INT32_MIN);
    // NaN moves the minimum, as 0 would.
    CEnemy b = Box(64, 0);
    EXPECT_EQ(b.MoveDown(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(b.MoveRight(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_DOUBLE_EQ(b.X, 64.5);
}

TEST(WorldMovement, LeftProbeBeyondTheStagesLeftEnd) {
    SetUpWorldMap(R"(
#.............................
#.............................
)");
    CEnemy a = Box(40, 0);
    EXPECT_EQ(a.CanMoveLeft(9), 0); // left edge 31: column 0
    EXPECT_EQ(a.CanMoveLeft(8), 0); // left edge 32 still counts as column 0
    EXPECT_EQ(a.CanMoveLeft(7), 1); // 33: one pixel clear of the block
    a.X = 10;
    EXPECT_EQ(a.CanMoveLeft(20), 0); // left edge -10: column 0 is tested
    EXPECT_EQ(a.CanMoveLeft(41), 0); // -31
    EXPECT_EQ(a.CanMoveLeft(42), 1); // -32: nothing blocks beyond the left end
    EXPECT_EQ(a.CanMoveLeft(500), 1);
}

TEST(WorldMovement, ProbesAboveAndBelowTheTableReadEmpty) {
    SetUpWorldMap(R"(
##############################
)");
    CEnemy high = Box(64, -5000);
    EXPECT_EQ(high.CanMoveUp(4), 1);
    EXPECT_EQ(high.MoveLeft(4), 1);
    CEnemy low = Box(64, 9700); // below row 300
    EXPECT_EQ(low.CanMoveDown(4), 1);
    EXPECT_EQ(low.MoveRight(4), 1);
    CEnemy far = Box(9700, 0); // right of column 300
    EXPECT_EQ(far.CanMoveRight(4), 1);
    EXPECT_FALSE(far.IsInWater());
}

namespace {
// A probe override, to show the movers go through the virtual probes.
class CWallEverywhere : public CEnemy {
  public:
    int32_t calls = 0;
    int32_t CanMoveDown(int32_t) override {
        calls++;
        return 0;
    }
};
} // namespace

TEST(WorldMovement, MoversCallTheActorsOwnProbes) {
    SetUpWorldMap(R"(
.
)");
    CWallEverywhere a{};
    a.SetHitRect(0, 32, 0, 32);
    a.Y = 10;
    EXPECT_EQ(a.MoveDown(3.0), 0);
    EXPECT_DOUBLE_EQ(a.Y, 10.0);
    EXPECT_EQ(a.calls, 2); // the 3-pixel probe, then the first creep step
}
