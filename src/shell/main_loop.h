// Start-up, the main loop and shut-down.
#pragma once

// The whole program: 0 after an orderly end, -1 when the platform cannot be started.
int GameMain();
