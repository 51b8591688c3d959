// The level's help text from the project's scroll text file: finding the
// level's block and cutting it into the fixed line table of g.play.
#include "game/play/overlays/scroll_texts.h"

#include <cstring>
#include <vector>

#include "common/paths.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

constexpr int kScrollLineChars = kScrollLineSize - 1;

// Offset just after "#NN" of the level's block, or -1. The header must have
// text after it, as a block without even its line end holds nothing.
long findBlock(const uint8_t* b, size_t size, int level) {
    const uint8_t tens = static_cast<uint8_t>('0' + level / 10), units = static_cast<uint8_t>('0' + level % 10);
    for (size_t i = 0; i + 3 < size; ++i)
        if (b[i] == '#' && b[i + 1] == tens && b[i + 2] == units) return static_cast<long>(i + 3);
    return -1;
}

}  // namespace

void parseScrollTexts(const uint8_t* b, size_t size, int level, ScrollTexts& out) {
    std::memset(out.lines, 0, sizeof out.lines);
    out.lineCount = 0;
    if (level < 0 || level > 99) return;
    const long start = findBlock(b, size, level);
    if (start < 0) return;
    size_t i = static_cast<size_t>(start);
    // The rest of the header line.
    while (i < size && b[i] != '\n' && b[i] != '#') ++i;
    if (i < size && b[i] == '\n') ++i;
    uint32_t count = 0;
    while (i < size && b[i] != '#') {
        const uint32_t slot = count < kScrollLines ? count : kScrollLines - 1;
        char* line = out.lines[slot];
        std::memset(line, 0, kScrollLineSize);
        int n = 0;
        bool ended = false;
        while (i < size && b[i] != '\n') {
            if (b[i] == '#') {
                ended = true;
                break;
            }
            if (b[i] != '\r' && n < kScrollLineChars) line[n++] = static_cast<char>(b[i]);
            ++i;
        }
        if (i < size && b[i] == '\n') ++i;
        if (count < kScrollLines) ++count;
        if (ended) break;
    }
    out.lineCount = count;
}

void loadScrollTexts(int level) {
    ScrollTexts& t = g.play.scrollTexts;
    const char* name = inLanguage(g.settings, "texts\\scrolls_en.txt", "texts\\scrolls_cz.txt");
    std::vector<uint8_t> bytes;
    if (!plat::readWholeFile(projectFilePath(g.project.activeProjectId, name), bytes)) {
        // No text from an earlier level may stay on show.
        std::memset(&t, 0, sizeof t);
        t.noScrollFile = 1;
        return;
    }
    t.noScrollFile = 0;
    parseScrollTexts(bytes.data(), bytes.size(), level, t);
}
