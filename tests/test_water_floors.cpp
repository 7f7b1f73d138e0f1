// Water, the deadly cells and the special floors, played on small stages: the water's spreading
// and its tiles, entering and leaving water, spikes and the invincible player, the pushes of
// wind and belts (also against walls), ice and the stopper.
#include <gtest/gtest.h>

#include "stage_fixture.h"
#include "world_fixture.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "player/player.h"
#include "shell/stage_driver.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_scan.h"
#include "world/water_floors.h"

#include <initializer_list>
#include <string>

namespace {

// Ground along row 10 (top y 320), one screen across.
std::string Ground() {
    return Repeat("10", 30);
}
// A row of ground with one code in it.
std::string GroundWith(int col, const char* code) {
    return Put(Ground(), col, code);
}

void StandAt(double x) {
    Player.X = x;
    Player.Y = 320 - 32;
    Player.VX = 0;
    Player.VY = 0;
    Player.RunCounter = 0;
    Player.Airborne = 0;
    Player.JumpTime = 0;
    Player.JumpHeight = 0;
}

// How many water tiles are queued on row `row`, and whether any entry holds more than nine cells.
int WaterTilesOnRow(int row, bool* tooLong) {
    int n = 0;
    for (int i = 0; i < StageDrawList.Count; ++i) {
        const DrawEntry& e = StageDrawList.Entries[i];
        if (e.Layer != 1 || e.Category != DrawObject || e.SpriteCells[0].Y != row * 32) continue;
        if (e.CellCount > SpriteCellMax) *tooLong = true;
        for (int c = 0; c < e.CellCount; ++c)
            if (e.SpriteCells[c].Image == 30) ++n;
    }
    return n;
}

} // namespace

TEST(WaterAndFloors, WaterSpreadsRightIntoItemsUntilABlock) {
    PlayStageText(StageText({"", "", "", "", "", "....8070701070", "", "", "", "PL", Ground()}));
    // The items' cells are marked as the scan reaches them, after the water: the next pass
    // floods them.
    ScanMapChips(MapCodes);
    ScanMapChips(MapCodes);
    EXPECT_EQ(GetCell(5, 2), CellWater);
    EXPECT_EQ(GetCell(5, 3), CellWaterItem);
    EXPECT_EQ(GetCell(5, 4), CellWaterItem);
    EXPECT_EQ(GetCell(5, 5), CellSolid);
    EXPECT_EQ(GetCell(5, 6), CellItem) << "a block ends the water";
}

TEST(WaterAndFloors, AWideRunOfWaterTilesIsDrawnWhole) {
    PlayStageText(StageText({"", "", "", "", "", "....80", "", "", "", "PL", Repeat("10", 60)}));
    // Guards and rising slopes in the water's run are drawn over: 43 of them after the chip.
    for (int col = 3; col <= 45; ++col) SetCell(5, col, col % 2 ? CellGuard : CellSlopeUp);
    StageDrawList.Clear();
    WaterCell(5, 2);
    bool tooLong = false;
    EXPECT_EQ(WaterTilesOnRow(5, &tooLong), 44);
    EXPECT_FALSE(tooLong);
}

TEST(WaterAndFloors, ThePlayerEntersAndLeavesWater) {
    PlayStageText(StageText({"", "", "", "", "", "", "", "", Put(Repeat("..", 20), 20, "8080808080"),
                             Put("PL", 20, "8080808080"), Ground()}));
    StageFrames(10);
    bool wasIn = false;
    for (int i = 0; i < 600 && Player.X < 27 * 32; ++i) {
        StageFrame({KeyArrowRight});
        if (Player.WaterState != 0) wasIn = true;
    }
    EXPECT_TRUE(wasIn);
    EXPECT_GE(Player.X, 27 * 32);
    EXPECT_EQ(Player.WaterState, 0);
}

