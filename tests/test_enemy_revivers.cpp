// The walking and reviving enemies on small stages: the spiny walker's walk, the lunger's lunge,
// its jump toward the player and its edge stop, the stunned bodies that get up again, the shell
// that is kicked into other enemies, and the aura walker's aura with its looping spark.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/map_objects.h"
#include "world/stage_draw.h"

#include <algorithm>
#include <cmath>

namespace {

void Stun(CEnemy& e) {
    e.Alive = 0;
    e.DeathMode = e.Age;
}

bool SparkHeld(int slot) {
    return EnemyLoopOf(slot) == SeSpark;
}

} // namespace

// Each kind over a fixed number of frames with the player far away: its speed, and whether it
// turns at the floor's ledge or walks off it.
TEST(Revivers, EachKindWalksItsOwnWay) {
    struct Case {
        const char* what;
        int kind;
        double speed;
        bool walksOff;
    };
    const Case cases[] = {
        {.what = "spiny walker", .kind = EnemyKindSpinyWalker, .speed = 1.5, .walksOff = true},
        {.what = "shell walker", .kind = EnemyKindShellWalker, .speed = 1.0, .walksOff = false},
        {.what = "lunger", .kind = EnemyKindLunger, .speed = 1.0, .walksOff = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpEnemyStage({
            "..............................",
            "..............................",
            "######.....###################",
        });
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(c.kind, 1, 16)];
        EnemyStepFrames(20);
        EXPECT_DOUBLE_EQ(e.X, 16 * 32 - 20 * c.speed);
        double lowest = e.X;
        for (int f = 0; f < 250 && e.Active; ++f) {
            EnemyStepFrame();
            lowest = std::min(lowest, e.X);
        }
        if (c.walksOff) {
            EXPECT_FALSE(e.Active); // fell through the gap and out of the stage
        } else {
            EXPECT_TRUE(e.Active);
            EXPECT_EQ(e.Y, 32);
            EXPECT_EQ(e.Dir, 1);
            EXPECT_NEAR(lowest + e.HitOffset[HitLeft], 11 * 32, 1.0); // turned on the ledge's last step
        }
    }
}

TEST(Revivers, TheSpinyWalkerWalksOffLedgesAndHurtsAPlayerLandingOnIt) {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "######.....###################",
    });
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindSpinyWalker, 1, 12)];
    EnemyStepFrames(40);
    EXPECT_GT(e.Y, 32); // it fell into the gap
    OpenFloor();
    CEnemy& s = Enemies[SpawnTestEnemy(EnemyKindSpinyWalker, 6, 10)];
    EnemyStepFrame();
    PlayerLandsOn(s);
    EnemyStepFrame();
    EXPECT_EQ(s.Alive, 1);
    EXPECT_EQ(Player.Hp, 2);
}

TEST(Revivers, TheLungerLungesAtAPlayerInRangeAndItsLanceHurts) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindLunger, 6, 20)];
    EnemyStepFrames(3);
    EXPECT_EQ(e.State, 0);
    // The player 100 px to its left on the same floor.
    PlayerStandsAt(e.X - 100);
    EnemyStepFrame();
    ASSERT_EQ(e.State, 1);
    EXPECT_EQ(e.Dir, 0);
    const double start = e.AuxX;
    EXPECT_EQ(e.CellCount, 2); // the lance in front of the body
    EXPECT_EQ(e.SpriteCells[0].Image, 63);
    EXPECT_EQ(e.SpriteCells[0].X, e.X - 32);
    Player.Invincible = 1; // let it pass through
    int frames = 0;
    while (e.State == 1 && frames < 60) {
        EnemyStepFrame();
        ++frames;
    }
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(frames + 1, 32); // 32 frames, the lunge's first frame as well
    EXPECT_EQ(start - e.X, 128.0);
    EXPECT_EQ(e.AttackTime, e.Age - 1);

    // Face to face with the lance: the player is hurt by it.
    OpenFloor();
    CEnemy& l = Enemies[SpawnTestEnemy(EnemyKindLunger, 6, 20)];
    EnemyStepFrames(2);
    PlayerStandsAt(l.X - 60);
    EnemyStepFrame();
    ASSERT_EQ(l.State, 1);
    for (int f = 0; f < 10 && Player.Hp == 3; ++f) EnemyStepFrame();
    EXPECT_EQ(Player.Hp, 2);
}

