// The game's dialog and menu model: resources, handles, control state, the messages a dialog
// procedure receives and the queue of user actions delivered inside ProcessMessage.
#include "platform/dialogs.h"
#include "platform/dialogs_internal.h"
#include "platform/platform.h"
#include "platform/window_hooks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform {

// Shared with the drawing layer through dialogs_internal.h; SetWindowMenu and the two flag setters
// write it, and PlatformMenuBarShown reads all of it to size the menu bar.
MenuStateRecord MenuState;
// Shown is set by MessageBoxW and cleared only when a queued MessageOk action is delivered, so the
// box stays up until the next ProcessMessage after OK.
MessageBoxRecord MessageBoxState;

namespace {

// One queued user action. Dialog is kept as a bare handle and checked against Dialogs only at
// delivery, so an action for a dialog destroyed since it was queued is skipped.
struct DialogActionRecord {
    enum Kind { Menu, Click, Choose, Scroll, CloseBox, Key, MessageOk } What;
    HWND Dialog = nullptr;
    int Id = 0;
    int Value = 0; // menu command, list position, thumb position or key
    WORD Code = 0;
};

// Points into the caller's array, which is not copied and must outlive the menu's use.
struct MenuResource {
    const MenuItemTemplate* Items = nullptr;
    int Count = 0;
};

// Resource number to template; a later registration under the same number replaces the earlier
// one.
std::map<int, const DialogTemplate*> DialogResources;
std::map<int, MenuResource> MenuResources;
// Owns every dialog record and, through it, every control; a handle is a record's address, which
// stays put while the unique_ptr lives.
std::vector<std::unique_ptr<PlatformWindowRecord>> Dialogs;
std::vector<DialogActionRecord> Actions;
// The one dialog that takes Enter and Esc; null when none.
HWND Routed = nullptr;
int NextSerial = 1;

// Top-level dialogs only: a control handle answers false here.
bool IsLiveDialog(HWND w) {
    if (!w) return false;
    for (const auto& d : Dialogs)
        if (d.get() == w) return true;
    return false;
}

// A dialog or one of its controls that still exists.
// Found by address alone: a stale handle is never read.
bool IsLive(HWND w) {
    if (!w) return false;
    for (const auto& d : Dialogs) {
        if (d.get() == w) return true;
        // Controls count too, so SendMessageW and SetWindowTextW accept control handles.
        for (const auto& c : d->Controls)
            if (c.get() == w) return true;
    }
    return false;
}

// The first control in template order with the id wins; null for a dead dialog or an unknown id.
HWND FindControl(HWND dialog, int id) {
    if (!IsLiveDialog(dialog)) return nullptr;
    for (const auto& c : dialog->Controls)
        if (c->Control->Id == id) return c.get();
    return nullptr;
}

void Queue(const DialogActionRecord& a) {
    Actions.push_back(a);
    // Without the wake, a queued action could wait until some other event reaches ProcessMessage.
    WakeMessageProcessing();
}

// Works on the control record whatever its kind; any message not listed answers 0.
LRESULT ControlMessage(HWND c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return c->Check;
    case BM_SETCHECK: c->Check = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED; return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        const char* text = reinterpret_cast<const char*>(lParam);
        int count = static_cast<int>(c->Items.size());
        // The position comes from wParam through intptr_t, so -1 appends: with 3 items, -1 inserts
        // at 3, and 5 gives CB_ERR.
        int at = message == CB_ADDSTRING ? count : static_cast<int>(static_cast<intptr_t>(wParam));
        if (at < 0) at = count;
        if (at > count) return CB_ERR;
        c->Items.insert(c->Items.begin() + at, text ? text : "");
        // Keeps the same entry chosen: with entry 1 selected, inserting at 0 moves the selection
        // to 2. A selection of -1 stays -1.
        if (c->Selected >= at) ++c->Selected;
        return at;
    }
    case CB_GETCOUNT: return static_cast<LRESULT>(c->Items.size());
    case CB_GETCURSEL: return c->Selected;
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
        const int at = static_cast<int>(static_cast<intptr_t>(wParam));
        if (at < 0 || at >= static_cast<int>(c->Items.size())) return CB_ERR;
        const std::string& entry = c->Items[static_cast<size_t>(at)];
        if (message == CB_GETLBTEXT) {
            char* out = reinterpret_cast<char*>(lParam);
            if (!out) return CB_ERR;
            // Copies the terminator too, so the buffer needs CB_GETLBTEXTLEN + 1 bytes; both
            // messages answer the length without it.
            std::memcpy(out, entry.c_str(), entry.size() + 1);
        }
        return static_cast<LRESULT>(entry.size());
    }
    case CB_SETCURSEL: {
        int at = static_cast<int>(static_cast<intptr_t>(wParam));
        // Out of range, including -1, leaves nothing selected and answers CB_ERR.
        if (at < 0 || at >= static_cast<int>(c->Items.size())) {
            c->Selected = -1;
            return CB_ERR;
        }
        c->Selected = at;
        return at;
    }
    case CB_RESETCONTENT:
        c->Items.clear();
        c->Selected = -1;
        return 0;
    default: return 0;
    }
}

