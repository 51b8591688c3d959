// The files of data\kzd\ that the installation ships: the template of every
// project's stdpkz.kzd (fresh character starts, the key table and the level
// start table), the data version, and the four story and scroll templates a
// new project copies into its texts\ folder. Not here: the active project
// file and the settings file (main.cpp leaves a player's ones alone).
#include <cstdio>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "common/scramble.h"
#include "common/stamps.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/texts.h"

namespace gen {

namespace {

constexpr size_t kKeyTemplateSize = 7520;
constexpr int kCharacterStartRecord = 24;
// Character starts of a fresh level: characters 1-3 standing on the floor row.
constexpr int32_t kFreshStarts[6] = {90, 990, 60, 990, 30, 990};
// Seeds of the installation's fixed data: changing them changes every project.
constexpr uint32_t kKeyTableSeed = 0x4B5A4C42;
constexpr uint32_t kStampSeed = 20260003;

void put32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

std::vector<uint8_t> keyTemplate() {
    std::vector<uint8_t> t(kKeyTemplateSize, 0);
    for (int level = 0; level < kLevelCount; ++level)
        for (int i = 0; i < 6; ++i) put32(t, level * kCharacterStartRecord + i * 4, kFreshStarts[i] * kFreshStarts[i]);
    Rng rng(kKeyTableSeed);
    for (int i = 0; i < kKeyTableSize; ++i) t[kKeyTableOffset + i] = static_cast<uint8_t>(rng.next() >> 24);
    for (int level = 0; level < kLevelCount; ++level)
        t[kLevelStartOffset + level] = static_cast<uint8_t>(rng.next() >> 24);
    return t;
}

// Greedy word wrap; a word longer than the width is cut.
void wrapInto(const std::string& text, size_t width, std::vector<std::string>& lines) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end + 1;
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(line), line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty() || text.empty()) lines.push_back(line);
}

// Stored form of a text: code page 1250 when czech (the source is UTF-8).
bool stored(const std::string& text, bool czech, std::string& out) {
    if (!czech) {
        out = text;
        return true;
    }
    if (utf8ToCp1250(text, out)) return true;
    return fail("text outside code page 1250", text.c_str());
}

// Book lines of one page's part: a picture line with the empty lines it
// covers, then the wrapped paragraphs.
bool pageLines(int picture, const std::vector<const char*>& paragraphs, bool czech, std::vector<std::string>& out) {
    if (picture > 0) {
        char line[16];
        std::snprintf(line, sizeof line, "<I>%.3d", picture);
        out.push_back(line);
        for (int k = 1; k < kBookPictureLines; ++k) out.push_back("");
    }
    for (const char* paragraph : paragraphs) {
        std::string p;
        if (!stored(paragraph, czech, p)) return false;
        wrapInto(p, kBookLineWidth, out);
    }
    return true;
}

bool storyText(const StorySection* sections, bool czech, std::string& out) {
    out.clear();
    for (int s = 0; s < kStorySections; ++s) {
        const StorySection& section = sections[s];
        std::string title;
        if (!stored(section.title, czech, title)) return false;
        out += "# " + title + "\r\n";
        std::vector<std::string> lines;
        if (!pageLines(section.picture, section.paragraphs, czech, lines)) return false;
        if (section.rightPicture > 0 || !section.rightParagraphs.empty()) {
            if (lines.size() > static_cast<size_t>(kBookPageLines)) return fail("left page too long", section.title);
            lines.resize(kBookPageLines);
            if (!pageLines(section.rightPicture, section.rightParagraphs, czech, lines)) return false;
            if (lines.size() > static_cast<size_t>(kBookSpreadLines)) return fail("right page too long", section.title);
        }
        for (const std::string& l : lines) out += l + "\r\n";
    }
    out += "##\r\n";
    return true;
}

bool scrollText(const char* const* tips, bool czech, std::string& out) {
    out.clear();
    for (int level = 0; level < kScrollLevels; ++level) {
        std::string tip;
        if (!stored(tips[level], czech, tip)) return false;
        // The scroll's first line is its title, drawn larger: the tip's
        // first sentence ("Level 4") stands there alone, and the rest is
        // wrapped narrower than the reader's limit so that it fits the
        // scroll picture in the help font.
        std::vector<std::string> lines;
        const size_t stop = tip.find(". ");
        if (stop != std::string::npos && stop < static_cast<size_t>(kScrollLineWidth)) {
            lines.push_back(tip.substr(0, stop));
            tip.erase(0, stop + 2);
        }
        wrapInto(tip, kScrollBodyWidth, lines);
        if (lines.size() > static_cast<size_t>(kScrollMaxLines)) return fail("scroll text too long", tips[level]);
        out += '#';
        out += static_cast<char>('0' + level / 10);
        out += static_cast<char>('0' + level % 10);
        out += "\r\n";
        for (const std::string& l : lines) out += l + "\r\n";
    }
    return true;
}

}  // namespace

bool writeTemplates() {
    if (!writeFile(kTemplateKeyFile, keyTemplate())) return false;

    seedRandom(kStampSeed);
    char stamp[kStampSize];
    encodeTextStamp(kDataVersion, stamp);
    if (!writeFile(kDataVersionFile, stamp, sizeof stamp)) return false;

    struct TextFile {
        const char* path;
        bool story;
        bool czech;
    };
    const TextFile files[] = {
        {"data\\kzd\\story_en.kzd", true, false},
        {"data\\kzd\\story_cz.kzd", true, true},
        {"data\\kzd\\scrolls_en.kzd", false, false},
        {"data\\kzd\\scrolls_cz.kzd", false, true},
    };
    for (const TextFile& f : files) {
        std::string text;
        bool ok = f.story ? storyText(f.czech ? kStoryCz : kStoryEn, f.czech, text)
                          : scrollText(f.czech ? kScrollTipsCz : kScrollTipsEn, f.czech, text);
        if (!ok || !writeText(f.path, text)) return false;
    }
    return true;
}

}  // namespace gen
