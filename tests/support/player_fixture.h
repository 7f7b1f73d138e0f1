// The player on a small fixture map, driven frame by frame with exactly the keys a test names.
#pragma once

#include <initializer_list>

// Character 0 from tests/fixtures/player/<file>, over the built-in characters.
void LoadFixtureCharacter(const char* file);
// The player as a stage start leaves it, with its feet at `bottom`, past the opening frames,
// with no boss fight, no pause and no score.
void PlaceFixturePlayer(double x, int bottom, int airborne = 0);
// Sets the key states of one frame: exactly these keys down (pressed on their first frame).
void FeedPlayerKeys(std::initializer_list<int> down);
// One stage frame of the player with exactly these keys down (pressed on their first frame).
void PlayerFrame(std::initializer_list<int> down = {});
void PlayerFrames(int n, std::initializer_list<int> down = {});