TEST(Revivers, ALungeEndsAtAnEdgeAndTheNextWaitsMoreThanNinetyFrames) {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "########.........#############",
    });
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindLunger, 6, 20)];
    EnemyStepFrames(2);
    Player.X = e.X - 150;
    Player.Y = e.Y;
    Player.Invincible = 1;
    EnemyStepFrame();
    ASSERT_EQ(e.State, 1);
    int frames = 0;
    while (e.State == 1 && frames < 60) {
        EnemyStepFrame();
        ++frames;
    }
    EXPECT_LT(frames, 32);
    EXPECT_EQ(e.Y, 6 * 32); // it stopped on the floor, at its edge
    const int ended = e.AttackTime;
    EXPECT_EQ(ended, e.Age - 1);
    // The player stays in range: the next lunge comes 91 frames after the end.
    int next = -1;
    for (int f = 0; f < 200 && next < 0; ++f) {
        Player.X = e.X - 150;
        EnemyStepFrame();
        if (e.State == 1) next = e.Age - 1;
    }
    EXPECT_EQ(next - ended, 91);
}

TEST(Revivers, ALungerJumpsByExactlyTheHeightOfAPlayerAboveIt) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindLunger, 6, 20)];
    EnemyStepFrames(2);
    Player.X = e.X - 100;
    Player.Y = e.Y - 10;
    Player.Invincible = 1;
    EnemyStepFrame();
    ASSERT_EQ(e.State, 1);
    Player.Y = e.Y - 60; // 60 px above it
    double highest = e.Y;
    for (int f = 0; f < 31; ++f) {
        EnemyStepFrame();
        highest = std::min(highest, e.Y);
    }
    // The start speed of a 60-px jump; frame by frame it carries a little further.
    const double rise = 6 * 32 - highest;
    EXPECT_GE(rise, 60);
    EXPECT_LT(rise, 64);
}

TEST(Revivers, AStunnedReviverGetsUpAgainAndNeverTouchesThePlayerMeanwhile) {
    struct Case {
        const char* what;
        int kind;
        int revivesAfter;
        int hp;
        bool playerInside; // a touch would kick the shell away: its player stays off
    };
    const Case cases[] = {
        {.what = "lunger", .kind = EnemyKindLunger, .revivesAfter = 300, .hp = 6, .playerInside = true},
        {.what = "shell walker",
         .kind = EnemyKindShellWalker,
         .revivesAfter = 300,
         .hp = 10,
         .playerInside = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(c.kind, 6, 20)];
        EnemyStepFrames(2);
        Stun(e);
        const int score = GameState.Score;
        EnemyStepFrames(30);
        if (c.playerInside) PlayerStandsAt(e.X);
        EnemyStepFrames(c.revivesAfter - 30);
        EXPECT_EQ(Player.Hp, 3);
        EXPECT_EQ(e.Alive, 0);
        EXPECT_TRUE(e.Active);
        PlayerFarAway();
        EnemyStepFrame();
        EXPECT_EQ(e.Alive, 1);
        EXPECT_EQ(e.Hp, c.hp);
        EXPECT_EQ(e.DeathMode, 0);
        EXPECT_EQ(GameState.Score, score); // a stun gives no points by itself
    }
}

TEST(Revivers, AStompLeavesTheShellWhichIgnoresThePlayerForTwentyFrames) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindShellWalker, 6, 20)];
    EnemyStepFrames(2);
    PlayerLandsOn(e);
    EnemyStepFrame();
    ASSERT_EQ(e.Alive, 0);
    EXPECT_EQ(e.DeathMode, e.Age - 1);
    EXPECT_EQ(e.DrawLayer, 7);
    EXPECT_EQ(e.SpriteCells[0].Image, 140);
    for (int f = 0; f < 20; ++f) {
        PlayerStandsAt(e.X);
        EnemyStepFrame();
        ASSERT_EQ(e.State, 0) << f;
    }
    PlayerStandsAt(e.X + 10); // right of the shell's centre
    EnemyStepFrame();
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Dir, 0); // away from the player
}

TEST(Revivers, AKickedShellSparesThePlayerForTwentyFramesAndKnocksOffTwoEnemies) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& shell = Enemies[SpawnTestEnemy(EnemyKindShellWalker, 6, 20)];
    const int a = SpawnTestEnemy(EnemyKindWalker, 6, 14);
    const int b = SpawnTestEnemy(EnemyKindWalker, 6, 10);
    EnemyStepFrames(2);
    Stun(shell);
    EnemyStepFrames(25);
    PlayerStandsAt(shell.X + 10);
    EnemyStepFrame();
    ASSERT_EQ(shell.State, 1);
    // Chasing the shell does not hurt while it is fresh from the kick.
    for (int f = 0; f < 19; ++f) {
        Player.X = shell.X + 2;
        EnemyStepFrame();
    }
    EXPECT_EQ(Player.Hp, 3);
    PlayerFarAway();
    const int score = GameState.Score;
    EnemyStepFrames(100);
    EXPECT_EQ(Enemies[a].DeathMode, DeathKnockedOff);
    EXPECT_EQ(Enemies[b].DeathMode, DeathKnockedOff);
    EXPECT_EQ(GameState.Score, score + 200);
    EXPECT_EQ(shell.State, 1);
    EXPECT_EQ(shell.Alive, 0);
}

