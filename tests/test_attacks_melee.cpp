// The sword, the punch combo, the uppercut and the quake tackle: what one blow does to enemies and
// bosses by the character's powers, the combo's chain windows, the once-per-jump uppercut, the
// tackle's quake at both ends of the stage, and walkers struck down on a small stage.
#include <gtest/gtest.h>

#include "attack_fixture.h"
#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actors.h"
#include "world/cells.h"

#include <initializer_list>

namespace {

// A value of -1 leaves the character's power unset, so the action kind's own default applies; Lost
// is the expected damage.
struct DamageCase {
    const char* Name;
    int Kind;
    int Power = -1;
    int PowerToBoss = -1;
    bool Boss = false;
    int Lost;
};

// One press (UP with X for the uppercut), then 40 frames of the player alone: the still target
// loses what one blow gives.
int HpLostToOneBlow(const DamageCase& c) {
    SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    Characters[0].Power[SlotNormal] = c.Power;
    Characters[0].PowerToBoss[SlotNormal] = c.PowerToBoss;
    // BattleLock 1 puts a boss target inside its fight, so blows can hurt it.
    GameState.BattleLock = 1;
    // The target stands 24 pixels ahead with 50 points, and HpLostToOneBlow returns 50 minus what
    // is left.
    const int target = PlaceTarget(c.Boss ? EnemyKindBoss1 : EnemyKindWalker, 300 + 24, FloorY - 32, 50);
    EXPECT_GE(target, 0);
    if (c.Kind == ActionUppercut)
        PlayerFrame({KeyArrowUp, KeyX});
    else
        PlayerFrame({KeyX});
    PlayerFrames(40);
    return 50 - Enemies[target].Hp;
}

// Only entries with Mode 1 are counted, which separates the crash's quake from the quake-area
// entry the dash itself holds.
int ActiveQuakes() {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0 && s.Hp == ProjectileQuakeArea && s.Mode == 1) ++n;
    return n;
}

} // namespace

TEST(AttackMelee, OneBlowTakesThePowerOrTheKindsDefault) {
    const DamageCase cases[] = {
        {.Name = "sword, default", .Kind = ActionSword, .Lost = 12},
        {.Name = "sword, power 0", .Kind = ActionSword, .Power = 0, .Lost = 0},
        {.Name = "sword, power 5", .Kind = ActionSword, .Power = 5, .Lost = 5},
        {.Name = "sword, boss has no default", .Kind = ActionSword, .Boss = true, .Lost = 0},
        {.Name = "sword, boss power 4", .Kind = ActionSword, .PowerToBoss = 4, .Boss = true, .Lost = 4},
        {.Name = "first punch, default", .Kind = ActionPunchKick, .Lost = 4},
        {.Name = "first punch, power 0", .Kind = ActionPunchKick, .Power = 0, .Lost = 0},
        {.Name = "first punch, boss default", .Kind = ActionPunchKick, .Boss = true, .Lost = 2},
        {.Name = "uppercut, default", .Kind = ActionUppercut, .Lost = 15},
        {.Name = "uppercut, power 7", .Kind = ActionUppercut, .Power = 7, .Lost = 7},
        {.Name = "uppercut, boss default", .Kind = ActionUppercut, .Boss = true, .Lost = 3},
        {.Name = "uppercut, boss power 0", .Kind = ActionUppercut, .PowerToBoss = 0, .Boss = true, .Lost = 0},
        {.Name = "tackle dash, default", .Kind = ActionQuakeTackle, .Lost = 15},
        {.Name = "tackle dash, power 2", .Kind = ActionQuakeTackle, .Power = 2, .Lost = 2},
        {.Name = "tackle dash, boss has no default", .Kind = ActionQuakeTackle, .Boss = true, .Lost = 0},
    };
    // Each case rebuilds the stage, so no state from one case reaches the next.
    for (const DamageCase& c : cases) EXPECT_EQ(HpLostToOneBlow(c), c.Lost) << c.Name;
}

