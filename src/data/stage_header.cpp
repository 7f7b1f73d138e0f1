// The header of a stage file: bracket keys after the map, each applied to the stage's record.
#include <cstdio>
#include <cstring>
#include <string>

#include "data/config_file.h"
#include "data/data_reader.h"
#include "data/map_codes.h"
#include "data/option_file.h"
#include "data/resources.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"

namespace {

// An out-of-range value gets the replacement, not the nearest bound. For example, with low 0, high
// 100 and replacement 100, both 150 and -5 give 100.
int Clamped(int value, int low, int high, int replacement) {
    return value < low || value > high ? replacement : value;
}

// Integer keys with a replacement for values outside their range.
struct IntKey {
    const char* Key;
    // This is a pointer to a member, so ParseStageLine can write to any record through
    // s.*key.Field.
    int32_t StageInfo::*Field;
    int Low, High, Replacement;
};
constexpr int Any = 0x7fffffff;
// Each row keeps the value when it lies within Low..High and otherwise stores Replacement. For
// example, [DRAW WATER] 3 becomes 1, and [NEXT STAGE] -1 becomes 0. The rows whose bounds are -Any
// - 1 and Any span the whole int range, so their values are never replaced.
const IntKey IntKeys[] = {
    {"[USE BACKGROUND IMAGE]", &StageInfo::UseBackgroundImage, -Any - 1, Any, 0},
    {"[BRIGHT]", &StageInfo::Bright, 0, 100, 100},
    {"[SCROLL MODE]", &StageInfo::ScrollMode, -Any - 1, Any, 0},
    {"[NEXT STAGE]", &StageInfo::NextStage, 0, StageCount, 0},
    {"[DRAW WATER]", &StageInfo::DrawWater, 0, 2, 1},
};

// Header strings where "0" stands for an empty text.
bool ReadTextOrEmpty(const char* line, char* out, size_t outSize) {
    std::string raw;
    // If the raw value can't be read, false is returned and out is left as it was.
    if (!ReadRawStringValue(line, &raw)) return false;
    if (raw == "0") {
        out[0] = '\0';
        return true;
    }
    return ReadStringValue(line, out, outSize, outSize / 3) != 0;
}

// "[BACKGROUND MUSIC]" and "[BGM INTRO]": a track that plays stays; otherwise the file is loaded
// anew (the earlier handle is not released). 1 when a new handle came.
bool ReadMusic(const char* line, int32_t* handle) {
    // A handle that is still playing returns false before the line is even read, so the caller's
    // volume change is skipped too.
    if (CheckSoundMem(*handle) == 1) return false;
    std::string raw;
    if (!ReadRawStringValue(line, &raw)) return false;
    *handle = LoadSoundMem(DataPathToUtf8(raw).c_str());
    // A failed load leaves the handle at -1 and returns false.
    return *handle != -1;
}

// A per-stage sheet: its handles go into the stage set; the field keeps whether it loaded.
void ReadStageSheet(const char* line, ImageSheet sheet, int32_t* result) {
    int* handles = StageSheetHandles(sheet);
    // Without a handle set for this sheet, the result field keeps its earlier value.
    if (handles == nullptr) return;
    const SheetLayout& layout = SheetLayouts[sheet];
    *result = ReadPictureSheetValue(line, layout.Cells, layout.Columns, layout.Rows, layout.CellWidth,
                                    layout.CellHeight, handles) == 0
                  ? 0
                  : -1;
}

struct SheetKey {
    const char* Key;
    ImageSheet Sheet;
    int32_t StageInfo::*Field;
};
const SheetKey SheetKeys[] = {
    {"[FILENAME BLOCK]", SheetBlock, &StageInfo::FilenameBlock},
    {"[FILENAME ENEMY]", SheetEnemy, &StageInfo::FilenameEnemy},
    {"[FILENAME ENEMY2]", SheetEnemy2, &StageInfo::FilenameEnemy2},
    {"[FILENAME BOSS]", SheetBoss, &StageInfo::FilenameBoss},
    {"[FILENAME ITEM]", SheetItem, &StageInfo::FilenameItem},
    {"[FILENAME OBJECT]", SheetObject, &StageInfo::FilenameObject},
};

void ReadScreenCount(const char* line, int32_t* count) {
    int value;
    // If the value can't be read, the count keeps its earlier value.
    if (!ReadIntValue(line, &value)) return;
    // For example, a value of 0 becomes 1, and any value above MapScreenCols becomes
    // MapScreenCols.
    if (value > MapScreenCols) value = MapScreenCols;
    // The map placement needs at least one screen each way.
    if (value < 1) value = 1;
    *count = value;
}

// Stage pipe n: stage, column and row, each checked against this stage's size as it stands.
void ReadDokan(const char* line, StageInfo& s, int n) {
    int v[3];
    // With fewer than three numbers, the destination is left unchanged.
    if (ReadListValues(line, v, 3) < 3) return;
    DokanDestination& d = s.DestinationOfDokan[n];
    d.Stage = Clamped(v[0], 1, StageCount, 1);
    // The limit uses MapchipNum as it was read so far, so a [MAPCHIP NUM] line that comes later in
    // the file does not recheck the column. An out-of-range value becomes 1, not the bound.
    d.Col = Clamped(v[1], 0, MapScreenCells * s.MapchipNum - 1, 1);
    d.Row = Clamped(v[2], 0, MapScreenCells * s.MapsetYNum - 1, 1);
}

} // namespace

