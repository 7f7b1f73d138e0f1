// Every enemy-kind handler, shot handler and boss attack routine by name, as the kind tables call
// them. Each family of kinds defines its handlers in its own file.
#pragma once

#include <cstdint>

// Kind 0 and shot kind 0: nothing.
void EnemyNone(int32_t slot);
void ShotNone(int32_t slot);

// Walkers, hoppers, fliers and the pipe plant: harmful only by contact.
void EnemyWalker(int32_t slot);
void EnemyLedgeWalker(int32_t slot);
void EnemyCrawler(int32_t slot);
void EnemySpikedWalker(int32_t slot);
void EnemyRoller(int32_t slot);
void EnemyHopper(int32_t slot);
void EnemyMissile(int32_t slot);
void EnemyChaser(int32_t slot);
void EnemyVerticalSine(int32_t slot);
void EnemyHorizontalSine(int32_t slot);
void EnemyPipePlant(int32_t slot);

// Jump shooters, fire breathers, bombers, flame patrols and turrets, and their shots.
void EnemyJumpShooter(int32_t slot);
void EnemyFireBreather(int32_t slot);
void EnemyBomber(int32_t slot);
void EnemyFlamePatrol(int32_t slot);
void EnemyTurret(int32_t slot);
void ShotAimed(int32_t slot);
void ShotFlamePiece(int32_t slot);
void ShotBomb(int32_t slot);
void ShotFallingFlame(int32_t slot);
void ShotHorizontal(int32_t slot);

// Punchers and throwers, and their shots.
void EnemyPuncher(int32_t slot);
void EnemyBigPuncher(int32_t slot);
void EnemyHammerThrower(int32_t slot);
void EnemyTornadoThrower(int32_t slot);
void ShotHammer(int32_t slot);
void ShotTornado(int32_t slot);

// Walking and reviving enemies, and the aura.
void EnemySpinyWalker(int32_t slot);
void EnemyLunger(int32_t slot);
void EnemyAuraWalker(int32_t slot);
void EnemyShellWalker(int32_t slot);
void ShotAura(int32_t slot);

// Hopping, splitting and rolling enemies.
void EnemyFacingHopper(int32_t slot);
void EnemyBoulder(int32_t slot);
void EnemyBouncer(int32_t slot);
void EnemyBigHopper(int32_t slot);
void EnemyLeaper(int32_t slot);
void EnemyBigFacingHopper(int32_t slot);
void EnemyQuickHopper(int32_t slot);

// Flying enemies and cloud riders, and the eggs.
void EnemyCloudRider(int32_t slot);
void EnemyDasher(int32_t slot);
void EnemySpikedVerticalSine(int32_t slot);
void EnemySpikedHorizontalSine(int32_t slot);
void EnemySwooper(int32_t slot);
void EnemyAmbusher(int32_t slot);
void EnemyVerticalDarter(int32_t slot);
void ShotEgg(int32_t slot);
void ShotSpinyEgg(int32_t slot);

// Wall crawlers and the swimmer.
void EnemySwimmer(int32_t slot);
void EnemyWallCrawler(int32_t slot);
void EnemyWallCrawlerReverse(int32_t slot);

// Radial, suction, sway, fire-ring, burst and pipe shooters, and their shots.
void EnemyRadialShooter(int32_t slot);
void EnemySuction(int32_t slot);
void EnemySwayShooter(int32_t slot);
void EnemyFireRingCaster(int32_t slot);
void EnemyAimedBurst(int32_t slot);
void EnemyShootingPipePlant(int32_t slot);
void ShotBubble(int32_t slot);
void ShotRadial(int32_t slot);
void ShotCharged(int32_t slot);
void ShotOrbitingFire(int32_t slot);
void ShotStraight(int32_t slot);
void ShotSpinning(int32_t slot);

// The tether floater, the lobbers and the ground pounder, and their shots.
void EnemyTetherFloater(int32_t slot);
void EnemyMortar(int32_t slot);
void EnemyLobber(int32_t slot);
void EnemyGroundPounder(int32_t slot);
void ShotBlast(int32_t slot);
void ShotTether(int32_t slot);
void ShotLobRange(int32_t slot);
void ShotLob(int32_t slot);
void ShotEarthquake(int32_t slot);

// Bosses: the frame of a boss kind runs its phase's attack routine (boss_attacks.cpp).
void BossFrame(int32_t slot);
void BossShotNone(int32_t slot);
void BossShotLob(int32_t slot);
void BossShotChargeBall(int32_t slot);
void BossShotBounce(int32_t slot);
void BossShotStar(int32_t slot);
void BossShotSpiral(int32_t slot);
void BossShotOrbit(int32_t slot);
void BossShotBeam(int32_t slot);