TEST(AttackMelee, ASurvivorOfTheSlashIsPushedAndNotCutTwice) {
    SetUpAttackStage(FlatStage, ActionSword, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    const int target = PlaceTarget(EnemyKindWalker, 300 + 40, FloorY - 32, 1);
    EnemyStepFrame(); // its body comes with its first frame
    CEnemy& e = Enemies[target];
    e.Hp = 50;
    EnemyStageFrame({KeyX});
    // No damage lands during the ten frames after the press.
    for (int i = 0; i < 10; ++i) EnemyStageFrame();
    EXPECT_EQ(e.Hp, 50);
    const double before = e.X;
    EnemyStageFrame(); // e = 11: the first slash frame
    // On the eleventh frame the slash takes the default 12 (50 to 38) and pushes the walker at
    // least 9 pixels away.
    EXPECT_EQ(e.Hp, 38);
    EXPECT_GE(e.X, before + 9);
    EnemyStageFrames(30);
    // Thirty more frames leave 38, so the same slash never cuts the target a second time.
    EXPECT_EQ(e.Hp, 38);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

TEST(AttackMelee, TheSwordInTheAirThrustsDownUntilItLands) {
    SetUpAttackStage(FlatStage, ActionSword, ActionModeDirect);
    PlaceAttacker(300, FloorY - 96);
    Player.Airborne = 1;
    PlayerFrame({KeyX});
    // A press in the air starts state 3, the downward thrust, and that state lasts until landing.
    EXPECT_EQ(Player.SlotState[SlotNormal], 3);
    for (int f = 0; f < 60 && Player.Airborne; ++f) PlayerFrame();
    EXPECT_EQ(Player.Airborne, 0);
    PlayerFrame();
    // The state returns to 0 in the frame after landing.
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
}

struct ChainCase {
    const char* Name;
    int SecondPressAt; // frames after the first press
    int Phase;         // right after the second press
};

TEST(AttackMelee, TheSecondPunchChainsOnlyInItsWindow) {
    const ChainCase cases[] = {
        {.Name = "too early", .SecondPressAt = 14, .Phase = 2},
        {.Name = "window opens", .SecondPressAt = 15, .Phase = 3},
        {.Name = "closing frames", .SecondPressAt = 22, .Phase = 3},
        {.Name = "last frame", .SecondPressAt = 24, .Phase = 3},
        {.Name = "too late", .SecondPressAt = 25, .Phase = 0},
    };
    for (const ChainCase& c : cases) {
        SetUpAttackStage(FlatStage, ActionPunchKick, ActionModeDirect);
        PlaceAttacker(300, FloorY);
        PlayerFrame({KeyX});
        EXPECT_EQ(Player.SlotState[SlotNormal], 1) << c.Name;
        // SecondPressAt - 1 empty frames place the second press exactly SecondPressAt frames after
        // the first.
        PlayerFrames(c.SecondPressAt - 1);
        PlayerFrame({KeyX});
        EXPECT_EQ(Player.SlotState[SlotNormal], c.Phase) << c.Name;
    }
}

TEST(AttackMelee, ThePunchKickComboHitsOncePerPunchAndTenFramesWithTheKick) {
    SetUpAttackStage(FlatStage, ActionPunchKick, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    const int target = PlaceTarget(EnemyKindWalker, 300 + 24, FloorY - 32, 50);
    CEnemy& e = Enemies[target];
    PlayerFrame({KeyX});
    PlayerFrames(4);
    EXPECT_EQ(e.Hp, 50);
    PlayerFrame(); // e = 5: the first punch
    // The first punch lands on the fifth frame after the press and takes the default 4 points.
    EXPECT_EQ(e.Hp, 46);
    PlayerFrames(9);
    // The press 15 frames after the first one chains the second punch, which hits in that same
    // frame for another 4.
    PlayerFrame({KeyX}); // e = 15: the second punch, in the frame of the press
    EXPECT_EQ(Player.SlotState[SlotNormal], 3);
    EXPECT_EQ(e.Hp, 42);
    PlayerFrames(14);
    EXPECT_EQ(e.Hp, 42);
    // Another press 15 frames later starts the kick, state 4, which takes 4 more and leaves a
    // cooldown on the enemy.
    PlayerFrame({KeyX}); // the kick
    EXPECT_EQ(Player.SlotState[SlotNormal], 4);
    EXPECT_EQ(e.Hp, 38);
    EXPECT_GT(e.Cooldown, 0);
    // The kick's area stays live for ten frames: an enemy out of its cooldown is kicked again.
    e.Cooldown = 0;
    PlayerFrames(9);
    EXPECT_EQ(e.Hp, 34);
    // The kick frame plus nine more have used up its ten live frames, so clearing the cooldown
    // again brings no hit.
    e.Cooldown = 0;
    PlayerFrames(5);
    EXPECT_EQ(e.Hp, 34);
}

TEST(AttackMelee, AComboNeedsSixFramesAfterTheLastOneEndedAndAJumpCutsIt) {
    SetUpAttackStage(FlatStage, ActionPunchKick, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    PlayerFrame({KeyX});
    PlayerFrames(24);
    // With no second press the combo is in state 5 twenty-four frames after the press and returns
    // to 0 on the next frame.
    EXPECT_EQ(Player.SlotState[SlotNormal], 5);
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    PlayerFrames(4);
    PlayerFrame({KeyX}); // 5 frames after the end
    // A press five frames after the combo ended is refused; the one two frames later, six after
    // the end, starts a new combo.
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    PlayerFrame();
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 1);
    Player.Airborne = 1; // off a ledge
    Player.Y -= 64;
    PlayerFrame();
    // Going airborne resets the ground combo to 0 in the next frame.
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    PlayerFrame({KeyX}); // the air kick
    EXPECT_EQ(Player.SlotState[SlotNormal], 8);
    for (int f = 0; f < 60 && Player.Airborne; ++f) PlayerFrame();
    PlayerFrame();
    EXPECT_EQ(Player.SlotState[SlotNormal], 0); // landing ends the air kick
}

TEST(AttackMelee, TheUppercutLaunchesTheCharacterOncePerJump) {
    SetUpAttackStage(FlatStage, ActionUppercut, ActionModeDirect);
    PlaceAttacker(300, FloorY);
    PlayerFrame({KeyX}); // the direct scheme needs no UP for it
    PlayerFrames(6);
    EXPECT_EQ(Player.Airborne, 1);
    EXPECT_LT(Player.Y, FloorY - 32);
    // Six frames in, the character is rising in state 2 and is invincible.
    EXPECT_EQ(Player.SlotState[SlotNormal], 2);
    EXPECT_EQ(Player.Invincible, 1);
    PlayerFrames(40);
    ASSERT_EQ(Player.Airborne, 1);
    // After 40 more frames the character is still in the air, but the uppercut state has already
    // returned to 0.
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    PlayerFrame({KeyArrowUp, KeyX}); // not again before landing
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    for (int f = 0; f < 120 && Player.Airborne; ++f) PlayerFrame();
    PlayerFrame();
    PlayerFrame({KeyArrowUp, KeyX});
    // Once the character has landed, UP with X starts the uppercut again.
    EXPECT_EQ(Player.SlotState[SlotNormal], 1);
}

TEST(AttackMelee, ADashThatMeetsNoWallEndsWithoutAQuake) {
    SetUpAttackStage(FlatStage, ActionQuakeTackle, ActionModeDirect);
    PlaceAttacker(200, FloorY);
    PlayerFrame({KeyX});
    // The dash holds one quake-area entry from its press onward.
    EXPECT_EQ(PlayerShotsOfType(ProjectileQuakeArea), 1);
    PlayerFrames(39);
    // By the fortieth frame the player has moved 29 steps of 6 pixels, 174 in all.
    EXPECT_DOUBLE_EQ(Player.X, 200 + 29 * 6);
    PlayerFrames(25);
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    // Without a wall there is no crash, and the dash's quake-area entry is gone.
    EXPECT_EQ(PlayerShotsOfType(ProjectileQuakeArea), 0);
}

TEST(AttackMelee, ATackleWithoutAFreeShotEntryDoesNothing) {
    SetUpAttackStage(FlatStage, ActionQuakeTackle, ActionModeDirect);
    // The tackle would cost 10 gauge, but every shot entry is taken by a needle, leaving none
    // free.
    Characters[0].GaugeConsumption[SlotNormal] = 10;
    PlaceAttacker(200, FloorY);
    for (CPlayer::CFireball& s : Player.Shots) {
        s.Active = 1;
        s.Hp = ProjectileNeedle;
    }
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.SlotState[SlotNormal], 0);
    // The refused tackle charges nothing, and the gauge stays at 100.
    EXPECT_EQ(Player.Gauge[SlotNormal], 100);
}

struct QuakeCase {
    const char* Name;
    double PlayerX;
    int Facing;
    double ScrollStart;
    int ScreenW;
    double ScrollEnd;
};

// In a boss fight the camera stands still, so only the quake moves it.
TEST(AttackMelee, TheQuakeShakesTheCameraAndLeavesItOnTheStage) {
    const QuakeCase cases[] = {
        {.Name = "left end", .PlayerX = 40, .Facing = 0, .ScrollStart = 0, .ScreenW = 640, .ScrollEnd = 0},
        {.Name = "right end",
         .PlayerX = 880,
         .Facing = 1,
         .ScrollStart = 315,
         .ScreenW = 640,
         .ScrollEnd = 320},
        {.Name = "short of the right end",
         .PlayerX = 880,
         .Facing = 1,
         .ScrollStart = 300,
         .ScreenW = 640,
         .ScrollEnd = 300},
        {.Name = "stage narrower than the screen",
         .PlayerX = 880,
         .Facing = 1,
         .ScrollStart = 0,
         .ScreenW = 1024,
         .ScrollEnd = 0},
    };
    // ScreenWidth is shared global state, so it is saved here and restored after the cases.
    const int savedWidth = ScreenWidth;
    for (const QuakeCase& c : cases) {
        // clang-format off
        SetUpAttackStage({
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "#............................#",
            "##############################",
        }, ActionQuakeTackle, ActionModeDirect);
        // clang-format on
        ScreenWidth = c.ScreenW;
        // Walls stand at both ends of the stage, so the player dashes from near one end into that
        // end's wall.
        PlaceAttacker(c.PlayerX, FloorY, c.Facing);
        GameState.BattleLock = 1;
        ScrollX = c.ScrollStart;
        PlayerFrame({KeyX});
        int f = 0;
        // Frames are stepped for up to 40 frames until the crash creates the quake.
        while (ActiveQuakes() == 0 && f < 40) {
            PlayerFrame();
            ++f;
        }
        ASSERT_EQ(ActiveQuakes(), 1) << c.Name;
        EXPECT_DOUBLE_EQ(ScrollX, c.ScrollStart + 10) << c.Name; // the crash shakes at once
        PlayerFrames(3);
        EXPECT_DOUBLE_EQ(ScrollX, c.ScrollStart) << c.Name;
        PlayerFrames(40);
        EXPECT_EQ(ActiveQuakes(), 0) << c.Name;
        // 30 cells of 32 pixels make a stage 960 wide, so a 640 screen can scroll to 320: from 315
        // the camera ends at 320, from 300 it returns to 300, and a 1024 screen stays at 0.
        EXPECT_DOUBLE_EQ(ScrollX, c.ScrollEnd) << c.Name;
    }
    ScreenWidth = savedWidth;
}

TEST(AttackMelee, TheQuakeHurtsEveryEnemyInReachWhateverThePower) {
    // clang-format off
    SetUpAttackStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..........#...................",
        "##############################",
    }, ActionQuakeTackle, ActionModeDirect);
    // clang-format on
    Characters[0].Power[SlotNormal] = 1;
    // The player at x = 260 dashes into the wall cell in column 10, at x = 320.
    PlaceAttacker(260, FloorY);
    const int near = PlaceTarget(EnemyKindWalker, 400, FloorY - 32, 50);
    const int far = PlaceTarget(EnemyKindWalker, 600, FloorY - 32, 50);
    PlayerFrame({KeyX});
    PlayerFrames(60);
    // Even with Power 1 the walker at 400 loses 5 points to the quake, while the walker at 600
    // lies out of its reach.
    EXPECT_EQ(Enemies[near].Hp, 45);
    EXPECT_EQ(Enemies[far].Hp, 50);
}

