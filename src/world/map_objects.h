// Map objects: the actors of the MapObjects pool (item blocks and the free objects: lifts, springs,
// fire bars, carts, brick debris, gate locks, darkness objects, item return timers). Creation with
// its refusal rules, the per-frame update with the item-block bump, the dispatch by kind, and the
// sprite layout every pooled actor uses.
#pragma once

#include "data/kinds.h"

#include <cstdint>
#include <initializer_list>

class CMovableObject;

// Active values of a MapObjects slot.
constexpr int32_t ObjectFree = 0;
constexpr int32_t ObjectFreeMoving = 1; // the lift and the gimmick ranges
constexpr int32_t ObjectItemBlock = 2;  // the item range

// What the pool, the player's probes and the drawing ask of a map-object kind (the kinds' names
// are data/kinds.h's). Every number the pool accepts has a row; one that names no kind only
// occupies its slot, with what its range gives every kind.
using ObjectHandler = void (*)(int32_t slot);
struct ObjectKindRow {
    int32_t Kind;
    ObjectHandler Handler = nullptr;   // nullptr: the object only occupies its slot
    int32_t Active = ObjectFreeMoving; // ObjectItemBlock for the item range
    bool HiddenBlock = false;          // its block shows nothing until it is first hit from below
    bool Hops = false;                 // a bump from below throws the moving item up
    bool BurstRing = false;            // the stage drawing rings it while it bursts
};

// The row of a kind number; nullptr for the numbers the pool refuses.
const ObjectKindRow* FindObjectKind(int32_t kind);
// One fact of a kind's row (&ObjectKindRow::Hops, ...); a refused number has none.
bool ObjectKindHas(int32_t kind, bool ObjectKindRow::*fact);

// The highest slot InitMapObject has ever filled. Nothing lowers it, not even stage start; the
// update and the drawing visit slots 0..ObjectTop.
extern int32_t ObjectTop;

// Fills MapObjects[slot] with an object of `kind` from cell (row, col). Refused (nothing changes)
// while BossDefeated is set, for a number outside the three ranges of kinds, when a live object
// already comes from this cell, when the slot is in use or not a slot of the pool. 1 made, 0
// refused.
int32_t InitMapObject(int32_t slot, int32_t row, int32_t col, int32_t kind);

// The per-frame update: item blocks (bump from below, content, picture, water behind) and the
// handlers of the free objects.
void UpdateMapObjects();

// Lays out an actor's sprite: layer, category and cols x rows cells from its X and Y (64 pixels
// apart for DrawEnemy2, else 32), the images in reading order, each row mirrored when Dir is 1.
// At most nine cells are kept.
void SetSpriteCells(CMovableObject& actor, int32_t layer, int32_t category, int32_t cols, int32_t rows,
                    const int32_t* images);
void SetSpriteCells(CMovableObject& actor, int32_t layer, int32_t category, int32_t cols, int32_t rows,
                    std::initializer_list<int32_t> images);

// ---- Handlers by kind, each called with the slot index ----------------------------------------

// Item-block contents and moving items.
void CoinBlockContent(int32_t slot);
void MultiCoinContent(int32_t slot);
void Gear1Item(int32_t slot);
void Gear2Item(int32_t slot);
void StarItem(int32_t slot);
void HeartMushroom(int32_t slot);
void BigHeartItem(int32_t slot);
void HiddenCoinContent(int32_t slot);
void HiddenHeartContent(int32_t slot);
void HiddenOneUpContent(int32_t slot);
void OneUpItem(int32_t slot);
void AfterImageJumpItem(int32_t slot);
void GrenadeItem(int32_t slot);
void GrenadePackItem(int32_t slot);
void PoisonMushroom(int32_t slot);
void CharChangeItem(int32_t slot, int32_t character);
void Gear3Item(int32_t slot);
void ClockItem(int32_t slot);
void DeadlyMushroom(int32_t slot);
void GaugeRefillItem(int32_t slot);
void StompItem(int32_t slot);
void Permanent1Item(int32_t slot);
void Permanent2Item(int32_t slot);

// Lifts, spring board and crusher.
void HorizontalLift(int32_t slot);
void VerticalLift(int32_t slot);
void CircleLiftB(int32_t slot);
void CircleLiftA(int32_t slot);
void FallingLift(int32_t slot);
void FallingLiftDelayed(int32_t slot);
void CrusherBlock(int32_t slot);
void SpringBoard(int32_t slot);

// Other free objects.
void RailCart(int32_t slot);
void FireBarCcw(int32_t slot);
void FireBarCw(int32_t slot);
void BlockBumpObject(int32_t slot);
void MissionGateLock(int32_t slot);
void DarknessObject(int32_t slot);
void ItemReturnTimer(int32_t slot, int32_t frames);

// Hits what stands on a raised block: x the block's left edge, yTop the top of the test strip.
void BumpFromBelow(int32_t x, int32_t yTop);
