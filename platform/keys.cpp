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
    {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D},
    {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B},
    {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},
    {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},
    {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'},
    {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_A, 'A'},
    {SDL_SCANCODE_B, 'B'},
    {SDL_SCANCODE_C, 'C'},
    {SDL_SCANCODE_D, 'D'},
    {SDL_SCANCODE_E, 'E'},
    {SDL_SCANCODE_F, 'F'},
    {SDL_SCANCODE_G, 'G'},
    {SDL_SCANCODE_H, 'H'},
    {SDL_SCANCODE_I, 'I'},
    {SDL_SCANCODE_J, 'J'},
    {SDL_SCANCODE_K, 'K'},
    {SDL_SCANCODE_L, 'L'},
    {SDL_SCANCODE_M, 'M'},
    {SDL_SCANCODE_N, 'N'},
    {SDL_SCANCODE_O, 'O'},
    {SDL_SCANCODE_P, 'P'},
    {SDL_SCANCODE_Q, 'Q'},
    {SDL_SCANCODE_R, 'R'},
    {SDL_SCANCODE_S, 'S'},
    {SDL_SCANCODE_T, 'T'},
    {SDL_SCANCODE_U, 'U'},
    {SDL_SCANCODE_V, 'V'},
    {SDL_SCANCODE_W, 'W'},
    {SDL_SCANCODE_X, 'X'},
    {SDL_SCANCODE_Y, 'Y'},
    {SDL_SCANCODE_Z, 'Z'},
    {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_KP_0, 0x60},
    {SDL_SCANCODE_KP_1, 0x61},
    {SDL_SCANCODE_KP_2, 0x62},
    {SDL_SCANCODE_KP_3, 0x63},
    {SDL_SCANCODE_KP_4, 0x64},
    {SDL_SCANCODE_KP_5, 0x65},
    {SDL_SCANCODE_KP_6, 0x66},
    {SDL_SCANCODE_KP_7, 0x67},
    {SDL_SCANCODE_KP_8, 0x68},
    {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},
    {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_F1, 0x70},
    {SDL_SCANCODE_F2, 0x71},
    {SDL_SCANCODE_F3, 0x72},
    {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74},
    {SDL_SCANCODE_F6, 0x75},
    {SDL_SCANCODE_F7, 0x76},
    {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78},
    {SDL_SCANCODE_F10, 0x79},
    {SDL_SCANCODE_F11, 0x7A},
    {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_LSHIFT, 0xA0},
    {SDL_SCANCODE_RSHIFT, 0xA1},
    {SDL_SCANCODE_LCTRL, 0xA2},
    {SDL_SCANCODE_RCTRL, 0xA3},
    {SDL_SCANCODE_LALT, 0xA4},
    {SDL_SCANCODE_RALT, 0xA5},
    {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// The keys that stand for a left and a right key together.
struct SidedKey {
    uint8_t either, left, right;
};
constexpr SidedKey kSidedKeys[] = {
    {0x10, 0xA0, 0xA1},  // Shift
    {0x11, 0xA2, 0xA3},  // Ctrl
    {0x12, 0xA4, 0xA5},  // Alt
};

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> buildScancodeLookup() {
    std::array<uint8_t, SDL_NUM_SCANCODES> lookup{};
    for (const KeyMapping& m : kKeyTable) lookup[m.scancode] = m.virtualKey;
    return lookup;
}
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kScancodeLookup = buildScancodeLookup();

// Down state of every virtual-key code.
bool keyDown[256];
// Presses the game has not polled in a frame yet, and releases held back
// until it has: a key tapped between two frames still counts once.
bool keyUnseen[256];
bool keyReleaseHeld[256];

}  // namespace

namespace host {

int virtualKeyOfScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return kScancodeLookup[static_cast<size_t>(scancode)];
}

void setKeyDown(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    keyDown[virtualKey] = down;
    keyUnseen[virtualKey] = keyReleaseHeld[virtualKey] = false;
}

void keyEvent(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    if (down) {
        keyDown[virtualKey] = true;
        keyUnseen[virtualKey] = true;
        keyReleaseHeld[virtualKey] = false;
    } else if (keyUnseen[virtualKey]) {
        keyReleaseHeld[virtualKey] = true;
    } else {
        keyDown[virtualKey] = false;
    }
}

void releaseAllKeys() {
    for (int k = 0; k < 256; ++k) keyDown[k] = keyUnseen[k] = keyReleaseHeld[k] = false;
}

}  // namespace host

void settleKeys() {
    for (int k = 0; k < 256; ++k) {
        if (keyReleaseHeld[k]) keyDown[k] = false;
        keyUnseen[k] = keyReleaseHeld[k] = false;
    }
}

bool isKeyDown(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255) return false;
    if (keyDown[virtualKey]) return true;
    for (const SidedKey& s : kSidedKeys)
        if (s.either == virtualKey) return keyDown[s.left] || keyDown[s.right];
    return false;
}

}  // namespace plat
