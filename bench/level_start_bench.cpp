// Level start speed: the whole level start of the busy level (level files,
// play grids, pictures composed and cached, textures made) with its
// pictures not cached and from the picture cache, against decoding its
// three layer pictures alone. The real renderer is used when there is a
// display (./bench.sh starts Xvfb), so making the textures counts too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "common/paths.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace bench {

namespace {

bool openForStart(benchmark::State& state) {
    std::string error;
    const char* d = std::getenv("DISPLAY");
    if (!ensureBusyProject(error) || !openVideoForPlay(d && *d, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    g.settings.dynamicLighting = 1;
    // The first start loads the episode's and the menu's pictures, which a
    // restart or the next level of the episode does not load again.
    if (!startBusyLevel()) {
        closeVideoForPlay();
        state.SkipWithError("the busy level does not start");
        return false;
    }
    // Starts write the picture cache and the statistics as in the game.
    g.play.noWrites = 0;
    return true;
}

void BM_LevelStartUncached(benchmark::State& state) {
    if (!openForStart(state)) return;
    bool ok = true;
    for (auto _ : state) {
        g.settings.loadedLevel = kNoLevelLoaded;
        ok = startLevel() == kStartOk && !playPictures().fromCache && ok;
    }
    if (!ok) state.SkipWithError("a start failed or read the cache");
    closeVideoForPlay();
}

void BM_LevelStartCached(benchmark::State& state) {
    if (!openForStart(state)) return;
    g.settings.loadedLevel = kNoLevelLoaded;
    bool ok = startLevel() == kStartOk;
    for (auto _ : state) ok = startLevel() == kStartOk && playPictures().fromCache && ok;
    if (!ok) state.SkipWithError("a start failed or did not read the cache");
    closeVideoForPlay();
}

// The floor: the three layer pictures of the level decoded into pixels.
void BM_DecodeThreeLayers(benchmark::State& state) {
    if (!setUp(state, ensureBusyProject)) return;
    std::vector<uint32_t> pixels;
    bool ok = true;
    for (auto _ : state) {
        for (int layer = 1; layer <= 3; ++layer) {
            int w = 0, h = 0;
            ok = plat::decodePictureFile(layerImagePath(g.project.activeProjectId, kBusyLevel, layer), pixels, w, h) &&
                 w == 1920 && h == 1080 && ok;
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    if (!ok) state.SkipWithError("a layer picture does not decode to 1920 x 1080");
}

}  // namespace

BENCHMARK(BM_DecodeThreeLayers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_LevelStartUncached)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_LevelStartCached)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
