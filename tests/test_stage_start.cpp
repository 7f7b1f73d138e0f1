// Stage start and the stage driver: start position, static cells, READY, pause, the camera glide
// after a boss, the stage timers and the arrival through a stage pipe.
#include <gtest/gtest.h>

#include "game_harness.h"

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "shell/stage_driver.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/wind.h"

#include <cstring>

namespace {

// Because this is a void helper, a failed ASSERT returns only from here, and the calling test goes
// on.
void LoadFixtureStage(int stage) {
    char name[32];
    StageFileName(stage, name, sizeof name);
    ASSERT_EQ(LoadStageFile(name, stage), 0);
}

// The fixture game's stage 1 (two screens across, ground at rows 28 and 29, the player's start at
// row 27, column 3), entered from a menu with the READY countdown.
class StageStart : public ::testing::Test {
  protected:
    // READY is set with a 75-frame countdown, as when the stage is entered from a menu. Key states
    // are cleared so that no press is left over from an earlier test.
    void SetUp() override {
        StartGameIn(ORV_FIXTURES "/stage_world");
        ScreenWidth = 640;
        ScreenHeight = 480;
        LoadFixtureStage(1);
        GameState.StageNo = 1;
        Player.CharIndex = 0;
        StartStage();
        GameState.Scene = SceneStage;
        GameState.Ready = 1;
        GameState.ReadyCountdown = 75;
        std::memset(KeyStates, 0, sizeof KeyStates);
    }
    // Screen size and keys are globals shared by every test. One test enlarges the screen and
    // others press keys, so both are restored here.
    void TearDown() override {
        ScreenWidth = 640;
        ScreenHeight = 480;
        std::memset(KeyStates, 0, sizeof KeyStates);
    }
};

int ObjectsFromCell(int row, int col) {
    int n = 0;
    for (const CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.HomeRow == row && o.HomeCol == col) ++n;
    return n;
}

} // namespace

TEST_F(StageStart, PlayerStartsAtThePlayerChipWithAFreshRecord) {
    // The player chip at row 27, column 3 gives 96 and 864. Both the stage's start and the restart
    // point are taken from it.
    EXPECT_EQ(Stages[1].StartX, 3 * 32);
    EXPECT_EQ(Stages[1].StartY, 27 * 32);
    EXPECT_EQ(GameState.RestartX, 96);
    EXPECT_EQ(GameState.RestartY, 864);
    EXPECT_EQ(Player.X, 96.0);
    EXPECT_EQ(Player.Y, 864.0);
    EXPECT_EQ(Player.Hp, Characters[0].InitialHP);
    EXPECT_EQ(Player.Facing, 1);
    EXPECT_EQ(Player.Airborne, 1);
    EXPECT_EQ(Player.Control, 1);
    EXPECT_EQ(Player.Gear[0], 1);
    EXPECT_EQ(Player.Gauge[0], 100);
    // The hit box is the 32-pixel cell narrowed to X + 8 through X + 24 across and to Y + 2
    // through Y + 32 down.
    RECT r = Player.HitRect();
    EXPECT_EQ(r.left, 96 + 8);
    EXPECT_EQ(r.right, 96 + 24);
    EXPECT_EQ(r.top, 864 + 2);
    EXPECT_EQ(r.bottom, 864 + 32);
    EXPECT_EQ(GameState.FrameCount, 0);
}

TEST_F(StageStart, StaticCellsComeFromTheMap) {
    EXPECT_EQ(Cells[28][0], CellSolid);
    EXPECT_EQ(Cells[29][59], CellSolid);
    // Column 38 of row 26 is water, separate from the wide block.
    EXPECT_EQ(Cells[26][40], CellSolid); // the wide block and the cell to its right
    EXPECT_EQ(Cells[26][41], CellSolid);
    EXPECT_EQ(Cells[26][38], CellWater);
    EXPECT_EQ(Cells[10][20], CellPlatform);
    EXPECT_EQ(Cells[24][5], CellEmpty); // an item block becomes solid only when its object exists
    EXPECT_EQ(Cells[27][3], CellEmpty);
}

