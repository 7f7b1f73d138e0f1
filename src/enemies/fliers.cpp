// Fliers, all through walls: the chaser that homes in on a player within reach and bobs, the
// missile flying straight on, and the two sine fliers swinging up and down or left and right.
#include "enemies/enemy_frame.h"
#include "enemies/enemy_handlers.h"
#include "enemies/enemy_steps.h"
#include "shell/data/game_state.h"
#include "shell/data/sound_table.h"

#include <cmath>

namespace {

constexpr double ChaseSpeed = 2.0;
constexpr double MissileSpeed = 4.0;

void Chase(CEnemy& e, int32_t, int32_t) {
    const double dx = PlayerDX(e);
    const double dy = PlayerDY(e);
    if (-128 < dy && dy < 320) {
        if (-224 < dx && dx < 0) {
            e.Dir = 0;
            e.State = 1;
        } else if (0 < dx && dx < 224) {
            e.Dir = 1;
            e.State = 1;
        }
    }
    if (e.State == 1) {
        e.Angle = std::atan2(dy, dx);
        e.X += ChaseSpeed * std::cos(e.Angle);
        e.Y += ChaseSpeed * std::sin(e.Angle);
        if (std::fabs(PlayerDX(e)) > 320) e.State = 0;
    }
    // A bob of 100 frames, chasing or not.
    e.Y += 1.8 * std::cos(e.Age * EnemyPi / 50);
}

void FlyStraight(CEnemy& e, int32_t, int32_t) {
    if (e.Age == 0) {
        const int32_t y = TruncToInt(e.Y);
        if (ScrollY < y && y < ScrollY + ScreenHeight) RestartSe(SeLugergun);
    }
    e.X += e.Dir == 0 ? -MissileSpeed : MissileSpeed;
}

// From its spawn height up 64 px and back, every 128 frames.
void SwingVertically(CEnemy& e, int32_t, int32_t) {
    FacePlayer(e);
    e.Y += -1.5707965 * std::sin(e.Age * EnemyPi / 64);
}

// About 163 px to the left of its spawn point and back, every 360 frames.
void SwingHorizontally(CEnemy& e, int32_t, int32_t) {
    e.VX = -1.4222222222222223 * std::sin(e.Age * EnemyPi / 180);
    e.X += e.VX;
    e.Dir = e.VX <= 0 ? 0 : 1;
}

void ChaserSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 50 : (e.State == 1 ? Alternate(e.Age, 48, 49, 15) : 48));
}
void MissileSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 47 : 46);
}
void SineFlierSprite(CEnemy& e, bool flattened) {
    SetEnemyCell(e, 4, flattened ? 53 : Alternate(e.Age, 51, 52, 7));
}

constexpr EnemyKindFrame Chaser{
    .Body =
        {.Left = 4, .Right = 30, .Top = 6, .Bottom = 27, .Hp = 4, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = Chase,
    .Sprite = ChaserSprite};
constexpr EnemyKindFrame Missile{
    .Body =
        {.Left = 0, .Right = 32, .Top = 7, .Bottom = 23, .Hp = 2, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = FlyStraight,
    .Sprite = MissileSprite};
constexpr EnemyKindFrame VerticalSine{
    .Body =
        {.Left = 3, .Right = 29, .Top = 10, .Bottom = 29, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = SwingVertically,
    .Sprite = SineFlierSprite};
constexpr EnemyKindFrame HorizontalSine{
    .Body =
        {.Left = 3, .Right = 29, .Top = 10, .Bottom = 29, .Hp = 3, .Stompable = 1, .Damage = 1, .NoCrush = 1},
    .Behave = SwingHorizontally,
    .Sprite = SineFlierSprite};

} // namespace

void EnemyChaser(int32_t slot) {
    RunEnemyFrame(slot, Chaser);
}
void EnemyMissile(int32_t slot) {
    RunEnemyFrame(slot, Missile);
}
void EnemyVerticalSine(int32_t slot) {
    RunEnemyFrame(slot, VerticalSine);
}
void EnemyHorizontalSine(int32_t slot) {
    RunEnemyFrame(slot, HorizontalSine);
}
