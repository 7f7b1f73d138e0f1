// The bosses' movement modes: vertical and horizontal patrols measured from the spawn cell, once or
// endlessly, with or without a rest. Each decides whether the boss may attack (SubState 1).
#include "enemies/boss_frame.h"

#include "data/game_state.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "world/cells.h"

#include <array>

namespace {

constexpr double VerticalSpeed = 2;
constexpr double HorizontalSpeed = 3;
constexpr int32_t RestEnd = 122;
constexpr int32_t LeftStageEnd = 5;
constexpr int32_t RightStageMargin = 69;

CEnemy* BossAt(int32_t slot) {
    if (slot < 0 || slot >= EnemyPoolSize || !IsBossKind(Enemies[slot].Kind)) return nullptr;
    return &Enemies[slot];
}

int32_t TopOf(const CEnemy& e) {
    return (e.HomeRow - 4) * CellSize;
}
int32_t BottomOf(const CEnemy& e) {
    return (e.HomeRow + 2) * CellSize;
}
int32_t HomeY(const CEnemy& e) {
    return e.HomeRow * CellSize;
}
bool AtHomeHeight(const CEnemy& e) {
    return HomeY(e) - 1 <= e.Y && e.Y <= HomeY(e) + 1;
}
int32_t LeftEndOf(const CEnemy& e) {
    return (e.HomeCol - (ScreenWidth / CellSize - 6)) * CellSize;
}
int32_t RightEndOf(const CEnemy& e) {
    return e.HomeCol * CellSize;
}

// A fresh patrol only takes its speed (downward first) and waits a frame.
void VerticalStep(CEnemy& e, bool noteTop) {
    if (e.VY == 0) {
        e.VY = VerticalSpeed;
        return;
    }
    e.Y += e.VY;
    if (e.Y >= BottomOf(e)) e.VY = -VerticalSpeed;
    if (e.Y <= TopOf(e)) {
        e.VY = VerticalSpeed;
        if (noteTop) e.FallTime = 1;
    }
}

struct SideEnds {
    bool Right = false;
    bool Left = false;
};

// The boss patrols without turning its sprite; a new facing first sets the speed for it.
SideEnds HorizontalStep(CEnemy& e) {
    SideEnds hit;
    if (e.VX == 0 || e.Dir != e.Work[0]) {
        e.Work[0] = e.Work[0] == 0 ? 1 : 0;
        e.VX = e.Dir == 0 ? -HorizontalSpeed : HorizontalSpeed;
        return hit;
    }
    e.X += e.VX;
    const int32_t stageRight = CurrentStageInfo().MapchipNum * ScreenPixels - RightStageMargin;
    if (e.X >= RightEndOf(e) || e.X >= stageRight) {
        e.VX = -HorizontalSpeed;
        hit.Right = true;
    }
    if (e.X <= LeftEndOf(e) || e.X <= LeftStageEnd) {
        e.VX = HorizontalSpeed;
        hit.Left = true;
    }
    return hit;
}

// The end that finishes a trip: the far one for a boss facing right, home for one facing left.
bool TripEnd(const CEnemy& e, SideEnds hit) {
    return e.Dir == 0 ? hit.Right : hit.Left;
}

constexpr std::array<void (*)(int32_t), MoveModeCount> MoveRows{{
    BossMoveStand,          // 0 MoveStand
    BossMoveVertical,       // 1 MoveVertical
    BossMoveVerticalOnce,   // 2 MoveVerticalOnce
    BossMoveVerticalRest,   // 3 MoveVerticalRest
    BossMoveHorizontal,     // 4 MoveHorizontal
    BossMoveHorizontalOnce, // 5 MoveHorizontalOnce
    BossMoveHorizontalRest, // 6 MoveHorizontalRest
}};

} // namespace

void BossMoveStand(int32_t slot) {
    if (CEnemy* e = BossAt(slot)) e->SubState = 1;
}

void BossMoveVertical(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e) return;
    VerticalStep(*e, false);
    e->SubState = 1;
}

void BossMoveVerticalOnce(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e || e->SubState != 0) return;
    VerticalStep(*e, true);
    if (e->FallTime == 1 && AtHomeHeight(*e)) {
        e->SubState = 1;
        e->FallTime = 0;
    }
}

void BossMoveVerticalRest(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e) return;
    if (e->VY == 0) {
        VerticalStep(*e, true);
    } else if (e->FallTime <= 1) {
        VerticalStep(*e, true);
        if (e->FallTime == 1 && AtHomeHeight(*e)) e->FallTime = 2;
    } else if (++e->FallTime >= RestEnd) {
        e->FallTime = 0;
        e->VY = VerticalSpeed;
    }
    e->SubState = 1;
}

void BossMoveHorizontal(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e) return;
    HorizontalStep(*e);
    e->SubState = 1;
}

void BossMoveHorizontalOnce(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e || e->SubState != 0) return;
    if (TripEnd(*e, HorizontalStep(*e))) e->SubState = 1;
}

void BossMoveHorizontalRest(int32_t slot) {
    CEnemy* e = BossAt(slot);
    if (!e) return;
    if (e->FallTime >= 1) {
        if (++e->FallTime >= RestEnd) {
            e->FallTime = 0;
            e->VX = 0; // the patrol starts again through the speed-setting frame
        }
    } else if (TripEnd(*e, HorizontalStep(*e))) {
        e->FallTime = 1;
    }
    e->SubState = 1;
}

void RunBossMove(int32_t slot, int32_t moveMode) {
    if (moveMode >= 0 && moveMode < MoveModeCount)
        MoveRows[static_cast<size_t>(moveMode)](slot);
    else
        BossMoveStand(slot);
}
