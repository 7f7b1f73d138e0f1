// The bosses' movement modes: the paths of the vertical and horizontal patrols from the spawn
// cell, once, endlessly or with rests, the attacks each allows, and the modes without a routine.
#include <gtest/gtest.h>

#include "enemy_fixture.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"

namespace {

// Two screens across, a floor at row 14.
const std::initializer_list<const char*> Arena = {
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "############################################################",
};

// Each test starts on the two-screen arena, with the view's left edge at x 800 and a 640-wide
// screen, so the view spans x 800 to 1440 and holds the spawn at x 1280.
class BossMoves : public ::testing::Test {
  protected:
    // Runs before each test, and the looped tests also call it again for every case, because one
    // TEST_F gets only one fixture set-up.
    void SetUp() override {
        SetUpEnemyStage(Arena, 2, 1);
        // Restores the boss table, so a phase edited in one case or test cannot carry into the
        // next.
        SetBossDefaults();
        ScreenWidth = 640;
        ScreenHeight = 480;
        ScrollX = 800;
        ScrollY = 0;
    }
    // Puts back the globals the fight changes, such as the battle lock in GameState, the boss
    // table and the scroll, so the next test starts from the same values as this one.
    void TearDown() override {
        SetBossDefaults();
        GameState = GameStateRecord{};
        ScrollX = ScrollY = 0;
    }
};

// From a spawn at row 12: home y 384, top 256, bottom 448; at column 40: home x 1280 (the right
// end), left end 832.
TEST_F(BossMoves, EachModeFollowsItsPath) {
    // Each case spawns a fresh boss, calls RunBossMove with its mode `calls` times and checks
    // where it stands. The patrols move 2 px a call vertically and 3 px horizontally, so vertical
    // y = 384 + 2(n - 1) until it turns at 448 (call 33), and leftward x = 1280 - 3(n - 2) until
    // it passes 832 (830 at call 152).
    struct Case {
        const char* name;
        int mode;
        // The facing set before the calls; every case also checks that it is unchanged afterwards.
        int dir = 0;
        // Column 10 puts home at x 320, so the leftward patrol meets the stage's left edge before
        // its left end: x 5 at call 107, then turned to 8.
        int homeCol = 40;
        int calls;
        double x;
        double y;
        // Reads 1 in every case except a once mode still on its path, where it reads 0.
        int subState = 1;
        // For the rest modes this counts the rest at home up one a call, for example 2 at call 193
        // and 59 at call 250. It is back at 0 when the boss sets off again.
        int fallTime = -1; // -1: not looked at
    };
    // The last five cases use modes with no routine, including negative and very large values.
    // Each leaves the boss at home exactly as stand does.
    const Case cases[] = {
        {.name = "stand", .mode = MoveStand, .calls = 40, .x = 1280, .y = 384},
        {.name = "vertical: the first call only sets off",
         .mode = MoveVertical,
         .calls = 1,
         .x = 1280,
         .y = 384},
        {.name = "vertical: down first", .mode = MoveVertical, .calls = 2, .x = 1280, .y = 386},
        {.name = "vertical: two cells down", .mode = MoveVertical, .calls = 33, .x = 1280, .y = 448},
        {.name = "vertical: back up", .mode = MoveVertical, .calls = 34, .x = 1280, .y = 446},
        {.name = "vertical: four cells up", .mode = MoveVertical, .calls = 129, .x = 1280, .y = 256},
        {.name = "vertical: home again", .mode = MoveVertical, .calls = 193, .x = 1280, .y = 384},
        {.name = "vertical once: on its way",
         .mode = MoveVerticalOnce,
         .calls = 100,
         .x = 1280,
         .y = 314,
         .subState = 0},
        {.name = "vertical once: home",
         .mode = MoveVerticalOnce,
         .calls = 193,
         .x = 1280,
         .y = 384,
         .fallTime = 0},
        {.name = "vertical once: stays home",
         .mode = MoveVerticalOnce,
         .calls = 300,
         .x = 1280,
         .y = 384,
         .fallTime = 0},
        {.name = "vertical rest: home, resting",
         .mode = MoveVerticalRest,
         .calls = 193,
         .x = 1280,
         .y = 384,
         .fallTime = 2},
        {.name = "vertical rest: still resting",
         .mode = MoveVerticalRest,
         .calls = 250,
         .x = 1280,
         .y = 384,
         .fallTime = 59},
        {.name = "vertical rest: rest over",
         .mode = MoveVerticalRest,
         .calls = 313,
         .x = 1280,
         .y = 384,
         .fallTime = 0},
        {.name = "vertical rest: down again",
         .mode = MoveVerticalRest,
         .calls = 314,
         .x = 1280,
         .y = 386,
         .fallTime = 0},
        {.name = "horizontal: two frames to set off",
         .mode = MoveHorizontal,
         .calls = 2,
         .x = 1280,
         .y = 384},
        {.name = "horizontal: leftward", .mode = MoveHorizontal, .calls = 3, .x = 1277, .y = 384},
        {.name = "horizontal: the left end", .mode = MoveHorizontal, .calls = 152, .x = 830, .y = 384},
        {.name = "horizontal: turned", .mode = MoveHorizontal, .calls = 153, .x = 833, .y = 384},
        {.name = "horizontal: the right end", .mode = MoveHorizontal, .calls = 302, .x = 1280, .y = 384},
        {.name = "horizontal: turned again", .mode = MoveHorizontal, .calls = 303, .x = 1277, .y = 384},
        {.name = "horizontal, facing right: bounced at home",
         .mode = MoveHorizontal,
         .dir = 1,
         .calls = 2,
         .x = 1283,
         .y = 384},
        {.name = "horizontal, facing right: the left end",
         .mode = MoveHorizontal,
         .dir = 1,
         .calls = 153,
         .x = 830,
         .y = 384},
        {.name = "horizontal, near the stage's left edge",
         .mode = MoveHorizontal,
         .homeCol = 10,
         .calls = 107,
         .x = 5,
         .y = 384},
        {.name = "horizontal, turned at the stage's edge",
         .mode = MoveHorizontal,
         .homeCol = 10,
         .calls = 108,
         .x = 8,
         .y = 384},
        {.name = "horizontal once: on its way",
         .mode = MoveHorizontalOnce,
         .calls = 200,
         .x = 974,
         .y = 384,
         .subState = 0},
        {.name = "horizontal once: back home", .mode = MoveHorizontalOnce, .calls = 302, .x = 1280, .y = 384},
        {.name = "horizontal once: stays home",
         .mode = MoveHorizontalOnce,
         .calls = 400,
         .x = 1280,
         .y = 384},
        {.name = "horizontal once, facing right: the left end",
         .mode = MoveHorizontalOnce,
         .dir = 1,
         .calls = 153,
         .x = 830,
         .y = 384},
        {.name = "horizontal once, facing right: stays there",
         .mode = MoveHorizontalOnce,
         .dir = 1,
         .calls = 250,
         .x = 830,
         .y = 384},
        {.name = "horizontal rest: resting at home",
         .mode = MoveHorizontalRest,
         .calls = 302,
         .x = 1280,
         .y = 384,
         .fallTime = 1},
        {.name = "horizontal rest: still resting",
         .mode = MoveHorizontalRest,
         .calls = 400,
         .x = 1280,
         .y = 384,
         .fallTime = 99},
        {.name = "horizontal rest: rest over",
         .mode = MoveHorizontalRest,
         .calls = 423,
         .x = 1280,
         .y = 384,
         .fallTime = 0},
        {.name = "horizontal rest: off again",
         .mode = MoveHorizontalRest,
         .calls = 426,
         .x = 1277,
         .y = 384,
         .fallTime = 0},
        {.name = "horizontal rest, facing right: at the left end",
         .mode = MoveHorizontalRest,
         .dir = 1,
         .calls = 200,
         .x = 830,
         .y = 384,
         .fallTime = 48},
        {.name = "mode 7", .mode = 7, .calls = 60, .x = 1280, .y = 384},
        {.name = "mode 9", .mode = 9, .calls = 60, .x = 1280, .y = 384},
        {.name = "mode 11", .mode = 11, .calls = 60, .x = 1280, .y = 384},
        {.name = "mode -1", .mode = -1, .calls = 60, .x = 1280, .y = 384},
        {.name = "mode 1000", .mode = 1000, .calls = 60, .x = 1280, .y = 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the stage, the boss table and the scroll, so each case starts from the same
        // arena.
        SetUp();
        // Row 12 gives y 384, and column 40 gives x 1280.
        InitEnemy(0, 12, c.homeCol, EnemyKindBoss1);
        CEnemy& e = Enemies[0];
        ASSERT_EQ(e.Active, 1);
        // Set after InitEnemy, so that it replaces whatever facing the spawn gave.
        e.Dir = c.dir;
        // Calls the mode routine directly, with no frame step, so the fight's hit-point check
        // plays no part here.
        for (int i = 0; i < c.calls; ++i) RunBossMove(0, c.mode);
        EXPECT_EQ(e.X, c.x);
        EXPECT_EQ(e.Y, c.y);
        EXPECT_EQ(e.SubState, c.subState);
        EXPECT_EQ(e.Dir, c.dir); // no mode turns the boss
        // -1 marks a case whose rest count is not checked.
        if (c.fallTime >= 0) {
            EXPECT_EQ(e.FallTime, c.fallTime);
        }
    }
}

// In the fight the current phase's mode moves the boss, but only once its hit points are down to
// the first phase's threshold.
TEST_F(BossMoves, TheFightMovesTheBossOnlyBelowItsFirstThreshold) {
    // With 40 hit points against a first threshold of 30, the boss starts the fight above its
    // threshold.
    Bosses[0].InitialHP = 40;
    Bosses[0].Phases[0].PhaseHP = 30;
    // With no attack, the boss fires no shots, so only movement changes its state.
    Bosses[0].Phases[0].AttackMode = AttackNone;
    Bosses[0].Phases[0].MoveMode = MoveHorizontal;
    InitEnemy(0, 12, 40, EnemyKindBoss1);
    CEnemy& e = Enemies[0];
    Player.X = 1200; // close on its left: the fight starts at once
    // One frame is enough to start the fight. The player then moves to y -200, and the lock is
    // checked to still be 1.
    EnemyStepFrame();
    Player.Y = -200;
    ASSERT_EQ(GameState.BattleLock, 1);
    EnemyStepFrames(20);
    // Twenty frames above the threshold leave the boss at home with SubState 0.
    EXPECT_EQ(e.X, 1280);
    EXPECT_EQ(e.SubState, 0);
    // Exactly the threshold counts as down to it.
    e.Hp = 30;
    // The horizontal patrol spends two frames setting off and moves 3 px on the third: 1280
    // becomes 1277, as in the direct-call cases.
    EnemyStepFrames(3);
    EXPECT_EQ(e.X, 1277);
    EXPECT_EQ(e.SubState, 1);
}

// A mode without a routine stands still in the fight and lets the boss attack.
TEST_F(BossMoves, AModeWithoutARoutineStandsStillInTheFight) {
    // Each mode runs on a freshly reset stage, with the player close on the left so that the fight
    // starts.
    for (int mode : {7, 9, 11}) {
        SCOPED_TRACE(mode);
        SetUp();
        Bosses[0].Phases[0].AttackMode = AttackNone;
        Bosses[0].Phases[0].MoveMode = mode;
        InitEnemy(0, 12, 40, EnemyKindBoss1);
        Player.X = 1200;
        EnemyStepFrame();
        Player.Y = -200;
        // After 100 frames the boss is still at its spawn cell, x 1280 and y 384, with SubState 1,
        // the same value the direct calls give for these modes.
        EnemyStepFrames(100);
        EXPECT_EQ(Enemies[0].X, 1280);
        EXPECT_EQ(Enemies[0].Y, 384);
        EXPECT_EQ(Enemies[0].SubState, 1);
    }
}

} // namespace
