// Whether an actor is wholly under water: the swimmers and the bubbles that must stay in it ask.
#pragma once

class CActor;

// False only when the cells under all four corners of the actor's hit rectangle hold water; an
// actor whose top pokes out of the surface is not fully in water.
bool IsNotFullyInWater(const CActor& actor);
