// The ending: the game-clear picture, and a new game at the title.
#include "platform/platform.h"
#include "shell/data/config_file.h"
#include "shell/data/game_state.h"
#include "shell/data/keys.h"
#include "shell/data/sound_table.h"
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
