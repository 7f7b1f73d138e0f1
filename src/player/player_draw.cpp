// The player's part of the stage picture: splashes, option companions, the player's pose with its
// attack overlays, tints and after-image trail, every shot, the ice blocks over frozen enemies and
// the grenade. Also the position history the companions follow.
#include "data/game_state.h"
#include "data/resources.h"
#include "data/stage_file.h"
#include "enemies/enemy_pool.h"
#include "platform/platform.h"
#include "player/actions.h"
#include "player/player.h"
#include "player/player_shots.h"
#include "world/actor_utils.h"
#include "world/cells.h"
#include "world/draw_list.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

// Draws the player's share of each stage layer and keeps the position history that option
// companions follow. DrawLayer picks the work for a layer. DrawSpriteAndShots chooses one sheet
// cell for the player in a fixed order (death, pipe, climb, special slots, attack pose, then
// motion), then draws the after-image trail, the sprite, every shot and the star sparkle. Attack
// poses go through PoseRows, indexed by AttackPose, and each routine draws its own overlays; the
// file-wide OverlaysShown flag lets those overlays blink with the player. Drawing also changes
// state: off-screen shots, splashes and the grenade are switched off, splashes age, and the
// after-image trail advances, with AfterImageLength shared between DrawAfterImages and
// ResetPlayerTrails.
int32_t AfterImageLength = 0;

namespace {

// Used as an angle in radians: half a turn turns a bottom splash upside down, and a left-facing
// homing shot's angle is offset by it.
constexpr double Pi = 3.141593;
// The transparency flag passed to every draw call in this file.
constexpr int Trans = 1;

// The stage's draw layers the player paints in (of 1..9).
enum PlayerLayer : int32_t {
    LayerSplashes = 1,
    LayerCompanions = 5,
    LayerPlayer = 6,
    LayerIceBlocks = 8,
    LayerTop = 9, // the grenade, and the dead player above everything
};

// While the player blinks after a hit, the overlays of its attack pose blink with it.
bool OverlaysShown = true;

// Draws one cell of the character's sheet at a screen position; mirrored selects DrawTurnGraph,
// the horizontally flipped draw.
void DrawCharCell(int character, int cell, int sx, int sy, bool mirrored) {
    const int h = CharSheetHandle(character, cell);
    if (mirrored)
        DrawTurnGraph(sx, sy, h, Trans);
    else
        DrawGraph(sx, sy, h, Trans);
}

// Drawn about the cell's centre; the vertical flip turns a cell upside down without mirroring it.
void DrawCharCellTurned(int character, int cell, int sx, int sy, double scale, double angle, bool mirrored,
                        bool upsideDown = false) {
    // The +16 puts the rotation centre at the middle of a 32-pixel cell, so an unrotated cell
    // lands where DrawCharCell would put it.
    DrawRotaGraphFlip(sx + 16, sy + 16, scale, angle, CharSheetHandle(character, cell), Trans,
                      mirrored ? 1 : 0, upsideDown ? 1 : 0);
}

// A slot outside 0..ActionSlotCount-1 falls back to slot 0, so a bad Slot on a shot still reads a
// valid ImgGroup entry.
int ClampSlot(int slot) {
    return (slot >= 0 && slot < ActionSlotCount) ? slot : 0;
}

// First cell of the attack group of a slot: group G from cell 40 + 10 (G - 1).
int GroupBase(int character, int slot) {
    // Example: ImgGroup 3 gives 40 + 10 * 2 = 60. A group of 0 would give 30; IsAttackPoseShown
    // refuses slots whose group is 0.
    return 40 + 10 * (PlayedCharacter(character).ImgGroup[ClampSlot(slot)] - 1);
}

// Truncates and subtracts one, so a factor of 256 gives channel 255 and 128 gives 127.
int ChannelOf(double factor) {
    return static_cast<int>(factor) - 1;
}

// The stage's normal brightness, halved while paused.
void SetStageBright() {
    const double b = CurrentStageInfo().Bright / 100.0;
    // Example: Bright 100 gives 256, so channel 255; paused gives 128, so 127. Bright 50 gives 127
    // unpaused.
    const int v = ChannelOf(b * (GameState.Paused ? 128.0 : 256.0));
    SetDrawBright(v, v, v);
}

// Just entered counts as in the water too.
bool InWater(const CPlayer& p) {
    return p.WaterState != WaterOut;
}

// A pose's cells are offsets from its group's base cell b.
struct PoseContext {
    int Character;
    int X;
    int Y;
    // True when Facing is 1; it mirrors every cell and moves Beside overlays by +32 instead of
    // -32.
    bool Right;
    // Chooses the airborne cells in the shooting and beam poses.
    bool Air;
    // GroupBase of the slot whose pose is being drawn.
    int Base;
};

// Where an overlay cell goes: 32 pixels in front of the player, behind it or above it.
enum OverlaySide : int8_t {
    // The value multiplies the ±32 horizontal offset: Beside moves toward the facing, Behind away
    // from it; Above ignores the facing.
    Behind = -1,
    Above = 0,
    Beside = 1,
};

// Example: facing right at x 100, Behind draws at 100 + 32 * -1 = 68. With OverlaysShown false
// nothing is drawn, but the caller still gets its cell.
void Overlay(const PoseContext& c, int offset, OverlaySide side) {
    if (!OverlaysShown) return;
    int x = c.X;
    int y = c.Y;
    if (side == Above)
        y -= 32;
    else
        x += (c.Right ? 32 : -32) * side;
    DrawCharCell(c.Character, c.Base + offset, x, y, c.Right);
}

// One phase of a pose that goes by the slot's phase alone: the player's cell and an overlay cell.
struct PosePhase {
    // Marks a phase with no overlay; Side defaults to Beside.
    static constexpr int8_t NoOverlay = -1;

