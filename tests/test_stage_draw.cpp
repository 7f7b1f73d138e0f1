// Stage drawing read back from the screen: background modes, brightness and darkness, the layer
// order, and the black box over the first frames.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "world_fixture.h"

#include "data/game_state.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "world/actors.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/stage_draw.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A colour read back from the screen, one 0..255 value per channel.
struct Rgb {
    int r, g, b;
};

// Cell n of the fixture's block sheet is one flat colour.
Rgb BlockColour(int n) {
    // Cell 10, for example, is (30, 190, 60); the layer test tells sprites apart by these values.
    return {10 + 2 * n, 200 - n, 50 + n};
}
// The two halves of the fixture background pictures, and the cleared screen.
constexpr Rgb Red{200, 40, 40};
constexpr Rgb Blue{40, 40, 200};
constexpr Rgb Black{0, 0, 0};

::testing::AssertionResult PixelIs(int x, int y, Rgb want) {
    const uint32_t p = PlatformGetPixel(x, y);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (std::abs(r - want.r) <= 8 && std::abs(g - want.g) <= 8 && std::abs(b - want.b) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << r << "," << g << ","
                                         << b << ", want " << want.r << "," << want.g << "," << want.b;
}

// The fixture's 640 x 480 background, or its 64 x 48 one; loaded once per test program.
int FixturePicture(bool small) {
    // Keeps one handle per size across tests. -1 means not loaded, and a failed load stays -1 so
    // that UsePicture's assertion reports it.
    static int handles[2] = {-1, -1};
    int& h = handles[small ? 1 : 0];
    if (h == -1)
        h = LoadGraph(small ? ORV_FIXTURES "/stage_world/bg_small.png" : ORV_FIXTURES "/stage_world/bg.png");
    return h;
}

class StageDraw : public ::testing::Test {
  protected:
    // Each test starts on a blue plain background at full stage brightness, with normal blending
    // and a cleared back buffer.
    void SetUp() override {
        StartGameIn(ORV_FIXTURES "/stage_world");
        ResetWorld(4, 2);
        StageInfo& st = Stages[WorldTestStage];
        st.BackgroundColor = GetColor(0, 0, 255);
        st.Bright = 100;
        st.UseBackgroundImage = BackgroundPlain;
        st.FilenameBackground = -1;
        GameState.Paused = 0;
        GameState.Ready = 0;
        // FrameCount 100 keeps the scene past the black first frames checked in
        // FirstFramesEndBlack.
        GameState.FrameCount = 100;
        SetDrawScreen(ScreenBack);
        SetDrawBlendMode(BlendNone, 0);
        SetDrawBright(255, 255, 255);
        ClearDrawScreen();
    }
    // Drawing the background can leave a lowered draw brightness, and the tests set the pause and
    // darkness flags; both would carry into later tests.
    void TearDown() override {
        SetDrawBright(255, 255, 255);
        GameState.Paused = 0;
        GameState.Darkness = 0;
    }
    // Switches the stage to the given background mode, drawing the chosen fixture picture.
    void UsePicture(int mode, bool small) {
        StageInfo& st = Stages[WorldTestStage];
        st.UseBackgroundImage = mode;
        st.FilenameBackground = FixturePicture(small);
        ASSERT_NE(st.FilenameBackground, -1);
    }
};

} // namespace

TEST_F(StageDraw, PlainBackgroundIsTheStageColour) {
    DrawStageBackground(WorldTestStage);
    EXPECT_TRUE(PixelIs(0, 0, {0, 0, 255}));
    EXPECT_TRUE(PixelIs(639, 479, {0, 0, 255}));
}

TEST_F(StageDraw, StageBrightnessDimsWhatFollowsTheBackground) {
    Stages[WorldTestStage].Bright = 50;
    DrawStageBackground(WorldTestStage);
    EXPECT_TRUE(PixelIs(10, 10, {0, 0, 255})) << "the plain box comes before the brightness";
    // A white box drawn afterwards comes out at 50%, 127 per channel.
    DrawBox(0, 0, 20, 20, GetColor(255, 255, 255), 1);
    EXPECT_TRUE(PixelIs(10, 10, {127, 127, 127}));
    // 255 blue × 50% stage brightness × one half for the pause gives 63.
    GameState.Paused = 1;
    SetDrawBright(255, 255, 255);
    DrawStageBackground(WorldTestStage);
    EXPECT_TRUE(PixelIs(10, 10, {0, 0, 63})) << "the pause shows it at half the stage's brightness";
}

// The 640-wide picture repeats every 640 pixels. At scroll 700 it is shifted by 700 mod 640 = 60,
// so tiles start at -60 and 580, and the red half covers screen columns 0..259. The slow modes
// reach the same shift at 2800, so they move at a quarter of the camera's speed.
TEST_F(StageDraw, TiledBackgroundMovesWithTheCamera) {
    struct Case {
        int mode;
        double scrollX;
    };
    // A 640 x 480 picture, red on its left half: tiles at -60 and 580.
    for (const Case& c :
         {Case{.mode = BackgroundTiled, .scrollX = 700}, Case{.mode = BackgroundTiledX, .scrollX = 700},
          Case{.mode = BackgroundTiledSlow, .scrollX = 2800},
          Case{.mode = BackgroundTiledXSlow, .scrollX = 2800}}) {
        UsePicture(c.mode, false);
        ScrollX = c.scrollX;
        ScrollY = 0;
        ClearDrawScreen();
        DrawStageBackground(WorldTestStage);
        EXPECT_TRUE(PixelIs(0, 100, Red)) << c.mode;
        EXPECT_TRUE(PixelIs(259, 100, Red)) << c.mode;
        EXPECT_TRUE(PixelIs(261, 100, Blue)) << c.mode;
        EXPECT_TRUE(PixelIs(579, 100, Blue)) << c.mode;
        EXPECT_TRUE(PixelIs(581, 100, Red)) << c.mode;
    }
}

