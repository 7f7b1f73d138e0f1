// The stage intro, the character select, the stage clear with the next-stage rule and the stage
// display sets, and the ending with its new game.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/stage_file.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "player/player.h"
#include "screen_fixture.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"

namespace {

// Each test starts from ScreenFixture with the player on character 0, so a test that expects
// another index shows that a choice was made.
class AfterTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Player.CharIndex = 0;
    }
    // A game in progress, standing in the stage clear of stage.
    void ClearedStage(int stage) {
        // Score 4200 is above HighScore 1000, so a transition that records the best score leaves
        // 4200. Coins, lives 2, a reached checkpoint and a running entry are all non-default, so
        // each reset or kept value can be told apart.
        GameState.Scene = SceneStageClear;
        GameState.StageNo = stage;
        GameState.Score = 4200;
        GameState.HighScore = 1000;
        GameState.Coins = 33;
        GameState.Lives = 2;
        GameState.CheckpointReached = 1;
        GameState.StageEntryMode = EntryRunning;
    }
    // Lives return to the configured initial count, coins, score and checkpoint go back to zero,
    // and the entry is fresh. Each test checks the high score on its own.
    void ExpectNewGame() {
        EXPECT_EQ(GameState.Lives, GameConfig.InitialLife);
        EXPECT_EQ(GameState.Coins, 0);
        EXPECT_EQ(GameState.Score, 0);
        EXPECT_EQ(GameState.CheckpointReached, 0);
        EXPECT_EQ(GameState.StageEntryMode, EntryFresh);
    }
};

// ---- Stage intro ---------------------------------------------------------------------------------------

TEST_F(AfterTest, IntroLeadsToTheCharacterSelectOnEnterOrZ) {
    // In the intro an arrow key does nothing, and Enter or Z opens the character select.
    for (int key : {KeyEnter, KeyZ}) {
        GameState.Scene = SceneStageIntro;
        GameState.StageNo = 3;
        Frame({KeyArrowDown});
        EXPECT_EQ(GameState.Scene, SceneStageIntro);
        Frame({key});
        EXPECT_EQ(GameState.Scene, SceneCharSelect);
        // A frame with no keys releases the key, so the next pass's key counts as a new press.
        Frame();
    }
}

// ---- Character select ------------------------------------------------------------------------------------

class CharSelectTest : public AfterTest {
  protected:
    // Four character files with character 1 not playable, so the rows offer characters 0, 2 and 3.
    // The rows start at y 200.
    void SetUp() override {
        AfterTest::SetUp();
        GameConfig.PlayerCharsNum = 4;
        GameConfig.StagemenuStringPoint = {1000, 200};
        for (int i = 0; i < CharacterCount; ++i) Characters[i].Playable = 1;
        Characters[1].Playable = 0; // offered: 0, 2, 3
        GameState.Scene = SceneCharSelect;
        GameState.StageNo = 2;
    }
};

TEST_F(CharSelectTest, TheFirstFrameMovesTheCursorOntoTheFirstRow) {
    // Before any frame the cursor stands at 1200; the first frame moves it to the row at y 200.
    EXPECT_EQ(CharCursorY, 1200);
    Frame();
    EXPECT_EQ(CharCursorY, 200);
}

// Down presses come before up presses; character is the index the confirmed row gives.
struct CharCase {
    int downs;
    int ups;
    int character;
};

