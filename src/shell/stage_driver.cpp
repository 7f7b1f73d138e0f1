// Stage start and the stage driver.
#include "shell/stage_driver.h"

#include "data/char_file.h"
#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player.h"
#include "shell/scenes.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/map_scan.h"
#include "world/mission_gates.h"
#include "world/passages.h"
#include "world/water_floors.h"
#include "world/wind.h"

#include <algorithm>

namespace {

constexpr int32_t ReadyFrames = 75;

int32_t ScreensAcross(const StageInfo& s) {
    return std::clamp(s.MapchipNum, 1, MapScreenCols);
}
int32_t ScreensDown(const StageInfo& s) {
    return std::clamp(s.MapsetYNum, 1, MapScreenRows);
}

// Clears the whole cell table. After a death past the checkpoint the checkpoint's own cell and the
// red coins already taken keep their codes; answers how many such red coins there are.
int32_t ClearCellsForStart() {
    const bool checkpoint = GameState.CheckpointReached == 1;
    int32_t redCoins = 0;
    for (int32_t row = 0; row < CellTableRows; ++row) {
        for (int32_t col = 0; col < CellTableCols; ++col) {
            int32_t& v = Cells[row][col];
            if (checkpoint) {
                if (col * CellSize == GameState.RestartX && row * CellSize + CellSize == GameState.RestartY)
                    continue;
                if (GetMapCode(row, col) == MapRedCoin && (v == CellSpent || v == CellWater)) {
                    ++redCoins;
                    continue;
                }
            }
            v = CellEmpty;
        }
    }
    return redCoins;
}

void RunStageStep(int stage) {
    Player.Update();
    ScanMapChips(MapCodes);
    UpdateMapObjects();
    UpdateEnemies();
    UpdateEnemyShots();
    UpdateStageTimers(stage);
}

void UpdatePause() {
    if (PlayedCharacter(Player.CharIndex).ActionMode == ActionModeSelect && KeyStates[KeyC] == KeyPressed) {
        Player.SelectedGear = NextOwnedGear(Player.SelectedGear);
    }
    if (KeyStates[KeyT] == KeyPressed) {
        // The run is abandoned, not ended: its score is forfeited and the high score stays.
        StartNewGame(EndedRun::Forfeited);
        GameState.Scene = SceneStageSelect;
        StopStageMusic();
        StopSoundMem(SeHandles[SeGameover]);
        StopBgm(BgmHandles[BgmGameOver]);
        GameState.Paused = 0;
        GameState.GameOverTimer = 0;
        if (BgmHandles[BgmMenu] != -1) PlayBgm(BgmHandles[BgmMenu], PlayLoop);
    }
    if (KeyStates[KeyS] == KeyPressed) GameState.Paused = 0;
}

} // namespace

void StartStage() {
    StageInfo& stage = CurrentStageInfo();
    GameState.FrameCount = 0;

    const int32_t redCoins = ClearCellsForStart();
    const int32_t screensX = ScreensAcross(stage);
    const int32_t screensY = ScreensDown(stage);
    for (int32_t sr = 0; sr < screensY; ++sr)
        for (int32_t sc = 0; sc < screensX; ++sc)
            for (int32_t r = 0; r < MapScreenCells; ++r)
                for (int32_t c = 0; c < MapScreenCells; ++c) {
                    const int32_t row = sr * MapScreenCells + r;
                    const int32_t col = sc * MapScreenCells + c;
                    const int32_t code = MapCodes[sr][sc][r][c];
                    if (code == MapPlayerStart) {
                        stage.StartX = col * CellSize;
                        stage.StartY = row * CellSize;
                    } else {
                        WriteStartCell(row, col, code);
                    }
                }

    if (GameState.CheckpointReached != 1) {
        if (GameState.StageEntryMode > EntryFresh) {
            // The mouth of the pipe the player came up through.
            const int32_t images[2] = {17, 18};
            AddSprites(StageDrawList, GameState.RestartX - 16, GameState.RestartY, 7, DrawBlock, 2, 1,
                       images);
        } else {
            GameState.RestartX = stage.StartX;
            GameState.RestartY = stage.StartY;
        }
        GameState.RedCoins = 0;
    } else {
        GameState.RedCoins = redCoins;
    }

    GameState.BattleLock = 0;
    GameState.BossDefeated = 0;
    GameState.EnemiesToBeat = 0;
    GameState.ExtraTime = 0;
    if (GameState.StageEntryMode == EntryFresh || Player.Hp <= 0) GameState.BlockCoinTimer = 0;
    // A goal, a stage pipe or a camera glide left pending by the last stage must not act in this one.
    GoalStarTime = 0;
    RedCoinGoalTime = 0;
    PendingPipeStage = 0;

    ResetPlayerForStage(PlayedCharacter(Player.CharIndex), GameState.StageEntryMode);
    ClearActorPools();
    ResetWind();
    ResetConveyors();
    ResetMissionGates();

    if (stage.BackgroundMusic != -1) {
        StopBgm(stage.BackgroundMusic);
        PlayBgm(stage.BackgroundMusic, PlayLoop);
    }

    PlaceCameraAtStart(GameState.RestartX, GameState.RestartY);
}

void UpdateStage(int stage) {
    if (GameState.Paused) {
        UpdatePause();
        return;
    }
    if (GameState.Ready == 1) {
        // Enemies and items stand in place from the first frame, then the world waits for READY.
        if (GameState.FrameCount == 0) {
            RunStageStep(stage);
        } else if (GameState.FrameCount == 1) {
            ScanMapChips(MapCodes);
            UpdateMapObjects();
        }
        if (--GameState.ReadyCountdown <= 0) {
            GameState.Ready = 0;
            GameState.ReadyCountdown = ReadyFrames;
        }
        GameState.FrameCount++;
    } else if (!GameState.BossDefeated) {
        RunStageStep(stage);
        GameState.FrameCount++;
    } else {
        ScanMapChips(MapCodes);
        UpdateCameraReturn();
    }
}

void UpdateStageTimers(int stage) {
    const StageInfo& info = StageRecord(stage);
    if (GameState.Coins >= 100) {
        // "[INITIAL LIFE]" has no upper bound: lives already at the int bound stay there.
        if (GameState.Lives < INT32_MAX) ++GameState.Lives;
        RestartSe(Se1up);
        GameState.Coins -= 100;
    }
    if (info.TimeMax != 0) {
        const int32_t remaining = info.TimeMax - GameState.FrameCount / 60 + GameState.ExtraTime;
        if (remaining <= 0) {
            // The death jump starts from its beginning in the first frame of the time-out.
            if (remaining == 0 && Player.Hp > 0) Player.JumpTime = 0;
            Player.Hp = 0;
        }
    }
    if (GameState.StageEntryMode == EntryPipe) {
        const int32_t to = PendingPipeStage;
        PendingPipeStage = 0;
        // A destination that cannot be read leaves the player in this stage (world/passages).
        if (to == 0 || LoadStageThroughPipe(to)) StartStage();
    }
    UpdateWind();
    if (GameState.BlockCoinTimer > 0) {
        if (--GameState.BlockCoinTimer == 0) RestartSe(SeSwitch);
    }
}
