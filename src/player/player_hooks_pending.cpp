// The hook the player's update calls whose owner comes later: the death flow. Until then it does
// nothing.
#include "player/player.h"

void UpdatePlayerDeath() {}
