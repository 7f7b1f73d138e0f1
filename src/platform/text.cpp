// Font handles and string drawing over SDL_ttf, with fontconfig choosing the file for a face name.
// Strings are rendered once in white and tinted at draw time; the rendered textures are kept in a
// bounded cache, because the status display draws the same texts every frame.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Handles given to callers are this base plus an index into Text.Handles; FindFont and
// DeleteFontToHandle subtract it back, so a value below the base or past the vector's end is
// rejected.
constexpr int FontHandleBase = 0x02000000;
constexpr const char* FallbackFace = "IPAGothic";
constexpr const char* FallbackFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Thickness runs 0..9 as the game's font settings give it (6 when not given); the heavier ones
// are drawn bold.
constexpr int BoldThickness = 7;
// The cache is trimmed while either limit is passed: more than 1024 textures, or more than 16 Mi
// pixels summed as width times height over all entries.
constexpr size_t TextCacheEntries = 1024;
constexpr long TextCachePixels = 16L * 1024 * 1024;

// One face opened at one size and boldness, shared by every handle that asked for the same
// combination; the destructor closes both TTF fonts, so they stay open until the last shared_ptr
// goes.
struct FontResource {
    TTF_Font* Font = nullptr;
    TTF_Font* Outline = nullptr; // the same face with a one-pixel outline, opened when first needed
    std::string File;
    long Index = 0;
    int Size = 16;
    bool Bold = false;
    // Cache keys use Serial, which NextSerial makes different for each opened resource, so
    // textures of a closed font are never found for a later one.
    unsigned Serial = 0;
    FontResource() = default;
    FontResource(const FontResource&) = delete;
    FontResource& operator=(const FontResource&) = delete;
    ~FontResource() {
        if (Font) TTF_CloseFont(Font);
        if (Outline) TTF_CloseFont(Outline);
    }
};

struct CachedText {
    SDL_Texture* Texture = nullptr;
    int Width = 0, Height = 0;
};

struct TextRecord {
    std::vector<std::shared_ptr<FontResource>> Handles;
    // Holding weak_ptr keeps the map from pinning fonts open; an entry whose font was released
    // fails lock and is overwritten by a fresh open.
    std::map<std::string, std::weak_ptr<FontResource>> Open; // by file, index, size, bold
    // Misses are stored too, as an empty pair, so fontconfig is asked once per name.
    std::map<std::string, std::pair<std::string, long>> FaceFiles;
    std::shared_ptr<FontResource> Default;
    int DefaultSize = 16;
    unsigned NextSerial = 1;
    bool FontconfigReady = false;
    // The front of Lru is the most recently used text; Cache maps each key to its list node, and
    // list iterators stay valid across splice and other erasures.
    std::list<std::pair<std::string, CachedText>> Lru;
    std::unordered_map<std::string, std::list<std::pair<std::string, CachedText>>::iterator> Cache;
    long CachedPixels = 0;
};

TextRecord Text;

// Face names compare without regard to ASCII case and blanks, as fontconfig's own matching does.
bool SameName(const char* a, const char* b) {
    // Only spaces are dropped and only A to Z lowered, so "IPA Gothic" and "ipagothic" fold to the
    // same string.
    auto fold = [](const char* s) {
        std::string out;
        for (; *s; s++)
            if (*s != ' ') out += (*s >= 'A' && *s <= 'Z') ? static_cast<char>(*s - 'A' + 'a') : *s;
        return out;
    };
    return fold(a) == fold(b);
}

// The file fontconfig holds for exactly this face; empty when the face is not installed (then
// fontconfig would hand back some unrelated default, which is not what the game asked for).
std::pair<std::string, long> MatchFace(const std::string& face) {
    // FcInit is tried again on each call until it succeeds.
    if (!Text.FontconfigReady) Text.FontconfigReady = FcInit();
    if (!Text.FontconfigReady || face.empty()) return {};
    auto known = Text.FaceFiles.find(face);
    if (known != Text.FaceFiles.end()) return known->second;
    std::pair<std::string, long> found;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        bool same = false;
        FcChar8* family = nullptr;
        // A match counts only if one of the family names it lists equals the requested one.
        for (int i = 0; !same && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; i++)
            same = SameName(reinterpret_cast<const char*>(family), face.c_str());
        FcChar8* file = nullptr;
        int index = 0;
        if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    Text.FaceFiles[face] = found;
    return found;
}

