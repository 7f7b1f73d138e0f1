/*
 * Holds the shared options record. Saving answers -1; parsing, formatting and PadMaskToButton
 * answer 0.
 */
#include "shell/option_file.h"

OptionsRecord Options;

void SetOptionDefaults() {}
int ParseOptionLine(char*) {
    return 0;
}
int SaveOptionFile(const char*) {
    return -1;
}
int FormatOptionLine(const char*, FILE*) {
    return 0;
}
int PadMaskToButton(int) {
    return 0;
}
int PadButtonToMask(int) {
    return 16;
}
