// The player's other movement modes: pipe trips, ladders, swimming strokes and splashes, the
// knockback after a hit, the star and free flight.
#include "data/boss_file.h"
#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player_fixture.h"
#include "temp_folder.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// Floor along row 20 (top 640); a ladder in column 5 from row 10 to 19 under a ladder top at
// row 9; water in rows 25..28 is out of the way of everything else.
void LadderStage() {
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
.....=........................
.....H........................
.....H........................
.....H........................
.....H........................
.....H........................
.....H........................
.....H........................
.....H........................
.....H........................
.....H........................
##############################
)");
}

class PlayerTravel : public ::testing::Test {
  protected:
    void SetUp() override { LoadFixtureCharacter("char_runner.txt"); }
};

// Leaving a pipe moves half a pixel a frame: up 32 pixels (2 x bottom offset = 64 steps),
// right 24 (2 x (32 - left offset) = 48), left 24 (2 x right offset = 48).
TEST_F(PlayerTravel, PipeExitsLastTheirStepCountsThenHandControlBack) {
    struct Case {
        int state;
        int steps;
        double dx, dy;
    } cases[] = {{.state = PipeUpOut, .steps = 64, .dx = 0, .dy = -32},
                 {.state = PipeRightOut, .steps = 48, .dx = 24, .dy = 0},
                 {.state = PipeLeftOut, .steps = 48, .dx = -24, .dy = 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ResetWorld();
        PlaceFixturePlayer(300, 500, 1);
        Player.PipeState = c.state;
        Player.Control = 0;
        Player.JumpHeight = 40;
        Player.SlotState[0] = 1;
        const double x = Player.X, y = Player.Y;
        PlayerFrames(c.steps - 1);
        EXPECT_EQ(Player.PipeState, c.state);
        EXPECT_EQ(Player.Invincible, 1);
        PlayerFrame();
        EXPECT_EQ(Player.PipeState, PipeNone);
        EXPECT_DOUBLE_EQ(Player.X - x, c.dx);
        EXPECT_DOUBLE_EQ(Player.Y - y, c.dy);
        EXPECT_EQ(Player.Control, 1);
        EXPECT_EQ(Player.Airborne, 0);
        EXPECT_EQ(Player.Invincible, 0);
        EXPECT_EQ(Player.PipeCounter, 0);
        EXPECT_EQ(Player.SlotState[0], 0);
        EXPECT_EQ(Player.JumpHeight, c.state == PipeUpOut ? 40 : 0);
    }
}

TEST_F(PlayerTravel, EnteringAPipeSinksUntilThePipeMovesThePlayerOn) {
    ResetWorld();
    PlaceFixturePlayer(300, 500);
    Player.HurtTime = 180; // hit 20 frames ago: still invincible when the trip ends
    Player.PipeState = PipeDownIn;
    const double y = Player.Y;
    PlayerFrames(10);
    EXPECT_DOUBLE_EQ(Player.Y - y, 5.0);
    EXPECT_EQ(Player.PipeState, PipeDownIn);
    Player.PipeState = PipeUpOut;
    PlayerFrames(64);
    EXPECT_EQ(Player.PipeState, PipeNone);
    EXPECT_EQ(Player.Invincible, 1);
}

// UP pressed at the ladder aligns the player with its column; held it climbs 2 pixels a frame.
TEST_F(PlayerTravel, ClimbingUpALadder) {
    LadderStage();
    PlaceFixturePlayer(150, 640);
    PlayerFrame({KeyArrowUp});
    EXPECT_EQ(Player.Climbing, 1);
    EXPECT_DOUBLE_EQ(Player.X, 160.0);
    const double y = Player.Y;
    PlayerFrames(10, {KeyArrowUp});
    EXPECT_DOUBLE_EQ(y - Player.Y, 20.0);
    EXPECT_GT(Player.Climbing, 0);
    PlayerFrames(5); // no gravity on a ladder
    EXPECT_DOUBLE_EQ(y - Player.Y, 20.0);
}

TEST_F(PlayerTravel, ClimbingDownEndsInTheFrameTheFloorBlocks) {
    LadderStage();
    PlaceFixturePlayer(150, 640);
    PlayerFrame({KeyArrowUp});
    PlayerFrames(20, {KeyArrowUp});
    ASSERT_GT(Player.Climbing, 0);
    PlayerFrame({KeyArrowDown});
    for (int i = 0; i < 40 && Player.Climbing > 0; ++i) {
        const double y = Player.Y;
        PlayerFrame({KeyArrowDown});
        if (Player.Climbing == 0) { // blocked, not moved
            EXPECT_DOUBLE_EQ(Player.Y, y);
        }
    }
    EXPECT_EQ(Player.Climbing, 0);
    EXPECT_EQ(Player.HitRect().bottom, 640);
}

// Standing on the ladder top (row 9, top 288), DOWN moves the player into the ladder below it.
TEST_F(PlayerTravel, DownOnALadderTopStartsClimbingInside) {
    LadderStage();
    PlaceFixturePlayer(150, 288);
    PlayerFrame();
    ASSERT_EQ(Player.Airborne, 0);
    PlayerFrame({KeyArrowDown});
    EXPECT_GT(Player.Climbing, 0);
    EXPECT_DOUBLE_EQ(Player.X, 160.0);
    EXPECT_DOUBLE_EQ(Player.Y, 32.0 * 9 - 16);
}

TEST_F(PlayerTravel, JumpingOffALadder) {
    LadderStage();
    PlaceFixturePlayer(150, 640);
    PlayerFrame({KeyArrowUp});
    PlayerFrames(10, {KeyArrowUp});
    PlayerFrame({KeyArrowLeft, KeyZ});
    EXPECT_EQ(Player.Climbing, 0);
    EXPECT_EQ(Player.Airborne, 1);
    EXPECT_EQ(Player.JumpHeight, 96);
    EXPECT_EQ(Player.Facing, 0);
    EXPECT_DOUBLE_EQ(Player.VX, -2.0);
}

// Water in rows 5..19. Deep strokes are 25 pixels high; a stroke whose box 32 pixels higher is
// out of the water leaps out with 96.
TEST_F(PlayerTravel, SwimmingStrokes) {
    struct Case {
        int bottom;
        int height;
    } cases[] = {{.bottom = 432, .height = 25}, {.bottom = 192, .height = 96}, {.bottom = 200, .height = 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
##############################
)");
        PlaceFixturePlayer(150, c.bottom, 1);
        PlayerFrame({KeyZ});
        EXPECT_EQ(Player.WaterState, WaterIn);
        EXPECT_EQ(Player.JumpHeight, c.height);
        const double y = Player.Y;
        PlayerFrame();
        EXPECT_LT(Player.Y, y); // the stroke rises
    }
}

// Water in rows 5..19 of column 4..5 and beyond.
TEST_F(PlayerTravel, SplashesAppearAtTheWaterEdgeOncePerKind) {
    SetUpWorldMap(R"(
..............................
..............................
..............................
..............................
..............................
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~
)");
    // Falling in (v = 10 g = 2.45 > 0): the box a frame back ends at row (202 - 2 - 1) / 32 = 6;
    // the first dry row above is 4, so the splash stands on the surface at y 128.
    PlaceFixturePlayer(150, 202, 1);
    Player.JumpTime = 10;
    Player.SpawnWaterSplash(1);
    EXPECT_EQ(Player.Splashes[0].Active, 1);
    EXPECT_EQ(Player.Splashes[0].Y, 128);
    EXPECT_EQ(Player.Splashes[0].Kind, 0);
    EXPECT_EQ(Player.Splashes[0].X, 150);
    Player.SpawnWaterSplash(1);
    EXPECT_EQ(Player.Splashes[1].Active, 0); // no second entering splash in a row

    // Leaping out (v = 5 g - sqrt(2 g 96) = -5.63): from row (152 + 5 - 1) / 32 = 4 down to the
    // first water row 5; the splash goes one row above it, at y 128 again.
    PlaceFixturePlayer(150, 152, 1);
    Player.JumpHeight = 96;
    Player.JumpTime = 5;
    Player.SpawnWaterSplash(2);
    EXPECT_EQ(Player.Splashes[1].Active, 1);
    EXPECT_EQ(Player.Splashes[1].Y, 128);
    EXPECT_EQ(Player.Splashes[1].Kind, 0);
    EXPECT_EQ(Player.SplashKind, 2);

    GameState.FrameCount = 0;
    Player.SpawnWaterSplash(1);
    EXPECT_EQ(Player.Splashes[2].Active, 0);
    EXPECT_EQ(Player.SplashKind, 1);
}

// A hit sets 10 frames at 1.5 pixels a frame: 15 pixels, no actions meanwhile.
TEST_F(PlayerTravel, KnockbackCarriesFifteenPixelsInTenFrames) {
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
    PlaceFixturePlayer(300, 640);
    Player.KnockbackTimer = 10;
    Player.VX = 1.5;
    const double x = Player.X;
    PlayerFrames(5, {KeyArrowLeft}); // no steering against it
    EXPECT_EQ(Player.Control, -1);
    PlayerFrames(5);
    EXPECT_DOUBLE_EQ(Player.X - x, 15.0);
    EXPECT_EQ(Player.KnockbackTimer, 0);
    EXPECT_EQ(Player.Control, 1);
    EXPECT_EQ(Player.HitRect().bottom, 640);
}

TEST_F(PlayerTravel, KnockbackStopsAtAWall) {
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
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
..............................
#.............................
##############################
)");
    PlaceFixturePlayer(30, 640);
    Player.KnockbackTimer = 10;
    Player.VX = -1.5;
    PlayerFrames(10);
    EXPECT_EQ(Player.HitRect().left, 33);
    EXPECT_DOUBLE_EQ(Player.VX, 0.0);
}

