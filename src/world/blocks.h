// Bricks and what a bump from below does: the brick cell, the short-lived bump object that lifts
// the brick or throws its two halves, and the hit on whatever stands on a raised block. The
// handlers are declared with the dispatch tables (world/cell_handlers.h, world/map_objects.h).
#pragma once

#include <cstdint>

// Gravity and launch speed of the debris halves: a 32-pixel jump under the coin gravity.
constexpr double DebrisGravity = 0.2451675;
constexpr double DebrisLaunch = 3.9611513479620897; // sqrt(15.69072)

// Frames the plain bump lasts and the debris flies.
constexpr int32_t BumpFrames = 10;
constexpr int32_t DebrisFrames = 30;

// 1 when a hit from below breaks the brick instead of bouncing it: the player has a permanent item
// that the played character marks as the brick breaker.
int32_t PlayerBreaksBricks();
