// Compares two pictures pixel by pixel, whatever their encoding (two PNGs of the same screen may
// differ byte for byte and still show the same thing). A developer's tool for the tests.
//
//   orv-picture-diff MADE KEPT
//
// Exit 0 when they show the same pixels, 1 when they differ (with the size, or the count of pixels
// that differ, the first of them and the box around them), 2 when either cannot be read.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// RGBA, 4 bytes a pixel, rows packed; null with a message when the file cannot be read.
SDL_Surface* LoadRgba(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "orv-picture-diff: cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) std::fprintf(stderr, "orv-picture-diff: cannot convert %s: %s\n", path, SDL_GetError());
    return rgba;
}

const uint8_t* PixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

int Compare(const char* madePath, const char* keptPath, const SDL_Surface* made, const SDL_Surface* kept) {
    if (made->w != kept->w || made->h != kept->h) {
        std::printf("%s is %dx%d, %s is %dx%d\n", madePath, made->w, made->h, keptPath, kept->w, kept->h);
        return 1;
    }
    long count = 0;
    int firstX = -1, firstY = -1, left = made->w, top = made->h, right = -1, bottom = -1;
    for (int y = 0; y < made->h; ++y) {
        for (int x = 0; x < made->w; ++x) {
            if (std::memcmp(PixelAt(made, x, y), PixelAt(kept, x, y), 4) == 0) continue;
            if (count++ == 0) firstX = x, firstY = y;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (count == 0) {
        std::printf("%s and %s show the same %dx%d pixels\n", madePath, keptPath, made->w, made->h);
        return 0;
    }
    const uint8_t* m = PixelAt(made, firstX, firstY);
    const uint8_t* k = PixelAt(kept, firstX, firstY);
    std::printf("%s and %s differ in %ld of %d pixels, within x %d..%d, y %d..%d; the first at (%d, %d) is "
                "%02x%02x%02x%02x in %s, %02x%02x%02x%02x in %s\n",
                madePath, keptPath, count, made->w * made->h, left, right, top, bottom, firstX, firstY, m[0],
                m[1], m[2], m[3], madePath, k[0], k[1], k[2], k[3], keptPath);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orv-picture-diff MADE KEPT\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_Surface* made = LoadRgba(argv[1]);
    SDL_Surface* kept = LoadRgba(argv[2]);
    int rc = 2;
    if (made && kept) rc = Compare(argv[1], argv[2], made, kept);
    SDL_FreeSurface(made);
    SDL_FreeSurface(kept);
    IMG_Quit();
    return rc;
}
