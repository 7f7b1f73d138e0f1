// The bosses' attack routines on a flat arena with the fight already on: each routine's first
// shots, the volleys that follow, the range a player is shot in, the bounded second lob, and the
// spiral's hold on the player, which a stun only pauses and every other end gives back.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"

#include <cmath>
#include <vector>

namespace {

constexpr int Floor = 7 * 32;
constexpr double Pi = 3.141593;
// The boss stands at cell (4, 14): X 448, Y 128.
constexpr double BossX = 448;
constexpr double BossY = 128;

class BossAttacks : public ::testing::Test {
  protected:
    BossInfo saved{};
    void SetUp() override { saved = Bosses[0]; }
    void TearDown() override { Bosses[0] = saved; }

    // Boss 1001 with 30 hit points fighting by one routine and movement mode in every phase, the
    // later phases out of reach unless `phase2Hp` says otherwise; the player stands on the floor at
    // x `playerX`, untouchable, and the fight is on.
    static int Fight(int attackMode, double playerX = 248, int moveMode = 0, int phase2Hp = -100) {
        SetUpEnemyStage({"", "", "", "", "", "", "", "##############################"});
        BossInfo& b = Bosses[0];
        b.InitialHP = 30;
        b.PhaseCount = 3;
        b.Phases[0] = BossPhase{.PhaseHP = 30, .AttackMode = attackMode, .MoveMode = moveMode};
        b.Phases[1] = b.Phases[0];
        b.Phases[1].PhaseHP = phase2Hp;
        b.Phases[2] = b.Phases[0];
        b.Phases[2].PhaseHP = -200;
        PlaceFixturePlayer(playerX, Floor);
        Player.Invincible = 1;
        const int boss = SpawnTestEnemy(EnemyKindBoss1, 4, 14);
        GameState.BattleLock = 1;
        return boss;
    }
};

// Runs whole enemy steps until the routine has made a shot of `kind` (the shots made in that step
// not yet moved); the number of steps, or -1.
int StepsUntilShot(int kind, int limit) {
    for (int n = 0; n < limit; ++n) {
        UpdateEnemies();
        if (!ShotSlotsOfKind(kind).empty()) return n;
        UpdateEnemyShots();
        GameState.FrameCount++;
    }
    return -1;
}

} // namespace

