// What comes out of an item block: coins, items that rise and wait, items that walk or bounce
// away, and the mushrooms that chase the player. Each content is the item block's own map object;
// the handlers are declared with the dispatch table in world/map_objects.h.
#pragma once

#include <cstdint>

// Coin gravity and the launch speed of a 32-pixel jump under it.
constexpr double CoinGravity = 0.2451675;
constexpr double CoinLaunch = 3.9611513479620897; // sqrt(15.69072)
// Item gravity.
constexpr double ItemGravity = 0.163445;

// Frames an item rises out of its block (2 pixels each).
constexpr int32_t ItemRiseFrames = 16;
// A chasing mushroom starts turning toward the player after this age and disappears after the next.
constexpr int32_t ChaseFromAge = 41;
constexpr int32_t MushroomLastAge = 149;
// Coins a multi-coin block gives.
constexpr int32_t MultiCoinCount = 5;

// One point of damage from a poison mushroom at x (the mushroom's left edge); nothing while the
// player is invincible or already down.
void HurtPlayerByMushroom(double mushroomX);
