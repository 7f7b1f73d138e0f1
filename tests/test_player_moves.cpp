// The player on foot: run build-up, braking, jump heights and arcs, slopes, one-way platforms,
// the probes, midair jumps and the float, and the speed bounds that keep absurd characters out
// of walls.
#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "player/player.h"
#include "player_fixture.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// A stage of one screen with a floor along row 20 (top at y 640).
void FlatStage() {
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
}

class PlayerMoves : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadFixtureCharacter("char_runner.txt");
        FlatStage();
    }
};

// Walk: the counter climbs one a frame and the speed is Vw / W x counter (0.1 per step here)
// until it reaches W = 20: frame 1 gives 0, frames 2..6 the minimum move of half a pixel, frames
// 7..20 0.6..1.9 (sum 17.5), frame 21 the full 2.0: 0 + 2.5 + 17.5 + 2 = 22 pixels.
TEST_F(PlayerMoves, WalkBuildsUpToWalkingSpeedInWalkMaxTimeFrames) {
    PlaceFixturePlayer(100, 640);
    PlayerFrames(11, {KeyArrowRight});
    EXPECT_NEAR(Player.VX, 1.0, 1e-9); // counter 10 on the 11th frame
    PlayerFrames(10, {KeyArrowRight});
    EXPECT_DOUBLE_EQ(Player.VX, 2.0);
    EXPECT_EQ(Player.RunCounter, 20);
    EXPECT_NEAR(Player.X, 122.0, 1e-9);
    EXPECT_EQ(Player.MotionState, MotionWalk);
    PlayerFrames(5, {KeyArrowRight});
    EXPECT_DOUBLE_EQ(Player.VX, 2.0);
    EXPECT_EQ(Player.RunCounter, 20);
}

// Run (DashMode 1, X held): the press frame of X still walks; then the walk ramp to counter 20,
// the run ramp Vr / R x counter (also 0.1 a step) to 60, and Vr = 6 from frame 61:
// 0 + 2.5 (frames 2..6) + 175.5 (frames 7..60: 0.6..5.9) + 6 = 184 pixels.
TEST_F(PlayerMoves, RunBuildsUpToRunningSpeedInRunMaxTimeFrames) {
    PlaceFixturePlayer(100, 640);
    PlayerFrames(31, {KeyArrowRight, KeyX});
    EXPECT_NEAR(Player.VX, 3.0, 1e-9); // counter 30
    EXPECT_EQ(Player.MotionState, MotionRun);
    PlayerFrames(30, {KeyArrowRight, KeyX});
    EXPECT_DOUBLE_EQ(Player.VX, 6.0);
    EXPECT_EQ(Player.RunCounter, 60);
    EXPECT_NEAR(Player.X, 284.0, 1e-9);
}

// Braking takes Friction off the counter a frame, its fraction spread by the dither table:
// 1.5 takes 2 and 1 in turn, 1.3 takes 2 on three frames of ten, so ten frames take 10 x Friction.
TEST_F(PlayerMoves, BrakeLowersTheCounterByFrictionPerFrame) {
    struct Case {
        double friction;
        int afterTen;
    } cases[] = {{.friction = 1.5, .afterTen = 45},
                 {.friction = 1.3, .afterTen = 47},
                 {.friction = 2.0, .afterTen = 40},
                 {.friction = 0.1, .afterTen = 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friction);
        FlatStage();
        PlaceFixturePlayer(100, 640);
        Characters[0].Friction = c.friction;
        Player.RunCounter = 60;
        Player.MotionState = MotionRun;
        PlayerFrames(10);
        EXPECT_EQ(Player.MotionState, MotionBrake);
        EXPECT_EQ(Player.RunCounter, c.afterTen);
    }
}

// Turning against a run skids: the picture is the skid and the counter runs down by friction.
TEST_F(PlayerMoves, TurningAgainstARunSkids) {
    PlaceFixturePlayer(300, 640);
    Player.RunCounter = 60;
    Player.Facing = 1;
    Player.MotionState = MotionRun;
    PlayerFrame({KeyArrowLeft}); // a walk against the run: Vw / 50 x counter
    EXPECT_EQ(Player.Facing, 0);
    EXPECT_EQ(Player.MotionState, MotionSkid);
    EXPECT_NEAR(Player.VX, 2.0 / 50 * 60, 1e-9);
    EXPECT_LT(Player.RunCounter, 60);
}

