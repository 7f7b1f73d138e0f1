// The player at stage start: a fresh record at the start or restart point; through a stage pipe the
// player keeps what it carries.
#include "player/player.h"

#include "data/char_file.h"
#include "data/game_state.h"

void ResetPlayerForStage(const CharacterInfo& ch, int32_t entryMode) {
    CPlayer& p = Player;
    p.X = GameState.RestartX;
    p.Y = GameState.RestartY;
    p.VX = 0;
    p.VY = 0;
    p.JumpHeight = 0;
    p.Facing = 1;
    p.JumpTime = 0;
    p.RunCounter = 0;
    p.MotionState = 0;
    p.Airborne = 1;
    p.Jumping = 0;
    p.ActionTime = 0;
    for (int i = 0; i < ActionSlotCount; ++i) {
        p.SlotState[i] = 0;
        p.SlotUseTime[i] = 0;
    }
    p.DeathCause = 0;
    p.Invincible = 0;
    p.HurtTime = 0;
    p.KnockbackTimer = 0;
    if (entryMode == EntryFresh) p.PipeState = 0;
    p.WaterState = 0;
    p.Control = 1;
    p.FloorPush = 0;
    p.SlideTimer = 0;
    p.CartState = 0;
    p.MidairJumps = 0;
    p.SetHitRect(8, 24, 2, 32);
    p.SplashSoundOn = 0;
    for (WaterSplash& s : p.Splashes) s.Active = 0;

    // Through a stage pipe the player keeps hit points, gear, gauges, keys and items.
    if (entryMode != EntryPipe) {
        p.SelectedGear = 0;
        p.Gear[0] = 1;
        for (int i = 1; i < ActionSlotCount; ++i) p.Gear[i] = ch.StartingGear[i] != 0 ? 2 : 0;
        p.StarActive = 0;
        p.CanStomp = 0;
        p.HasPermanentItem1 = 0;
        p.HasPermanentItem2 = 0;
        p.OptionCount = 0;
        for (int32_t& k : p.Keys) k = 0;
        p.Hp = ch.InitialHP;
        for (int32_t& g : p.Gauge) g = 0;
        p.Gauge[0] = 100;
    } else {
        GameState.StageEntryMode = EntryRunning;
    }

    for (CPlayer::CFireball& s : p.Shots) {
        s.Active = 0;
        s.Age = 0;
    }
    p.Grenade.Active = 0;
    if (GameState.StageEntryMode == EntryFresh) p.Grenade.Hp = ch.StartingGear[4];
    ResetPlayerTrails();
}
