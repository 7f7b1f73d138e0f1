// Contact between the player and an enemy or enemy shot: stagger and hit hop first, then the stomp,
// then damage; an enemy that hurt no one may be crushed between walls instead.
#include "enemies/enemy_contact.h"

#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_frame.h"
#include "enemies/enemy_pool.h"
#include "player/actions.h"
#include "player/player.h"

#include <cmath>

namespace {

constexpr double HopGravity = 0.2451675;
constexpr double HopDrift = 0.5; // px per frame a hop carries the enemy sideways
constexpr int32_t HopLeft = 2;
constexpr int32_t HopRight = 3;
constexpr int32_t SwordDownThrust = 3; // the sword slot's state of its air down-thrust
constexpr int32_t KnockbackFrames = 10;
constexpr double KnockbackSpeed = 1.5;

// The stagger of an enemy hit at close range: held in place, or carried along a hop's arc.
void StaggerStep(CEnemy& e) {
    --e.HopTimer;
    if (e.HopDir == HopLeft || e.HopDir == HopRight) {
        const double dy = HopGravity * e.HopTime - e.HopSpeed;
        ++e.HopTime;
        if (dy > 0 && !e.CanMoveDown(static_cast<int32_t>(std::ceil(dy)))) {
            e.HopDir = 0; // landed
        } else if (e.HopTimer > 0) {
            e.HomeY += dy;
            if (e.HopDir == HopLeft && e.CanMoveLeft(1)) e.HomeX -= HopDrift;
            if (e.HopDir == HopRight && e.CanMoveRight(1)) e.HomeX += HopDrift;
        } else {
            e.HopDir = 0;
        }
    }
    e.X = e.HomeX;
    e.Y = e.HomeY;
}

// The player lands on the stomped actor and springs off it.
void StompJump(const CMovableObject& a) {
    const int32_t feet = a.HitOffset[HitBottom] <= 32 ? 16 : 32;
    Player.Y = a.Y + feet - Player.HitOffset[HitBottom];
    Player.JumpHeight = 70;
    Player.JumpTime = 1;
    Player.Jumping = 1;
}

bool PlayerHurtable(int32_t contact) {
    return contact != 0 && Player.Hp >= 1 && !Player.Invincible;
}

// Damage from something at x: the player is pushed away from it (left when it stands exactly at
// the player's x).
void HurtPlayer(int32_t damage, double x) {
    Player.Hp -= damage;
    if (Player.Hp < 1) {
        Player.JumpTime = 0;
        RestartSe(SeKilled);
        return;
    }
    Player.KnockbackTimer = KnockbackFrames;
    Player.Control = -1;
    Player.Invincible = 1;
    for (int32_t& s : Player.SlotState) s = 0;
    Player.HurtTime = GameState.FrameCount;
    Player.RunCounter = 0;
    Player.VX = x >= Player.X ? -KnockbackSpeed : KnockbackSpeed;
    RestartSe(SeDamaged);
}

bool Boxed(CEnemy& e) {
    return !e.CanMoveLeft(1) && !e.CanMoveRight(1) && ScrollX < e.X && e.X < ScrollX + ScreenWidth;
}

} // namespace

bool PlayerMayStomp() {
    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    if (ch.Stamp != 0 || Player.CanStomp != 0) return true;
    for (int32_t slot : {SlotNormal, SlotItem1, SlotItem2, SlotItem3})
        if (SlotKindOf(Player.CharIndex, slot) == ActionKind::ActionSword &&
            Player.SlotState[slot] == SwordDownThrust)
            return true;
    return false;
}

bool PlayerStompLands(int32_t contact, int32_t stompable) {
    const CharacterInfo& ch = PlayedCharacter(Player.CharIndex);
    return PlayerMayStomp() && !Player.IsInWater() && Player.PipeState == 0 && stompable != 0 &&
           Player.KnockbackTimer == 0 && contact == 2 && Player.Hp > 0 &&
           (ch.ActionMode == ActionModeSelect || ch.ActionMode == ActionModeDirect);
}

int32_t EnemyTouchPlayer(int32_t slot, int32_t contact, int32_t stompable, int32_t damage, int32_t noCrush) {
    if (slot < 0 || slot >= EnemyPoolSize) return TouchNothing;
    CEnemy& e = Enemies[slot];
    if (e.Cooldown > 0) --e.Cooldown;
    if (e.HopTimer >= 1) StaggerStep(e);

    if (PlayerStompLands(contact, stompable)) {
        e.Alive = 0;
        e.DeathMode = e.Age;
        StompJump(e);
        return TouchStomped;
    }
    if (!PlayerHurtable(contact)) {
        if (noCrush == 0 && Boxed(e)) KnockOffEnemy(e);
        return TouchNothing;
    }
    HurtPlayer(damage, e.X);
    return TouchHurt;
}

bool StompStunnedEnemy(int32_t slot, int32_t contact) {
    if (slot < 0 || slot >= EnemyPoolSize || !PlayerStompLands(contact, 1)) return false;
    CEnemy& e = Enemies[slot];
    e.DeathMode = e.Age;
    StompJump(e);
    return true;
}

int32_t EnemyShotTouchPlayer(int32_t slot, int32_t contact, int32_t stompable, int32_t damage) {
    if (slot < 0 || slot >= EnemyShotPoolSize) return TouchNothing;
    CMovableObject& s = EnemyShots[slot];
    if (s.Cooldown > 0) --s.Cooldown;
    if (PlayerStompLands(contact, stompable)) {
        s.Alive = 0;
        s.DeathMode = s.Age;
        StompJump(s);
        return TouchStomped;
    }
    if (!PlayerHurtable(contact)) return TouchNothing;
    HurtPlayer(damage, s.X);
    return TouchHurt;
}
