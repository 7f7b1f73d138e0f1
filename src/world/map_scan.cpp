// The map-chip scan. It walks the whole map every frame in its fixed order (screen rows, screen
// columns, cell rows, cell columns); the order matters because spawns take the lowest free slot and
// the draw list paints in the order entries were added.
#include "world/map_scan.h"

#include "enemies/enemy_pool.h"
#include "player/player.h"
#include "shell/data/game_state.h"
#include "shell/data/stage_file.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Screens across and down, kept inside the map grid whatever the header said.
int32_t ClampScreens(int32_t n) {
    return std::clamp(n, 1, MapScreenCols);
}

// One in-window chip: everything its map code asks for, in the order written for that code.
class ChipScan {
  public:
    ChipScan(int32_t row, int32_t col) : row_(row), col_(col) {}

    void Draw(int32_t layer, int32_t category, int32_t cols, int32_t rows,
              std::initializer_list<int32_t> images, int32_t dy = 0) const {
        AddSprites(StageDrawList, col_ * CellSize, row_ * CellSize + dy, layer, category, cols, rows,
                   images.begin());
    }
    void Block(int32_t layer, int32_t image) const { Draw(layer, DrawBlock, 1, 1, {image}); }
    void Object(int32_t layer, int32_t image) const { Draw(layer, DrawObject, 1, 1, {image}); }
    void Set(int32_t code) const { SetCell(row_, col_, code); }
    void SetIfFree(int32_t code) const {
        if (GetCell(row_, col_) == CellEmpty) Set(code);
    }
    void SolidRight() const {
        SetCell(row_, col_, CellSolid);
        SetCell(row_, col_ + 1, CellSolid);
    }
    void SolidDown() const {
        SetCell(row_, col_, CellSolid);
        SetCell(row_ + 1, col_, CellSolid);
    }
    void WaterLeft() const {
        AddWaterEdgeLeft(row_, col_, 0);
        AddWaterEdgeLeft(row_, col_ + 1, 1);
    }
    void WaterAbove() const {
        AddWaterEdgeAbove(row_, col_, 0);
        AddWaterEdgeAbove(row_ + 1, col_, 1);
    }
    void Handler(int32_t kind) const { RunCellHandler(row_, col_, kind); }
    int32_t Enemy(int32_t kind) const { return SpawnEnemy(row_, col_, kind); }
    // A block that owns a map object: the cell turns solid only with its object behind it, so a
    // full pool leaves the chip to be tried again instead of an invisible wall.
    void BlockObject(int32_t kind, int32_t code) const {
        const bool wasFree = GetCell(row_, col_) == CellEmpty;
        const int32_t made = SpawnMapObject(row_, col_, kind);
        if (made || !wasFree) Set(code);
    }
    int32_t SpawnObject(int32_t kind) const { return SpawnMapObject(row_, col_, kind); }
    void FreeObject(int32_t kind) const {
        SpawnMapObject(row_, col_, kind);
        SetIfFree(CellSpawned);
    }

  private:
    int32_t row_;
    int32_t col_;
};

int32_t FrameImage(int32_t a, int32_t b) {
    return (GameState.FrameCount % 20) / 10 == 0 ? a : b;
}

