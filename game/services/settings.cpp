// Reading and writing the settings file "data\kzd\setting.kzd": the 18
// fields in file order, straight between the file and g.settings.
#include "game/services/settings.h"

#include <cstring>

#include "common/paths.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

// Copies one field when the bytes read reach its end: a field that the file
// only half holds keeps its default instead of a mix of old and new bytes.
template <typename T>
void takeField(size_t bytesRead, size_t offset, T fromFile, T& field) {
    if (offset + sizeof(T) <= bytesRead) field = fromFile;
}

}  // namespace

void readSettings(Settings& s) {
    plat::File f = plat::openRead(kSettingsFile);
    if (!f.isOpen()) return;
    SettingsFile file;
    std::memset(&file, 0, sizeof file);
    const size_t n = plat::readBytes(f, &file, sizeof file);
    takeField(n, offsetof(SettingsFile, language), file.language, s.language);
    takeField(n, offsetof(SettingsFile, ctrlPlayOption), file.ctrlPlayOption, s.ctrlPlayOption);
    takeField(n, offsetof(SettingsFile, reserved), file.reserved, s.reserved);
    takeField(n, offsetof(SettingsFile, soundLevel), file.soundLevel, s.soundLevel);
    takeField(n, offsetof(SettingsFile, musicLevel), file.musicLevel, s.musicLevel);
    takeField(n, offsetof(SettingsFile, displayMode), file.displayMode, s.displayMode);
    takeField(n, offsetof(SettingsFile, loadedLevel), file.loadedLevel, s.loadedLevel);
    takeField(n, offsetof(SettingsFile, hudShown), file.hudShown, s.hudShown);
    takeField(n, offsetof(SettingsFile, hudBestShown), file.hudBestShown, s.hudBestShown);
    takeField(n, offsetof(SettingsFile, hudTimeShown), file.hudTimeShown, s.hudTimeShown);
    takeField(n, offsetof(SettingsFile, musicAttenuation), file.musicAttenuation, s.musicAttenuation);
    takeField(n, offsetof(SettingsFile, soundAttenuation), file.soundAttenuation, s.soundAttenuation);
    takeField(n, offsetof(SettingsFile, skipIntro), file.skipIntro, s.skipIntro);
    takeField(n, offsetof(SettingsFile, dynamicLighting), file.dynamicLighting, s.dynamicLighting);
    takeField(n, offsetof(SettingsFile, halfSizeScreenshots), file.halfSizeScreenshots, s.halfSizeScreenshots);
    takeField(n, offsetof(SettingsFile, jpgQuality), file.jpgQuality, s.jpgQuality);
    takeField(n, offsetof(SettingsFile, pictureType), file.pictureType, s.pictureType);
    takeField(n, offsetof(SettingsFile, useSecondaryTimer), file.useSecondaryTimer, s.useSecondaryTimer);
}

bool writeSettings(const Settings& s) {
    SettingsFile file;
    file.language = s.language;
    file.ctrlPlayOption = s.ctrlPlayOption;
    file.reserved = s.reserved;
    file.soundLevel = s.soundLevel;
    file.musicLevel = s.musicLevel;
    file.displayMode = s.displayMode;
    file.loadedLevel = s.loadedLevel;
    file.hudShown = s.hudShown;
    file.hudBestShown = s.hudBestShown;
    file.hudTimeShown = s.hudTimeShown;
    file.musicAttenuation = s.musicAttenuation;
    file.soundAttenuation = s.soundAttenuation;
    file.skipIntro = s.skipIntro;
    file.dynamicLighting = s.dynamicLighting;
    file.halfSizeScreenshots = s.halfSizeScreenshots;
    file.jpgQuality = s.jpgQuality;
    file.pictureType = s.pictureType;
    file.useSecondaryTimer = s.useSecondaryTimer;
    // The file always holds all 30 bytes afterwards, laid over whatever an
    // older or damaged copy held (anything past them is kept), and reaches
    // the disk through a temporary file so a failed write keeps the old copy.
    plat::FilePatch whole{0, &file, sizeof file};
    return plat::patchWholeFile(kSettingsFile, &whole, 1, true);
}

void readSettings() { readSettings(g.settings); }

bool writeSettings() { return writeSettings(g.settings); }
