// The boss that only moves and is stomped: the framework's frame with no attack, drawn with the
// boss sheet's first two images whatever its kind.
#include "enemies/boss_frame.h"
#include "enemies/enemy_handlers.h"

namespace {

constexpr BossRoutine NoAttack{
    .Left = 1,
    .Right = 63,
    .Top = 28,
    .Bottom = 64,
    .FightImage = 0,
    .StunImage = 1,
};

} // namespace

void BossAttackNone(int32_t slot) {
    RunBossFrame(slot, NoAttack);
}
