// The colours, the built-in values of every configurable table, and the start-up reading of the
// option, configuration and boss files.
#pragma once

extern unsigned int ColorWhite;
extern unsigned int ColorCyan;
extern unsigned int ColorRed;
extern unsigned int ColorOrange;
extern unsigned int ColorBlack;
extern unsigned int ColorYellow;

// The ending picture the defaults load.
constexpr const char* DefaultEndingPicture = "Kv/img/kan.png";

// The six colours. After the platform is up, before SetGameDefaults.
void MakeColors();
// Built-in values of the configuration, the options, the stages, the characters and the bosses;
// loads the default ending picture.
void SetGameDefaults();
// "config_option.txt", then "config.txt", then the boss files "/boss_p1.txt".."/boss_p10.txt".
void LoadConfigFiles();