std::shared_ptr<FontResource> OpenFont(const std::string& face, int size, bool bold) {
    if (!platform::IsStarted() || !TTF_WasInit()) return nullptr;
    // A size of zero or less becomes 16, then 1..256 is enforced; 300 opens at 256.
    size = std::clamp(size <= 0 ? 16 : size, 1, 256);
    std::pair<std::string, long> file = MatchFace(face);
    // An unknown face falls back to the fallback face by name, then to the fallback file path
    // directly.
    if (file.first.empty()) file = MatchFace(FallbackFace);
    if (file.first.empty()) file = {FallbackFile, 0};
    // For example "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf|0|16b" for the fallback at
    // size 16, bold.
    std::string key =
        file.first + '|' + std::to_string(file.second) + '|' + std::to_string(size) + (bold ? "b" : "");
    auto it = Text.Open.find(key);
    if (it != Text.Open.end())
        if (auto res = it->second.lock()) return res;
    TTF_Font* f = TTF_OpenFontIndex(file.first.c_str(), size, file.second);
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    auto res = std::make_shared<FontResource>();
    res->Font = f;
    res->File = file.first;
    res->Index = file.second;
    res->Size = size;
    res->Bold = bold;
    res->Serial = Text.NextSerial++;
    Text.Open[key] = res;
    return res;
}

FontResource* DefaultFont() {
    // The empty face makes MatchFace return nothing, so the default always goes through the
    // fallback chain; SetFontSize resets Default so the next call reopens at the new size.
    if (!Text.Default) Text.Default = OpenFont("", Text.DefaultSize, false);
    return Text.Default.get();
}

FontResource* FindFont(int handle) {
    long i = static_cast<long>(handle) - FontHandleBase;
    // A deleted handle's slot holds null, so get() yields null and drawing or measuring with it
    // returns -1.
    if (i < 0 || i >= static_cast<long>(Text.Handles.size())) return nullptr;
    return Text.Handles[i].get();
}

void DropCached(std::list<std::pair<std::string, CachedText>>::iterator it) {
    if (it->second.Texture && platform::Renderer) SDL_DestroyTexture(it->second.Texture);
    Text.CachedPixels -= static_cast<long>(it->second.Width) * it->second.Height;
    Text.Cache.erase(it->first);
    Text.Lru.erase(it);
}

const CachedText* RenderedText(FontResource& font, const char* text, bool outline) {
    // For example font serial 3, outlined, text "Score" gives "3o|Score".
    std::string key = std::to_string(font.Serial) + (outline ? "o|" : "n|") + text;
    auto hit = Text.Cache.find(key);
    if (hit != Text.Cache.end()) {
        // splice moves the hit node to the front without copying it or invalidating the iterator
        // stored in Cache.
        Text.Lru.splice(Text.Lru.begin(), Text.Lru, hit->second);
        return &hit->second->second;
    }
    TTF_Font* f = font.Font;
    if (outline) {
        if (!font.Outline) {
            // The outline font is opened on first outlined draw with the same file, size, index
            // and boldness, then given a one-pixel outline.
            font.Outline = TTF_OpenFontIndex(font.File.c_str(), font.Size, font.Index);
            if (!font.Outline) return nullptr;
            if (font.Bold) TTF_SetFontStyle(font.Outline, TTF_STYLE_BOLD);
            TTF_SetFontOutline(font.Outline, 1);
        }
        f = font.Outline;
    }
    // White glyphs let Blit tint by colour modulation, so one texture serves every colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    CachedText ct;
    ct.Texture = SDL_CreateTextureFromSurface(platform::Renderer, s);
    ct.Width = s->w;
    ct.Height = s->h;
    SDL_FreeSurface(s);
    if (!ct.Texture) return nullptr;
    Text.Lru.emplace_front(key, ct);
    Text.Cache[key] = Text.Lru.begin();
    Text.CachedPixels += static_cast<long>(ct.Width) * ct.Height;
    // Eviction takes from the back; keeping at least one entry means the texture just added
    // survives, so the pointer returned below is valid.
    while (Text.Lru.size() > 1 && (Text.Lru.size() > TextCacheEntries || Text.CachedPixels > TextCachePixels))
        DropCached(std::prev(Text.Lru.end()));
    return &Text.Lru.front().second;
}

