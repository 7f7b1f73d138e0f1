// The action kinds a character's slots name by number: one row per kind with its routine and what
// the rest of the player asks of it while it runs (the walk lock, whether it is a shot, its pose).
#pragma once

#include "data/kinds.h"

#include <cstdint>

class CPlayer;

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

// Which phases of a running action keep the player from a jump off the ground or a swim stroke.
enum class PhaseBlock : uint8_t {
    Never,
    Active, // every phase
    Phase2, // phase 2 only
    Phase4, // phase 4 only
    Firing, // while active, from 30 to 90 frames after the player's last action began (the beam)
};

// One frame of a kind's action in a slot (the slot's firing, its phases and its shots' update).
using ActionRoutine = void (*)(CPlayer& player, int slot);

struct ActionKindRow {
    ActionKind Kind;
    ActionRoutine Routine; // nullptr: the kind does nothing
    bool WalkLock;         // while it runs the player may turn but not walk, and steers weakly in the air
    bool Shot;             // fires shots (no attack pose in the free-flight scheme)
    AttackPose Pose;
    PhaseBlock JumpBlock = PhaseBlock::Never;
    PhaseBlock StrokeBlock = PhaseBlock::Never;
};

// The row of a kind number; any number outside the kinds reads the ActionNone row.
const ActionKindRow& ActionKindOf(int32_t kind);