// Jump height: ceil(|VX|) x 18 + 78. Standing: 78, so s = sqrt(2 g 78) = 6.1843 with
// g = 0.2451675; the arc rises while g t < s, t = 0..25 (26 frames), by the sum of s - g t with
// the movers' half-pixel minimum: 81.758 pixels. At full run (VX 6): 186, s = 9.5500, 39 rising
// frames, 191.068 pixels.
TEST_F(PlayerMoves, JumpHeightAndArcPeakFollowSpeed) {
    struct Case {
        bool running;
        int height;
        int risingFrames;
        double rise;
    } cases[] = {{.running = false, .height = 78, .risingFrames = 26, .rise = 81.758063},
                 {.running = true, .height = 186, .risingFrames = 39, .rise = 191.068077}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        FlatStage();
        PlaceFixturePlayer(40, 640);
        if (c.running) {
            PlayerFrames(61, {KeyArrowRight, KeyX});
            ASSERT_DOUBLE_EQ(Player.VX, 6.0);
        }
        const double startY = Player.Y;
        if (c.running)
            PlayerFrame({KeyArrowRight, KeyX, KeyZ});
        else
            PlayerFrame({KeyZ});
        EXPECT_EQ(Player.JumpHeight, c.height);
        EXPECT_EQ(Player.Airborne, 1);
        int rising = 1;
        double top = Player.Y;
        for (int i = 0; i < 80; ++i) {
            if (c.running)
                PlayerFrame({KeyArrowRight, KeyX, KeyZ});
            else
                PlayerFrame({KeyZ});
            if (Player.Y < top) {
                top = Player.Y;
                rising++;
            }
        }
        EXPECT_EQ(rising, c.risingFrames);
        EXPECT_NEAR(startY - top, c.rise, 1e-6);
        EXPECT_EQ(Player.Airborne, 0); // landed again
        EXPECT_EQ(Player.HitRect().bottom, 640);
    }
}

TEST_F(PlayerMoves, NoGroundJumpWithoutBasicJumpingHeight) {
    PlaceFixturePlayer(100, 640);
    Characters[0].BasicJumpingHeight = 0;
    PlayerFrame({KeyZ});
    EXPECT_EQ(Player.Airborne, 0);
    EXPECT_EQ(Player.JumpHeight, 0);
}

// Landing from a fast arc clamps the counter: facing right to -10..50.
TEST_F(PlayerMoves, LandingClampsTheRunCounter) {
    PlaceFixturePlayer(100, 630, 1);
    Player.RunCounter = 80;
    Player.JumpTime = 30;
    for (int i = 0; i < 5 && Player.Airborne != 0; ++i) PlayerFrame();
    EXPECT_EQ(Player.Airborne, 0);
    EXPECT_EQ(Player.RunCounter, 50);
}

// The floor row 11 (top 352); a slope rising right at (10, 6) leads onto blocks at (10, 7..).
TEST(PlayerSlopes, WalkingUpASlopeStepsOntoTheBlockUnlessAGuardSitsOnIt) {
    for (bool guard : {false, true}) {
        SCOPED_TRACE(guard);
        LoadFixtureCharacter("char_runner.txt");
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
....../######.................
##############################
)");
        if (guard) SetCell(9, 7, CellGuard);
        PlaceFixturePlayer(100, 352);
        PlayerFrames(130, {KeyArrowRight});
        if (!guard) {
            EXPECT_EQ(Player.HitRect().bottom, 320);
            EXPECT_GT(Player.X, 300);
        } else {
            EXPECT_LE(Player.HitRect().right, 224);
            EXPECT_LE(Player.HitRect().bottom, 325);
        }
    }
}

// Blocks (10, 0..4) with a falling slope at (10, 5) down to the floor row 11.
TEST(PlayerSlopes, WalkingDownASlopeFollowsItsSurface) {
    LoadFixtureCharacter("char_runner.txt");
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
#####\........................
##############################
)");
    PlaceFixturePlayer(60, 320);
    int highest = 0;
    for (int i = 0; i < 150; ++i) {
        PlayerFrame({KeyArrowRight});
        highest = Player.Airborne > highest ? Player.Airborne : highest;
    }
    EXPECT_EQ(Player.HitRect().bottom, 352);
    EXPECT_GT(Player.X, 200);
    EXPECT_EQ(highest, 0); // never left the ground on the way down
}

