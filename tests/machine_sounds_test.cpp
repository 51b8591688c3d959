// The looping sounds of moving things follow their motion in play: a
// running conveyor belt's motor loop plays while the belt runs and stops
// when a timer switches it off, and a rolling stone's loop plays while it
// rolls and fades out when it comes to rest. Levels are made from text and
// played through the real frame function, mixed on the loopback device.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/level/object_fields.h"
#include "game/play/objects/stones.h"
#include "game/services/audio.h"
#include "game/state/state.h"
#include "platform/audio.h"
#include "tests/audio_fixture.h"
#include "tests/play_fixture.h"

namespace {

constexpr int kRightKey = 0x27;   // virtual-key code of the right arrow

class MachineSounds : public ::testing::Test {
protected:
    PlayTest play;
    void SetUp() override {
        ASSERT_TRUE(writeToneSamples());
        ASSERT_TRUE(startAudio(true));
    }
    void TearDown() override { stopAudio(); }
    // Runs frames until the condition holds; the number of frames run, or -1.
    int framesUntil(int most, const std::function<bool()>& done, const std::vector<int>& keys = {}) {
        for (int n = 1; n <= most; ++n) {
            play.frames(1, keys);
            if (done()) return n;
        }
        return -1;
    }
    bool loopPlaying(int loop) const {
        const uint32_t ch = g.audio.loops[loop].channel;
        return ch != 0 && plat::channelPlaying(ch);
    }
    ObjectRecord* first(int kind) {
        for (ObjectRecord& o : g.level.objects)
            if (o.kind == kind) return &o;
        return nullptr;
    }
};

}  // namespace

TEST_F(MachineSounds, BeltMotorPlaysWhileTheBeltRunsAndStopsWithIt) {
    // A belt that runs from the start, a stone on it, and a timer that
    // switches the belt every 90 frames.
    play.importLevel(0, playLevelText("object 1 kind=46 variant=1 cell=10,34 size=240x30 p12=1\n"
                                      "object 2 kind=1 variant=10 cell=11,32\n"
                                      "object 3 kind=52 cell=40,34 p16=90 links=1\n"));
    play.requestLevel(0);
    ASSERT_GT(framesUntil(300, [&] { return first(kStoneKind) && first(kStoneKind)->x != 11 * kCellSize; }), 0)
        << "the belt carries its stone";
    ObjectRecord& belt = *first(46);
    EXPECT_TRUE(loopPlaying(kLoopBeltMotor)) << "motor loop while the belt runs";
    EXPECT_GT(leftPeak(renderMix(kGameFrameSamples * 4)), 1000) << "heard on the device";

    // Switched off by the timer (which runs after the belts), the loop stops
    // in the belt's next pass, while the belt finishes its cell step.
    ASSERT_GT(framesUntil(200, [&] { return triggerByte(belt) != 0; }), 0) << "the timer fires";
    EXPECT_TRUE(loopPlaying(kLoopBeltMotor));
    play.frames(1);
    EXPECT_FALSE(loopPlaying(kLoopBeltMotor)) << "stopped at once with the belt";
    play.frames(40);
    EXPECT_FALSE(loopPlaying(kLoopBeltMotor));
    EXPECT_EQ(animationStep(belt), 0) << "the belt's picture stands still";

    // The next firing starts the belt and its loop again.
    ASSERT_GT(framesUntil(200, [&] { return triggerByte(belt) == 0; }), 0);
    play.frames(1);
    EXPECT_TRUE(loopPlaying(kLoopBeltMotor));
}

TEST_F(MachineSounds, RollingStoneLoopPlaysWhileItRollsAndFadesWhenItStops) {
    // A variant-9 stone right of the character rolls on after one push
    // until the wall at column 16 stops it.
    std::string text = playLevelText("object 1 kind=1 variant=9 cell=4,33\n");
    const size_t grid = text.find("grid\n") + 5;
    for (int row : {33, 34}) text[grid + static_cast<size_t>(row) * 65 + 16] = '#';
    play.importLevel(0, text);
    play.requestLevel(0);
    ObjectRecord* stone = nullptr;
    ASSERT_GT(framesUntil(300, [&] {
                  stone = first(kStoneKind);
                  return stone && horizontalMotion(*stone) != 0;
              }, {kRightKey}),
              0)
        << "the push starts the stone";
    ASSERT_GT(framesUntil(60, [&] { return stone->x > 6 * kCellSize; }), 0) << "it rolls on by itself";
    EXPECT_TRUE(loopPlaying(kLoopHeavyStoneRolling)) << "rolling loop while it rolls";
    EXPECT_FALSE(loopPlaying(kLoopLightStoneRolling)) << "another stone's loop stays silent";

    ASSERT_GT(framesUntil(600, [&] { return stone->x == 14 * kCellSize && horizontalMotion(*stone) == 0; }), 0)
        << "stopped by the wall";
    // The loop fades out over a few frames, then its channel is gone.
    ASSERT_GT(framesUntil(30, [&] { return !loopPlaying(kLoopHeavyStoneRolling); }), 0);
    EXPECT_EQ(g.audio.loops[kLoopHeavyStoneRolling].channel, 0u);
}
