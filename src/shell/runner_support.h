// What the headless runner and the tests need of the shell beyond the main loop.
#pragma once

#include <string>

// Enters stage stageNo with character index character (0-based) by the calls the character
// select makes after a stage was chosen. 0 ok, -1 when the stage or character is out of range.
int EnterStageDirectly(int stageNo, int character);
// "scene=.. stage=.. frame=.. x=.. y=.. hp=.. lives=.. coins=.. score=.. highscore=.. enemies=..
// eshots=.. shots=.. boss=..": enemies counts the slots in use, beaten enemies still on their way out
// included; shots the entries of the player's shot table in use; boss the hit points of the first
// live boss in slot order, -1 when there is none.
std::string FormatRunnerState();
