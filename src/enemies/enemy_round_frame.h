// The frame of a round enemy: the player is touched by a circle about a point of its body rather
// than by its hit rectangle, which still meets walls, shots and other enemies.
#pragma once

#include "enemies/enemy_frame.h"

#include <cstdint>

// The circle the player is touched by: radius px about (X + DX, Y + DY).
struct RoundTouch {
    double DX;
    double DY;
    int32_t Radius;
};

// BeginEnemyFrame with the circle's contact.
int32_t BeginRoundEnemyFrame(int32_t slot, const EnemyKindFrame& frame, const RoundTouch& touch);
// RunEnemyFrame with the circle's contact.
void RunRoundEnemyFrame(int32_t slot, const EnemyKindFrame& frame, const RoundTouch& touch);
