// The camera step: follow the player inside margins, or scroll on by itself at a fixed speed.
#include "world/camera.h"

#include "player/player.h"
#include "shell/data/game_state.h"
#include "shell/data/stage_file.h"
#include "world/actors.h"
#include "world/cells.h"

namespace {
void FollowPlayer(const CPlayer& p, int64_t mw, int64_t mh) {
    const int64_t w = ScreenWidth, h = ScreenHeight;
    const int64_t px = TruncToInt(p.X), py = TruncToInt(p.Y);
    int64_t sx = TruncToInt(ScrollX), sy = TruncToInt(ScrollY);

    // The player is held between 3/8 and 4/8 of the screen's width; near the stage's ends the
    // camera stays put sideways.
    if (p.X >= (double)(w * 3 / 8 - 10) && p.X <= (double)(mw - w * 4 / 8 + 10)) {
        if (sx >= px - w * 3 / 8)
            sx = px - w * 3 / 8;
        else if (sx <= px - w * 4 / 8)
            sx = px - w * 4 / 8;
    }
    int64_t d = py - sy;
    if (d < h * 3 / 8)
        sy = py - h * 3 / 8;
    else if (d > h * 5 / 8)
        sy = py - h * 5 / 8 + 1;

    // The far end first, then the near one: a stage narrower or lower than the screen (the
    // 1024x768 mode) keeps the camera at 0 instead of showing what lies before the stage.
    if (sx > mw - w) sx = mw - w;
    if (sx < 0) sx = 0;
    if (sy > mh - h) sy = mh - h;
    if (sy < 0) sy = 0;
    ScrollX = (double)sx;
    ScrollY = (double)sy;
}

void ScrollOn(const CPlayer& p, int mode, int64_t mw, int64_t mh) {
    const int64_t w = ScreenWidth, h = ScreenHeight;
    const int64_t px = TruncToInt(p.X);
    const bool right = mode == ScrollRightSlow || mode == ScrollRightFast;
    const bool slow = mode == ScrollRightSlow || mode == ScrollLeftSlow;
    int64_t sx = TruncToInt(ScrollX);

    if (GameState.FrameCount == 0) {
        if (right) {
            sx = px - w * 3 / 8;
            if (sx < 0) sx = 0;
        } else {
            sx = p.X > (double)(mw - w * 4 / 8) ? mw - w : px - w * 4 / 8;
            if (sx < 0) sx = 0;
        }
        ScrollY = (double)(mh > h ? mh - h : 0); // the bottom screen row, for the whole stage
    }
    if (p.Hp > 0 && p.Y < (double)mh) {
        int step = slow ? (GameState.FrameCount % 2 == 0 ? 1 : 0) : 2;
        sx += right ? step : -step;
    }
    if (right && sx > mw - w) sx = mw - w;
    if (sx < 0) sx = 0;
    ScrollX = (double)sx;
}
} // namespace

void CPlayer::UpdateCamera() {
    const StageInfo& stage = CurrentStageInfo();
    const int64_t mw = (int64_t)stage.MapchipNum * ScreenPixels;
    const int64_t mh = (int64_t)stage.MapsetYNum * ScreenPixels;
    switch (stage.ScrollMode) {
    case ScrollFollow: FollowPlayer(*this, mw, mh); break;
    case ScrollRightSlow:
    case ScrollRightFast:
    case ScrollLeftSlow:
    case ScrollLeftFast: ScrollOn(*this, stage.ScrollMode, mw, mh); break;
    default: break;
    }
}