TEST_F(StageStart, StaticCellOfEachKindOfChip) {
    // The chip at (10, 10); `beside` is the cell to its right, `below` the one under it.
    struct Case {
        int code;
        int cell;
        int beside = CellEmpty;
        int below = CellEmpty;
    };
    const Case cases[] = {
        {.code = MapBrick, .cell = CellSolid},
        {.code = 9, .cell = CellSolid},
        {.code = MapIce, .cell = CellSolid},
        {.code = 17, .cell = CellSolid, .beside = CellSolid},
        {.code = 1008, .cell = CellSolid, .beside = CellSolid},
        {.code = -7, .cell = CellSolid, .beside = CellSolid},
        {.code = 1015, .cell = CellSolid, .below = CellSolid},
        {.code = MapCannon, .cell = CellSolid, .below = CellSolid},
        {.code = -3, .cell = CellSlopeUp},
        {.code = -4, .cell = CellSlopeDown},
        {.code = 1001, .cell = CellSlopeDown},
        {.code = 1006, .cell = CellPlatform},
        {.code = MapWater, .cell = CellWater},
        {.code = MapConveyor2, .cell = CellSolid},
        {.code = 1163, .cell = CellSolid}, // a character gate: solid until its handler opens it
        {.code = 1169, .cell = CellSolid}, // a keyhole
        // Item blocks and fire bars turn solid only with their object; the rest waits for the scan.
        {.code = 62, .cell = CellEmpty},
        {.code = 68, .cell = CellEmpty},
        {.code = 1060, .cell = CellEmpty},
        {.code = 1105, .cell = CellEmpty},
        {.code = 44, .cell = CellEmpty},
        {.code = MapSpring, .cell = CellEmpty},
        {.code = 81, .cell = CellEmpty},
        {.code = MapTag, .cell = CellEmpty},
        {.code = 1300, .cell = CellEmpty},
    };
    // Each case clears the map, places one chip at (10, 10) and restarts the stage. The cells
    // checked are then rebuilt from that chip alone.
    for (const Case& c : cases) {
        std::memset(MapCodes, 0, sizeof MapCodes);
        MapCodes[0][0][10][10] = c.code;
        StartStage();
        EXPECT_EQ(Cells[10][10], c.cell) << c.code;
        EXPECT_EQ(Cells[10][11], c.beside) << c.code;
        EXPECT_EQ(Cells[11][10], c.below) << c.code;
    }
}

TEST_F(StageStart, StartsTheStageMusicLooping) {
    ASSERT_NE(Stages[1].BackgroundMusic, -1);
    EXPECT_EQ(CheckSoundMem(Stages[1].BackgroundMusic), 1);
    // The music reads as playing until StopStageMusic, and after the call it no longer plays.
    StopStageMusic();
    EXPECT_EQ(CheckSoundMem(Stages[1].BackgroundMusic), 0);
}

TEST_F(StageStart, CameraStaysInsideTheStage) {
    // 96 - 240 + 1 would put the screen left of the stage; 864 - 300 - 1 below its bottom.
    EXPECT_EQ(ScrollX, 0.0);
    // Stage 1 is one screen tall, 30 rows of 32 pixels or 960 pixels, so the lowest camera is 960
    // - 480 = 480.
    EXPECT_EQ(ScrollY, 960.0 - 480);
}

TEST_F(StageStart, CameraOfANarrowStageInALargeScreenIsNotNegative) {
    // This screen is 1024 pixels wide and the stage only 960. Keeping the screen's right edge in
    // the stage would give 960 - 1024 = -64, and the camera is kept at 0 instead.
    ScreenWidth = 1024;
    ScreenHeight = 768;
    LoadFixtureStage(2); // one screen: 960 pixels across
    GameState.StageNo = 2;
    GameState.StageEntryMode = EntryFresh;
    StartStage();
    EXPECT_EQ(ScrollX, 0.0);
    EXPECT_GE(ScrollY, 0.0);
}

