// Touching pairs of variants 2 and 6 and their vanishing animations, and
// the crumbling wall cells with their 40 records and countdown.
#include <cstring>

#include "game/services/audio.h"
#include "tests/stones_fixture.h"

namespace {

using StonePairs = StoneLevel;
using WallBreak = StoneLevel;

// Pushes stone s one cell right and moves it at once; the third argument is the move flag.
bool pushRight(int s) { return pushStone(s, 1, true, true, false, false, false); }

// Same-variant stones at columns 10-11 and 13-14 have one free column between them, and one push
// closes it in 30 frames. Both then enter the vanishing phase (5 for variant 2, 3 for variant 6)
// and leave after frames times ticks: 15 x 4 = 60 or 30 x 3 = 90.
TEST_F(StonePairs, PushedTogetherTheyVanish) {
    struct Case {
        int variant, phase, frames, ticks;
    };
    for (const Case c : {Case{2, 5, 15, 4}, Case{6, 3, 30, 3}}) {
        SCOPED_TRACE(c.variant);
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        stone(c.variant, 10, 33);
        stone(c.variant, 13, 33);
        start();
        const int a = stoneAt(10, 33), b = stoneAt(13, 33);
        ASSERT_TRUE(pushRight(a));
        frames(29);
        EXPECT_EQ(objectPhase(obj(a)), 0) << "not yet aligned";
        frames(1);
        EXPECT_EQ(objectPhase(obj(a)), c.phase);
        EXPECT_EQ(objectPhase(obj(b)), c.phase);
        EXPECT_EQ(horizontalMotion(obj(a)), 0) << "their motion is stopped";
        // The animation runs its frames, then both leave the level.
        const int n = framesUntil(c.frames * c.ticks + 5, [&] { return obj(a).kind == 0; });
        // The bounds allow one tick of slack: 56 to 60 frames for variant 2, and 87 to 90 for
        // variant 6.
        EXPECT_GE(n, c.frames * c.ticks - c.ticks);
        EXPECT_LE(n, c.frames * c.ticks);
        EXPECT_EQ(obj(b).kind, 0);
        // Columns 11 to 14, where the pair stood after the push, are all cleared.
        for (int x = 11; x < 15; ++x) EXPECT_EQ(front(x, 33), 0u) << x;
    }
}

// Stones already touching react on the first frame: stacked, or side by side in the same rows, and
// both of variant 2 or both of variant 6. A free column between them, a one-row offset, mixed
// variants or ordinary stones leave both untouched. 100 frames cover the longer 90-tick animation.
TEST_F(StonePairs, WhichStonesReact) {
    struct Case {
        const char* name;
        int variantA, ax, ay, variantB, bx, by;
        bool vanish;
    };
    const Case cases[] = {
        {"stacked variant 2", 2, 10, 31, 2, 10, 33, true},
        {"side by side variant 6", 6, 10, 33, 6, 12, 33, true},
        {"variant 2 beside variant 6", 2, 10, 33, 6, 12, 33, false},
        {"variant 2 one cell apart", 2, 10, 33, 2, 13, 33, false},
        {"variant 2 offset by a row", 2, 10, 32, 2, 12, 33, false},
        {"ordinary stones", 10, 10, 33, 10, 12, 33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        // A stone placed at row 32 needs wall cells under columns 10-11 in row 34; otherwise it
        // would fall to row 33 and lose its offset.
        if (c.ay == 32) {
            cell(10, 34, '#');
            cell(11, 34, '#');
        }
        stone(c.variantA, c.ax, c.ay);
        stone(c.variantB, c.bx, c.by);
        start();
        const int a = stoneAt(c.ax, c.ay), b = stoneAt(c.bx, c.by);
        EXPECT_EQ(objectPhase(obj(a)) != 0, c.vanish);
        EXPECT_EQ(objectPhase(obj(b)) != 0, c.vanish);
        frames(100);
        EXPECT_EQ(obj(a).kind == 0, c.vanish);
        EXPECT_EQ(obj(b).kind == 0, c.vanish);
    }
}

// The pair at columns 10-11 and 12-13 touches and vanishes. The ordinary stone across them at
// columns 11-12 rests at y 930 and falls to the floor at y 990 once both are gone.
TEST_F(StonePairs, AStoneOnAVanishingPairFallsWhenItIsGone) {
    // A stone on top of a vanishing pair falls once the pair is gone.
    stone(2, 10, 33);
    stone(2, 12, 33);
    stone(10, 11, 31);
    start();
    const int top = stoneAt(11, 31);
    EXPECT_EQ(obj(top).y, 31 * 30);
    ASSERT_GT(framesUntil(100, [&] { return obj(top).y == 33 * 30 && previousState(obj(top)) == 1; }), 0);
}

// Character 1 stands at (3, 28) over a '2' cell with a '3' cell above its head; character 2 stands
// over a '7' cell. The first frame starts a countdown of 90 for the '2' cell and steps it to 87.
// Both the '2' and '3' cells empty on the 61st frame, counting start's frame, while the '7' cell
// never gets a record.
TEST_F(WallBreak, CellTwoCrumblesUnderAStandingCharacterAfterItsCountdown) {
    cell(3, 30, '2');   // under the feet of a character at (3, 28)
    cell(3, 27, '3');   // above its head
    cell(6, 30, '7');   // under a second character: 7 does not crumble under characters
    start(3, 28, "character 2 cell=6,28\n");
    EXPECT_EQ(g.play.wallBreaks[0].countdown, 87) << "started and advanced 3 steps in the first frame";
    EXPECT_EQ(g.play.cellAnimation[cellIndex(3, 30)], 3);
    // 5 frames of 3 steps (90 -> 75), 19 of 2 (-> 37) and 37 of 1: 61 frames.
    frames(59);
    EXPECT_EQ(cellKind(3, 30), kCellTile2);
    EXPECT_EQ(cellKind(3, 27), kCellTile3);
    frames(1);
    EXPECT_EQ(cellKind(3, 30), kCellEmpty);
    EXPECT_EQ(cellKind(3, 27), kCellEmpty);
    EXPECT_EQ(g.play.cellAnimation[cellIndex(3, 30)], 0);
    EXPECT_EQ(cellKind(6, 30), kCellTile7);
    // Every record is free again once its countdown ends.
    for (const WallBreakRecord& r : g.play.wallBreaks) EXPECT_EQ(r.countdown, 0);
}

// Two breaks start in the same frame, the nearer one first. The event volume keeps the larger
// distanceVolume value, not the later one.
TEST_F(WallBreak, SoundVolumeIsTheLoudestOfTheFrame) {
    start(3, 33);
    g.settings.soundLevel = 100;
    g.audio.listenerX = 90;
    g.audio.listenerY = 990;
    g.level.cellKind[cellIndex(40, 20)] = kCellTile3;
    g.level.cellKind[cellIndex(5, 30)] = kCellTile7;
    g.play.eventSoundVolume[kEventWallBreak] = 0;
    const int far = distanceVolume(40, 20, 1.3f), near = distanceVolume(5, 30, 1.3f);
    ASSERT_GT(near, far);
    ASSERT_TRUE(startWallBreak(5, 30));
    ASSERT_TRUE(startWallBreak(40, 20));
    EXPECT_EQ(g.play.eventSoundVolume[kEventWallBreak], near);
}

// wallBreakPass steps a countdown by 3 above 75, by 2 from 75 down to 38 and by 1 from 37, and
// moves cellAnimation by the same amount. So 78 goes to 75, 76 to 73, 75 to 73 and 37 to 36; the
// step that reaches 0 empties the cell.
TEST_F(WallBreak, StepsPerFrameFollowTheCountdown) {
    start();
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{90, 87}, Case{78, 75}, Case{76, 73}, Case{75, 73}, Case{38, 36}, Case{37, 36},
                         Case{2, 1}, Case{1, 0}}) {
        g.level.cellKind[cellIndex(20, 20)] = kCellTile3;
        std::memset(g.play.wallBreaks, 0, sizeof g.play.wallBreaks);
        // Only record 5 is live; it names cell (20, 20) with the case's countdown.
        g.play.wallBreaks[5] = WallBreakRecord{20, 20, {}, c.from};
        g.play.cellAnimation[cellIndex(20, 20)] = 10;
        wallBreakPass();
        EXPECT_EQ(g.play.wallBreaks[5].countdown, c.to) << c.from;
        if (c.to > 0) {
            EXPECT_EQ(g.play.cellAnimation[cellIndex(20, 20)], 10 + c.from - c.to) << c.from;
        }
        EXPECT_EQ(g.level.cellKind[cellIndex(20, 20)], c.to == 0 ? kCellEmpty : kCellTile3) << c.from;
    }
}

