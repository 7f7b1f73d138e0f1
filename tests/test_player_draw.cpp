// The player's drawing read back from the screen: poses by state, mirroring, the blink, attack
// overlays, the upside-down lower row of the flame, the after-image trail, the ice blocks, shots
// ending outside the active area, and the trails cleared at stage start.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "world_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "shell/stage_driver.h"
#include "world/actors.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// What the fixture sheet says a pixel is: the cell drawn there and its quadrant (0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right); cell -1 for the black background.
struct Seen {
    // Checks the player's drawing by reading pixels back from the screen. The fixture sheet's
    // 32-by-32 cells are coloured so that red and blue give the cell index and green the quadrant;
    // SeenAt decodes a pixel into that pair, and Shows and Black turn it into assertions. SetUp
    // resets the world and the globals the drawing reads, loads the sheet as character 0's images
    // and places the player at (PX, PY) with three hit points. Each test then changes player,
    // character or game state and calls Draw, which clears the screen and draws one layer. Some
    // tests also check state that drawing changes: shots ended, splash timers, trails and history.
    int Cell;
    int Quadrant;
};

Seen SeenAt(int x, int y) {
    const uint32_t p = PlatformGetPixel(x, y);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Channels all below 4 count as the black background.
    if (r < 4 && g < 4 && b < 4) return {-1, -1};
    // Nominal colours are red 8 + 16n and blue 40 + 20m for cell n + 13m, and green 40 + 60q for
    // quadrant q; adding half a step before dividing rounds to the nearest. Example: (24, 100, 60)
    // gives 24 / 16 = 1 plus 13 × ((60 − 30) / 20 = 1), so cell 14, and (100 − 10) / 60 gives
    // quadrant 1.
    const int cell = (r - 8 + 8) / 16 + 13 * ((b - 40 + 10) / 20);
    const int quadrant = (g - 40 + 30) / 60;
    return {cell, quadrant};
}

::testing::AssertionResult Shows(int x, int y, int cell, int quadrant = 0) {
    const Seen s = SeenAt(x, y);
    // Returning an AssertionResult lets EXPECT_TRUE print the seen and wanted cell and quadrant on
    // failure.
    if (s.Cell == cell && s.Quadrant == quadrant) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") shows cell " << s.Cell << " quadrant " << s.Quadrant
           << ", want cell " << cell << " quadrant " << quadrant;
}

bool Black(int x, int y) {
    return SeenAt(x, y).Cell == -1;
}

constexpr int PX = 200; // the player's cell on screen (camera at the origin)
constexpr int PY = 200;

class PlayerDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureHeadlessPlatform();
        ResetWorld(2, 1);
        SetCharacterDefaults();
        // The sheet must load into character 0's image slots or the test stops; every expected
        // cell number indexes this sheet.
        ASSERT_EQ(LoadDivGraph(ORV_FIXTURES "/actions/char_sheet.png", CharSheetCells, 10, 13, 32, 32,
                               SheetImages.Char[0]),
                  0);
        // Frame-dependent and brightness-dependent checks start from these values, and loops that
        // call SetUp get them again for each case.
        Stages[WorldTestStage].Bright = 100;
        GameState.Paused = 0;
        GameState.Ready = 0;
        GameState.FrameCount = 100;
        Player.CharIndex = 0;
        Player.X = PX;
        Player.Y = PY;
        Player.Hp = 3;
        Player.Facing = 0;
        Player.SetHitRect(8, 24, 2, 32);
        Player.Gear[0] = 1;
        // AfterImageLength is trail state outside the player object, zeroed so each test starts
        // with no after-images.
        AfterImageLength = 0;
        SetDrawScreen(ScreenBack);
        SetDrawBlendMode(BlendNone, 0);
        SetDrawBright(255, 255, 255);
    }
    void Draw(int layer) {
        // Because the screen is cleared first, a black pixel after Draw means this layer drew
        // nothing there.
        ClearDrawScreen();
        Player.DrawLayer(layer);
    }
};

struct PoseCase {
    const char* Name;
    std::function<void(CPlayer&)> Set;
    int Frame;
    int Cell;
};

