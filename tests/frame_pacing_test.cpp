// Frame pacing when drawing is slow: the loop keeps to its tick schedule by
// running frames without drawing, never more than three in a row, and those
// frames play exactly as drawn ones do. The clock is the platform's
// simulated one and every presented frame costs it a set time, as a slow
// renderer would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/level/level_text.h"
#include "game/loop/loop.h"
#include "game/play/input_script.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/system.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

constexpr int kFrames = 600;
constexpr double kTickMilliseconds = 16.6666;

// What a frame leaves behind that play depends on.
struct FrameRow {
    uint8_t screenState;
    uint32_t playPhase, steps, playTime;
    uint32_t states[kCharacterCount];
    int32_t x[kCharacterCount], y[kCharacterCount];
    bool operator==(const FrameRow&) const = default;
};

FrameRow rowOfThisFrame() {
    FrameRow r{};
    r.screenState = g.shell.screenState;
    r.playPhase = g.play.playPhase;
    r.steps = g.play.steps;
    r.playTime = g.play.playTime;
    for (int c = 0; c < kCharacterCount; ++c) {
        r.states[c] = g.play.characters[c].state;
        r.x[c] = g.play.characters[c].pixelX;
        r.y[c] = g.play.characters[c].pixelY;
    }
    return r;
}

struct PacedRun {
    std::vector<FrameRow> trace;
    std::vector<bool> drawn;        // per frame: presented (true) or run undrawn
    double wallMilliseconds = 0.0;  // simulated clock from the first frame's start to the last one's end
};

// Plays the first kFrames frames of level 1's solution. presentCost 0: the
// frames are stepped without pacing (the headless way); otherwise paced by
// the high-resolution timer on the simulated clock, each drawn frame
// costing presentCost microseconds.
PacedRun playLevelOne(uint64_t presentCost) {
    PlayTest t;
    t.importLevel(0, shippedLevelText("01.txt"));
    InputScript script;
    std::string error;
    EXPECT_TRUE(parseInputScript(shippedLevelText("01.solution"), script, error)) << error;
    PacedRun run;
    if (presentCost > 0) {
        plat::useSimulatedClock(true);
        plat::setSimulatedPresentCost(presentCost);
        g.shell.stepWithoutWaiting = 0;
        g.shell.performanceTimerOn = 1;
        g.shell.performanceFrequency = plat::counterFrequency();
        g.shell.restartPerformanceTimer = 1;
    }
    t.requestLevel(0);
    ScriptPlayer player;
    player.script = &script;
    const uint64_t start = plat::counterNow();
    for (int f = 0; f < kFrames; ++f) {
        player.nextFrame();
        plat::Event e;
        while (plat::pollEvent(e)) {
        }
        const uint32_t presented = plat::videoStats().framesPresented;
        frameFunction();
        run.drawn.push_back(plat::videoStats().framesPresented != presented);
        run.trace.push_back(rowOfThisFrame());
    }
    run.wallMilliseconds =
        static_cast<double>(plat::counterNow() - start) * 1000.0 / static_cast<double>(plat::counterFrequency());
    player.releaseAll();
    plat::useSimulatedClock(false);
    return run;
}

int longestUndrawnRow(const std::vector<bool>& drawn) {
    int longest = 0, row = 0;
    for (bool d : drawn) {
        row = d ? 0 : row + 1;
        if (row > longest) longest = row;
    }
    return longest;
}

TEST(FramePacing, SlowDrawingKeepsGameTimeToWallTimeAndPlaysTheSame) {
    const PacedRun reference = playLevelOne(0);
    ASSERT_EQ(reference.trace.size(), static_cast<size_t>(kFrames));
    ASSERT_GT(reference.trace.back().steps, 0u) << "the solution walks during the measured frames";

    // Drawing cost per frame against a tick of 16.7 ms: faster, a little
    // slower, the 30 ms, and just under two ticks.
    struct Case {
        uint64_t presentMicroseconds;
        bool someUndrawn;
    };
    for (const Case c : {Case{5000, false}, Case{20000, true}, Case{30000, true}, Case{32000, true}}) {
        SCOPED_TRACE(c.presentMicroseconds);
        const PacedRun slow = playLevelOne(c.presentMicroseconds);
        const double gameMilliseconds = kFrames * kTickMilliseconds;
        EXPECT_NEAR(slow.wallMilliseconds, gameMilliseconds, kTickMilliseconds);
        EXPECT_EQ(slow.trace, reference.trace) << "frames without drawing must play as drawn ones";
        EXPECT_LE(longestUndrawnRow(slow.drawn), 3);
        int undrawn = 0;
        for (bool d : slow.drawn) undrawn += d ? 0 : 1;
        EXPECT_EQ(undrawn > 0, c.someUndrawn) << undrawn << " frames undrawn";
        EXPECT_EQ(slow.trace.back().playTime, reference.trace.back().playTime);
    }
}

TEST(FramePacing, FarTooSlowDrawingStillDrawsEveryFourthFrame) {
    // 100 ms per drawn frame: even three undrawn frames after each drawn one
    // cannot keep up, so the game slows down but keeps showing itself.
    const PacedRun slow = playLevelOne(100000);
    EXPECT_EQ(longestUndrawnRow(slow.drawn), 3);
    int drawn = 0;
    for (bool d : slow.drawn) drawn += d ? 1 : 0;
    EXPECT_GE(drawn, kFrames / 4);
    EXPECT_GT(slow.wallMilliseconds, kFrames * kTickMilliseconds * 1.2);
    EXPECT_EQ(slow.trace, playLevelOne(0).trace);
}

}  // namespace
