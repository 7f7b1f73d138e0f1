// Item-block contents: coins out of a block, the five-coin block, rising items and their gear,
// walkers at walls and ledges, the big heart, the mushrooms and the hidden blocks.
#include <gtest/gtest.h>

#include "map_object_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "player/actions.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/items.h"
#include "world/map_objects.h"

namespace {

constexpr int BlockRow = 5;
constexpr int BlockCol = 3;
constexpr int BlockY = BlockRow * 32;

// A block at (5, 3) over ground on row 8; a wall at column 8.
class Items : public MapObjectFixture {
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
........#.
##########
)",
                        300);
        PutPlayerAway();
    }

    static void PutPlayerAway() { PlacePlayer(500, 224); }
    static void HeadUnderBlock() { HeadUnder(BlockRow, BlockCol); }

    // The block's object, bumped once (its first content frame has run).
    static CMovableObject& BumpedBlock(int kind) {
        EXPECT_EQ(InitMapObject(0, BlockRow, BlockCol, kind), 1);
        HeadUnderBlock();
        UpdateMapObjects();
        PutPlayerAway();
        return MapObjects[0];
    }

    // A content already out of its block, standing on the ground at column col.
    static CMovableObject& ItemOnGround(int kind, int col, int age = 30) {
        CMovableObject& o = MapObjects[1];
        o = CMovableObject{};
        o.Active = ObjectItemBlock;
        o.Alive = 1;
        o.State = 1;
        o.Kind = kind;
        o.X = col * 32;
        o.Y = 7 * 32;
        o.Age = age;
        o.Dir = 1;
        o.HomeRow = 2;
        o.HomeCol = col;
        if (ObjectTop < 1) ObjectTop = 1; // the update visits slots up to the highest ever filled
        return o;
    }

    // The player's left edge 6 pixels right of the contact circle's centre (the item's top
    // middle): a touch from the side that a step of the item this frame does not undo.
    static void TouchItem(const CMovableObject& o) {
        Player.X = o.X + 14;
        Player.Y = o.Y - 17;
    }
};

TEST_F(Items, ACoinBlockPaysInTheBumpFrameAndTheCoinFallsBackAfterThirtyFourFrames) {
    CMovableObject& o = BumpedBlock(ObjCoin);
    EXPECT_EQ(GameState.Coins, 1);
    EXPECT_EQ(GameState.Score, 5);
    EXPECT_LT(o.Y, BlockY);
    for (int i = 2; i <= 33; ++i) UpdateMapObjects();
    EXPECT_EQ(o.Alive, 1);
    UpdateMapObjects();
    EXPECT_EQ(o.Alive, 0);
    EXPECT_EQ(GameState.Coins, 1);
}

TEST_F(Items, TheMultiCoinBlockGivesFiveCoinsOnePerBumpAndNoScore) {
    ASSERT_EQ(InitMapObject(0, BlockRow, BlockCol, ObjMultiCoin), 1);
    HeadUnderBlock(); // the head stays in the block's strip, bumping whenever it may
    int coinsAfter15 = 0;
    for (int f = 1; f <= 200; ++f) {
        UpdateMapObjects();
        if (f == 15) coinsAfter15 = GameState.Coins;
    }
    EXPECT_EQ(coinsAfter15, 1); // re-armed only about 15 frames after the bump
    EXPECT_EQ(GameState.Coins, 5);
    EXPECT_EQ(GameState.Score, 0);
    EXPECT_EQ(MapObjects[0].Alive, 0);
}

TEST_F(Items, ARisingGearItemRisesThirtyTwoPixelsAndGivesItsGear) {
    Characters[0].EquipedItem1 = 0;
    CMovableObject& o = BumpedBlock(ObjPowerUp1);
    for (int i = 2; i <= 20; ++i) UpdateMapObjects();
    EXPECT_EQ(o.Y, BlockY - 32);
    EXPECT_EQ(o.Alpha, 64); // the character cannot use it, but it can be taken
    EXPECT_EQ(o.DrawCategory, DrawChar);
    TouchItem(o);
    UpdateMapObjects();
    EXPECT_EQ(o.Alive, 0);
    EXPECT_EQ(Player.Gear[GearItem1], GearJustObtained);
    EXPECT_EQ(GameState.Score, 100);
}

TEST_F(Items, RisingItemsApplyTheirEffects) {
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {{.kind = ObjGrenade3, .name = "grenades"},
                          {.kind = ObjClock, .name = "clock"},
                          {.kind = ObjStompItem, .name = "stomp"},
                          {.kind = ObjPermanentItem2, .name = "permanent 2"},
                          {.kind = ObjCharItem5, .name = "character 5"}};
    for (const Case& c : cases) {
        CMovableObject& o = ItemOnGround(c.kind, 5);
        TouchItem(o);
        UpdateMapObjects();
        EXPECT_EQ(o.Alive, 0) << c.name;
    }
    EXPECT_EQ(Player.Grenade.Hp, 3);
    EXPECT_EQ(Player.Gear[GearGrenade], GearJustObtained);
    EXPECT_EQ(GameState.ExtraTime, 30);
    EXPECT_EQ(Player.CanStomp, 1);
    EXPECT_EQ(Player.HasPermanentItem2, 1);
    EXPECT_EQ(Player.CharIndex, 5);
    EXPECT_EQ(GameState.Score, 500);
}