TEST_F(StageStart, ReadyCountdownRunsTheWorldOnlyInItsFirstTwoFrames) {
    // The first READY frame counts a frame and makes the item block at (24, 5), along with its
    // solid cell.
    UpdateStage(1);
    EXPECT_EQ(GameState.FrameCount, 1);
    EXPECT_EQ(ObjectsFromCell(24, 5), 1) << "items stand in place from the first frame";
    EXPECT_EQ(Cells[24][5], CellSolid);
    UpdateStage(1);
    EXPECT_GT(StageDrawList.Count, 0) << "the second frame scans the map";
    StageDrawList.Clear();
    // Frames 3 to 74 run nothing of the world and queue no pictures, though FrameCount keeps
    // counting.
    for (int i = 2; i < 74; ++i) UpdateStage(1);
    EXPECT_EQ(StageDrawList.Count, 0) << "nothing of the world runs after the second frame";
    EXPECT_EQ(GameState.Ready, 1);
    // The 75th frame ends READY, puts ReadyCountdown back to 75, and leaves FrameCount at 75.
    UpdateStage(1);
    EXPECT_EQ(GameState.Ready, 0);
    EXPECT_EQ(GameState.ReadyCountdown, 75);
    EXPECT_EQ(GameState.FrameCount, 75);
    UpdateStage(1);
    EXPECT_EQ(GameState.FrameCount, 76);
    EXPECT_GT(StageDrawList.Count, 0) << "play proper scans every frame";
}

TEST_F(StageStart, PauseFreezesTheFrameCounterAndSUnpauses) {
    GameState.Ready = 0;
    GameState.FrameCount = 100;
    GameState.Paused = 1;
    // While paused, FrameCount stays where it was.
    UpdateStage(1);
    EXPECT_EQ(GameState.FrameCount, 100);
    KeyStates[KeyS] = KeyPressed;
    // The frame that reads S unpauses without counting a frame.
    UpdateStage(1);
    EXPECT_EQ(GameState.Paused, 0);
    EXPECT_EQ(GameState.FrameCount, 100);
}

TEST_F(StageStart, PauseCCyclesThroughOwnedGearsOnly) {
    Characters[0].ActionMode = 0;
    // Owned gears are the nonzero slots 0, 2 and 5, where 2 also counts as owned. Each press moves
    // to the next owned slot and wraps around: 2, 5, 0, 2.
    const int32_t gears[ActionSlotCount] = {1, 0, 1, 0, 0, 2, 0};
    std::memcpy(Player.Gear, gears, sizeof gears);
    Player.SelectedGear = 0;
    GameState.Paused = 1;
    KeyStates[KeyC] = KeyPressed;
    const int expected[] = {2, 5, 0, 2};
    for (int want : expected) {
        // KeyPressed stays set, so each UpdateStage call is one more press.
        UpdateStage(1);
        EXPECT_EQ(Player.SelectedGear, want);
    }
    Characters[0].ActionMode = 1;
    UpdateStage(1);
    EXPECT_EQ(Player.SelectedGear, 2) << "only control scheme 0 selects gears";
}

TEST_F(StageStart, PauseTReturnsToTheStageSelectWithANewGame) {
    GameState.Lives = 1;
    GameState.Coins = 42;
    GameState.Score = 1234;
    GameState.HighScore = 10;
    GameState.CheckpointReached = 1;
    GameState.GameOverTimer = 9;
    GameState.Paused = 1;
    KeyStates[KeyT] = KeyPressed;
    // T leaves for stage select and resets the run's state. The high score stays at 10, though
    // 1234 is higher, and the stage music stops.
    UpdateStage(1);
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.Lives, GameConfig.InitialLife);
    EXPECT_EQ(GameState.Coins, 0);
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(GameState.HighScore, 10) << "an abandoned run's score never becomes the high score";
    EXPECT_EQ(GameState.CheckpointReached, 0);
    EXPECT_EQ(GameState.StageEntryMode, EntryFresh);
    EXPECT_EQ(GameState.Paused, 0);
    EXPECT_EQ(GameState.GameOverTimer, 0);
    EXPECT_EQ(CheckSoundMem(Stages[1].BackgroundMusic), 0);
}

TEST_F(StageStart, CameraGlidesBackFivePixelsAFrameAfterABoss) {
    GameState.Ready = 0;
    GameState.FrameCount = 500;
    GameState.BossDefeated = 1;
    GameState.BattleLock = 1;
    Player.X = 400; // the follow position is 400 - 240 = 160
    ScrollX = 600;
    // The first frame moves the camera 5 pixels, from 600 to 595, and stores the target 160 in
    // CameraReturnX.
    UpdateStage(1);
    EXPECT_EQ(ScrollX, 595.0);
    EXPECT_EQ(CameraReturnX, 160);
    int frames = 1;
    // The gap of 600 - 160 = 440 pixels at 5 per frame takes 88 frames. The loop ends when
    // BossDefeated clears, and the cap of 200 stops it if the flag never clears.
    while (GameState.BossDefeated && frames < 200) {
        UpdateStage(1);
        ++frames;
    }
    EXPECT_EQ(frames, 88);
    // At the end the camera is on the target, BattleLock is released and CameraReturnStep is back
    // to 0.
    EXPECT_EQ(ScrollX, 160.0);
    EXPECT_EQ(GameState.BattleLock, 0);
    EXPECT_EQ(CameraReturnStep, 0);
    EXPECT_EQ(GameState.FrameCount, 500) << "the stage clock stands still during the glide";
}

