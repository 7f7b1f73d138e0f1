/*
 * Loads fixture characters and drives the player one frame at a time. PlaceFixturePlayer resets
 * the player and the key history, and FeedPlayerKeys turns the named keys into KeyStates by
 * comparing them with WasDown from the frame before.
 */
#include "player_fixture.h"

#include <gtest/gtest.h>

#include <string>

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/keys.h"
#include "player/player.h"

namespace {
// Which keys were down on the previous fed frame; PlaceFixturePlayer clears it.
bool WasDown[256];
}

void LoadFixtureCharacter(const char* file) {
    SetCharacterDefaults();
    const std::string path = std::string(ORV_FIXTURES) + "/player/" + file;
    // A failed read fails the test and returns from here.
    ASSERT_EQ(ReadCharFile(path.c_str(), 0, 1), 0);
}

void PlaceFixturePlayer(double x, int bottom, int airborne) {
    Player.CharIndex = 0;
    Player.SetHitRect(8, 24, 2, 32);
    Player.X = x;
    Player.Y = bottom - 32;
    Player.Facing = 1;
    Player.Airborne = airborne;
    Player.Control = 1;
    Player.Hp = 3;
    Player.Gear[0] = 1;
    Player.Gauge[0] = 100;
    GameState.FrameCount = 200;
    GameState.BattleLock = 0;
    GameState.Paused = 0;
    GameState.Score = 0;
    for (bool& d : WasDown) d = false;
    ResetKeyStates();
}

void FeedPlayerKeys(std::initializer_list<int> down) {
    bool now[256] = {};
    for (int k : down) now[k] = true;
    for (int k = 0; k < 256; ++k) {
        // A key down now and on the last frame is held, a key down only now is pressed, and any
        // other key is up; a key fed two frames running reads KeyPressed, then KeyHeld.
        KeyStates[k] = now[k] ? (WasDown[k] ? KeyHeld : KeyPressed) : KeyUp;
        WasDown[k] = now[k];
    }
}

void PlayerFrame(std::initializer_list<int> down) {
    FeedPlayerKeys(down);
    Player.Update();
    GameState.FrameCount++;
}

void PlayerFrames(int n, std::initializer_list<int> down) {
    for (int i = 0; i < n; ++i) PlayerFrame(down);
}
