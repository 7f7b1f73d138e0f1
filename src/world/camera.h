// The camera: ScrollX, ScrollY (shell/game_state.h), moved once a frame by CPlayer::UpdateCamera
// according to the stage's scroll mode.
#pragma once

enum ScrollMode : int {
    ScrollFollow = 1,    // follows the player inside margins
    ScrollRightSlow = 2, // right 1 pixel every second frame
    ScrollRightFast = 3, // right 2 pixels every frame
    ScrollLeftSlow = 4,
    ScrollLeftFast = 5,
};
