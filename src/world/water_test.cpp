// The four-corner water test.
#include "world/water_test.h"

#include "world/actors.h"
#include "world/cells.h"

// Returns true at the first corner whose cell is not water; a small actor may test the same cell
// twice, which changes nothing.
bool IsNotFullyInWater(const CActor& actor) {
    const RECT r = ProbeRect(actor);
    const int32_t rows[2] = {PixelToCell(r.top), PixelToCell(r.bottom)};
    const int32_t cols[2] = {PixelToCell(r.left), PixelToCell(r.right)};
    for (int32_t row : rows)
        for (int32_t col : cols)
            if (!IsWaterCell(GetCell(row, col))) return true;
    return false;
}
