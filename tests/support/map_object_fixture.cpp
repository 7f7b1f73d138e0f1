/*
 * Gives map-object tests a small map, default characters, a fresh state and a three-hit-point
 * player, with helpers that place the player or bump a cell from below.
 */
#include "map_object_fixture.h"

#include "data/char_file.h"
#include "data/game_state.h"
#include "player/player.h"
#include "world_fixture.h"

void MapObjectFixture::SetUpMapObjects(const char* map, int frameCount) {
    SetUpWorldMap(map);
    SetCharacterDefaults();
    GameState = GameStateRecord{};
    GameState.StageNo = WorldTestStage;
    GameState.FrameCount = frameCount;
    Player.SetHitRect(8, 24, 2, 32);
    Player.Hp = 3;
}

void MapObjectFixture::PlacePlayer(double x, double y) {
    Player.X = x;
    Player.Y = y;
    Player.VY = 0;
}

void MapObjectFixture::HeadUnder(int row, int col) {
    Player.X = col * 32;
    // For row 3, Y is 125, two pixels above the cell's bottom pixel row 127.
    Player.Y = row * 32 + 31 - 2;
    Player.VY = -3;
}
