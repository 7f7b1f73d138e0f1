/*
 * Drives the real game headless for tests. The platform starts once with dummy SDL drivers, a
 * stepped clock and injected keys. StartGameIn loads a game folder from a fresh state, and the key
 * helpers set the injected keys that RunFrames' main-loop frames read.
 */
#include "game_harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "data/game_state.h"
#include "data/keys.h"
#include "platform/platform.h"
#include "shell/main_loop.h"

void EnsureHeadlessPlatform() {
    static bool started = false;
    if (started) return;
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDoubleStartValidFlag(1);
    PlatformUseSteppedClock(1);
    PlatformInjectKeys(1);
    if (StartPlatform() != 0) {
        std::fprintf(stderr, "game harness: the headless platform did not start\n");
        std::abort();
    }
    started = true;
}

void StartGameIn(const std::string& dir) {
    EnsureHeadlessPlatform();
    if (chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "game harness: no folder %s\n", dir.c_str());
        std::abort();
    }
    GameState = GameStateRecord{};
    ResetKeyStates();
    PlatformClearInjectedKeys();
    LoadGameData();
}

void HoldKeys(std::initializer_list<int> keys) {
    PlatformClearInjectedKeys();
    for (int key : keys) PlatformSetInjectedKey(key, 1);
}

void ReleaseKeys() {
    PlatformClearInjectedKeys();
}

int RunFrames(int n) {
    // Answers the index of the frame at which RunFrame reported that the loop ended.
    for (int i = 0; i < n; ++i)
        if (RunFrame() != 0) return i;
    return n;
}

void PressKey(int key) {
    HoldKeys({key});
    RunFrames(1);
    ReleaseKeys();
    RunFrames(1);
}
