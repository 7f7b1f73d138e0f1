// The rail cart, darkness, signboards, ladders, character gates and the return of a taken
// character item.
#include "data/game_state.h"
#include "player/player.h"
#include "world/actor_utils.h"
#include "world/actors.h"
#include "world/cell_handlers.h"
#include "world/cells.h"
#include "world/draw_list.h"
#include "world/map_objects.h"

#include <array>
#include <cmath>

namespace {

constexpr double ItemGravity = 0.163445;

CMovableObject* ObjectAt(int32_t slot) {
    return (slot >= 0 && slot < MapObjectPoolSize) ? &MapObjects[slot] : nullptr;
}

// Off the active area both at its home cell and where it is now.
bool IsGoneFromView(const CMovableObject& o) {
    int32_t sx = 0;
    int32_t sy = 0;
    const bool home = WorldToScreen(o.HomeCol * CellSize, o.HomeRow * CellSize, &sx, &sy);
    const bool here = WorldToScreen(o.X, o.Y, &sx, &sy);
    return !home && !here;
}

// ---- Rail pieces -------------------------------------------------------------------------------

// One piece's size in cells and its track line: the height of the track at u pixels right of the
// piece's left edge, from the piece's top.
struct RailPiece {
    int32_t Cols;
    int32_t Rows;
    double Base;  // the line at u = 0, from the piece's top
    double Slope; // change of the line per pixel of u
};

// CellRail0 .. CellRail4: flat, gentle rise, gentle fall, steep rise, steep fall.
constexpr std::array<RailPiece, 5> RailPieces = {{
    {.Cols = 1, .Rows = 1, .Base = 32, .Slope = 0},
    {.Cols = 2, .Rows = 2, .Base = 64, .Slope = -0.5},
    {.Cols = 2, .Rows = 2, .Base = 32, .Slope = 0.5},
    {.Cols = 1, .Rows = 2, .Base = 64, .Slope = -1},
    {.Cols = 1, .Rows = 2, .Base = 32, .Slope = 1},
}};

const RailPiece* RailPieceAt(int32_t row, int32_t col) {
    if (row < 0 || col < 0) return nullptr;
    const int32_t code = GetCell(row, col);
    if (code < CellRail0 || code > CellRail4) return nullptr;
    return &RailPieces[code - CellRail0];
}

RECT RailTestRect(const RailPiece& p, int32_t row, int32_t col) {
    return RECT{col * CellSize, row * CellSize, col * CellSize + 32 * p.Cols - 1,
                row * CellSize + 32 * p.Rows};
}

// The first piece under the cart in one column, rows from two below its bottom row to two above;
// sets the cart 1 pixel above its line.
bool FindRailInColumn(CMovableObject& cart, const RECT& box, int32_t bottomRow, int32_t col) {
    if (col < 0) return false;
    for (int32_t row = bottomRow + 2; row >= bottomRow - 2; --row) {
        const RailPiece* piece = RailPieceAt(row, col);
        if (!piece || !RectsOverlap(RailTestRect(*piece, row, col), box)) continue;
        const double u = cart.X + 32 - col * CellSize;
        cart.Y = row * CellSize + piece->Base + piece->Slope * u - 65;
        return true;
    }
    return false;
}

// The cart drops the player's ride: nothing of it stays in the player's later jumps.
void EndRide(CMovableObject& cart) {
    if (cart.Work[0] != 0) Player.CartState = 0;
    cart.Work[0] = 0;
}

// A falling cart's rider goes down with it as far as the ground lets it; false when the ground
// stopped it short of the seat. The cart itself is no ground to its rider.
bool FollowFallingCart(CMovableObject& cart) {
    const double seat = cart.Y + 40 - Player.HitOffset[HitBottom];
    const int32_t drop = static_cast<int32_t>(std::ceil(seat - Player.Y));
    if (drop <= 0) return true;
    const int32_t active = cart.Active;
    cart.Active = 0;
    bool free = Player.CanMoveDown(drop) == 1;
    if (!free)
        while (Player.Y + 1 <= seat && Player.CanMoveDown(1) == 1) Player.Y += 1;
    cart.Active = active;
    return free;
}

// ---- Darkness ------------------------------------------------------------------------------------

// The brightness over one 240-frame cycle: light, a flicker, a fade, darkness, and back.
double DarknessFactor(int32_t age) {
    const int32_t a = age % 240;
    const double a10 = age % 10;
    const double a20 = age % 20;
    if (a < 40) return 1.0;
    if (a < 50) return (10 - a10) / 10;
    if (a < 60) return a10 / 10;
    if (a < 70) return (10 - a10) / 10;
    if (a < 80) return a10 / 10;
    if (a < 100) return (20 - a20) / 20;
    if (a < 230) return 0.0;
    return a10 / 10;
}

bool AnotherDarknessObject(int32_t slot) {
    for (int32_t i = 0; i < MapObjectPoolSize; ++i)
        if (i != slot && MapObjects[i].Active != 0 && MapObjects[i].Kind == ObjFlicker) return true;
    return false;
}

} // namespace