// A one-way platform 64 pixels above the floor: the standing jump (81.76 pixels) passes up
// through it and lands on its top.
TEST_F(PlayerMoves, OneWayPlatformIsPassedFromBelowAndLandedOn) {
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
..----------..................
..............................
##############################
)");
    PlaceFixturePlayer(150, 640);
    PlayerFrame({KeyZ});
    PlayerFrames(60);
    EXPECT_EQ(Player.Airborne, 0);
    EXPECT_EQ(Player.HitRect().bottom, 576);
}

TEST_F(PlayerMoves, MidairJumpsFollowTheCharacterLimit) {
    struct Case {
        int limit;
        int expectedJumps;
    } cases[] = {{.limit = 0, .expectedJumps = 0},
                 {.limit = 1, .expectedJumps = 1},
                 {.limit = -1, .expectedJumps = 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        FlatStage();
        PlaceFixturePlayer(150, 640);
        Characters[0].MidairJump = c.limit;
        PlayerFrame({KeyZ});
        PlayerFrames(3);
        for (int i = 0; i < 3; ++i) {
            PlayerFrame({KeyZ});
            PlayerFrame();
        }
        EXPECT_EQ(Player.MidairJumps, c.expectedJumps);
        if (c.expectedJumps > 0) {
            EXPECT_EQ(Player.JumpHeight, 64);
        }
    }
}

// With the midair jumps used up a floater floats on a jump press: it sinks a pixel a frame
// while a key is held, once per stay in the air.
TEST_F(PlayerMoves, FloatSinksOnePixelAFrameWhileHeld) {
    Characters[0].Float = 1;
    PlaceFixturePlayer(150, 640);
    PlayerFrame({KeyZ});
    PlayerFrames(10);
    PlayerFrame({KeyZ});
    ASSERT_EQ(Player.SlotState[3], 1);
    const double y = Player.Y;
    PlayerFrames(10, {KeyZ});
    EXPECT_NEAR(Player.Y - y, 10.0, 1e-9);
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[3], 0);
    PlayerFrame({KeyZ});
    EXPECT_EQ(Player.SlotState[3], 0); // one float per stay in the air
}

// Running over ice (map code 20) past the walk ramp starts a 20-frame slide at 1.2 times the
// speed: counter 20 gives 2.0, so 2.4; braking then leaves the counter alone while it lasts.
TEST_F(PlayerMoves, IceStartsASlide) {
    for (int c = 0; c < 30; ++c) MapCodes[0][0][20][c] = 20;
    PlaceFixturePlayer(100, 640);
    PlayerFrames(21, {KeyArrowRight, KeyX});
    EXPECT_NEAR(Player.VX, 2.4, 1e-9);
    EXPECT_EQ(Player.SlideTimer, 20);
    const int counter = Player.RunCounter;
    PlayerFrames(5);
    EXPECT_EQ(Player.RunCounter, counter);
    EXPECT_EQ(Player.SlideTimer, 15);
    for (int c = 0; c < 30; ++c) MapCodes[0][0][20][c] = 0;
}

void SetFloorCodes(int code) {
    for (int c = 0; c < 30; ++c) MapCodes[0][0][20][c] = code;
}

