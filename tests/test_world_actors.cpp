// The actor records, their hit rectangles and the pool slot rules.
#include "enemies/enemy_pool.h"
#include "world/actors.h"

#include "player/player.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <limits>

// Must run before anything writes the pools: static storage starts every slot free and zero.
TEST(WorldActors, PoolsStartFreeAndZero) {
    // Checks scalar fields and one element of each array member, so a pool slot counts as zero
    // only if its arrays were cleared as well.
    auto zero = [](const CMovableObject& a) {
        return a.Active == 0 && a.Hp == 0 && a.X == 0 && a.Y == 0 && a.VX == 0 && a.VY == 0 && a.Kind == 0 &&
               a.Age == 0 && a.DrawLayer == 0 && a.CellCount == 0 && a.HitOffset[3] == 0 && a.Work[2] == 0 &&
               a.WorkD[2] == 0 && a.SpriteCells[8].Image == 0;
    };
    // Enemy records carry HopTimer and HomeY on top of the shared fields, so those are checked
    // apart.
    for (const CEnemy& e : Enemies) {
        EXPECT_TRUE(zero(e));
        EXPECT_EQ(e.HopTimer, 0);
        EXPECT_EQ(e.HomeY, 0);
    }
    for (const CMovableObject& s : EnemyShots) EXPECT_TRUE(zero(s));
    for (const CMovableObject& o : MapObjects) EXPECT_TRUE(zero(o));
    // The player's record starts zero too, down to the last shot slot, the grenade and the last
    // trail entry.
    EXPECT_EQ(Player.Hp, 0);
    EXPECT_EQ(Player.CharIndex, 0);
    EXPECT_EQ(Player.Shots[PlayerShotCount - 1].Active, 0);
    EXPECT_EQ(Player.Grenade.Active, 0);
    EXPECT_EQ(Player.History[TrailLength - 1].X, 0);
}

// X 100.9 truncates to 100 and the right offset 80 gives 180; Y 50.2 gives 50, plus 14 gives 64.
TEST(WorldActors, HitRectangleTruncatesTowardZero) {
    CEnemy a{};
    a.SetHitRect(0, 80, 0, 14);
    a.X = 100.9;
    a.Y = 50.2;
    RECT r = a.HitRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 180);
    EXPECT_EQ(r.bottom, 64);
    // GetHitRect fills an out-parameter with the same rectangle that HitRect returns.
    RECT g{};
    a.GetHitRect(&g);
    EXPECT_EQ(g.left, r.left);
    EXPECT_EQ(g.bottom, r.bottom);

    // Truncation goes toward zero, so -3.7 gives -3 where floor would give -4, and -0.5 gives 0.
    a.X = -3.7;
    a.Y = -0.5;
    EXPECT_EQ(a.HitRect().left, -3);
    EXPECT_EQ(a.HitRect().top, 0);
}

TEST(WorldActors, SetHitRectTakesLeftRightTopBottom) {
    CEnemy a{};
    // The order is left, right, top, bottom: width 24 - 8 = 16, height 32 - 2 = 30.
    a.SetHitRect(8, 24, 2, 32);
    EXPECT_EQ(a.HitOffset[HitLeft], 8);
    EXPECT_EQ(a.HitOffset[HitRight], 24);
    EXPECT_EQ(a.HitOffset[HitTop], 2);
    EXPECT_EQ(a.HitOffset[HitBottom], 32);
    RECT r = a.HitRect();
    EXPECT_EQ(r.right - r.left, 16);
    EXPECT_EQ(r.bottom - r.top, 30);
}

TEST(WorldActors, SetBottomPlacesTheRectanglesBottomEdge) {
    CEnemy a{};
    a.SetHitRect(0, 32, 2, 30);
    // With a bottom offset of 30, a bottom edge at 64 puts Y at 64 - 30 = 34.
    a.SetBottom(64);
    EXPECT_DOUBLE_EQ(a.Y, 34.0);
    EXPECT_EQ(a.HitRect().bottom, 64);
}

