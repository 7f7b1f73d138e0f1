// Keyboard and joypads. The keyboard is read as the 256 codes of the key state that the game and
// its data use; pads give state bits: directions from the d-pad and the left stick, then numbered
// buttons.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct KeyCodePair {
    SDL_Scancode Scancode;
    unsigned char Code;
};

// Every SDL key that has a code in the key state.
constexpr KeyCodePair KeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, // kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73}, // ro / backslash-underscore
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, // henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B}, // muhenkan (no convert)
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_STOP, 0x95},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
};

// Stick dead zone, about a third of the travel.
constexpr int StickDeadZone = 11500;
// SDL trigger axes run from 0 to 32767, so a trigger counts as pressed past about half its travel:
// 16384 itself does not count, 16385 does.
constexpr int TriggerThreshold = 16384;

// Once a pad is stored in Input.Pads, exactly one of Controller and Joystick is set, because
// OpenPad keeps only a pad that opened. GetJoypadInputState relies on this when it picks
// ControllerState or JoystickState.
struct PadDevice {
    // The SDL instance id, which stays the same while the pad is connected. Removal events and
    // OpenPad's duplicate check both match on it.
    SDL_JoystickID Id = -1;
    SDL_GameController* Controller = nullptr;
    SDL_Joystick* Joystick = nullptr; // a pad SDL has no controller mapping for
};

struct InputRecord {
    // Indexed by key-state code, and 1 while the key is held. It is set only by InputHandleEvent
    // and is cleared on startup, on shutdown and on focus loss.
    std::array<unsigned char, 256> Keys{};     // keys seen going down (not swallowed by a dialog)
    std::array<unsigned char, 256> Injected{}; // keys a test or the runner holds down
    // When set, GetHitKeyStateAll reports Injected in place of Keys; the two arrays are never
    // merged.
    bool InjectKeys = false;
    // When set, the real pads are ignored and the injected pad count and state are reported
    // instead.
    bool InjectPad = false;
    int InjectedPadCount = 0;
    int InjectedPadState = 0;
    std::vector<PadDevice> Pads;
    // Maps a scancode to a key-state code; 0 means the scancode has no code, and its events are
    // dropped.
    std::array<unsigned char, SDL_NUM_SCANCODES> ToCode{};
    bool TableReady = false;
};

// The one InputRecord that every function here reads and writes.
InputRecord Input;

// Fills ToCode only once; later calls return at once. Both SDL_SCANCODE_BACKSLASH and
// SDL_SCANCODE_NONUSHASH map to 0x2B, so either key sets and clears the same entry.
void BuildTable() {
    if (Input.TableReady) return;
    for (const KeyCodePair& k : KeyTable) Input.ToCode[k.Scancode] = k.Code;
    Input.TableReady = true;
}

// A device index is only valid until devices change, so the instance id is read first, and only
// the id is kept.
void OpenPad(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad that is already open is skipped, so an added event for a pad opened at startup does
    // not list it twice.
    for (const PadDevice& p : Input.Pads)
        if (p.Id == id) return;
    PadDevice pad;
    pad.Id = id;
    // A pad that has an SDL controller mapping is read through named buttons. Any other pad falls
    // back to raw axes, the hat and numbered buttons.
    if (SDL_IsGameController(deviceIndex))
        pad.Controller = SDL_GameControllerOpen(deviceIndex);
    else
        pad.Joystick = SDL_JoystickOpen(deviceIndex);
    // If opening fails the pad is not kept, so GetJoypadNum does not count it.
    if (pad.Controller || pad.Joystick) Input.Pads.push_back(pad);
}

// Only releases the SDL handles; the caller must still remove the entry from Input.Pads.
void ClosePad(const PadDevice& p) {
    if (p.Controller) SDL_GameControllerClose(p.Controller);
    if (p.Joystick) SDL_JoystickClose(p.Joystick);
}

