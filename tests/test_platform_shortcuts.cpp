// The cheaper ways of drawing (coloured and mirrored copies of sheets, clears left out, opaque
// cells copied without blending) give the picture the plain way gives, pixel for pixel.
#include "data/game_state.h"
#include "data/stage_file.h"
#include "game_harness.h"
#include "platform/platform.h"
#include "platform/window_hooks.h"
#include "shell/main_loop.h"
#include "shell/runner_support.h"
#include "temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint32_t> Screen() {
    std::vector<uint32_t> px(static_cast<size_t>(PlatformScreenWidth()) * PlatformScreenHeight());
    EXPECT_EQ(PlatformReadScreen(px.data()), 0);
    return px;
}

// Where two screens differ first, for the failure message.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at (%zu, %zu): %06x plain, %06x now", i % PlatformScreenWidth(),
                          i / PlatformScreenWidth(), a[i], b[i]);
            return text;
        }
    return "none";
}

// A 64x32 sheet of two 32x32 cells: the left one opaque, the right one a shape on see-through
// ground with a rim of half-transparent pixels in its lower half only, so that its upper half can
// be cut out as a cell of its own (the sheet as a whole still has half-transparent pixels).
std::string WriteSheet() {
    std::vector<uint32_t> px(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t p;
            if (x < 32) {
                p = 0xFF000000u | static_cast<uint32_t>((x * 8) << 16 | (y * 8) << 8 | (255 - x * 4));
            } else {
                const int cx = x - 48, cy = y - 16;
                const int d = cx * cx + cy * cy;
                p = d < 100 ? 0xFF000000u | static_cast<uint32_t>(0xE0 << 16 | (y * 7) << 8 | x) : 0;
                if (y >= 16 && d >= 100 && d < 160) p = 0x80000000u | 0x30C0F0u;
            }
            px[static_cast<size_t>(y) * 64 + x] = p;
        }
    const std::string path = ProgramTempFolder().Path() + "/sheet.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = px[y * 64 + x];
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

// The left cell of the sheet above on its own: a picture without a single see-through pixel.
std::string WriteOpaqueSheet() {
    const std::string path = ProgramTempFolder().Path() + "/opaque.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = static_cast<Uint8>(x * 8), p[1] = static_cast<Uint8>(y * 8),
            p[2] = static_cast<Uint8>(255 - x * 4);
        }
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

// What the window shows of the game screen, as 0xRRGGBB.
std::vector<uint32_t> Shown() {
    const SDL_Rect vp = PlatformGameViewport();
    EXPECT_EQ(vp.w, PlatformScreenWidth());
    EXPECT_EQ(vp.h, PlatformScreenHeight());
    SDL_Surface* window = SDL_GetWindowSurface(PlatformWindow());
    std::vector<uint32_t> px(static_cast<size_t>(PlatformScreenWidth()) * PlatformScreenHeight());
    if (!window || vp.w != PlatformScreenWidth() || vp.h != PlatformScreenHeight()) return px;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_NE(argb, nullptr);
    if (!argb) return px;
    for (int y = 0; y < vp.h; ++y)
        for (int x = 0; x < vp.w; ++x)
            px[static_cast<size_t>(y) * vp.w + x] =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                (vp.y + y) * argb->pitch)[vp.x + x] &
                0xFFFFFFu;
    SDL_FreeSurface(argb);
    return px;
}

struct DrawCase {
    const char* Name;
    int Blend = BlendNone;
    int Param = 255;
    int Bright = 255;
    int Trans = 1;
    bool Turned = false;
};

const DrawCase Cases[] = {
    {.Name = "plain"},
    {.Name = "dimmed", .Bright = 217},
    {.Name = "dimmed and turned", .Bright = 100, .Turned = true},
    {.Name = "turned", .Turned = true},
    {.Name = "opaque copy dimmed", .Bright = 150, .Trans = 0},
    {.Name = "alpha half dimmed", .Blend = BlendAlpha, .Param = 128, .Bright = 200},
    {.Name = "alpha full dimmed and turned", .Blend = BlendAlpha, .Bright = 90, .Turned = true},
    {.Name = "added dimmed", .Blend = BlendAdd, .Param = 200, .Bright = 120},
    {.Name = "subtracted turned", .Blend = BlendSub, .Param = 255, .Bright = 180, .Turned = true},
};

