// The names of the keys the game polls: one virtual-key code per key, the
// codes isKeyDown answers for and the host key table (keys.cpp) maps onto.
// Letters and digits are their capital ASCII codes. Header-only constants.
#pragma once

namespace plat {

enum Key : int {
    kKeyBackspace = 0x08,
    kKeyTab = 0x09,
    kKeyEnter = 0x0D,        // both Return and the numpad's Enter
    kKeyShift = 0x10,        // either Shift key
    kKeyCtrl = 0x11,         // either Ctrl key
    kKeyAlt = 0x12,          // either Alt key
    kKeyPause = 0x13,
    kKeyCapsLock = 0x14,
    kKeyEscape = 0x1B,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyPrintScreen = 0x2C,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKey0 = '0', kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9,
    kKeyA = 'A', kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI, kKeyJ, kKeyK, kKeyL, kKeyM,
    kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR, kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ,
    kKeyLeftSystem = 0x5B,
    kKeyRightSystem = 0x5C,
    kKeyApplication = 0x5D,
    kKeyNumpad0 = 0x60, kKeyNumpad1, kKeyNumpad2, kKeyNumpad3, kKeyNumpad4,
    kKeyNumpad5, kKeyNumpad6, kKeyNumpad7, kKeyNumpad8, kKeyNumpad9,
    kKeyNumpadMultiply = 0x6A,
    kKeyNumpadPlus = 0x6B,
    kKeyNumpadMinus = 0x6D,
    kKeyNumpadPeriod = 0x6E,
    kKeyNumpadDivide = 0x6F,
    kKeyF1 = 0x70, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11, kKeyF12,
    kKeyNumLock = 0x90,
    kKeyScrollLock = 0x91,
    kKeyLeftShift = 0xA0,
    kKeyRightShift = 0xA1,
    kKeyLeftCtrl = 0xA2,
    kKeyRightCtrl = 0xA3,
    kKeyLeftAlt = 0xA4,
    kKeyRightAlt = 0xA5,
    kKeySemicolon = 0xBA,
    kKeyEquals = 0xBB,
    kKeyComma = 0xBC,
    kKeyMinus = 0xBD,
    kKeyPeriod = 0xBE,
    kKeySlash = 0xBF,
    kKeyGrave = 0xC0,
    kKeyLeftBracket = 0xDB,
    kKeyBackslash = 0xDC,
    kKeyRightBracket = 0xDD,
    kKeyApostrophe = 0xDE,
    kKeyNonUsBackslash = 0xE2,
};

}  // namespace plat
