// The stage draw list and the drawing of one sprite cell by its draw category.
#include "world/draw_list.h"

#include "data/boss_file.h"
#include "data/defaults.h"
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "enemies/boss_shots.h"
#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/cells.h"

#include <cmath>
#include <iterator>

// The stage's draw list: AddSprites and AddSpritesAlpha append entries to it, Clear empties it,
// and DrawLayer paints the entries of one layer.
DrawList StageDrawList;

namespace {
constexpr double Pi = 3.141593;
// Exactly twice Pi as written, so a spiral shot's full turn matches two of the half turns drawn
// for knocked-off actors.
constexpr double TwoPi = 6.283186;
constexpr int Trans = 1; // every cell is drawn with the transparent colour

// Queues one entry. A negative Count is reset to 0, so the write can never land before the array.
// At DrawListCapacity the entry is dropped with no report.
void AddEntry(DrawList& list, double x, double y, int32_t layer, int32_t category, int32_t alpha,
              int32_t cols, int32_t rows, const int32_t* images) {
    if (list.Count < 0) list.Count = 0;
    if (list.Count >= DrawListCapacity) return;
    DrawEntry& e = list.Entries[list.Count++];
    e.Layer = layer;
    e.Category = category;
    e.Alpha = alpha;
    e.CellCount = 0;
    // The entry is claimed before this check, so zero columns or rows or a null image array still
    // use up one slot. That slot holds no cells and paints nothing.
    if (cols <= 0 || rows <= 0 || !images) return;
    // An entry holds nine cells: a larger block is cut to its first nine in reading order.
    for (int32_t i = 0; i < rows && e.CellCount < SpriteCellMax; i++) {
        // Images are read by CellCount, and the cut keeps a prefix in reading order. For example,
        // 4 columns by 3 rows gives row 0 (images 0..3), row 1 (4..7) and only the first cell of
        // row 2 (image 8).
        for (int32_t j = 0; j < cols && e.CellCount < SpriteCellMax; j++) {
            SpriteCell& c = e.SpriteCells[e.CellCount];
            c.Image = images[e.CellCount];
            // For example, a 2 by 2 block at (100, 50) puts its cells at (100, 50), (132, 50),
            // (100, 82) and (132, 82).
            c.X = x + 32.0 * j;
            c.Y = y + 32.0 * i;
            e.CellCount++;
        }
    }
}

// The table size comes from the array type. A negative image or one at or past the end gives -1,
// not an out-of-range read.
template <size_t N> int HandleOf(const int (&table)[N], int32_t image) {
    return (image >= 0 && (size_t)image < N) ? table[image] : -1;
}

// The handle of an image of the category's sheet in the chosen set; -1 when the image number lies
// outside the sheet.
int SheetHandle(int32_t category, int32_t image, bool stageSheet) {
    const StageSheetImagesRecord& st = StageSheetImages;
    const SheetImagesRecord& df = SheetImages;
    // The category groups here must match those in UsesStageSheet, so that each category reads the
    // sheet its stage field selects. DrawChar ignores stageSheet and uses the current character's
    // sheet. DrawSign and any unlisted category give -1.
    switch (category) {
    case DrawShot:
    case DrawEnemy:
    case DrawTether:
    case DrawEnemyRotated: return stageSheet ? HandleOf(st.Enemy, image) : HandleOf(df.Enemy, image);
    case DrawBlock: return stageSheet ? HandleOf(st.Block, image) : HandleOf(df.Block, image);
    case DrawItem: return stageSheet ? HandleOf(st.Item, image) : HandleOf(df.Item, image);
    case DrawEnemy2:
    case DrawShot2:
    case DrawEnemy2Scaled: return stageSheet ? HandleOf(st.Enemy2, image) : HandleOf(df.Enemy2, image);
    case DrawObject:
    case DrawObjectFlip: return stageSheet ? HandleOf(st.Object, image) : HandleOf(df.Object, image);
    case DrawBoss: return stageSheet ? HandleOf(st.Boss, image) : HandleOf(df.Boss, image);
    case DrawChar: return CharSheetHandle(Player.CharIndex, image);
    default: return -1;
    }
}

// Returns a pointer to the enemy slot, or nullptr when the index is outside the pool, so the
// painters skip bad slots.
const CEnemy* EnemyAt(int32_t index) {
    return (index >= 0 && index < EnemyPoolSize) ? &Enemies[index] : nullptr;
}
const CMovableObject* ShotAt(int32_t index) {
    return (index >= 0 && index < EnemyShotPoolSize) ? &EnemyShots[index] : nullptr;
}

// Plain or mirrored by Dir; a knocked-off actor turns upside down about the cell's centre.
void DrawFacing(int sx, int sy, int handle, const CMovableObject& a, int half) {
    // A Dir other than 0 or 1 draws nothing. A knocked-off actor (DeathMode -1) is turned by Pi
    // about the cell's centre, and Dir still decides the mirroring. half is 16 for 32-pixel sheets
    // and 32 for 64-pixel sheets.
    if (a.Dir != 0 && a.Dir != 1) return;
    if (a.DeathMode == -1)
        DrawRotaGraph(sx + half, sy + half, 1.0, Pi, handle, Trans, a.Dir == 1);
    else if (a.Dir == 0)
        DrawGraph(sx, sy, handle, Trans);
    else
        DrawTurnGraph(sx, sy, handle, Trans);
}

void DrawShotCell(int sx, int sy, int handle, int32_t index) {
    const CMovableObject* s = ShotAt(index);
    if (!s) return;
    // In darkness a shot is painted at full brightness, and the darkness brightness is restored at
    // the end.
    const bool dark = GameState.Darkness != 0;
    if (dark) SetDrawBright(255, 255, 255);
    const int32_t frame = GameState.FrameCount;
    unsigned int c1 = 0, c2 = 0;
    switch (s->Kind) {
    case ShotKindBossChargeBall:
    case ShotKindBossBounce: {
        // For example, the charge ball (period 32) shows c1 for frames 0..15 and c2 for frames
        // 16..31. The bounce shot (period 16) switches every 8 frames: at frame 20, 20 % 16 = 4 <
        // 8 gives c1. The circle's radius is taken from the first cell's Image field. Nothing is
        // drawn when BossShotColors returns false.
        int period = s->Kind == ShotKindBossChargeBall ? 32 : 16;
        if (BossShotColors(index, &c1, &c2))
            DrawCircle(sx, sy, s->SpriteCells[0].Image, frame % period < period / 2 ? c1 : c2, 1);
        break;
    }
    case ShotKindBossStar:
        // A star shot with a Dir other than 0 or 1 is not drawn.
        if (s->Dir == 0)
            DrawGraph(sx, sy, handle, Trans);
        else if (s->Dir == 1)
            DrawTurnGraph(sx, sy, handle, Trans);
        break;
    case ShotKindBossSpiral: {
        // One full turn every 80 frames of Age, with the sign set by Dir's parity. For example,
        // Age 20 with Dir 0 gives an angle of -Pi/2.
        double sense = (s->Dir % 2 == 0) ? 1.0 : -1.0;
        DrawRotaGraph(sx, sy, 1.0, -TwoPi * sense * s->Age / 80.0, handle, Trans, s->Dir == 1);
        break;
    }
    case ShotKindBossBeam:
        if (BossShotColors(index, &c1, &c2)) {
            unsigned int c = frame % 32 < 16 ? c1 : c2;
            const int32_t* o = s->HitOffset;
            // The circle is drawn only in State 1. The box is drawn in SubState 1, from the hit
            // offsets relative to the shot's screen position.
            if (s->State == 1) DrawCircle(sx, sy, s->SpriteCells[0].Image, c, 1);
            // A beam thinned to nothing paints nothing.
            if (s->SubState == 1 && o[HitLeft] < o[HitRight] && o[HitTop] < o[HitBottom])
                DrawBox(sx + o[HitLeft], sy + o[HitTop], sx + o[HitRight], sy + o[HitBottom], c, 1);
        }
        break;
    // Any other kind is rotated by its Rotation and mirrored when Dir is 1.
    default: DrawRotaGraph(sx, sy, 1.0, s->Rotation, handle, Trans, s->Dir == 1); break;
    }
    // An explosion's first frames flash the whole screen white.
    if (s->Kind == ShotKindBossOrbit && s->Work[0] == 0 && s->Age >= 0 && s->Age < 12) {
        // The fade rises over Age 0..5 and falls over Age 6..11. For example, Age 3 gives 3*255/5
        // = 153, Ages 5 and 6 give 255, Age 8 gives (11-8)*255/5 = 153, and Age 11 gives 0.
        int a = s->Age <= 5 ? s->Age * 255 / 5 : (11 - s->Age) * 255 / 5;
        SetDrawBlendMode(BlendAlpha, a);
        // The flash box covers at least 640x480, even when the screen constants are smaller.
        DrawBox(0, 0, ScreenWidth > 640 ? ScreenWidth : 640, ScreenHeight > 480 ? ScreenHeight : 480,
                ColorWhite, 1);
        // Blending is reset here so the flash's alpha does not carry over to later drawing.
        SetDrawBlendMode(BlendNone, 0);
    }
    if (dark) ApplyDarknessBrightness();
}

void DrawSignPanel(int32_t n) {
    const int w = ScreenWidth;
    DrawBox(w - 330, 110, w - 20, 182, ColorBlack, 1);
    DrawBox(w - 330, 110, w - 20, 182, ColorWhite, 0);
    if (n < 0 || n >= HitokotoCount) return;
    const Hitokoto& h = CurrentStageInfo().Hitokoto[n];
    DrawStringToHandle(w - 325, 112, h.Name, ColorYellow, FontSign);
    for (int i = 0; i < HitokotoLines; i++)
        DrawStringToHandle(w - 325, 128 + 13 * i, h.Line[i], ColorWhite, FontSign);
}

void Paint(int sx, int sy, int32_t image, int32_t category, int32_t index, bool stageSheet) {
    // The handle is looked up for every category, including those that never use it (DrawSign gets
    // -1).
    const int handle = SheetHandle(category, image, stageSheet);
    switch (category) {
    case DrawShot: DrawShotCell(sx, sy, handle, index); break;
    case DrawBlock:
    case DrawItem:
    case DrawObject: DrawGraph(sx, sy, handle, Trans); break;
    case DrawObjectFlip: DrawTurnGraph(sx, sy, handle, Trans); break;
    case DrawEnemy:
        if (const CEnemy* e = EnemyAt(index)) DrawFacing(sx, sy, handle, *e, 16);
        break;
    case DrawEnemy2:
    case DrawBoss:
        // These sheets hold 64-pixel images, so the centre for the knocked-off turn is 32 pixels
        // in.
        if (const CEnemy* e = EnemyAt(index)) DrawFacing(sx, sy, handle, *e, 32);
        break;
    case DrawShot2:
        if (const CMovableObject* s = ShotAt(index)) {
            if (s->Dir == 0)
                DrawGraph(sx, sy, handle, Trans);
            else if (s->Dir == 1)
                DrawTurnGraph(sx, sy, handle, Trans);
        }
        break;
    case DrawChar:
        // Only index -1 mirrors; every other index draws plain.
        if (index == -1)
            DrawTurnGraph(sx, sy, handle, Trans);
        else
            DrawGraph(sx, sy, handle, Trans);
        break;
    case DrawSign: DrawSignPanel(image); break;
    case DrawEnemy2Scaled:
        if (const CMovableObject* s = ShotAt(index)) {
            // The two glowing images stay bright in the dark.
            bool glow = GameState.Darkness != 0 && image == (s->Age % 8) / 4 + 12;
            if (glow) SetDrawBright(255, 255, 255);
            // The scale comes from WorkD[2].
            DrawRotaGraph(sx, sy, s->WorkD[2], s->Rotation, handle, Trans, s->Dir == 1);
            if (glow) ApplyDarknessBrightness();
        }
        break;
    case DrawTether:
        if (const CMovableObject* s = ShotAt(index)) {
            const bool dark = GameState.Darkness != 0;
            if (dark) SetDrawBright(255, 255, 255);
            // The quad runs from the start to a point len along angle a, then drops w pixels at
            // both ends, giving a band w high. For example, start (10, 20), len 100, angle 0 and w
            // 8 give the corners (10, 20), (110, 20), (110, 28) and (10, 28).
            const double len = s->Work[1], w = s->Work[0], a = s->Rotation;
            const double x = sx, y = sy;
            const int ex = TruncToInt(x + len * std::cos(a)), ey = TruncToInt(y + len * std::sin(a));
            DrawModiGraph(sx, sy, ex, ey, ex, TruncToInt(y + len * std::sin(a) + w), sx, TruncToInt(y + w),
                          handle, Trans);
            if (dark) ApplyDarknessBrightness();
        }
        break;
    case DrawEnemyRotated:
        if (const CEnemy* e = EnemyAt(index)) {
            if (e->Dir != 0 && e->Dir != 1) break;
            // A knocked-off enemy is drawn upside down whatever its Rotation. The +16 centres the
            // turn on a 32-pixel cell.
            double angle = e->DeathMode == -1 ? Pi : e->Rotation;
            DrawRotaGraph(sx + 16, sy + 16, 1.0, angle, handle, Trans, e->Dir == 1);
        }
        break;
    default: break;
    }
}

// True when the stage's field for that category's sheet is 0. In that case SheetHandle reads the
// stage's own image table instead of the default one.
bool UsesStageSheet(int32_t category) {
    const StageInfo& st = CurrentStageInfo();
    switch (category) {
    case DrawShot:
    case DrawEnemy:
    case DrawTether:
    case DrawEnemyRotated: return st.FilenameEnemy == 0;
    case DrawBlock: return st.FilenameBlock == 0;
    case DrawItem: return st.FilenameItem == 0;
    case DrawEnemy2:
    case DrawShot2:
    case DrawEnemy2Scaled: return st.FilenameEnemy2 == 0;
    case DrawObject:
    case DrawObjectFlip: return st.FilenameObject == 0;
    case DrawBoss: return st.FilenameBoss == 0;
    default: return false; // the character sheet and the signboard never come from a stage
    }
}
} // namespace

