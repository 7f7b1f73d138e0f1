// The menu and the two dialog templates: every control by id, position and text, as the dialog
// model builds them.
#include "shell/screens/menu.h"

#include <iterator>

namespace {

// Each row with 0 in the first field opens a top-level menu, and the rows with 1 after it belong
// to that menu. The command numbers are the Command constants that MenuCommand handles, and 0 goes
// with the rows that carry no command.
constexpr MenuItemTemplate MainMenu[] = {
    {0, "ファイル(&F)", 0},
    {1, "リセット(&R)", CommandReset},
    {1, nullptr, 0},
    {1, "終了(&X)", CommandExit},
    {0, "オプション(&O)", 0},
    {1, "ジョイパッド設定(&J)", CommandJoypad},
    {1, "ゲーム環境設定(&C)", CommandSettings},
    {0, "ヘルプ(&H)", 0},
    {1, "ヴァージョン情報(&V)", CommandVersion},
};

// The ids of the radio buttons, scroll bars, labels and check boxes are the constants that
// SettingsDlgProc and InitSettingsDialog look up. The other ids are never read back. Both labels
// start as "100", and InitSettingsDialog overwrites them with the stored volumes.
constexpr DialogControlTemplate SettingsControls[] = {
    {ControlGroupBox, 105, "グラフィッグ設定", 6, 6, 254, 52},
    {ControlStatic, 106, "スクリーンモード", 18, 20, 108, 12},
    {ControlRadioButton, IdWindowRadio, "ウィンドウ", 26, 30, 68, 18, 1},
    {ControlRadioButton, IdFullScreenRadio, "フルスクリーン", 108, 30, 98, 18, 1},
    {ControlGroupBox, 104, "サウンド設定", 6, 62, 254, 142},
    {ControlCheckBox, IdUseBgmCheck, "BGMを使用する（BGMがロードされていない場合再起動後有効）", 18, 80, 200,
     10},
    {ControlStatic, 107, "BGM音量", 20, 98, 66, 12},
    {ControlHorzScrollBar, IdBgmScroll, "", 20, 108, 200, 14},
    {ControlStatic, IdBgmLabel, "100", 226, 112, 12, 10},
    {ControlStatic, 108, "SE音量", 18, 152, 78, 12},
    {ControlHorzScrollBar, IdSeScroll, "", 20, 166, 200, 14},
    {ControlStatic, IdSeLabel, "100", 226, 170, 12, 10},
    {ControlGroupBox, 114, "その他設定", 6, 206, 254, 34},
    {ControlCheckBox, IdFpsCheck, "FPSを表示する", 18, 216, 90, 16},
    {ControlPushButton, IDOK, "OK", 6, 250, 50, 14},
    {ControlPushButton, IDCANCEL, "ｷｬﾝｾﾙ", 60, 250, 50, 14},
};

// Each label sits two pixels below the top of its drop-down list. The list ids 201, 206, 207, 208
// and 209 are PadComboIds in key order Z, X, C, S, T, so a new key row needs an entry there too.
constexpr DialogControlTemplate JoypadControls[] = {
    {ControlStatic, 200, "Zキー", 18, 12, 26, 10},   {ControlStatic, 202, "Xキー", 18, 32, 26, 10},
    {ControlStatic, 203, "Cキー", 18, 52, 26, 10},   {ControlStatic, 204, "Sキー", 18, 72, 26, 10},
    {ControlStatic, 205, "Tキー", 18, 92, 26, 10},   {ControlComboBox, 201, "", 50, 10, 40, 130},
    {ControlComboBox, 206, "", 50, 30, 40, 130},     {ControlComboBox, 207, "", 50, 50, 40, 130},
    {ControlComboBox, 208, "", 50, 70, 40, 130},     {ControlComboBox, 209, "", 50, 90, 40, 130},
    {ControlPushButton, IDOK, "OK", 8, 112, 40, 12}, {ControlPushButton, IDCANCEL, "ｷｬﾝｾﾙ", 54, 112, 40, 12},
};

// The control counts come from std::size, so adding or removing a control keeps each template's
// count right.
constexpr DialogTemplate SettingsTemplate = {
    "ゲーム環境設定", 270, 272, true, SettingsControls, static_cast<int>(std::size(SettingsControls))};
constexpr DialogTemplate JoypadTemplate = {
    "ジョイパッド設定", 106, 132, false, JoypadControls, static_cast<int>(std::size(JoypadControls))};

} // namespace

// The templates live at namespace scope, so the pointers handed over stay valid for the whole run.
// This must run before CreateMenuAndDialogs builds the menu and dialogs from these ids.
void RegisterMenuResources() {
    AddMenuResource(MenuResourceId, MainMenu, static_cast<int>(std::size(MainMenu)));
    AddDialogResource(SettingsDialogId, &SettingsTemplate);
    AddDialogResource(JoypadDialogId, &JoypadTemplate);
}
