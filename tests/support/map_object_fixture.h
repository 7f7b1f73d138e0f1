// Map objects on a small map: blocks, items, pick-ups and lifts tested without a stage file.
#pragma once

#include <gtest/gtest.h>

class MapObjectFixture : public ::testing::Test {
  protected:
    // The map (drawn as for SetUpWorldMap), the built-in characters, a fresh game state on the
    // world tests' stage at frame frameCount, and the player with its standing hit rectangle and
    // three hit points.
    static void SetUpMapObjects(const char* map, int frameCount);
    // The player at (x, y), not moving up or down.
    static void PlacePlayer(double x, double y);
    // The player's head just reaching the underside of cell (row, col), moving up: the bump of
    // this frame.
    static void HeadUnder(int row, int col);
};