TEST_F(StageStart, CameraGlideEndsAtOnceInAForcedScroll) {
    // ScrollMode 3 clears BossDefeated in the first frame and leaves the camera where it was.
    Stages[1].ScrollMode = 3;
    GameState.Ready = 0;
    GameState.BossDefeated = 1;
    ScrollX = 333;
    UpdateStage(1);
    EXPECT_EQ(GameState.BossDefeated, 0);
    EXPECT_EQ(ScrollX, 333.0);
}

TEST_F(StageStart, TimeLimitKillsThePlayerWhenTheClockRunsOut) {
    // TimeMax 100 is reached at FrameCount 6000, which is 60 frames per second.
    ASSERT_EQ(Stages[1].TimeMax, 100);
    Player.Hp = 3;
    Player.JumpTime = 12;
    GameState.FrameCount = 5999;
    UpdateStageTimers(1);
    EXPECT_EQ(Player.Hp, 3);
    // At 6000 frames the player's Hp drops to 0 and JumpTime is cleared.
    GameState.FrameCount = 6000;
    UpdateStageTimers(1);
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(Player.JumpTime, 0);
    // ExtraTime 30 raises the limit to 130 seconds, which is 7800 frames, so frame 6000 no longer
    // kills.
    GameState.ExtraTime = 30; // a clock item gives 30 more seconds
    Player.Hp = 3;
    UpdateStageTimers(1);
    EXPECT_EQ(Player.Hp, 3);
}

TEST_F(StageStart, CoinsBecomeLivesOnePerFrame) {
    GameState.Lives = 2;
    GameState.Coins = 250;
    // Each call turns 100 coins into one life while at least 100 remain: 250 becomes 150 and then
    // 50. The third call, with only 50 coins, adds nothing.
    UpdateStageTimers(1);
    EXPECT_EQ(GameState.Lives, 3);
    EXPECT_EQ(GameState.Coins, 150);
    UpdateStageTimers(1);
    UpdateStageTimers(1);
    EXPECT_EQ(GameState.Lives, 4);
    EXPECT_EQ(GameState.Coins, 50);
}

TEST_F(StageStart, BlockCoinSwapRunsOut) {
    GameState.BlockCoinTimer = 2;
    // The timer counts down one per call and stops at 0 instead of going negative.
    UpdateStageTimers(1);
    EXPECT_EQ(GameState.BlockCoinTimer, 1);
    UpdateStageTimers(1);
    UpdateStageTimers(1);
    EXPECT_EQ(GameState.BlockCoinTimer, 0);
}

TEST_F(StageStart, StagePipeLoadsTheNewStageAtTheEndOfTheFrameAndKeepsThePlayer) {
    Player.Hp = 7;
    Player.Gear[2] = 1;
    Player.Keys[1] = 2;
    GameState.BlockCoinTimer = 50;
    GameState.RestartX = 5 * 32 + 16;
    GameState.RestartY = 10 * 32;
    GameState.StageEntryMode = EntryPipe;
    // The pipe only records the request, and the new stage loads in UpdateStageTimers at the
    // frame's end.
    RequestStageFromPipe(2);
    EXPECT_EQ(GameState.StageNo, 1) << "nothing changes before the frame's end";
    StageDrawList.Clear();
    // Stage 2 has ground at row 29 only. The player is placed at the restart point 5 * 32 + 16 =
    // 176 and keeps Hp, gears and keys. The block-coin timer counts on from 50 to 49.
    UpdateStageTimers(1);
    EXPECT_EQ(GameState.StageNo, 2);
    EXPECT_EQ(GameState.StageEntryMode, EntryRunning);
    EXPECT_EQ(Cells[29][0], CellSolid);
    EXPECT_EQ(Cells[28][0], CellEmpty);
    EXPECT_EQ(Player.X, 176.0);
    EXPECT_EQ(Player.Hp, 7);
    EXPECT_EQ(Player.Gear[2], 1);
    EXPECT_EQ(Player.Keys[1], 2);
    EXPECT_EQ(GameState.BlockCoinTimer, 49) << "the swap carries over while the player lives";
    // Only the pipe mouth is queued: images 17 and 18, placed 16 pixels left of the player at 160.
    ASSERT_EQ(StageDrawList.Count, 1) << "the mouth of the pipe the player comes out of";
    EXPECT_EQ(StageDrawList.Entries[0].SpriteCells[0].X, 176.0 - 16);
    EXPECT_EQ(StageDrawList.Entries[0].SpriteCells[0].Image, 17);
    EXPECT_EQ(StageDrawList.Entries[0].SpriteCells[1].Image, 18);
}

