// The player actor: one global CPlayer (Player, defined in world/actors.cpp, built first of the pools).
// Its shots and grenade are members, so the player's whole state is one record.
#pragma once

#include "data/char_file.h" // ActionSlotCount: the character record fixes the slot count
#include "world/actors.h"

#include <cstdint>

constexpr int PlayerShotCount = 41;
constexpr int AfterImageCount = 8;
constexpr int SplashCount = 3;
constexpr int TrailLength = 16;

struct AfterImage {
    int32_t State; // 0 empty, 1 shown; entry 0: the trail's phase (1 growing, 2 shrinking, 0 over)
    double X;
    double Y;
    int32_t Flip;
    int32_t Pose;
};

struct WaterSplash {
    int32_t Active;
    uint8_t Kind; // 0 at the water's top, 1 at its bottom
    int32_t X;
    int32_t Y;
    int32_t Timer;
};

struct TrailPoint {
    int32_t Moved;
    double X;
    double Y;
    int32_t Facing;
};

// MotionState: what the legs do.
enum PlayerMotion : int32_t {
    MotionStand = 0,
    MotionWalk = 1,
    MotionRun = 2,
    MotionBrake = 3, // braking, or the attack pose
    MotionSkid = 4,  // turning against the run
};

// PipeState: the entering states are set by a pipe cell, the leaving ones after it moved the player.
enum PipeStateCode : int32_t {
    PipeNone = 0,
    PipeDownIn = 1,
    PipeUpOut = 2,
    PipeRightIn = 3,
    PipeRightOut = 4,
    PipeLeftIn = 5,
    PipeLeftOut = 6,
};

// WaterState.
enum WaterStateCode : int32_t {
    WaterOut = 0,
    WaterIn = 1,      // submerged
    WaterEntered = 2, // just entered
};

// What a running action leaves of walking (GetWalkLock).
enum WalkLockCode : int {
    WalkLocked = -1, // may neither turn nor walk
    WalkFree = 0,
    WalkTurnOnly = 1, // may turn but not walk
};

// How the player steers in the air while an action runs (GetAirControlClass).
enum AirControlClass : int {
    AirSteerNone = -1, // no steering; the run counter runs down
    AirSteerFree = 0,  // turns and steers
    AirSteerWeak = 2,  // steers without turning
    AirSteerSlow = 3,  // steers at half the weak rate
    AirSteerDrift = 4, // a trace of steering (the beam)
};

// The grenade's Type: how it flies and which update runs it.
enum GrenadeType : int32_t {
    GrenadeNone = 0, // the character's Grenade key: no gear throw
    GrenadeLob = 1,
    GrenadeSwing = 2,
    GrenadeStraight = 3,
};

class CPlayer : public CActor {
  public:
    // One shot, hit area or option companion; Hp holds its ProjectileType.
    class CFireball : public CActor {
      public:
        int32_t Active;
        int32_t Dir;
        int32_t Age;
        int32_t Slot;
        int32_t Mode;
        int32_t IsClone;
        int32_t Work[3];
        double WorkD[3];
    };

    // Hp holds the grenade gear's ammunition; Type is a GrenadeType.
    class CGrenade : public CActor {
      public:
        int32_t Active;
        int32_t Dir;
        int32_t Timer;
        int32_t Bounces;
        int32_t BlastRadius;
        int32_t Type;
    };

    int32_t CharIndex;
    int32_t Facing;
    int32_t JumpHeight;
    int32_t JumpTime;
    int32_t RunCounter;
    int32_t ActionTime;
    int32_t HurtTime;
    int32_t StarTime;
    int32_t SlideTimer;
    int32_t KnockbackTimer;
    int32_t MotionState;
    int32_t Airborne;
    int32_t Jumping;
    int32_t Invincible;
    int32_t FloorPush;
    int32_t PipeState;
    int32_t PipeCounter;
    int32_t WaterState;
    int32_t Climbing;
    int32_t CartState;
    int32_t MidairJumps;
    int32_t DeathCause;
    int32_t SlotState[ActionSlotCount];
    int32_t Gear[ActionSlotCount];
    int32_t StarActive;
    int32_t CanStomp;
    int32_t HasPermanentItem1;
    int32_t HasPermanentItem2;
    int32_t OptionCount;
    int32_t Keys[3];
    int32_t Gauge[ActionSlotCount];
    int32_t SlotUseTime[ActionSlotCount];
    int32_t Control;
    int32_t SelectedGear;
    AfterImage AfterImages[AfterImageCount];
    int32_t SplashKind;
    CFireball Shots[PlayerShotCount];
    CGrenade Grenade;
    uint8_t SplashSoundOn;
    WaterSplash Splashes[SplashCount];
    TrailPoint History[TrailLength];