class PlatformShortcuts : public ::testing::Test {
  protected:
    void SetUp() override { EnsureHeadlessPlatform(); }
    void TearDown() override {
        PlatformUseDrawShortcuts(1);
        SetDrawBlendMode(BlendNone, 255);
        SetDrawBright(255, 255, 255);
    }
};

// A striped ground, then the cells at whole and half positions near the edges, whole and in parts.
void DrawScene(const DrawCase& c, const int* cells, int upperHalf) {
    ClearDrawScreen();
    SetDrawBlendMode(BlendNone, 255);
    SetDrawBright(255, 255, 255);
    for (int i = 0; i < 16; ++i) DrawBox(i * 40, 0, i * 40 + 20, 480, GetColor(i * 16, 255 - i * 16, 90), 1);
    SetDrawBlendMode(c.Blend, c.Param);
    SetDrawBright(c.Bright, c.Bright, c.Bright);
    for (int i = 0; i < 2; ++i) {
        const int x = 10 + 70 * i, y = 30;
        if (c.Turned) {
            DrawTurnGraph(x, y, cells[i], c.Trans);
            DrawRectGraph(x, y + 50, 3, 5, 20, 20, cells[i], c.Trans, 1);
            DrawRotaGraph(x + 16, y + 116, 1.0, 0.0, cells[i], c.Trans, 1);
            DrawTurnGraph(-7, y + 150 + 40 * i, cells[i], c.Trans);
        } else {
            DrawGraph(x, y, cells[i], c.Trans);
            DrawRectGraph(x, y + 50, 3, 5, 20, 20, cells[i], c.Trans, 0);
            DrawRotaGraphF(x + 16.5f, y + 116.5f, 1.0, 0.0, cells[i], c.Trans);
            DrawGraph(630, y + 150 + 40 * i, cells[i], c.Trans);
        }
    }
    DrawGraph(200, 30, upperHalf, c.Trans);
    ScreenFlip();
}

TEST_F(PlatformShortcuts, PicturesDrawTheSameInEveryBlendBrightnessAndSide) {
    SetDrawScreen(ScreenBack);
    const std::string sheet = WriteSheet();
    int cells[2] = {-1, -1};
    ASSERT_EQ(LoadDivGraph(sheet.c_str(), 2, 2, 1, 32, 32, cells), 0);
    int halves[4] = {-1, -1, -1, -1};
    ASSERT_EQ(LoadDivGraph(sheet.c_str(), 4, 2, 2, 32, 16, halves), 0);
    for (const DrawCase& c : Cases) {
        PlatformUseDrawShortcuts(0);
        DrawScene(c, cells, halves[1]);
        const std::vector<uint32_t> plain = Screen();
        PlatformUseDrawShortcuts(1);
        // Copies are made after a few frames at one brightness: the frames before and after.
        for (int frame = 0; frame < 5; ++frame) {
            DrawScene(c, cells, halves[1]);
            const std::vector<uint32_t> now = Screen();
            ASSERT_TRUE(now == plain) << c.Name << ", frame " << frame << ": " << FirstDifference(plain, now);
        }
    }
}

// An opaque picture is kept in the screen's own format: it draws as the same picture with an
// alpha channel does, in every blend, brightness and side.
TEST_F(PlatformShortcuts, OpaquePictureDrawsLikeOneWithAlpha) {
    SetDrawScreen(ScreenBack);
    int cells[2] = {-1, -1};
    ASSERT_EQ(LoadDivGraph(WriteSheet().c_str(), 2, 2, 1, 32, 32, cells), 0);
    const int opaque = LoadGraph(WriteOpaqueSheet().c_str());
    ASSERT_NE(opaque, -1);
    const int withAlpha[2] = {cells[0], cells[0]}, without[2] = {opaque, opaque};
    for (const DrawCase& c : Cases)
        for (int way = 0; way < 2; ++way) {
            PlatformUseDrawShortcuts(way);
            DrawScene(c, withAlpha, cells[0]);
            const std::vector<uint32_t> expected = Screen();
            DrawScene(c, without, opaque);
            const std::vector<uint32_t> now = Screen();
            ASSERT_TRUE(now == expected)
                << c.Name << ", way " << way << ": " << FirstDifference(expected, now);
        }
}