    int8_t Cell;
    int8_t OverlayCell = NoOverlay;
    OverlaySide Side = Beside;
};

// Phase 1 is the table's first entry; a phase past the table shows no pose.
template <std::size_t N> int PhasedPose(const PoseContext& c, int phase, const PosePhase (&phases)[N]) {
    // Phase 0 (an idle slot) and phases past the table return 0, which DrawSpriteAndShots treats
    // as no pose and replaces with a motion cell. Example: punch combo phase 3 reads {4, 3}, so
    // overlay Base+3 beside and cell Base+4.
    if (phase < 1 || phase > static_cast<int>(N)) return 0;
    const PosePhase& p = phases[phase - 1];
    if (p.OverlayCell != PosePhase::NoOverlay) Overlay(c, p.OverlayCell, p.Side);
    return c.Base + p.Cell;
}

// By phase from 1: {the player's cell, the overlay cell, where the overlay goes}.

constexpr PosePhase SwingPhases[] = {{0}, {2, 1}};
constexpr PosePhase IceWavePhases[] = {{0}, {2, 1}, {3}};
// Phases 5 to 7 show the base cell alone; phase 8 shows cell 8 with overlay 7.
constexpr PosePhase PunchComboPhases[] = {{0}, {2, 1}, {4, 3}, {6, 5}, {0}, {0}, {0}, {8, 7}};
constexpr PosePhase SwordPhases[] = {{0}, {2, 1}, {3}, {5, 4}};
// The first lightning phase puts its overlay 32 pixels above the player instead of in front.
constexpr PosePhase LightningPhases[] = {{0, 1, Above}, {2}, {3}};
constexpr PosePhase OrbsPhases[] = {{0}, {1}};
constexpr PosePhase UppercutPhases[] = {{0}, {2, 1, Above}};

// The player's cell for a pose in a phase (0 none), drawing the pose's overlays on the way.
using PoseRoutine = int (*)(const PoseContext& c, int phase);

// Links one AttackPose to the routine that draws it; capture-free lambdas convert to the function
// pointer.
struct PoseRow {
    AttackPose Pose;
    PoseRoutine Routine;
};

// GetAttackPoseFrame indexes this array directly by pose value, so row i must hold pose i; the
// static_assert below enforces it.
constexpr PoseRow PoseRows[] = {
    {PoseNone, [](const PoseContext&, int) { return 0; }},
    {PoseShooting,
     [](const PoseContext& c, int) {
         // Any phase: on the ground overlay Base+0 and cell Base+1, in the air overlay Base+2 and
         // cell Base+3.
         Overlay(c, c.Air ? 2 : 0, Beside);
         return c.Base + (c.Air ? 3 : 1);
     }},
    {PoseSwing, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, SwingPhases); }},
    {PoseIceWave, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, IceWavePhases); }},
    {PosePunchCombo, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, PunchComboPhases); }},
    {PoseAirBomb, [](const PoseContext& c, int) { return c.Base; }},
    {PoseSword, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, SwordPhases); }},
    {PoseBeam,
     [](const PoseContext& c, int phase) {
         // Phase 1 is the wind-up with no overlay; phases after 2 show no pose.
         if (phase == 1) return c.Base;
         if (phase != 2) return 0;
         Overlay(c, c.Air ? 3 : 1, Beside);
         return c.Base + (c.Air ? 4 : 2);
     }},
    {PoseFlameBlast,
     [](const PoseContext& c, int phase) {
         if (phase == 1) return c.Base;
         if (phase != 2) return 0;
         // The flame pose draws overlays both in front of and behind the player.
         Overlay(c, 1, Beside);
         Overlay(c, 3, Behind);
         return c.Base + 2;
     }},
    {PoseLightning, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, LightningPhases); }},
    {PoseQuakeTackle,
     [](const PoseContext& c, int phase) {
         if (phase == 1) return c.Base;
         if (phase != 2) return 0;
         // j is 0 for frames 0-3 of each 8 and 1 for frames 4-7, switching between overlay 1 with
         // cell 2 and overlay 3 with cell 4.
         const int j = (GameState.FrameCount % 8) / 4;
         Overlay(c, 1 + 2 * j, Beside);
         return c.Base + 2 + 2 * j;
     }},
    {PoseOrbs, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, OrbsPhases); }},
    {PoseUppercut, [](const PoseContext& c, int phase) { return PhasedPose(c, phase, UppercutPhases); }},
};

