// Drawing speed with the real renderer (under Xvfb when no display is
// there): one play frame of the busy level at 1920 x 1080 against a floor
// frame that only clears, copies as many full-screen pictures as the play
// frame draws, and presents.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "game/play/play_pictures.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace bench {

namespace {

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

bool openBusyPlay(benchmark::State& state) { return openWarmBusyPlay(state, true); }

// What one play frame draws, counted over a few frames after the warm-up.
struct FrameShape {
    int fullScreenPictures = 0;   // the level picture counts once, however many bands it is drawn in
    double opaqueShare = 0.0;     // share of the sprite draws copied without blending
};
FrameShape shape;

constexpr int kCountedFrames = 10;

void countFrameShape() {
    const plat::VideoStats before = plat::videoStats();
    for (int f = 0; f < kCountedFrames; ++f) runFrame();
    const plat::VideoStats after = plat::videoStats();
    shape.fullScreenPictures = static_cast<int>(
        std::lround(static_cast<double>(after.fullWidthRows - before.fullWidthRows) / (kCountedFrames * 1080.0)));
    shape.opaqueShare = static_cast<double>(after.opaqueCopies - before.opaqueCopies) /
                        static_cast<double>(after.spritesDrawn - before.spritesDrawn);
}

void BM_PlayFrameDrawn(benchmark::State& state) {
    if (!openBusyPlay(state)) return;
    keepPlaySnapshot();
    countFrameShape();
    int framesInBatch = kCountedFrames;
    for (auto _ : state) {
        if (framesInBatch >= kFramesPerBatch) {
            state.PauseTiming();
            restorePlaySnapshot();
            framesInBatch = 0;
            state.ResumeTiming();
        }
        runFrame();
        ++framesInBatch;
    }
    state.counters["fullScreenPictures"] = shape.fullScreenPictures;
    state.counters["opaqueShare"] = shape.opaqueShare;
    closeVideoForPlay();
}

// The floor: the same renderer, clear, the play frame's number of
// full-screen copies of an opaque picture, present.
void BM_FloorFrame(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no DISPLAY: run ./bench.sh, which starts Xvfb");
        return;
    }
    if (shape.fullScreenPictures <= 0) {
        if (!openBusyPlay(state)) return;
        countFrameShape();
        closeVideoForPlay();
    }
    std::string error;
    if (!openVideoForPlay(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    plat::Texture picture;
    std::vector<uint32_t> pixels(static_cast<size_t>(1920) * 1080);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    plat::createTexture(picture, 1920, 1080, false);
    int pitch = 0;
    uint32_t* px = plat::lockTexture(picture, pitch);
    for (int y = 0; px && y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) px[static_cast<size_t>(y) * pitch + x] = pixels[static_cast<size_t>(y) * 1920 + x];
    plat::unlockTexture(picture);
    for (auto _ : state) {
        plat::beginFrame(0xFF000000u);
        for (int p = 0; p < shape.fullScreenPictures; ++p)
            plat::drawSprite(picture, nullptr, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu,
                             plat::Blend::Opaque);
        plat::present();
    }
    state.counters["fullScreenPictures"] = shape.fullScreenPictures;
    plat::releaseTexture(picture);
    closeVideoForPlay();
}

}  // namespace

BENCHMARK(BM_PlayFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

}  // namespace bench
