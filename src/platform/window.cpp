// The window, start and end, the two screens and their presentation. The game draws on a back
// screen (a render-target texture of the graph-mode size) that ScreenFlip scales into the window;
// while the draw target is the front screen, every draw call shows at once.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/window_hooks.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace platform {

DrawStateRecord DrawState;
SDL_Renderer* Renderer = nullptr;
SDL_Window* Window = nullptr;

namespace {

struct WindowRecord {
    bool Started = false;
    bool Windowed = true;
    bool DoubleStartAllowed = false;
    bool QuitSeen = false;
    int Width = 640, Height = 480;
    int MenuBarHeight = 0;
    std::string Title = "orv";
    SDL_Texture* Back = nullptr;
    SDL_Texture* Front = nullptr;
    SDL_Texture* Shown = nullptr;  // the screen the window shows
    SDL_Texture* Target = nullptr; // the renderer's current target (null = the window)
    bool ClipValid = false;
    // A clear of the back or front screen that is carried out only when something is drawn that
    // does not cover the whole screen: a background painted over it makes it needless.
    bool BackClearPending = false, FrontClearPending = false;
    bool Software = false; // the renderer is SDL's software one
    Uint32 Format = SDL_PIXELFORMAT_ARGB8888;
    bool Shortcuts = true;
    unsigned PresentSerial = 0;
    int LockFd = -1;
    PlatformEventHook EventHook = nullptr;
    PlatformOverlayHook OverlayHook = nullptr;
    PlatformLifecycleHook LifecycleHook = nullptr;
};

WindowRecord Win;

bool TakeInstanceLock() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    std::string base = (dir && *dir && stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) ? dir : "/tmp";
    std::string path = base + "/orv-" + std::to_string(static_cast<unsigned>(getuid())) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true; // no place for a lock: do not refuse to run for that
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    Win.LockFd = fd;
    return true;
}

void ReleaseInstanceLock() {
    if (Win.LockFd >= 0) {
        flock(Win.LockFd, LOCK_UN);
        close(Win.LockFd);
        Win.LockFd = -1;
    }
}

