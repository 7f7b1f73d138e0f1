// The action routines still to come, one section per family and named by the family's own file in
// this folder. Each does nothing yet, so a character whose slot names such a kind simply has no
// action there; a routine's body replaces its stub by moving into the family's file.
#include "player/player.h"

// spread.cpp: spread shot, air bomb, whirlwind and boomerang.
void CPlayer::ActionSpreadShot(int, int) {}
void CPlayer::ActionAirBomb(int) {}
void CPlayer::ActionWhirlwind(int, int) {}
void CPlayer::ActionBoomerang(int) {}

// orbs.cpp: orbs, homing shot, charge cannon and needle spray.
void CPlayer::ActionOrbs(int) {}
void CPlayer::ActionHomingShot(int) {}
void CPlayer::ActionChargeCannon(int) {}
void CPlayer::ActionNeedleSpray(int) {}