TEST_F(PlayerDraw, PoseFollowsTheState) {
    const PoseCase cases[] = {
        {.Name = "standing", .Set = [](CPlayer&) {}, .Frame = 100, .Cell = 0},
        {.Name = "walking, first cell",
         .Set = [](CPlayer& p) { p.MotionState = MotionWalk; },
         .Frame = 100,
         .Cell = 3},
        {.Name = "walking, second cell",
         .Set = [](CPlayer& p) { p.MotionState = MotionWalk; },
         .Frame = 110,
         .Cell = 4},
        {.Name = "running", .Set = [](CPlayer& p) { p.MotionState = MotionRun; }, .Frame = 100, .Cell = 6},
        {.Name = "braking", .Set = [](CPlayer& p) { p.MotionState = MotionBrake; }, .Frame = 100, .Cell = 7},
        {.Name = "skidding", .Set = [](CPlayer& p) { p.MotionState = MotionSkid; }, .Frame = 100, .Cell = 8},
        {.Name = "rising", .Set = [](CPlayer& p) { p.Airborne = 1, p.VY = -1; }, .Frame = 100, .Cell = 1},
        {.Name = "falling", .Set = [](CPlayer& p) { p.Airborne = 1, p.VY = 0; }, .Frame = 100, .Cell = 2},
        {.Name = "stroke in water",
         .Set = [](CPlayer& p) { p.Airborne = 1, p.VY = -3, p.WaterState = WaterIn; },
         .Frame = 100,
         .Cell = 14},
        {.Name = "sinking in water",
         .Set = [](CPlayer& p) { p.Airborne = 1, p.VY = -2, p.WaterState = WaterIn; },
         .Frame = 100,
         .Cell = 13},
        {.Name = "bounce arc",
         .Set = [](CPlayer& p) { p.Airborne = 1, p.Jumping = 1; },
         .Frame = 100,
         .Cell = 9},
        {.Name = "climbing", .Set = [](CPlayer& p) { p.Climbing = 2; }, .Frame = 100, .Cell = 16},
        {.Name = "float", .Set = [](CPlayer& p) { p.SlotState[3] = 1; }, .Frame = 117, .Cell = 19},
        {.Name = "drill", .Set = [](CPlayer& p) { p.SlotState[1] = 1; }, .Frame = 100, .Cell = 17},
        {.Name = "sideways pipe",
         .Set = [](CPlayer& p) { p.PipeState = PipeLeftIn, p.MotionState = MotionRun; },
         .Frame = 110,
         .Cell = 4},
        {.Name = "down a pipe",
         .Set = [](CPlayer& p) { p.PipeState = PipeDownIn, p.Airborne = 1; },
         .Frame = 100,
         .Cell = 0},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp runs again for each case so the previous case's state changes do not carry over.
        SetUp();
        GameState.FrameCount = c.Frame;
        c.Set(Player);
        Draw(6);
        // The two probes, 4 pixels inside the top-left and bottom-right corners, must show
        // quadrants 0 and 3, so the cell is drawn unmirrored with its top-left at (PX, PY).
        EXPECT_TRUE(Shows(PX + 4, PY + 4, c.Cell));
        EXPECT_TRUE(Shows(PX + 28, PY + 28, c.Cell, 3));
    }
}

TEST_F(PlayerDraw, FacingRightMirrorsTheCell) {
    Player.Facing = 1;
    Draw(6);
    // Facing right swaps the quadrants left to right: the top-left probe shows quadrant 1 and the
    // bottom-right probe shows quadrant 2.
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 0, 1));
    EXPECT_TRUE(Shows(PX + 28, PY + 4, 0, 0));
    EXPECT_TRUE(Shows(PX + 28, PY + 28, 0, 2));
}

TEST_F(PlayerDraw, BlinksFiveFramesOfTenAfterAHitButNotUnderTheStar) {
    Player.Invincible = 1;
    Player.HurtTime = 60;
    int shown = 0;
    for (int f = 100; f < 110; ++f) {
        GameState.FrameCount = f;
        Draw(6);
        // Counts the frames from 100 to 109 in which the top-left probe shows the player.
        if (!Black(PX + 4, PY + 4)) ++shown;
    }
    EXPECT_EQ(shown, 5);
    // Frame 105 is one of the hidden frames.
    GameState.FrameCount = 105;
    Draw(6);
    EXPECT_TRUE(Black(PX + 4, PY + 4));

    // A hundred frames after the hit the blink is over.
    GameState.FrameCount = 165;
    Draw(6);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 0));

    GameState.FrameCount = 105;
    // With the star active, the same frame 105 draws the player.
    Player.StarActive = 1;
    Player.StarTime = 0;
    Draw(6);
    EXPECT_FALSE(Black(PX + 4, PY + 4));
}

struct Rgb {
    int R, G, B;
};

