// The move rules of the characters played through the real frame on small
// levels: walks and their steps, every step and ladder move with its frame
// count and path, the Orbit moves, ladders shared by two characters, ropes
// another character stands on, pushing, selection, and the fixed motion
// tables themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/characters/character_rules.h"
#include "game/play/input_script.h"
#include "game/level/object_fields.h"
#include "tests/characters_fixture.h"

namespace {

using CharacterMoves = CharacterTest;

TEST(CharacterMotionTables, LastExactlyTheirMovesAndAddUpToTheDisplacement) {
    struct Case {
        uint32_t state;
        int frames, dx, dy;
    };
    for (const Case c : {Case{kCharStepUpRight, 58, 30, -30}, Case{kCharClimbUpRight, 100, 30, -60},
                         Case{kCharStepDownRight, 40, 30, 30}, Case{kCharStepDown2Right, 69, 30, 60},
                         Case{kCharStepDown3Right, 90, 30, 90}, Case{kCharStepDown3Left, 90, 30, 90}}) {
        const MotionTable t = motionTableOf(c.state);
        ASSERT_EQ(t.count, c.frames) << c.state;
        int x = 0, y = 0, biggest = 0;
        for (int i = 0; i < t.count; ++i) {
            x += t.steps[i].dx;
            y += t.steps[i].dy;
            biggest = std::max({biggest, std::abs(t.steps[i].dx), std::abs(t.steps[i].dy)});
            // Never back and forth: every entry moves the same way as the whole move.
            EXPECT_GE(t.steps[i].dx, 0);
            EXPECT_GE(t.steps[i].dy * c.dy, 0);
        }
        EXPECT_EQ(x, c.dx) << c.state;
        EXPECT_EQ(y, c.dy) << c.state;
        EXPECT_LE(biggest, 3) << "a smooth path moves a few pixels a frame at most";
    }
    for (const auto& [state, frames, dy] : {std::tuple{kCharLadderUp, 40, -30.0f}, std::tuple{kCharLadderDown, 50, 30.0f}}) {
        const LadderMotionTable t = ladderMotionTableOf(state);
        ASSERT_EQ(t.count, frames);
        float y = 0.0f;
        for (int i = 0; i < t.count; ++i) y += t.steps[i].dy;
        EXPECT_EQ(y, dy) << state;
    }
    EXPECT_EQ(motionTableOf(kCharWalkRight).count, 0);
}

TEST_F(CharacterMoves, HoldingRightWalksCellAfterCellAndCountsEachCell) {
    start(playLevelText());
    frames(15, {kKeyRight});
    EXPECT_EQ(ch(0).state, kCharWalkRight);
    EXPECT_EQ(ch(0).pixelX, 90 + 15);
    EXPECT_EQ(ch(0).targetX, 4);
    // The source cell is kept until the middle of the walk.
    EXPECT_EQ(ch(0).sourceX, 3);
    frames(1, {kKeyRight});
    EXPECT_EQ(ch(0).sourceX, 4);
    for (int i = 0; i < 74; ++i) {
        frames(1, {kKeyRight});
        // No standing frame between the cells while Right stays held.
        ASSERT_EQ(ch(0).state, kCharWalkRight) << i;
    }
    EXPECT_EQ(ch(0).targetX, 6);
    EXPECT_EQ(ch(0).pixelX, 180);
    EXPECT_EQ(ch(0).stateFramesLeft, 0);
    EXPECT_EQ(g.play.steps, 3u);
    frames(1);
    EXPECT_EQ(ch(0).state, kCharFacingRight);
    EXPECT_EQ(ch(0).idleCounter, 120);
    frames(60, {kKeyLeft});
    EXPECT_EQ(ch(0).targetX, 4);
    EXPECT_EQ(g.play.steps, 5u);
    frames(2);
    EXPECT_EQ(ch(0).state, kCharFacingLeft);
}

// Each move from its own small level: the terrain beside the character
// decides which move the keys start, and the move ends on its target cell
// after exactly its frames.
TEST_F(CharacterMoves, EachStepMoveTakesItsFramesAndEndsOnItsTarget) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> rows;
        int startY;
        std::vector<int> keys;
        uint32_t state;
        int frames, tx, ty;
        uint32_t settled;
    };
    const std::string ladder = "...H";
    const Case cases[] = {
        {"step up", {{34, "....#"}}, 33, {kKeyRight}, kCharStepUpRight, 58, 4, 32, kCharFacingRight},
        {"climb two", {{33, "....#"}, {34, "....#"}}, 33, {kKeyRight, kKeyUp}, kCharClimbUpRight, 100, 4, 31, kCharFacingRight},
        {"step down one", {{34, "####"}}, 32, {kKeyRight}, kCharStepDownRight, 40, 4, 33, kCharFacingRight},
        {"step down two", {{33, "####"}, {34, "####"}}, 31, {kKeyRight}, kCharStepDown2Right, 69, 4, 33, kCharFacingRight},
        {"step down three", {{32, "####"}, {33, "####"}, {34, "####"}}, 30, {kKeyRight}, kCharStepDown3Right, 90, 4, 33, kCharFacingLeft},
        {"step down left", {{34, "...##"}}, 32, {kKeyLeft}, kCharStepDownLeft, 40, 2, 33, kCharFacingLeft},
        {"step up left", {{34, "..#"}}, 33, {kKeyLeft}, kCharStepUpLeft, 58, 2, 32, kCharFacingLeft},
        {"ladder up", {{30, ladder}, {31, ladder}, {32, ladder}, {33, ladder}, {34, ladder}}, 33, {kKeyUp},
         kCharLadderUp, 40, 3, 32, kCharHoldingLadder},
        {"ladder down", {{29, ladder}, {30, ladder}, {31, ladder}, {32, ladder}, {33, ladder}, {34, ladder}}, 29,
         {kKeyDown}, kCharLadderDown, 50, 3, 30, kCharHoldingLadder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(levelWith(c.rows, "character 1 cell=3," + std::to_string(c.startY) + "\n"));
        frames(1, c.keys);
        ASSERT_EQ(ch(0).state, c.state);
        EXPECT_EQ(ch(0).targetX, c.tx);
        EXPECT_EQ(ch(0).targetY, c.ty);
        EXPECT_EQ(ch(0).stateFramesLeft, c.frames - 1);
        frames(c.frames - 2, c.keys);
        EXPECT_EQ(ch(0).stateFramesLeft, 1);
        frames(1);
        EXPECT_EQ(ch(0).stateFramesLeft, 0);
        EXPECT_EQ(ch(0).pixelX, c.tx * 30);
        EXPECT_EQ(ch(0).pixelY, c.ty * 30);
        EXPECT_EQ(g.play.steps, 1u);
        // A finished move settles (the three-cell drop right ends facing left).
        frames(1);
        EXPECT_EQ(ch(0).state, c.settled);
        EXPECT_EQ(ch(0).sourceX, c.tx);
        EXPECT_EQ(ch(0).sourceY, c.ty);
    }
}

