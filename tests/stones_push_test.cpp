// Pushing stones: one cell per push at 1 px per frame, the refusals of the
// free-cells, state and support tests (nothing moves when a push is
// refused), chains of variant 8, rolling variant 9 and sliding variant 4,
// and stones leaving the field through an open edge.
#include "tests/stones_fixture.h"

namespace {

using StonePush = StoneLevel;

// The key held for one frame in the push-move cases.
constexpr int kRightArrow = 0x27;

// With move false only the checks run: the result says whether the push would succeed, and nothing
// changes.
bool pushRight(int s, bool move = true) { return pushStone(s, 1, move, true, false, false, false); }

// A push moves the stone's first pixel at once (x 301) and claims cell 11 in cellX and the front
// grid, in state 6. 29 more frames bring it to 330, and the next frame sets state 1, leaving
// column 10 empty.
TEST_F(StonePush, MovesOneCellPerPushAtOnePixelPerFrame) {
    stone(10, 10, 33);
    start();
    const int s = stoneAt(10, 33);
    ASSERT_NE(s, 0);
    ASSERT_TRUE(pushRight(s, false));
    EXPECT_EQ(obj(s).x, 300) << "a test push moves nothing";
    ASSERT_TRUE(pushRight(s));
    EXPECT_EQ(obj(s).x, 301);
    EXPECT_EQ(obj(s).cellX, 11);
    EXPECT_EQ(objectState(obj(s)), 6);
    EXPECT_TRUE(stoneInGridAt(s, 11, 33));
    frames(28);
    EXPECT_EQ(obj(s).x, 329);
    frames(1);
    EXPECT_EQ(obj(s).x, 330);
    frames(1);
    EXPECT_EQ(objectState(obj(s)), 1);
    EXPECT_EQ(obj(s).x, 330) << "an ordinary stone stops after its cell";
    EXPECT_EQ(front(10, 33), 0u);
    EXPECT_EQ(front(10, 34), 0u);
    EXPECT_TRUE(stoneInGridAt(s, 11, 33));
    // Leftwards as well.
    ASSERT_TRUE(pushStone(s, -1, true, true, false, false, false));
    // 31 frames cover the 30 px back to 300 and the frame that ends the move.
    frames(31);
    EXPECT_EQ(obj(s).x, 300);
    EXPECT_TRUE(stoneInGridAt(s, 10, 33));
    EXPECT_EQ(front(12, 33), 0u);
}

// What stands in front of a stone at (10, 33) pushed right (column 12).
TEST_F(StonePush, RefusedWhenTheWayIsNotFree) {
    // A stone at columns 10-11 needs column 12 free in rows 33 and 34. Each case fills part of it
    // with a cell at (12, 34), an object, or a second character at (12, 33). Both the test push
    // and the real one are refused, and position, cell, state and grid stay as they were.
    struct Case {
        const char* name;
        char cell;              // put at (12, 34), '.' = none
        std::string extra;      // objects in the way
        int character2X;        // second character's cell x (-1 none)
    };
    const Case cases[] = {
        {"wall", '#', "", -1},
        {"crumbling cell 2", '2', "", -1},
        {"cell 7", '7', "", -1},
        {"ordinary stone", '.', "kind=1 variant=10 cell=12,33", -1},
        {"shooter", '.', "kind=36 variant=1 cell=12,34", -1},
        {"character", '.', "", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        stone(10, 10, 33);
        cell(12, 34, c.cell);
        if (!c.extra.empty()) object(c.extra);
        std::string chars;
        if (c.character2X >= 0) chars = "character 2 cell=" + std::to_string(c.character2X) + ",33\n";
        start(1, 33, chars);
        const int s = stoneAt(10, 33);
        ASSERT_NE(s, 0);
        EXPECT_FALSE(pushRight(s, false));
        EXPECT_FALSE(pushRight(s));
        EXPECT_EQ(obj(s).x, 300);
        EXPECT_EQ(obj(s).cellX, 10);
        EXPECT_EQ(objectState(obj(s)), 1);
        EXPECT_TRUE(stoneInGridAt(s, 10, 33));
    }
}

// Falling (18) and cart (13) states and phases 5, 3 and 4 each refuse the push. The loop changes
// only state and phase, and the last case's values stay until they are reset below.
TEST_F(StonePush, RefusedByTheStoneItself) {
    struct Case {
        const char* name;
        int state, phase;
    };
    const Case cases[] = {{"falling", 18, 0}, {"in a cart", 13, 0}, {"vanishing", 1, 5},
                          {"vanishing pair of 6", 1, 3}, {"breaking", 1, 4}};
    stone(10, 10, 33);
    start();
    const int s = stoneAt(10, 33);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objectState(obj(s)) = c.state;
        objectPhase(obj(s)) = c.phase;
        EXPECT_FALSE(pushRight(s));
        EXPECT_EQ(obj(s).x, 300);
    }
    // A stone that is about to fall (nothing under it) is not pushed sideways.
    objectState(obj(s)) = 1;
    objectPhase(obj(s)) = 0;
    // Clearing the floor under the stone takes away its support while its state is still 1.
    g.level.cellKind[cellIndex(10, 35)] = 0;
    g.level.cellKind[cellIndex(11, 35)] = 0;
    EXPECT_FALSE(pushRight(s));
    // Bad arguments are refused, never read outside the table.
    EXPECT_FALSE(pushStone(0, 1, true, true, false, false, false));
    EXPECT_FALSE(pushStone(300, 1, true, true, false, false, false));
    EXPECT_FALSE(pushStone(s, 2, true, true, false, false, false));
}

// The stone covers columns 62-63, so a push right needs column 64, outside the grid.
TEST_F(StonePush, AtTheFieldEdgeOnlyWithAnOpenEdge) {
    stone(10, 62, 33);
    start();
    const int s = stoneAt(62, 33);
    EXPECT_FALSE(pushRight(s)) << "the edge of the field is closed without kind 54";
    EXPECT_EQ(obj(s).x, 62 * 30);
}

// With a kind 54 object, the first push moves the stone to column 63 (x 1890), half outside the
// grid. The second takes it to x 1920, which removes it and clears column 63.
TEST_F(StonePush, LeavesTheFieldThroughAnOpenSideEdge) {
    stone(10, 62, 33);
    object("kind=54 cell=0,0");
    start();
    const int s = stoneAt(62, 33);
    ASSERT_TRUE(pushRight(s));
    frames(30);
    EXPECT_EQ(obj(s).x, 63 * 30);
    EXPECT_EQ(front(63, 33), static_cast<uint32_t>(s)) << "the part inside the grid is written";
    ASSERT_TRUE(pushRight(s));
    frames(30);
    EXPECT_EQ(obj(s).kind, 0) << "a stone at pixel x 1919 or more has left the field";
    for (int y = 33; y < 35; ++y) EXPECT_EQ(front(63, y), 0u);
    EXPECT_EQ(g.play.present.stones, 0) << "no stone is left";
}

// Stone a rests at rows 32-33 on the wall cells, and b sits one row lower at columns 12-13.
// Pushing a moves b first, in state 16, so b is at 361 and a at 301 after the call; 31 frames
// bring them to 330 and 390.
TEST_F(StonePush, ChainOfVariantEightPushesTheStoneOneRowLower) {
    for (int x : {10, 11}) cell(x, 34, '#');
    stone(8, 10, 32);   // rests on the wall cells
    stone(8, 12, 33);   // one row lower, right in front
    start();
    const int a = stoneAt(10, 32), b = stoneAt(12, 33);
    ASSERT_TRUE(pushRight(a));
    EXPECT_EQ(obj(a).x, 301);
    EXPECT_EQ(obj(b).x, 361) << "the lower stone is pushed first";
    EXPECT_EQ(objectState(obj(b)), 16) << "pushed by a stone";
    EXPECT_EQ(objectState(obj(a)), 6);
    frames(31);
    EXPECT_EQ(obj(a).x, 330);
    EXPECT_EQ(obj(b).x, 390);
    EXPECT_TRUE(stoneInGridAt(a, 11, 32));
    EXPECT_TRUE(stoneInGridAt(b, 13, 33));
}

// The push fails as a whole if the lower stone is not variant 8, if it cannot move itself, or if
// a's upper row is blocked at (12, 32). Neither stone moves, and b keeps its grid cells.
TEST_F(StonePush, ChainRefusals) {
    struct Case {
        const char* name;
        int frontVariant;
        bool wallBeyond;   // a wall in front of the chained stone
        bool wallAbove;    // a wall in front of the pushing stone's upper row
    };
    const Case cases[] = {{"the lower stone is not of variant 8", 10, false, false},
                          {"the chained stone is blocked: nothing moves", 8, true, false},
                          {"the chain could go but a wall stops the pushing stone", 8, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        for (int x : {10, 11}) cell(x, 34, '#');
        if (c.wallBeyond) cell(14, 34, '#');
        if (c.wallAbove) cell(12, 32, '#');
        stone(8, 10, 32);
        stone(c.frontVariant, 12, 33);
        start();
        const int a = stoneAt(10, 32), b = stoneAt(12, 33);
        EXPECT_FALSE(pushRight(a));
        EXPECT_EQ(obj(a).x, 300);
        EXPECT_EQ(obj(b).x, 360);
        EXPECT_TRUE(stoneInGridAt(b, 12, 33));
    }
}

// Variant 9 keeps moving while the next cell is free. From column 10 it stops beside the wall at
// 20, at cellX 18 and x 540, after 8 x 30 = 240 frames with no pending direction left.
TEST_F(StonePush, VariantNineRollsUntilBlocked) {
    cell(20, 34, '#');
    stone(9, 10, 33);
    start();
    const int s = stoneAt(10, 33);
    ASSERT_TRUE(pushRight(s));
    const int n = framesUntil(600, [&] { return obj(s).cellX == 18 && objectState(obj(s)) == 1 && obj(s).x == 540; });
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, 8 * 30) << "eight cells at 30 frames each";
    frames(40);
    EXPECT_EQ(obj(s).x, 540) << "stopped against the wall";
    EXPECT_EQ(pendingDirection(obj(s)), 0);
    EXPECT_TRUE(stoneInGridAt(s, 18, 33));
    for (int x = 10; x < 18; ++x) EXPECT_EQ(front(x, 33), 0u) << x;
}

// Variant 7 moves only the pushed cell and stops at 330.
TEST_F(StonePush, OrdinaryStoneDoesNotRoll) {
    stone(7, 10, 33);
    start();
    const int s = stoneAt(10, 33);
    ASSERT_TRUE(pushRight(s));
    frames(100);
    EXPECT_EQ(obj(s).x, 330);
}

// Variant 4 takes its first cell at 1 px per frame, reaching 331 after 30 frames in state 7. It
// then slides about one cell per 60 frames until the wall at column 16 stops it at column 14 (x
// 420).
TEST_F(StonePush, VariantFourSlidesOnAtHalfSpeed) {
    cell(16, 34, '#');
    stone(4, 10, 33);
    start();
    const int s = stoneAt(10, 33);
    ASSERT_TRUE(pushRight(s));
    frames(30);
    const int afterFirstCell = obj(s).x;
    EXPECT_EQ(afterFirstCell, 331) << "the first cell at the push's speed, then it slides on";
    EXPECT_EQ(objectState(obj(s)), 7);
    const int cell = framesUntil(100, [&] { return obj(s).x == 361; });
    EXPECT_GE(cell, 58) << "one cell in about 60 frames while sliding";
    EXPECT_LE(cell, 60);
    const int n = framesUntil(600, [&] { return obj(s).x == 420 && objectState(obj(s)) == 1; });
    ASSERT_GT(n, 0);
    frames(100);
    EXPECT_EQ(obj(s).x, 420) << "slid up to the wall at column 16";
    EXPECT_TRUE(stoneInGridAt(s, 14, 33));
}

// Only test pushes are made, so the stone never moves. Climbing up-left into (12, 31), the
// character blocks while more than 30 state frames remain. A standing character targeting (12,
// 32), the row above the stone, also blocks, but the teleport state does not.
TEST_F(StonePush, CharacterClimbingTowardsThePathBlocksUntilThirtyFramesAreLeft) {
    stone(10, 10, 33);
    start(1, 33, "character 2 cell=13,33\n");
    const int s = stoneAt(10, 33);
    CharacterRecord& c = g.play.characters[1];
    ASSERT_TRUE(c.present);
    // Climbing up-left from (13, 33) to (12, 31): its body sweeps column 12.
    c.state = kCharClimbUpLeft;
    c.targetX = 12;
    c.targetY = 31;
    c.blockingX = 12;
    c.blockingY = 31;
    c.stateFramesLeft = 31;
    EXPECT_FALSE(pushRight(s, false));
    c.stateFramesLeft = 30;
    EXPECT_TRUE(pushRight(s, false));
    // A character whose target is in column 12 one row above the stone blocks.
    c.state = kCharStanding;
    c.targetY = 32;
    c.blockingY = 32;
    c.stateFramesLeft = 0;
    EXPECT_FALSE(pushRight(s, false));
    c.state = kCharTeleport;
    EXPECT_TRUE(pushRight(s, false)) << "a teleporting character does not block";
}

// The character's push move drives pushStone: a free stone moves one cell
// and the move counts a step; a stone against a wall gives the push-refused
// pose (state 9) with no step and no motion.
TEST_F(StonePush, ThroughTheCharactersPushMove) {
    // Character 1 at (8, 33) faces the stone at x 270. One frame with the right key starts the
    // push (stone at 271), or, with a wall at (11, 34), leaves the stone at 270. After 40 frames a
    // pushed stone is at 300 and the character at 270, one cell behind it.
    struct Case {
        const char* name;
        bool wall;
        uint32_t state;
        uint32_t steps;
        int stoneX;
    };
    const Case cases[] = {{"free", false, kCharPushRight, 1, 271}, {"against a wall", true, kCharPushBlockedRight, 0, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
        objects.clear();
        nextSlot = 1;
        if (c.wall) cell(11, 34, '#');
        stone(10, 9, 33);
        start(8, 33);
        const int s = stoneAt(9, 33);
        frames(1, {kRightArrow});
        const CharacterRecord& ch = g.play.characters[0];
        EXPECT_EQ(ch.state, c.state);
        EXPECT_EQ(g.play.steps, c.steps);
        EXPECT_EQ(obj(s).x, c.stoneX);
        frames(40);
        EXPECT_EQ(obj(s).x, c.wall ? 270 : 300);
        EXPECT_EQ(ch.pixelX, c.wall ? 240 : 270) << "the character follows the stone";
    }
}

}  // namespace
