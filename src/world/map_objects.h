// Map objects: the actors of the MapObjects pool (item blocks and the free objects: lifts, springs,
// fire bars, carts, brick debris, gate locks, darkness objects, item return timers). Creation with
// its refusal rules, the per-frame update with the item-block bump, the dispatch by kind, and the
// sprite layout every pooled actor uses.
#pragma once

#include <cstdint>
#include <initializer_list>

class CMovableObject;

// Active values of a MapObjects slot.
constexpr int32_t ObjectFree = 0;
constexpr int32_t ObjectFreeMoving = 1; // kinds 100 and above
constexpr int32_t ObjectItemBlock = 2;  // kinds below 100

// The Kind of a map object.
enum ObjectKind : int32_t {
    ObjCoin = 0,
    ObjMultiCoin = 1,
    ObjPowerUp1 = 2,
    ObjPowerUp2 = 3,
    ObjStar = 4,
    ObjHeartMushroom = 5,
    ObjBigHeart = 6,
    ObjHiddenCoin = 7,
    ObjHiddenHeartMushroom = 8,
    ObjHidden1Up = 9,
    Obj1Up = 10,
    ObjZanzouItem = 11,
    ObjGrenade = 12,
    ObjGrenade3 = 13,
    ObjPoisonMushroom = 14,
    ObjCharItem0 = 15, // .. 19 ObjCharItem4
    ObjPowerUp3 = 20,
    ObjClock = 21,
    ObjDeadlyMushroom = 22,
    ObjCharItem5 = 23, // .. 27 ObjCharItem9
    ObjRefill = 28,
    ObjStompItem = 29,
    ObjPermanentItem1 = 30,
    ObjPermanentItem2 = 31,
    ObjLiftHorizontal = 100,
    ObjLiftVertical = 101,
    ObjLiftCircleB = 102,
    ObjLiftCircleA = 103,
    ObjLiftFalling = 104,
    ObjLiftFallingDelayed = 105,
    ObjCrusher = 106,
    ObjRailCart = 110,
    ObjRefused = 111, // what map chip 1104 asks for: the pool makes nothing of it
    ObjSpringBoard = 1000,
    ObjFireBarCcw = 1001,
    ObjFireBarCw = 1002,
    ObjBrickBump = 1003,
    ObjGateLock = 1004,
    ObjFlicker = 1005,
    ObjCellRestorer = 1006,
};

// The highest slot InitMapObject has ever filled. Nothing lowers it, not even stage start; the
// update and the drawing visit slots 0..ObjectTop.
extern int32_t ObjectTop;

// Fills MapObjects[slot] with an object of `kind` from cell (row, col). Refused (nothing changes)
// while BossDefeated is set, for kinds 33..99, 111..999 and above 1020, when a live object already
// comes from this cell, when the slot is in use or not a slot of the pool. 1 made, 0 refused.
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