void RailCart(int32_t slot) {
    CMovableObject* o = ObjectAt(slot);
    if (!o) return;
    CMovableObject& cart = *o;
    cart.SetHitRect(8, 56, 40, 64);
    const RECT box = cart.HitRect();

    if (cart.State == 1) {
        cart.X += 4;
        // The piece in the column left of the cart's centre wins where two pieces meet.
        const int32_t bottomRow = (TruncToInt(cart.Y) + 64) / CellSize;
        const int32_t centreCol = (TruncToInt(cart.X) + 32) / CellSize;
        const bool here = FindRailInColumn(cart, box, bottomRow, centreCol);
        const bool left = FindRailInColumn(cart, box, bottomRow, centreCol - 1);
        if (!here && !left) cart.State = 2;
    } else if (cart.State == 2) {
        cart.VY = cart.FallTime * ItemGravity;
        cart.X += 1;
        cart.Y += cart.VY;
        cart.FallTime++;
    }

    const RECT seat{box.left, box.top - 5, box.right, box.bottom - 5};
    // Ground under the rider holds it while a falling cart drops on through the floor.
    if (PlayerContactRect(seat) != 0 && (cart.State != 2 || FollowFallingCart(cart))) {
        if (cart.State == 0) {
            cart.State = 1;
            Player.RunCounter = 0;
        }
        if (cart.State == 1) {
            Player.CartState = 1;
            Player.VX = 4;
            Player.RunCounter = 0;
        } else {
            Player.CartState = 2;
            Player.VX = 2;
        }
        cart.Work[0] = 1;
        Player.Y = cart.Y + 40 - Player.HitOffset[HitBottom];
        if (Player.CanMoveRight(4) == 1) Player.X = cart.X + 28;
    } else {
        EndRide(cart);
    }

    const int32_t c = cart.State == 0 ? 0 : (cart.Age % 10 / 5) * 2;
    SetSpriteCells(cart, 7, DrawObject, 2, 2, {80 + c, 81 + c, 90 + c, 91 + c});

    if (IsGoneFromView(cart)) {
        EndRide(cart);
        cart.Active = 0;
    }
    cart.Age++;
}

void SpawnDarknessObject(int32_t row, int32_t col) {
    if (GetCell(row, col) == CellEmpty) {
        const int slot = FindFreeMapObjectSlot();
        if (slot >= 0) InitMapObject(slot, row, col, ObjFlicker);
        GameState.Darkness = 1;
    }
    SetCell(row, col, CellSpawned);
}

void DarknessObject(int32_t slot) {
    CMovableObject* o = ObjectAt(slot);
    if (!o) return;
    o->WorkD[0] = DarknessFactor(o->Age);
    o->DrawLayer = 0;
    o->CellCount = 0;

    int32_t sx = 0;
    int32_t sy = 0;
    const bool near = WorldToScreen(o->HomeCol * CellSize, o->HomeRow * CellSize, &sx, &sy) && sx >= -128 &&
                      sx <= ScreenWidth + 128;
    if (!near) {
        o->Active = 0;
        // Another dark room still on the screen keeps it dark.
        if (!AnotherDarknessObject(slot)) GameState.Darkness = 0;
    }
    o->Age++;
}

void SignboardCell(int32_t row, int32_t col, int32_t sign) {
    const double dx = Player.X - col * CellSize;
    const double dy = Player.Y - row * CellSize;
    const double x = col * CellSize;
    const double y = row * CellSize;
    if (dx > -64 && dx < 64 && dy > -32 && dy < 32) AddSprites(StageDrawList, x, y, 9, DrawSign, 1, 1, &sign);
    // The sign faces the player.
    const int32_t image = sign + 60;
    AddSprites(StageDrawList, x, y, 4, Player.X < x ? DrawObject : DrawObjectFlip, 1, 1, &image);
}

void LadderCell(int32_t row, int32_t col) {
    SetCell(row, col, CellLadder);
    const int32_t image = 35;
    AddSprites(StageDrawList, col * CellSize, row * CellSize, 2, DrawObject, 1, 1, &image);
}

void CharacterGateCell(int32_t row, int32_t col, int32_t character) {
    const int32_t image = character + 90;
    const double x = col * CellSize;
    const double y = row * CellSize;
    if (Player.CharIndex == character) {
        // Its own character passes through, and sees the gate faintly.
        SetCell(row, col, CellEmpty);
        AddSpritesAlpha(StageDrawList, x, y, 4, DrawBlock, 64, 1, 1, &image);
    } else {
        SetCell(row, col, CellSolid);
        AddSprites(StageDrawList, x, y, 4, DrawBlock, 1, 1, &image);
    }
}

void ItemReturnTimer(int32_t slot, int32_t frames) {
    CMovableObject* o = ObjectAt(slot);
    if (!o) return;
    if (o->Age >= frames) {
        const int32_t code = GetCell(o->HomeRow, o->HomeCol);
        if (code == CellSpent)
            SetCell(o->HomeRow, o->HomeCol, CellItem);
        else if (code == CellWater)
            SetCell(o->HomeRow, o->HomeCol, CellWaterItem);
        o->Active = 0;
    }
    o->Age++;
}
