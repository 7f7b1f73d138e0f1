// The enemy pools: creation and its refusals, the lowest free slot and a full pool, the enemy top,
// the dispatch of enemies, shots and bosses, kept slot references, looping effects and the
// enemies' random numbers.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game_harness.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "enemies/shooter_shots.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actors.h"

#include <cstring>

namespace {

class EnemyPool : public ::testing::Test {
  protected:
    void SetUp() override { SetUpEnemyStage({"..........", "..........", "##########"}); }
};

// Byte images of both pools, to show that a refused creation touches nothing.
struct PoolImage {
    unsigned char enemies[sizeof Enemies];
    unsigned char shots[sizeof EnemyShots];
};
void TakeImage(PoolImage& img) {
    std::memcpy(img.enemies, Enemies, sizeof Enemies);
    std::memcpy(img.shots, EnemyShots, sizeof EnemyShots);
}
bool SameAs(const PoolImage& img) {
    return std::memcmp(img.enemies, Enemies, sizeof Enemies) == 0 &&
           std::memcmp(img.shots, EnemyShots, sizeof EnemyShots) == 0;
}

} // namespace

TEST_F(EnemyPool, AnEnemyStartsAtItsCellWithEverythingCounterZero) {
    CEnemy& e = Enemies[7];
    e.Age = 55;
    e.State = 3;
    e.Work[2] = 9;
    e.WorkD[1] = 2.5;
    e.DeathMode = 12;
    e.HopTimer = 4;
    e.CellCount = 3;
    InitEnemy(7, 5, 11, EnemyKindHopper);
    ASSERT_EQ(e.Active, 1);
    EXPECT_EQ(e.Alive, 1);
    EXPECT_EQ(e.Kind, EnemyKindHopper);
    EXPECT_EQ(e.Hp, 1);
    EXPECT_EQ(e.X, 11 * 32);
    EXPECT_EQ(e.Y, 5 * 32);
    EXPECT_EQ(e.HomeX, e.X);
    EXPECT_EQ(e.HomeY, e.Y);
    EXPECT_EQ(e.HomeRow, 5);
    EXPECT_EQ(e.HomeCol, 11);
    EXPECT_EQ(e.Age + e.State + e.Work[2] + e.DeathMode + e.HopTimer, 0);
    EXPECT_EQ(e.WorkD[1], 0.0);
    EXPECT_EQ(e.CellCount, 0); // nothing of the last occupant is drawn
    EXPECT_EQ(EnemyTop, 7);
    InitEnemy(3, 1, 1, EnemyKindWalker);
    EXPECT_EQ(EnemyTop, 7); // only ever raised by a creation
}

