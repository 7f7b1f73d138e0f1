/*
 * Hands each frame's update and draw to the current scene through a table indexed by
 * GameState.Scene. Keys are refreshed with the played character's action mode before any scene
 * update. F11 switches between window and full screen through ScreenSwitch, a set of replaceable
 * calls filled by default with the loaders and platform calls. The switch reloads config, fonts
 * and images, plus stage and characters when those are held. DrawFps keeps its figure in file
 * state, which ResetFpsDisplay clears.
 */
#include "shell/scene_machine.h"

#include <cstdio>

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/scenes.h"
#include "shell/screens/menu.h"

namespace {

struct SceneEntry {
    void (*Update)();
    void (*Draw)();
};

void UpdateStageScene() {
    UpdateStage(GameState.StageNo);
}
void DrawStageSceneNow() {
    DrawStageScene(GameState.StageNo);
}

// The entry's position is the scene number that GameState.Scene selects.
constexpr SceneEntry SceneTable[] = {
    {UpdateTitle, DrawTitle},           {UpdateStageSelect, DrawStageSelect},
    {UpdateFieldMap, DrawFieldMap},     {UpdateStageIntro, DrawStageIntro},
    {UpdateCharSelect, DrawCharSelect}, {UpdateStageScene, DrawStageSceneNow},
    {UpdateStageClear, DrawStageClear}, {UpdateEnding, DrawEnding},
};
constexpr int SceneCount = static_cast<int>(std::size(SceneTable));

void ReloadConfig() {
    ReadConfigFile("config.txt", 0);
}
void ReloadStage(int stageNo) {
    char name[32];
    StageFileName(stageNo, name, sizeof name);
    LoadStageFile(name, stageNo);
}
void ReloadChar(int character, int stageNo) {
    char name[32];
    // File numbers start at 1: character 0 reads "/char1.txt".
    std::snprintf(name, sizeof name, "/char%d.txt", character + 1);
    LoadCharFile(name, character, stageNo);
}
void AskWindowMode(int windowed) {
    ChangeWindowMode(windowed);
}
void AskGraphMode(int width, int height) {
    // Always asks for 16-bit colour at 60 Hz.
    SetGraphMode(width, height, 16, 60);
}

// The FPS figure, measured over cycles of 50 calls.
int FpsCall = 0;
int FpsStart = 0;
double FpsFigure = 0.0;

} // namespace

ScreenSwitchCalls DefaultScreenSwitchCalls() {
    return {ReloadConfig,  CreateFonts,  LoadImages, ReloadStage, ReloadChar,
            AskWindowMode, AskGraphMode, RemoveMenu, InstallMenu};
}

ScreenSwitchCalls ScreenSwitch = DefaultScreenSwitchCalls();

void LoadStageForPlay(int stageNo) {
    // Stage numbers outside 1..StageCount load nothing. Otherwise the stage loads, then each of
    // the PlayerCharsNum characters from index 0.
    if (stageNo < 1 || stageNo > StageCount) return;
    ScreenSwitch.LoadStage(stageNo);
    for (int k = 1; k <= GameConfig.PlayerCharsNum; ++k) ScreenSwitch.LoadChar(k - 1, stageNo);
}

void SwitchScreenMode() {
    // A value the options file left outside 0..1 counts as window mode before it is toggled.
    Options.ScreenMode = Options.ScreenMode == 1 ? 0 : 1;
    // The menu is hidden and removed before the mode change. It is installed again only on
    // returning to window mode, where ScreenMode is 0 and 1 is passed as windowed.
    ShowMenuBar(0);
    ScreenSwitch.RemoveMenu();
    ScreenSwitch.ChangeWindowMode(Options.ScreenMode == 0 ? 1 : 0);
    ScreenSwitch.SetGraphMode(ScreenWidth, ScreenHeight);
    ScreenSwitch.ReadConfig();
    ScreenSwitch.CreateFonts();
    ScreenSwitch.LoadImages();
    // Only character select and the stage hold stage data that must reload.
    if (GameState.Scene == SceneCharSelect || GameState.Scene == SceneStage)
        LoadStageForPlay(GameState.StageNo);
    SetDrawScreen(ScreenBack);
    if (Options.ScreenMode == 0) {
        ScreenSwitch.InstallMenu();
        ShowMenuBar(1);
    }
}

void UpdateScene() {
    UpdateKeyStates(PlayedCharacter(Player.CharIndex).ActionMode);
    if (KeyStates[KeyF11] == KeyPressed) SwitchScreenMode();
    const int scene = GameState.Scene;
    // A scene number outside the table neither updates nor draws.
    if (scene >= 0 && scene < SceneCount) SceneTable[scene].Update();
}

void DrawScene() {
    SetDrawBright(255, 255, 255);
    const int scene = GameState.Scene;
    if (scene >= 0 && scene < SceneCount) SceneTable[scene].Draw();
    if (Options.ScreenMode == 1 && ScreenWidth < 640 && ScreenHeight < 480) {
        // In full screen a smaller game screen sits in a 640x480 mode: keep the rest black.
        DrawBox(ScreenWidth, 0, 640, ScreenHeight, ColorBlack, 1);
        DrawBox(0, ScreenHeight, 640, 480, ColorBlack, 1);
    }
    if (Options.DisplayFps == 1) DrawFps();
}

double FpsFigureShown() {
    return FpsFigure;
}

void ResetFpsDisplay() {
    FpsCall = 0;
    FpsStart = 0;
    FpsFigure = 0.0;
}

void DrawFps() {
    if (FpsCall == 0) FpsStart = GetNowCount();
    // FpsStart is taken on call 0, and call 49 measures the 49 intervals since: 833 ms gives 49000
    // / 833, about 58.8.
    if (FpsCall == 49) {
        const int elapsed = GetNowCount() - FpsStart;
        // An elapsed time of 0 keeps the previous figure and avoids a division by zero.
        if (elapsed > 0) FpsFigure = 49.0 * 1000.0 / elapsed;
        FpsCall = 0;
    } else {
        ++FpsCall;
    }
    char text[32];
    std::snprintf(text, sizeof text, "FPS %.1f", FpsFigure);
    DrawString(ScreenWidth - 75, ScreenHeight - 20, text, ColorWhite);
}
