// Falls, landings and deaths of the characters, ground lost under a move,
// the open bottom edge, and what happens at cells: teleports and waiting to
// appear, items, help scrolls, hazards and the exit that ends the level.
#include <gtest/gtest.h>

#include "game/play/play.h"
#include "game/services/audio.h"
#include "platform/files.h"
#include "tests/audio_fixture.h"
#include "tests/characters_fixture.h"
#include "tests/project_fixture.h"

namespace {

using CharacterFalls = CharacterTest;
using CharacterCells = CharacterTest;

TEST_F(CharacterFalls, LandingOrDeathByHeightAndTheStruckFlag) {
    struct Case {
        int height;
        bool struck;
        uint32_t state;
    };
    for (const Case c : {Case{1, false, kCharLanding}, Case{2, false, kCharLanding}, Case{3, false, kCharLanding},
                         Case{4, false, kCharKilledByFall}, Case{6, false, kCharKilledByFall},
                         Case{1, true, kCharKilledByFall}}) {
        SCOPED_TRACE(c.height * 10 + c.struck);
        start(levelWith({}, "character 1 cell=3," + std::to_string(33 - c.height) + "\n"));
        // The first frame started the fall: one cell, 6 frames of 5 px.
        EXPECT_EQ(ch(0).state, kCharFalling);
        EXPECT_EQ(ch(0).fallHeight, 1);
        EXPECT_EQ(ch(0).targetY, 34 - c.height);
        ch(0).struck = c.struck ? 1 : 0;
        frames(6 * c.height - 1);
        EXPECT_EQ(ch(0).state, kCharFalling);
        EXPECT_EQ(ch(0).fallHeight, c.height);
        EXPECT_EQ(ch(0).pixelY, 33 * 30);
        frames(1);
        EXPECT_EQ(ch(0).state, c.state);
        const bool dies = c.state == kCharKilledByFall;
        EXPECT_EQ(ch(0).dead, dies ? 1 : 0);
        EXPECT_EQ(g.play.levelFailed, dies ? 1 : 0);
        if (!dies) {
            EXPECT_EQ(ch(0).stateFramesLeft, 46);
            frames(47);
            EXPECT_EQ(ch(0).state, kCharStanding);
            EXPECT_GE(ch(0).idleAnimationCounter, 10000);
            EXPECT_LE(ch(0).idleAnimationCounter, 15000);
        }
        EXPECT_EQ(g.play.steps, 0u);
    }
}

// The landing sample by height: only the samples that a landing may play
// are audible (sample 24 a low tone, sample 7 a high one), so the mix right
// after the landing tells which one played.
TEST_F(CharacterFalls, ThreeCellsLandWithSample24AndFewerWithSample7) {
    ASSERT_TRUE(plat::makeFolder("data\\sounds"));
    const std::vector<uint8_t> silent = wav16(sineTone(2205, 22050, 441.0, 0), 1, 22050);
    for (int n = 0; n < kLoadedSampleCount; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, "data\\sounds\\w%.2d.wav", n);
        double hz = n == 24 ? 441.0 : n == 7 ? 1764.0 : 0.0;
        writeFileBytes(path, hz > 0 ? wav16(sineTone(11025, 22050, hz, 16000), 1, 22050) : silent);
    }
    writeFileBytes("data\\sounds\\wa00.wav", silent);
    ASSERT_TRUE(startAudio(true));
    for (const int height : {3, 2}) {
        SCOPED_TRACE(height);
        start(levelWith({}, "character 1 cell=3," + std::to_string(33 - height) + "\n"));
        frames(6 * height - 1);
        renderMix(4410);
        EXPECT_LT(leftPeak(renderMix(2205)), 64) << "nothing sounds before the landing";
        frames(1);
        ASSERT_EQ(ch(0).state, kCharLanding);
        const std::vector<int16_t> mix = renderMix(4410);
        EXPECT_GT(leftPeak(mix), 2000);
        // 0.1 s of 441 Hz (at a rate up to 19 % higher) crosses zero about 90 times, 1764 Hz about 370.
        const int crossings = leftZeroCrossings(mix);
        if (height == 3) {
            EXPECT_LT(crossings, 150);
        } else {
            EXPECT_GT(crossings, 250);
        }
        renderMix(22050);
    }
    stopAudio();
}

