// The player's death: the death jump, the dead state with its prompts, the retry with one life
// less, the game over, and the overlay the status display draws over all of it.
#pragma once

// One frame of the death flow (the player's update calls it instead of moving the player while
// the player has no hit points left or is below the stage); declared with the player's hooks in
// player/player.h:
//   void UpdatePlayerDeath();

// 1 while the player is in the dead state (the death jump is over, the prompts show), else 0.
int IsPlayerInDeadState();

// The prompts, the game-over text or picture and "TIME UP!!"; nothing while the dead state does
// not hold.
void DrawStageOverOverlay();

// The death jump's vertical step at jump frame t: a 96-pixel jump under the player's gravity,
// truncated toward zero.
int DeathJumpStep(int t);
