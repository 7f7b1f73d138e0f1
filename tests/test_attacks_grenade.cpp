// The grenade: thrown by a slot or by the gear, lobbed in flattening bounces, flown straight or
// swung out; the growing blast, what it does to enemies and bosses, and the gear's ammunition.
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
#include "world/actors.h"
#include "world/cells.h"

#include <initializer_list>

namespace {

// Frames until the grenade no longer flies (its timer turned to the blast) or is gone.
int FramesUntilBlast(int limit) {
    for (int f = 1; f <= limit; ++f) {
        PlayerFrame();
        if (Player.Grenade.Active == 0 || Player.Grenade.Timer < 0) return f;
    }
    return -1;
}

} // namespace

// Each frame after the throw must move the grenade further right, so its bounces never turn it
// back.
TEST(AttackGrenade, ALobbedGrenadeBouncesTwiceAndExplodesAtItsThirdLanding) {
    SetUpAttackStage(FlatStage, ActionGrenade1, ActionModeDirect);
    PlaceAttacker(100, FloorY);
    PlayerFrame({KeyX});
    const CPlayer::CGrenade& g = Player.Grenade;
    ASSERT_EQ(g.Active, 1);
    EXPECT_EQ(g.Type, GrenadeLob);
    int bounces = 0;
    double lastX = g.X;
    // The loop ends once Timer turns negative, and bounces is copied only while Timer is still at
    // least 0, so it holds the count from before the landing that set the grenade off.
    for (int f = 0; f < 120 && g.Timer >= 0; ++f) {
        PlayerFrame();
        EXPECT_GT(g.X, lastX) << f;
        lastX = g.X;
        if (g.Timer >= 0) bounces = g.Bounces;
    }
    // Two bounces happen in flight; the third landing raises Bounces to 3, sets Timer to -1 and
    // opens the blast at radius 8.
    EXPECT_EQ(bounces, 2);
    EXPECT_EQ(g.Bounces, 3);
    EXPECT_EQ(g.Timer, -1);
    EXPECT_EQ(g.BlastRadius, 8);
}

// Four solid cells in row 5 make a short ledge over an empty stage, so the lobbed grenade drops
// past the ledge's end and never meets ground.
TEST(AttackGrenade, AGrenadeThatNeverLandsExplodesFiftyFiveFramesAfterTheThrow) {
    // clang-format off
    SetUpAttackStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "####..........................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
    }, ActionGrenade1, ActionModeDirect);
    // clang-format on
    PlaceAttacker(96, 5 * 32);
    PlayerFrame({KeyX});
    // The throw frame plus the 54 frames counted here make the fifty-five frames in the test's
    // name, and Bounces stays 0 because nothing was hit.
    EXPECT_EQ(FramesUntilBlast(80), 54);
    EXPECT_EQ(Player.Grenade.Bounces, 0);
}

TEST(AttackGrenade, TheBlastGrowsForNineteenFramesAndHoldsForTwenty) {
    SetUpAttackStage(FlatStage, ActionGrenade3, ActionModeDirect);
    // A wall in column 6 stands in the straight grenade's path from x = 100, so it goes off well
    // within 30 frames.
    for (int row = 3; row < 7; ++row) SetCell(row, 6, CellSolid);
    PlaceAttacker(100, FloorY);
    PlayerFrame({KeyX});
    ASSERT_GT(FramesUntilBlast(30), 0);
    const CPlayer::CGrenade& g = Player.Grenade;
    const double x = g.X;
    for (int i = 0; i < 19; ++i) {
        PlayerFrame();
        // The radius grows by 5 each frame, from 13 up to 13 + 5 * 18 = 103 on the nineteenth
        // frame.
        EXPECT_EQ(g.BlastRadius, 13 + 5 * i) << i;
    }
    for (int i = 0; i < 20; ++i) {
        PlayerFrame();
        // The next step reaches 108, and the radius stays there with the grenade still active for
        // twenty frames.
        EXPECT_EQ(g.BlastRadius, 108) << i;
        EXPECT_EQ(g.Active, 1) << i;
    }
    EXPECT_DOUBLE_EQ(g.X, x); // the blast stands where it went off
    PlayerFrame();
    EXPECT_EQ(g.Active, 0);
}

TEST(AttackGrenade, AGrenadeThrownAtAnAdjacentWallExplodesInTheFrameOfTheThrow) {
    SetUpAttackStage(FlatStage, ActionGrenade3, ActionModeDirect);
    // Column 4 begins at x = 128, right in front of the attacker at x = 100.
    for (int row = 3; row < 7; ++row) SetCell(row, 4, CellSolid);
    PlaceAttacker(100, FloorY);
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.Grenade.Active, 1);
    // Timer is already -1 after the throw frame, so the blast starts without any frame of flight.
    EXPECT_EQ(Player.Grenade.Timer, -1);
}

TEST(AttackGrenade, AStraightGrenadeLeavingTheScreenVanishesWithoutABlast) {
    SetUpAttackStage(FlatStage, ActionGrenade3, ActionModeDirect);
    // Starting at x = 500 leaves only a short straight path before the screen's right edge.
    PlaceAttacker(500, FloorY);
    PlayerFrame({KeyX});
    int f = 0;
    while (Player.Grenade.Active && Player.Grenade.Timer == 0 && f < 100) {
        PlayerFrame();
        ++f;
    }
    EXPECT_EQ(Player.Grenade.Active, 0);
    // Timer is still 0 when the grenade disappears, so no blast ever started.
    EXPECT_EQ(Player.Grenade.Timer, 0);
}

