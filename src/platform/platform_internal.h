// What the platform's own files share: the window, the renderer, the draw state and the hooks
// by which the window's start and end reach the other topics. Game code never includes this.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

struct DrawStateRecord {
    int BlendMode = 0; // BlendNone, BlendAlpha, BlendAdd or BlendSub
    int BlendParam = 255;
    int BrightR = 255, BrightG = 255, BrightB = 255;
    int TransR = 0, TransG = 0, TransB = 0; // see-through colour of pictures without alpha
    int Screen = -2;                        // ScreenFront or ScreenBack
    SDL_Rect Area{0, 0, 640, 480};          // clip rectangle of the draw calls
};

extern DrawStateRecord DrawState;
extern SDL_Renderer* Renderer;
extern SDL_Window* Window;

// 1 after PlatformInit succeeded, until PlatformEnd.
bool IsStarted();
// Points the renderer at the current draw screen with the draw area as clip. False when there is
// nothing to draw on (not started, or an empty draw area).
bool BeginDraw();
// After a draw call: drawing on the front screen shows at once.
void EndDraw();
// Before BeginDraw of a draw that paints every pixel of the draw screen opaquely: a clear still
// pending on it is not needed.
void DrawingCoversScreen();
// True when r covers the whole draw screen and the draw area is the whole screen.
bool CoversDrawScreen(const SDL_FRect& r);
// The renderer is SDL's software one (colour modulation and flips cost a pass over the pixels).
bool SoftwareRenderer();
// The pixel format of the two screens: the window's own under the software renderer, so that a
// present is a plain copy; opaque sheets are kept in it too.
Uint32 ScreenPixelFormat();
// The cheaper ways of drawing the same picture are on (a developer hook turns them off to compare).
bool ShortcutsOn();
// Counts the presents: the frames shown so far.
unsigned PresentSerial();
// Blend mode, colour and alpha modulation of a picture for the current draw state.
void ApplyTextureState(SDL_Texture* texture, bool transparent);
// The same with the blend already chosen; coloured: the texture is a copy that carries the
// brightness already.
void ApplyTextureState(SDL_Texture* texture, SDL_BlendMode mode, bool coloured);
// After the renderer's target was switched behind the window's back: the next draw sets the
// target and clip again.
void ForgetRenderState();
// Draw colour and blend mode of a shape for the current draw state; colour is 0xRRGGBB.
void ApplyShapeState(unsigned int color);
// SDL blend mode for the current blend mode (SUB needs a custom mode some renderers refuse).
SDL_BlendMode CurrentBlendMode(bool transparent);

enum class PictureFormat { None, Png, Jpeg, Bmp };
// What a picture file in memory is and the width and height its decoder will make of it; None for
// any other file, for one whose header the decoder would refuse, and for a BMP that cannot hold
// the rows its header claims. A PNG loses the chunks its decoder draws no pixel from first, so
// neither this nor the decoder reads them; one with a chunk before its pixels that runs past the
// end of the file is None.
PictureFormat PictureHeader(std::vector<Uint8>& bytes, long long& width, long long& height);
// What decoding a PNG cost: the bytes of it the decoder read, and whether it set a surface aside
// for the picture (kept or freed again).
struct PngDecodeWork {
    size_t BytesRead = 0;
    bool SetAside = false;
};
// A PNG as PictureHeader left it, decoded; nullptr when the decoder refuses it.
SDL_Surface* DecodePng(const Uint8* bytes, size_t size, PngDecodeWork* work = nullptr);
// The picture file decoded, when it is a picture of a size the game can hold; nullptr otherwise.
SDL_Surface* DecodePicture(const std::string& file, long long fileSize);

// What the mixer outputs, as the device gave it (not always the rate asked for).
struct MixerOutput {
    int Rate = 0;
    Uint16 Format = 0;
    int Channels = 0;
};
// Whether a WAV's play can convert bytesAtOnce of its samples (spec: as SDL read them) at once
// into what the mixer outputs: all of them when it is held, a stream's reads when it streams.
bool ConversionFits(const SDL_AudioSpec& spec, Sint64 bytesAtOnce, const MixerOutput& mixer);
// Whether the mixer's stream carries a long WAV of these samples, from a file that holds them as
// SDL decoded them; one it does not carry is held, and judged by ConversionFits as a held sound.
bool StreamCarries(const SDL_AudioSpec& spec, Uint32 bytes, const MixerOutput& mixer);

// A path as the game wrote it ("\" or "/", any letter case) to one that opens here.
std::string ResolvePath(const char* path);

// Lifecycle of the topics, driven by PlatformInit / PlatformEnd.
void GraphicsShutdown();
void TextShutdown();
bool SoundStartup();
void SoundShutdown();
void InputStartup();
void InputShutdown();
void InputHandleEvent(const SDL_Event& event);

} // namespace platform