TEST_F(CharacterMoves, OrbitMovesStepUpWithoutHeadroomAndDuckUnderALowCeiling) {
    struct Case {
        const char* name;
        bool orbit;
        std::vector<int> keys;
        uint32_t expected;   // 0 = the character does not move
    };
    // Step up: a wall over the character's head, a one-cell step in front.
    const std::string stepUp = levelWith({{32, "...#"}, {34, "....#"}}, "character 1 cell=3,33\n");
    for (const Case& c : {Case{"orbit", true, {kKeyRight}, kCharStepUpRight}, Case{"normal", false, {kKeyRight}, 0u}}) {
        SCOPED_TRACE(std::string("step up ") + c.name);
        start(stepUp, c.orbit);
        frames(1, c.keys);
        EXPECT_EQ(ch(0).state, c.expected ? c.expected : kCharStanding);
        if (c.expected) {
            // With Orbit moves the step up takes its target cell at once.
            EXPECT_EQ(ch(0).blockingX, 4);
            EXPECT_EQ(ch(0).blockingY, 32);
            frames(57);
            EXPECT_EQ(ch(0).pixelY, 32 * 30);
        }
    }
    // Step down: a ledge, and a low ceiling over the cell in front at head height.
    const std::string stepDown = levelWith({{32, "....#"}, {34, "####"}}, "character 1 cell=3,32\n");
    for (const Case& c : {Case{"orbit with Down", true, {kKeyRight, kKeyDown}, kCharStepDownRight},
                          Case{"orbit without Down", true, {kKeyRight}, 0u},
                          Case{"normal with Down", false, {kKeyRight, kKeyDown}, 0u}}) {
        SCOPED_TRACE(std::string("step down ") + c.name);
        start(stepDown, c.orbit);
        frames(1, c.keys);
        EXPECT_EQ(ch(0).state, c.expected ? c.expected : kCharStanding);
        EXPECT_EQ(g.play.steps, c.expected ? 1u : 0u);
    }
}

