// The status display before it is written: the stage picture shows without it.
#include "world/stage_draw.h"

void DrawHud(int32_t) {}
