// The F11 window / full-screen switch and what it reloads, as replaceable calls so that the order
// can be checked.
#pragma once

struct ScreenSwitchCalls {
    void (*ReadConfig)();
    void (*CreateFonts)();
    void (*LoadImages)();
    void (*LoadStage)(int stageNo);
    void (*LoadChar)(int character, int stageNo);
    void (*ChangeWindowMode)(int windowed);
    void (*SetGraphMode)(int width, int height);
    void (*RemoveMenu)();
    void (*InstallMenu)();
};

extern ScreenSwitchCalls ScreenSwitch;
// The calls the game makes; tests swap ScreenSwitch and restore it from here.
ScreenSwitchCalls DefaultScreenSwitchCalls();

void SwitchScreenMode();
// The figure the FPS display shows (0.0 until its first 50-frame cycle ended).
double FpsFigureShown();
// Starts the FPS measurement over (0.0 shown until the next cycle ends).
void ResetFpsDisplay();
// Reads the stage file of `stageNo` and the character files for it, as every stage entry and the
// screen-mode switch do; a stage outside 1..40 reads nothing.
void LoadStageForPlay(int stageNo);
