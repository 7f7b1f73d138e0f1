// The action kinds a character's slots name by number: one row per kind with its routine and what
// the rest of the player asks of it while it runs (the walk lock, whether it is a shot, its pose).
#pragma once

#include <cstdint>

class CPlayer;

// The kind numbers of the character file. Several names are also the CPlayer routines that run
// them; inside CPlayer's own members write ActionKind::ActionSword for the kind.
enum ActionKind : int32_t {
    ActionNone = 0,
    ActionBullet = 1,
    ActionBulletThrough = 2,
    ActionSword = 3,
    ActionSpread = 4,
    ActionSpreadThrough = 5,
    ActionTail = 6,
    ActionAirBomb = 7,
    ActionFireball1 = 8,
    ActionFireball2 = 9,
    ActionWhirlwind = 10,
    ActionWhirlwindThrough = 11,
    ActionBoomerang = 12,
    ActionBeam = 13,
    ActionFlameBlast = 14,
    ActionIceWave = 15,
    ActionLightning = 16,
    ActionQuakeTackle = 17,
    ActionOrbs = 18,
    ActionHoming = 19,
    ActionSlowBullet = 20,
    ActionSlowBulletThrough = 21,
    ActionPunchKick = 22,
    ActionUppercut = 23,
    ActionGrenade1 = 24,
    ActionGrenade2 = 25,
    ActionGrenade3 = 26,
    ActionChargeCannon = 27,
    ActionFireball2Back = 28,
    ActionNeedles = 29,
    ActionKindCount, // one past the last kind; every kind below it has a row
};

// The player's pose while the action runs, drawn from the slot's image group (player_draw.cpp has
// one pose routine per value). Several kinds share a pose.
enum AttackPose : uint8_t {
    PoseNone = 0,   // the walking and jumping cells
    PoseShooting,   // the two shooting cells, on the ground or in the air
    PoseSwing,      // wind-up, then the swing
    PoseIceWave,    // the swing, then a held cell
    PosePunchCombo, // the swing, then the combo's later blows
    PoseAirBomb,    // one cell throughout
    PoseSword,      // two cuts
    PoseBeam,       // wind-up, then firing on the ground or in the air
    PoseFlameBlast, // wind-up, then the blast before and behind the player
    PoseLightning,  // the bolt above, then two cells
    PoseQuakeTackle,
    PoseOrbs,
    PoseUppercut,
    AttackPoseCount,
};

// One frame of a kind's action in a slot (the slot's firing, its phases and its shots' update).
using ActionRoutine = void (*)(CPlayer& player, int slot);

struct ActionKindRow {
    ActionKind Kind;
    ActionRoutine Routine; // nullptr: the kind does nothing
    bool WalkLock;         // while it runs the player may turn but not walk, and steers weakly in the air
    bool Shot;             // fires shots (no attack pose in the free-flight scheme)
    AttackPose Pose;
};

// The row of a kind number; any number outside the kinds reads the ActionNone row.
const ActionKindRow& ActionKindOf(int32_t kind);