// Fails compilation unless there is exactly one row per AttackPose and each row's Pose equals its
// index.
constexpr bool PoseRowsInOrder() {
    if (std::size(PoseRows) != AttackPoseCount) return false;
    for (int i = 0; i < AttackPoseCount; ++i)
        if (PoseRows[i].Pose != i) return false;
    return true;
}
static_assert(PoseRowsInOrder(), "PoseRows needs one row per AttackPose, in order");

void DrawSplashes(CPlayer& p) {
    const StageInfo& st = CurrentStageInfo();
    if (st.DrawWater <= 0) return;
    const int* sheet = st.FilenameObject == 0 ? StageSheetImages.Object : SheetImages.Object;
    for (WaterSplash& s : p.Splashes) {
        if (s.Active == 0) continue;
        int sx = 0, sy = 0;
        // A splash off screen or with Timer outside 0..59 is switched off instead of drawn.
        if (WorldToScreen(s.X, s.Y, &sx, &sy) && s.Timer >= 0 && s.Timer < 60) {
            // Timer 0-19 shows cell 77, 20-39 cell 78, 40-59 cell 79; for example Timer 45 gives
            // 77 + 2.
            const int h = sheet[77 + s.Timer / 20];
            // Stages with DrawWater 2 draw splashes at alpha 180; the blend is reset straight
            // after.
            if (st.DrawWater == 2) SetDrawBlendMode(BlendAlpha, 180);
            if (s.Kind == 1)
                DrawRotaGraph(sx + 16, sy + 16, 1.0, Pi, h, Trans);
            else
                DrawGraph(sx, sy, h, Trans);
            if (st.DrawWater == 2) SetDrawBlendMode(BlendNone, 0);
        } else {
            s.Active = 0;
        }
        s.Timer++; // splashes age in the draw, also while paused
    }
}

