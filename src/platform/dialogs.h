// The window menu and modeless dialogs: the game's dialog model, drawn over ImGui by the
// platform. Resources by number, controls by id, a dialog procedure that receives the init,
// command, scroll and close messages, show and hide. The platform draws them inside the game
// window (the menu bar above the game screen in window mode); nothing here speaks SDL or ImGui.
//
// Texts are UTF-8. User actions (clicks, scrolls, choices, the menu) are queued while the window
// is drawn and delivered inside ProcessMessage, so dialog procedures and the menu handler run at
// the top of a frame, never during an update or a draw.
#pragma once

#include <cstdint>

struct PlatformWindowRecord; // a dialog or one of its controls
using HWND = PlatformWindowRecord*;
using UINT = unsigned int;
using WORD = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The menu handler: receives the command number of the chosen item.
using MenuProc = int (*)(int command);

constexpr inline WORD LOWORD(WPARAM v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr inline WORD HIWORD(WPARAM v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr inline WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}

// Messages a dialog procedure receives.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111; // LOWORD(wParam) control id, HIWORD notification, lParam control
constexpr UINT WM_HSCROLL = 0x0114; // LOWORD(wParam) SB_ code, HIWORD thumb position, lParam bar

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Notifications in HIWORD of WM_COMMAND.
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;

// Scroll codes in LOWORD of WM_HSCROLL.
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;
constexpr int SB_CTL = 2; // the handle given is the scroll bar control itself

// Messages to controls.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;    // wParam position, lParam char* of CB_GETLBTEXTLEN + 1 bytes
constexpr UINT CB_GETLBTEXTLEN = 0x0149; // wParam position
constexpr UINT CB_INSERTSTRING = 0x014A; // wParam position (-1 at the end), lParam const char*
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E; // wParam position, -1 for none
constexpr LRESULT CB_ERR = -1;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_ICONINFORMATION = 0x40;

// ---- Resources -------------------------------------------------------------------------------

enum DialogControlKind : int {
    ControlGroupBox,
    ControlStatic,
    ControlPushButton,    // sends WM_COMMAND with its id
    ControlCheckBox,      // auto: flips its own check, then WM_COMMAND
    ControlRadioButton,   // auto: checks itself and clears the others of its group, then WM_COMMAND
    ControlComboBox,      // drop-down list: WM_COMMAND CBN_SELCHANGE on a choice
    ControlHorzScrollBar, // WM_HSCROLL; the procedure moves the thumb itself
};

// One control; position and size in dialog units.
struct DialogControlTemplate {
    DialogControlKind Kind;
    int Id;
    const char* Text;
    int X, Y, Width, Height;
    int Group = 0; // radio buttons of one group clear each other
};

struct DialogTemplate {
    const char* Caption;
    int Width, Height; // dialog units
    bool MinimizeBox;
    const DialogControlTemplate* Controls;
    int ControlCount;
};

// One line of a menu: a popup of the bar (Depth 0) or an item of the popup above it (Depth 1);
// an item without text is a separator. "&" marks the mnemonic letter, which is not drawn.
struct MenuItemTemplate {
    int Depth;
    const char* Text;
    int Command;
};

// The program's resources by number, registered before they are used (templates are not copied).
int AddDialogResource(int resourceId, const DialogTemplate* dialog);
int AddMenuResource(int resourceId, const MenuItemTemplate* items, int count);

// ---- Dialogs ---------------------------------------------------------------------------------

// A hidden modeless dialog from resource resourceId; WM_INITDIALOG (lParam initParam) reaches proc
// before this returns. Works before the window exists. Null for an unknown resource.
HWND CreateDialogParamW(int resourceId, HWND owner, DLGPROC proc, LPARAM initParam);
int DestroyWindow(HWND window);
int ShowWindow(HWND window, int command);
int IsWindowVisible(HWND window);
// The dialog-message routing keeps one dialog: Tab, Enter (OK) and Esc (Cancel) work only there.
int SetDialogBoxHandle(HWND dialog);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
// To a dialog: calls its procedure. To a control: the BM_ and CB_ messages above.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
int CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
int SetWindowTextW(HWND window, const char* text);
int SetDlgItemTextW(HWND dialog, int id, const char* text);
// The text of a window or control; "" for none.
const char* PlatformWindowText(HWND window);
int SetScrollRange(HWND window, int bar, int minimum, int maximum, int redraw);
// Clamps to the range; answers the previous position.
int SetScrollPos(HWND window, int bar, int position, int redraw);
int GetScrollPos(HWND window, int bar);
int InvalidateRect(HWND window, const void* rect, int erase);
// Shows a box with the text and an OK button. It does not wait for OK: the game keeps running
// behind it. Answers IDOK.
int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type);
int PlatformMessageBoxShown();

// ---- Menu bar --------------------------------------------------------------------------------

// Installs menu resource menuId with its handler; -1 (or an unknown id) removes the menu.
int SetWindowMenu(int menuId, MenuProc proc);
// The bar shows while a menu is installed, both flags are 1 and the window is not full screen.
int SetDisplayMenuFlag(int flag);
int SetUseMenuFlag(int flag);
int GetDisplayMenuFlag();
int GetUseMenuFlag();
int PlatformMenuInstalled();
// 1 when the bar takes its place above the game screen now.
int PlatformMenuBarShown();

// ---- What the user does (the drawing layer calls these; tests call them too) --------------------

// Each is queued and delivered at the next ProcessMessage (or PlatformDeliverDialogActions).
void PlatformMenuChoose(int command);
void PlatformDialogClick(HWND dialog, int id);                // button, check box or radio
void PlatformDialogChoose(HWND dialog, int id, int position); // a drop-down list entry
void PlatformDialogScroll(HWND dialog, int id, WORD code, int position);
void PlatformDialogCloseBox(HWND dialog);     // the caption's close box
void PlatformDialogKey(HWND dialog, int key); // DialogKeyEnter or DialogKeyEsc
constexpr int DialogKeyEnter = 1;
constexpr int DialogKeyEsc = 2;
void PlatformMessageBoxOk();
// Runs the queued actions now; answers how many ran.
int PlatformDeliverDialogActions();

// For the window pixel check: the next present keeps a copy of the whole window (menu bar and
// dialogs included); PlatformWindowPixel reads it (0xRRGGBB, 0 outside). Size of that copy.
void PlatformCaptureWindow();
uint32_t PlatformWindowPixel(int x, int y);
int PlatformCapturedWidth();
int PlatformCapturedHeight();
