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
    struct KeyCase {
        SDL_Scancode Scancode;
        int Code; // the DirectInput code
    };
    const KeyCase table[] = {
        {.Scancode = SDL_SCANCODE_ESCAPE, .Code = KEY_INPUT_ESCAPE},
        {.Scancode = SDL_SCANCODE_T, .Code = KEY_INPUT_T},
        {.Scancode = SDL_SCANCODE_RETURN, .Code = KEY_INPUT_RETURN},
        {.Scancode = SDL_SCANCODE_S, .Code = KEY_INPUT_S},
        {.Scancode = SDL_SCANCODE_Z, .Code = KEY_INPUT_Z},
        {.Scancode = SDL_SCANCODE_X, .Code = KEY_INPUT_X},
        {.Scancode = SDL_SCANCODE_C, .Code = KEY_INPUT_C},
        {.Scancode = SDL_SCANCODE_SPACE, .Code = KEY_INPUT_SPACE},
        {.Scancode = SDL_SCANCODE_F11, .Code = KEY_INPUT_F11},
        {.Scancode = SDL_SCANCODE_UP, .Code = KEY_INPUT_UP},
        {.Scancode = SDL_SCANCODE_LEFT, .Code = KEY_INPUT_LEFT},
        {.Scancode = SDL_SCANCODE_RIGHT, .Code = KEY_INPUT_RIGHT},
        {.Scancode = SDL_SCANCODE_DOWN, .Code = KEY_INPUT_DOWN},
        {.Scancode = SDL_SCANCODE_1, .Code = KEY_INPUT_1},
        {.Scancode = SDL_SCANCODE_0, .Code = KEY_INPUT_0},
        {.Scancode = SDL_SCANCODE_F1, .Code = KEY_INPUT_F1},
        {.Scancode = SDL_SCANCODE_F10, .Code = KEY_INPUT_F10},
        {.Scancode = SDL_SCANCODE_F12, .Code = KEY_INPUT_F12},
        {.Scancode = SDL_SCANCODE_LSHIFT, .Code = KEY_INPUT_LSHIFT},
        {.Scancode = SDL_SCANCODE_RSHIFT, .Code = KEY_INPUT_RSHIFT},
        {.Scancode = SDL_SCANCODE_LCTRL, .Code = KEY_INPUT_LCONTROL},
        {.Scancode = SDL_SCANCODE_RCTRL, .Code = KEY_INPUT_RCONTROL},
        {.Scancode = SDL_SCANCODE_LALT, .Code = KEY_INPUT_LALT},
        {.Scancode = SDL_SCANCODE_RALT, .Code = KEY_INPUT_RALT},
        {.Scancode = SDL_SCANCODE_KP_ENTER, .Code = 0x9C},
        {.Scancode = SDL_SCANCODE_KP_8, .Code = 0x48},
        {.Scancode = SDL_SCANCODE_HOME, .Code = KEY_INPUT_HOME},
        {.Scancode = SDL_SCANCODE_PAGEDOWN, .Code = KEY_INPUT_PGDN},
        {.Scancode = SDL_SCANCODE_DELETE, .Code = KEY_INPUT_DELETE},
        {.Scancode = SDL_SCANCODE_BACKSPACE, .Code = KEY_INPUT_BACK},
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