int ControllerState(SDL_GameController* c) {
    int s = 0;
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    int ax = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int ay = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    // Stick axes run from -32768 to 32767, with down positive on Y. An ay of 12000 exceeds 11500
    // and sets PadDown, while 11000 sets nothing unless the d-pad is held.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ay > StickDeadZone) s |= PadDown;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || ax < -StickDeadZone) s |= PadLeft;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || ax > StickDeadZone) s |= PadRight;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || ay < -StickDeadZone) s |= PadUp;
    // Buttons 1.. in the order players expect them numbered: the face buttons first, then the
    // shoulders, the menu buttons and the sticks; the triggers come last.
    const SDL_GameControllerButton order[] = {SDL_CONTROLLER_BUTTON_A,
                                              SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_X,
                                              SDL_CONTROLLER_BUTTON_Y,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_BACK,
                                              SDL_CONTROLLER_BUTTON_START,
                                              SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                              SDL_CONTROLLER_BUTTON_RIGHTSTICK};
    // n is the bit offset above PadButton1: A is PadButton1, B is PadButton1 << 1, and so on up to
    // the right stick at << 9.
    int n = 0;
    for (SDL_GameControllerButton b : order) {
        if (button(b)) s |= PadButton1 << n;
        n++;
    }
    // The two triggers and the guide button take bits 10, 11 and 12, the three bits after the ten
    // listed buttons.
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TriggerThreshold)
        s |= PadButton1 << 10;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TriggerThreshold)
        s |= PadButton1 << 11;
    if (button(SDL_CONTROLLER_BUTTON_GUIDE)) s |= PadButton1 << 12;
    return s;
}

int JoystickState(SDL_Joystick* j) {
    int s = 0;
    // A joystick without a hat or without axes reads as centred. The first hat stands for the
    // d-pad, and axes 0 and 1 stand for the left stick.
    Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : 0;
    int ax = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
    int ay = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
    if ((hat & SDL_HAT_DOWN) || ay > StickDeadZone) s |= PadDown;
    if ((hat & SDL_HAT_LEFT) || ax < -StickDeadZone) s |= PadLeft;
    if ((hat & SDL_HAT_RIGHT) || ax > StickDeadZone) s |= PadRight;
    if ((hat & SDL_HAT_UP) || ay < -StickDeadZone) s |= PadUp;
    // At most 28 raw buttons are read, with button b giving PadButton1 << b; any buttons past 28
    // are ignored.
    int buttons = std::min(SDL_JoystickNumButtons(j), 28);
    for (int b = 0; b < buttons; b++)
        if (SDL_JoystickGetButton(j, b)) s |= PadButton1 << b;
    return s;
}

// The keyboard's stand-ins for pad 1 when the keyboard is mixed in.
int KeyboardPadState() {
    char k[256];
    GetHitKeyStateAll(k);
    int s = 0;
    // Each direction also accepts the code that KeyTable gives keypad 2, 4, 6 or 8 (0x50, 0x4B,
    // 0x4D, 0x48), alongside RawKeyDown and its siblings.
    if (k[RawKeyDown] || k[0x50]) s |= PadDown;
    if (k[RawKeyLeft] || k[0x4B]) s |= PadLeft;
    if (k[RawKeyRight] || k[0x4D]) s |= PadRight;
    if (k[RawKeyUp] || k[0x48]) s |= PadUp;
    // Numbered like ControllerState: RawKeyZ gives PadButton1 and RawKeySpace gives PadButton1 <<
    // 9.
    const int buttons[] = {RawKeyZ, RawKeyX, RawKeyC, RawKeyA,      RawKeyS,
                           RawKeyD, RawKeyQ, RawKeyW, RawKeyEscape, RawKeySpace};
    for (int n = 0; n < 10; n++)
        if (k[buttons[n]]) s |= PadButton1 << n;
    return s;
}

} // namespace

// Opens every pad present now; pads that arrive later come through InputHandleEvent. The injected
// keys and injection flags are left as they were.
void platform::InputStartup() {
    BuildTable();
    Input.Keys.fill(0);
    for (int i = 0; i < SDL_NumJoysticks(); i++) OpenPad(i);
}

