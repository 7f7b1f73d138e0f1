// The movement steps the enemy families share: falling, the standard jump, walking with a turn at
// walls, turning at ledges, facing the player, and where a firing enemy is heard.
#pragma once

#include "world/actors.h"

#include <cstdint>

constexpr double EnemyPi = 3.141593;
// Gravity of enemy falls and hops, in px per frame squared.
constexpr double EnemyGravity = 0.163445;
// The start speed of an enemy hop 96 px high (the square root of 2 x gravity x 96).
extern const double EnemyHopSpeed;

// One frame of falling: true while the enemy fell (it does nothing else that frame); false once it
// stands on something (FallTime back to 0), when the kind's ground behaviour runs.
bool FallStep(CEnemy& e);
// One frame of the 96-px hop, FallTime counting its frames: rising freely, falling until it lands
// (FallTime 0).
void JumpStep(CEnemy& e);
// v px in the facing direction; a wall turns the enemy round.
void WalkStep(CEnemy& e, double v);
// Turns round when no ground lies ahead of its feet in the facing direction.
void LedgeTurn(CEnemy& e);
// Dir 0 while the player is at or left of the enemy's x, else 1.
void FacePlayer(CEnemy& e);
// Player.X - X and Player.Y - Y.
double PlayerDX(const CMovableObject& a);
double PlayerDY(const CMovableObject& a);
// d lies in near..far or in -far..-near, both ends included: an attack's reach to either side.
bool InReach(double d, double near, double far);
// The same with both ends left out.
bool InOpenReach(double d, double near, double far);
// Within 64 px beside the screen and on its height: where an enemy's effect is heard.
bool InSoundWindow(const CMovableObject& a);
// A shot whose point (X - 16, Y - 16) has left the active area.
bool ShotLeftActiveArea(const CMovableObject& s);
