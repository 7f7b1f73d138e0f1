// The stage draw list: entry layout, its limits, and the layer order on the back screen.
#include "world/draw_list.h"

#include "data/boss_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <string>

TEST(WorldDrawList, CellsOfAnEntryLieOnA32PixelGridInReadingOrder) {
    ResetWorld();
    const int32_t images[4] = {5, 6, 7, 8};
    AddSprites(StageDrawList, 64, 96, 4, DrawBlock, 2, 2, images);
    ASSERT_EQ(StageDrawList.Count, 1);
    const DrawEntry& e = StageDrawList.Entries[0];
    EXPECT_EQ(e.Layer, 4);
    EXPECT_EQ(e.Category, DrawBlock);
    EXPECT_EQ(e.Alpha, 0);
    ASSERT_EQ(e.CellCount, 4);
    const double expect[4][2] = {{64, 96}, {96, 96}, {64, 128}, {96, 128}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(e.SpriteCells[i].Image, images[i]);
        EXPECT_DOUBLE_EQ(e.SpriteCells[i].X, expect[i][0]);
        EXPECT_DOUBLE_EQ(e.SpriteCells[i].Y, expect[i][1]);
    }
    AddSpritesAlpha(StageDrawList, 0, 0, 9, DrawBoss, 128, 1, 1, images); // 64-pixel sheet, same grid
    EXPECT_EQ(StageDrawList.Entries[1].Alpha, 128);
    StageDrawList.Clear();
    EXPECT_EQ(StageDrawList.Count, 0);
}

TEST(WorldDrawList, MoreThanNineCellsAreCutToNine) {
    ResetWorld();
    int32_t images[16];
    for (int i = 0; i < 16; i++) images[i] = 100 + i;
    const int32_t one[1] = {42};
    AddSprites(StageDrawList, 0, 0, 1, DrawItem, 4, 4, images);
    AddSprites(StageDrawList, 500, 500, 2, DrawItem, 1, 1, one);
    const DrawEntry& e = StageDrawList.Entries[0];
    ASSERT_EQ(e.CellCount, 9);
    // Reading order of a 4-wide block: the ninth cell is row 2, column 0.
    EXPECT_EQ(e.SpriteCells[8].Image, 108);
    EXPECT_DOUBLE_EQ(e.SpriteCells[8].X, 0);
    EXPECT_DOUBLE_EQ(e.SpriteCells[8].Y, 64);
    const DrawEntry& next = StageDrawList.Entries[1];
    EXPECT_EQ(next.Layer, 2);
    EXPECT_EQ(next.CellCount, 1);
    EXPECT_EQ(next.SpriteCells[0].Image, 42);

    AddSprites(StageDrawList, 0, 0, 1, DrawItem, -3, 2, images);
    EXPECT_EQ(StageDrawList.Entries[2].CellCount, 0);
}