SDL_Texture* MakeScreenTexture() {
    SDL_Texture* t = SDL_CreateTexture(Renderer, Win.Format, SDL_TEXTUREACCESS_TARGET, Win.Width, Win.Height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(Renderer, t);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    Win.Target = t;
    Win.ClipValid = false;
    return t;
}

bool MakeScreens() {
    if (Win.Back) SDL_DestroyTexture(Win.Back);
    if (Win.Front) SDL_DestroyTexture(Win.Front);
    Win.Back = MakeScreenTexture();
    Win.Front = MakeScreenTexture();
    Win.Shown = Win.Front;
    Win.BackClearPending = Win.FrontClearPending = false;
    DrawState.Area = {0, 0, Win.Width, Win.Height};
    return Win.Back && Win.Front;
}

void SetTarget(SDL_Texture* t) {
    if (Win.Target != t) {
        SDL_SetRenderTarget(Renderer, t);
        Win.Target = t;
        Win.ClipValid = false;
    }
}

bool* ClearPendingOf(SDL_Texture* t) {
    return t == Win.Back ? &Win.BackClearPending : t == Win.Front ? &Win.FrontClearPending : nullptr;
}

// Carries out a clear of screen t that was put off; leaves t as the render target.
void SettleClear(SDL_Texture* t) {
    bool* pending = ClearPendingOf(t);
    if (!pending || !*pending) return;
    *pending = false;
    SetTarget(t);
    SDL_RenderSetClipRect(Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    Win.ClipValid = false;
}

SDL_Texture* DrawTexture() {
    return DrawState.Screen == ScreenFront ? Win.Front : Win.Back;
}

// Paints the window black where the game screen does not cover it: the menu bar's strip and the
// borders of a window whose shape differs from the screen's.
void ClearAroundViewport(const SDL_Rect& vp) {
    SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    int ow = Win.Width, oh = Win.Height;
    SDL_GetRendererOutputSize(Renderer, &ow, &oh);
    if (!Win.Shortcuts || vp.x < 0 || vp.y < 0 || vp.x + vp.w > ow || vp.y + vp.h > oh) {
        SDL_RenderClear(Renderer);
        return;
    }
    const SDL_Rect around[4] = {{0, 0, ow, vp.y},
                                {0, vp.y + vp.h, ow, oh - vp.y - vp.h},
                                {0, vp.y, vp.x, vp.h},
                                {vp.x + vp.w, vp.y, ow - vp.x - vp.w, vp.h}};
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(Renderer, &r);
}

void Present() {
    if (!Win.Started || !Win.Shown) return;
    SettleClear(Win.Shown);
    SetTarget(nullptr);
    SDL_RenderSetClipRect(Renderer, nullptr);
    SDL_Rect vp = PlatformGameViewport();
    ClearAroundViewport(vp);
    SDL_RenderCopy(Renderer, Win.Shown, nullptr, &vp);
    if (Win.OverlayHook) Win.OverlayHook(Renderer);
    SDL_RenderPresent(Renderer);
    ++Win.PresentSerial;
}

void FitWindowToScreen() {
    if (!Window || !Win.Windowed) return;
    SDL_SetWindowSize(Window, Win.Width, Win.Height + Win.MenuBarHeight);
}

void ResetDrawModes() {
    DrawState.BlendMode = BlendNone;
    DrawState.BlendParam = 255;
    DrawState.BrightR = DrawState.BrightG = DrawState.BrightB = 255;
}

bool EnvironmentSays(const char* name, std::initializer_list<const char*> values) {
    const char* v = std::getenv(name);
    if (!v || !*v) return false;
    for (const char* w : values)
        if (SDL_strcasecmp(v, w) == 0) return true;
    return false;
}

// Where the only OpenGL would be Mesa's rasteriser on the CPU, SDL's own software renderer draws
// a 2D game for a fraction of the cost and without loading the OpenGL stack at all. Without a
// graphics device node there is no GPU to drive; Mesa's own switches say the same.
bool NoGraphicsProcessor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) return true;
    if (EnvironmentSays("LIBGL_ALWAYS_SOFTWARE", {"1", "true"})) return true;
    if (EnvironmentSays("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swr"})) return true;
    for (const char* node :
         {"/dev/dri/renderD128", "/dev/dri/renderD129", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0"})
        if (access(node, R_OK | W_OK) == 0) return false;
    return true;
}

bool CreateRenderer() {
    // A renderer the player asked for by name is taken as asked.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = !(asked && *asked) && NoGraphicsProcessor();
    if (software) {
        // The window's pixels go straight to the display, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (Renderer && !SDL_RenderTargetSupported(Renderer)) {
            SDL_DestroyRenderer(Renderer);
            Renderer = nullptr;
        }
    }
    if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info{};
    Win.Software = Renderer && SDL_GetRendererInfo(Renderer, &info) == 0 && info.name &&
                   SDL_strcmp(info.name, "software") == 0;
    // The software renderer converts every pixel of a present into the window's format unless
    // the screens already are in it; an alpha channel the window lacks is of no use on a screen.
    Win.Format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Surface* surface = Win.Software ? SDL_GetWindowSurface(Window) : nullptr) {
        const Uint32 f = surface->format->format;
        if (SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_FOURCC(f) &&
            SDL_PIXELTYPE(f) == SDL_PIXELTYPE_PACKED32)
            Win.Format = f;
    }
    return Renderer != nullptr;
}

} // namespace

bool IsStarted() {
    return Win.Started;
}

bool SoftwareRenderer() {
    return Win.Software;
}

Uint32 ScreenPixelFormat() {
    return Win.Format;
}

void ForgetRenderState() {
    Win.Target = SDL_GetRenderTarget(Renderer);
    Win.ClipValid = false;
}

bool ShortcutsOn() {
    return Win.Shortcuts;
}

unsigned PresentSerial() {
    return Win.PresentSerial;
}

bool CoversDrawScreen(const SDL_FRect& r) {
    const SDL_Rect& a = DrawState.Area;
    return a.x == 0 && a.y == 0 && a.w == Win.Width && a.h == Win.Height && r.x <= 0 && r.y <= 0 &&
           r.x + r.w >= Win.Width && r.y + r.h >= Win.Height;
}

void DrawingCoversScreen() {
    if (!Win.Started || !Win.Shortcuts) return;
    if (bool* pending = ClearPendingOf(DrawTexture())) *pending = false;
}

bool BeginDraw() {
    if (!Win.Started) return false;
    if (DrawState.Area.w <= 0 || DrawState.Area.h <= 0) return false;
    SettleClear(DrawTexture());
    SetTarget(DrawTexture());
    if (!Win.ClipValid) {
        SDL_RenderSetClipRect(Renderer, &DrawState.Area);
        Win.ClipValid = true;
    }
    return true;
}

void EndDraw() {
    if (DrawState.Screen == ScreenFront) {
        Win.Shown = Win.Front;
        Present();
    }
}

} // namespace platform

using namespace platform;