void DrawCompanions(const CPlayer& p) {
    // Companions alternate between cells 30 and 31 every 6 frames and are never mirrored.
    const int cell = 30 + (GameState.FrameCount % 12) / 6;
    for (const CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0 || s.Hp != ProjectileOption) continue;
        int sx = 0, sy = 0;
        // The screen test is ignored here, so an off-screen companion is not switched off as other
        // shots are.
        WorldToScreen(s.X, s.Y, &sx, &sy);
        DrawCharCell(p.CharIndex, cell, sx, sy, false);
    }
}

// Frozen enemies carry the character and slot that froze them; values from another actor are
// checked before they pick a sheet.
void DrawIceBlocks() {
    for (const CEnemy& e : Enemies) {
        // Only enemies that are active with DeathMode -2 get an ice block.
        if (e.Active != 1 || e.DeathMode != -2) continue;
        const int character = e.Work[0];
        const int slot = e.Work[1];
        if (character < 0 || character >= CharacterCount || slot < 0 || slot >= ActionSlotCount) continue;
        // The block covers the hitbox in 32-pixel cells, at most 8: HitRight 32 gives 1 column, 40
        // gives 2, 300 gives 10 capped to 8.
        const int cols = std::min((e.HitOffset[HitRight] - 1) / 32 + 1, 8);
        const int rows = std::min((e.HitOffset[HitBottom] - 1) / 32 + 1, 8);
        // Every cell of the block uses cell 6 of the freezing slot's image group, drawn at alpha
        // 180.
        const int h = CharSheetHandle(character, GroupBase(character, slot) + 6);
        SetDrawBlendMode(BlendAlpha, 180);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                int sx = 0, sy = 0;
                if (WorldToScreen(e.X + 32.0 * c, e.Y + 32.0 * r, &sx, &sy)) DrawGraph(sx, sy, h, Trans);
            }
        }
        SetDrawBlendMode(BlendNone, 0);
    }
}

void DrawGrenade(CPlayer& p) {
    CPlayer::CGrenade& g = p.Grenade;
    if (g.Active == 0) return;
    int sx = 0, sy = 0;
    // A grenade that leaves the screen is removed here, not in its update.
    if (!WorldToScreen(g.X, g.Y, &sx, &sy)) {
        g.Active = 0;
        return;
    }
    const CharacterInfo& ch = PlayedCharacter(p.CharIndex);
    // Alternates between the character's two blast colours every 5 frames.
    const unsigned int colour = (GameState.FrameCount % 10) < 5 ? ch.BlastColor1 : ch.BlastColor2;
    if (g.Type == GrenadeLob || g.Type == GrenadeStraight) {
        // A non-negative Timer means the grenade is still flying and shows tile 24; a negative one
        // draws the blast circle of BlastRadius about the cell centre.
        if (g.Timer >= 0)
            DrawActorTile(g.X, g.Y, 24, DrawChar, g.Dir == 1 ? -1 : 0, 0);
        else
            DrawCircle(sx + 16, sy + 16, g.BlastRadius, colour, 1);
    } else if (g.Type == GrenadeSwing) {
        // The swing grenade is drawn as its hit rectangle: the top-left corner goes to screen
        // space and the size is kept.
        const RECT r = g.HitRect();
        int x1 = 0, y1 = 0;
        WorldToScreen(r.left, r.top, &x1, &y1);
        DrawBox(x1, y1, x1 + (r.right - r.left), y1 + (r.bottom - r.top), colour, 1);
    }
}

void DrawBeam(int character, int b, const CPlayer::CFireball& s, int sx, int sy) {
    // The far end lies at the hit offset on the side away from the shot's facing.
    const int other = sx + (s.Dir == 0 ? s.HitOffset[HitRight] : s.HitOffset[HitLeft]);
    // The near end spans sy - w to sy + 32 + w and the far end only sy to sy + 32, so the beam
    // flares by w; w 4 gives a 40-pixel near end.
    const int w = s.Work[1];
    // The cell's left side lies at the shot's x: facing right the far side is to the left, so the
    // same corners mirror it.
    DrawModiGraph(sx, sy - w, other, sy, other, sy + 32, sx, sy + 32 + w, CharSheetHandle(character, b + 5),
                  Trans);
}

