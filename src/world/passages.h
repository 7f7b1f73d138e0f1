// Doors, warps and pipes: the passages that move the player to another place. The cell handlers
// are declared with the others (world/cell_handlers.h); this is what the stage driver needs.
#pragma once

#include <cstdint>

// The end-of-frame half of a stage pipe: reads stage `stage`'s file and makes it the current
// stage, with the pipe's destination cell held inside that stage. 1 switched; 0 when the file
// cannot be read, and then nothing has changed: the stage number, the record and the map are the
// old ones, the restart point and entry mode are back as they were, and the player rises out of
// the pipe it went down.
int32_t LoadStageThroughPipe(int32_t stage);

// The camera centred on the player after a passage: 3/8 of the screen left of and above it, held
// inside the stage.
void RecentreCamera();