TEST_F(PlayerTravel, StarLasts1200Frames) {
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
    PlaceFixturePlayer(300, 640);
    Player.StarActive = 1;
    Player.StarTime = GameState.FrameCount;
    PlayerFrames(1200);
    EXPECT_EQ(Player.StarActive, 1);
    EXPECT_EQ(Player.Invincible, 1);
    PlayerFrame();
    EXPECT_EQ(Player.StarActive, 0);
    EXPECT_EQ(Player.Invincible, 0);
}

// The star knocks off every enemy it touches, a boss only in its fight.
TEST_F(PlayerTravel, StarKnocksOffTouchedEnemies) {
    struct Case {
        int kind;
        int lock;
        bool knocked;
    } cases[] = {{.kind = 5, .lock = 0, .knocked = true},
                 {.kind = 1001, .lock = 0, .knocked = false},
                 {.kind = 1001, .lock = 1, .knocked = true},
                 {.kind = 1010, .lock = 1, .knocked = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.lock);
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
        PlaceFixturePlayer(300, 640);
        GameState.BattleLock = c.lock;
        Player.Facing = 0;
        Player.StarActive = 1;
        Player.StarTime = GameState.FrameCount;
        CEnemy& e = Enemies[3];
        e.Active = 1;
        e.Alive = 1;
        e.Kind = c.kind;
        e.X = 310;
        e.Y = 608;
        e.SetHitRect(0, 32, 0, 32);
        PlayerFrame();
        EXPECT_EQ(e.Alive, c.knocked ? 0 : 1);
        EXPECT_EQ(e.DeathMode, c.knocked ? -1 : 0);
        EXPECT_EQ(GameState.Score, c.knocked ? 100 : 0);
        if (c.knocked) {
            EXPECT_EQ(e.Dir, 1);
        }
        e.Active = 0;
    }
    GameState.BattleLock = 0;
}

