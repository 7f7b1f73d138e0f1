// A stage file from the input: the map and header read into stage 1's record, then every field
// checked against what the rest of the game relies on.
#include "fuzz_support.h"

#include "data/config_file.h"
#include "data/map_codes.h"
#include "data/stage_file.h"

namespace {

// Each check aborts the run at its first failure, so a finding names only the first field out of
// bounds. The bounds are inclusive, so NextStage may be 0 while a pipe's Stage must be at least 1.
void CheckStage(const StageInfo& s) {
    CheckRange(s.TimeMax, -StageTimeLimit, StageTimeLimit, "TimeMax");
    CheckRange(s.Bright, 0, 100, "Bright");
    CheckRange(s.MapchipNum, 1, MapScreenCols, "MapchipNum");
    CheckRange(s.MapsetYNum, 1, MapScreenRows, "MapsetYNum");
    CheckRange(s.NextStage, 0, StageCount, "NextStage");
    CheckRange(s.DrawWater, 0, 2, "DrawWater");
    CheckRange(s.DisplayRedcoins, 0, 1, "DisplayRedcoins");
    CheckRange(s.BackgroundMusicVolume, 0, 255, "BackgroundMusicVolume");
    for (int v : s.MissiongateBeatenEnemiesNum) CheckRange(v, 1, 0x7fffffff, "MissiongateBeatenEnemiesNum");
    for (const DokanDestination& d : s.DestinationOfDokan) {
        CheckRange(d.Stage, 1, StageCount, "DestinationOfDokan.Stage");
        // A pipe target is a cell, not a screen: the width is the cell count per screen times the
        // screen columns, and the last valid column is that product minus one.
        CheckRange(d.Col, 0, MapScreenCells * MapScreenCols - 1, "DestinationOfDokan.Col");
        CheckRange(d.Row, 0, MapScreenCells * MapScreenRows - 1, "DestinationOfDokan.Row");
    }
    for (int v : s.PointHp) CheckRange(v, -ScreenPointLimit, ScreenPointLimit, "PointHp");
    // Each sheet field holds a load result, 0 or -1, not a file name.
    for (const int32_t loaded : {s.FilenameBlock, s.FilenameEnemy, s.FilenameEnemy2, s.FilenameBoss,
                                 s.FilenameItem, s.FilenameObject})
        CheckRange(loaded, -1, 0, "stage sheet result");
    for (const ::Hitokoto& h : s.Hitokoto) {
        CheckText(h.Name, "Hitokoto.Name");
        for (const auto& line : h.Line) CheckText(line, "Hitokoto.Line");
    }
    CheckText(s.StringTime, "StringTime");
    CheckText(s.StringScore, "StringScore");
    CheckText(s.StringHighscore, "StringHighscore");
    CheckText(s.StringBlockoin, "StringBlockoin");
    CheckText(s.StringHp, "StringHp");
    CheckText(s.StringStagetitle, "StringStagetitle");
    for (const auto& line : s.IntroComment) CheckText(line, "IntroComment");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    // FuzzStart has to run first, because FuzzFile joins the name onto the folder FuzzStart
    // creates; the static keeps the first path for the whole process.
    static const std::string path = FuzzFile("1-1.txt");
    if (!WriteBytes(path, data, size)) return 0;
    // Defaults are restored on every run so that no record from an earlier input reaches this one,
    // and so that the stage 0 and stage 2 values checked below are known.
    SetConfigDefaults();
    SetStageDefaults();
    const int result = ReadStageFile(path.c_str(), 1);
    FUZZ_CHECK(result == 0 || result == -1, "ReadStageFile's result");
    // The record is checked whatever ReadStageFile answered, since a failed read must leave it
    // within bounds too.
    CheckStage(Stages[1]);
    // The neighbours of the record read stay untouched.
    FUZZ_CHECK(Stages[2].TimeMax == 200 && Stages[0].TimeMax == 300, "the other stages");
    return 0;
}
