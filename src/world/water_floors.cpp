// Water, the deadly cells and the special floors.
#include "world/water_floors.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/wind.h"

#include <algorithm>

uint8_t ConveyorPushed = 0;
double ConveyorEnemyX[EnemyPoolSize] = {};

void ResetConveyors() {
    ConveyorPushed = 0;
    for (double& x : ConveyorEnemyX) x = 0;
}

namespace {

constexpr int32_t ImgWaterTile = 30;
constexpr int32_t WaterTileLayer = 1;
constexpr int32_t WaterAlpha = 180;
constexpr int32_t ImgDeadlyA = 4;
constexpr int32_t ImgDeadlyB = 3;

// The stage's columns; a cell beyond them belongs to no run of anything.
int32_t StageColumns() {
    return std::clamp(CurrentStageInfo().MapchipNum, 1, MapScreenCols) * CellsPerScreen;
}

// Tiles in a row from the cell to the right, in entries of at most nine cells; however many
// there are, each entry is built from one fixed row of nine.
void QueueWaterRun(int32_t row, int32_t col, int32_t count) {
    static constexpr int32_t Tiles[SpriteCellMax] = {ImgWaterTile, ImgWaterTile, ImgWaterTile,
                                                     ImgWaterTile, ImgWaterTile, ImgWaterTile,
                                                     ImgWaterTile, ImgWaterTile, ImgWaterTile};
    const int32_t drawWater = CurrentStageInfo().DrawWater;
    if (drawWater != 1 && drawWater != 2) return;
    for (int32_t done = 0; done < count; done += SpriteCellMax) {
        const int32_t n = std::min(count - done, SpriteCellMax);
        const double x = (col + done) * CellSize;
        const double y = row * CellSize;
        if (drawWater == 2)
            AddSpritesAlpha(StageDrawList, x, y, WaterTileLayer, DrawObject, WaterAlpha, n, 1, Tiles);
        else
            AddSprites(StageDrawList, x, y, WaterTileLayer, DrawObject, n, 1, Tiles);
    }
}

bool PlayerCanBePushed() {
    const CPlayer& p = Player;
    return p.Climbing == 0 && p.PipeState == PipeNone && p.Hp > 0 && p.Y < StagePixelHeight();
}

double RunningSpeedMax() {
    return PlayedCharacter(Player.CharIndex).RunningSpeedMax;
}

int32_t HitWidth(const CActor& a) {
    return a.HitOffset[HitRight] - a.HitOffset[HitLeft];
}

// A belt cell is the last of its run when the cell right of it is no belt of the same kind; a
// cell in the stage's last column has nothing right of it.
bool IsLastBeltCell(int32_t row, int32_t col, int32_t beltCode) {
    return col + 1 >= StageColumns() || GetMapCode(row, col + 1) != beltCode;
}

// The floor strip a gimmick block acts on: the block's top and a few pixels above and into it.
RECT FloorStrip(int32_t row, int32_t col) {
    return RECT{col * CellSize, row * CellSize - 2, col * CellSize + CellSize, row * CellSize + 8};
}

void DeadlyCell(int32_t row, int32_t col, int32_t top, int32_t bottom, int32_t image) {
    UpdateGuardCell(row, col);

    const RECT spikes{col * CellSize, row * CellSize + top, col * CellSize + CellSize,
                      row * CellSize + bottom};
    if (PlayerContactRect(spikes) != 0 && !Player.Invincible) {
        Player.Hp = 0;
        Player.JumpTime = 0; // the death fall starts from its beginning
        RestartSe(SeKilled);
    }

    // Spikes lying at the bottom of a pool: the water shows behind them when the pool goes on to
    // their right (the water to their left draws its own tiles over them).
    if (CurrentStageInfo().DrawWater > 0 && (col == 0 || !IsWaterAt(row, col - 1))) {
        const int32_t last = StageColumns() - 1;
        for (int32_t i = col + 1; i <= last; ++i) {
            const int32_t code = GetMapCode(row, i);
            if (GetCell(row, i) == CellSpent || code == 82 || code == 83) continue;
            if (IsWaterAt(row, i)) QueueWaterTile(row, col);
            break;
        }
    }

    AddSprites(StageDrawList, col * CellSize, row * CellSize, 4, DrawObject, 1, 1, &image);
}

void StartWind(int32_t row, int32_t col, int32_t direction) {
    if (!Wind.Active) {
        for (int32_t i = 0; i < WindParticleCount; ++i) {
            WindParticle& p = Wind.Particles[i];
            const int32_t speed = (i % 5) * 5 + 10;
            p.X = direction == 1 ? -GetRand(80) : ScreenWidth + GetRand(80);
            p.Y = GetRand(100) * 400 / 100;
            p.Speed = direction == 1 ? speed : -speed;
        }
    }
    Wind.Active = 1;
    Wind.Direction = direction;
    Wind.Row = row;
    Wind.Col = col;
}

} // namespace

