// The fliers and the pipe plant over a few hundred frames: the chaser's reach and bob, the missile
// through walls, the two sine fliers' swings and periods, and the pipe plant's cycle, its wait for
// a player at the pipe's mouth and its picture in and out of the pipe.
#include <gtest/gtest.h>

#include "enemy_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/draw_list.h"

#include <algorithm>
#include <cmath>

namespace {

class EnemyFliers : public ::testing::Test {
  protected:
    void SetUp() override {
        // clang-format off
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..........##..................",
            "..........##.......#..........",
            "##############################",
        });
        // clang-format on
        Player.Hp = 3;
        Player.X = 5000;
        Player.Y = 192;
    }
};

} // namespace

TEST_F(EnemyFliers, TheChaserRestsAndBobsWhileThePlayerIsOutOfReach) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindChaser, 3, 10)];
    Player.X = e.X + 300;
    Player.Y = e.Y;
    double top = e.Y, bottom = e.Y;
    for (int f = 0; f < 100; ++f) {
        EnemyStepFrame();
        top = std::min(top, e.Y);
        bottom = std::max(bottom, e.Y);
    }
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(e.X, 320);
    EXPECT_NEAR(e.Y, 96, 1e-3); // pi is taken as 3.141593 // one whole bob
    EXPECT_NEAR(bottom - top, 1.8 * 100 / 3.141593, 2.0);
    EXPECT_EQ(e.SpriteCells[0].Image, 48);
}

TEST_F(EnemyFliers, TheChaserKeepsChasingWithinThreeHundredAndTwentyPixelsWhateverTheHeight) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindChaser, 3, 10)];
    Player.X = e.X + 200;
    Player.Y = e.Y;
    EnemyStepFrame();
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Dir, 1);
    EnemyStepFrames(20);
    EXPECT_NEAR(e.X, 320 + 2 * 21, 1.0); // straight at the player, 2 px a frame
    // Far above: out of the range that starts a chase, but the chase goes on.
    Player.Y = e.Y - 1000;
    Player.X = e.X + 250;
    EnemyStepFrames(50);
    EXPECT_EQ(e.State, 1);
    EXPECT_LT(e.Y, 96 - 50);
    Player.X = e.X + 400;
    EnemyStepFrame();
    EXPECT_EQ(e.State, 0);
}

TEST_F(EnemyFliers, TheMissileFliesStraightThroughWalls) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindMissile, 6, 24)];
    const double y = e.Y;
    EnemyStepFrames(50); // through the wall at column 19
    EXPECT_EQ(e.X, 24 * 32 - 4 * 50);
    EXPECT_EQ(e.Y, y);
    EXPECT_TRUE(e.Active);
    EnemyStepFrames(300);
    EXPECT_FALSE(e.Active); // gone beyond the active area on the left
}

TEST_F(EnemyFliers, TheVerticalSineFlierSwingsSixtyFourPixelsUpEveryOneHundredAndTwentyEightFrames) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindVerticalSine, 4, 15)];
    Player.X = 100; // to its left
    double top = e.Y;
    for (int f = 0; f < 128; ++f) {
        EnemyStepFrame();
        top = std::min(top, e.Y);
        if (f == 63) {
            EXPECT_NEAR(e.Y, 128 - 64, 1.0);
        }
    }
    EXPECT_NEAR(128 - top, 64, 1.0);
    EXPECT_NEAR(e.Y, 128, 1e-3); // pi is taken as 3.141593
    EXPECT_EQ(e.X, 15 * 32);
    EXPECT_EQ(e.Dir, 0);
    Player.X = 900;
    EnemyStepFrame();
    EXPECT_EQ(e.Dir, 1);
}

TEST_F(EnemyFliers, TheHorizontalSineFlierSwingsLeftAndBackEveryThreeHundredAndSixtyFrames) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindHorizontalSine, 2, 25)];
    double left = e.X;
    for (int f = 0; f < 360; ++f) {
        EnemyStepFrame();
        left = std::min(left, e.X);
        if (f == 90) {
            EXPECT_EQ(e.Dir, 0);
        }
        if (f == 270) {
            EXPECT_EQ(e.Dir, 1);
        }
    }
    EXPECT_NEAR(800 - left, 163, 1.0);
    EXPECT_NEAR(e.X, 800, 1e-3); // pi is taken as 3.141593
    EXPECT_EQ(e.Y, 64);
}

// ---- The pipe plant ------------------------------------------------------------------------------

TEST_F(EnemyFliers, ThePipePlantRisesHoldsSinksAndHoldsOverTwoHundredAndFiftySixFrames) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindPipePlant, 3, 10)];
    struct Phase {
        int age;
        double y;
        int cells;
    };
    // Spawned at row 3: hidden at y 160 inside the pipe, risen at 96; its stem shows once neither
    // its cell nor the one below is the pipe.
    const Phase phases[] = {
        {.age = 0, .y = 159, .cells = 1},   {.age = 31, .y = 128, .cells = 1},
        {.age = 63, .y = 96, .cells = 2},   {.age = 100, .y = 96, .cells = 2},
        {.age = 127, .y = 96, .cells = 2},  {.age = 150, .y = 119, .cells = 2},
        {.age = 191, .y = 160, .cells = 1}, {.age = 255, .y = 160, .cells = 1},
        {.age = 256, .y = 159, .cells = 1},
    };
    for (const Phase& p : phases) {
        while (e.Age <= p.age) EnemyStepFrame();
        SCOPED_TRACE(p.age);
        EXPECT_EQ(e.Y, p.y);
        EXPECT_EQ(e.X, 10 * 32 + 16); // centred on its pipe
        EXPECT_EQ(e.CellCount, p.cells);
        EXPECT_EQ(e.DrawLayer, 3);
        EXPECT_EQ(e.SpriteCells[0].Image, (p.age % 20) < 10 ? 15 : 16);
        if (p.cells == 2) {
            EXPECT_EQ(e.SpriteCells[1].Image, 17); // the stem below the head
            EXPECT_EQ(e.SpriteCells[1].Y, e.Y + 32);
        }
    }
}

TEST_F(EnemyFliers, ThePipePlantWaitsWhileThePlayerStandsAtTheMouthThenForTheNextCycle) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindPipePlant, 3, 10)];
    Player.X = 10 * 32 + 10; // on the pipe
    Player.Y = 4 * 32 - 32 + 32;
    for (int f = 0; f < 600; ++f) {
        EnemyStepFrame();
        ASSERT_EQ(e.Y, 160) << f;
    }
    Player.X = 5000;
    while (e.Age < 768) {
        EnemyStepFrame();
        ASSERT_EQ(e.Y, 160) << e.Age;
    }
    EnemyStepFrames(10);
    EXPECT_EQ(e.Y, 150);
}

TEST_F(EnemyFliers, ThePipePlantLeavesWhenItsCellLeavesTheActiveArea) {
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindPipePlant, 3, 10)];
    ScrollX = 10 * 32 + 501; // its cell 501 px left of the screen, its body 485 px
    EnemyStepFrame();
    EXPECT_FALSE(e.Active);
}
