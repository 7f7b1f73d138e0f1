// The rail cart's ride, darkness objects, signboards, character gates and the return of a taken
// item, played on small stages.
#include <gtest/gtest.h>

#include "stage_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each stage row is a string of two-character cell codes, so the "10" ground code is repeated 30
// times per screen. Ground(3) gives 90 columns, enough for the darkness stage, whose far object
// sits at column 40.
std::string Ground(int screens = 1) {
    return Repeat("10", 30 * screens);
}

// Returns the first active map object of the kind, in pool order, or nullptr. The cart tests place
// one cart, so the first match is the only one.
CMovableObject* FindObject(int kind) {
    for (CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.Kind == kind) return &o;
    return nullptr;
}

// A cart waiting in row 8, column 3, on a track in rows 8 and 9: flat, a gentle rise of 32
// pixels, flat, a gentle fall back down, flat, then the end of the track above a pit.
std::string CartStage() {
    // The cart marker "ED" stands at column 3 of row 8. The track pieces below and beside it give
    // the cart its path.
    std::string upper = Put("", 3, "ED");
    upper = Put(upper, 9, "DV");        // rise (2 x 2, rows 8 and 9)
    upper = Put(upper, 11, "DUDUDUDU"); // flat, one cell higher
    upper = Put(upper, 15, "DW");       // fall (2 x 2)
    // The lower row starts with the player at column 0. Its six "DU" pieces cover columns 3 to 8,
    // under the waiting cart and up to the rise at columns 9 and 10, and the second run covers
    // columns 17 to 20, after the fall.
    std::string lower = Put("PL", 3, "DUDUDUDUDUDU");
    lower = Put(lower, 17, "DUDUDUDU");
    // Row 10 is ground except columns 22 to 29, which are cleared to "..". Rows 11 and 12 are
    // empty, so a cart leaving the track over those columns has nothing under it.
    return StageText(
        {"", "", "", "", "", "", "", "", upper, lower, Put(Ground(), 22, Repeat("..", 8)), "", ""});
}

// Places the player at cart.X + 28 with its Y at cart.Y + 8. Vertical speed and the airborne flag
// are cleared so the next frame treats the player as standing, which makes the cart start.
void PutPlayerOnCart(const CMovableObject& cart) {
    Player.X = cart.X + 28;
    Player.Y = cart.Y + 40 - 32;
    Player.VY = 0;
    Player.Airborne = 0;
}

// Searches the whole draw list for an entry with this layer and category whose first sprite cell
// has this image at exactly (x, y). Only the first cell of each entry is compared.
bool DrawnOnLayer(int layer, int category, int image, double x, double y) {
    for (int i = 0; i < StageDrawList.Count; ++i) {
        const DrawEntry& e = StageDrawList.Entries[i];
        if (e.Layer == layer && e.Category == category && e.CellCount > 0 &&
            e.SpriteCells[0].Image == image && e.SpriteCells[0].X == x && e.SpriteCells[0].Y == y)
            return true;
    }
    return false;
}

} // namespace

// Thirty frames with no rider leave the cart in state 0 at its own cell's pixels (3 × 32, 8 × 32),
// and the player's CartState stays 0.
TEST(CartAndSigns, ACartWaitsUntilThePlayerStepsOn) {
    PlayStageText(CartStage());
    StageFrames(30);
    const CMovableObject* cart = FindObject(ObjRailCart);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->State, 0);
    EXPECT_EQ(cart->X, 3 * 32);
    EXPECT_EQ(cart->Y, 8 * 32);
    EXPECT_EQ(Player.CartState, 0);
}

TEST(CartAndSigns, TheCartRidesItsTrackUpAndDownThenFallsWithThePlayer) {
    PlayStageText(CartStage());
    StageFrames(3);
    CMovableObject* cart = FindObject(ObjRailCart);
    ASSERT_NE(cart, nullptr);
    PutPlayerOnCart(*cart);
    std::vector<double> ys;
    std::vector<double> xs;
    // The 300-frame bound ends the loop if the cart never reaches state 2. Each pass records the
    // position after the frame.
    for (int i = 0; i < 300 && cart->State != 2; ++i) {
        StageFrame();
        ys.push_back(cart->Y);
        xs.push_back(cart->X);
        // On every frame of the ride the player's CartState is the cart's own State. The player's
        // bottom follows the cart's Y + 40.
        ASSERT_EQ(Player.CartState, cart->State);
        ASSERT_EQ(PlayerBottom(), static_cast<int>(cart->Y) + 40) << "the player rides on top";
    }
    ASSERT_EQ(cart->State, 2) << "the track ended";
    // 4 pixels a frame; flat at 255 (1 pixel above the line), up the gentle rise 2 pixels a frame
    // to 32 pixels higher, and down again to the last flat piece.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 4);
    // 256 is row 8 × 32, the cart's starting Y. From the next frame on, the flat track holds it at
    // 255.
    EXPECT_EQ(ys[0], 256) << "starting in the frame the player stepped on";
    EXPECT_EQ(ys[1], 255);
    EXPECT_EQ(ys[20], 255);
    // run counts how many frames in a row repeat the same step. Steps of -2, -2, -2 give runs 1,
    // 2, 3, so longestRise is the longest unbroken climb at 2 pixels a frame.
    size_t run = 0;
    size_t longestRise = 0;
    size_t longestFall = 0;
    for (size_t i = 1; i < ys.size(); ++i) {
        const double dy = ys[i] - ys[i - 1];
        run = (i > 1 && dy == ys[i - 1] - ys[i - 2]) ? run + 1 : 1;
        if (dy == -2) longestRise = std::max(longestRise, run);
        if (dy == 2) longestFall = std::max(longestFall, run);
    }
    EXPECT_GE(longestRise, 8u);
    EXPECT_GE(longestFall, 8u);
    // The lowest Y is 223, that is 255 − 32: the flat piece one cell higher, at columns 11 to 14.
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 255 - 32);
    // The last entry is recorded in the frame the state became 2. The one before it is still on
    // the last flat piece at 255.
    EXPECT_EQ(ys[ys.size() - 2], 255);
    // Off the end: falling with the item gravity, one pixel a frame to the right, the player too.
    const double x0 = cart->X;
    StageFrames(5);
    // After the track ends the cart moves 1 pixel a frame to the right, so five frames give 5.
    EXPECT_EQ(cart->X - x0, 5);
    EXPECT_GT(cart->Y, ys.back());
    EXPECT_EQ(Player.CartState, 2);
    EXPECT_EQ(PlayerBottom(), static_cast<int>(cart->Y) + 40);
}

