/*
 * Makes the shared colours, resets the data records to built-in values and reads the configuration
 * files over them. MakeColors must run before SetGameDefaults, since the configuration defaults
 * copy the colours. LoadConfigFiles then reads the option file, "config.txt" and the boss files in
 * turn.
 */
#include "data/defaults.h"

#include "data/boss_file.h"
#include "data/char_file.h"
#include "data/config_file.h"
#include "data/option_file.h"
#include "data/stage_file.h"
#include "platform/platform.h"

#include <cstdio>

unsigned int ColorWhite;
unsigned int ColorCyan;
unsigned int ColorRed;
unsigned int ColorOrange;
unsigned int ColorBlack;
unsigned int ColorYellow;

void MakeColors() {
    ColorWhite = GetColor(255, 255, 255);
    ColorCyan = GetColor(0, 255, 255);
    ColorRed = GetColor(255, 0, 0);
    ColorOrange = GetColor(255, 170, 0);
    ColorBlack = GetColor(0, 0, 0);
    ColorYellow = GetColor(255, 255, 0);
}

void SetGameDefaults() {
    // Freed first because the configuration reset stores -1 over this handle.
    if (GameConfig.FilenameEnding >= 0) DeleteGraph(GameConfig.FilenameEnding);
    // Folders, colours, captions, the stage lists and every other field of the configuration.
    SetConfigDefaults();
    GameConfig.FilenameEnding = LoadGraph(DefaultEndingPicture);
    // Both sound switches are on among the option defaults.
    SetOptionDefaults();
    SetStageDefaults();
    SetCharacterDefaults();
    SetBossDefaults();
}

void LoadConfigFiles() {
    // A file that cannot be opened leaves its fields at the defaults, and the results are not
    // checked.
    ReadConfigFile("config_option.txt", 2);
    ReadConfigFile("config.txt", 0);
    for (int b = 0; b < BossCount; ++b) {
        char name[24];
        std::snprintf(name, sizeof name, "/boss_p%d.txt", b + 1);
        LoadBossFile(name, b);
    }
}
