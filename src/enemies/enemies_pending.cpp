// The enemy kinds, shots and boss attack routines whose behaviour comes later, family by family.
// An enemy or shot of such a kind leaves its slot on its first frame, so a stage that places one
// simply lacks it; the kind tables are complete and every chip of a stage can be scanned. Writing
// a kind moves its lines from here into its family's file.
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_pool.h"

namespace {
void NotYetWritten(int32_t slot) {
    FreeEnemy(slot);
}
} // namespace

// Each block below is one family still to be written.

// Bosses: the frame of a boss kind picks its phase's attack routine.
void BossAttackNone(int32_t slot) {
    NotYetWritten(slot);
}
