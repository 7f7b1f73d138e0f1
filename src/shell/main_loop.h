// Start-up, the main loop and shut-down.
#pragma once

// The whole program: 0 after an orderly end, -1 when the platform cannot be started.
int GameMain();

// The pieces of GameMain, for the headless runner and the tests.
// Start-up up to the first frame: 0, or -1 when the platform cannot be started.
int StartUp();
// StartUp in its two halves: the window and platform (0 or -1), then defaults, files, fonts,
// pictures and sounds with the loading texts.
int StartPlatform();
void LoadGameData();
// One main-loop iteration with its five checks first: 0 to go on, 1 when the loop ends.
int RunFrame();
void ShutDown();

// Frames last at least this long.
constexpr int FrameMilliseconds = 17;
