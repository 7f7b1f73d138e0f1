// Bricks hit from below: the bounce and its timing, the break with the breaking item, the drill,
// a full object pool, what a bump knocks off and the coins of the P-switch swap.
#include <gtest/gtest.h>

#include "map_object_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/blocks.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

namespace {

constexpr int BrickRow = 5;
constexpr int BrickCol = 3;
constexpr int BrickY = BrickRow * 32;

class Blocks : public MapObjectFixture {
  protected:
    void SetUp() override {
        SetUpMapObjects(R"(
..........
..........
..........
..........
..........
...#......
..........
..........
##########
)",
                        300);
        PutPlayerAway();
    }

    static void PutPlayerAway() { PlacePlayer(300, 224); }
    static void HeadUnderBrick() { HeadUnder(BrickRow, BrickCol); }

    // One frame of the brick cell and the map objects, as the scan and the object step run it.
    static void Frame() {
        StageDrawList.Clear();
        BrickBlock(BrickRow, BrickCol);
        UpdateMapObjects();
    }

    // The y of the brick image queued at the brick's column on layer 4, or -1.
    static double BrickDrawnY() {
        for (int i = 0; i < StageDrawList.Count; ++i) {
            const DrawEntry& e = StageDrawList.Entries[i];
            if (e.Layer == 4 && e.Category == DrawBlock && e.SpriteCells[0].X == BrickCol * 32 &&
                e.SpriteCells[0].Image == 0)
                return e.SpriteCells[0].Y;
        }
        return -1;
    }

    static CEnemy& EnemyOnBrick(int kind) {
        CEnemy& e = Enemies[0];
        e.Active = 1;
        e.Alive = 1;
        e.Kind = kind;
        e.Age = 77;
        e.X = BrickCol * 32;
        e.Y = BrickY - 32;
        e.SetHitRect(0, 32, 0, 32);
        return e;
    }
};

TEST_F(Blocks, ABumpLiftsTheBrickFromItsFifthFrameAndEndsAfterTen) {
    HeadUnderBrick();
    Frame(); // the bump frame: the object is made and runs its first frame
    ASSERT_EQ(MapObjects[0].Kind, ObjBrickBump);
    EXPECT_EQ(MapObjects[0].State, 0);
    PutPlayerAway();
    const double expect[] = {BrickY,     BrickY,     BrickY,     BrickY - 10, BrickY - 8,
                             BrickY - 6, BrickY - 4, BrickY - 2, BrickY};
    // Frames 1..4 at rest; 5..10 raised by 20 - 2t.
    EXPECT_EQ(BrickDrawnY(), BrickY);
    for (int t = 2; t <= 10; ++t) {
        Frame();
        EXPECT_EQ(BrickDrawnY(), expect[t - 2]) << "frame " << t;
    }
    EXPECT_EQ(MapObjects[0].Active, ObjectFreeMoving);
    Frame();
    EXPECT_EQ(MapObjects[0].Active, ObjectFree);
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSolid);
    Frame(); // the brick draws itself again
    EXPECT_EQ(BrickDrawnY(), BrickY);
}

TEST_F(Blocks, TheBreakingItemBreaksTheBrickAtTheSecondFrameAndTheDebrisFlies) {
    Characters[0].PermanentItem1 = 1;
    Player.HasPermanentItem1 = 1;
    HeadUnderBrick();
    Frame();
    EXPECT_EQ(MapObjects[0].State, 1);
    EXPECT_EQ(BrickDrawnY(), -1); // not drawn in the first frame of a break
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSolid);
    PutPlayerAway();
    Frame();
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSpent);
    const CMovableObject& o = MapObjects[0];
    EXPECT_EQ(o.DrawLayer, 7);
    ASSERT_EQ(o.CellCount, 2);
    // The halves fly apart about the brick's left edge.
    EXPECT_DOUBLE_EQ(o.SpriteCells[0].X + o.SpriteCells[1].X, 2.0 * BrickCol * 32);
    EXPECT_LT(o.SpriteCells[0].Y, BrickY);
    for (int t = 3; t <= 30; ++t) Frame();
    EXPECT_EQ(MapObjects[0].Active, ObjectFreeMoving);
    Frame();
    EXPECT_EQ(MapObjects[0].Active, ObjectFree);
    Characters[0].PermanentItem1 = 0;
}

TEST_F(Blocks, TheItemOnlyBreaksForACharacterThatMarksItAsTheBreaker) {
    Characters[0].PermanentItem1 = 2;
    Player.HasPermanentItem1 = 1;
    HeadUnderBrick();
    Frame();
    EXPECT_EQ(MapObjects[0].State, 0);
    Characters[0].PermanentItem1 = 0;
}

