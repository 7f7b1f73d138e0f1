// Bricks, bumps and debris.
#include "world/blocks.h"

#include "data/game_state.h"
#include "data/sound_table.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

namespace {

constexpr int32_t ImgBrick = 0;
constexpr int32_t ImgDebrisRight = 69;
constexpr int32_t ImgDebrisLeft = 68;

// True while an active map object belongs to this cell, so the brick skips its own sprite and the
// bump object's lifted brick or debris is drawn in its place; only slots up to ObjectTop are
// scanned.
bool HasObjectAt(int32_t row, int32_t col) {
    for (int32_t i = 0; i <= ObjectTop && i < MapObjectPoolSize; ++i) {
        const CMovableObject& o = MapObjects[i];
        if (o.Active > 0 && o.HomeRow == row && o.HomeCol == col) return true;
    }
    return false;
}

// The bump object's fields are written only once the pool really gave it a slot.
void CreateBumpObject(int32_t row, int32_t col, int32_t state) {
    const int32_t slot = FindFreeMapObjectSlot();
    if (slot < 0) return;
    if (InitMapObject(slot, row, col, ObjBrickBump) != 1) return;
    MapObjects[slot].State = state;
}

// Frees the slot and clears its sprites, so nothing left in the freed slot is drawn.
void EndBump(CMovableObject& o) {
    o.Active = ObjectFree;
    o.DrawLayer = 0;
    o.CellCount = 0;
}

} // namespace

int32_t PlayerBreaksBricks() {
    const CharacterInfo& c = PlayedCharacter(Player.CharIndex);
    return ((Player.HasPermanentItem1 && c.PermanentItem1 == 1) ||
            (Player.HasPermanentItem2 && c.PermanentItem2 == 1))
               ? 1
               : 0;
}

// Empty and item cells become solid every frame, so the brick is ground. Any other code, such as
// the spent cell a broken brick leaves, ends the handler, and the brick neither bumps nor draws.
void BrickBlock(int32_t row, int32_t col) {
    int32_t cell = GetCell(row, col);
    if (cell == CellEmpty || cell == CellItem || cell == CellWaterItem) {
        SetCell(row, col, CellSolid);
        cell = CellSolid;
    }
    if (cell != CellSolid) return;
    const int32_t x = col * CellSize;
    const int32_t y = row * CellSize;

    // Only while rising: a 3-pixel strip at the brick's bottom edge. The state comes from
    // PlayerBreaksBricks, so 1 makes the bump break the brick.
    if (Player.VY < 0) {
        const RECT head{x + 4, y + 30, x + 28, y + 33};
        if (PlayerContactRect(head) == 1) CreateBumpObject(row, col, PlayerBreaksBricks());
    }

    // Reaches 2 pixels above and 1 below the cell, so the drill breaks the brick from above or
    // below. The cell is spent before the object is made, so its state-0 object goes straight to
    // the debris branch.
    const RECT drill{x + 4, y - 2, x + 28, y + 33};
    if (Player.SlotState[1] == 1) {
        const int32_t touch = PlayerContactRect(drill);
        if (touch == 1 || touch == 2) {
            SetCell(row, col, CellSpent);
            RestartSe(SeDrill);
            CreateBumpObject(row, col, 0);
            return;
        }
    }

    if (!HasObjectAt(row, col)) {
        const int32_t image = ImgBrick;
        AddSprites(StageDrawList, x, y, 4, DrawBlock, 1, 1, &image);
    }
}

