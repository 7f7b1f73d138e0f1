// Keyhole blocks: solid until the player pushes against one while holding a key of its colour.
#include "data/keys.h"
#include "data/sound_table.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"

#include <array>

namespace {

// A strip along one side of the block and the arrow that pushes toward the block from there.
struct TouchSide {
    int32_t Left, Top, Right, Bottom; // offsets from the block's top-left corner
    int32_t Key;
};

constexpr std::array<TouchSide, 4> Sides = {{
    {.Left = -1, .Top = 0, .Right = 0, .Bottom = 32, .Key = KeyArrowRight},
    {.Left = 32, .Top = 0, .Right = 34, .Bottom = 32, .Key = KeyArrowLeft},
    {.Left = 0, .Top = -1, .Right = 32, .Bottom = 0, .Key = KeyArrowDown},
    {.Left = 0, .Top = 32, .Right = 32, .Bottom = 34, .Key = KeyArrowUp},
}};

} // namespace

void KeyholeBlock(int32_t row, int32_t col, int32_t colour) {
    const int32_t code = GetCell(row, col);
    if (code == CellEmpty || code == CellItem || code == CellWaterItem) SetCell(row, col, CellSolid);
    if (GetCell(row, col) != CellSolid) return; // opened
    if (colour < 0 || colour > 2) return;

    if (Player.Keys[colour] > 0) {
        const int32_t x = col * CellSize;
        const int32_t y = row * CellSize;
        bool opened = false;
        for (const TouchSide& side : Sides) {
            const RECT strip{x + side.Left, y + side.Top, x + side.Right, y + side.Bottom};
            if (KeyIsPressed(side.Key) && PlayerContactRect(strip) != 0) opened = true;
        }
        if (opened) {
            // One key, however many sides were pushed.
            SetCell(row, col, CellSpent);
            Player.Keys[colour]--;
            StopSe(SeHandles[SeKeyhole]);
            PlaySe(SeHandles[SeKeyhole], PlayBackground);
            return;
        }
    }
    const int32_t image = 76 + colour;
    AddSprites(StageDrawList, col * CellSize, row * CellSize, 4, DrawBlock, 1, 1, &image);
}
