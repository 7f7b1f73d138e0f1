// The menu bar (window mode) and the two settings dialogs the start-up creates.
#pragma once

#include <cstdint>

#include "platform/dialogs.h"

// Resource numbers of the menu and the two dialogs.
constexpr int MenuResourceId = 1000;
constexpr int SettingsDialogId = 2000;
constexpr int JoypadDialogId = 3000;

// Menu commands.
constexpr int CommandExit = 300;
constexpr int CommandJoypad = 301;
constexpr int CommandSettings = 302;
constexpr int CommandVersion = 303;
constexpr int CommandReset = 304;

// Controls of the game-settings dialog.
constexpr int IdWindowRadio = 100;
constexpr int IdBgmScroll = 101;
constexpr int IdFullScreenRadio = 102;
constexpr int IdSeScroll = 103;
constexpr int IdBgmLabel = 111;
constexpr int IdSeLabel = 112;
constexpr int IdUseBgmCheck = 113;
constexpr int IdFpsCheck = 115;
// The drop-down lists of the joypad dialog, for the keys Z, X, C, S, T in this order.
constexpr int PadComboIds[5] = {201, 206, 207, 208, 209};

// Kept from start-up to the end of the run.
extern HWND SettingsDialog;
extern HWND JoypadDialog;
// The scroll value being edited (both volume bars share it).
extern int32_t PendingVolume;

// Registers the menu and the two dialog templates with the platform (done by the start-up).
void RegisterMenuResources();

// Start-up: install the menu with its command handler (hidden), create both dialogs hidden and
// hand them to the dialog routing (settings first, joypad last: only the last one keeps it).
void CreateMenuAndDialogs();
// The F11 switch removes the menu and installs it again afterwards.
void RemoveMenu();
void InstallMenu();
void DestroyDialogs();

// The menu handler; only the low 16 bits of the command count. Returns 0.
int MenuCommand(int command);
INT_PTR SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR JoypadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void InitSettingsDialog(HWND dialog);
void ApplySettingsDialog(HWND dialog);
void ShowVolumeLabel(HWND dialog, HWND scrollBar);
void SetVolumeScroll(HWND dialog, HWND scrollBar);
// Selects in list id of the joypad dialog the entry of PadButton[key]; no entry for a mask that
// is no single button.
void SelectPadCombo(int id, int key);
void ReadPadDialog(HWND dialog);
// Stops every music track the scenes play, straight on the platform, and the stage's (and the
// bosses') music in the scenes that play it.
void StopAllBgm();