// A sliding shell that hurts the player stops; left alone it gets up 100 frames sooner, and a
// touch that goes on kicks it off again, away from the player.
TEST(Revivers, AShellThatHurtsThePlayerStopsAndRevivesSoonerOrIsKickedByATouchThatGoesOn) {
    for (bool touchGoesOn : {false, true}) {
        SCOPED_TRACE(touchGoesOn);
        OpenFloor();
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindShellWalker, 6, 20)];
        EnemyStepFrames(2);
        Stun(e);
        e.State = 1; // sliding left, past its harmless frames
        e.Dir = 0;
        e.Timer = 0;
        const int stunnedAt = e.DeathMode;
        EnemyStepFrame();
        PlayerStandsAt(e.X - 4);
        EnemyStepFrame();
        ASSERT_EQ(Player.Hp, 2);
        EXPECT_EQ(e.State, 0);
        const int hurtAge = e.Age - 1;
        EXPECT_EQ(e.DeathMode, hurtAge - 100);
        if (touchGoesOn) {
            const double x = e.X;
            Player.X = e.X - 10; // left of the shell's centre
            EnemyStepFrame();
            EXPECT_EQ(e.State, 1);
            EXPECT_EQ(e.Dir, 1);
            EXPECT_GT(e.X, x);
            continue;
        }
        // It gets up 200 frames after the hurt instead of 300 after the stun.
        PlayerFarAway();
        while (e.Alive == 0 && e.Age < 1000) EnemyStepFrame();
        EXPECT_EQ(e.Age - 1 - hurtAge, 200);
        EXPECT_LT(e.Age - 1 - stunnedAt, 300);
    }
}

TEST(Revivers, AStompOnASlidingShellStopsItAndRestartsItsClock) {
    OpenFloor();
    PlayerFarAway();
    CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindShellWalker, 6, 20)];
    EnemyStepFrames(2);
    Stun(e);
    EnemyStepFrames(150);
    e.State = 1;
    e.Timer = 0;
    EnemyStepFrame();
    PlayerLandsOn(e);
    EnemyStepFrame();
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(e.DeathMode, e.Age - 1);
    PlayerFarAway();
    EnemyStepFrames(299);
    EXPECT_EQ(e.Alive, 0);
    EnemyStepFrame();
    EXPECT_EQ(e.Alive, 1);
}

TEST(Revivers, AKnockedOffReviverSpendsItsCellOnlyWhenEnemiesDoNotRevive) {
    for (int revival : {0, 1}) {
        SCOPED_TRACE(revival);
        OpenFloor();
        GameConfig.RevivalOfEnemy = revival;
        PlayerFarAway();
        CEnemy& e = Enemies[SpawnTestEnemy(EnemyKindLunger, 6, 20)];
        SetCell(6, 20, CellSpawned);
        EnemyStepFrame();
        e.Alive = 0;
        e.DeathMode = DeathKnockedOff;
        const double y = e.Y;
        EnemyStepFrames(5);
        EXPECT_LT(e.Y, y); // rising on its arc
        EXPECT_EQ(GetCell(6, 20), revival ? CellSpawned : CellSpent);
        EnemyStepFrames(200);
        EXPECT_FALSE(e.Active);
    }
    GameConfig.RevivalOfEnemy = 0;
}