TEST_F(EnemyPool, CreationRefusals) {
    struct Case {
        const char* what;
        int slot;
        int row;
        int col;
        int kind;
        bool bossDefeated = false;
        bool made;
    };
    const Case cases[] = {
        {.what = "a walker", .slot = 4, .row = 2, .col = 2, .kind = EnemyKindWalker, .made = true},
        {.what = "kind 52", .slot = 4, .row = 2, .col = 2, .kind = 52, .made = true},
        {.what = "boss 10", .slot = 4, .row = 2, .col = 2, .kind = EnemyKindBoss10, .made = true},
        {.what = "kind 53", .slot = 4, .row = 2, .col = 2, .kind = 53, .made = false},
        {.what = "kind -1", .slot = 4, .row = 2, .col = 2, .kind = -1, .made = false},
        {.what = "kind 1000", .slot = 4, .row = 2, .col = 2, .kind = 1000, .made = false},
        {.what = "kind 1011", .slot = 4, .row = 2, .col = 2, .kind = 1011, .made = false},
        {.what = "slot -1", .slot = -1, .row = 2, .col = 2, .kind = EnemyKindWalker, .made = false},
        {.what = "slot 50", .slot = 50, .row = 2, .col = 2, .kind = EnemyKindWalker, .made = false},
        {.what = "the slot in use", .slot = 0, .row = 2, .col = 2, .kind = EnemyKindWalker, .made = false},
        {.what = "the cell's enemy lives",
         .slot = 4,
         .row = 6,
         .col = 6,
         .kind = EnemyKindWalker,
         .made = false},
        {.what = "away from the map", .slot = 4, .row = -1, .col = -1, .kind = EnemyKindWalker, .made = true},
        {.what = "boss defeat running",
         .slot = 4,
         .row = 2,
         .col = 2,
         .kind = EnemyKindWalker,
         .bossDefeated = true,
         .made = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        InitEnemy(0, 6, 6, EnemyKindWalker);
        InitEnemy(1, -1, -1, EnemyKindWalker); // an enemy made by another is from no cell
        GameState.BossDefeated = c.bossDefeated ? 1 : 0;
        PoolImage before;
        TakeImage(before);
        InitEnemy(c.slot, c.row, c.col, c.kind);
        if (!c.made) {
            EXPECT_TRUE(SameAs(before));
            continue;
        }
        EXPECT_EQ(Enemies[c.slot].Active, 1);
        EXPECT_EQ(Enemies[c.slot].Kind, c.kind);
    }
}

TEST_F(EnemyPool, NewActorsTakeTheLowestFreeSlotAndAFullPoolDropsThem) {
    for (int i = 0; i < 5; ++i) ASSERT_NE(NewEnemy(EnemyKindWalker), nullptr);
    FreeEnemy(2);
    CEnemy* e = NewEnemy(EnemyKindChaser);
    ASSERT_EQ(e, &Enemies[2]);
    for (int i = 0; i < 3; ++i) ASSERT_NE(NewEnemyShot(ShotKindAimed), nullptr);
    FreeEnemyShot(1);
    EXPECT_EQ(NewEnemyShot(ShotKindBomb), &EnemyShots[1]);
    EXPECT_EQ(ShotCount, 3);

    while (NewEnemy(EnemyKindWalker)) {
    }
    while (NewEnemyShot(ShotKindAimed)) {
    }
    EXPECT_EQ(ActiveEnemies(), EnemyPoolSize);
    EXPECT_EQ(ActiveShots(), EnemyShotPoolSize);
    EXPECT_EQ(ShotCount, EnemyShotPoolSize);
    PoolImage before;
    TakeImage(before);
    EXPECT_EQ(NewEnemy(EnemyKindWalker), nullptr);
    EXPECT_EQ(NewEnemyShot(ShotKindAimed), nullptr);
    EXPECT_EQ(SpawnTestEnemy(EnemyKindWalker, 1, 1), -1);
    EXPECT_TRUE(SameAs(before));
}

TEST_F(EnemyPool, AShotStartsAliveWithOneHiddenCell) {
    CMovableObject& s = EnemyShots[9];
    s.Rotation = 2.0;
    s.Work[0] = 5;
    s.CellCount = 4;
    InitEnemyShot(9, ShotKindHorizontal);
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.Alive, 1);
    EXPECT_EQ(s.Hp, 1);
    EXPECT_EQ(s.Rotation, 0.0);
    EXPECT_EQ(s.Work[0], 0);
    EXPECT_EQ(s.CellCount, 1);
    EXPECT_EQ(s.DrawLayer, 0);
    EXPECT_EQ(s.SpriteCells[0].Image, 0);
    EXPECT_EQ(ShotCount, 1);
    InitEnemyShot(9, ShotKindAimed); // in use
    InitEnemyShot(100, ShotKindAimed);
    InitEnemyShot(3, 22); // no such kind
    EXPECT_EQ(s.Kind, ShotKindHorizontal);
    EXPECT_EQ(ShotCount, 1);
    EXPECT_EQ(ActiveShots(), 1);
}

TEST_F(EnemyPool, TheEnemyTopFallsToTheLastSlotInUse) {
    InitEnemy(10, -1, -1, EnemyKindNone);
    InitEnemy(3, -1, -1, EnemyKindNone);
    EXPECT_EQ(EnemyTop, 10);
    EnemyStepFrame();
    EXPECT_EQ(EnemyTop, 10);
    FreeEnemy(10);
    EnemyStepFrame();
    EXPECT_EQ(EnemyTop, 3);
    FreeEnemy(3);
    EnemyStepFrame();
    EXPECT_EQ(EnemyTop, 0);
}

// Kind 0 stays and does nothing; a boss runs its phase's routine, which starts it with its hit
// points.
TEST_F(EnemyPool, TheStepRunsEachKindsHandler) {
    SetBossDefaults();
    InitEnemy(0, -1, -1, EnemyKindNone);
    InitEnemy(1, -1, -1, EnemyKindBoss1);
    EnemyStepFrame();
    EXPECT_EQ(Enemies[0].Active, 1);
    EXPECT_EQ(Enemies[1].Active, 1);
    EXPECT_EQ(Enemies[1].Hp, Bosses[0].InitialHP);
}