TEST(WorldActors, PositionsFarOutsideTheWorldSaturate) {
    CEnemy a{};
    a.SetHitRect(-10, 10, -10, 10);
    // 1e300 plus 10 clamps to INT32_MAX and -1e300 minus 10 to INT32_MIN instead of overflowing;
    // NaN gives 0.
    a.X = 1e300;
    a.Y = -1e300;
    RECT r = a.HitRect();
    EXPECT_EQ(r.right, INT32_MAX);
    EXPECT_EQ(r.top, INT32_MIN);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(WorldActors, LowestFreeSlotAndDroppedCreationWhenFull) {
    // After ResetWorld every pool is free, so each search returns index 0.
    ResetWorld();
    EXPECT_EQ(FindFreeEnemySlot(), 0);
    EXPECT_EQ(FindFreeEnemyShotSlot(), 0);
    EXPECT_EQ(FindFreeMapObjectSlot(), 0);

    for (auto& e : Enemies) e.Active = 1;
    EXPECT_EQ(FindFreeEnemySlot(), -1);
    // With slots 31 and 7 free, the search returns the lower index, 7.
    Enemies[31].Active = 0;
    Enemies[7].Active = 0;
    EXPECT_EQ(FindFreeEnemySlot(), 7);
    Enemies[7].Active = 2; // any non-zero value holds the slot
    EXPECT_EQ(FindFreeEnemySlot(), 31);

    for (auto& s : EnemyShots) s.Active = 1;
    EXPECT_EQ(FindFreeEnemyShotSlot(), -1);
    EnemyShots[EnemyShotPoolSize - 1].Active = 0;
    EXPECT_EQ(FindFreeEnemyShotSlot(), EnemyShotPoolSize - 1);

    // For map objects an Active of 2 also holds the slot, so a pool full of them has no free
    // index.
    for (auto& o : MapObjects) o.Active = 2; // item blocks count as taken
    EXPECT_EQ(FindFreeMapObjectSlot(), -1);

    // ClearActorPools frees every slot again, so each search is back at 0.
    ClearActorPools();
    EXPECT_EQ(FindFreeEnemySlot(), 0);
    EXPECT_EQ(FindFreeEnemyShotSlot(), 0);
    EXPECT_EQ(FindFreeMapObjectSlot(), 0);
}

TEST(WorldActors, AssignmentCopiesFieldsButNotTheClass) {
    ResetWorld();
    // The player's probes are its own; copying a shot into the player's shot list keeps each
    // record's class, and a plain actor copied onto a pool slot stays a pool actor.
    CPlayer::CFireball shot{};
    shot.SetHitRect(8, 24, 6, 26);
    shot.Hp = 7;
    shot.X = 12.5;
    shot.Active = 1;
    shot.Work[2] = 9;
    shot.WorkD[1] = 0.25;
    Player.Shots[3] = shot;
    EXPECT_EQ(Player.Shots[3].Hp, 7);
    EXPECT_EQ(Player.Shots[3].HitOffset[HitBottom], 26);
    EXPECT_DOUBLE_EQ(Player.Shots[3].X, 12.5);
    EXPECT_EQ(Player.Shots[3].Work[2], 9);
    EXPECT_DOUBLE_EQ(Player.Shots[3].WorkD[1], 0.25);

    CEnemy e{};
    e.Kind = 1003;
    e.HomeX = 64;
    // Assigning into a pool slot carries the enemy's fields, among them its kind.
    Enemies[2] = e;
    EXPECT_EQ(Enemies[2].Kind, 1003);
    // IsBossKind is true for 1003 but false for 1000 and 1011.
    EXPECT_TRUE(IsBossKind(Enemies[2].Kind));
    EXPECT_FALSE(IsBossKind(1000));
    EXPECT_FALSE(IsBossKind(1011));
}
