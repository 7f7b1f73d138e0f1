/*
 * Runs the screens outside play from a fresh game state, with the stage, character and config
 * loads of the screen switch swapped for recorders, and puts the default calls back after each
 * test. Frame writes a raw 0 or 1 into KeyStates and steps the scene machine once; Press and
 * Presses are built on it.
 */
#include "screen_fixture.h"

#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "game_harness.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

// Static so the plain recorder functions, which get no fixture, can append to it; SetUp empties it
// before each test.
std::vector<std::string> ScreenFixture::Loads;

namespace {
void RecordNothing() {}
void RecordStage(int stage) {
    ScreenFixture::Loads.push_back("stage " + std::to_string(stage));
}
void RecordChar(int character, int stage) {
    ScreenFixture::Loads.push_back("char " + std::to_string(character) + " " + std::to_string(stage));
}
} // namespace

void ScreenFixture::SetUp() {
    EnsureHeadlessPlatform();
    MakeColors();
    SetGameDefaults();
    GameState = GameStateRecord{};
    ResetKeyStates();
    ResetScreenState();
    Loads.clear();
    ScreenSwitch = DefaultScreenSwitchCalls();
    ScreenSwitch.LoadStage = RecordStage;
    ScreenSwitch.LoadChar = RecordChar;
    ScreenSwitch.ReadConfig = RecordNothing;
}

void ScreenFixture::TearDown() {
    // The real loaders come back, so a later test does not inherit the recorders.
    ScreenSwitch = DefaultScreenSwitchCalls();
}

void ScreenFixture::UseConfig(const char* name) {
    const std::string path = std::string(ORV_FIXTURES) + "/screens/" + name + "/config.txt";
    ASSERT_EQ(ReadConfigFile(path.c_str(), 0), 0) << path;
}

void ScreenFixture::Frame(std::initializer_list<int> down) {
    for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
    for (int k : down) KeyStates[k] = 1;
    UpdateScene();
}

void ScreenFixture::Press(int key) {
    Frame({key});
    Frame();
}

void ScreenFixture::Presses(int key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
}
