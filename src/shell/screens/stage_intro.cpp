// The stage intro: the stage's title card with lives, coins, score and the author's comments.
#include <cstdio>

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

namespace {

// Cell 20 of the character sheet is the life icon, as in the status display. Cell 0 of the item
// images is the first coin frame.
constexpr int LifeIconCell = 20;
constexpr int CoinIconCell = 0;

// A status text: its shadow two pixels right and below, then the text.
void DrawShadowed(int x, int y, const char* text) {
    // The colours are read from the current stage on every call.
    const StageInfo& stage = CurrentStageInfo();
    DrawStringToHandle(x + 2, y + 2, text, stage.InfoTextColor1, FontInfo);
    DrawStringToHandle(x, y, text, stage.InfoTextColor2, FontInfo);
}

int CoinIcon() {
    // A FilenameItem of 0 picks the stage's own item sheet, otherwise the shared one is used; this
    // is the same choice HudItemImage makes.
    const int* items = CurrentStageInfo().FilenameItem == 0 ? StageSheetImages.Item : SheetImages.Item;
    return items[CoinIconCell];
}

} // namespace

void DrawStageIntro() {
    const StageInfo& stage = CurrentStageInfo();
    DrawGraph(0, 0, stage.FilenameIntro, 1);
    // Any Stageintro other than 1 (for example 2) shows only the intro picture.
    if (GameConfig.Stageintro != 1) return;

    int list[MaxPlayableChars];
    // No character has been chosen yet, so the life icon is taken from the first playable one.
    // BuildPlayableList returns at least one entry, so list[0] is always set.
    BuildPlayableList(list);
    DrawGraph(8, 0, CharSheetHandle(list[0], LifeIconCell), 1);
    DrawGraph(90, 0, CoinIcon(), 1);
    char text[160];
    std::snprintf(text, sizeof text, "× %d", GameState.Lives);
    DrawShadowed(40, 5, text);
    std::snprintf(text, sizeof text, "× %d", GameState.Coins);
    DrawShadowed(120, 5, text);
    std::snprintf(text, sizeof text, "%s %06d", stage.StringScore, GameState.Score);
    DrawShadowed(50, 30, text);
    std::snprintf(text, sizeof text, "%s %06d", stage.StringHighscore, GameState.HighScore);
    DrawShadowed(270, 30, text);
    const int w = GetDrawStringWidthToHandle(stage.StringStagetitle, -1, FontInfo);
    DrawShadowed((ScreenWidth - w) / 2, 200, stage.StringStagetitle);
    // The comment lines go 20 pixels apart: 240, 260, 280 and so on.
    for (int k = 0; k < IntroCommentLines; ++k) DrawShadowed(50, 240 + 20 * k, stage.IntroComment[k]);
}

void UpdateStageIntro() {
    // A fresh press of Enter or Z leaves the intro. The stage's intro music, started by the stage
    // select or the stage clear, is stopped before the character-select loop begins.
    if (KeyStates[KeyEnter] != KeyPressed && KeyStates[KeyZ] != KeyPressed) return;
    GameState.Scene = SceneCharSelect;
    const int intro = CurrentStageInfo().BgmIntro;
    if (intro != -1) StopBgm(intro);
    if (BgmHandles[BgmCharSelect] != -1) PlayBgm(BgmHandles[BgmCharSelect], PlayLoop);
}