TEST_F(CharacterFalls, WalkingOffAnEdgeKeepsItsSidewaysSpeedForSixFrames) {
    // A ledge at row 32; its cell (4, 32) crumbles away while the character walks onto it.
    start(levelWith({{32, "##########"}}, "character 1 cell=3,30\n"));
    frames(16, {kKeyRight});
    ASSERT_EQ(ch(0).state, kCharWalkRight);
    ASSERT_EQ(ch(0).stateFramesLeft, 14);
    ASSERT_EQ(ch(0).pixelX, 90 + 16);
    g.level.cellKind[cellIndex(4, 32)] = 0;
    frames(1, {kKeyRight});
    // 14 frames were left: 2 px a frame, put 10 px back from the target column.
    EXPECT_EQ(ch(0).state, kCharFalling);
    EXPECT_EQ(ch(0).pixelX, 120 - 10);
    EXPECT_EQ(ch(0).pixelY, 900 + 5);
    EXPECT_EQ(ch(0).targetX, 4);
    EXPECT_EQ(ch(0).targetY, 31);
    frames(4, {kKeyRight});
    EXPECT_EQ(ch(0).pixelX, 118);
    frames(1, {kKeyRight});
    EXPECT_EQ(ch(0).pixelX, 120) << "the target column after six frames";
    EXPECT_EQ(ch(0).pixelY, 930);
    frames(30);
    EXPECT_EQ(ch(0).pixelX, 120);
    EXPECT_EQ(ch(0).targetY, 33);
    EXPECT_EQ(ch(0).state, kCharLanding) << "a fall of three cells lands";
    EXPECT_EQ(g.play.steps, 1u);
}

TEST_F(CharacterFalls, AStepUpThatLosesItsStepEarlyGoesBackAndStands) {
    start(levelWith({{34, "....#"}}, "character 1 cell=3,33\n"));
    frames(10, {kKeyRight});
    ASSERT_EQ(ch(0).state, kCharStepUpRight);
    g.level.cellKind[cellIndex(4, 34)] = 0;
    frames(1);
    EXPECT_EQ(ch(0).state, kCharFacingRight);
    EXPECT_EQ(ch(0).targetX, 3);
    EXPECT_EQ(ch(0).targetY, 33);
    EXPECT_EQ(ch(0).pixelX, 90);
    EXPECT_EQ(ch(0).pixelY, 990);
}

// A three-cell drop whose landing cell goes away: the fall height counts
// the part of the drop still to come while the move has far to go.
TEST_F(CharacterFalls, AStepDownThatLosesItsGroundFallsWithTheHeightStillAhead) {
    struct Case {
        int framesLeft;
        int32_t height;
        uint32_t end;
    };
    for (const Case c : {Case{20, 4, kCharKilledByFall}, Case{19, 1, kCharLanding}, Case{21, 0, kCharStepDown3Right}}) {
        SCOPED_TRACE(c.framesLeft);
        start(levelWith({{32, "####"}, {33, "####"}, {34, "####"}}, "character 1 cell=3,30\n"));
        frames(90 - c.framesLeft, {kKeyRight});
        ASSERT_EQ(ch(0).stateFramesLeft, c.framesLeft);
        g.level.cellKind[cellIndex(4, 35)] = 0;
        frames(1);
        if (c.height == 0) {
            EXPECT_EQ(ch(0).state, kCharStepDown3Right) << "the ground is watched below 21 frames only";
            continue;
        }
        EXPECT_EQ(ch(0).state, kCharFalling);
        EXPECT_EQ(ch(0).fallHeight, c.height);
        EXPECT_EQ(ch(0).pixelX, 120);
        EXPECT_EQ(ch(0).pixelY, 33 * 30 + 5);
        frames(6);
        EXPECT_EQ(ch(0).state, c.end);
        EXPECT_EQ(ch(0).targetY, 34);
    }
}

