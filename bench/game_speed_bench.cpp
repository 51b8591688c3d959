// Game speed with the real renderer (under Xvfb when no display is there):
// 600 frames of the busy level at 1920 x 1080 paced by the game's own frame
// timer, as the game runs them. When a drawn frame takes longer than a tick,
// the loop runs frames without drawing to keep to its schedule, so game
// time should stay with wall time; the figure is their ratio.
#include <benchmark/benchmark.h>

#include "bench/bench.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/system.h"
#include "platform/video.h"

namespace bench {

namespace {

void paceLikeTheGame() {
    g.shell.stepWithoutWaiting = 0;
    g.shell.performanceTimerOn = 1;
    g.shell.performanceFrequency = plat::counterFrequency();
    g.shell.restartPerformanceTimer = 1;
    g.shell.undrawnInRow = 0;
}

void BM_GameSpeed(benchmark::State& state) {
    if (!openWarmBusyPlay(state, true)) return;
    keepPlaySnapshot();
    uint32_t undrawn = 0, drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restorePlaySnapshot();
        paceLikeTheGame();
        const plat::VideoStats before = plat::videoStats();
        state.ResumeTiming();
        for (int f = 0; f < kFramesPerBatch; ++f) runFrame();
        state.PauseTiming();
        const plat::VideoStats after = plat::videoStats();
        undrawn += after.framesUndrawn - before.framesUndrawn;
        drawn += after.framesPresented - before.framesPresented;
        state.ResumeTiming();
    }
    state.counters["drawnShare"] = drawn + undrawn ? static_cast<double>(drawn) / (drawn + undrawn) : 0.0;
    g.shell.stepWithoutWaiting = 1;
    closeVideoForPlay();
}

}  // namespace

BENCHMARK(BM_GameSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace bench
