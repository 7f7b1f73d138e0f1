// The sample game's bosses stay out of floors and walls: each boss fights through its three phases
// in the arena of the stage that holds it (or, for the bosses no stage holds yet, on the floor of the
// tower's hall or high in its air), with the player standing on the floor on either side, and its
// 64-pixel sprite never covers a solid cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "enemy_fixture.h"
#include "game_harness.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "shell/runner_support.h"
#include "world/camera.h"
#include "world/cells.h"

namespace {

constexpr int CastleStage = 5;
constexpr int FramesPerPhase = 700; // a full patrol with its rests, and the transition before it
constexpr int SpriteSize = 64;

// Cells the boss's body must never share: floors, walls, slopes and the tops of one-way platforms.
bool Blocks(int32_t cell) {
    return cell == CellSolid || cell == CellPlatform || cell == CellSlopeUp || cell == CellSlopeDown ||
           cell == CellLadderTop;
}

// The first cell of the sprite box (x, y, 64 x 64) that is solid; empty when none.
std::string SolidUnder(double x, double y) {
    const int left = static_cast<int>(std::floor(x / 32));
    const int right = static_cast<int>(std::floor((x + SpriteSize - 1) / 32));
    const int top = static_cast<int>(std::floor(y / 32));
    const int bottom = static_cast<int>(std::floor((y + SpriteSize - 1) / 32));
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (Blocks(GetCell(r, c))) return "row " + std::to_string(r) + " col " + std::to_string(c);
    return "";
}

// The cell of the stage's map that holds the boss's chip; false when no cell does.
bool FindChip(int32_t code, int& row, int& col) {
    for (int r = 0; r < MapMaxCellRows; ++r)
        for (int c = 0; c < MapMaxCellCols; ++c)
            if (MapCodeAt(r, c) == code) {
                row = r;
                col = c;
                return true;
            }
    return false;
}

int FloorRowBelow(int row, int col) {
    for (int r = row; r < CellTableRows; ++r)
        if (GetCell(r, col) == CellSolid) return r;
    return CellTableRows;
}

struct Arena {
    int boss;   // 0..9
    int stage;  // the stage that holds it, or the tower's hall for a boss no stage holds yet
    int chip;   // the boss chip that marks its place
    int rowsUp; // how far above that chip the boss is placed
    const char* name;
};

constexpr int TowerStage = 6;
constexpr int TowerChip = MapBoss + 1;

const Arena Arenas[] = {
    {0, CastleStage, MapBoss, 0, "castle lord, on the castle floor"},
    {1, TowerStage, TowerChip, 0, "tower keeper, on the tower floor"},
    {2, TowerStage, TowerChip, 0, "great tree, on the floor"},
    {3, TowerStage, TowerChip, 6, "sand djinn, in the air"},
    {4, TowerStage, TowerChip, 6, "cloud king, in the air"},
    {5, TowerStage, TowerChip, 6, "thunder beast, in the air"},
    {6, TowerStage, TowerChip, 6, "mist ghost, in the air"},
    {7, TowerStage, TowerChip, 0, "golden golem, on the floor"},
    {8, TowerStage, TowerChip, 6, "fire dragon, in the air"},
    {9, TowerStage, TowerChip, 6, "dark lord, in the air"},
};

TEST(SampleBosses, NoBossEverCoversAFloorOrAWall) {
    StartGameIn(ORV_GAME_DIR);
    for (const Arena& a : Arenas) {
        for (int side : {-1, 1}) { // the player left of the boss when the fight starts, or right
            SCOPED_TRACE(std::string(a.name) + (side < 0 ? ", player on the left" : ", player on the right"));
            ASSERT_EQ(EnterStageDirectly(a.stage, 0), 0);
            int row = 0, col = 0;
            ASSERT_TRUE(FindChip(a.chip, row, col));
            const int floorRow = FloorRowBelow(row, col);
            ResetEnemyPools();
            InitEnemy(0, row - a.rowsUp, col, EnemyKindBoss1 + a.boss);
            CEnemy& e = Enemies[0];
            ASSERT_EQ(e.Active, 1);
            // The camera on the arena, as the player's walk there would have left it.
            ScrollX =
                std::clamp(col * 32 - ScreenWidth / 2, 0, Stages[a.stage].MapchipNum * 960 - ScreenWidth);
            ScrollY = std::max(0, floorRow * 32 + 32 - ScreenHeight);
            const double standX = col * 32 + 16 + side * 100;
            const double standY = floorRow * 32 - 32;
            const BossInfo& info = Bosses[a.boss];
            for (int phase = 0; phase < 3; ++phase) {
                for (int f = 0; f < FramesPerPhase; ++f) {
                    Player.X = standX; // the fight's lock keeps the player on its screen
                    Player.Y = standY;
                    Player.Hp = 3;
                    Player.Invincible = 1;
                    if (f == 0) e.Hp = info.Phases[phase].PhaseHP;
                    const double lastX = e.X, lastY = e.Y;
                    EnemyStepFrame();
                    ASSERT_EQ(e.Active, 1)
                        << "the boss left the fight in phase " << phase + 1 << " at frame " << f << " from ("
                        << lastX << ", " << lastY << "), camera " << ScrollX << ", " << ScrollY;
                    const std::string solid = SolidUnder(e.X, e.Y);
                    ASSERT_EQ(solid, "") << "phase " << phase + 1 << ", frame " << f << ": boss at (" << e.X
                                         << ", " << e.Y << ") covers " << solid;
                }
                EXPECT_EQ(GameState.BattleLock, 1);
                EXPECT_EQ(e.Work[1], phase);
            }
        }
    }
}

// Between them the sample bosses show every movement mode with a routine and every attack.
TEST(SampleBosses, EveryMovementAndAttackIsUsed) {
    StartGameIn(ORV_GAME_DIR);
    bool moves[7] = {}, attacks[12] = {};
    for (const BossInfo& b : Bosses)
        for (int p = 0; p < b.PhaseCount; ++p) {
            const BossPhase& phase = b.Phases[p];
            if (phase.MoveMode >= 0 && phase.MoveMode < 7) moves[phase.MoveMode] = true;
            if (phase.AttackMode >= 0 && phase.AttackMode < 12) attacks[phase.AttackMode] = true;
        }
    for (int m = 0; m < 7; ++m) EXPECT_TRUE(moves[m]) << "no boss moves in mode " << m;
    for (int a = 0; a < 12; ++a) EXPECT_TRUE(attacks[a]) << "no boss attacks in mode " << a;
}

} // namespace
