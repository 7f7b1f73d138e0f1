/*
 * Defines the six shared colour values and the default setting calls.
 */
#include "shell/defaults.h"

unsigned int ColorWhite;
unsigned int ColorCyan;
unsigned int ColorRed;
unsigned int ColorOrange;
unsigned int ColorBlack;
unsigned int ColorYellow;

void MakeColors() {}
void SetGameDefaults() {}
void LoadConfigFiles() {}