// Closes every pad and forgets held keys; the injection settings and the Injected array are kept.
void platform::InputShutdown() {
    for (const PadDevice& p : Input.Pads) ClosePad(p);
    Input.Pads.clear();
    Input.Keys.fill(0);
}

void platform::InputHandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The range check keeps any scancode from indexing past ToCode, and a key with no code
        // leaves the key state untouched.
        if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
            if (unsigned char code = Input.ToCode[e.key.keysym.scancode])
                Input.Keys[code] = e.type == SDL_KEYDOWN;
        break;
    case SDL_WINDOWEVENT:
        // Key-up events can be missed while another window has focus, so every key is released
        // here rather than left stuck down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input.Keys.fill(0);
        break;
    // In SDL, which is a device index for an added event and an instance id for a removed one;
    // OpenPad and the loop below each use it that way.
    case SDL_JOYDEVICEADDED: OpenPad(e.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED:
        // Only the first matching pad is closed and erased; breaking out at once also stops the
        // loop from indexing past the erased element.
        for (size_t i = 0; i < Input.Pads.size(); i++)
            if (Input.Pads[i].Id == e.jdevice.which) {
                ClosePad(Input.Pads[i]);
                Input.Pads.erase(Input.Pads.begin() + static_cast<long>(i));
                break;
            }
        break;
    default: break;
    }
}

int GetHitKeyStateAll(char* keyStates) {
    // A null buffer returns -1. Otherwise all 256 entries are written as 0 or 1 and 0 is returned,
    // so keyStates must hold 256 chars.
    if (!keyStates) return -1;
    const std::array<unsigned char, 256>& src = Input.InjectKeys ? Input.Injected : Input.Keys;
    for (int i = 0; i < 256; i++) keyStates[i] = static_cast<char>(src[i] ? 1 : 0);
    return 0;
}

int GetJoypadNum() {
    // While pad injection is on, the injected count is returned, even though only pad 1 can report
    // a state.
    if (Input.InjectPad) return Input.InjectedPadCount;
    return static_cast<int>(Input.Pads.size());
}

int GetJoypadInputState(int inputType) {
    // The low four bits give a pad number starting at 1, so 0x1001 reads pad 1 with the keyboard
    // mixed in. A 0 in those bits gives pad -1, which reads nothing.
    int pad = (inputType & 0x0F) - 1;
    int s = 0;
    if (Input.InjectPad) {
        // With injection on, only pad 1 returns the injected state, and only when the injected
        // count is above 0.
        if (pad == 0 && Input.InjectedPadCount > 0) s = Input.InjectedPadState;
    } else if (pad >= 0 && pad < static_cast<int>(Input.Pads.size())) {
        const PadDevice& p = Input.Pads[pad];
        s = p.Controller ? ControllerState(p.Controller) : JoystickState(p.Joystick);
    }
    // Keyboard bits are ORed in even while pads are injected, and even when no pad is connected.
    if ((inputType & 0x1000) && pad == 0) s |= KeyboardPadState();
    return s;
}

void PlatformInjectKeys(int on) {
    Input.InjectKeys = on != 0;
}

// Codes outside 0 to 255 are ignored. The key shows through GetHitKeyStateAll only while
// PlatformInjectKeys is on.
void PlatformSetInjectedKey(int keyCode, int down) {
    if (keyCode >= 0 && keyCode < 256) Input.Injected[keyCode] = down ? 1 : 0;
}

void PlatformClearInjectedKeys() {
    Input.Injected.fill(0);
}

// A negative padCount counts as 0, which makes pad 1 report no state and GetJoypadNum return 0.
void PlatformInjectPad(int on, int padCount, int padState) {
    Input.InjectPad = on != 0;
    Input.InjectedPadCount = padCount < 0 ? 0 : padCount;
    Input.InjectedPadState = padState;
}
