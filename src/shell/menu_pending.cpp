// The menu bar and the settings dialogs are not built yet: the start-up still calls them in order.
#include "shell/menu.h"

void CreateMenuAndDialogs() {}
void ShowMenuBar(int) {}
void RemoveMenu() {}
void InstallMenu() {}
void DestroyDialogs() {}
