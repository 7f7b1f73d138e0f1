// The active area, the circle test, the ground look-ahead and the player's contact tests.
#include "world/actor_utils.h"

#include "data/game_state.h"
#include "player/player.h"
#include "world/cells.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

TEST(WorldUtils, WorldToScreenEdgesOfTheActiveArea) {
    ResetWorld(2, 1); // stage 1920 x 960
    ScrollX = 300;
    ScrollY = 100;
    struct Case {
        double x, y;
        int32_t sx, sy;
        bool active;
    } cases[] = {
        // Exactly 500 left of the screen
        {.x = 300, .y = 100, .sx = 0, .sy = 0, .active = true},
        {.x = -200, .y = 100, .sx = -500, .sy = 0, .active = true},
        // 501 left: outside, but still converted
        {.x = -201, .y = 100, .sx = -501, .sy = 0, .active = false},
        {.x = 1440, .y = 100, .sx = 1140, .sy = 0, .active = true}, // W + 500
        {.x = 1441, .y = 100, .sx = 1141, .sy = 0, .active = false},
        {.x = 300, .y = -240, .sx = 0, .sy = -340, .active = true},
        // H + 340
        {.x = 300, .y = -241, .sx = 0, .sy = -341, .active = false},
        {.x = 300, .y = 920, .sx = 0, .sy = 820, .active = true},
        // Below H + 340
        {.x = 300, .y = 959.9, .sx = 0, .sy = 859, .active = false},
        // Truncated toward zero first
        {.x = -200.9, .y = 100, .sx = -500, .sy = 0, .active = true},
        {.x = 301.7, .y = 100.2, .sx = 1, .sy = 0, .active = true},
    };
    for (const Case& c : cases) {
        int32_t sx = 12345, sy = 12345;
        EXPECT_EQ(WorldToScreen(c.x, c.y, &sx, &sy), c.active) << c.x << "," << c.y;
        EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
    }
    // The stage's bottom edge is outside even when it lies on the screen.
    ScrollY = 700;
    int32_t sx, sy;
    EXPECT_TRUE(WorldToScreen(400, 959.9, &sx, &sy));
    EXPECT_FALSE(WorldToScreen(400, 960, &sx, &sy));
    EXPECT_EQ(sy, 260);
    // Far-away points neither wrap around nor land in the area.
    EXPECT_FALSE(WorldToScreen(1e18, 100, &sx, &sy));
    EXPECT_FALSE(WorldToScreen(-1e18, 100, &sx, &sy));
}

