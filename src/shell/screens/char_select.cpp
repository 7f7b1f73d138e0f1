// The character select: the playable characters as a list of names or pictures; confirming starts
// the stage with the one under the cursor.
#include <algorithm>

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"
#include "shell/stage_driver.h"

// Below every row, so that the first update moves the cursor onto the first row.
int32_t CharCursorY = 1200;

namespace {

// Rows are laid out downward from this y, MenuRowStep apart, and both the draw and the update
// measure the cursor against it.
int FirstRowY() {
    return GameConfig.StagemenuStringPoint.Y;
}

// Returns -1 for a cell outside 0..StagemenuPatternCells-1, otherwise the configured picture
// handle; each character owns two cells, 2i drawn plain and 2i+1 drawn under the cursor.
int PatternCell(int cell) {
    if (cell < 0 || cell >= StagemenuPatternCells) return -1;
    return GameConfig.FilenameStagemenuptn[cell];
}

} // namespace

// Lists the indices of playable characters among the first `offered` ones; clamping to
// MaxPlayableChars keeps `list` from overflowing. With none playable, character 0 is listed, so n
// is at least 1, which the update's n - 1 and its clamp rely on. Example: PlayerCharsNum 5 with
// characters 0, 2 and 3 playable gives {0, 2, 3} and n = 3.
int BuildPlayableList(int (&list)[MaxPlayableChars]) {
    const int offered = std::clamp(GameConfig.PlayerCharsNum, 0, std::min(CharacterCount, MaxPlayableChars));
    int n = 0;
    for (int i = 0; i < offered; ++i)
        if (Characters[i].Playable != 0) list[n++] = i;
    if (n == 0) list[n++] = 0;
    return n;
}

void DrawCharSelect() {
    if (GameConfig.FilenameStagemenubg != -1)
        DrawGraph(0, 0, GameConfig.FilenameStagemenubg, 0);
    else
        DrawBox(0, 0, 640, 480, ColorBlack, 1);
    const int headingWidth = GetDrawStringWidth(GameConfig.StringStagemenu, -1);
    DrawString((ScreenWidth - headingWidth) / 2, 60, GameConfig.StringStagemenu,
               GameConfig.CharselectTextColor);

    int list[MaxPlayableChars];
    const int n = BuildPlayableList(list);
    const int x0 = GameConfig.StagemenuStringPoint.X;
    const int y0 = FirstRowY();
    for (int k = 0; k < n; ++k) {
        const int i = list[k];
        const int y = y0 + MenuRowStep * k;
        // Only a cursor that sits exactly on a row's y highlights that row.
        const bool selected = y == CharCursorY;
        if (GameConfig.StagemenuDisplayType == 0) {
            const char* name = Characters[i].CharName;
            const int w = GetDrawStringWidth(name, -1);
            // An x of 1000 centres each name by its own width instead of using a fixed column.
            const int x = x0 == 1000 ? (ScreenWidth - w) / 2 : x0;
            DrawString(x, y, name, GameConfig.StagemenuTextColor);
            // An outline box reaching 10 pixels past each end of the name, from 2 above to 18
            // below the cursor row.
            if (selected)
                DrawBox(x - 10, CharCursorY - 2, x + w + 10, CharCursorY + 18, GameConfig.StagemenuBoxColor,
                        0);
        } else if (GameConfig.StagemenuDisplayType == 1) {
            // Centred pictures line up under the heading, whatever their own width.
            const int x = x0 == 1000 ? (ScreenWidth - headingWidth) / 2 : x0;
            // Character i uses cell 2i, or 2i + 1 while selected; for example, character 3 under
            // the cursor uses cell 7.
            DrawGraph(x, y0 + k * GameConfig.StagemenuStringSize.Y, PatternCell(2 * i + (selected ? 1 : 0)),
                      1);
        }
    }
}

void UpdateCharSelect() {
    int list[MaxPlayableChars];
    const int n = BuildPlayableList(list);
    const int y0 = FirstRowY();
    // Moves the cursor, then wraps it past either end. Example: y0 = 100, step 20, n = 3 puts rows
    // at 100, 120 and 140; reaching 160 wraps to 100, and 80 wraps to 140. The start value 1200
    // lies past the last row, so the first update snaps the cursor to y0.
    CharCursorY += MenuCursorStep();
    if (CharCursorY >= y0 + MenuRowStep * n)
        CharCursorY = y0;
    else if (CharCursorY <= y0 - MenuRowStep)
        CharCursorY = y0 + MenuRowStep * (n - 1);

    // Only the frame in which Enter or Z is first pressed confirms.
    if (KeyStates[KeyEnter] != KeyPressed && KeyStates[KeyZ] != KeyPressed) return;
    // Turns the cursor back into a list index, clamped so that list[row] stays in range; cursor
    // 130 with y0 100 and step 20 gives row 1.
    const int row = std::clamp((CharCursorY - y0) / MenuRowStep, 0, n - 1);
    Player.CharIndex = list[row];
    RestartSe(SeKettei);
    if (BgmHandles[BgmCharSelect] != -1) StopBgm(BgmHandles[BgmCharSelect]);
    // The stage is started before the scene switches to it and Ready is set.
    StartStage();
    GameState.Scene = SceneStage;
    GameState.Ready = 1;
}
