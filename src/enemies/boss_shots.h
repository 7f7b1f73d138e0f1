// The bosses' own shots: lobs, charge balls, bouncing bombs, stars, spirals, orbit rings and rain,
// and the beam. Each belongs to the boss that fired it and goes when that boss is gone.
#pragma once

#include "world/actors.h"

#include <cstdint>

// A new boss shot of `kind` at (x, y) owned by the boss in slot `owner`: the lowest free shot slot,
// or -1 when the pool is full (the shot is dropped).
int32_t NewBossShot(int32_t kind, int32_t owner, double x, double y);

// The boss that fired the shot while that very boss is still in its slot; nullptr once the slot
// is empty, holds another enemy, or holds anything but a boss.
CEnemy* BossShotOwner(int32_t shot);

// The blast colours of the owner's current phase; false (and nothing written) without an owner.
bool BossShotColors(int32_t shot, unsigned int* c1, unsigned int* c2);
