// The global game-progress values every part of the game reads, and the scene vocabulary.
#pragma once

#include <cstdint>

enum Scene : int32_t {
    SceneTitle = 0,
    SceneStageSelect = 1,
    SceneFieldMap = 2,
    SceneStageIntro = 3,
    SceneCharSelect = 4,
    SceneStage = 5,
    SceneStageClear = 6,
    SceneEnding = 7,
};

enum StageEntryMode : int32_t {
    EntryFresh = 0,
    EntryRunning = 1,
    EntryPipe = 2,
};

struct GameStateRecord {
    int32_t Scene = SceneTitle;
    int32_t StageNo = 0;
    int32_t Score = 0;
    int32_t HighScore = 0;
    int32_t Lives = 5;
    int32_t Coins = 0;
    int32_t RedCoins = 0;
    int32_t ExtraTime = 0;
    int32_t BlockCoinTimer = 0;
    int32_t FrameCount = 0;
    uint8_t Ready = 0;
    int32_t ReadyCountdown = 75;
    uint8_t CheckpointReached = 0;
    uint8_t BattleLock = 0;
    uint8_t BossDefeated = 0;
    uint8_t Paused = 0;
    uint8_t Darkness = 0;
    uint8_t QuitRequested = 0;
    int32_t EnemiesToBeat = 0;
    int32_t StageEntryMode = EntryFresh;
    int32_t RestartX = 0;
    int32_t RestartY = 0;
    int32_t GameOverTimer = 0;
};

extern GameStateRecord GameState;

// Points onto the score. The score stops at the int bounds instead of wrapping: a bonus made of
// values from a stage file must not turn a long run's score negative.
inline void AddScore(int64_t points) {
    const int64_t sum = int64_t(GameState.Score) + points;
    GameState.Score = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

// World position of the screen's top-left corner, and the game screen's size.
extern double ScrollX;
extern double ScrollY;
extern int ScreenWidth;
extern int ScreenHeight;

// What becomes of the score of the run a new game ends: a run that ended (a stage clear, the
// ending, a death) counts towards the high score; one abandoned from the pause or the menu's Reset
// is forfeited and leaves the high score as it was.
enum class EndedRun : uint8_t { Counts, Forfeited };

// A new game: lives from the configuration, coins and score cleared, checkpoint and entry mode
// back to a fresh start. Every path back to the title or the stage select calls it.
void StartNewGame(EndedRun run);
