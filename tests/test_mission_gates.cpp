// Mission gates played on small stages: the lock of the camera and the player, the count of beaten
// enemies, the gate music, the open gate's exit and the release when the gate leaves the screen.
#include <gtest/gtest.h>

#include "stage_fixture.h"
#include "temp_folder.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/map_objects.h"

#include <cstdio>
#include <string>

namespace {

std::string Ground(int screens) {
    return Repeat("10", 30 * screens);
}

// Gate 1 ("DA") in row 9 at gateCol with its exit ("DB") at exitCol and the player starting at
// startCol; `extra` codes (walkers "21", blocks "10") from extraCol on; screens across.
std::string GateStage(int need, int gateCol, int exitCol, int startCol, int extraCol = 0,
                      const std::string& extra = "", int screens = 2) {
    std::string row = Put("", startCol, "PL");
    row = Put(row, gateCol, "DA");
    row = Put(row, exitCol, "DB");
    if (!extra.empty()) row = Put(row, extraCol, extra);
    return StageText({"", "", "", "", "", "", "", "", "", row, Ground(screens)},
                     "[MISSIONGATE 1 BEATEN ENEMIES NUM] = " + std::to_string(need) + "\n");
}

CMovableObject* LockObject() {
    for (CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.Kind == ObjGateLock) return &o;
    return nullptr;
}

bool Playing(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

void StandAt(double x) {
    Player.X = x;
    Player.Y = 9 * 32;
    Player.VX = 0;
    Player.VY = 0;
    Player.Airborne = 0;
}

// Frames until the camera has settled on the gate; false when it never does.
bool FramesUntilScrollX(double x, int limit = 600) {
    for (int i = 0; i < limit && ScrollX != x; ++i) StageFrame();
    return ScrollX == x;
}

class MissionGates : public ::testing::Test {
  protected:
    void SetUp() override { savedRevival = GameConfig.RevivalOfEnemy; }
    void TearDown() override {
        GameConfig.RevivalOfEnemy = savedRevival;
        StopAllMusicNow();
        BgmHandles[BgmMissionGate] = savedGateMusic;
    }
    int savedRevival = 1;
    int savedGateMusic = BgmHandles[BgmMissionGate];
};

} // namespace

TEST_F(MissionGates, TheGateOpensWhenItsCountOfEnemiesIsBeatenAndTheMusicFollows) {
    EnsureHeadlessPlatform();
    Options.UseBackgroundMusic = 1;
    const std::string file = WriteSilence("gate.wav");
    const int stageMusic = LoadSoundMem(file.c_str());
    const int gateMusic = LoadSoundMem(file.c_str());
    ASSERT_NE(gateMusic, -1);
    GameConfig.RevivalOfEnemy = 0;
    PlayStageText(GateStage(1, 40, 44, 26, 34, "21..21"));
    Stages[1].BackgroundMusic = stageMusic;
    BgmHandles[BgmMissionGate] = gateMusic;
    PlayBgm(stageMusic, PlayLoop);

    StageFrame();
    ASSERT_EQ(GameState.BattleLock, 1) << "the gate came into view";
    EXPECT_EQ(GameState.EnemiesToBeat, 1);
    ASSERT_NE(LockObject(), nullptr);
    EXPECT_EQ(LockObject()->Work[0], 1);
    EXPECT_TRUE(Playing(gateMusic));
    EXPECT_FALSE(Playing(stageMusic));
    EXPECT_EQ(ScrollY, 9 * 32 - 240) << "the gate's row centred";

    // The camera slides a pixel a frame toward the gate.
    const double x0 = ScrollX;
    StageFrames(10);
    EXPECT_EQ(ScrollX, x0 + 10);

    // Two walkers on the screen; one beaten is the gate's count, the other may live on.
    int walkers = 0;
    for (CEnemy& e : Enemies)
        if (e.Active && e.Alive == 1 && e.Kind == EnemyKindWalker) ++walkers;
    ASSERT_EQ(walkers, 2);
    for (CEnemy& e : Enemies)
        if (e.Active && e.Alive == 1 && e.Kind == EnemyKindWalker) {
            KnockOffEnemy(e);
            break;
        }
    StageFrame();
    EXPECT_EQ(GameState.EnemiesToBeat, 0);
    EXPECT_FALSE(Playing(gateMusic));
    EXPECT_TRUE(Playing(stageMusic));
    EXPECT_EQ(GameState.BattleLock, 1) << "the lock holds until the player goes through";
    // The player cannot walk off the screen while the lock holds.
    StageFrames(150, {KeyArrowLeft});
    EXPECT_EQ(Player.X, ScrollX - Player.HitOffset[HitLeft]);

    ASSERT_TRUE(FramesUntilScrollX(40 * 32 - 320));
    StandAt(40 * 32);
    StageFrame();
    EXPECT_EQ(Player.Control, -1) << "the player's actions wait in front of the open gate";
    StageFrame({KeyArrowUp});
    EXPECT_EQ(Player.X, 44 * 32);
    EXPECT_EQ(Player.Y, 9 * 32);
    EXPECT_EQ(GameState.BattleLock, 0);
    // The gate is still in view and was done: it does not lock the camera again.
    StageFrames(5);
    EXPECT_EQ(GameState.BattleLock, 0);
    EXPECT_EQ(GameState.EnemiesToBeat, 0);
}

TEST_F(MissionGates, AShutGateDoesNotLetThePlayerThrough) {
    GameConfig.RevivalOfEnemy = 0;
    // Two walkers boxed in between blocks right of the gate, on the screen once it is centred.
    PlayStageText(GateStage(3, 40, 55, 26, 44, "10212110"));
    StageFrame();
    ASSERT_TRUE(FramesUntilScrollX(40 * 32 - 320));
    StageFrames(30);
    ASSERT_EQ(GameState.EnemiesToBeat, 3) << "walkers still on the screen";
    StandAt(40 * 32);
    StageFrame({KeyArrowUp});
    EXPECT_EQ(Player.X, 40 * 32);
    EXPECT_EQ(GameState.BattleLock, 1);
}

TEST_F(MissionGates, WithNothingOnTheScreenTheGateOpensOnceTheCameraIsCentred) {
    struct Case {
        const char* name;
        int gateCol;
        int exitCol;
        int startCol;
        double scrollX; // where the camera settles, held inside the stage
    };
    const Case cases[] = {
        {.name = "in the middle", .gateCol = 40, .exitCol = 44, .startCol = 26, .scrollX = 40 * 32 - 320},
        {.name = "near the left edge", .gateCol = 3, .exitCol = 8, .startCol = 1, .scrollX = 0},
        {.name = "near the right edge", .gateCol = 58, .exitCol = 55, .startCol = 50, .scrollX = 1920 - 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStageText(GateStage(5, c.gateCol, c.exitCol, c.startCol));
        StageFrame();
        ASSERT_EQ(GameState.BattleLock, 1);
        for (int i = 0; i < 600 && ScrollX != c.scrollX; ++i) {
            ASSERT_GE(ScrollX, 0);
            ASSERT_EQ(GameState.EnemiesToBeat, 5) << "frame " << i;
            StageFrame();
        }
        ASSERT_EQ(ScrollX, c.scrollX);
        StageFrame();
        EXPECT_EQ(GameState.EnemiesToBeat, 0);
        EXPECT_GE(ScrollY, 0);
    }
}

TEST_F(MissionGates, TheLockEndsWhenTheGateLeavesTheScreenAndRevivalDecidesWhetherItComesBack) {
    struct Case {
        const char* name;
        int revival;
        bool again; // the gate locks the camera again when it comes back into view
    };
    const Case cases[] = {
        {.name = "enemies revive", .revival = 1, .again = true},
        {.name = "enemies stay beaten", .revival = 0, .again = false},
        {.name = "a revival value of 2 reads as 1", .revival = 2, .again = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig.RevivalOfEnemy = c.revival;
        // Three screens; the exit lies far to the right, out of the gate's sight.
        PlayStageText(GateStage(1, 40, 85, 26, 0, "", 3));
        StageFrame();
        ASSERT_EQ(GameState.BattleLock, 1);
        ASSERT_TRUE(FramesUntilScrollX(40 * 32 - 320));
        StandAt(40 * 32);
        StageFrame({KeyArrowUp});
        ASSERT_EQ(Player.X, 85 * 32);
        StageFrames(3);
        EXPECT_EQ(GameState.BattleLock, 0);
        EXPECT_EQ(LockObject() != nullptr, !c.again) << "the lock object after the gate left";
        // Back in front of the gate.
        StandAt(36 * 32);
        ScrollX = 36 * 32 - 240;
        StageFrames(30);
        EXPECT_EQ(GameState.BattleLock, c.again ? 1 : 0);
    }
}

TEST_F(MissionGates, AGateJustPassedDoesNotLockAgainWhileItIsStillInView) {
    for (int revival : {0, 1}) {
        SCOPED_TRACE(revival);
        GameConfig.RevivalOfEnemy = revival;
        PlayStageText(GateStage(1, 40, 44, 26));
        StageFrame();
        ASSERT_EQ(GameState.BattleLock, 1);
        ASSERT_TRUE(FramesUntilScrollX(40 * 32 - 320));
        StandAt(40 * 32);
        StageFrame({KeyArrowUp});
        ASSERT_EQ(Player.X, 44 * 32);
        StageFrames(30);
        EXPECT_EQ(GameState.BattleLock, 0);
        EXPECT_EQ(GameState.EnemiesToBeat, 0);
        EXPECT_GT(Player.X, 44 * 32 - 8) << "free to walk on";
    }
}
