// Walkers, the roller and the hopper over a few hundred frames: turning at walls and ledges,
// walking off, keeping height over gaps, the roller's patrol, the hopper's 96-px hops, and the
// kinds that hurt a player landing on them.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int FloorY = 7 * 32;

} // namespace

TEST(EnemyWalkers, AWalkerTurnsAtAWallInTheFrameItIsBlocked) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..#......................#....",
        "##############################",
    });
    // clang-format on
    PlayerFarAway();
    const int slot = SpawnTestEnemy(EnemyKindWalker, 6, 9);
    CEnemy& e = Enemies[slot];
    double last = e.X;
    int turnedAt = -1;
    for (int f = 0; f < 400 && turnedAt < 0; ++f) {
        EnemyStepFrame();
        if (e.X == last && f > 0) {
            turnedAt = f;
        } else if (f > 1) {
            EXPECT_EQ(e.X, last - 1.0) << f;
        }
        last = e.X;
    }
    ASSERT_GE(turnedAt, 0);
    EXPECT_EQ(e.X + 8, 3 * 32 + 1); // its left edge against the wall (an edge on the line is in the wall)
    EXPECT_EQ(e.Dir, 1);            // turned in the frame it was blocked
    EnemyStepFrame();
    EXPECT_EQ(e.X, last + 1.0);
    EXPECT_EQ(e.Y, 6 * 32);
    // And back again at the wall on the right.
    EnemyStepFrames(700);
    EXPECT_GE(e.X + 24, 3 * 32);
    EXPECT_LE(e.X + 24, 25 * 32);
}

TEST(EnemyWalkers, TheLedgeWalkerTurnsAtTheLastStepAndThePlainWalkerWalksOff) {
    struct Case {
        int kind;
        bool walksOff;
    };
    const Case cases[] = {
        {.kind = EnemyKindWalker, .walksOff = true},
        {.kind = EnemyKindLedgeWalker, .walksOff = false},
        {.kind = EnemyKindSpikedWalker, .walksOff = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // clang-format off
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "######......##################",
        });
        // clang-format on
        PlayerFarAway();
        const int slot = SpawnTestEnemy(c.kind, 6, 16);
        CEnemy& e = Enemies[slot];
        double lowest = e.X;
        for (int f = 0; f < 300 && e.Active; ++f) {
            EnemyStepFrame();
            lowest = std::min(lowest, e.X);
            if (!c.walksOff) {
                ASSERT_EQ(e.Y, 6 * 32) << f;
            }
        }
        if (c.walksOff) {
            EXPECT_FALSE(e.Active); // fell through the gap and out of the stage
        } else {
            EXPECT_TRUE(e.Active);
            EXPECT_NEAR(lowest + e.HitOffset[HitLeft], 12 * 32, 1.5); // its feet never left the floor
        }
    }
}

TEST(EnemyWalkers, TheSpikedWalkerWalksAtOneAndAHalf) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "##############################",
    });
    // clang-format on
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindSpikedWalker, 1, 20)];
    EnemyStepFrame();
    const double x = e.X;
    EnemyStepFrames(10);
    EXPECT_EQ(e.X, x - 15);
    EXPECT_EQ(e.VX, 1.5);
    EXPECT_EQ(e.Hp, 18);
}

TEST(EnemyWalkers, TheCrawlerAndTheRollerKeepTheirHeightOverAGap) {
    for (int kind : {EnemyKindCrawler, EnemyKindRoller}) {
        SCOPED_TRACE(kind);
        // clang-format off
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "######.......#################",
        });
        // clang-format on
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(kind, 6, 14)];
        const double y = e.Y;
        double lowest = e.X;
        for (int f = 0; f < 300; ++f) {
            EnemyStepFrame();
            ASSERT_EQ(e.Y, y) << f;
            lowest = std::min(lowest, e.X);
        }
        EXPECT_LT(lowest, 7 * 32); // it went over the gap
    }
}

TEST(EnemyWalkers, TheRollerPatrolsTheEightCellsLeftOfItsCell) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "##############################",
    });
    // clang-format on
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindRoller, 1, 20)];
    double lowest = e.X, highest = e.X;
    int turns = 0;
    int dir = e.Dir;
    for (int f = 0; f < 1200; ++f) {
        EnemyStepFrame();
        lowest = std::min(lowest, e.X);
        highest = std::max(highest, e.X);
        if (e.Dir != dir) ++turns;
        dir = e.Dir;
    }
    EXPECT_EQ(lowest, 12 * 32);
    EXPECT_EQ(highest, 20 * 32);
    EXPECT_GE(turns, 4);
}

