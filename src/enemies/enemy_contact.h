// What happens when an enemy or an enemy shot meets the player: the hit stagger, the stomp from
// above, damage to the player, and an enemy crushed between walls.
#pragma once

#include <cstdint>

enum TouchResult : int32_t {
    TouchNothing = 0,
    TouchHurt = 1,    // the player lost hit points
    TouchStomped = 2, // the player stomped it
};

// For Enemies[slot] with this frame's contact (PlayerContactRect: 0 none, 1 touching, 2 landing on
// it). stompable 0 makes it harmful from every side; damage is what the player loses; noCrush 1
// spares it the crush test.
int32_t EnemyTouchPlayer(int32_t slot, int32_t contact, int32_t stompable, int32_t damage, int32_t noCrush);
// The same for EnemyShots[slot], without the stagger and the crush test.
int32_t EnemyShotTouchPlayer(int32_t slot, int32_t contact, int32_t stompable, int32_t damage);
// A stunned body that the player lands on again: when the stomp lands the player springs off it
// and its stun starts over (DeathMode = Age); any other touch does nothing to either.
bool StompStunnedEnemy(int32_t slot, int32_t contact);

// Whether the player may stomp at all now: the character stomps, or its sword thrusts down in the
// air, or it holds the stomp item.
bool PlayerMayStomp();
// Whether this contact is a stomp that lands: the player may stomp, is not in water, in a pipe or
// knocked back, is alive, plays a scheme that jumps (ActionMode 0 or 1) and falls onto a stompable
// actor (contact 2).
bool PlayerStompLands(int32_t contact, int32_t stompable);
