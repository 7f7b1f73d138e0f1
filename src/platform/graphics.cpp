// Picture handles and the calls that draw them. A handle names a texture and a source rectangle;
// the cells of a divided sheet share one texture. Loading the same file again (the game reloads
// every sheet after a screen-mode switch) shares the texture that is already there.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <SDL_image.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int GraphHandleBase = 0x01000000;

struct TextureResource {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
    TextureResource() = default;
    TextureResource(const TextureResource&) = delete;
    TextureResource& operator=(const TextureResource&) = delete;
    ~TextureResource() {
        if (Texture && platform::Renderer) SDL_DestroyTexture(Texture);
    }
};

struct ImageEntry {
    std::shared_ptr<TextureResource> Resource;
    SDL_Rect Source{};
};

std::vector<ImageEntry> Images;
std::map<std::string, std::weak_ptr<TextureResource>> LoadedFiles;

ImageEntry* FindImage(int handle) {
    long i = static_cast<long>(handle) - GraphHandleBase;
    if (i < 0 || i >= static_cast<long>(Images.size())) return nullptr;
    ImageEntry& e = Images[i];
    return e.Resource ? &e : nullptr;
}

int AddImage(std::shared_ptr<TextureResource> res, SDL_Rect src) {
    Images.push_back(ImageEntry{std::move(res), src});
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
    SDL_Surface* raw = IMG_Load(file.c_str());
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
    res->Texture = SDL_CreateTextureFromSurface(platform::Renderer, s);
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

// The common end of every picture draw: a textured copy with rotation and flips.
int CopyImage(const ImageEntry& img, const SDL_Rect& src, const SDL_FRect& dst, double angleRad, bool flipX,
              bool flipY, int transFlag) {
    if (!platform::BeginDraw()) return 0;
    SDL_Texture* t = img.Resource->Texture;
    platform::ApplyTextureState(t, transFlag != 0);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    double deg = angleRad * 180.0 / M_PI;
    if (deg == 0.0 && flip == 0)
        SDL_RenderCopyF(platform::Renderer, t, &src, &dst);
    else
        SDL_RenderCopyExF(platform::Renderer, t, &src, &dst, deg, nullptr,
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

} // namespace

void platform::GraphicsShutdown() {
    Images.clear();
    LoadedFiles.clear();
}

SDL_BlendMode platform::CurrentBlendMode(bool transparent) {
    switch (DrawState.BlendMode) {
    case DX_BLENDMODE_ALPHA: return SDL_BLENDMODE_BLEND;
    case DX_BLENDMODE_ADD: return SDL_BLENDMODE_ADD;
    case DX_BLENDMODE_SUB:
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    default: return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    }
}

void platform::ApplyTextureState(SDL_Texture* t, bool transparent) {
    // Alpha blending of a picture always keeps its see-through parts: SDL cannot blend a texture
    // while ignoring its alpha channel, and the game never asks for it.
    if (SDL_SetTextureBlendMode(t, CurrentBlendMode(transparent)) != 0)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND); // a renderer without subtraction
    SDL_SetTextureColorMod(t, DrawState.BrightR, DrawState.BrightG, DrawState.BrightB);
    SDL_SetTextureAlphaMod(t, DrawState.BlendMode == DX_BLENDMODE_NOBLEND ? 255 : DrawState.BlendParam);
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
    if (!platform::BeginDraw()) return 0;
    const TextureResource& res = *img->Resource;
    platform::ApplyTextureState(res.Texture, transFlag != 0);
    // The vertex colour carries brightness and alpha; the texture's own modulation stays neutral
    // so they are not applied twice.
    const platform::DrawStateRecord& ds = platform::DrawState;
    SDL_SetTextureColorMod(res.Texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(res.Texture, 255);
    SDL_Color c{static_cast<Uint8>(ds.BrightR), static_cast<Uint8>(ds.BrightG),
                static_cast<Uint8>(ds.BrightB),
                static_cast<Uint8>(ds.BlendMode == DX_BLENDMODE_NOBLEND ? 255 : ds.BlendParam)};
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
