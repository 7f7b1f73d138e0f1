// Stage start and the stage scene's per-frame driver.
#pragma once

// Starts the stage GameState.StageNo with the player's chosen character.
void StartStage();
