// The action slots: which keys fire which slot in each control scheme, one action at a time in the
// walking schemes, the gauges, the gear selection and the dispatch to the action kinds' routines.
#include "player/actions.h"

#include "data/game_state.h"
#include "data/keys.h"
#include "data/sound_table.h"
#include "player/player_shots.h"

#include <algorithm>
#include <cstdint>

namespace {

bool ValidSlot(int slot) {
    return slot >= 0 && slot < ActionSlotCount;
}

// A key's later frames (not its first).
bool KeyHeldOnly(int key) {
    return KeyStates[key] == KeyHeld;
}

bool KeyUpNow(int key) {
    return KeyStates[key] == KeyUp;
}

// One of the two pressed this frame and the other down (pressed or held).
bool PressedTogether(int a, int b) {
    return (KeyIsPressed(a) && KeyIsDown(b)) || (KeyIsPressed(b) && KeyIsDown(a));
}

// Which of the four situations the player is in: ground, air, ground in water, air in water.
int Situation(const CPlayer& p) {
    return (p.IsInWater() ? 2 : 0) + (p.Airborne != 0 ? 1 : 0);
}

bool SelectSchemeInput(int trigger) {
    const int32_t frame = GameState.FrameCount;
    switch (trigger) {
    case TriggerPress: return KeyIsPressed(KeyX) || KeyIsPressed(KeyArrowDown);
    case TriggerRepeat:
        if (KeyIsPressed(KeyX) || KeyIsPressed(KeyArrowDown)) return true;
        return frame % 6 == 5 && ((KeyHeldOnly(KeyX) && TapWindow[KeyX] < 25) ||
                                  (KeyHeldOnly(KeyArrowDown) && TapWindow[KeyArrowDown] < 25));
    case TriggerUpX: return PressedTogether(KeyArrowUp, KeyX);
    case TriggerDownX: return PressedTogether(KeyArrowDown, KeyX);
    default: return false;
    }
}

// The selected gear fires this slot. A plain press with an item selected that has no kind, or an
// idle air bomb or uppercut (they need their direction), fires the normal action instead.
bool SelectSchemeGear(const CPlayer& p, int slot) {
    const int sel = p.SelectedGear;
    if (slot == SlotNormal) {
        if (sel == GearNormal || sel == GearZanzou) return true;
        const int itemSlot = SlotOfGear(sel);
        if (itemSlot < 0) return false;
        const int kind = SlotKindOf(p.CharIndex, itemSlot);
        if (kind == ActionNone) return true;
        return p.SlotState[itemSlot] == 0 && (kind == ActionAirBomb || kind == ActionUppercut);
    }
    const int gear = GearOfSlot(slot);
    return gear >= 0 && sel == gear;
}

bool DirectSchemeSlot(const CPlayer& p, int slot) {
    switch (slot) {
    case SlotNormal:
        // The normal action wants the direction keys of the owned items all up.
        if (p.Gear[GearItem1] != 0 && !KeyUpNow(KeyArrowDown)) return false;
        if (p.Gear[GearItem2] != 0 && (!KeyUpNow(KeyArrowLeft) || !KeyUpNow(KeyArrowRight))) return false;
        if (p.Gear[GearItem3] != 0 && !KeyUpNow(KeyArrowUp)) return false;
        return true;
    case SlotItem1: return KeyHeldOnly(KeyArrowDown);
    case SlotItem2: return KeyHeldOnly(p.Facing == 0 ? KeyArrowLeft : KeyArrowRight);
    case SlotItem3: return KeyHeldOnly(KeyArrowUp);
    default: return false;
    }
}

} // namespace

int SlotKindOf(int character, int slot) {
    const CharacterInfo& ch = PlayedCharacter(character);
    switch (slot) {
    case SlotNormal: return ch.NormalAction0;
    case SlotItem1: return ch.EquipedItem1;
    case SlotItem2: return ch.EquipedItem2;
    case SlotItem3: return ch.EquipedItem3;
    default: return ActionNone;
    }
}

int SlotOfGear(int gear) {
    return (gear >= GearItem1 && gear <= GearItem3) ? gear + 3 : -1;
}

int GearOfSlot(int slot) {
    return (slot >= SlotItem1 && slot <= SlotItem3) ? slot - 3 : -1;
}

int NextOwnedGear(int from) {
    int start = (from >= 0 && from < GearCount) ? from : 0;
    // At most one round: with nothing else owned the selection stays where it was.
    for (int step = 1; step <= GearCount; ++step) {
        const int g = (start + step) % GearCount;
        if (g == GearUnused) continue;
        if (Player.Gear[g] != GearNotOwned) return g;
    }
    return (from >= 0 && from < GearCount) ? from : GearNormal;
}

void PayGauge(CPlayer& p, int slot, int32_t amount) {
    if (!ValidSlot(slot)) return;
    // Held at the int32 floor so an outlandish consumption from a character file cannot wrap it.
    const int64_t left = static_cast<int64_t>(p.Gauge[slot]) - amount;
    p.Gauge[slot] = static_cast<int32_t>(std::max<int64_t>(left, INT32_MIN));
}

void PaySlotGauge(CPlayer& p, int slot) {
    if (!ValidSlot(slot)) return;
    PayGauge(p, slot, PlayedCharacter(p.CharIndex).GaugeConsumption[slot]);
}