// Each routine's first shots, made at once on its first open frame: how many, where, turned how,
// and how far the first one goes in its first frame.
TEST_F(BossAttacks, EachRoutineFiresItsFirstShotsAtOnce) {
    struct Case {
        const char* what;
        int mode;
        int kind;
        int count;
        double x, y;
        double turn0 = 0;    // Rotation of the first shot (Angle for the aimed shot)
        double turnStep = 0; // Rotation difference between neighbours
        double move = -1;    // distance the first shot moves in its first frame; -1 unchecked
    };
    const double aim = std::atan2(192 - (BossY + 32 - 16), 248 - (BossX + 32 - 16));
    const Case cases[] = {
        {.what = "lob",
         .mode = AttackLob,
         .kind = ShotKindBossLob,
         .count = 1,
         .x = BossX + 8,
         .y = BossY + 16},
        {.what = "charge ball",
         .mode = AttackChargeBall,
         .kind = ShotKindBossChargeBall,
         .count = 1,
         .x = BossX + 32,
         .y = BossY + 32,
         .move = 0},
        {.what = "bomb",
         .mode = AttackBounce,
         .kind = ShotKindBossBounce,
         .count = 1,
         .x = BossX + 8,
         .y = BossY + 16},
        {.what = "stars",
         .mode = AttackStar,
         .kind = ShotKindBossStar,
         .count = 10,
         .x = BossX + 16,
         .y = BossY + 16,
         .turnStep = 2 * Pi / 10,
         .move = 1},
        {.what = "spiral",
         .mode = AttackSpiral,
         .kind = ShotKindBossSpiral,
         .count = 1,
         .x = BossX + 24,
         .y = BossY + 32,
         .move = 3},
        {.what = "ring",
         .mode = AttackOrbit,
         .kind = ShotKindBossOrbit,
         .count = 10,
         .x = BossX + 32,
         .y = BossY + 32,
         .turnStep = 2 * Pi / 10,
         .move = 1},
        {.what = "aimed",
         .mode = AttackAimed,
         .kind = ShotKindAimed,
         .count = 1,
         .x = BossX + 32,
         .y = BossY + 32,
         .turn0 = aim,
         .move = 5},
        {.what = "forward",
         .mode = AttackForward,
         .kind = ShotKindHorizontal,
         .count = 1,
         .x = BossX - 8,
         .y = BossY + 32,
         .move = 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fight(c.mode);
        ASSERT_EQ(StepsUntilShot(c.kind, 5), 1) << "the first step after the boss's first frame";
        const std::vector<int> shots = ShotSlotsOfKind(c.kind);
        ASSERT_EQ(static_cast<int>(shots.size()), c.count);
        for (int n = 0; n < c.count; ++n) {
            const CMovableObject& s = EnemyShots[shots[n]];
            EXPECT_DOUBLE_EQ(s.X, c.x);
            EXPECT_DOUBLE_EQ(s.Y, c.y);
            const double turn = c.kind == ShotKindAimed ? s.Angle : s.Rotation;
            EXPECT_NEAR(turn, c.turn0 + n * c.turnStep, 1e-9) << "shot " << n;
            if (c.kind >= ShotKindBossNone) {
                EXPECT_EQ(s.HomeRow, 0);
            }
        }
        const CMovableObject& first = EnemyShots[shots[0]];
        const double x0 = first.X, y0 = first.Y;
        UpdateEnemyShots();
        if (c.move >= 0) {
            EXPECT_NEAR(std::hypot(first.X - x0, first.Y - y0), c.move, 1e-6);
        }
    }
}

// The bomb is sent the distance to the player, less one cell; the lob its random distance.
TEST_F(BossAttacks, BombsAreSentToThePlayerLobsARandomWay) {
    Fight(AttackBounce);
    ASSERT_EQ(StepsUntilShot(ShotKindBossBounce, 5), 1);
    EXPECT_DOUBLE_EQ(EnemyShots[ShotSlotsOfKind(ShotKindBossBounce)[0]].AuxX, (248 - BossX) + 32);

    Fight(AttackLob);
    const int script[] = {3, 7};
    ScriptEnemyRand(script, 2);
    ASSERT_EQ(StepsUntilShot(ShotKindBossLob, 5), 1);
    const CMovableObject& lob = EnemyShots[ShotSlotsOfKind(ShotKindBossLob)[0]];
    EXPECT_EQ(lob.AuxY, 3);
    EXPECT_EQ(lob.AuxX, 7);
    EXPECT_EQ(lob.Dir, 0);
}

// After the first, sixth, eleventh and sixteenth lob another follows ten frames later, thrown
// behind the boss.
TEST_F(BossAttacks, EveryFifthLobHasASecondOneBehindTheBoss) {
    Fight(AttackLob);
    std::vector<std::pair<int, double>> thrown; // step, AuxX
    for (int step = 0; step < 400; ++step) {
        UpdateEnemies();
        for (int i = 0; i < EnemyShotPoolSize; ++i) {
            CMovableObject& s = EnemyShots[i];
            if (s.Active && s.Kind == ShotKindBossLob && s.Age == 0 && s.Work[1] == 0) {
                thrown.push_back({step, s.AuxX});
                s.Work[1] = 1; // counted
            }
        }
        UpdateEnemyShots();
        GameState.FrameCount++;
    }
    std::vector<int> behind;
    for (auto [step, auxX] : thrown)
        if (auxX == -3) behind.push_back(step);
    ASSERT_EQ(behind.size(), 4u);
    EXPECT_EQ(behind[0], 1 + 10);
    EXPECT_EQ(behind[1], 1 + 5 * 21 + 10);
    EXPECT_EQ(behind[3], 1 + 15 * 21 + 10);
}

// A source that always gives the same number cannot hold the second volley's second lob: it takes
// a distance unlike the first one's.
TEST_F(BossAttacks, TheSecondLobTakesAnotherDistanceEvenFromAStuckSource) {
    const int boss = Fight(AttackLob);
    EnemyStepFrame();
    Enemies[boss].State = 1;
    const int stuck[] = {3};
    ScriptEnemyRand(stuck, 1);
    ASSERT_EQ(StepsUntilShot(ShotKindBossLob, 3), 0);
    const std::vector<int> lobs = ShotSlotsOfKind(ShotKindBossLob);
    ASSERT_EQ(lobs.size(), 2u);
    EXPECT_EQ(EnemyShots[lobs[0]].AuxX, 3);
    EXPECT_EQ(EnemyShots[lobs[0]].AuxY, 1 + 3);
    EXPECT_NE(EnemyShots[lobs[1]].AuxX, 3);
    EXPECT_GE(EnemyShots[lobs[1]].AuxX, 0);
    EXPECT_LE(EnemyShots[lobs[1]].AuxX, 6);
}

// The spiral's six shots leave five frames apart, turned 60 degrees apart, mirrored for a boss
// facing right.
TEST_F(BossAttacks, SpiralShotsLeaveFiveFramesApartSixtyDegreesApart) {
    struct Case {
        const char* what;
        double playerX;
        int dir;
        double x;
        double turn0, turnStep;
    };
    const Case cases[] = {
        {.what = "facing left", .playerX = 248, .dir = 0, .x = BossX + 24, .turn0 = 0, .turnStep = Pi / 3},
        {.what = "facing right", .playerX = 648, .dir = 1, .x = BossX + 40, .turn0 = Pi, .turnStep = -Pi / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int boss = Fight(AttackSpiral, c.playerX);
        Enemies[boss].Dir = c.dir;
        std::vector<int> made;
        for (int step = 0; step < 40; ++step) {
            UpdateEnemies();
            for (int i = 0; i < EnemyShotPoolSize; ++i) {
                const CMovableObject& s = EnemyShots[i];
                if (!s.Active || s.Age != 0 || s.Kind != ShotKindBossSpiral) continue;
                const int n = static_cast<int>(made.size());
                made.push_back(step);
                EXPECT_EQ(s.Dir, c.dir);
                EXPECT_DOUBLE_EQ(s.X, c.x);
                EXPECT_NEAR(s.Rotation, c.turn0 + n * c.turnStep, 1e-6) << "shot " << n;
                EXPECT_EQ(s.AttackTime, 30 * n);
            }
            UpdateEnemyShots();
            GameState.FrameCount++;
        }
        ASSERT_EQ(made.size(), 6u);
        for (int n = 0; n < 6; ++n) EXPECT_EQ(made[n], 1 + 5 * n);
        EXPECT_EQ(Enemies[boss].State, 0);
    }
}

// A bomb boss throws twelve quick bombs 61 frames apart, then five slow ones 141 apart.
TEST_F(BossAttacks, BombsComeTwelveQuickThenFiveSlow) {
    Fight(AttackBounce);
    std::vector<int> at;
    for (int step = 0; step < 61 * 12 + 141 * 5 + 5; ++step) {
        UpdateEnemies();
        for (int i = 0; i < EnemyShotPoolSize; ++i)
            if (EnemyShots[i].Active && EnemyShots[i].Kind == ShotKindBossBounce && EnemyShots[i].Age == 0)
                at.push_back(step);
        UpdateEnemyShots();
        GameState.FrameCount++;
    }
    ASSERT_GE(at.size(), 18u);
    for (int n = 1; n < 12; ++n) EXPECT_EQ(at[n] - at[n - 1], 61) << n;
    for (int n = 12; n < 17; ++n) EXPECT_EQ(at[n] - at[n - 1], 141) << n;
    EXPECT_EQ(at[17] - at[16], 61);
}

// After the ring, the rain: 24 shots in three columns of eight above the top of the screen, over
// the player.
TEST_F(BossAttacks, TheRainFallsFromAboveTheScreenOverThePlayer) {
    Fight(AttackOrbit);
    ASSERT_EQ(StepsUntilShot(ShotKindBossOrbit, 5), 1);
    UpdateEnemyShots();
    GameState.FrameCount++;
    int steps = 0;
    std::vector<int> rain;
    while (rain.empty() && steps++ < 200) {
        UpdateEnemies();
        for (int i = 0; i < EnemyShotPoolSize; ++i)
            if (EnemyShots[i].Active && EnemyShots[i].Kind == ShotKindBossOrbit && EnemyShots[i].State == 1)
                rain.push_back(i);
        if (!rain.empty()) break;
        UpdateEnemyShots();
        GameState.FrameCount++;
    }
    EXPECT_EQ(steps, 91);
    ASSERT_EQ(rain.size(), 24u);
    for (int i : rain) {
        const CMovableObject& s = EnemyShots[i];
        const int n = s.Work[0];
        EXPECT_DOUBLE_EQ(s.X, 248 + 16 + 5 * (n / 8 - 1)) << n;
        EXPECT_DOUBLE_EQ(s.Y, 0 - 220 + 24 * (n % 8) + 4 * (n / 8)) << n;
        EXPECT_NEAR(s.Rotation, n % 2 == 0 ? -Pi / 8 : Pi / 8, 1e-9);
    }
}

// The beam boss sways until it has waited 50 frames, follows the player's height for 50 more, then
// charges its beam; 321 frames after it began it starts over with a new movement trip.
TEST_F(BossAttacks, TheBeamComesAfterTheSwayAndTheFollow) {
    const int boss = Fight(AttackBeam);
    Player.Y = BossY + 100; // more than 64 px below: the boss comes down
    const int steps = StepsUntilShot(ShotKindBossBeam, 200);
    EXPECT_EQ(steps, 100);
    const CEnemy& e = Enemies[boss];
    EXPECT_DOUBLE_EQ(e.Y, BossY + 3 * 12) << "3 px a frame while more than 64 px above the player";
    const std::vector<int> beams = ShotSlotsOfKind(ShotKindBossBeam);
    ASSERT_EQ(beams.size(), 1u);
    const CMovableObject& b = EnemyShots[beams[0]];
    EXPECT_DOUBLE_EQ(b.X, e.X + 32);
    EXPECT_DOUBLE_EQ(b.Y, e.Y + 32);
    EXPECT_EQ(b.State, 1);
    EXPECT_EQ(b.HitOffset[HitLeft], -16);
    EXPECT_EQ(b.HitOffset[HitBottom], 16);
    EXPECT_NE(e.X, BossX) << "it swayed";
    UpdateEnemyShots();
    GameState.FrameCount++;
    EnemyStepFrames(271);
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(e.SubState, 0) << "a new movement trip";
}

// A player just right of the boss's x, in the band of its left half, is never shot at; one cell
// further it is.
TEST_F(BossAttacks, APlayerJustRightOfTheBossIsNotShotAt) {
    struct Case {
        double dx;
        bool shot;
    };
    const Case cases[] = {{.dx = 0, .shot = false},
                          {.dx = 32, .shot = false},
                          {.dx = 33, .shot = true},
                          {.dx = -1, .shot = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Fight(AttackAimed, BossX + c.dx);
        EXPECT_EQ(StepsUntilShot(ShotKindAimed, 300) >= 0, c.shot);
    }
}

// The routines without an attack never fire, and the two idle ones behave alike.
TEST_F(BossAttacks, IdleRoutinesNeverFire) {
    for (int mode : {AttackNone, AttackIdle, AttackIdle2}) {
        SCOPED_TRACE(mode);
        const int boss = Fight(mode, 248, 4);
        EnemyStepFrames(600);
        EXPECT_EQ(ActiveShots(), 0);
        EXPECT_TRUE(Enemies[boss].Active);
    }
    const int a = Fight(AttackIdle, 248, 1);
    EnemyStepFrames(97);
    const CEnemy idle = Enemies[a];
    const int b = Fight(AttackIdle2, 248, 1);
    EnemyStepFrames(97);
    EXPECT_DOUBLE_EQ(Enemies[b].Y, idle.Y);
    EXPECT_EQ(Enemies[b].SpriteCells[0].Image, idle.SpriteCells[0].Image);
}

// A spiral hit holds the player at the spot for 110 frames without its actions, then gives them
// back.
TEST_F(BossAttacks, ASpiralHitHoldsThePlayerThenLetsGo) {
    const int boss = Fight(AttackSpiral, 420);
    Player.Y = 150;
    Player.Invincible = 0;
    Player.Hp = 5;
    int steps = 0;
    while (Enemies[boss].Timer == 0 && steps++ < 80) EnemyStepFrame();
    ASSERT_GT(Enemies[boss].Timer, 0);
    const double heldX = Enemies[boss].AuxX, heldY = Enemies[boss].AuxY;
    Player.Invincible = 1;
    for (int i = 0; i < 50; ++i) {
        Player.X += 7; // whatever else moves the player
        EnemyStepFrame();
        ASSERT_DOUBLE_EQ(Player.X, heldX);
        ASSERT_DOUBLE_EQ(Player.Y, heldY);
        ASSERT_EQ(Player.Control, -1);
    }
    EnemyStepFrames(200);
    EXPECT_EQ(Enemies[boss].Timer, 0);
    EXPECT_EQ(Player.Control, 1);
}

// A hold cut short gives the player its actions back: by a phase change to another routine, the
// defeat (by an attack or by a stomp that takes the last hit points) or the boss leaving the
// screen. A stun the boss rises from is no cut: the actions stay off.
TEST_F(BossAttacks, AHoldCutShortLetsThePlayerActButAStunDoesNot) {
    struct Case {
        const char* what;
        void (*cut)(CEnemy& e);
        bool lets;
    };
    const Case cases[] = {
        {.what = "phase change", .cut = [](CEnemy& e) { e.Hp = 15; }, .lets = true},
        {.what = "stomp with hit points left",
         .cut =
             [](CEnemy& e) {
                 e.Alive = 0;
                 e.DeathMode = e.Age;
             },
         .lets = false},
        {.what = "stomp taking the last hit points",
         .cut =
             [](CEnemy& e) {
                 e.Hp = 0;
                 e.Alive = 0;
                 e.DeathMode = e.Age;
             },
         .lets = true},
        {.what = "beaten by an attack",
         .cut =
             [](CEnemy& e) {
                 e.Hp = 0;
                 e.Alive = 0;
                 e.FallTime = 0;
                 e.DeathMode = DeathKnockedOff;
             },
         .lets = true},
        {.what = "left the screen", .cut = [](CEnemy& e) { e.X = 3000; }, .lets = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int boss = Fight(AttackSpiral, 248, 0, 20);
        Bosses[0].Phases[1].AttackMode = AttackLob;
        EnemyStepFrames(3);
        CEnemy& e = Enemies[boss];
        e.AuxX = Player.X;
        e.AuxY = Player.Y;
        e.Timer = 110; // as a spiral hit leaves it
        EnemyStepFrames(5);
        ASSERT_EQ(Player.Control, -1);
        c.cut(e);
        EnemyStepFrame();
        EXPECT_EQ(Player.Control == 1, c.lets);
    }
}

// A stun pauses the hold where it was: the player's actions stay off while the boss lies stunned,
// and when it rises the hold takes the player back to the spot for the frames left, then lets go.
TEST_F(BossAttacks, AStunPausesTheHoldUntilTheBossRises) {
    const int boss = Fight(AttackSpiral, 248);
    EnemyStepFrames(3);
    CEnemy& e = Enemies[boss];
    const double heldX = Player.X, heldY = Player.Y;
    e.AuxX = heldX;
    e.AuxY = heldY;
    e.Timer = 110;
    EnemyStepFrames(10);
    e.Alive = 0;
    e.DeathMode = e.Age;
    int stunned = 0;
    while (e.Alive == 0 && stunned++ < 100) {
        EnemyStepFrame();
        ASSERT_NE(Player.Control, 1) << stunned;
        ASSERT_EQ(e.Timer, 100) << stunned;
    }
    ASSERT_EQ(e.Alive, 1);
    Player.Invincible = 1; // the stun's end took it; no later spiral shot may hold the player anew
    Player.X = heldX + 50; // the stun's bounce carried the player off
    EnemyStepFrame();
    EXPECT_DOUBLE_EQ(Player.X, heldX);
    EXPECT_DOUBLE_EQ(Player.Y, heldY);
    EXPECT_EQ(Player.Control, -1);
    EnemyStepFrames(98);
    EXPECT_EQ(Player.Control, -1);
    EnemyStepFrame();
    EXPECT_EQ(e.Timer, 0);
    EXPECT_EQ(Player.Control, 1);
}
