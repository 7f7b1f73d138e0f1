// The hopper: it crouches, hops 96 px up and 96 px forward every 80 frames on the ground, and turns
// only at walls.
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_steps.h"

namespace {

constexpr int32_t HopperWait = 79;         // the frame of the Timer that starts the hop
constexpr double HopperForward = 1.411765; // px per frame in the air: 96 px over one hop
constexpr int32_t CrouchFrames = 6;        // crouching just after landing and before the hop

// Work[0]: the image of this frame's pose.
void Hop(CEnemy& e, int32_t, int32_t) {
    if (e.FallTime == 0) {
        e.VY = 0;
        const int32_t waited = e.Timer++;
        if (waited == HopperWait) {
            e.FallTime = 1;
            e.Timer = 0;
        }
        e.Work[0] = (e.Timer < CrouchFrames || e.Timer > HopperWait + 1 - CrouchFrames) ? 44 : 42;
        return;
    }
    WalkStep(e, HopperForward);
    JumpStep(e);
    e.Work[0] = 43;
}

void StandReady(CEnemy& e) {
    e.Work[0] = 44;
}

void HopperSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 45 : e.Work[0]);
}

constexpr EnemyKindFrame Hopper{
    .Body =
        {.Left = 6, .Right = 26, .Top = 4, .Bottom = 32, .Hp = 4, .Stompable = 1, .Damage = 1, .NoCrush = 0},
    .Behave = Hop,
    .Sprite = HopperSprite,
    .FirstFrame = StandReady};

} // namespace

void EnemyHopper(int32_t slot) {
    RunEnemyFrame(slot, Hopper);
}