// Control id in the low word, notification in the high word; going through SendMessageW means a
// dead dialog receives nothing.
void SendCommand(HWND dialog, int id, WORD notification, HWND control) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), notification),
                 reinterpret_cast<LPARAM>(control));
}

void Deliver(const DialogActionRecord& a) {
    switch (a.What) {
    case DialogActionRecord::Menu:
        // The menu in force at delivery decides: a choice queued before SetWindowMenu(-1) is
        // dropped.
        if (MenuState.Proc && MenuState.Id >= 0) MenuState.Proc(a.Value);
        return;
    case DialogActionRecord::MessageOk: MessageBoxState.Shown = false; return;
    default: break;
    }
    // Every action from here on needs its dialog still alive.
    if (!IsLiveDialog(a.Dialog)) return;
    HWND dialog = a.Dialog;
    switch (a.What) {
    case DialogActionRecord::Click: {
        HWND c = FindControl(dialog, a.Id);
        if (!c) return;
        if (c->Control->Kind == ControlCheckBox) {
            // The check flips before the procedure hears BN_CLICKED, so IsDlgButtonChecked in its
            // handler reads the new state.
            c->Check = c->Check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        } else if (c->Control->Kind == ControlRadioButton) {
            // Clears every radio button with the same Group, the clicked one included; all radio
            // buttons left at Group 0 therefore form one group.
            for (const auto& o : dialog->Controls)
                if (o->Control->Kind == ControlRadioButton && o->Control->Group == c->Control->Group)
                    o->Check = BST_UNCHECKED;
            c->Check = BST_CHECKED;
        } else if (c->Control->Kind != ControlPushButton) {
            // Clicks on statics, group boxes, combo boxes and scroll bars send nothing.
            return;
        }
        SendCommand(dialog, a.Id, BN_CLICKED, c);
        return;
    }
    case DialogActionRecord::Choose: {
        HWND c = FindControl(dialog, a.Id);
        if (!c || c->Control->Kind != ControlComboBox) return;
        // The list may have changed since the choice was queued; an entry that no longer exists is
        // dropped.
        if (a.Value < 0 || a.Value >= static_cast<int>(c->Items.size())) return;
        c->Selected = a.Value;
        SendCommand(dialog, a.Id, CBN_SELCHANGE, c);
        return;
    }
    case DialogActionRecord::Scroll: {
        HWND c = FindControl(dialog, a.Id);
        if (!c || c->Control->Kind != ControlHorzScrollBar) return;
        // Only SB_THUMBTRACK leaves Tracking set; any other code ends it. ScrollPos is untouched
        // here, since the procedure moves the thumb itself.
        c->Tracking = a.Code == SB_THUMBTRACK;
        c->TrackPos = a.Value;
        SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(a.Code, static_cast<WORD>(a.Value)),
                     reinterpret_cast<LPARAM>(c));
        return;
    }
    case DialogActionRecord::CloseBox:
        // As a dialog's default handling does: a close it does not take is a Cancel.
        if (SendMessageW(dialog, WM_CLOSE, 0, 0) == 0 && IsLiveDialog(dialog))
            SendCommand(dialog, IDCANCEL, BN_CLICKED, FindControl(dialog, IDCANCEL));
        return;
    case DialogActionRecord::Key:
        // Keyboard handling only for the dialog the routing holds.
        if (dialog != Routed) return;
        // Enter maps to IDOK and any other key to IDCANCEL; the command is still sent when the
        // dialog has no such button, with a null control.
        SendCommand(dialog, a.Value == DialogKeyEnter ? IDOK : IDCANCEL, BN_CLICKED,
                    FindControl(dialog, a.Value == DialogKeyEnter ? IDOK : IDCANCEL));
        return;
    default: return;
    }
}

} // namespace

// In creation order, which the drawing layer keeps.
const std::vector<std::unique_ptr<PlatformWindowRecord>>& LiveDialogs() {
    return Dialogs;
}

HWND RoutedDialog() {
    return Routed;
}

