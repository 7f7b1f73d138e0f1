/*
 * Turns rows of two-character map codes into stage file text, reads that text with the real stage
 * reader by way of a scratch file, then starts and steps the stage as play does. WasDown carries
 * which keys were down from one StageFrame to the next, so PlayStageText, which clears it, must
 * run before the first StageFrame. StageFolderWith writes several such texts into one fresh folder
 * inside the program's temporary folder.
 */
#include "stage_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/game_state.h"
#include "data/keys.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "player_fixture.h"
#include "shell/stage_driver.h"
#include "temp_folder.h"
#include "world/actors.h"

namespace {

bool WasDown[256];

// A cell outside the given rows, or past the end of a short row, reads as "00", as ".." does. For
// the row "10DG", column 1 is "DG", and column 2 (2*2+1 = 5, not below 4) is "00".
std::string CodeAt(const std::vector<std::string>& rows, size_t row, size_t col) {
    if (row >= rows.size() || 2 * col + 1 >= rows[row].size()) return "00";
    std::string code = rows[row].substr(2 * col, 2);
    return code == ".." ? "00" : code;
}

} // namespace

std::string StageText(std::initializer_list<std::string> rowList, const std::string& header) {
    const std::vector<std::string> rows(rowList.begin(), rowList.end());
    size_t widest = 1;
    for (const std::string& r : rows) widest = std::max(widest, r.size() / 2);
    // Rows are measured in codes and rounded up to whole 30-cell screens, with at least one and at
    // most ten screens each way. A 31-code row gives (31+29)/30 = 2 screens across, and cells past
    // the tenth screen are left out.
    const size_t across = std::min<size_t>((widest + 29) / 30, 10);
    const size_t down = std::min<size_t>(std::max<size_t>((rows.size() + 29) / 30, 1), 10);
    std::string text;
    // Blocks run down a column of screens, then on to the next column.
    for (size_t sc = 0; sc < across; ++sc) {
        for (size_t sr = 0; sr < down; ++sr) {
            text += "// screen\n";
            for (size_t r = 0; r < 30; ++r) {
                text += "{";
                for (size_t c = 0; c < 30; ++c) {
                    text += CodeAt(rows, sr * 30 + r, sc * 30 + c);
                    text += c + 1 < 30 ? "," : "},\n";
                }
            }
        }
    }
    text += "<--- MAP DATA END --->\n";
    text += "[MAPCHIP NUM] = " + std::to_string(across) + "\n";
    text += "[MAPSET Y NUM] = " + std::to_string(down) + "\n";
    text += "[TIME MAX] = 0\n";
    text += header;
    return text;
}

std::string Repeat(const char* code, int n) {
    std::string row;
    for (int i = 0; i < n; ++i) row += code;
    return row;
}

std::string Put(std::string row, int col, const std::string& codes) {
    const size_t at = 2 * static_cast<size_t>(col);
    while (row.size() < at + codes.size()) row += "..";
    // Put("10", 3, "DG") pads the row to "10...." and answers "10....DG".
    row.replace(at, codes.size(), codes);
    return row;
}

int ReadStageText(const std::string& text, int stage) {
    // Nothing of an earlier test's stage carries over.
    if (stage >= 0 && stage <= StageCount) Stages[stage] = StageInfo{};
    if (!ProgramTempFolder().Made()) return -1;
    std::string path = ProgramTempFolder().File("stage_XXXXXX");
    // mkstemp fills in the Xs of path in place, so the file written and unlinked below is the one
    // it made.
    const int fd = mkstemp(path.data());
    if (fd < 0) return -1;
    const ssize_t written = write(fd, text.data(), text.size());
    close(fd);
    // A short write skips the reader and answers -1; the scratch file is removed either way.
    const int result = written == static_cast<ssize_t>(text.size()) ? ReadStageFile(path.c_str(), stage) : -1;
    unlink(path.c_str());
    return result;
}

void PlayStageText(const std::string& text, int stage) {
    LoadFixtureCharacter("char_runner.txt");
    ASSERT_EQ(ReadStageText(text, stage), 0);
    GameState = GameStateRecord{};
    GameState.Scene = SceneStage;
    GameState.StageNo = stage;
    ScreenWidth = 640;
    ScreenHeight = 480;
    Player = CPlayer{};
    Player.CharIndex = 0;
    StartStage();
    GameState.Ready = 0;
    // Past the opening frames, so splashes may sound and nothing waits for the start.
    GameState.FrameCount = 100;
    // With both cleared, a key down in the first StageFrame counts as pressed, not held.
    for (bool& d : WasDown) d = false;
    ResetKeyStates();
}

void StageFrame(std::initializer_list<int> down) {
    bool now[256] = {};
    for (int k : down) now[k] = true;
    for (int k = 0; k < 256; ++k) {
        // A key is KeyPressed in its first frame down, KeyHeld after that, and KeyUp in any frame
        // it is not listed.
        KeyStates[k] = now[k] ? (WasDown[k] ? KeyHeld : KeyPressed) : KeyUp;
        WasDown[k] = now[k];
    }
    UpdateStage(GameState.StageNo);
}

void StageFrames(int n, std::initializer_list<int> down) {
    for (int i = 0; i < n; ++i) StageFrame(down);
}

int PlayerBottom() {
    return Player.HitRect().bottom;
}

std::string StageFolderWith(std::initializer_list<std::pair<int, std::string>> stages) {
    // Each folder a fresh one inside the program's, so a stage left out has no file there.
    if (!ProgramTempFolder().Made()) {
        ADD_FAILURE() << "no temporary folder for the map folder";
        return "";
    }
    std::string dir = ProgramTempFolder().File("maps_XXXXXX");
    if (!mkdtemp(dir.data())) {
        ADD_FAILURE() << "cannot make " << dir;
        return "";
    }
    for (const auto& [stage, text] : stages) {
        char name[32];
        StageFileName(stage, name, sizeof name);
        // No separator is added here, because StageFileName gives the name with its leading slash.
        const std::string path = dir + name;
        if (!WriteFileBytes(path, text)) {
            ADD_FAILURE() << "cannot write " << path;
            return "";
        }
    }
    return dir;
}