TEST_F(CharacterFalls, OpenBottomEdgeLetsTheCharacterFallOutOfTheField) {
    // A hole in the floor under column 5; with the open edge (kind 54) the
    // character falls through it and out of the field.
    std::string floor(64, '#');
    floor[5] = '.';
    start(levelWith({{35, floor}}, "character 1 cell=5,30\nobject 1 kind=54 cell=60,0\n"));
    for (int i = 0; i < 80 && ch(0).present; ++i) frames(1);
    EXPECT_FALSE(ch(0).present);
    EXPECT_EQ(ch(0).dead, 1);
    EXPECT_EQ(ch(0).fallHeight, kFellOutOfField);
    EXPECT_EQ(g.play.levelFailed, 1);
    EXPECT_GE(ch(0).pixelY, 1080);
    // Without the open edge the bottom row holds the character.
    start(levelWith({{35, floor}}, "character 1 cell=5,30\n"));
    frames(80);
    EXPECT_TRUE(ch(0).present);
    EXPECT_EQ(ch(0).targetY, 34);
}

// Two linked teleports; the partner's cell + (1, 1) is where the character arrives.
const char* kTeleports = "character 1 cell=3,33\nobject 1 kind=28 cell=2,32 links=2\nobject 2 kind=28 cell=20,32 links=1\n";

TEST_F(CharacterCells, TeleportCarriesTheCharacterToItsPartner) {
    start(levelWith({}, kTeleports));
    frames(1, {kKeyEnter});
    EXPECT_EQ(ch(0).state, kCharTeleport);
    EXPECT_EQ(g.play.steps, 1u);
    // It moves on the frame that starts with 70 frames left.
    frames(69);
    EXPECT_EQ(ch(0).targetX, 3);
    frames(1);
    EXPECT_EQ(ch(0).targetX, 21);
    EXPECT_EQ(ch(0).targetY, 33);
    EXPECT_EQ(ch(0).pixelX, 630);
    frames(68);
    EXPECT_EQ(ch(0).state, kCharTeleport);
    frames(1);
    EXPECT_EQ(ch(0).state, kCharStanding);
    EXPECT_EQ(ch(0).stateFramesLeft, 0);
    EXPECT_TRUE(ch(0).present);
}

TEST_F(CharacterCells, TeleportIntoACellAnObjectFillsLeavesAndComesBackWhenItFrees) {
    start(levelWith({}, std::string(kTeleports) + "character 2 cell=10,33\n"));
    frames(1, {kKeyEnter});
    frames(70);
    ASSERT_EQ(ch(0).targetX, 21);
    // An object comes into the arrival cell, and one into the cell it left.
    g.play.backGrid[cellIndex(21, 33)] = 1;
    g.play.backGrid[cellIndex(3, 33)] = 1;
    frames(69);
    EXPECT_FALSE(ch(0).present);
    EXPECT_EQ(ch(0).waitingToAppear, 1);
    EXPECT_EQ(g.play.currentCharacter, 1u) << "the next character is selected";
    EXPECT_EQ(ch(1).selected, 1);
    frames(20);
    EXPECT_FALSE(ch(0).present);
    g.play.backGrid[cellIndex(21, 33)] = 0;
    frames(1);
    EXPECT_TRUE(ch(0).present);
    EXPECT_EQ(ch(0).waitingToAppear, 0);
    EXPECT_EQ(ch(0).state, kCharAppearing);
    EXPECT_EQ(ch(0).targetX, 21);
    EXPECT_EQ(ch(0).pixelX, 630);
    frames(69);
    EXPECT_EQ(ch(0).state, kCharStanding);
    EXPECT_FALSE(g.play.levelFailed);
}

