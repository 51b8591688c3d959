// The level text reader. Any text is either refused with a "line N: " style
// message and nothing changed, or accepted; an accepted level must then
// export, and the exported text must import and export again unchanged,
// both in memory and through the project's files (normalised and saved as
// the editor saves).
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/level/level_text.h"
#include "game/state/state.h"

namespace {

constexpr int kFuzzLevel = 0;

std::string exported(const char* what) {
    std::string text, error;
    if (!exportLevelText(kFuzzLevel, text, error)) fuzzFailure(std::string(what) + ": export refused: " + error);
    return text;
}

void importOrFail(const std::string& text, const char* what) {
    std::string error;
    if (!importLevelText(text, kFuzzLevel, error)) fuzzFailure(std::string(what) + ": import refused: " + error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzInstall();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    static LevelData before;
    std::memcpy(&before, &g.level, sizeof before);
    const uint8_t ladderBefore = g.tables.ladderLayer[kFuzzLevel];
    if (!importLevelText(text, kFuzzLevel, error)) {
        if (error.empty()) fuzzFailure("a refused text without a message");
        if (std::memcmp(&before, &g.level, sizeof before) != 0 || g.tables.ladderLayer[kFuzzLevel] != ladderBefore)
            fuzzFailure("a refused text changed the level");
        return 0;
    }
    const std::string first = exported("accepted text");
    importOrFail(first, "exported text");
    if (exported("re-imported text") != first) fuzzFailure("export, import, export changed the text");

    // Through the project's files: saved, read back, the same level again.
    if (!importLevelIntoProject(kFuzzLevel, first, error)) fuzzFailure("project import refused: " + error);
    std::string stored;
    if (!exportLevelFromProject(kFuzzLevel, stored, error)) fuzzFailure("project export refused: " + error);
    importOrFail(stored, "stored text");
    if (exported("stored text") != stored) fuzzFailure("the stored level does not export the same twice");
    return 0;
}
