// Map objects: creation, the per-frame update with the item-block bump, and the dispatch by kind.
#include "world/map_objects.h"

#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_scan.h"

#include <array>
#include <cstddef>

// Bound for the slot loops in InitMapObject and UpdateMapObjects; only InitMapObject changes it,
// by raising it to a newly filled slot.
int32_t ObjectTop = 0;

namespace {

// A range of kind numbers: every number from First to Last gets a row, the named kinds theirs and
// the others one that only occupies its slot; all take the range's Active.
template <int32_t First, int32_t Last, std::size_t N>
constexpr std::array<ObjectKindRow, Last - First + 1> RangeRows(const ObjectKindRow (&named)[N],
                                                                int32_t active) {
    // The braces give every row its defaults: no handler and all flags false. The loop then
    // numbers each row, so row i carries kind First + i, e.g. the third lift row carries
    // ObjLiftHorizontal + 2.
    std::array<ObjectKindRow, Last - First + 1> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Kind = First + static_cast<int32_t>(i);
    // Each named row replaces the placeholder at its offset, so every named Kind must lie in
    // [First, Last].
    for (const ObjectKindRow& row : named) rows[row.Kind - First] = row;
    // This runs after the copy, so a named row's default ObjectFreeMoving is replaced as well.
    // Every item row ends up ObjectItemBlock, the value that sends it to UpdateItemBlock.
    for (ObjectKindRow& row : rows) row.Active = active;
    return rows;
}

// A kind named twice would lose one of its rows.
template <std::size_t N> constexpr bool EachKindOnce(const ObjectKindRow (&named)[N]) {
    // Compares every pair of named rows; it runs only at compile time, in the static_assert below.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (named[i].Kind == named[j].Kind) return false;
    return true;
}

// Item blocks and what they release.
constexpr ObjectKindRow ItemKinds[] = {
    {.Kind = ObjCoin, .Handler = CoinBlockContent},
    {.Kind = ObjMultiCoin, .Handler = MultiCoinContent},
    {.Kind = ObjPowerUp1, .Handler = Gear1Item},
    {.Kind = ObjPowerUp2, .Handler = Gear2Item},
    {.Kind = ObjStar, .Handler = StarItem, .Hops = true},
    {.Kind = ObjHeartMushroom, .Handler = HeartMushroom, .Hops = true},
    {.Kind = ObjBigHeart, .Handler = BigHeartItem, .Hops = true},
    {.Kind = ObjHiddenCoin, .Handler = HiddenCoinContent, .HiddenBlock = true},
    {.Kind = ObjHiddenHeartMushroom, .Handler = HiddenHeartContent, .HiddenBlock = true, .Hops = true},
    {.Kind = ObjHidden1Up, .Handler = HiddenOneUpContent, .HiddenBlock = true, .Hops = true},
    {.Kind = Obj1Up, .Handler = OneUpItem, .Hops = true},
    {.Kind = ObjZanzouItem, .Handler = AfterImageJumpItem},
    {.Kind = ObjGrenade, .Handler = GrenadeItem},
    {.Kind = ObjGrenade3, .Handler = GrenadePackItem},
    {.Kind = ObjPoisonMushroom, .Handler = PoisonMushroom, .Hops = true, .BurstRing = true},
    {.Kind = ObjCharItem0, .Handler = [](int32_t s) { CharChangeItem(s, 0); }},
    {.Kind = ObjCharItem1, .Handler = [](int32_t s) { CharChangeItem(s, 1); }},
    {.Kind = ObjCharItem2, .Handler = [](int32_t s) { CharChangeItem(s, 2); }},
    {.Kind = ObjCharItem3, .Handler = [](int32_t s) { CharChangeItem(s, 3); }},
    {.Kind = ObjCharItem4, .Handler = [](int32_t s) { CharChangeItem(s, 4); }},
    {.Kind = ObjPowerUp3, .Handler = Gear3Item},
    {.Kind = ObjClock, .Handler = ClockItem},
    {.Kind = ObjDeadlyMushroom, .Handler = DeadlyMushroom, .BurstRing = true},
    {.Kind = ObjCharItem5, .Handler = [](int32_t s) { CharChangeItem(s, 5); }},
    {.Kind = ObjCharItem6, .Handler = [](int32_t s) { CharChangeItem(s, 6); }},
    {.Kind = ObjCharItem7, .Handler = [](int32_t s) { CharChangeItem(s, 7); }},
    {.Kind = ObjCharItem8, .Handler = [](int32_t s) { CharChangeItem(s, 8); }},
    {.Kind = ObjCharItem9, .Handler = [](int32_t s) { CharChangeItem(s, 9); }},
    {.Kind = ObjRefill, .Handler = GaugeRefillItem},
    {.Kind = ObjStompItem, .Handler = StompItem},
    {.Kind = ObjPermanentItem1, .Handler = Permanent1Item},
    {.Kind = ObjPermanentItem2, .Handler = Permanent2Item},
};

// Lifts, the crusher and the rail cart.
constexpr ObjectKindRow LiftKinds[] = {
    {.Kind = ObjLiftHorizontal, .Handler = HorizontalLift},
    {.Kind = ObjLiftVertical, .Handler = VerticalLift},
    {.Kind = ObjLiftCircleB, .Handler = CircleLiftB},
    {.Kind = ObjLiftCircleA, .Handler = CircleLiftA},
    {.Kind = ObjLiftFalling, .Handler = FallingLift},
    {.Kind = ObjLiftFallingDelayed, .Handler = FallingLiftDelayed},
    {.Kind = ObjCrusher, .Handler = CrusherBlock},
    {.Kind = ObjRailCart, .Handler = RailCart},
};

// The spring board and the other free objects.
constexpr ObjectKindRow GimmickKinds[] = {
    {.Kind = ObjSpringBoard, .Handler = SpringBoard},
    {.Kind = ObjFireBarCcw, .Handler = FireBarCcw},
    {.Kind = ObjFireBarCw, .Handler = FireBarCw},
    {.Kind = ObjBrickBump, .Handler = BlockBumpObject},
    {.Kind = ObjGateLock, .Handler = MissionGateLock},
    {.Kind = ObjFlicker, .Handler = DarknessObject},
    {.Kind = ObjCellRestorer, .Handler = [](int32_t s) { ItemReturnTimer(s, 300); }},
};

// Without this check, a kind listed twice would compile, and its later row would silently
// overwrite the earlier one in RangeRows.
static_assert(EachKindOnce(ItemKinds) && EachKindOnce(LiftKinds) && EachKindOnce(GimmickKinds));

// All three tables are built at compile time; FindObjectKind indexes them by kind minus the
// range's first kind.
constexpr auto ItemRows = RangeRows<ObjCoin, ObjItemKindLast>(ItemKinds, ObjectItemBlock);
constexpr auto LiftRows = RangeRows<ObjLiftHorizontal, ObjLiftKindLast>(LiftKinds, ObjectFreeMoving);
constexpr auto GimmickRows = RangeRows<ObjSpringBoard, ObjGimmickKindLast>(GimmickKinds, ObjectFreeMoving);
// The item range reaches below its first name: those numbers share one row that only occupies
// its slot.
constexpr ObjectKindRow BelowItemsRow{.Kind = ObjCoin - 1, .Active = ObjectItemBlock};

// Image numbers for the block picture: the first is shown before and during the bump, the second
// once the bump is over.
constexpr int32_t ImgItemBlock = 20;
constexpr int32_t ImgUsedBlock = 30;

// Does nothing for a number with no row or for a row with no handler, so placeholder kinds just
// keep their slot.
void RunKindHandler(int32_t slot) {
    const ObjectKindRow* kind = FindObjectKind(MapObjects[slot].Kind);
    if (kind && kind->Handler) kind->Handler(slot);
}

// The block is placed by its home cell, not by obj.X and obj.Y, so a handler moving the object
// does not move the block.
void UpdateItemBlock(int32_t slot) {
    CMovableObject& obj = MapObjects[slot];
    const int32_t r = obj.HomeRow;
    const int32_t c = obj.HomeCol;
    const int32_t x = c * CellSize;
    const int32_t y = r * CellSize;

    // The player's head hits the block from below.
    if (Player.VY < 0 && obj.State == 0) {
        // A strip 24 pixels wide and three pixels tall, 30 to 33 pixels below the block's top. It
        // is tested only while the player rises and only while State is still 0, so each block is
        // hit once.
        RECT strip{x + 4, y + 30, x + 28, y + 33};
        if (PlayerContactRect(strip) == 1) {
            // State 1 starts the Age count, and Alive 1 makes the content handler run every frame
            // from now on.
            obj.State = 1;
            obj.Alive = 1;
        }
    }
    if (obj.State == 1) obj.Age++;
    if (obj.Alive == 1) RunKindHandler(slot);

    // Age stays 0 until the hit, so a hidden block draws nothing until then. After the hit it
    // keeps its normal picture for Age 1 to 4.
    if (obj.Age < 5) {
        if (!(ObjectKindHas(obj.Kind, &ObjectKindRow::HiddenBlock) && obj.Age == 0)) {
            const int32_t image = ImgItemBlock;
            AddSprites(StageDrawList, x, y, 4, DrawBlock, 1, 1, &image);
        }
    } else if (obj.Age <= 10) {
        // The block jumps 10 pixels up and settles back over six frames.
        const int32_t image = ImgItemBlock;
        // The offset is -20 + 2 * Age: Age 5 gives -10 and Age 10 gives 0, six frames in all. The
        // bump strip follows the same offset.
        AddSprites(StageDrawList, x, y - 20 + 2 * obj.Age, 4, DrawBlock, 1, 1, &image);
        BumpFromBelow(x, y + 2 * obj.Age - 20);
    } else {
        // Age keeps rising after 10, so this branch holds for every later frame.
        const int32_t image = ImgUsedBlock;
        AddSprites(StageDrawList, x, y, 4, DrawBlock, 1, 1, &image);
    }

    // A block standing in water shows the water through its transparent parts: look left along the
    // row of solid cells for the water the block belongs to.
    if (CurrentStageInfo().DrawWater > 0 && GetCell(r, c) == CellSolid) {
        // Walks left from the cell beside the block while the cells stay solid. For example, with
        // water at c-3 and solid cells at c-2 and c-1, the water is found and queued. The walk
        // stops at the first cell that is not solid, or after column 0.
        for (int32_t k = c - 1; k >= 0; --k) {
            if (GetMapCode(r, k) == MapWater) {
                QueueWaterBehind(r, c);
                break;
            }
            if (GetCell(r, k) != CellSolid) break;
        }
    }
}

} // namespace

