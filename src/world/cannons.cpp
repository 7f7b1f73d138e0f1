// The cannon, which fires a missile toward the player every 90 frames, and the enemy launcher,
// which throws walkers toward the player in an arc every 120 frames.
#include "data/game_state.h"
#include "enemies/enemy_kinds.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"

#include <cmath>

namespace {

constexpr int32_t CannonPeriod = 90;
constexpr int32_t LauncherPeriod = 120;
constexpr int32_t InFlight = 1; // HopDir of a thrown enemy until it lands
constexpr int32_t MostInFlight = 2;
constexpr double ItemGravity = 0.163445;
// The start speed of a 64-pixel throw under the item gravity.
const double ThrowSpeed = std::sqrt(20.92096);

// Far enough from the player to aim at it, near enough to be worth it.
bool InRange(double d) {
    return (d > -480 && d < -32) || (d > 32 && d < 480);
}

// A new enemy in the lowest free slot, or nullptr when the pool is full or the creation was
// refused; only then may its fields be written.
CEnemy* MakeEnemy(int32_t row, int32_t col, int32_t kind) {
    const int32_t slot = FindFreeEnemySlot();
    if (slot < 0) return nullptr;
    const uint32_t before = EnemyGeneration(slot);
    InitEnemy(slot, row, col, kind);
    if (EnemyGeneration(slot) == before || Enemies[slot].Active != 1) return nullptr;
    return &Enemies[slot];
}

bool ThrownFrom(const CEnemy& e, int32_t row, int32_t col) {
    return e.Active && e.HomeRow == row && e.HomeCol == -col && e.HopDir == InFlight;
}

// Moves the launcher's enemies along their arcs; answers how many are still in the air.
int32_t FlyThrownEnemies(int32_t row, int32_t col) {
    int32_t n = 0;
    for (CEnemy& e : Enemies) {
        if (!ThrownFrom(e, row, col)) continue;
        if (e.Alive == 0) {
            e.HopDir = 0;
            continue;
        }
        ++n;
        // The enemy's own fall waits until it lands.
        e.FallTime = 0;
        e.VY = e.Age * ItemGravity - ThrowSpeed;
        if (e.VY < 0)
            e.MoveUp(-e.VY);
        else if (e.MoveDown(e.VY) == 0)
            e.HopDir = 0;
        if (e.Dir == 1)
            e.MoveRight(1.0);
        else
            e.MoveLeft(1.0);
    }
    return n;
}

} // namespace

void CannonCell(int32_t row, int32_t col) {
    if (GameState.FrameCount % CannonPeriod != 0) return;
    const double d = Player.X - col * CellSize;
    if (!InRange(d)) return;
    CEnemy* e = MakeEnemy(row, col, EnemyKindMissile);
    if (!e) return;
    e->State = 1;
    if (d > 0) e->Dir = 1;
}

void EnemyLauncherCell(int32_t row, int32_t col, int32_t enemyKind) {
    const int32_t n = FlyThrownEnemies(row, col);
    if (GameState.FrameCount % LauncherPeriod != 0 || n > MostInFlight) return;
    const double dy = Player.Y - row * CellSize;
    if (dy <= -320 || dy >= 320) return;
    const double d = Player.X - col * CellSize;
    if (!InRange(d)) return;
    // The column is negated so that the launcher's cell never counts as an enemy's home.
    CEnemy* e = MakeEnemy(row, -col, enemyKind);
    if (!e) return;
    e->X = col * CellSize + 16;
    e->Y = row * CellSize;
    e->HopDir = InFlight;
    if (d > 32) e->Dir = 1;
}
