// The game's user settings: the record kept in memory for the whole run and
// the 30-byte settings file "data\kzd\setting.kzd" that is its only
// persistent copy. Read first thing at start, written whenever a setting
// changes and at exit. Not here: the options screen that changes them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/state/settings_state.h"

#pragma pack(push, 1)
// The settings file, byte for byte (little-endian, no header).
struct SettingsFile {
    uint8_t language;
    uint8_t ctrlPlayOption;
    uint8_t reserved;
    int32_t soundLevel;
    int32_t musicLevel;
    uint8_t displayMode;
    uint8_t loadedLevel;
    uint8_t hudShown;
    uint8_t hudBestShown;
    uint8_t hudTimeShown;
    int32_t musicAttenuation;
    int32_t soundAttenuation;
    uint8_t skipIntro;
    uint8_t dynamicLighting;
    uint8_t halfSizeScreenshots;
    uint8_t jpgQuality;
    uint8_t pictureType;
    uint8_t useSecondaryTimer;
};
#pragma pack(pop)

static_assert(sizeof(SettingsFile) == 30);
static_assert(offsetof(SettingsFile, ctrlPlayOption) == 1);
static_assert(offsetof(SettingsFile, reserved) == 2);
static_assert(offsetof(SettingsFile, soundLevel) == 3);
static_assert(offsetof(SettingsFile, musicLevel) == 7);
static_assert(offsetof(SettingsFile, displayMode) == 11);
static_assert(offsetof(SettingsFile, loadedLevel) == 12);
static_assert(offsetof(SettingsFile, hudShown) == 13);
static_assert(offsetof(SettingsFile, hudBestShown) == 14);
static_assert(offsetof(SettingsFile, hudTimeShown) == 15);
static_assert(offsetof(SettingsFile, musicAttenuation) == 16);
static_assert(offsetof(SettingsFile, soundAttenuation) == 20);
static_assert(offsetof(SettingsFile, skipIntro) == 24);
static_assert(offsetof(SettingsFile, dynamicLighting) == 25);
static_assert(offsetof(SettingsFile, halfSizeScreenshots) == 26);
static_assert(offsetof(SettingsFile, jpgQuality) == 27);
static_assert(offsetof(SettingsFile, pictureType) == 28);
static_assert(offsetof(SettingsFile, useSecondaryTimer) == 29);

constexpr int kSettingsFileSize = sizeof(SettingsFile);

// Reads the settings file into s. A missing file leaves every field as it
// was; a short file fills only the fields it holds completely.
void readSettings(Settings& s);
// Writes the 30 bytes (the file is created when missing, never truncated).
// False when the file could not be written; callers do not report it.
bool writeSettings(const Settings& s);
// The same over the program-wide state block (g.settings).
void readSettings();
bool writeSettings();

// Picks the text of the settings' language: English when language is 0.
inline const char* inLanguage(const Settings& s, const char* english, const char* czech) {
    return s.language == 0 ? english : czech;
}
