// Keyboard and pad reading: injected input for tests and the runner, and SDL key events mapped to
// the DirectInput key codes.
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

const bool Headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

class PlatformInput : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDoubleStartValidFlag(1);
        ASSERT_EQ(DxLib_Init(), 0);
    }
    void TearDown() override {
        PlatformInjectKeys(0);
        PlatformClearInjectedKeys();
        PlatformInjectPad(0, 0, 0);
        DxLib_End();
    }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    static int CountDown(const char* keys) {
        int n = 0;
        for (int i = 0; i < 256; i++) n += keys[i] != 0;
        return n;
    }
};

TEST_F(PlatformInput, InjectedKeysAreExactlyTheKeysDown) {
    char keys[256];
    PlatformInjectKeys(1);
    PlatformSetInjectedKey(KEY_INPUT_Z, 1);
    PlatformSetInjectedKey(KEY_INPUT_RIGHT, 1);
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    EXPECT_EQ(keys[KEY_INPUT_Z], 1);
    EXPECT_EQ(keys[KEY_INPUT_RIGHT], 1);
    EXPECT_EQ(CountDown(keys), 2);
    PlatformSetInjectedKey(KEY_INPUT_Z, 0);
    PlatformSetInjectedKey(300, 1); // out of range: ignored
    PlatformSetInjectedKey(-1, 1);
    GetHitKeyStateAll(keys);
    EXPECT_EQ(CountDown(keys), 1);
    PlatformClearInjectedKeys();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(CountDown(keys), 0);
}

TEST_F(PlatformInput, InjectedKeysHideTheKeyboard) {
    Key(SDL_SCANCODE_X, true);
    ProcessMessage();
    PlatformInjectKeys(1);
    PlatformSetInjectedKey(KEY_INPUT_C, 1);
    char keys[256];
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[KEY_INPUT_X], 0);
    EXPECT_EQ(keys[KEY_INPUT_C], 1);
    PlatformInjectKeys(0);
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[KEY_INPUT_X], 1);
    EXPECT_EQ(keys[KEY_INPUT_C], 0);
}

TEST_F(PlatformInput, KeyEventsMapToDirectInputCodes) {
    const std::pair<SDL_Scancode, int> table[] = {
        {SDL_SCANCODE_ESCAPE, KEY_INPUT_ESCAPE},
        {SDL_SCANCODE_T, KEY_INPUT_T},
        {SDL_SCANCODE_RETURN, KEY_INPUT_RETURN},
        {SDL_SCANCODE_S, KEY_INPUT_S},
        {SDL_SCANCODE_Z, KEY_INPUT_Z},
        {SDL_SCANCODE_X, KEY_INPUT_X},
        {SDL_SCANCODE_C, KEY_INPUT_C},
        {SDL_SCANCODE_SPACE, KEY_INPUT_SPACE},
        {SDL_SCANCODE_F11, KEY_INPUT_F11},
        {SDL_SCANCODE_UP, KEY_INPUT_UP},
        {SDL_SCANCODE_LEFT, KEY_INPUT_LEFT},
        {SDL_SCANCODE_RIGHT, KEY_INPUT_RIGHT},
        {SDL_SCANCODE_DOWN, KEY_INPUT_DOWN},
        {SDL_SCANCODE_1, KEY_INPUT_1},
        {SDL_SCANCODE_0, KEY_INPUT_0},
        {SDL_SCANCODE_F1, KEY_INPUT_F1},
        {SDL_SCANCODE_F10, KEY_INPUT_F10},
        {SDL_SCANCODE_F12, KEY_INPUT_F12},
        {SDL_SCANCODE_LSHIFT, KEY_INPUT_LSHIFT},
        {SDL_SCANCODE_RSHIFT, KEY_INPUT_RSHIFT},
        {SDL_SCANCODE_LCTRL, KEY_INPUT_LCONTROL},
        {SDL_SCANCODE_RCTRL, KEY_INPUT_RCONTROL},
        {SDL_SCANCODE_LALT, KEY_INPUT_LALT},
        {SDL_SCANCODE_RALT, KEY_INPUT_RALT},
        {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_KP_8, 0x48},
        {SDL_SCANCODE_HOME, KEY_INPUT_HOME},
        {SDL_SCANCODE_PAGEDOWN, KEY_INPUT_PGDN},
        {SDL_SCANCODE_DELETE, KEY_INPUT_DELETE},
        {SDL_SCANCODE_BACKSPACE, KEY_INPUT_BACK},
    };
    char keys[256];
    for (auto [scancode, dik] : table) {
        Key(scancode, true);
        ASSERT_EQ(ProcessMessage(), 0);
        GetHitKeyStateAll(keys);
        EXPECT_EQ(keys[dik], 1) << SDL_GetScancodeName(scancode);
        EXPECT_EQ(CountDown(keys), 1) << SDL_GetScancodeName(scancode);
        Key(scancode, false);
        ProcessMessage();
        GetHitKeyStateAll(keys);
        EXPECT_EQ(CountDown(keys), 0) << SDL_GetScancodeName(scancode);
    }
}

TEST_F(PlatformInput, InjectedPadGivesCountAndBits) {
    EXPECT_EQ(GetJoypadNum(), 0); // no pad in a headless run
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    PlatformInjectPad(1, 1, PAD_INPUT_LEFT | (PAD_INPUT_1 << 2));
    EXPECT_EQ(GetJoypadNum(), 1);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), PAD_INPUT_LEFT | 0x40);
    EXPECT_EQ(GetJoypadInputState(0x0002), 0); // pad 2
    PlatformInjectPad(1, 0, PAD_INPUT_UP);
    EXPECT_EQ(GetJoypadNum(), 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
}

TEST_F(PlatformInput, KeyboardMixesIntoPadOneWhenAskedFor) {
    PlatformInjectKeys(1);
    PlatformSetInjectedKey(KEY_INPUT_DOWN, 1);
    PlatformSetInjectedKey(KEY_INPUT_X, 1);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), PAD_INPUT_DOWN | (PAD_INPUT_1 << 1));
}

TEST_F(PlatformInput, QuitEventEndsTheLoop) {
    EXPECT_EQ(ProcessMessage(), 0);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
}

} // namespace
