// Headless runner: plays the real game in a game folder with a stepped clock and fed keys, then
// prints one state line (and can save the back screen). A developer's tool, not part of the game.
//
//   orv-run --dir DIR [--frames N] [--keys FILE] [--shot FILE.png] [--stage N [--char K]] [--window]
//           [--trace]
//   orv-run --dir DIR --bench [--frames N]
//
// It uses SDL's dummy video and audio drivers unless the environment names others. --window
// instead opens the real window and plays at the game's own pace on the real clock (to watch a
// key file, or to measure what the windowed game costs). Start-up runs on the stepped clock in
// both modes, so the random numbers are seeded alike and a key file plays the same frames with or
// without a window, on any machine and under any load. --bench measures start-up, the frame
// cost on the title and on every stage of the folder (N frames each, 600 by default) and the peak
// memory. --trace prints the state line after every frame as well, to compare two replays frame
// by frame.
//
// FILE has lines "FRAME KEY[+KEY...]": from that frame on exactly these keys are held (an empty
// key list releases all). Key names: left right up down z x c s t enter space esc f11.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runner_bench.h"
#include "runner_keys.h"
#include "shell/main_loop.h"
#include "shell/runner_support.h"

namespace {

int Fail(const char* message) {
    std::fprintf(stderr, "orv-run: %s\n", message);
    return 2;
}

bool ParseInt(const char* text, int* value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 100000000) return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const BenchClock started = ReadBenchClock();
    std::string dir, keysFile, shot;
    int frames = 600, stage = 0, character = 1;
    bool window = false, bench = false, trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue) {
            dir = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            if (!ParseInt(argv[++i], &frames)) return Fail("--frames takes a whole number");
        } else if (arg == "--keys" && hasValue) {
            keysFile = argv[++i];
        } else if (arg == "--shot" && hasValue) {
            shot = argv[++i];
        } else if (arg == "--stage" && hasValue) {
            if (!ParseInt(argv[++i], &stage) || stage < 1 || stage > 40) return Fail("--stage takes 1 to 40");
        } else if (arg == "--char" && hasValue) {
            if (!ParseInt(argv[++i], &character) || character < 1 || character > 10)
                return Fail("--char takes 1 to 10");
        } else if (arg == "--window") {
            window = true;
        } else if (arg == "--bench") {
            bench = true;
        } else if (arg == "--trace") {
            trace = true;
        } else {
            return Fail("usage: orv-run --dir DIR [--frames N] [--keys FILE] [--shot FILE.png] [--stage N "
                        "[--char K]] [--window] [--trace] | --dir DIR --bench [--frames N]");
        }
    }
    if (dir.empty()) return Fail("--dir DIR is required");

    std::vector<KeyChange> changes;
    if (!keysFile.empty()) {
        std::ifstream in(keysFile);
        if (!in) return Fail("cannot open the keys file");
        std::string error;
        if (!ParseKeyScript(in, &changes, &error)) return Fail(error.c_str());
    }
    if (!shot.empty() && shot[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) shot = std::string(cwd) + "/" + shot;
    }
    if (chdir(dir.c_str()) != 0) return Fail("cannot enter the game folder");

    if (!window) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SetDoubleStartValidFlag(1);
    PlatformInjectKeys(1);
    // Start-up seeds the random numbers from the clock: on the stepped clock, from its fixed start,
    // the seed is the same in every run, with or without a window.
    PlatformUseSteppedClock(1);
    if (StartUp() != 0) return Fail("the platform could not be started");
    if (window) PlatformUseSteppedClock(0);
    if (bench) {
        RunBench(started, frames);
        ShutDown();
        return 0;
    }
    if (stage > 0 && EnterStageDirectly(stage, character - 1) != 0) {
        ShutDown();
        return Fail("entering a stage directly is not available yet");
    }

    PlayKeyScript(changes, frames, [trace] {
        if (trace) std::printf("%s\n", FormatRunnerState().c_str());
    });
    if (!shot.empty() && PlatformSaveScreenPng(shot.c_str()) != 0)
        std::fprintf(stderr, "orv-run: could not save the shot\n");
    std::printf("%s\n", FormatRunnerState().c_str());
    ShutDown();
    return 0;
}
