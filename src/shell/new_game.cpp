/*
 * Resets lives, coins, score, checkpoint and entry mode for a new run. A beaten high score is kept
 * only when the ended run counts.
 */
#include "data/config_file.h"
#include "data/game_state.h"

void StartNewGame(EndedRun run) {
    if (run == EndedRun::Counts && GameState.Score > GameState.HighScore)
        GameState.HighScore = GameState.Score;
    GameState.Lives = GameConfig.InitialLife;
    GameState.Coins = 0;
    GameState.Score = 0;
    GameState.CheckpointReached = 0;
    GameState.StageEntryMode = EntryFresh;
}
