// Picture handles and the calls that draw them. A handle names a texture and a source rectangle;
// the cells of a divided sheet share one texture. Loading the same file again (the game reloads
// every sheet after a screen-mode switch) shares the texture that is already there.
//
// SDL's software renderer colours and mirrors a picture by a slow pass over its pixels on every
// draw. A sheet that keeps being drawn at one brightness, or mirrored, gets a copy made once that
// way, which then draws by the plain copy and gives the same pixels.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int GraphHandleBase = 0x01000000;

constexpr Uint32 White = 0xFFFFFF;
// A brightness becomes a copy once the sheet was drawn at it in this many frames.
constexpr int FramesBeforeCopy = 3;
constexpr int VariantSlots = 4;

// The sheet coloured (and mirrored) as the software renderer would draw it.
struct Variant {
    SDL_Texture* Texture = nullptr;
    Uint32 Colour = White;
    bool Mirrored = false;
    unsigned LastUsed = 0;
};

struct TextureResource {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
    bool PartialAlpha = false; // some pixel neither see-through nor opaque
    bool AllOpaque = false;    // every pixel opaque
    Uint32 Format = SDL_PIXELFORMAT_ARGB8888;
    // One bit per pixel, row by row: the pixel is fully opaque. Tells which cells of a sheet can
    // be copied without blending.
    std::vector<uint64_t> OpaqueBits;
    int WordsPerRow = 0;
    std::array<Variant, VariantSlots> Variants{};
    // Variants asked for that have no copy yet, with the frames they were asked in.
    struct Wish {
        Uint32 Colour = White;
        bool Mirrored = false;
        int Frames = 0;
        unsigned Last = 0;
    };
    std::array<Wish, VariantSlots> Wishes{};
    TextureResource() = default;
    TextureResource(const TextureResource&) = delete;
    TextureResource& operator=(const TextureResource&) = delete;
    ~TextureResource() {
        if (!platform::Renderer) return;
        if (Texture) SDL_DestroyTexture(Texture);
        for (Variant& v : Variants)
            if (v.Texture) SDL_DestroyTexture(v.Texture);
    }
};

struct ImageEntry {
    std::shared_ptr<TextureResource> Resource;
    SDL_Rect Source{};
    bool Opaque = false; // every pixel of the source rectangle fully opaque
};

bool RectOpaque(const TextureResource& res, const SDL_Rect& r) {
    if (res.OpaqueBits.empty()) return false;
    for (int y = r.y; y < r.y + r.h; y++) {
        const uint64_t* row =
            res.OpaqueBits.data() + static_cast<size_t>(y) * static_cast<size_t>(res.WordsPerRow);
        for (int x = r.x; x < r.x + r.w; x++)
            if (!((row[x / 64] >> (x % 64)) & 1u)) return false;
    }
    return true;
}

std::vector<ImageEntry> Images;
std::map<std::string, std::weak_ptr<TextureResource>> LoadedFiles;

ImageEntry* FindImage(int handle) {
    long i = static_cast<long>(handle) - GraphHandleBase;
    if (i < 0 || i >= static_cast<long>(Images.size())) return nullptr;
    ImageEntry& e = Images[i];
    return e.Resource ? &e : nullptr;
}

int AddImage(std::shared_ptr<TextureResource> res, SDL_Rect src) {
    const bool opaque = RectOpaque(*res, src);
    Images.push_back(ImageEntry{std::move(res), src, opaque});
    return GraphHandleBase + static_cast<int>(Images.size()) - 1;
}

// Pictures that have no alpha channel of their own get one: the transparent colour becomes
// see-through, everything else opaque. The colour values stay, so an opaque draw shows them.
void KeyTransparentColour(SDL_Surface* s) {
    const Uint32 key = (static_cast<Uint32>(platform::DrawState.TransR) << 16) |
                       (static_cast<Uint32>(platform::DrawState.TransG) << 8) |
                       static_cast<Uint32>(platform::DrawState.TransB);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++) {
            Uint32 rgb = row[x] & 0xFFFFFF;
            row[x] = rgb == key ? rgb : (rgb | 0xFF000000u);
        }
    }
    SDL_UnlockSurface(s);
}