// startWallBreak takes a free record (countdown 0) for a tile 3 or tile 7 cell. There are 40
// records at most and one per cell, and a freed record is reused with a fresh countdown of 90.
TEST_F(WallBreak, FortyRecordsAtMostAndOnePerCell) {
    start();
    for (int k = 0; k < 41; ++k) g.level.cellKind[cellIndex(k, 10)] = kCellTile7;
    std::memset(g.play.wallBreaks, 0, sizeof g.play.wallBreaks);
    for (int k = 0; k < 40; ++k) EXPECT_TRUE(startWallBreak(k, 10)) << k;
    EXPECT_FALSE(startWallBreak(40, 10)) << "all 40 records run";
    EXPECT_FALSE(startWallBreak(0, 10)) << "a cell breaks once";
    g.play.wallBreaks[7].countdown = 0;
    EXPECT_TRUE(startWallBreak(40, 10)) << "a freed record is taken again";
    EXPECT_EQ(g.play.wallBreaks[7].cellX, 40);
    EXPECT_EQ(g.play.wallBreaks[7].countdown, 90);
    struct Case {
        int x, y;
        uint8_t kind;
    };
    // Cells outside the grid, walls, ladders and empty cells are refused. Record 9 is freed first
    // each time, so a refusal cannot come from a full table.
    for (const Case c : {Case{-1, 10, 7}, Case{64, 10, 7}, Case{5, 36, 7}, Case{45, 10, kCellWall},
                         Case{45, 11, kCellLadder}, Case{45, 12, kCellEmpty}}) {
        // Only cells inside the 64 x 36 grid are written; the others are passed to startWallBreak
        // without touching cellKind.
        if (c.x >= 0 && c.x < 64 && c.y >= 0 && c.y < 36) g.level.cellKind[cellIndex(c.x, c.y)] = c.kind;
        g.play.wallBreaks[9].countdown = 0;
        EXPECT_FALSE(startWallBreak(c.x, c.y)) << c.x << "," << c.y;
    }
}

}  // namespace
