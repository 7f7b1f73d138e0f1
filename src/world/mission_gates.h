// Mission gates: what the stage start needs beside the cell handler and the lock object's update
// (declared with the other handlers in world/cell_handlers.h and world/map_objects.h).
#pragma once

#include <cstdint>

// The alive enemies counted in the last frame of a gate's lock; every one lost since counts as
// beaten.
extern int32_t GateAliveCount;

// Stage start: no count carried over from the last stage's gate.
void ResetMissionGates();