TEST_F(StageStart, RestartAtTheCheckpointKeepsItsCellAndTakenRedCoins) {
    GameState.CheckpointReached = 1;
    GameState.RestartX = 30 * 32;
    GameState.RestartY = 27 * 32 + 32;
    // Only the flag's cell and the taken red coin's cell come back CellSpent after the restart.
    // The cell at (20, 20) is rebuilt from the map, and RedCoins is recounted from the taken
    // coins, giving 1.
    Cells[27][30] = CellSpent; // the flag, taken
    Cells[25][12] = CellSpent; // the red coin, taken
    Cells[20][20] = CellSpent; // anything else is rebuilt
    GameState.RedCoins = 0;
    StartStage();
    EXPECT_EQ(Cells[27][30], CellSpent);
    EXPECT_EQ(Cells[25][12], CellSpent);
    EXPECT_EQ(Cells[20][20], CellEmpty);
    EXPECT_EQ(GameState.RedCoins, 1);
    // The player starts at the checkpoint's RestartX of 30 * 32 = 960.
    EXPECT_EQ(Player.X, 960.0);
}

TEST_F(StageStart, ResetsEverythingALeftStageCouldLeaveBehind) {
    GoalStarTime = 40;
    RedCoinGoalTime = 41;
    // Cells far from the map, at index 300 each way, must also be cleared by StartStage.
    Cells[300][300] = CellSolid;
    Cells[300][0] = CellSolid;
    Cells[0][300] = CellSolid;
    MapObjects[3].Active = 1;
    Enemies[4].Active = 1;
    EnemyShots[5].Active = 1;
    Wind.Active = 1;
    Wind.Particles[2].X = 50;
    GameState.BattleLock = 1;
    GameState.ExtraTime = 12;
    StartStage();
    EXPECT_EQ(GoalStarTime, 0);
    EXPECT_EQ(RedCoinGoalTime, 0);
    EXPECT_EQ(Cells[300][300], CellEmpty);
    EXPECT_EQ(Cells[300][0], CellEmpty);
    EXPECT_EQ(Cells[0][300], CellEmpty);
    EXPECT_EQ(MapObjects[3].Active, 0);
    EXPECT_EQ(Enemies[4].Active, 0);
    EXPECT_EQ(EnemyShots[5].Active, 0);
    EXPECT_EQ(Wind.Active, 0);
    // Wind particles are parked at X = -110, the value from which they start again.
    EXPECT_EQ(Wind.Particles[2].X, -110);
    EXPECT_EQ(GameState.BattleLock, 0);
    EXPECT_EQ(GameState.ExtraTime, 0);
}

TEST_F(StageStart, WindParticlesFlyWhileTheWindBlowsAndStopWhenItsCellIsFar) {
    Wind.Active = 1;
    Wind.Direction = 1; // right
    Wind.Row = 27;
    Wind.Col = 10;
    // A particle at -111 is respawned at the screen's right edge with a speed from 10 to 30.
    Wind.Particles[0].X = -111;
    UpdateStageTimers(1);
    EXPECT_EQ(Wind.Particles[0].X, ScreenWidth);
    EXPECT_GE(Wind.Particles[0].Speed, 10);
    EXPECT_LE(Wind.Particles[0].Speed, 30);
    EXPECT_EQ(Wind.Active, 1);
    // The wind cell at column 10 (x = 320) lies at 320 - 449 = -129, more than 128 pixels left of
    // the screen. The wind then stops.
    ScrollX = 10 * 32 + 129; // the wind cell lies more than 128 pixels left of the screen
    UpdateStageTimers(1);
    EXPECT_EQ(Wind.Active, 0);
}
