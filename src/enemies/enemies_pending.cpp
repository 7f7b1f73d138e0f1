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

// Hopping, splitting and rolling enemies.
void EnemyFacingHopper(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyBoulder(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyBouncer(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyBigHopper(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyLeaper(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyBigFacingHopper(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyQuickHopper(int32_t slot) {
    NotYetWritten(slot);
}

// Flying enemies and cloud riders, and the eggs.
void EnemyCloudRider(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyDasher(int32_t slot) {
    NotYetWritten(slot);
}
void EnemySpikedVerticalSine(int32_t slot) {
    NotYetWritten(slot);
}
void EnemySpikedHorizontalSine(int32_t slot) {
    NotYetWritten(slot);
}
void EnemySwooper(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyAmbusher(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyVerticalDarter(int32_t slot) {
    NotYetWritten(slot);
}
void ShotEgg(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotSpinyEgg(int32_t slot) {
    ShotNotYetWritten(slot);
}

// Wall crawlers and the swimmer.
void EnemySwimmer(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyWallCrawler(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyWallCrawlerReverse(int32_t slot) {
    NotYetWritten(slot);
}

// Radial, suction, sway, fire-ring, burst and pipe shooters, and their shots.
void EnemyRadialShooter(int32_t slot) {
    NotYetWritten(slot);
}
void EnemySuction(int32_t slot) {
    NotYetWritten(slot);
}
void EnemySwayShooter(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyFireRingCaster(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyAimedBurst(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyShootingPipePlant(int32_t slot) {
    NotYetWritten(slot);
}
void ShotBubble(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotRadial(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotCharged(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotOrbitingFire(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotStraight(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotSpinning(int32_t slot) {
    ShotNotYetWritten(slot);
}

// The tether floater, the lobbers and the ground pounder, and their shots.
void EnemyTetherFloater(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyMortar(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyLobber(int32_t slot) {
    NotYetWritten(slot);
}
void EnemyGroundPounder(int32_t slot) {
    NotYetWritten(slot);
}
void ShotBlast(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotTether(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotLobRange(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotLob(int32_t slot) {
    ShotNotYetWritten(slot);
}
void ShotEarthquake(int32_t slot) {
    ShotNotYetWritten(slot);
}

// Bosses: the frame of a boss kind picks its phase's attack routine.
void BossAttackNone(int32_t slot) {
    NotYetWritten(slot);
}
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