void ClassifyAlpha(SDL_Surface* s, TextureResource& res) {
    res.WordsPerRow = (s->w + 63) / 64;
    res.OpaqueBits.assign(static_cast<size_t>(res.WordsPerRow) * static_cast<size_t>(s->h), 0);
    res.AllOpaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        uint64_t* bits =
            res.OpaqueBits.data() + static_cast<size_t>(y) * static_cast<size_t>(res.WordsPerRow);
        for (int x = 0; x < s->w; x++) {
            const Uint32 a = row[x] >> 24;
            if (a == 255) bits[x / 64] |= uint64_t{1} << (x % 64);
            if (a != 0 && a != 255) res.PartialAlpha = true;
            if (a != 255) res.AllOpaque = false;
        }
    }
    SDL_UnlockSurface(s);
}

std::shared_ptr<TextureResource> LoadTexture(const char* path) {
    if (!platform::IsStarted() || !path || !*path) return nullptr;
    std::string file = platform::ResolvePath(path);
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const platform::DrawStateRecord& ds = platform::DrawState;
    std::string key = file + '|' + std::to_string(st.st_mtime) + '|' + std::to_string(st.st_size) + '|' +
                      std::to_string((ds.TransR << 16) | (ds.TransG << 8) | ds.TransB);
    auto it = LoadedFiles.find(key);
    if (it != LoadedFiles.end()) {
        if (auto res = it->second.lock()) return res;
    }
    SDL_Surface* raw = platform::DecodePicture(file, static_cast<long long>(st.st_size));
    if (!raw) return nullptr;
    bool ownAlpha = SDL_ISPIXELFORMAT_ALPHA(raw->format->format) || SDL_HasColorKey(raw) ||
                    (raw->format->palette && raw->format->palette->ncolors > 0 && [&] {
                        for (int i = 0; i < raw->format->palette->ncolors; i++)
                            if (raw->format->palette->colors[i].a != 255) return true;
                        return false;
                    }());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    if (!ownAlpha) KeyTransparentColour(s);
    auto res = std::make_shared<TextureResource>();
    ClassifyAlpha(s, *res);
    // A picture with no see-through pixel is kept in the screen's own format: copied opaquely,
    // it is then a copy of rows, and the alpha channel would be read by nothing. That format is
    // a 32-bit one whose colours lie where ours do, so the pixels go in as they are.
    const Uint32 screen = platform::ScreenPixelFormat();
    const bool sameLayout = SDL_BYTESPERPIXEL(screen) == 4 && SDL_PIXELORDER(screen) == SDL_PACKEDORDER_XRGB;
    if (res->AllOpaque && screen != SDL_PIXELFORMAT_ARGB8888 && sameLayout) {
        res->Texture = SDL_CreateTexture(platform::Renderer, screen, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (res->Texture && SDL_UpdateTexture(res->Texture, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(res->Texture);
            res->Texture = nullptr;
        }
    }
    if (!res->Texture) res->Texture = SDL_CreateTextureFromSurface(platform::Renderer, s);
    Uint32 made = 0;
    res->Format = SDL_PIXELFORMAT_ARGB8888;
    if (res->Texture && SDL_QueryTexture(res->Texture, &made, nullptr, nullptr, nullptr) == 0)
        res->Format = made;
    res->Width = s->w;
    res->Height = s->h;
    SDL_FreeSurface(s);
    if (!res->Texture) return nullptr;
    SDL_SetTextureBlendMode(res->Texture, SDL_BLENDMODE_BLEND);
    // Forget files whose textures are gone, so the table does not grow without end.
    for (auto i = LoadedFiles.begin(); i != LoadedFiles.end();)
        i = i->second.expired() ? LoadedFiles.erase(i) : ++i;
    LoadedFiles[key] = res;
    return res;
}

Uint32 BrightColour() {
    const platform::DrawStateRecord& ds = platform::DrawState;
    return (static_cast<Uint32>(ds.BrightR) << 16) | (static_cast<Uint32>(ds.BrightG) << 8) |
           static_cast<Uint32>(ds.BrightB);
}

int AlphaMod() {
    const platform::DrawStateRecord& ds = platform::DrawState;
    return ds.BlendMode == BlendNone ? 255 : ds.BlendParam;
}

// The blend the draw ends with: an opaque picture blended fully is a plain copy.
SDL_BlendMode DrawBlend(const ImageEntry& img, bool transparent) {
    SDL_BlendMode mode = platform::CurrentBlendMode(transparent);
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD &&
        platform::SoftwareRenderer())
        mode = SDL_BLENDMODE_BLEND; // the software renderer's stand-in for subtraction
    if (mode == SDL_BLENDMODE_BLEND && img.Opaque && AlphaMod() == 255 && platform::ShortcutsOn())
        mode = SDL_BLENDMODE_NONE;
    return mode;
}

// The software renderer's colouring of a sheet made once: the sheet copied through the colour
// modulation onto a screen of its own, its rows turned for a mirrored one.
SDL_Texture* MakeVariant(TextureResource& res, Uint32 colour, bool mirrored) {
    SDL_Texture* v =
        SDL_CreateTexture(platform::Renderer, res.Format, SDL_TEXTUREACCESS_TARGET, res.Width, res.Height);
    if (!v) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(platform::Renderer);
    bool ok = SDL_SetRenderTarget(platform::Renderer, v) == 0;
    SDL_SetTextureBlendMode(res.Texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(res.Texture, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    SDL_SetTextureAlphaMod(res.Texture, 255);
    ok = ok && SDL_RenderCopy(platform::Renderer, res.Texture, nullptr, nullptr) == 0;
    if (ok && mirrored) {
        std::vector<Uint32> pixels(static_cast<size_t>(res.Width) * static_cast<size_t>(res.Height));
        ok = SDL_RenderReadPixels(platform::Renderer, nullptr, res.Format, pixels.data(), res.Width * 4) == 0;
        for (int y = 0; ok && y < res.Height; y++) {
            Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(res.Width);
            std::reverse(row, row + res.Width);
        }
        ok = ok && SDL_UpdateTexture(v, nullptr, pixels.data(), res.Width * 4) == 0;
    }
    SDL_SetRenderTarget(platform::Renderer, before);
    platform::ForgetRenderState();
    if (!ok) {
        SDL_DestroyTexture(v);
        return nullptr;
    }
    return v;
}

// The copy of the sheet in that colour and side, once it has been asked for in enough frames.
SDL_Texture* FindVariant(TextureResource& res, Uint32 colour, bool mirrored) {
    const unsigned now = platform::PresentSerial();
    for (Variant& v : res.Variants)
        if (v.Texture && v.Colour == colour && v.Mirrored == mirrored) {
            v.LastUsed = now;
            return v.Texture;
        }
    TextureResource::Wish* wish = nullptr;
    for (TextureResource::Wish& w : res.Wishes)
        if (w.Frames > 0 && w.Colour == colour && w.Mirrored == mirrored) wish = &w;
    if (!wish) {
        wish = &res.Wishes[0];
        for (TextureResource::Wish& w : res.Wishes)
            if (w.Frames == 0 || w.Last < wish->Last) wish = &w;
        *wish = TextureResource::Wish{colour, mirrored, 1, now};
        return nullptr;
    }
    if (wish->Last != now) {
        wish->Last = now;
        ++wish->Frames;
    }
    if (wish->Frames < FramesBeforeCopy) return nullptr;
    wish->Frames = 0;
    Variant* slot = &res.Variants[0];
    for (Variant& v : res.Variants) {
        if (!v.Texture) {
            slot = &v;
            break;
        }
        if (v.LastUsed < slot->LastUsed) slot = &v;
    }
    SDL_Texture* made = MakeVariant(res, colour, mirrored);
    if (!made) return nullptr;
    if (slot->Texture) SDL_DestroyTexture(slot->Texture);
    *slot = Variant{made, colour, mirrored, now};
    return made;
}

// The common end of every picture draw: a textured copy with rotation and flips.
int CopyImage(const ImageEntry& img, const SDL_Rect& src, const SDL_FRect& dst, double angleRad, bool flipX,
              bool flipY, int transFlag) {
    if (!platform::IsStarted()) return 0;
    TextureResource& res = *img.Resource;
    const bool transparent = transFlag != 0;
    const SDL_BlendMode mode = DrawBlend(img, transparent);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    double deg = angleRad * 180.0 / M_PI;
    SDL_Texture* t = res.Texture;
    SDL_Rect from = src;
    bool coloured = false;
    if (platform::ShortcutsOn() && platform::SoftwareRenderer() && deg == 0.0 && !flipY &&
        dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h)) {
        const Uint32 colour = BrightColour();
        // Blending a half-transparent pixel after the colouring rounds differently from blending a
        // coloured copy; such sheets keep the slow way unless another step evens it out. A mirror
        // without blending goes through the software renderer's own masking: not a plain copy.
        const bool colourable =
            colour == White || !(res.PartialAlpha && mode == SDL_BLENDMODE_BLEND && AlphaMod() == 255);
        const bool mirrorable = !flipX || mode != SDL_BLENDMODE_NONE;
        if ((colour != White || flipX) && colourable && mirrorable) {
            if (SDL_Texture* v = FindVariant(res, colour, flipX)) {
                t = v;
                coloured = true;
                if (flipX) from.x = res.Width - src.x - src.w;
                flip = 0;
            }
        }
    }
    if (mode == SDL_BLENDMODE_NONE && deg == 0.0 && flip == 0 && platform::CoversDrawScreen(dst))
        platform::DrawingCoversScreen();
    if (!platform::BeginDraw()) return 0;
    platform::ApplyTextureState(t, mode, coloured);
    if (deg == 0.0 && flip == 0)
        SDL_RenderCopyF(platform::Renderer, t, &from, &dst);
    else
        SDL_RenderCopyExF(platform::Renderer, t, &from, &dst, deg, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    platform::EndDraw();
    return 0;
}

int DrawRotated(float x, float y, double scale, double angle, int handle, int transFlag, bool flipX,
                bool flipY) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    float w = static_cast<float>(img->Source.w * scale), h = static_cast<float>(img->Source.h * scale);
    SDL_FRect dst{x - w / 2, y - h / 2, w, h};
    return CopyImage(*img, img->Source, dst, angle, flipX, flipY, transFlag);
}

// The software renderer fills a textured triangle in 32-bit arithmetic, on corners at twice the
// pixel's resolution: their distances, the triangle's doubled area, and that area times a texel
// coordinate must fit in it, or it reads outside the picture. A quad that does not fit is not drawn
// there; a sprite on the screen is far inside these bounds.
bool TrianglesFit(const SDL_Vertex* v, const int* index, int indices, int textureW, int textureH) {
    constexpr long long Limit = 1LL << 31;
    constexpr float CornerReach = 8192;
    for (int i = 0; i + 2 < indices; i += 3) {
        long long x[3], y[3], texel = 0;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& c = v[index[i + k]];
            if (!(std::fabs(c.position.x) <= CornerReach && std::fabs(c.position.y) <= CornerReach))
                return false;
            x[k] = 2 * static_cast<long long>(c.position.x);
            y[k] = 2 * static_cast<long long>(c.position.y);
            texel = std::max({texel, static_cast<long long>(c.tex_coord.x * textureW),
                              static_cast<long long>(c.tex_coord.y * textureH)});
        }
        const long long area = std::llabs((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]));
        if (area * (texel + 1) >= Limit) return false;
    }
    return true;
}

} // namespace

