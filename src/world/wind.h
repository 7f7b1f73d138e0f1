// The wind effect: switched on by the wind cells, its particles moved by the stage timers each frame
// and drawn with the layer-9 effects. Particle positions are screen pixels.
#pragma once

#include <cstdint>

constexpr int WindParticleCount = 8;

struct WindParticle {
    int32_t X;
    int32_t Y;
    int32_t Speed;
};

struct WindEffect {
    int32_t Active;
    int32_t Direction; // 1 right, 0 left
    int32_t Row;       // the wind cell that blows
    int32_t Col;
    WindParticle Particles[WindParticleCount];
};

extern WindEffect Wind;

// Stage start: no wind, every particle parked off screen.
void ResetWind();
// One frame of the particles; the wind stops once its cell is far from the view.
void UpdateWind();
