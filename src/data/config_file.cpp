/*
 * Fills the global GameConfig record from "config.txt". ReadConfigFile picks a line parser by
 * type, and ParseConfigLine tests each bracket-keyed line against every key in turn, handing it to
 * a small reader that checks the value or leaves the field untouched. Picture keys free the handle
 * they replace and load the new file at once. The stage lists live in StageMask1..3, and the code
 * recounts DisplayedStageCount after each change to StageMask1 or StageNum. SetConfigDefaults
 * rebuilds the whole record and needs the colours made first.
 */
#include "data/config_file.h"

#include "data/defaults.h"
#include "data/option_file.h"
#include "data/sound_table.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>

namespace {

// The record's sheet cells start at 0, so they are set to -1 (no picture) here. Captions become
// "NEW GAME" and "CONTINUE1".."CONTINUE40". Colours are left at 0, and SetConfigDefaults assigns
// them.
GameConfigRecord MakeInitialConfig() {
    GameConfigRecord config;
    for (int& h : config.FilenameMenuptn) h = -1;
    for (int& h : config.FilenameStagemenuptn) h = -1;
    std::snprintf(config.MenuCaption[0], sizeof config.MenuCaption[0], "NEW GAME");
    for (int n = 1; n < MenuCaptionCount; ++n)
        std::snprintf(config.MenuCaption[n], sizeof config.MenuCaption[n], "CONTINUE%d", n);
    return config;
}

// A picture key loads a new handle over the old one; our platform keeps handles alive across a
// screen switch, so the old picture is let go instead of piling up with every re-read.
void ReplacePicture(const char* line, int* handle) {
    // ReadPictureValue answers 0 when the line has no quoted path, and then the old handle is
    // kept. A failed load still frees the old picture and stores -1.
    int loaded = -1;
    if (ReadPictureValue(line, &loaded) == 0) return;
    if (*handle >= 0) DeleteGraph(*handle);
    *handle = loaded;
}

// Cells are cut at the size passed in, so the size key must come earlier in the file than the
// sheet key. With a size of 0, the stage menu's default, the old handles are freed and every
// handle becomes -1.
void ReplaceSheet(const char* line, int count, int columns, int rows, IntPair cell, int* handles) {
    std::string path;
    if (ReadRawStringValue(line, &path) == 0) return;
    for (int i = 0; i < count; ++i)
        if (handles[i] >= 0) DeleteGraph(handles[i]);
    LoadSheetChecked(DataPathToUtf8(path).c_str(), count, columns, rows, cell.X, cell.Y, handles);
}

// ReadStringValue has already turned the text into UTF-8, so replacing each "\" byte cannot split
// a double-byte character.
template <size_t N> void ReadPathField(const char* line, char (&field)[N]) {
    if (ReadStringValue(line, field) == 0) return;
    for (char& c : field)
        if (c == '\\') c = '/';
}

// Points and sizes on the screen: the menus step rows by them, so they stay within a few screens.
void ReadPair(const char* line, IntPair* pair) {
    int v[2];
    // With fewer than two numbers both coordinates keep their values. For example, "= 5000, -10"
    // stores X 4096 and Y -10.
    if (ReadListValues(line, v, 2) < 2) return;
    pair->X = ClampScreenPoint(v[0]);
    pair->Y = ClampScreenPoint(v[1]);
}

// Integer keys with their rule at read: a value outside lo..hi becomes fallback.
void ReadRanged(const char* line, int32_t* field, int lo, int hi, int fallback) {
    // For example, [MENU DISPLAY TYPE] = 7 lies outside 0..3 and stores 0. Text with no digits
    // parses as 0 and is range-checked like any number.
    int v;
    if (ReadIntValue(line, &v) == 0) return;
    *field = (v < lo || v > hi) ? fallback : v;
}

void ReadFlag(const char* line, int32_t* field) {
    int v;
    // Any nonzero number, a negative one included, stores 1.
    if (ReadIntValue(line, &v) == 0) return;
    *field = v != 0 ? 1 : 0;
}

void ReadAtLeastOne(const char* line, int32_t* field) {
    int v;
    // For example, [INITIAL LIFE] = 0 or -3 stores 1.
    if (ReadIntValue(line, &v) == 0) return;
    *field = v < 1 ? 1 : v;
}

// One of the four stage-list keys: block 0..3 covers stages 10 b + 1 .. 10 b + 10.
void ReadDisplayStages(const char* line, int block) {
    GameConfigRecord& c = GameConfig;
    // Only the first block clears StageMask1, StageMask2 and the count, so blocks 2..4 add to what
    // the first wrote. A value of 1, 2 or 3 marks stage k + 1 in that mask, and any other value
    // leaves it alone.
    if (block == 0) {
        c.StageMask1.reset();
        c.StageMask2.reset();
        c.DisplayedStageCount = 0;
    }
    int values[10];
    int found = ReadListValues(line, values, 10);
    // For example, with StageNum 12, "[DISPLAY STAGES 2] = 1,0,2" marks stage 11 in StageMask1,
    // leaves stage 12 unmarked and stops at k = 12.
    for (int i = 0; i < 10; ++i) {
        int k = block * 10 + i;
        if (k >= c.StageNum || k >= StageCount) break;
        if (i >= found) break;
        switch (values[i]) {
        case 1: c.StageMask1.set(size_t(k)); break;
        case 2: c.StageMask2.set(size_t(k)); break;
        case 3: c.StageMask3.set(size_t(k)); break;
        default: break;
        }
    }
    if (c.StageMask1.none()) c.StageMask1.set(0); // stage 1 is always listed
    RecountDisplayedStages();
}

} // namespace