TEST_F(CharacterMoves, TwoCharactersOnOneLadderKeepTwoRowsApart) {
    struct Case {
        int lowerY;        // character 1, the selected one
        int upperY;        // character 2, holding the ladder
        uint32_t upperState;
        int key;
        bool moves;
    };
    const Case cases[] = {
        {30, 28, kCharHoldingLadder, kKeyUp, false},   // the row above is within two rows of the other
        {31, 28, kCharHoldingLadder, kKeyUp, true},    // three rows apart: one more row is allowed
        {30, 28, kCharStanding, kKeyUp, true},         // only a character holding the ladder blocks
        {24, 28, kCharHoldingLadder, kKeyDown, true},  // from above: four rows apart
        {26, 28, kCharHoldingLadder, kKeyDown, false}, // two rows apart
    };
    std::vector<std::pair<int, std::string>> ladder;
    for (int row = 20; row < 35; ++row) ladder.push_back({row, "..........H"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowerY * 100 + c.upperY);
        start(levelWith(ladder, "character 1 cell=10," + std::to_string(c.lowerY) + "\ncharacter 2 cell=10," +
                                    std::to_string(c.upperY) + "\n"));
        ch(1).state = c.upperState;
        frames(1, {c.key});
        EXPECT_EQ(ch(0).state, c.moves ? (c.key == kKeyUp ? kCharLadderUp : kCharLadderDown) : kCharStanding);
    }
}

TEST_F(CharacterMoves, ARopeAnotherCharacterStandsOnIsNoGround) {
    // Character 1 stands on a wall; to its right a rope at feet height.
    for (const bool other : {true, false}) {
        SCOPED_TRACE(other);
        start(levelWith({{33, "####="}}, std::string("character 1 cell=3,31\n") +
                                             (other ? "character 2 cell=4,31\n" : "")));
        frames(1, {kKeyRight});
        if (other) {
            EXPECT_EQ(ch(0).state, kCharStanding);
            EXPECT_EQ(g.play.steps, 0u);
        } else {
            EXPECT_EQ(ch(0).state, kCharWalkRight);
            frames(29);
            frames(5);
            EXPECT_EQ(ch(0).targetY, 31) << "a rope holds a character standing on it";
        }
    }
}

TEST_F(CharacterMoves, PushMovesTheStoneOrShowsTheRefusedPose) {
    // A stone right of the character; in the second level a wall behind it.
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        start(levelWith({{33, blocked ? "......#" : ""}, {34, blocked ? "......#" : ""}},
                        "character 1 cell=3,33\nobject 1 kind=1 variant=10 cell=4,33\n"));
        frames(1, {kKeyRight});
        if (blocked) {
            EXPECT_EQ(ch(0).state, kCharPushBlockedRight);
            EXPECT_EQ(ch(0).stateFramesLeft, 0);
            EXPECT_EQ(g.play.steps, 0u);
            EXPECT_EQ(g.level.objects[1].cellX, 4);
        } else {
            EXPECT_EQ(ch(0).state, kCharPushRight);
            EXPECT_EQ(g.play.steps, 1u);
            frames(29, {kKeyRight});
            EXPECT_EQ(ch(0).pixelX, 120);
            EXPECT_EQ(g.level.objects[1].x, 150);
            frames(30, {kKeyRight});
            EXPECT_EQ(ch(0).state, kCharPushRight);
            EXPECT_EQ(ch(0).targetX, 5);
            EXPECT_EQ(g.play.steps, 2u);
        }
    }
}

