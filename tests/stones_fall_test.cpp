// Falling stones: the fall at 5 px per frame, landing, variant 3 breaking
// under a landing stone, wall cells of kinds 3 and 7 breaking under it, a
// stone landing in a cart, the open bottom edge, rising variant 5, and the
// crushing rules with every safe case of a character beside a falling stone.
#include "tests/stones_fixture.h"

namespace {

using StoneFall = StoneLevel;
using StoneCrush = StoneLevel;

// The stone starts at rows 28-29 above the wall row 35, so it comes to rest with its top at row 33
// (y 990), 150 px lower. The predicate needs both that y and previousState 1, so the count ends
// when the landing is recorded rather than when the pixel position is reached.
TEST_F(StoneFall, FallsFiveCellsAndLands) {
    stone(10, 10, 28);
    start();
    const int s = stoneAt(10, 28);
    // The first frame started the fall: one cell down every 6 frames.
    EXPECT_EQ(objectState(obj(s)), 18);
    // The frame run by start already moved it one step: 28 * 30 = 840 plus 5 gives 845.
    EXPECT_EQ(obj(s).y, 28 * 30 + 5);
    // cellY is already one row ahead of the pixel position, so the grid cell leads the drawn stone
    // while it falls.
    EXPECT_EQ(obj(s).cellY, 29);
    const int n = framesUntil(100, [&] { return obj(s).y == 33 * 30 && previousState(obj(s)) == 1; });
    EXPECT_EQ(n, 5 * 6 - 1 + 1) << "five cells of 6 frames, landing on the frame it arrives";
    EXPECT_EQ(objectState(obj(s)), 1);
    EXPECT_TRUE(stoneInGridAt(s, 10, 33));
    // Every row it passed through, 28 to 32, is cleared from the front grid.
    for (int y = 28; y < 33; ++y) EXPECT_EQ(front(10, y), 0u) << y;
}

// The lower stone covers columns 10-11 and the upper one columns 11-12, so they share only column
// 11. That overlap still stops the fall with the top stone at rows 31-32 (y 930); six cells at 5
// px per frame take 36 of the 60 frames.
TEST_F(StoneFall, StoneRestsOnStoneAndHalfSupport) {
    stone(10, 10, 33);
    stone(10, 11, 25);   // lands on the right half of the lower stone
    start();
    const int top = stoneAt(11, 25);
    frames(60);
    EXPECT_EQ(obj(top).y, 31 * 30);
    EXPECT_EQ(objectState(obj(top)), 1);
    EXPECT_EQ(previousState(obj(top)), 1);
}

// The variant 3 stone rests on the floor, and the ordinary stone lands on it after four cells. The
// landing puts the lower stone into phase 4, the phase the push tests call breaking.
TEST_F(StoneFall, VariantThreeBreaksUnderALandingStone) {
    stone(3, 10, 33);
    stone(10, 10, 27);
    start();
    const int brittle = stoneAt(10, 33), heavy = stoneAt(10, 27);
    ASSERT_GT(framesUntil(60, [&] { return objectPhase(obj(brittle)) == 4; }), 0);
    // While the lower stone breaks, the heavy one stays where it landed, on top of it.
    EXPECT_EQ(obj(heavy).y, 31 * 30);
    // 15 frames of 6 ticks until it is gone; then the stone falls on.
    ASSERT_GT(framesUntil(95, [&] { return obj(brittle).kind == kKindNone; }), 0);
    for (int y = 33; y < 35; ++y) EXPECT_NE(front(10, y), static_cast<uint32_t>(brittle));
    // Once its support is gone, the heavy stone falls two more rows to rest on the floor at y 990.
    ASSERT_GT(framesUntil(60, [&] { return obj(heavy).y == 33 * 30 && previousState(obj(heavy)) == 1; }), 0);
}

// Each case drops a stone onto a two-cell row 34 of one cell kind, where it lands with its top at
// row 32 (y 960). Only kinds '3' and '7' start a wall-break record; only then do the cells empty
// and the stone falls the last row to y 990.
TEST_F(StoneFall, LandingStoneBreaksWallCellsOfKindsThreeAndSeven) {
    struct Case {
        char cell;
        bool breaks;
    };
    for (const Case c : {Case{'3', true}, Case{'7', true}, Case{'2', false}, Case{'#', false}}) {
        SCOPED_TRACE(std::string(1, c.cell));
        // These resets restore what the fixture constructor sets, so start() imports only this
        // case's level and the stone gets slot 1 again.
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        cell(10, 34, c.cell);
        cell(11, 34, c.cell);
        stone(10, 10, 28);
        start();
        const int s = stoneAt(10, 28);
        ASSERT_GT(framesUntil(60, [&] { return obj(s).y == 32 * 30 && previousState(obj(s)) == 1; }), 0);
        // Earlier breaking cases have already run their records back to 0 within their 70 frames,
        // so a countdown above zero here comes from this landing.
        const bool started = g.play.wallBreaks[0].countdown > 0;
        EXPECT_EQ(started, c.breaks);
        // 70 frames cover the 61 frames that a countdown of 90 takes, so the cells are already
        // gone in the breaking cases.
        frames(70);
        EXPECT_EQ(cellKind(10, 34) == 0 && cellKind(11, 34) == 0, c.breaks);
        if (c.breaks) {
            ASSERT_GT(framesUntil(20, [&] { return obj(s).y == 33 * 30 && previousState(obj(s)) == 1; }), 0);
        } else {
            EXPECT_EQ(obj(s).y, 32 * 30);
        }
    }
}

// The kind 30 cart at cell (9, 32) catches the stone falling from row 24: the stone enters state
// 13 at y 960, and stoneCart gives the cart's slot index. The eight rows take 48 frames, which
// fits within the limit of 100.
TEST_F(StoneFall, LandsInACart) {
    object("kind=30 cell=9,32");
    stone(10, 10, 24);
    start();
    const int s = stoneAt(10, 24), cart = indexOfKind(30);
    ASSERT_GT(framesUntil(100, [&] { return objectState(obj(s)) == 13; }), 0);
    EXPECT_EQ(obj(s).y, 32 * 30);
    EXPECT_EQ(stoneCart(obj(s)), cart);
    frames(30);
    EXPECT_EQ(obj(s).y, 32 * 30) << "the cart holds it";
}

// Row 35 is opened under columns 10-11, and the stone starts at rows 30-31. Without a kind 54
// object the grid's lower border holds it, with its lower row in the opened row 35 (y 1020). With
// one anywhere in the level, the stone drops out, its slot kind becomes 0 and the present stone
// count reaches 0.
TEST_F(StoneFall, OpenBottomEdge) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        cell(10, 35, '.');
        cell(11, 35, '.');
        stone(10, 10, 30);
        if (open) object("kind=54 cell=0,0");
        start();
        const int s = stoneAt(10, 30);
        frames(80);
        if (open) {
            EXPECT_EQ(obj(s).kind, 0) << "fell out of the field";
            EXPECT_EQ(g.play.present.stones, 0);
        } else {
            EXPECT_EQ(obj(s).y, 34 * 30) << "rests on the bottom edge";
            EXPECT_EQ(objectState(obj(s)), 1);
        }
    }
}

