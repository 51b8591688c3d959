// A first start of the installation and the desktop's language.
#include "common/first_start.h"

#include <cstdlib>

#include "common/paths.h"
#include "platform/files.h"

uint8_t languageOfLocale(const char* locale) {
    // Only the first two characters are checked, case-blind, so "CS" or "csb" also give 1; the &&
    // chain stops at the first mismatch, so a short name is never read past its end.
    return locale && (locale[0] == 'c' || locale[0] == 'C') && (locale[1] == 's' || locale[1] == 'S') ? 1 : 0;
}

const char* desktopLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return nullptr;
}

bool installationNeverStarted() {
    return !plat::fileExists(kSettingsFile) && !plat::fileExists(kWindowChoiceFile);
}