Rgb RawAt(int x, int y) {
    const uint32_t p = PlatformGetPixel(x, y);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// Allows 6 levels of difference per channel for the tint and darkness checks.
bool Near(int a, int b) {
    return std::abs(a - b) <= 6;
}

// Cell 0's top-left quadrant is (8, 40, 40): the star's second colour (255, 127, 127) halves its
// green and blue; the shots drawn after the player are back at the stage's brightness.
TEST_F(PlayerDraw, StarTintsThePlayerButNotItsShots) {
    Characters[0].ImgGroup[0] = 1;
    Player.StarActive = 1;
    Player.StarTime = 0; // long ago: no sparkle
    // Frame 1448 mod 12 is 8, and 8 / 6 is 1. With ImgGroup 1 giving base cell 40, the bullet
    // shows 40 + 4 + 1 = 45.
    GameState.FrameCount = 48 * 30 + 8;
    CPlayer::CFireball& s = Player.Shots[0];
    s.Active = 1;
    s.Hp = ProjectileBullet;
    s.X = 400;
    s.Y = 40;
    Draw(6);
    const Rgb p = RawAt(PX + 4, PY + 4);
    // Red stays at 8, while green and blue, 40 on the sheet, come out near 20.
    EXPECT_TRUE(Near(p.R, 8) && Near(p.G, 20) && Near(p.B, 20)) << p.R << "," << p.G << "," << p.B;
    EXPECT_TRUE(Shows(404, 44, 45)); // b + 4 + (frame mod 12) / 6
}

TEST_F(PlayerDraw, DarkStageLeavesThePlayerBrightAndRestoresTheDarkness) {
    CMovableObject& dark = MapObjects[0];
    dark.Active = 1;
    dark.Kind = ObjFlicker;
    // With this flicker object's WorkD[0] of 0.5 and darkness on, cell 0's green of 40, drawn
    // after the player, is expected near 20.
    dark.WorkD[0] = 0.5;
    GameState.Darkness = 1;
    ClearDrawScreen();
    // The darkness brightness is set before the player draws, yet the player still shows the
    // sheet's undimmed colours.
    ApplyDarknessBrightness();
    Player.DrawLayer(6);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 0));
    // What is drawn next is dark again.
    DrawGraph(300, 300, SheetImages.Char[0][0], 1);
    const Rgb after = RawAt(304, 304);
    EXPECT_TRUE(Near(after.G, 20)) << after.G;
    // Darkness and brightness are put back so they do not leak into later tests.
    GameState.Darkness = 0;
    SetDrawBright(255, 255, 255);
}

TEST_F(PlayerDraw, DeadPlayerIsDrawnOnTopInLayerNineByItsCause) {
    Player.Hp = 0;
    Player.DeathCause = 2;
    Draw(6);
    // A dead player draws nothing in layer 6.
    EXPECT_TRUE(Black(PX + 4, PY + 4));
    Draw(9);
    // Death cause 2 shows cell 12; cause 0 shows cell 10.
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 12));
    Player.DeathCause = 0;
    Draw(9);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 10));
}

TEST_F(PlayerDraw, SwordSlashDrawsItsCellAndTheOverlayInFront) {
    Characters[0].NormalAction0 = ActionSword;
    Characters[0].ImgGroup[0] = 2; // cells 50..59
    // ImgGroup 2 makes the base 50. Slot state 2 shows the player as cell 52 and an overlay, cell
    // 51, in the cell to its left at PX - 32.
    Player.SlotState[0] = 2;
    Draw(6);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 52));
    EXPECT_TRUE(Shows(PX - 28, PY + 4, 51));

    Player.Facing = 1;
    Draw(6);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 52, 1));
    // Facing right, the overlay moves to the cell on the right at PX + 32, and both cells are
    // mirrored.
    EXPECT_TRUE(Shows(PX + 36, PY + 4, 51, 1));
    EXPECT_TRUE(Black(PX - 28, PY + 4));

    // Without a picture group there is no attack pose.
    Characters[0].ImgGroup[0] = 0;
    Draw(6);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 0, 1));
}

TEST_F(PlayerDraw, ShooterSchemeShowsNoPoseForShotKinds) {
    Characters[0].NormalAction0 = ActionBullet;
    Characters[0].ImgGroup[0] = 1; // cells 40..49
    // Group 1 gives cell 41 for the pose and cell 40 for its overlay on the left.
    Player.SlotState[0] = 1;
    Draw(6);
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 41));
    EXPECT_TRUE(Shows(PX - 28, PY + 4, 40));
    Characters[0].ActionMode = ActionModeShooter;
    Draw(6);
    // In shooter mode the same slot state draws the standing cell 0.
    EXPECT_TRUE(Shows(PX + 4, PY + 4, 0));
}

