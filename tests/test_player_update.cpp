// The player's frame as a whole: pause, the control schemes, and the bounds of the stage and the
// screen with the crush against a wall.
#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "player_fixture.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Floor along row 20 (top 640) of a stage two screens wide.
void FlatStage() {
    // Sixty columns of 32 pixels give the 1920-pixel width that the stage clamp in
    // FollowStageHoldsThePlayerInsideItsWidth works against; the trailing 2 and 1 are passed as
    // they stand.
    SetUpWorldMap(R"(
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
############################################################
)",
                  2, 1);
}

// Every test starts with the runner character loaded and the flat stage built. Tests that change
// the map or the stage rebuild it per case, because those changes stay in shared globals.
class PlayerUpdate : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadFixtureCharacter("char_runner.txt");
        FlatStage();
    }
};

// Pressing S pauses within the same frame, so RIGHT and Z held with it change nothing.
TEST_F(PlayerUpdate, PauseLeavesThePlayerExactlyAsItWas) {
    // The third argument marks the player as placed in the air; Y becomes the bottom 500 less the
    // 32-pixel box, 468.
    PlaceFixturePlayer(300, 500, 1);
    Player.VY = 3.25;
    Player.VX = 1.5;
    Player.JumpTime = 7;
    Player.Control = -1;
    PlayerFrame({KeyS, KeyArrowRight, KeyZ});
    EXPECT_EQ(GameState.Paused, 1);
    EXPECT_DOUBLE_EQ(Player.X, 300.0);
    // Y still 468 means not even gravity ran during the paused frame.
    EXPECT_DOUBLE_EQ(Player.Y, 468.0);
    EXPECT_DOUBLE_EQ(Player.VY, 3.25);
    EXPECT_DOUBLE_EQ(Player.VX, 1.5);
    EXPECT_EQ(Player.JumpTime, 7);
    EXPECT_EQ(Player.Control, -1);
    // GameState is shared by the tests that follow, so the pause flag is cleared by hand.
    GameState.Paused = 0;
}

