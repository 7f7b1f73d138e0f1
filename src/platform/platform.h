// The game's platform layer over SDL2: window and loop, drawing, text, sound, input, rectangles,
// the menu bar and dialogs. This header is the only thing the game includes of the platform; no
// game file includes SDL or ImGui directly.
//
// Strings passed in and out are UTF-8. Data files are Shift-JIS: convert at the file boundary
// with SjisToUtf8 / Utf8ToSjis (text_codec.h).
#pragma once

#include <cstdint>

// ---- Results and constants -------------------------------------------------------------------

constexpr int ScreenFront = -2;
constexpr int ScreenBack = -3;

constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;
constexpr int BlendAdd = 2;
constexpr int BlendSub = 3;

constexpr int PlayWait = 0;       // blocks until the sound ends
constexpr int PlayBackground = 1; // once, in the background
constexpr int PlayLoop = 3;       // looping, in the background

constexpr int InputPad1 = 0x0001;            // pad 1 without keyboard mixing
constexpr int InputKeyboardAndPad1 = 0x1001; // pad 1 with the keyboard mixed in

// Pad state bits (GetJoypadInputState).
constexpr int PadDown = 0x00000001;
constexpr int PadLeft = 0x00000002;
constexpr int PadRight = 0x00000004;
constexpr int PadUp = 0x00000008;
// Button n (1-based) of the pad is the bit 0x10 << (n - 1).
constexpr int PadButton1 = 0x00000010;

// Keyboard: the 256 codes of the key state that the game and its data use, the indices of the
// 256-byte key state.
constexpr int RawKeyEscape = 0x01;
constexpr int RawKey1 = 0x02;
constexpr int RawKey0 = 0x0B;
constexpr int RawKeyMinus = 0x0C;
constexpr int RawKeyBackspace = 0x0E;
constexpr int RawKeyTab = 0x0F;
constexpr int RawKeyQ = 0x10;
constexpr int RawKeyW = 0x11;
constexpr int RawKeyE = 0x12;
constexpr int RawKeyR = 0x13;
constexpr int RawKeyT = 0x14;
constexpr int RawKeyY = 0x15;
constexpr int RawKeyU = 0x16;
constexpr int RawKeyI = 0x17;
constexpr int RawKeyO = 0x18;
constexpr int RawKeyP = 0x19;
constexpr int RawKeyReturn = 0x1C;
constexpr int RawKeyLeftControl = 0x1D;
constexpr int RawKeyA = 0x1E;
constexpr int RawKeyS = 0x1F;
constexpr int RawKeyD = 0x20;
constexpr int RawKeyF = 0x21;
constexpr int RawKeyG = 0x22;
constexpr int RawKeyH = 0x23;
constexpr int RawKeyJ = 0x24;
constexpr int RawKeyK = 0x25;
constexpr int RawKeyL = 0x26;
constexpr int RawKeyLeftShift = 0x2A;
constexpr int RawKeyZ = 0x2C;
constexpr int RawKeyX = 0x2D;
constexpr int RawKeyC = 0x2E;
constexpr int RawKeyV = 0x2F;
constexpr int RawKeyB = 0x30;
constexpr int RawKeyN = 0x31;
constexpr int RawKeyM = 0x32;
constexpr int RawKeyRightShift = 0x36;
constexpr int RawKeyLeftAlt = 0x38;
constexpr int RawKeySpace = 0x39;
constexpr int RawKeyF1 = 0x3B;
constexpr int RawKeyF10 = 0x44;
constexpr int RawKeyF11 = 0x57;
constexpr int RawKeyF12 = 0x58;
constexpr int RawKeyRightControl = 0x9D;
constexpr int RawKeyRightAlt = 0xB8;
constexpr int RawKeyHome = 0xC7;
constexpr int RawKeyUp = 0xC8;
constexpr int RawKeyPageUp = 0xC9;
constexpr int RawKeyLeft = 0xCB;
constexpr int RawKeyRight = 0xCD;
constexpr int RawKeyEnd = 0xCF;
constexpr int RawKeyDown = 0xD0;
constexpr int RawKeyPageDown = 0xD1;
constexpr int RawKeyInsert = 0xD2;
constexpr int RawKeyDelete = 0xD3;

