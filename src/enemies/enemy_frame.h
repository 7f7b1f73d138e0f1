// The frame every enemy-kind handler runs, and the three ways a beaten enemy leaves the stage:
// flattened by a stomp, knocked off in an arc, or kicked along as a frozen body.
#pragma once

#include "data/sound_table.h"
#include "world/actors.h"

#include <cstdint>

// What a kind is made of: its hit rectangle, hit points and how its touch works.
struct EnemyBody {
    int32_t Left;
    int32_t Right;
    int32_t Top;
    int32_t Bottom;
    int32_t Hp;
    int32_t Stompable; // 0: harmful from every side
    int32_t Damage;    // hit points the player loses
    int32_t NoCrush;   // 1: never knocked off for being boxed in (fliers, kinds passing walls)
};

// A kind's own part of the frame.
struct EnemyKindFrame {
    EnemyBody Body;
    // What the kind does while alive; `touch` is the contact's result (2 stomped, 1 hurt the player).
    void (*Behave)(CEnemy& e, int32_t slot, int32_t touch);
    // Sets the sprite; `flattened` while it lies stomped.
    void (*Sprite)(CEnemy& e, bool flattened);
    // The first frame's extra set-up, run before anything else (may be nullptr).
    void (*FirstFrame)(CEnemy& e) = nullptr;
    // The point tested against the active area, from (X, Y).
    double AreaDX = 0;
    double AreaDY = 0;
};

// The whole frame: the first frame's body, the contact with the player, the behaviour while alive,
// the defeat while not, the sprite, the removal outside the active area, and Age + 1.
void RunEnemyFrame(int32_t slot, const EnemyKindFrame& frame);

// The frame's two halves, for a kind whose middle differs. The first answers the contact's result
// (-1 when the enemy was not alive); the second runs the defeat of a beaten enemy and everything
// after it.
int32_t BeginEnemyFrame(int32_t slot, const EnemyKindFrame& frame);
void EndEnemyFrame(int32_t slot, const EnemyKindFrame& frame);

// The defeat step every kind runs while Alive is 0: the knocked-off arc, the kicked body, or the
// flattened body that leaves with 100 points on its 21st frame.
void UpdateDeadEnemy(int32_t slot);
// A frozen body that the player kicks along; it hurts the enemies it slides into.
void UpdateKickedBody(int32_t slot);
// A sliding body hits every other enemy its hit rectangle overlaps, as a kicked body does, with
// its own sound and the hit points an ordinary enemy loses (a boss loses 1).
void SlidingBodyHits(int32_t slot, SeId sound, int32_t loss);
// A beaten enemy's map cell: with enemies not reviving, its chip never makes another.
void SpendSpawnCell(const CEnemy& e);

// Beats an enemy without points: it flies off the stage in an arc.
void KnockOffEnemy(CEnemy& e);

// Whether the sprite shows the normal image: alive, knocked off or a kicked body.
bool ShowsNormalImage(const CMovableObject& e);
// One cell of the kind's sheet at the enemy's position.
void SetEnemyCell(CEnemy& e, int32_t layer, int32_t image);
// Image a while (age mod 2n) < n, else b.
constexpr int32_t Alternate(int32_t age, int32_t a, int32_t b, int32_t n) {
    if (n <= 0) return a;
    int32_t m = age % (2 * n);
    if (m < 0) m += 2 * n;
    return m < n ? a : b;
}
