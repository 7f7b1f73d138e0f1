// The bosses' common frame: start, the arena lock that holds the camera and the player, the touch
// and the stomp, the phase changes with their dash across the arena, the stun and the defeat, and
// the removal that ends the fight. Every attack routine is one BossRoutine row run through
// RunBossFrame; the movement modes are boss_moves.cpp's.
#pragma once

#include "data/boss_file.h"
#include "world/actors.h"

#include <cstdint>

// The player position a stomp on a boss holds the player at while the boss lies stunned; shared
// by every boss on the stage.
extern double BossStompX;
extern double BossStompY;

// Sprite pose offsets inside a boss kind's six images.
enum BossPose : int32_t {
    BossPoseIdle = 0,
    BossPoseAttack = 1,
    BossPoseTransition = 2,
    BossPoseStunned = 3,
};

// The boss state that marks a phase transition (the dash across the arena).
constexpr int32_t BossStateTransition = 2;

// What one attack routine adds to the common frame.
struct BossRoutine {
    // Hit rectangle offsets, set on the boss's first frame only: the first phase's routine keeps
    // them for the whole fight.
    int32_t Left;
    int32_t Right;
    int32_t Top;
    int32_t Bottom;
    // Runs after the movement mode while the fight is on, the boss is alive, not in a transition
    // and its Hp is at or below its first phase's threshold. nullptr: the routine never attacks.
    void (*Attack)(CEnemy& e, int32_t slot) = nullptr;
    // The pose while fighting (BossPoseIdle or BossPoseAttack); a transition always shows
    // BossPoseTransition and a stun BossPoseStunned. nullptr: always idle.
    int32_t (*Pose)(const CEnemy& e) = nullptr;
    // The routine's hold on the player ends here. Called just before a phase transition starts (the
    // boss's fields still as the routine left them; the transition then clears Timer, SubState and
    // FallTime, and the next phase may run another routine), in every frame that finds the boss
    // beaten (knocked off, a kicked body, stomped with no hit points left) and once when it leaves
    // the pool (removed off-screen or after its defeat). Not during a stun the boss rises from: the
    // hold only pauses then. It may run on several frames for one hold, so it must do nothing when
    // nothing is held. nullptr: the routine holds nothing.
    void (*Release)(CEnemy& e, int32_t slot) = nullptr;
    // Fixed boss-sheet images instead of the kind's own six: shown while fighting or knocked off,
    // and while stunned. -1: the kind's images (base + pose, base + 3 stunned).
    int32_t FightImage = -1;
    int32_t StunImage = -1;
};

// The whole frame of a boss for the routine of its current phase: first-frame set-up, arena lock,
// touch and stomp, facing the player before the fight, phase change, movement and the routine's
// attack, the stun and defeat, the sprite, the removal, and Age + 1.
void RunBossFrame(int32_t slot, const BossRoutine& r);
// The routine of an AttackMode; a value outside the modes reads AttackNone's.
const BossRoutine& BossAttackRoutine(int32_t attackMode);

// The framework's steps, each for Enemies[slot] holding a boss (anything else is left alone).
// Hp to the record's InitialHP, phase 0.
void BossInit(int32_t slot);
// Before the fight: locks the arena when the player comes near. During it: brings a lost boss back
// into view and keeps the player inside the screen.
void BossArenaLock(int32_t slot);
// contact: PlayerContactRect of the boss (0 none, 1 touching, 2 landing on it). 2 stomped, 1 the
// player was hurt, 0 neither.
int32_t BossContact(int32_t slot, int32_t contact, int32_t stompable, int32_t damage);
// Starts and runs the phase transitions; 1 on the frame a transition ends.
int32_t BossPhaseChange(int32_t slot);
// The step of a boss that is not alive: stunned, knocked off or a kicked body.
int32_t BossHitAndDeath(int32_t slot);
// Removes a boss that is out of the kept area; true when it did.
bool BossOffscreenCheck(int32_t slot);

// The record of a boss (Bosses[Kind - 1001]), nullptr for any other kind.
const BossInfo* BossRecordOf(const CEnemy& e);
// The boss's current phase record (Work[1], a phase it never had reading its first); nullptr for
// a kind that is no boss.
const BossPhase* BossCurrentPhase(const CEnemy& e);
// Whether another active boss than Enemies[slot] is on the stage.
bool OtherBossActive(int32_t slot);

// The two firing tests of the attack routines, with t = Age - AttackTime and dx = Player.X - X.
// Gate(n): t > n, or a fresh start (Age not 0 and AttackTime 0).
bool BossGate(const CEnemy& e, int32_t n);
// Range(r): -r < dx < 0, or 32 < dx < r.
bool BossInRange(const CEnemy& e, int32_t r);

// The movement modes 0..6 (MoveMode of the current phase); each sets SubState 1 when the boss may
// attack.
enum BossMoveMode : int32_t {
    MoveStand = 0,
    MoveVertical = 1,
    MoveVerticalOnce = 2,
    MoveVerticalRest = 3,
    MoveHorizontal = 4,
    MoveHorizontalOnce = 5,
    MoveHorizontalRest = 6,
    MoveModeCount = 7,
};
void BossMoveStand(int32_t slot);
void BossMoveVertical(int32_t slot);
void BossMoveVerticalOnce(int32_t slot);
void BossMoveVerticalRest(int32_t slot);
void BossMoveHorizontal(int32_t slot);
void BossMoveHorizontalOnce(int32_t slot);
void BossMoveHorizontalRest(int32_t slot);
// The mode's routine; a mode without one (the boss file allows up to 11) stands still and lets the
// boss attack, as MoveStand does.
void RunBossMove(int32_t slot, int32_t moveMode);
