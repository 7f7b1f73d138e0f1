// The status display drawn over the stage picture, and the small drawing helpers its parts share
// (the gear panels, the pause screen and the death overlay).
#pragma once

#include <cstdint>

// The remaining seconds last shown; frozen while the player is dead so the time stands still
// during the death fall.
extern int32_t TimeShown;

// The whole status display of one stage frame (stage is GameState.StageNo; it picks the time
// limit).
void DrawHud(int32_t stage);

// ---- Helpers of the status display's parts ----------------------------------------------------------

// Width of text in a font (-1: the default font). Widths of the texts drawn every frame are
// remembered, so an unchanged text is measured once.
int HudTextWidth(const char* text, int font);
// A status text: its shadow in InfoTextColor1 `shadow` pixels right of and below (x, y), then the
// text in InfoTextColor2. font -1 is the default font.
void DrawHudText(int x, int y, const char* text, int font, int shadow);
// A text centred across the screen at y, with its shadow `shadow` pixels right and below.
void DrawHudTextCentred(int y, const char* text, int font, int shadow);
// A prompt in the default font: the shadow at (1, shadowY), the text at (0, y).
void DrawHudPrompt(int y, int shadowY, const char* text);
// An outline box pair: one pixel right and below in InfoTextColor1, then the box in InfoTextColor2.
void DrawHudBoxPair(int x1, int y1, int x2, int y2);
// Image n of the played character's sheet, and of the item sheet the stage uses (its own when it
// loaded one). -1 outside the sheet.
int HudCharImage(int n);
int HudItemImage(int n);
