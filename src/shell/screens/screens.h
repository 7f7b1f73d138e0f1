// State shared by the screens outside play: the title, the stage select, the world map, the stage
// intro, the character select, the stage clear and the ending.
#pragma once

#include <cstdint>

// ---- Title and stage select ---------------------------------------------------------------------

// The stage select's cursor lives on rows 20 pixels apart, the top row at this y.
constexpr int32_t SelectTopY = 140;
constexpr int32_t MenuRowStep = 20;

extern int32_t TitleTimer;
extern int32_t SelectCursorY;
extern int32_t SelectScroll;
extern int32_t DownHold;
extern int32_t UpHold;

// One cursor step with auto-repeat: +20 (Down), -20 (Up) or 0, with the cursor sound. Shared by
// the stage select and the character select.
int32_t MenuCursorStep();

// The stage that list entry `entry` (0 = first) of the stage select stands for: the (entry + 1)-th
// listed stage among stages 1..StageNum, or StageNum + 1 when the listed stages run out first.
int StageOfListEntry(int entry);

// The stage that follows a clear of `stageNo`: its NextStage, else the stage after it. 0 when that
// would lie past the last stage of the game (the game is then over).
int NextStageAfter(int stageNo);

// ---- World map ------------------------------------------------------------------------------------

constexpr int FieldRows = 24;
constexpr int FieldCols = 32;
constexpr int32_t FieldStartCode = 1401;

extern const int32_t FieldGrid[FieldRows][FieldCols];
extern int32_t FieldX;
extern int32_t FieldY;

// The code of map cell (row, col); 0 (no path) outside the table.
int32_t FieldCode(int row, int col);
// Puts the figure on the start cell, as the title does when it opens the map.
void PlaceFigureOnFieldStart();
// Starts stage n (1 or 2) from the map: its files are read and the character select comes next.
void EnterStageFromField(int n);

// ---- Character select ------------------------------------------------------------------------------

constexpr int MaxPlayableChars = 10;

extern int32_t CharCursorY;

// The characters the select offers, in increasing order: those of 0..PlayerCharsNum - 1 that are
// playable. When none is, character 0 is offered so that the game can still be played. Returns
// the count (1..10).
int BuildPlayableList(int (&list)[MaxPlayableChars]);

// ---- Tests ------------------------------------------------------------------------------------------

// Every value of these screens back to its start value.
void ResetScreenState();
