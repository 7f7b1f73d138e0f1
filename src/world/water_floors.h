// Water, the deadly cells and the special floors: water spreading and its tiles, spikes that turn
// solid for an invincible player, the stopper, ice, wind and the two conveyor belts. The handlers
// themselves are declared with the other cell handlers (world/cell_handlers.h).
#pragma once

#include "enemies/enemy_pool.h"
#include "world/actors.h"

#include <cstdint>

// Set once a right-moving belt cell has pushed the player in this pass over the map; the run's
// last cell clears it, so one belt run pushes once a frame.
extern uint8_t ConveyorPushed;
// Each enemy slot's x at its last visit to a right-moving belt cell.
extern double ConveyorEnemyX[EnemyPoolSize];
// Stage start: no belt push or belt-carried enemy left over from the last stage.
void ResetConveyors();

// One water tile (object image 30, layer 1) at the cell, as the stage's DrawWater asks: opaque,
// translucent or not at all.
void QueueWaterTile(int32_t row, int32_t col);

// A deadly cell's state: a guard (solid for the player) while the player is invincible, else
// passable (spent, or water where it stands in water). In the frame it turns into a guard a cell
// standing in water beside its left keeps its water tile.
void UpdateGuardCell(int32_t row, int32_t col);