// Each call handles one header line and tests it against every key. A line that matches no key
// changes nothing. Any stage from 0 through StageCount is accepted.
int ParseStageLine(char* line, int stage) {
    if (stage < 0 || stage > StageCount || line == nullptr) return 0;
    StageInfo& s = Stages[stage];
    int value;

    for (const IntKey& key : IntKeys) {
        // The loop has no break, and the value is only stored when both the key matches and the
        // integer is read.
        if (MatchKey(line, key.Key) && ReadIntValue(line, &value))
            s.*key.Field = Clamped(value, key.Low, key.High, key.Replacement);
    }
    // Unlike Clamped, this snaps to the nearest bound. For example, -2 * StageTimeLimit becomes
    // -StageTimeLimit.
    if (MatchKey(line, "[TIME MAX]") && ReadIntValue(line, &value))
        s.TimeMax = value < -StageTimeLimit  ? -StageTimeLimit
                    : value > StageTimeLimit ? StageTimeLimit
                                             : value;
    if (MatchKey(line, "[FILENAME BACKGROUND]")) ReadPictureValue(line, &s.FilenameBackground);
    if (MatchKey(line, "[BACKGROUND COLOR]")) ReadColorValue(line, &s.BackgroundColor);
    if (MatchKey(line, "[FILENAME STAGECLEAR]")) ReadPictureValue(line, &s.FilenameStageclear);
    if (MatchKey(line, "[MAPCHIP NUM]")) ReadScreenCount(line, &s.MapchipNum);
    for (int n = 0; n < DokanCount; ++n) {
        char key[32];
        // The file's keys count from 1 while the array counts from 0, so "[DESTINATION OF DOKAN
        // 1]" fills entry 0.
        std::snprintf(key, sizeof key, "[DESTINATION OF DOKAN %d]", n + 1);
        if (MatchKey(line, key)) ReadDokan(line, s, n);
    }

    // When this option is not 1, all three music keys are ignored.
    if (Options.UseBackgroundMusic == 1) {
        if (MatchKey(line, "[BACKGROUND MUSIC]") && ReadMusic(line, &s.BackgroundMusic))
            ChangeVolumeSoundMem(30, s.BackgroundMusic);
        if (MatchKey(line, "[BGM INTRO]") && ReadMusic(line, &s.BgmIntro))
            ChangeVolumeSoundMem(MusicVolume(), s.BgmIntro);
        if (MatchKey(line, "[BACKGROUND MUSIC VOLUME]") && ReadIntValue(line, &value)) {
            // The value is kept within 0..255, then scaled by the BGM option as a percent. For
            // example, 200 with VolumeBgm 50 sets the volume to 100, and 300 is stored as 255.
            s.BackgroundMusicVolume = value > 255 ? 255 : value < 0 ? 0 : value;
            if (s.BackgroundMusic != -1)
                ChangeVolumeSoundMem(s.BackgroundMusicVolume * Options.VolumeBgm / 100, s.BackgroundMusic);
        }
    }

    if (MatchKey(line, "[MISSIONGATE 1 BEATEN ENEMIES NUM]") && ReadIntValue(line, &value))
        s.MissiongateBeatenEnemiesNum[0] = value < 1 ? 1 : value;
    if (MatchKey(line, "[MISSIONGATE 2 BEATEN ENEMIES NUM]") && ReadIntValue(line, &value))
        s.MissiongateBeatenEnemiesNum[1] = value < 1 ? 1 : value;
    if (MatchKey(line, "[INFO TEXT COLOR 1]")) ReadColorValue(line, &s.InfoTextColor1);
    if (MatchKey(line, "[INFO TEXT COLOR 2]")) ReadColorValue(line, &s.InfoTextColor2);
    // Checking this nine-character prefix first skips the nested key loops for every other line.
    if (std::strncmp(line, "[HITOKOTO", 9) == 0) {
        for (int n = 0; n < HitokotoCount; ++n) {
            char key[32];
            std::snprintf(key, sizeof key, "[HITOKOTO%d NAME]", n + 1);
            if (MatchKey(line, key)) ReadTextOrEmpty(line, s.Hitokoto[n].Name, sizeof s.Hitokoto[n].Name);
            for (int k = 0; k < HitokotoLines; ++k) {
                std::snprintf(key, sizeof key, "[HITOKOTO%d %d]", n + 1, k + 1);
                if (MatchKey(line, key))
                    ReadTextOrEmpty(line, s.Hitokoto[n].Line[k], sizeof s.Hitokoto[n].Line[k]);
            }
        }
    }
    for (const SheetKey& key : SheetKeys) {
        if (MatchKey(line, key.Key)) ReadStageSheet(line, key.Sheet, &(s.*key.Field));
    }
    if (MatchKey(line, "[STRING TIME]")) ReadStringValue(line, s.StringTime);
    if (MatchKey(line, "[STRING SCORE]")) ReadStringValue(line, s.StringScore);
    if (MatchKey(line, "[STRING BLOCKOIN]")) ReadStringValue(line, s.StringBlockoin);
    if (MatchKey(line, "[MAPSET Y NUM]")) ReadScreenCount(line, &s.MapsetYNum);
    // Any nonzero value is stored as 1.
    if (MatchKey(line, "[DISPLAY REDCOINS]") && ReadIntValue(line, &value)) s.DisplayRedcoins = value != 0;
    if (MatchKey(line, "[STRING HIGHSCORE]")) ReadStringValue(line, s.StringHighscore);
    if (MatchKey(line, "[STRING HP]")) ReadStringValue(line, s.StringHp);
    if (MatchKey(line, "[POINT HP]")) {
        int v[2];
        // Both coordinates must be present; if either is missing, the point is left unchanged.
        if (ReadListValues(line, v, 2) == 2) {
            s.PointHp[0] = ClampScreenPoint(v[0]);
            s.PointHp[1] = ClampScreenPoint(v[1]);
        }
    }
    if (MatchKey(line, "[STRING STAGETITLE]")) {
        std::string raw;
        // A raw "1" copies the menu caption instead of text. Stage 0 and stage 1 both take caption
        // 0.
        if (ReadRawStringValue(line, &raw) && raw == "1") {
            // Stage n's caption in the stage select is caption n - 1.
            const int caption = stage >= 1 ? stage - 1 : 0;
            CopyTextField(s.StringStagetitle, GameConfig.MenuCaption[caption]);
        } else {
            // Any other value is read as text, where "0" empties the title.
            ReadTextOrEmpty(line, s.StringStagetitle, sizeof s.StringStagetitle);
        }
    }
    for (int n = 0; n < IntroCommentLines; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "[INTRO COMMENT %d]", n + 1);
        if (MatchKey(line, key)) ReadTextOrEmpty(line, s.IntroComment[n], sizeof s.IntroComment[n]);
    }
    if (MatchKey(line, "[FILENAME INTRO]")) ReadPictureValue(line, &s.FilenameIntro);
    // The result is always 0, so a key that fails to parse is silently skipped.
    return 0;
}
