// Stand-in until the main loop's dependencies exist.
#include "shell/main_loop.h"
#include "shell/runner_support.h"

int StartUp() { return -1; }
int StartPlatform() { return -1; }
void LoadGameData() {}
int RunFrame() { return 1; }
void ShutDown() {}
int GameMain() { return -1; }
int EnterStageDirectly(int, int) { return -1; }
std::string FormatRunnerState() { return "scene=0"; }
