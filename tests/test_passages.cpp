// Doors, warps and pipes played on small stages: where each passage puts the player, the camera
// after it, the missing partner, and pipes to other stages, also to a stage that cannot be read.
#include <gtest/gtest.h>

#include "stage_fixture.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world/cell_handlers.h"
#include "world/cells.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Builds a ground row of 30 cells per screen, each cell "10", so one screen is 30 columns and 960
// pixels wide; StandOnGround relies on it sitting in row 10.
std::string Ground(int screens = 1) {
    return Repeat("10", 30 * screens);
}

// Runs frames until the player's pipe state is `state`; false when it never comes.
bool FramesUntilPipeState(int state, int limit = 200) {
    // The state is checked before each frame, so a state already reached costs no frame; after
    // `limit` frames the state is checked once more.
    for (int i = 0; i < limit; ++i) {
        if (Player.PipeState == state) return true;
        StageFrame();
    }
    return Player.PipeState == state;
}

void StandOnGround(double x) {
    Player.X = x;
    // Row 10 holds the ground, whose top is 10 * 32 = 320; taking 32 off rests the player's bottom
    // on it, as Y 256 over row 9 later gives a bottom of 288.
    Player.Y = 320 - 32;
    Player.VX = 0;
    Player.VY = 0;
    // Cleared along with the speeds so the next frame starts from a grounded, still player.
    Player.Airborne = 0;
}

// Stage pipe 1 in column 5 of row 9 of a one-screen stage, leading to `destination`.
std::string PipeStage(const std::string& destination, int screens = 1) {
    // The header gives the destination as stage, column, row: "2, 10, 5" lands at X 10 * 32 + 16
    // and Y 5 * 32 in the test below.
    return StageText({"", "", "", "", "", "", "", "", "", Put("PL", 5, "AH"), Ground(screens)},
                     "[DESTINATION OF DOKAN 1] = " + destination + "\n");
}

class StagePipes : public ::testing::Test {
  protected:
    // UseMapFolder overwrites the global map folder, so SetUp keeps a copy and TearDown puts it
    // back; later tests then read stages from where they did before.
    void SetUp() override { std::snprintf(savedDir, sizeof savedDir, "%s", GameConfig.DirectoryOfMap); }
    void TearDown() override {
        std::snprintf(GameConfig.DirectoryOfMap, sizeof GameConfig.DirectoryOfMap, "%s", savedDir);
    }
    void UseMapFolder(const std::string& dir) {
        // An ASSERT in a void helper only returns from the helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(dir.empty());
        std::snprintf(GameConfig.DirectoryOfMap, sizeof GameConfig.DirectoryOfMap, "%s", dir.c_str());
    }
    // Down into the stage pipe until the frame of the trip.
    void GoDownThePipe() {
        StageFrames(3);
        StandOnGround(5 * 32 + 16); // over the pipe's two cells
        // 9 * 32 - 32 = 256 lifts the player onto the pipe's top in row 9 instead of the ground in
        // row 10.
        Player.Y = 9 * 32 - 32;
        StageFrame({KeyArrowDown});
        ASSERT_EQ(Player.PipeState, PipeDownIn);
        // Coming up out of a pipe is the first state after the trip, so callers check the stage
        // and position at that frame.
        ASSERT_TRUE(FramesUntilPipeState(PipeUpOut));
    }
    // Sized like the config field, so the saved path always fits back.
    char savedDir[sizeof GameConfig.DirectoryOfMap] = {};
};

} // namespace

TEST(Passages, UpInFrontOfADoorTakesThePlayerToItsExit) {
    PlayStageText(
        StageText({"", "", "", "", "", "", "", "", "", Put(Put("PL", 5, "DG"), 25, "DH"), Ground()}));
    StageFrames(3);
    // X 170 lies inside the door's cell at column 5, pixels 160 to 191.
    StandOnGround(5 * 32 + 10);
    StageFrame();
    EXPECT_EQ(Player.Control, -1) << "the player's actions wait while it stands at the door";
    StageFrame({KeyArrowUp});
    EXPECT_EQ(Player.X, 25 * 32);
    EXPECT_EQ(Player.Y, 9 * 32);
    EXPECT_EQ(Player.Control, 1);
    // A 30-column stage is 960 pixels wide; centring on the exit at X 800 would scroll past 960 -
    // 640 = 320, so the scroll is held at 320.
    EXPECT_EQ(ScrollX, 960 - 640) << "recentred and held inside the stage";
    // The exit leads nowhere.
    StageFrame();
    // Up is pressed again at the exit cell, which has no partner, and X stays at 800.
    StageFrame({KeyArrowUp});
    EXPECT_EQ(Player.X, 25 * 32);
}

