// The sample game shows every enemy and every enemy shot: a player carried along the ground of each
// stage meets every kind, and every kind comes to life and does something there.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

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

} // namespace