// A count that drifted from the pool never stops the shot step early: every shot in use runs.
TEST_F(EnemyPool, TheShotStepVisitsEveryShotWhateverTheCount) {
    for (int slot : {5, 50, 99}) InitEnemyShot(slot, ShotKindBubble); // a kind that leaves at once
    InitEnemyShot(20, ShotKindNone);
    ShotCount = 1;
    UpdateEnemyShots();
    EXPECT_EQ(EnemyShots[5].Active + EnemyShots[50].Active + EnemyShots[99].Active, 0);
    EXPECT_EQ(EnemyShots[20].Active, 1);
    EXPECT_EQ(ShotCount, 1);
}

// The shot step runs the shots that were in use when it began: the two flames a falling flame
// splits into, made in higher slots, wait for the next frame and so keep step with their parent.
// An older shot above them runs as usual.
TEST_F(EnemyPool, AShotMadeDuringTheShotStepFirstRunsInTheNextFrame) {
    ASSERT_EQ(DropFallingFlame(160, 40, 1, 0, 50, 0), 0); // at the age it splits
    ASSERT_EQ(DropFallingFlame(240, 40, 1, 0, 10, 0), 1);
    UpdateEnemyShots();
    ASSERT_EQ(ActiveShots(), 4);
    const CMovableObject& parent = EnemyShots[0];
    EXPECT_EQ(parent.Age, 51);
    EXPECT_EQ(EnemyShots[1].Age, 11);
    for (int piece : {2, 3}) {
        EXPECT_EQ(EnemyShots[piece].Age, 51) << piece;
        EXPECT_EQ(EnemyShots[piece].Y, 40 - 8) << piece; // where it was made
    }
    UpdateEnemyShots();
    for (int piece : {2, 3}) EXPECT_EQ(EnemyShots[piece].Age, parent.Age) << piece;
}

// Whatever a boss record or an enemy slot holds, the dispatch never reads outside its tables.
TEST_F(EnemyPool, BossDispatchStaysInsideItsTables) {
    SetBossDefaults();
    struct Case {
        int kind;
        int phase;
        int attackMode;
    };
    const Case cases[] = {
        {.kind = EnemyKindBoss1, .phase = 0, .attackMode = AttackLob},
        {.kind = EnemyKindBoss10, .phase = 99, .attackMode = AttackBeam},
        {.kind = EnemyKindBoss4, .phase = -5, .attackMode = 77},
        {.kind = EnemyKindBoss2, .phase = 2, .attackMode = -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.phase);
        SetUp();
        for (BossPhase& p : Bosses[c.kind - EnemyKindBoss1].Phases) p.AttackMode = c.attackMode;
        InitEnemy(0, -1, -1, c.kind);
        Enemies[0].Work[1] = c.phase;
        EnemyStepFrame();
        if (c.attackMode >= 0 && c.attackMode < AttackModeCount) {
            // Its own routine starts its fight, drawn with one of the kind's six images.
            const int base = (c.kind - EnemyKindBoss1) * 6;
            EXPECT_EQ(Enemies[0].Active, 1);
            EXPECT_EQ(Enemies[0].Hp, Bosses[c.kind - EnemyKindBoss1].InitialHP);
            EXPECT_GE(Enemies[0].SpriteCells[0].Image, base);
            EXPECT_LT(Enemies[0].SpriteCells[0].Image, base + 6);
        } else {
            // An attack mode no routine has runs the boss that never attacks: it starts its fight.
            EXPECT_EQ(Enemies[0].Active, 1);
            EXPECT_EQ(Enemies[0].Hp, Bosses[c.kind - EnemyKindBoss1].InitialHP);
            EXPECT_EQ(Enemies[0].SpriteCells[0].Image, 0);
        }
    }
    // Numbers that are no kind, written straight into a slot, run nothing.
    for (int kind : {1000, 1011, -4, 53}) {
        SetUp();
        Enemies[0].Active = 1;
        Enemies[0].Kind = kind;
        EnemyStepFrame();
        EXPECT_EQ(Enemies[0].Active, 1) << kind;
    }
    SetBossDefaults();
}