// stoneFallSpeed(x, y) reads the cell pair (x, y), (x + 1, y): 5 px per frame when nothing is in
// the way, 0 for a wall, a shooter, the floor row or the row below the grid. The pair starting at
// x = -1 still reads 5.
TEST_F(StoneFall, FallSpeedTable) {
    cell(20, 34, '#');
    // The kind 36 object at (23, 34) blocks the pair (22, 34) even though that cell itself is
    // empty.
    object("kind=36 variant=1 cell=23,34");
    start();
    struct Case {
        int x, y, speed;
    };
    // (19, 34) empty + (20, 34) wall; (22, 34) empty + (23, 34) shooter;
    // (30, 34) both empty; the floor; below the grid without an open edge.
    for (const Case c : {Case{19, 34, 0}, Case{22, 34, 0}, Case{30, 34, 5}, Case{30, 35, 0}, Case{30, 36, 0},
                         Case{-1, 34, 5}, Case{63, 35, 0}}) {
        EXPECT_EQ(stoneFallSpeed(c.x, c.y), c.speed) << c.x << "," << c.y;
    }
    // Setting openEdge directly, without a kind 54 object, turns the row below the grid from 0
    // into 100.
    g.play.present.openEdge = 1;
    EXPECT_EQ(stoneFallSpeed(30, 36), 100);
}

// Variant 5 starts in state 29 and rises from rows 30-31 until the wall in row 25 stops it at y
// 780, then rests in state 1. It stays there for 40 more frames with nothing under it down to the
// floor.
TEST_F(StoneFall, VariantFiveRisesUntilBlockedAndNeverFalls) {
    for (int x : {10, 11}) cell(x, 25, '#');
    stone(5, 10, 30);
    start();
    const int s = stoneAt(10, 30);
    EXPECT_EQ(objectState(obj(s)), 29);
    ASSERT_GT(framesUntil(200, [&] { return obj(s).y == 26 * 30 && objectState(obj(s)) == 1; }), 0);
    frames(40);
    EXPECT_EQ(obj(s).y, 26 * 30);
    EXPECT_EQ(previousState(obj(s)), 1);
    EXPECT_TRUE(stoneInGridAt(s, 10, 26));
    for (int y = 28; y < 32; ++y) EXPECT_EQ(front(10, y), 0u) << y;
}