// Ten frames of RIGHT from mid-air: schemes 0 and 1 fall and steer, 2 flies at Vr = 6 pixels a
// frame without gravity, 3 and 4 stay put.
TEST_F(PlayerUpdate, ControlSchemes) {
    struct Case {
        int mode;
        bool moves;
        bool falls;
        // A dx of -1 marks schemes whose distance isn't checked, only its sign (see the dx >= 0
        // test below).
        double dx;
    } cases[] = {{.mode = 0, .moves = true, .falls = true, .dx = -1},
                 {.mode = 1, .moves = true, .falls = true, .dx = -1},
                 {.mode = 2, .moves = true, .falls = false, .dx = 60},
                 {.mode = 3, .moves = false, .falls = false, .dx = 0},
                 {.mode = 4, .moves = false, .falls = false, .dx = 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FlatStage();
        Characters[0].ActionMode = c.mode;
        PlaceFixturePlayer(300, 400, 1);
        // For scheme 2 the expected dx of 60 is 10 frames at 6 pixels.
        PlayerFrames(10, {KeyArrowRight});
        // 368 is the placed Y (bottom 400 less 32), so dy is the total fall over the ten frames.
        const double dx = Player.X - 300, dy = Player.Y - 368;
        EXPECT_EQ(dx > 0, c.moves);
        EXPECT_EQ(dy > 0, c.falls);
        if (c.dx >= 0) {
            EXPECT_DOUBLE_EQ(dx, c.dx);
        }
        // Schemes that don't fall must not drift either way: dy is exactly zero.
        if (!c.falls) {
            EXPECT_DOUBLE_EQ(dy, 0.0);
        }
        // A jump press: only the walking schemes jump from the ground.
        FlatStage();
        PlaceFixturePlayer(300, 640);
        PlayerFrame({KeyZ});
        // Only modes 0 and 1 start a jump; the rest keep JumpHeight at 0.
        EXPECT_EQ(Player.JumpHeight > 0, c.mode <= 1);
    }
}

// The clamps keep X 8 pixels past the left edge and 24 short of the right one: -20 becomes -8,
// 1910 becomes 1896. VX is zeroed at the right clamp.
TEST_F(PlayerUpdate, FollowStageHoldsThePlayerInsideItsWidth) {
    PlaceFixturePlayer(-20, 640);
    PlayerFrame();
    EXPECT_DOUBLE_EQ(Player.X, -8.0);
    PlaceFixturePlayer(1920 - 10, 640);
    PlayerFrame();
    EXPECT_DOUBLE_EQ(Player.X, 1920.0 - 24);
    EXPECT_DOUBLE_EQ(Player.VX, 0.0);
}

// A locked screen (or a forced scroll) pushes the player back inside; a wall behind the push
// crushes it, but a player already dying is neither pushed nor crushed.
TEST_F(PlayerUpdate, ScreenEdgePushesAndCrushes) {
    struct Case {
        int scrollMode;
        int lock;
        bool wall;
        int hp;
        double expectX;
        int expectCause;
    } cases[] = {
        {.scrollMode = 1, .lock = 1, .wall = false, .hp = 3, .expectX = 192, .expectCause = 0},
        {.scrollMode = 1, .lock = 1, .wall = true, .hp = 3, .expectX = 192, .expectCause = 2},
        // The forced scroll moved on 1 first
        {.scrollMode = 2, .lock = 0, .wall = true, .hp = 3, .expectX = 193, .expectCause = 2},
        {.scrollMode = 1, .lock = 1, .wall = true, .hp = 0, .expectX = 150, .expectCause = 0},
    };
    // Each case rebuilds the map, so a wall from one case never reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scrollMode << c.lock << c.wall << c.hp);
        FlatStage();
        if (c.wall) {
            // Column 6 spans x 192..223, right where the push from ScrollX 200 leaves the player.
            for (int r = 0; r < 20; ++r) SetCell(r, 6, CellSolid); // x 192..223
        }
        Stages[WorldTestStage].ScrollMode = c.scrollMode;
        PlaceFixturePlayer(150, 640);
        GameState.BattleLock = c.lock;
        // X 192 after the push is 8 below ScrollX, the same 8 as the left stage clamp's -8.
        ScrollX = 200;
        Player.Hp = c.hp;
        // In the forced-scroll case the scroll moves on by 1 within this frame, so the push lands
        // at 193.
        PlayerFrame();
        EXPECT_DOUBLE_EQ(Player.X, c.expectX);
        EXPECT_EQ(Player.DeathCause, c.expectCause);
        // Hp drops to 0 only in the crush cases (cause 2); the push alone and the dying player
        // keep their Hp.
        EXPECT_EQ(Player.Hp, c.expectCause == 2 ? 0 : c.hp);
    }
    // Scroll mode and battle lock are shared globals, so they are put back once the cases end.
    Stages[WorldTestStage].ScrollMode = 1;
    GameState.BattleLock = 0;
}

