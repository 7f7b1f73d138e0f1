// The shots of the volley shooters: bubbles that live only in water, the radial rings, the suction
// enemy's eye and its charged shots, the orbiting fire of the fire ring, and the straight and
// spinning shots. Each maker takes the lowest free shot slot and answers it, or -1 when the pool
// is full and the shot is dropped. Positions are the shot's centre.
#pragma once

#include <cstdint>

// Drifts 1 px per frame toward `angle`; pops on terrain and on leaving the water.
int32_t MakeBubble(double x, double y, double angle);
// Flies 2.5 px per frame toward `rotation`; pops on terrain.
int32_t MakeRadialShot(double x, double y, double rotation);
// The suction enemy in slot `owner` watching the player: it stays on the owner and touches nobody.
int32_t MakeSuctionEye(int32_t owner, double x, double y);
// Flies 2 px per frame toward `angle`; pops on terrain.
int32_t MakeChargedShot(double x, double y, double angle);
// One flame of a fire ring cast by the enemy in slot `owner` standing at (atX, atY): it starts at
// `angle` with `phase` of its flicker, circles that point as the ring widens and narrows, and
// goes out with its caster.
int32_t MakeOrbitingFire(int32_t owner, double atX, double atY, double angle, int32_t phase);
// Fly 3 px per frame toward `angle` through everything.
int32_t MakeStraightShot(double x, double y, double angle);
int32_t MakeSpinningShot(double x, double y, double angle);
