// The game configuration ("config.txt") and the global record it fills.
#pragma once

#include "data/data_reader.h"
#include "data/stage_file.h"

#include <bitset>
#include <cstdint>

constexpr int MenuCaptionCount = 41;
constexpr int MenuPatternCells = 84;      // 2 columns x 42 rows
constexpr int StagemenuPatternCells = 20; // 2 columns x 10 rows

// Stage-select layouts.
enum MenuDisplayType : int32_t {
    MenuText = 0,
    MenuImages = 1,
    MenuGrid = 2,
    MenuFieldMap = 3,
};

// Flag k stands for stage k + 1.
using StageSet = std::bitset<StageCount>;

struct IntPair {
    int32_t X = 0; // or width
    int32_t Y = 0; // or height
};

// Texts are UTF-8; each field's Shift-JIS budget is the number inside TextBytes (terminator
// included), as the files measure it.
struct GameConfigRecord {
    int32_t StageNum = 10;
    int32_t InitialLife = 5;
    StageSet StageMask1{0x3FF}; // listed in the stage select: stages 1..10
    StageSet StageMask2;        // listed once reached from a stage clear
    StageSet StageMask3;        // listed once cleared
    int32_t DisplayedStageCount = 10;
    int32_t MenuItemNum = 14;
    int FilenameTitle = -1;
    int FilenameEnding = -1; // the defaults load "Kv/img/kan.png"
    int FilenameMenubg = -1;
    int FilenameStagemenubg = -1;
    // Caption n names stage n + 1 in the stage select; caption 40 belongs to no stage.
    char MenuCaption[MenuCaptionCount][TextBytes(128)] = {};
    char StringLogout[TextBytes(128)] = "LOG OUT";
    char StringTitle[TextBytes(128)] = "ルカンダ３ Orv Style(仮)";
    char StringStagemenu[TextBytes(128)] = "CHOOSE YOUR CHARACTER !!";
    char DirectoryOfMap[TextBytes(128)] = "Kv/map";
    char DirectoryOfImage[TextBytes(128)] = "Kv/img";
    char DirectoryOfChars[TextBytes(128)] = "Kv/chars";
    char DirectoryOfEbosses[TextBytes(128)] = "Kv/boss";
    int32_t RevivalOfEnemy = 1;
    unsigned int TitleTextColor = 0;      // ColorYellow once the colours exist
    unsigned int MenuTextColor = 0;       // ColorWhite
    unsigned int MenuBoxColor = 0;        // ColorOrange
    unsigned int CharselectTextColor = 0; // ColorOrange
    unsigned int StagemenuTextColor = 0;  // ColorWhite
    unsigned int StagemenuBoxColor = 0;   // ColorOrange
    int32_t DisplayVersion = 1;
    char StringMainwindow[TextBytes(128)] = "ルカンダ３(仮)";
    int32_t MenuDisplayType = MenuText;
    // Row n (0..39): stage n + 1, normal and highlighted; row 40 the quit entry; row 41 the scroll
    // arrows. -1 is no picture (the record starts with every cell -1).
    int FilenameMenuptn[MenuPatternCells] = {};
    IntPair MenuStringPoint{1000, 140}; // an x of 1000 centres each text
    IntPair MenuStringSize{200, 20};    // width, height; the height is also the row step
    int32_t StagemenuDisplayType = 0;
    int FilenameStagemenuptn[StagemenuPatternCells] = {}; // row n: character n, normal, highlighted; -1
    IntPair StagemenuStringPoint{0, 0};
    IntPair StagemenuStringSize{0, 0};
    int32_t UseGameoverImage = 0;
    int FilenameGameover = -1;
    unsigned int GameoverTextColor = 0; // ColorRed
    char StringGameover[TextBytes(64)] = "GAME OVER";
    int32_t PlayerCharsNum = 6;
    char StringFontInfo[TextBytes(64)] = "";
    IntPair MenuHighscorePoint{0, 0};
    char StringFontTitle[TextBytes(64)] = "";
    int32_t Stageintro = 1; // 0 no intro, 1 full intro, 2 intro picture alone
    char DirectoryOfSound[TextBytes(128)] = "Kv/se";
    char DirectoryOfBgm[TextBytes(128)] = "Kv/bgm";
};

extern GameConfigRecord GameConfig;

// Reads a bracket-keyed file with the parser of type: 0 "config.txt", 1 "config_sound.txt",
// 2 "config_option.txt". 0 when read to its end, -1 when it could not be opened (nothing changed).
int ReadConfigFile(const char* path, int type);
// One line of "config.txt". Returns 0.
int ParseConfigLine(char* line);

// Every GameConfig field to its built-in value (the colours must exist: MakeColors first). Loads
// no picture; the game defaults load the ending picture themselves.
void SetConfigDefaults();
// Sets DisplayedStageCount to the listed stages among 1..StageNum. Every change of StageMask1 or
// StageNum goes through it, so the stage select never offers a stage that is not there.
void RecountDisplayedStages();
// True when stage (1..StageNum) is listed in the stage select.
bool StageListed(int stage);
