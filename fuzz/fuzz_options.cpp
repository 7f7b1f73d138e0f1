// The player's options file from the input: read, rewritten with the values read, and the rewrite
// read back. The rewrite must give the same values, keep every line it does not know byte for byte,
// and rewriting its own output must change nothing.
#include "fuzz_support.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "data/config_file.h"
#include "data/data_reader.h"
#include "data/game_state.h"
#include "data/option_file.h"
#include "platform/platform.h"

namespace {

bool SameOptions(const OptionsRecord& a, const OptionsRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckOptions(const OptionsRecord& o) {
    CheckRange(o.VolumeBgm, 0, 100, "VolumeBgm");
    CheckRange(o.VolumeSe, 0, 100, "VolumeSe");
    CheckRange(o.DisplayFps, 0, 1, "DisplayFps");
    CheckRange(o.UseBackgroundMusic, 0, 1, "UseBackgroundMusic");
    for (int mask : o.PadButton) FUZZ_CHECK(PadMaskToButton(mask) != 0, "a pad button is one button");
}

// Lines as the rewrite sees them: up to a line feed, at most 255 characters (a CRLF one).
std::vector<std::string> RawLines(const std::string& raw) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < raw.size()) {
        size_t end = pos, chars = 0;
        while (end < raw.size() && chars < DataLineMax) {
            const bool crlf = raw[end] == '\r' && end + 1 < raw.size() && raw[end + 1] == '\n';
            end += crlf ? 2 : 1;
            ++chars;
            if (crlf || raw[end - 1] == '\n') break;
        }
        lines.emplace_back(raw, pos, end - pos);
        pos = end;
    }
    return lines;
}

bool KnownLine(const std::string& line) {
    static FILE* sink = std::fopen("/dev/null", "wb");
    return FormatOptionLine(line.c_str(), sink) == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("config_option.txt");
    const std::string original(reinterpret_cast<const char*>(data), size);
    if (!WriteBytes(path, original)) return 0;
    const int width = ScreenWidth, height = ScreenHeight;
    SetOptionDefaults();
    FUZZ_CHECK(ReadConfigFile(path.c_str(), 2) == 0, "ReadConfigFile of a file that is there");
    CheckOptions(Options);
    const OptionsRecord read = Options;

    FUZZ_CHECK(SaveOptionFile(path.c_str()) == 0, "the rewrite of a readable file");
    const std::string rewritten = ReadBytes(path);
    FUZZ_CHECK(ReadBytes(path + ".tmp").empty(), "the rewrite leaves no temporary file");
    const std::vector<std::string> before = RawLines(original), after = RawLines(rewritten);
    FUZZ_CHECK(before.size() == after.size(), "the rewrite keeps the number of lines");
    for (size_t i = 0; i < before.size(); ++i) {
        if (!KnownLine(before[i]))
            FUZZ_CHECK(before[i] == after[i], "an unknown line is copied as it was");
        else
            FUZZ_CHECK(KnownLine(after[i]), "a known line stays a known line");
    }

    SetOptionDefaults();
    FUZZ_CHECK(ReadConfigFile(path.c_str(), 2) == 0, "reading the rewrite");
    FUZZ_CHECK(SameOptions(Options, read), "the rewrite reads back the same values");
    FUZZ_CHECK(SaveOptionFile(path.c_str()) == 0, "the rewrite of the rewrite");
    FUZZ_CHECK(ReadBytes(path) == rewritten, "rewriting the rewrite changes nothing");

    // The screen-mode and graphic-mode keys act at once; the next input starts from the same screen.
    Options.ScreenMode = 0;
    if (ScreenWidth != width || ScreenHeight != height) {
        ScreenWidth = width;
        ScreenHeight = height;
        SetGraphMode(width, height, 16, 60);
    }
    return 0;
}