// Map codes 1 .. 99.
void ScanLowCode(const ChipScan& s, int32_t c) {
    if (c == 1) {
        s.Handler(101);
    } else if (c <= 10) {
        s.Block(4, c - 1);
        s.Set(CellSolid);
    } else if (c <= 12) {
        s.Block(7, c - 1);
        s.Set(CellSolid);
    } else if (c <= 15) {
        s.Block(4, c - 1);
        s.Set(CellSolid);
    } else if (c <= 19) {
        static constexpr int32_t Images[4][2] = {{28, 29}, {38, 39}, {26, 27}, {36, 37}};
        const int32_t* im = Images[c - 16];
        s.Draw(7, DrawBlock, 2, 1, {im[0], im[1]});
        s.SolidRight();
        s.WaterLeft();
    } else if (c == 20) {
        s.Handler(100);
        s.Block(4, 33);
        s.Set(CellSolid);
    } else if (c <= 49) {
        int32_t kind = 0;
        if (c == 21)
            kind = 1;
        else if (c == 22)
            kind = 2;
        else if (c == 23)
            kind = 12;
        else if (c == 24)
            kind = 13;
        else if (c <= 33)
            kind = c - 22;
        else
            kind = c - 20;
        s.Enemy(kind);
        s.SetIfFree((c == 40 || c == 41 || c == 44) ? CellWaterSpawned : CellSpawned);
    } else if (c <= 59) {
        s.Enemy(1001 + (c - 50));
        s.SetIfFree(CellSpawned);
    } else if (c <= 66) {
        s.BlockObject(c - 60, CellSolid);
    } else if (c <= 69) {
        // A hidden block is passable until it is revealed; without its object it stays unscanned.
        if (s.SpawnObject(c - 60)) s.SetIfFree(CellSpent);
    } else if (c <= 79) {
        if (c == 78) return;
        s.SetIfFree(CellItem);
        s.Handler(c - 70);
    } else {
        switch (c) {
        case 80: s.Set(CellWater); break;
        case 81:
            s.Draw(2, DrawObject, 2, 1, {0, 1});
            s.SetIfFree(CellSpent);
            break;
        case 82: s.Handler(11); break;
        case 83: s.Handler(12); break;
        case 84: s.FreeObject(1000); break;
        case 85:
        case 86:
        case 87:
        case 88:
        case 89:
        case 90:
        case 91: s.FreeObject(100 + (c - 85)); break;
        case 92:
            s.Object(2, (GameState.FrameCount % 20) / 10 + 5);
            s.SetIfFree(CellSpent);
            break;
        case 93:
            s.Object(2, 2);
            s.SetIfFree(CellSpent);
            break;
        case 94: s.Handler(14); break;
        case 95:
            s.Draw(2, DrawObject, 3, 3, {37, 38, 39, 47, 48, 49, 57, 58, 59});
            s.SetIfFree(CellSpent);
            break;
        case 96:
            s.Object(7, 36);
            s.SetIfFree(CellSpent);
            break;
        case 97:
        case 98:
            s.Handler(c == 97 ? 15 : 16);
            s.SetIfFree(CellSpent);
            break;
        case 99:
            s.Draw(2, DrawObject, 2, 2, {100, 101, 110, 111});
            s.SetIfFree(CellSpent);
            break;
        default: break;
        }
    }
}

// Map codes 1000 .. 1099 (letter codes "AA" .. "DV").
void ScanLetterCodeA(const ChipScan& s, int32_t c) {
    if (c <= 1001) {
        s.Block(4, c == 1000 ? 44 : 45);
        s.Set(c == 1000 ? CellSlopeUp : CellSlopeDown);
    } else if (c <= 1003) {
        s.Block(7, c == 1002 ? 15 : 16);
        s.Set(CellSolid);
    } else if (c == 1004) {
        s.Block(4, 17);
        s.Set(CellSolid);
    } else if (c == 1005) {
        s.Block(4, 23);
        s.Set(CellPlatform);
    } else if (c == 1006) {
        s.Draw(2, DrawBlock, 1, 2, {22, 32}, -CellSize);
        s.Set(CellPlatform);
    } else if (c <= 1010) {
        static constexpr int32_t Images[4][2] = {{26, 27}, {36, 37}, {46, 47}, {56, 57}};
        const int32_t* im = Images[c - 1007];
        s.Handler(122 + (c - 1007));
        s.Draw(7, DrawBlock, 2, 1, {im[0], im[1]});
        s.SolidRight();
        s.WaterLeft();
    } else if (c <= 1022) {
        static constexpr int32_t Images[12][2] = {{50, 60}, {51, 61}, {52, 62}, {53, 63}, {54, 64}, {55, 65},
                                                  {70, 80}, {71, 81}, {72, 82}, {73, 83}, {74, 84}, {75, 85}};
        int32_t handler = -1;
        switch (c) {
        case 1011: handler = 126; break;
        case 1014: handler = 127; break;
        case 1017: handler = 128; break;
        case 1019: handler = 129; break;
        case 1020: handler = 130; break;
        case 1022: handler = 131; break;
        default: break;
        }
        if (handler >= 0) s.Handler(handler);
        const int32_t* im = Images[c - 1011];
        s.Draw(7, DrawBlock, 1, 2, {im[0], im[1]});
        s.SolidDown();
        s.WaterAbove();
    } else if (c == 1023) {
        s.Handler(103);
        s.Block(4, FrameImage(24, 34));
        s.Set(CellSolid);
    } else if (c <= 1025) {
        s.Block(4, c == 1024 ? 18 : 19);
        s.Set(CellSolid);
    } else if (c <= 1048) {
        s.Enemy(c - 996);
        s.SetIfFree(CellSpawned);
    } else if (c <= 1051) {
        // nothing
    } else if (c <= 1073) {
        s.BlockObject(c - 1042, CellSolid);
    } else if (c <= 1077) {
        // nothing
    } else if (c == 1078 || c == 1080) {
        s.Handler(c == 1078 ? 17 : 18);
        s.SetIfFree(CellSpent);
    } else if (c == 1079 || c == 1081) {
        s.Object(2, c == 1079 ? 42 : 52);
        s.SetIfFree(CellSpent);
    } else if (c <= 1083) {
        s.Handler(c == 1082 ? 19 : 20);
        s.Object(2, (GameState.FrameCount % 20) / 5 + (c == 1082 ? 43 : 53));
    } else if (c == 1084 || c == 1086) {
        s.Handler(c == 1084 ? 21 : 22);
        s.Object(3, c == 1084 ? 16 : 18);
        s.SetIfFree(CellSpent);
    } else if (c == 1085 || c == 1087) {
        s.Object(3, c == 1085 ? 17 : 19);
        s.SetIfFree(CellSpent);
    } else if (c == 1088) {
        s.Handler(23);
        s.SetIfFree(CellSpent);
    } else if (c <= 1094) {
        s.Handler(24 + (c - 1089));
        s.SetIfFree(CellSpent);
    } else if (c == 1095) {
        s.Handler(30);
    } else if (c <= 1097) {
        s.Handler(c == 1096 ? 31 : 32);
        s.SetIfFree(CellSpent);
    } else if (c == 1098) {
        s.Object(3, 76);
        s.SetIfFree(CellRail0);
    } else {
        s.Draw(3, DrawObject, 2, 2, {84, 85, 94, 95});
        s.SetIfFree(CellRail1);
    }
}

