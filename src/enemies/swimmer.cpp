// The swimmer patrols its stretch of water, chases a player who comes near and swims home when it
// strays too far, never leaving the water.
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_steps.h"

#include <cmath>

namespace {

constexpr int32_t EnemyLayer = 4;

constexpr int32_t Patrolling = 0;
constexpr int32_t Chasing = 1;
constexpr int32_t Returning = 2;
constexpr double PatrolReach = 160; // from its patrol centre before it turns
// Chasing starts with the player under 160 px away on both axes and ends at 180 or more on either,
// so a player near the edge does not flip it back and forth each frame.
constexpr double ChaseStart = 160;
constexpr double ChaseEnd = 180;
// Measured from AuxX and AuxY, the centre that Patrol and Chase keep.
constexpr double StrayLimit = 320;
// Timer is raised before this test, so going home lasts 60 frames, arrived or not.
constexpr int32_t ReturnFrames = 59;
constexpr double ChaseSpeed = 2.5;
// Sinking is slowed far more in water than the other ways; this brings it back to 0.7 of 2.5.
constexpr double ChaseSink = 5.833333333333334;
constexpr double ReturnSpeed = 2;
// Keeps the chase's ratio: 4.667 / 2 equals 5.833 / 2.5, both 7 / 3.
constexpr double ReturnSink = 4.666666666666667;
// It turns only when the target is more than 8 px to one side, so it does not flicker while level
// with it.
constexpr double FaceMargin = 8;

bool OutOfWater(const CEnemy& e) {
    return e.IsNotFullyInWater();
}

// Swims 1 px a frame; a wall turns it round and makes its spot the new centre, otherwise it turns
// 160 px from AuxX. A step out of the water is undone by 2 px the other way, reversing it if that
// works; still out, it sinks 2 px.
void Patrol(CEnemy& e) {
    const int32_t way = e.Dir;
    const bool moved = way == 1 ? e.MoveRight(1) : e.MoveLeft(1);
    if (!moved) {
        e.Dir = 1 - way;
        e.AuxX = e.X;
    } else if (way == 1 && e.X - e.AuxX >= PatrolReach) {
        e.Dir = 0;
    } else if (way == 0 && e.AuxX - e.X >= PatrolReach) {
        e.Dir = 1;
    }
    if (OutOfWater(e)) {
        if (way == 1)
            e.MoveLeft(2);
        else
            e.MoveRight(2);
        if (!OutOfWater(e)) e.Dir = 1 - way;
    }
    if (OutOfWater(e)) e.MoveDown(2);
    const double dx = PlayerDX(e), dy = PlayerDY(e);
    if (std::fabs(dx) < ChaseStart && std::fabs(dy) < ChaseStart) e.State = Chasing;
}

void Chase(CEnemy& e) {
    // Each axis moves by its share of the angle toward the player, and a move that leaves the
    // water is pushed back at once.
    e.Angle = std::atan2(PlayerDY(e), PlayerDX(e));
    const double c = std::cos(e.Angle);
    const double s = std::sin(e.Angle);
    if (c > 0) {
        e.MoveRight(ChaseSpeed * c);
        if (PlayerDX(e) > FaceMargin) e.Dir = 1;
        if (OutOfWater(e)) e.MoveLeft(4 * c);
    } else if (c < 0) {
        e.MoveLeft(ChaseSpeed * -c);
        if (PlayerDX(e) < -FaceMargin) e.Dir = 0;
        if (OutOfWater(e)) e.MoveRight(4 * -c);
    }
    if (s < 0) {
        e.MoveUp(ChaseSpeed * -s);
        // With s = -0.5 this pushes it down |4 * -0.5 - 4| = 6 px.
        if (OutOfWater(e)) e.MoveDown(std::fabs(4 * s - 4));
    } else {
        e.MoveDown(ChaseSink * s);
        if (OutOfWater(e)) e.MoveUp(4 * s);
    }
    if (std::fabs(PlayerDX(e)) >= ChaseEnd || std::fabs(PlayerDY(e)) >= ChaseEnd) {
        e.State = Patrolling;
        // The spot where a chase is given up becomes the new patrol centre.
        e.AuxX = e.X;
        e.AuxY = e.Y;
    } else if (std::fabs(e.X - e.AuxX) >= StrayLimit || std::fabs(e.Y - e.AuxY) >= StrayLimit) {
        e.State = Returning;
        e.Timer = 0;
    }
}

void SwimHome(CEnemy& e) {
    const double off = e.AuxX - e.X;
    if (off > 0) {
        e.MoveRight(ReturnSpeed);
        if (off > FaceMargin) e.Dir = 1;
        if (OutOfWater(e)) e.MoveLeft(3);
    } else if (off < 0) {
        e.MoveLeft(ReturnSpeed);
        if (off < -FaceMargin) e.Dir = 0;
        if (OutOfWater(e)) e.MoveRight(3);
    }
    // Within 10 px of AuxY counts as level, so vertical motion stops there.
    if (e.Y - e.AuxY >= 10) {
        e.MoveUp(ReturnSpeed);
        if (OutOfWater(e)) e.MoveDown(3);
    } else if (e.AuxY - e.Y >= 10) {
        e.MoveDown(ReturnSink);
        if (OutOfWater(e)) e.MoveUp(3);
    }
    if (++e.Timer > ReturnFrames) e.State = Patrolling;
}

void SwimmerBehave(CEnemy& e, int32_t, int32_t) {
    switch (e.State) {
    case Patrolling: Patrol(e); break;
    case Chasing: Chase(e); break;
    default: SwimHome(e); break;
    }
}

void SwimmerFirst(CEnemy& e) {
    // The patrol centre starts at the pixel corner of its home cell.
    e.AuxX = e.HomeCol * 32.0;
    e.AuxY = e.HomeRow * 32.0;
}

void SwimmerSprite(CEnemy& e, bool) {
    SetEnemyCell(e, EnemyLayer, e.State == Chasing ? Alternate(e.Age, 88, 89, 5) : 88);
}

const EnemyKindFrame SwimmerFrame{
    .Body =
        {.Left = 1, .Right = 31, .Top = 8, .Bottom = 31, .Hp = 10, .Stompable = 0, .Damage = 1, .NoCrush = 0},
    .Behave = SwimmerBehave,
    .Sprite = SwimmerSprite,
    .FirstFrame = SwimmerFirst};

} // namespace

void EnemySwimmer(int32_t slot) {
    RunEnemyFrame(slot, SwimmerFrame);
}
