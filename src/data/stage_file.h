// The stage files: the map grid and the header of bracket keys that sets up one stage.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "data/game_state.h"

constexpr int StageCount = 40;
constexpr int DokanCount = 4;
constexpr int HitokotoCount = 6;
constexpr int HitokotoLines = 4;
constexpr int IntroCommentLines = 4;
// A time limit read from a file stays within this many seconds either way, so that the timer and
// the time bonus never leave the int range.
constexpr int StageTimeLimit = 99999;

// Where stage pipe n leads: a stage and a cell in it.
struct DokanDestination {
    int32_t Stage = 1;
    int32_t Col = 0;
    int32_t Row = 0;
};

// One signboard message.
struct Hitokoto {
    char Name[TextBytes(64)] = "テスト";
    char Line[HitokotoLines][TextBytes(64)] = {"テスト", "テスト", "テスト", "テスト"};
};

// Texts are UTF-8; each field holds what its Shift-JIS budget (the number inside TextBytes,
// terminator included) allows.
struct StageInfo {
    int32_t TimeMax = 300; // seconds, 0 none
    unsigned int BackgroundColor = 0;
    int32_t Bright = 100;
    int32_t MapchipNum = 6; // screens across
    int32_t MapsetYNum = 1; // screens down
    int32_t StartX = 0;
    int32_t StartY = 0;
    int32_t UseBackgroundImage = 0; // BackgroundMode of the stage drawing
    int32_t FilenameBackground = 0; // picture handle, 0 none
    int32_t ScrollMode = 1;
    int32_t FilenameStageclear = -1;
    DokanDestination DestinationOfDokan[DokanCount];
    int32_t NextStage = 0; // 0: the stage after this one
    int32_t BackgroundMusic = -1;
    int32_t BackgroundMusicVolume = 0; // 0..255
    unsigned int InfoTextColor1 = 0;
    unsigned int InfoTextColor2 = 0;
    int32_t MissiongateBeatenEnemiesNum[2] = {5, 5};
    ::Hitokoto Hitokoto[HitokotoCount];
    // 0 when this stage loaded its own sheet of the kind into StageSheetImages, else -1.
    int32_t FilenameBlock = -1;
    int32_t FilenameEnemy = -1;
    int32_t FilenameEnemy2 = -1;
    int32_t FilenameBoss = -1;
    int32_t FilenameItem = -1;
    int32_t FilenameObject = -1;
    int32_t DrawWater = 2; // 0 not drawn, 1 opaque, 2 translucent
    char StringTime[TextBytes(32)] = "TIME :";
    char StringScore[TextBytes(32)] = "SCORE :";
    char StringHighscore[TextBytes(32)] = "HIGHSCORE :";
    char StringBlockoin[TextBytes(32)] = "Block⇔Coin :";
    int32_t DisplayRedcoins = 0;
    char StringHp[TextBytes(32)] = "HP :";
    int32_t PointHp[2] = {180, 5};
    char StringStagetitle[TextBytes(128)] = "";
    char IntroComment[IntroCommentLines][TextBytes(128)] = {"テスト", "テスト", "テスト", "テスト"};
    int32_t FilenameIntro = -1;
    int32_t BgmIntro = -1;
};

// Indexed by stage number 1..40; record 0 is never a stage.
extern StageInfo Stages[StageCount + 1];
// The record of stage `stage` (Stages[stage]), record 0 for a stage number out of range.
inline StageInfo& StageRecord(int stage) {
    return Stages[(stage < 0 || stage > StageCount) ? 0 : stage];
}
// The stage being played. Inline: the collision tests ask for it in every probe.
inline StageInfo& CurrentStageInfo() {
    return StageRecord(GameState.StageNo);
}

// The common defaults for all 41 records, then the built-in sample stages 1 to 5.
void SetStageDefaults();

// Reads DirectoryOfMap + name ("/1-1.txt") for stage `stage`; the result of ReadStageFile.
int LoadStageFile(const char* name, int stage);
// 0 when the map was placed; -1 when the file cannot be opened (nothing changes), a cell row
// lacks its "{" (the header is applied, the map is not placed) or `stage` is not 1..40.
int ReadStageFile(const char* path, int stage);
// Applies one header line (a writable buffer; splitting changes it) to Stages[stage]. Returns 0.
int ParseStageLine(char* line, int stage);

// Stages come ten to a world: stage 11 is the first of world 2, "2-1".
constexpr int StageWorld(int stage) {
    return (stage - 1) / 10 + 1;
}
constexpr int StageInWorld(int stage) {
    return (stage - 1) % 10 + 1;
}
// The file name of stage n, "/%d-%d.txt" with its world and number ("/2-1.txt" for stage 11).
void StageFileName(int stage, char* out, size_t size);
// The stage a clear of `stage` leads to: its NextStage, or the stage after it; 0 when that lies
// beyond stage 40 (the game then ends as after its last stage).
int StageAfter(int stage);