// Map codes 1100 and above.
void ScanLetterCodeB(const ChipScan& s, int32_t c) {
    switch (c) {
    case 1100:
        s.Draw(3, DrawObject, 2, 2, {86, 87, 96, 97});
        s.SetIfFree(CellRail2);
        return;
    case 1101:
        s.Draw(3, DrawObject, 1, 2, {88, 98});
        s.SetIfFree(CellRail3);
        return;
    case 1102:
        s.Draw(3, DrawObject, 1, 2, {89, 99});
        s.SetIfFree(CellRail4);
        return;
    case 1103:
        s.Draw(7, DrawObject, 2, 2, {102, 103, 112, 113});
        s.SetIfFree(CellSpent);
        return;
    case 1104: s.FreeObject(111); return; // a kind the pool refuses: nothing is made
    case 1105: s.BlockObject(1001, CellSolid); return;
    case 1106: s.BlockObject(1002, CellSolid); return;
    case 1107: s.FreeObject(110); return;
    case 1140:
        s.SetIfFree(CellItem);
        s.Handler(1010);
        return;
    case 1156:
        s.Handler(104);
        s.Block(4, FrameImage(25, 35));
        s.Set(CellSolid);
        return;
    case 1157:
        s.Handler(105);
        s.Block(4, 67);
        s.Set(CellSolid);
        return;
    case 1171:
        s.Object(2, 105);
        s.SetIfFree(CellLadderTop);
        return;
    case 1234:
        s.Handler(33);
        s.SetIfFree(CellSpent);
        return;
    case 1235:
        s.Object(2, 104);
        s.SetIfFree(CellTag);
        return;
    default: break;
    }
    if ((c >= 1130 && c <= 1139) || (c >= 1141 && c <= 1143)) {
        s.SetIfFree(CellItem);
        s.Handler(c - 130);
    } else if (c >= 1158 && c <= 1167) {
        s.Handler(c - 1052);
    } else if (c >= 1168 && c <= 1170) {
        s.Handler(c - 1036);
    }
}

// Map codes -1 .. -9.
void ScanNegativeCode(const ChipScan& s, int32_t c) {
    switch (c) {
    case -1:
    case -3:
        s.Block(4, c == -1 ? 40 : 42);
        s.Set(CellSlopeUp);
        break;
    case -2:
    case -4:
        s.Block(4, c == -2 ? 41 : 43);
        s.Set(CellSlopeDown);
        break;
    case -5:
        s.Handler(102);
        s.Draw(5, DrawBlock, 1, 2, {21, 31});
        s.SolidDown();
        s.WaterAbove();
        break;
    case -6:
    case -7:
    case -8:
    case -9: {
        static constexpr int32_t Images[4][2] = {{26, 27}, {36, 37}, {46, 47}, {56, 57}};
        const int32_t* im = Images[-6 - c];
        s.Handler(-c + 112);
        s.Draw(7, DrawBlock, 2, 1, {im[0], im[1]});
        s.SolidRight();
        s.WaterLeft();
        break;
    }
    default: break;
    }
}

