// The joypad dialog: which pad button stands for each of the keys Z, X, C, S, T. OK takes the
// choices at once and rewrites "config_option.txt"; Cancel and closing only hide.
#include <cstdio>

#include "data/option_file.h"
#include "shell/screens/menu.h"

namespace {

constexpr int PadEntries = 10; // "ボタン1" .. "ボタン10"

} // namespace

void SelectPadCombo(int id, int key) {
    if (key < 0 || key >= PadButtonCount) return;
    // Button n is entry n, at position n - 1; a mask that is no single button selects nothing.
    const int button = PadMaskToButton(Options.PadButton[key]);
    SendDlgItemMessageW(JoypadDialog, id, CB_SETCURSEL, static_cast<WPARAM>(button - 1), 0);
}

void ReadPadDialog(HWND dialog) {
    for (int k = 0; k < PadButtonCount; ++k) {
        const LRESULT p = SendDlgItemMessageW(dialog, PadComboIds[k], CB_GETCURSEL, 0, 0);
        Options.PadButton[k] = (p >= 0 && p < PadEntries) ? (0x10 << p) : 0x10;
    }
}

INT_PTR JoypadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (int id : PadComboIds) {
            for (int i = 0; i < PadEntries; ++i) {
                char text[32];
                std::snprintf(text, sizeof text, "ボタン%d", i + 1);
                SendDlgItemMessageW(dialog, id, CB_INSERTSTRING, static_cast<WPARAM>(i),
                                    reinterpret_cast<LPARAM>(text));
            }
            SendDlgItemMessageW(dialog, id, CB_SETCURSEL, 0, 0);
        }
        return 1;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ShowWindow(dialog, SW_HIDE);
            ReadPadDialog(dialog);
            SaveOptionFile("config_option.txt");
            return 1;
        case IDCANCEL: ShowWindow(dialog, SW_HIDE); return 1;
        default: return 0;
        }
    case WM_CLOSE: ShowWindow(dialog, SW_HIDE); return 1;
    default: return 0;
    }
}
