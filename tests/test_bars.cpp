// Spark blocks, electric bars and fire bars: when each hurts, the knockback it leaves, the bars'
// pictures at the stage's edges and the fire bar's turn.
#include <gtest/gtest.h>

#include "stage_fixture.h"

#include "data/game_state.h"
#include "data/map_codes.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cmath>
#include <string>

namespace {

std::string Ground() {
    return Repeat("10", 30);
}

void PlayOnEmptyStage() {
    PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", Ground()}));
}

void PutPlayer(double x, double y) {
    Player.X = x;
    Player.Y = y;
    Player.VX = 0;
    Player.VY = 0;
}

// The cells of the entry queued on layer 4 at (x, y), 0 when there is none.
int CellsQueuedAt(double x, double y) {
    for (int i = 0; i < StageDrawList.Count; ++i) {
        const DrawEntry& e = StageDrawList.Entries[i];
        if (e.Layer == 4 && e.CellCount > 0 && e.SpriteCells[0].X == x && e.SpriteCells[0].Y == y)
            return e.CellCount;
    }
    return 0;
}

} // namespace

TEST(Bars, EachElectricBarHurtsOnlyInItsHalfOfTheCycle) {
    struct Case {
        const char* name;
        void (*bar)(int32_t, int32_t);
        double x, y; // a player touching the bar in (5, 10)
        int phase;
        bool hurts;
    };
    const Case cases[] = {
        {.name = "vertical, first half",
         .bar = ElectricBarVertical,
         .x = 320,
         .y = 170,
         .phase = 60,
         .hurts = false},
        {.name = "vertical, second half",
         .bar = ElectricBarVertical,
         .x = 320,
         .y = 170,
         .phase = 150,
         .hurts = true},
        {.name = "horizontal, first half",
         .bar = ElectricBarHorizontal,
         .x = 330,
         .y = 160,
         .phase = 60,
         .hurts = true},
        {.name = "horizontal, second half",
         .bar = ElectricBarHorizontal,
         .x = 330,
         .y = 160,
         .phase = 150,
         .hurts = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayOnEmptyStage();
        GameState.FrameCount = 480 + c.phase;
        PutPlayer(c.x, c.y);
        c.bar(5, 10);
        EXPECT_EQ(Player.Hp, c.hurts ? 2 : 3);
        EXPECT_EQ(Player.Invincible, c.hurts ? 1 : 0);
        EXPECT_EQ(Player.KnockbackTimer, c.hurts ? 10 : 0);
        // The hit makes the player invincible: the next frames cost nothing.
        GameState.FrameCount++;
        c.bar(5, 10);
        EXPECT_EQ(Player.Hp, c.hurts ? 2 : 3);
    }
}

TEST(Bars, ABarAtTheStagesEdgeDrawsItsEndWhateverLiesBeyond) {
    PlayOnEmptyStage();
    // Bar codes outside the one-screen stage, below its last row and right of its last column.
    MapCodes[1][0][0][10] = 1097;
    MapCodes[0][1][12][0] = 1096;
    GameState.FrameCount = 150; // the vertical bar is lit
    StageDrawList.Clear();
    ElectricBarVertical(29, 10);
    EXPECT_EQ(CellsQueuedAt(320, 29 * 32), 2);
    GameState.FrameCount = 60; // the horizontal one
    StageDrawList.Clear();
    ElectricBarHorizontal(12, 29);
    EXPECT_EQ(CellsQueuedAt(29 * 32, 12 * 32), 2);
    // Inside the stage a bar cell followed by another draws one cell.
    MapCodes[0][0][13][10] = 1097;
    StageDrawList.Clear();
    GameState.FrameCount = 150;
    ElectricBarVertical(12, 10);
    EXPECT_EQ(CellsQueuedAt(320, 12 * 32), 1);
}

TEST(Bars, ASparkBlockIsPassableAndHurtsButCarriesAnInvinciblePlayer) {
    for (const bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", Put(Ground(), 14, "DR")}));
        StageFrames(3);
        PutPlayer(14 * 32, 200);
        if (invincible) {
            Player.Invincible = 1;
            Player.HurtTime = GameState.FrameCount;
        }
        StageFrames(40);
        if (invincible) {
            EXPECT_EQ(Player.Hp, 3);
            EXPECT_EQ(PlayerBottom(), 320) << "standing on the block";
            EXPECT_EQ(GetCell(10, 14), CellGuard);
        } else {
            EXPECT_EQ(Player.Hp, 2);
            EXPECT_EQ(Player.Invincible, 1);
        }
    }
}

TEST(Bars, TwoFireBallsOverThePlayerTakeTwoHitPointsInOneFrame) {
    PlayOnEmptyStage();
    ASSERT_EQ(InitMapObject(0, 5, 10, ObjFireBarCw), 1);
    // At age 0 the balls point right from the pivot's centre: 368 and 400 on y 176.
    PutPlayer(364, 160);
    FireBarCw(0);
    EXPECT_EQ(Player.Hp, 1);
    EXPECT_EQ(Player.VX, 1.5);
}

TEST(Bars, FireBarsTurnEachTheirWayAndStartAgainWhenTheyComeBack) {
    struct Case {
        int kind;
        void (*bar)(int32_t);
        double ballY; // the first ball's cell at a quarter turn
    };
    for (const Case& c : {Case{.kind = ObjFireBarCw, .bar = FireBarCw, .ballY = 160 + 32},
                          Case{.kind = ObjFireBarCcw, .bar = FireBarCcw, .ballY = 160 - 32}}) {
        SCOPED_TRACE(c.kind);
        PlayOnEmptyStage();
        PutPlayer(20, 288);
        ASSERT_EQ(InitMapObject(0, 5, 10, c.kind), 1);
        SetCell(5, 10, CellSolid);
        MapObjects[0].Age = 75;
        c.bar(0);
        EXPECT_NEAR(MapObjects[0].SpriteCells[0].X, 320, 1e-3);
        EXPECT_NEAR(MapObjects[0].SpriteCells[0].Y, c.ballY, 1e-3);
        EXPECT_EQ(MapObjects[0].DrawLayer, 7);
        ScrollX = 3000;
        c.bar(0);
        EXPECT_EQ(MapObjects[0].Active, 0);
        EXPECT_EQ(GetCell(5, 10), CellEmpty) << "the scan makes it anew";
    }
}
