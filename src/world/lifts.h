// Moving platforms: the oscillating, circling and falling lifts, the crusher block and the spring
// board. They carry the player by writing its position, push it out of their way and crush it
// against walls. The handlers are declared with the dispatch table in world/map_objects.h.
#pragma once

#include <cstdint>

// Death causes a lift gives a squeezed player.
constexpr int32_t CrushedVertically = 1;
constexpr int32_t CrushedSideways = 2;

// Launch heights of the spring board: no key, a key while barely pressed, a key deep in the press.
constexpr int32_t SpringAutoHeight = 132;
constexpr int32_t SpringJumpHeight = 200;
constexpr int32_t SpringHighJumpHeight = 324;
// Frames from the landing on a spring to its automatic launch.
constexpr int32_t SpringFrames = 16;

// Frames the crusher waits with the player near before it falls, and how many cells it may fall.
constexpr int32_t CrusherDelay = 30;
constexpr int32_t CrusherDropCells = 5;
// Frames the player must stand on a delayed falling lift before it drops.
constexpr int32_t FallingLiftDelay = 60;