struct KillCase {
    const char* Name;
    int Kind;
    std::initializer_list<int> Keys;
    // Keys holds the buttons pressed together on each press frame.
    int Col; // of the walker; the player stands in column 10
};

TEST(AttackMelee, EachBlowStrikesDownAWalkerInFront) {
    const KillCase cases[] = {
        {.Name = "sword", .Kind = ActionSword, .Keys = {KeyX}, .Col = 12},
        {.Name = "punch combo", .Kind = ActionPunchKick, .Keys = {KeyX}, .Col = 12},
        {.Name = "uppercut", .Kind = ActionUppercut, .Keys = {KeyArrowUp, KeyX}, .Col = 11},
        {.Name = "quake tackle", .Kind = ActionQuakeTackle, .Keys = {KeyX}, .Col = 12},
    };
    for (const KillCase& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        PlaceAttacker(320, FloorY);
        // The walker spawns in row 6; for the uppercut it stands one column closer, in column 11.
        const int target = SpawnTestEnemy(EnemyKindWalker, 6, c.Col);
        ASSERT_GE(target, 0) << c.Name;
        for (int f = 0; f < 200 && Enemies[target].Alive; ++f) {
            // The keys are pressed every eighth frame until the walker dies or 200 frames pass.
            if (f % 8 == 0)
                EnemyStageFrame(c.Keys);
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << c.Name;
        // Every blow must leave the walker with DeathMode -1.
        EXPECT_EQ(Enemies[target].DeathMode, -1) << c.Name;
        EXPECT_EQ(GameState.Score, 100) << c.Name;
        EXPECT_EQ(Player.Hp, 3) << c.Name;
    }
}