TEST(Revivers, TheAuraWalkerRaisesItsAuraEveryHundredFrames) {
    OpenFloor();
    PlayerFarAway();
    const int slot = SpawnTestEnemy(EnemyKindAuraWalker, 6, 20);
    CEnemy& e = Enemies[slot];
    EnemyStepFrames(100);
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(ActiveShots(), 0);
    EnemyStepFrame(); // Age 100
    EXPECT_EQ(e.State, 1);
    const double x = e.X;
    EnemyStepFrames(4);
    EXPECT_EQ(ActiveShots(), 0);
    EnemyStepFrame(); // Age 105
    ASSERT_EQ(ActiveShots(), 1);
    const CMovableObject& aura = EnemyShots[0];
    EXPECT_EQ(aura.Kind, ShotKindAura);
    EXPECT_EQ(aura.HomeRow, slot);
    EXPECT_EQ(aura.Alpha, 160);
    EXPECT_TRUE(SparkHeld(slot));
    EnemyStepFrames(10);
    EXPECT_EQ(e.X, x); // it stands while the aura is up
    EXPECT_EQ(aura.X, e.X + 16);
    EXPECT_EQ(aura.WorkD[2], 2.0);
    EXPECT_EQ(aura.DrawLayer, 5);
    // The aura lives 110 frames; the walker stands until 120 frames after raising it.
    EnemyStepFrames(99);
    EXPECT_EQ(ActiveShots(), 1);
    EnemyStepFrame();
    EXPECT_EQ(ActiveShots(), 0);
    EXPECT_EQ(e.State, 1);
    EnemyStepFrames(4);
    EXPECT_EQ(e.State, 1);
    EXPECT_TRUE(SparkHeld(slot));
    EnemyStepFrame(); // 120 frames after it raised the aura
    EXPECT_EQ(e.State, 0);
    EXPECT_FALSE(SparkHeld(slot));
}

TEST(Revivers, TheAuraHurtsAtItsRadiusAndEndsWithItsOwner) {
    OpenFloor();
    PlayerFarAway();
    const int slot = SpawnTestEnemy(EnemyKindAuraWalker, 6, 20);
    CEnemy& e = Enemies[slot];
    EnemyStepFrames(111);
    ASSERT_EQ(ActiveShots(), 1);
    // 50 px from the aura's centre: inside the grown aura, out of the walker's reach.
    PlayerStandsAt(e.X + 16 + 50 - Player.HitOffset[HitLeft]);
    EnemyStepFrame();
    EXPECT_EQ(Player.Hp, 2);
    // The walker's slot freed and taken by another enemy: the aura goes out at once.
    PlayerFarAway();
    FreeEnemy(slot);
    EXPECT_FALSE(SparkHeld(slot));
    SpawnTestEnemy(EnemyKindWalker, 6, 10);
    EnemyStepFrame();
    EXPECT_EQ(ActiveShots(), 0);
}

TEST(Revivers, TheSparkStopsOnPauseStageStartDefeatAndAFallOntoTheWalker) {
    struct Case {
        const char* what;
        void (*end)(int slot);
    };
    const Case cases[] = {
        {.what = "pause",
         .end =
             [](int) {
                 GameState.Paused = 1;
                 EnemyStepFrame();
                 GameState.Paused = 0;
             }},
        {.what = "stage start", .end = [](int) { ResetEnemyPools(); }},
        {.what = "stomp",
         .end =
             [](int slot) {
                 PlayerLandsOn(Enemies[slot]);
                 EnemyStepFrame();
             }},
        // A player still knocked back cannot stomp: the fall onto the walker hurts instead.
        {.what = "fall onto it that stomps nothing",
         .end =
             [](int slot) {
                 PlayerLandsOn(Enemies[slot]);
                 Player.KnockbackTimer = 5;
                 EnemyStepFrame();
                 ASSERT_EQ(Enemies[slot].Alive, 1);
                 Player.KnockbackTimer = 0;
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenFloor();
        PlayerFarAway();
        const int slot = SpawnTestEnemy(EnemyKindAuraWalker, 6, 20);
        EnemyStepFrames(110);
        ASSERT_TRUE(SparkHeld(slot));
        c.end(slot);
        EXPECT_FALSE(SparkHeld(slot));
    }
}

TEST(Revivers, UnderDeepDarknessTheAuraSinksToLayerThree) {
    struct Case {
        int darkness;
        double flicker; // brightness of a flicker light, 0 for none
        int layer;
    };
    const Case cases[] = {
        {.darkness = 0, .flicker = 0, .layer = 5},
        {.darkness = 1, .flicker = 0, .layer = 3},
        {.darkness = 1, .flicker = 0.8, .layer = 5},
        {.darkness = 1, .flicker = 0.3, .layer = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flicker);
        OpenFloor();
        PlayerFarAway();
        SpawnTestEnemy(EnemyKindAuraWalker, 6, 20);
        GameState.Darkness = static_cast<uint8_t>(c.darkness);
        if (c.flicker > 0) {
            MapObjects[0].Active = 1;
            MapObjects[0].Kind = ObjFlicker;
            MapObjects[0].WorkD[0] = c.flicker;
        }
        EnemyStepFrames(110);
        ASSERT_EQ(ActiveShots(), 1);
        EXPECT_EQ(EnemyShots[0].DrawLayer, c.layer);
        MapObjects[0].Active = 0;
        GameState.Darkness = 0;
    }
}