TEST(WorldUtils, CircleAgainstRectangleEdges) {
    struct Case {
        double cx, cy;
        int32_t r, hit;
    } cases[] = {
        {.cx = 150, .cy = 50, .r = 50, .hit = 1}, // just reaches the right edge
        // The top edge from above
        {.cx = 150, .cy = 50, .r = 49, .hit = 0},
        {.cx = 50, .cy = -50, .r = 50, .hit = 1},
        // The bottom edge
        {.cx = 50, .cy = -50, .r = 49, .hit = 0},
        {.cx = 50, .cy = 150, .r = 50, .hit = 1},
        {.cx = -50, .cy = 50, .r = 50, .hit = 1}, // the left edge
        // Centre inside, all corners inside the circle: no edge is cut
        {.cx = 50, .cy = 50, .r = 200, .hit = 0},
        {.cx = 50, .cy = 50, .r = 10, .hit = 0}, // centre inside, touching no edge
        // Centre inside, the circle crosses the edges
        {.cx = 50, .cy = 50, .r = 60, .hit = 1},
        // Near the top-left corner: the corner lies inside the circle
        {.cx = -20, .cy = -20, .r = 29, .hit = 1},
        // Bottom-right corner
        {.cx = -20, .cy = -20, .r = 28, .hit = 0},
        {.cx = 130, .cy = 130, .r = 43, .hit = 1},
        {.cx = 130, .cy = 130, .r = 42, .hit = 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircleHitsRect(0, 0, 100, 100, c.cx, c.cy, c.r), c.hit)
            << c.cx << "," << c.cy << " r " << c.r;
}

TEST(WorldUtils, CircleTestDoesNotOverflowOnLargeValues) {
    // The squares of these distances are far beyond 32 bits.
    EXPECT_EQ(CircleHitsRect(0, 0, 100, 100, 100050, 50, 100000), 1);
    EXPECT_EQ(CircleHitsRect(0, 0, 100, 100, 100050, 50, 99949), 0);
    EXPECT_EQ(CircleHitsRect(0, 0, 100, 100, 50, 50, 2000000000), 0); // encloses everything
    EXPECT_EQ(CircleHitsRect(0, 0, 100, 100, -3e9, 50, 46341), 0);
    EXPECT_EQ(CircleHitsRect(-2000000000, -2000000000, 2000000000, 2000000000, 0, 2000000100, 200), 1);
    EXPECT_EQ(CircleHitsRect(-2000000000, -2000000000, 2000000000, 2000000000, 0, 2000000100, 99), 0);
}

TEST(WorldUtils, GroundAheadOnFloorsPlatformsAndTheStageEnds) {
    SetUpWorldMap(R"(
..............................
..............................
..............................
#####...-=....##..............
)");
    // An actor standing on row 3 (bottom 96), 32 wide.
    struct Case {
        int32_t left, dir, ground;
    } cases[] = {
        {.left = 64, .dir = 1, .ground = 1},  // right of it: column 3 solid
        {.left = 128, .dir = 1, .ground = 0}, // column 5 is a gap
        {.left = 192, .dir = 1, .ground = 0}, // right 224: column 7 is empty
        {.left = 224, .dir = 1, .ground = 1}, // right 256 -> column 8: platform
        {.left = 256, .dir = 1, .ground = 1}, // column 9: ladder top
        {.left = 288, .dir = 1, .ground = 0}, {.left = 64, .dir = 0, .ground = 1}, // left: column 1 solid
        {.left = 192, .dir = 0, .ground = 0},                                      // column 5 gap
        {.left = 1, .dir = 0, .ground = 0},   // left edge 1: column 0 is never looked at
        {.left = 0, .dir = 0, .ground = 0},   // the stage's left end
        {.left = 928, .dir = 1, .ground = 0}, // right edge 960: the stage's right end
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasGroundAhead(c.left, 64, c.left + 32, 96, c.dir), c.ground) << c.left << " dir " << c.dir;
}

TEST(WorldUtils, GroundAheadOnSlopes) {
    SetUpWorldMap(R"(
..............................
..............................
....../\......................
######..######################
)");
    // Walking right toward the rising slope at column 6 (row 2), feet on row 3's top (96): the
    // cell beside the feet is a gap, but the slope 3 pixels up counts as ground.
    EXPECT_EQ(HasGroundAhead(160, 64, 192, 96, 1), 1);
    // Walking left toward the falling slope at column 7 from the right.
    EXPECT_EQ(HasGroundAhead(256, 64, 288, 96, 0), 1);
    // Without the slopes both are gaps.
    SetCell(2, 6, CellEmpty);
    SetCell(2, 7, CellEmpty);
    EXPECT_EQ(HasGroundAhead(160, 64, 192, 96, 1), 0);
    EXPECT_EQ(HasGroundAhead(256, 64, 288, 96, 0), 0);
    // Far outside the table everything is a gap, and nothing overflows.
    EXPECT_EQ(HasGroundAhead(INT32_MAX - 40, 0, INT32_MAX, INT32_MAX, 1), 0);
}

TEST(WorldUtils, PlayerContactRectAndCircle) {
    ResetWorld();
    Player.SetHitRect(8, 24, 2, 32);
    Player.X = 100;
    Player.Y = 100; // hit rectangle 108..124 x 102..132
    Player.Hp = 3;
    RECT below{100, 120, 140, 150};
    RECT beside{120, 90, 150, 140};
    RECT away{200, 200, 240, 240};
    Player.VY = 2;
    EXPECT_EQ(PlayerContactRect(below), 2);  // falling onto it from above
    EXPECT_EQ(PlayerContactRect(beside), 1); // falling, but its top (90) is above the player's
    EXPECT_EQ(PlayerContactRect(away), 0);
    Player.VY = 0;
    EXPECT_EQ(PlayerContactRect(below), 1); // standing, not falling: a touch
    Player.VY = -3;
    EXPECT_EQ(PlayerContactRect(below), 1);
    RECT edge{124, 102, 140, 132}; // shares only the exclusive right edge
    EXPECT_EQ(PlayerContactRect(edge), 0);

    EXPECT_EQ(PlayerContactCircle(140, 117, 16), 1);
    EXPECT_EQ(PlayerContactCircle(140, 117, 15), 0);

    Player.Hp = 0;
    Player.VY = 2;
    EXPECT_EQ(PlayerContactRect(below), 0);
    EXPECT_EQ(PlayerContactCircle(140, 117, 16), 0);
}
