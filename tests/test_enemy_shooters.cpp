// The shooting enemies on small stages: when, where and how fast each fires its first shot, what
// its shot does to a player standing in the way, the jump shooter's jumps, the fire breather at a
// wall and its breath, the turret's range, rhythm and weight, and the flame patrol's beat.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "world/actors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Floor = 7 * 32;

// Shots the enemy step just made (a falling flame's own offspring start older).
std::vector<int> NewShots() {
    std::vector<int> made;
    for (int i = 0; i < EnemyShotPoolSize; ++i)
        if (EnemyShots[i].Active && EnemyShots[i].Age == 0) made.push_back(i);
    return made;
}

} // namespace

// When (the enemy's age), where (beside the enemy as it stands after its frame) and how fast (the
// shot's first step) each shooter fires first.
TEST(ShooterFirstShot, WhenWhereAndHowFast) {
    struct Case {
        const char* what;
        int kind;
        int row;
        double playerX = 896;
        int age;
        int shot;
        double dx;
        double dy;
        double tolerance = 0; // the jump shooter rises a little more after it fires
        double speed = 0;     // 0: a shot that does not fly on its own
    };
    const Case cases[] = {
        {.what = "jump shooter, at the top of its first jump",
         .kind = EnemyKindJumpShooter,
         .row = 6,
         .playerX = 470,
         .age = 113,
         .shot = ShotKindAimed,
         .dx = 16,
         .dy = 16,
         .tolerance = 1,
         .speed = 5},
        {.what = "fire breather, its first breath",
         .kind = EnemyKindFireBreather,
         .row = 6,
         .age = 100,
         .shot = ShotKindFlamePiece,
         .dx = -16,
         .dy = 16},
        {.what = "bomber, on its first frame",
         .kind = EnemyKindBomber,
         .row = 3,
         .age = 0,
         .shot = ShotKindBomb,
         .dx = 16,
         .dy = 32},
        {.what = "flame patrol, on its first frame",
         .kind = EnemyKindFlamePatrol,
         .row = 2,
         .age = 0,
         .shot = ShotKindFallingFlame,
         .dx = -8,
         .dy = 40},
        {.what = "turret, the player on its left",
         .kind = EnemyKindTurret,
         .row = 6,
         .playerX = 120,
         .age = 1,
         .shot = ShotKindHorizontal,
         .dx = -8,
         .dy = 16,
         .speed = 4},
        {.what = "turret, the player on its right",
         .kind = EnemyKindTurret,
         .row = 6,
         .playerX = 520,
         .age = 1,
         .shot = ShotKindHorizontal,
         .dx = 40,
         .dy = 16,
         .speed = 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        Player.X = c.playerX;
        const int slot = SpawnTestEnemy(c.kind, c.row, 10);
        ASSERT_GE(slot, 0);
        const CEnemy& e = Enemies[slot];
        int age = -1;
        for (int f = 0; f < 300 && age < 0; ++f) {
            UpdateEnemies();
            const int s = FirstShot();
            if (s >= 0) {
                age = e.Age - 1;
                const CMovableObject& shot = EnemyShots[s];
                EXPECT_EQ(shot.Kind, c.shot);
                EXPECT_NEAR(shot.X - e.X, c.dx, c.tolerance);
                EXPECT_NEAR(shot.Y - e.Y, c.dy, c.tolerance);
                const double x = shot.X, y = shot.Y;
                UpdateEnemyShots();
                if (c.speed > 0) {
                    EXPECT_NEAR(std::hypot(shot.X - x, shot.Y - y), c.speed, 1e-9);
                }
            } else {
                UpdateEnemyShots();
            }
            GameState.FrameCount++;
        }
        EXPECT_EQ(age, c.age);
    }
}

// A player standing in the line of fire loses one hit point to the first shot that reaches it
// and is pushed away from that shot.
TEST(ShooterFirstShot, TheShotHurtsThePlayerAndPushesItAway) {
    struct Case {
        const char* what;
        const char* rows[7]; // above the floor
        double playerX;
        double push; // the sign of the knockback
    };
    const Case cases[] = {
        {.what = "a turret's shot from the right",
         .rows = {"", "", "", "", "", "", "..............t"},
         .playerX = 200,
         .push = -1},
        // Its centre is still left of the player's x when its edge reaches the player's body.
        {.what = "a turret's shot from the left",
         .rows = {"", "", "", "", "", "", "...t"},
         .playerX = 302,
         .push = 1},
        {.what = "a jump shooter's aimed shot",
         .rows = {"", "", "", "", "", "", "..............j"},
         .playerX = 300,
         .push = -1},
        {.what = "a bomb from a bomber overhead",
         .rows = {"", "", "..........o", "", "", "", ""},
         .playerX = 290,
         .push = -1},
        {.what = "the tip of a fire breather's breath across a wall",
         .rows = {"", "", "", "", "", "", "........#...f"},
         .playerX = 170,
         .push = -1},
        {.what = "a patrol's falling flame",
         .rows = {"", "............F", "", "", "", "", ""},
         .playerX = 310,
         .push = -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* const* r = c.rows;
        SetUpEnemyStage({r[0], r[1], r[2], r[3], r[4], r[5], r[6], "##############################"});
        PlaceFixturePlayer(c.playerX, Floor);
        int frames = 0;
        while (Player.Hp == 3 && frames < 400) {
            EnemyStageFrame();
            ++frames;
        }
        ASSERT_EQ(Player.Hp, 2) << "after " << frames << " frames";
        EXPECT_EQ(Player.KnockbackTimer, 10);
        EXPECT_EQ(Player.Invincible, 1);
        EXPECT_EQ(Player.VX, 1.5 * c.push);
        const double x = Player.X;
        EnemyStageFrames(10);
        EXPECT_GT((Player.X - x) * c.push, 5.0);
        EXPECT_EQ(Player.Hp, 2);
    }
}

// The jump shooter jumps about 96 px straight up only while the player is within 224 px, and fires
// once per jump, at its top.
TEST(JumpShooter, JumpsNearThePlayerAndFiresAtTheTop) {
    struct Case {
        double dx;
        bool jumps;
    };
    const Case cases[] = {{.dx = 100, .jumps = true},
                          {.dx = -223, .jumps = true},
                          {.dx = 223, .jumps = true},
                          {.dx = 225, .jumps = false},
                          {.dx = -300, .jumps = false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        OpenFloor();
        const int slot = SpawnTestEnemy(EnemyKindJumpShooter, 6, 10);
        PlaceFixturePlayer(320 + c.dx, Floor);
        const CEnemy& e = Enemies[slot];
        int jumps = 0;
        double top = e.Y;
        std::vector<double> shotHeights;
        for (int f = 0; f < 450; ++f) {
            const bool grounded = e.FallTime == 0;
            UpdateEnemies();
            if (grounded && e.FallTime != 0) ++jumps;
            top = std::min(top, e.Y);
            for (int s : NewShots()) shotHeights.push_back(EnemyShots[s].Y - 16);
            UpdateEnemyShots();
            GameState.FrameCount++;
            EXPECT_EQ(e.X, 320);
        }
        if (!c.jumps) {
            EXPECT_EQ(jumps, 0);
            EXPECT_TRUE(shotHeights.empty());
            EXPECT_EQ(e.Y, 192);
            continue;
        }
        EXPECT_GE(jumps, 2);
        EXPECT_EQ(static_cast<int>(shotHeights.size()), jumps);
        EXPECT_NEAR(192 - top, 96, 3);
        // It still creeps up a pixel or so after it fired.
        for (double y : shotHeights) EXPECT_NEAR(y, top, 1.5);
    }
}

// Pressed against a wall on its left, the breather turns back only for a player 320 px or more
// beyond the wall; a player nearer on its open side turns it by the range rule; otherwise it keeps
// pressing.
TEST(FireBreather, AtAWall) {
    struct Case {
        const char* what;
        double dx;
        int dir;
        bool walksAway;
    };
    const Case cases[] = {
        {.what = "player far beyond the wall", .dx = -400, .dir = 1, .walksAway = true},
        {.what = "player near beyond the wall", .dx = -200, .dir = 0, .walksAway = false},
        {.what = "player near on the open side", .dx = 200, .dir = 1, .walksAway = true},
        {.what = "player far on the open side", .dx = 400, .dir = 0, .walksAway = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "..............................",
            "...................#..........",
            "...................#..........",
            "##############################",
        });
        const int slot = SpawnTestEnemy(EnemyKindFireBreather, 6, 20);
        const CEnemy& e = Enemies[slot];
        Player.X = 1000; // too far to turn it while it walks into the wall
        EnemyStepFrames(2);
        const double pressed = e.X;
        EXPECT_FALSE(Enemies[slot].CanMoveLeft(1));
        Player.X = pressed + c.dx;
        EnemyStepFrames(10);
        EXPECT_EQ(e.Dir, c.dir);
        if (c.walksAway) {
            EXPECT_GT(e.X, pressed + 20);
        } else {
            EXPECT_EQ(e.X, pressed);
        }
    }
}

// Every 100 frames it stops and breathes four flames 30 px apart in front of its mouth, holds still
// for the breath, then walks on.
TEST(FireBreather, BreathesARowOfFourFlames) {
    struct Case {
        const char* what;
        double playerX;
        int dir;
        double pieces[4];
        double rotation;
    };
    const Case cases[] = {
        {.what = "facing left", .playerX = 896, .dir = 0, .pieces = {-16, -46, -76, -106}, .rotation = 0},
        {.what = "facing right", .playerX = 620, .dir = 1, .pieces = {48, 78, 108, 138}, .rotation = EnemyPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        Player.X = c.playerX;
        const int slot = SpawnTestEnemy(EnemyKindFireBreather, 6, 10);
        const CEnemy& e = Enemies[slot];
        EnemyStepFrames(101);
        const double stand = e.X;
        EXPECT_EQ(e.Dir, c.dir);
        EXPECT_EQ(ActiveShots(), 1);
        EnemyStepFrames(19);
        ASSERT_EQ(ActiveShots(), 4);
        for (int i = 0; i < 4; ++i) {
            const CMovableObject& p = EnemyShots[i];
            EXPECT_EQ(p.Kind, ShotKindFlamePiece);
            EXPECT_EQ(p.X - e.X, c.pieces[i]) << i;
            EXPECT_EQ(p.Y - e.Y, 16);
            EXPECT_EQ(p.Rotation, c.rotation);
        }
        EnemyStepFrames(110); // to the end of the breath
        EXPECT_EQ(e.X, stand);
        EnemyStepFrames(2);
        EXPECT_NE(e.X, stand);
    }
}

// The turret fires along the ground at a player 64 to 480 px away on either side.
TEST(Turret, FiresOnlyWithinItsRange) {
    struct Case {
        double dx;
        bool fires;
    };
    const Case cases[] = {{.dx = -481, .fires = false}, {.dx = -479, .fires = true},
                          {.dx = -65, .fires = true},   {.dx = -64, .fires = false},
                          {.dx = 64, .fires = false},   {.dx = 65, .fires = true},
                          {.dx = 479, .fires = true},   {.dx = 481, .fires = false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        OpenFloor();
        const int slot = SpawnTestEnemy(EnemyKindTurret, 6, 15);
        Player.X = Enemies[slot].X + c.dx;
        EnemyStepFrames(2);
        ASSERT_EQ(ActiveShots(), c.fires ? 1 : 0);
        if (c.fires) {
            EXPECT_EQ(EnemyShots[FirstShot()].Dir, c.dx > 0 ? 1 : 0);
        }
    }
}

// With the player in range it fires at most every 121 frames; after a quiet spell it fires the
// moment the player comes into range.
TEST(Turret, FiresAtMostEvery121Frames) {
    struct Case {
        const char* what;
        int arrives; // the turret's age when the player comes into range
        std::vector<int> shots;
    };
    const Case cases[] = {
        {.what = "in range from the start", .arrives = 0, .shots = {1, 122, 243, 364}},
        {.what = "after a quiet spell", .arrives = 300, .shots = {300, 421}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        const int slot = SpawnTestEnemy(EnemyKindTurret, 6, 15);
        const CEnemy& e = Enemies[slot];
        std::vector<int> shots;
        for (int f = 0; f < 480; ++f) {
            Player.X = e.Age >= c.arrives ? e.X - 200 : e.X - 600;
            const int age = e.Age;
            UpdateEnemies();
            if (!NewShots().empty()) shots.push_back(age);
            UpdateEnemyShots();
            GameState.FrameCount++;
        }
        EXPECT_EQ(shots, c.shots);
    }
}

// Against a character that runs and jumps the turret is pulled to the ground; against one that flies
// or shoots through the stage it holds its height.
TEST(Turret, FallsOnlyForRunningCharacters) {
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        OpenFloor();
        Characters[0].ActionMode = mode;
        const int slot = SpawnTestEnemy(EnemyKindTurret, 2, 15);
        EnemyStepFrames(60);
        if (mode <= 1) {
            EXPECT_EQ(Enemies[slot].HitRect().bottom, Floor);
        } else {
            EXPECT_EQ(Enemies[slot].Y, 64);
        }
    }
}

// The flame patrol drifts between 10 cells left of its cell and 2 right of it, bobbing 20 px deep
// every 110 frames, and drops a flame every 200 frames.
TEST(FlamePatrol, PatrolsItsBeatAndDropsAFlameEvery200Frames) {
    OpenFloor();
    const int slot = SpawnTestEnemy(EnemyKindFlamePatrol, 3, 20);
    const CEnemy& e = Enemies[slot];
    double left = e.X, right = e.X, high = e.Y, low = e.Y, afterOneBob = 0;
    std::vector<int> drops;
    for (int f = 0; f < 1000; ++f) {
        const int age = e.Age;
        UpdateEnemies();
        if (!NewShots().empty()) drops.push_back(age);
        UpdateEnemyShots();
        GameState.FrameCount++;
        left = std::min(left, e.X);
        right = std::max(right, e.X);
        high = std::min(high, e.Y);
        low = std::max(low, e.Y);
        if (e.Age == 110) afterOneBob = e.Y;
    }
    EXPECT_NEAR(afterOneBob, 96, 0.5);
    EXPECT_NEAR(left, 10 * 32, 1);
    EXPECT_NEAR(right, 22 * 32, 1);
    EXPECT_NEAR(high, 96, 0.5);
    EXPECT_NEAR(low, 96 + 20, 0.5);
    EXPECT_EQ(drops, (std::vector<int>{0, 200, 400, 600, 800}));
}
