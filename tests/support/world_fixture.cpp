/*
 * Builds a stage grid directly in the cell map, with no stage file. ResetWorld clears the cells,
 * the pools, the camera and the stage settings. Both forms of SetUpWorldMap then write one cell
 * per character through WorldCellOf, starting at row 0.
 */
#include "world_fixture.h"

#include "data/game_state.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"

int WorldCellOf(char c) {
    switch (c) {
    case '#': return CellSolid;
    case '/': return CellSlopeUp;
    case '\\': return CellSlopeDown;
    case '-': return CellPlatform;
    case '=': return CellLadderTop;
    case 'H': return CellLadder;
    case '~': return CellWater;
    case 'G': return CellGuard;
    default: return CellEmpty;
    }
}

void ResetWorld(int mapchipNum, int mapsetYNum) {
    ClearCells();
    // Assignment copies the fields only, never the dynamic type: the pools keep their classes.
    Player = CPlayer{};
    for (auto& e : Enemies) e = CEnemy{};
    for (auto& s : EnemyShots) s = CMovableObject{};
    for (auto& o : MapObjects) o = CMovableObject{};
    StageDrawList.Clear();
    GameState.StageNo = WorldTestStage;
    GameState.FrameCount = 0;
    GameState.Darkness = 0;
    ScrollX = 0;
    ScrollY = 0;
    ScreenWidth = 640;
    ScreenHeight = 480;
    StageInfo& st = Stages[WorldTestStage];
    st.MapchipNum = mapchipNum;
    st.MapsetYNum = mapsetYNum;
    st.ScrollMode = 1;
    st.FilenameBlock = st.FilenameEnemy = st.FilenameEnemy2 = st.FilenameBoss = st.FilenameItem =
        st.FilenameObject = -1;
}

void SetUpWorldMap(const char* map, int mapchipNum, int mapsetYNum) {
    ResetWorld(mapchipNum, mapsetYNum);
    const char* p = map;
    // Only one leading line break is skipped. Each later break starts a new row, so a trailing
    // break adds no cells.
    if (*p == '\n') ++p;
    for (int r = 0, c = 0; *p != '\0'; ++p) {
        if (*p == '\n') {
            ++r;
            c = 0;
            continue;
        }
        // The column goes back to 0 after each break. A '.' falls to the default case and writes
        // CellEmpty.
        SetCell(r, c++, WorldCellOf(*p));
    }
}

void SetUpWorldMap(std::initializer_list<const char*> rows, int mapchipNum, int mapsetYNum) {
    ResetWorld(mapchipNum, mapsetYNum);
    int r = 0;
    for (const char* line : rows) {
        // Each string is one row, and rows may differ in length.
        for (int c = 0; line[c] != '\0'; c++) SetCell(r, c, WorldCellOf(line[c]));
        r++;
    }
}
