// Shooters and the kinds switched beside them: a shot kills, strikes a
// falling character, stops at a stone; a barrier kills while on; a one-way
// block switches and turns; a hazard burns out; a gate keeps an occupied
// wall cell open; the code drum of kind 34 walks its code.
#include <gtest/gtest.h>

#include <string>

#include "game/level/object_fields.h"
#include "game/play/play.h"
#include "game/play/objects/objects.h"
#include "tests/play_fixture.h"
#include "tests/switching_test_util.h"

namespace {

struct ShootersBarriers : ::testing::Test, PlayTest {
    void start(const std::string& extra) {
        importLevel(0, playLevelText(extra));
        requestLevel(0);
        frames(1);
    }
};

// Character 1 pulls the lever at (3, 34); the shooter at (6, 33) fires right
// at character 2 standing at (10, 33).
TEST_F(ShootersBarriers, ShooterShotKillsStrikesOrIsStopped) {
    struct Case {
        const char* name;
        std::string extra;
        bool falling;
        bool dead;
        bool struck;
    };
    const Case cases[] = {
        {"open line", "", false, true, true},
        {"stone in the line", "object 9 kind=1 variant=10 cell=8,33\n", false, false, false},
        {"falling character is only struck", "", true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(k.extra + "object 1 kind=24 cell=3,34 links=2\nobject 2 kind=36 variant=1 cell=6,33\n"
                        "character 2 cell=10,33\n");
        if (k.falling) {
            g.play.characters[1].state = kCharFalling;
        }
        frames(1, {kSpace});
        bool flying = false;
        for (const ShotRecord& s : g.play.shots) flying = flying || s.active;
        EXPECT_TRUE(flying) << "the shooter put a shot into the table";
        int shooter = objectAt(36, 6, 33);
        EXPECT_EQ(triggerByte(g.level.objects[shooter]), 0);
        for (int n = 0; n < 30; ++n) {
            if (k.falling && !g.play.characters[1].struck) {
                // Held in the shot's line, falling, until the shot meets it.
                placeCharacter(1, 10, 33);
                g.play.characters[1].state = kCharFalling;
            }
            frames(1);
        }
        const CharacterRecord& c = g.play.characters[1];
        // A struck character that was falling dies only when it lands (the character rules).
        if (!k.falling) {
            EXPECT_EQ(c.dead != 0, k.dead);
        }
        EXPECT_EQ(c.struck != 0, k.struck);
        if (k.dead) {
            EXPECT_EQ(c.state, kCharKilledByShot);
            EXPECT_EQ(g.play.levelFailed, 1);
        } else {
            EXPECT_NE(c.state, kCharKilledByShot);
        }
        for (const ShotRecord& s : g.play.shots) EXPECT_FALSE(s.active) << "every shot ended";
        EXPECT_FALSE(g.play.characters[0].dead) << "the shooter's own side is safe";
    }
}

TEST_F(ShootersBarriers, ShotLeavesTheFieldAndFreesItsRecord) {
    start("object 1 kind=24 cell=3,34 links=2\nobject 2 kind=40 variant=-1 cell=2,33\n");
    frames(1, {kSpace});
    frames(10);
    for (const ShotRecord& s : g.play.shots) EXPECT_FALSE(s.active);
    EXPECT_FALSE(g.play.levelFailed);
}

// Character 2 stands where the barrier at (10, 33) reaches, or beside it.
TEST_F(ShootersBarriers, BarrierKillsWhileOn) {
    struct Case {
        const char* name;
        std::string barrier;
        int column;
        bool dead;
    };
    const Case cases[] = {
        {"left half", "", 10, true},
        {"right half", "", 11, true},
        {"beside it", "", 12, false},
        {"switched off in the editor", "switched=0", 10, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start("object 1 kind=39 cell=10,33 " + k.barrier + "\ncharacter 2 cell=" + std::to_string(k.column) +
              ",33\n");
        frames(1);
        const CharacterRecord& c = g.play.characters[1];
        EXPECT_EQ(c.dead != 0, k.dead);
        if (k.dead) {
            EXPECT_EQ(c.state, kCharKilledByBarrier);
            EXPECT_EQ(g.play.levelFailed, 1);
        }
    }
}

TEST_F(ShootersBarriers, BarrierSwitchedOffByALeverLetsACharacterThrough) {
    start("object 1 kind=24 cell=3,34 links=2\nobject 2 kind=39 cell=10,33\n");
    ObjectRecord& b = g.level.objects[objectAt(39, 10, 33)];
    EXPECT_GT(b.srcRight, b.srcLeft) << "on: drawn";
    frames(1, {kSpace});
    EXPECT_EQ(switchedByte(b), 0);
    EXPECT_EQ(b.srcRight, b.srcLeft) << "off: hidden";
    placeCharacter(1, 10, 33);
    g.play.characters[1].present = 1;
    frames(1);
    EXPECT_FALSE(g.play.characters[1].dead);
}

// The one-way block at (20, 33) is on and points right (variant 1): a
// character coming from the right (moving left) may not enter.
TEST_F(ShootersBarriers, OneWayBlockSwitchesTurnsAndRefusesTheWrongDirection) {
    start("object 1 kind=24 cell=3,34 links=3\nobject 2 kind=24 cell=5,34 links=3 reverse=1\n"
          "object 3 kind=47 variant=1 cell=20,33\n");
    ObjectRecord& block = g.level.objects[objectAt(47, 20, 33)];
    EXPECT_EQ(g.play.backGrid[cellIndex(20, 34)], static_cast<uint32_t>(objectAt(47, 20, 33)));
    EXPECT_FALSE(canEnter(20, 33, -1, kEnterWalk)) << "against its direction";
    EXPECT_TRUE(canEnter(20, 33, 1, kEnterWalk)) << "along its direction";

    placeCharacter(0, 5, 33);
    frames(1, {kSpace});   // the reversed link turns it
    EXPECT_EQ(block.variant, -1);
    EXPECT_FALSE(canEnter(20, 33, 1, kEnterWalk));
    EXPECT_TRUE(canEnter(20, 33, -1, kEnterWalk));

    frames(25);
    placeCharacter(0, 3, 33);
    frames(1, {kSpace});   // the plain link switches it off
    EXPECT_EQ(switchedByte(block), 0);
    EXPECT_TRUE(canEnter(20, 33, 1, kEnterWalk));
    EXPECT_EQ(block.srcRight, block.srcLeft) << "off: hidden";
}

TEST_F(ShootersBarriers, HazardBurnsOutAndLeavesTheGrid) {
    struct Case {
        const char* fields;
        bool expires;
    };
    for (const Case& k : {Case{"p16=30", true}, Case{"p16=30 switched=0", false}}) {
        SCOPED_TRACE(k.fields);
        start(std::string("object 1 kind=48 cell=20,33 ") + k.fields + "\n");
        const int h = objectAt(48, 20, 33);
        ASSERT_GT(h, 0);
        EXPECT_EQ(g.play.backGrid[cellIndex(20, 33)], static_cast<uint32_t>(h));
        frames(25);
        EXPECT_EQ(g.level.objects[h].kind, 48) << "still burning";
        frames(10);
        EXPECT_EQ(g.level.objects[h].kind == 0, k.expires);
        EXPECT_EQ(g.play.backGrid[cellIndex(20, 33)] == 0, k.expires);
    }
}

// A gate that closes while a character stands in one of its wall cells
// walls that cell only once the character has gone.
TEST_F(ShootersBarriers, GateWaitsForAnOccupiedWallCell) {
    start("object 1 kind=24 cell=3,34 links=2\nobject 2 kind=32 cell=10,33 switched=1\n");
    // Open from the start: its wall cells are free.
    EXPECT_EQ(cellAt(9, 33), kCellEmpty);
    EXPECT_EQ(cellAt(9, 34), kCellEmpty);
    g.play.characters[1].present = 1;
    placeCharacter(1, 9, 33);
    frames(1, {kSpace});
    ObjectRecord& gate = g.level.objects[objectAt(32, 10, 33)];
    EXPECT_EQ(switchedByte(gate), 0);
    EXPECT_EQ(cellAt(12, 33), kCellWall);
    EXPECT_EQ(cellAt(9, 33), kCellEmpty) << "a character stands there";
    placeCharacter(1, 7, 33);
    frames(1);
    EXPECT_EQ(cellAt(9, 33), kCellWall);
    EXPECT_EQ(cellAt(9, 34), kCellWall);
}

// Code 1,2 on positions 0 and 1 (the others unused): digit 1 holds 60
// frames, digit 2 90 frames, then the drum starts again.
TEST_F(ShootersBarriers, CodeDrumWalksItsUsedDigits) {
    start("object 1 kind=34 cell=20,5 code=120000000 used=110000000\n");
    ObjectRecord& d = g.level.objects[objectAt(34, 20, 5)];
    EXPECT_EQ(codePosition(d), 0);
    EXPECT_EQ(objectState(d), 1);
    frames(58);
    EXPECT_EQ(codePosition(d), 0);
    frames(2);
    EXPECT_EQ(codePosition(d), 1);
    EXPECT_EQ(objectState(d), 2);
    frames(90);
    EXPECT_EQ(codePosition(d), 0) << "wraps past the unused positions";
    triggerByte(d) = 1;   // switched off by a firing
    frames(200);
    EXPECT_EQ(switchedByte(d), 0);
    EXPECT_EQ(codePosition(d), 0);
}

TEST_F(ShootersBarriers, SparkleFadesOut) {
    start("");
    startSparkle(5, 5);
    EXPECT_EQ(g.play.present.sparkleRunning, 1);
    EXPECT_FLOAT_EQ(g.play.sparkles[0].alpha, 255.0f);
    frames(10);
    EXPECT_LT(g.play.sparkles[0].alpha, 255.0f);
    EXPECT_GT(g.play.sparkles[0].scale, 0.2f);
    frames(40);
    EXPECT_EQ(g.play.present.sparkleRunning, 0);
}

}  // namespace