class CharPickTest : public CharSelectTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(CharPickTest, CursorThenConfirm) {
    const CharCase c = GetParam();
    // The empty frame first puts the cursor on row 0, so each press counts from there. For
    // example, one down reaches row 1, which offers character 2 because character 1 is skipped.
    Frame();
    Presses(KeyArrowDown, c.downs);
    Presses(KeyArrowUp, c.ups);
    Frame({KeyZ});
    EXPECT_EQ(Player.CharIndex, c.character);
    EXPECT_EQ(GameState.Scene, SceneStage);
    EXPECT_EQ(GameState.Ready, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, CharPickTest,
                         ::testing::Values(CharCase{.downs = 0, .ups = 0, .character = 0},
                                           CharCase{.downs = 1, .ups = 0, .character = 2},
                                           CharCase{.downs = 2, .ups = 0, .character = 3},
                                           // Down on the last wraps to the first
                                           CharCase{.downs = 3, .ups = 0, .character = 0},
                                           // Up on the first wraps to the last
                                           CharCase{.downs = 0, .ups = 1, .character = 3},
                                           CharCase{.downs = 0, .ups = 2, .character = 2})); // and on upwards

TEST_F(CharSelectTest, TheCursorKeepsItsRowBetweenVisits) {
    // Row 1 picks character 2. On the next visit Enter alone picks character 2 again, so the
    // cursor is not put back on row 0.
    Frame();
    Press(KeyArrowDown);
    Frame({KeyEnter});
    EXPECT_EQ(Player.CharIndex, 2);
    GameState.Scene = SceneCharSelect;
    Frame();
    Frame({KeyEnter});
    EXPECT_EQ(Player.CharIndex, 2);
}

TEST_F(CharSelectTest, WithNoPlayableCharacterTheFirstCharacterIsOffered) {
    // With nothing playable the list holds character 0 alone. Every cursor move stays on that one
    // row, and the stray index 7 is replaced by 0.
    for (int i = 0; i < CharacterCount; ++i) Characters[i].Playable = 0;
    int list[MaxPlayableChars];
    EXPECT_EQ(BuildPlayableList(list), 1);
    EXPECT_EQ(list[0], 0);
    Player.CharIndex = 7;
    Frame();
    Presses(KeyArrowDown, 3);
    Presses(KeyArrowUp, 2);
    Frame({KeyEnter});
    EXPECT_EQ(Player.CharIndex, 0);
    EXPECT_EQ(GameState.Scene, SceneStage);
}

TEST_F(CharSelectTest, NoCharacterFilesNoCharacterOffered) {
    // With no character files the list falls back to character 0 alone.
    GameConfig.PlayerCharsNum = 0;
    int list[MaxPlayableChars];
    EXPECT_EQ(BuildPlayableList(list), 1);
    EXPECT_EQ(list[0], 0);
}

// ---- Stage clear --------------------------------------------------------------------------------------

struct NextCase {
    // stage is the stage just cleared, stageNum is the configured count, stageintro says whether
    // the intro is shown, and scene is the expected next scene.
    int stage;
    int nextStage; // the stage's NextStage
    int stageNum;
    int stageintro;
    int toStage; // 0: the ending
    int scene;
};

class NextStageTest : public AfterTest, public ::testing::WithParamInterface<NextCase> {};

// Z acts in its press frame. Going on clears the checkpoint and makes the entry fresh, raises the
// high score to 4200, and keeps score and lives. The ending loads nothing and keeps StageNo.
// Otherwise the first load names the next stage.
TEST_P(NextStageTest, ZGoesOn) {
    const NextCase c = GetParam();
    GameConfig.StageNum = c.stageNum;
    GameConfig.Stageintro = c.stageintro;
    Stages[c.stage].NextStage = c.nextStage;
    ClearedStage(c.stage);
    Frame({KeyZ});
    EXPECT_EQ(GameState.Scene, c.scene);
    EXPECT_EQ(GameState.CheckpointReached, 0);
    EXPECT_EQ(GameState.StageEntryMode, EntryFresh);
    EXPECT_EQ(GameState.HighScore, 4200);
    EXPECT_EQ(GameState.Score, 4200) << "going on keeps the game";
    EXPECT_EQ(GameState.Lives, 2);
    if (c.toStage == 0) {
        EXPECT_EQ(GameState.StageNo, c.stage);
        EXPECT_TRUE(Loads.empty());
        return;
    }
    EXPECT_EQ(GameState.StageNo, c.toStage);
    ASSERT_FALSE(Loads.empty());
    EXPECT_EQ(Loads[0], "stage " + std::to_string(c.toStage));
}

// A NextStage of 5 jumps from 2 to 5, and a NextStage of 0 goes to the following stage (2 to 3).
// Stageintro 0 skips the intro and goes to the character select. Stage 10 of 10, a NextStage of 12
// past a count of 10, and stage 40 of 40 all end the game.
INSTANTIATE_TEST_SUITE_P(
    Rule, NextStageTest,
    ::testing::Values(
        NextCase{.stage = 2,
                 .nextStage = 5,
                 .stageNum = 10,
                 .stageintro = 1,
                 .toStage = 5,
                 .scene = SceneStageIntro},
        NextCase{.stage = 2,
                 .nextStage = 0,
                 .stageNum = 10,
                 .stageintro = 1,
                 .toStage = 3,
                 .scene = SceneStageIntro},
        NextCase{.stage = 2,
                 .nextStage = 0,
                 .stageNum = 10,
                 .stageintro = 0,
                 .toStage = 3,
                 .scene = SceneCharSelect},
        NextCase{.stage = 9,
                 .nextStage = 0,
                 .stageNum = 10,
                 .stageintro = 1,
                 .toStage = 10,
                 .scene = SceneStageIntro},
        // Past the configured count or the 40 stages: the ending.
        NextCase{
            .stage = 10, .nextStage = 0, .stageNum = 10, .stageintro = 1, .toStage = 0, .scene = SceneEnding},
        NextCase{
            .stage = 3, .nextStage = 12, .stageNum = 10, .stageintro = 1, .toStage = 0, .scene = SceneEnding},
        NextCase{
            .stage = 40, .nextStage = 0, .stageNum = 40, .stageintro = 1, .toStage = 0, .scene = SceneEnding},
        NextCase{.stage = 39,
                 .nextStage = 0,
                 .stageNum = 40,
                 .stageintro = 0,
                 .toStage = 40,
                 .scene = SceneCharSelect}));

TEST_F(AfterTest, EnterLeavesOneFrameAfterItsPressZInTheFrameOfThePress) {
    // Enter needs a second frame before it acts, while Z acts in the frame of its press.
    ClearedStage(2);
    Frame({KeyEnter});
    EXPECT_EQ(GameState.Scene, SceneStageClear);
    Frame({KeyEnter});
    EXPECT_EQ(GameState.Scene, SceneStageIntro);
    EXPECT_EQ(GameState.StageNo, 3);
}

TEST_F(AfterTest, TheClearedAndTheNextStageJoinTheListByTheirSets) {
    // Only stage 1 starts listed (bit 0). Mask 3 lists stage 2 once it is cleared, and mask 2
    // lists stage 3 once it is reached. The recount starts the count at 1. The first clear frame
    // adds stage 2 for a count of 2, a second frame adds nothing, and Z on to stage 3 makes the
    // count 3.
    GameConfig.StageMask1.reset();
    GameConfig.StageMask1.set(0);
    GameConfig.StageMask3.set(1); // stage 2: listed once cleared
    GameConfig.StageMask2.set(2); // stage 3: listed once reached
    RecountDisplayedStages();
    ClearedStage(2);
    Frame();
    EXPECT_TRUE(GameConfig.StageMask1.test(1));
    EXPECT_FALSE(GameConfig.StageMask1.test(2));
    EXPECT_EQ(GameConfig.DisplayedStageCount, 2);
    Frame();
    EXPECT_EQ(GameConfig.DisplayedStageCount, 2) << "counted once";
    Frame({KeyZ});
    EXPECT_TRUE(GameConfig.StageMask1.test(2));
    EXPECT_EQ(GameConfig.DisplayedStageCount, 3);
}

TEST_F(AfterTest, THeldGoesBackToTheStageSelectWithANewGame) {
    // T must be held into a second frame. The result is the stage select with the high score
    // raised to 4200 and a new game.
    ClearedStage(4);
    Frame({KeyT});
    EXPECT_EQ(GameState.Scene, SceneStageClear) << "T acts when held, not in its first frame";
    Frame({KeyT});
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.HighScore, 4200);
    ExpectNewGame();
}