    // The player collides with more than the generic actor: guard cells and solid map objects.
    int32_t CanMoveLeft(int32_t n) override;
    int32_t CanMoveRight(int32_t n) override;
    int32_t CanMoveUp(int32_t n) override;
    int32_t CanMoveDown(int32_t n) override;

    // One camera step by the stage's scroll mode (world/camera.cpp).
    void UpdateCamera();

    // The player's whole frame, run by the stage driver first in the stage's step.
    void Update();

    // Ground and air physics (player_run_jump.cpp).
    void UpdateGroundStep();
    void UpdateAirStep();
    void UpdateArcAndMoves();
    void UpdateRunSpeed();
    int GetWalkLock();
    int GetAirControlClass();
    void CheckGroundAction();
    void UpdateFloat();

    // Movement modes other than walking and jumping (player_travel.cpp).
    void UpdatePipeTravel();
    int CheckLadder();
    void UpdateClimb();
    void UpdateFreeFlight();
    void UpdateKnockback();
    void SpawnWaterSplash(int kind);
    void UpdateStarPower();

    // Hooks of the action framework, the trail and the grenade.
    void RecordTrail();
    void ThrowGrenade(int slot, int type);
    void RunAction(int slot, int kind);
    void UpdateLobbedGrenade();
    void UpdateSwingAttack();
    void UpdateStraightGrenade();
    void UpdateGearSelect();

    // The player's part of one stage draw layer (splashes, companions, the player and its shots,
    // ice blocks, the grenade and the dead player on top).
    void DrawLayer(int32_t layer);

    // Drawing of the player itself (player_draw.cpp).
    void DrawSpriteAndShots(int character);
    bool IsAttackPoseShown(int character, int slot);
    int GetAttackPoseFrame(int character, int slot, int x, int y);
    void DrawAfterImages(double x, double y, int flip, int pose);

    // The action framework (actions.cpp).
    bool IsSlotTriggered(int slot, int trigger);
    bool SlotsAllowAction(int slot, int other);
    void DropEmptyItem(int slot, int shotType);
    // The common start conditions of an action: triggered, not floating, Control 1, not climbing,
    // no pipe travel, the gauge; `exclusive` also asks SlotsAllowAction(slot, -1). The refire and
    // alive rules are each kind's own.
    bool CanStartAction(int slot, int trigger, bool exclusive);
    // The common start of a firing: one action at a time in the walking schemes, the slot's phase,
    // its use time and gauge, and the sound restarted (-1 none).
    void BeginSlotAction(int slot, int phase, int sound);

    // The shot record (player_shots.cpp).
    void CloneShotForOptions(int index);
    void CancelShotsInCircle(double cx, double cy, int32_t radius);
    void CancelShotsInRect(const RECT& rect);

    // The action routines, run through the kinds' rows (action_kinds.cpp); each family's bodies live
    // in its own file under actions/.
    void ActionBullet(int slot, int through, double speed, int aliveLimit);
    void UpdateBullets();
    void ActionFireball1(int slot);
    void UpdateFireball1Shots();
    void ActionFireball2(int slot, int backward);
    void UpdateFireball2Shots(int backward);
    void ActionTailSwipe(int slot);
    void ActionSword(int slot);
    void ActionPunchCombo(int slot);
    void ActionUppercut(int slot);
    void ActionQuakeTackle(int slot);
    void ActionSpreadShot(int slot, int through);
    void UpdateSpreadShots();
    void UpdateBoomerang();
    void ActionAirBomb(int slot);
    void ActionWhirlwind(int slot, int through);
    void ActionBoomerang(int slot);
    void ActionBeam(int slot);
    void ActionFlameBlast(int slot);
    void ActionIceWave(int slot);
    void ActionLightning(int slot);
    void ActionOrbs(int slot);
    void ActionHomingShot(int slot);
    void ActionChargeCannon(int slot);
    void ActionNeedleSpray(int slot);
};

// The death flow: every frame in which the player has no hit points left or is below the stage.
void UpdatePlayerDeath();

// One float per stay in the air (set again on landing, in water, at a bounce).
extern uint8_t FloatAllowed;
// One uppercut per stay in the air (set again on landing, and after a while in water).
extern uint8_t UppercutReady;
// An air bomb may be dropped (once per stay in the air in the walking schemes, again after a defeat).
extern uint8_t AirBombReady;

// Entries of the after-image trail shown, 0..7 (AfterImageCount is the table's size).
extern int32_t AfterImageLength;
// Clears the after-image trail and fills the companions' position history with the player's
// present place, so nothing of an earlier stage follows the player in (stage start).
void ResetPlayerTrails();
// Stage start for the played character `ch`: the player at GameState's restart point with a fresh
// record; entryMode EntryPipe (through a stage pipe) keeps hit points, gear, gauges, keys and items
// and moves the stage's entry mode on to EntryRunning.
void ResetPlayerForStage(const CharacterInfo& ch, int32_t entryMode);
