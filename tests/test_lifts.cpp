// Lifts, the crusher and the spring board: rides on every lift family, the squeeze against walls
// and floors with its death cause, the falling lifts' triggers, the crusher's drop and the
// spring's three launch heights.
#include <gtest/gtest.h>

#include "map_object_fixture.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/lifts.h"
#include "world/map_objects.h"

#include <cmath>

namespace {

// Ground on row 10 (y 320), a wall in column 8 above it.
class Lifts : public MapObjectFixture {
  protected:
    // Ten columns by eleven rows: a wall in column 8 from x 256 to 288 for rows 0 to 9, and a
    // floor in row 10 whose top is y 320.
    void SetUp() override {
        SetUpMapObjects(R"(
........#.
........#.
........#.
........#.
........#.
........#.
........#.
........#.
........#.
........#.
##########
)",
                        300);
        ResetKeyStates();
        // The spring tests expect the spring to set Control to -1 while it holds the player and to
        // return it to 1 at launch.
        Player.Control = 1;
    }

    // Every object goes in slot 0. InitMapObject returns 1 on success, and the reference lets
    // tests read what the handlers write into MapObjects[0].
    static CMovableObject& Make(int row, int col, int kind) {
        EXPECT_EQ(InitMapObject(0, row, col, kind), 1);
        return MapObjects[0];
    }

    // The player's feet on the object's top.
    static void StandOn(const CMovableObject& o, double dx = 16) {
        // Feet are at Player.Y + 32, so the player stands with its feet on the object's top edge.
        Player.X = o.X + dx;
        Player.Y = o.Y - 32;
        Player.VY = 0;
    }
};

// The lift starts at row 6, column 2 (x 64, y 192). With Age 60 it moves 28/15 * sin(1.0), about
// 1.571 pixels. The rider moves by the same amount, keeping its offset of exactly 16 and staying
// at y 160.
TEST_F(Lifts, AHorizontalLiftCarriesItsRiderAndKeepsItsWholePixelOffset) {
    CMovableObject& lift = Make(6, 2, ObjLiftHorizontal);
    lift.Age = 60;
    StandOn(lift);
    HorizontalLift(0);
    const double vx = 28.0 / 15.0 * std::sin(1.0);
    EXPECT_NEAR(lift.X, 64 + vx, 1e-4);
    EXPECT_NEAR(Player.X, 80 + vx, 1e-4);
    EXPECT_EQ(Player.Y, 160);
    EXPECT_EQ(Player.Hp, 3);
    EXPECT_EQ(lift.Age, 61);
}

// The lift at x 161 moves right into a player whose right edge is already at the wall (232 + 24 =
// 256). The player has nowhere to go, so it dies crushed sideways.
TEST_F(Lifts, AHorizontalLiftPushingThePlayerIntoAWallCrushesItSideways) {
    CMovableObject& lift = Make(9, 5, ObjLiftHorizontal);
    lift.X = 161;
    lift.Age = 60;
    Player.X = 232; // right edge against the wall at x 256
    Player.Y = 288;
    HorizontalLift(0);
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(Player.DeathCause, CrushedSideways);
}

// Here the player rides the lift instead of being pushed by it. Carried toward the wall, it stays
// at 232 and keeps all 3 hp instead of being crushed.
TEST_F(Lifts, ARiderCarriedTowardAWallStaysWhereItIs) {
    CMovableObject& lift = Make(6, 5, ObjLiftHorizontal);
    lift.Age = 60;
    StandOn(lift, 72); // the player's right edge at the wall
    ASSERT_EQ(Player.X + 24, 256);
    HorizontalLift(0);
    EXPECT_EQ(Player.X, 232);
    EXPECT_EQ(Player.Hp, 3);
}

// With Age 60 the lift rises 32/15 * sin(1.0), about 1.795 pixels, and the rider rises with it,
// feet kept on the lift's top.
TEST_F(Lifts, AVerticalLiftLiftsItsRider) {
    CMovableObject& lift = Make(6, 2, ObjLiftVertical);
    lift.Age = 60;
    StandOn(lift);
    VerticalLift(0);
    const double vy = -32.0 / 15.0 * std::sin(1.0);
    EXPECT_NEAR(lift.Y, 192 + vy, 1e-4);
    EXPECT_NEAR(Player.Y, 160 + vy, 1e-4);
}

// A player on the ground (y 288, feet at 320) can't move down, so the descending lift kills it as
// crushed vertically.
TEST_F(Lifts, AVerticalLiftComingDownOnAPlayerOnTheGroundCrushesIt) {
    CMovableObject& lift = Make(8, 2, ObjLiftVertical);
    lift.Age = 240; // on its way down
    lift.Y = 276;   // its bottom at the top of the player's head
    Player.X = 80;
    Player.Y = 288;
    VerticalLift(0);
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(Player.DeathCause, CrushedVertically);
}