TEST_F(EnemyPool, AKeptSlotNeverLeadsToAStranger) {
    InitEnemy(3, -1, -1, EnemyKindFireBreather);
    InitEnemy(4, -1, -1, EnemyKindWalker);
    InitEnemyShot(0, ShotKindFlamePiece);
    SetShotOwner(0, 3);
    SetEnemyPartner(4, 3);
    EXPECT_EQ(EnemyShots[0].HomeRow, 3);
    EXPECT_EQ(ShotOwner(0), &Enemies[3]);
    EXPECT_EQ(EnemyPartner(4), &Enemies[3]);

    FreeEnemy(3);
    EXPECT_EQ(ShotOwner(0), nullptr);
    InitEnemy(3, -1, -1, EnemyKindFireBreather); // the same slot, the same kind, another enemy
    EXPECT_EQ(Enemies[3].Active, 1);
    EXPECT_EQ(ShotOwner(0), nullptr);
    EXPECT_EQ(EnemyPartner(4), nullptr);

    // A shot made in a freed slot knows no owner until it is given one.
    FreeEnemyShot(0);
    InitEnemyShot(0, ShotKindFlamePiece);
    EnemyShots[0].HomeRow = 3;
    EXPECT_EQ(ShotOwner(0), nullptr);
    SetShotOwner(0, 3);
    EXPECT_EQ(ShotOwner(0), &Enemies[3]);
    EnemyShots[0].HomeRow = 4; // an owner's slot changed behind the link's back
    EXPECT_EQ(ShotOwner(0), nullptr);
    EXPECT_EQ(ShotOwner(-1), nullptr);
    EXPECT_EQ(FollowLink(EnemyLink{.Slot = 50}), nullptr);
}

TEST_F(EnemyPool, TheEnemiesRandomNumbersRepeatFromEveryStageStart) {
    GameState.FrameCount = 0;
    EnemyStepFrame(); // the stage's first step
    int first[20];
    for (int& v : first) v = EnemyRand(10);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 10);
    }
    SRand(GetNowCount());
    GetRand(100);
    ClearActorPools();
    for (int v : first) EXPECT_EQ(EnemyRand(10), v);
    EXPECT_EQ(EnemyRand(0), 0);
    bool seen[5] = {};
    for (int i = 0; i < 200; ++i) seen[EnemyRand(4)] = true;
    for (bool s : seen) EXPECT_TRUE(s);
}

// ---- Looping effects ---------------------------------------------------------------------------

namespace {

class EnemyLoops : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { StartGameIn(ORV_GAME_DIR); }
    void SetUp() override {
        SetUpEnemyStage({"..........", "..........", "##########"});
        ASSERT_NE(SeHandles[SeSpark], -1);
        StopSoundMem(SeHandles[SeSpark]);
        InitEnemy(2, -1, -1, EnemyKindNone);
        InitEnemy(5, -1, -1, EnemyKindNone);
        PlayEnemyLoop(2, SeSpark);
    }
    void TearDown() override { StopSoundMem(SeHandles[SeSpark]); }
    static bool SparkPlays() { return CheckSoundMem(SeHandles[SeSpark]) == 1; }
};

} // namespace

TEST_F(EnemyLoops, AnEffectStopsOnEveryPathThatFreesItsSlot) {
    struct Case {
        const char* path;
        void (*end)();
    };
    const Case cases[] = {
        {.path = "freed", .end = [] { FreeEnemy(2); }},
        {.path = "defeated",
         .end =
             [] {
                 Enemies[2].Alive = 0;
                 Enemies[2].DeathMode = DeathKnockedOff;
                 UpdateDeadEnemy(2);
             }},
        {.path = "stage start", .end = [] { ClearActorPools(); }},
        {.path = "written free, then the enemy step",
         .end =
             [] {
                 Enemies[2].Active = 0;
                 EnemyStepFrame();
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        ASSERT_TRUE(SparkPlays());
        EXPECT_EQ(EnemyLoopOf(2), SeSpark);
        c.end();
        EXPECT_FALSE(SparkPlays());
        EXPECT_EQ(EnemyLoopOf(2), -1);
    }
}

TEST_F(EnemyLoops, PauseStopsTheEffectAndTheHolderStartsItAgain) {
    Player.Hp = 3;
    FeedPlayerKeys({KeyS});
    Player.Update();
    EXPECT_EQ(GameState.Paused, 1);
    EXPECT_FALSE(SparkPlays());
    EXPECT_EQ(EnemyLoopOf(2), SeSpark);
    PlayEnemyLoop(2, SeSpark);
    EXPECT_TRUE(SparkPlays());
}

TEST_F(EnemyLoops, AnEffectTwoEnemiesHoldPlaysOnUntilBothLetGo) {
    PlayEnemyLoop(5, SeSpark);
    FreeEnemy(2);
    EXPECT_TRUE(SparkPlays());
    FreeEnemy(5);
    EXPECT_FALSE(SparkPlays());
}
