// Levers, reversed links and pressure plates, played on small levels: a
// lever opens and closes a gate, use counts and the timed lever, the
// cool-down, reversed links, and plates pressed by stones and characters.
#include <gtest/gtest.h>

#include <string>

#include "game/level/object_fields.h"
#include "game/play/play.h"
#include "game/play/objects/objects.h"
#include "tests/play_fixture.h"
#include "tests/switching_test_util.h"

namespace {

// Character 1 stands at (3, 33); a lever at (3, 34) is at its lower half.
// The gate at (10, 32) walls (9, 32), (12, 32), (9, 33) and (12, 33).
std::string leverAndGate(const std::string& lever) {
    return playLevelText("object 1 kind=24 cell=3,34 links=2 " + lever + "\nobject 2 kind=32 cell=10,32\n");
}

struct SwitchingLevers : ::testing::Test, PlayTest {
    int lever = 0, gate = 0;
    void start(const std::string& text) {
        importLevel(0, text);
        requestLevel(0);
        frames(1);
        lever = objectAt(24, 3, 34);
        gate = objectAt(32, 10, 32);
        ASSERT_GT(lever, 0);
    }
    // One press of Space by the resting character, then its pose is over.
    void pull() {
        frames(1, {kSpace});
        placeCharacter(0, 3, 33);
        frames(kLeverWait);
    }
    bool gateOpen() { return switchedByte(g.level.objects[gate]) != 0; }
    static constexpr int kLeverWait = 25;   // longer than the 20-frame cool-down
};

TEST_F(SwitchingLevers, SwitchingLeverOpensTheGateAndClosesItAgain) {
    start(leverAndGate(""));
    ASSERT_GT(gate, 0);
    for (auto [x, y] : {std::pair{9, 32}, {12, 32}, {9, 33}, {12, 33}}) EXPECT_EQ(cellAt(x, y), kCellWall);
    EXPECT_EQ(objectState(g.level.objects[lever]), -1);

    frames(1, {kSpace});
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(objectState(g.level.objects[lever]), 1);
    EXPECT_EQ(g.level.objects[lever].srcLeft, 1110) << "the picture moved to the right-hand position";
    EXPECT_EQ(g.play.steps, 1u);
    const CharacterRecord& c = g.play.characters[0];
    EXPECT_EQ(c.state, kCharStanding);
    EXPECT_GT(c.stateFramesLeft, 0) << "the pulling pose";
    EXPECT_LE(c.stateFramesLeft, 10);
    frames(20);
    for (auto [x, y] : {std::pair{9, 32}, {12, 32}, {9, 33}, {12, 33}}) EXPECT_EQ(cellAt(x, y), kCellEmpty);
    EXPECT_EQ(g.level.objects[gate].srcBottom - g.level.objects[gate].srcTop, 8) << "bars raised into the frame";

    placeCharacter(0, 3, 33);
    frames(5);
    pull();
    EXPECT_FALSE(gateOpen());
    EXPECT_EQ(g.play.steps, 2u);
    for (auto [x, y] : {std::pair{9, 32}, {12, 32}, {9, 33}, {12, 33}}) EXPECT_EQ(cellAt(x, y), kCellWall);
}

TEST_F(SwitchingLevers, SwitchingLeverWaitsForItsCoolDownAndItsCharacter) {
    start(leverAndGate(""));
    frames(1, {kSpace});
    ASSERT_TRUE(gateOpen());
    // Within the cool-down a second press does nothing, even with the pose over.
    placeCharacter(0, 3, 33);
    frames(5, {kSpace});
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(g.play.steps, 1u);

    // A character beside the lever, or one that is falling, cannot pull it.
    frames(30);
    placeCharacter(0, 4, 33);
    frames(1, {kSpace});
    EXPECT_TRUE(gateOpen());
    placeCharacter(0, 3, 33);
    g.play.characters[0].state = kCharFalling;
    g.play.characters[0].stateFramesLeft = 0;
    frames(1, {kSpace});
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(g.play.steps, 1u);
}

TEST_F(SwitchingLevers, SwitchingLeverUseCountsLimitThePulls) {
    struct Case {
        int variant;
        int pulls;
        int effective;   // pulls that flip the lever and count a step
    };
    const Case cases[] = {{0, 3, 3}, {1, 3, 1}, {2, 3, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.variant);
        start(leverAndGate("variant=" + std::to_string(k.variant)));
        for (int n = 0; n < k.pulls; ++n) pull();
        EXPECT_EQ(g.play.steps, static_cast<uint32_t>(k.effective));
        EXPECT_EQ(gateOpen(), k.effective % 2 == 1);
        EXPECT_EQ(objectState(g.level.objects[lever]), k.effective % 2 == 1 ? 1 : -1);
    }
}

TEST_F(SwitchingLevers, SwitchingTimedLeverFlipsBackByItself) {
    start(leverAndGate("variant=3 p16=50"));
    frames(1, {kSpace});
    ASSERT_TRUE(gateOpen());
    // While its timer runs it cannot be pulled again.
    placeCharacter(0, 3, 33);
    frames(30, {kSpace});
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(g.play.steps, 1u);
    frames(10);
    EXPECT_TRUE(gateOpen());
    frames(10);
    EXPECT_FALSE(gateOpen()) << "flipped back and fired its links again";
    EXPECT_EQ(objectState(g.level.objects[lever]), -1);
    EXPECT_EQ(g.play.steps, 1u) << "flipping back is no step";
    // After its cool-down it can be pulled again.
    frames(25);
    frames(1, {kSpace});
    EXPECT_TRUE(gateOpen());
}

TEST_F(SwitchingLevers, SwitchingReversedLinksTurnBeltsBlocksAndDrumsButToggleTheRest) {
    struct Case {
        const char* target;
        int kind;
        bool reverse;
        bool turned;      // second trigger byte (reverse) taken
        bool triggered;   // trigger byte taken
    };
    const Case cases[] = {
        {"kind=47 cell=20,30", 47, true, true, false},
        {"kind=47 cell=20,30", 47, false, false, true},
        {"kind=32 cell=20,30", 32, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.target) + (k.reverse ? " reverse" : ""));
        start(playLevelText(std::string("object 1 kind=24 cell=3,34 links=2") + (k.reverse ? " reverse=1" : "") +
                            "\nobject 2 " + k.target + "\n"));
        const int t = objectAt(k.kind, 20, 30);
        ObjectRecord& o = g.level.objects[t];
        const int variantBefore = o.variant;
        const uint8_t switchedBefore = switchedByte(o);
        frames(1, {kSpace});
        EXPECT_EQ(variantBefore != 0 && o.variant == -variantBefore, k.turned);
        EXPECT_EQ(switchedByte(o) != switchedBefore, k.triggered);
        EXPECT_EQ(triggerByte(o), 0) << "the target's pass took the trigger";
        EXPECT_EQ(secondTriggerByte(o), 0);
    }
}

