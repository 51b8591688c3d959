// Reading and writing the window choice file, and the language of a first
// start taken from the locale.
#include "game/services/window_choice.h"

#include <cstring>
#include <vector>

#include "common/paths.h"
#include "game/state/state.h"
#include "platform/files.h"

bool readWindowChoice(WindowChoice& c) {
    std::vector<uint8_t> bytes;
    if (!plat::fileExists(kWindowChoiceFile) || !plat::readWholeFile(kWindowChoiceFile, bytes) ||
        bytes.size() < sizeof(WindowChoiceFile))
        return false;
    WindowChoiceFile f;
    std::memcpy(&f, bytes.data(), sizeof f);
    c.windowed = f.windowed != 0;
    // A damaged size is no size: the first window's is used.
    const bool sizeOk = f.windowWidth > 0 && f.windowHeight > 0 && f.windowWidth <= 16384 && f.windowHeight <= 16384;
    c.windowWidth = sizeOk ? f.windowWidth : 0;
    c.windowHeight = sizeOk ? f.windowHeight : 0;
    return true;
}

bool writeWindowChoice(const WindowChoice& c) {
    WindowChoiceFile f;
    f.windowed = c.windowed ? 1 : 0;
    f.windowWidth = c.windowWidth;
    f.windowHeight = c.windowHeight;
    return plat::replaceWholeFile(kWindowChoiceFile, &f, sizeof f);
}

bool takeLanguageOnFirstStart() {
    if (!installationNeverStarted()) return false;
    g.settings.language = languageOfLocale(desktopLocale());
    return true;
}
