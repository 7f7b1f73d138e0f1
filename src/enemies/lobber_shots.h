// The shots of the throwing enemies, the tether floater and the ground pounder. Each maker takes
// the lowest free shot slot and answers it, or -1 when the pool is full and the shot is dropped.
#pragma once

#include <cstdint>

class CEnemy;

// A mortar shell of apex height 96 + 16 * heightStep and range 96 + 32 * rangeStep, flying in
// `dir` through everything and coming down at its launch height.
int32_t LaunchShell(double x, double y, int32_t dir, int32_t heightStep, int32_t rangeStep);
// An arc 96 px high and 144 px long toward `dir` thrown by the enemy in slot `owner`; it breaks on
// terrain below or above it and on the player.
int32_t ThrowLob(int32_t owner, double x, double y, int32_t dir);
// Whether `shot` is still the lob the enemy in slot `owner` threw (its slot may be free or reused).
bool IsLobOf(int32_t shot, int32_t owner);

// The tether floater in slot `owner` fires its blast from (x, y) at the player, no steeper than
// 60 degrees, and the tether from its hand to the blast. Answers the blast's slot (-1 when no
// blast could be made; the tether is made only with its blast).
int32_t LaunchBlast(int32_t owner, double x, double y, int32_t dir);
// Whether `shot` is still the blast of the enemy in slot `owner`.
bool IsBlastOf(int32_t shot, int32_t owner);

// The earthquake of a landing: 40 frames of shaking, hurting a player on the ground.
int32_t StartEarthquake(double x, double y, int32_t dir);