// Every number below ObjCoin, negatives included, gets the one shared placeholder row. A number
// above ObjItemKindLast that falls in neither the lift nor the gimmick range gets nullptr.
const ObjectKindRow* FindObjectKind(int32_t kind) {
    if (kind < ObjCoin) return &BelowItemsRow;
    if (kind <= ObjItemKindLast) return &ItemRows[kind - ObjCoin];
    if (kind >= ObjLiftHorizontal && kind <= ObjLiftKindLast) return &LiftRows[kind - ObjLiftHorizontal];
    if (kind >= ObjSpringBoard && kind <= ObjGimmickKindLast) return &GimmickRows[kind - ObjSpringBoard];
    return nullptr;
}

// Takes a pointer to a bool member, so one function answers HiddenBlock, Hops or BurstRing; a
// number with no row answers false.
bool ObjectKindHas(int32_t kind, bool ObjectKindRow::*fact) {
    const ObjectKindRow* row = FindObjectKind(kind);
    return row && row->*fact;
}

// The checks run in this order: boss defeated, unknown kind, slot out of range, cell already used,
// slot busy. Any failure returns 0 and changes nothing.
int32_t InitMapObject(int32_t slot, int32_t row, int32_t col, int32_t kind) {
    if (GameState.BossDefeated) return 0;
    const ObjectKindRow* kindRow = FindObjectKind(kind);
    if (!kindRow) return 0;
    if (slot < 0 || slot >= MapObjectPoolSize) return 0;
    // One live object per map cell.
    if (row >= 0 && col >= 0) {
        // Only slots up to ObjectTop are searched, since no higher slot has ever been filled. A
        // negative row or column skips the search entirely.
        for (int32_t i = 0; i <= ObjectTop && i < MapObjectPoolSize; ++i) {
            const CMovableObject& o = MapObjects[i];
            if (o.Active > 0 && o.HomeRow == row && o.HomeCol == col) return 0;
        }
    }
    CMovableObject& obj = MapObjects[slot];
    if (obj.Active != 0) return 0;

    // The row decides how the update treats the slot: 2 sends it to the item-block path, 1 to its
    // handler alone.
    obj.Active = kindRow->Active;
    obj.Dir = 0;
    obj.X = col * CellSize;
    obj.Y = row * CellSize;
    obj.VX = 0;
    obj.VY = 0;
    obj.State = 0;
    obj.SubState = 0;
    obj.Alive = 0;
    obj.Age = 0;
    obj.FallTime = 0;
    obj.Timer = 0;
    obj.AttackTime = 0;
    obj.DeathMode = 0;
    obj.Kind = kind;
    obj.HomeRow = row;
    obj.HomeCol = col;
    for (int k = 0; k < 3; ++k) {
        obj.Work[k] = 0;
        obj.WorkD[k] = 0.0;
    }
    obj.Alpha = 0;
    for (int32_t& h : obj.HitOffset) h = 0;
    // Filling a slot above the current top raises the bound, so the next update visits it.
    if (slot > ObjectTop) ObjectTop = slot;
    return 1;
}

