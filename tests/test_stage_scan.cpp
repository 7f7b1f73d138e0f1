// The map-chip scan and the map objects: the scan window, lazy spawning and the return of spawned
// cells, a full pool, the item-block bump, creation refusals and the sprite layout.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "world_fixture.h"

#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "shell/stage_driver.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/map_scan.h"

#include <cstring>

namespace {

// Counts the active map objects whose home cell is (row, col). The tests use it to check that a
// chip's cell holds exactly one live object, or none once the object is refused or not yet made.
int ObjectsFromCell(int row, int col) {
    int n = 0;
    for (const CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.HomeRow == row && o.HomeCol == col) ++n;
    return n;
}

// Returns the first active object homed at (row, col), or nullptr. It is used where the test needs
// the object's fields (Kind, State, Age) rather than a count.
const CMovableObject* ObjectFromCell(int row, int col) {
    for (const CMovableObject& o : MapObjects)
        if (o.Active != 0 && o.HomeRow == row && o.HomeCol == col) return &o;
    return nullptr;
}

// The draw-list entry whose first cell lies at (x, y) on the layer, or nullptr.
const DrawEntry* EntryAt(double x, double y, int layer) {
    // The comparison is on the entry's first sprite cell only. Exact double equality works here
    // because cell positions are whole multiples of 32, such as 14 * 32 = 448.
    for (int i = 0; i < StageDrawList.Count; ++i) {
        const DrawEntry& e = StageDrawList.Entries[i];
        if (e.Layer == layer && e.CellCount > 0 && e.SpriteCells[0].X == x && e.SpriteCells[0].Y == y)
            return &e;
    }
    return nullptr;
}

void ClearMap() {
    // Zeroes every chip of every screen, so a case's scan sees only the chip or chips that the
    // case writes afterwards.
    std::memset(MapCodes, 0, sizeof MapCodes);
}

// The fixture game's stage 1 started as from a menu: two screens across, the item block of
// (24, 5) near the start, the one of (24, 50) at the far right, a spring board at (27, 25).
class StageScan : public ::testing::Test {
  protected:
    // The window margins in these tests are measured from W and H, so the screen is fixed at 640
    // by 480 first. Ready is cleared so the scan runs as in play, and FrameCount 100 puts the
    // stage past its first frames.
    void SetUp() override {
        StartGameIn(ORV_FIXTURES "/stage_world");
        ScreenWidth = 640;
        ScreenHeight = 480;
        char name[32];
        StageFileName(1, name, sizeof name);
        // A failed load ends SetUp here, and the test body's expectations then do not run against
        // an empty map.
        ASSERT_EQ(LoadStageFile(name, 1), 0);
        GameState.StageNo = 1;
        Player.CharIndex = 0;
        StartStage();
        GameState.Ready = 0;
        GameState.FrameCount = 100;
    }
    // The view follows the player: 0 near the left end, 1280 near the right end.
    void ScanWithPlayerAt(double x, double scrollX = 0) {
        // Y is row 27 (27 * 32 = 864), the player's start row. Only X decides which end of the
        // stage the view follows.
        Player.X = x;
        Player.Y = 864;
        ScrollX = scrollX;
        ScanMapChips(MapCodes);
    }
};

} // namespace

TEST_F(StageScan, ItemBlockIsMadeWhenItsCellEntersTheWindow) {
    // The view is at 0, so the block at column 5 (x = 160) is inside the window. Column 50 (x =
    // 1600) is far past the right edge, 640 + 96 = 736.
    ScanWithPlayerAt(96);
    EXPECT_EQ(ObjectsFromCell(24, 5), 1);
    EXPECT_EQ(Cells[24][5], CellSolid);
    EXPECT_EQ(ObjectsFromCell(24, 50), 0);
    EXPECT_EQ(Cells[24][50], CellEmpty);
    // With the view at 1280, column 50 lies at sx = 1600 - 1280 = 320, inside the window. Column 5
    // lies at 160 - 1280 = -1120, far outside, yet its block and solid cell remain.
    ScanWithPlayerAt(1700); // the view is now the right end of the stage
    EXPECT_EQ(ObjectsFromCell(24, 50), 1);
    EXPECT_EQ(Cells[24][50], CellSolid);
    EXPECT_EQ(ObjectsFromCell(24, 5), 1) << "an item block lives until the stage starts again";
    EXPECT_EQ(Cells[24][5], CellSolid);
}

