// Keyboard and joypad folded into one per-key state buffer that every scene reads.
#pragma once

#include <cstdint>

enum KeyCode : int {
    KeyEsc = 0x01,
    KeyT = 0x14,
    KeyEnter = 0x1C,
    KeyS = 0x1F,
    KeyZ = 0x2C,
    KeyX = 0x2D,
    KeyC = 0x2E,
    KeySpace = 0x39,
    KeyF11 = 0x57,
    KeyArrowUp = 0xC8,
    KeyArrowLeft = 0xCB,
    KeyArrowRight = 0xCD,
    KeyArrowDown = 0xD0,
};

enum KeyState : uint8_t {
    KeyUp = 0,
    KeyHeld = 1,
    KeyPressed = 2,
};

extern uint8_t KeyStates[256];
extern uint8_t PrevKeyStates[256];
extern uint8_t DoubleTap[256];
extern int32_t TapWindow[256];
extern int32_t LastKey;
extern int32_t PrevKey;
extern int32_t ShotCounter;

// Reads the raw keyboard into KeyStates (0 up, 1 down). 0 ok, -1 failure.
int ReadRawKeys();
// The first step of every frame's update: joypad folding, edge states, double taps, last keys,
// the shot counter. actionMode is the played character's control scheme: in the shooter schemes
// (2 and 3) a held X keeps counting shots.
void UpdateKeyStates(int actionMode);
// Clears every table (tests and a fresh run).
void ResetKeyStates();

// True in the first frame of a press / while held (press frame included).
inline bool KeyIsPressed(int code) {
    return KeyStates[code] == KeyPressed;
}
inline bool KeyIsDown(int code) {
    return KeyStates[code] != KeyUp;
}