TEST_F(AfterTest, TheHighScoreKeepsTheBestOfTheGames) {
    // A high score of 9000 beats the run's 4200 and stays.
    ClearedStage(4);
    GameState.HighScore = 9000;
    Frame({KeyT});
    Frame({KeyT});
    EXPECT_EQ(GameState.HighScore, 9000);
}

TEST_F(AfterTest, PauseThenTForfeitsTheRunWithoutRaisingTheHighScore) {
    // While paused, T leaves the stage in one frame and clears the pause. The high score stays 100
    // even though the score was 800.
    GameState.Scene = SceneStage;
    GameState.StageNo = 2;
    GameState.Paused = 1;
    GameState.Score = 800;
    GameState.HighScore = 100;
    GameState.Coins = 5;
    Frame({KeyT});
    EXPECT_EQ(GameState.Scene, SceneStageSelect);
    EXPECT_EQ(GameState.HighScore, 100);
    EXPECT_EQ(GameState.Paused, 0);
    ExpectNewGame();
}

// ---- Ending ----------------------------------------------------------------------------------------------

TEST_F(AfterTest, EndingGoesToTheTitleWithANewGame) {
    // In the ending Z does nothing, while Enter or T goes to the title. The score of 5000 becomes
    // the high score and a new game begins.
    for (int key : {KeyEnter, KeyT}) {
        GameState.Scene = SceneEnding;
        GameState.StageNo = 10;
        GameState.Score = 5000;
        GameState.Coins = 9;
        GameState.Lives = 1;
        GameState.CheckpointReached = 1;
        Frame({KeyZ});
        EXPECT_EQ(GameState.Scene, SceneEnding);
        Frame({key});
        EXPECT_EQ(GameState.Scene, SceneTitle);
        EXPECT_EQ(GameState.HighScore, 5000);
        ExpectNewGame();
        Frame();
    }
}

TEST_F(AfterTest, ClearingTheLastStageAndConfirmingTheEndingStartsANewGame) {
    // With a count of 3, Z on stage 3 leads to the ending. The empty frame releases Z so that
    // Enter is a fresh press.
    GameConfig.StageNum = 3;
    ClearedStage(3);
    Frame({KeyZ});
    ASSERT_EQ(GameState.Scene, SceneEnding);
    Frame();
    Frame({KeyEnter});
    EXPECT_EQ(GameState.Scene, SceneTitle);
    EXPECT_EQ(GameState.HighScore, 4200);
    ExpectNewGame();
}

} // namespace
