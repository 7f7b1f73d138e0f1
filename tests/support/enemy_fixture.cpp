/*
 * Builds enemy-test stages and runs them. SetUpEnemyStage lays the terrain, turns enemy and brick
 * characters into map codes, empties the actor pools and game state, and parks the runner
 * character above the map's right end. Frames then run either in the driver's order or with the
 * enemy steps alone. The helpers place the player, spawn enemies directly and count what is active
 * in the pools.
 */
#include "enemy_fixture.h"

#include "attack_fixture.h"
#include "player_fixture.h"
#include "world_fixture.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/cells.h"
#include "world/map_objects.h"
#include "world/map_scan.h"

#include <cstring>

int FixtureChipCode(char c) {
    switch (c) {
    case 'b': return 1;
    case 'w': return 21;
    case 'l': return 22;
    case 'h': return 23;
    case 'm': return 24;
    case 'c': return 25;
    case 's': return 26;
    case 'j': return 27;
    case 'f': return 28;
    case 'o': return 30;
    case 'F': return 31;
    case 't': return 35;
    case 'p': return 29;
    case 'C': return 32;
    case 'v': return 36;
    case 'z': return 37;
    case 'r': return 40;
    case 'B': return 50;
    default: return 0;
    }
}

void SetUpEnemyStage(std::initializer_list<const char*> rows, int mapchipNum, int mapsetYNum) {
    SetUpWorldMap(rows, mapchipNum, mapsetYNum);
    // Cleared first so codes left from an earlier test's map cannot spawn here.
    std::memset(MapCodes, 0, sizeof MapCodes);
    int r = 0;
    for (const char* line : rows) {
        for (int c = 0; line[c] != '\0'; ++c) {
            const int code = FixtureChipCode(line[c]);
            if (code == 0) continue;
            // Only a brick also becomes a solid cell; an enemy character leaves its cell empty and
            // exists only as a map code.
            if (line[c] == 'b') SetCell(r, c, CellSolid);
            // Codes are stored by screen block, then by row and column within that block.
            MapCodes[r / MapScreenCells][c / MapScreenCells][r % MapScreenCells][c % MapScreenCells] = code;
        }
        ++r;
    }
    ClearActorPools();
    EnemyTop = 0;
    GameState = GameStateRecord{};
    GameState.StageNo = WorldTestStage;
    GameState.Scene = SceneStage;
    Stages[WorldTestStage].TimeMax = 0;
    GameConfig.RevivalOfEnemy = 0;
    LoadFixtureCharacter("char_runner.txt");
    // With one map chip of 960 pixels the player starts at x 896, 64 pixels short of the right
    // end.
    PlaceFixturePlayer(mapchipNum * 960 - 64, 0, 1);
    Player.Y = -200; // far above everything until a test places it
    GameState.FrameCount = 100;
}

void EnemyStageFrame(std::initializer_list<int> down) {
    FeedPlayerKeys(down);
    Player.Update();
    // The chip scan is what spawns enemies from MapCodes; EnemyStepFrame skips it, so no new
    // enemies appear there.
    ScanMapChips(MapCodes);
    UpdateMapObjects();
    UpdateEnemies();
    UpdateEnemyShots();
    GameState.FrameCount++;
}

void EnemyStageFrames(int n, std::initializer_list<int> down) {
    for (int i = 0; i < n; ++i) EnemyStageFrame(down);
}

void EnemyStepFrame() {
    UpdateEnemies();
    UpdateEnemyShots();
    GameState.FrameCount++;
}

void EnemyStepFrames(int n) {
    for (int i = 0; i < n; ++i) EnemyStepFrame();
}

int SpawnTestEnemy(int kind, int row, int col) {
    const int slot = FindFreeEnemySlot();
    if (slot < 0) return -1;
    InitEnemy(slot, row, col, kind);
    // InitEnemy may leave the slot inactive, which answers -1.
    return Enemies[slot].Active ? slot : -1;
}

int ActiveEnemies() {
    int n = 0;
    for (const CEnemy& e : Enemies)
        if (e.Active) ++n;
    return n;
}

int ActiveShots() {
    int n = 0;
    for (const CMovableObject& s : EnemyShots)
        if (s.Active) ++n;
    return n;
}

void OpenFloor() {
    SetUpEnemyStage(FlatStage);
}

void PlayerFarAway() {
    Player.X = 5000;
    Player.Y = 192;
}

void PlayerStandsAt(double x) {
    Player.X = x;
    // Feet on the floor's top edge at 224 (row 7), found by taking away the hit rectangle's bottom
    // offset.
    Player.Y = 7 * 32 - Player.HitOffset[HitBottom];
    Player.VY = 0;
    Player.Invincible = 0;
    Player.Hp = 3;
}

void PlayerLandsOn(const CEnemy& e) {
    Player.X = e.X + e.HitOffset[HitLeft] - Player.HitOffset[HitLeft];
    // The left hit edges line up, and the player's feet sit 2 pixels inside the enemy's top while
    // falling at 3.
    Player.Y = e.Y + e.HitOffset[HitTop] + 2 - Player.HitOffset[HitBottom];
    Player.VY = 3;
    Player.Invincible = 0;
    Player.Hp = 3;
}

int ShotsOfKind(int kind) {
    int n = 0;
    for (const CMovableObject& s : EnemyShots)
        if (s.Active && s.Kind == kind) ++n;
    return n;
}

std::vector<int> ShotSlotsOfKind(int kind) {
    std::vector<int> found;
    for (int i = 0; i < EnemyShotPoolSize; ++i)
        if (EnemyShots[i].Active && EnemyShots[i].Kind == kind) found.push_back(i);
    return found;
}

int FirstShot() {
    for (int i = 0; i < EnemyShotPoolSize; ++i)
        if (EnemyShots[i].Active) return i;
    return -1;
}
