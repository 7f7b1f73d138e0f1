// The per-scene update and draw functions the scene machine dispatches to.
#pragma once

void UpdateTitle();
void DrawTitle();
void UpdateStageSelect();
void DrawStageSelect();
void UpdateFieldMap();
void DrawFieldMap();
void UpdateStageIntro();
void DrawStageIntro();
void UpdateCharSelect();
void DrawCharSelect();
void UpdateStage(int stageNo);
void DrawStageScene(int stageNo);
void UpdateStageClear();
void DrawStageClear();
void UpdateEnding();
void DrawEnding();

// One frame: input step, F11 switch, the scene's update / the scene's draw.
void UpdateScene();
void DrawScene();
void DrawFps();
