// Enemies on small stages, as the stage frame runs them: made by their map chips when the camera
// comes near and gone when it leaves, hurting a standing player, stomped in a pit, and knocked off
// by a brick bumped from below.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "player_fixture.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/map_scan.h"

#include <cstring>
#include <string>

namespace {

constexpr int ChipRow = 6;
constexpr int ChipCol = 45;

// The camera at scrollX with the player in the middle of the view.
void ViewAt(double scrollX) {
    ScrollX = scrollX;
    Player.X = scrollX + 320;
    ScanMapChips(MapCodes);
    EnemyStepFrame();
}

int EnemiesFromChip() {
    int n = 0;
    for (const CEnemy& e : Enemies)
        if (e.Active && e.HomeRow == ChipRow && e.HomeCol == ChipCol) ++n;
    return n;
}

} // namespace

TEST(EnemyStage, AChipMakesItsEnemyWhenTheCameraComesNearAndAgainAfterItLeft) {
    // clang-format off
    SetUpEnemyStage({
        "............................................................",
        "............................................................",
        "............................................................",
        "............................................................",
        "............................................................",
        "............................................................",
        ".............................................w..............",
        "############################################################",
    }, 2);
    // clang-format on
    Player.Hp = 3;
    Player.Y = 0;
    ViewAt(0);
    EXPECT_EQ(ActiveEnemies(), 0);
    ViewAt(ChipCol * 32 - 640 - 97); // one pixel beyond the scan window
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(GetCell(ChipRow, ChipCol), CellEmpty);
    ViewAt(ChipCol * 32 - 640 - 96);
    ASSERT_EQ(EnemiesFromChip(), 1);
    EXPECT_EQ(Enemies[0].Kind, EnemyKindWalker);
    EXPECT_EQ(GetCell(ChipRow, ChipCol), CellSpawned);

    // The chip's cell leaves the window while its walker is still about: the chip never makes a
    // second one.
    ViewAt(ChipCol * 32 - 640 - 300);
    EXPECT_EQ(GetCell(ChipRow, ChipCol), CellEmpty);
    EXPECT_EQ(EnemiesFromChip(), 1);
    ViewAt(ChipCol * 32 - 640 - 96);
    EXPECT_EQ(EnemiesFromChip(), 1);

    // Far away the walker leaves the stage for good; coming back makes a new one.
    ViewAt(0);
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_EQ(GetCell(ChipRow, ChipCol), CellEmpty);
    ViewAt(ChipCol * 32 - 640 - 96);
    ASSERT_EQ(EnemiesFromChip(), 1);
    EXPECT_EQ(Enemies[0].X, ChipCol * 32 - 1.0); // new, and one step along
}

// Every enemy chip makes the kind it names, marking water for exactly the kinds that spawn in it.
TEST(EnemyStage, EveryEnemyChipMakesItsKindAndMarksWaterAsTheKindSays) {
    const auto spawnsInWater = [](int kind) {
        return kind == EnemyKindRoller || kind == EnemyKindRadialShooter || kind == EnemyKindSwimmer;
    };
    int chips = 0;
    for (int code = MapEnemy; code <= MapEnemy2Last; ++code) {
        if (code > MapEnemyLast && code < MapEnemy2) continue;
        SCOPED_TRACE(code);
        SetUpEnemyStage({"..........", "..........", "##########"});
        Player.X = 100;
        MapCodes[0][0][1][5] = code;
        ScanMapChips(MapCodes);
        ASSERT_EQ(Enemies[0].Active, 1);
        const int kind = Enemies[0].Kind;
        EXPECT_FALSE(IsBossKind(kind));
        EXPECT_EQ(GetCell(1, 5) == CellWaterSpawned, spawnsInWater(kind));
        ++chips;
    }
    EXPECT_EQ(chips, 29 + 23);
}

TEST(EnemyStage, WalkersInFrontOfAStandingPlayerCostHitPoints) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "............w...w.............",
        "##############################",
    });
    // clang-format on
    PlaceFixturePlayer(200, 7 * 32);
    const int hp = Player.Hp;
    EnemyStageFrames(200);
    EXPECT_LT(Player.Hp, hp);
    EXPECT_EQ(ActiveEnemies(), 2);
    EXPECT_EQ(GameState.Score, 0);
}

TEST(EnemyStage, DroppingOntoAWalkerBoxedInAPitStompsIt) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        "..............................",
        ".........#...#................",
        ".........#.w.#................",
        "##############################",
    });
    // clang-format on
    PlaceFixturePlayer(100, 7 * 32);
    EnemyStageFrames(30); // the walker paces its pit
    ASSERT_EQ(ActiveEnemies(), 1);
    const CEnemy& e = Enemies[0];
    EXPECT_GT(e.X, 9 * 32);
    EXPECT_LT(e.X, 13 * 32);
    PlaceFixturePlayer(e.X + (e.Dir == 1 ? 4 : -4), 6 * 32 - 8, 1);
    for (int f = 0; f < 40 && e.Alive == 1; ++f) EnemyStageFrame();
    EXPECT_EQ(e.Alive, 0);
    EXPECT_EQ(Player.Hp, 3);
    // The runner's state line counts the flattened body until it is gone.
    EXPECT_NE(FormatRunnerState().find(" enemies=1 eshots=0"), std::string::npos);
    EnemyStageFrames(25);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(ActiveEnemies(), 0);
    EXPECT_NE(FormatRunnerState().find(" score=100 highscore=0 enemies=0 eshots=0"), std::string::npos);
    EXPECT_EQ(GetCell(6, 11), CellSpent); // it never comes back
}

TEST(EnemyStage, ABrickBumpedFromBelowKnocksOffTheWalkerOnIt) {
    // clang-format off
    SetUpEnemyStage({
        "..............................",
        "..............................",
        "..............................",
        "..........w...................",
        "..........b...................",
        "..............................",
        "..............................",
        "##############################",
    });
    // clang-format on
    PlaceFixturePlayer(10 * 32, 7 * 32);
    EnemyStageFrame();
    ASSERT_EQ(ActiveEnemies(), 1);
    const CEnemy& e = Enemies[0];
    int frames = 0;
    while (e.Alive == 1 && frames < 30) {
        EnemyStageFrame({KeyZ});
        ++frames;
    }
    EXPECT_EQ(e.Alive, 0);
    EXPECT_EQ(e.DeathMode, DeathKnockedOff);
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(Player.Hp, 3);
    EnemyStageFrames(200);
    EXPECT_EQ(ActiveEnemies(), 0); // it flew off below the stage
    EXPECT_EQ(GameState.Score, 100);
}
