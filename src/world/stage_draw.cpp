// The stage scene's picture: background, layers 1..9, the status display, darkness.
#include "world/stage_draw.h"

#include "data/defaults.h"
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/wind.h"

#include <algorithm>

namespace {

// The whole game screen, also when it is larger than the 640x480 the stage was designed for.
int32_t CoverWidth() {
    return std::max(ScreenWidth, 640);
}
int32_t CoverHeight() {
    return std::max(ScreenHeight, 480);
}

// The same value on all three colour channels, so only the brightness changes and not the tint.
void SetBright(int32_t b) {
    SetDrawBright(b, b, b);
}

// Modulo that stays in 0..m-1 for a negative position too, so tiles never leave a gap.
int32_t WrapOffset(int32_t v, int32_t m) {
    // A zero or negative tile size would leave nothing to wrap by and would make the tiling loops
    // step by nothing, so it gives 0. Example: v = -10, m = 64 gives -10 % 64 = -10, then 54.
    if (m <= 0) return 0;
    int32_t r = v % m;
    return r < 0 ? r + m : r;
}

// Stretch draws each tile scaled to the whole screen; otherwise the picture is drawn at its own
// size, and TileW and TileH are how far the loops step between tiles.
struct Tiling {
    int32_t Handle;
    bool Stretch;
    int32_t TileW;
    int32_t TileH;

    void Draw(int32_t x, int32_t y) const {
        if (Stretch)
            DrawExtendGraph(x, y, x + ScreenWidth, y + ScreenHeight, Handle, 0);
        else
            DrawGraph(x, y, Handle, 0);
    }
};

// A tile is the screen's size: a smaller picture on a large screen is stretched to it, a picture
// smaller than a normal screen repeats at its own size so that nothing between the tiles shows.
bool MakeTiling(int32_t handle, Tiling* t) {
    int gw = 0;
    int gh = 0;
    // A picture whose size cannot be read or is zero gives no tiling, and the caller then draws no
    // background picture.
    if (GetGraphSize(handle, &gw, &gh) != 0 || gw <= 0 || gh <= 0) return false;
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;
    t->Handle = handle;
    // Example: on a 1280x960 screen, a 640x480 picture is stretched to one 1280x960 tile. On a
    // 640x480 screen, a 320x240 picture is not stretched and repeats 2x2 at 320x240.
    t->Stretch = w > 640 && h > 480 && gw < w && gh < h;
    t->TileW = (t->Stretch || gw >= w) ? w : gw;
    t->TileH = (t->Stretch || gh >= h) ? h : gh;
    return true;
}

void DrawTiledRow(const Tiling& t, int32_t ax, int32_t y) {
    // With ax in 0..TileW-1, the first tile starts at or left of the screen's edge, so column 0 is
    // always covered.
    for (int32_t x = -ax; x < ScreenWidth; x += t.TileW) t.Draw(x, y);
}

void DrawTiled(const Tiling& t, int32_t ax, int32_t ay) {
    for (int32_t y = -ay; y < ScreenHeight; y += t.TileH) DrawTiledRow(t, ax, y);
}

void DrawBackgroundPicture(const StageInfo& stage) {
    const int32_t mode = stage.UseBackgroundImage;
    // Plain (0) and any unknown mode draw no picture.
    if (mode < BackgroundStill || mode > BackgroundTiledXSlow) return;
    Tiling t{};
    if (!MakeTiling(stage.FilenameBackground, &t)) return;
    const int32_t sx = TruncToInt(ScrollX);
    const int32_t sy = TruncToInt(ScrollY);
    switch (mode) {
    case BackgroundStill: t.Draw(0, 0); break;
    case BackgroundTiled: DrawTiled(t, WrapOffset(sx, t.TileW), WrapOffset(sy, t.TileH)); break;
    case BackgroundTiledX: DrawTiledRow(t, WrapOffset(sx, t.TileW), 0); break;
    // The slow modes divide the scroll by 4 before wrapping. Example: sx = 200 and TileW = 320
    // give an offset of 50.
    case BackgroundTiledSlow: DrawTiled(t, WrapOffset(sx / 4, t.TileW), WrapOffset(sy / 4, t.TileH)); break;
    case BackgroundTiledXSlow: DrawTiledRow(t, WrapOffset(sx / 4, t.TileW), 0); break;
    default: break;
    }
}

void DrawActorsOfLayer(int32_t layer) {
    // ObjectTop and EnemyTop are held inside their pools. A map object shows only while it moves
    // freely or as an item block that is still alive.
    for (int32_t i = 0; i <= ObjectTop && i < MapObjectPoolSize; ++i) {
        const CMovableObject& o = MapObjects[i];
        const bool shown = o.Active == ObjectFreeMoving || (o.Active == ObjectItemBlock && o.Alive == 1);
        if (shown && o.DrawLayer == layer) DrawActorCells(o, i);
    }
    for (int32_t i = 0; i < EnemyShotPoolSize; ++i) {
        const CMovableObject& s = EnemyShots[i];
        if (s.Active == 1 && s.DrawLayer == layer) DrawActorCells(s, i);
    }
    const int32_t top = std::min(EnemyTop, EnemyPoolSize - 1);
    for (int32_t i = 0; i <= top; ++i) {
        const CEnemy& e = Enemies[i];
        if (e.Active == 1 && e.DrawLayer == layer) DrawActorCells(e, i);
    }
}

void DrawWindParticles() {
    const int32_t w = ScreenWidth;
    // h is at least 1 so that the modulo never divides by zero.
    const int32_t h = std::max(ScreenHeight, 1);
    for (int32_t i = 0; i < WindParticleCount; ++i) {
        const WindParticle& p = Wind.Particles[i];
        if (p.X < -110 || p.X > w + 80) continue;
        // Always the game's own sheet, whatever sheet the stage brings.
        DrawGraph(p.X, p.Y % h, SheetImages.Object[31 + i % 4], 1);
        // A second copy of each particle, shifted and wrapped over a band 200 pixels wider than
        // the screen, uses another of the four frames.
        DrawGraph((p.X + 50) % (w + 200), (p.Y + 230) % h, SheetImages.Object[31 + (i + 2) % 4], 1);
    }
}

void DrawBlastRings() {
    for (int32_t i = 0; i < MapObjectPoolSize; ++i) {
        CMovableObject& o = MapObjects[i];
        if (!ObjectKindHas(o.Kind, &ObjectKindRow::BurstRing) || o.Active != ObjectItemBlock ||
            o.SubState != 1)
            continue;
        // The radius grows by 5 a tick from 10 to 55 over the first 10 ticks, then stays at 60. At
        // Timer 30 the ring ends, after this last frame is drawn.
        o.Work[0] = o.Timer < 10 ? o.Timer * 5 + 10 : 60;
        if (o.Timer >= 30) o.SubState = 0;
        int32_t sx = 0;
        int32_t sy = 0;
        WorldToScreen(o.X, o.Y, &sx, &sy);
        const unsigned int colour =
            (GameState.FrameCount % 16) < 8 ? GetColor(255, 255, 0) : GetColor(255, 255, 255);
        DrawCircle(sx + 16, sy + 16, o.Work[0], colour, 1);
        // The timer stands still while paused, so the ring holds its size.
        if (!GameState.Paused) o.Timer++;
    }
}

} // namespace