TEST_F(CharacterMoves, TabNumbersAndPairingChooseTheCharacter) {
    const std::string three = levelWith({}, "character 1 cell=3,33\ncharacter 2 cell=8,33\ncharacter 3 cell=12,33\n");
    start(three);
    EXPECT_EQ(g.play.currentCharacter, 0u);
    // Held Tab selects once; each new press moves on, wrapping round.
    frames(5, {kKeyTab});
    EXPECT_EQ(g.play.currentCharacter, 1u);
    EXPECT_EQ(ch(1).selected, 1);
    EXPECT_EQ(ch(0).selected, 0);
    EXPECT_EQ(g.play.selectionBlinksLeft, 3u);
    frames(1);
    frames(1, {kKeyTab});
    frames(1);
    frames(1, {kKeyTab});
    EXPECT_EQ(g.play.currentCharacter, 0u);
    frames(1, {0x33});
    EXPECT_EQ(g.play.currentCharacter, 2u);
    frames(1, {0x61});
    EXPECT_EQ(g.play.currentCharacter, 0u);

    // Pairing: Tab alternates within the pair.
    struct Case {
        uint8_t pairing;
        uint32_t from, to;
    };
    for (const Case c : {Case{1, 0, 1}, Case{1, 2, 0}, Case{2, 0, 2}, Case{2, 1, 0}, Case{3, 1, 2}, Case{3, 0, 1}}) {
        SCOPED_TRACE(c.pairing * 10 + c.from);
        g.play.characterPairing = c.pairing;
        for (CharacterRecord& r : g.play.characters) r.selected = 0;
        ch(static_cast<int>(c.from)).selected = 1;
        g.play.currentCharacter = c.from;
        frames(1);
        frames(1, {kKeyTab});
        EXPECT_EQ(g.play.currentCharacter, c.to);
    }
    g.play.characterPairing = 0;

    // A sleeping character wakes instead of blinking; the others do not move.
    frames(1, {0x31});
    frames(1);
    ch(1).asleep = 1;
    g.play.selectionBlinksLeft = 0;
    frames(1, {0x32});
    EXPECT_EQ(g.play.currentCharacter, 1u);
    EXPECT_EQ(ch(1).asleep, 0);
    EXPECT_EQ(g.play.selectionBlinksLeft, 0u);
    frames(30, {kKeyRight});
    EXPECT_EQ(ch(1).targetX, 9);
    EXPECT_EQ(ch(0).targetX, 3);
    EXPECT_EQ(ch(2).targetX, 12);
}

// A solution replayed from an input script: two walks, a step up, a walk on
// the step, a step down onto the item and a walk into the exit.
TEST_F(CharacterMoves, AnInputScriptSolvesALevelWithEveryMoveCounted) {
    start(levelWith({{34, "......##"}}, "character 1 cell=3,33\nobject 1 kind=45 cell=8,34\n"
                                        "object 2 kind=10000 cell=9,32\n"));
    InputScript script;
    std::string error;
    ASSERT_TRUE(parseInputScript("# hold Right all the way\n220 Right\n10 -\n", script, error)) << error;
    ScriptPlayer player;
    player.script = &script;
    uint32_t steppedUpAt = 0;
    for (uint32_t frame = 1; player.nextFrame(); ++frame) {
        frames(1);
        if (!steppedUpAt && ch(0).state == kCharStepUpRight) steppedUpAt = frame;
    }
    player.releaseAll();
    EXPECT_EQ(steppedUpAt, 61u) << "two walks of 30 frames, then the step up";
    EXPECT_EQ(g.play.itemsCollected, 1u);
    EXPECT_EQ(g.play.playPhase, kPhaseSolved);
    EXPECT_EQ(g.play.steps, 6u);
    EXPECT_EQ(ch(0).targetX, 9);
    EXPECT_EQ(ch(0).targetY, 33);
}

}  // namespace
