// The death flow: the death jump, the dead-state timer, retry or game over, and its overlay.
#include "shell/screens/death_flow.h"

#include "data/config_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/screens/status_display.h"
#include "shell/stage_driver.h"
#include "world/cells.h"

#include <cmath>

namespace {

// The death jump rises 96 pixels: start speed sqrt(2 g 96) with g = 9.8067 / 40.
constexpr double DeathGravity = 0.2451675;
constexpr double DeathJumpSpeedSquared = 47.07216;

// The crushed player sees its cell a little longer before the prompts take effect.
constexpr int PromptDelay = 10;
constexpr int CrushedPromptDelay = 60;
constexpr int GameOverSlideEnd = 300;

void StartMenuMusic() {
    if (BgmHandles[BgmMenu] != -1) PlayBgm(BgmHandles[BgmMenu], PlayLoop);
}

// T: a new game from the stage select.
void BackToStageSelect() {
    StartNewGame(EndedRun::Counts);
    GameState.Scene = SceneStageSelect;
    GameState.GameOverTimer = 0;
}

void UpdateRetryPrompts() {
    CPlayer& p = Player;
    if (GameState.GameOverTimer == PromptDelay) {
        StopSoundMem(SeHandles[SeGameover]);
        PlaySe(SeHandles[SeGameover], PlayBackground);
    }
    const bool ready = (p.DeathCause == 0 && GameState.GameOverTimer >= PromptDelay) ||
                       (p.DeathCause != 0 && GameState.GameOverTimer >= CrushedPromptDelay);
    if (!ready) return;
    if (KeyStates[KeyT] == KeyHeld) {
        BackToStageSelect();
        StopSoundMem(SeHandles[SeGameover]);
        StopStageMusic();
        StartMenuMusic();
    }
    if (KeyStates[KeyEnter] == KeyHeld || KeyStates[KeyZ] == KeyPressed) {
        GameState.Lives--;
        GameState.Scene = SceneCharSelect;
        GameState.GameOverTimer = 0;
        // Without a checkpoint, a stage reached through a pipe starts again at that pipe's exit.
        if (GameState.StageEntryMode > EntryFresh && GameState.CheckpointReached == 0)
            p.PipeState = PipeUpOut;
        if (GameState.Score > GameState.HighScore) GameState.HighScore = GameState.Score;
        StopSoundMem(SeHandles[SeGameover]);
        // T in the same frame has just started the menu music: the character select's own track
        // takes its place, so two tracks never play together.
        StopBgm(BgmHandles[BgmMenu]);
        if (BgmHandles[BgmCharSelect] != -1) PlayBgm(BgmHandles[BgmCharSelect], PlayLoop);
    }
}

void UpdateGameOver() {
    if (GameState.GameOverTimer == PromptDelay && BgmHandles[BgmGameOver] != -1)
        PlayBgm(BgmHandles[BgmGameOver], PlayBackground);
    if (GameState.GameOverTimer < GameOverSlideEnd) {
        // With the dead state's own step the timer runs two a frame while the text slides in.
        GameState.GameOverTimer++;
    } else if (KeyStates[KeyT] == KeyHeld) {
        BackToStageSelect();
        StopBgm(BgmHandles[BgmGameOver]);
        StopStageMusic();
        StartMenuMusic();
    }
}

} // namespace

int DeathJumpStep(int t) {
    return static_cast<int>(t * DeathGravity - std::sqrt(DeathJumpSpeedSquared));
}

int IsPlayerInDeadState() {
    const CPlayer& p = Player;
    if (p.Y >= StagePixelHeight() || p.DeathCause > 0) return 1;
    return (p.Hp <= 0 && p.Y >= ScrollY + ScreenHeight) ? 1 : 0;
}

void UpdatePlayerDeath() {
    CPlayer& p = Player;
    StopStageMusic();
    p.Invincible = 0;
    p.Control = -1;
    if (p.Hp <= 0 && p.Y < ScrollY + ScreenHeight && p.DeathCause == 0) {
        p.Y += DeathJumpStep(p.JumpTime);
        p.JumpTime++;
    }
    if (!IsPlayerInDeadState()) return;
    p.Hp = 0;
    GameState.GameOverTimer++;
    if (GameState.Lives > 0) UpdateRetryPrompts();
    // Also in the frame in which a retry has just used the last life.
    if (GameState.Lives == 0) UpdateGameOver();
}

void DrawStageOverOverlay() {
    if (!IsPlayerInDeadState()) return;
    const int h = ScreenHeight;
    SetDrawBright(255, 255, 255);
    const int timer = GameState.GameOverTimer;
    if (GameState.Lives > 0) {
        DrawHudPrompt(h * 440 / 480 - 40, h * 441 / 480 - 40, "[Enter]で再開");
        DrawHudPrompt(h * 440 / 480 - 20, h * 441 / 480 - 20, "[T]でタイトルに戻る");
        DrawHudPrompt(h * 440 / 480, h * 441 / 480, "[Esc]で終了");
    } else if (GameState.Lives == 0) {
        if (GameConfig.UseGameoverImage == 0) {
            const char* text = GameConfig.StringGameover;
            const int x = (ScreenWidth - HudTextWidth(text, FontInfo)) / 2;
            const int y = timer < GameOverSlideEnd ? timer - 60 : 240;
            DrawStringToHandle(x, y, text, GameConfig.GameoverTextColor, FontInfo);
        } else {
            DrawGraph(0, 0, GameConfig.FilenameGameover, 0);
        }
        if (timer >= GameOverSlideEnd) {
            DrawHudPrompt(h * 440 / 480 - 20, h * 441 / 480 - 20, "[T]でタイトルに戻る");
            DrawHudPrompt(h * 440 / 480, h * 441 / 480, "[Esc]で終了");
        }
    }
    const StageInfo& stage = CurrentStageInfo();
    if (stage.TimeMax != 0 && stage.TimeMax - GameState.FrameCount / 60 + GameState.ExtraTime <= 0) {
        const char* text = "TIME UP!!";
        const int x = (ScreenWidth - HudTextWidth(text, FontInfo)) / 2;
        DrawStringToHandle(x + 2, 202, text, stage.InfoTextColor1, FontInfo);
        DrawStringToHandle(x, 200, text, stage.InfoTextColor2, FontInfo);
    }
}
