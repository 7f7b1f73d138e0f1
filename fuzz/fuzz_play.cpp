// Play itself: a stage file, a character file and optionally a game configuration from the input
// (in this order, parted by a line "%%CHAR%%" and a line "%%CONFIG%%"), the sample game's other data,
// the stage entered with its first character and played headless for a few hundred frames by a
// fixed key script, then a short visit to the stage select.
#include "fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/main_loop.h"
#include "shell/runner_support.h"
#include "shell/scenes.h"

namespace {

constexpr const char CharSeparator[] = "\n%%CHAR%%\n";
constexpr const char ConfigSeparator[] = "\n%%CONFIG%%\n";
constexpr int PlayFrames = 330;
constexpr int SelectFrames = 40;
// Drawing costs most of a frame; every third frame is a whole main-loop frame with its draw, the
// others update only, so that a run covers the same play in a third of the time.
constexpr int DrawEvery = 3;

// 1 when the main loop would end.
int Frame(int frame) {
    if (frame % DrawEvery == 0) return RunFrame();
    if (ReadRawKeys() != 0) return 1;
    UpdateScene();
    return GameState.QuitRequested != 0 ? 1 : 0;
}

GameConfigRecord SampleConfig;

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    FuzzStart();
    // The sample game is the rest of the world: its pictures, sounds, bosses and other stages.
    if (chdir(ORV_GAME_DIR) != 0) FuzzFail("no sample game folder");
    LoadGameData();
    // What start-up loaded goes at the end, so that only what a run leaves behind counts as a leak.
    std::atexit(ShutDown);
    mkdir(FuzzFile("map").c_str(), 0700);
    mkdir(FuzzFile("chars").c_str(), 0700);
    std::snprintf(GameConfig.DirectoryOfMap, sizeof GameConfig.DirectoryOfMap, "%s/map",
                  FuzzFolder().c_str());
    std::snprintf(GameConfig.DirectoryOfChars, sizeof GameConfig.DirectoryOfChars, "%s/chars",
                  FuzzFolder().c_str());
    SampleConfig = GameConfig;
}

// The keys held at a frame: the READY countdown untouched, then a run to the right with jumps,
// shots and the second action, a turn back, a crouch and a pause that is left again.
void HoldScriptKeys(int frame) {
    PlatformClearInjectedKeys();
    if (frame < 80) return;
    const int t = frame - 80;
    if (t < 180 || t >= 230)
        PlatformSetInjectedKey(KeyArrowRight, 1);
    else
        PlatformSetInjectedKey(KeyArrowLeft, 1);
    if (t % 40 < 14) PlatformSetInjectedKey(KeyZ, 1);
    if (t % 25 == 3) PlatformSetInjectedKey(KeyX, 1);
    if (t % 60 == 30) PlatformSetInjectedKey(KeyC, 1);
    if (t >= 150 && t < 160) PlatformSetInjectedKey(KeyArrowDown, 1);
    if (t == 240 || t == 250) PlatformSetInjectedKey(KeyS, 1);
}

// The part of [from, to) of text, cut at the separator when it is there.
std::string Part(const std::string& text, size_t from, size_t to) {
    return from >= text.size() ? std::string() : text.substr(from, to - from);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t charAt = input.find(CharSeparator);
    const size_t configAt = input.find(ConfigSeparator, charAt == std::string::npos ? 0 : charAt);
    const size_t stageEnd = std::min(charAt, configAt);
    const std::string stage = Part(input, 0, stageEnd);
    const std::string chars = charAt == std::string::npos
                                  ? std::string()
                                  : Part(input, charAt + std::strlen(CharSeparator), configAt);
    const std::string config = configAt == std::string::npos
                                   ? std::string()
                                   : Part(input, configAt + std::strlen(ConfigSeparator), input.size());

    GameConfig = SampleConfig;
    if (configAt != std::string::npos) {
        const std::string path = FuzzFile("config.txt");
        if (!WriteBytes(path, config)) return 0;
        ReadConfigFile(path.c_str(), 0);
        // The stage and the character still come from the input.
        std::snprintf(GameConfig.DirectoryOfMap, sizeof GameConfig.DirectoryOfMap, "%s",
                      SampleConfig.DirectoryOfMap);
        std::snprintf(GameConfig.DirectoryOfChars, sizeof GameConfig.DirectoryOfChars, "%s",
                      SampleConfig.DirectoryOfChars);
    }
    if (!WriteBytes(FuzzFile("map/1-1.txt"), stage)) return 0;
    // Without a character part the character file is the sample game's first.
    const std::string sampleChar = std::string(ORV_GAME_DIR) + "/Kv/chars/char1.txt";
    if (!WriteBytes(FuzzFile("chars/char1.txt"), charAt == std::string::npos ? ReadBytes(sampleChar) : chars))
        return 0;

    SetStageDefaults();
    SetCharacterDefaults();
    GameState = GameStateRecord{};
    ResetKeyStates();
    PlatformClearInjectedKeys();
    if (EnterStageDirectly(1, 0) != 0) FuzzFail("the stage could not be entered");
    for (int frame = 0; frame < PlayFrames; ++frame) {
        HoldScriptKeys(frame);
        if (Frame(frame) != 0) break;
        FUZZ_CHECK(std::isfinite(Player.X) && std::isfinite(Player.Y), "the player's position is a number");
    }

    GameState.Scene = SceneStageSelect;
    for (int frame = 0; frame < SelectFrames; ++frame) {
        PlatformClearInjectedKeys();
        PlatformSetInjectedKey(frame < 20 ? KeyArrowDown : KeyArrowUp, 1);
        if (Frame(frame) != 0) break;
    }
    PlatformClearInjectedKeys();

    // The stage's own music goes with the stage, so that handles do not pile up over the runs.
    StopAllMusicNow();
    for (int32_t* music : {&Stages[1].BackgroundMusic, &Stages[1].BgmIntro})
        if (*music != -1) DeleteSoundMem(*music);
    return 0;
}