void platform::GraphicsShutdown() {
    Images.clear();
    LoadedFiles.clear();
}

SDL_BlendMode platform::CurrentBlendMode(bool transparent) {
    switch (DrawState.BlendMode) {
    case BlendAlpha: return SDL_BLENDMODE_BLEND;
    case BlendAdd: return SDL_BLENDMODE_ADD;
    case BlendSub:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    default: return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    }
}

void platform::ApplyTextureState(SDL_Texture* t, bool transparent) {
    ApplyTextureState(t, CurrentBlendMode(transparent), false);
}

void platform::ApplyTextureState(SDL_Texture* t, SDL_BlendMode mode, bool coloured) {
    // Alpha blending of a picture always keeps its see-through parts: SDL cannot blend a texture
    // while ignoring its alpha channel, and the game never asks for it.
    if (SDL_SetTextureBlendMode(t, mode) != 0)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND); // a renderer without subtraction
    if (coloured)
        SDL_SetTextureColorMod(t, 255, 255, 255);
    else
        SDL_SetTextureColorMod(t, DrawState.BrightR, DrawState.BrightG, DrawState.BrightB);
    SDL_SetTextureAlphaMod(t, DrawState.BlendMode == BlendNone ? 255 : DrawState.BlendParam);
}

int SetTransColor(int red, int green, int blue) {
    platform::DrawState.TransR = std::clamp(red, 0, 255);
    platform::DrawState.TransG = std::clamp(green, 0, 255);
    platform::DrawState.TransB = std::clamp(blue, 0, 255);
    return 0;
}