// The stone at (3, 27) falls onto character 1 at (3, 33). The crush sets dead, the crushed state
// and levelFailed, and it happens no later than the frame on which the stone's y reaches the
// character's pixelY.
TEST_F(StoneCrush, StoneFallsOnACharacterStandingUnderIt) {
    stone(10, 3, 27);
    start(3, 33);
    const CharacterRecord& c = g.play.characters[0];
    ASSERT_GT(framesUntil(60, [&] { return c.dead != 0; }), 0);
    EXPECT_EQ(c.state, static_cast<uint32_t>(kCharCrushed));
    EXPECT_EQ(g.play.levelFailed, 1);
    const int s = stoneAt(3, 27);
    EXPECT_LE(obj(s).y, c.pixelY) << "crushed when the stone reached its head";
}

// Character states against a stone that has just fallen into cell (10, 20)
// (sx 300, sy 600).
TEST_F(StoneCrush, SafeCasesBesideAFallingStone) {
    // Each case gives character 2 a state, a pixel position (cx, cy), its remaining state frames
    // and a target cell (tx, ty), and says whether the just-fallen stone crushes it.
    struct Case {
        const char* name;
        uint32_t state;
        int cx, cy, framesLeft, tx, ty;
        bool crushed;
    };
    // Neighbouring cases mark each threshold: standing at cx 280 is crushed and at cx 270 is not.
    // Left of the stone, state 13 is crushed from 20 frames left, 14 from 31, 15 from 40, 11 from
    // 30 and 12 from 60, the last only with its target in row 18. The two teleport states are
    // spared even at cx 300.
    const Case cases[] = {
        {"standing under it", 1, 300, 600, 0, 10, 20, true},
        {"standing half under it, left", 1, 280, 600, 0, 9, 20, true},
        {"just outside left", 1, 270, 600, 0, 9, 20, false},
        {"below it", 1, 300, 660, 0, 10, 22, false},
        {"above it", 1, 300, 590, 0, 10, 19, false},
        // Left of the stone (cx < sx).
        {"13 level with the stone", 13, 280, 600, 39, 9, 21, false},
        {"13 at 19 frames", 13, 280, 610, 19, 9, 21, false},
        {"13 at 20 frames", 13, 280, 610, 20, 9, 21, true},
        {"14 at 30 frames", 14, 280, 610, 30, 9, 22, false},
        {"14 at 31 frames", 14, 280, 610, 31, 9, 22, true},
        {"15 at 39 frames", 15, 280, 610, 39, 9, 23, false},
        {"15 at 40 frames", 15, 280, 610, 40, 9, 23, true},
        {"10 walk at 9 frames", 10, 280, 600, 9, 9, 20, false},
        {"10 walk at 10 frames", 10, 280, 600, 10, 9, 20, true},
        {"16 push at 9 frames", 16, 280, 600, 9, 9, 20, false},
        {"11 at 29 frames", 11, 280, 610, 29, 9, 19, false},
        {"11 at 30 frames", 11, 280, 610, 30, 9, 19, true},
        {"12 at 19 frames", 12, 280, 610, 19, 9, 18, false},
        {"12 to the row under", 12, 280, 610, 60, 9, 21, false},
        {"12 at 60 frames", 12, 280, 610, 60, 9, 18, true},
        {"6 down to sy/30 + 3", 6, 280, 610, 50, 9, 23, false},
        {"7 down to sy/30 + 4", 7, 280, 610, 50, 9, 24, false},
        {"2 walking away left of the stone", 2, 280, 600, 20, 9, 20, false},
        {"2 walking into the stone's column", 2, 280, 600, 20, 10, 20, true},
        // Right of the stone (cx > sx + 30).
        {"5 level with the stone", 5, 340, 600, 39, 12, 21, false},
        {"5 at 19 frames", 5, 340, 610, 19, 12, 21, false},
        {"5 at 20 frames", 5, 340, 610, 20, 12, 21, true},
        {"6 at 30 frames", 6, 340, 610, 30, 12, 22, false},
        {"7 at 39 frames", 7, 340, 610, 39, 12, 23, false},
        {"2 walk at 9 frames", 2, 340, 600, 9, 12, 20, false},
        {"8 push at 10 frames", 8, 340, 600, 10, 12, 20, true},
        {"3 at 29 frames", 3, 340, 610, 29, 12, 19, false},
        {"4 to the row under", 4, 340, 610, 60, 12, 21, false},
        {"14 down to sy/30 + 3", 14, 340, 610, 50, 12, 23, false},
        {"15 down to sy/30 + 4", 15, 340, 610, 50, 12, 24, false},
        {"10 walking away right", 10, 340, 600, 20, 12, 20, false},
        {"10 walking into the right column", 10, 340, 600, 20, 11, 20, true},
        // Inside the stone's width no case is safe.
        {"13 inside the width", 13, 315, 610, 5, 10, 21, true},
        // Step downs into the stone's column from beside its top row.
        {"6 from the left into the left column", 6, 270, 600, 60, 10, 22, true},
        {"7 from the left into the left column", 7, 270, 600, 80, 10, 23, true},
        {"14 from the right into the right column", 14, 360, 600, 60, 11, 22, true},
        {"15 from the right into the right column", 15, 360, 600, 80, 11, 23, true},
        // Not tested at all.
        {"teleporting", 19, 300, 600, 100, 10, 20, false},
        {"beam teleporting", 20, 300, 600, 100, 10, 20, false},
    };
    // The stone is imported resting on the floor and rewritten before each case. Position (300,
    // 600) with state 1 after 18 is a stone that has just ended a fall, and one stoneFallPass
    // decides without running a frame.
    stone(10, 10, 33);
    // Character 2 at (40, 33) only has to exist, since each case overwrites its fields; character
    // 1 at (1, 33) is far from the stone.
    start(1, 33, "character 2 cell=40,33\n");
    const int s = stoneAt(10, 33);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRecord& o = obj(s);
        o.x = 300;
        o.y = 600;
        objectState(o) = 1;
        previousState(o) = 18;
        CharacterRecord& ch = g.play.characters[1];
        ch.present = 1;
        ch.dead = 0;
        ch.state = c.state;
        ch.pixelX = c.cx;
        ch.pixelY = c.cy;
        ch.stateFramesLeft = c.framesLeft;
        ch.targetX = c.tx;
        ch.targetY = c.ty;
        // A crushing case leaves levelFailed set, so it is cleared before the next one.
        g.play.levelFailed = 0;
        stoneFallPass();
        EXPECT_EQ(ch.dead != 0, c.crushed);
        EXPECT_EQ(g.play.levelFailed != 0, c.crushed);
        EXPECT_EQ(ch.state, c.crushed ? static_cast<uint32_t>(kCharCrushed) : c.state);
    }
}

