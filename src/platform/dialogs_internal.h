// The records behind the dialog handles, shared by the dialog model (dialogs.cpp) and the layer
// that draws them with Dear ImGui (imgui_layer.cpp). Platform code only.
#pragma once

#include "platform/dialogs.h"

#include <memory>
#include <string>
#include <vector>

struct PlatformWindowRecord {
    PlatformWindowRecord* Parent = nullptr; // the dialog a control belongs to; null for a dialog
    std::string Text;
    // A dialog
    const DialogTemplate* Template = nullptr;
    DLGPROC Proc = nullptr;
    bool Visible = false;
    bool Placed = false; // positioned once, then the player may move it
    bool Raise = false;  // just shown: comes to the front with the focus
    int Serial = 0;      // stable id for the drawing layer
    std::vector<std::unique_ptr<PlatformWindowRecord>> Controls;
    // A control
    const DialogControlTemplate* Control = nullptr;
    int Check = BST_UNCHECKED;
    std::vector<std::string> Items;
    int Selected = -1;
    int ScrollMin = 0, ScrollMax = 100, ScrollPos = 0;
    bool Tracking = false; // the thumb is being dragged
    int TrackPos = 0;
    bool Dragging = false; // drawing layer: the mouse holds the thumb
    float DragOffset = 0.0f;
    int DragPos = 0;
};

namespace platform {

struct MenuStateRecord {
    int Id = -1; // installed resource, -1 none
    MenuProc Proc = nullptr;
    int Display = 1;
    int Use = 1;
};

struct MessageBoxRecord {
    bool Shown = false;
    std::string Text;
    std::string Caption;
    UINT Type = 0;
};

extern MenuStateRecord MenuState;
extern MessageBoxRecord MessageBoxState;

// Live dialogs in creation order.
const std::vector<std::unique_ptr<PlatformWindowRecord>>& LiveDialogs();
HWND RoutedDialog();
// The menu lines of the installed menu (null and 0 when none).
const MenuItemTemplate* InstalledMenu(int* count);
// The menu bar's height in pixels while it shows.
int MenuBarPixels();

// Set up by the drawing layer on first use of the dialog calls.
void InstallDialogHooks();
// Wakes the next ProcessMessage so queued actions are delivered even when no other event comes.
void WakeMessageProcessing();

} // namespace platform
