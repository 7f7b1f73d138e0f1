// The active area, the circle test, the ground look-ahead and the player's contact tests.
#include "world/actor_utils.h"

#include "player/player.h"
#include "shell/data/game_state.h"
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
        {300, 100, 0, 0, true},       {-200, 100, -500, 0, true}, // exactly 500 left of the screen
        {-201, 100, -501, 0, false},                              // 501 left: outside, but still converted
        {1440, 100, 1140, 0, true},                               // W + 500
        {1441, 100, 1141, 0, false},  {300, -240, 0, -340, true},
        {300, -241, 0, -341, false},  {300, 920, 0, 820, true}, // H + 340
        {300, 959.9, 0, 859, false},                            // below H + 340
        {-200.9, 100, -500, 0, true},                           // truncated toward zero first
        {301.7, 100.2, 1, 0, true},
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
        {150, 50, 50, 1},                     // just reaches the right edge
        {150, 50, 49, 0},  {50, -50, 50, 1},  // the top edge from above
        {50, -50, 49, 0},  {50, 150, 50, 1},  // the bottom edge
        {-50, 50, 50, 1},                     // the left edge
        {50, 50, 200, 0},                     // centre inside, all corners inside the circle: no edge is cut
        {50, 50, 10, 0},                      // centre inside, touching no edge
        {50, 50, 60, 1},                      // centre inside, the circle crosses the edges
        {-20, -20, 29, 1},                    // near the top-left corner: the corner lies inside the circle
        {-20, -20, 28, 0}, {130, 130, 43, 1}, // bottom-right corner
        {130, 130, 42, 0},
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
        {64, 1, 1},              // right of it: column 3 solid
        {128, 1, 0},             // column 5 is a gap
        {192, 1, 0},             // right 224: column 7 is empty
        {224, 1, 1},             // right 256 -> column 8: platform
        {256, 1, 1},             // column 9: ladder top
        {288, 1, 0}, {64, 0, 1}, // left: column 1 solid
        {192, 0, 0},             // column 5 gap
        {1, 0, 0},               // left edge 1: column 0 is never looked at
        {0, 0, 0},               // the stage's left end
        {928, 1, 0},             // right edge 960: the stage's right end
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