// The character stands one cell under the stone (y 630 against 600). In these cases a stone
// crushes only with state 1 after 18, or with state 20 and no time left. A character on or holding
// a ladder gets the ladder crush state instead of kCharCrushed.
TEST_F(StoneCrush, OnlyAFallingStoneCrushes) {
    struct Case {
        const char* name;
        int state, previous, timeLeft;
        uint32_t characterState;
        uint32_t result;
    };
    const Case cases[] = {
        {"on a ladder", 1, 18, 0, kCharLadderDown, kCharCrushedOnLadder},
        {"holding the ladder", 1, 18, 0, kCharHoldingLadder, kCharCrushedOnLadder},
        {"resting stone", 1, 1, 0, kCharStanding, kCharStanding},
        {"stone in a cart", 13, 18, 0, kCharStanding, kCharStanding},
        {"stone held by a crane", 2, 18, 0, kCharStanding, kCharStanding},
        {"state 20 with time left", 20, 18, 5, kCharStanding, kCharStanding},
        {"state 20 without time left", 20, 18, 0, kCharStanding, kCharCrushed},
    };
    stone(10, 10, 33);
    start(1, 33, "character 2 cell=40,33\n");
    const int s = stoneAt(10, 33);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRecord& o = obj(s);
        o.x = 300;
        o.y = 600;
        objectState(o) = c.state;
        previousState(o) = c.previous;
        stoneStateTimeLeft(o) = c.timeLeft;
        CharacterRecord& ch = g.play.characters[1];
        ch.dead = 0;
        ch.state = c.characterState;
        ch.pixelX = 300;
        ch.pixelY = 630;
        ch.targetX = 10;
        ch.targetY = 21;
        stoneFallPass();
        EXPECT_EQ(ch.state, c.result);
    }
}

}  // namespace
