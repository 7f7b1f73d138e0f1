// The window menu: its start-up, the bar's show and hide around the screen-mode switch, and the
// commands (reset, exit, the two settings dialogs, the version box).
#include "shell/screens/menu.h"

#include <cstdio>

#include "data/boss_file.h"
#include "data/game_state.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"

HWND SettingsDialog = nullptr;
HWND JoypadDialog = nullptr;

namespace {

constexpr const char* VersionText = "ver0.950";

void ShowVersionBox() {
    char text[128];
    std::snprintf(text, sizeof text, "ルカンダ３ Orv Style(仮)\n%s", VersionText);
    MessageBoxW(nullptr, text, "ヴァージョン情報", MB_OK | MB_ICONINFORMATION);
}

void ResetGame() {
    StopAllBgm();
    // A run abandoned from the menu is forfeited: its score never reaches the high score.
    StartNewGame(EndedRun::Forfeited);
    GameState.Scene = SceneTitle;
    GameState.Paused = 0;
    GameState.GameOverTimer = 0;
}

} // namespace

void CreateMenuAndDialogs() {
    RegisterMenuResources();
    InstallMenu();
    ShowMenuBar(0);
    // The main window does not exist yet: neither dialog gets an owner.
    SettingsDialog = CreateDialogParamW(SettingsDialogId, nullptr, SettingsDlgProc, 0);
    JoypadDialog = CreateDialogParamW(JoypadDialogId, nullptr, JoypadDlgProc, 0);
    // The routing keeps only the last one: the joypad dialog gets the keyboard handling.
    SetDialogBoxHandle(SettingsDialog);
    SetDialogBoxHandle(JoypadDialog);
}

void RemoveMenu() {
    SetWindowMenu(-1, nullptr);
}

void InstallMenu() {
    SetWindowMenu(MenuResourceId, MenuCommand);
}

void DestroyDialogs() {
    DestroyWindow(SettingsDialog);
    DestroyWindow(JoypadDialog);
    SettingsDialog = nullptr;
    JoypadDialog = nullptr;
}

int MenuCommand(int command) {
    switch (command & 0xFFFF) {
    case CommandExit: GameState.QuitRequested = 1; break;
    case CommandJoypad:
        for (int k = 0; k < PadButtonCount; ++k) SelectPadCombo(PadComboIds[k], k);
        ShowWindow(JoypadDialog, SW_SHOW);
        break;
    case CommandSettings:
        // The dialog was made before the options were read: its controls are set anew each time.
        InitSettingsDialog(SettingsDialog);
        ShowWindow(SettingsDialog, SW_SHOW);
        break;
    case CommandVersion: ShowVersionBox(); break;
    case CommandReset: ResetGame(); break;
    default: break;
    }
    return 0;
}

void StopAllBgm() {
    StopSoundMem(SeHandles[SeSpark]);
    StopSoundMem(SeHandles[SeGameover]);
    for (int h : BgmHandles) StopSoundMem(h);
    const int stage = GameState.StageNo;
    const bool stageKnown = stage >= 1 && stage <= StageCount;
    if (GameState.Scene == SceneStage) {
        if (stageKnown) StopBgm(Stages[stage].BackgroundMusic);
        for (const BossInfo& boss : Bosses) StopBgm(boss.BGM);
    }
    if (GameState.Scene == SceneStageIntro && stageKnown) StopBgm(Stages[stage].BgmIntro);
}
