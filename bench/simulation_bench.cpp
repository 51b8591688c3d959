// Simulation speed: frames of play of the busy level on the Null video
// backend (every pass of the frame runs; nothing is drawn), and the motion
// trace that proves the measured frames are busy: every stone, platform,
// lift cabin and character moves and the shooters fire during them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench.h"
#include "game/level/level_model.h"
#include "game/state/play_state.h"
#include "game/state/state.h"

namespace bench {

namespace {

// Counts of each kind of object in use after the batch and how many of them moved during it; belts
// are only counted, and shotsFired counts shot records that became active.
struct MotionTrace {
    int stones = 0, stonesMoved = 0;
    int platforms = 0, platformsMoved = 0;
    int cabins = 0, cabinsMoved = 0;
    int characters = 0, charactersMoved = 0;
    int shotsFired = 0;
    int belts = 0;
};

// Runs the warm-up and one batch frame by frame and notes what moved
// during the batch.
MotionTrace traceOneBatch() {
    MotionTrace t;
    for (int f = 0; f < kWarmUpFrames; ++f) runFrame();
    // Start positions are taken after the warm-up, so movement is judged against the state at the
    // start of the batch.
    int32_t x0[kObjectCount], y0[kObjectCount];
    // A moved flag only ever turns on: an object that left its start in any frame counts as moved
    // even if it came back.
    bool moved[kObjectCount] = {};
    for (int i = 0; i < kObjectCount; ++i) {
        x0[i] = g.level.objects[i].x;
        y0[i] = g.level.objects[i].y;
    }
    int32_t cy0[kCharacterCount], cx0[kCharacterCount];
    bool charMoved[kCharacterCount] = {};
    for (int c = 0; c < kCharacterCount; ++c) {
        cx0[c] = g.play.characters[c].pixelX;
        cy0[c] = g.play.characters[c].pixelY;
    }
    // Shots already active when the batch starts are not counted as fired.
    bool wasActive[kShotRecords] = {};
    for (int s = 0; s < kShotRecords; ++s) wasActive[s] = g.play.shots[s].active != 0;
    for (int f = 0; f < kFramesPerBatch; ++f) {
        runFrame();
        // Object slot 0 is skipped; only slots below ranges.used are checked.
        for (int i = 1; i < g.play.ranges.used; ++i)
            if (g.level.objects[i].x != x0[i] || g.level.objects[i].y != y0[i]) moved[i] = true;
        for (int c = 0; c < kCharacterCount; ++c)
            if (g.play.characters[c].pixelX != cx0[c] || g.play.characters[c].pixelY != cy0[c]) charMoved[c] = true;
        for (int s = 0; s < kShotRecords; ++s) {
            const bool active = g.play.shots[s].active != 0;
            // A shot counts on each change from inactive to active, so a record reused after going
            // inactive counts again.
            if (active && !wasActive[s]) ++t.shotsFired;
            wasActive[s] = active;
        }
    }
    for (int i = 1; i < g.play.ranges.used; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        switch (o.kind) {
        case kKindStone: ++t.stones; t.stonesMoved += moved[i]; break;
        case kKindSlidingPlatform: ++t.platforms; t.platformsMoved += moved[i]; break;
        case kKindLiftCabin: ++t.cabins; t.cabinsMoved += moved[i]; break;
        case kKindConveyorBelt: ++t.belts; break;
        default: break;
        }
    }
    for (int c = 0; c < kCharacterCount; ++c) {
        // Only characters present at the end of the batch are counted, moved or not.
        if (!g.play.characters[c].present) continue;
        ++t.characters;
        t.charactersMoved += charMoved[c];
    }
    return t;
}

bool busyEnough(const MotionTrace& t) {
    // Exact counts for stones and characters; every stone, platform, cabin and character must have
    // moved, with at least one belt and one shot fired.
    return t.stones == 40 && t.stonesMoved == t.stones && t.platforms > 0 && t.platformsMoved == t.platforms &&
           t.cabins > 0 && t.cabinsMoved == t.cabins && t.characters == 3 && t.charactersMoved == 3 &&
           t.belts > 0 && t.shotsFired > 0;
}

void printTrace(const MotionTrace& t) {
    std::fprintf(stderr,
                 "busy level trace over %d frames: stones %d/%d moved, platforms %d/%d, lift cabins %d/%d, "
                 "characters %d/%d, belts %d, shots fired %d\n",
                 kFramesPerBatch, t.stonesMoved, t.stones, t.platformsMoved, t.platforms, t.cabinsMoved, t.cabins,
                 t.charactersMoved, t.characters, t.belts, t.shotsFired);
}

// prepareSimulation runs its trace once per process; prepareError holds the outcome and is empty
// on success.
bool prepared = false;
std::string prepareError;

bool prepareSimulation() {
    // Later calls repeat the first verdict without running the trace again.
    if (prepared) return prepareError.empty();
    prepared = true;
    if (!ensureBusyProject(prepareError)) return false;
    if (!openVideoForPlay(false, prepareError)) return false;
    if (!startBusyLevel()) {
        prepareError = "the busy level does not start";
        return false;
    }
    const MotionTrace t = traceOneBatch();
    printTrace(t);
    if (!busyEnough(t)) prepareError = "the busy level is not busy: see the trace above";
    // The video is closed after the trace; the benchmark reopens it and starts the level afresh,
    // so the traced frames do not run ahead of the measured ones.
    closeVideoForPlay();
    return prepareError.empty();
}

void BM_SimulationBatch(benchmark::State& state) {
    if (!prepareSimulation()) {
        state.SkipWithError(prepareError.c_str());
        return;
    }
    if (!openWarmBusyPlay(state, false)) return;
    // Taken after openWarmBusyPlay's warm-up; restoring it untimed before each batch makes every
    // iteration simulate the same frames.
    keepPlaySnapshot();
    for (auto _ : state) {
        state.PauseTiming();
        restorePlaySnapshot();
        state.ResumeTiming();
        for (int f = 0; f < kFramesPerBatch; ++f) runFrame();
    }
    // Items are frames, so the reported rate is frames per second.
    state.SetItemsProcessed(state.iterations() * kFramesPerBatch);
    closeVideoForPlay();
}

}  // namespace

// The figure divides the batch by kFramesPerBatch (see main.cpp).
BENCHMARK(BM_SimulationBatch)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

}  // namespace bench