// Built before any colour exists, so the colour fields hold 0 until SetConfigDefaults runs.
GameConfigRecord GameConfig = MakeInitialConfig();

void SetConfigDefaults() {
    // Overwrites every field, picture handles included, with the initial values.
    GameConfig = MakeInitialConfig();
    GameConfigRecord& c = GameConfig;
    c.TitleTextColor = ColorYellow;
    c.MenuTextColor = ColorWhite;
    c.MenuBoxColor = ColorOrange;
    c.CharselectTextColor = ColorOrange;
    c.StagemenuTextColor = ColorWhite;
    c.StagemenuBoxColor = ColorOrange;
    c.GameoverTextColor = ColorRed;
    c.StageMask1.reset();
    // Lists stages 1..StageNum, where StageNum is at its record default of 10.
    for (int k = 0; k < c.StageNum; ++k) c.StageMask1.set(size_t(k));
    RecountDisplayedStages();
}

void RecountDisplayedStages() {
    int count = 0;
    // Also bounded by StageCount, so test never reaches past the bitset even when StageNum is
    // larger.
    for (int k = 0; k < GameConfig.StageNum && k < StageCount; ++k)
        if (GameConfig.StageMask1.test(size_t(k))) ++count;
    GameConfig.DisplayedStageCount = count;
}

// Stage is 1-based while bit k stands for stage k + 1. Zero, negative numbers and stages beyond
// StageNum answer false.
bool StageListed(int stage) {
    return stage >= 1 && stage <= GameConfig.StageNum && stage <= StageCount &&
           GameConfig.StageMask1.test(size_t(stage - 1));
}

int ReadConfigFile(const char* path, int type) {
    // An unknown type leaves parser null. ReadDataFile still reads the file and answers 0, but no
    // line is parsed.
    DataLineParser parser = nullptr;
    switch (type) {
    case 0: parser = ParseConfigLine; break;
    case 1: parser = ParseSoundConfigLine; break;
    case 2: parser = ParseOptionLine; break;
    default: break;
    }
    return ReadDataFile(path, parser);
}

