// The generic movement probes of every actor and the four movers built on them.
#include "world/actors.h"
#include "world/cells.h"

#include <cmath>

namespace {
RECT Shifted(RECT r, int32_t dx, int32_t dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// The farthest a single call probes: more than the whole 300-cell table, so nothing in the world
// is skipped, and small enough that rectangle arithmetic and the creep loop stay bounded.
constexpr int32_t ProbeLimit = 16384;

int32_t ClampProbe(int32_t n) {
    return n > ProbeLimit ? ProbeLimit : (n < -ProbeLimit ? -ProbeLimit : n);
}
} // namespace

int32_t CActor::CanMoveDown(int32_t n) {
    n = ClampProbe(n);
    RECT r = Shifted(ProbeRect(*this), 0, n);
    int32_t row = PixelToCell(r.bottom);
    int32_t a = LeftEdgeColumn(r.left);
    if (a < 0) a = 0;
    int32_t b = RightEdgeColumn(r.right);
    int32_t ca = GetCell(row, a);
    int32_t cb = GetCell(row, b);

    if (ca == CellSolid && HitsTile(r, row, a)) return 0;
    if (cb == CellSolid && HitsTile(r, row, b)) return 0;
    if (ca == CellPlatform && HitsPlatformTop(r, row, a, n)) return 0;
    if (cb == CellPlatform && HitsPlatformTop(r, row, b, n)) return 0;
    if (ca == CellLadderTop && HitsPlatformTop(r, row, a, n)) return 0;
    if (cb == CellLadderTop && HitsPlatformTop(r, row, b, n)) return 0;
    // A slope is tested one pixel under the feet, and each slope test reaches one pixel deeper.
    if (ca == CellSlopeUp) {
        r.bottom++;
        if (BelowSlopeSurface(r, row, a, 1.0)) return 0;
    }
    if (cb == CellSlopeUp) {
        r.bottom++;
        if (BelowSlopeSurface(r, row, b, 1.0)) return 0;
    }
    if (ca == CellSlopeDown) {
        r.bottom++;
        if (BelowSlopeSurface(r, row, a, -1.0)) return 0;
    }
    if (cb == CellSlopeDown) {
        r.bottom++;
        if (BelowSlopeSurface(r, row, b, -1.0)) return 0;
    }
    return 1;
}

int32_t CActor::CanMoveUp(int32_t n) {
    n = ClampProbe(n);
    RECT r = Shifted(ProbeRect(*this), 0, -n);
    int32_t row = PixelToCell(r.top);
    int32_t a = LeftEdgeColumn(r.left);
    if (a < 0) a = 0;
    int32_t b = RightEdgeColumn(r.right);
    int32_t ca = GetCell(row, a);
    int32_t cb = GetCell(row, b);

    if (ca == CellSolid && HitsTile(r, row, a)) return 0;
    if (cb == CellSolid && HitsTile(r, row, b)) return 0;
    if (ca == CellSlopeUp && BelowSlopeSurface(r, row, a, 1.0)) return 0;
    if (cb == CellSlopeUp && BelowSlopeSurface(r, row, b, 1.0)) return 0;
    if (ca == CellSlopeDown && BelowSlopeSurface(r, row, a, -1.0)) return 0;
    if (cb == CellSlopeDown && BelowSlopeSurface(r, row, b, -1.0)) return 0;
    return 1;
}

int32_t CActor::CanMoveRight(int32_t n) {
    n = ClampProbe(n);
    RECT r = Shifted(ProbeRect(*this), n, 0);
    const SideProbe p =
        MakeSideProbe(r, RightEdgeColumn(r.right), PixelToCell(r.top + 1), PixelToCell(r.bottom - 1));
    if (p.Head == CellSolid) return 0;
    if (p.Foot == CellSolid) return StepOntoBlock(p, 1, n, false, *this);
    const int32_t slope = SlopeStep(p, 1, *this);
    return slope >= 0 ? slope : 1;
}

int32_t CActor::CanMoveLeft(int32_t n) {
    n = ClampProbe(n);
    RECT r = Shifted(ProbeRect(*this), -n, 0);
    const int32_t c = LeftEdgeColumn(r.left);
    if (c < 0) return 1; // nothing blocks beyond the stage's left end
    const SideProbe p = MakeSideProbe(r, c, PixelToCell(r.top + 1), PixelToCell(r.bottom - 1));
    if (p.Head == CellSolid) return 0;
    if (p.Foot == CellSolid) return StepOntoBlock(p, -1, n, false, *this);
    const int32_t slope = SlopeStep(p, -1, *this);
    return slope >= 0 ? slope : 1;
}

bool CActor::IsInWater() const {
    RECT r = ProbeRect(*this);
    int32_t rows[2] = {PixelToCell(r.top), PixelToCell(r.bottom - 1)};
    int32_t cols[2] = {LeftEdgeColumn(r.left), PixelToCell(r.right)};
    for (int32_t row : rows)
        for (int32_t col : cols)
            if (IsWaterCell(GetCell(row, col))) return true;
    return false;
}

namespace {
// Probe distance and step of one move. The probe always covers the distance actually moved, on
// the side the actor moves to, whatever the sign of the amount: a negative amount moves by its
// magnitude, so it is probed by its magnitude too.
struct MovePlan {
    int32_t Probe;
    double Step;
};

MovePlan PlanMove(double amount) {
    if (!(amount == amount)) amount = 0; // NaN moves the minimum, like 0
    double magnitude = std::fabs(amount);
    MovePlan plan;
    if (std::trunc(amount) == 0) {
        plan.Probe = 1;
    } else {
        double k = std::ceil(magnitude);
        plan.Probe = k > ProbeLimit ? ProbeLimit : (int32_t)k;
    }
    plan.Step = magnitude > 0.5 ? magnitude : 0.5;
    return plan;
}

using Probe = int32_t (CActor::*)(int32_t);

// Creeps up to k-1 whole pixels toward an obstacle; dx, dy is the one-pixel step.
void Creep(CActor& actor, Probe probe, int32_t k, int dx, int dy) {
    for (int32_t i = 1; i < k; i++) {
        if (!(actor.*probe)(1)) break;
        actor.X += dx;
        actor.Y += dy;
    }
}
} // namespace

int32_t CActor::MoveDown(double amount) {
    if (IsInWater()) amount *= 0.3;
    MovePlan m = PlanMove(amount);
    if (CanMoveDown(m.Probe)) {
        Y += m.Step;
        return 1;
    }
    Creep(*this, &CActor::CanMoveDown, m.Probe, 0, 1);
    return 0;
}

int32_t CActor::MoveUp(double amount) {
    if (IsInWater()) amount *= 0.7;
    MovePlan m = PlanMove(amount);
    if (CanMoveUp(m.Probe)) {
        Y -= m.Step;
        return 1;
    }
    Creep(*this, &CActor::CanMoveUp, m.Probe, 0, -1);
    return 0;
}

int32_t CActor::MoveRight(double amount) {
    if (IsInWater()) amount *= 0.7;
    MovePlan m = PlanMove(amount);
    if (CanMoveRight(m.Probe)) {
        X += m.Step;
        StickToDownSlope(1, *this);
        return 1;
    }
    Creep(*this, &CActor::CanMoveRight, m.Probe, 1, 0);
    return 0;
}

int32_t CActor::MoveLeft(double amount) {
    if (IsInWater()) amount *= 0.7;
    MovePlan m = PlanMove(amount);
    if (CanMoveLeft(m.Probe)) {
        X -= m.Step;
        StickToDownSlope(0, *this);
        return 1;
    }
    Creep(*this, &CActor::CanMoveLeft, m.Probe, -1, 0);
    return 0;
}
