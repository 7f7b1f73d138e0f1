// The action kinds whose routines come later: each one does nothing yet, so a character whose
// slot names such a kind simply has no action there. The dispatch in actions.cpp is complete.
#include "player/player.h"

void CPlayer::ActionBullet(int, int, double, int) {}
void CPlayer::UpdateBullets() {}
void CPlayer::ActionFireball1(int) {}
void CPlayer::UpdateFireball1Shots() {}
void CPlayer::ActionFireball2(int, int) {}
void CPlayer::UpdateFireball2Shots(int) {}
void CPlayer::ActionTailSwipe(int) {}

void CPlayer::ThrowGrenade(int, int) {}
void CPlayer::UpdateLobbedGrenade() {}
void CPlayer::UpdateSwingAttack() {}
void CPlayer::UpdateStraightGrenade() {}

void CPlayer::ActionSword(int) {}
void CPlayer::ActionPunchCombo(int) {}
void CPlayer::ActionUppercut(int) {}
void CPlayer::ActionQuakeTackle(int) {}

void CPlayer::ActionSpreadShot(int, int) {}
void CPlayer::ActionAirBomb(int) {}
void CPlayer::ActionWhirlwind(int, int) {}
void CPlayer::ActionBoomerang(int) {}

void CPlayer::ActionBeam(int) {}
void CPlayer::ActionFlameBlast(int) {}
void CPlayer::ActionIceWave(int) {}
void CPlayer::ActionLightning(int) {}

void CPlayer::ActionOrbs(int) {}
void CPlayer::ActionHomingShot(int) {}
void CPlayer::ActionChargeCannon(int) {}
void CPlayer::ActionNeedleSpray(int) {}
