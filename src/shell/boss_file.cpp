/*
 * Defines the table of BossCount boss records; loading and reading answer -1.
 */
#include "shell/boss_file.h"

BossInfo Bosses[BossCount];

void SetBossDefaults() {}
int LoadBossFile(const char*, int) { return -1; }
int ReadBossFile(const char*, int) { return -1; }
int ParseBossLine(char*, BossInfo&, int) { return 0; }
