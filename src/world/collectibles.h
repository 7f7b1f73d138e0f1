// Pick-ups placed straight on map cells (coins, hearts, refills, keys, the option companion, the
// character items, the checkpoint, the P-switch) and the two goal stars. The handlers themselves
// are declared with the other cell handlers in world/cell_handlers.h.
#pragma once

#include <cstdint>

// The gauge refill of a refill cell and of a refill item: by the character's control scheme, the
// selected gear's gauge +50 or every refillable gauge +30, each capped at 100.
void RefillGauges();

// The player becomes character n (0..9): every action slot idle and every shot gone; hit points,
// gear, gauges and keys stay. A character outside 0..9 changes nothing.
void ChangeCharacter(int32_t character);

// Frames between a goal star's touch and the scene change.
constexpr int32_t GoalDelayFrames = 60;
