// The pipe plant: it rises from its two-cell pipe, holds, sinks back and holds again over 256 frames,
// and stays in the pipe while the player stands at its mouth. Nothing stomps it.
#include "enemies/pipe_plant.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_steps.h"
#include "player/player.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

namespace {

double RisenY(const CEnemy& e) {
    return e.HomeRow * 32.0;
}
double HiddenY(const CEnemy& e) {
    return (e.HomeRow + 2) * 32.0;
}

bool PlayerAtTheMouth(const CEnemy& e) {
    const double dx = PlayerDX(e);
    return dx + Player.HitOffset[HitRight] < 48 && dx > -32;
}

void IntoThePipe(CEnemy& e) {
    PutIntoPipe(e);
}

void RiseAndSink(CEnemy& e, int32_t, int32_t) {
    StepPipePlantCycle(e);
}

void PlantSprite(CEnemy& e, bool) {
    SetPipePlantSprite(e, Alternate(e.Age, 15, 16, 10), 17);
}

constexpr EnemyKindFrame PipePlant{
    .Body =
        {.Left = 3, .Right = 29, .Top = 3, .Bottom = 25, .Hp = 4, .Stompable = 0, .Damage = 1, .NoCrush = 1},
    .Behave = RiseAndSink,
    .Sprite = PlantSprite,
    .FirstFrame = IntoThePipe,
    .AreaDX = -16,
    .AreaDY = -64};

} // namespace

void EnemyPipePlant(int32_t slot) {
    RunEnemyFrame(slot, PipePlant);
}

void PutIntoPipe(CEnemy& e) {
    e.X += 16;
    e.Y += 64;
}

void StepPipePlantCycle(CEnemy& e) {
    const int32_t t = e.Age % PlantCycleFrames;
    if (e.Y == HiddenY(e) && PlayerAtTheMouth(e))
        e.State = PlantWaiting;
    else if (t == 0)
        e.State = PlantCycling;
    if (e.State != PlantCycling) return;
    const int32_t phase = t / PlantPhaseFrames;
    if (phase == PlantPhaseRise && e.Y > RisenY(e))
        e.Y -= 1;
    else if (phase == PlantPhaseSink && e.Y < HiddenY(e))
        e.Y += 1;
}

void SetPipePlantSprite(CEnemy& e, int32_t head, int32_t stem) {
    const int32_t row = TruncToInt(e.Y) / 32;
    const int32_t col = TruncToInt(e.X) / 32;
    if (e.Alive != 1 || GetCell(row, col) == CellSolid || GetCell(row + 1, col) == CellSolid) {
        SetEnemyCell(e, 3, head);
        return;
    }
    SetSpriteCells(e, 3, DrawEnemy, 1, 2, {head, stem});
}