void UpdateMapObjects() {
    // Handlers may create objects above the current top; the bound is read again every step.
    for (int32_t i = 0; i <= ObjectTop && i < MapObjectPoolSize; ++i) {
        CMovableObject& obj = MapObjects[i];
        // A slot with any other Active value, including free slots, is skipped.
        if (obj.Active == ObjectItemBlock) {
            UpdateItemBlock(i);
        } else if (obj.Active == ObjectFreeMoving) {
            RunKindHandler(i);
        }
    }
}

// Layer and category are stored even when the layout is refused. A refusal leaves CellCount 0, so
// nothing is drawn.
void SetSpriteCells(CMovableObject& actor, int32_t layer, int32_t category, int32_t cols, int32_t rows,
                    const int32_t* images) {
    actor.DrawLayer = layer;
    actor.DrawCategory = category;
    if (cols < 0 || rows < 0 || cols * rows > SpriteCellMax || !images) {
        actor.CellCount = 0;
        return;
    }
    actor.CellCount = cols * rows;
    // DrawEnemy2 cells sit 64 pixels apart; every other category uses 32.
    const double s = category == DrawEnemy2 ? 64.0 : 32.0;
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < cols; ++j) {
            // Dir 1 mirrors every row: position (i, j) lands in cell i*cols + (cols-1-j).
            const int32_t cell = actor.Dir == 1 ? i * cols + (cols - 1 - j) : i * cols + j;
            // The image is read from the same mirrored index as the cell. For example, with Dir 1,
            // cols 2 and images {A, B}: when j is 0, cell 1 gets B at X; when j is 1, cell 0 gets
            // A at X + s. So B is drawn on the left.
            const int32_t image = actor.Dir == 1 ? images[i * cols + (cols - 1 - j)] : images[i * cols + j];
            actor.SpriteCells[cell] = SpriteCell{image, actor.X + j * s, actor.Y + i * s};
        }
    }
}

void SetSpriteCells(CMovableObject& actor, int32_t layer, int32_t category, int32_t cols, int32_t rows,
                    std::initializer_list<int32_t> images) {
    // The product is taken in 64 bits so a large cols * rows cannot wrap. A negative size is
    // passed on, and the pointer overload then refuses it.
    if (static_cast<int64_t>(images.size()) < static_cast<int64_t>(cols) * rows) {
        actor.DrawLayer = layer;
        actor.DrawCategory = category;
        actor.CellCount = 0;
        return;
    }
    SetSpriteCells(actor, layer, category, cols, rows, images.begin());
}