TEST_F(Lifts, CircleLiftsStartInOppositeDirectionsAndCarryTheirRider) {
    const int kinds[] = {ObjLiftCircleA, ObjLiftCircleB};
    // A freshly made lift has Age 0. Lift A moves up 32/15 (about 2.133 pixels) on its first step,
    // and lift B moves down by the same amount.
    const double sign[] = {-1.0, 1.0};
    for (int i = 0; i < 2; ++i) {
        // Clearing the slot keeps the second lift from taking over the first one's fields.
        MapObjects[0] = CMovableObject{};
        CMovableObject& lift = Make(6, 2, kinds[i]);
        StandOn(lift);
        if (kinds[i] == ObjLiftCircleA)
            CircleLiftA(0);
        else
            CircleLiftB(0);
        EXPECT_NEAR(lift.Y, 192 + sign[i] * 32.0 / 15.0, 1e-4);
        EXPECT_NEAR(Player.Y + 32, lift.Y, 1e-4) << kinds[i];
    }
}

TEST_F(Lifts, AFallingLiftDropsWithItsRiderUntilItLands) {
    CMovableObject& lift = Make(5, 2, ObjLiftFalling);
    StandOn(lift);
    FallingLift(0);
    // A rider on the lift starts its fall (State 1) on the first call.
    EXPECT_EQ(lift.State, 1);
    for (int i = 0; i < 40; ++i) FallingLift(0);
    EXPECT_GT(lift.Y, 160);
    EXPECT_DOUBLE_EQ(Player.Y + 32, lift.Y);
    for (int i = 0; i < 200; ++i) FallingLift(0);
    // Resting on the ground (the rider keeps asking it to fall, and the ground stops it again).
    const double rest = lift.Y;
    FallingLift(0);
    EXPECT_EQ(lift.Y, rest);
    // After landing, its bottom sits at the floor's top (y 320), FallTime is back to 0, and the
    // object turns ObjectFreeMoving.
    EXPECT_EQ(lift.FallTime, 0);
    EXPECT_EQ(lift.HitRect().bottom, 320);
    EXPECT_EQ(lift.Active, ObjectFreeMoving);
}

TEST_F(Lifts, AFallingLiftLeavesTheStageThroughAPit) {
    // Removing the floor row opens a pit. The fall is started by setting State by hand while the
    // player stands away at x 500.
    for (int c = 0; c < 10; ++c) SetCell(10, c, CellEmpty);
    CMovableObject& lift = Make(5, 2, ObjLiftFalling);
    lift.State = 1;
    Player.X = 500;
    // The loop stops as soon as Active turns 0, so the test doesn't rely on using all 400 calls.
    for (int i = 0; i < 400 && lift.Active; ++i) FallingLift(0);
    EXPECT_EQ(lift.Active, ObjectFree);
}

TEST_F(Lifts, TheDelayedLiftNeedsSixtyFramesInARow) {
    CMovableObject& lift = Make(5, 2, ObjLiftFallingDelayed);
    StandOn(lift);
    // The single frame without a rider at call 31 restarts the count, otherwise 30 + 60 riding
    // frames would already have been enough.
    for (int i = 0; i < 30; ++i) FallingLiftDelayed(0);
    Player.X = 500; // one frame off
    FallingLiftDelayed(0);
    StandOn(lift);
    for (int i = 0; i < 60; ++i) FallingLiftDelayed(0);
    EXPECT_EQ(lift.State, 0);
    // The 61st call in a row with a rider is the one that switches the lift to State 1.
    FallingLiftDelayed(0);
    EXPECT_EQ(lift.State, 1);
}

TEST_F(Lifts, TheCrusherWaitsFallsAtMostFiveCellsAndRisesHome) {
    for (int c = 0; c < 10; ++c) SetCell(10, c, CellEmpty); // a pit under it
    // Row 2, column 3 puts the crusher at x 96, y 64. The player at x 150 is close sideways, and y
    // 0 keeps it clear below.
    CMovableObject& crusher = Make(2, 3, ObjCrusher);
    Player.X = 150; // near, but high above it
    Player.Y = 0;
    for (int i = 0; i < 29; ++i) CrusherBlock(0);
    EXPECT_EQ(crusher.State, 0);
    CrusherBlock(0);
    EXPECT_EQ(crusher.State, 1);
    // The highest Y is tracked because the crusher switches to State 2 on reaching its lowest
    // point.
    double lowest = crusher.Y;
    for (int i = 0; i < 60 && crusher.State == 1; ++i) {
        CrusherBlock(0);
        lowest = std::max(lowest, crusher.Y);
    }
    EXPECT_EQ(crusher.State, 2);
    // 7 * 32 = 224 = 64 + 5 * 32. With the pit below, nothing else stops the drop, so the
    // five-cell limit is what ends it.
    EXPECT_EQ(lowest, 7 * 32);
    for (int i = 0; i < 200 && crusher.State == 2; ++i) CrusherBlock(0);
    EXPECT_EQ(crusher.State, 0);
    EXPECT_EQ(crusher.Y, 64);
}

