// The kind tables: the facts every part of the game asks of an enemy or shot kind, the numbers no
// table knows, the attack routine of any AttackMode, and the places that read the facts.
#include <gtest/gtest.h>

#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player_shots.h"
#include "world/actors.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

namespace {

struct KindFacts {
    int32_t kind = 0;
    bool revives = false;
    bool hidden = false;  // out of reach at rest for every hit
    bool perched = false; // out of reach at rest for the hits that spare perched enemies
    bool boss = false;
    int32_t category = 0;
};

constexpr KindFacts Facts[] = {
    {.kind = EnemyKindNone, .category = DrawEnemy},
    {.kind = EnemyKindWalker, .category = DrawEnemy},
    {.kind = EnemyKindPipePlant, .hidden = true, .perched = true, .category = DrawEnemy},
    {.kind = EnemyKindPuncher, .revives = true, .category = DrawEnemy},
    {.kind = EnemyKindBigPuncher, .revives = true, .category = DrawEnemy2},
    {.kind = EnemyKindRoller, .category = DrawEnemy},
    {.kind = EnemyKindRadialShooter, .category = DrawEnemy},
    {.kind = EnemyKindSwimmer, .category = DrawEnemy},
    {.kind = EnemyKindLunger, .revives = true, .category = DrawEnemy},
    {.kind = EnemyKindShellWalker, .revives = true, .category = DrawEnemy},
    {.kind = EnemyKindSwooper, .perched = true, .category = DrawEnemy},
    {.kind = EnemyKindShootingPipePlant, .category = DrawEnemy},
    {.kind = EnemyKindVerticalDarter, .category = DrawEnemyRotated},
    {.kind = EnemyKindBoss1, .boss = true, .category = DrawBoss},
    {.kind = EnemyKindBoss10, .boss = true, .category = DrawBoss},
};

} // namespace

TEST(EnemyKinds, EachKindAnswersItsFacts) {
    for (const KindFacts& f : Facts) {
        SCOPED_TRACE(f.kind);
        const EnemyKindRow* row = FindEnemyKind(f.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Kind, f.kind);
        EXPECT_NE(row->Handler, nullptr);
        EXPECT_EQ(row->Category, f.category);
        EXPECT_EQ(KindRevives(f.kind), f.revives);
        EXPECT_EQ(IsBossKind(f.kind), f.boss);
        EXPECT_EQ(KindHiddenAtRest(f.kind, 0), f.hidden);
        EXPECT_EQ(KindHiddenAtRest(f.kind, 0, true), f.perched);
        // Out of its rest state nothing hides.
        EXPECT_FALSE(KindHiddenAtRest(f.kind, 1, true));
        EXPECT_EQ(BossIndexOf(f.kind), f.boss ? f.kind - EnemyKindBoss1 : -1);
    }
}

TEST(EnemyKinds, EveryKindNumberHasOneRowAndOthersNone) {
    for (int32_t k = 0; k < EnemyKindCount; ++k) {
        const EnemyKindRow* row = FindEnemyKind(k);
        ASSERT_NE(row, nullptr) << k;
        EXPECT_EQ(row->Kind, k);
        EXPECT_NE(row->Handler, nullptr) << k;
        EXPECT_FALSE(row->IsBoss) << k;
    }
    for (int32_t k = BossKindFirst; k <= BossKindLast; ++k) {
        ASSERT_NE(FindEnemyKind(k), nullptr) << k;
        EXPECT_EQ(FindEnemyKind(k)->Handler, &BossFrame) << k;
    }
    for (int32_t k = 0; k < ShotKindCount; ++k) {
        ASSERT_NE(FindShotKind(k), nullptr) << k;
        EXPECT_EQ(FindShotKind(k)->Kind, k);
        EXPECT_NE(FindShotKind(k)->Handler, nullptr) << k;
    }
    for (int32_t k = ShotKindBossNone; k <= ShotKindBossBeam; ++k) {
        ASSERT_NE(FindShotKind(k), nullptr) << k;
        EXPECT_EQ(FindShotKind(k)->Kind, k);
    }
    // The two kinds that share a handler.
    EXPECT_EQ(FindEnemyKind(EnemyKindCloudRider)->Handler, FindEnemyKind(EnemyKindCloudRiderSpiny)->Handler);

    for (int32_t k : {-1, 53, 999, 1000, 1011, 2000}) {
        EXPECT_EQ(FindEnemyKind(k), nullptr) << k;
        EXPECT_FALSE(IsBossKind(k)) << k;
        EXPECT_EQ(BossIndexOf(k), -1) << k;
        EXPECT_FALSE(KindRevives(k));
        EXPECT_FALSE(KindHiddenAtRest(k, 0, true));
    }
    for (int32_t k : {-1, 22, 999, 1008}) EXPECT_EQ(FindShotKind(k), nullptr) << k;
}

TEST(EnemyKinds, AnAttackModeOutsideItsTableRunsTheIdleRoutine) {
    // The routine that never attacks shows the sheet's first two images; the attacking ones their
    // kind's own, with an attack body.
    const BossRoutine& none = BossAttackRoutine(AttackNone);
    EXPECT_EQ(none.Attack, nullptr);
    EXPECT_EQ(none.FightImage, 0);
    EXPECT_EQ(none.StunImage, 1);
    for (int32_t mode : {AttackBeam, AttackForward}) {
        EXPECT_NE(BossAttackRoutine(mode).Attack, nullptr) << mode;
        EXPECT_EQ(BossAttackRoutine(mode).FightImage, -1) << mode;
    }
    EXPECT_EQ(BossAttackRoutine(AttackIdle2).Attack, nullptr);
    EXPECT_EQ(BossAttackRoutine(AttackIdle2).FightImage, -1);
    for (int32_t mode : {-1, 12, 1000}) EXPECT_EQ(&BossAttackRoutine(mode), &none) << mode;
}

// The player's hit rule and the brick bump read the same facts: the hidden pipe plant and a boss
// outside its fight are spared by both.
TEST(EnemyKinds, HitRuleAndBumpSpareTheHiddenPlantAndABoss) {
    struct Case {
        int32_t kind;
        int32_t state;
        bool spared;
    };
    const Case cases[] = {
        {.kind = EnemyKindPipePlant, .state = 0, .spared = true},
        {.kind = EnemyKindPipePlant, .state = 1, .spared = false},
        {.kind = EnemyKindBoss3, .state = 0, .spared = true},
        {.kind = EnemyKindWalker, .state = 0, .spared = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.state);
        SetUpWorldMap({"..........", "..........", "..........", "##########"});
        GameState = GameStateRecord{};
        GameState.StageNo = WorldTestStage;
        SetCharacterDefaults();
        Characters[0].Power[0] = 1;
        Characters[0].PowerToBoss[0] = 1;
        CEnemy& e = Enemies[2];
        e.Active = 1;
        e.Alive = 1;
        e.Kind = c.kind;
        e.State = c.state;
        e.Hp = 1;
        e.X = 64;
        e.Y = 32;
        e.SetHitRect(0, 32, 0, 32);
        BumpFromBelow(64, 50);
        EXPECT_EQ(e.Alive == 1, c.spared);

        e.Alive = 1;
        e.DeathMode = 0;
        EnemyHitRule rule;
        const RECT area{60, 40, 100, 60};
        const int result = HitEnemy(2, area, 0, rule);
        EXPECT_EQ(result == HitRefused, c.spared);
    }
}