int LoadGraph(const char* path) {
    auto res = LoadTexture(path);
    if (!res) return -1;
    SDL_Rect all{0, 0, res->Width, res->Height};
    return AddImage(std::move(res), all);
}

int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize, int* handles) {
    if (!handles || allNum <= 0) return -1;
    for (int i = 0; i < allNum; i++) handles[i] = -1;
    if (xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0) return -1;
    auto res = LoadTexture(path);
    if (!res) return -1;
    // Cells are numbered row by row; a cell that does not lie wholly inside the picture stays -1.
    for (int i = 0; i < allNum; i++) {
        long x = static_cast<long>(i % xNum) * xSize, y = static_cast<long>(i / xNum) * ySize;
        if (x + xSize > res->Width || y + ySize > res->Height) continue;
        handles[i] = AddImage(res, SDL_Rect{static_cast<int>(x), static_cast<int>(y), xSize, ySize});
    }
    return 0;
}

int DeleteGraph(int handle) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    img->Resource.reset();
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    ImageEntry* img = FindImage(handle);
    if (width) *width = img ? img->Source.w : 0;
    if (height) *height = img ? img->Source.h : 0;
    return img ? 0 : -1;
}

int DrawGraph(int x, int y, int handle, int transFlag) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(img->Source.w),
                  static_cast<float>(img->Source.h)};
    return CopyImage(*img, img->Source, dst, 0, false, false, transFlag);
}

