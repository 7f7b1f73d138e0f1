// Stage start and the stage scene's per-frame driver.
#pragma once

// Starts the stage GameState.StageNo with the player's chosen character.
void StartStage();
// Stops every track that can play inside a stage. Returns 0.
int StopStageMusic();
