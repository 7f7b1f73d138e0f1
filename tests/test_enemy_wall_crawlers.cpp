// The wall crawlers round a single block and an L of blocks, each the other way round, and in
// empty air; the swimmer at the water's surface and straying after the player.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"

#include <cmath>
#include <string>

namespace {

RECT Grown(RECT r, int by) {
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool OverlapsSolid(const RECT& r) {
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 30; ++col)
            if (GetCell(row, col) == CellSolid && RectsOverlap(r, TileRect(row, col))) return true;
    return false;
}

// The side of the block at (row, col) the crawler is on: 'T'op, 'L'eft, 'B'ottom, 'R'ight.
char SideOf(const CEnemy& e, int row, int col) {
    const RECT r = e.HitRect();
    const RECT t = TileRect(row, col);
    if (r.bottom - 1 <= t.top) return 'T';
    if (r.top + 1 >= t.bottom) return 'B';
    if (r.right <= t.left) return 'L';
    return 'R';
}

} // namespace

// Round and round the outline at 2 px a frame: never inside a block, never more than a corner
// step away from one, every side in turn, one crawler each way round.
TEST(WallCrawlers, GoRoundABlockAndAnLWithoutLeavingTheOutline) {
    struct Case {
        const char* what;
        int kind;
        std::initializer_list<const char*> map;
        const char* sides; // in the order visited from the start, of the block at row 4, column 10
    };
    const Case cases[] = {
        {.what = "single block",
         .kind = EnemyKindWallCrawler,
         .map = {"", "", "", "", "..........#"},
         .sides = "TLBR"},
        {.what = "single block, reverse",
         .kind = EnemyKindWallCrawlerReverse,
         .map = {"", "", "", "", "..........#"},
         .sides = "TRBL"},
        {.what = "an L",
         .kind = EnemyKindWallCrawler,
         .map = {"", "", "", "", "..........#", "..........##"},
         .sides = "TLBR"},
        {.what = "an L, reverse",
         .kind = EnemyKindWallCrawlerReverse,
         .map = {"", "", "", "", "..........#", "..........##"},
         .sides = "TRBL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<const char*> rows(c.map);
        while (rows.size() < 10) rows.push_back("");
        SetUpEnemyStage(
            {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8], rows[9]});
        PlayerFarAway();
        const int slot = SpawnTestEnemy(c.kind, 3, 10);
        ASSERT_GE(slot, 0);
        const CEnemy& e = Enemies[slot];
        std::string visited;
        double travelled = 0;
        double x = e.X, y = e.Y;
        for (int f = 0; f < 600; ++f) {
            EnemyStepFrame();
            ASSERT_EQ(e.Active, 1) << f;
            // Sideways probes spare the top and bottom pixel rows, so rounding a corner onto a
            // side the crawler may overlap a block by one pixel row.
            RECT body = e.HitRect();
            body.top += 1;
            body.bottom -= 1;
            ASSERT_FALSE(OverlapsSolid(body)) << f;
            ASSERT_TRUE(OverlapsSolid(Grown(e.HitRect(), 3))) << f;
            const char side = SideOf(e, 4, 10);
            if (visited.empty() || visited.back() != side) visited += side;
            if (f > 0) travelled += std::fabs(e.X - x) + std::fabs(e.Y - y);
            x = e.X;
            y = e.Y;
        }
        EXPECT_EQ(visited.substr(0, 5), std::string(c.sides) + c.sides[0]);
        // Going round again and again, in the same order.
        EXPECT_EQ(visited.substr(4, 4), c.sides);
        EXPECT_GT(travelled, 2.0 * 500);
    }
}

// With nothing to cling to a crawler circles where it is instead of falling.
TEST(WallCrawlers, InEmptyAirACrawlerCirclesInPlace) {
    struct Case {
        int kind;
        double firstDX; // its first frame's corner steps: down, then sideways
    };
    const Case cases[] = {
        {.kind = EnemyKindWallCrawler, .firstDX = 3},
        {.kind = EnemyKindWallCrawlerReverse, .firstDX = -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUpEnemyStage({"", "", "", "", "", "", "", "##############################"});
        PlayerFarAway();
        const int slot = SpawnTestEnemy(c.kind, 2, 10);
        const CEnemy& e = Enemies[slot];
        EnemyStepFrame();
        const double x = e.X, y = e.Y;
        EnemyStepFrame();
        EXPECT_EQ(e.Y - y, -3);
        EXPECT_EQ(e.X - x, -c.firstDX);
        for (int f = 0; f < 200; ++f) {
            EnemyStepFrame();
            EXPECT_LE(std::fabs(e.X - x), 3);
            EXPECT_LE(std::fabs(e.Y - y), 3);
        }
    }
}

namespace {

// A long pool four cells deep under open air.
void Pool() {
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "##############################",
    });
}

} // namespace

// A swimmer chasing a player above the water goes no higher than its surface, and patrolling
// alone it keeps inside the water too.
TEST(Swimmer, NeverLeavesTheWater) {
    for (bool playerAbove : {false, true}) {
        SCOPED_TRACE(playerAbove);
        Pool();
        if (playerAbove) {
            Player.X = 10 * 32;
            Player.Y = 32;
        } else {
            PlayerFarAway();
        }
        const int slot = SpawnTestEnemy(EnemyKindSwimmer, 5, 10);
        ASSERT_GE(slot, 0);
        const CEnemy& e = Enemies[slot];
        bool chased = false;
        for (int f = 0; f < 600; ++f) {
            EnemyStepFrame();
            chased |= e.State == 1;
            ASSERT_GE(e.Y + 8, 3 * 32 - 4) << f; // at most the back-off's few pixels above the surface
            ASSERT_LT(e.Y + 31, 7 * 32) << f;
        }
        EXPECT_EQ(chased, playerAbove);
        EXPECT_FALSE(e.IsNotFullyInWater());
    }
}

// Led 320 px from its patrol centre, the swimmer gives up and swims back for 60 frames.
TEST(Swimmer, GivesUpAfterStraying320PxAndSwimsBack) {
    Pool();
    const int slot = SpawnTestEnemy(EnemyKindSwimmer, 5, 2);
    ASSERT_GE(slot, 0);
    const CEnemy& e = Enemies[slot];
    Player.X = 2 * 32 + 100;
    Player.Y = 5 * 32;
    int chaseFrames = 0, returnedAt = -1, patrolAgainAt = -1;
    double returnX = 0;
    for (int f = 0; f < 800 && patrolAgainAt < 0; ++f) {
        if (e.State == 1) {
            ++chaseFrames;
            Player.X = e.X + 100; // just ahead, well inside its reach
        }
        const int before = e.State;
        EnemyStepFrame();
        if (before == 1 && e.State == 2) {
            returnedAt = f;
            returnX = e.X;
            EXPECT_GE(e.X - e.AuxX, 320);
        }
        if (before == 2 && e.State == 0) patrolAgainAt = f;
    }
    ASSERT_GT(chaseFrames, 0);
    ASSERT_GE(returnedAt, 0);
    ASSERT_GE(patrolAgainAt, 0);
    EXPECT_EQ(patrolAgainAt - returnedAt, 60);
    EXPECT_LT(e.X, returnX - 60);
}
