/*
 * Defines the shared game-state record, scroll origin and 640x480 screen size.
 */
#include "data/game_state.h"

GameStateRecord GameState;

double ScrollX = 0;
double ScrollY = 0;
int ScreenWidth = 640;
int ScreenHeight = 480;
