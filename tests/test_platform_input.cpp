// Keyboard and pad reading: injected input for tests and the runner, and SDL key events mapped to
// the codes of the key state.
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

// Switches SDL to its dummy video and audio drivers before any test calls PlatformInit, so the
// suite runs with no display or sound device. The third argument 0 keeps a driver already set in
// the environment.
const bool Headless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

class PlatformInput : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDoubleStartValidFlag(1);
        ASSERT_EQ(PlatformInit(), 0);
    }
    // Turns key injection off and clears the injected keys and pad before PlatformEnd, so input
    // injected by one test cannot reach the next.
    void TearDown() override {
        PlatformInjectKeys(0);
        PlatformClearInjectedKeys();
        PlatformInjectPad(0, 0, 0);
        PlatformEnd();
    }
    // Pushes a synthetic key event onto SDL's queue. The tests call ProcessMessage after it so
    // that the event reaches the key state.
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    // Counts the non-zero entries of a 256-entry key state, so `keys` must hold at least 256
    // bytes.
    static int CountDown(const char* keys) {
        int n = 0;
        for (int i = 0; i < 256; i++) n += keys[i] != 0;
        return n;
    }
};

TEST_F(PlatformInput, InjectedKeysAreExactlyTheKeysDown) {
    char keys[256];
    PlatformInjectKeys(1);
    PlatformSetInjectedKey(RawKeyZ, 1);
    PlatformSetInjectedKey(RawKeyRight, 1);
    // No SDL event is pushed here. The injected keys show up in GetHitKeyStateAll even though
    // nothing was read from the keyboard.
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    EXPECT_EQ(keys[RawKeyZ], 1);
    EXPECT_EQ(keys[RawKeyRight], 1);
    EXPECT_EQ(CountDown(keys), 2);
    PlatformSetInjectedKey(RawKeyZ, 0);
    PlatformSetInjectedKey(300, 1); // out of range: ignored
    PlatformSetInjectedKey(-1, 1);
    // Z is now up, and 300 and -1 lie outside 0..255 and change nothing. Only Right stays down,
    // giving a count of 1 without another ProcessMessage.
    GetHitKeyStateAll(keys);
    EXPECT_EQ(CountDown(keys), 1);
    PlatformClearInjectedKeys();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(CountDown(keys), 0);
}

// Injection replaces the keyboard rather than adding to it. X, pressed through SDL, reads 0 while
// injection is on and 1 again once it is off, and the injected C disappears with it.
TEST_F(PlatformInput, InjectedKeysHideTheKeyboard) {
    Key(SDL_SCANCODE_X, true);
    ProcessMessage();
    PlatformInjectKeys(1);
    PlatformSetInjectedKey(RawKeyC, 1);
    char keys[256];
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[RawKeyX], 0);
    EXPECT_EQ(keys[RawKeyC], 1);
    PlatformInjectKeys(0);
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[RawKeyX], 1);
    EXPECT_EQ(keys[RawKeyC], 0);
}

