// The darkness brightness before the stage drawing is written: full brightness.
#include "platform/platform.h"
#include "world/draw_list.h"

void ApplyDarknessBrightness() {
    SetDrawBright(255, 255, 255);
}