// count may be null; a removed or unknown menu gives null and 0.
const MenuItemTemplate* InstalledMenu(int* count) {
    auto it = MenuResources.find(MenuState.Id);
    if (MenuState.Id < 0 || it == MenuResources.end()) {
        if (count) *count = 0;
        return nullptr;
    }
    if (count) *count = it->second.Count;
    return it->second.Items;
}

} // namespace platform

using namespace platform;

// The hooks are installed even when registration fails; dialogs already created keep the template
// they were made from.
int AddDialogResource(int resourceId, const DialogTemplate* dialog) {
    InstallDialogHooks();
    if (!dialog) return -1;
    DialogResources[resourceId] = dialog;
    return 0;
}

int AddMenuResource(int resourceId, const MenuItemTemplate* items, int count) {
    InstallDialogHooks();
    if (!items || count <= 0) return -1;
    MenuResources[resourceId] = MenuResource{items, count};
    return 0;
}

// The owner is ignored. The dialog starts hidden, with its controls in template order.
HWND CreateDialogParamW(int resourceId, HWND, DLGPROC proc, LPARAM initParam) {
    InstallDialogHooks();
    auto it = DialogResources.find(resourceId);
    if (it == DialogResources.end()) return nullptr;
    auto dialog = std::make_unique<PlatformWindowRecord>();
    dialog->Template = it->second;
    dialog->Text = it->second->Caption ? it->second->Caption : "";
    dialog->Proc = proc;
    dialog->Serial = NextSerial++;
    for (int i = 0; i < it->second->ControlCount; ++i) {
        auto c = std::make_unique<PlatformWindowRecord>();
        c->Parent = dialog.get();
        c->Control = &it->second->Controls[i];
        c->Text = c->Control->Text ? c->Control->Text : "";
        dialog->Controls.push_back(std::move(c));
    }
    HWND handle = dialog.get();
    // Added to Dialogs before WM_INITDIALOG, so GetDlgItem and the other calls the procedure makes
    // during init find it.
    Dialogs.push_back(std::move(dialog));
    SendMessageW(handle, WM_INITDIALOG, 0, initParam);
    return handle;
}

// Erasing the record frees its controls as well, so their handles turn dead with it; 0 for null or
// an unknown handle.
int DestroyWindow(HWND window) {
    auto it =
        std::find_if(Dialogs.begin(), Dialogs.end(), [window](const auto& d) { return d.get() == window; });
    if (!window || it == Dialogs.end()) return 0;
    if (Routed == window) Routed = nullptr;
    // Actions still queued for it are dropped when they come up.
    Dialogs.erase(it);
    return 1;
}

// Any command but SW_HIDE shows. It answers the previous visibility; Raise is set only on a
// hidden-to-shown change, and hiding ends any thumb tracking.
int ShowWindow(HWND window, int command) {
    if (!IsLiveDialog(window)) return 0;
    int was = window->Visible ? 1 : 0;
    window->Visible = command != SW_HIDE;
    if (window->Visible && !was) window->Raise = true;
    if (!window->Visible)
        for (const auto& c : window->Controls) c->Tracking = false;
    return was;
}

int IsWindowVisible(HWND window) {
    return IsLiveDialog(window) && window->Visible ? 1 : 0;
}

int SetDialogBoxHandle(HWND dialog) {
    // A null or dead handle clears the routing.
    Routed = IsLiveDialog(dialog) ? dialog : nullptr;
    return 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    return FindControl(dialog, id);
}

int GetDlgCtrlID(HWND control) {
    // 0 for a dialog handle, which has no Parent, and for a dead one.
    return IsLive(control) && control->Parent ? control->Control->Id : 0;
}

// Dead handles answer 0; controls answer from their own state; a dialog without a procedure
// answers 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(window)) return 0;
    if (window->Parent) return ControlMessage(window, message, wParam, lParam);
    return window->Proc ? window->Proc(window, message, wParam, lParam) : 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = FindControl(dialog, id);
    return c ? ControlMessage(c, message, wParam, lParam) : 0;
}

int CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = FindControl(dialog, id);
    if (!c) return 0;
    // Sets only this button: no other radio button of its group is cleared and no WM_COMMAND is
    // sent.
    c->Check = check == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
    return 1;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = FindControl(dialog, id);
    return c ? static_cast<UINT>(c->Check) : BST_UNCHECKED;
}

int SetWindowTextW(HWND window, const char* text) {
    if (!IsLive(window)) return 0;
    // Null text stores an empty string.
    window->Text = text ? text : "";
    return 1;
}

int SetDlgItemTextW(HWND dialog, int id, const char* text) {
    return SetWindowTextW(FindControl(dialog, id), text);
}

const char* PlatformWindowText(HWND window) {
    // The pointer lasts until the text is set again or the window is destroyed.
    return IsLive(window) ? window->Text.c_str() : "";
}

