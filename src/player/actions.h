// The action framework: the player's seven action slots with their gauges and last uses, the
// gear owned and selected, the control schemes' triggers and the dispatch to the kinds' rows.
#pragma once

#include "data/char_file.h"
#include "player/action_kinds.h"
#include "player/player.h"

#include <cstdint>

// Index of the per-slot arrays of the player and of the character.
enum ActionSlot : int {
    SlotNormal = 0,
    SlotNormal1 = 1, // no action; its state is the drill
    SlotNormal2 = 2, // no action
    SlotNormal3 = 3, // no action; its state is the float
    SlotItem1 = 4,
    SlotItem2 = 5,
    SlotItem3 = 6,
};

// Index of the player's Gear and of the character's StartingGear.
enum GearIndex : int {
    GearNormal = 0, // always owned
    GearItem1 = 1,
    GearItem2 = 2,
    GearItem3 = 3,
    GearGrenade = 4,
    GearZanzou = 5, // the after-image jump
    GearUnused = 6, // never granted; every selection skips it
    GearCount = 7,
};

// Values of a Gear entry.
enum GearValue : int32_t {
    GearNotOwned = 0,
    GearOwned = 1,
    GearJustObtained = 2, // for one frame, until the end of the next gear update
};

// How a slot's keys must be pressed.
enum TriggerType : int {
    TriggerRepeat = 2, // a press, repeating while held (needle spray)
    TriggerPress = 4,  // a press (nearly every kind)
    TriggerUpX = 5,    // UP with X (uppercut)
    TriggerDownX = 6,  // DOWN with X (air bomb)
};

// The action kind in a slot of character `character` (ActionNone for the slots without an action;
// an index out of range reads as PlayedCharacter reads it).
int SlotKindOf(int character, int slot);
// The item slot of an item gear (1..3 -> 4..6) and back; -1 for the others.
int SlotOfGear(int gear);
int GearOfSlot(int slot);

// The next owned gear after `from`, cyclically over 0..6 and skipping the never-granted one;
// `from` itself when no other gear is owned (and 0 when nothing at all is owned).
int NextOwnedGear(int from);

// The slot's own refill: with AutoCharge, while idle and below 100, 1 every fourth frame.
void AutoChargeSlot(int slot);

// Spends `amount` of the slot's gauge. A gauge may end below 0 (the panel shows it as 0), and
// must then refill past 0 before the slot can fire again.
void PayGauge(CPlayer& p, int slot, int32_t amount);
// The gauge paid for one firing of the slot: its consumption.
void PaySlotGauge(CPlayer& p, int slot);
// A firing phase 1 of the slot: the attack pose brakes the run on the ground, and the phase ends
// `frames` after the slot's use time.
void HoldFiringPhase(CPlayer& p, int slot, int frames);
// DropEmptyItem with the slot and the shot type it waits for (-1 none), for a slot without its own
// refill.
void DropWhenEmpty(CPlayer& p, int slot, int shotType);
