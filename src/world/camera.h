// The camera: ScrollX, ScrollY (data/game_state.h), moved once a frame by
// CPlayer::UpdateCamera according to the stage's scroll mode, placed at stage start and glided back
// after a boss fight.
#pragma once

#include <cstdint>

enum ScrollMode : int {
    ScrollFollow = 1,    // follows the player inside margins
    ScrollRightSlow = 2, // right 1 pixel every second frame
    ScrollRightFast = 3, // right 2 pixels every frame
    ScrollLeftSlow = 4,
    ScrollLeftFast = 5,
};

// Camera return after a boss: 0 compute the target, 1 glide, 2 done.
extern int32_t CameraReturnStep;
extern int32_t CameraReturnX;

// Stage start: the camera around the start or restart point (x, y), inside the stage, and no glide
// left over from the last stage.
void PlaceCameraAtStart(int32_t x, int32_t y);

// One frame of the glide back to the follow position once a beaten boss is gone, 5 pixels a frame;
// on arrival the boss fight ends (BossDefeated and BattleLock cleared) and the stage music returns.
void UpdateCameraReturn();
