// Small stages with enemies for the enemy tests: a map of terrain and enemy chips, the player
// placed on it, and stage frames run in the driver's order.
#pragma once

#include <initializer_list>
#include <vector>

class CEnemy;

// SetUpWorldMap's terrain characters, plus enemy chips the scan spawns when they come near the
// view: 'w' walker, 'l' ledge walker, 'c' crawler, 's' spiked walker, 'p' pipe plant, 'C' chaser,
// 'h' hopper, 'm' missile, 'v' vertical sine flier, 'z' horizontal sine flier, 'r' roller,
// 'j' jump shooter, 'f' fire breather, 'o' bomber, 'F' flame patrol, 't' turret, 'B' boss 1; and 'b' a
// brick (solid, bumped from below). The stage has no time limit; enemies do not revive; the player is
// character 0 of tests/fixtures/player/char_runner.txt (a stomping runner) standing far right of the map,
// with the camera at the origin.
void SetUpEnemyStage(std::initializer_list<const char*> rows, int mapchipNum = 1, int mapsetYNum = 1);

// The map code an enemy or brick character of the map stands for (0 for the others).
int FixtureChipCode(char c);

// One stage frame as the driver runs it (player, map-chip scan, map objects, enemies, enemy shots;
// the frame counter advances), with exactly these keys down.
void EnemyStageFrame(std::initializer_list<int> down = {});
void EnemyStageFrames(int n, std::initializer_list<int> down = {});
// One frame of the enemy and shot steps alone; the frame counter advances.
void EnemyStepFrame();
void EnemyStepFrames(int n);

// Creates an enemy of `kind` in the lowest free slot at cell (row, col) and answers its slot (-1
// when none was made).
int SpawnTestEnemy(int kind, int row, int col);
// Active enemies and shots.
int ActiveEnemies();
int ActiveShots();

// The open floor: seven empty rows over a floor of row 7, one screen wide (the attack tests' FlatStage).
void OpenFloor();
// The player out of every enemy's reach, and standing on the open floor at x, able to be hurt.
void PlayerFarAway();
void PlayerStandsAt(double x);
// The player coming down onto the enemy's top, able to be hurt.
void PlayerLandsOn(const CEnemy& e);

// Shots in use of `kind`: how many, and their slots in slot order; the first shot in use or -1.
int ShotsOfKind(int kind);
std::vector<int> ShotSlotsOfKind(int kind);
int FirstShot();
