/*
 * Holds the game configuration record. Reading answers -1, and StageListed answers false for every
 * stage.
 */
#include "shell/config_file.h"

GameConfigRecord GameConfig;

int ReadConfigFile(const char*, int) {
    return -1;
}
int ParseConfigLine(char*) {
    return 0;
}
void SetConfigDefaults() {}
void RecountDisplayedStages() {}
bool StageListed(int) {
    return false;
}
