// Keyboard state by virtual-key code: the one table from host scan codes to
// the codes the game polls, and the down/up state that host key events and
// injected keys both write. Not here: event polling (video.cpp).
#include <SDL_scancode.h>

#include <array>

#include "platform/video_internal.h"

namespace plat {
namespace {

struct KeyMapping {
    SDL_Scancode scancode;
    uint8_t virtualKey;
};

// Scan codes name positions on the keyboard, so the game's keys stay where
// they are whatever layout the user types with.
constexpr KeyMapping kKeyTable[] = {
    {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
    {SDL_SCANCODE_TAB, kKeyTab},
    {SDL_SCANCODE_RETURN, kKeyEnter},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter},
    {SDL_SCANCODE_PAUSE, kKeyPause},
    {SDL_SCANCODE_CAPSLOCK, kKeyCapsLock},
    {SDL_SCANCODE_ESCAPE, kKeyEscape},
    {SDL_SCANCODE_SPACE, kKeySpace},
    {SDL_SCANCODE_PAGEUP, kKeyPageUp},
    {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
    {SDL_SCANCODE_END, kKeyEnd},
    {SDL_SCANCODE_HOME, kKeyHome},
    {SDL_SCANCODE_LEFT, kKeyLeft},
    {SDL_SCANCODE_UP, kKeyUp},
    {SDL_SCANCODE_RIGHT, kKeyRight},
    {SDL_SCANCODE_DOWN, kKeyDown},
    {SDL_SCANCODE_PRINTSCREEN, kKeyPrintScreen},
    {SDL_SCANCODE_INSERT, kKeyInsert},
    {SDL_SCANCODE_DELETE, kKeyDelete},
    {SDL_SCANCODE_0, kKey0},
    {SDL_SCANCODE_1, kKey1},
    {SDL_SCANCODE_2, kKey2},
    {SDL_SCANCODE_3, kKey3},
    {SDL_SCANCODE_4, kKey4},
    {SDL_SCANCODE_5, kKey5},
    {SDL_SCANCODE_6, kKey6},
    {SDL_SCANCODE_7, kKey7},
    {SDL_SCANCODE_8, kKey8},
    {SDL_SCANCODE_9, kKey9},
    {SDL_SCANCODE_A, kKeyA},
    {SDL_SCANCODE_B, kKeyB},
    {SDL_SCANCODE_C, kKeyC},
    {SDL_SCANCODE_D, kKeyD},
    {SDL_SCANCODE_E, kKeyE},
    {SDL_SCANCODE_F, kKeyF},
    {SDL_SCANCODE_G, kKeyG},
    {SDL_SCANCODE_H, kKeyH},
    {SDL_SCANCODE_I, kKeyI},
    {SDL_SCANCODE_J, kKeyJ},
    {SDL_SCANCODE_K, kKeyK},
    {SDL_SCANCODE_L, kKeyL},
    {SDL_SCANCODE_M, kKeyM},
    {SDL_SCANCODE_N, kKeyN},
    {SDL_SCANCODE_O, kKeyO},
    {SDL_SCANCODE_P, kKeyP},
    {SDL_SCANCODE_Q, kKeyQ},
    {SDL_SCANCODE_R, kKeyR},
    {SDL_SCANCODE_S, kKeyS},
    {SDL_SCANCODE_T, kKeyT},
    {SDL_SCANCODE_U, kKeyU},
    {SDL_SCANCODE_V, kKeyV},
    {SDL_SCANCODE_W, kKeyW},
    {SDL_SCANCODE_X, kKeyX},
    {SDL_SCANCODE_Y, kKeyY},
    {SDL_SCANCODE_Z, kKeyZ},
    {SDL_SCANCODE_LGUI, kKeyLeftSystem},
    {SDL_SCANCODE_RGUI, kKeyRightSystem},
    {SDL_SCANCODE_APPLICATION, kKeyApplication},
    {SDL_SCANCODE_KP_0, kKeyNumpad0},
    {SDL_SCANCODE_KP_1, kKeyNumpad1},
    {SDL_SCANCODE_KP_2, kKeyNumpad2},
    {SDL_SCANCODE_KP_3, kKeyNumpad3},
    {SDL_SCANCODE_KP_4, kKeyNumpad4},
    {SDL_SCANCODE_KP_5, kKeyNumpad5},
    {SDL_SCANCODE_KP_6, kKeyNumpad6},
    {SDL_SCANCODE_KP_7, kKeyNumpad7},
    {SDL_SCANCODE_KP_8, kKeyNumpad8},
    {SDL_SCANCODE_KP_9, kKeyNumpad9},
    {SDL_SCANCODE_KP_MULTIPLY, kKeyNumpadMultiply},
    {SDL_SCANCODE_KP_PLUS, kKeyNumpadPlus},
    {SDL_SCANCODE_KP_MINUS, kKeyNumpadMinus},
    {SDL_SCANCODE_KP_PERIOD, kKeyNumpadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, kKeyNumpadDivide},
    {SDL_SCANCODE_F1, kKeyF1},
    {SDL_SCANCODE_F2, kKeyF2},
    {SDL_SCANCODE_F3, kKeyF3},
    {SDL_SCANCODE_F4, kKeyF4},
    {SDL_SCANCODE_F5, kKeyF5},
    {SDL_SCANCODE_F6, kKeyF6},
    {SDL_SCANCODE_F7, kKeyF7},
    {SDL_SCANCODE_F8, kKeyF8},
    {SDL_SCANCODE_F9, kKeyF9},
    {SDL_SCANCODE_F10, kKeyF10},
    {SDL_SCANCODE_F11, kKeyF11},
    {SDL_SCANCODE_F12, kKeyF12},
    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kKeyScrollLock},
    {SDL_SCANCODE_LSHIFT, kKeyLeftShift},
    {SDL_SCANCODE_RSHIFT, kKeyRightShift},
    {SDL_SCANCODE_LCTRL, kKeyLeftCtrl},
    {SDL_SCANCODE_RCTRL, kKeyRightCtrl},
    {SDL_SCANCODE_LALT, kKeyLeftAlt},
    {SDL_SCANCODE_RALT, kKeyRightAlt},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon},
    {SDL_SCANCODE_EQUALS, kKeyEquals},
    {SDL_SCANCODE_COMMA, kKeyComma},
    {SDL_SCANCODE_MINUS, kKeyMinus},
    {SDL_SCANCODE_PERIOD, kKeyPeriod},
    {SDL_SCANCODE_SLASH, kKeySlash},
    {SDL_SCANCODE_GRAVE, kKeyGrave},
    {SDL_SCANCODE_LEFTBRACKET, kKeyLeftBracket},
    {SDL_SCANCODE_BACKSLASH, kKeyBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, kKeyRightBracket},
    {SDL_SCANCODE_APOSTROPHE, kKeyApostrophe},
    {SDL_SCANCODE_NONUSBACKSLASH, kKeyNonUsBackslash},
};

// The keys that stand for a left and a right key together.
struct SidedKey {
    uint8_t either, left, right;
};
constexpr SidedKey kSidedKeys[] = {
    {kKeyShift, kKeyLeftShift, kKeyRightShift},
    {kKeyCtrl, kKeyLeftCtrl, kKeyRightCtrl},
    {kKeyAlt, kKeyLeftAlt, kKeyRightAlt},
};

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> buildScancodeLookup() {
    std::array<uint8_t, SDL_NUM_SCANCODES> lookup{};
    for (const KeyMapping& m : kKeyTable) lookup[m.scancode] = m.virtualKey;
    return lookup;
}
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kScancodeLookup = buildScancodeLookup();

// The down state of every virtual-key code, kept apart for the keyboard and
// for the gamepads (a button and its key may be held at once, and letting go
// of one must not release the other). Presses the game has not polled in a
// frame yet, and releases held back until it has: a key tapped between two
// frames still counts once.
struct KeySource {
    bool down[256];
    bool unseen[256];
    bool releaseHeld[256];

