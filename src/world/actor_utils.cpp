// The active area, the circle test, the ground look-ahead and the player's contact tests.
#include "world/actor_utils.h"

#include "data/game_state.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"

bool WorldToScreen(double x, double y, int32_t* sx, int32_t* sy) {
    int32_t wx = TruncToInt(x);
    int32_t wy = TruncToInt(y);
    // 64-bit differences: a point far outside the world must not wrap into the screen.
    int64_t dx = (int64_t)wx - TruncToInt(ScrollX);
    int64_t dy = (int64_t)wy - TruncToInt(ScrollY);
    // The written position saturates at the int range even when the point lies far off the screen.
    int32_t px = dx < INT32_MIN ? INT32_MIN : (dx > INT32_MAX ? INT32_MAX : (int32_t)dx);
    int32_t py = dy < INT32_MIN ? INT32_MIN : (dy > INT32_MAX ? INT32_MAX : (int32_t)dy);
    if (sx) *sx = px;
    if (sy) *sy = py;
    // The bounds are inclusive: a point 500 pixels left of the screen is active and one at 501 is
    // not. A point at or below the stage's bottom edge never is.
    return dx >= -500 && dx <= (int64_t)ScreenWidth + 500 && dy >= -340 &&
           dy <= (int64_t)ScreenHeight + 340 && wy < StagePixelHeight();
}

int32_t CircleHitsRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double cx, double cy,
                       int32_t r) {
    // The squares are taken in 128 bits: coordinate differences of 32-bit values reach 2^32, so
    // a sum of two squares does not even fit 64 bits.
    using Wide = __int128;
    const Wide x = TruncToInt(cx);
    const Wide y = TruncToInt(cy);
    const Wide q = (Wide)r * r;
    auto sq = [](Wide v) { return v * v; };
    // d is the squared distance from the centre to a point, minus r squared: negative inside the
    // circle and 0 on it.
    auto d = [&](Wide a, Wide b) { return sq(a - x) + sq(b - y) - q; };
    const Wide l = left, t = top, rt = right, b = bottom;

    // An edge along y = e from l to rt is judged by where the centre's x falls. Left of the edge,
    // the left end must lie strictly inside the circle. Right of it, the right end must lie inside
    // or on it. Over it, the line must be within r, with the left end not inside and the right end
    // outside.
    auto horizontal = [&](Wide e) {
        return (x < l && d(l, e) < 0) ||
               (l <= x && x < rt && sq(e - y) <= q && d(l, e) >= 0 && d(rt, e) > 0) ||
               (x >= rt && d(rt, e) <= 0);
    };
    // The same tests for a vertical edge at x = e from t to b.
    auto vertical = [&](Wide e) {
        return (y < t && d(e, t) < 0) || (t <= y && y < b && sq(e - x) <= q && d(e, t) >= 0 && d(e, b) > 0) ||
               (y >= b && d(e, b) <= 0);
    };
    if (horizontal(t) || horizontal(b) || vertical(l) || vertical(rt)) return 1;
    return 0;
}

int32_t HasGroundAhead(int32_t left, int32_t, int32_t right, int32_t bottom, int32_t dir) {
    // The arguments come in as row pixel then column pixel and reach CellAtPixel as x, y.
    auto cell = [](int64_t py, int64_t px) { return CellAtPixel(px, py); };
    auto isFloor = [](int32_t c) { return c == CellSolid || c == CellPlatform || c == CellLadderTop; };
    const int64_t l = left, r = right, b = bottom;

    if (dir == 0 && l - 1 < 0) return 0;
    if (dir == 0 && l - 1 > 0) {
        if (isFloor(cell(b, l - 1)) || cell(b + 3, l - 1) == CellSlopeUp ||
            cell(b - 3, l - 4) == CellSlopeDown)
            return 1;
    }
    if (dir == 1 && r >= StagePixelWidth()) return 0;
    if (dir == 1) {
        if (isFloor(cell(b, r)) || cell(b - 3, r + 3) == CellSlopeUp || cell(b + 3, r) == CellSlopeDown)
            return 1;
    }
    // These slope checks run for either direction. A rising slope under the right foot counts as
    // ground when a slope or solid cell lies 3 pixels lower and 3 to the left.
    if (cell(b, r) == CellSlopeUp) {
        int32_t c = cell(b + 3, r - 3);
        if (c == CellSlopeUp || c == CellSolid) return 1;
    }
    if (l - 1 > 0 && cell(b, l - 1) == CellSlopeDown) {
        int32_t c = cell(b + 3, l + 2);
        if (c == CellSlopeDown || c == CellSolid) return 1;
    }
    return 0;
}

int32_t PlayerContactRect(const RECT& rect) {
    if (Player.Hp <= 0) return 0;
    RECT p = Player.HitRect();
    if (!RectsOverlap(p, rect)) return 0;
    if (Player.VY > 0 && p.top < rect.top) return 2;
    return 1;
}

int32_t PlayerContactCircle(double cx, double cy, int32_t r) {
    if (Player.Hp <= 0) return 0;
    RECT p = Player.HitRect();
    return CircleHitsRect(p.left, p.top, p.right, p.bottom, cx, cy, r);
}