TEST_F(StageScan, SpawnedCellReturnsWhenItLeavesTheWindowAndSpawnsNoSecondObject) {
    // The view is the camera at 64, so the spring at column 25 (x = 800) sits exactly on the
    // inclusive right edge. The spring's cell is marked CellSpawned rather than solid.
    ScanWithPlayerAt(800, 64); // the spring's cell lies at sx = 800 - 64 = W + 96
    EXPECT_EQ(Cells[27][25], CellSpawned);
    EXPECT_EQ(ObjectsFromCell(27, 25), 1);
    // The view snaps back to 0 near the left end, so sx = 800 - 0 = 800, which is beyond 736. The
    // cell goes back to CellEmpty.
    ScanWithPlayerAt(96); // sx = 800: outside
    EXPECT_EQ(Cells[27][25], CellEmpty);
    // Re-entering the window marks the cell spawned again, and the count for the cell stays at
    // one.
    ScanWithPlayerAt(800, 64);
    EXPECT_EQ(Cells[27][25], CellSpawned);
    EXPECT_EQ(ObjectsFromCell(27, 25), 1) << "one live object per map cell";
}

TEST_F(StageScan, WindowReachesNinetySixPixelsBesideTheScreen) {
    // One pixel past the right margin: the spring is neither marked nor made.
    ScanWithPlayerAt(800, 63); // sx = W + 97
    EXPECT_EQ(Cells[27][25], CellEmpty);
    EXPECT_EQ(ObjectsFromCell(27, 25), 0);
}

TEST_F(StageScan, WindowEdgesInEveryDirection) {
    // For each case the camera is placed so that the chip lands exactly on a window edge or one
    // pixel beyond it. The margin is 96 pixels sideways and 320 pixels vertically.
    struct Case {
        int row, col;
        int scrollX, scrollY;
        bool spawns;
    };
    // Spring chips on a 2 x 2 screen stage, the player in the middle so that the view is the camera.
    const Case cases[] = {
        {.row = 20, .col = 25, .scrollX = 64, .scrollY = 400, .spawns = true},   // sx = W + 96
        {.row = 20, .col = 25, .scrollX = 63, .scrollY = 400, .spawns = false},  // sx = W + 97
        {.row = 20, .col = 5, .scrollX = 256, .scrollY = 400, .spawns = true},   // sx = -96
        {.row = 20, .col = 5, .scrollX = 257, .scrollY = 400, .spawns = false},  // sx = -97
        {.row = 40, .col = 20, .scrollX = 400, .scrollY = 480, .spawns = true},  // sy = H + 320
        {.row = 40, .col = 20, .scrollX = 400, .scrollY = 479, .spawns = false}, // sy = H + 321
        {.row = 5, .col = 20, .scrollX = 400, .scrollY = 480, .spawns = true},   // sy = -320
        {.row = 5, .col = 20, .scrollX = 400, .scrollY = 481, .spawns = false},  // sy = -321
    };
    // Each case rebuilds a fresh 2 by 2 world and map, so a spring spawned by an earlier case
    // cannot count here.
    for (const Case& c : cases) {
        ResetWorld(2, 2);
        ClearMap();
        // MapCodes is indexed by screen row and column, then by the cell within the screen, 30
        // cells per screen each way. For example, (40, 20) goes to screen [1][0], cell [10][20].
        MapCodes[c.row / 30][c.col / 30][c.row % 30][c.col % 30] = MapSpring;
        // Player (800, 900) is far from every edge of the 1920-pixel-square stage, so the scan
        // view equals ScrollX and ScrollY as set below.
        Player.X = 800;
        Player.Y = 900;
        ScrollX = c.scrollX;
        ScrollY = c.scrollY;
        ScanMapChips(MapCodes);
        EXPECT_EQ(Cells[c.row][c.col] == CellSpawned, c.spawns) << c.row << "," << c.col << " " << c.scrollX;
        EXPECT_EQ(ObjectsFromCell(c.row, c.col), c.spawns ? 1 : 0);
    }
}

// Near the left end the scan view is 0 whatever ScrollX holds, here 500.
TEST_F(StageScan, ViewIsTheStagesLeftEndWhileThePlayerIsNearIt) {
    Player.X = 100;
    Player.Y = 864;
    ScrollX = 500;
    int32_t sx = -1;
    int32_t sy = -1;
    GetScanView(&sx, &sy);
    EXPECT_EQ(sx, 0);
    // During BattleLock the scan view is ScrollX itself, even with the player near the left end.
    GameState.BattleLock = 1;
    GetScanView(&sx, &sy);
    EXPECT_EQ(sx, 500) << "a boss fight scans from the camera";
    GameState.BattleLock = 0;
}

