// The game's user settings as kept in memory for the whole run. Reading and
// writing their file is game/services/settings.h.
#pragma once
#include <cstdint>

// The settings in memory; the initial values are the defaults, and a field
// the file does not supply keeps its default.
struct Settings {
    uint8_t language = 1;              // 0 English, nonzero Czech
    uint8_t ctrlPlayOption = 0;        // flipped by both Ctrl keys in play
    uint8_t reserved = 0;              // kept and written back unchanged
    int32_t soundLevel = 252;          // 0-255
    int32_t musicLevel = 64;           // 0-63 (64 taken as full)
    uint8_t displayMode = 255;         // 0-20 table index, 255 automatic, 254 desktop size
    uint8_t loadedLevel = 255;         // level whose pictures are loaded, 255 none
    // The play screen's HUD choices (F2, F3, F4), kept for the next run.
    uint8_t hudShown = 0;              // the step and time counter
    uint8_t hudBestShown = 0;          // its record line
    uint8_t hudTimeShown = 0;          // the play time beside the steps
    int32_t musicAttenuation = 0;      // 0 full .. 180 silent
    int32_t soundAttenuation = 0;
    uint8_t skipIntro = 0;             // nonzero: start-up goes to the main menu
    uint8_t dynamicLighting = 1;
    uint8_t halfSizeScreenshots = 0;
    uint8_t jpgQuality = 70;           // 20-100 in steps of 10
    uint8_t pictureType = 0;           // 0 JPG, nonzero BMP
    uint8_t useSecondaryTimer = 0;     // nonzero: frames paced with the millisecond clock
};

constexpr uint8_t kDisplayModeAutomatic = 255;
constexpr uint8_t kDisplayModeDesktop = 254;
constexpr uint8_t kNoLevelLoaded = 255;
