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

// Stops every track that can play inside a stage. Returns 0.
int StopStageMusic();

// A stage pipe asks for its destination here instead of reading the stage file itself: the file is
// read, GameState.StageNo set and the stage started at the end of the frame, by the stage timers,
// once nothing of the frame reads the old map any more. The caller sets RestartX, RestartY,
// CheckpointReached and StageEntryMode (EntryPipe) as usual. A stage outside 1..40 is taken as 1.
void RequestStageFromPipe(int stage);

// Camera return after a boss: 0 compute the target, 1 glide, 2 done.
extern int32_t CameraReturnStep;
extern int32_t CameraReturnX;

// The wind effect: switched on by the wind cells, moved and ended by the stage timers, drawn with
// the layer-9 effects. Particle positions are screen pixels.
constexpr int WindParticleCount = 8;
struct WindParticle {
    int32_t X;
    int32_t Y;
    int32_t Speed;
};
struct WindEffect {
    int32_t Active;
    int32_t Direction; // 1 right, 0 left
    int32_t Row;
    int32_t Col;
    WindParticle Particles[WindParticleCount];
};
extern WindEffect Wind;