TEST(WaterAndFloors, NotFullyInWaterLooksAtAllFourCorners) {
    SetUpWorldMap({"", "", "", "...", "~~~", "~~~"});
    CActor a{};
    a.SetHitRect(4, 28, 4, 28);
    a.X = 32;
    a.Y = 128;
    EXPECT_FALSE(a.IsNotFullyInWater());
    a.Y = 112; // the upper corners in the dry row above
    EXPECT_TRUE(a.IsNotFullyInWater());
    // Corners beyond the cell table read as dry land, never past it.
    a.X = 300 * 32 - 8;
    a.Y = 300 * 32 - 8;
    EXPECT_TRUE(a.IsNotFullyInWater());
}

TEST(WaterAndFloors, SpikesKillUnlessThePlayerIsInvincibleWhoThenStandsOnThem) {
    PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", GroundWith(14, "82")}));
    StageFrames(5);
    // Invincible from a hit just now: the spikes are solid for 100 frames.
    StandAt(14 * 32);
    Player.Invincible = 1;
    Player.HurtTime = GameState.FrameCount;
    StageFrames(60);
    EXPECT_EQ(Player.Hp, 3);
    EXPECT_EQ(PlayerBottom(), 320);
    EXPECT_EQ(GetCell(10, 14), CellGuard);
    StageFrames(60);
    EXPECT_EQ(Player.Invincible, 0);
    EXPECT_EQ(Player.Hp, 0) << "the spikes turned passable and the player fell in";
}

struct PushCase {
    const char* name;
    std::string floor; // row 10
    std::string above; // row 2: wind
    double x;          // the player's start
    int frames;
    double dx;
};

// Standing still, belts and wind carry one pixel a frame; against a wall they stop flush.
TEST(WaterAndFloors, EachFloorPushesOverAFixedNumberOfFrames) {
    const PushCase cases[] = {
        {.name = "right belt",
         .floor = "10GAGAGAGAGAGAGAGAGAGAGA10",
         .above = "",
         .x = 160,
         .frames = 10,
         .dx = 10},
        {.name = "left belt",
         .floor = "10AXAXAXAXAXAXAXAXAXAXAX10",
         .above = "",
         .x = 160,
         .frames = 10,
         .dx = -10},
        {.name = "right wind",
         .floor = Ground(),
         .above = "............................98",
         .x = 160,
         .frames = 10,
         .dx = 10},
        {.name = "left wind",
         .floor = Ground(),
         .above = "............................97",
         .x = 160,
         .frames = 10,
         .dx = -10},
        {.name = "stopper", .floor = "10GBGBGBGBGBGBGBGBGB", .above = "", .x = 160, .frames = 10, .dx = 0},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStageText(StageText({"", "", c.above, "", "", "", "", "", "", "PL", c.floor}));
        StageFrames(3);
        StandAt(c.x);
        StageFrames(c.frames);
        EXPECT_DOUBLE_EQ(Player.X - c.x, c.dx);
        EXPECT_EQ(PlayerBottom(), 320);
    }
}

TEST(WaterAndFloors, PushesStopAtWallsEvenWhenTheAmountTurnsNegative) {
    struct WallCase {
        const char* name;
        std::string floor;
        std::string above;
        int key;
        double x;
        int restingLeft; // where the hit rectangle's left edge comes to rest
    };
    // Walls at column 8 (x 256) and column 3 (x 96..128) in rows 8 and 9.
    const WallCase cases[] = {
        {.name = "right belt",
         .floor = "10GAGAGAGAGAGAGAGAGAGAGA10",
         .above = "",
         .key = 0,
         .x = 220,
         .restingLeft = 240},
        {.name = "left belt",
         .floor = "10AXAXAXAXAXAXAXAXAXAXAX10",
         .above = "",
         .key = 0,
         .x = 150,
         .restingLeft = 129},
        // Running right with the wind: 1 - 0.07 x 6 x 6 < 0, still a push to the right.
        {.name = "right wind, running",
         .floor = Ground(),
         .above = "............................98",
         .key = KeyArrowRight,
         .x = 160,
         .restingLeft = 240},
        {.name = "left wind, running",
         .floor = Ground(),
         .above = "............................97",
         .key = KeyArrowLeft,
         .x = 160,
         .restingLeft = 129},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStageText(StageText(
            {"", "", c.above, "", "", "", "", "", "......10........10", "PL....10........10", c.floor}));
        StageFrames(3);
        StandAt(c.x);
        for (int i = 0; i < 60; ++i) {
            if (c.key)
                StageFrame({c.key});
            else
                StageFrame();
            const RECT r = Player.HitRect();
            ASSERT_LE(r.right, 256) << "frame " << i;
            ASSERT_GE(r.left, 129) << "frame " << i;
        }
        EXPECT_EQ(Player.HitRect().left, c.restingLeft);
    }
}

