// Colours, the blend and brightness state, and the plain shapes: boxes, circles, lines, pixels.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::DrawState;
using platform::Renderer;

// Each channel is scaled by the brightness with integer division: red 200 at BrightR 128 gives
// 200*128/255 = 100. Alpha is 255 without blending, otherwise BlendParam.
void platform::ApplyShapeState(unsigned int color) {
    int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    r = r * DrawState.BrightR / 255;
    g = g * DrawState.BrightG / 255;
    b = b * DrawState.BrightB / 255;
    int a = DrawState.BlendMode == BlendNone ? 255 : DrawState.BlendParam;
    // When the renderer refuses the current mode (subtractive needs a custom one), the shape falls
    // back to plain alpha blending.
    if (SDL_SetRenderDrawBlendMode(Renderer, CurrentBlendMode(false)) != 0)
        SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(Renderer, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                           static_cast<Uint8>(a));
}

// Out-of-range values are clamped rather than wrapped: GetColor(300, -5, 128) gives 0xFF0080.
unsigned int GetColor(int red, int green, int blue) {
    return (static_cast<unsigned>(std::clamp(red, 0, 255)) << 16) |
           (static_cast<unsigned>(std::clamp(green, 0, 255)) << 8) |
           static_cast<unsigned>(std::clamp(blue, 0, 255));
}

void GetColor2(unsigned int color, int* red, int* green, int* blue) {
    if (red) *red = (color >> 16) & 0xFF;
    if (green) *green = (color >> 8) & 0xFF;
    if (blue) *blue = color & 0xFF;
}

// An unknown mode becomes BlendNone and returns -1, but its param is still clamped and stored.
int SetDrawBlendMode(int mode, int param) {
    bool known = mode == BlendNone || mode == BlendAlpha || mode == BlendAdd || mode == BlendSub;
    DrawState.BlendMode = known ? mode : BlendNone;
    DrawState.BlendParam = std::clamp(param, 0, 255);
    return known ? 0 : -1;
}

int SetDrawBright(int red, int green, int blue) {
    DrawState.BrightR = std::clamp(red, 0, 255);
    DrawState.BrightG = std::clamp(green, 0, 255);
    DrawState.BrightB = std::clamp(blue, 0, 255);
    return 0;
}

// The corners may come in either order. The right and bottom are exclusive, so (10,10,20,15) fills
// x 10..19 and y 10..14, and a zero width or height draws nothing.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    // This must come before BeginDraw. An opaque filled box over the whole screen makes a clear
    // still pending on it unnecessary.
    if (fillFlag && DrawState.BlendMode == BlendNone &&
        platform::CoversDrawScreen(SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y),
                                             static_cast<float>(r.w), static_cast<float>(r.h)}))
        platform::DrawingCoversScreen();
    if (!platform::BeginDraw()) return 0;
    platform::ApplyShapeState(color);
    if (fillFlag)
        SDL_RenderFillRect(Renderer, &r);
    else
        SDL_RenderDrawRect(Renderer, &r);
    platform::EndDraw();
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned int color, int fillFlag) {
    // A negative or huge radius draws nothing, which also bounds the 2r+1 spans reserved below.
    if (r < 0 || r > 100000) return 0;
    if (!platform::BeginDraw()) return 0;
    platform::ApplyShapeState(color);
    if (fillFlag) {
        // One span per row, so blended circles cover each pixel once.
        std::vector<SDL_Rect> rows;
        rows.reserve(2 * r + 1);
        for (int dy = -r; dy <= r; dy++) {
            // The half-width is truncated: for r=2 and dy=1, sqrt(3) gives 1, so the span is 3
            // pixels wide.
            int half = static_cast<int>(std::sqrt(static_cast<double>(r) * r - static_cast<double>(dy) * dy));
            rows.push_back(SDL_Rect{x - half, y + dy, 2 * half + 1, 1});
        }
        SDL_RenderFillRects(Renderer, rows.data(), static_cast<int>(rows.size()));
    } else {
        // Midpoint circle; the eight mirrored points of each step, without repeats at the seams.
        std::vector<SDL_Point> pts;
        // err is the midpoint decision value. py steps every round, and px steps inward once err
        // is no longer negative.
        int px = r, py = 0, err = 1 - r;
        while (px >= py) {
            const SDL_Point eight[8] = {{x + px, y + py}, {x - px, y + py}, {x + px, y - py},
                                        {x - px, y - py}, {x + py, y + px}, {x - py, y + px},
                                        {x + py, y - px}, {x - py, y - px}};
            // Only the last (up to 8) points are searched, since repeats fall within one step's
            // eight, where py is 0 or px equals py.
            for (const SDL_Point& p : eight)
                if (std::none_of(pts.end() - std::min<long>(pts.size(), 8), pts.end(),
                                 [&](const SDL_Point& q) { return q.x == p.x && q.y == p.y; }))
                    pts.push_back(p);
            py++;
            if (err < 0)
                err += 2 * py + 1;
            else {
                px--;
                err += 2 * (py - px) + 1;
            }
        }
        SDL_RenderDrawPoints(Renderer, pts.data(), static_cast<int>(pts.size()));
    }
    platform::EndDraw();
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness) {
    if (!platform::BeginDraw()) return 0;
    platform::ApplyShapeState(color);
    if (thickness <= 1) {
        SDL_RenderDrawLine(Renderer, x1, y1, x2, y2);
    } else {
        // A thick line is a quad around the centre line.
        double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
        // A thick line of zero length draws nothing.
        if (len > 0) {
            float nx = static_cast<float>(-dy / len * thickness / 2),
                  ny = static_cast<float>(dx / len * thickness / 2);
            Uint8 r, g, b, a;
            // The colour is read back from the renderer so the quad carries the brightness and
            // alpha that ApplyShapeState set.
            SDL_GetRenderDrawColor(Renderer, &r, &g, &b, &a);
            SDL_Color c{r, g, b, a};
            SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, c, {0, 0}},
                               {{x2 + nx, y2 + ny}, c, {0, 0}},
                               {{x2 - nx, y2 - ny}, c, {0, 0}},
                               {{x1 - nx, y1 - ny}, c, {0, 0}}};
            // Two triangles, 0-1-2 and 0-2-3, cover the quad.
            const int index[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(Renderer, nullptr, v, 4, index, 6);
        }
    }
    platform::EndDraw();
    return 0;
}

int DrawPixel(int x, int y, unsigned int color) {
    if (!platform::BeginDraw()) return 0;
    platform::ApplyShapeState(color);
    SDL_RenderDrawPoint(Renderer, x, y);
    platform::EndDraw();
    return 0;
}