double GetDarknessBrightness() {
    bool found = false;
    double f = 1.0;
    for (const CMovableObject& o : MapObjects) {
        if (o.Active != 0 && o.Kind == ObjFlicker) {
            found = true;
            f = std::min(f, o.WorkD[0]);
        }
    }
    return found ? f : -1.0;
}

void ApplyDarknessBrightness() {
    double f = GetDarknessBrightness();
    if (f < 0.0) {
        f = 1.0;
        GameState.Darkness = 0;
    }
    if (GameState.Paused) {
        SetBright(0);
        return;
    }
    // Example: f = 0.5 and Bright = 100 give 256 * 0.5 - 1 = 127; full light gives 255.
    SetBright(static_cast<int32_t>(256.0 * f * CurrentStageInfo().Bright / 100.0) - 1);
}

void DrawStageBackground(int32_t stageNo) {
    const StageInfo& stage = StageRecord(stageNo);
    // Darkness skips the tiling modes: only a still picture is drawn, and every other mode gets a
    // colour box over the whole cover area.
    if (GameState.Darkness) {
        ApplyDarknessBrightness();
        if (stage.UseBackgroundImage == BackgroundStill)
            DrawGraph(0, 0, stage.FilenameBackground, 0);
        else
            DrawBox(0, 0, CoverWidth(), CoverHeight(), stage.BackgroundColor, 1);
        return;
    }
    // The pause shows the background at half the stage's brightness.
    if (GameState.Paused) SetBright(static_cast<int32_t>(stage.Bright / 100.0 * 128.0) - 1);
    if (stage.UseBackgroundImage == BackgroundPlain)
        DrawBox(0, 0, ScreenWidth, ScreenHeight, stage.BackgroundColor, 1);
    // At Bright 100 the brightness is not set here and stays as it was.
    if (!GameState.Paused && stage.Bright != 100)
        SetBright(static_cast<int32_t>(stage.Bright / 100.0 * 256.0) - 1);
    DrawBackgroundPicture(stage);
}

void DrawLayer9Effects(int32_t layer) {
    if (layer != 9) return;
    DrawWindParticles();
    DrawBlastRings();
}

void DrawStageLayers() {
    for (int32_t layer = 1; layer <= DrawLayerCount; ++layer) {
        // Within each layer, later draws cover earlier ones: the player, then the draw list, the
        // effects, and last the map objects, shots and enemies.
        if (!GameState.Ready) Player.DrawLayer(layer);
        StageDrawList.DrawLayer(layer);
        DrawLayer9Effects(layer);
        DrawActorsOfLayer(layer);
    }
}

void DrawStageScene(int32_t stageNo) {
    DrawStageBackground(stageNo);
    DrawStageLayers();
    DrawHud(stageNo);
    // The first frames show what the start left behind (old map, camera not yet placed): hide them.
    if (GameState.FrameCount <= 2) {
        // The blend mode is reset first so that the black box is fully opaque, whatever mode the
        // last draw left.
        SetDrawBlendMode(BlendNone, 0);
        DrawBox(0, 0, CoverWidth(), CoverHeight(), ColorBlack, 1);
    }
}
