// The player's four movement probes. The generic movers call them through the virtual table, so
// the player walks with the same movers as every actor but collides with more: guard cells are
// solid for it, lifts and the other solid map objects stop it, and a landing on a block puts its
// feet exactly on the block's top.
#include "player/player.h"

#include "world/cells.h"
#include "world/map_objects.h"

namespace {

// Lifts, the crusher and the rail cart: free-moving map objects from the lift kinds up to the
// gimmicks (a number between the ranges, written into a slot, counts as one of them).
bool HitsSolidMapObject(const RECT& r) {
    for (const CMovableObject& o : MapObjects) {
        if (o.Active != ObjectFreeMoving || o.Kind < ObjLiftHorizontal || o.Kind >= ObjSpringBoard) continue;
        RECT box = o.HitRect();
        RECT cut;
        if (IntersectRect(&cut, &r, &box)) return true;
    }
    return false;
}

} // namespace

int32_t CPlayer::CanMoveRight(int32_t n) {
    RECT r = HitRect();
    r.left += n;
    r.right += n;
    const SideProbe p =
        MakeSideProbe(r, RightEdgeColumn(r.right), PixelToCell(r.top), PixelToCell(r.bottom - 1));

    // A block at foot level can be stepped onto only from the top of a slope rising into it, and
    // only when nothing sits on the block.
    if (p.Head == CellSolid) return 0;
    if (p.Foot == CellSolid) return StepOntoBlock(p, 1, n, true, *this);
    if (const int32_t slope = SlopeStep(p, 1, *this); slope >= 0) return slope;
    if (p.Head == CellGuard) return 0;
    if (p.Foot == CellGuard) return StepOntoBlock(p, 1, n, true, *this);
    if (HitsSolidMapObject(r)) return 0;
    return 1;
}

int32_t CPlayer::CanMoveLeft(int32_t n) {
    RECT r = HitRect();
    r.left -= n;
    r.right -= n;
    const int32_t cL = LeftEdgeColumn(r.left);
    // Nothing beyond the stage's left end blocks here; the update holds the player inside.
    if (cL < 0) return 1;
    const SideProbe p = MakeSideProbe(r, cL, PixelToCell(r.top), PixelToCell(r.bottom - 1));

    if (p.Head == CellSolid) return 0;
    if (p.Foot == CellSolid) return StepOntoBlock(p, -1, n, true, *this);
    if (const int32_t slope = SlopeStep(p, -1, *this); slope >= 0) return slope;
    if (p.Head == CellGuard) return 0;
    if (p.Foot == CellGuard) return StepOntoBlock(p, -1, n, true, *this);
    if (HitsSolidMapObject(r)) return 0;
    return 1;
}

int32_t CPlayer::CanMoveUp(int32_t n) {
    RECT r = HitRect();
    r.top -= n;
    r.bottom -= n;
    const int32_t rT = PixelToCell(r.top);
    const int32_t cols[2] = {LeftEdgeColumn(r.left), RightEdgeColumn(r.right)};
    for (int32_t c : cols)
        if (GetCell(rT, c) == CellSolid && HitsTile(r, rT, c)) return 0;
    for (int32_t c : cols)
        if (GetCell(rT, c) == CellSlopeUp && BelowSlopeSurface(r, rT, c, 1.0)) return 0;
    for (int32_t c : cols)
        if (GetCell(rT, c) == CellSlopeDown && BelowSlopeSurface(r, rT, c, -1.0)) return 0;
    for (int32_t c : cols)
        if (GetCell(rT, c) == CellGuard && HitsTile(r, rT, c)) return 0;
    if (HitsSolidMapObject(r)) return 0;
    return 1;
}

int32_t CPlayer::CanMoveDown(int32_t n) {
    RECT r = HitRect();
    OffsetRect(&r, 0, n);
    const int32_t rB = PixelToCell(r.bottom);
    const int32_t cols[2] = {LeftEdgeColumn(r.left), RightEdgeColumn(r.right)};
    for (int32_t c : cols) {
        if (GetCell(rB, c) == CellSolid && HitsTile(r, rB, c)) {
            SnapToSurface(r, rB, c, 0, *this);
            return 0;
        }
    }
    for (int32_t c : cols) {
        int32_t code = GetCell(rB, c);
        if ((code == CellPlatform || code == CellLadderTop) && HitsPlatformTop(r, rB, c, n)) return 0;
    }
    for (int32_t c : cols) {
        int32_t code = GetCell(rB, c);
        if (code == CellSlopeUp && BelowSlopeSurface(r, rB, c, 1.0)) return 0;
        if (code == CellSlopeDown && BelowSlopeSurface(r, rB, c, -1.0)) return 0;
    }
    for (int32_t c : cols) {
        if (GetCell(rB, c) == CellGuard && HitsTile(r, rB, c)) {
            SnapToSurface(r, rB, c, 0, *this);
            return 0;
        }
    }
    if (HitsSolidMapObject(r)) return 0;
    return 1;
}