// The flame's lower row is its upper row turned upside down (not rotated): facing left the
// bottom-left corner of a cell shows at the top-left, facing right the whole block is mirrored.
TEST_F(PlayerDraw, FlameLowerRowIsTurnedUpsideDown) {
    Characters[0].ImgGroup[0] = 2; // b = 50, flame cells 54 and 55 at this frame
    CPlayer::CFireball& s = Player.Shots[0];
    s.Active = 1;
    s.Hp = ProjectileFlame;
    s.Mode = 1;
    s.Slot = 0;
    s.X = 400;
    s.Y = 40;
    s.Dir = 0;
    GameState.FrameCount = 96; // (96 mod 16) / 8 = 0
    Draw(6);
    EXPECT_TRUE(Shows(404, 44, 54, 0));
    // Upper row: cell 54 at x 400 and cell 55 at x 432, both unmirrored.
    EXPECT_TRUE(Shows(436, 44, 55, 0));
    // The lower row starts at y 72. Its top probe shows quadrant 2 and its probe 28 rows down
    // shows quadrant 0, so the cell is flipped vertically but not horizontally.
    EXPECT_TRUE(Shows(404, 76, 54, 2));
    EXPECT_TRUE(Shows(404, 100, 54, 0));
    EXPECT_TRUE(Shows(436, 76, 55, 2));

    s.Dir = 1;
    Draw(6);
    // With Dir 1 the two cells swap places and every quadrant is mirrored left to right: 1 in the
    // top row, 3 in the lower row.
    EXPECT_TRUE(Shows(404, 44, 55, 1));
    EXPECT_TRUE(Shows(436, 44, 54, 1));
    EXPECT_TRUE(Shows(404, 76, 55, 3));
    EXPECT_TRUE(Shows(436, 76, 54, 3));

    // A flame still waiting (Mode 0) is not drawn.
    s.Mode = 0;
    Draw(6);
    EXPECT_TRUE(Black(404, 44));
}

TEST_F(PlayerDraw, ShotsOutsideTheActiveAreaEndAtTheDrawButNotTheLightning) {
    for (int i = 0; i < 2; ++i) {
        CPlayer::CFireball& s = Player.Shots[i];
        s.Active = 1;
        // An X of -700 puts both shots outside the area; only the bullet is ended by the draw.
        s.X = -700;
        s.Y = 100;
    }
    Player.Shots[0].Hp = ProjectileBullet;
    Player.Shots[1].Hp = ProjectileLightning;
    Draw(6);
    EXPECT_EQ(Player.Shots[0].Active, 0);
    EXPECT_EQ(Player.Shots[1].Active, 1);
}

TEST_F(PlayerDraw, AfterImageTrailFollowsThePlayerWhileTheGearIsOwned) {
    for (bool gear : {false, true}) {
        SCOPED_TRACE(gear ? "with the gear" : "without the gear");
        SetUp();
        Player.Gear[GearZanzou] = gear ? 1 : 0;
        Player.Airborne = 1;
        Player.VY = -1; // rising: the trail grows
        // An after-image with State 1 at the start point; the other fields are used as given.
        Player.AfterImages[0] = AfterImage{1, (double)PX, (double)PY, 0, 1};
        for (int step = 0; step < 3; ++step) {
            // Three steps at frames 99, 102 and 105 move the player 40 pixels right each time,
            // ending at PX + 80.
            GameState.FrameCount = 99 + 3 * step;
            Player.X = PX + 40 * step;
            Draw(6);
        }
        // The player itself shows the rising cell 1 at its last place in both cases.
        EXPECT_TRUE(Shows(PX + 80 + 4, PY + 4, 1));
        if (gear) {
            // With the gear the trail holds three images, including those at PX and PX + 40 behind
            // the player.
            EXPECT_EQ(AfterImageLength, 3);
            EXPECT_TRUE(Shows(PX + 4, PY + 4, 1));
            EXPECT_TRUE(Shows(PX + 40 + 4, PY + 4, 1));
        } else {
            EXPECT_TRUE(Black(PX + 4, PY + 4));
            EXPECT_TRUE(Black(PX + 44, PY + 4));
        }
    }
    // At the top of the jump the trail shrinks and ends.
    Player.VY = 0;
    for (int step = 0; step < 10; ++step) {
        // Ten more steps, three frames apart, with VY 0 let the trail shrink to nothing.
        GameState.FrameCount = 108 + 3 * step;
        Draw(6);
    }
    EXPECT_EQ(Player.AfterImages[0].State, 0);
    EXPECT_EQ(AfterImageLength, 0);
}