TEST_F(StageDraw, SmallPictureTilesWithoutGaps) {
    // 64 x 48, red on its left 32 columns.
    UsePicture(BackgroundTiled, true);
    ScrollX = 0;
    ScrollY = 0;
    DrawStageBackground(WorldTestStage);
    EXPECT_TRUE(PixelIs(600, 400, Red));  // 600 % 64 = 24
    EXPECT_TRUE(PixelIs(620, 470, Blue)); // 620 % 64 = 44
    // TiledX repeats the picture only across, so below the picture's 48 rows the cleared black
    // remains.
    UsePicture(BackgroundTiledX, true);
    ScrollX = 10;
    ClearDrawScreen();
    DrawStageBackground(WorldTestStage);
    EXPECT_TRUE(PixelIs(630, 10, Red)); // (630 + 10) % 64 = 0
    EXPECT_TRUE(PixelIs(630, 100, Black)) << "tiled across only";
}

// A still picture ignores the camera: with ScrollX 700 its red half is still at the left edge and
// its blue half starts at 320.
TEST_F(StageDraw, StillPictureAtTheCorner) {
    UsePicture(BackgroundStill, false);
    ScrollX = 700;
    DrawStageBackground(WorldTestStage);
    EXPECT_TRUE(PixelIs(10, 10, Red));
    EXPECT_TRUE(PixelIs(330, 10, Blue));
}

TEST_F(StageDraw, DarknessDimsToTheDarkestObjectAndEndsWithIt) {
    CMovableObject& d = MapObjects[0];
    d.Active = 1;
    d.Kind = ObjFlicker;
    d.WorkD[0] = 0.5;
    // ObjectTop bounds the object scan, so it is raised to include object 0.
    ObjectTop = std::max(ObjectTop, 0);
    // The flicker object's WorkD[0] sets the darkness level, 0.5 here.
    EXPECT_DOUBLE_EQ(GetDarknessBrightness(), 0.5);
    GameState.Darkness = 1;
    DrawStageBackground(WorldTestStage);
    // With darkness on, the background is drawn at that level, so 255 blue becomes 127.
    EXPECT_TRUE(PixelIs(10, 10, {0, 0, 127}));
    EXPECT_TRUE(PixelIs(639, 479, {0, 0, 127}));
    d.Active = 0;
    // With no active flicker object the level is -1, and the next background draw turns darkness
    // off.
    EXPECT_DOUBLE_EQ(GetDarknessBrightness(), -1.0);
    DrawStageBackground(WorldTestStage);
    EXPECT_EQ(GameState.Darkness, 0);
}

// Draw-list sprites and map objects are merged by layer. A list sprite at layer 7 covers the
// object at layer 4 on the same spot, and one at layer 2 stays under the object at layer 9.
TEST_F(StageDraw, LayersPaintInOrderWithTheActorsOfEachLayer) {
    StageDrawList.Clear();
    const int32_t high[1] = {10};
    const int32_t low[1] = {7};
    AddSprites(StageDrawList, 64, 64, 7, DrawBlock, 1, 1, high); // over the object of layer 4
    AddSprites(StageDrawList, 128, 64, 2, DrawBlock, 1, 1, low); // under the object of layer 9
    CMovableObject& a = MapObjects[0];
    a.Active = 1;
    a.Kind = 107;
    a.X = 64;
    a.Y = 64;
    SetSpriteCells(a, 4, DrawBlock, 1, 1, {3});
    CMovableObject& b = MapObjects[1];
    b.Active = 1;
    b.Kind = 107;
    b.X = 128;
    b.Y = 64;
    SetSpriteCells(b, 9, DrawBlock, 1, 1, {5});
    CMovableObject& c = MapObjects[2]; // an item block whose content is not out is not drawn here
    c.Active = 2;
    c.Alive = 0;
    c.X = 192;
    c.Y = 64;
    SetSpriteCells(c, 5, DrawBlock, 1, 1, {8});
    // Raised to cover objects 0 to 2.
    ObjectTop = std::max(ObjectTop, 2);
    DrawStageLayers();
    EXPECT_TRUE(PixelIs(80, 80, BlockColour(10)));
    EXPECT_TRUE(PixelIs(144, 80, BlockColour(5)));
    EXPECT_TRUE(PixelIs(208, 80, Black));
    // Once Alive is set, the item block is drawn in its place.
    c.Alive = 1;
    DrawStageLayers();
    EXPECT_TRUE(PixelIs(208, 80, BlockColour(8)));
}

// The whole scene is covered black on frames 0 to 2 and shown from frame 3.
TEST_F(StageDraw, FirstFramesEndBlack) {
    for (int frame : {0, 2}) {
        GameState.FrameCount = frame;
        ClearDrawScreen();
        DrawStageScene(WorldTestStage);
        EXPECT_TRUE(PixelIs(0, 0, Black)) << frame;
        EXPECT_TRUE(PixelIs(639, 479, Black)) << frame;
    }
    GameState.FrameCount = 3;
    DrawStageScene(WorldTestStage);
    EXPECT_TRUE(PixelIs(320, 240, {0, 0, 255}));
}