// A belt (map code 1023) under the feet keeps pushing the player left by |VX| x 0.08 Vr + 1
// pixels a frame after it jumps off, 1 pixel for a standing jump; 1156 pushes right.
TEST_F(PlayerMoves, ConveyorKeepsPushingInTheAir) {
    struct Case {
        int code;
        int push;
        double dx;
    } cases[] = {{.code = 1023, .push = 1, .dx = -10.0},
                 {.code = 1156, .push = -1, .dx = 10.0},
                 {.code = 0, .push = 0, .dx = 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FlatStage();
        SetFloorCodes(c.code);
        PlaceFixturePlayer(300, 640);
        PlayerFrame();
        EXPECT_EQ(Player.FloorPush, c.push);
        PlayerFrame({KeyZ});
        const double x = Player.X;
        PlayerFrames(10);
        EXPECT_DOUBLE_EQ(Player.X - x, c.dx);
    }
    SetFloorCodes(0);
}

// The stopper floor (map code 1157) keeps the legs still: holding RIGHT does not walk.
TEST_F(PlayerMoves, StopperFloorHoldsThePlayer) {
    SetFloorCodes(1157);
    PlaceFixturePlayer(300, 640);
    PlayerFrames(10, {KeyArrowRight});
    EXPECT_DOUBLE_EQ(Player.X, 300.0);
    EXPECT_EQ(Player.MotionState, MotionStand);
    SetFloorCodes(0);
}

// With the after-image jump (Zanzoujump 1) a jump at least as high as 18 x min(Vr, 4) + 78 = 150
// grows by 80, since ceil(6) x 18 + 78 = 186 is not below 151, and starts the trail.
TEST_F(PlayerMoves, AfterImageJumpAddsHeightAtSpeed) {
    Characters[0].Zanzoujump = 1;
    PlaceFixturePlayer(100, 640);
    PlayerFrame({KeyZ});
    EXPECT_EQ(Player.JumpHeight, 78);
    EXPECT_EQ(Player.AfterImages[0].State, 0);

    FlatStage();
    PlaceFixturePlayer(40, 640);
    PlayerFrames(61, {KeyArrowRight, KeyX});
    PlayerFrame({KeyArrowRight, KeyX, KeyZ});
    EXPECT_EQ(Player.JumpHeight, 186 + 80);
    EXPECT_EQ(Player.AfterImages[0].State, 1);
    EXPECT_EQ(Player.AfterImages[0].Pose, 1);
    EXPECT_EQ(Player.AfterImages[0].Flip, 1);
}

// The drill: X on a brick (map code 1) drills for 15 frames and keeps the player from walking.
TEST_F(PlayerMoves, DrillOnABrick) {
    SetFloorCodes(1);
    Characters[0].PermanentItem1 = 2;
    PlaceFixturePlayer(300, 640);
    Player.HasPermanentItem1 = 1;
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[1], 1);
    EXPECT_EQ(Player.GetWalkLock(), -1);
    PlayerFrames(14);
    EXPECT_EQ(Player.SlotState[1], 1);
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[1], 0);
    SetFloorCodes(0);
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[1], 0); // no brick, no drill
}

// Standing, VY is 0, yet the zero move still probes a pixel below and sinks half a pixel when
// that is free: walking off a ledge starts a fall, and the player lands on the floor below.
TEST_F(PlayerMoves, WalkingOffALedgeFalls) {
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
##########....................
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
    PlaceFixturePlayer(250, 320);
    bool fell = false;
    for (int i = 0; i < 120; ++i) { // about 40 frames to the edge, 50 to fall 320 pixels
        PlayerFrame({KeyArrowRight});
        fell = fell || Player.Airborne == 1;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(Player.Airborne, 0);
    EXPECT_EQ(Player.HitRect().bottom, 640);
}

// ---- Probes -----------------------------------------------------------------------------------

TEST_F(PlayerMoves, FallingOntoABlockPutsTheFeetOnItsTop) {
    for (double y : {280.5, 281.0, 283.7}) {
        SCOPED_TRACE(y);
        PlaceFixturePlayer(100, 0, 1);
        Player.Y = y + 320; // 7.5 .. 4.3 pixels above the floor at 640
        Player.MoveDown(7.5);
        EXPECT_DOUBLE_EQ(Player.Y, 608.0);
    }
}

TEST_F(PlayerMoves, GuardCellsAreSolidForThePlayerOnly) {
    SetUpWorldMap(R"(
.....
.....
.....
.....
.....
.....
.....
.....
.....
.....
....G
)");
    PlaceFixturePlayer(128, 320, 1); // the feet on the guard's top
    EXPECT_EQ(Player.CanMoveDown(1), 0);
    CActor other = Player;
    EXPECT_EQ(other.CActor::CanMoveDown(1), 1);
    PlaceFixturePlayer(90, 352);
    EXPECT_EQ(Player.CanMoveRight(16), 0); // head and feet beside the guard
}

TEST_F(PlayerMoves, LiftsAreWallCeilingAndFloorForThePlayer) {
    for (int kind : {100, 999, 50, 1000}) {
        SCOPED_TRACE(kind);
        FlatStage();
        CMovableObject& lift = MapObjects[0];
        lift.Active = 1;
        lift.Kind = kind;
        lift.X = 200;
        lift.Y = 400;
        lift.SetHitRect(0, 64, 0, 16); // {200, 400, 264, 416}
        const bool solid = kind >= 100 && kind <= 999;
        PlaceFixturePlayer(150, 416, 1); // beside it: right edge 174
        EXPECT_EQ(Player.CanMoveRight(30), solid ? 0 : 1);
        PlaceFixturePlayer(210, 400, 1); // on it
        EXPECT_EQ(Player.CanMoveDown(1), solid ? 0 : 1);
        PlaceFixturePlayer(210, 448, 1); // under it: top 418
        EXPECT_EQ(Player.CanMoveUp(4), solid ? 0 : 1);
        lift.Active = 0;
    }
}

// Probes far outside the table read empty cells: above the stage, below a ten-screen stage and
// at its right end.
TEST(PlayerProbes, ProbesOutsideTheTableReadEmpty) {
    LoadFixtureCharacter("char_runner.txt");
    ResetWorld(10, 10);
    struct Spot {
        double x, y;
    } spots[] = {{.x = 100, .y = -80},
                 {.x = 100, .y = 9600 - 10},
                 {.x = 9600 - 24, .y = 200},
                 {.x = 9600 + 40, .y = 9600 + 40},
                 {.x = -80, .y = -80}};
    for (const Spot& s : spots) {
        PlaceFixturePlayer(s.x, 0, 1);
        Player.Y = s.y;
        EXPECT_EQ(Player.CanMoveLeft(2), 1);
        EXPECT_EQ(Player.CanMoveRight(2), 1);
        EXPECT_EQ(Player.CanMoveUp(2), 1);
        EXPECT_EQ(Player.CanMoveDown(2), 1);
    }
    PlaceFixturePlayer(-40, 100, 1); // left edge -32: column below 0
    EXPECT_EQ(Player.CanMoveLeft(1), 1);
}

// ---- Speed bounds -----------------------------------------------------------------------------

// Gravity 1000 and a jump height of two billion would lift the player by thousands of pixels in
// one frame; the rise is held to 31 pixels, so the one-cell ceiling at row 16 stops it.
TEST(PlayerSpeedBounds, AbsurdJumpStopsAtAOneCellCeiling) {
    LoadFixtureCharacter("char_wild.txt");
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
##############################
..............................
..............................
..............................
##############################
)");
    PlaceFixturePlayer(100, 640);
    PlayerFrame({KeyZ});
    for (int i = 0; i < 6; ++i) {
        PlayerFrame();
        EXPECT_GE(Player.HitRect().top, 544);
    }
}