TEST(CartAndSigns, TheEndOfARideLeavesNoCartInTheLaterJumps) {
    PlayStageText(CartStage());
    StageFrames(3);
    CMovableObject* cart = FindObject(ObjRailCart);
    ASSERT_NE(cart, nullptr);
    PutPlayerOnCart(*cart);
    StageFrames(4);
    ASSERT_EQ(Player.CartState, 1);
    // Knocked off the cart onto the ground: a knockback lands without ending anything.
    Player.X = 25 * 32;
    Player.Y = 9 * 32;
    Player.VX = 0;
    Player.KnockbackTimer = 10;
    StageFrames(10);
    EXPECT_EQ(Player.CartState, 0);
    ASSERT_EQ(Player.KnockbackTimer, 0);
    // JumpHeight 80 and VX 4 would carry over from the ride; 4 pixels a frame is the cart's speed
    // in the ride test.
    StageFrame({KeyZ});
    EXPECT_NE(Player.JumpHeight, 80) << "an ordinary jump, not the cart's";
    EXPECT_NE(Player.VX, 4);
}

TEST(CartAndSigns, DarknessRunsItsCycleAndEndsOnlyWithTheLastDarkRoom) {
    PlayStageText(
        StageText({"", "", "", "", Put(Put("", 5, "DK"), 40, "DK"), "", "", "", "", "PL", Ground(3)}));
    // Each call adds a flicker object at (row 4, column 5) and (row 4, column 40) and turns the
    // stage's darkness on.
    SpawnDarknessObject(4, 5);
    SpawnDarknessObject(4, 40);
    EXPECT_EQ(GameState.Darkness, 1);
    CMovableObject& near = MapObjects[0];
    CMovableObject& far = MapObjects[1];
    ASSERT_EQ(near.Kind, ObjFlicker);
    ASSERT_EQ(far.Kind, ObjFlicker);
    ScrollX = 900; // column 5 is far left of the screen, column 40 on it
    // Only the far object's age is swept. WorkD[0] is 1.0 for ages 0 to 39 and 0.0 for ages 100 to
    // 229, and age 45 gives 0.5, between the two.
    for (int a = 0; a < 240; ++a) {
        far.Age = a;
        DarknessObject(1);
        if (a < 40) {
            ASSERT_EQ(far.WorkD[0], 1.0) << a;
        }
        if (a >= 100 && a < 230) {
            ASSERT_EQ(far.WorkD[0], 0.0) << a;
        }
    }
    far.Age = 45;
    DarknessObject(1);
    EXPECT_DOUBLE_EQ(far.WorkD[0], 0.5);
    // Column 5 (x 160) is left of ScrollX 900, so updating the near object deactivates it.
    // Darkness stays on while the far object is active.
    DarknessObject(0);
    EXPECT_EQ(near.Active, 0);
    EXPECT_EQ(GameState.Darkness, 1) << "the other dark room is still there";
    // With ScrollX 2000, column 40 (x 1280) is also behind the screen. Removing the last dark
    // object turns the stage's darkness off.
    ScrollX = 2000;
    DarknessObject(1);
    EXPECT_EQ(far.Active, 0);
    EXPECT_EQ(GameState.Darkness, 0);
}

