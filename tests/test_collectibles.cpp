// Pick-ups on map cells and the goal stars: what touching each gives, the used cell, the coin
// life, the checkpoint, the P-switch swap, the companions and the goal's scene change.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "map_object_fixture.h"
#include "world_fixture.h"

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/stage_file.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "shell/runner_support.h"
#include "shell/stage_driver.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/collectibles.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

namespace {

// Ground along row 10, pick-ups set per test on row 9.
class Collectibles : public MapObjectFixture {
  protected:
    // Ten columns by eleven rows, with solid ground on the bottom row. The 600 given with the map
    // is the frame the tests expect: GoalStarTime and RedCoinGoalTime are stamped with 600, and
    // the goal score subtracts 600 / 60 = 10 seconds.
    void SetUp() override {
        SetUpMapObjects(R"(
..........
..........
..........
..........
..........
..........
..........
..........
..........
..........
##########
)",
                        600);
        // The goal tests need the stage scene so they can see it change, and TimeMax 300 is the
        // 300 in the goal's 820 points. The goal stamps are globals, so they are zeroed here or a
        // pending goal from one test would fire in the next.
        GameState.Scene = SceneStage;
        Stages[WorldTestStage].TimeMax = 300;
        GoalStarTime = 0;
        RedCoinGoalTime = 0;
        StandAtColumn(3);
    }

    // The player standing on row 10 with its hit rectangle over column col of row 9.
    void StandAtColumn(int col) {
        // Hp 3 is the base that the heart case checks against: one heart takes it to 4.
        Player.SetHitRect(8, 24, 2, 32);
        Player.Hp = 3;
        // Column 3, row 9 is (96, 288) in pixels, and the checkpoint test expects its restart x to
        // be 96.
        PlacePlayer(col * 32, 9 * 32);
    }

    // Returns the image of the first queued entry whose first sprite cell sits at the cell's pixel
    // corner, or -1 when none does. Callers clear StageDrawList first when an earlier draw at the
    // same cell would also match.
    static int ImageQueuedAt(int row, int col) {
        for (int i = 0; i < StageDrawList.Count; ++i) {
            const DrawEntry& e = StageDrawList.Entries[i];
            if (e.CellCount > 0 && e.SpriteCells[0].X == col * 32 && e.SpriteCells[0].Y == row * 32)
                return e.SpriteCells[0].Image;
        }
        return -1;
    }
};

// One pick-up handler, called with row and column, together with the coins and score it should add
// starting from zero.
struct PickUpCase {
    const char* name;
    void (*handler)(int32_t, int32_t);
    int coins;
    int score;
};

TEST_F(Collectibles, EachCoinAndHeartGivesItsCountsAndUsesTheCell) {
    const PickUpCase cases[] = {
        {.name = "coin", .handler = CoinCell, .coins = 1, .score = 5},
        {.name = "red coin", .handler = RedCoinCell, .coins = 2, .score = 10},
        {.name = "blue coin", .handler = BlueCoinCell, .coins = 5, .score = 25},
        {.name = "heart", .handler = HeartCell, .coins = 0, .score = 100},
    };
    // Coins and score go back to zero each round so that each case is measured alone. The second
    // call on the now-spent cell must leave the score where the first call put it.
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameState.Coins = 0;
        GameState.Score = 0;
        SetCell(9, 3, CellItem);
        c.handler(9, 3);
        EXPECT_EQ(GameState.Coins, c.coins);
        EXPECT_EQ(GameState.Score, c.score);
        EXPECT_EQ(GetCell(9, 3), CellSpent);
        // A used cell gives nothing more.
        c.handler(9, 3);
        EXPECT_EQ(GameState.Score, c.score);
    }
    // Checked once after the loop: the heart case takes Hp from 3 to 4, and its second call on the
    // spent cell adds nothing.
    EXPECT_EQ(Player.Hp, 4);
}