int SetScrollRange(HWND window, int bar, int minimum, int maximum, int) {
    // Only SB_CTL with a control handle has a range; a dialog answers 0.
    if (bar != SB_CTL || !IsLive(window) || !window->Parent) return 0;
    // Reversed bounds are swapped and the position pulled into the new range: position 80 with
    // (50, 10) becomes range 10..50, position 50.
    if (maximum < minimum) std::swap(minimum, maximum);
    window->ScrollMin = minimum;
    window->ScrollMax = maximum;
    window->ScrollPos = std::clamp(window->ScrollPos, minimum, maximum);
    return 1;
}

int SetScrollPos(HWND window, int bar, int position, int) {
    if (bar != SB_CTL || !IsLive(window) || !window->Parent) return 0;
    int was = window->ScrollPos;
    window->ScrollPos = std::clamp(position, window->ScrollMin, window->ScrollMax);
    return was;
}

int GetScrollPos(HWND window, int bar) {
    if (bar != SB_CTL || !IsLive(window) || !window->Parent) return 0;
    return window->ScrollPos;
}

int InvalidateRect(HWND, const void*, int) {
    return 1; // every frame draws the dialogs anew
}

// Replaces any box already showing and answers IDOK at once.
int MessageBoxW(HWND, const char* text, const char* caption, UINT type) {
    InstallDialogHooks();
    MessageBoxState.Shown = true;
    MessageBoxState.Text = text ? text : "";
    MessageBoxState.Caption = caption ? caption : "";
    MessageBoxState.Type = type;
    return IDOK;
}

int PlatformMessageBoxShown() {
    return MessageBoxState.Shown ? 1 : 0;
}

int SetWindowMenu(int menuId, MenuProc proc) {
    InstallDialogHooks();
    // An unknown id removes the menu and drops the handler as well.
    if (menuId < 0 || MenuResources.find(menuId) == MenuResources.end()) {
        MenuState.Id = -1;
        MenuState.Proc = nullptr;
    } else {
        MenuState.Id = menuId;
        MenuState.Proc = proc;
    }
    // Each change to the menu or its flags resizes the bar at once.
    PlatformSetMenuBarHeight(PlatformMenuBarShown() ? MenuBarPixels() : 0);
    return 0;
}

int SetDisplayMenuFlag(int flag) {
    MenuState.Display = flag != 0;
    PlatformSetMenuBarHeight(PlatformMenuBarShown() ? MenuBarPixels() : 0);
    return 0;
}

int SetUseMenuFlag(int flag) {
    MenuState.Use = flag != 0;
    PlatformSetMenuBarHeight(PlatformMenuBarShown() ? MenuBarPixels() : 0);
    return 0;
}

int GetDisplayMenuFlag() {
    return MenuState.Display;
}
int GetUseMenuFlag() {
    return MenuState.Use;
}
int PlatformMenuInstalled() {
    return MenuState.Id >= 0 ? 1 : 0;
}

int PlatformMenuBarShown() {
    // All four must hold; a full-screen window never shows the bar.
    return MenuState.Id >= 0 && MenuState.Display && MenuState.Use && PlatformIsWindowMode() ? 1 : 0;
}

void PlatformMenuChoose(int command) {
    Queue({DialogActionRecord::Menu, nullptr, 0, command, 0});
}
void PlatformDialogClick(HWND dialog, int id) {
    Queue({DialogActionRecord::Click, dialog, id, 0, 0});
}
void PlatformDialogChoose(HWND dialog, int id, int position) {
    Queue({DialogActionRecord::Choose, dialog, id, position, 0});
}
void PlatformDialogScroll(HWND dialog, int id, WORD code, int position) {
    Queue({DialogActionRecord::Scroll, dialog, id, position, code});
}
void PlatformDialogCloseBox(HWND dialog) {
    Queue({DialogActionRecord::CloseBox, dialog, 0, 0, 0});
}
void PlatformDialogKey(HWND dialog, int key) {
    Queue({DialogActionRecord::Key, dialog, 0, key, 0});
}
void PlatformMessageBoxOk() {
    Queue({DialogActionRecord::MessageOk, nullptr, 0, 0, 0});
}

// Answers how many actions were taken, counting those dropped for a dead dialog or a removed menu.
int PlatformDeliverDialogActions() {
    // A procedure may queue more (or tear dialogs down): take the batch first.
    std::vector<DialogActionRecord> batch;
    // Actions queued during delivery wait for the next call rather than running in this batch.
    batch.swap(Actions);
    for (const DialogActionRecord& a : batch) Deliver(a);
    return static_cast<int>(batch.size());
}