void AddSprites(DrawList& list, double x, double y, int32_t layer, int32_t category, int32_t cols,
                int32_t rows, const int32_t* images) {
    // Alpha 0 means no blending.
    AddEntry(list, x, y, layer, category, 0, cols, rows, images);
}

void AddSpritesAlpha(DrawList& list, double x, double y, int32_t layer, int32_t category, int32_t alpha,
                     int32_t cols, int32_t rows, const int32_t* images) {
    AddEntry(list, x, y, layer, category, alpha, cols, rows, images);
}

void DrawList::DrawLayer(int32_t layer) const {
    // Count and each entry's CellCount are clamped, so an out-of-range value cannot read past the
    // arrays. Every queued cell is drawn with slot index 0 and its entry's alpha.
    int32_t n = Count < 0 ? 0 : (Count > DrawListCapacity ? DrawListCapacity : Count);
    for (int32_t i = 0; i < n; i++) {
        const DrawEntry& e = Entries[i];
        if (e.Layer != layer) continue;
        int32_t cells = e.CellCount < 0 ? 0 : (e.CellCount > SpriteCellMax ? SpriteCellMax : e.CellCount);
        for (int32_t c = 0; c < cells; c++)
            DrawActorTile(e.SpriteCells[c].X, e.SpriteCells[c].Y, e.SpriteCells[c].Image, e.Category, 0,
                          e.Alpha);
    }
}