TEST_F(Collectibles, ACoinInWaterLeavesWaterAndAFarCoinStays) {
    // Column 8 is out of reach of the player at column 3, so that coin stays. The coin in water,
    // once taken, leaves CellWater rather than CellSpent.
    SetCell(9, 3, CellWaterItem);
    SetCell(9, 8, CellItem);
    CoinCell(9, 3);
    CoinCell(9, 8);
    EXPECT_EQ(GetCell(9, 3), CellWater);
    EXPECT_EQ(GetCell(9, 8), CellItem);
    EXPECT_EQ(GameState.Coins, 1);
    // Drawn in the frame it was taken, and the far coin too.
    EXPECT_EQ(ImageQueuedAt(9, 3), 600 % 40 / 10);
    EXPECT_EQ(ImageQueuedAt(9, 8), 600 % 40 / 10);
}

// "[INITIAL LIFE]" has no upper bound: a game that starts at the int bound keeps it.
TEST_F(Collectibles, TheHundredthCoinAtTheLivesBoundKeepsTheLives) {
    // Coin 100 has become a life by the time UpdateStageTimers has run, and the coins go back to
    // 0. With the lives already at INT32_MAX they are left as they are instead of wrapping.
    GameState.Coins = 99;
    GameState.Lives = INT32_MAX;
    SetCell(9, 3, CellItem);
    CoinCell(9, 3);
    UpdateStageTimers(WorldTestStage);
    EXPECT_EQ(GameState.Lives, INT32_MAX);
    EXPECT_EQ(GameState.Coins, 0);
}

TEST_F(Collectibles, AHeartAtFullHpStillScoresAndDisappears) {
    // At Hp 10 the heart adds no Hp, but it still gives its 100 points and spends the cell.
    Player.Hp = 10;
    SetCell(9, 3, CellItem);
    HeartCell(9, 3);
    EXPECT_EQ(Player.Hp, 10);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(GetCell(9, 3), CellSpent);
}

TEST_F(Collectibles, TheHundredthCoinBecomesALife) {
    // The same path below the bound: 99 + 1 coins takes the lives from 2 to 3 and resets the coins
    // to 0.
    GameState.Coins = 99;
    GameState.Lives = 2;
    SetCell(9, 3, CellItem);
    CoinCell(9, 3);
    UpdateStageTimers(WorldTestStage);
    EXPECT_EQ(GameState.Lives, 3);
    EXPECT_EQ(GameState.Coins, 0);
}

TEST_F(Collectibles, TheFifthRedCoinFillsTheRedCoinGoalStar) {
    SetCell(9, 6, CellItem); // the red-coin goal star, out of reach
    RedCoinGoalStar(9, 6);
    // Before the fifth red coin the out-of-reach star queues image 28, and after it, image 4. The
    // list is cleared in between so that the second check sees only the second draw.
    EXPECT_EQ(ImageQueuedAt(9, 6), 28);
    StageDrawList.Clear();
    GameState.RedCoins = 4;
    SetCell(9, 3, CellItem);
    RedCoinCell(9, 3);
    EXPECT_EQ(GameState.RedCoins, 5);
    RedCoinGoalStar(9, 6);
    EXPECT_EQ(ImageQueuedAt(9, 6), 4);
}

TEST_F(Collectibles, TheRedCoinGoalStarCannotBeTakenBeforeFiveRedCoins) {
    // The star sits under the player at column 3. With 4 red coins the cell is left in place and
    // RedCoinGoalTime stays 0; at 5 the cell is spent and the time is stamped with the frame, 600.
    SetCell(9, 3, CellItem);
    GameState.RedCoins = 4;
    RedCoinGoalStar(9, 3);
    EXPECT_EQ(GetCell(9, 3), CellItem);
    EXPECT_EQ(RedCoinGoalTime, 0);
    GameState.RedCoins = 5;
    RedCoinGoalStar(9, 3);
    EXPECT_EQ(GetCell(9, 3), CellSpent);
    EXPECT_EQ(RedCoinGoalTime, 600);
}

