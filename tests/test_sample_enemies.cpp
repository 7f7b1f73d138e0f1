// The sample game shows every enemy and every enemy shot: a player carried along the ground of each
// stage meets every kind, and every kind comes to life and does something there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/stage_file.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "shell/scene_machine.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_chips.h"

namespace {

struct Sighting {
    bool Seen = false;
    bool Moved = false; // left its spawn place, or attacked
    double FirstX = 0, FirstY = 0;
    int32_t FirstAttackTime = 0;
};

struct Census {
    std::array<Sighting, EnemyKindCount> Enemies{};
    std::set<int32_t> Shots;
};

void Look(Census& census) {
    for (int i = 0; i < EnemyPoolSize; ++i) {
        const CEnemy& e = Enemies[i];
        if (e.Active == 0 || e.Kind <= 0 || e.Kind >= EnemyKindCount) continue;
        Sighting& s = census.Enemies[e.Kind];
        if (!s.Seen) {
            s = {.Seen = true, .FirstX = e.X, .FirstY = e.Y, .FirstAttackTime = e.AttackTime};
        } else if (std::abs(e.X - s.FirstX) >= 4 || std::abs(e.Y - s.FirstY) >= 4 ||
                   e.AttackTime != s.FirstAttackTime) {
            s.Moved = true;
        }
    }
    for (int i = 0; i < EnemyShotPoolSize; ++i) {
        const CMovableObject& s = EnemyShots[i];
        if (s.Active == 0) continue;
        census.Shots.insert(s.Kind);
    }
}

// Carries the player along the stage at its starting height, a few pixels a frame, with its hit
// points topped up so that nothing on the way ends the walk, lingering at each screen so that the
// slower kinds get to act.
void Tour(int stageNo, Census& census) {
    ASSERT_EQ(EnterStageDirectly(stageNo, 0), 0);
    RunFrames(80);
    ASSERT_EQ(GameState.Scene, SceneStage);
    const double startY = Player.Y;
    const double right = Stages[stageNo].MapchipNum * 960.0 - 200;
    for (double x = Player.X; x < right; x += 4) {
        Player.X = x;
        if (std::abs(Player.Y - startY) > 64) Player.Y = startY;
        Player.Hp = 3;
        Player.VX = 0;
        RunFrames(1);
        Look(census);
        if (GameState.Scene != SceneStage) break;
    }
}

TEST(SampleGameEnemies, EveryKindAndShotComesToLifeInSomeStage) {
    StartGameIn(ORV_GAME_DIR);
    Census census;
    for (int stage = 1; stage <= GameConfig.StageNum; ++stage) Tour(stage, census);
    for (int kind = 1; kind < EnemyKindCount; ++kind) {
        EXPECT_TRUE(census.Enemies[kind].Seen) << "enemy kind " << kind << " is met in no stage";
        EXPECT_TRUE(census.Enemies[kind].Moved) << "enemy kind " << kind << " never moves nor fires";
    }
    for (int shot = 1; shot < ShotKindCount; ++shot)
        EXPECT_TRUE(census.Shots.count(shot)) << "enemy shot kind " << shot << " is never fired";
}

// Fliers that bob or sway up and down of their own accord, and drift through walls while they do.
constexpr int32_t BobbingFliers[] = {
    EnemyKindFlamePatrol, EnemyKindChaser,          EnemyKindVerticalSine,  EnemyKindSpikedVerticalSine,
    EnemyKindCloudRider,  EnemyKindCloudRiderSpiny, EnemyKindTetherFloater,
};

bool IsBobbingFlier(int32_t kind) {
    for (const int32_t k : BobbingFliers)
        if (k == kind) return true;
    return false;
}

// Solid at stage start, or a block its chip makes when it comes into view.
bool SolidCell(int32_t row, int32_t col) {
    const auto solid = [](int32_t code) {
        return code == CellSolid || code == CellSlopeUp || code == CellSlopeDown;
    };
    return solid(GetCell(row, col)) || solid(MapChipOf(GetMapCode(row, col)).Cell);
}

// The first solid cell under one of the enemy's sprite cells, as "row r col c at (x, y)"; empty
// when there is none.
std::string SpriteInSolid(const CEnemy& e) {
    const int size = e.DrawCategory == DrawEnemy2 ? 64 : 32;
    for (int32_t i = 0; i < e.CellCount; ++i) {
        const int32_t x = TruncToInt(e.SpriteCells[i].X);
        const int32_t y = TruncToInt(e.SpriteCells[i].Y);
        for (int32_t row = std::max(y, 0) / CellSize; row * CellSize < y + size; ++row) {
            for (int32_t col = std::max(x, 0) / CellSize; col * CellSize < x + size; ++col) {
                if (!SolidCell(row, col)) continue;
                char text[96];
                std::snprintf(text, sizeof text, "row %d col %d, sprite at (%d, %d)", row, col, x, y);
                return text;
            }
        }
    }
    return {};
}

// Every bobbing flier the sample stages place is run on its own for a long while, by a player far
// above that never draws it into a chase: nowhere on its way does its sprite reach into a solid
// cell (a flier half sunk into the bricks drops what it fires inside them).
TEST(SampleGameEnemies, NoBobbingFlierSinksIntoTheTerrain) {
    StartGameIn(ORV_GAME_DIR);
    // Long enough for every bob to meet every step of the flame patrol's 960-frame round.
    constexpr int Frames = 110 * 96;
    std::set<int32_t> placed;
    for (int stage = 1; stage <= GameConfig.StageNum; ++stage) {
        ASSERT_EQ(EnterStageDirectly(stage, 0), 0);
        const int32_t rows = Stages[stage].MapsetYNum * CellsPerScreen;
        const int32_t cols = Stages[stage].MapchipNum * CellsPerScreen;
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t col = 0; col < cols; ++col) {
                const MapChip& chip = MapChipOf(GetMapCode(row, col));
                if (chip.Action != ChipAction::Enemy || !IsBobbingFlier(chip.Spawn)) continue;
                SCOPED_TRACE("stage " + std::to_string(stage) + ", kind " + std::to_string(chip.Spawn) +
                             " placed at row " + std::to_string(row) + " col " + std::to_string(col));
                placed.insert(chip.Spawn);
                ResetEnemyPools();
                InitEnemy(0, row, col, chip.Spawn);
                CEnemy& e = Enemies[0];
                ASSERT_EQ(e.Active, 1);
                const EnemyKindRow* kind = FindEnemyKind(chip.Spawn);
                ASSERT_NE(kind, nullptr);
                std::string sunk;
                int frame = 0;
                for (; frame < Frames && e.Active == 1 && sunk.empty(); ++frame) {
                    Player.X = e.X;
                    Player.Y = e.Y - 2000;
                    Player.Hp = 3;
                    ScrollX = e.X - 304;
                    ScrollY = e.Y - 224;
                    kind->Handler(0);
                    sunk = SpriteInSolid(e);
                }
                EXPECT_EQ(sunk, "") << "frame " << frame;
                EXPECT_EQ(e.Active, 1) << "left the stage at frame " << frame;
            }
        }
    }
    for (const int32_t kind : BobbingFliers)
        EXPECT_TRUE(placed.count(kind)) << "kind " << kind << " is placed nowhere";
    ResetEnemyPools();
}

} // namespace