int SetMainWindowText(const char* text) {
    Win.Title = text ? text : "";
    if (Window) SDL_SetWindowTitle(Window, Win.Title.c_str());
    return 0;
}

int SetOutApplicationLogValidFlag(int) {
    return 0;
} // the platform keeps no log file

int SetDoubleStartValidFlag(int flag) {
    Win.DoubleStartAllowed = flag != 0;
    return 0;
}

int ChangeWindowMode(int windowed) {
    Win.Windowed = windowed != 0;
    if (!Win.Started) return 0;
    // Textures belong to the renderer, which survives the switch: every handle stays valid.
    SDL_SetWindowFullscreen(Window, Win.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    FitWindowToScreen();
    ResetDrawModes();
    Present();
    return 0;
}

int SetGraphMode(int width, int height, int, int) {
    bool known = (width == 640 && height == 480) || (width == 512 && height == 352) ||
                 (width == 1024 && height == 768);
    if (!known) return -1;
    if (width == Win.Width && height == Win.Height) {
        if (Win.Started) DrawState.Area = {0, 0, width, height}, Win.ClipValid = false;
        return 0;
    }
    Win.Width = width;
    Win.Height = height;
    if (!Win.Started) return 0;
    if (!MakeScreens()) return -1;
    FitWindowToScreen();
    Present();
    return 0;
}

int PlatformInit() {
    if (Win.Started) return 0;
    if (!Win.DoubleStartAllowed && !TakeInstanceLock()) return -1;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // the game paces its own frames
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        ReleaseInstanceLock();
        return -1;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (Win.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Window = SDL_CreateWindow(Win.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Win.Width,
                              Win.Height + Win.MenuBarHeight, flags);
    if (!Window || !CreateRenderer()) {
        if (Window) SDL_DestroyWindow(Window);
        Window = nullptr;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        ReleaseInstanceLock();
        return -1;
    }
    // No text typing (and no input-method window) until a dialog asks for it.
    SDL_StopTextInput();
    Win.Started = true;
    Win.QuitSeen = false;
    ResetDrawModes();
    DrawState.TransR = DrawState.TransG = DrawState.TransB = 0;
    DrawState.Screen = ScreenFront; // start-up texts show before the first flip
    if (!MakeScreens()) {
        PlatformEnd();
        return -1;
    }
    SoundStartup();
    InputStartup();
    if (Win.LifecycleHook) Win.LifecycleHook(Window, Renderer);
    Present();
    return 0;
}

int PlatformEnd() {
    if (!Win.Started) return 0;
    if (Win.LifecycleHook) Win.LifecycleHook(nullptr, nullptr);
    SoundShutdown();
    TextShutdown();
    GraphicsShutdown();
    InputShutdown();
    if (Win.Back) SDL_DestroyTexture(Win.Back);
    if (Win.Front) SDL_DestroyTexture(Win.Front);
    Win.Back = Win.Front = Win.Shown = Win.Target = nullptr;
    Win.BackClearPending = Win.FrontClearPending = false;
    SDL_DestroyRenderer(Renderer);
    SDL_DestroyWindow(Window);
    Renderer = nullptr;
    Window = nullptr;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    Win.Started = false;
    ReleaseInstanceLock();
    return 0;
}

int ProcessMessage() {
    if (!Win.Started) return -1;
    bool repaint = false;
    SDL_Event e;
    auto handle = [&](const SDL_Event& ev) {
        // A released key is always seen, even when a dialog takes the event, so no key sticks.
        if (ev.type == SDL_KEYUP) InputHandleEvent(ev);
        if (Win.EventHook && Win.EventHook(ev)) return;
        if (ev.type == SDL_KEYUP) return;
        switch (ev.type) {
        case SDL_QUIT: Win.QuitSeen = true; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) Win.QuitSeen = true;
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputHandleEvent(ev);
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED)
                repaint = true;
            break;
        default: InputHandleEvent(ev); break;
        }
    };
    while (SDL_PollEvent(&e)) handle(e);
    // A minimised window shows nothing: wait for it to come back rather than run frames unseen.
    while (!Win.QuitSeen && (SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED)) {
        if (SDL_WaitEventTimeout(&e, 100)) handle(e);
    }
    if (repaint) Present();
    return Win.QuitSeen ? -1 : 0;
}