TEST_F(Collectibles, AGoalStarScoresTheSecondsLeftAndClearsTheStageSixtyFramesLater) {
    // With StageNum at 10 the test stage is not the last one, so the goal leads to the stage clear
    // rather than the ending.
    GameConfig.StageNum = 10;
    GameState.ExtraTime = 30;
    SetCell(9, 3, CellItem);
    GoalStar(9, 3);
    // 500 + 300 + 30 - 600 / 60.
    EXPECT_EQ(GameState.Score, 820);
    EXPECT_EQ(GoalStarTime, 600);
    // The clear comes exactly 60 frames after the stamp. At 659 the scene is still the stage; at
    // 660 = 600 + 60 it changes and the stamp is reset to 0.
    GameState.FrameCount = 659;
    GoalStar(9, 3);
    EXPECT_EQ(GameState.Scene, SceneStage);
    GameState.FrameCount = 660;
    GoalStar(9, 3);
    EXPECT_EQ(GameState.Scene, SceneStageClear);
    EXPECT_EQ(GoalStarTime, 0);
}

// A long run near the top of the int range: the goal's points and the seconds left stop the score
// at its bound instead of wrapping it negative.
TEST_F(Collectibles, AGoalStarsPointsStopTheScoreAtItsBound) {
    GameConfig.StageNum = 10;
    // The seconds from StageTimeLimit, the 30 extra and the 500 for the goal are added to a score
    // 1000 short of INT32_MAX, and the result is expected to stop there.
    Stages[WorldTestStage].TimeMax = StageTimeLimit;
    GameState.ExtraTime = 30;
    GameState.Score = INT32_MAX - 1000;
    SetCell(9, 3, CellItem);
    GoalStar(9, 3);
    EXPECT_EQ(GameState.Score, INT32_MAX);
}

TEST_F(Collectibles, TheLastStagesGoalLeadsToTheEndingAndNoTimeLimitGivesFiveHundred) {
    // With StageNum equal to the test stage this goal is the last one. TimeMax 0 leaves no seconds
    // to add, so only the 500 goal points count.
    GameConfig.StageNum = WorldTestStage;
    Stages[WorldTestStage].TimeMax = 0;
    SetCell(9, 3, CellItem);
    GoalStar(9, 3);
    EXPECT_EQ(GameState.Score, 500);
    GameState.FrameCount += 60;
    GoalStar(9, 3);
    EXPECT_EQ(GameState.Scene, SceneEnding);
    // GameConfig is global, so StageNum is put back to 10 for the tests that run after this one.
    GameConfig.StageNum = 10;
}

TEST_F(Collectibles, DeathOrAFallOutOfTheStageCancelsAPendingGoal) {
    SetCell(9, 3, CellItem);
    GoalStar(9, 3);
    ASSERT_NE(GoalStarTime, 0);
    // Hp 0 while the goal is pending clears GoalStarTime, and 100 frames later there is still no
    // stage clear.
    Player.Hp = 0;
    GoalStar(9, 3);
    EXPECT_EQ(GoalStarTime, 0);
    GameState.FrameCount += 100;
    GoalStar(9, 3);
    EXPECT_EQ(GameState.Scene, SceneStage);

    GoalStarTime = 600;
    Player.Hp = 3;
    // Y 960 is row 30, well below the eleven-row map, and it also clears a pending goal.
    Player.Y = 960;
    GoalStar(9, 3);
    EXPECT_EQ(GoalStarTime, 0);
}

