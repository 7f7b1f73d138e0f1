// The bosses' shots on a flat arena, run by the shot step alone so that the boss that owns them
// stands still: where each kind goes, when it ends, what it does to the player, and that a shot
// never mistakes another enemy in its boss's slot for its boss.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "enemies/boss_shots.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Floor = 7 * 32;

// A boss of kind 1001 at cell (3, 10), its frame never run; the player far away.
int Arena() {
    SetUpEnemyStage({"", "", "", "", "", "", "", "##############################"});
    const int boss = SpawnTestEnemy(EnemyKindBoss1, 3, 10);
    Player.X = 900;
    Player.Y = -200;
    return boss;
}

void ShotFrames(int n) {
    for (int i = 0; i < n; ++i) {
        UpdateEnemyShots();
        GameState.FrameCount++;
    }
}

CMovableObject& Shot(int slot) {
    return EnemyShots[slot];
}

// The player standing with its hit rectangle's centre at (cx, cy), open to a hit.
void PlayerCentredAt(double cx, double cy) {
    Player.X = cx - 16;
    Player.Y = cy - 17;
    Player.Hp = 5;
    Player.Invincible = 0;
    Player.VY = 0;
}

double Distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

} // namespace

// A lob rises 32 * AuxY + 64 px and comes back to its start height 32 * AuxX + 32 px away, ahead of
// a boss facing either way, or behind it for the extra shot's AuxX of -3.
TEST(BossShots, ALobRisesAndComesDownItsDistanceAway) {
    struct Case {
        const char* what;
        double auxX, auxY;
        int dir;
        double dx, rise;
    };
    const Case cases[] = {
        {.what = "two cells ahead, left", .auxX = 2, .auxY = 1, .dir = 0, .dx = -96, .rise = 96},
        {.what = "behind the boss", .auxX = -3, .auxY = 0, .dir = 0, .dx = 64, .rise = 64},
        {.what = "one cell ahead, right", .auxX = 0, .auxY = 2, .dir = 1, .dx = 32, .rise = 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int boss = Arena();
        const int s = NewBossShot(ShotKindBossLob, boss, 320, 120);
        ASSERT_GE(s, 0);
        Shot(s).AuxX = c.auxX;
        Shot(s).AuxY = c.auxY;
        Shot(s).Dir = c.dir;
        double top = 120;
        ShotFrames(1);
        while (Shot(s).Active && Shot(s).Y < 120) {
            top = std::min(top, Shot(s).Y);
            ShotFrames(1);
        }
        ASSERT_TRUE(Shot(s).Active);
        EXPECT_NEAR(Shot(s).X - 320, c.dx, 2.5);
        EXPECT_NEAR(120 - top, c.rise, 4.0);
        // It falls through the floor and goes once below the stage.
        ShotFrames(200);
        EXPECT_FALSE(Shot(s).Active);
    }
}

// The charge ball hurts within 50 px while it is still small, grows on the spot for 50 frames and
// then flies at the player 5 px a frame.
TEST(BossShots, AChargeBallHurtsAtOnceWaitsThenFliesAtThePlayer) {
    const int boss = Arena();
    const int s = NewBossShot(ShotKindBossChargeBall, boss, 300, 150);
    PlayerCentredAt(340, 150);
    ShotFrames(1);
    EXPECT_EQ(Player.Hp, 4);
    EXPECT_EQ(Shot(s).SpriteCells[0].Image, 0) << "painted at radius 0 on its first frame";

    Player.X = 900;
    Player.Y = -200;
    ShotFrames(49);
    EXPECT_DOUBLE_EQ(Shot(s).X, 300);
    EXPECT_EQ(Shot(s).SpriteCells[0].Image, 49);
    // Aimed at the player as it stands at age 50: straight left.
    Player.X = 100 + 16;
    Player.Y = 150 - 16;
    ShotFrames(1);
    EXPECT_DOUBLE_EQ(Shot(s).X, 300);
    ShotFrames(10);
    EXPECT_NEAR(Shot(s).X, 250, 1e-6);
    EXPECT_NEAR(Shot(s).Y, 150, 1e-6);
}

// The bomb drops onto the floor and bursts there for 30 frames, its blast reaching 60 px.
TEST(BossShots, ABombBurstsOnTheFloorForThirtyFrames) {
    const int boss = Arena();
    const int s = NewBossShot(ShotKindBossBounce, boss, 300, Floor - 60);
    Shot(s).AuxX = 64;
    Shot(s).AuxY = 0;
    int frames = 0;
    while (Shot(s).State == 0 && frames < 100) {
        ShotFrames(1);
        ++frames;
    }
    ASSERT_EQ(Shot(s).State, 1);
    EXPECT_GT(Shot(s).X, 300);
    EXPECT_GE(Shot(s).Y + 14, Floor - 1);
    ShotFrames(12);
    EXPECT_EQ(Shot(s).SpriteCells[0].Image, 60);
    PlayerCentredAt(Shot(s).X - 55, Shot(s).Y);
    ShotFrames(1);
    EXPECT_EQ(Player.Hp, 4) << "the blast reaches 55 px";
    ShotFrames(16);
    EXPECT_TRUE(Shot(s).Active);
    ShotFrames(1);
    EXPECT_FALSE(Shot(s).Active);
}

// A bomb sent no distance still creeps left half a pixel a frame as it rises.
TEST(BossShots, ABombWithNoDistanceCreepsLeft) {
    const int boss = Arena();
    const int s = NewBossShot(ShotKindBossBounce, boss, 300, 100);
    ShotFrames(10);
    EXPECT_DOUBLE_EQ(Shot(s).X, 295);
    EXPECT_EQ(Shot(s).State, 0);
}

// A star turns out to a 60-px circle, flies to beside the player, leaves three followers on its ray
// and goes 81 frames after it arrived.
TEST(BossShots, AStarCirclesFliesToThePlayerAndBursts) {
    const int boss = Arena();
    const int s = NewBossShot(ShotKindBossStar, boss, 400, 200);
    ShotFrames(90);
    EXPECT_NEAR(Distance(400, 200, Shot(s).X, Shot(s).Y), 60, 3);
    Player.X = 150;
    Player.Y = 200;
    Player.Invincible = 1;
    ShotFrames(30); // to age 120, where it takes aim
    int frames = 0;
    while (Shot(s).State == 0 && frames < 200) {
        ShotFrames(1);
        ++frames;
    }
    ASSERT_EQ(Shot(s).State, 1);
    EXPECT_EQ(ActiveShots(), 4);
    const int arrived = Shot(s).AttackTime;
    EXPECT_DOUBLE_EQ(Shot(s).AuxX, 190);
    EXPECT_DOUBLE_EQ(Shot(s).AuxY, 190);
    ShotFrames(81 - (Shot(s).Age - arrived));
    EXPECT_TRUE(Shot(s).Active);
    ShotFrames(1);
    EXPECT_FALSE(Shot(s).Active);
}

// A spiral shot that hits the player has its boss hold the player at the spot of the hit; at age
// 100 it splits off a twin.
TEST(BossShots, ASpiralHitHandsTheBossTheSpotToHoldThePlayerAt) {
    const int boss = Arena();
    ASSERT_GE(NewBossShot(ShotKindBossSpiral, boss, 300, 150), 0);
    PlayerCentredAt(310, 150);
    ShotFrames(1);
    EXPECT_EQ(Player.Hp, 4);
    EXPECT_EQ(Enemies[boss].Timer, 110);
    EXPECT_DOUBLE_EQ(Enemies[boss].AuxX, Player.X);
    EXPECT_DOUBLE_EQ(Enemies[boss].AuxY, Player.Y);

    Player.X = 900;
    Player.Y = -200;
    ShotFrames(99);
    EXPECT_EQ(ActiveShots(), 1);
    ShotFrames(1);
    EXPECT_EQ(ActiveShots(), 2);
}

// The ring circles 50 px out from where it was made and goes at age 220; rain drops 16 px a frame
// after its first 20 and goes after 181; either goes when it hits the player.
TEST(BossShots, RingsCircleAndGoRainFallsAndGoes) {
    int boss = Arena();
    int s = NewBossShot(ShotKindBossOrbit, boss, 400, 200);
    ShotFrames(100);
    EXPECT_NEAR(Distance(400, 200, Shot(s).X, Shot(s).Y), 50, 2);
    ShotFrames(120);
    EXPECT_TRUE(Shot(s).Active);
    ShotFrames(1);
    EXPECT_FALSE(Shot(s).Active);

    boss = Arena();
    s = NewBossShot(ShotKindBossOrbit, boss, 400, -300);
    Shot(s).State = 1;
    ShotFrames(20);
    EXPECT_DOUBLE_EQ(Shot(s).Y, -300);
    ShotFrames(10);
    EXPECT_DOUBLE_EQ(Shot(s).Y, -300 + 16 * 10);
    EXPECT_DOUBLE_EQ(Shot(s).X, 400);

    PlayerCentredAt(400, Shot(s).Y + 16);
    ShotFrames(1);
    EXPECT_EQ(Player.Hp, 4);
    EXPECT_FALSE(Shot(s).Active);
}

// The beam: the orb grows, the beam reaches out 10 px a frame in the boss's facing, widens, thins
// to nothing and is gone at age 280. Thinned past nothing it is an empty band that hurts nobody.
TEST(BossShots, TheBeamReachesOutThinsToNothingAndEnds) {
    const int boss = Arena();
    const int s = NewBossShot(ShotKindBossBeam, boss, 600, 150);
    Shot(s).SetHitRect(-16, 16, -16, 16);
    Shot(s).State = 1;
    ShotFrames(80);
    EXPECT_EQ(Shot(s).SubState, 0);
    EXPECT_EQ(Shot(s).SpriteCells[0].Image, 158);
    ShotFrames(1);
    EXPECT_EQ(Shot(s).SubState, 1);
    EXPECT_EQ(Shot(s).HitOffset[HitLeft], -26);

    ShotFrames(100); // beam frame 100
    EXPECT_EQ(Shot(s).HitOffset[HitTop], -45);
    EXPECT_EQ(Shot(s).HitOffset[HitBottom], 45);
    PlayerCentredAt(300, 150);
    ShotFrames(1);
    EXPECT_EQ(Player.Hp, 4) << "the beam 300 px from the orb";

    int hitsWhenEmpty = 0;
    for (int i = 0; Shot(s).Active && i < 120; ++i) {
        PlayerCentredAt(300, 150);
        const int beamFrame = Shot(s).Timer;
        ShotFrames(1);
        EXPECT_LE(Shot(s).HitOffset[HitTop], Shot(s).HitOffset[HitBottom]) << "beam frame " << beamFrame;
        if (beamFrame >= 173 && Player.Hp < 5) ++hitsWhenEmpty;
    }
    EXPECT_EQ(hitsWhenEmpty, 0);
    EXPECT_FALSE(Shot(s).Active);
    EXPECT_EQ(Shot(s).Age, 280);
}

// Every kind goes in the frame after its boss has gone.
TEST(BossShots, EveryKindGoesWithItsBoss) {
    for (int kind = ShotKindBossLob; kind <= ShotKindBossBeam; ++kind) {
        SCOPED_TRACE(kind);
        const int boss = Arena();
        const int s = NewBossShot(kind, boss, 300, 100);
        Shot(s).State = kind == ShotKindBossBeam ? 1 : 0;
        ShotFrames(2);
        ASSERT_TRUE(Shot(s).Active);
        FreeEnemy(boss);
        ShotFrames(1);
        EXPECT_FALSE(Shot(s).Active);
    }
}

// Another enemy in the boss's slot is not the shot's boss: a spiral hit leaves it alone and the
// shot goes; nor has a shot whose slot holds an ordinary enemy a boss's colours.
TEST(BossShots, AShotNeverTakesAnotherEnemyInItsBossSlotForItsBoss) {
    int boss = Arena();
    int s = NewBossShot(ShotKindBossSpiral, boss, 300, 150);
    FreeEnemy(boss);
    ASSERT_EQ(SpawnTestEnemy(EnemyKindBoss2, 3, 12), boss);
    PlayerCentredAt(310, 150);
    ShotFrames(1);
    EXPECT_EQ(Enemies[boss].Timer, 0);
    EXPECT_FALSE(Shot(s).Active);

    boss = Arena();
    const int walker = SpawnTestEnemy(EnemyKindWalker, 6, 3);
    s = NewBossShot(ShotKindBossChargeBall, walker, 300, 150);
    unsigned int c1 = 1, c2 = 2;
    EXPECT_EQ(BossShotOwner(s), nullptr);
    EXPECT_FALSE(BossShotColors(s, &c1, &c2));
    EXPECT_EQ(c1, 1u);
    s = NewBossShot(ShotKindBossChargeBall, boss, 300, 150);
    Enemies[boss].Work[1] = 2;
    EXPECT_TRUE(BossShotColors(s, &c1, &c2));
    EXPECT_EQ(c1, Bosses[0].Phases[2].BlastColor1);
}
