// The throwing enemies, the tether floater and the ground pounder on small stages: how far the
// mortar's shells fly, the lob that breaks on the player, the floater's aim and its blast and
// tether (also when the floater goes while its tether is out), the pounder's beat in water and
// the earthquake of its landing.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/game_state.h"
#include "data/stage_file.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/lobber_shots.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Floor = 7 * 32;

int FirstShotOfKind(int kind) {
    for (int i = 0; i < EnemyShotPoolSize; ++i)
        if (EnemyShots[i].Active && EnemyShots[i].Kind == kind) return i;
    return -1;
}

} // namespace

// A shell comes down at its launch height after exactly its range, through anything in its way.
TEST(Lobbers, AMortarShellLandsAtItsRangeAndLaunchHeight) {
    struct Case {
        int height;
        int range;
        int dir;
    };
    const Case cases[] = {
        {.height = 0, .range = 0, .dir = 1},
        {.height = 4, .range = 9, .dir = 0},
        {.height = 2, .range = 6, .dir = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        SetUpEnemyStage({"", "", "", "", "", "..........#########", "", "##############################"}, 2);
        PlaceFixturePlayer(1800, Floor);
        const double x0 = 400, y0 = 200;
        const int slot = LaunchShell(x0, y0, c.dir, c.height, c.range);
        ASSERT_GE(slot, 0);
        const CMovableObject& s = EnemyShots[slot];
        double top = y0;
        int frames = 0;
        while (s.Y <= y0 + 1e-9 && frames < 500) {
            UpdateEnemyShots();
            top = std::min(top, s.Y);
            ++frames;
        }
        const double range = 96 + 32 * c.range;
        // Frame by frame the arc overshoots its smooth curve by a few pixels.
        EXPECT_NEAR(std::fabs(s.X - x0), range, 0.03 * range);
        EXPECT_NEAR(y0 - top, 96 + 16 * c.height, 5);
    }
}

// A lob breaks on the player whether or not it can hurt it.
TEST(Lobbers, ALobBreaksOnTouchingEvenAnInvinciblePlayer) {
    for (int invincible : {0, 1}) {
        SCOPED_TRACE(invincible);
        OpenFloor();
        PlaceFixturePlayer(10 * 32 + 60, Floor);
        Player.Invincible = invincible;
        const int owner = SpawnTestEnemy(EnemyKindLobber, 6, 10);
        ASSERT_GE(owner, 0);
        const int slot = ThrowLob(owner, Player.X + Player.HitOffset[HitRight] + 6, Player.Y + 16, 1);
        ASSERT_GE(slot, 0);
        int frames = 0;
        while (EnemyShots[slot].Active && frames < 100) {
            UpdateEnemyShots();
            ++frames;
        }
        EXPECT_LT(frames, 100);
        EXPECT_EQ(Player.Hp, invincible ? 3 : 2);
        EXPECT_FALSE(IsLobOf(slot, owner));
    }
}

// The lobber throws one lob at a time and paces its three cells between throws.
TEST(Lobbers, TheLobberThrowsOneLobAtATimeAndPacesItsBeat) {
    OpenFloor();
    PlaceFixturePlayer(20 * 32, Floor);
    const int slot = SpawnTestEnemy(EnemyKindLobber, 6, 5);
    ASSERT_GE(slot, 0);
    const CEnemy& e = Enemies[slot];
    double lo = 1e9, hi = -1e9;
    for (int f = 0; f < 800; ++f) {
        UpdateEnemies();
        UpdateEnemyShots();
        GameState.FrameCount++;
        EXPECT_LE(ShotsOfKind(ShotKindLob), 1);
        lo = std::min(lo, e.X);
        hi = std::max(hi, e.X);
    }
    EXPECT_EQ(lo, 5 * 32);
    EXPECT_EQ(hi, 8 * 32);
}

namespace {

void FloaterStage() {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "##############################",
    });
}

} // namespace

