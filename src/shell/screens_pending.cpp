// Screens not built yet: each function moves out of this file when its screen is written.
#include "shell/scenes.h"

void UpdateTitle() {}
void DrawTitle() {}
void UpdateStageSelect() {}
void DrawStageSelect() {}
void UpdateFieldMap() {}
void DrawFieldMap() {}
void UpdateStageIntro() {}
void DrawStageIntro() {}
void UpdateCharSelect() {}
void DrawCharSelect() {}
void UpdateStageClear() {}
void DrawStageClear() {}
void UpdateEnding() {}
void DrawEnding() {}
