// Stage records, their built-in values, and the reading of a stage file: the map section first,
// then the header, then the map placed with the screen counts the header left.
#include "data/stage_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/config_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/map_codes.h"
#include "platform/platform.h"

StageInfo Stages[StageCount + 1];

namespace {

constexpr const char* MapEndLine = "<--- MAP DATA END --->\n";
// A file may hold at most 100 blocks of 31 lines; lines past them are not kept.
constexpr int MaxMapBlocks = 100;
constexpr size_t MaxMapLines = MaxMapBlocks * MapBlockRows;

// The map as it is decoded, before it is known that the whole file is sound.
MapCodeGrid PendingMap;

// One two-character map code: letters name codes from 1000, anything else is a small number.
// Bytes 128..255 are not letters (the old reader compared signed chars).
int32_t DecodeMapCode(char first, char second) {
    const signed char a = static_cast<signed char>(first);
    const signed char b = static_cast<signed char>(second);
    if (a >= 'A') return 1000 + 26 * (a - 'A') + (b - 'A');
    const char pair[3] = {first, second, '\0'};
    return std::atoi(pair);
}

// A cell row: the codes start after the first "{" and stand three characters apart. Cells the
// line does not reach are 0. False when the line has no "{".
bool DecodeCellRow(const std::string& line, int32_t (&row)[MapScreenCells]) {
    size_t brace = line.find('{');
    if (brace == std::string::npos) return false;
    size_t end = line.size();
    while (end > brace && (line[end - 1] == '\n' || line[end - 1] == '\r')) --end;
    for (int c = 0; c < MapScreenCells; ++c) {
        size_t at = brace + 3 * c + 1;
        row[c] = at + 1 < end ? DecodeMapCode(line[at], line[at + 1]) : MapNone;
    }
    return true;
}

void ClampScreenCount(int32_t& count) {
    if (count > MapScreenCols) count = MapScreenCols;
    if (count < 1) count = 1;
}

// Blocks run down a column of screens first, then on to the next column. Blocks beyond the tenth
// screen column have no place and are not looked at; the others must have a "{" on every cell
// row, even when they lie right of the stage and are not used.
int PlaceMap(const std::vector<std::string>& lines, int screensDown, int screensAcross) {
    std::memset(PendingMap, 0, sizeof PendingMap);
    size_t blocks = (lines.size() + MapBlockRows - 1) / MapBlockRows;
    for (size_t n = 0; n < blocks; ++n) {
        size_t screenRow = n % screensDown;
        size_t screenCol = n / screensDown;
        if (screenCol >= static_cast<size_t>(MapScreenCols)) break;
        for (int r = 0; r < MapScreenCells; ++r) {
            size_t at = n * MapBlockRows + 1 + r;
            if (at >= lines.size()) break;
            int32_t row[MapScreenCells];
            if (!DecodeCellRow(lines[at], row)) return -1;
            std::memcpy(PendingMap[screenRow][screenCol][r], row, sizeof row);
        }
    }
    for (int sr = 0; sr < screensDown; ++sr)
        for (int sc = 0; sc < screensAcross; ++sc)
            for (int r = 0; r < MapScreenCells; ++r)
                std::memcpy(MapCodes[sr][sc][r], PendingMap[sr][sc][r], sizeof MapCodes[sr][sc][r]);
    return 0;
}

// The built-in sample stages, over the common defaults.
struct SampleStage {
    int TimeMax;
    int MapchipNum;
    int StartX, StartY;
};
constexpr SampleStage SampleStages[] = {
    {200, 6, 64, 896}, {200, 6, 32, 512}, {200, 7, 5920, 416}, {200, 4, 1600, 224}, {300, 6, 64, 832},
};

} // namespace

void StageFileName(int stage, char* out, size_t size) {
    std::snprintf(out, size, "/%d-%d.txt", StageWorld(stage), StageInWorld(stage));
}

void SetStageDefaults() {
    for (int n = 0; n <= StageCount; ++n) {
        StageInfo& s = Stages[n];
        s = StageInfo{};
        s.BackgroundColor = ColorBlack;
        s.InfoTextColor1 = ColorBlack;
        s.InfoTextColor2 = ColorWhite;
        std::snprintf(s.StringStagetitle, sizeof s.StringStagetitle, "%d-%d", StageWorld(n), StageInWorld(n));
    }
    for (int n = 1; n <= 5; ++n) {
        const SampleStage& sample = SampleStages[n - 1];
        Stages[n].TimeMax = sample.TimeMax;
        Stages[n].MapchipNum = sample.MapchipNum;
        Stages[n].StartX = sample.StartX;
        Stages[n].StartY = sample.StartY;
    }
    Stages[1].BackgroundColor = ColorCyan;
    Stages[2].BackgroundColor = ColorBlack;
    Stages[3].BackgroundColor = ColorCyan;
    Stages[4].BackgroundColor = ColorBlack;
    Stages[5].BackgroundColor = GetColor(73, 220, 0);
    Stages[1].DestinationOfDokan[0].Col = 10;
    Stages[1].DestinationOfDokan[0].Row = 20;
}

int LoadStageFile(const char* name, int stage) {
    char path[256];
    int length = std::snprintf(path, sizeof path, "%s%s", GameConfig.DirectoryOfMap, name);
    if (length < 0 || length >= static_cast<int>(sizeof path)) return -1;
    return ReadStageFile(path, stage);
}

int ReadStageFile(const char* path, int stage) {
    if (stage < 1 || stage > StageCount) return -1;
    std::vector<std::string> pieces;
    if (!ReadDataPieces(path, pieces)) return -1;

    std::vector<std::string> mapLines;
    size_t at = 0;
    bool ended = false;
    for (; at < pieces.size(); ++at) {
        if (pieces[at] == MapEndLine) {
            ended = true;
            ++at;
            break;
        }
        if (mapLines.size() < MaxMapLines) mapLines.push_back(pieces[at]);
    }
    if (ended) {
        for (; at < pieces.size(); ++at) {
            if (pieces[at].empty() || pieces[at][0] != '[') continue;
            char line[DataLineMax + 1];
            std::snprintf(line, sizeof line, "%s", pieces[at].c_str());
            ParseStageLine(line, stage);
        }
    }
    StageInfo& s = Stages[stage];
    ClampScreenCount(s.MapsetYNum);
    ClampScreenCount(s.MapchipNum);
    return PlaceMap(mapLines, s.MapsetYNum, s.MapchipNum);
}

int StageAfter(int stage) {
    if (stage < 1 || stage > StageCount) return 0;
    int next = Stages[stage].NextStage != 0 ? Stages[stage].NextStage : stage + 1;
    return next >= 1 && next <= StageCount ? next : 0;
}
