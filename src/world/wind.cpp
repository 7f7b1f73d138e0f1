// The wind particles: they fly across the screen while the wind blows and park off screen once it
// stops.
#include "world/wind.h"

#include "data/game_state.h"
#include "platform/platform.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"

WindEffect Wind{};

namespace {

void RespawnParticle(WindParticle& p, int32_t x) {
    p.X = x;
    p.Y = GetRand(200) * 400 / 200;
    // Speed is 10 plus a multiple of 5; the wind's direction then sets its sign.
    const int32_t speed = 10 + 5 * GetRand(4);
    p.Speed = Wind.Direction % 2 == 0 ? -speed : speed; // -(-1)^Direction: left for 0, right for 1
}

} // namespace

void ResetWind() {
    Wind.Active = 0;
    Wind.Direction = 0;
    for (WindParticle& p : Wind.Particles) {
        p.X = -110;
        p.Speed = 0;
    }
}

void UpdateWind() {
    const int32_t w = ScreenWidth;
    for (int32_t i = 0; i < WindParticleCount; ++i) {
        WindParticle& p = Wind.Particles[i];
        // A particle past x -110 waits there until the wind blows, then comes back at the right
        // screen edge; one past w + 80 comes back at x -100.
        if (p.X < -110) {
            if (Wind.Active == 1) RespawnParticle(p, w);
        } else if (p.X > w + 80) {
            if (Wind.Active == 1) RespawnParticle(p, -100);
        } else {
            p.X += p.Speed;
            // Particles drift down 2 or 3 pixels a frame, the odd slots faster.
            p.Y += 2 + (i % 2);
        }
    }
    if (Wind.Active == 1) {
        const int32_t x = Wind.Col * CellSize;
        const int32_t y = Wind.Row * CellSize;
        int32_t sx = 0;
        int32_t sy = 0;
        const bool inArea = WorldToScreen(x, y, &sx, &sy);
        const int32_t scroll = TruncToInt(ScrollX);
        // The wind stays on only while its cell is in the area and within 128 pixels of the view:
        // with scroll 1000 and width 640, x from 872 to 1768.
        if (!inArea || x < scroll - 128 || x > scroll + w + 128) Wind.Active = 0;
    }
}