TEST_F(StageScan, FullPoolLeavesTheItemBlockChipUntouched) {
    // Every slot is filled with an object homed at (-1, -1), which matches no map cell, so the
    // scan finds no free slot.
    for (CMovableObject& o : MapObjects) {
        o.Active = 1;
        o.Kind = 107; // a kind without a handler
        o.HomeRow = -1;
        o.HomeCol = -1;
    }
    // With no slot free, the item block's chip leaves its cell empty instead of solid.
    ScanWithPlayerAt(96);
    EXPECT_EQ(Cells[24][5], CellEmpty) << "no solid cell without its block";
    EXPECT_EQ(Cells[26][14], CellEmpty) << "the hidden block is tried again too";
    // Freeing two slots lets the next scan succeed. The test expects slot 7 to take the block at
    // (24, 5) and slot 8 the hidden block at (26, 14).
    MapObjects[7].Active = 0;
    MapObjects[8].Active = 0;
    ScanWithPlayerAt(96);
    EXPECT_EQ(Cells[24][5], CellSolid);
    EXPECT_EQ(MapObjects[7].HomeRow, 24);
    EXPECT_EQ(MapObjects[7].HomeCol, 5);
    // The hidden block's cell becomes CellSpent, not solid, once its object exists.
    EXPECT_EQ(Cells[26][14], CellSpent);
    EXPECT_EQ(MapObjects[8].HomeCol, 14);
}

TEST_F(StageScan, HiddenBlockIsPassableAndInvisibleUntilBumped) {
    ScanWithPlayerAt(96);
    // The cell becomes CellSpent and the object's kind is ObjHiddenCoin. No picture is queued on
    // layer 4 at its cell, so the block stays unseen and passable.
    UpdateMapObjects();
    EXPECT_EQ(Cells[26][14], CellSpent);
    ASSERT_NE(ObjectFromCell(26, 14), nullptr);
    EXPECT_EQ(ObjectFromCell(26, 14)->Kind, ObjHiddenCoin);
    EXPECT_EQ(EntryAt(14 * 32, 26 * 32, 4), nullptr);
}

TEST_F(StageScan, TallPlatformDrawsItsUpperHalfInTheCellAbove) {
    // The camera at 300 and the player at 700 bring the platform at (10, 20) into the window.
    ScanWithPlayerAt(700, 300);
    // The first sprite cell is one row above the chip, at row 9 (y = 288). EntryAt finds it there,
    // not at the chip's own row.
    const DrawEntry* e = EntryAt(20 * 32, 9 * 32, 2);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->CellCount, 2);
    EXPECT_EQ(e->SpriteCells[0].Image, 22);
    EXPECT_EQ(e->SpriteCells[1].Image, 32);
    EXPECT_EQ(e->SpriteCells[1].Y, 10 * 32);
}

TEST_F(StageScan, WaterShowsBehindABlockBesideIt) {
    // The wide block at (26, 40) also fills (26, 41). With water drawing on, each of its two cells
    // gets a layer-1 water picture (image 30) at alpha 180.
    ScanWithPlayerAt(1700);
    for (int col : {40, 41}) {
        const DrawEntry* e = EntryAt(col * 32, 26 * 32, 1);
        ASSERT_NE(e, nullptr) << col;
        EXPECT_EQ(e->SpriteCells[0].Image, 30);
        EXPECT_EQ(e->Alpha, 180);
    }
    // When the stage's DrawWater is 0, the water behind the block is not queued.
    Stages[1].DrawWater = 0;
    ScanWithPlayerAt(1700);
    EXPECT_EQ(EntryAt(40 * 32, 26 * 32, 1), nullptr);
}