void DrawFlame(int character, int b, const CPlayer::CFireball& s, int sx, int sy) {
    // Only a flame in Mode 1 is drawn.
    if (s.Mode != 1) return;
    // k is 0 or 2 and switches every 8 frames, moving to the second pair of flame cells.
    const int k = 2 * ((GameState.FrameCount % 16) / 8);
    const bool right = s.Dir == 1;
    const int near = right ? b + 5 + k : b + 4 + k; // the cell in the left column
    const int far = right ? b + 4 + k : b + 5 + k;
    DrawCharCell(character, near, sx, sy, right);
    DrawCharCell(character, far, sx + 32, sy, right);
    // The lower row repeats the upper cells flipped vertically, making a 64 by 64 block; facing
    // left with k 0 the top row is b+4 then b+5.
    DrawCharCellTurned(character, near, sx, sy + 32, 1.0, 0.0, right, true);
    DrawCharCellTurned(character, far, sx + 32, sy + 32, 1.0, 0.0, right, true);
}

void DrawShots(CPlayer& p, int character) {
    const int32_t f = GameState.FrameCount;
    for (CPlayer::CFireball& s : p.Shots) {
        if (s.Active == 0) continue;
        const int type = s.Hp;
        const int b = GroupBase(character, s.Slot);
        const bool mirrored = s.Dir == 1;
        int sx = 0, sy = 0;
        const bool inside = WorldToScreen(s.X, s.Y, &sx, &sy);
        switch (type) {
        // Lightning, orbs and charge shots are drawn whether on screen or not and are never
        // switched off here; other shots are switched off once off screen.
        case ProjectileLightning:
            DrawCharCell(character, (s.Mode == 0 ? b + 4 : b + 6) + (f % 8) / 4, sx, sy, false);
            continue;
        case ProjectileOrb: DrawCharCell(character, b + 2 + (f % 50) / 10, sx, sy, false); continue;
        case ProjectileChargeShot:
            // A charge shot shows only in Mode 1; Work[1] 2 draws cells b+8/b+9 at scale 1.2,
            // other levels b+4+2*Work[1], so level 1 shows b+6/b+7.
            if (s.Mode != 1) continue;
            if (s.Work[1] == 2)
                DrawCharCellTurned(character, b + 8 + (f % 10) / 5, sx, sy, 1.2, 0.0, mirrored);
            else
                DrawCharCell(character, b + 4 + 2 * s.Work[1] + (f % 12) / 6, sx, sy, mirrored);
            continue;
        default: break;
        }
        if (!inside) {
            s.Active = 0;
            continue;
        }
        switch (type) {
        case ProjectileBullet: DrawCharCell(character, b + 4 + (f % 12) / 6, sx, sy, mirrored); break;
        case ProjectileAirBomb: {
            const int a = s.Age;
            // Age 0 shows b+1, 1-4 b+2, 5-9 b+3, 10-15 b+4, and any later age goes back to b+1.
            const int cell = a == 0                 ? b + 1
                             : (a >= 1 && a <= 4)   ? b + 2
                             : (a >= 5 && a <= 9)   ? b + 3
                             : (a >= 10 && a <= 15) ? b + 4
                                                    : b + 1;
            DrawCharCell(character, cell, sx, sy, false);
            break;
        }
        case ProjectileWhirlwind:
            DrawCharCell(character, b + 4 + (f % 8) / 4, sx, sy, mirrored);
            if (sy < -32) s.Active = 0;
            break;
        case ProjectileSpread:
            SetDrawBlendMode(BlendAlpha, 180);
            // WorkD[2] is the spread shot's angle, negated when the shot is not mirrored; needle
            // and boomerang do the same with their angle field.
            DrawCharCellTurned(character, b + 4 + (f % 12) / 6, sx, sy, 1.0,
                               mirrored ? s.WorkD[2] : -s.WorkD[2], mirrored);
            SetDrawBlendMode(BlendNone, 0);
            break;
        case ProjectileFireball1:
        // Both fireball kinds cycle b+4 to b+7, one cell per 4 frames.
        case ProjectileFireball2: DrawCharCell(character, b + 4 + (f % 16) / 4, sx, sy, mirrored); break;
        case ProjectileBoomerang:
            DrawCharCellTurned(character, b + 3, sx, sy, 1.0, mirrored ? s.WorkD[0] : -s.WorkD[0], mirrored);
            break;
        case ProjectileBeam: DrawBeam(character, b, s, sx, sy); break;
        case ProjectileFlame: DrawFlame(character, b, s, sx, sy); break;
        case ProjectileIceWave:
            SetDrawBlendMode(BlendAlpha, 200);
            DrawCharCell(character, b + 4 + (f % 8) / 4, sx, sy, mirrored);
            SetDrawBlendMode(BlendNone, 0);
            break;
        case ProjectileHoming:
            DrawCharCellTurned(character, b + 4 + (f % 8) / 4, sx, sy, 1.0,
                               mirrored ? s.WorkD[0] : s.WorkD[0] - Pi, mirrored);
            break;
        case ProjectileNeedle:
            DrawCharCellTurned(character, b + 4 + (f % 12) / 6, sx, sy, 1.0,
                               mirrored ? s.WorkD[2] : -s.WorkD[2], mirrored);
            break;
        default: break; // the quake area and the companions are not drawn here
        }
    }
}