TEST_F(PlayerDraw, IceBlockCoversTheFrozenEnemyAndIgnoresBadOwners) {
    Characters[0].ImgGroup[4] = 1;
    CEnemy& e = Enemies[3];
    e.Active = 1;
    e.DeathMode = -2;
    e.X = 320;
    e.Y = 96;
    e.SetHitRect(0, 64, 0, 32);
    e.Work[0] = 0;
    e.Work[1] = 4;
    // Layer 8 draws the ice block for enemy 3, whose DeathMode is -2.
    Draw(8);
    EXPECT_FALSE(Black(324, 100));
    EXPECT_FALSE(Black(356, 100));
    // The lit area is two cells across from x 320 and one cell down from y 96; the probes at x 388
    // and y 132 lie past it.
    EXPECT_TRUE(Black(388, 100));
    EXPECT_TRUE(Black(324, 132));

    // Each pair here, put in Work[0] and Work[1], leaves the block undrawn.
    for (auto owner : {std::pair{10, 4}, std::pair{-1, 0}, std::pair{0, 7}, std::pair{0, -3}}) {
        e.Work[0] = owner.first;
        e.Work[1] = owner.second;
        Draw(8);
        EXPECT_TRUE(Black(324, 100));
    }
}

TEST_F(PlayerDraw, SplashEndsAfterSixtyFramesOfDrawing) {
    Stages[WorldTestStage].DrawWater = 1;
    WaterSplash& s = Player.Splashes[0];
    s.Active = 1;
    s.X = 100;
    s.Y = 96;
    s.Timer = 59;
    // Each draw of layer 1 adds one to the timer. The first draw takes it from 59 to 60 and the
    // splash stays; the second draw ends it.
    Player.DrawLayer(1);
    EXPECT_EQ(s.Active, 1);
    EXPECT_EQ(s.Timer, 60);
    Player.DrawLayer(1);
    EXPECT_EQ(s.Active, 0);
}

TEST_F(PlayerDraw, CompanionsFollowTheHistoryEightAndSixteenMovesBehind) {
    for (int k = 0; k < 4; ++k) {
        CPlayer::CFireball& c = Player.Shots[10 + k];
        c.Active = 1;
        c.Hp = ProjectileOption;
        c.Age = k;
    }
    // The trails are reset before recording so the history holds only these moves.
    ResetPlayerTrails();
    for (int step = 1; step <= 16; ++step) {
        Player.X = PX + step;
        // Sixteen recorded moves, one pixel right each, end at PX + 16.
        Player.RecordTrail();
    }
    EXPECT_EQ(Player.History[0].Moved, 1);
    // After the moves, shots 10 and 12 (ages 0 and 2) sit at PX + 9, shot 11 (age 1) sits at PX +
    // 1, and shots 12 and 13 sit 32 below PY.
    EXPECT_DOUBLE_EQ(Player.Shots[10].X, PX + 9);
    EXPECT_DOUBLE_EQ(Player.Shots[11].X, PX + 1);
    EXPECT_DOUBLE_EQ(Player.Shots[12].X, PX + 9);
    EXPECT_DOUBLE_EQ(Player.Shots[12].Y, PY + 32);
    EXPECT_DOUBLE_EQ(Player.Shots[13].Y, PY + 32);
    // Standing still moves nobody.
    Player.Shots[10].X = 0;
    // Recording without a move stores Moved 0 and leaves the options where they are.
    Player.RecordTrail();
    EXPECT_EQ(Player.History[0].Moved, 0);
    EXPECT_DOUBLE_EQ(Player.Shots[10].X, 0);
}

TEST_F(PlayerDraw, StageStartClearsTheTrailAndTheHistory) {
    Player.AfterImages[0] = AfterImage{2, 5, 5, 1, 3};
    Player.AfterImages[4] = AfterImage{1, 5, 5, 1, 3};
    AfterImageLength = 4;
    // Every history point is filled with a moved, far-off position so the reset is visible.
    for (TrailPoint& t : Player.History) t = TrailPoint{1, -5000, 7, 0};
    GameState.RestartX = 64;
    GameState.RestartY = 96;
    GameState.StageEntryMode = EntryFresh;
    // A fresh entry must empty the after-images and set every history point to the player's start
    // position with Moved 0.
    StartStage();
    EXPECT_EQ(AfterImageLength, 0);
    for (const AfterImage& a : Player.AfterImages) EXPECT_EQ(a.State, 0);
    for (const TrailPoint& t : Player.History) {
        EXPECT_DOUBLE_EQ(t.X, Player.X);
        EXPECT_DOUBLE_EQ(t.Y, Player.Y);
        EXPECT_EQ(t.Moved, 0);
    }
}

} // namespace