TEST(MapChipScan, EachKindOfChipInTheWindow) {
    // Gives the map and draw calls a platform to run on without a window, since this test has no
    // fixture that starts a game.
    EnsureHeadlessPlatform();
    // One chip at (10, 10) scanned once in the view's top-left screen; `water` puts a water chip left
    // of it (1) or above it (2). The chip's one picture is looked for at its cell on `layer` (one
    // cell higher for `raised`); `beside` and `below` are the cells right of and under the chip.
    struct Case {
        // A case names the chip code and the frame number used for animated chips. It also gives
        // the expected cells and the one picture expected at the chip's cell, with layer 0 meaning
        // none.
        int code;
        int frame = 0;
        int water = 0;
        int cell = CellEmpty;
        int beside = CellEmpty;
        int below = CellEmpty;
        int layer = 0;
        int image = 0;
        int raised = 0;
        int waterBehind = 0;
        bool handlerDraws = false; // the item handlers draw their items themselves
    };
    const Case cases[] = {
        {.code = 5, .cell = CellSolid, .layer = 4, .image = 4},
        {.code = 12, .cell = CellSolid, .layer = 7, .image = 11},
        {.code = 17,
         .water = 1,
         .cell = CellSolid,
         .beside = CellSolid,
         .layer = 7,
         .image = 38,
         .waterBehind = 2},
        {.code = 17, .water = 2, .cell = CellSolid, .beside = CellSolid, .layer = 7, .image = 38},
        {.code = 1013,
         .water = 2,
         .cell = CellSolid,
         .below = CellSolid,
         .layer = 7,
         .image = 52,
         .waterBehind = 2},
        {.code = 1013, .water = 1, .cell = CellSolid, .below = CellSolid, .layer = 7, .image = 52},
        {.code = MapCannon,
         .water = 2,
         .cell = CellSolid,
         .below = CellSolid,
         .layer = 5,
         .image = 21,
         .waterBehind = 2},
        {.code = -8,
         .water = 1,
         .cell = CellSolid,
         .beside = CellSolid,
         .layer = 7,
         .image = 46,
         .waterBehind = 2},
        {.code = -2, .cell = CellSlopeDown, .layer = 4, .image = 41},
        {.code = 1006, .cell = CellPlatform, .layer = 2, .image = 22, .raised = 1},
        {.code = MapConveyor, .frame = 9, .cell = CellSolid, .layer = 4, .image = 24},
        {.code = MapConveyor, .frame = 10, .cell = CellSolid, .layer = 4, .image = 34},
        {.code = MapConveyor2, .frame = 31, .cell = CellSolid, .layer = 4, .image = 35},
        {.code = 92, .frame = 15, .cell = CellSpent, .layer = 2, .image = 6},
        {.code = 1083, .frame = 17, .layer = 2, .image = 56}, // a warp keeps its cell
        {.code = 1100, .cell = CellRail2, .layer = 3, .image = 86},
        {.code = 1087, .cell = CellSpent, .layer = 3, .image = 19},
        // A water-spawned enemy's cell is water: the water handler draws its surface there.
        {.code = 40, .cell = CellWaterSpawned, .waterBehind = 1},
        {.code = 44, .cell = CellWaterSpawned, .waterBehind = 1},
        {.code = 45, .cell = CellSpawned},
        {.code = 1040, .cell = CellSpawned},
        {.code = 57, .cell = CellSpawned},
        {.code = 73, .cell = CellItem, .handlerDraws = true},
        {.code = 1142, .cell = CellItem, .handlerDraws = true},
        // A character gate leaves its cell to its handler, which closes it to other characters.
        {.code = 1164, .cell = CellSolid, .handlerDraws = true},
        {.code = 1234, .cell = CellSpent},
        {.code = 78},
    };
    for (const Case& c : cases) {
        // DrawWater 2 on the test stage lets chips queue water pictures behind themselves next to
        // a water chip.
        ResetWorld(2, 2);
        ClearMap();
        Stages[WorldTestStage].DrawWater = 2;
        // Cell (10, 10) of screen [0][0] is at pixel (320, 320). With the player at (320, 320) the
        // scan view is 0, 0, so the chip is well inside the window.
        MapCodes[0][0][10][10] = c.code;
        if (c.water == 1) MapCodes[0][0][10][9] = MapWater;
        if (c.water == 2) MapCodes[0][0][9][10] = MapWater;
        Player.X = 320;
        Player.Y = 320;
        GameState.FrameCount = c.frame;
        ScanMapChips(MapCodes);
        // The three cells show which neighbours a chip claims. For example, wide chips such as 17
        // and -8 also make the cell on their right solid, and tall chips such as 1013 and
        // MapCannon make the one below solid.
        EXPECT_EQ(Cells[10][10], c.cell) << c.code;
        EXPECT_EQ(Cells[10][11], c.beside) << c.code;
        EXPECT_EQ(Cells[11][10], c.below) << c.code;
        int pictures = 0;
        int waterBehind = 0;
        // The water cell draws its own surface; only what the chip queues behind itself counts.
        const double waterX = c.water == 1 ? 9 * 32 : 10 * 32;
        const double waterY = c.water == 2 ? 9 * 32 : 10 * 32;
        // Each queued entry is sorted into water behind the chip or any other picture. Entries at
        // the water chip's own cell are skipped.
        for (int i = 0; i < StageDrawList.Count; ++i) {
            const DrawEntry& entry = StageDrawList.Entries[i];
            const SpriteCell& cell = entry.SpriteCells[0];
            if (c.water != 0 && cell.X == waterX && cell.Y == waterY) continue;
            if (entry.Layer == 1 && cell.Image == 30)
                ++waterBehind;
            else
                ++pictures;
        }
        // Traced from the cases: a wide chip (17) with water on its left gets water behind both of
        // its cells, and with water above it gets none. The tall chip 1013 is the other way round.
        EXPECT_EQ(waterBehind, c.waterBehind) << c.code;
        if (!c.handlerDraws) {
            // Each drawn chip queues exactly one picture of its own, and undrawn ones queue none.
            // Item and gate handlers are exempt because their pictures are their own.
            EXPECT_EQ(pictures, c.layer != 0 ? 1 : 0) << c.code;
        }
        if (c.layer == 0) continue;
        // A raised picture is looked for one cell, 32 pixels, above the chip.
        const DrawEntry* e = EntryAt(320, 320 - 32 * c.raised, c.layer);
        ASSERT_NE(e, nullptr) << c.code;
        EXPECT_EQ(e->SpriteCells[0].Image, c.image) << c.code;
    }
}