TEST_F(Collectibles, ACheckpointIsTakenFromTheSideButNotByFallingOntoIt) {
    SetCell(9, 3, CellItem);
    // Falling with the player's top above the flag: a landing, which does not count.
    Player.Y = 9 * 32 - 4;
    Player.VY = 3;
    CheckpointFlag(9, 3);
    EXPECT_EQ(GameState.CheckpointReached, 0);
    EXPECT_EQ(GetCell(9, 3), CellItem);

    Player.VY = 0;
    // Standing level with the flag and not falling takes it. The restart point is column 3 on the
    // row below the flag, (96, 320) in pixels, and the flag gives 100 points.
    Player.Y = 9 * 32;
    CheckpointFlag(9, 3);
    EXPECT_EQ(GameState.CheckpointReached, 1);
    EXPECT_EQ(GameState.RestartX, 96);
    EXPECT_EQ(GameState.RestartY, 320);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(GetCell(9, 3), CellSpent);
}

TEST_F(Collectibles, ThePSwitchNeedsAFallFasterThanTwoPixels) {
    // A rising player (-3) and a fall of exactly 2 both leave the timer at 0, while 2.5 presses
    // the switch.
    const double speeds[] = {-3.0, 2.0};
    for (double vy : speeds) {
        SetCell(9, 3, CellItem);
        Player.Y = 9 * 32 - 22; // its feet at the middle of the switch
        Player.VY = vy;
        PSwitch(9, 3);
        EXPECT_EQ(GameState.BlockCoinTimer, 0) << vy;
    }
    Player.VY = 2.5;
    PSwitch(9, 3);
    // Pressing sets the swap timer to 1200, gives 100 points and spends the cell. It also moves
    // the hit rectangle's bottom to 9 * 32 + 5 = 293 and sets JumpHeight 10 and JumpTime 0.
    EXPECT_EQ(GameState.BlockCoinTimer, 1200);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(GetCell(9, 3), CellSpent);
    EXPECT_EQ(Player.HitRect().bottom, 9 * 32 + 5);
    EXPECT_EQ(Player.JumpHeight, 10);
    EXPECT_EQ(Player.JumpTime, 0);
    // The pressed switch is still drawn.
    StageDrawList.Clear();
    PSwitch(9, 3);
    EXPECT_EQ(ImageQueuedAt(9, 3), 16);
}

TEST_F(Collectibles, DuringTheSwapCoinsAreBricksAndBricksAreCoinsUntilTheTimerEnds) {
    Player.X = 0;             // out of reach of both cells
    SetCell(5, 3, CellItem);  // a coin
    SetCell(5, 6, CellSolid); // a brick
    // A timer of 2 swaps both cells. Two UpdateStageTimers calls take it to 0, after which the
    // same handlers swap the cells back.
    GameState.BlockCoinTimer = 2;
    RunCellHandler(5, 3, GimmickCoin);
    RunCellHandler(5, 6, GimmickBrick);
    EXPECT_EQ(GetCell(5, 3), CellSolid);
    EXPECT_EQ(GetCell(5, 6), CellItem);
    UpdateStageTimers(WorldTestStage);
    UpdateStageTimers(WorldTestStage);
    EXPECT_EQ(GameState.BlockCoinTimer, 0);
    RunCellHandler(5, 3, GimmickCoin);
    RunCellHandler(5, 6, GimmickBrick);
    EXPECT_EQ(GetCell(5, 3), CellItem);
    EXPECT_EQ(GetCell(5, 6), CellSolid);
}

TEST_F(Collectibles, AnOptionIsCountedOnlyWhenAShotCouldCarryIt) {
    // With every shot slot active there is nowhere to put a companion, so the count stays 0, yet
    // the item still scores 100 and is spent.
    for (CPlayer::CFireball& s : Player.Shots) s.Active = 1;
    SetCell(9, 3, CellItem);
    OptionCell(9, 3);
    EXPECT_EQ(Player.OptionCount, 0);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(GetCell(9, 3), CellSpent);

    for (CPlayer::CFireball& s : Player.Shots) s.Active = 0;
    // Slot 0 already holds a companion, so the new one goes into slot 1 with Age 1. Entry 15 of
    // History is expected to hold the player's current x.
    Player.Shots[0].Active = 1;
    Player.Shots[0].Hp = ProjectileOption;
    SetCell(9, 3, CellItem);
    OptionCell(9, 3);
    EXPECT_EQ(Player.OptionCount, 1);
    const CPlayer::CFireball& o = Player.Shots[1];
    EXPECT_EQ(o.Active, 1);
    EXPECT_EQ(o.Hp, ProjectileOption);
    EXPECT_EQ(o.Age, 1); // behind the companion already there
    EXPECT_EQ(Player.History[15].X, Player.X);
}