TEST(AttackGrenade, AnEnemyInTheBlastLosesAPointEveryFrameItStaysThere) {
    SetUpAttackStage(FlatStage, ActionGrenade3, ActionModeDirect);
    PlaceAttacker(100, FloorY);
    const int target = PlaceTarget(EnemyKindWalker, 220, FloorY - 32, 100);
    PlayerFrame({KeyX});
    ASSERT_GT(FramesUntilBlast(30), 0);
    const int afterContact = Enemies[target].Hp;
    // 99 of 100: the contact that set the grenade off costs one point.
    EXPECT_EQ(afterContact, 99); // the touch that set it off
    PlayerFrames(39);
    // The 39 frames inside the blast cost one point each.
    EXPECT_EQ(Enemies[target].Hp, 99 - 39);
}

TEST(AttackGrenade, ABossIsHurtOnlyByTheFullBlastOfItsFightEvenStruckDeadCentre) {
    for (bool fight : {true, false}) {
        SetUpAttackStage(FlatStage, ActionGrenade3, ActionModeDirect);
        PlaceAttacker(100, FloorY);
        GameState.BattleLock = fight ? 1 : 0;
        // A box far larger than the full blast around the point where the grenade goes off.
        const int boss = PlaceTarget(EnemyKindBoss1, 200, FloorY - 32, 50);
        // The box runs from -150 to 182 on both axes around the boss, so the throw is inside it at
        // once.
        Enemies[boss].SetHitRect(-150, 182, -150, 182);
        PlayerFrame({KeyX});
        EXPECT_EQ(Player.Grenade.Timer, -1); // set off at once inside the box
        PlayerFrames(45);
        EXPECT_EQ(Player.Grenade.Active, 0);
        // Inside its fight the boss loses 10 of its 50 points; with BattleLock 0 the same blast
        // leaves it untouched.
        EXPECT_EQ(Enemies[boss].Hp, fight ? 40 : 50) << fight;
    }
}

TEST(AttackGrenade, TheSwingReachesOutAndHitsEveryFifthFrame) {
    SetUpAttackStage(FlatStage, ActionGrenade2, ActionModeDirect);
    PlaceAttacker(100, FloorY);
    const int target = PlaceTarget(EnemyKindWalker, 200, FloorY - 32, 100);
    // 300 is a multiple of 5, which lines the swing's hits up with the check below.
    GameState.FrameCount = 300;
    PlayerFrame({KeyX});
    const CPlayer::CGrenade& g = Player.Grenade;
    EXPECT_EQ(g.Type, GrenadeSwing);
    EXPECT_EQ(g.Timer, 10);
    int hits = 0;
    int last = 100;
    int frames = 1;
    while (g.Active && frames < 200) {
        PlayerFrame();
        ++frames;
        if (Enemies[target].Hp != last) {
            EXPECT_EQ(last - Enemies[target].Hp, 4);
            // Every hit costs 4 points, and FrameCount - 1 is always a multiple of 5 when the loss
            // shows.
            EXPECT_EQ((GameState.FrameCount - 1) % 5, 0);
            last = Enemies[target].Hp;
            ++hits;
        }
    }
    EXPECT_EQ(frames, 36 + 60 + 1); // out in 36 frames, the near end follows in 60
    EXPECT_GT(hits, 3);
}

TEST(AttackGrenade, TheGearThrowsOnCSpendsAmmunitionAndGoesAfterTheLastBlast) {
    SetUpAttackStage(FlatStage, ActionNone, ActionModeDirect);
    // No slot action is set, so any grenade comes only from the gear, thrown straight at the wall
    // in column 8.
    Characters[0].Grenade = GrenadeStraight;
    for (int row = 3; row < 7; ++row) SetCell(row, 8, CellSolid);
    PlaceAttacker(100, FloorY);
    Player.Gear[GearGrenade] = GearOwned;
    // Hp holds the gear's ammunition, here one round, which the throw on C spends.
    Player.Grenade.Hp = 1;
    PlayerFrame({KeyX});
    EXPECT_EQ(Player.Grenade.Active, 0); // X is not the gear's key here
    PlayerFrame({KeyC});
    EXPECT_EQ(Player.Grenade.Active, 1);
    EXPECT_EQ(Player.Grenade.Hp, 0);
    for (int f = 0; f < 60 && Player.Grenade.Active; ++f) {
        EXPECT_EQ(Player.Gear[GearGrenade], GearOwned) << f;
        PlayerFrame();
    }
    PlayerFrame();
    // The gear is lost only in the frame after the last grenade stops being active.
    EXPECT_EQ(Player.Gear[GearGrenade], GearNotOwned);
}

struct KillCase {
    const char* Name;
    int Kind;
};

TEST(AttackGrenade, EachThrowDefeatsAWalkerInFront) {
    const KillCase cases[] = {
        {.Name = "lobbed", .Kind = ActionGrenade1},
        {.Name = "swing", .Kind = ActionGrenade2},
        {.Name = "straight", .Kind = ActionGrenade3},
    };
    for (const KillCase& c : cases) {
        SetUpAttackStage(FlatStage, c.Kind, ActionModeDirect);
        PlaceAttacker(320, FloorY);
        // The walker appears in row 6, column 14, ahead of the player at x = 320.
        const int target = SpawnTestEnemy(EnemyKindWalker, 6, 14);
        ASSERT_GE(target, 0) << c.Name;
        for (int f = 0; f < 200 && Enemies[target].Alive; ++f) {
            // X is pressed every tenth frame, so a new throw follows once the last one has ended.
            if (f % 10 == 0)
                EnemyStageFrame({KeyX});
            else
                EnemyStageFrame();
        }
        EXPECT_EQ(Enemies[target].Alive, 0) << c.Name;
        EXPECT_EQ(GameState.Score, 100) << c.Name;
        // The single kill gives 100 points, and the player's 3 points show the walker never hurt
        // it.
        EXPECT_EQ(Player.Hp, 3) << c.Name;
    }
}