void BlockBumpObject(int32_t slot) {
    if (slot < 0 || slot >= MapObjectPoolSize) return;
    CMovableObject& o = MapObjects[slot];
    o.Timer++;
    const int32_t hx = o.HomeCol * CellSize;
    const int32_t hy = o.HomeRow * CellSize;
    o.DrawLayer = 0;
    o.CellCount = 0;

    const int32_t cell = GetCell(o.HomeRow, o.HomeCol);
    // Timer counts from 1. Worked example: at Timer 5 the lift is 20 - 10 = 10 pixels, falling to
    // 0 at Timer 10; the hit area's top, hy + 2*Timer - 20, stays on the raised brick's top.
    if (o.State == 0 && cell == CellSolid) {
        double lift = 0;
        if (o.Timer >= 5 && o.Timer <= BumpFrames) lift = 20 - 2 * o.Timer;
        const int32_t image = ImgBrick;
        AddSprites(StageDrawList, hx, hy - lift, 4, DrawBlock, 1, 1, &image);
        if (o.Timer >= 5 && o.Timer <= BumpFrames) BumpFromBelow(hx, hy + 2 * o.Timer - 20);
        if (o.Timer > BumpFrames) {
            EndBump(o);
            return;
        }
    }
    // A breaking bump spends its cell on its second frame, and from then on the debris branch
    // below runs.
    if (o.State == 1 && o.Timer == 2) {
        SetCell(o.HomeRow, o.HomeCol, CellSpent);
        RestartSe(SeHelmet);
    }
    // The halves drift 2 pixels a frame, mirrored about the home column's left edge. The vertical
    // step Timer*DebrisGravity - DebrisLaunch stays negative until Timer 16, so they rise and then
    // fall; for Timer 1 to 4 the hit area starts 18 to 12 pixels above the cell.
    if (GetCell(o.HomeRow, o.HomeCol) == CellSpent) {
        o.X += 2;
        o.Y += o.Timer * DebrisGravity - DebrisLaunch;
        o.DrawLayer = 7;
        o.DrawCategory = DrawBlock;
        o.CellCount = 2;
        o.SpriteCells[0] = SpriteCell{ImgDebrisRight, o.X, o.Y};
        o.SpriteCells[1] = SpriteCell{ImgDebrisLeft, 2.0 * hx - o.X, o.Y};
        if (o.Timer < 5) BumpFromBelow(hx, hy + 2 * o.Timer - 20);
    }
    // A bump whose cell was turned into something else (a coin of the swap) ends with the debris
    // time, so it cannot keep the cell from drawing its brick again.
    if (o.Timer > DebrisFrames) {
        EndBump(o);
        return;
    }
    // Also ends once the home cell is off the active area or more than 128 pixels past either side
    // of the screen.
    int32_t sx = 0, sy = 0;
    if (!WorldToScreen(hx, hy, &sx, &sy) || sx < -128 || sx > ScreenWidth + 128) EndBump(o);
}

// Hits a 28-by-30 area from yTop down. Any enemy there that isn't a boss, a dead reviver or one
// hidden at rest is killed; only one alive until now gives the sound and 100 points. Hopping map
// objects older than 16 frames get Work[0] = 40 and a fresh fall.
void BumpFromBelow(int32_t x, int32_t yTop) {
    const RECT r{x + 2, yTop, x + 30, yTop + 30};
    RECT cut;
    for (int32_t i = 0; i < EnemyPoolSize; ++i) {
        CEnemy& e = Enemies[i];
        if (!e.Active || IsBossKind(e.Kind)) continue;
        const bool reviver = IsReviverKind(i);
        if (reviver && !e.Alive) continue;
        if (KindHiddenAtRest(e.Kind, e.State)) continue;
        const RECT box = e.HitRect();
        if (!IntersectRect(&cut, &r, &box)) continue;
        if (e.Alive == 1) {
            e.FallTime = 0;
            RestartSe(SeBlockattack);
            AddScore(100);
        }
        e.Alive = 0;
        e.DeathMode = reviver ? e.Age : -1;
    }
    for (int32_t i = 0; i < MapObjectPoolSize; ++i) {
        CMovableObject& o = MapObjects[i];
        if (!o.Active || !o.Alive || !ObjectKindHas(o.Kind, &ObjectKindRow::Hops) || o.Age <= 16) continue;
        const RECT box = o.HitRect();
        if (!IntersectRect(&cut, &r, &box)) continue;
        o.FallTime = 0;
        o.Work[0] = 40;
        RestartSe(SeBlockattack);
    }
}
