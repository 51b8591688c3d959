// Logic gates and the lever sequence of kind 712: two levers A (3, 34) and
// B (5, 34) wired through a gate or a sequence to a gate of kind 32; the
// tests pull the levers in a given order and watch the gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/object_fields.h"
#include "game/play/play.h"
#include "game/play/objects/objects.h"
#include "tests/play_fixture.h"
#include "tests/switching_test_util.h"

namespace {

struct SwitchingLogic : ::testing::Test, PlayTest {
    int gate = 0;
    void start(const std::string& objects) {
        importLevel(0, playLevelText(objects));
        requestLevel(0);
        frames(1);
        gate = objectAt(32, 30, 32);
        ASSERT_GT(gate, 0);
    }
    // Walks (by hand) to lever 'A' or 'B' and pulls it.
    void pull(char lever) {
        placeCharacter(0, lever == 'A' ? 3 : 5, 33);
        frames(1);
        frames(1, {kSpace});
        frames(25);
    }
    bool gateOpen() { return switchedByte(g.level.objects[gate]) != 0; }
};

// Objects in the order the level files keep them (game objects, then the
// late ones), so the indices in the text stay: 1 logic gate, 2 lever A,
// 3 lever B, 4 the gate.
std::string logicLevel(int variant) {
    return "object 1 kind=51 variant=" + std::to_string(variant) +
           " cell=40,5 p52=2 p56=3 links=4\n"
           "object 2 kind=24 cell=3,34 links=1\n"
           "object 3 kind=24 cell=5,34 links=1\n"
           "object 4 kind=32 cell=30,32\n";
}

TEST_F(SwitchingLogic, SwitchingOrderLockFiresOnlyInTheRightOrder) {
    struct Case {
        const char* order;
        bool open;
    };
    const Case cases[] = {{"AB", true}, {"BA", false}, {"BAAB", false}, {"ABAB", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order);
        start(logicLevel(1));
        for (const char* c = k.order; *c; ++c) pull(*c);
        EXPECT_EQ(gateOpen(), k.open);
        EXPECT_EQ(gateDone(g.level.objects[objectAt(51, 40, 5)]), 1) << "a lock decides once";
    }
}

TEST_F(SwitchingLogic, SwitchingSingleLockWaitsForSourceB) {
    for (auto [order, open] : {std::pair{"B", true}, {"A", false}, {"AB", false}}) {
        SCOPED_TRACE(order);
        start(logicLevel(2));
        for (const char* c = order; *c; ++c) pull(*c);
        EXPECT_EQ(gateOpen(), open);
    }
}

// After each pull, whether the gate is open.
TEST_F(SwitchingLogic, SwitchingAndOrAndBlockedGates) {
    struct Case {
        int variant;
        const char* order;
        std::vector<bool> open;
    };
    const Case cases[] = {
        {3, "ABAB", {false, true, false, false}},   // and
        {4, "ABAB", {true, true, true, false}},     // or
        {5, "BAB", {true, true, true}},             // input 1 on: the gate holds its output
        {5, "ABB", {false, false, false}},          // input 1 on: B is not taken
        {5, "BB", {true, false}},                   // input 1 off: output follows B
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.variant) + " " + k.order);
        start(logicLevel(k.variant));
        for (size_t n = 0; k.order[n]; ++n) {
            pull(k.order[n]);
            EXPECT_EQ(gateOpen(), k.open[n]) << "after pull " << n + 1;
        }
    }
}

// Kind 712 lists the levers that link to it (A, then B); it fires its own
// links when they fire it in that order.
TEST_F(SwitchingLogic, SwitchingLeverSequenceOfKind712) {
    const std::string level =
        "object 1 kind=24 cell=3,34 links=4\n"
        "object 2 kind=24 cell=5,34 links=4\n"
        "object 3 kind=32 cell=30,32\n"
        "object 4 kind=712 cell=40,5 links=3\n";
    struct Case {
        const char* order;
        bool open;
    };
    const Case cases[] = {{"AB", true}, {"BA", false}, {"BAB", true}, {"AAB", true}, {"ABAB", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order);
        start(level);
        const ObjectRecord& seq = g.level.objects[objectAt(712, 40, 5)];
        ASSERT_EQ(seq.anim[0], objectAt(24, 3, 34)) << "the list is rebuilt from the levers";
        ASSERT_EQ(seq.anim[1], objectAt(24, 5, 34));
        for (const char* c = k.order; *c; ++c) pull(*c);
        EXPECT_EQ(gateOpen(), k.open);
    }
}

// Links may name any byte value: a link to an empty slot and a loop of
// kind 712 back to itself do nothing harmful.
TEST_F(SwitchingLogic, SwitchingStrayAndLoopingLinksAreHarmless) {
    start("object 1 kind=24 cell=3,34 links=2\nobject 2 kind=712 cell=40,5 links=2\n"
          "object 3 kind=32 cell=30,32\n");
    ObjectRecord& lever = g.level.objects[objectAt(24, 3, 34)];
    lever.links[1] = 200;   // an empty slot
    lever.links[2] = 255;
    pull('A');
    EXPECT_EQ(g.play.steps, 1u);
    EXPECT_EQ(g.level.objects[200].kind, 0);
}

// Kinds without a pass of their own: kind 49 switches the kind-220
// decorations at once, a sound trigger takes its trigger in its pass.
TEST_F(SwitchingLogic, SwitchingKind49AndSoundTrigger) {
    start("object 1 kind=49 cell=40,5\nobject 2 kind=53 variant=5 cell=41,5\n"
          "object 3 kind=24 cell=3,34 links=1,2\nobject 4 kind=32 cell=30,32\n"
          "object 5 kind=220 cell=40,10\n");
    ObjectRecord& deco = g.level.objects[objectAt(220, 40, 10)];
    EXPECT_EQ(objectState(deco), 2);
    pull('A');
    EXPECT_EQ(objectState(deco), 6);
    EXPECT_EQ(triggerByte(g.level.objects[objectAt(53, 41, 5)]), 0) << "the sound trigger took its trigger";
    pull('A');
    EXPECT_EQ(objectState(deco), 2);
}

// A timer fires its links once every period (p16 frames): here it toggles
// the gate's trigger every 40 runs of its pass.
TEST_F(SwitchingLogic, SwitchingTimerFiresEveryPeriod) {
    // The level start's first frame already counted one of the 40 frames.
    start("object 1 kind=52 cell=10,34 links=2 p16=40\nobject 2 kind=32 cell=30,32\n");
    std::vector<int> seen;
    for (int n = 0; n < 3; ++n) {
        frames(n == 0 ? 38 : 39);
        seen.push_back(gateOpen());
        frames(1);
        seen.push_back(gateOpen());
    }
    // Each firing flips the gate: open, closed, open again.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 0, 0, 1}));
}

}  // namespace