TEST(Passages, AWarpPutsThePlayerBesideItsPartnerOnTheSideItMoves) {
    struct Case {
        const char* name;
        int partnerCol;
        double vx;
        double x;
    };
    // With the partner at column 20 (X 640), leftward motion puts the player one cell left at 608
    // and any other speed one cell right at 672; at the stage edges, column 0 gives 32 and column
    // 29 gives 896, both inside the stage.
    const Case cases[] = {
        {.name = "moving left", .partnerCol = 20, .vx = -2, .x = 19 * 32},
        {.name = "standing", .partnerCol = 20, .vx = 0, .x = 21 * 32},
        {.name = "moving right", .partnerCol = 20, .vx = 2, .x = 21 * 32},
        {.name = "moving left, partner in column 0", .partnerCol = 0, .vx = -2, .x = 32},
        {.name = "moving right, partner in the last column", .partnerCol = 29, .vx = 2, .x = 28 * 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a fresh stage, so no earlier warp leaves the player or the map changed.
        PlayStageText(StageText(
            {"", "", "", "", "", "", "", "", "", Put(Put("PL", 10, "DE"), c.partnerCol, "DE"), Ground()}));
        StageFrames(3);
        StandOnGround(10 * 32);
        Player.VX = c.vx;
        // The handler is called directly for the cell at row 9, column 10, so it sees exactly the
        // VX set just above.
        WarpCell(9, 10, 1082);
        EXPECT_EQ(Player.X, c.x);
        EXPECT_EQ(Player.Y, 9 * 32);
    }
}

TEST(Passages, ADownPipeLeadsOutOfItsPartnerAndWithoutOneBackOut) {
    struct Case {
        const char* name;
        const char* partner;
        double x; // where the player comes out
    };
    const Case cases[] = {
        {.name = "partner", .partner = "-6", .x = 20 * 32 + 16},
        {.name = "no partner", .partner = "..", .x = 5 * 32 + 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStageText(StageText({"", "", "", "", "", "", "", "", "",
                                 Put(Put("PL", 5, "-6"), 20, std::string(c.partner) + c.partner), Ground()}));
        StageFrames(3);
        StandOnGround(5 * 32 + 16);
        Player.Y = 9 * 32 - 32;
        StageFrame({KeyArrowDown});
        ASSERT_EQ(Player.PipeState, PipeDownIn);
        ASSERT_TRUE(FramesUntilPipeState(PipeUpOut));
        EXPECT_EQ(Player.X, c.x);
        ASSERT_TRUE(FramesUntilPipeState(PipeNone));
        StageFrames(5);
        EXPECT_EQ(PlayerBottom(), 9 * 32) << "on top of the pipe it came out of";
        EXPECT_EQ(Player.X, c.x);
    }
}

TEST(Passages, SidePipesTakeAPlayerThatHoldsTheArrowIntoThem) {
    // A two-way pair: 1017 in column 10 (mouth facing left), 1019 in column 20 (facing right).
    const std::string upper = Put(Put("", 10, "AR"), 20, "AT");
    const std::string lower = Put(Put("PL", 10, "AS"), 20, "AU");
    struct Case {
        const char* name;
        double start;
        int key;
        double x; // where the player stands once out
    };
    const Case cases[] = {
        {.name = "right, into 1017", .start = 250, .key = KeyArrowRight, .x = 20 * 32 + 24},
        {.name = "left, into 1019", .start = 700, .key = KeyArrowLeft, .x = 10 * 32 - 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStageText(StageText({"", "", "", "", "", "", "", "", upper, lower, Ground()}));
        StageFrames(3);
        StandOnGround(c.start);
        // The arrow is held for up to 120 frames, enough to walk from the start to the mouth; the
        // loop ends on the first frame the pipe state leaves PipeNone.
        ASSERT_TRUE([&] {
            for (int i = 0; i < 120; ++i) {
                StageFrame({c.key});
                if (Player.PipeState != PipeNone) return true;
            }
            return false;
        }());
        ASSERT_TRUE(FramesUntilPipeState(PipeNone));
        // X is a double, so the exit spots 664 and 296 are compared as doubles.
        EXPECT_DOUBLE_EQ(Player.X, c.x);
    }
}

TEST(Passages, ASingleTapAtASidePipeDoesNotEnterIt) {
    PlayStageText(
        StageText({"", "", "", "", "", "", "", "", Put("", 10, "AR"), Put("PL", 10, "AS"), Ground()}));
    StageFrames(3);
    StandOnGround(10 * 32 - 24); // the right edge at the mouth
    // One frame of the arrow followed by five idle frames does not start an entry; two held frames
    // then do.
    StageFrame({KeyArrowRight});
    StageFrames(5);
    EXPECT_EQ(Player.PipeState, PipeNone);
    StageFrames(2, {KeyArrowRight});
    EXPECT_EQ(Player.PipeState, PipeRightIn);
}

TEST_F(StagePipes, APipeToAnotherStageKeepsThePlayerAndPlacesItAtTheDestination) {
    const std::string second =
        StageText({"", "", "", "", "", "", "", "", "", "PL", Ground()}, "[TIME MAX] = 77\n");
    ASSERT_NO_FATAL_FAILURE(UseMapFolder(StageFolderWith({{2, second}})));
    PlayStageText(PipeStage("2, 10, 5"));
    // Hp and a key count are set before the trip so the checks below show they carry over to the
    // other stage.
    Player.Hp = 7;
    Player.Keys[1] = 2;
    GoDownThePipe();
    EXPECT_EQ(GameState.StageNo, 2);
    EXPECT_EQ(Stages[2].TimeMax, 77);
    // The destination column 10 and row 5 give 10 * 32 + 16 = 336 and 5 * 32 = 160.
    EXPECT_EQ(Player.X, 10 * 32 + 16);
    EXPECT_EQ(Player.Y, 5 * 32);
    EXPECT_EQ(Player.PipeState, PipeUpOut) << "rising out at the destination";
    EXPECT_EQ(Player.Hp, 7);
    EXPECT_EQ(Player.Keys[1], 2);
    EXPECT_EQ(GameState.CheckpointReached, 0);
}

TEST_F(StagePipes, ADestinationCellOutsideTheDestinationStageIsNotUsed) {
    const std::string second = StageText({"", "", "", "", "", "", "", "", "", "PL", Ground()});
    ASSERT_NO_FATAL_FAILURE(UseMapFolder(StageFolderWith({{2, second}})));
    // Column 70 and row 40 lie inside the three-screen source, outside the one-screen destination.
    PlayStageText(StageText({"",        "", "", "",       "", "", "", "", "", Put("PL", 5, "AH"),
                             Ground(3), "", "", "",       "", "", "", "", "", "",
                             "",        "", "", "",       "", "", "", "", "", "",
                             "",        "", "", "",       "", "", "", "", "", "",
                             "",        "", "", Ground(3)},
                            "[DESTINATION OF DOKAN 1] = 2, 70, 40\n"));
    // These check that the header kept column 70 and row 40 as written, so the test reaches the
    // destination check with the large values.
    ASSERT_EQ(Stages[1].DestinationOfDokan[0].Col, 70);
    ASSERT_EQ(Stages[1].DestinationOfDokan[0].Row, 40);
    GoDownThePipe();
    EXPECT_EQ(GameState.StageNo, 2);
    // Only bounds are checked: the player lands somewhere inside the one-screen destination rather
    // than at the cell it names.
    EXPECT_GE(Player.X, 0);
    EXPECT_LT(Player.X, 960);
    EXPECT_LT(Player.Y, 960);
}

TEST_F(StagePipes, APipeToAStageThatCannotBeReadLeavesThePlayerWhereItWas) {
    struct Case {
        const char* name;
        std::string file; // empty: no file at all
    };
    const Case cases[] = {
        {.name = "missing file", .file = ""},
        // The header comes after the map; a map row without its brace fails the whole file.
        {.name = "broken map", .file = "// screen\n10,10,10\n<--- MAP DATA END --->\n[TIME MAX] = 50\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file.empty())
            ASSERT_NO_FATAL_FAILURE(UseMapFolder(StageFolderWith({})));
        else
            ASSERT_NO_FATAL_FAILURE(UseMapFolder(StageFolderWith({{3, c.file}})));
        // A marker value set before the trip, so any overwrite of the destination's record would
        // show.
        Stages[3].TimeMax = 123;
        PlayStageText(PipeStage("3, 10, 5"));
        const int32_t restartX = GameState.RestartX;
        const int32_t restartY = GameState.RestartY;
        // A 31 x 30 snapshot of the map codes from the start of MapCodes, compared byte for byte
        // after the failed trip.
        int32_t map[31][30];
        std::memcpy(map, MapCodes[0][0], sizeof map);
        GoDownThePipe();
        EXPECT_EQ(GameState.StageNo, 1);
        EXPECT_EQ(Stages[3].TimeMax, 123) << "the record of the destination is as it was";
        EXPECT_EQ(std::memcmp(map, MapCodes[0][0], sizeof map), 0) << "the map is as it was";
        EXPECT_EQ(GameState.RestartX, restartX);
        EXPECT_EQ(GameState.RestartY, restartY);
        // The entry mode stays EntryFresh, as the restart point does, because no stage change
        // began.
        EXPECT_EQ(GameState.StageEntryMode, EntryFresh);
        // The pipe acts as blocked: the player rises back out of it.
        ASSERT_TRUE(FramesUntilPipeState(PipeNone));
        StageFrames(5);
        // The player is back over the source pipe at 5 * 32 + 16 = 176, standing on its top at
        // 288.
        EXPECT_EQ(Player.X, 5 * 32 + 16);
        EXPECT_EQ(PlayerBottom(), 9 * 32);
        EXPECT_EQ(GameState.StageNo, 1);
    }
}