TEST(WorldDrawList, AFullListDropsTheEntry) {
    ResetWorld();
    const int32_t img[1] = {1};
    for (int i = 0; i < DrawListCapacity; i++)
        AddSprites(StageDrawList, i, 0, 1 + i % 9, DrawBlock, 1, 1, img);
    ASSERT_EQ(StageDrawList.Count, DrawListCapacity);
    const int32_t other[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    AddSprites(StageDrawList, 7, 7, 3, DrawItem, 3, 3, other);
    AddSpritesAlpha(StageDrawList, 7, 7, 3, DrawItem, 50, 3, 3, other);
    EXPECT_EQ(StageDrawList.Count, DrawListCapacity);
    const DrawEntry& last = StageDrawList.Entries[DrawListCapacity - 1];
    EXPECT_EQ(last.Category, DrawBlock);
    EXPECT_EQ(last.CellCount, 1);
    EXPECT_DOUBLE_EQ(last.SpriteCells[0].X, DrawListCapacity - 1);
}

TEST(WorldDrawList, CategoriesOutsideTheTableAndCellsOutsideTheAreaDrawNothing) {
    ResetWorld();
    EXPECT_FALSE(DrawActorTile(0, 0, 0, DrawCategoryCount, 0, 0));
    EXPECT_FALSE(DrawActorTile(0, 0, 0, -1, 0, 0));
    EXPECT_FALSE(DrawActorTile(-600, 0, 0, DrawBlock, 0, 0));
    EXPECT_FALSE(DrawActorTile(0, 960, 0, DrawBlock, 0, 0)); // at the stage's bottom
    // Image numbers beyond a sheet and slots beyond a pool are drawn as nothing, not read.
    EXPECT_TRUE(DrawActorTile(0, 0, 100000, DrawBlock, 0, 0));
    EXPECT_TRUE(DrawActorTile(0, 0, -5, DrawEnemy, 0, 0));
    EXPECT_TRUE(DrawActorTile(0, 0, 0, DrawEnemy, EnemyPoolSize, 0));
    EXPECT_TRUE(DrawActorTile(0, 0, 0, DrawShot, -1, 0));
    EXPECT_TRUE(DrawActorTile(0, 0, 999, DrawSign, 0, 0));
}

namespace {
uint32_t Red = 0xFF0000, Blue = 0x0000FF, Green = 0x00FF00;

class WorldDrawPixels : public ::testing::Test {
  protected:
    int tiles[3] = {-1, -1, -1}; // red, blue, green

    void SetUp() override {
        EnsureHeadlessPlatform();
        MakeColors();
        SetDrawScreen(ScreenBack);
        std::string path = std::string(ORV_FIXTURES) + "/world/tiles.png";
        ASSERT_EQ(LoadDivGraph(path.c_str(), 3, 3, 1, 32, 32, tiles), 0);
        ResetWorld();
        ClearSheetImages();
        SheetImages.Block[0] = tiles[0];
        SheetImages.Block[1] = tiles[1];
        SheetImages.Block[2] = tiles[2];
        StageSheetImages.Block[0] = tiles[2];
        SheetImages.Enemy[0] = tiles[0];
        SheetImages.Char[0][0] = tiles[1];
        StageSheetImages.Enemy[0] = tiles[2];
        SetDrawBlendMode(BlendNone, 0);
        SetDrawBright(255, 255, 255);
        ClearDrawScreen();
        // The read-back must work for the checks to mean anything.
        DrawBox(600, 400, 610, 410, GetColor(1, 2, 3), 1);
        if (PlatformGetPixel(605, 405) != 0x010203) GTEST_SKIP() << "no back-screen read-back";
        ClearDrawScreen();
    }

    static void DrawAllLayers() {
        for (int layer = 1; layer <= DrawLayerCount; layer++) StageDrawList.DrawLayer(layer);
    }
    static void Add(double x, int32_t layer, int32_t image, int32_t category = DrawBlock) {
        const int32_t img[1] = {image};
        AddSprites(StageDrawList, x, 0, layer, category, 1, 1, img);
    }
};
} // namespace

TEST_F(WorldDrawPixels, LayersPaintInIncreasingOrderWhateverTheInsertionOrder) {
    Add(0, 4, 0);   // red on layer 4 first
    Add(0, 2, 1);   // blue on layer 2 after it
    Add(64, 2, 1);  // blue on layer 2 first
    Add(64, 4, 0);  // red on layer 4 after it
    Add(128, 5, 0); // within one layer the later entry is on top
    Add(128, 5, 1);
    Add(192, 0, 0); // layer 0 is never painted
    Add(256, 9, 2);
    Add(256, 1, 0);
    DrawAllLayers();
    EXPECT_EQ(PlatformGetPixel(16, 16), Red);
    EXPECT_EQ(PlatformGetPixel(80, 16), Red);
    EXPECT_EQ(PlatformGetPixel(144, 16), Blue);
    EXPECT_EQ(PlatformGetPixel(208, 16), 0u);
    EXPECT_EQ(PlatformGetPixel(272, 16), Green);

    // One layer alone draws only its own entries.
    ClearDrawScreen();
    StageDrawList.DrawLayer(2);
    EXPECT_EQ(PlatformGetPixel(16, 16), Blue);
    EXPECT_EQ(PlatformGetPixel(144, 16), 0u);
}

TEST_F(WorldDrawPixels, CellsFollowTheCamera) {
    ScrollX = 100;
    ScrollY = 20;
    Add(132, 3, 0); // screen (32, -20): rows 0..11 visible
    DrawAllLayers();
    EXPECT_EQ(PlatformGetPixel(40, 5), Red);
    EXPECT_EQ(PlatformGetPixel(40, 12), 0u);
    EXPECT_EQ(PlatformGetPixel(20, 5), 0u);
}

TEST_F(WorldDrawPixels, StageSheetReplacesTheDefaultButNeverForTheCharacter) {
    Stages[WorldTestStage].FilenameBlock = 0;
    Stages[WorldTestStage].FilenameEnemy = 0;
    Add(0, 4, 0);              // block 0 of the stage's own sheet: green
    Add(64, 4, 0, DrawChar);   // character sheet: always the default one, blue
    Add(128, 4, 0, DrawEnemy); // enemy sheet of the stage: green
    Enemies[0].Dir = 0;
    DrawAllLayers();
    EXPECT_EQ(PlatformGetPixel(16, 16), Green);
    EXPECT_EQ(PlatformGetPixel(80, 16), Blue);
    EXPECT_EQ(PlatformGetPixel(144, 16), Green);
}

TEST_F(WorldDrawPixels, EnemyCellsNeedAFacingOfZeroOrOne) {
    Enemies[3].Dir = 2;
    EXPECT_TRUE(DrawActorTile(0, 0, 0, DrawEnemy, 3, 0));
    EXPECT_EQ(PlatformGetPixel(16, 16), 0u);
    Enemies[3].Dir = 1;
    EXPECT_TRUE(DrawActorTile(0, 0, 0, DrawEnemy, 3, 0));
    EXPECT_EQ(PlatformGetPixel(16, 16), Red);
}

TEST_F(WorldDrawPixels, AlphaBlendsTheCellAndIsSwitchedOffAfterIt) {
    Add(0, 2, 1); // blue
    const int32_t red[1] = {0};
    AddSpritesAlpha(StageDrawList, 0, 0, 3, DrawBlock, 128, 1, 1, red);
    Add(64, 4, 0); // opaque red afterwards: blending must be off again
    Add(64, 2, 1);
    DrawAllLayers();
    uint32_t mixed = PlatformGetPixel(16, 16);
    EXPECT_GT((mixed >> 16) & 0xFF, 80u);
    EXPECT_GT(mixed & 0xFF, 80u);
    EXPECT_EQ(PlatformGetPixel(80, 16), Red);
}

TEST_F(WorldDrawPixels, ActorCellsAreClampedToNine) {
    CMovableObject a{};
    a.DrawCategory = DrawBlock;
    a.CellCount = 1000; // a broken count must not read past the nine cells
    for (int i = 0; i < SpriteCellMax; i++) {
        a.SpriteCells[i].Image = 0;
        a.SpriteCells[i].X = 32.0 * i;
        a.SpriteCells[i].Y = 0;
    }
    DrawActorCells(a, 0);
    EXPECT_EQ(PlatformGetPixel(8 * 32 + 16, 16), Red);
    EXPECT_EQ(PlatformGetPixel(9 * 32 + 16, 16), 0u);
}

TEST_F(WorldDrawPixels, BossBlastShotsTakeTheOwnersPhaseColours) {
    BossInfo savedBoss = Bosses[2];
    Bosses[2].Phases[1].BlastColor1 = GetColor(255, 0, 0);
    Bosses[2].Phases[1].BlastColor2 = GetColor(0, 0, 255);
    InitEnemy(5, -1, -1, 1003); // boss 2
    Enemies[5].Work[1] = 1;     // in its second phase
    InitEnemyShot(4, 1002);
    SetShotOwner(4, 5);
    CMovableObject& shot = EnemyShots[4];
    shot.SpriteCells[0].Image = 10; // the radius

    GameState.FrameCount = 3; // first half of the 32-frame period
    EXPECT_TRUE(DrawActorTile(100, 100, 10, DrawShot, 4, 0));
    EXPECT_EQ(PlatformGetPixel(100, 100), Red);
    EXPECT_EQ(PlatformGetPixel(100, 108), Red);
    EXPECT_EQ(PlatformGetPixel(100, 115), 0u);
    GameState.FrameCount = 20;
    EXPECT_TRUE(DrawActorTile(100, 100, 10, DrawShot, 4, 0));
    EXPECT_EQ(PlatformGetPixel(100, 100), Blue);

    // An owner slot outside the pool or a phase outside the boss's records draws nothing.
    ClearDrawScreen();
    shot.HomeRow = 77;
    EXPECT_TRUE(DrawActorTile(100, 100, 10, DrawShot, 4, 0));
    shot.HomeRow = 5;
    Enemies[5].Work[1] = 9;
    EXPECT_TRUE(DrawActorTile(100, 100, 10, DrawShot, 4, 0));
    EXPECT_EQ(PlatformGetPixel(100, 100), 0u);
    Bosses[2] = savedBoss;
}

// The beam's box in the owner's colours, none at all once it has thinned past nothing; and a
// stranger that took the boss's slot lends the shot no colours.
TEST_F(WorldDrawPixels, BeamBoxesNeedAHeightAndTheirOwnBoss) {
    BossInfo savedBoss = Bosses[0];
    Bosses[0].Phases[0].BlastColor1 = GetColor(255, 0, 0);
    Bosses[0].Phases[0].BlastColor2 = GetColor(255, 0, 0);
    InitEnemy(2, -1, -1, 1001);
    InitEnemyShot(7, 1007);
    SetShotOwner(7, 2);
    CMovableObject& beam = EnemyShots[7];
    beam.SubState = 1;
    beam.SetHitRect(-100, 16, -4, 4);
    GameState.FrameCount = 0;
    EXPECT_TRUE(DrawActorTile(200, 100, 14, DrawShot, 7, 0));
    EXPECT_EQ(PlatformGetPixel(150, 100), Red);

    ClearDrawScreen();
    beam.SetHitRect(-100, 16, 6, -6); // thinned past nothing
    EXPECT_TRUE(DrawActorTile(200, 100, 14, DrawShot, 7, 0));
    EXPECT_EQ(PlatformGetPixel(150, 100), 0u);
    EXPECT_EQ(PlatformGetPixel(150, 96), 0u);

    beam.SetHitRect(-100, 16, -4, 4);
    FreeEnemy(2);
    InitEnemy(2, -1, -1, 1001); // another boss in the same slot
    ClearDrawScreen();
    EXPECT_TRUE(DrawActorTile(200, 100, 14, DrawShot, 7, 0));
    EXPECT_EQ(PlatformGetPixel(150, 100), 0u);
    Bosses[0] = savedBoss;
}
