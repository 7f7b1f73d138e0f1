// The ending: the game-clear picture, and a new game at the title.
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "platform/platform.h"
#include "shell/scenes.h"
#include "shell/stage_driver.h"

void DrawEnding() {
    DrawGraph(0, 0, GameConfig.FilenameEnding, 0);
}

void UpdateEnding() {
    StopStageMusic();
    if (KeyStates[KeyT] != KeyPressed && KeyStates[KeyEnter] != KeyPressed) return;
    StartNewGame(EndedRun::Counts);
    GameState.Scene = SceneTitle;
    StopBgm(BgmHandles[BgmGameClear]);
}
