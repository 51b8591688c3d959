// Ctrl+P on the frame loop: the time from the press to the next frame
// presented (reading the 1920 x 1080 frame back, handing it to the writer,
// presenting), measured with the real renderer (under Xvfb when no display
// is there) and judged against one frame's budget of 1/60 s. For reference,
// the whole screenshot written to its file, which the writer does off the
// frame loop.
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

// What one iteration does after the frame was drawn; the parts the figure
// does not count run with the timing paused.
enum class Step { Press, Present, WaitForWriter, PausedPresent };

void measure(benchmark::State& state, std::initializer_list<Step> steps) {
    if (!openForScreenshots(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        finishScreenshots();
        drawMenuFrame();
        state.ResumeTiming();
        for (Step s : steps) {
            if (s == Step::Press) takeScreenshot();
            else if (s == Step::Present) plat::present();
            else if (s == Step::WaitForWriter) finishScreenshots();
            else {
                state.PauseTiming();
                plat::present();
                state.ResumeTiming();
            }
        }
    }
    finishScreenshots();
    closeVideoForPlay();
}

void BM_ScreenshotPress(benchmark::State& state) { measure(state, {Step::Press, Step::Present}); }
// The floor: the same frame presented without a press.
void BM_FramePresented(benchmark::State& state) { measure(state, {Step::Present}); }
// The press alone, without the present that follows it.
void BM_ScreenshotReadBack(benchmark::State& state) { measure(state, {Step::Press, Step::PausedPresent}); }
// The press, waiting until the file is written, then the present.
void BM_ScreenshotWritten(benchmark::State& state) {
    measure(state, {Step::Press, Step::WaitForWriter, Step::Present});
}

}  // namespace

BENCHMARK(BM_ScreenshotPress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_FramePresented)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ScreenshotReadBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ScreenshotWritten)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