TEST_F(Collectibles, AtFourOptionsTheItemScoresButAddsNone) {
    // At 4 companions no slot is filled and the count stays 4, but the 100 points are still given.
    Player.OptionCount = 4;
    SetCell(9, 3, CellItem);
    OptionCell(9, 3);
    EXPECT_EQ(Player.OptionCount, 4);
    EXPECT_EQ(Player.Shots[0].Active, 0);
    EXPECT_EQ(GameState.Score, 100);
}

TEST_F(Collectibles, ACharacterItemChangesTheCharacterAndLeavesARestorer) {
    // These marks are set before the change. Switching to character 2 clears SlotState[4] and shot
    // slot 7 but keeps Gear[1], and object slot 0 becomes a cell restorer homed on column 3.
    Player.SlotState[4] = 1;
    Player.Shots[7].Active = 1;
    Player.Gear[1] = 1;
    SetCell(9, 3, CellItem);
    CharChangeCell(9, 3, 2);
    EXPECT_EQ(Player.CharIndex, 2);
    EXPECT_EQ(Player.SlotState[4], 0);
    EXPECT_EQ(Player.Shots[7].Active, 0);
    EXPECT_EQ(Player.Gear[1], 1);
    EXPECT_EQ(MapObjects[0].Active, ObjectFreeMoving);
    EXPECT_EQ(MapObjects[0].Kind, ObjCellRestorer);
    EXPECT_EQ(MapObjects[0].HomeCol, 3);
}

TEST_F(Collectibles, AFullPoolMakesNoRestorerAndChangesNoOtherObject) {
    // Every object slot is busy, with home row and column -1 so that none is tied to the cell. The
    // character still changes and no slot's kind is overwritten.
    for (CMovableObject& o : MapObjects) {
        o.Active = ObjectFreeMoving;
        o.Kind = ObjLiftVertical;
        o.HomeRow = o.HomeCol = -1;
    }
    SetCell(9, 3, CellItem);
    CharChangeCell(9, 3, 1);
    EXPECT_EQ(Player.CharIndex, 1);
    for (const CMovableObject& o : MapObjects) EXPECT_EQ(o.Kind, ObjLiftVertical);
    // MapObjects is global, so emptying it here keeps the full pool from reaching later tests.
    for (CMovableObject& o : MapObjects) o = CMovableObject{};
}

TEST_F(Collectibles, AKeyCountsByItsColour) {
    // The third argument picks which key count goes up: colour 2 goes from 0 to 1 and colour 0 is
    // left alone.
    SetCell(9, 3, CellItem);
    KeyCell(9, 3, 2);
    EXPECT_EQ(Player.Keys[2], 1);
    EXPECT_EQ(Player.Keys[0], 0);
}

// One refill: the character's ActionMode, the selected gear, GaugeOption[0] and the starting value
// of all seven gauges, then the seven gauges expected after RefillGauges.
struct RefillCase {
    int actionMode;
    int selectedGear;
    int gaugeOption0;
    int startGauge;
    int expect[7];
};