void HoldFiringPhase(CPlayer& p, int slot, int frames) {
    if (!ValidSlot(slot) || p.SlotState[slot] != 1) return;
    if (GameState.FrameCount - p.SlotUseTime[slot] >= frames) {
        p.SlotState[slot] = 0;
        return;
    }
    if (p.Airborne == 0) p.MotionState = MotionBrake;
}

void DropWhenEmpty(CPlayer& p, int slot, int shotType) {
    if (ValidSlot(slot) && PlayedCharacter(p.CharIndex).AutoCharge[slot] == 0)
        p.DropEmptyItem(slot, shotType);
}

void AutoChargeSlot(int slot) {
    if (!ValidSlot(slot)) return;
    CPlayer& p = Player;
    if (PlayedCharacter(p.CharIndex).AutoCharge[slot] == 1 && p.SlotState[slot] == 0 && p.Gauge[slot] < 100 &&
        GameState.FrameCount % 4 == 0)
        p.Gauge[slot]++;
}

bool CPlayer::IsSlotTriggered(int slot, int trigger) {
    if (!ValidSlot(slot)) return false;
    const CharacterInfo& ch = PlayedCharacter(CharIndex);
    if (ch.CanUseIn[slot][Situation(*this)] == 0) return false;
    if (SlotState[SlotNormal1] != 0) return false; // the drill runs
    const int32_t frame = GameState.FrameCount;
    switch (ch.ActionMode) {
    case ActionModeSelect: return SelectSchemeInput(trigger) && SelectSchemeGear(*this, slot);
    case ActionModeDirect: {
        const bool fire = KeyIsPressed(KeyX) || (trigger == TriggerRepeat && KeyHeldOnly(KeyX) &&
                                                 TapWindow[KeyX] < 25 && frame % 12 == 11);
        return fire && DirectSchemeSlot(*this, slot);
    }
    case ActionModeShooter: {
        if (slot == SlotItem3) return KeyIsPressed(KeyC);
        const bool fire =
            KeyIsPressed(KeyX) || (KeyHeldOnly(KeyX) && TapWindow[KeyX] < 10 && frame % 12 == 11);
        if (!fire) return false;
        if (slot == SlotNormal) return true;
        if (slot == SlotItem1 || slot == SlotItem2) return ShotCounter % 5 == 0;
        return false;
    }
    default: return false; // the fixed schemes fire nothing by the keys
    }
}

bool CPlayer::SlotsAllowAction(int slot, int other) {
    switch (PlayedCharacter(CharIndex).ActionMode) {
    case ActionModeSelect:
    case ActionModeDirect:
        for (int i = 0; i < ActionSlotCount; ++i)
            if (i != other && SlotState[i] != 0) return false;
        return true;
    case ActionModeShooter:
    case ActionModeShooterFixed: return !(slot != other && ValidSlot(slot) && SlotState[slot] != 0);
    default: return true;
    }
}

bool CPlayer::CanStartAction(int slot, int trigger, bool exclusive) {
    if (!ValidSlot(slot)) return false;
    if (!IsSlotTriggered(slot, trigger)) return false;
    if (SlotState[SlotNormal3] != 0 || Control != 1 || Climbing != 0 || PipeState != PipeNone) return false;
    if (exclusive && !SlotsAllowAction(slot, -1)) return false;
    return Gauge[slot] >= PlayedCharacter(CharIndex).GaugeConsumption[slot];
}

void CPlayer::BeginSlotAction(int slot, int phase, int sound) {
    if (!ValidSlot(slot)) return;
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    if (mode == ActionModeSelect || mode == ActionModeDirect)
        for (int32_t& s : SlotState) s = 0;
    SlotState[slot] = phase;
    SlotUseTime[slot] = GameState.FrameCount;
    PaySlotGauge(*this, slot);
    if (sound >= 0 && sound < SeCount) RestartSe(static_cast<SeId>(sound));
}

void CPlayer::DropEmptyItem(int slot, int shotType) {
    const int gear = GearOfSlot(slot);
    if (gear < 0) return;
    if (PlayedCharacter(CharIndex).GaugeOption[slot] == 1 || SlotState[slot] != 0) return;
    // The item stays while a shot it fired still flies.
    if (shotType != -1 && CountActiveShots(shotType, false) > 0) return;
    if (Gauge[slot] >= 1) return;
    Gear[gear] = GearNotOwned;
    if (SelectedGear == gear) SelectedGear = NextOwnedGear(gear);
}

void CPlayer::UpdateGearSelect() {
    const int32_t mode = PlayedCharacter(CharIndex).ActionMode;
    if (mode == ActionModeSelect) {
        for (int g = 0; g < GearCount; ++g)
            if (g != GearUnused && Gear[g] == GearJustObtained) SelectedGear = g;
        if (KeyIsPressed(KeyC)) SelectedGear = NextOwnedGear(SelectedGear);
    } else if (mode == ActionModeDirect) {
        SelectedGear = GearNormal;
    }
    for (int32_t& g : Gear)
        if (g == GearJustObtained) g = GearOwned;
}

void CPlayer::RunAction(int slot, int kind) {
    if (!ValidSlot(slot)) return;
    AutoChargeSlot(slot);
    if (const ActionRoutine routine = ActionKindOf(kind).Routine) routine(*this, slot);
}
