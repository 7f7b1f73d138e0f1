// Hooks the player's update calls whose owners come later: the action framework, the grenade,
// the option companions' trail and the death flow. Until then they do nothing.
#include "player/player.h"

void CPlayer::RecordTrail() {}
void CPlayer::ThrowGrenade(int, int) {}
void CPlayer::RunAction(int, int) {}
void CPlayer::UpdateLobbedGrenade() {}
void CPlayer::UpdateSwingAttack() {}
void CPlayer::UpdateStraightGrenade() {}
void CPlayer::UpdateGearSelect() {}

void UpdatePlayerDeath() {}
