// One frame of the stage scene's picture: the background by the stage's background mode, the nine
// draw layers in order, the status display, and the darkness brightness.
#pragma once

#include <cstdint>

// The stage's UseBackgroundImage.
enum BackgroundMode : int32_t {
    BackgroundPlain = 0,      // BackgroundColor
    BackgroundStill = 1,      // one picture at the top-left corner
    BackgroundTiled = 2,      // tiled both ways, moving with the camera
    BackgroundTiledX = 3,     // tiled across only, moving with ScrollX
    BackgroundTiledSlow = 4,  // as 2 at a quarter of the camera's speed
    BackgroundTiledXSlow = 5, // as 3 at a quarter of the camera's speed
};

// Background, layers, status display, and the black box over the stage's first three frames.
void DrawStageScene(int32_t stageNo);
void DrawStageBackground(int32_t stageNo);
// Layers 1..9: the player's part (not while READY shows), the draw list, the layer-9 effects, then
// the map objects, enemy shots and enemies of that layer.
void DrawStageLayers();
// Wind particles and blast rings; only layer 9 draws anything.
void DrawLayer9Effects(int32_t layer);

// The darkest factor among the darkness objects (at most 1.0), or -1.0 when there is none.
double GetDarknessBrightness();
// ApplyDarknessBrightness (world/draw_list.h) sets the draw brightness from the darkness factor and
// the stage's Bright, black while paused, and clears Darkness once no darkness object is left.

// The status display over the stage picture.
void DrawHud(int32_t stageNo);