TEST_F(PlatformInput, KeyEventsMapToKeyStateCodes) {
    struct KeyCase {
        SDL_Scancode Scancode;
        int Code; // its code in the key state
    };
    const KeyCase table[] = {
        {.Scancode = SDL_SCANCODE_ESCAPE, .Code = RawKeyEscape},
        {.Scancode = SDL_SCANCODE_T, .Code = RawKeyT},
        {.Scancode = SDL_SCANCODE_RETURN, .Code = RawKeyReturn},
        {.Scancode = SDL_SCANCODE_S, .Code = RawKeyS},
        {.Scancode = SDL_SCANCODE_Z, .Code = RawKeyZ},
        {.Scancode = SDL_SCANCODE_X, .Code = RawKeyX},
        {.Scancode = SDL_SCANCODE_C, .Code = RawKeyC},
        {.Scancode = SDL_SCANCODE_SPACE, .Code = RawKeySpace},
        {.Scancode = SDL_SCANCODE_F11, .Code = RawKeyF11},
        {.Scancode = SDL_SCANCODE_UP, .Code = RawKeyUp},
        {.Scancode = SDL_SCANCODE_LEFT, .Code = RawKeyLeft},
        {.Scancode = SDL_SCANCODE_RIGHT, .Code = RawKeyRight},
        {.Scancode = SDL_SCANCODE_DOWN, .Code = RawKeyDown},
        {.Scancode = SDL_SCANCODE_1, .Code = RawKey1},
        {.Scancode = SDL_SCANCODE_0, .Code = RawKey0},
        {.Scancode = SDL_SCANCODE_F1, .Code = RawKeyF1},
        {.Scancode = SDL_SCANCODE_F10, .Code = RawKeyF10},
        {.Scancode = SDL_SCANCODE_F12, .Code = RawKeyF12},
        {.Scancode = SDL_SCANCODE_LSHIFT, .Code = RawKeyLeftShift},
        {.Scancode = SDL_SCANCODE_RSHIFT, .Code = RawKeyRightShift},
        {.Scancode = SDL_SCANCODE_LCTRL, .Code = RawKeyLeftControl},
        {.Scancode = SDL_SCANCODE_RCTRL, .Code = RawKeyRightControl},
        {.Scancode = SDL_SCANCODE_LALT, .Code = RawKeyLeftAlt},
        {.Scancode = SDL_SCANCODE_RALT, .Code = RawKeyRightAlt},
        {.Scancode = SDL_SCANCODE_KP_ENTER, .Code = 0x9C},
        {.Scancode = SDL_SCANCODE_KP_8, .Code = 0x48},
        {.Scancode = SDL_SCANCODE_HOME, .Code = RawKeyHome},
        {.Scancode = SDL_SCANCODE_PAGEDOWN, .Code = RawKeyPageDown},
        {.Scancode = SDL_SCANCODE_DELETE, .Code = RawKeyDelete},
        {.Scancode = SDL_SCANCODE_BACKSPACE, .Code = RawKeyBackspace},
    };
    char keys[256];
    // Each key is pressed and released on its own. A count of 1 shows the mapping sets exactly one
    // code, and a count of 0 shows the release clears it.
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
    // Without an injected pad, both the pad count and pad 1's bits read 0.
    EXPECT_EQ(GetJoypadNum(), 0); // no pad in a headless run
    EXPECT_EQ(GetJoypadInputState(InputPad1), 0);
    // The bits given for pad 1 come back as PadLeft | 0x40, while pad 2 reads 0. Injecting again
    // with 0 as the second argument drops the pad count to 0 and pad 1 to no bits, even though
    // PadUp is passed.
    PlatformInjectPad(1, 1, PadLeft | (PadButton1 << 2));
    EXPECT_EQ(GetJoypadNum(), 1);
    EXPECT_EQ(GetJoypadInputState(InputPad1), PadLeft | 0x40);
    EXPECT_EQ(GetJoypadInputState(0x0002), 0); // pad 2
    PlatformInjectPad(1, 0, PadUp);
    EXPECT_EQ(GetJoypadNum(), 0);
    EXPECT_EQ(GetJoypadInputState(InputPad1), 0);
}

TEST_F(PlatformInput, KeyboardMixesIntoPadOneWhenAskedFor) {
    PlatformInjectKeys(1);
    PlatformSetInjectedKey(RawKeyDown, 1);
    PlatformSetInjectedKey(RawKeyX, 1);
    // Injected keys do not reach plain pad 1. Only InputKeyboardAndPad1 folds them in, with Down
    // giving PadDown and X giving PadButton1 << 1.
    EXPECT_EQ(GetJoypadInputState(InputPad1), 0);
    EXPECT_EQ(GetJoypadInputState(InputKeyboardAndPad1), PadDown | (PadButton1 << 1));
}

TEST_F(PlatformInput, QuitEventEndsTheLoop) {
    EXPECT_EQ(ProcessMessage(), 0);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // The quit is remembered, so every later ProcessMessage also returns -1.
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
}

} // namespace