void QueueWaterTile(int32_t row, int32_t col) {
    QueueWaterRun(row, col, 1);
}

void UpdateGuardCell(int32_t row, int32_t col) {
    const int32_t code = GetCell(row, col);
    if (Player.Invincible) {
        if (code != CellGuard && col >= 1 && IsWaterAt(row, col - 1)) QueueWaterTile(row, col);
        SetCell(row, col, CellGuard);
    } else if (code != CellWater) {
        SetCell(row, col, CellSpent);
    }
}

bool CActor::IsNotFullyInWater() const {
    // Clamped like the probes: an actor far outside the world must not overflow the cell division.
    const RECT r = ProbeRect(*this);
    const int32_t left = PixelToCell(r.left);
    const int32_t right = PixelToCell(r.right);
    const int32_t top = PixelToCell(r.top);
    const int32_t bottom = PixelToCell(r.bottom);
    return !(IsWaterAt(top, left) && IsWaterAt(top, right) && IsWaterAt(bottom, left) &&
             IsWaterAt(bottom, right));
}

void WaterCell(int32_t row, int32_t col) {
    // The water flows right into what stands in it: items, spent cells and enemy cells become
    // their water forms; guards and rising slopes stay and are drawn over. A water chip starts
    // its own run.
    const int32_t last = StageColumns() - 1;
    int32_t tiles = 1;
    for (int32_t i = col + 1; i <= last && GetMapCode(row, i) != MapWater; ++i) {
        const int32_t code = GetCell(row, i);
        if (code == CellSpawned)
            SetCell(row, i, CellWaterSpawned);
        else if (code == CellItem)
            SetCell(row, i, CellWaterItem);
        else if (code == CellSpent)
            SetCell(row, i, CellWater);
        else if (code == CellGuard || code == CellSlopeUp)
            ++tiles;
        else
            break;
    }

    // A restart point in the cell right of the water lies in the water.
    if (GameState.RestartX == (col + 1) * CellSize && GameState.RestartY == row * CellSize &&
        GetCell(row, col + 1) == CellEmpty)
        SetCell(row, col + 1, CellWater);

    QueueWaterRun(row, col, tiles);
    if (col >= 1 && GetCell(row, col - 1) == CellSlopeDown) QueueWaterTile(row, col - 1);
}

void DeadlyCellA(int32_t row, int32_t col) {
    DeadlyCell(row, col, 1, 27, ImgDeadlyA);
}

void DeadlyCellB(int32_t row, int32_t col) {
    DeadlyCell(row, col, 5, 31, ImgDeadlyB);
}

void StopperFloor(int32_t row, int32_t col) {
    if (PlayerContactRect(FloorStrip(row, col)) != 0) {
        Player.RunCounter = 0;
        Player.VX = 0;
    }
}