TEST_F(Lifts, TheCrusherSqueezesAPlayerOnTheGroundUnderIt) {
    Make(5, 2, ObjCrusher);
    Player.X = 96;
    Player.Y = 288;
    // The player stands on the floor under the crusher (x 96 against the crusher's 64 to 96 column
    // span, feet at 320). The loop ends at the first call that kills it.
    for (int i = 0; i < 120 && Player.Hp > 0; ++i) CrusherBlock(0);
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(Player.DeathCause, CrushedVertically);
}

TEST_F(Lifts, AStandingPlayerRidesTheCrusher) {
    CMovableObject& crusher = Make(5, 2, ObjCrusher);
    // With Timer set to 0 and the player on top, one call leaves the feet on the crusher's top and
    // no damage done.
    crusher.Timer = 0;
    StandOn(crusher);
    CrusherBlock(0);
    EXPECT_EQ(Player.Y + 32, crusher.Y);
    EXPECT_EQ(Player.Hp, 3);
}

// The launch height after a Z press on frame `pressFrame` after the landing (-1: no key).
int SpringLaunch(int pressFrame) {
    MapObjects[0] = CMovableObject{};
    // Row 9, column 3 puts the spring at x 96, y 288. Feet at 290 and VY 2 mean the player is
    // falling onto it, so the first call lands it.
    EXPECT_EQ(InitMapObject(0, 9, 3, ObjSpringBoard), 1);
    Player.X = 96;
    Player.Y = 288 + 2 - 32; // feet two pixels into the cell
    Player.VY = 2;
    Player.JumpHeight = 0;
    Player.JumpTime = 5;
    // Call 0 is the landing, so pressFrame counts calls from it. The loop ends when State returns
    // to 0, which means the launch has happened.
    for (int k = 0; k <= SpringFrames; ++k) {
        ResetKeyStates();
        if (k == pressFrame) KeyStates[KeyZ] = KeyPressed;
        SpringBoard(0);
        if (MapObjects[0].State == 0) break;
    }
    ResetKeyStates();
    // Each launch leaves JumpTime at 1 and gives control back (Control 1), whatever the height.
    EXPECT_EQ(Player.JumpTime, 1);
    EXPECT_EQ(Player.Control, 1);
    return Player.JumpHeight;
}

TEST_F(Lifts, TheSpringLaunchesByWhenJumpIsPressed) {
    struct Case {
        int press;
        int height;
    };
    const Case cases[] = {
        {.press = 0, .height = SpringJumpHeight},     {.press = 3, .height = SpringJumpHeight},
        {.press = 4, .height = SpringHighJumpHeight}, {.press = 10, .height = SpringHighJumpHeight},
        {.press = 11, .height = SpringJumpHeight},    {.press = -1, .height = SpringAutoHeight}};
    for (const Case& c : cases) EXPECT_EQ(SpringLaunch(c.press), c.height) << "press " << c.press;
}

TEST_F(Lifts, TheSpringHoldsThePlayerOnItsSinkingTop) {
    CMovableObject& spring = Make(9, 3, ObjSpringBoard);
    Player.X = 96;
    Player.Y = 288 + 2 - 32;
    Player.VY = 2;
    SpringBoard(0);
    EXPECT_EQ(spring.State, 1);
    EXPECT_EQ(Player.Control, -1);
    for (int i = 0; i < 7; ++i) SpringBoard(0);
    // After seven more calls the top has sunk 16 pixels, with the feet at 304 instead of 288.
    EXPECT_EQ(Player.Y + 32, 288 + 16);
    EXPECT_EQ(spring.SpriteCells[0].Image, 9);
    // A player rising through it does not land.
    MapObjects[0] = CMovableObject{};
    Make(9, 3, ObjSpringBoard);
    Player.Control = 1;
    // An upward VY means the player is moving up through the spring, so the spring stays in State
    // 0.
    Player.VY = -2;
    SpringBoard(0);
    EXPECT_EQ(MapObjects[0].State, 0);
}

} // namespace
