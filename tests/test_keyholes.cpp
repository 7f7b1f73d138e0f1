// Keyhole blocks: opened by pushing toward them with a key of their colour, one key each.
#include <gtest/gtest.h>

#include "stage_fixture.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "player/player.h"
#include "world/cell_handlers.h"
#include "world/cells.h"

#include <string>

namespace {

// Builds the bottom text row from 30 repeats of the same two-character cell code; both tests put
// it under the player's floor.
std::string Ground() {
    return Repeat("10", 30);
}

} // namespace

TEST(Keyholes, AKeyPickedUpOpensTheKeyholeOfItsColour) {
    // A red key in column 5, a red keyhole in column 12 two cells high.
    PlayStageText(StageText(
        {"", "", "", "", "", "", "", "", Put("", 12, "GM"), Put(Put("PL", 5, "FL"), 12, "GM"), Ground()}));
    // Holding right walks the player over the key in column 5 and up to the keyhole. Holding alone
    // never opens it, so one key is still in hand afterwards.
    StageFrames(200, {KeyArrowRight});
    EXPECT_EQ(Player.Keys[0], 1);
    // The block's left side is at 12 * 32 = 384, and the player's hit box stops there.
    EXPECT_EQ(Player.HitRect().right, 12 * 32) << "held up by the shut keyhole";
    // A frame with no keys down lets the next right arrow read as a fresh press rather than a held
    // key.
    StageFrame();
    StageFrame({KeyArrowRight}); // a new press against the block
    // Only the cell in row 9 that the player pushes against is spent. The cell above it in row 8,
    // the keyhole's second cell, stays solid.
    EXPECT_EQ(GetCell(9, 12), CellSpent);
    EXPECT_EQ(GetCell(8, 12), CellSolid) << "one key opens one block";
    EXPECT_EQ(Player.Keys[0], 0);
    StageFrames(60, {KeyArrowRight});
    // With the block spent, the player walks past its right edge at 13 * 32 = 416.
    EXPECT_GT(Player.X, 13 * 32);
}

// Calls KeyholeBlock directly, with the player's position, keys and key states set by hand, so
// walking plays no part.
TEST(Keyholes, APushOpensOnlyWithAKeyOfTheBlocksColour) {
    struct Case {
        const char* name;
        int keys[3];
        int key;     // the arrow pressed
        // 12 * 32 - 24 = 360 puts the player's right edge at 384, the block's left side. y 256
        // puts the feet (Y + 32) at 288, the block's top.
        double x, y; // the player beside or on the block at (9, 12)
        bool opens;
        int left; // keys of the block's colour (red) left
    };
    const Case cases[] = {
        {.name = "no key",
         .keys = {0, 0, 0},
         .key = KeyArrowRight,
         .x = 12 * 32 - 24,
         .y = 288,
         .opens = false,
         .left = 0},
        {.name = "another colour",
         .keys = {0, 2, 1},
         .key = KeyArrowRight,
         .x = 12 * 32 - 24,
         .y = 288,
         .opens = false,
         .left = 0},
        {.name = "two keys",
         .keys = {2, 0, 0},
         .key = KeyArrowRight,
         .x = 12 * 32 - 24,
         .y = 288,
         .opens = true,
         .left = 1},
        {.name = "from the right",
         .keys = {1, 0, 0},
         .key = KeyArrowLeft,
         .x = 13 * 32 - 8,
         .y = 288,
         .opens = true,
         .left = 0},
        {.name = "from above",
         .keys = {1, 0, 0},
         .key = KeyArrowDown,
         .x = 12 * 32,
         .y = 256,
         .opens = true,
         .left = 0},
        {.name = "held, not pressed",
         .keys = {1, 0, 0},
         .key = 0,
         .x = 12 * 32 - 24,
         .y = 288,
         .opens = false,
         .left = 1},
    };
    // Each case reloads the stage, so a block spent in one case doesn't carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStageText(StageText({"", "", "", "", "", "", "", "", "", Put("PL", 12, "GM"), Ground()}));
        StageFrames(3);
        // Set after the three settling frames, so those frames can't change the keys or the
        // position under test.
        for (int i = 0; i < 3; ++i) Player.Keys[i] = c.keys[i];
        Player.X = c.x;
        Player.Y = c.y;
        // All keys are cleared so that only the one arrow set below reaches the handler.
        ResetKeyStates();
        // A key of 0 marks the case where the right arrow is only held. It must not open the
        // block, and the red key stays at 1.
        if (c.key)
            KeyStates[c.key] = KeyPressed;
        else
            KeyStates[KeyArrowRight] = KeyHeld;
        KeyholeBlock(9, 12, 0);
        EXPECT_EQ(GetCell(9, 12), c.opens ? CellSpent : CellSolid);
        EXPECT_EQ(Player.Keys[0], c.left);
    }
}
