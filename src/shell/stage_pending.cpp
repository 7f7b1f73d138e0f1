// The stage scene before its driver is written: it exists, and nothing happens in it.
#include "shell/scenes.h"
#include "shell/stage_driver.h"

void StartStage() {}
void UpdateStage(int) {}
void DrawStageScene(int) {}
int StopStageMusic() { return 0; }
