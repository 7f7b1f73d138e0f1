/*
 * Turns the raw keyboard buffer, with joypad buttons folded in, into up, held and first-frame
 * states, and derives double taps, the last two keys pressed and a shot count. ReadRawKeys must
 * refill KeyStates before each UpdateKeyStates, or a KeyPressed written there would never fall
 * back to KeyHeld.
 */
#include "data/keys.h"

#include <cstring>

#include "data/game_state.h"
#include "data/kinds.h"
#include "data/option_file.h"
#include "platform/platform.h"

uint8_t KeyStates[256];
uint8_t PrevKeyStates[256];
uint8_t DoubleTap[256];
int32_t TapWindow[256];
int32_t LastKey;
int32_t PrevKey;
int32_t ShotCounter;

namespace {

// A first press opens this window, and it is decremented in that same frame, so a second press in
// the next 29 frames is a double tap.
constexpr int TapWindowFrames = 30;

struct PadFold {
    int key;
    int button; // index into Options.PadButton, or -1 for a direction bit
    int bit;
};

// Direction rows test a fixed pad bit; key rows test the mask bound in Options.PadButton.
constexpr PadFold PadFolds[] = {
    {KeyArrowUp, -1, PadUp},
    {KeyArrowDown, -1, PadDown},
    {KeyArrowLeft, -1, PadLeft},
    {KeyArrowRight, -1, PadRight},
    {KeyZ, 0, 0},
    {KeyX, 1, 0},
    {KeyC, 2, 0},
    {KeyS, 3, 0},
    {KeyT, 4, 0},
};

void FoldJoypad() {
    if (GetJoypadNum() < 1) return;
    const int pad = GetJoypadInputState(InputPad1);
    for (const PadFold& fold : PadFolds) {
        const int mask = fold.button < 0 ? fold.bit : Options.PadButton[fold.button];
        // Folding only ever sets: a key held on the keyboard or on the pad counts as held.
        if (pad & mask) KeyStates[fold.key] = KeyHeld;
    }
}

} // namespace

int ReadRawKeys() {
    char raw[256];
    if (GetHitKeyStateAll(raw) != 0) return -1;
    for (int k = 0; k < 256; ++k) KeyStates[k] = raw[k] ? 1 : 0;
    return 0;
}

void UpdateKeyStates(int actionMode) {
    FoldJoypad();

    for (int k = 0; k < 256; ++k) {
        // A raw 1 following a stored 2 stays KeyHeld, so only an up-to-down edge yields
        // KeyPressed.
        if (PrevKeyStates[k] == KeyUp && KeyStates[k] == KeyHeld) {
            KeyStates[k] = KeyPressed;
            PrevKey = LastKey;
            LastKey = k;
        }
        PrevKeyStates[k] = KeyStates[k];
    }

    for (int k = 0; k < 256; ++k) {
        if (KeyStates[k] == KeyPressed) {
            if (TapWindow[k] != 0)
                DoubleTap[k] = 1;
            else
                TapWindow[k] = TapWindowFrames;
        }
        if (KeyStates[k] == KeyUp) DoubleTap[k] = 0;
        if (TapWindow[k] != 0) --TapWindow[k];
    }

    // The count restarts whenever the frame counter is at zero.
    if (GameState.FrameCount == 0) ShotCounter = 0;
    if (KeyStates[KeyX] == KeyPressed) ++ShotCounter;
    // Holding X in the shooter schemes keeps firing: a shot every 12 frames after the first 20.
    if ((actionMode == ActionModeShooter || actionMode == ActionModeShooterFixed) && TapWindow[KeyX] < 10 &&
        KeyStates[KeyX] == KeyHeld && GameState.FrameCount % 12 == 11)
        ++ShotCounter;
}

void ResetKeyStates() {
    std::memset(KeyStates, 0, sizeof KeyStates);
    std::memset(PrevKeyStates, 0, sizeof PrevKeyStates);
    std::memset(DoubleTap, 0, sizeof DoubleTap);
    std::memset(TapWindow, 0, sizeof TapWindow);
    LastKey = PrevKey = ShotCounter = 0;
}
