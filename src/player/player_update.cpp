// The player's per-frame update: which movement mode runs, the action hooks, camera and bounds.
#include "player/player.h"

const CharacterInfo& PlayerCharacter() { return Characters[Player.CharIndex]; }

void CPlayer::Update() {}
