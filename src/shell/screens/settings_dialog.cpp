// The game-settings dialog: screen mode, music and effect volumes, the music switch and the FPS
// display. OK applies the values and rewrites "config_option.txt"; Cancel and closing only hide.
#include <algorithm>
#include <cstdio>

#include "data/option_file.h"
#include "data/sound_table.h"
#include "shell/scene_machine.h"
#include "shell/screens/menu.h"

// Scratch value for one WM_HSCROLL message: it is read from the bar, stepped, clamped and written
// back. Both bars can share it because each message concerns one bar only.
int32_t PendingVolume = 0;

namespace {

void SetCheck(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// "%3d" pads to three characters, so 5 shows as "  5" and 100 fills the label.
void SetVolumeText(HWND dialog, int labelId, int volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", volume);
    SetDlgItemTextW(dialog, labelId, text);
}

// Any bar other than the BGM bar is taken as the SE bar.
int LabelOf(HWND dialog, HWND scrollBar) {
    return scrollBar == GetDlgItem(dialog, IdBgmScroll) ? IdBgmLabel : IdSeLabel;
}

} // namespace

// Both radio buttons are set explicitly, so exactly one is checked whatever ScreenMode holds. The
// 0..100 scroll range matches the clamp in SetVolumeScroll.
void InitSettingsDialog(HWND dialog) {
    SetCheck(dialog, IdWindowRadio, Options.ScreenMode == 0);
    SetCheck(dialog, IdFullScreenRadio, Options.ScreenMode != 0);
    HWND bgm = GetDlgItem(dialog, IdBgmScroll);
    HWND se = GetDlgItem(dialog, IdSeScroll);
    SetScrollRange(bgm, SB_CTL, 0, 100, 0);
    SetScrollRange(se, SB_CTL, 0, 100, 0);
    SetScrollPos(bgm, SB_CTL, Options.VolumeBgm, 1);
    SetScrollPos(se, SB_CTL, Options.VolumeSe, 1);
    SetVolumeText(dialog, IdBgmLabel, Options.VolumeBgm);
    SetVolumeText(dialog, IdSeLabel, Options.VolumeSe);
    SetCheck(dialog, IdUseBgmCheck, Options.UseBackgroundMusic == 1);
    SetCheck(dialog, IdFpsCheck, Options.DisplayFps == 1);
    InvalidateRect(dialog, nullptr, 1);
}

void ShowVolumeLabel(HWND dialog, HWND scrollBar) {
    SetVolumeText(dialog, LabelOf(dialog, scrollBar), GetScrollPos(scrollBar, SB_CTL));
}

void SetVolumeScroll(HWND dialog, HWND scrollBar) {
    // A step can leave the range. For example, 95 plus a page right gives 105, which is stored as
    // 100, and 4 plus a page left gives -6, which becomes 0.
    PendingVolume = std::clamp(PendingVolume, 0, 100);
    SetScrollPos(scrollBar, SB_CTL, PendingVolume, 1);
    ShowVolumeLabel(dialog, scrollBar);
}

void ApplySettingsDialog(HWND dialog) {
    // The mode is switched only when the radio disagrees with the current mode: Window checked
    // while ScreenMode is 1, or Full screen checked while it is 0.
    const bool windowChecked = IsDlgButtonChecked(dialog, IdWindowRadio) == BST_CHECKED;
    if ((windowChecked && Options.ScreenMode == 1) || (!windowChecked && Options.ScreenMode == 0))
        SwitchScreenMode();

    // Both volumes are stored and applied on every OK, even when neither bar moved.
    Options.VolumeBgm = GetScrollPos(GetDlgItem(dialog, IdBgmScroll), SB_CTL);
    Options.VolumeSe = GetScrollPos(GetDlgItem(dialog, IdSeScroll), SB_CTL);
    ApplySoundVolumes();

    // The old switch is kept before it is overwritten, so turning music on can be told apart from
    // leaving it on.
    const int musicWas = Options.UseBackgroundMusic;
    if (IsDlgButtonChecked(dialog, IdUseBgmCheck) == BST_CHECKED) {
        Options.UseBackgroundMusic = 1;
        // Music switched back on gets the volume just chosen, not the one from before it was off.
        if (musicWas != 1) ApplySoundVolumes();
    } else {
        // Stopped while the switch is still on: with it off, the stage and boss music would
        // refuse to stop and play on.
        StopAllBgm();
        SetMusicSwitch(0);
    }

    // Any button state other than checked counts as off.
    Options.DisplayFps = IsDlgButtonChecked(dialog, IdFpsCheck) == BST_CHECKED ? 1 : 0;
}

// Handled messages return 1 and the rest return 0. For WM_HSCROLL, lParam is the handle of the
// scroll-bar control that moved.
INT_PTR SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: InitSettingsDialog(dialog); return 1;
    case WM_HSCROLL: {
        HWND bar = reinterpret_cast<HWND>(lParam);
        PendingVolume = GetScrollPos(bar, SB_CTL);
        switch (LOWORD(wParam)) {
        case SB_LINELEFT: PendingVolume -= 1; break;
        case SB_LINERIGHT: PendingVolume += 1; break;
        case SB_PAGELEFT: PendingVolume -= 10; break;
        case SB_PAGERIGHT: PendingVolume += 10; break;
        // While dragging, the new position comes from the high word of wParam rather than from the
        // bar.
        case SB_THUMBTRACK: PendingVolume = HIWORD(wParam); break;
        default: break;
        }
        SetVolumeScroll(dialog, bar);
        return 1;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // The options are applied before the file is written, so "config_option.txt" holds the
        // values just applied.
        case IDOK:
            ShowWindow(dialog, SW_HIDE);
            ApplySettingsDialog(dialog);
            SaveOptionFile("config_option.txt");
            return 1;
        case IDCANCEL: ShowWindow(dialog, SW_HIDE); return 1;
        default: return 0;
        }
    case WM_CLOSE: ShowWindow(dialog, SW_HIDE); return 1;
    default: return 0;
    }
}