TEST_F(Items, AWalkerTurnsAtAWallAndFallsOffALedge) {
    CMovableObject& o = ItemOnGround(ObjHeartMushroom, 6);
    // On the wall block's row: it walks into the wall at column 8.
    for (int i = 0; i < 80 && o.Dir == 1; ++i) UpdateMapObjects();
    EXPECT_EQ(o.Dir, 0);
    EXPECT_LE(o.X + 27, 8 * 32);

    // Over a gap it falls under the item gravity.
    SetCell(8, 2, CellEmpty);
    SetCell(8, 1, CellEmpty);
    o.X = 2 * 32;
    o.Dir = 0;
    const double y0 = o.Y;
    for (int i = 0; i < 20; ++i) UpdateMapObjects();
    EXPECT_GT(o.Y, y0);
}

TEST_F(Items, TheBigHeartGivesThreeHitPointsUpToTen) {
    const int start[] = {8, 3};
    const int expect[] = {10, 6};
    for (int i = 0; i < 2; ++i) {
        Player.Hp = start[i];
        CMovableObject& o = ItemOnGround(ObjBigHeart, 5);
        TouchItem(o);
        BigHeartItem(1);
        EXPECT_EQ(Player.Hp, expect[i]);
    }
    EXPECT_EQ(GameState.Score, 600);
}

TEST_F(Items, TheBigHeartBouncesAtEveryLanding) {
    CMovableObject& o = ItemOnGround(ObjBigHeart, 5);
    double top = o.Y;
    for (int i = 0; i < 60; ++i) {
        BigHeartItem(1);
        if (o.Y < top) top = o.Y;
    }
    EXPECT_LT(top, 7 * 32 - 80);
}

TEST_F(Items, APoisonMushroomHurtsUnlessThePlayerIsInvincible) {
    Player.Invincible = 1;
    CMovableObject& a = ItemOnGround(ObjPoisonMushroom, 5);
    TouchItem(a);
    PoisonMushroom(1);
    EXPECT_EQ(a.Alive, 0);
    EXPECT_EQ(Player.Hp, 3);
    EXPECT_EQ(GameState.Score, 0);

    Player.Invincible = 0;
    CMovableObject& b = ItemOnGround(ObjPoisonMushroom, 5);
    TouchItem(b);
    Player.X += 10; // the mushroom is left of the player: knocked to the right
    PoisonMushroom(1);
    EXPECT_EQ(Player.Hp, 2);
    EXPECT_EQ(GameState.Score, -100);
    EXPECT_EQ(Player.Invincible, 1);
    EXPECT_EQ(Player.KnockbackTimer, 10);
    EXPECT_EQ(Player.Control, -1);
    EXPECT_DOUBLE_EQ(Player.VX, 1.5);
}

TEST_F(Items, TheDeadlyMushroomKillsEvenUnderTheStar) {
    Player.StarActive = 1;
    Player.Invincible = 1;
    CMovableObject& o = ItemOnGround(ObjDeadlyMushroom, 5);
    TouchItem(o);
    DeadlyMushroom(1);
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(GameState.Score, -500);
}

TEST_F(Items, ChasingMushroomsTurnTowardThePlayerAndExpire) {
    CMovableObject& o = ItemOnGround(ObjPoisonMushroom, 5, 41);
    Player.X = o.X - 100;
    Player.Y = 0;
    PoisonMushroom(1);
    EXPECT_EQ(o.Dir, 0);
    o.Age = 150;
    PoisonMushroom(1);
    EXPECT_EQ(o.Alive, 0);
}

TEST_F(Items, OneUpsAndTheStar) {
    GameState.Lives = 2;
    CMovableObject& a = ItemOnGround(Obj1Up, 5);
    TouchItem(a);
    OneUpItem(1);
    EXPECT_EQ(GameState.Lives, 3);
    CMovableObject& b = ItemOnGround(ObjStar, 5);
    TouchItem(b);
    StarItem(1);
    EXPECT_EQ(Player.StarActive, 1);
    EXPECT_EQ(Player.StarTime, 300);
    EXPECT_EQ(GameState.Score, 200);
}

TEST_F(Items, AHiddenCoinBlockBecomesSolidOnceBumped) {
    SetCell(BlockRow, BlockCol, CellSpent); // passable while hidden
    BumpedBlock(ObjHiddenCoin);
    EXPECT_EQ(GetCell(BlockRow, BlockCol), CellSolid);
    EXPECT_EQ(Player.X, 500); // moved away after the bump frame
    EXPECT_EQ(GameState.Coins, 1);
}

} // namespace