bool DrawActorTile(double x, double y, int32_t image, int32_t category, int32_t index, int32_t alpha) {
    // A category outside the range is rejected before UsesStageSheet and the painting switch see
    // it.
    if (category < 0 || category >= DrawCategoryCount) return false;
    return DrawActorTileWith(x, y, image, category, index, alpha, UsesStageSheet(category));
}

bool DrawActorTileWith(double x, double y, int32_t image, int32_t category, int32_t index, int32_t alpha,
                       bool stageSheet) {
    int32_t sx = 0, sy = 0;
    // A cell that WorldToScreen cannot place is neither drawn nor blended, and the call returns
    // false. Alpha blending is switched on only around the one Paint call.
    if (!WorldToScreen(x, y, &sx, &sy)) return false;
    if (alpha != 0) SetDrawBlendMode(BlendAlpha, alpha);
    Paint(sx, sy, image, category, index, stageSheet);
    if (alpha != 0) SetDrawBlendMode(BlendNone, 0);
    return true;
}

void DrawActorCells(const CMovableObject& actor, int32_t index) {
    // CellCount is clamped to 0..SpriteCellMax before the loop.
    int32_t cells =
        actor.CellCount < 0 ? 0 : (actor.CellCount > SpriteCellMax ? SpriteCellMax : actor.CellCount);
    for (int32_t c = 0; c < cells; c++) {
        const SpriteCell& s = actor.SpriteCells[c];
        DrawActorTile(s.X, s.Y, s.Image, actor.DrawCategory, index, actor.Alpha);
    }
}