// ---- Window, start and end ---------------------------------------------------------------------

int SetMainWindowText(const char* text);
int SetOutApplicationLogValidFlag(int flag);
// 1 (default 0): allow a second copy to start. Tests and the headless runner set it.
int SetDoubleStartValidFlag(int flag);
// 1 = window, 0 = full screen. Before PlatformInit it only records the wish. After it, switches;
// every image and font handle stays valid across the switch (SDL keeps them).
int ChangeWindowMode(int windowed);
// Size of the game screen (the back screen). 640x480, 512x352 or 1024x768; 0 ok, -1 refused.
int SetGraphMode(int width, int height, int colorBits, int refreshRate = 60);
// 0 ok, -1 failure (no display, or a second copy is already running).
int PlatformInit();
int PlatformEnd();
// Runs the window's events (and the menu bar and dialogs). 0 go on, -1 the window was closed.
int ProcessMessage();

// ---- Drawing target and frame ------------------------------------------------------------------

int SetDrawScreen(int screen);
int ClearDrawScreen();
int ScreenFlip();
// Clip rectangle of later drawing (exclusive right and bottom).
int SetDrawArea(int x1, int y1, int x2, int y2);

// ---- Time and random numbers -------------------------------------------------------------------

int GetNowCount();
// Sleeps until GetNowCount() reaches target; spins only the last millisecond. With the stepped
// clock the clock jumps to the target at once.
void WaitUntilCount(int target);
int SRand(int seed);
// A random integer from 0 to max inclusive.
int GetRand(int max);

// ---- Colours, blending ---------------------------------------------------------------------------

unsigned int GetColor(int red, int green, int blue);
void GetColor2(unsigned int color, int* red, int* green, int* blue);
int SetDrawBlendMode(int mode, int param);
int SetDrawBright(int red, int green, int blue);
// Which colour of pictures without an alpha channel is see-through. Default pure black.
int SetTransColor(int red, int green, int blue);

// ---- Images --------------------------------------------------------------------------------------

// A picture file as one handle; -1 on failure. "\" is accepted as a path separator.
int LoadGraph(const char* path);
// Cuts a picture into allNum cells of xSize x ySize, xNum per row, row by row, into handles.
// 0 ok; -1 on failure, and then every entry of handles is -1.
int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize, int* handles);
int DeleteGraph(int handle);
int GetGraphSize(int handle, int* width, int* height);
int DrawGraph(int x, int y, int handle, int transFlag);
int DrawTurnGraph(int x, int y, int handle, int transFlag);
int DrawExtendGraph(int x1, int y1, int x2, int y2, int handle, int transFlag);
// Centre (x, y), scale, angle in radians (clockwise on screen, y down), turnFlag mirrors.
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transFlag, int turnFlag = 0);
// As DrawRotaGraph with a vertical flip as well.
int DrawRotaGraphFlip(int x, int y, double scale, double angle, int handle, int transFlag, int turnX,
                      int turnY);
int DrawRotaGraphF(float x, float y, double scale, double angle, int handle, int transFlag, int turnFlag = 0);
// The picture distorted onto four corners: top-left, top-right, bottom-right, bottom-left.
int DrawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transFlag);
// A part (srcX, srcY, w, h) of a picture at (x, y).
int DrawRectGraph(int x, int y, int srcX, int srcY, int w, int h, int handle, int transFlag, int turnFlag);

// ---- Shapes ----------------------------------------------------------------------------------------

// Right and bottom are exclusive.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag);
int DrawCircle(int x, int y, int r, unsigned int color, int fillFlag = 1);
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness = 1);
int DrawPixel(int x, int y, unsigned int color);

// ---- Text ------------------------------------------------------------------------------------------

// face: a font face name (UTF-8; "" = the default face). IPAGothic stands in for a missing face.
// Returns a handle, or -1.
int CreateFontToHandle(const char* face, int size, int thickness, int fontType = -1);
int DeleteFontToHandle(int handle);
int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor = 0);
int DrawStringToHandle(int x, int y, const char* text, unsigned int color, int fontHandle,
                       unsigned int edgeColor = 0);
