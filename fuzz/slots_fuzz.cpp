// Save-slot loading: the input is the slot file of the level being played.
// Each of the four slots is loaded as the F9..F12 keys load it, and after a
// load that was accepted the real frame function runs a few frames on the
// loaded state. A damaged or foreign record is refused or played, never a
// fault. Play is put back to the same started level before every input.
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "fuzz/fuzz_support.h"
#include "game/play/play.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

constexpr int kFuzzLevel = 0;
constexpr int kFramesAfterLoad = 3;

struct Snapshot {
    PlayState play;
    LevelData level;
    ShellState shell;
};

// The started level the fuzz inputs load into (level 10 of the default
// set: belts, lifts, stones and an exit).
const Snapshot& startedLevel() {
    static Snapshot* s = nullptr;
    if (s) return *s;
    PlayTest& install = fuzzInstall();
    std::vector<uint8_t> text;
    if (!plat::readWholeFile(KZ_LEVELS_DIR "/10.txt", text)) fuzzFailure("cannot read the default level");
    install.importLevel(kFuzzLevel, std::string(text.begin(), text.end()));
    install.requestLevel(kFuzzLevel);
    runFuzzFrames(60);
    if (g.shell.screenState != kScreenPlay) fuzzFailure("the fuzz level does not start");
    // The run must not write statistics; slot files come from the input.
    g.play.noWrites = 1;
    s = new Snapshot{g.play, g.level, g.shell};
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Snapshot& s = startedLevel();
    const char* path = saveFilePath(kPlayProject, kFuzzLevel, false);
    if (!plat::writeWholeFile(path, data, size)) fuzzFailure("cannot write the slot file");
    for (int slot = 0; slot < 4; ++slot) {
        g.play = s.play;
        g.level = s.level;
        g.shell = s.shell;
        if (loadSlot(slot)) runFuzzFrames(kFramesAfterLoad);
    }
    return 0;
}