void DrawStarSparkle(const CPlayer& p, int character, int sx, int sy) {
    // The sparkle shows only for the first 1000 frames after StarTime.
    if (p.StarActive == 0 || GameState.FrameCount - p.StarTime >= 1000) return;
    static constexpr int Dx[3] = {-3, 23, 9};
    static constexpr int Dy[5] = {-3, 3, 9, 17, 23};
    const int32_t f = GameState.FrameCount;
    SetDrawBright(255, 255, 255);
    // x picks one of 3 offsets every 5 frames and y one of 5 every 6, so the path repeats every 30
    // frames; at frame 17 the offset is (-3, 9).
    DrawCharCell(character, 25, sx + Dx[(f % 15) / 5], sy + Dy[(f % 30) / 6], false);
    // The sparkle is drawn at full brightness, then the stage brightness is restored.
    SetStageBright();
}

void ApplyTints(const CPlayer& p) {
    const int32_t f = GameState.FrameCount;
    if (p.StarActive != 0) {
        static constexpr int Star[6][3] = {{255, 255, 127}, {255, 127, 127}, {255, 255, 127},
                                           {127, 255, 127}, {127, 255, 255}, {127, 127, 255}};
        // Star power cycles through six tints, 8 frames each, 48 frames a cycle.
        const int* c = Star[(f % 48) / 8];
        SetDrawBright(c[0], c[1], c[2]);
    }
    const double b = CurrentStageInfo().Bright / 100.0;
    for (const CPlayer::CFireball& s : p.Shots) {
        // A charge shot that has charged at least 40 frames (Mode 0) tints the player and
        // overrides the star tint.
        if (s.Active == 0 || s.Hp != ProjectileChargeShot || s.Mode != 0 || s.Work[0] < 40) continue;
        const int phase = (f % 24) / 6;
        // With Bright 100 phase 0 gives 169, 255, 107 and phase 2 gives 255, 169, 107; phases 1
        // and 3 leave the previous brightness.
        if (phase == 0)
            SetDrawBright(ChannelOf(170 * b), ChannelOf(256 * b), ChannelOf(108 * b));
        else if (phase == 2)
            SetDrawBright(ChannelOf(256 * b), ChannelOf(170 * b), ChannelOf(108 * b));
    }
}

bool Blinking(const CPlayer& p) {
    const int32_t f = GameState.FrameCount;
    // For 100 frames after a hit, while invincible and without star power or pipe travel, the
    // player is hidden in the second half of each 10-frame cycle.
    return p.Invincible == 1 && p.HurtTime != 0 && f - p.HurtTime < 100 && p.StarActive == 0 &&
           p.PipeState == PipeNone && f % 10 >= 5;
}

} // namespace