int DrawTurnGraph(int x, int y, int handle, int transFlag) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(img->Source.w),
                  static_cast<float>(img->Source.h)};
    return CopyImage(*img, img->Source, dst, 0, true, false, transFlag);
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int transFlag) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    bool flipX = x2 < x1, flipY = y2 < y1;
    if (flipX) std::swap(x1, x2);
    if (flipY) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    SDL_FRect dst{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                  static_cast<float>(y2 - y1)};
    return CopyImage(*img, img->Source, dst, 0, flipX, flipY, transFlag);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transFlag, int turnFlag) {
    return DrawRotated(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, transFlag,
                       turnFlag != 0, false);
}

int DrawRotaGraphFlip(int x, int y, double scale, double angle, int handle, int transFlag, int turnX,
                      int turnY) {
    return DrawRotated(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, transFlag,
                       turnX != 0, turnY != 0);
}

int DrawRotaGraphF(float x, float y, double scale, double angle, int handle, int transFlag, int turnFlag) {
    return DrawRotated(x, y, scale, angle, handle, transFlag, turnFlag != 0, false);
}

int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transFlag) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    const TextureResource& res = *img->Resource;
    // The vertex colour carries brightness and alpha; the texture's own modulation stays neutral
    // so they are not applied twice.
    const platform::DrawStateRecord& ds = platform::DrawState;
    SDL_Color c{static_cast<Uint8>(ds.BrightR), static_cast<Uint8>(ds.BrightG),
                static_cast<Uint8>(ds.BrightB),
                static_cast<Uint8>(ds.BlendMode == BlendNone ? 255 : ds.BlendParam)};
    float u0 = static_cast<float>(img->Source.x) / res.Width,
          v0 = static_cast<float>(img->Source.y) / res.Height;
    float u1 = static_cast<float>(img->Source.x + img->Source.w) / res.Width;
    float v1 = static_cast<float>(img->Source.y + img->Source.h) / res.Height;
    SDL_Vertex v[4] = {
        {{static_cast<float>(x1), static_cast<float>(y1)}, c, {u0, v0}},
        {{static_cast<float>(x2), static_cast<float>(y2)}, c, {u1, v0}},
        {{static_cast<float>(x3), static_cast<float>(y3)}, c, {u1, v1}},
        {{static_cast<float>(x4), static_cast<float>(y4)}, c, {u0, v1}},
    };
    const int index[6] = {0, 1, 2, 0, 2, 3};
    if (platform::SoftwareRenderer() && !TrianglesFit(v, index, 6, res.Width, res.Height)) return -1;
    if (!platform::BeginDraw()) return 0;
    platform::ApplyTextureState(res.Texture, transFlag != 0);
    SDL_SetTextureColorMod(res.Texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(res.Texture, 255);
    SDL_RenderGeometry(platform::Renderer, res.Texture, v, 4, index, 6);
    platform::EndDraw();
    return 0;
}

int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, int handle, int transFlag, int turnFlag) {
    ImageEntry* img = FindImage(handle);
    if (!img) return -1;
    // Keep the part inside the picture; what falls outside is not drawn.
    int left = std::max(srcX, 0), top = std::max(srcY, 0);
    int right = std::min(srcX + w, img->Source.w), bottom = std::min(srcY + h, img->Source.h);
    if (right <= left || bottom <= top) return 0;
    SDL_Rect src{img->Source.x + left, img->Source.y + top, right - left, bottom - top};
    int dx = turnFlag ? (srcX + w) - right : left - srcX;
    SDL_FRect dst{static_cast<float>(x + dx), static_cast<float>(y + top - srcY), static_cast<float>(src.w),
                  static_cast<float>(src.h)};
    return CopyImage(*img, src, dst, 0, turnFlag != 0, false, transFlag);
}