// What a running action allows: walking (1 turn only, -1 neither) and the air steering class.
TEST_F(PlayerUpdate, RunningActionsLockWalkingAndSteering) {
    // Slot 0 maps to NormalAction0 and slots 4..6 to EquipedItem1..3. The same kind can lock
    // differently by slot or state: kind 7 in slot 0 gives walkLock 1, in slot 4 gives 0. Kind 14
    // in state 1 gives 1, in state 2 gives -1.
    struct Case {
        int slot;
        int kind;
        int state;
        int walkLock;
        int airClass;
    } cases[] = {
        {.slot = 0, .kind = 1, .state = 1, .walkLock = 1, .airClass = 2},
        {.slot = 4, .kind = 12, .state = 3, .walkLock = 1, .airClass = 2},
        {.slot = 0, .kind = 14, .state = 1, .walkLock = 1, .airClass = -1},
        {.slot = 5, .kind = 14, .state = 2, .walkLock = -1, .airClass = -1},
        {.slot = 6, .kind = 13, .state = 1, .walkLock = -1, .airClass = 4},
        {.slot = 0, .kind = 3, .state = 4, .walkLock = 1, .airClass = 3},
        {.slot = 0, .kind = 22, .state = 8, .walkLock = -1, .airClass = 3},
        {.slot = 0, .kind = 7, .state = 1, .walkLock = 1, .airClass = 0},
        {.slot = 4, .kind = 7, .state = 1, .walkLock = 0, .airClass = 0},
        {.slot = 1, .kind = 0, .state = 1, .walkLock = -1, .airClass = 0},
        {.slot = 4, .kind = 23, .state = 1, .walkLock = 0, .airClass = -1},
        {.slot = 0, .kind = 0, .state = 0, .walkLock = 0, .airClass = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << "/" << c.kind << "/" << c.state);
        PlaceFixturePlayer(300, 640);
        CharacterInfo& ch = Characters[0];
        // All four action fields and every SlotState are cleared, so the one configured slot alone
        // decides the result.
        ch.NormalAction0 = ch.EquipedItem1 = ch.EquipedItem2 = ch.EquipedItem3 = 0;
        if (c.slot == 0) ch.NormalAction0 = c.kind;
        if (c.slot == 4) ch.EquipedItem1 = c.kind;
        if (c.slot == 5) ch.EquipedItem2 = c.kind;
        if (c.slot == 6) ch.EquipedItem3 = c.kind;
        for (int32_t& st : Player.SlotState) st = 0;
        Player.SlotState[c.slot] = c.state;
        // Both getters are read straight off the state set up here, with no frame run.
        EXPECT_EQ(Player.GetWalkLock(), c.walkLock);
        EXPECT_EQ(Player.GetAirControlClass(), c.airClass);
    }
}

// A sword, lightning or punch combo in progress refuses the jump; a beam only from 30 to 90
// frames after it began.
TEST_F(PlayerUpdate, RunningActionsRefuseTheJump) {
    // since is the number of frames between ActionTime and the current FrameCount.
    struct Case {
        int kind;
        int state;
        int since;
        bool jumps;
    } cases[] = {{.kind = 3, .state = 1, .since = 0, .jumps = false},
                 {.kind = 16, .state = 2, .since = 0, .jumps = false},
                 {.kind = 22, .state = 1, .since = 0, .jumps = false},
                 {.kind = 13, .state = 1, .since = 29, .jumps = true},
                 {.kind = 13, .state = 1, .since = 30, .jumps = false},
                 {.kind = 13, .state = 1, .since = 90, .jumps = false},
                 {.kind = 13, .state = 1, .since = 91, .jumps = true},
                 {.kind = 14, .state = 1, .since = 0, .jumps = true},
                 {.kind = 14, .state = 2, .since = 0, .jumps = false},
                 {.kind = 1, .state = 1, .since = 0, .jumps = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.state << "/" << c.since);
        FlatStage();
        Characters[0].NormalAction0 = c.kind;
        PlaceFixturePlayer(300, 640);
        Player.SlotState[0] = c.state;
        // Setting ActionTime back by since makes FrameCount - ActionTime equal since in the
        // checked frame.
        Player.ActionTime = GameState.FrameCount - c.since;
        PlayerFrame({KeyZ});
        // A refused jump leaves the player grounded, so Airborne == 1 is the jump signal.
        EXPECT_EQ(Player.Airborne == 1, c.jumps);
    }
}

// ResetWorld leaves no floor, so only the stage's top edge can stop the rise.
TEST_F(PlayerUpdate, TheStageTopIsACeiling) {
    ResetWorld();
    // Bottom 0 puts the box at Y -32, wholly above the stage top, with a jump of 78 under way.
    PlaceFixturePlayer(300, 0, 1);
    Player.JumpHeight = 78;
    PlayerFrame();
    // The ceiling holds Y at -32 instead of letting the jump lift it further.
    EXPECT_DOUBLE_EQ(Player.Y, -32.0);
    // Hitting the ceiling cancels the jump: JumpHeight and JumpTime both go back to 0.
    EXPECT_EQ(Player.JumpHeight, 0);
    EXPECT_EQ(Player.JumpTime, 0);
}

} // namespace
