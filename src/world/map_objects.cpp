// Map objects: creation, the per-frame update with the item-block bump, and the dispatch by kind.
#include "world/map_objects.h"

#include "player/player.h"
#include "shell/data/game_state.h"
#include "shell/data/map_codes.h"
#include "shell/data/stage_file.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_scan.h"

#include <array>

int32_t ObjectTop = 0;

namespace {

using ObjectHandler = void (*)(int32_t slot);

// Kinds 0..32; 32 occupies its slot and does nothing.
constexpr std::array<ObjectHandler, 33> ItemHandlers = {
    CoinBlockContent,                        // 0
    MultiCoinContent,                        // 1
    Gear1Item,                               // 2
    Gear2Item,                               // 3
    StarItem,                                // 4
    HeartMushroom,                           // 5
    BigHeartItem,                            // 6
    HiddenCoinContent,                       // 7
    HiddenHeartContent,                      // 8
    HiddenOneUpContent,                      // 9
    OneUpItem,                               // 10
    AfterImageJumpItem,                      // 11
    GrenadeItem,                             // 12
    GrenadePackItem,                         // 13
    PoisonMushroom,                          // 14
    [](int32_t s) { CharChangeItem(s, 0); }, // 15
    [](int32_t s) { CharChangeItem(s, 1); }, // 16
    [](int32_t s) { CharChangeItem(s, 2); }, // 17
    [](int32_t s) { CharChangeItem(s, 3); }, // 18
    [](int32_t s) { CharChangeItem(s, 4); }, // 19
    Gear3Item,                               // 20
    ClockItem,                               // 21
    DeadlyMushroom,                          // 22
    [](int32_t s) { CharChangeItem(s, 5); }, // 23
    [](int32_t s) { CharChangeItem(s, 6); }, // 24
    [](int32_t s) { CharChangeItem(s, 7); }, // 25
    [](int32_t s) { CharChangeItem(s, 8); }, // 26
    [](int32_t s) { CharChangeItem(s, 9); }, // 27
    GaugeRefillItem,                         // 28
    StompItem,                               // 29
    Permanent1Item,                          // 30
    Permanent2Item,                          // 31
    nullptr,                                 // 32
};

// Kinds 100..110; 107..109 occupy their slots and do nothing.
constexpr std::array<ObjectHandler, 11> LiftHandlers = {
    HorizontalLift, VerticalLift, CircleLiftB, CircleLiftA, FallingLift, FallingLiftDelayed,
    CrusherBlock,   nullptr,      nullptr,     nullptr,     RailCart,
};

// Kinds 1000..1020; 1007..1020 occupy their slots and do nothing.
constexpr std::array<ObjectHandler, 21> GimmickHandlers = {
    SpringBoard,
    FireBarCcw,
    FireBarCw,
    BlockBumpObject,
    MissionGateLock,
    DarknessObject,
    [](int32_t s) { ItemReturnTimer(s, 300); },
};

ObjectHandler HandlerOf(int32_t kind) {
    if (kind >= 0 && kind < static_cast<int32_t>(ItemHandlers.size())) return ItemHandlers[kind];
    if (kind >= 100 && kind <= 110) return LiftHandlers[kind - 100];
    if (kind >= 1000 && kind <= 1020) return GimmickHandlers[kind - 1000];
    return nullptr;
}

bool IsRefusedKind(int32_t kind) {
    return (kind >= 33 && kind <= 99) || (kind >= 111 && kind <= 999) || kind > 1020;
}

constexpr int32_t ImgItemBlock = 20;
constexpr int32_t ImgUsedBlock = 30;

bool IsHiddenBlockKind(int32_t kind) {
    return kind == 7 || kind == 8 || kind == 9;
}

void UpdateItemBlock(int32_t slot) {
    CMovableObject& obj = MapObjects[slot];
    const int32_t r = obj.HomeRow;
    const int32_t c = obj.HomeCol;
    const int32_t x = c * CellSize;
    const int32_t y = r * CellSize;

    // The player's head hits the block from below.
    if (Player.VY < 0 && obj.State == 0) {
        RECT strip{x + 4, y + 30, x + 28, y + 33};
        if (PlayerContactRect(strip) == 1) {
            obj.State = 1;
            obj.Alive = 1;
        }
    }
    if (obj.State == 1) obj.Age++;
    if (obj.Alive == 1) {
        if (ObjectHandler h = HandlerOf(obj.Kind)) h(slot);
    }

    if (obj.Age < 5) {
        if (!(IsHiddenBlockKind(obj.Kind) && obj.Age == 0)) {
            const int32_t image = ImgItemBlock;
            AddSprites(StageDrawList, x, y, 4, DrawBlock, 1, 1, &image);
        }
    } else if (obj.Age <= 10) {
        // The block jumps 10 pixels up and settles back over six frames.
        const int32_t image = ImgItemBlock;
        AddSprites(StageDrawList, x, y - 20 + 2 * obj.Age, 4, DrawBlock, 1, 1, &image);
        BumpFromBelow(x, y + 2 * obj.Age - 20);
    } else {
        const int32_t image = ImgUsedBlock;
        AddSprites(StageDrawList, x, y, 4, DrawBlock, 1, 1, &image);
    }

    // A block standing in water shows the water through its transparent parts: look left along the
    // row of solid cells for the water the block belongs to.
    if (CurrentStageInfo().DrawWater > 0 && GetCell(r, c) == CellSolid) {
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

int32_t InitMapObject(int32_t slot, int32_t row, int32_t col, int32_t kind) {
    if (GameState.BossDefeated) return 0;
    if (IsRefusedKind(kind)) return 0;
    if (slot < 0 || slot >= MapObjectPoolSize) return 0;
    // One live object per map cell.
    if (row >= 0 && col >= 0) {
        for (int32_t i = 0; i <= ObjectTop && i < MapObjectPoolSize; ++i) {
            const CMovableObject& o = MapObjects[i];
            if (o.Active > 0 && o.HomeRow == row && o.HomeCol == col) return 0;
        }
    }
    CMovableObject& obj = MapObjects[slot];
    if (obj.Active != 0) return 0;

    obj.Active = kind < 100 ? ObjectItemBlock : ObjectFreeMoving;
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
    if (slot > ObjectTop) ObjectTop = slot;
    return 1;
}

void UpdateMapObjects() {
    // Handlers may create objects above the current top; the bound is read again every step.
    for (int32_t i = 0; i <= ObjectTop && i < MapObjectPoolSize; ++i) {
        CMovableObject& obj = MapObjects[i];
        if (obj.Active == ObjectItemBlock) {
            UpdateItemBlock(i);
        } else if (obj.Active == ObjectFreeMoving) {
            if (ObjectHandler h = HandlerOf(obj.Kind)) h(i);
        }
    }
}

void SetSpriteCells(CMovableObject& actor, int32_t layer, int32_t category, int32_t cols, int32_t rows,
                    const int32_t* images) {
    actor.DrawLayer = layer;
    actor.DrawCategory = category;
    if (cols < 0 || rows < 0 || cols * rows > SpriteCellMax || !images) {
        actor.CellCount = 0;
        return;
    }
    actor.CellCount = cols * rows;
    const double s = category == DrawEnemy2 ? 64.0 : 32.0;
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < cols; ++j) {
            // Dir 1 mirrors every row: position (i, j) lands in cell i*cols + (cols-1-j).
            const int32_t cell = actor.Dir == 1 ? i * cols + (cols - 1 - j) : i * cols + j;
            const int32_t image = actor.Dir == 1 ? images[i * cols + (cols - 1 - j)] : images[i * cols + j];
            actor.SpriteCells[cell] = SpriteCell{image, actor.X + j * s, actor.Y + i * s};
        }
    }
}

void SetSpriteCells(CMovableObject& actor, int32_t layer, int32_t category, int32_t cols, int32_t rows,
                    std::initializer_list<int32_t> images) {
    if (static_cast<int64_t>(images.size()) < static_cast<int64_t>(cols) * rows) {
        actor.DrawLayer = layer;
        actor.DrawCategory = category;
        actor.CellCount = 0;
        return;
    }
    SetSpriteCells(actor, layer, category, cols, rows, images.begin());
}