// A floor plate at (20, 34) linked to the gate at (30, 32).
struct SwitchingPlates : ::testing::Test, PlayTest {
    int plate = 0, gate = 0;
    void start(const std::string& plateFields, const std::string& extra) {
        importLevel(0, playLevelText("object 1 kind=25 cell=20,34 links=2 " + plateFields +
                                     "\nobject 2 kind=32 cell=30,32\n" + extra));
        requestLevel(0);
        frames(1);
        plate = objectAt(25, 20, 34);
        gate = objectAt(32, 30, 32);
        ASSERT_GT(plate, 0);
        ASSERT_GT(gate, 0);
    }
    bool pressed() { return objectState(g.level.objects[plate]) == 2; }
    bool gateOpen() { return switchedByte(g.level.objects[gate]) != 0; }
    // Takes a stone out of the front grid, as if it had been carried away.
    void liftStone(int x, int y) {
        const int s = objectAt(1, x, y);
        ASSERT_GT(s, 0);
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) g.play.frontGrid[cellIndex(x + dx, y + dy)] = 0;
        g.level.objects[s].kind = 0;
    }
};

TEST_F(SwitchingPlates, SwitchingPlatePressedByAStoneAndReleased) {
    start("", "object 3 kind=1 variant=10 cell=20,33\n");
    EXPECT_TRUE(pressed());
    EXPECT_TRUE(gateOpen()) << "fires when pressed";
    liftStone(20, 33);
    frames(1);
    EXPECT_FALSE(pressed());
    EXPECT_FALSE(gateOpen()) << "fires again when released";
}

TEST_F(SwitchingPlates, SwitchingPlatePressingRulesByOrientation) {
    struct Case {
        const char* name;
        std::string plate;
        std::string extra;
        bool pressed;
    };
    const Case cases[] = {
        {"floor, ordinary stone", "variant=3", "object 3 kind=1 variant=10 cell=19,33\n", true},
        {"floor, ice stone (variant 4) does not press", "variant=3", "object 3 kind=1 variant=4 cell=20,33\n", false},
        {"left wall, stone", "variant=4", "object 3 kind=1 variant=10 cell=19,33\n", true},
        {"right wall, stone", "variant=5", "object 3 kind=1 variant=10 cell=20,33\n", true},
        {"ceiling, stone", "variant=6", "object 3 kind=1 variant=10 cell=20,33\n", true},
        {"nothing there", "variant=6", "", false},
        {"floor, a character stands on it", "variant=3", "character 2 cell=20,33\n", true},
        {"ceiling, a character does not press it", "variant=6", "character 2 cell=20,33\n", false},
        {"floor, character one cell aside", "variant=3", "character 2 cell=21,33\n", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(k.plate, k.extra);
        EXPECT_EQ(pressed(), k.pressed);
        EXPECT_EQ(gateOpen(), k.pressed);
    }
}

TEST_F(SwitchingPlates, SwitchingPlateInAWallCellIsAlwaysPressed) {
    importLevel(0, playLevelText("object 1 kind=25 cell=20,35 links=2\nobject 2 kind=32 cell=30,32\n"));
    requestLevel(0);
    frames(2);
    EXPECT_EQ(objectState(g.level.objects[objectAt(25, 20, 35)]), 2);
}

TEST_F(SwitchingPlates, SwitchingCountedAndTimedPlates) {
    // A one-use plate: the first pressing stays, the gate stays open.
    start("p12=1", "character 2 cell=20,33\n");
    EXPECT_TRUE(gateOpen());
    placeCharacter(1, 25, 33);
    frames(1);
    EXPECT_FALSE(pressed());
    EXPECT_TRUE(gateOpen()) << "the last pressing of a counted plate is not undone";
    placeCharacter(1, 20, 33);
    frames(1);
    EXPECT_TRUE(gateOpen()) << "used up: no more firing";

    // A timed plate keeps its pressing for its duration after release.
    start("p12=3 p16=40", "character 2 cell=20,33\n");
    EXPECT_TRUE(gateOpen());
    placeCharacter(1, 25, 33);
    frames(30);
    EXPECT_TRUE(gateOpen());
    placeCharacter(1, 20, 33);   // pressed again in time: the timer starts over
    frames(1);
    placeCharacter(1, 25, 33);
    frames(30);
    EXPECT_TRUE(gateOpen());
    frames(15);
    EXPECT_FALSE(gateOpen());
}

}  // namespace
