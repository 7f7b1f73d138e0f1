// The parts of the status display that show the player's gear: the gear panel of each control
// scheme with its gauge bars, and the pause screen with its inventory.
#pragma once

// The gear panel of the character's action mode (0 and 4: the selected gear; 1, 2 and 3: all gear
// at once; other modes: none).
void DrawGearPanel(int actionMode);
// The pause screen: "PAUSE", the prompts, the stage title and the inventory of owned gear, items
// and keys, all at full brightness.
void DrawPauseScreen();
// A gauge bar of slot `slot` at (x, y) with its count at (textX, textY); dimmed draws it whole at
// alpha 64.
void DrawGaugeBar(int slot, int x, int y, int textX, int textY, bool dimmed);
