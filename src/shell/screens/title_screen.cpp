// The title: the game's name sliding in (or the author's title picture), then the prompt.
#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "platform/platform.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

// Frames the title has been shown. DrawTitle adds one each frame, and both leaving paths of
// UpdateTitle set it back to 0, so each return replays the slide and the music cue.
int32_t TitleTimer = 0;

namespace {

// The text slides down one pixel a frame until it stands at y 80.
constexpr int SlideFrames = 150;
constexpr const char* PromptText = "PRESS Z or ENTER KEY !!";

bool HasTitlePicture() {
    return GameConfig.FilenameTitle != -1;
}

} // namespace

void DrawTitle() {
    if (!HasTitlePicture()) {
        const int w = GetDrawStringWidth(GameConfig.StringTitle, -1);
        const int x = (ScreenWidth - w) / 2 - 20;
        // At frame 0 the text stands at y -70, above the screen, and at frame 149 it reaches y 79.
        // From frame 150 on it is drawn fixed at 80.
        if (TitleTimer < SlideFrames) {
            DrawStringToHandle(x, TitleTimer - 70, GameConfig.StringTitle, GameConfig.TitleTextColor,
                               FontTitle);
        } else {
            DrawStringToHandle(x, 80, GameConfig.StringTitle, GameConfig.TitleTextColor, FontTitle);
            if (GameConfig.DisplayVersion != 0) DrawString(430, 110, "ver0.950", ColorWhite);
            // The prompt blinks: it shows in frames 0 to 44 of every 90 and is hidden in frames 45
            // to 89.
            if ((TitleTimer % 90) / 45 == 0) {
                const int pw = GetDrawStringWidthToHandle(PromptText, -1, FontInfo);
                DrawStringToHandle((ScreenWidth - pw) / 2, 200, PromptText, ColorWhite, FontInfo);
            }
        }
    } else {
        DrawGraph(0, 0, GameConfig.FilenameTitle, 0);
    }
    ++TitleTimer;
}

void UpdateTitle() {
    // The title music starts once, on the frame where TitleTimer equals this value: 60 behind the
    // picture, 150 when the slide ends.
    const int musicFrame = HasTitlePicture() ? 60 : SlideFrames;
    if (BgmHandles[BgmTitle] != -1 && TitleTimer == musicFrame) PlayBgm(BgmHandles[BgmTitle], PlayBackground);

    const bool confirm = KeyStates[KeyEnter] == KeyPressed || KeyStates[KeyZ] == KeyPressed;
    if (!confirm) return;
    // This path plays no confirm sound and does not stop the title music here.
    if (GameConfig.MenuDisplayType == MenuFieldMap) {
        GameState.Scene = SceneFieldMap;
        TitleTimer = 0;
        PlaceFigureOnFieldStart();
        return;
    }
    GameState.Scene = SceneStageSelect;
    PlaySoundMem(SeHandles[SeKettei], PlayBackground, 1);
    if (BgmHandles[BgmTitle] != -1) StopBgm(BgmHandles[BgmTitle]);
    if (BgmHandles[BgmMenu] != -1) PlayBgm(BgmHandles[BgmMenu], PlayLoop);
    TitleTimer = 0;
}
