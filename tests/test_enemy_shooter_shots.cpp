// The shooters' shots: what each does to the player it touches, the bomb's swing, fall and blast,
// the falling flame's split and burst (the same every time the stage is played), the aimed shot in
// water, a shot leaving the active area, and the breather's flames, which keep to their own
// breather and go out with it.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "enemies/shooter_shots.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Floor = 7 * 32;

CMovableObject& Shot(int slot) {
    return EnemyShots[slot];
}

// A breather standing at (x, 192) that has not breathed yet, in the lowest free slot.
int StandingBreather(double x) {
    const int slot = SpawnTestEnemy(EnemyKindFireBreather, -1, -1);
    Enemies[slot].X = x;
    Enemies[slot].Y = Floor - 32;
    return slot;
}

} // namespace

// Every shot takes one hit point from every side, a landing player included, and pushes the player
// away: to the right only while the shot's centre is left of the player's x.
TEST(ShooterShots, EachHurtsThePlayerAndPushesItAway) {
    struct Case {
        const char* what;
        int (*make)(double x, double y);
        double dx; // the shot's centre from the player's x
        bool landing = false;
        double vx;
    };
    auto aimed = [](double x, double y) { return FireAimedShot(x, y, 0); };
    auto horizontal = [](double x, double y) { return FireHorizontalShot(x, y, 1); };
    auto piece = [](double x, double y) { return MakeFlamePiece(StandingBreather(600), x, y, 0); };
    auto bomb = [](double x, double y) { return DropBomb(x, y, 0); };
    auto blast = [](double x, double y) {
        const int s = DropBomb(x, y, 0);
        Shot(s).State = 1;
        return s;
    };
    auto flame = [](double x, double y) { return DropFallingFlame(x, y, 0, 0, 0, 0); };
    const Case cases[] = {
        {.what = "aimed shot", .make = aimed, .dx = 16, .vx = -1.5},
        {.what = "aimed shot, from the left", .make = aimed, .dx = -2, .vx = 1.5},
        {.what = "horizontal shot", .make = horizontal, .dx = 16, .vx = -1.5},
        {.what = "horizontal shot, from the left", .make = horizontal, .dx = -1, .vx = 1.5},
        {.what = "flame piece", .make = piece, .dx = 16, .vx = -1.5},
        {.what = "flame piece, from the left", .make = piece, .dx = -2, .vx = 1.5},
        {.what = "flame piece, landed on", .make = piece, .dx = 16, .landing = true, .vx = -1.5},
        {.what = "falling bomb", .make = bomb, .dx = 12, .vx = -1.5},
        {.what = "falling bomb, landed on", .make = bomb, .dx = 12, .landing = true, .vx = -1.5},
        {.what = "exploding bomb, from the left", .make = blast, .dx = -2, .vx = 1.5},
        {.what = "falling flame", .make = flame, .dx = 10, .vx = -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        PlaceFixturePlayer(300, Floor);
        if (c.landing) {
            Player.VY = 3;
            Player.Y -= 10; // its top well above the shot's
        }
        const int s = c.make(300 + c.dx, Player.Y + 17);
        ASSERT_GE(s, 0);
        UpdateEnemyShots();
        EXPECT_EQ(Player.Hp, 2);
        EXPECT_EQ(Player.VX, c.vx);
        EXPECT_EQ(Player.KnockbackTimer, 10);
        EXPECT_EQ(Shot(s).Alive, 1); // never stomped
        // Drawn from the enemy sheet about its centre.
        EXPECT_EQ(Shot(s).DrawLayer, 4);
        EXPECT_EQ(Shot(s).DrawCategory, DrawShot);
        EXPECT_EQ(Shot(s).SpriteCells[0].X, Shot(s).X);
        EXPECT_EQ(Shot(s).SpriteCells[0].Y, Shot(s).Y);
        if (Shot(s).Kind == ShotKindBomb) {
            EXPECT_EQ(Shot(s).State, 1) << "a bomb on the player explodes";
        }
    }
}

// Dropped tilted 45 degrees, the bomb rights itself over 30 frames while it drifts about 30 px the
// way it leans, falls faster and faster, and explodes where it lands; the blast lasts 30 frames.
TEST(Bomb, SwingsUprightFallsAndExplodesWhereItLands) {
    struct Case {
        double rotation;
        double drift;
    };
    for (const Case& c :
         {Case{.rotation = 0.78539825, .drift = -30}, Case{.rotation = -0.78539825, .drift = 30}}) {
        SCOPED_TRACE(c.rotation);
        OpenFloor();
        const int s = DropBomb(320, 64, c.rotation);
        CMovableObject& b = Shot(s);
        EnemyStepFrames(30);
        EXPECT_NEAR(b.X - 320, c.drift, 1.5);
        EnemyStepFrame();
        EXPECT_EQ(b.Rotation, 0);
        const double x = b.X;
        int frames = 31;
        while (b.State == 0 && frames < 200) {
            EnemyStepFrame();
            ++frames;
        }
        EXPECT_EQ(b.X, x); // upright, it falls straight
        EXPECT_EQ(b.HitRect().bottom, Floor);
        EXPECT_LT(frames, 60);
        std::vector<int> images;
        while (b.Active && frames < 200) {
            images.push_back(b.SpriteCells[0].Image);
            EnemyStepFrame();
            ++frames;
        }
        // The landing frame and 28 more are drawn; the 30th blast frame frees the slot.
        ASSERT_EQ(images.size(), 29u);
        EXPECT_EQ(images[0], 39);
        EXPECT_EQ(images[9], 39);
        EXPECT_EQ(images[10], 40);
        EXPECT_EQ(images[20], 41);
        EXPECT_EQ(ShotCount, 0);
    }
}

// The blast grows: 11 px round for its first 10 frames, 15 px after that.
TEST(Bomb, TheBlastGrows) {
    struct Case {
        const char* what;
        int gap;   // from the blast's centre to the near edge of the player's body
        int side;  // the player on the right (1) or the left (-1)
        int timer; // the blast frame that first hurts the player; -1 never
    };
    const Case cases[] = {
        {.what = "right beside it", .gap = 11, .side = 1, .timer = 1},
        {.what = "right beside it, on the left", .gap = 11, .side = -1, .timer = 1},
        {.what = "a little further", .gap = 13, .side = 1, .timer = 10},
        {.what = "a little further, on the left", .gap = 13, .side = -1, .timer = 10},
        {.what = "out of reach", .gap = 16, .side = 1, .timer = -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        const int s = DropBomb(320, 150, 0);
        CMovableObject& b = Shot(s);
        while (b.State == 0) EnemyStepFrame();
        const int centre = static_cast<int>(b.X);
        // The body spans X + 8 .. X + 24.
        PlaceFixturePlayer(c.side > 0 ? centre + c.gap - 8 : centre - c.gap - 24, Floor);
        int hurtAt = -1;
        while (b.Active && hurtAt < 0) {
            const int timer = b.Timer;
            EnemyStepFrame();
            if (Player.Hp < 3) hurtAt = timer;
        }
        EXPECT_EQ(hurtAt, c.timer);
    }
}

// A bomb that lands beside the player explodes on the ground without hurting it.
TEST(Bomb, LandingBesideThePlayerHurtsNoOne) {
    OpenFloor();
    PlaceFixturePlayer(300, Floor);
    const int s = DropBomb(300 + 8 - 20, 64, 0);
    EnemyStepFrames(100);
    EXPECT_FALSE(Shot(s).Active);
    EXPECT_EQ(Player.Hp, 3);
}

// A falling flame splits into three at age 50; each of the three lands and bursts into two more;
// all nine are gone after age 187.
TEST(FallingFlame, SplitsIntoThreeAndEachBurstsIntoTwo) {
    OpenFloor();
    DropFallingFlame(320, 72, 0, 1.5707965, 0, 0);
    std::vector<int> counts;
    for (int age = 0; age <= 188; ++age) {
        EnemyStepFrame();
        counts.push_back(ActiveShots());
    }
    EXPECT_EQ(counts[49], 1);
    EXPECT_EQ(counts[50], 3);
    int most = 0;
    for (int n : counts) most = std::max(most, n);
    EXPECT_EQ(most, 9);
    EXPECT_EQ(counts[188], 0);
    EXPECT_EQ(ShotCount, 0);
}

// The burst and the flicker draw on the enemies' own numbers: from every stage start the flames
// take the same places, whatever else drew random numbers or whatever the clock says.
TEST(FallingFlame, BurstsTheSameWayEveryTime) {
    auto play = [](int seed) {
        OpenFloor();
        SRand(seed);
        for (int i = 0; i < seed; ++i) GetRand(100);
        DropFallingFlame(320, 72, 0, 1.5707965, 0, 0);
        EnemyStepFrames(140);
        std::vector<double> xs;
        for (const CMovableObject& s : EnemyShots)
            if (s.Active) xs.push_back(s.X);
        return xs;
    };
    const std::vector<double> first = play(1);
    ASSERT_EQ(first.size(), 9u);
    WaitUntilCount(GetNowCount() + 3);
    EXPECT_EQ(play(7), first);
    // Each flame flickers within reach of the point where its flame split.
    for (const CMovableObject& s : EnemyShots) {
        if (s.Active) {
            EXPECT_LT(std::fabs(s.X - s.AuxX), 80 + 30 + 1);
        }
    }
}

// An aimed shot moves 5 px a frame, and 0.7 of that under water in every direction.
TEST(AimedShot, WaterSlowsItAlike) {
    struct Case {
        double angle;
        double ux, uy; // the main direction
    };
    const Case directions[] = {{.angle = 0, .ux = 1, .uy = 0},
                               {.angle = EnemyPi / 2, .ux = 0, .uy = 1},
                               {.angle = EnemyPi, .ux = -1, .uy = 0},
                               {.angle = -EnemyPi / 2, .ux = 0, .uy = -1}};
    for (bool water : {false, true}) {
        for (const Case& c : directions) {
            SCOPED_TRACE(::testing::Message() << (water ? "in water, " : "in air, ") << c.angle);
            SetUpEnemyStage({"", "", "", "..........~~~~~~~~~~", "..........~~~~~~~~~~",
                             "..........~~~~~~~~~~", "..........~~~~~~~~~~",
                             "##############################"});
            const double x = water ? 480 : 160;
            const int s = FireAimedShot(x, 160, c.angle);
            ASSERT_EQ(Shot(s).IsInWater(), water);
            UpdateEnemyShots();
            const double along = (Shot(s).X - x) * c.ux + (Shot(s).Y - 160) * c.uy;
            EXPECT_NEAR(along, water ? 3.5 : 5.0, 1e-9);
        }
    }
}

// A shot that leaves the active area frees its slot, and the count of shots in use follows.
TEST(ShooterShots, LeavingTheActiveAreaFreesTheSlot) {
    struct Case {
        const char* what;
        int (*make)();
    };
    const Case cases[] = {
        {.what = "aimed shot to the right", .make = [] { return FireAimedShot(600, 100, 0); }},
        {.what = "aimed shot upward", .make = [] { return FireAimedShot(300, 100, -EnemyPi / 2); }},
        {.what = "horizontal shot to the left", .make = [] { return FireHorizontalShot(100, 100, 0); }},
        {.what = "horizontal shot to the right", .make = [] { return FireHorizontalShot(600, 100, 1); }},
        {.what = "bomb down a pit", .make = [] { return DropBomb(320, 600, 0); }},
        {.what = "falling flame down a pit", .make = [] { return DropFallingFlame(320, 700, 0, 0, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpEnemyStage({"", "", "", "", "", "", "", "#########.....################"});
        const int s = c.make();
        ASSERT_GE(s, 0);
        int frames = 0;
        while (ActiveShots() > 0 && frames < 180) {
            EnemyStepFrame();
            ++frames;
        }
        EXPECT_LT(frames, 180);
        EXPECT_EQ(ActiveShots(), 0);
        EXPECT_EQ(ShotCount, 0);
        // The freed slot is the first a new shot takes.
        EXPECT_EQ(FireHorizontalShot(300, 100, 0), s);
    }
}

// A horizontal shot that meets a wall is gone.
TEST(ShooterShots, AWallStopsAHorizontalShot) {
    SetUpEnemyStage({"", "", "", "", "", "", ".....#", "##############################"});
    const int s = FireHorizontalShot(300, Floor - 16, 0);
    EnemyStepFrames(30);
    EXPECT_FALSE(Shot(s).Active);
    EXPECT_EQ(ShotCount, 0);
}

// The flames of a breath keep their places beside their breather; they go out with a breather that
// is knocked off, frozen or gone, never following another enemy that takes its slot. A flattened
// breather keeps its flames while it lies there.
TEST(FlamePiece, KeepsToItsOwnBreather) {
    struct Case {
        const char* what;
        void (*end)(int slot);
        int lasts; // shot steps the flames still live
    };
    const Case cases[] = {
        {.what = "knocked off", .end = [](int slot) { KnockOffEnemy(Enemies[slot]); }, .lasts = 0},
        {.what = "frozen",
         .end =
             [](int slot) {
                 Enemies[slot].Alive = 0;
                 Enemies[slot].DeathMode = DeathKicked;
             },
         .lasts = 0},
        {.what = "gone, its slot taken by another breather",
         .end =
             [](int slot) {
                 FreeEnemy(slot);
                 ASSERT_EQ(StandingBreather(100), slot);
             },
         .lasts = 0},
        {.what = "flattened",
         .end =
             [](int slot) {
                 Enemies[slot].Alive = 0;
                 Enemies[slot].DeathMode = Enemies[slot].Age;
             },
         .lasts = 21}, // as long as the flattened body lies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        const int slot = StandingBreather(400);
        CEnemy& e = Enemies[slot];
        EnemyStepFrame();
        e.Age = 100; // its next breath
        EnemyStepFrames(20);
        ASSERT_EQ(ActiveShots(), 4);
        // It follows its breather, wherever that is put.
        e.X += 40;
        UpdateEnemyShots();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shot(i).X - e.X, Shot(i).AuxX);
        c.end(slot);
        int lived = 0;
        while (ActiveShots() > 0 && lived < 100) {
            EnemyStepFrame();
            if (ActiveShots() > 0) ++lived;
            for (int i = 0; i < EnemyShotPoolSize; ++i) {
                if (Shot(i).Active) {
                    EXPECT_LT(std::fabs(Shot(i).X - 400), 200) << "it never moves to a stranger";
                }
            }
        }
        EXPECT_EQ(lived, c.lasts);
    }
}

// Left alone, a flame goes out after 128 frames.
TEST(FlamePiece, GoesOutAfter128Frames) {
    OpenFloor();
    const int slot = StandingBreather(400);
    const int s = MakeFlamePiece(slot, 384, Floor - 16, 0);
    int frames = 0;
    while (Shot(s).Active && frames < 200) {
        UpdateEnemyShots();
        ++frames;
    }
    EXPECT_EQ(frames, 129);
}
