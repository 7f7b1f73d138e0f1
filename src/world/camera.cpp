// The camera step: follow the player inside margins, or scroll on by itself at a fixed speed; its
// place at stage start and its glide back after a boss fight.
#include "world/camera.h"

#include "data/boss_file.h"
#include "data/game_state.h"
#include "data/map_codes.h"
#include "data/sound_table.h"
#include "data/stage_file.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/actors.h"
#include "world/cells.h"

#include <algorithm>

int32_t CameraReturnStep = 0;
int32_t CameraReturnX = 0;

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

int32_t ScreensAcross(const StageInfo& s) {
    return std::clamp(s.MapchipNum, 1, MapScreenCols);
}
int32_t ScreensDown(const StageInfo& s) {
    return std::clamp(s.MapsetYNum, 1, MapScreenRows);
}

// Never left of or above the stage, also on a stage narrower or lower than the screen.
double ClampScroll(double v, int32_t stagePixels, int32_t screenPixels) {
    v = std::min(v, static_cast<double>(stagePixels - screenPixels));
    return std::max(v, 0.0);
}

bool IsPlaying(int handle) {
    return handle != -1 && CheckSoundMem(handle) == 1;
}

bool BossTrackPlaying() {
    for (const BossInfo& b : Bosses)
        if (IsPlaying(b.BGM)) return true;
    return false;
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

void PlaceCameraAtStart(int32_t x, int32_t y) {
    const StageInfo& stage = CurrentStageInfo();
    CameraReturnStep = 0;
    CameraReturnX = 0;
    ScrollX = ClampScroll(x - ScreenWidth * 3 / 8 + 1, ScreensAcross(stage) * ScreenPixels, ScreenWidth);
    ScrollY = ClampScroll(y - ScreenHeight * 5 / 8 - 1, ScreensDown(stage) * ScreenPixels, ScreenHeight);
}

void UpdateCameraReturn() {
    const StageInfo& stage = CurrentStageInfo();
    const int32_t w = ScreenWidth;
    const int32_t mw = ScreensAcross(stage) * ScreenPixels;
    int32_t scroll = TruncToInt(ScrollX);
    if (CameraReturnStep == 0) {
        CameraReturnX = scroll;
        if (stage.ScrollMode == ScrollFollow) {
            const int32_t a = w * 3 / 8;
            const int32_t b = w * 4 / 8;
            int32_t target = scroll;
            if (a > Player.X) {
                target = 0;
            } else if (mw - b < Player.X) {
                target = mw - w;
            } else {
                const int32_t x = TruncToInt(Player.X);
                if (x < scroll + a)
                    target = x - a;
                else if (x > scroll + b)
                    target = x - b;
            }
            CameraReturnX = std::max(std::min(target, mw - w), 0);
        }
        CameraReturnStep = 1;
    }
    if (CameraReturnStep == 1) {
        if (scroll < CameraReturnX) {
            scroll += 5;
            if (scroll >= CameraReturnX) {
                scroll = CameraReturnX;
                CameraReturnStep = 2;
            }
        } else if (scroll > CameraReturnX) {
            scroll -= 5;
            if (scroll <= CameraReturnX) {
                scroll = CameraReturnX;
                CameraReturnStep = 2;
            }
        } else {
            CameraReturnStep = 2;
        }
        ScrollX = scroll;
    }
    if (CameraReturnStep == 2) {
        GameState.BossDefeated = 0;
        GameState.BattleLock = 0;
        CameraReturnStep = 0;
        CameraReturnX = 0;
        const int muteki = BgmHandles[BgmMuteki];
        // A boss's own track must stop too, even in a game without the common boss music.
        if ((BgmHandles[BgmVsBoss] != -1 || BossTrackPlaying()) && !IsPlaying(muteki)) StopStageMusic();
        if (Player.StarActive == 1 && muteki != -1) {
            if (!IsPlaying(muteki)) PlayBgm(muteki, PlayLoop);
        } else {
            const int music = stage.BackgroundMusic;
            if (music != -1 && !IsPlaying(music)) PlayBgm(music, PlayLoop);
        }
    }
}