// The window shows the back screen exactly as it was drawn, whatever format the screens are in.
TEST_F(PlatformShortcuts, PresentedPictureIsTheBackScreen) {
    SetDrawScreen(ScreenBack);
    int cells[2] = {-1, -1};
    ASSERT_EQ(LoadDivGraph(WriteSheet().c_str(), 2, 2, 1, 32, 32, cells), 0);
    const int opaque = LoadGraph(WriteOpaqueSheet().c_str());
    const int mixed[2] = {opaque, cells[1]};
    for (const DrawCase& c : Cases) {
        DrawScene(c, mixed, cells[1]);
        SetDrawBlendMode(BlendAdd, 90);
        DrawBox(100, 200, 400, 300, GetColor(40, 200, 250), 1);
        SetDrawBlendMode(BlendNone, 255);
        const std::vector<uint32_t> drawn = Screen();
        ScreenFlip();
        const std::vector<uint32_t> shown = Shown();
        ASSERT_TRUE(shown == drawn) << c.Name << ": " << FirstDifference(drawn, shown);
    }
}

TEST_F(PlatformShortcuts, ClearLeftOutOnlyWhereTheWholeScreenIsPaintedOver) {
    SetDrawScreen(ScreenBack);
    DrawBox(0, 0, 640, 480, GetColor(200, 10, 10), 1);
    ScreenFlip();
    // A box short of the screen by a pixel leaves the rest cleared.
    ClearDrawScreen();
    DrawBox(0, 0, 639, 480, GetColor(0, 0, 255), 1);
    EXPECT_EQ(PlatformGetPixel(639, 10), 0u);
    EXPECT_EQ(PlatformGetPixel(0, 10), 0x0000FFu);
    // A see-through box over the whole screen shows the clear through it.
    ClearDrawScreen();
    SetDrawBlendMode(BlendAlpha, 128);
    DrawBox(0, 0, 640, 480, GetColor(0, 0, 255), 1);
    SetDrawBlendMode(BlendNone, 255);
    EXPECT_EQ(PlatformGetPixel(5, 5) & 0xFFFF00u, 0u);
    // A draw area short of the screen keeps the clear outside it.
    DrawBox(0, 0, 640, 480, GetColor(200, 10, 10), 1);
    ClearDrawScreen();
    SetDrawArea(0, 0, 320, 480);
    DrawBox(0, 0, 640, 480, GetColor(0, 255, 0), 1);
    SetDrawArea(0, 0, 640, 480);
    EXPECT_EQ(PlatformGetPixel(400, 10), 0u);
    EXPECT_EQ(PlatformGetPixel(10, 10), 0x00FF00u);
}

// The real game on its dimmed sample stage and on the first: the same frames twice from the same
// start, drawn the plain way and the cheap way.
TEST_F(PlatformShortcuts, SampleStagesDrawTheSameFramesBothWays) {
    for (int stage : {2, 1}) {
        std::vector<std::vector<uint32_t>> runs[2];
        for (int way = 0; way < 2; ++way) {
            StartGameIn(ORV_GAME_DIR);
            PlatformUseDrawShortcuts(way);
            SRand(7);
            ASSERT_EQ(EnterStageDirectly(stage, 0), 0);
            HoldKeys({});
            for (int frame = 0; frame < 150; ++frame) {
                // Walking left from frame 100 on shows the player and the sheets mirrored.
                if (frame == 100) HoldKeys({RawKeyLeft});
                ASSERT_EQ(RunFrames(1), 1);
                if (frame % 10 == 9) runs[way].push_back(Screen());
            }
            ReleaseKeys();
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        for (size_t i = 0; i < runs[0].size(); ++i)
            ASSERT_TRUE(runs[0][i] == runs[1][i])
                << "stage " << stage << ", shot " << i << ": " << FirstDifference(runs[0][i], runs[1][i]);
    }
}

} // namespace