void CPlayer::DrawLayer(int32_t layer) {
    // In darkness the stage brightness is set before the layer and darkness brightness put back
    // after it.
    const bool dark = GameState.Darkness != 0;
    if (dark) SetStageBright();
    switch (layer) {
    case LayerSplashes: DrawSplashes(*this); break;
    case LayerCompanions: DrawCompanions(*this); break;
    case LayerPlayer:
        // A living player draws on layer 6; a dead one on layer 9, above everything.
        if (Hp > 0) DrawSpriteAndShots(CharIndex);
        break;
    case LayerIceBlocks: DrawIceBlocks(); break;
    case LayerTop:
        DrawGrenade(*this);
        if (Hp <= 0) DrawSpriteAndShots(CharIndex);
        break;
    default: break;
    }
    if (dark) ApplyDarknessBrightness();
}

void CPlayer::DrawSpriteAndShots(int character) {
    const int32_t f = GameState.FrameCount;
    // Blinking hides the sprite and overlays; the after-images and shots are still drawn.
    const bool visible = !Blinking(*this);
    ApplyTints(*this);

    int sx = 0, sy = 0;
    WorldToScreen(X, Y, &sx, &sy);
    // Pose routines read OverlaysShown, so it follows visibility only while the pose is chosen and
    // is set back to true straight after.
    OverlaysShown = visible;
    int cell = -1;
    if (Hp < 1) {
        // DeathCause 1 shows cell 11, 2 cell 12, any other cause cell 10.
        cell = DeathCause == 1 ? 11 : (DeathCause == 2 ? 12 : 10);
    } else if (PipeState == PipeDownIn || PipeState == PipeUpOut) {
        cell = 0;
    } else if (PipeState >= PipeRightIn && PipeState <= PipeLeftOut) {
        cell = 3 + (f % 20) / 10;
    } else if (Climbing == 1 || Climbing == 2) {
        // Climbing 1 shows cell 15, Climbing 2 cell 16.
        cell = 14 + Climbing;
    } else if (SlotState[SlotNormal3] != 0) {
        // A busy SlotNormal3 alternates cells 18 and 19 every 9 frames.
        cell = 18 + (f % 18) / 9;
    } else if (SlotState[SlotNormal1] != 0) {
        cell = 17;
    } else {
        // The first slot in this order with a shown pose decides; if its routine returns 0 the
        // loop still stops, cell stays -1 and a motion cell is used.
        for (int slot : {SlotItem1, SlotItem2, SlotItem3, SlotNormal}) {
            if (!IsAttackPoseShown(character, slot)) continue;
            const int pose = GetAttackPoseFrame(character, slot, sx, sy);
            if (pose != 0) cell = pose;
            break;
        }
    }
    OverlaysShown = true;
    if (cell < 0) {
        if (Jumping == 1 && !InWater(*this))
            cell = 9;
        else if (MotionState == MotionWalk)
            cell = 3 + (f % 20) / 10;
        else if (MotionState == MotionRun)
            cell = 5 + (f % 18) / 9;
        else if (MotionState == MotionBrake)
            cell = 7;
        else if (MotionState == MotionSkid)
            cell = 8;
        else if (Airborne != 0)
            cell = InWater(*this) ? (VY >= -2 ? 13 : 14) : (VY < 0 ? 1 : 2);
        else
            cell = 0;
    }

    // The trail gets the final cell, so after-images repeat the pose just chosen.
    if (Gear[GearZanzou] != 0) DrawAfterImages(X, Y, Facing, cell);
    if (visible) DrawCharCell(character, cell, sx, sy, Facing == 1);
    // Resets brightness so the tints apply only to the player and its after-images, not to shots.
    SetStageBright();
    DrawShots(*this, character);
    DrawStarSparkle(*this, character, sx, sy);
}

bool CPlayer::IsAttackPoseShown(int character, int slot) {
    if (slot < 0 || slot >= ActionSlotCount || SlotState[slot] == 0) return false;
    const CharacterInfo& ch = PlayedCharacter(character);
    if (ch.ImgGroup[slot] == 0) return false;
    // In the shooter scheme a kind that fires a shot gets no attack pose.
    if (ch.ActionMode == ActionModeShooter && ActionKindOf(SlotKindOf(character, slot)).Shot) return false;
    return true;
}

