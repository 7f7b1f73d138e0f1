// Small stages written in the test as rows of map codes, read through the real stage reader and
// started like a stage from the menu, then played with the whole stage step frame by frame.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

// The text of a stage file: rows of two-character map codes run together ("10" a block, "DG" a
// door, ".." nothing), row 0 first; a row longer than 30 codes goes on into the screens to the
// right, more than 30 rows into the screens below. The header sets the screen counts from the
// rows; `header` adds more lines ("[KEY] = value" each ending in a newline).
std::string StageText(std::initializer_list<std::string> rows, const std::string& header = "");

// A row of n copies of one code ("10" x 30 is a floor across one screen).
std::string Repeat(const char* code, int n);
// The row with `codes` (one or more codes run together) from column col on, the row padded with
// empty cells to reach them.
std::string Put(std::string row, int col, const std::string& codes);

// Writes the text to a scratch file and reads it as stage `stage` with the real reader. The
// answer of the reader (0 read, -1 not).
int ReadStageText(const std::string& text, int stage);

// Character 0 of tests/fixtures/player/char_runner.txt (walk 2, run 6), the stage read, made
// current and started fresh, past the READY countdown and the opening frames.
void PlayStageText(const std::string& text, int stage = 1);

// One whole stage frame (the player, the map scan, the map objects, the enemies, the timers) with
// exactly these keys down; a key is pressed in the first frame it is down.
void StageFrame(std::initializer_list<int> down = {});
void StageFrames(int n, std::initializer_list<int> down = {});

// The player's feet: the bottom of its hit rectangle.
int PlayerBottom();

// A scratch map folder holding the given stage files under their own names ("/1-2.txt" for
// stage 2); stages not listed have no file there. Its path, for GameConfig.DirectoryOfMap. It lies
// in the test program's temporary folder and goes with it; "" (the test failed, saying why) when
// it cannot be made.
std::string StageFolderWith(std::initializer_list<std::pair<int, std::string>> stages);
