// The pipe plants: both sit two cells below their chip, rise 64 px from their two-cell pipe, hold,
// sink back and hold again over 256 frames, and stay in the pipe while the player stands at its
// mouth. The plain plant only bites; the shooting one spits spinning shots while it holds up.
// Nothing stomps either.
#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_steps.h"
#include "enemies/volley_shots.h"
#include "player/player.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

namespace {

constexpr int32_t PlantCycleFrames = 256;
constexpr int32_t PlantPhaseFrames = 64;
constexpr int32_t PlantPhaseRise = 0;
constexpr int32_t PlantPhaseHoldUp = 1;
constexpr int32_t PlantPhaseSink = 2;
constexpr int32_t PlantWaiting = 0; // in its pipe until the next cycle begins
constexpr int32_t PlantCycling = 1;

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

// Centred on the pipe, two cells below its chip (the first frame's set-up).
void IntoThePipe(CEnemy& e) {
    e.X += 16;
    e.Y += 64;
}

// One frame of the cycle: waiting at the mouth, or rising and sinking by the cycle's phase.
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

// Inside the pipe only the head shows (the pipe hides the rest); out of it the stem shows below.
void SetPipePlantSprite(CEnemy& e, int32_t head, int32_t stem) {
    const int32_t row = TruncToInt(e.Y) / 32;
    const int32_t col = TruncToInt(e.X) / 32;
    if (e.Alive != 1 || GetCell(row, col) == CellSolid || GetCell(row + 1, col) == CellSolid) {
        SetEnemyCell(e, 3, head);
        return;
    }
    SetSpriteCells(e, 3, DrawEnemy, 1, 2, {head, stem});
}

// ---- The pipe plant -----------------------------------------------------------------------------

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

// ---- The shooting pipe plant --------------------------------------------------------------------

void PlantBehave(CEnemy& e, int32_t, int32_t) {
    StepPipePlantCycle(e);
    if (e.State != PlantCycling) return;
    const int32_t t = e.Age % PlantCycleFrames;
    const int32_t x = TruncToInt(e.X);
    if (t / PlantPhaseFrames == PlantPhaseHoldUp && (t == 80 || t == 112) && ScrollX - 32 < x &&
        x < ScrollX + ScreenWidth) {
        MakeSpinningShot(e.X + 16, e.Y + 16, AimAtPlayer(e));
        if (NearScreenHeight(e)) RestartSe(SeHifuki);
    }
}

void ShootingPlantSprite(CEnemy& e, bool) {
    const int32_t t = e.Age % PlantCycleFrames;
    const bool shooting = e.State == PlantCycling && t / PlantPhaseFrames == PlantPhaseHoldUp;
    SetPipePlantSprite(e, shooting ? 160 : Alternate(e.Age, 160, 161, 10), 166);
}

const EnemyKindFrame ShootingPipePlantFrame{
    .Body =
        {.Left = 3, .Right = 29, .Top = 3, .Bottom = 25, .Hp = 6, .Stompable = 0, .Damage = 1, .NoCrush = 1},
    .Behave = PlantBehave,
    .Sprite = ShootingPlantSprite,
    .FirstFrame = IntoThePipe,
    .AreaDX = -16,
    .AreaDY = -64};

} // namespace

void EnemyPipePlant(int32_t slot) {
    RunEnemyFrame(slot, PipePlant);
}

void EnemyShootingPipePlant(int32_t slot) {
    RunEnemyFrame(slot, ShootingPipePlantFrame);
}