TEST(EnemyWalkers, TheHopperHopsNinetySixPixelsUpAndForwardEveryEightyFramesOnTheGround) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "##############################",
    });
    // clang-format on
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindHopper, 9, 27)];
    std::vector<int> starts;
    std::vector<double> startX;
    std::vector<double> peaks;
    int landedAt = -1;
    for (int f = 0; f < 500; ++f) {
        const bool wasOnGround = e.FallTime == 0;
        EnemyStepFrame();
        if (wasOnGround && e.FallTime != 0) {
            starts.push_back(f);
            startX.push_back(e.X);
            peaks.push_back(e.Y);
            if (landedAt >= 0) {
                EXPECT_EQ(f - landedAt, 80);
            } // a full wait on the ground each time
        }
        if (!wasOnGround && e.FallTime == 0) landedAt = f;
        if (!peaks.empty()) peaks.back() = std::min(peaks.back(), e.Y);
        if (e.FallTime == 0) {
            EXPECT_NEAR(e.Y, 9 * 32, 1.0) << f;
        }
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[0], 79); // its first hop after 80 frames
    for (size_t i = 1; i < startX.size(); ++i) EXPECT_NEAR(startX[i - 1] - startX[i], 96, 2) << i;
    for (double top : peaks) EXPECT_NEAR(9 * 32 - top, 96, 3);
}

TEST(EnemyWalkers, TheHopperCrouchesBeforeAndAfterAHop) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "##############################",
    });
    // clang-format on
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindHopper, 1, 20)];
    struct Frame {
        int age;
        int image;
    };
    // Its Timer is the age + 1 on the ground: crouching while the Timer is below 6 or above 74.
    const Frame frames[] = {{.age = 0, .image = 44},  {.age = 4, .image = 44},  {.age = 5, .image = 42},
                            {.age = 73, .image = 42}, {.age = 74, .image = 44}, {.age = 79, .image = 44},
                            {.age = 80, .image = 43}};
    for (const Frame& f : frames) {
        while (e.Age <= f.age) EnemyStepFrame();
        EXPECT_EQ(e.SpriteCells[0].Image, f.image) << f.age;
    }
}

// A player dropping onto a spiked walker, a risen pipe plant or a roller is hurt; onto a walker
// it stomps.
TEST(EnemyWalkers, SomeKindsHurtAPlayerLandingOnThem) {
    struct Case {
        int kind;
        int waitFrames; // until the enemy is where the player lands
        bool stomped;
    };
    const Case cases[] = {
        {.kind = EnemyKindWalker, .waitFrames = 1, .stomped = true},
        {.kind = EnemyKindSpikedWalker, .waitFrames = 1, .stomped = false},
        {.kind = EnemyKindRoller, .waitFrames = 1, .stomped = false},
        {.kind = EnemyKindPipePlant, .waitFrames = 70, .stomped = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // clang-format off
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..........##..................",
            "..........##..................",
            "##############################",
        });
        // clang-format on
        const int row = c.kind == EnemyKindPipePlant ? 3 : 4;
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(c.kind, row, 10)];
        EnemyStepFrames(c.waitFrames);
        e.Dir = 1; // walking on under the player (the roller keeps still against its right end)
        // Just above its top, a little behind it.
        PlaceFixturePlayer(e.X + 2, TruncToInt(e.Y) + e.HitOffset[HitTop] - 10, 1);
        Player.Hp = 3;
        GameState.Score = 0;
        const int enemies = ActiveEnemies();
        bool stomped = false;
        for (int f = 0; f < 60 && Player.Hp == 3 && !stomped; ++f) {
            EnemyStageFrame();
            stomped = e.Alive == 0;
        }
        EXPECT_EQ(stomped, c.stomped);
        EXPECT_EQ(Player.Hp, c.stomped ? 3 : 2);
        if (c.stomped) {
            EnemyStageFrames(21);
            EXPECT_EQ(GameState.Score, 100);
            EXPECT_EQ(ActiveEnemies(), enemies - 1);
        }
    }
}
