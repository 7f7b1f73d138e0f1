// The player's own options ("config_option.txt"): read once at start-up, rewritten by the settings
// dialogs. The only file the game writes.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int PadButtonCount = 5; // for the keys Z, X, C, S, T, in this order

struct OptionsRecord {
    int32_t ScreenMode = 0; // 0 window, 1 full screen
    // Joypad button masks as the pad state reports them: button n (1..10) is 16 << (n - 1).
    int32_t PadButton[PadButtonCount] = {16, 32, 64, 128, 256};
    int32_t VolumeBgm = 50; // percent, 0..100
    int32_t VolumeSe = 50;  // percent, 0..100
    int32_t DisplayFps = 1;
    int32_t UseBackgroundMusic = 1; // music switch ("config_sound.txt" sets it too)
    int32_t UseSoundEffect = 1;     // effect switch; only "config_sound.txt" sets it
};

extern OptionsRecord Options;

// Every Options field to its built-in value (the screen size is left alone).
void SetOptionDefaults();
// Shows (1) or hides (0) the window's menu bar and its keyboard use. Full screen has none, so the
// screen-mode option hides it as soon as it is read.
void ShowMenuBar(int show);
// One line of "config_option.txt". "[SCREEN MODE]" 1 goes full screen and "[GRAPHIC MODE]" sets the
// screen size, both at once. Returns 0.
int ParseOptionLine(char* line);
// Rewrites the file with the running values: known keys get their current value, every other line
// is copied byte for byte, no key is added. 0 on success; -1 when the file cannot be read (it is
// then not created) or the new content cannot be written (the old file stays as it was).
int SaveOptionFile(const char* path);
// When line begins with a key the rewrite knows, writes that key's line with the current value to
// out and returns 1; otherwise writes nothing and returns 0.
int FormatOptionLine(const char* line, FILE* out);

// Developer hook for the tests: when 0 or more, the rewrite fails after writing that many lines (as a
// full disk would), so the tests can see that the old file survives. -1 (the default) never fails.
extern int OptionRewriteFailAfter;

// Button number (1..10) of a pad mask; 0 for a mask that is no single button.
int PadMaskToButton(int mask);
// Pad mask of a button number as the file gives it: 2..10 their own mask, anything else button 1.
int PadButtonToMask(int button);