TEST(CartAndSigns, ASignShowsItsTextOnlyToAPlayerNearIt) {
    // The section "[HITOKOTO2 …]" fills Hitokoto[1], so the number in the key is one above the
    // array index.
    PlayStageText(StageText({"", "", "", "", "", "", "", "", "", Put("PL", 10, "DM"), Ground()},
                            "[HITOKOTO2 NAME] = \"Guide\"\n[HITOKOTO2 1] = \"Go right\"\n"));
    EXPECT_STREQ(Stages[1].Hitokoto[1].Name, "Guide");
    EXPECT_STREQ(Stages[1].Hitokoto[1].Line[0], "Go right");
    struct Case {
        double dx, dy;
        bool shown;
    };
    // The sign is at (9, 10), that is x 320 and y 288. The text shows for a horizontal offset of
    // up to ±63 and a vertical offset of 0 to 31. Offsets of ±64 across, 32 below or 32 above hide
    // it.
    const Case cases[] = {{.dx = 0, .dy = 0, .shown = true},    {.dx = 63, .dy = 0, .shown = true},
                          {.dx = -63, .dy = 31, .shown = true}, {.dx = 64, .dy = 0, .shown = false},
                          {.dx = -64, .dy = 0, .shown = false}, {.dx = 0, .dy = 32, .shown = false},
                          {.dx = 0, .dy = -32, .shown = false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Player.X = 320 + c.dx;
        Player.Y = 288 + c.dy;
        StageDrawList.Clear();
        // The draw list is cleared before each call, so only this sign's entries are searched. The
        // third argument, 1, is the sign text's image.
        SignboardCell(9, 10, 1);
        EXPECT_EQ(DrawnOnLayer(9, DrawSign, 1, 320, 288), c.shown);
        // The sign itself always, facing the player.
        EXPECT_TRUE(DrawnOnLayer(4, Player.X < 320 ? DrawObject : DrawObjectFlip, 61, 320, 288));
    }
}

TEST(CartAndSigns, ACharacterGateLetsOnlyItsOwnCharacterThrough) {
    struct Case {
        int character;
        bool through;
    };
    for (const Case c : {Case{.character = 0, .through = true}, Case{.character = 1, .through = false}}) {
        SCOPED_TRACE(c.character);
        PlayStageText(
            StageText({"", "", "", "", "", "", "", "", Put("", 10, "GC"), Put("PL", 10, "GC"), Ground()}));
        // Character 1 is given character 0's full record, so the two runs differ only in the
        // played index.
        Characters[1] = Characters[0];
        Player.CharIndex = c.character;
        StageFrames(240, {KeyArrowRight});
        // The gate cell at (9, 10) turns empty only for character 0. For character 1 it stays
        // solid, and the player stops with its right edge at 320, the gate's left side.
        EXPECT_EQ(GetCell(9, 10), c.through ? CellEmpty : CellSolid);
        if (c.through) {
            EXPECT_GT(Player.X, 11 * 32);
        } else {
            EXPECT_EQ(Player.HitRect().right, 10 * 32);
        }
    }
}

TEST(CartAndSigns, ATakenCharacterItemComesBackAfter300Frames) {
    PlayStageText(StageText({"", "", "", "", "", "", "", "", "", "PL", Ground()}));
    // One spent cell on dry ground and one water cell, each with its own restorer object in map
    // slots 0 and 1.
    SetCell(5, 5, CellSpent);
    SetCell(5, 6, CellWater);
    ASSERT_EQ(InitMapObject(0, 5, 5, ObjCellRestorer), 1);
    ASSERT_EQ(InitMapObject(1, 5, 6, ObjCellRestorer), 1);
    // After exactly 300 updates the cell is still spent. The 301st update puts the item back and
    // frees the restorer's slot.
    for (int i = 0; i < 300; ++i) UpdateMapObjects();
    EXPECT_EQ(GetCell(5, 5), CellSpent);
    UpdateMapObjects();
    EXPECT_EQ(GetCell(5, 5), CellItem);
    EXPECT_EQ(GetCell(5, 6), CellWaterItem) << "in water as a water item";
    EXPECT_EQ(MapObjects[0].Active, 0);
}

TEST(CartAndSigns, ACartFallingThroughTheFloorLeavesItsRiderStandingOnIt) {
    // A flat track in row 9 over solid ground, ending at column 8.
    PlayStageText(StageText({"", "", "", "", "", "", "", "", Put("", 3, "ED"), Put("PL", 3, Repeat("DU", 6)),
                             Ground(), Ground(), ""}));
    StageFrames(3);
    CMovableObject* cart = FindObject(ObjRailCart);
    ASSERT_NE(cart, nullptr);
    PutPlayerOnCart(*cart);
    // The 100-frame bound stops the loop if the track never ends. The track is six cells long,
    // columns 3 to 8.
    for (int i = 0; i < 100 && cart->State != 2; ++i) StageFrame();
    ASSERT_EQ(cart->State, 2) << "the track ended";
    StageFrames(20);
    // 320 is the top of the row-10 ground. The cart's bottom goes past it while the rider is
    // stopped at it, and the player's cart state is cleared.
    EXPECT_GT(static_cast<int>(cart->Y) + 40, 320) << "the cart has dropped into the ground";
    EXPECT_EQ(PlayerBottom(), 320) << "the rider stands on the ground";
    EXPECT_EQ(Player.CartState, 0);
    StageFrame({KeyZ});
    EXPECT_NE(Player.VX, 2) << "nothing of the ride in the jump";
}
