// The game program: enters its installation folder, picks how it shows
// itself (a real window, or none for automated runs) and runs.
#include <cstdlib>
#include <cstring>

#include "game/loop/loop.h"
#include "game/state/shell_state.h"
#include "platform/files.h"
#include "platform/video.h"

namespace {

bool environmentIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

// Automated runs without a display set SDL_VIDEODRIVER to dummy or
// offscreen (pixels kept in memory) or KZ_NULL_VIDEO=1 (nothing drawn).
plat::VideoBackend chooseVideoBackend() {
    if (environmentIs("SDL_VIDEODRIVER", "dummy") || environmentIs("SDL_VIDEODRIVER", "offscreen"))
        return plat::VideoBackend::Headless;
    if (environmentIs("KZ_NULL_VIDEO", "1")) return plat::VideoBackend::Null;
    return plat::VideoBackend::Real;
}

}  // namespace

int main(int argc, char** argv) {
    plat::enterProgramFolder();
    StartOptions options;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--window") == 0) options.windowed = true;
    return runGame(chooseVideoBackend(), options);
}