TEST_F(CharacterCells, BeamTeleportFadesAndKillsInATakenCell) {
    const char* beams = "character 1 cell=3,33\nobject 1 kind=29 cell=2,32 links=2\nobject 2 kind=29 cell=20,32 links=1\n";
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        start(levelWith({}, beams));
        frames(1, {kKeyEnter});
        EXPECT_EQ(ch(0).state, kCharBeamTeleport);
        frames(109);
        EXPECT_LT(ch(0).pictureAlpha, 5);
        EXPECT_EQ(ch(0).targetX, 3);
        frames(1);
        EXPECT_EQ(ch(0).targetX, 21);
        if (taken) g.play.frontGrid[cellIndex(21, 33)] = 1;
        frames(88);
        EXPECT_EQ(ch(0).state, kCharBeamTeleport);
        frames(1);
        EXPECT_EQ(ch(0).state, taken ? kCharKilledInBeam : kCharStanding);
        EXPECT_EQ(g.play.levelFailed, taken ? 1 : 0);
        EXPECT_GT(ch(0).pictureAlpha, 240);
    }
}

// Character 2 walks left from (6, 33) through (5, 33) into the exit at
// (3, 32), where character 1 already stands.
std::string exitLevel(const std::string& objects) {
    return levelWith({}, "character 1 cell=3,33\ncharacter 2 cell=6,33\nobject 1 kind=10000 cell=3,32\n" + objects);
}

TEST_F(CharacterCells, AllPresentCharactersInTheExitSolveTheLevel) {
    start(exitLevel(""));
    EXPECT_EQ(g.play.charactersInExit, 1u);
    frames(1, {kKeyTab});
    frames(60, {kKeyLeft});
    EXPECT_EQ(ch(1).targetX, 4);
    EXPECT_EQ(g.play.charactersInExit, 2u);
    EXPECT_EQ(g.play.playPhase, kPhaseSolved);
    EXPECT_EQ(ch(0).state, kCharVictory);
    EXPECT_EQ(ch(0).exitSide, 1);
    EXPECT_EQ(ch(1).exitSide, 0);
    frames(100);
    // The victory walk: 12 px towards the exit's side.
    EXPECT_EQ(ch(0).pixelX, 90 + 12);
    EXPECT_EQ(ch(1).pixelX, 120 - 12);
}

TEST_F(CharacterCells, AMissingItemShowsTheReminderAndAnItemOnTheWayIsPickedUp) {
    struct Case {
        const char* item;
        bool solved;
    };
    for (const Case c : {Case{"object 2 kind=45 cell=40,34\n", false}, Case{"object 2 kind=45 cell=5,34\n", true}}) {
        SCOPED_TRACE(c.item);
        start(exitLevel(c.item));
        EXPECT_EQ(g.play.itemCount, 1u);
        frames(1, {kKeyTab});
        frames(60, {kKeyLeft});
        EXPECT_EQ(g.play.charactersInExit, 2u);
        EXPECT_EQ(g.play.itemsCollected, c.solved ? 1u : 0u);
        EXPECT_EQ(g.play.allItems, c.solved ? 1 : 0);
        if (c.solved) {
            EXPECT_EQ(g.play.playPhase, kPhaseSolved);
            EXPECT_EQ(g.play.backGrid[cellIndex(5, 34)], 0u);
            EXPECT_GT(g.play.sparkles[0].alpha, 0.0f);
        } else {
            EXPECT_EQ(g.play.playPhase, kPhasePlaying);
            EXPECT_EQ(g.play.message.shown, 1);
            EXPECT_EQ(g.play.message.id, static_cast<uint32_t>(kMessageItemsMissing));
        }
    }
}

TEST_F(CharacterCells, HelpScrollOpensTheHelpAndAHazardKills) {
    start(levelWith({}, "character 1 cell=3,33\nobject 1 kind=35 cell=4,34\nobject 2 kind=48 cell=5,33\n"));
    frames(30, {kKeyRight});
    EXPECT_EQ(g.play.help.helpFound, 1);
    EXPECT_EQ(g.play.help.open, 1);
    EXPECT_EQ(g.play.help.helpAutoClose, 600u);
    EXPECT_EQ(g.level.objects[1].kind, 0);
    frames(1);
    frames(30, {kKeyRight});
    EXPECT_EQ(ch(0).state, kCharKilledByHazard);
    EXPECT_EQ(ch(0).dead, 1);
    EXPECT_EQ(g.play.levelFailed, 1);
    // A dead character moves no more.
    frames(30, {kKeyRight});
    EXPECT_EQ(ch(0).targetX, 5);
}

}  // namespace
