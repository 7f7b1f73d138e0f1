// The player's per-frame update: the per-frame checks, the action hooks, then the one movement
// mode of this frame, then the camera and the bounds of the stage or the screen.
#include "player/player_physics.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "world/camera.h"
#include "world/cells.h"

namespace {

// The stage's sides hold the player in a follow stage; otherwise (forced scroll, a locked
// screen) the screen's sides do, and a wall behind the push-back crushes it.
void HoldInsideBounds(CPlayer& p) {
    const int32_t left = p.HitOffset[HitLeft];
    const int32_t right = p.HitOffset[HitRight];
    if (CurrentStageInfo().ScrollMode == ScrollFollow && !GameState.BattleLock) {
        const double minX = -left;
        const double maxX = (double)StagePixelWidth() - right;
        if (p.X < minX) {
            p.X = minX;
            p.VX = 0;
        } else if (p.X > maxX) {
            p.X = maxX;
            p.VX = 0;
        }
        return;
    }
    // A dying player stays where it fell; the screen neither pushes nor crushes it.
    if (p.Hp <= 0) return;
    if (p.X < ScrollX - left) {
        p.X = ScrollX - left;
        p.VX = 0;
        if (!p.CanMoveRight(1)) {
            p.DeathCause = 2;
            p.Hp = 0;
        }
    }
    if (p.X > ScrollX + ScreenWidth - right) {
        p.X = ScrollX + ScreenWidth - right;
        p.VX = 0;
        if (!p.CanMoveLeft(1)) {
            p.DeathCause = 2;
            p.Hp = 0;
        }
    }
}

} // namespace

void CPlayer::Update() {
    if (KeyIsPressed(KeyS)) {
        GameState.Paused = 1;
        PauseEnemyLoops();
        return;
    }
    if (Control == -1) Control = 0;
    VY = 0; // worked out anew from the arc every frame

    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    const int32_t frame = GameState.FrameCount;
    if (frame - HurtTime > 99 && StarActive == 0) Invincible = 0;
    if (frame == 77) {
        SplashKind = 0;
        SplashSoundOn = 1; // splashes may sound from now on
    }
    CheckLadder();
    if (StarActive == 1) UpdateStarPower();
    if (HasPermanentItem1 == 1 && ch.PermanentItem1 == 2) CheckGroundAction();
    if (HasPermanentItem2 == 1 && ch.PermanentItem2 == 2) CheckGroundAction();
    if (OptionCount != 0) RecordTrail();
    if (Gear[GearGrenade] != GearNotOwned && ch.Grenade != GrenadeNone) ThrowGrenade(-1, GrenadeLob);
    const bool walks = ch.ActionMode == ActionModeSelect || ch.ActionMode == ActionModeDirect;
    if (walks && ch.Float != 0) UpdateFloat();

    for (int slot : {SlotItem1, SlotItem2, SlotItem3}) {
        const int gear = GearOfSlot(slot);
        if (Gear[gear] == GearNotOwned) continue;
        if (Gear[gear] == GearJustObtained) Gauge[slot] = 100;
        RunAction(slot, SlotKindOf(CharIndex, slot));
    }
    RunAction(SlotNormal, SlotKindOf(CharIndex, SlotNormal));
    if (Grenade.Active) {
        switch (Grenade.Type) {
        case GrenadeLob: UpdateLobbedGrenade(); break;
        case GrenadeSwing: UpdateSwingAttack(); break;
        case GrenadeStraight: UpdateStraightGrenade(); break;
        default: break;
        }
    }
    UpdateGearSelect();

    if (Hp < 1 || Y >= StagePixelHeight()) {
        UpdatePlayerDeath();
    } else if (PipeState > 0) {
        UpdatePipeTravel();
    } else if (KnockbackTimer > 0) {
        UpdateKnockback();
    } else if (Climbing > 0) {
        UpdateClimb();
    } else if (!walks) {
        if (ch.ActionMode == ActionModeShooter) UpdateFreeFlight(); // the fixed schemes stand still
    } else {
        if (Airborne == 0)
            UpdateGroundStep();
        else
            UpdateAirStep();
        UpdateArcAndMoves();
    }

    if (Hp > 0 && !GameState.BattleLock) UpdateCamera();
    HoldInsideBounds(*this);

    // The stage's top is a ceiling.
    if (Hp > 0 && Y < -HitOffset[HitBottom]) {
        Y = -HitOffset[HitBottom];
        Jumping = 0;
        JumpTime = 0;
        JumpHeight = 0;
    }
}