int ParseConfigLine(char* line) {
    GameConfigRecord& c = GameConfig;
    // The keys are tested one after another without else, each compared over its own length, so a
    // line goes on being tested after a match.
    if (MatchKey(line, "[STAGE NUM]")) {
        ReadRanged(line, &c.StageNum, 1, StageCount, 6);
        // Bits listed above a new StageNum stay set but stop counting. For example, StageNum 5
        // with stages 1..10 listed gives a count of 5. A value outside 1..StageCount stores 6.
        RecountDisplayedStages();
    }
    if (MatchKey(line, "[DISPLAY STAGES]")) ReadDisplayStages(line, 0);
    if (MatchKey(line, "[DISPLAY STAGES 2]")) ReadDisplayStages(line, 1);
    if (MatchKey(line, "[DISPLAY STAGES 3]")) ReadDisplayStages(line, 2);
    if (MatchKey(line, "[DISPLAY STAGES 4]")) ReadDisplayStages(line, 3);
    if (MatchKey(line, "[FILENAME TITLE]")) ReplacePicture(line, &c.FilenameTitle);
    if (MatchKey(line, "[FILENAME ENDING]")) ReplacePicture(line, &c.FilenameEnding);
    if (MatchKey(line, "[INITIAL LIFE]")) ReadAtLeastOne(line, &c.InitialLife);
    if (MatchKey(line, "[STRING NEWGAME]")) ReadStringValue(line, c.MenuCaption[0]);
    for (int n = 1; n < MenuCaptionCount; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "[STRING CONTINUE%d]", n);
        // Compared over the length of "[STRING CONTINUE1]": two-digit keys lose their "]".
        if (MatchKeyN(line, key, 18)) ReadStringValue(line, c.MenuCaption[n]);
    }
    if (MatchKey(line, "[STRING LOGOUT]")) ReadStringValue(line, c.StringLogout);
    if (MatchKey(line, "[STRING TITLE]")) ReadStringValue(line, c.StringTitle);
    if (MatchKey(line, "[DIRECTORY OF MAP]")) ReadPathField(line, c.DirectoryOfMap);
    if (MatchKey(line, "[DIRECTORY OF CHARS]")) ReadPathField(line, c.DirectoryOfChars);
    if (MatchKey(line, "[DIRECTORY OF IMAGE]")) ReadPathField(line, c.DirectoryOfImage);
    if (MatchKey(line, "[REVIVAL OF ENEMY]")) ReadFlag(line, &c.RevivalOfEnemy);
    if (MatchKey(line, "[FILENAME MENUBG]")) ReplacePicture(line, &c.FilenameMenubg);
    if (MatchKey(line, "[MENU DISPLAY TYPE]")) ReadRanged(line, &c.MenuDisplayType, 0, 3, 0);
    if (MatchKey(line, "[MENU TEXT COLOR]")) ReadColorValue(line, &c.MenuTextColor);
    if (MatchKey(line, "[MENU BOX COLOR]")) ReadColorValue(line, &c.MenuBoxColor);
    if (MatchKey(line, "[MENU STRING SIZE]")) ReadPair(line, &c.MenuStringSize);
    // 84 cells, two per row over 42 rows, each the size of MenuStringSize as read so far.
    if (MatchKey(line, "[FILENAME MENUPTN]"))
        ReplaceSheet(line, MenuPatternCells, 2, 42, c.MenuStringSize, c.FilenameMenuptn);
    if (MatchKey(line, "[STRING STAGEMENU]")) ReadStringValue(line, c.StringStagemenu);
    if (MatchKey(line, "[FILENAME STAGEMENUBG]")) ReplacePicture(line, &c.FilenameStagemenubg);
    if (MatchKey(line, "[STAGEMENU TEXT COLOR]")) ReadColorValue(line, &c.StagemenuTextColor);
    if (MatchKey(line, "[STAGEMENU BOX COLOR]")) ReadColorValue(line, &c.StagemenuBoxColor);
    if (MatchKey(line, "[DISPLAY VERSION]")) ReadFlag(line, &c.DisplayVersion);
    if (MatchKey(line, "[STRING MAINWINDOW]")) ReadStringValue(line, c.StringMainwindow);
    if (MatchKey(line, "[CHARSELECT TEXT COLOR]")) ReadColorValue(line, &c.CharselectTextColor);
    if (MatchKey(line, "[TITLE TEXT COLOR]")) ReadColorValue(line, &c.TitleTextColor);
    if (MatchKey(line, "[MENU STRING POINT]")) ReadPair(line, &c.MenuStringPoint);
    if (MatchKey(line, "[MENU ITEM NUM]")) ReadAtLeastOne(line, &c.MenuItemNum);
    if (MatchKey(line, "[USE GAMEOVER IMAGE]")) ReadFlag(line, &c.UseGameoverImage);
    if (MatchKey(line, "[FILENAME GAMEOVER]")) ReplacePicture(line, &c.FilenameGameover);
    if (MatchKey(line, "[GAMEOVER TEXT COLOR]")) ReadColorValue(line, &c.GameoverTextColor);
    if (MatchKey(line, "[STRING GAMEOVER]")) ReadStringValue(line, c.StringGameover);
    if (MatchKey(line, "[DIRECTORY OF EBOSSES]")) ReadPathField(line, c.DirectoryOfEbosses);
    // A value outside 0..10 stores 5, not the record default of 6.
    if (MatchKey(line, "[PLAYER CHARS NUM]")) ReadRanged(line, &c.PlayerCharsNum, 0, 10, 5);
    if (MatchKey(line, "[STRING FONT INFO]")) ReadStringValue(line, c.StringFontInfo);
    if (MatchKey(line, "[STAGEMENU DISPLAY TYPE]")) ReadRanged(line, &c.StagemenuDisplayType, 0, 2, 0);
    if (MatchKey(line, "[STAGEMENU STRING POINT]")) ReadPair(line, &c.StagemenuStringPoint);
    if (MatchKey(line, "[STAGEMENU STRING SIZE]")) ReadPair(line, &c.StagemenuStringSize);
    if (MatchKey(line, "[FILENAME STAGEMENUPTN]"))
        ReplaceSheet(line, StagemenuPatternCells, 2, 10, c.StagemenuStringSize, c.FilenameStagemenuptn);
    if (MatchKey(line, "[MENU HIGHSCORE POINT]")) ReadPair(line, &c.MenuHighscorePoint);
    // A value outside 0..2 falls back to 1, the full intro.
    if (MatchKey(line, "[STAGEINTRO]")) ReadRanged(line, &c.Stageintro, 0, 2, 1);
    if (MatchKey(line, "[STRING FONT TITLE]")) ReadStringValue(line, c.StringFontTitle);
    return 0;
}
