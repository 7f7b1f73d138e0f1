// The action routines still to come, one section per family and named by the family's own file in
// this folder. Each does nothing yet, so a character whose slot names such a kind simply has no
// action there; a routine's body replaces its stub by moving into the family's file.
#include "player/player.h"

// beam.cpp: beam, flame blast, ice wave and lightning.
void CPlayer::ActionBeam(int) {}
void CPlayer::ActionFlameBlast(int) {}
void CPlayer::ActionIceWave(int) {}
void CPlayer::ActionLightning(int) {}
