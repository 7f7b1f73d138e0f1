// The player's drawing before it is written: the stage layers draw nothing of the player yet.
#include "player/player.h"

void CPlayer::DrawLayer(int32_t) {}
