// The menu bar (window mode) and the two settings dialogs the start-up creates.
#pragma once

// Start-up: install the menu with its command handler (hidden), create both dialogs hidden.
void CreateMenuAndDialogs();
void ShowMenuBar(int show);
// The F11 switch removes the menu and installs it again afterwards.
void RemoveMenu();
void InstallMenu();
void DestroyDialogs();
