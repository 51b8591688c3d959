// Ctrl+P on the frame loop, with the real renderer (under Xvfb when no
// display is there): what the frame of the press and each following frame
// that reads back a band of the screenshot add to a plain frame, judged
// against one frame's budget of 1/60 s. For reference, the whole screenshot
// read back and written at once, which the game never does on the loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "bench/bench.h"
#include "game/services/graphics.h"
#include "game/services/screenshots.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/video.h"

namespace bench {

namespace {

bool openForScreenshots(benchmark::State& state) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) {
        state.SkipWithError("no DISPLAY: run ./bench.sh, which starts Xvfb");
        return false;
    }
    std::string error;
    if (!ensureBusyProject(error) || !openVideoForPlay(true, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    plat::makeFolder("screenshots");
    g.shell.screenState = kScreenMainMenu;
    g.settings.pictureType = 0;
    g.settings.jpgQuality = 70;
    g.settings.halfSizeScreenshots = 0;
    scanScreenshotNumbers();
    return true;
}

// A finished menu frame: the full-screen background picture.
void drawMenuFrame() {
    plat::beginFrame(0xFF000000u);
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, 0xFFFFFFFFu);
}

// The steps of one iteration: first those the figure does not count (timing
// paused), then the measured ones.
enum class Step { Draw, Press, Band, Present, WaitForWriter };

void run(Step s) {
    switch (s) {
    case Step::Draw: drawMenuFrame(); break;
    case Step::Press: takeScreenshot(); break;
    case Step::Band: serviceScreenshots(); break;
    case Step::Present: plat::present(); break;
    case Step::WaitForWriter: finishScreenshots(); break;
    }
}

void measure(benchmark::State& state, std::initializer_list<Step> paused, std::initializer_list<Step> timed) {
    if (!openForScreenshots(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        finishScreenshots();
        for (Step s : paused) run(s);
        state.ResumeTiming();
        for (Step s : timed) run(s);
    }
    finishScreenshots();
    closeVideoForPlay();
}

// The frame of the press: the frame copied aside and the name taken, then
// the present.
void BM_ScreenshotPress(benchmark::State& state) { measure(state, {Step::Draw}, {Step::Press, Step::Present}); }
// A frame after the press: one band of the copy read back, then the present.
void BM_ScreenshotBand(benchmark::State& state) {
    measure(state, {Step::Draw, Step::Press, Step::Present, Step::Draw}, {Step::Band, Step::Present});
}
// The floor: the same frame presented without a press.
void BM_FramePresented(benchmark::State& state) { measure(state, {Step::Draw}, {Step::Present}); }
// For reference: the whole screenshot at once, read back and written.
void BM_ScreenshotWritten(benchmark::State& state) {
    measure(state, {Step::Draw}, {Step::Press, Step::WaitForWriter, Step::Present});
}

}  // namespace

BENCHMARK(BM_ScreenshotPress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_FramePresented)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ScreenshotBand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ScreenshotWritten)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
