// Runs the real game headless inside a test: dummy video and audio, a stepped clock, keys fed by
// the test.
#pragma once

#include <initializer_list>
#include <string>

// Starts the window and platform once per test program; later calls do nothing.
void EnsureHeadlessPlatform();
// Enters the game folder dir and loads its data as the start-up does (defaults, files, fonts,
// pictures, sounds), with the game state, key states and scene set back to a fresh start.
void StartGameIn(const std::string& dir);
// From now on exactly these keys are held (by key code).
void HoldKeys(std::initializer_list<int> keys);
void ReleaseKeys();
// Runs n main-loop frames (input, update, draw, flip, 17 ms of stepped clock); answers how many
// ran before the loop ended (Esc, quit).
int RunFrames(int n);
// One frame with the key held, then one frame with every key up.
void PressKey(int key);
