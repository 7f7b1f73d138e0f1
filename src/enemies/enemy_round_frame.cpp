// The common frame of the enemy kinds, touching the player by a circle.
#include "enemies/enemy_round_frame.h"

#include "enemies/enemy_contact.h"
#include "enemies/enemy_pool.h"
#include "world/actor_utils.h"
#include "world/actors.h"

int32_t BeginRoundEnemyFrame(int32_t slot, const EnemyKindFrame& frame, const RoundTouch& touch) {
    CEnemy& e = Enemies[slot];
    if (e.Age == 0) {
        // As the common frame: a body beaten before its first frame is set up without moving it.
        if (frame.FirstFrame && e.Alive == 1) frame.FirstFrame(e);
        const EnemyBody& b = frame.Body;
        e.SetHitRect(b.Left, b.Right, b.Top, b.Bottom);
        e.Hp = b.Hp;
    }
    if (e.Alive != 1) return -1;
    const EnemyBody& b = frame.Body;
    const int32_t contact = PlayerContactCircle(e.X + touch.DX, e.Y + touch.DY, touch.Radius);
    return EnemyTouchPlayer(slot, contact, b.Stompable, b.Damage, b.NoCrush);
}

void RunRoundEnemyFrame(int32_t slot, const EnemyKindFrame& frame, const RoundTouch& touch) {
    if (slot < 0 || slot >= EnemyPoolSize || Enemies[slot].Active != 1) return;
    CEnemy& e = Enemies[slot];
    const int32_t result = BeginRoundEnemyFrame(slot, frame, touch);
    if (result >= 0 && e.Alive == 1 && frame.Behave) frame.Behave(e, slot, result);
    EndEnemyFrame(slot, frame);
}
