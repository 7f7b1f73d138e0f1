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
void ShotNotYetWritten(int32_t slot) {
    FreeEnemyShot(slot);
}
} // namespace

// Each block below is one family still to be written.

// Bosses: the frame of a boss kind picks its phase's attack routine.
void BossAttackLob(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackChargeBall(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackBounce(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackStar(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackSpiral(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackOrbit(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackBeam(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackIdle(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackIdleTwin(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackAimed(int32_t slot) {
    NotYetWritten(slot);
}
void BossAttackForward(int32_t slot) {
    NotYetWritten(slot);
}
void BossShotLob(int32_t slot) {
    ShotNotYetWritten(slot);
}
void BossShotChargeBall(int32_t slot) {
    ShotNotYetWritten(slot);
}
void BossShotBounce(int32_t slot) {
    ShotNotYetWritten(slot);
}
void BossShotStar(int32_t slot) {
    ShotNotYetWritten(slot);
}
void BossShotSpiral(int32_t slot) {
    ShotNotYetWritten(slot);
}
void BossShotOrbit(int32_t slot) {
    ShotNotYetWritten(slot);
}
void BossShotBeam(int32_t slot) {
    ShotNotYetWritten(slot);
}
