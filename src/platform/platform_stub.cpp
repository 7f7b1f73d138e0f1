// Temporary stand-ins so the rest of the game links while the SDL layer is written.
#include "platform/platform.h"
#include "platform/text_codec.h"

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

namespace {
auto StartTime = std::chrono::steady_clock::now();
std::mt19937 Rng(0);
} // namespace

int SetMainWindowText(const char*) { return 0; }
int SetOutApplicationLogValidFlag(int) { return 0; }
int SetDoubleStartValidFlag(int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetGraphMode(int, int, int, int) { return 0; }
int DxLib_Init() { return 0; }
int DxLib_End() { return 0; }
int ProcessMessage() { return 0; }
int SetDrawScreen(int) { return 0; }
int ClearDrawScreen() { return 0; }
int ScreenFlip() { return 0; }
int SetDrawArea(int, int, int, int) { return 0; }
// Counts milliseconds since StartTime on the steady clock, so the count starts near 0 when the
// program starts and never goes back when the wall clock is changed.
int GetNowCount() {
    return (int)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                      StartTime)
        .count();
}
// Sleeps the whole gap in one call: with now at 100 and target at 116 it sleeps 16 ms. A target at
// or before now returns at once.
void WaitUntilCount(int target) {
    int now = GetNowCount();
    if (target > now) std::this_thread::sleep_for(std::chrono::milliseconds(target - now));
}
// Seeding with the same value gives the same sequence again. A negative seed is turned into a
// large unsigned value.
int SRand(int seed) {
    Rng.seed((unsigned)seed);
    return 0;
}
// A max of 0 or below answers 0 without drawing from Rng, so such calls leave the sequence where
// it was. Otherwise GetRand(5) takes Rng() % 6, which gives 0..5.
int GetRand(int max) {
    if (max <= 0) return 0;
    return (int)(Rng() % ((unsigned)max + 1));
}
// Each component is masked to its low 8 bits, not clamped: 256 becomes 0 and -1 becomes 255. For
// example, GetColor(255, 128, 0) gives 0xFF8000.
unsigned int GetColor(int r, int g, int b) { return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255); }
void GetColor2(unsigned int c, int* r, int* g, int* b) {
    if (r) *r = (c >> 16) & 255;
    if (g) *g = (c >> 8) & 255;
    if (b) *b = c & 255;
}
// Blend, brightness and see-through settings are accepted and not recorded, so they change
// nothing.
int SetDrawBlendMode(int, int) { return 0; }
int SetDrawBright(int, int, int) { return 0; }
int SetTransColor(int, int, int) { return 0; }
int LoadGraph(const char*) { return -1; }
// Every one of the allNum entries is set to -1, so handles must have room for allNum ints.
int LoadDivGraph(const char*, int allNum, int, int, int, int, int* handles) {
    for (int i = 0; i < allNum; i++) handles[i] = -1;
    return -1;
}
int DeleteGraph(int) { return 0; }
// Any handle reports a 0 x 0 size and -1, since no picture ever loads.
int GetGraphSize(int, int* w, int* h) {
    if (w) *w = 0;
    if (h) *h = 0;
    return -1;
}
int DrawGraph(int, int, int, int) { return 0; }
int DrawTurnGraph(int, int, int, int) { return 0; }
int DrawExtendGraph(int, int, int, int, int, int) { return 0; }
int DrawRotaGraph(int, int, double, double, int, int, int) { return 0; }
int DrawRotaGraphFlip(int, int, double, double, int, int, int, int) { return 0; }
int DrawRotaGraphF(float, float, double, double, int, int, int) { return 0; }
int DrawModiGraph(int, int, int, int, int, int, int, int, int, int) { return 0; }
int DrawRectGraph(int, int, int, int, int, int, int, int, int) { return 0; }
int DrawBox(int, int, int, int, unsigned int, int) { return 0; }
int DrawCircle(int, int, int, unsigned int, int) { return 0; }
int DrawLine(int, int, int, int, unsigned int, int) { return 0; }
int DrawPixel(int, int, unsigned int) { return 0; }
int CreateFontToHandle(const char*, int, int, int) { return -1; }
int DeleteFontToHandle(int) { return 0; }
int DrawString(int, int, const char*, unsigned int, unsigned int) { return 0; }
int DrawStringToHandle(int, int, const char*, unsigned int, int, unsigned int) { return 0; }
// Each byte counts as 8 pixels, so "abc" is 24 wide and a multibyte UTF-8 character counts once
// per byte. A byteLen of -1 measures up to the terminating zero.
int GetDrawStringWidth(const char* text, int byteLen) {
    int n = byteLen < 0 ? (int)std::strlen(text) : byteLen;
    return n * 8;
}
int GetDrawStringWidthToHandle(const char* text, int byteLen, int) { return GetDrawStringWidth(text, byteLen); }
// The default font size is always 16; SetFontSize leaves it unchanged.
int GetFontSize() { return 16; }
int SetFontSize(int) { return 0; }
// Every load answers -1, and CheckSoundMem treats every handle as bad.
int LoadSoundMem(const char*, int, int) { return -1; }
int DeleteSoundMem(int) { return 0; }
int PlaySoundMem(int, int, int) { return 0; }
int StopSoundMem(int) { return 0; }
int CheckSoundMem(int) { return -1; }
int ChangeVolumeSoundMem(int, int) { return 0; }
int InitSoundMem() { return 0; }
// Reports all 256 keys as up, so keys must hold 256 bytes.
int GetHitKeyStateAll(char* keys) {
    std::memset(keys, 0, 256);
    return 0;
}
int GetJoypadNum() { return 0; }
int GetJoypadInputState(int) { return 0; }
// Writes through r without checking it for null.
int SetRect(RECT* r, int left, int top, int right, int bottom) {
    *r = {left, top, right, bottom};
    return 1;
}
int IsRectEmpty(const RECT* r) { return r->right <= r->left || r->bottom <= r->top; }
// Takes the larger left and top and the smaller right and bottom: {0,0,10,10} with {5,5,20,20}
// gives {5,5,10,10}. Disjoint rectangles give all zeros and 0.
int IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
           a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    if (IsRectEmpty(&r)) {
        *dst = {0, 0, 0, 0};
        return 0;
    }
    *dst = r;
    return 1;
}
// Both edges of each axis move together, so the width and height stay the same.
int OffsetRect(RECT* r, int dx, int dy) {
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return 1;
}
// The developer hooks do nothing, so GetNowCount always follows real time and input is never
// injected.
void PlatformUseSteppedClock(int) {}
void PlatformAdvanceClock(int) {}
void PlatformInjectKeys(int) {}
void PlatformSetInjectedKey(int, int) {}
void PlatformClearInjectedKeys() {}
void PlatformInjectPad(int, int, int) {}
uint32_t PlatformGetPixel(int, int) { return 0; }
int PlatformSaveScreenPng(const char*) { return -1; }
int PlatformScreenWidth() { return 640; }
int PlatformScreenHeight() { return 480; }
int PlatformIsWindowMode() { return 1; }

// The text conversions pass bytes through unchanged. SjisByteLength counts bytes, and SjisTruncate
// keeps at most maxBytes of them.
std::string SjisToUtf8(const std::string& s) { return s; }
std::string Utf8ToSjis(const std::string& s) { return s; }
int SjisByteLength(const std::string& s) { return (int)s.size(); }
std::string SjisTruncate(const std::string& s, size_t maxBytes) { return s.substr(0, maxBytes); }
int PlatformReadScreen(uint32_t*) { return -1; }
// The path is returned as given, so the caller's string must outlive its use.
const char* PlatformResolvePath(const char* path) { return path; }
