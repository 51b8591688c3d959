// The game's four fonts, data\graphic\fnt1.kzf to fnt4.kzf: copies of free
// DejaVu faces from the host's Debian font packages, one face per use, with
// the packages' licence files shipped beside them.
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/assetgen/assetgen.h"

namespace gen {

namespace {

// Host font folder of the fonts-dejavu-core and fonts-dejavu-extra packages.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

struct FontCopy {
    const char* target;
    const char* face;  // file in kFontFolder
    const char* use;
};
const FontCopy kFonts[] = {
    {"data\\graphic\\fnt1.kzf", "DejaVuSans-Bold.ttf", "titles and menus"},
    {"data\\graphic\\fnt2.kzf", "DejaVuSerif.ttf", "the story book"},
    {"data\\graphic\\fnt3.kzf", "DejaVuSans.ttf", "help texts"},
    {"data\\graphic\\fnt4.kzf", "DejaVuSansCondensed.ttf", "small text: counters and lists"},
};

struct LicenceCopy {
    const char* target;
    const char* source;
};
const LicenceCopy kLicences[] = {
    {"data\\graphic\\fonts-dejavu-core.copyright.txt", "/usr/share/doc/fonts-dejavu-core/copyright"},
    {"data\\graphic\\fonts-dejavu-extra.copyright.txt", "/usr/share/doc/fonts-dejavu-extra/copyright"},
};

// Host files are read through the host layer from their absolute place.
bool copyHostFile(const std::string& from, const char* to) {
    std::vector<uint8_t> bytes;
    if (!plat::readWholeFile(from.c_str(), bytes) || bytes.empty()) return fail("cannot read host file", from.c_str());
    return writeFile(to, bytes);
}

}  // namespace

bool writeFonts() {
    for (const FontCopy& f : kFonts)
        if (!copyHostFile(std::string(kFontFolder) + f.face, f.target)) return false;
    for (const LicenceCopy& l : kLicences)
        if (!copyHostFile(l.source, l.target)) return false;
    return true;
}

}  // namespace gen