int CPlayer::GetAttackPoseFrame(int character, int slot, int x, int y) {
    if (slot < 0 || slot >= ActionSlotCount) return 0;
    const AttackPose pose = ActionKindOf(SlotKindOf(character, slot)).Pose;
    const PoseContext c{character, x, y, Facing == 1, Airborne != 0, GroupBase(character, slot)};
    // The slot's state is the pose phase passed to the row's routine.
    return PoseRows[pose].Routine(c, SlotState[slot]);
}

void CPlayer::DrawAfterImages(double x, double y, int flip, int pose) {
    AfterImage* a = AfterImages;
    // An out-of-range length is reset to 0 before it indexes the table.
    if (AfterImageLength < 0 || AfterImageLength >= AfterImageCount) AfterImageLength = 0;
    // Every third frame the trail grows toward 7 entries in phase 1 or shrinks in phase 2;
    // example: phase 1 at length 2 makes 3, turns entry 3 on, shifts entries and stores the
    // present place in entry 0.
    if (GameState.FrameCount % 3 == 0 && a[0].State != 0) {
        const int phase = a[0].State;
        if (phase == 1 && AfterImageLength < AfterImageCount - 1) AfterImageLength++;
        if (phase == 2 && AfterImageLength > 0) AfterImageLength--;
        a[AfterImageLength].State = phase == 1 ? 1 : 0;
        // Each shown entry takes the place of the one before it; entry 0 is the newest.
        for (int i = AfterImageCount - 1; i >= 1; --i) {
            if (a[i].State == 0) continue;
            a[i].X = a[i - 1].X;
            a[i].Y = a[i - 1].Y;
            a[i].Flip = a[i - 1].Flip;
            a[i].Pose = a[i - 1].Pose;
        }
        a[0].Pose = pose;
        a[0].Flip = flip;
        a[0].X = x;
        a[0].Y = y;
    }
    // Drawn from the oldest entry to the newest so the newest is on top; no trail while the player
    // is dead.
    if (a[0].State != 0 && Hp > 0) {
        for (int i = AfterImageCount - 1; i >= 0; --i) {
            if (a[i].State == 0) continue;
            int sx = 0, sy = 0;
            WorldToScreen(a[i].X, a[i].Y, &sx, &sy);
            DrawCharCell(CharIndex, a[i].Pose, sx, sy, a[i].Flip == 1);
        }
    }
    // Entry 0's state tracks VY: rising keeps or returns to phase 1, falling or standing moves to
    // phase 2.
    if (a[0].State == 1 && VY >= 0)
        a[0].State = 2;
    else if (a[0].State == 2 && VY < 0)
        a[0].State = 1;
}

void CPlayer::RecordTrail() {
    // An unmoved player only clears entry 0's Moved flag; the history does not shift, so it counts
    // moves, not frames.
    if (X == History[0].X && Y == History[0].Y) {
        History[0].Moved = 0;
        return;
    }
    for (int i = TrailLength - 1; i >= 1; --i) History[i] = History[i - 1];
    History[0] = TrailPoint{1, X, Y, Facing};
    for (CFireball& s : Shots) {
        if (s.Active == 0 || s.Hp != ProjectileOption) continue;
        const int k = s.Age;
        // Even companion ages follow the place 7 moves back, odd ages 15 moves back, stacked k/2
        // rows of 32 pixels lower; age 3 uses entry 15 at +32.
        const TrailPoint& at = History[k % 2 == 0 ? 7 : 15];
        s.X = at.X;
        s.Y = at.Y + 32.0 * (k / 2);
    }
}

void ResetPlayerTrails() {
    CPlayer& p = Player;
    for (AfterImage& a : p.AfterImages) a = AfterImage{};
    AfterImageLength = 0;
    // Every history entry starts at the present place, so companions appear on the player instead
    // of trailing from the last stage.
    for (TrailPoint& t : p.History) t = TrailPoint{0, p.X, p.Y, p.Facing};
}