void ScanChip(int32_t row, int32_t col, int32_t code) {
    const ChipScan s(row, col);
    if (code > 0 && code < 100)
        ScanLowCode(s, code);
    else if (code >= 1000 && code < 1100)
        ScanLetterCodeA(s, code);
    else if (code >= 1100 && code <= 1235)
        ScanLetterCodeB(s, code);
    else if (code < 0 && code >= -9)
        ScanNegativeCode(s, code);
}

void QueueWaterEdge(int32_t row, int32_t col) {
    const int32_t drawWater = CurrentStageInfo().DrawWater;
    const int32_t image = 30;
    if (drawWater == 2)
        AddSpritesAlpha(StageDrawList, col * CellSize, row * CellSize, 1, DrawObject, 180, 1, 1, &image);
    else if (drawWater == 1)
        AddSprites(StageDrawList, col * CellSize, row * CellSize, 1, DrawObject, 1, 1, &image);
}

} // namespace

void GetScanView(int32_t* sx, int32_t* sy) {
    const StageInfo& stage = CurrentStageInfo();
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;
    const int32_t mw = ClampScreens(stage.MapchipNum) * ScreenPixels;
    const int32_t mh = ClampScreens(stage.MapsetYNum) * ScreenPixels;
    const double px = Player.X;
    const double py = Player.Y;
    int32_t x = TruncToInt(ScrollX);
    if (!GameState.BattleLock) {
        if (px < w * 3 / 8)
            x = 0;
        else if (px > mw - w * 4 / 8)
            x = mw - w;
    }
    int32_t y = TruncToInt(ScrollY);
    if (py < h * 3 / 8)
        y = 0;
    else if (py > mh - h * 3 / 8)
        y = mh - h;
    // A stage narrower or lower than the screen is seen from its top-left corner.
    *sx = std::max(x, 0);
    *sy = std::max(y, 0);
}

void ScanMapChips(const MapCodeGrid& codes) {
    StageDrawList.Clear();

    // The screen counts are read once: a handler that changes the stage must not change the walk.
    const StageInfo& stage = CurrentStageInfo();
    const int32_t screensX = ClampScreens(stage.MapchipNum);
    const int32_t screensY = ClampScreens(stage.MapsetYNum);
    int32_t viewX = 0;
    int32_t viewY = 0;
    GetScanView(&viewX, &viewY);
    const int32_t w = ScreenWidth;
    const int32_t h = ScreenHeight;

    for (int32_t sr = 0; sr < screensY; ++sr) {
        for (int32_t sc = 0; sc < screensX; ++sc) {
            for (int32_t r = 0; r < MapScreenCells; ++r) {
                const int32_t row = sr * MapScreenCells + r;
                const int32_t sy = row * CellSize - viewY;
                const bool rowIn = sy >= -ScanMarginY && sy <= h + ScanMarginY;
                int32_t* cells = Cells[row];
                const int32_t* rowCodes = codes[sr][sc][r];
                const int32_t col0 = sc * MapScreenCells;
                for (int32_t c = 0; c < MapScreenCells; ++c) {
                    const int32_t col = col0 + c;
                    const int32_t sx = col * CellSize - viewX;
                    if (!rowIn || sx < -ScanMarginX || sx > w + ScanMarginX) {
                        // Far from the view: the chip may spawn again when it comes back.
                        int32_t& v = cells[col];
                        if (v == CellSpawned || v == CellWaterSpawned) v = CellEmpty;
                        continue;
                    }
                    ScanChip(row, col, rowCodes[c]);
                    if (sx > -ScanMarginX && sx < w + ScanMarginX && IsWaterCell(cells[col]))
                        RunCellHandler(row, col, GimmickWater);
                }
            }
        }
    }
}

int32_t SpawnEnemy(int32_t row, int32_t col, int32_t kind) {
    if (GetCell(row, col) != CellEmpty) return 0;
    const int slot = FindFreeEnemySlot();
    if (slot < 0) return 0;
    InitEnemy(slot, row, col, kind);
    return Enemies[slot].Active != 0 ? 1 : 0;
}

int32_t SpawnMapObject(int32_t row, int32_t col, int32_t kind) {
    if (GetCell(row, col) != CellEmpty) return 0;
    const int slot = FindFreeMapObjectSlot();
    if (slot < 0) return 0;
    return InitMapObject(slot, row, col, kind);
}

void AddWaterEdgeLeft(int32_t row, int32_t col, int32_t k) {
    if (col > k && GetMapCode(row, col - k - 1) == MapWater) QueueWaterEdge(row, col);
}

void AddWaterEdgeAbove(int32_t row, int32_t col, int32_t k) {
    if (row > k && GetMapCode(row - k - 1, col) == MapWater) QueueWaterEdge(row, col);
}