int SetDrawScreen(int screen) {
    if (screen != ScreenFront && screen != ScreenBack) return -1;
    DrawState.Screen = screen;
    DrawState.Area = {0, 0, Win.Width, Win.Height};
    Win.ClipValid = false;
    if (!Win.Started) return 0;
    if (screen == ScreenFront && Win.Shown == Win.Back) {
        // Drawing on the visible screen continues from what it shows now.
        SettleClear(Win.Back);
        Win.FrontClearPending = false;
        SetTarget(Win.Front);
        SDL_RenderSetClipRect(Renderer, nullptr);
        SDL_RenderCopy(Renderer, Win.Back, nullptr, nullptr);
        Win.Shown = Win.Front;
    }
    return 0;
}

int ClearDrawScreen() {
    if (!Win.Started) return -1;
    if (bool* pending = ClearPendingOf(DrawTexture())) *pending = true;
    if (!Win.Shortcuts) SettleClear(DrawTexture());
    EndDraw();
    return 0;
}

int ScreenFlip() {
    if (!Win.Started) return -1;
    if (DrawState.Screen == ScreenBack) Win.Shown = Win.Back;
    Present();
    return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
    x1 = std::clamp(x1, 0, Win.Width);
    x2 = std::clamp(x2, 0, Win.Width);
    y1 = std::clamp(y1, 0, Win.Height);
    y2 = std::clamp(y2, 0, Win.Height);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    DrawState.Area = {x1, y1, x2 - x1, y2 - y1};
    Win.ClipValid = false;
    return 0;
}

int PlatformReadScreen(uint32_t* pixels) {
    if (!Win.Started || !pixels) return -1;
    SettleClear(DrawTexture());
    SetTarget(DrawTexture());
    SDL_Rect all{0, 0, Win.Width, Win.Height};
    if (SDL_RenderReadPixels(Renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels, Win.Width * 4) != 0) return -1;
    for (int i = 0; i < Win.Width * Win.Height; i++) pixels[i] &= 0xFFFFFF;
    return 0;
}

uint32_t PlatformGetPixel(int x, int y) {
    if (!Win.Started || x < 0 || y < 0 || x >= Win.Width || y >= Win.Height) return 0;
    SettleClear(DrawTexture());
    SetTarget(DrawTexture());
    SDL_Rect r{x, y, 1, 1};
    uint32_t p = 0;
    if (SDL_RenderReadPixels(Renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return 0;
    return p & 0xFFFFFF;
}

int PlatformSaveScreenPng(const char* path) {
    if (!Win.Started || !path) return -1;
    SettleClear(DrawTexture());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Win.Width, Win.Height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return -1;
    SetTarget(DrawTexture());
    int rc = SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch);
    if (rc == 0) rc = IMG_SavePNG(s, ResolvePath(path).c_str());
    SDL_FreeSurface(s);
    return rc == 0 ? 0 : -1;
}

int PlatformScreenWidth() {
    return Win.Width;
}
int PlatformScreenHeight() {
    return Win.Height;
}
int PlatformIsWindowMode() {
    return Win.Windowed ? 1 : 0;
}
void PlatformUseDrawShortcuts(int on) {
    if (Win.Started) SettleClear(DrawTexture());
    Win.Shortcuts = on != 0;
}
int PlatformSoftwareRenderer() {
    return Win.Software ? 1 : 0;
}

// ---- Hooks for the menu bar and dialogs --------------------------------------------------------

void PlatformSetEventHook(PlatformEventHook hook) {
    Win.EventHook = hook;
}
void PlatformSetOverlayHook(PlatformOverlayHook hook) {
    Win.OverlayHook = hook;
}
void PlatformSetLifecycleHook(PlatformLifecycleHook hook) {
    Win.LifecycleHook = hook;
}

void PlatformSetMenuBarHeight(int pixels) {
    Win.MenuBarHeight = std::clamp(pixels, 0, 200);
    FitWindowToScreen();
}

int PlatformMenuBarHeight() {
    return Win.MenuBarHeight;
}
SDL_Window* PlatformWindow() {
    return Window;
}
SDL_Renderer* PlatformRenderer() {
    return Renderer;
}

SDL_Rect PlatformGameViewport() {
    int ow = Win.Width, oh = Win.Height;
    if (Renderer) SDL_GetRendererOutputSize(Renderer, &ow, &oh);
    int top = Win.Windowed ? Win.MenuBarHeight : 0;
    int availH = std::max(1, oh - top);
    // Keep the game screen's shape; a window of exactly the screen's size shows it 1:1.
    double scale = std::min(static_cast<double>(ow) / Win.Width, static_cast<double>(availH) / Win.Height);
    int w = std::max(1, static_cast<int>(Win.Width * scale + 0.5));
    int h = std::max(1, static_cast<int>(Win.Height * scale + 0.5));
    return SDL_Rect{(ow - w) / 2, top + (availH - h) / 2, w, h};
}
