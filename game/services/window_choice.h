// The player's choice between the full screen and a window, remembered
// across starts in a small file of its own, "data\kzd\window.kzd" (the
// settings file keeps its 30 bytes). The file also tells a first start of
// the installation, which takes the language from the desktop's locale.
// Not here: the switch itself (platform/video.h setWindowed), Alt+Enter and
// --window (game/loop/startup.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/first_start.h"


#pragma pack(push, 1)
// The file, byte for byte (little-endian): full screen or window, and the
// window's last size.
struct WindowChoiceFile {
    uint8_t windowed;
    int32_t windowWidth;
    int32_t windowHeight;
};
#pragma pack(pop)
static_assert(sizeof(WindowChoiceFile) == 9);
static_assert(offsetof(WindowChoiceFile, windowWidth) == 1);
static_assert(offsetof(WindowChoiceFile, windowHeight) == 5);

struct WindowChoice {
    bool windowed = false;
    int32_t windowWidth = 0;   // 0: not chosen yet (the first window's size)
    int32_t windowHeight = 0;
};

// Reads the choice; false (and c untouched) when the file is missing or too
// short, which a first start of the installation finds.
bool readWindowChoice(WindowChoice& c);
// Writes the choice whole, crash-safe. False when it could not be written.
bool writeWindowChoice(const WindowChoice& c);

// A first start (neither the settings file nor the window choice exists):
// the language follows the desktop's locale. Afterwards the setting rules.
// Call before the settings are read; true when it was a first start.
bool takeLanguageOnFirstStart();
