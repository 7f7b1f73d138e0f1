/*
 * Lets the headless runner enter a stage without menus and read the game as one text line.
 * EnterStageDirectly checks ranges, then makes the character select's calls in order: stage
 * number, new game, stage and character files, character, stage start, and finally the stage scene
 * marked ready. FormatRunnerState gathers the scene, player, score, enemy and shot counts, and the
 * first live boss's hit points.
 */
#include "shell/runner_support.h"

#include <cstdio>

#include "data/config_file.h"
#include "data/game_state.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "shell/scene_machine.h"
#include "shell/stage_driver.h"

int EnterStageDirectly(int stageNo, int character) {
    // Stages run 1..40 and characters 0..9; out of range nothing changes.
    if (stageNo < 1 || stageNo > 40 || character < 0 || character > 9) return -1;
    GameState.StageNo = stageNo;
    StartNewGame(EndedRun::Counts);
    LoadStageForPlay(stageNo);
    Player.CharIndex = character;
    StartStage();
    GameState.Scene = SceneStage;
    GameState.Ready = 1;
    return 0;
}

namespace {

int PlayerShotsInUse() {
    int n = 0;
    for (const CPlayer::CFireball& s : Player.Shots)
        if (s.Active != 0) ++n;
    return n;
}

// A boss brought to 0 hit points is beaten, even while it still falls or lies stunned.
int FirstLiveBossHp() {
    for (const CEnemy& e : Enemies)
        if (e.Active == 1 && IsBossKind(e.Kind) && e.Hp > 0) return e.Hp;
    return -1;
}

} // namespace

std::string FormatRunnerState() {
    char line[256];
    // Output longer than the 256-byte buffer is cut off by snprintf.
    std::snprintf(line, sizeof line,
                  "scene=%d stage=%d frame=%d x=%.2f y=%.2f hp=%d lives=%d coins=%d score=%d highscore=%d "
                  "enemies=%d eshots=%d shots=%d lock=%d tobeat=%d boss=%d",
                  GameState.Scene, GameState.StageNo, GameState.FrameCount, Player.X, Player.Y,
                  static_cast<int>(Player.Hp), GameState.Lives, GameState.Coins, GameState.Score,
                  GameState.HighScore, EnemiesInUse(), EnemyShotsInUse(), PlayerShotsInUse(),
                  static_cast<int>(GameState.BattleLock), GameState.EnemiesToBeat, FirstLiveBossHp());
    return line;
}
