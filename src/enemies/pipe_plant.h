// The pipe plant's cycle, shared by the plain plant and the shooting one: both sit two cells below
// their chip, rise 64 px, hold, sink back and hold over 256 frames, and wait in the pipe while the
// player stands at its mouth.
#pragma once

#include "world/actors.h"

#include <cstdint>

constexpr int32_t PlantCycleFrames = 256;
constexpr int32_t PlantPhaseFrames = 64;
constexpr int32_t PlantPhaseRise = 0;
constexpr int32_t PlantPhaseHoldUp = 1;
constexpr int32_t PlantPhaseSink = 2;
constexpr int32_t PlantWaiting = 0; // in its pipe until the next cycle begins
constexpr int32_t PlantCycling = 1;

// Centred on the pipe, two cells below its chip (the first frame's set-up).
void PutIntoPipe(CEnemy& e);
// One frame of the cycle: waiting at the mouth, or rising and sinking by the cycle's phase.
void StepPipePlantCycle(CEnemy& e);
// Inside the pipe only the head shows (the pipe hides the rest); out of it the stem shows below.
void SetPipePlantSprite(CEnemy& e, int32_t head, int32_t stem);