TEST_F(Collectibles, TheRefillFollowsTheControlScheme) {
    // Traced from the rows: scheme 0 with option 1 adds 50 to slot 0 (0 to 50), or to slot 5 when
    // gear 2 is selected (10 to 60). Option 0 leaves an empty gauge at 0 but takes 80 to the cap
    // of 100. Scheme 1 adds 30 to slots 1 to 6 (10 to 40) and leaves slot 0 alone when it is
    // marked 2. Scheme 4 changes nothing.
    const RefillCase cases[] = {
        {.actionMode = 0,
         .selectedGear = 0,
         .gaugeOption0 = 1,
         .startGauge = 0,
         .expect = {50, 0, 0, 0, 0, 0, 0}},
        // Option 0 with an empty gauge: nothing
        {.actionMode = 0,
         .selectedGear = 0,
         .gaugeOption0 = 0,
         .startGauge = 0,
         .expect = {0, 0, 0, 0, 0, 0, 0}},
        // Capped at 100
        {.actionMode = 0,
         .selectedGear = 0,
         .gaugeOption0 = 0,
         .startGauge = 80,
         .expect = {100, 80, 80, 80, 80, 80, 80}},
        {.actionMode = 0,
         .selectedGear = 2,
         .gaugeOption0 = 1,
         .startGauge = 10,
         .expect = {10, 10, 10, 10, 10, 60, 10}},
        // Slot 0 marked 2 keeps its gauge
        {.actionMode = 1,
         .selectedGear = 0,
         .gaugeOption0 = 2,
         .startGauge = 10,
         .expect = {10, 40, 40, 40, 40, 40, 40}},
        {.actionMode = 4,
         .selectedGear = 0,
         .gaugeOption0 = 1,
         .startGauge = 10,
         .expect = {10, 10, 10, 10, 10, 10, 10}},
    };
    for (const RefillCase& c : cases) {
        CharacterInfo& ch = Characters[0];
        ch.ActionMode = c.actionMode;
        for (int& g : ch.GaugeOption) g = 0;
        ch.GaugeOption[0] = c.gaugeOption0;
        Player.CharIndex = 0;
        Player.SelectedGear = c.selectedGear;
        for (int& g : Player.Gauge) g = c.startGauge;
        RefillGauges();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Player.Gauge[i], c.expect[i]) << "scheme " << c.actionMode << " slot " << i;
    }
    // Characters[0] was changed in place, so SetCharacterDefaults puts the table back for later
    // tests.
    SetCharacterDefaults();
}

// The sample game's stage 1: its checkpoint flag at (25, 70), walked into, becomes the place the
// stage starts again, and the flag stays taken.
TEST(CheckpointRestart, TheStageStartsAgainAtTheFlagTaken) {
    // Runs the sample game found at ORV_GAME_DIR and enters stage 1 directly; 0 is the result
    // asserted for a successful entry.
    StartGameIn(ORV_GAME_DIR);
    ASSERT_EQ(EnterStageDirectly(1, 0), 0);
    RunFrames(80); // past the READY countdown
    ASSERT_EQ(GameState.Scene, SceneStage);
    Player.X = 70 * 32 - 120; // short of the flag, until the camera and the scan have come along
    Player.Y = 25 * 32;
    RunFrames(60);
    // Once the scan has reached it, the flag cell at row 25, column 70 is still untaken.
    ASSERT_EQ(GetCell(25, 70), CellItem);
    // x 2232 is 8 pixels left of column 70, which starts at 2240. On row 25 with VY 0 the flag is
    // walked into rather than landed on, and one frame takes it.
    Player.X = 70 * 32 - 8;
    Player.Y = 25 * 32;
    Player.VY = 0;
    RunFrames(1);
    EXPECT_EQ(GameState.CheckpointReached, 1);
    // The restart point is column 70 on the row below the flag, (2240, 832). StartStage places the
    // player there and the flag cell stays spent.
    EXPECT_EQ(GameState.RestartX, 70 * 32);
    EXPECT_EQ(GameState.RestartY, 26 * 32);
    StartStage();
    EXPECT_EQ(Player.X, 70 * 32);
    EXPECT_EQ(Player.Y, 26 * 32);
    EXPECT_EQ(GetCell(25, 70), CellSpent);
}

} // namespace
