// The stage clear: the clear picture (or a white card), and the way on to the next stage or back to
// the stage select.
#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "shell/scene_machine.h"
#include "shell/scenes.h"
#include "shell/screens/screens.h"
#include "shell/stage_driver.h"

namespace {

// A stage that the set `mask` names joins the stage select's list.
void ListStageIf(const StageSet& mask, int stageNo) {
    if (stageNo < 1 || stageNo > StageCount) return;
    const int flag = stageNo - 1;
    if (!GameConfig.StageMask1.test(flag) && mask.test(flag)) {
        GameConfig.StageMask1.set(flag);
        RecountDisplayedStages();
    }
}

void StopTrack(BgmId id) {
    if (BgmHandles[id] != -1) StopBgm(BgmHandles[id]);
}

// What going on may have started this frame, stopped again when T leads back to the stage select
// in the same frame: only the stage select's music may play then.
struct StartedMusic {
    int Intro = -1;
    bool CharSelect = false;
    bool GameClear = false;
};

StartedMusic GoOn() {
    StartedMusic started;
    GameState.CheckpointReached = 0;
    GameState.StageEntryMode = EntryFresh;
    if (GameState.Score > GameState.HighScore) GameState.HighScore = GameState.Score;
    const int next = NextStageAfter(GameState.StageNo);
    if (next == 0) {
        // Past the last stage of the game: the game is over as after its last stage.
        GameState.Scene = SceneEnding;
        StopTrack(BgmStageClear);
        if (BgmHandles[BgmGameClear] != -1) {
            StopBgm(BgmHandles[BgmGameClear]);
            PlayBgm(BgmHandles[BgmGameClear], PlayBackground);
            started.GameClear = true;
        }
        return started;
    }
    GameState.StageNo = next;
    GameState.Scene = GameConfig.Stageintro != 0 ? SceneStageIntro : SceneCharSelect;
    LoadStageForPlay(next);
    ListStageIf(GameConfig.StageMask2, next);
    StopBgm(BgmHandles[BgmStageClear]);
    if (GameConfig.Stageintro != 0) {
        const int intro = Stages[next].BgmIntro;
        if (intro != -1) {
            PlaySoundMem(intro, PlayLoop, 1);
            started.Intro = intro;
        }
    } else if (BgmHandles[BgmCharSelect] != -1) {
        PlayBgm(BgmHandles[BgmCharSelect], PlayLoop);
        started.CharSelect = true;
    }
    return started;
}

void BackToStageSelect(const StartedMusic& started) {
    StartNewGame(EndedRun::Counts);
    GameState.Scene = SceneStageSelect;
    if (started.Intro != -1) StopSoundMem(started.Intro);
    if (started.CharSelect) StopTrack(BgmCharSelect);
    if (started.GameClear) StopTrack(BgmGameClear);
    StopTrack(BgmStageClear);
    if (BgmHandles[BgmMenu] != -1) PlayBgm(BgmHandles[BgmMenu], PlayLoop);
}

} // namespace

void DrawStageClear() {
    const StageInfo& stage = StageRecord(GameState.StageNo);
    if (stage.FilenameStageclear == -1) {
        DrawBox(0, 0, ScreenWidth, ScreenHeight, ColorWhite, 1);
        const char* text = "STAGE CLEAR!!";
        DrawString((ScreenWidth - GetDrawStringWidth(text, -1)) / 2, 240, text, ColorOrange);
    } else {
        DrawGraph(0, 0, stage.FilenameStageclear, 0);
    }
    const int shadowY = ScreenHeight * 441 / 480;
    const int textY = ScreenHeight * 440 / 480;
    static constexpr struct {
        int Offset;
        const char* Text;
    } Prompts[] = {{-40, "[Enter]で次のステージへ"}, {-20, "[T]でタイトルに戻る"}, {0, "[Esc]で終了"}};
    for (const auto& prompt : Prompts) {
        DrawString(1, shadowY + prompt.Offset, prompt.Text, stage.InfoTextColor1);
        DrawString(0, textY + prompt.Offset, prompt.Text, stage.InfoTextColor2);
    }
}

void UpdateStageClear() {
    StopStageMusic();
    ListStageIf(GameConfig.StageMask3, GameState.StageNo);
    StartedMusic started;
    if (KeyStates[KeyEnter] == KeyHeld || KeyStates[KeyZ] == KeyPressed) started = GoOn();
    if (KeyStates[KeyT] == KeyHeld) BackToStageSelect(started);
}