TEST(WaterAndFloors, RunningAgainstABeltIsPushedBackHarderThanStanding) {
    auto leftRun = [](const std::string& floor) {
        PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", floor}));
        StageFrames(3);
        StandAt(800);
        StageFrames(30, {KeyArrowLeft});
        return Player.X - 800;
    };
    const double plain = leftRun(Ground());
    const double belt = leftRun("10" + Repeat("GA", 29));
    EXPECT_GT(belt - plain, 30.0);
}

TEST(WaterAndFloors, ClimbingPlayersAreNotBlownAway) {
    PlayStageText(StageText({"", "", "............................98", "", "", "", Put("", 4, "94"),
                             Put("", 4, "94"), Put("", 4, "94"), Put("PL", 4, "94"), Ground()}));
    StageFrame();
    Player.X = 128;
    Player.Y = 8 * 32 - 8;
    Player.Climbing = 1;
    StageFrames(10);
    EXPECT_EQ(Player.X, 128);
    EXPECT_GT(Player.Climbing, 0);
}

TEST(WaterAndFloors, IceSlowsTheWalkBuildUpAndTheBraking) {
    auto walk = [](const std::string& floor, int* afterBrake) {
        PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", floor}));
        StageFrames(3);
        StandAt(96);
        StageFrames(16, {KeyArrowRight});
        const int built = Player.RunCounter;
        StageFrames(6);
        *afterBrake = Player.RunCounter;
        return built;
    };
    int plainBrake = 0;
    int iceBrake = 0;
    const int plain = walk(Ground(), &plainBrake);
    const int ice = walk(Repeat("20", 30), &iceBrake);
    EXPECT_LT(ice, plain);
    EXPECT_GT(ice, 3);
    EXPECT_GT(iceBrake, plainBrake);
}

TEST(WaterAndFloors, ABeltInTheLastColumnIsTheEndOfItsRun) {
    PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", GroundWith(29, "GA")}));
    MapCodes[0][1][10][0] = 1156; // a belt code outside the one-screen stage
    StageFrames(3);
    StandAt(29 * 32 - 8);
    StageFrame();
    EXPECT_EQ(ConveyorPushed, 0);
}

TEST(WaterAndFloors, NoBeltPushOfTheLastStageHoldsBackTheFirstFrameOfTheNext) {
    const std::string belt = StageText({"", "", "", "", "", "", "", "", "", "PL", "10GAGAGAGAGAGAGA10"});
    PlayStageText(belt);
    StageFrames(3);
    StandAt(96);
    StageFrame();
    const double pushed = Player.X - 96;
    ASSERT_GT(pushed, 0);
    // The last stage left off in the middle of a belt's run, its walker riding another belt.
    ConveyorPushed = 1;
    ConveyorEnemyX[0] = 128;
    PlayStageText(belt);
    StandAt(96);
    StageFrame();
    EXPECT_DOUBLE_EQ(Player.X - 96, pushed);
    EXPECT_EQ(ConveyorEnemyX[0], 0);
}