TEST_F(StageScan, ItemBlockBumpFromBelowRaisesItOnceAndUsesIt) {
    // The block at (24, 5) sits at pixel (160, 768), and its lower edge is at y = 800.
    ScanWithPlayerAt(96);
    const CMovableObject* block = ObjectFromCell(24, 5);
    ASSERT_NE(block, nullptr);
    Player.Hp = 3;
    Player.X = 160;
    // The player's hit box starts 2 pixels below Y, at 792. It reaches into the 8 pixels under the
    // block while moving up at VY = -2.
    Player.Y = 790; // the head overlaps the strip under the block
    Player.VY = -2;
    UpdateMapObjects();
    // One update registers the bump: State 1, and Age starts at 1.
    EXPECT_EQ(block->State, 1);
    EXPECT_EQ(block->Alive, 1);
    EXPECT_EQ(block->Age, 1);
    // Each iteration rescans the map and then updates the objects, as a frame does, and Age
    // advances by one per update.
    for (int age = 2; age <= 11; ++age) {
        ScanMapChips(MapCodes);
        UpdateMapObjects();
        ASSERT_EQ(block->Age, age);
        if (age >= 5 && age <= 10) {
            // From age 5 to 10 the block is drawn at 768 - 20 + 2 * age. For example, age 5 gives
            // 758, 10 pixels up, and age 10 gives 768, back in place.
            const DrawEntry* e = EntryAt(160, 768 - 20 + 2 * age, 4);
            ASSERT_NE(e, nullptr) << age;
            EXPECT_EQ(e->SpriteCells[0].Image, 20);
        }
    }
    // After the rise the block shows image 30 at its cell.
    const DrawEntry* used = EntryAt(160, 768, 4);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->SpriteCells[0].Image, 30);
    // A second bump finds the block used.
    UpdateMapObjects();
    // A further update with the player still under the block keeps State 1. Age only counts on, to
    // 12.
    EXPECT_EQ(block->State, 1);
    EXPECT_EQ(block->Age, 12);
}

// Traced from the cases: kinds 0 to 32, 100 to 110, 1000 to 1020 and -1 are made, and kinds
// between those ranges are refused. A made object's Active is 2 for kinds below 100, -1 included,
// and 1 otherwise.
TEST(MapObjectCreation, RefusalRules) {
    EnsureHeadlessPlatform();
    ResetWorld();
    struct Case {
        int kind;
        bool made;
    };
    const Case cases[] = {
        {.kind = 0, .made = true},     {.kind = 31, .made = true},   {.kind = 32, .made = true},
        {.kind = 33, .made = false},   {.kind = 99, .made = false},  {.kind = 100, .made = true},
        {.kind = 107, .made = true},   {.kind = 110, .made = true},  {.kind = 111, .made = false},
        {.kind = 999, .made = false},  {.kind = 1000, .made = true}, {.kind = 1020, .made = true},
        {.kind = 1021, .made = false}, {.kind = -1, .made = true}};
    int row = 0;
    for (const Case& c : cases) {
        // Clearing the pool each case makes the slot free, and the row counter gives every case a
        // cell of its own. A refusal can then come only from the kind.
        for (auto& o : MapObjects) o = CMovableObject{};
        EXPECT_EQ(InitMapObject(0, row, 1, c.kind) == 1, c.made) << c.kind;
        EXPECT_EQ(MapObjects[0].Active != 0, c.made) << c.kind;
        if (c.made) {
            EXPECT_EQ(MapObjects[0].Active, c.kind < 100 ? 2 : 1) << c.kind;
        }
        ++row;
    }
}