// The same gravity falls at 32 pixels a frame at most, so a one-cell floor catches it.
TEST(PlayerSpeedBounds, AbsurdGravityLandsOnAOneCellFloor) {
    LoadFixtureCharacter("char_wild.txt");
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
    PlaceFixturePlayer(100, 100, 1);
    PlayerFrames(40);
    EXPECT_EQ(Player.HitRect().bottom, 640);
    EXPECT_EQ(Player.Airborne, 0);
}

// Air steering of a billion: the steered speed is held to 16 pixels a frame, so a one-cell wall
// (column 5) stops the player instead of being jumped through.
TEST(PlayerSpeedBounds, AbsurdAirSteeringStopsAtAOneCellWall) {
    LoadFixtureCharacter("char_wild.txt");
    Characters[0].Gravity = 1.0;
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
.....#........................
.....#........................
.....#........................
.....#........................
.....#........................
.....#........................
.....#........................
.....#........................
.....#........................
.....#........................
##############################
)");
    PlaceFixturePlayer(200, 400, 1);
    PlayerFrames(8, {KeyArrowLeft});
    EXPECT_GE(Player.VX, -16.0);
    EXPECT_GE(Player.HitRect().left, 192);
}

// Huge heights saturate instead of overflowing; huge friction stops the counter at once.
TEST(PlayerSpeedBounds, HugeValuesStayInRange) {
    LoadFixtureCharacter("char_wild.txt");
    FlatStage();
    PlaceFixturePlayer(100, 640);
    Player.RunCounter = 60; // braking keeps the speed for the jump
    Player.VX = 6;
    PlayerFrame({KeyZ});
    EXPECT_EQ(Player.JumpHeight, INT32_MAX);

    FlatStage();
    PlaceFixturePlayer(100, 640);
    Player.RunCounter = 50;
    Player.MotionState = MotionRun;
    PlayerFrame();
    EXPECT_EQ(Player.RunCounter, 0);

    Characters[0].Friction = std::nan("");
    Player.RunCounter = 50;
    PlayerFrames(10);
    EXPECT_EQ(Player.RunCounter, 49); // read as the file's least friction, 0.1
}

} // namespace