// Width in pixels of the first byteLen bytes of text (-1 = all of it).
int GetDrawStringWidth(const char* text, int byteLen);
int GetDrawStringWidthToHandle(const char* text, int byteLen, int fontHandle);
int GetFontSize(); // size of the default font
int SetFontSize(int size);

// ---- Sound -----------------------------------------------------------------------------------------

// WAV, Ogg Vorbis or MP3; -1 on failure. Long files stream. The copy count and group are accepted
// and ignored: every handle can sound while others do.
int LoadSoundMem(const char* path, int bufferNum = 3, int unionHandle = -1);
int DeleteSoundMem(int handle);
int PlaySoundMem(int handle, int playType, int topPositionFlag = 1);
int StopSoundMem(int handle);
// 1 playing, 0 not, -1 bad handle.
int CheckSoundMem(int handle);
// volume 0..255 on the game's logarithmic scale (255 full, 0 silent).
int ChangeVolumeSoundMem(int volume, int handle);
int InitSoundMem(); // stops and drops every sound handle

// ---- Input -----------------------------------------------------------------------------------------

// Raw state of all 256 keys by key code: 1 down, 0 up. 0 ok, -1 failure.
int GetHitKeyStateAll(char* keyStates);
int GetJoypadNum();
int GetJoypadInputState(int inputType);

// ---- Rectangles (right and bottom exclusive) -------------------------------------------------------

struct RECT {
    int32_t left, top, right, bottom;
};
int SetRect(RECT* rect, int left, int top, int right, int bottom);
// The intersection into dst; 1 when it is not empty, else 0 and dst empty (all 0).
int IntersectRect(RECT* dst, const RECT* a, const RECT* b);
int OffsetRect(RECT* rect, int dx, int dy);
int IsRectEmpty(const RECT* rect);

// ---- Developer hooks: headless runs, tests and the runner ------------------------------------------

// Stepped clock: GetNowCount only moves by PlatformAdvanceClock and WaitUntilCount. Switching it
// on sets the count to SteppedClockStart, the count of a program that has just started, whatever
// real time has gone by, so that a stepped run gives the same frames on any machine and under any
// load; switching it off lets real time go on from where it stood.
constexpr int SteppedClockStart = 0;
void PlatformUseSteppedClock(int on);
void PlatformAdvanceClock(int ms);
// Injected keyboard: when on, GetHitKeyStateAll reports exactly these key codes as down.
void PlatformInjectKeys(int on);
void PlatformSetInjectedKey(int keyCode, int down);
void PlatformClearInjectedKeys();
// Injected pad: count and state bits of pad 1.
void PlatformInjectPad(int on, int padCount, int padState);
// The mark of the sound's latest start from the top: each start takes a larger mark than every
// start before it, so a sound played again from the top shows a new one, while a sound left
// playing keeps its own. 0 before its first start, -1 for a bad handle.
int PlatformSoundStartMark(int handle);
// Back screen as 0xRRGGBB; out-of-range answers 0.
uint32_t PlatformGetPixel(int x, int y);
// Also reads the front screen when drawing goes there.
int PlatformSaveScreenPng(const char* path);
// The whole screen that PlatformGetPixel reads, row by row, into PlatformScreenWidth() *
// PlatformScreenHeight() values of 0xRRGGBB. 0 ok, -1 failure.
int PlatformReadScreen(uint32_t* pixels);
int PlatformScreenWidth();
int PlatformScreenHeight();
// 1 when the window is in window mode.
int PlatformIsWindowMode();
// 1 (default): draw by the cheaper ways that give the same picture (darkened and mirrored copies
// of pictures, clears left out where a background covers them, the menu bar kept as a picture);
// 0 draws every call the plain way, to compare the two.
void PlatformUseDrawShortcuts(int on);
// 1 when the renderer is SDL's software renderer.
int PlatformSoftwareRenderer();
// A path as a data file wrote it ("\" or "/" as separator, in any letter case, since game
// authors do not keep to one) to the path of the file that exists here; unchanged when nothing matches.
// The loaders of the platform use it; game code may for its own files. The result is valid until
// the next call.
const char* PlatformResolvePath(const char* path);
