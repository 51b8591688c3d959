// Leaving the level properties screen: layers 2 and 1 of the busy level
// encoded as PNG and written with the texture-block grid as one crash-safe
// change, against the least work of the same encoding: the raw rows of the
// same two pictures (a filter byte and 1920 RGBA pixels each) deflated with
// zlib at level 1 in memory.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "game/editor/properties.h"
#include "game/level/level_files.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace bench {

namespace {

// The busy level's pictures held as the screen holds them.
bool openForProperties(std::string& error) {
    const char* d = std::getenv("DISPLAY");
    if (!ensureBusyProject(error) || !openVideoForPlay(d && *d, error)) return false;
    g.editor.editedLevel = kBusyLevel;
    loadTextureBlocks(kBusyLevel);
    loadLayerPictures(kBusyLevel);
    for (const plat::Texture& t : g.editor.layerPicture)
        if (t.width != 1920 || t.height != 1080) {
            closeVideoForPlay();
            error = "a layer picture did not load at 1920 x 1080";
            return false;
        }
    return true;
}

void closeProperties() {
    for (plat::Texture& t : g.editor.layerPicture) plat::releaseTexture(t);
    closeVideoForPlay();
}

void BM_LeavePropertiesSaving(benchmark::State& state) {
    if (!setUp(state, openForProperties)) return;
    bool ok = true;
    for (auto _ : state) ok = savePropertiesPictures(kBusyLevel) && ok;
    if (!ok) state.SkipWithError("saving the layers failed");
    closeProperties();
}

// The floor: both pictures' rows as a PNG holds them before compression,
// deflated at level 1.
void BM_DeflateTwoLayers(benchmark::State& state) {
    if (!setUp(state, openForProperties)) return;
    std::vector<std::vector<uint8_t>> raw;
    for (plat::Texture& t : g.editor.layerPicture) {
        int pitch = 0;
        const uint32_t* p = plat::lockTexture(t, pitch);
        std::vector<uint8_t> rows;
        rows.reserve(static_cast<size_t>(t.height) * (1 + t.width * 4));
        for (int y = 0; p && y < t.height; ++y) {
            rows.push_back(0);
            for (int x = 0; x < t.width; ++x) {
                const uint32_t v = p[static_cast<size_t>(y) * pitch + x];
                rows.insert(rows.end(), {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)});
            }
        }
        if (p) plat::unlockTexture(t);
        raw.push_back(std::move(rows));
    }
    std::vector<uint8_t> packed;
    bool ok = true;
    for (auto _ : state) {
        for (const std::vector<uint8_t>& rows : raw) {
            uLongf size = compressBound(static_cast<uLong>(rows.size()));
            packed.resize(size);
            ok = compress2(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 1) == Z_OK && ok;
            benchmark::DoNotOptimize(packed.data());
        }
    }
    if (!ok) state.SkipWithError("deflate failed");
    closeProperties();
}

}  // namespace

BENCHMARK(BM_DeflateTwoLayers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_LeavePropertiesSaving)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
