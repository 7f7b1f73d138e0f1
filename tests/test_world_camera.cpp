// The camera's follow mode and its forced-scroll modes.
#include "world/camera.h"

#include "data/game_state.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

namespace {
// A stage of 3 x 2 screens: 2880 x 1920 pixels, on a 640 x 480 screen.
void Stage(int scrollMode) {
    ResetWorld(3, 2);
    Stages[WorldTestStage].ScrollMode = scrollMode;
    Player.Hp = 3;
}
} // namespace

TEST(WorldCamera, FollowKeepsThePlayerBetweenTheMargins) {
    struct Case {
        double px, scrollX, expect;
    } cases[] = {
        {.px = 1000, .scrollX = 0, .expect = 680},     // far right of the margin: the player ends at 320
        {.px = 1000, .scrollX = 700, .expect = 700},   // between 240 and 320: no move
        {.px = 1000, .scrollX = 800, .expect = 760},   // left of 240: the player ends at 240
        {.px = 1000.9, .scrollX = 800, .expect = 760}, // the truncated position counts
        // Lowest position that still follows (pulled to -10, clamped)
        {.px = 230, .scrollX = 100, .expect = 0},
        {.px = 229.9, .scrollX = 100, .expect = 100}, // below it the camera stays put sideways
        {.px = 2570, .scrollX = 0, .expect = 2240},   // pulled to 2250, clamped to the stage's width
        {.px = 2570.5, .scrollX = 0, .expect = 0},    // beyond it: stays
    };
    for (const Case& c : cases) {
        Stage(ScrollFollow);
        Player.X = c.px;
        Player.Y = 300;
        ScrollX = c.scrollX;
        ScrollY = 100;
        Player.UpdateCamera();
        EXPECT_EQ(ScrollX, c.expect) << "px " << c.px << " from " << c.scrollX;
    }
}

TEST(WorldCamera, FollowVerticalMarginsAndClamps) {
    struct Case {
        double py, scrollY, expect;
    } cases[] = {
        // 301 below the top: one pixel past the margin, held at 299
        {.py = 301, .scrollY = 0, .expect = 2},
        {.py = 300, .scrollY = 0, .expect = 0},        // on the lower margin: no move
        {.py = 400, .scrollY = 200, .expect = 200},    // between 180 and 300
        {.py = 400, .scrollY = 300, .expect = 220},    // above 180: held at 180
        {.py = 100, .scrollY = 50, .expect = 0},       // pulled to -80, clamped at the stage's top
        {.py = 1900, .scrollY = 1000, .expect = 1440}, // pulled to 1601, clamped at MH - H
    };
    for (const Case& c : cases) {
        Stage(ScrollFollow);
        Player.X = 1000;
        Player.Y = c.py;
        ScrollX = 700;
        ScrollY = c.scrollY;
        Player.UpdateCamera();
        EXPECT_EQ(ScrollY, c.expect) << "py " << c.py << " from " << c.scrollY;
        EXPECT_EQ(ScrollX, 700);
    }
}

TEST(WorldCamera, StageNarrowerThanTheScreenKeepsTheCameraAtZero) {
    Stage(ScrollFollow);
    Stages[WorldTestStage].MapchipNum = 1; // 960 wide
    ScreenWidth = 1024;
    Player.X = 500;
    Player.Y = 100;
    ScrollX = 0;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollX, 0);
    Stages[WorldTestStage].MapsetYNum = 1; // 960 high, under a 1000-pixel screen
    ScreenHeight = 1000;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollY, 0);
    ScreenHeight = 480;
}

TEST(WorldCamera, ForcedRightScrollStartsAtThePlayerAndAdvances) {
    Stage(ScrollRightSlow);
    Player.X = 500;
    Player.Y = 1500;
    ScrollY = 0;
    GameState.FrameCount = 0;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollX, 261);  // 500 - 240, then this frame's pixel
    EXPECT_EQ(ScrollY, 1440); // the bottom screen row
    for (int f = 1; f <= 10; f++) {
        GameState.FrameCount = f;
        Player.UpdateCamera();
    }
    EXPECT_EQ(ScrollX, 266); // one pixel every second frame
    ScrollY = 5;
    GameState.FrameCount = 12;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollY, 5); // only the first frame places it

    Stage(ScrollRightFast);
    Player.X = 100; // 100 - 240 is negative: starts at 0
    GameState.FrameCount = 0;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollX, 2);
    for (int f = 1; f <= 5000; f++) {
        GameState.FrameCount = f;
        Player.UpdateCamera();
    }
    EXPECT_EQ(ScrollX, 2240); // stops at the stage's right end
}

TEST(WorldCamera, ForcedLeftScrollStartsAtThePlayerAndAdvances) {
    Stage(ScrollLeftFast);
    Player.X = 2700; // beyond MW - W/2: starts at the right end
    GameState.FrameCount = 0;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollX, 2238);
    EXPECT_EQ(ScrollY, 1440);

    Stage(ScrollLeftSlow);
    Player.X = 1000;
    GameState.FrameCount = 0;
    Player.UpdateCamera();
    EXPECT_EQ(ScrollX, 679);
    for (int f = 1; f <= 5000; f++) {
        GameState.FrameCount = f;
        Player.UpdateCamera();
    }
    EXPECT_EQ(ScrollX, 0);
}

TEST(WorldCamera, ForcedScrollWaitsForADeadOrFallenPlayer) {
    for (int mode : {ScrollRightFast, ScrollLeftFast}) {
        Stage(mode);
        Player.X = 1000;
        GameState.FrameCount = 0;
        Player.UpdateCamera();
        double start = ScrollX;
        GameState.FrameCount = 1;
        Player.Hp = 0;
        Player.UpdateCamera();
        EXPECT_EQ(ScrollX, start) << mode;
        Player.Hp = 1;
        Player.Y = 1920; // at the stage's bottom
        Player.UpdateCamera();
        EXPECT_EQ(ScrollX, start) << mode;
        Player.Y = 1919;
        Player.UpdateCamera();
        EXPECT_NE(ScrollX, start) << mode;
    }
}

TEST(WorldCamera, OtherModesLeaveTheCameraAlone) {
    for (int mode : {0, 6, -1, 100}) {
        Stage(mode);
        Player.X = 1000;
        Player.Y = 1000;
        ScrollX = 12;
        ScrollY = 34;
        GameState.FrameCount = 0;
        Player.UpdateCamera();
        EXPECT_EQ(ScrollX, 12) << mode;
        EXPECT_EQ(ScrollY, 34) << mode;
    }
}
