// The boss fight's frame: the arena lock and the camera and player it holds, the touch and the
// stomp, the phase transitions, the player's attacks on a boss, the stun and the defeat, the
// removal that ends the fight, the stage's return to its camera and music, and the runner's line.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game_harness.h"
#include "player_fixture.h"
#include "temp_folder.h"
#include "world_fixture.h"

#include "data/boss_file.h"
#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "shell/runner_support.h"
#include "shell/stage_driver.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_scan.h"

#include <cstdio>
#include <string>

namespace {

// Two screens across; boss 1's chip at row 12, column 40 (x 1280, y 384), standing on the floor.
const std::initializer_list<const char*> Arena = {
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "........................................B...................",
    "............................................................",
    "############################################################",
};

constexpr int HomeRow = 12;
constexpr int HomeCol = 40;
constexpr double HomeX = HomeCol * 32;
constexpr double HomeY = HomeRow * 32;
constexpr double FloorTop = 448;
constexpr double AwayY = -200; // a player up here touches nothing

// Every boss: 30 hit points, thresholds 30, 20, 10, standing still, never attacking.
void PlainBosses() {
    SetBossDefaults();
    for (BossInfo& b : Bosses) {
        b.InitialHP = 30;
        for (int p = 0; p < BossPhaseRecords; ++p) {
            b.Phases[p].PhaseHP = p < 3 ? 30 - 10 * p : 0;
            b.Phases[p].AttackMode = AttackNone;
            b.Phases[p].MoveMode = MoveStand;
        }
    }
}

bool Playing(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

class BossFight : public ::testing::Test {
  protected:
    void SetUp() override {
        SetUpEnemyStage(Arena, 2, 1);
        PlainBosses();
        ScreenWidth = 640;
        ScreenHeight = 480;
        ScrollX = 600;
        ScrollY = 0;
        Player.X = 100;
        Player.Y = AwayY;
        Player.Control = 1;
        SpawnEnemy(HomeRow, HomeCol, EnemyKindBoss1);
        SetCell(HomeRow, HomeCol, CellSpawned); // as the scan marks it
        ASSERT_EQ(Enemies[0].Kind, EnemyKindBoss1);
        EnemyStepFrame(); // its first frame, far from the player
        ASSERT_EQ(GameState.BattleLock, 0);
    }
    void TearDown() override {
        SetBossDefaults();
        GameState = GameStateRecord{};
        ScrollX = ScrollY = 0;
    }
    static CEnemy& Boss() { return Enemies[0]; }
    // The player walks up to the waiting boss's left: the fight begins (the camera at 800).
    static void Lock() {
        Player.X = HomeX - 80;
        EnemyStepFrame();
        Player.Y = AwayY;
        ASSERT_EQ(GameState.BattleLock, 1);
    }
    // The player falls onto the boss's head.
    static void FallOntoBoss() {
        Player.X = Boss().X + 10;
        Player.Y = Boss().Y + 6;
        Player.VY = 3;
        Player.KnockbackTimer = 0;
        Player.Invincible = 0;
    }
};

TEST_F(BossFight, TheFirstFrameGivesTheBossItsRecordsHitPointsAndFirstPhase) {
    EXPECT_EQ(Boss().Hp, 30);
    EXPECT_EQ(Boss().Work[1], 0);
    EXPECT_EQ(Boss().HitOffset[HitLeft], 1);
    EXPECT_EQ(Boss().HitOffset[HitRight], 63);
    EXPECT_EQ(Boss().HitOffset[HitTop], 28);
    EXPECT_EQ(Boss().HitOffset[HitBottom], 64);
    EXPECT_EQ(Boss().Dir, 0); // the player is to its left
}

// The arena locks when the camera's edge reaches the boss's window or the player comes close, by
// the boss's facing; the camera jumps to the arena and the player is held inside it.
TEST_F(BossFight, TheArenaLocksWhenThePlayerComesNear) {
    struct Case {
        const char* name;
        int dir;
        double scrollX;
        double playerX;
        double scrollY = 0;
        int screenWidth = 640;
        bool locks;
        double scrollAfter = 0;
    };
    const Case cases[] = {
        {.name = "left: right edge inside the window",
         .dir = 0,
         .scrollX = 810,
         .playerX = 600,
         .locks = true,
         .scrollAfter = 800},
        {.name = "left: right edge on the window's far end",
         .dir = 0,
         .scrollX = 832,
         .playerX = 600,
         .locks = false},
        {.name = "left: right edge on the window's near end",
         .dir = 0,
         .scrollX = 800,
         .playerX = 600,
         .locks = false},
        {.name = "left: player 130 px left",
         .dir = 0,
         .scrollX = 600,
         .playerX = HomeX - 130,
         .locks = true,
         .scrollAfter = 800},
        {.name = "left: player 131 px left",
         .dir = 0,
         .scrollX = 600,
         .playerX = HomeX - 131,
         .locks = false},
        {.name = "left: player just right", .dir = 0, .scrollX = 600, .playerX = HomeX + 1, .locks = false},
        {.name = "right: left edge inside the window",
         .dir = 1,
         .scrollX = 1170,
         .playerX = 1700,
         .locks = true,
         .scrollAfter = 1184},
        {.name = "right: left edge on the window's end",
         .dir = 1,
         .scrollX = 1184,
         .playerX = 1700,
         .locks = false},
        {.name = "right: player 120 px right",
         .dir = 1,
         .scrollX = 600,
         .playerX = HomeX + 120,
         .locks = true,
         .scrollAfter = 1184},
        {.name = "right: player 121 px right",
         .dir = 1,
         .scrollX = 600,
         .playerX = HomeX + 121,
         .locks = false},
        {.name = "right: player just left", .dir = 1, .scrollX = 600, .playerX = HomeX - 1, .locks = false},
        {.name = "boss below the screen band",
         .dir = 0,
         .scrollX = 600,
         .playerX = HomeX - 80,
         .scrollY = HomeY - 448,
         .locks = false},
        // 512 px wide: the facing-left window (column 44 to column 44) is empty.
        {.name = "512 wide: right edge at the window",
         .dir = 0,
         .scrollX = 898,
         .playerX = 600,
         .screenWidth = 512,
         .locks = false},
        {.name = "512 wide: player close",
         .dir = 0,
         .scrollX = 700,
         .playerX = HomeX - 80,
         .screenWidth = 512,
         .locks = true,
         .scrollAfter = 896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScreenWidth = c.screenWidth;
        Boss().Dir = c.dir;
        ScrollX = c.scrollX;
        ScrollY = c.scrollY;
        Player.X = c.playerX;
        EnemyStepFrame();
        EXPECT_EQ(GameState.BattleLock, c.locks ? 1 : 0);
        if (!c.locks) continue;
        EXPECT_EQ(ScrollX, c.scrollAfter);
        EXPECT_EQ(Boss().Work[2], c.dir);
        // Held inside the locked screen.
        EXPECT_GE(Player.X, ScrollX - Player.HitOffset[HitLeft]);
        EXPECT_LE(Player.X, ScrollX + ScreenWidth - Player.HitOffset[HitRight]);
    }
}

TEST_F(BossFight, TheLockedScreenHoldsThePlayerAndFollowsALostBoss) {
    Lock();
    Player.X = 1500;
    Player.VX = 4;
    EnemyStepFrame();
    EXPECT_EQ(Player.X, 800 + 640 - 24);
    EXPECT_EQ(Player.VX, 0);
    Player.X = 700;
    Player.VX = -4;
    EnemyStepFrame();
    EXPECT_EQ(Player.X, 800 - 8);
    EXPECT_EQ(Player.VX, 0);

    struct Case {
        double bossX;
        double scrollAfter;
    };
    const Case cases[] = {
        {.bossX = 1400, .scrollAfter = 800},  // its centre still on the screen: the camera stays
        {.bossX = 1700, .scrollAfter = 1220}, // off to the right: 160 px from the right edge
        {.bossX = 1900, .scrollAfter = 1280}, // as far as the stage goes
        {.bossX = 500, .scrollAfter = 404},   // off to the left: 96 px from the left edge
        {.bossX = 50, .scrollAfter = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossX);
        ScrollX = 800;
        Boss().X = c.bossX;
        BossArenaLock(0);
        EXPECT_EQ(ScrollX, c.scrollAfter);
    }
}

// A fall through a threshold starts a transition: the boss dashes to the arena's end (or, for a
// character that cannot run, pauses), immune to attacks, then turns and fights in the new phase.
TEST_F(BossFight, EachThresholdStartsOnePhaseTransition) {
    struct Case {
        const char* name;
        int hp;
        int actionMode = 0;
        int phase;  // after the first transition
        int frames; // the first transition's length
        double endX;
        int dirAfter;
        bool secondFollows; // a second threshold was passed at the same time
    };
    const Case cases[] = {
        {.name = "above the second threshold",
         .hp = 21,
         .phase = 0,
         .frames = 0,
         .endX = HomeX,
         .dirAfter = 0,
         .secondFollows = false},
        {.name = "on the second threshold",
         .hp = 20,
         .phase = 1,
         .frames = 56,
         .endX = 832,
         .dirAfter = 1,
         .secondFollows = false},
        {.name = "past two thresholds",
         .hp = 5,
         .phase = 1,
         .frames = 56,
         .endX = 832,
         .dirAfter = 1,
         .secondFollows = true},
        {.name = "a flying character",
         .hp = 20,
         .actionMode = 2,
         .phase = 1,
         .frames = 80,
         .endX = HomeX,
         .dirAfter = 0,
         .secondFollows = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Characters[0].ActionMode = c.actionMode;
        Lock();
        Boss().Hp = c.hp;
        Boss().AttackTime = 77;
        int frames = 0;
        EnemyStepFrame();
        if (c.frames == 0) {
            EXPECT_NE(Boss().State, BossStateTransition);
            EXPECT_EQ(Boss().Work[1], 0);
            continue;
        }
        EXPECT_EQ(Boss().State, BossStateTransition);
        EXPECT_EQ(Boss().Work[1], c.phase);
        EXPECT_EQ(Boss().SubState, 0);
        EXPECT_EQ(Boss().Cooldown, 3000);
        EXPECT_EQ(Boss().SpriteCells[0].Image, 0); // the no-attack boss keeps its one image
        ++frames;
        while (Boss().State == BossStateTransition && frames < 500) {
            EXPECT_EQ(Boss().Cooldown, 3000); // it does not wear off during the transition
            EnemyStepFrame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(Boss().X, c.endX);
        EXPECT_EQ(Boss().Dir, c.dirAfter);
        EXPECT_EQ(Boss().Cooldown, 0);
        EXPECT_EQ(Boss().AttackTime, 0); // the new phase attacks as soon as it can
        EXPECT_EQ(Boss().SubState, 1);   // and it stands with its attacks allowed
        EnemyStepFrame();
        EXPECT_EQ(Boss().State == BossStateTransition, c.secondFollows);
        if (c.secondFollows) {
            EXPECT_EQ(Boss().Work[1], 2);
            // Facing right now, it runs back home (it faced left at the lock).
            frames = 1;
            while (Boss().State == BossStateTransition && frames < 500) {
                EnemyStepFrame();
                ++frames;
            }
            EXPECT_EQ(frames, 56);
            EXPECT_EQ(Boss().X, HomeX);
            EXPECT_EQ(Boss().Dir, 0);
        }
        // No phase beyond the last.
        Boss().Hp = 1;
        EnemyStepFrames(3);
        EXPECT_LE(Boss().Work[1], 2);
    }
    Characters[0].ActionMode = 0;
}

// A stomp in the fight costs 10 hit points and stuns the boss for 31 frames, holding the player
// on it and then bouncing it off; the boss gets up, or is beaten when nothing is left.
TEST_F(BossFight, AStompStunsTheBossThenItRecoversOrIsBeaten) {
    struct Case {
        int hp;
        bool beaten;
        int score;
    };
    const Case cases[] = {
        {.hp = 30, .beaten = false, .score = 200},
        {.hp = 10, .beaten = true, .score = 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        SetUp();
        Lock();
        Boss().Hp = c.hp;
        FallOntoBoss();
        const double stompX = Player.X;
        EnemyStepFrame();
        EXPECT_EQ(Boss().Hp, c.hp - 10);
        EXPECT_EQ(Boss().Alive, 0);
        EXPECT_EQ(Boss().DeathMode, Boss().Age - 1);
        EXPECT_EQ(Player.Jumping, 1);
        EXPECT_EQ(Player.JumpTime, 1);
        EXPECT_EQ(Player.Hp, 3); // a stomp does not hurt
        EXPECT_EQ(Boss().DrawLayer, 5);
        EXPECT_EQ(Boss().SpriteCells[0].Image, 1);
        for (int d = 1; d <= 19; ++d) {
            Player.X = 900; // wherever the player went, it is put back on the boss
            Player.Y = 100;
            EnemyStepFrame();
            EXPECT_EQ(Player.X, stompX) << d;
            EXPECT_EQ(Player.Y, HomeY + 48 - 32) << d;
            EXPECT_EQ(Player.Invincible, 1);
        }
        Player.Y = AwayY;
        EnemyStepFrame();
        EXPECT_EQ(Player.JumpHeight, 200);
        EXPECT_EQ(Player.Invincible, 0);
        EnemyStepFrames(10);
        EXPECT_EQ(Boss().Alive, 0);
        EXPECT_EQ(GameState.Score, 0);
        EnemyStepFrame(); // the 31st frame
        EXPECT_EQ(GameState.Score, c.score);
        EXPECT_EQ(Boss().Active, c.beaten ? 0 : 1);
        EXPECT_EQ(GameState.BossDefeated, c.beaten ? 1 : 0);
        EXPECT_EQ(GetCell(HomeRow, HomeCol), c.beaten ? CellSpent : CellSpawned);
        if (!c.beaten) {
            EXPECT_EQ(Boss().Alive, 1);
            EXPECT_EQ(Boss().DrawLayer, 7);
        }
    }
}

// Before the fight, and while the boss dashes through a transition, landing on it hurts.
TEST_F(BossFight, LandingOnTheBossOutsideTheFightOrInATransitionHurts) {
    for (bool transition : {false, true}) {
        SCOPED_TRACE(transition);
        SetUp();
        if (transition) {
            Lock();
            Boss().Hp = 20;
            EnemyStepFrame();
            ASSERT_EQ(Boss().State, BossStateTransition);
        }
        FallOntoBoss();
        const int hp = Boss().Hp;
        EnemyStepFrame();
        EXPECT_EQ(Boss().Alive, 1);
        EXPECT_EQ(Boss().Hp, hp);
        EXPECT_EQ(Player.Hp, 2);
        EXPECT_EQ(Player.KnockbackTimer, 10);
        EXPECT_EQ(Player.Invincible, 1);
        EXPECT_EQ(Player.Control, 1); // a boss's touch leaves the controls alone
        EXPECT_EQ(Player.VX, 1.5);    // pushed away from the boss, which is to its left
    }
}

// The player's attacks hurt a boss only in its fight, outside a transition and while it stands,
// by the slot's PowerToBoss (-1: the attack's own default); a beaten boss always falls off.
TEST_F(BossFight, AnAttackHurtsTheBossByPowerToBossOnlyInTheFight) {
    struct Case {
        const char* name;
        int power;
        bool lock = true;
        bool transition = false;
        bool stunned = false;
        int lost;
    };
    const Case cases[] = {
        {.name = "default", .power = -1, .lost = 2},
        {.name = "power 0", .power = 0, .lost = 0},
        {.name = "power 5", .power = 5, .lost = 5},
        {.name = "before the lock", .power = 5, .lock = false, .lost = 0},
        {.name = "in a transition", .power = 5, .transition = true, .lost = 0},
        {.name = "stunned", .power = 5, .stunned = true, .lost = 0},
    };
    EnemyHitRule rule;
    rule.BossDamage = 2;
    rule.DefeatDeathMode = -2; // this attack freezes the enemies it beats
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Characters[0].PowerToBoss[SlotNormal] = c.power;
        if (c.lock) Lock();
        if (c.transition) {
            Boss().Hp = 20;
            EnemyStepFrame();
        }
        if (c.stunned) {
            Boss().Alive = 0;
            Boss().DeathMode = Boss().Age;
        }
        const int hp = Boss().Hp;
        HitEnemy(0, Boss().HitRect(), SlotNormal, rule);
        EXPECT_EQ(Boss().Hp, hp - c.lost);
    }
    SetUp();
    Characters[0].PowerToBoss[SlotNormal] = 5;
    Lock();
    Boss().Hp = 4;
    EXPECT_EQ(HitEnemy(0, Boss().HitRect(), SlotNormal, rule), HitDefeated);
    EXPECT_EQ(Boss().Alive, 0);
    EXPECT_EQ(Boss().DeathMode, DeathKnockedOff);
    EXPECT_EQ(Boss().FallTime, 0);
}

// Knocked off by an attack, the boss falls away, spending its cell; its removal ends the fight.
TEST_F(BossFight, AKnockedOffBossFallsAwayAndItsRemovalSignalsTheDefeat) {
    Lock();
    KnockOffEnemy(Boss());
    const int age = Boss().Age;
    const double x = Boss().X;
    EnemyStepFrame();
    EXPECT_LT(Boss().Y, HomeY); // the arc rises first
    EXPECT_EQ(Boss().X, x + 1); // drifting against its facing
    EXPECT_EQ(Boss().Age, age); // held while it falls
    EXPECT_EQ(GetCell(HomeRow, HomeCol), CellSpent);
    EXPECT_EQ(Boss().DrawLayer, 7);
    int frames = 1;
    while (Boss().Active && frames < 400) {
        EXPECT_EQ(GameState.BossDefeated, 0);
        EnemyStepFrame();
        ++frames;
    }
    EXPECT_EQ(Boss().Active, 0);
    EXPECT_GT(Boss().Y, FloorTop);
    EXPECT_EQ(GameState.BossDefeated, 1);
    EXPECT_EQ(GameState.BattleLock, 1); // the stage driver clears it once the camera is back
    EXPECT_EQ(GameState.Score, 0);      // the attack gives its own points, the fall none
}

TEST_F(BossFight, WithTwoBossesOnlyTheLastRemovalSignalsTheDefeat) {
    InitEnemy(1, HomeRow, 30, EnemyKindBoss2);
    ASSERT_EQ(Enemies[1].Active, 1);
    Lock();
    KnockOffEnemy(Boss());
    for (int i = 0; i < 400 && Boss().Active; ++i) EnemyStepFrame();
    EXPECT_EQ(Boss().Active, 0);
    EXPECT_EQ(GameState.BossDefeated, 0);
    EXPECT_EQ(Enemies[1].Active, 1);
    // The second is stomped to defeat.
    Enemies[1].Hp = 10;
    Enemies[1].Alive = 0;
    Enemies[1].DeathMode = Enemies[1].Age;
    EnemyStepFrames(31);
    EXPECT_EQ(Enemies[1].Active, 1);
    EXPECT_EQ(GameState.BossDefeated, 0);
    Enemies[1].Hp = 0;
    EnemyStepFrame();
    EXPECT_EQ(Enemies[1].Active, 0);
    EXPECT_EQ(GameState.BossDefeated, 1);
}

// The fight's music replaces the stage's and every other boss track; after the defeat the stage
// driver glides the camera back, creates nothing meanwhile, and brings the stage music back, with
// or without the common boss music.
TEST_F(BossFight, TheFightsMusicAndTheCameraReturnAfterTheDefeat) {
    EnsureHeadlessPlatform();
    Options.UseBackgroundMusic = 1;
    const std::string file = WriteSilence("boss.wav");
    const int stageMusic = LoadSoundMem(file.c_str());
    const int common = LoadSoundMem(file.c_str());
    const int own = LoadSoundMem(file.c_str());
    const int otherBoss = LoadSoundMem(file.c_str());
    ASSERT_NE(stageMusic, -1);
    for (bool commonLoaded : {true, false}) {
        SCOPED_TRACE(commonLoaded);
        SetUp();
        Stages[WorldTestStage].BackgroundMusic = stageMusic;
        BgmHandles[BgmVsBoss] = commonLoaded ? common : -1;
        Bosses[0].BGM = own;
        Bosses[3].BGM = otherBoss;
        PlayBgm(stageMusic, PlayLoop);
        PlayBgm(otherBoss, PlayLoop);
        Lock();
        EXPECT_TRUE(Playing(own));
        EXPECT_FALSE(Playing(stageMusic));
        EXPECT_FALSE(Playing(otherBoss));
        EXPECT_FALSE(Playing(common));

        // Stomped for the last time.
        Boss().Hp = 0;
        Boss().Alive = 0;
        Boss().DeathMode = Boss().Age;
        EnemyStepFrames(32);
        ASSERT_EQ(GameState.BossDefeated, 1);
        ASSERT_EQ(ScrollX, 800);

        GameState.Ready = 0;
        Player.X = 1000; // the follow camera wants 760 for it
        Player.Y = 416;
        const int frame = GameState.FrameCount;
        for (int i = 1; i <= 7; ++i) {
            UpdateStage(WorldTestStage);
            EXPECT_EQ(ScrollX, 800 - 5 * i);
            EXPECT_EQ(GameState.BossDefeated, 1);
            InitEnemy(5, -1, -1, EnemyKindWalker);
            EXPECT_EQ(Enemies[5].Active, 0); // nothing is created until the camera is back
        }
        UpdateStage(WorldTestStage);
        EXPECT_EQ(ScrollX, 760);
        EXPECT_EQ(GameState.FrameCount, frame);
        EXPECT_EQ(GameState.BossDefeated, 0);
        EXPECT_EQ(GameState.BattleLock, 0);
        EXPECT_TRUE(Playing(stageMusic));
        EXPECT_FALSE(Playing(own));
        InitEnemy(5, -1, -1, EnemyKindWalker);
        EXPECT_EQ(Enemies[5].Active, 1);
        for (int h : {stageMusic, common, own, otherBoss}) StopSoundMem(h);
    }
    Stages[WorldTestStage].BackgroundMusic = -1;
    BgmHandles[BgmVsBoss] = -1;
}

// A boss left behind alive ends the fight: the lock goes, the stage music returns, and its cell
// is kept so that the scan brings it back.
TEST_F(BossFight, ABossLeftBehindAliveReleasesTheLockAndComesBack) {
    EnsureHeadlessPlatform();
    Options.UseBackgroundMusic = 1;
    const std::string file = WriteSilence("away.wav");
    const int stageMusic = LoadSoundMem(file.c_str());
    const int common = LoadSoundMem(file.c_str());
    ASSERT_NE(stageMusic, -1);
    Stages[WorldTestStage].BackgroundMusic = stageMusic;
    BgmHandles[BgmVsBoss] = common;
    PlayBgm(stageMusic, PlayLoop);
    Lock();
    EXPECT_TRUE(Playing(common));
    EXPECT_FALSE(Playing(stageMusic));

    Boss().Y = 2000; // below the stage
    EnemyStepFrame();
    EXPECT_EQ(Boss().Active, 0);
    EXPECT_EQ(GameState.BattleLock, 0);
    EXPECT_EQ(GameState.BossDefeated, 0);
    EXPECT_EQ(GetCell(HomeRow, HomeCol), CellSpawned);
    EXPECT_TRUE(Playing(stageMusic));
    EXPECT_FALSE(Playing(common));

    Player.X = 1000;
    ScrollX = 0; // the cell leaves the scan window, then comes back into it
    Player.X = 300;
    ScanMapChips(MapCodes);
    Player.X = 1000;
    ScrollX = 800;
    ScanMapChips(MapCodes);
    EXPECT_EQ(ActiveEnemies(), 1);
    const CEnemy* back = nullptr;
    for (const CEnemy& e : Enemies)
        if (e.Active && e.Kind == EnemyKindBoss1) back = &e;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->X, HomeX);

    for (int h : {stageMusic, common}) StopSoundMem(h);
    Stages[WorldTestStage].BackgroundMusic = -1;
    BgmHandles[BgmVsBoss] = -1;
}

int Releases = 0;
int TimerAtRelease = -1;

// A routine that holds the player, as the spiral's freeze does, and lets go through its hook.
void HoldThePlayer(CEnemy& e, int32_t) {
    if (e.SubState != 1) return;
    e.Timer = 50;
    Player.Control = -1;
}
void LetThePlayerGo(CEnemy& e, int32_t) {
    ++Releases;
    if (TimerAtRelease < 0) TimerAtRelease = e.Timer;
    if (e.Timer <= 0) return;
    e.Timer = 0;
    Player.Control = 1;
}
int32_t AttackPose(const CEnemy&) {
    return BossPoseAttack;
}
const BossRoutine Holder{
    .Left = 1,
    .Right = 63,
    .Top = 28,
    .Bottom = 64,
    .Attack = HoldThePlayer,
    .Pose = AttackPose,
    .Release = LetThePlayerGo,
};

// However a holding routine is cut short, its hook gives the player back its controls; a stomp
// the boss rises from is no cut: the hold only pauses.
TEST_F(BossFight, ARoutineCutShortLetsThePlayerGoButAStunOnlyPauses) {
    enum class Cut { PhaseChange, Stun, BeatingStomp, KnockedOff, Removed };
    const struct {
        Cut How;
        bool Lets;
    } cases[] = {
        {Cut::PhaseChange, true}, {Cut::Stun, false},   {Cut::BeatingStomp, true},
        {Cut::KnockedOff, true},  {Cut::Removed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.How));
        SetUp();
        Lock();
        Releases = 0;
        TimerAtRelease = -1;
        for (int i = 0; i < 5; ++i) RunBossFrame(0, Holder);
        ASSERT_EQ(Player.Control, -1);
        EXPECT_EQ(Releases, 0); // an ordinary frame lets nothing go
        switch (c.How) {
        case Cut::PhaseChange: Boss().Hp = 20; break;
        case Cut::Stun: FallOntoBoss(); break;
        case Cut::BeatingStomp:
            Boss().Hp = 10; // the stomp takes the last of them
            FallOntoBoss();
            break;
        case Cut::KnockedOff: KnockOffEnemy(Boss()); break;
        case Cut::Removed: Boss().Y = 2000; break;
        }
        RunBossFrame(0, Holder);
        ASSERT_EQ(Boss().Alive == 0, c.How != Cut::PhaseChange && c.How != Cut::Removed);
        EXPECT_EQ(Player.Control == 1, c.Lets);
        EXPECT_EQ(Releases >= 1, c.Lets);
        if (c.Lets) {
            EXPECT_EQ(TimerAtRelease, 50); // the hook sees the hold before anything clears it
        }
    }
}

// The sprite: the kind's six images by pose, drawn over the stage while fighting, below it while
// stunned; the no-attack routine shows the sheet's first two whatever the kind.
TEST_F(BossFight, TheSpriteShowsThePoseOfTheBossKind) {
    InitEnemy(1, HomeRow, 30, EnemyKindBoss3);
    Lock();
    CEnemy& b = Enemies[1];
    RunBossFrame(1, Holder);
    EXPECT_EQ(b.SpriteCells[0].Image, 12 + BossPoseAttack);
    EXPECT_EQ(b.DrawLayer, 7);
    EXPECT_EQ(b.DrawCategory, DrawBoss);
    b.Hp = 20;
    RunBossFrame(1, Holder);
    EXPECT_EQ(b.SpriteCells[0].Image, 12 + BossPoseTransition);
    b.State = 0;
    b.Alive = 0;
    b.DeathMode = b.Age;
    RunBossFrame(1, Holder);
    EXPECT_EQ(b.SpriteCells[0].Image, 12 + BossPoseStunned);
    EXPECT_EQ(b.DrawLayer, 5);
    KnockOffEnemy(b);
    RunBossFrame(1, Holder);
    EXPECT_EQ(b.SpriteCells[0].Image, 12 + BossPoseAttack);
    EXPECT_EQ(b.DrawLayer, 7);
}

// Played through: walking up to the boss locks the arena and stops the camera; the boss's touch
// hurts; three falls onto it, each once it stands again, beat it.
TEST(BossScenario, WalkUpGetHurtThenStompTheBossToDefeat) {
    SetUpEnemyStage(Arena, 2, 1);
    PlainBosses();
    ScreenWidth = 640;
    ScreenHeight = 480;
    PlaceFixturePlayer(700, FloorTop);
    ScrollX = 700 - 320;
    ScrollY = 0;
    int frames = 0;
    while (!GameState.BattleLock && frames < 300) {
        EnemyStageFrame({KeyArrowRight});
        ++frames;
    }
    ASSERT_EQ(GameState.BattleLock, 1);
    EXPECT_EQ(ScrollX, 800);
    EXPECT_EQ(Enemies[0].Kind, EnemyKindBoss1);
    EXPECT_EQ(Enemies[0].Hp, 30);
    for (int i = 0; i < 100 && Player.Hp == 3; ++i) EnemyStageFrame({KeyArrowRight});
    EXPECT_EQ(Player.Hp, 2); // walked into it
    EXPECT_EQ(ScrollX, 800); // the camera stays on the arena
    EXPECT_EQ(Enemies[0].Hp, 30);

    // Three drops onto it, each once it stands again after its stun and its dash to a new phase.
    int stomps = 0;
    for (int drop = 0; drop < 3; ++drop) {
        SCOPED_TRACE(drop);
        for (int i = 0; i < 300 && (Player.Invincible || Enemies[0].Alive == 0 ||
                                    Enemies[0].State == BossStateTransition || Player.Airborne);
             ++i)
            EnemyStageFrame();
        ASSERT_EQ(Enemies[0].Active, 1);
        const int hp = Enemies[0].Hp;
        Player.X = Enemies[0].X + 16;
        Player.Y = HomeY - 120;
        Player.Airborne = 1;
        for (int i = 0; i < 100 && Enemies[0].Alive == 1; ++i) EnemyStageFrame();
        EXPECT_EQ(Enemies[0].Alive, 0);
        EXPECT_EQ(Enemies[0].Hp, hp - 10);
        stomps += Enemies[0].Alive == 0 ? 1 : 0;
        EnemyStageFrames(20);
        EXPECT_EQ(Player.JumpHeight, 200); // it springs off the boss
        EnemyStageFrames(11);
    }
    EXPECT_EQ(Enemies[0].Active, 0);
    EXPECT_EQ(stomps, 3);
    EXPECT_EQ(Player.Hp, 2);
    EXPECT_EQ(GameState.Score, 200 + 200 + 500);
    EXPECT_EQ(GameState.BossDefeated, 1);
    EXPECT_EQ(GetCell(HomeRow, HomeCol), CellSpent);
    SetBossDefaults();
    GameState = GameStateRecord{};
}

// The runner's state line ends with the hit points of the first boss still standing.
TEST_F(BossFight, TheRunnersLineShowsTheFirstLiveBoss) {
    const auto endsWith = [](const std::string& line, const std::string& tail) {
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(FormatRunnerState(), " tobeat=0 boss=30")) << FormatRunnerState();
    InitEnemy(3, HomeRow, 30, EnemyKindBoss2);
    Enemies[3].Hp = 12;
    Boss().Hp = 0; // beaten, still falling
    EXPECT_TRUE(endsWith(FormatRunnerState(), " boss=12")) << FormatRunnerState();
    FreeEnemy(3);
    EXPECT_TRUE(endsWith(FormatRunnerState(), " boss=-1")) << FormatRunnerState();
    FreeEnemy(0);
    EXPECT_TRUE(endsWith(FormatRunnerState(), " boss=-1")) << FormatRunnerState();
}

} // namespace