TEST_F(Blocks, TheDrillBreaksTheBrickAtOnceFromAbove) {
    Player.SlotState[1] = 1;
    Player.X = BrickCol * 32;
    Player.Y = BrickY - 32 + 1; // feet one pixel into the brick's top
    Player.VY = 1;
    Frame();
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSpent);
    EXPECT_EQ(MapObjects[0].Kind, ObjBrickBump);
    EXPECT_EQ(MapObjects[0].CellCount, 2); // debris, though the bump itself is not a break
}

TEST_F(Blocks, AFullPoolMakesNoBumpAndTheBrickStands) {
    for (CMovableObject& o : MapObjects) {
        o.Active = ObjectFreeMoving;
        o.Kind = 107; // a kind without a handler
        o.HomeRow = o.HomeCol = -1;
    }
    Characters[0].PermanentItem1 = 1;
    Player.HasPermanentItem1 = 1;
    HeadUnderBrick();
    CEnemy& e = EnemyOnBrick(1);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSolid);
    EXPECT_EQ(e.Alive, 1);
    for (const CMovableObject& o : MapObjects) EXPECT_EQ(o.Kind, 107);
    // The drill still breaks the cell, without debris.
    Player.SlotState[1] = 1;
    Frame();
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSpent);
    for (CMovableObject& o : MapObjects) o = CMovableObject{};
    Characters[0].PermanentItem1 = 0;
}

TEST_F(Blocks, ABumpKnocksOffAnEnemyStunsAReviverAndSparesABoss) {
    struct Case {
        int kind;
        int alive;
        int deathMode;
        int score;
    };
    const Case cases[] = {
        {.kind = 1, .alive = 0, .deathMode = -1, .score = 100},  // knocked off
        {.kind = 11, .alive = 0, .deathMode = 77, .score = 100}, // a reviver is stunned at its age
        {.kind = 1001, .alive = 1, .deathMode = 0, .score = 0},  // a boss stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameState.Score = 0;
        CEnemy& e = EnemyOnBrick(c.kind);
        e.DeathMode = 0;
        BumpFromBelow(BrickCol * 32, BrickY - 10);
        EXPECT_EQ(e.Alive, c.alive);
        EXPECT_EQ(e.DeathMode, c.deathMode);
        EXPECT_EQ(GameState.Score, c.score);
    }
}

TEST_F(Blocks, ADyingEnemyIsKnockedOffAgainWithoutScore) {
    CEnemy& e = EnemyOnBrick(1);
    e.Alive = 0;
    e.DeathMode = 40;
    BumpFromBelow(BrickCol * 32, BrickY - 10);
    EXPECT_EQ(e.DeathMode, -1);
    EXPECT_EQ(GameState.Score, 0);
}

TEST_F(Blocks, ABumpMakesAWalkingItemHopButNotTheDeadlyMushroomOrOneStillRising) {
    struct Case {
        int kind;
        int age;
        int hop;
    };
    const Case cases[] = {{.kind = ObjHeartMushroom, .age = 20, .hop = 40},
                          {.kind = ObjDeadlyMushroom, .age = 20, .hop = 0},
                          {.kind = ObjStar, .age = 16, .hop = 0}};
    for (const Case& c : cases) {
        CMovableObject& o = MapObjects[5];
        o = CMovableObject{};
        o.Active = ObjectItemBlock;
        o.Alive = 1;
        o.Kind = c.kind;
        o.Age = c.age;
        o.FallTime = 9;
        o.X = BrickCol * 32;
        o.Y = BrickY - 32;
        o.SetHitRect(5, 27, 10, 32);
        BumpFromBelow(BrickCol * 32, BrickY - 10);
        EXPECT_EQ(o.Work[0], c.hop) << c.kind;
    }
    MapObjects[5] = CMovableObject{};
}

TEST_F(Blocks, ACoinOfTheSwapIsABrickThatCanBeBrokenForGood) {
    SetCell(BrickRow, BrickCol, CellItem);
    GameState.BlockCoinTimer = 100;
    Characters[0].PermanentItem2 = 1;
    Player.HasPermanentItem2 = 1;
    HeadUnderBrick();
    StageDrawList.Clear();
    RunCellHandler(BrickRow, BrickCol, GimmickCoin);
    UpdateMapObjects();
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSolid);
    PutPlayerAway();
    RunCellHandler(BrickRow, BrickCol, GimmickCoin);
    UpdateMapObjects();
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSpent);
    GameState.BlockCoinTimer = 0;
    RunCellHandler(BrickRow, BrickCol, GimmickCoin);
    EXPECT_EQ(GetCell(BrickRow, BrickCol), CellSpent);
    EXPECT_EQ(GameState.Coins, 0);
    Characters[0].PermanentItem2 = 0;
}

} // namespace
