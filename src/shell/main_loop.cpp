/*
 * Brings the game up, runs it frame by frame and takes it down. GameMain runs StartUp, then
 * RunFrame until it answers 1, then ShutDown. StartUp sets up the window and platform first, then
 * loads data while progress texts show on the front screen. Each frame first drains window
 * messages, clears the screen and reads keys. It then updates and draws the scene and flips the
 * back screen.
 */
#include "shell/main_loop.h"

#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "platform/platform.h"
#include "shell/scenes.h"
#include "shell/screens/menu.h"

namespace {

void DrawLoadingText(int y, const char* text) {
    DrawString(0, y, text, ColorWhite);
}

} // namespace

int StartPlatform() {
    SetMainWindowText("ロード中。。。");
    SetOutApplicationLogValidFlag(0);
    CreateMenuAndDialogs();
    if (ChangeWindowMode(1) != 0) return -1;
    if (PlatformInit() == -1) return -1;
    return 0;
}

void LoadGameData() {
    MakeColors();
    SRand(GetNowCount());
    SetGameDefaults();

    // Straight onto the visible screen: the texts show while the files load, without a flip.
    SetDrawScreen(ScreenFront);
    DrawLoadingText(0, "データを読み込んでいます．．．");
    DrawLoadingText(20, "コンフィグデータを取得しています．．．");
    LoadConfigFiles();
    CreateFonts();
    DrawLoadingText(40, "イメージデータを取得しています．．．");
    LoadImages();
    DrawLoadingText(60, "サウンドデータを取得しています．．．");
    LoadSounds();
    DrawLoadingText(100, "完了！");

    SetMainWindowText(GameConfig.StringMainwindow);
    SetDrawScreen(ScreenBack);
    if (Options.ScreenMode == 0) ShowMenuBar(1);
}

int StartUp() {
    if (StartPlatform() != 0) return -1;
    LoadGameData();
    return 0;
}

int RunFrame() {
    if (ProcessMessage() != 0) return 1;
    if (ClearDrawScreen() != 0) return 1;
    // Any failed step, a held Esc or a quit request ends the loop.
    if (ReadRawKeys() != 0) return 1;
    // Esc is read raw, before any scene sees it: holding it ends the game from everywhere.
    if (KeyStates[KeyEsc] != 0) return 1;
    if (GameState.QuitRequested != 0) return 1;

    const int start = GetNowCount();
    UpdateScene();
    DrawScene();
    ScreenFlip();
    // Pads the frame to at least FrameMilliseconds from before the update: a 5 ms frame waits 12
    // ms more.
    WaitUntilCount(start + FrameMilliseconds);
    return 0;
}

void ShutDown() {
    DestroyDialogs();
    PlatformEnd();
}

int GameMain() {
    if (StartUp() != 0) return -1;
    while (RunFrame() == 0) {
    }
    ShutDown();
    return 0;
}
