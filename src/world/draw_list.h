// The stage draw list (static things queued during the update and painted layer by layer) and the
// one routine that draws a sprite cell by its draw category.
#pragma once

#include "world/actors.h"

#include <cstdint>

// Which sheet a cell comes from and how it is painted. The comment names what the draw call's
// index refers to.
enum DrawCategory : int32_t {
    DrawShot = 0,          // enemy sheet; EnemyShots slot; by shot kind
    DrawBlock = 1,         // block sheet; plain
    DrawEnemy = 2,         // enemy sheet; Enemies slot; Dir 1 mirrors, knocked off turns upside down
    DrawItem = 3,          // item sheet; plain
    DrawEnemy2 = 4,        // 64-pixel enemy sheet; Enemies slot; as DrawEnemy
    DrawObject = 5,        // object sheet; plain
    DrawShot2 = 6,         // 64-pixel enemy sheet; EnemyShots slot; Dir 1 mirrors
    DrawChar = 7,          // the current character's sheet; index -1 mirrors
    DrawBoss = 8,          // boss sheet; Enemies slot; as DrawEnemy2
    DrawSign = 9,          // no sheet: the signboard panel of text number Image
    DrawObjectFlip = 10,   // object sheet; mirrored
    DrawEnemy2Scaled = 11, // 64-pixel enemy sheet; EnemyShots slot; rotated and scaled
    DrawTether = 12,       // enemy sheet; EnemyShots slot; distorted onto a band
    DrawEnemyRotated = 13, // enemy sheet; Enemies slot; rotated by its Rotation
    DrawCategoryCount = 14,
};

constexpr int DrawLayerCount = 9; // layers 1..9; 0 is not drawn
constexpr int DrawListCapacity = 2280;

struct DrawEntry {
    int32_t Layer;
    int32_t Category;
    int32_t CellCount; // 0..9
    int32_t Alpha;     // 0 no blending, else 1..255
    SpriteCell SpriteCells[SpriteCellMax];
};

struct DrawList {
    int32_t Count;
    DrawEntry Entries[DrawListCapacity];

    void Clear() { Count = 0; }
    // Every entry of the layer in the order it was added, each cell in cell order.
    void DrawLayer(int32_t layer) const;
};

extern DrawList StageDrawList;

// Appends one entry of cols x rows cells, 32 pixels apart, cell (i, j) at (x + 32j, y + 32i),
// images in reading order. More than nine cells are cut to nine; a full list drops the entry.
void AddSprites(DrawList& list, double x, double y, int32_t layer, int32_t category, int32_t cols,
                int32_t rows, const int32_t* images);
void AddSpritesAlpha(DrawList& list, double x, double y, int32_t layer, int32_t category, int32_t alpha,
                     int32_t cols, int32_t rows, const int32_t* images);

// One cell from the default or the stage's own sheet of the category. False for a category
// outside 0..13 or a cell outside the active area.
bool DrawActorTile(double x, double y, int32_t image, int32_t category, int32_t index, int32_t alpha);
bool DrawActorTileWith(double x, double y, int32_t image, int32_t category, int32_t index, int32_t alpha,
                       bool stageSheet);
// An actor's own sprite cells (at most nine, whatever CellCount says) with its category, slot
// index and alpha.
void DrawActorCells(const CMovableObject& actor, int32_t index);

// The darkness brightness of the stage drawing, restored after a cell drawn at full brightness.
void ApplyDarknessBrightness();
