// Key edge states, double taps, last keys, joypad folding and the shot counter.
#include <gtest/gtest.h>

#include <initializer_list>

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/option_file.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

class KeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetKeyStates();
        PlatformInjectPad(1, 0, 0);
        GameState = GameStateRecord{};
        // A non-zero frame count keeps ShotCounter from being reset, since a step at FrameCount 0
        // clears it.
        GameState.FrameCount = 5;
        Player.CharIndex = 0;
        Characters[0].ActionMode = 0;
        // Default options leave PadButton at its defaults, so only ConfiguredButtonMaskAndNoPad
        // changes the button mapping.
        Options = OptionsRecord{};
    }
    // Puts the injected pad back to all zeros so that suites run later don't read this fixture's
    // pad.
    void TearDown() override { PlatformInjectPad(0, 0, 0); }

    // One input step with these raw keys down (the main loop's raw read).
    void Frame(std::initializer_list<int> down) {
        // KeyStates holds raw 0/1 values before UpdateKeyStates turns them into pressed, held or
        // up. Every step rewrites all 256 entries so no edge state from the last step is read as
        // raw input.
        for (int k = 0; k < 256; ++k) KeyStates[k] = 0;
        for (int k : down) KeyStates[k] = 1;
        UpdateKeyStates(Characters[Player.CharIndex].ActionMode);
    }
};

TEST_F(KeysTest, PressReadsTwoThenOneWhileHeldThenZero) {
    Frame({KeyZ});
    EXPECT_EQ(KeyStates[KeyZ], KeyPressed);
    for (int i = 0; i < 3; ++i) {
        Frame({KeyZ});
        EXPECT_EQ(KeyStates[KeyZ], KeyHeld);
    }
    Frame({});
    EXPECT_EQ(KeyStates[KeyZ], KeyUp);
    Frame({KeyZ});
    EXPECT_EQ(KeyStates[KeyZ], KeyPressed) << "a key is pressed again after one frame up";
}

// When two keys are pressed in one step, they are taken in key-code order: the later code ends as
// LastKey and the earlier one as PrevKey.
TEST_F(KeysTest, TwoPressesInOneFrameSetLastKeyInCodeOrder) {
    Frame({KeyArrowRight, KeyZ});
    EXPECT_EQ(LastKey, KeyArrowRight);
    EXPECT_EQ(PrevKey, KeyZ);
    Frame({KeyArrowRight, KeyZ});
    EXPECT_EQ(LastKey, KeyArrowRight) << "holding keys changes nothing";
    Frame({});
    // A fresh X press moves the previous LastKey (right arrow) into PrevKey. The held frame and
    // the release before it did not change either value.
    Frame({KeyX});
    EXPECT_EQ(LastKey, KeyX);
    EXPECT_EQ(PrevKey, KeyArrowRight);
}

struct TapCase {
    // secondPressFrame - 1 empty steps come between the two presses, so a value of 2 leaves
    // exactly one frame up.
    int secondPressFrame; // frames after the first press
    bool doubleTap;
};

class DoubleTapTest : public KeysTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTapTest, SecondPressWithinTheWindow) {
    const TapCase c = GetParam();
    Frame({KeyArrowLeft}); // frame 0: first press
    // A second press on step 29 still counts as a double tap and one on step 30 does not, which
    // matches the 30-frame TapWindow checked below.
    for (int f = 1; f < c.secondPressFrame; ++f) Frame({});
    Frame({KeyArrowLeft});
    EXPECT_EQ(DoubleTap[KeyArrowLeft], c.doubleTap ? 1 : 0);
    Frame({KeyArrowLeft});
    EXPECT_EQ(DoubleTap[KeyArrowLeft], c.doubleTap ? 1 : 0) << "the flag lasts while the key is held";
    Frame({});
    EXPECT_EQ(DoubleTap[KeyArrowLeft], 0) << "released, the flag clears";
}

INSTANTIATE_TEST_SUITE_P(TapWindows, DoubleTapTest,
                         ::testing::Values(TapCase{.secondPressFrame = 2, .doubleTap = true},
                                           TapCase{.secondPressFrame = 10, .doubleTap = true},
                                           TapCase{.secondPressFrame = 29, .doubleTap = true},
                                           TapCase{.secondPressFrame = 30, .doubleTap = false},
                                           TapCase{.secondPressFrame = 40, .doubleTap = false}));

TEST_F(KeysTest, TapWindowStartsAtThirtyAndCountsDown) {
    Frame({KeyX});
    // After 40 empty steps the window reads 0, so it stops at zero rather than going below it.
    EXPECT_EQ(TapWindow[KeyX], 29) << "set to 30 at the press and lowered in the same step";
    for (int i = 0; i < 40; ++i) Frame({});
    EXPECT_EQ(TapWindow[KeyX], 0);
}