void IceFloor(int32_t row, int32_t col) {
    if (PlayerContactRect(FloorStrip(row, col)) == 0) return;
    CPlayer& p = Player;
    int32_t& rc = p.RunCounter;
    const bool even = GameState.FrameCount % 2 == 0;
    const int32_t walkMax = PlayedCharacter(p.CharIndex).WalkMaxTime;
    switch (p.MotionState) {
    case MotionWalk:
        // Speeding up takes twice as long.
        if (p.Facing == 1 && rc > 3 && rc < walkMax && even) rc--;
        if (p.Facing == 0 && rc > -walkMax && rc < -3 && even) rc++;
        break;
    case MotionRun:
        if (p.Facing == 1 && rc > 3 && rc < 30 && even) rc--;
        if (p.Facing == 0 && rc >= -29 && rc < -3 && even) rc++;
        break;
    case MotionBrake:
    case MotionSkid:
        // Braking slides on.
        if (rc < -3)
            rc--;
        else if (rc > 3)
            rc++;
        break;
    default: break;
    }
}

// The wind pushes less the faster the player runs with it and more against it; the move goes by
// the amount's size in the wind's direction and stops at walls.
void WindRight(int32_t row, int32_t col) {
    if (PlayerCanBePushed()) Player.MoveRight(1 - 0.07 * RunningSpeedMax() * Player.VX);
    StartWind(row, col, 1);
}

void WindLeft(int32_t row, int32_t col) {
    if (PlayerCanBePushed()) Player.MoveLeft(1 + 0.07 * RunningSpeedMax() * Player.VX);
    StartWind(row, col, 0);
}

void ConveyorA(int32_t row, int32_t col) {
    constexpr int32_t Belt = 1156;
    const bool last = IsLastBeltCell(row, col, Belt);
    const int32_t x = col * CellSize;
    const int32_t top = row * CellSize - 3;
    const int32_t bottom = row * CellSize + 8;

    const RECT feet{x, top, last ? x + CellSize : x + 33 - HitWidth(Player), bottom};
    if (ConveyorPushed == 0 && PlayerContactRect(feet) != 0 && PlayerCanBePushed()) {
        Player.MoveRight(0.1 * RunningSpeedMax() * Player.VX - 1);
        ConveyorPushed = 1;
    }
    if (ConveyorPushed == 1 && (last || ScrollX + ScreenWidth < x)) ConveyorPushed = 0;

    for (int32_t i = 0; i < EnemyPoolSize; ++i) {
        CEnemy& e = Enemies[i];
        if (!e.Active) continue;
        const RECT on{x, top, last ? x + CellSize : x + CellSize - HitWidth(e), bottom};
        const RECT box = e.HitRect();
        if (RectsOverlap(box, on)) {
            e.MoveRight(0.4);
        } else {
            // An enemy that stood still on the belt's right edge is carried off it.
            const RECT edge{on.left, on.top, on.right + 1, on.bottom};
            if (RectsOverlap(box, edge) && e.X == ConveyorEnemyX[i]) e.X += 0.4;
        }
        ConveyorEnemyX[i] = e.X;
    }
}

void ConveyorB(int32_t row, int32_t col) {
    constexpr int32_t Belt = 1023;
    const bool last = IsLastBeltCell(row, col, Belt);
    const int32_t x = col * CellSize;
    const int32_t top = row * CellSize - 3;
    const int32_t bottom = row * CellSize + 8;

    const RECT feet{x, top, last ? x + CellSize : x + 33 - HitWidth(Player), bottom};
    if (PlayerContactRect(feet) != 0 && PlayerCanBePushed())
        Player.MoveLeft(0.1 * RunningSpeedMax() * Player.VX + 1);

    for (CEnemy& e : Enemies) {
        if (!e.Active) continue;
        const RECT on{x, top, x + 33 - HitWidth(e), bottom};
        if (RectsOverlap(e.HitRect(), on)) e.MoveLeft(0.4);
    }
}
