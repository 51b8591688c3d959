// The story book and the help scroll texts, both read from the active
// project's text files: the input is written as the story file and as the
// scroll file of the settings' language, the book is paginated and every
// spread drawn (Null video), and the level's scroll block is read.
#include <cstring>

#include "common/paths.h"
#include "fuzz/fuzz_support.h"
#include "game/play/overlays/scroll_texts.h"
#include "game/screens/screens.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

void readStory(const uint8_t* data, size_t size) {
    const char* path = projectFilePath(kPlayProject, "texts\\story_en.txt");
    if (!plat::writeWholeFile(path, data, size)) fuzzFailure("cannot write the story file");
    if (!readStoryFile()) fuzzFailure("the story file just written does not read");
    BookState& b = g.book;
    if (b.text.size() != size) fuzzFailure("the story text is not the file");
    // The first byte picks the progress the book opens with.
    const uint32_t level = size ? data[0] % 101 : 0;
    g.stats.selectedLevel = level;
    g.stats.highestLevelReached = level;
    b.bookMode = size && (data[0] & 1) ? kBookBeforePlay : kBookReading;
    paginateBook();
    chooseBookSpread();
    if (b.sectionCount > kBookSections) fuzzFailure("more sections than the table holds");
    // Every spread the reader can turn to, forwards and back.
    int turns = 0;
    do {
        drawBookSpread(255);
    } while (nextSpread() && ++turns <= kBookSpreadTableSize);
    if (turns > kBookSpreadTableSize) fuzzFailure("paging does not end");
    while (previousSpread() && turns-- > 0) {
    }
    drawBookSpread(128);
}

void readScroll(const uint8_t* data, size_t size) {
    const char* path = projectFilePath(kPlayProject, "texts\\scrolls_en.txt");
    if (!plat::writeWholeFile(path, data, size)) fuzzFailure("cannot write the scroll file");
    const int level = size ? data[size - 1] % 100 : 0;
    loadScrollTexts(level);
    const ScrollTexts& t = g.play.scrollTexts;
    if (t.noScrollFile) fuzzFailure("the scroll file just written does not read");
    if (t.lineCount > kScrollLines) fuzzFailure("more scroll lines than the table holds");
    for (uint32_t i = 0; i < kScrollLines; ++i)
        if (std::memchr(t.lines[i], 0, kScrollLineSize) == nullptr) fuzzFailure("a scroll line without terminator");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzInstall();
    g.settings.language = 0;
    readStory(data, size);
    readScroll(data, size);
    return 0;
}
