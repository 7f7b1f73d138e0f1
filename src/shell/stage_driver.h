// Stage start and the stage scene's per-frame driver: the READY countdown, pause, the camera's
// glide back after a boss, the per-frame step of the whole stage world and the stage timers.
#pragma once

#include <cstdint>

// Starts the stage GameState.StageNo with the player's chosen character: the static cells from the
// map, the player at the start or restart position, the pools, wind and counters reset, the stage
// music started and the camera placed.
void StartStage();

// The update of the stage scene (stage is GameState.StageNo).
void UpdateStage(int stage);
// The last call of the per-frame step: coins to lives, the time limit, the arrival through a stage
// pipe, the wind particles and the block-coin timer.
void UpdateStageTimers(int stage);