// The floater fires at a player beside it but not at one more than 60 degrees above or below.
TEST(TetherFloater, AimsOnlyWithin60DegreesOfLevel) {
    struct Case {
        const char* what;
        double playerX;
        int bottom;
        bool fires;
    };
    const Case cases[] = {
        {.what = "level", .playerX = 100, .bottom = Floor, .fires = true},
        {.what = "steeply below", .playerX = 10 * 32 - 40, .bottom = Floor, .fires = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloaterStage();
        PlaceFixturePlayer(c.playerX, c.bottom);
        const int slot = SpawnTestEnemy(EnemyKindTetherFloater, c.fires ? 5 : 0, 10);
        ASSERT_GE(slot, 0);
        EnemyStepFrames(25);
        EXPECT_EQ(ShotsOfKind(ShotKindBlast) == 1, c.fires);
        EXPECT_EQ(ShotsOfKind(ShotKindTether) == 1, c.fires);
    }
}

// The blast carries a player it touches along its path until a wall stops the player.
TEST(TetherFloater, TheBlastCarriesThePlayerUpToAWall) {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..#...........................",
        "##############################",
    });
    PlaceFixturePlayer(200, Floor);
    const int slot = SpawnTestEnemy(EnemyKindTetherFloater, 5, 12);
    ASSERT_GE(slot, 0);
    const double start = Player.X;
    EnemyStepFrames(60);
    EXPECT_LT(Player.X, start - 40);
    EXPECT_GE(Player.X + Player.HitOffset[HitLeft], 3 * 32);
}

// When the floater's slot is freed while its tether is out, the tether and its blast go and the
// next enemy in the slot is no floater's.
TEST(TetherFloater, ItsSlotFreedWhileTheTetherIsOut) {
    FloaterStage();
    PlaceFixturePlayer(60, Floor);
    const int slot = SpawnTestEnemy(EnemyKindTetherFloater, 5, 14);
    ASSERT_GE(slot, 0);
    EnemyStepFrames(23);
    ASSERT_EQ(ShotsOfKind(ShotKindTether), 1);
    const int blast = FirstShotOfKind(ShotKindBlast);
    ASSERT_GE(blast, 0);
    FreeEnemy(slot);
    ASSERT_EQ(SpawnTestEnemy(EnemyKindTetherFloater, 0, 25), slot);
    EnemyStepFrame();
    EXPECT_EQ(ShotsOfKind(ShotKindTether), 0);
    EXPECT_EQ(ShotsOfKind(ShotKindBlast), 0);
    EXPECT_FALSE(IsBlastOf(blast, slot));
}

// Under water its steps are fractions of a pixel; it still pauses at both ends of its beat and
// turns there.
TEST(GroundPounder, PacesItsBeatInWater) {
    SetUpEnemyStage({
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "##############################",
    });
    Player.X = 5000;
    const int slot = SpawnTestEnemy(EnemyKindGroundPounder, 6, 12);
    ASSERT_GE(slot, 0);
    const CEnemy& e = Enemies[slot];
    int pausesRight = 0, pausesLeft = 0;
    double lo = 1e9, hi = -1e9;
    for (int f = 0; f < 2000; ++f) {
        const int timer = e.Timer;
        EnemyStepFrame();
        if (timer == 0 && e.Timer == 1) {
            if (e.X == 12 * 32) ++pausesRight;
            if (e.X == 8 * 32) ++pausesLeft;
        }
        lo = std::min(lo, e.X);
        hi = std::max(hi, e.X);
    }
    EXPECT_GE(pausesRight, 2);
    EXPECT_GE(pausesLeft, 2);
    EXPECT_GE(lo, 8 * 32 - 1);
    EXPECT_LE(hi, 12 * 32 + 1);
}

// Its landing shakes the ground: a standing player loses one hit point, a jumping one none, and
// the camera comes to rest back in the stage, on its bottom edge when it was near it.
TEST(GroundPounder, TheEarthquakeHurtsAStandingPlayerAndLeavesTheCameraInTheStage) {
    struct Case {
        const char* what;
        int airborne;
        bool nearBottom;
        int hp;
    };
    const Case cases[] = {
        {.what = "standing, camera at the top", .airborne = 0, .nearBottom = false, .hp = 2},
        {.what = "jumping", .airborne = 1, .nearBottom = false, .hp = 3},
        {.what = "near the bottom edge", .airborne = 1, .nearBottom = true, .hp = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpEnemyStage({"", "", "", "", "", "", "", "##############################"}, 1, 2);
        PlaceFixturePlayer(100, Floor, c.airborne);
        const double bottom = 2 * 960 - ScreenHeight;
        const double start = c.nearBottom ? bottom - 6 : 0;
        ScrollY = start;
        const int slot = StartEarthquake(300, start + 200, 0);
        ASSERT_GE(slot, 0);
        double lowest = ScrollY;
        for (int f = 0; f < 41; ++f) {
            UpdateEnemyShots();
            lowest = std::min(lowest, ScrollY);
        }
        EXPECT_EQ(EnemyShots[slot].Active, 0);
        EXPECT_EQ(Player.Hp, c.hp);
        EXPECT_EQ(ScrollY, c.nearBottom ? bottom : 0);
        EXPECT_LT(lowest, start); // it did shake
    }
}