    void event(int virtualKey, bool isDown) {
        if (virtualKey <= 0 || virtualKey > 255) return;
        if (isDown) {
            down[virtualKey] = true;
            unseen[virtualKey] = true;
            releaseHeld[virtualKey] = false;
        } else if (unseen[virtualKey]) {
            releaseHeld[virtualKey] = true;
        } else {
            down[virtualKey] = false;
        }
    }
    void settle() {
        for (int k = 0; k < 256; ++k) {
            if (releaseHeld[k]) down[k] = false;
            unseen[k] = releaseHeld[k] = false;
        }
    }
    void releaseAll() {
        for (int k = 0; k < 256; ++k) down[k] = unseen[k] = releaseHeld[k] = false;
    }
};
KeySource keyboard, gamepad;

bool anySourceDown(int k) { return keyboard.down[k] || gamepad.down[k]; }

}  // namespace

namespace host {

int virtualKeyOfScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return kScancodeLookup[static_cast<size_t>(scancode)];
}

void setKeyDown(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    keyboard.down[virtualKey] = down;
    keyboard.unseen[virtualKey] = keyboard.releaseHeld[virtualKey] = false;
}

void keyEvent(int virtualKey, bool down) { keyboard.event(virtualKey, down); }

void gamepadKeyEvent(int virtualKey, bool down) { gamepad.event(virtualKey, down); }

void releaseGamepadKeys() { gamepad.releaseAll(); }

void releaseAllKeys() {
    keyboard.releaseAll();
    gamepad.releaseAll();
}

}  // namespace host

void settleKeys() {
    keyboard.settle();
    gamepad.settle();
}

bool isKeyDown(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255) return false;
    if (anySourceDown(virtualKey)) return true;
    for (const SidedKey& s : kSidedKeys)
        if (s.either == virtualKey) return anySourceDown(s.left) || anySourceDown(s.right);
    return false;
}

}  // namespace plat
