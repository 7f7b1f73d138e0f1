// Small routines nearly every actor uses every frame: the active area, the circle test, the
// ground look-ahead and the player's contact tests.
#pragma once

#include "platform/platform.h"

#include <cstdint>

// Always writes the screen position; true when the point lies in the active area: within 500
// pixels beside the screen, 340 above or below it, and above the stage's bottom edge.
bool WorldToScreen(double x, double y, int32_t* sx, int32_t* sy);

// 1 when the circle reaches an edge of the rectangle. A circle whose centre is inside the
// rectangle counts only through the edges (one that encloses all four corners answers 0).
int32_t CircleHitsRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double cx, double cy,
                       int32_t r);

// 1 when there is ground to walk on beside the rectangle's feet: dir 0 left, 1 right.
int32_t HasGroundAhead(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t dir);

// 0 no contact (or a dead player), 2 the falling player's top is above the rectangle's top (a
// landing from above), 1 any other touch.
int32_t PlayerContactRect(const RECT& rect);
int32_t PlayerContactCircle(double cx, double cy, int32_t r);
