/*
 * Defines the table of CharacterCount character records; loading and reading answer -1.
 */
#include "shell/char_file.h"

CharacterInfo Characters[CharacterCount];

void SetCharacterDefaults() {}
int LoadCharFile(const char*, int, int) { return -1; }
int ReadCharFile(const char*, int, int) { return -1; }
int ParseCharLine(char*, CharacterInfo&) { return 0; }
