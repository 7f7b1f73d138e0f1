// The shots of the shooting enemies: the aimed shot, the breather's flame pieces, the bomb, the
// falling flame that splits and bursts, and the turret's horizontal shot. Each maker takes the
// lowest free shot slot and answers it, or -1 when the pool is full and the shot is dropped.
// Positions are the shot's centre.
#pragma once

#include <cstdint>

// Flies at 5 px per frame toward `angle` (radians, y down) until terrain stops it.
int32_t FireAimedShot(double x, double y, double angle);
// Flies 4 px per frame left (dir 0) or right (dir 1) until terrain stops it.
int32_t FireHorizontalShot(double x, double y, int32_t dir);
// A piece of the breath of the fire breather in slot `owner`: it keeps its place beside the
// breather and goes out with it.
int32_t MakeFlamePiece(int32_t owner, double x, double y, double rotation);
// Swings upright from `rotation` while it falls and explodes where it lands or on the player.
int32_t DropBomb(double x, double y, double rotation);
// A falling flame of the given age, drifting toward `dir` and flickering about auxX once it split.
int32_t DropFallingFlame(double x, double y, int32_t dir, double rotation, int32_t age, double auxX);