bool Playing(int handle) {
    return CheckSoundMem(handle) == 1;
}

// The star swaps the stage music for the MUTEKI track and back; if a boss fight began under the
// star, its end brings the fight's music, not the stage's.
TEST_F(PlayerTravel, StarSwapsTheMusic) {
    EnsureHeadlessPlatform();
    Options.UseBackgroundMusic = 1;
    const std::string file = WriteSilence("star.wav");
    const int stage = LoadSoundMem(file.c_str());
    const int muteki = LoadSoundMem(file.c_str());
    const int boss = LoadSoundMem(file.c_str());
    ASSERT_NE(stage, -1);
    for (bool fight : {false, true}) {
        SCOPED_TRACE(fight);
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
        Stages[WorldTestStage].BackgroundMusic = stage;
        BgmHandles[BgmMuteki] = muteki;
        BgmHandles[BgmVsBoss] = boss;
        Bosses[0].BGM = -1;
        StopSoundMem(boss);
        PlayBgm(stage, 3);
        PlaceFixturePlayer(300, 640);
        Player.StarActive = 1;
        Player.StarTime = GameState.FrameCount;
        PlayerFrame();
        EXPECT_FALSE(Playing(stage));
        EXPECT_TRUE(Playing(muteki));
        if (fight) {
            GameState.BattleLock = 1;
            Enemies[0].Active = 1;
            Enemies[0].Kind = 1001;
            Enemies[0].X = 2000; // far from the player
        }
        PlayerFrames(1200);
        EXPECT_EQ(Player.StarActive, 0);
        EXPECT_FALSE(Playing(muteki));
        EXPECT_EQ(Playing(stage), !fight);
        EXPECT_EQ(Playing(boss), fight);
    }
    StopSoundMem(stage);
    StopSoundMem(boss);
    Stages[WorldTestStage].BackgroundMusic = -1;
    BgmHandles[BgmMuteki] = BgmHandles[BgmVsBoss] = -1;
    GameState.BattleLock = 0;
    std::remove(file.c_str());
}

// Free flight has no gravity and stops at the stage's bottom edge.
TEST_F(PlayerTravel, FreeFlightStopsAtTheStageBottom) {
    ResetWorld();
    Characters[0].ActionMode = 2;
    PlaceFixturePlayer(300, 900);
    PlayerFrames(5);
    EXPECT_DOUBLE_EQ(Player.Y, 868.0);
    PlayerFrames(20, {KeyArrowDown});
    EXPECT_DOUBLE_EQ(Player.Y, 960.0 - 32);
    PlayerFrames(3, {KeyArrowUp});
    EXPECT_DOUBLE_EQ(Player.Y, 928.0 - 18); // 6 pixels a frame
    EXPECT_DOUBLE_EQ(Player.VY, -6.0);
}

} // namespace