TEST(MapObjectCreation, OneLiveObjectPerCellAndTheTopOnlyGrows) {
    EnsureHeadlessPlatform();
    ResetWorld();
    ASSERT_EQ(InitMapObject(5, 3, 4, 100), 1);
    // ObjectTop is at least the highest slot in use after creation. Later steps show that it does
    // not fall back when a slot is freed.
    EXPECT_GE(ObjectTop, 5);
    // The position is the cell's corner: column 4 gives 4 * 32 = 128, and row 3 gives 3 * 32 = 96.
    EXPECT_EQ(MapObjects[5].X, 128.0);
    EXPECT_EQ(MapObjects[5].Y, 96.0);
    // A second object for cell (3, 4) is refused while slot 5's object is active, and slot 6 stays
    // untouched.
    EXPECT_EQ(InitMapObject(6, 3, 4, 101), 0) << "the cell's object still lives";
    EXPECT_EQ(MapObjects[6].Active, 0);
    EXPECT_EQ(InitMapObject(5, 3, 5, 101), 0) << "the slot is taken";
    // Objects created with home (-1, -1) are not checked against one another, so two are allowed.
    EXPECT_EQ(InitMapObject(6, -1, -1, 1003), 1);
    EXPECT_EQ(InitMapObject(7, -1, -1, 1003), 1) << "objects made by others share no cell";
    const int top = ObjectTop;
    // Slot 7 is freed and slot 1 is filled, yet ObjectTop keeps its old value.
    MapObjects[7].Active = 0;
    EXPECT_EQ(InitMapObject(1, 9, 9, 100), 1);
    EXPECT_EQ(ObjectTop, top);
    GameState.BossDefeated = 1;
    // While BossDefeated is set, creation is refused.
    EXPECT_EQ(InitMapObject(2, 9, 10, 100), 0);
    GameState.BossDefeated = 0;
    // Slot numbers 200 and -1 are refused.
    EXPECT_EQ(InitMapObject(200, 9, 11, 100), 0);
    EXPECT_EQ(InitMapObject(-1, 9, 11, 100), 0);
}

TEST(MapObjectSprites, CellsFollowTheFacing) {
    CMovableObject a{};
    a.X = 100;
    a.Y = 50;
    // Three cells across, one down: image j sits at X + 32 * j, on the same row.
    SetSpriteCells(a, 7, DrawObject, 3, 1, {20, 21, 22});
    EXPECT_EQ(a.DrawLayer, 7);
    EXPECT_EQ(a.DrawCategory, DrawObject);
    ASSERT_EQ(a.CellCount, 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(a.SpriteCells[j].Image, 20 + j);
        EXPECT_EQ(a.SpriteCells[j].X, 100.0 + 32 * j);
        EXPECT_EQ(a.SpriteCells[j].Y, 50.0);
    }
    // With Dir 1 the row is mirrored, so the images are laid right to left.
    a.Dir = 1;
    SetSpriteCells(a, 4, DrawEnemy, 2, 1, {1, 2});
    // The image 2 sits at X, the image 1 at X + 32.
    for (int k = 0; k < 2; ++k) {
        const SpriteCell& c = a.SpriteCells[k];
        EXPECT_EQ(c.Image == 2, c.X == 100.0) << k;
        EXPECT_EQ(c.Image == 1, c.X == 132.0) << k;
    }
    a.Dir = 0;
    // For this 2 by 2 call the fourth cell is expected 64 pixels right of and below the object's
    // corner.
    SetSpriteCells(a, 4, DrawEnemy2, 2, 2, {1, 2, 3, 4});
    EXPECT_EQ(a.SpriteCells[3].X, 164.0);
    EXPECT_EQ(a.SpriteCells[3].Y, 114.0);
    // Ten cells exceed the nine-cell limit, so CellCount comes out 0 and no cell is laid out.
    SetSpriteCells(a, 4, DrawEnemy, 5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(a.CellCount, 0) << "more than nine cells are not laid out";
}
