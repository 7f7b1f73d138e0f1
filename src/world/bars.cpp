// Spark blocks, the electric bars and the fire bars: hazards that hurt the player on contact and
// knock it back.
#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"
#include "world/water_floors.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwoPi = 6.283186;
constexpr int32_t ElectricCycle = 240;
constexpr int32_t MapElectricBarH = 1096;
constexpr int32_t MapElectricBarV = 1097;

// One hit point, then the knockback with the hazard's own push; a last hit point starts the death
// fall instead. Callers test the invincibility (a fire bar's balls may each hit in one frame).
void HurtPlayer(void (*push)(double hazardX), double hazardX) {
    CPlayer& p = Player;
    p.Hp -= 1;
    if (p.Hp < 1) {
        p.JumpTime = 0;
        RestartSe(SeKilled);
        return;
    }
    p.KnockbackTimer = 10;
    p.Control = -1;
    p.Invincible = 1;
    for (int32_t i = 0; i <= 5; ++i) p.SlotState[i] = 0; // the last slot keeps running
    p.HurtTime = GameState.FrameCount;
    p.RunCounter = 0;
    push(hazardX);
    RestartSe(SeDamaged);
}

// Ten pixels back against the player's motion, stopping at walls, then away from the hazard.
void PushBack(double hazardX) {
    CPlayer& p = Player;
    if (p.VX > 0)
        p.MoveLeft(10);
    else
        p.MoveRight(10);
    if (p.VY > 0)
        p.MoveUp(10);
    else
        p.MoveDown(10);
    p.VX = hazardX < p.X ? 1.5 : -1.5;
}

void PushClockwise(double) {
    Player.VX = 1.5;
}
void PushCounterClockwise(double) {
    Player.VX = -1.5;
}

bool NearScreen(int32_t row, int32_t col) {
    const double x = col * CellSize;
    const double y = row * CellSize;
    return x > ScrollX - 64 && x < ScrollX + ScreenWidth + 64 && y > ScrollY - 64 &&
           y < ScrollY + ScreenHeight + 64;
}

// One electric bar: the half of the cycle in which it is live, when its warning sounds, how
// bright it is at a phase, its two-cell contact strip and which way it runs.
struct ElectricBar {
    int32_t LiveFrom;
    int32_t LiveTo;
    int32_t WarningAt;
    int32_t FirstImage;
    int32_t NextRow; // the bar's second cell
    int32_t NextCol;
    int32_t Code;
    double (*Brightness)(int32_t phase);
    RECT (*Contact)(int32_t row, int32_t col);
};

double VerticalBrightness(int32_t p) {
    if (p < 20) return (20 - p) * 0.05;
    if (p < 100) return 0;
    if (p < 140) return (p - 100) / 20.0;
    if (p < 220) return 1;
    return (240 - p) * 0.05 + 0.5;
}

double HorizontalBrightness(int32_t p) {
    if (p < 20) return p * 0.05 + 0.5;
    if (p < 100) return 1;
    if (p < 140) return (120 - p) / 20.0;
    if (p < 220) return 0;
    return (p - 220) * 0.05;
}

constexpr ElectricBar VerticalBar{
    .LiveFrom = 120,
    .LiveTo = 239,
    .WarningAt = 100,
    .FirstImage = 74,
    .NextRow = 1,
    .NextCol = 0,
    .Code = MapElectricBarV,
    .Brightness = VerticalBrightness,
    .Contact =
        [](int32_t row, int32_t col) {
            return RECT{col * CellSize + 8, row * CellSize, col * CellSize + 24, (row + 2) * CellSize};
        },
};

constexpr ElectricBar HorizontalBar{
    .LiveFrom = 0,
    .LiveTo = 119,
    .WarningAt = 220,
    .FirstImage = 72,
    .NextRow = 0,
    .NextCol = 1,
    .Code = MapElectricBarH,
    .Brightness = HorizontalBrightness,
    .Contact =
        [](int32_t row, int32_t col) {
            return RECT{col * CellSize, row * CellSize + 8, (col + 2) * CellSize, row * CellSize + 24};
        },
};

// The next cell continues the bar when it is a bar chip inside the stage.
bool BarGoesOn(const ElectricBar& bar, int32_t row, int32_t col) {
    const int32_t r = row + bar.NextRow;
    const int32_t c = col + bar.NextCol;
    if (r * CellSize >= StagePixelHeight() || c * CellSize >= StagePixelWidth()) return false;
    return GetMapCode(r, c) == bar.Code;
}