void Blit(const CachedText& t, int x, int y, unsigned int color) {
    const platform::DrawStateRecord& ds = platform::DrawState;
    platform::ApplyTextureState(t.Texture, true);
    // Each channel of 0xRRGGBB is scaled by the brightness out of 255; colour 0xFF8000 with all
    // brightness at 128 gives mods 128, 64, 0.
    SDL_SetTextureColorMod(t.Texture, static_cast<Uint8>(((color >> 16) & 0xFF) * ds.BrightR / 255),
                           static_cast<Uint8>(((color >> 8) & 0xFF) * ds.BrightG / 255),
                           static_cast<Uint8>((color & 0xFF) * ds.BrightB / 255));
    SDL_Rect dst{x, y, t.Width, t.Height};
    SDL_RenderCopy(platform::Renderer, t.Texture, nullptr, &dst);
}

int DrawWithFont(int x, int y, const char* text, unsigned int color, FontResource* font,
                 unsigned int edgeColor) {
    if (!font || !text) return -1;
    // An empty string, or a frame where BeginDraw fails, draws nothing but still reports success.
    if (!*text || !platform::BeginDraw()) return 0;
    // An edge colour of 0 means no edge; the outline is drawn first, one pixel up and left, and
    // the body is drawn over it.
    if (edgeColor != 0) {
        if (const CachedText* edge = RenderedText(*font, text, true)) Blit(*edge, x - 1, y - 1, edgeColor);
    }
    if (const CachedText* body = RenderedText(*font, text, false)) Blit(*body, x, y, color);
    platform::EndDraw();
    return 0;
}

int WidthWithFont(const char* text, int byteLen, FontResource* font) {
    if (!font || !text) return -1;
    size_t n = std::strlen(text);
    // A negative byteLen, or one at or past the string's end, measures the whole string.
    if (byteLen >= 0 && static_cast<size_t>(byteLen) < n) {
        n = static_cast<size_t>(byteLen);
        // Do not measure half a character.
        size_t start = n;
        while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) start--;
        if (start > 0) {
            unsigned char lead = static_cast<unsigned char>(text[start - 1]);
            size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (start - 1 + len > n) n = start - 1;
        }
    }
    if (n == 0) return 0;
    std::string part(text, n);
    int w = 0, h = 0;
    // Width comes from the plain font only; an outlined draw is wider than this.
    if (TTF_SizeUTF8(font->Font, part.c_str(), &w, &h) != 0) return -1;
    return w;
}

} // namespace

void platform::TextShutdown() {
    while (!Text.Lru.empty()) DropCached(Text.Lru.begin());
    Text.Handles.clear();
    Text.Default.reset();
    Text.Open.clear();
    if (Text.FontconfigReady) {
        FcFini(); // gives back fontconfig's caches, so leak checks stay quiet
        Text.FontconfigReady = false;
        // Cached face lookups are cleared with fontconfig so the next MatchFace reinitialises and
        // queries afresh.
        Text.FaceFiles.clear();
    }
}

int CreateFontToHandle(const char* face, int size, int thickness, int) {
    // Thickness 7 and above opens bold; the fourth argument is ignored.
    bool bold = thickness >= BoldThickness;
    auto res = OpenFont(face ? face : "", size, bold);
    if (!res) return -1;
    Text.Handles.push_back(std::move(res));
    // Handles are never reused: the first is the base itself, the next base plus 1, even after
    // deletions.
    return FontHandleBase + static_cast<int>(Text.Handles.size()) - 1;
}

int DeleteFontToHandle(int handle) {
    long i = static_cast<long>(handle) - FontHandleBase;
    if (i < 0 || i >= static_cast<long>(Text.Handles.size()) || !Text.Handles[i]) return -1;
    // The slot is left empty rather than erased so later handles keep their indices; the font
    // closes once no other handle or the default shares it.
    Text.Handles[i].reset();
    return 0;
}

int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor) {
    return DrawWithFont(x, y, text, color, DefaultFont(), edgeColor);
}

int DrawStringToHandle(int x, int y, const char* text, unsigned int color, int fontHandle,
                       unsigned int edgeColor) {
    return DrawWithFont(x, y, text, color, FindFont(fontHandle), edgeColor);
}

int GetDrawStringWidth(const char* text, int byteLen) {
    return WidthWithFont(text, byteLen, DefaultFont());
}

int GetDrawStringWidthToHandle(const char* text, int byteLen, int fontHandle) {
    return WidthWithFont(text, byteLen, FindFont(fontHandle));
}

int GetFontSize() {
    return Text.DefaultSize;
}

int SetFontSize(int size) {
    if (size <= 0) return -1;
    // Sizes above 256 are stored as 256; resetting Default makes the next draw or measure reopen
    // it.
    Text.DefaultSize = std::min(size, 256);
    Text.Default.reset();
    return 0;
}