struct FoldCase {
    int padState;
    int key;
};

class PadFoldTest : public KeysTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(PadFoldTest, PadInputHoldsItsKey) {
    const FoldCase c = GetParam();
    // A second argument of 1 marks the pad as connected; ConfiguredButtonMaskAndNoPad shows that 0
    // stops its state from being read.
    PlatformInjectPad(1, 1, c.padState);
    Frame({});
    EXPECT_EQ(KeyStates[c.key], KeyPressed);
    Frame({});
    EXPECT_EQ(KeyStates[c.key], KeyHeld);
}

// The four direction constants fold onto the arrows, and the raw bits 0x10 to 0x100 fold onto Z,
// X, C, S and T in that order.
INSTANTIATE_TEST_SUITE_P(Table, PadFoldTest,
                         ::testing::Values(FoldCase{.padState = PadUp, .key = KeyArrowUp},
                                           FoldCase{.padState = PadDown, .key = KeyArrowDown},
                                           FoldCase{.padState = PadLeft, .key = KeyArrowLeft},
                                           FoldCase{.padState = PadRight, .key = KeyArrowRight},
                                           FoldCase{.padState = 0x10, .key = KeyZ},
                                           FoldCase{.padState = 0x20, .key = KeyX},
                                           FoldCase{.padState = 0x40, .key = KeyC},
                                           FoldCase{.padState = 0x80, .key = KeyS},
                                           FoldCase{.padState = 0x100, .key = KeyT}));

// Pad bit 0x10 and keyboard Z both map to Z, and together they give one press. When the pad bit
// drops, the keyboard keeps Z held without a new press.
TEST_F(KeysTest, PadAndKeyboardTogetherGiveOnePress) {
    PlatformInjectPad(1, 1, 0x10);
    Frame({KeyZ});
    EXPECT_EQ(KeyStates[KeyZ], KeyPressed);
    Frame({KeyZ});
    EXPECT_EQ(KeyStates[KeyZ], KeyHeld);
    PlatformInjectPad(1, 1, 0);
    Frame({KeyZ});
    EXPECT_EQ(KeyStates[KeyZ], KeyHeld) << "the keyboard alone keeps it held";
}

TEST_F(KeysTest, ConfiguredButtonMaskAndNoPad) {
    // Bit 0x40 now also maps to Z, and it still folds onto C through the default table, so both
    // keys read pressed.
    Options.PadButton[0] = 0x40; // button 3 jumps
    PlatformInjectPad(1, 1, 0x40);
    Frame({});
    EXPECT_EQ(KeyStates[KeyZ], KeyPressed);
    EXPECT_EQ(KeyStates[KeyC], KeyPressed);
    PlatformInjectPad(1, 0, 0x40); // no pad connected: its state is not read
    Frame({});
    EXPECT_EQ(KeyStates[KeyZ], KeyUp);
}

TEST_F(KeysTest, ShotCounterCountsPressesAndResetsAtFrameZero) {
    // The release between the two X presses makes the second one a new press; holding X would not
    // add a count in the non-shooter modes.
    Frame({KeyX});
    Frame({});
    Frame({KeyX});
    EXPECT_EQ(ShotCounter, 2);
    GameState.FrameCount = 0;
    Frame({});
    EXPECT_EQ(ShotCounter, 0);
}

TEST_F(KeysTest, HoldingXInShooterModesAddsAShotEveryTwelveFramesAfterTwenty) {
    for (int mode : {0, 1, 2, 3, 4}) {
        // SetUp runs again for each mode to reset key states, tap windows and ShotCounter.
        SetUp();
        Characters[0].ActionMode = mode;
        int shotsAt[120] = {};
        for (int f = 0; f < 120; ++f) {
            GameState.FrameCount = 1 + f; // the press happens at frame count 1
            Frame({KeyX});
            // shotsAt[f] is the counter after the step whose FrameCount is 1 + f.
            shotsAt[f] = ShotCounter;
        }
        const bool shooter = mode == 2 || mode == 3;
        // The press counts 1. TapWindow reads 29 after the press frame and falls below 10 on
        // the 20th frame after it; from then on each FrameCount % 12 == 11 adds a shot:
        // frame counts 23, 35, 47, ... (f = 22, 34, ...).
        EXPECT_EQ(shotsAt[0], 1) << mode;
        EXPECT_EQ(shotsAt[21], 1) << mode;
        EXPECT_EQ(shotsAt[22], shooter ? 2 : 1) << mode;
        EXPECT_EQ(shotsAt[34], shooter ? 3 : 1) << mode;
        // Frame counts 23, 35, ..., 119 make nine automatic shots, since (119 - 23) / 12 + 1 = 9,
        // on top of the press's one.
        EXPECT_EQ(shotsAt[119], shooter ? 1 + 9 : 1) << mode;
    }
}

} // namespace