void RunElectricBar(const ElectricBar& bar, int32_t row, int32_t col) {
    const int32_t phase = GameState.FrameCount % ElectricCycle;
    if (phase >= bar.LiveFrom && phase <= bar.LiveTo && !Player.Invincible &&
        PlayerContactRect(bar.Contact(row, col)) != 0) {
        RestartSe(SeElbkanden);
        HurtPlayer(PushBack, col * CellSize);
    }
    if (phase == bar.WarningAt && NearScreen(row, col) && Player.Hp > 0) RestartSe(SeElectricbar);

    const double e = bar.Brightness(phase);
    const int32_t alpha = std::min(static_cast<int32_t>(e * 255), 255);
    if (alpha <= 0) return;
    const int32_t image = bar.FirstImage + GameState.FrameCount % 10 / 5;
    const int32_t images[2] = {image, image};
    // The last cell of a bar draws the bar's end in the cell after it.
    const int32_t cells = BarGoesOn(bar, row, col) ? 1 : 2;
    const int32_t cols = bar.NextCol == 1 ? cells : 1;
    const int32_t rows = bar.NextRow == 1 ? cells : 1;
    AddSpritesAlpha(StageDrawList, col * CellSize, row * CellSize, 4, DrawObject, alpha, cols, rows, images);
}

void RunFireBar(int32_t slot, double turn, void (*push)(double)) {
    if (slot < 0 || slot >= MapObjectPoolSize) return;
    CMovableObject& bar = MapObjects[slot];
    bar.SetHitRect(0, 32, 0, 32);
    bar.Angle = turn * bar.Age * TwoPi / 300;
    const double c = std::cos(bar.Angle);
    const double s = std::sin(bar.Angle);

    if (Player.Hp > 0 && !Player.Invincible) {
        for (int32_t i = 1; i <= 4; ++i) {
            if (PlayerContactCircle(bar.X + 16 + c * 32 * i, bar.Y + 16 + s * 32 * i, 14) != 0)
                HurtPlayer(push, bar.X);
        }
    }

    bar.DrawLayer = 7;
    bar.DrawCategory = DrawObject;
    bar.CellCount = 4;
    const int32_t image = 66 + (bar.Age % 16) / 4;
    for (int32_t i = 1; i <= 4; ++i)
        bar.SpriteCells[i - 1] = SpriteCell{image, bar.X + c * 32 * i, bar.Y + s * 32 * i};
    const int32_t pivot = 66;
    AddSprites(StageDrawList, bar.HomeCol * CellSize, bar.HomeRow * CellSize, 2, DrawBlock, 1, 1, &pivot);

    int32_t sx = 0;
    int32_t sy = 0;
    const bool home = WorldToScreen(bar.HomeCol * CellSize, bar.HomeRow * CellSize, &sx, &sy);
    if (!home && !WorldToScreen(bar.X, bar.Y, &sx, &sy)) {
        // The map scan makes it anew, from angle 0, when its cell comes back.
        bar.Active = 0;
        SetCell(bar.HomeRow, bar.HomeCol, CellEmpty);
    }
    bar.Age++;
}

} // namespace

void SparkBlock(int32_t row, int32_t col) {
    UpdateGuardCell(row, col);
    if (!Player.Invincible && PlayerContactCircle(col * CellSize + 16, row * CellSize + 16, 15) != 0) {
        RestartSe(SeSpbkanden);
        HurtPlayer(PushBack, col * CellSize);
    }
    const int32_t image = 70 + GameState.FrameCount % 20 / 10;
    AddSprites(StageDrawList, col * CellSize, row * CellSize, 4, DrawObject, 1, 1, &image);
}

void ElectricBarVertical(int32_t row, int32_t col) {
    RunElectricBar(VerticalBar, row, col);
}

void ElectricBarHorizontal(int32_t row, int32_t col) {
    RunElectricBar(HorizontalBar, row, col);
}

void FireBarCw(int32_t slot) {
    RunFireBar(slot, 1.0, PushClockwise);
}

void FireBarCcw(int32_t slot) {
    RunFireBar(slot, -1.0, PushCounterClockwise);
}
