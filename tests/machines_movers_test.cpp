// The machines of play on small levels: sliding platforms carry characters
// and stones and wait for free cells, lift cabins lift characters and stop
// each other, cranes lift and drop stones, belts move stones, magnets draw
// stones up, carts take stones to their counterpart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/state/play_state.h"
#include "game/state/state.h"
#include "tests/play_fixture.h"

namespace {

// A level with a wall floor, character 1 at the given cell and the objects;
// `walls` lists extra wall cells.
std::string level(const std::string& character, const std::string& objects,
                  const std::vector<std::pair<int, int>>& walls = {}) {
    std::string t = "kz-level 1\ngrid\n";
    for (int row = 0; row < 36; ++row) {
        std::string line(64, row == 35 ? '#' : '.');
        for (const auto& w : walls)
            if (w.second == row) line[static_cast<size_t>(w.first)] = '#';
        t += line + "\n";
    }
    return t + character + "\n" + objects;
}

// Index of the n-th object of a kind (0-based), or 0.
int objectOfKind(int kind, int n = 0) {
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind == kind && n-- == 0) return i;
    return 0;
}

uint32_t front(int x, int y) { return g.play.frontGrid[cellIndex(x, y)]; }

struct Machines : ::testing::Test, PlayTest {
    void start(const std::string& text) {
        importLevel(0, text);
        requestLevel(0);
    }
};

// ---- Sliding platforms ----

TEST_F(Machines, PlatformCarriesACharacterAcrossItsTrip) {
    // A 3-cell platform moving right 3 cells (section 2), triggered at once.
    start(level("character 1 cell=10,28",
                "object 1 kind=26 variant=2 cell=10,30 size=90x30 p52=2 b68=1\n"));
    frames(1);
    const int p = objectOfKind(26);
    ObjectRecord& o = g.level.objects[p];
    EXPECT_EQ(objectState(o), 7);
    EXPECT_EQ(o.x, 301);
    EXPECT_EQ(g.play.characters[0].carriedBy, p);
    EXPECT_EQ(g.play.characters[0].pixelX, 301);
    // Mid-trip the cells it enters are taken and the cells it leaves kept.
    EXPECT_EQ(front(13, 30), static_cast<uint32_t>(p));
    EXPECT_EQ(front(10, 30), static_cast<uint32_t>(p));
    frames(89);
    EXPECT_EQ(objectState(o), 5);
    EXPECT_EQ(o.cellX, 13);
    EXPECT_EQ(o.x, 390);
    for (int x = 10; x < 13; ++x) EXPECT_EQ(front(x, 30), 0u) << x;
    for (int x = 13; x < 16; ++x) EXPECT_EQ(front(x, 30), static_cast<uint32_t>(p)) << x;
    const CharacterRecord& c = g.play.characters[0];
    EXPECT_EQ(c.targetX, 13);
    EXPECT_EQ(c.pixelX, 390);
    EXPECT_EQ(c.pixelY, 28 * 30);
    EXPECT_EQ(c.carriedBy, 0);
    // Resting at the far end it stays; a new trigger brings it home.
    frames(20);
    EXPECT_EQ(o.cellX, 13);
    o.kindFlag = 1;
    frames(91);
    EXPECT_EQ(objectState(o), 6);
    EXPECT_EQ(o.cellX, 10);
    EXPECT_EQ(g.play.characters[0].targetX, 10);
}

TEST_F(Machines, PlatformWaitsWhileTheCellAheadIsTaken) {
    start(level("character 1 cell=3,33", "object 1 kind=26 variant=2 cell=10,30 size=60x30 p52=1 b68=1\n",
                {{12, 30}}));
    frames(40);
    const int p = objectOfKind(26);
    ObjectRecord& o = g.level.objects[p];
    EXPECT_EQ(objectState(o), 7);
    EXPECT_EQ(o.x, 300);
    EXPECT_EQ(o.cellX, 10);
    g.level.cellKind[cellIndex(12, 30)] = 0;
    frames(60);
    EXPECT_EQ(objectState(o), 5);
    EXPECT_EQ(o.cellX, 12);
}

TEST_F(Machines, VerticalPlatformLiftsAStoneAndKeepsItsCellsCurrent) {
    start(level("character 1 cell=3,33",
                "object 1 kind=1 variant=10 cell=20,28\n"
                "object 2 kind=26 variant=3 cell=20,30 size=60x60 p52=1 b68=1\n"));
    frames(60);
    const int s = objectOfKind(1), p = objectOfKind(26);
    const ObjectRecord& stone = g.level.objects[s];
    EXPECT_EQ(g.level.objects[p].cellY, 28);
    EXPECT_EQ(stone.cellY, 26);
    EXPECT_EQ(stone.y, 26 * 30);
    EXPECT_EQ(objectState(const_cast<ObjectRecord&>(stone)), 1);
    for (int x = 20; x < 22; ++x) {
        EXPECT_EQ(front(x, 26), static_cast<uint32_t>(s));
        EXPECT_EQ(front(x, 27), static_cast<uint32_t>(s));
        EXPECT_EQ(front(x, 28), static_cast<uint32_t>(p));
        EXPECT_EQ(front(x, 29), static_cast<uint32_t>(p));
        EXPECT_EQ(front(x, 30), 0u);
        EXPECT_EQ(front(x, 31), 0u);
    }
}

TEST_F(Machines, PlatformTripModes) {
    struct Case {
        const char* fields;
        int framesToRun;
        int expectState;
        int expectCellX;
    };
    const Case cases[] = {
        // One trip per trigger: 2 cells out, then rest at the far end.
        {"", 120, 5, 12},
        // There and back for one trigger.
        {"linkCount=2", 121, 6, 10},
        // A shuttle keeps going: after three legs it is on its way back out.
        {"linkCount=1", 150, 7, 11},
    };
    for (const Case& c : cases) {
        start(level("character 1 cell=3,33",
                    std::string("object 1 kind=26 variant=2 cell=10,30 size=60x30 p52=1 b68=1 ") + c.fields + "\n"));
        frames(c.framesToRun);
        const ObjectRecord& o = g.level.objects[objectOfKind(26)];
        EXPECT_EQ(objectState(const_cast<ObjectRecord&>(o)), c.expectState) << c.fields;
        EXPECT_EQ(o.cellX, c.expectCellX) << c.fields;
    }
}

TEST_F(Machines, BackgroundPlatformClosesTheOpenGridInsteadOfTheFrontGrid) {
    start(level("character 1 cell=3,33", "object 1 kind=26 variant=4 cell=30,20 size=30x60 p64=1 b68=1\n"));
    frames(1);
    EXPECT_EQ(front(30, 20), 0u);
    EXPECT_EQ(g.play.openGrid[cellIndex(30, 22)], 0);   // the cell it enters
    frames(29);
    EXPECT_EQ(g.level.objects[objectOfKind(26)].cellY, 21);
    EXPECT_EQ(g.play.openGrid[cellIndex(30, 20)], 1);
    EXPECT_EQ(g.play.openGrid[cellIndex(30, 21)], 0);
    EXPECT_EQ(g.play.openGrid[cellIndex(30, 22)], 0);
}

// ---- Lift cabins ----

TEST_F(Machines, CabinLiftsACharacterUntilItsWayIsClosed) {
    // The cabin goes up from row 30 until the wall over row 25 stops it.
    start(level("character 1 cell=30,31", "object 1 kind=27 cell=30,30 p20=1 b68=1\n", {{30, 25}, {31, 25}}));
    frames(10);
    const int cab = objectOfKind(27);
    ObjectRecord& o = g.level.objects[cab];
    EXPECT_EQ(g.play.characters[0].carriedBy, cab);
    EXPECT_EQ(firstFlagByte(o), 1);   // closed while moving
    frames(55);
    EXPECT_EQ(o.cellY, 26);
    EXPECT_EQ(verticalMotion(o), 0);
    EXPECT_EQ(firstFlagByte(o), 0);
    const CharacterRecord& c = g.play.characters[0];
    EXPECT_EQ(c.targetY, 27);   // the cabin's row + 1
    EXPECT_EQ(c.pixelY, 27 * 30);
    EXPECT_EQ(c.carriedBy, 0);
    for (int x = 30; x < 32; ++x) {
        EXPECT_EQ(front(x, 26), static_cast<uint32_t>(cab));
        EXPECT_EQ(front(x, 27), 0u);   // open: a character can stand inside
        EXPECT_EQ(front(x, 28), 0u);
        EXPECT_EQ(front(x, 29), static_cast<uint32_t>(cab));
        for (int y = 30; y < 34; ++y) EXPECT_EQ(front(x, y), 0u);
    }
    // Triggered again its way up is closed, so it goes down.
    o.kindFlag = 1;
    frames(15);
    EXPECT_EQ(objectState(o), 2);
    EXPECT_EQ(o.cellY, 27);
}

// A machine fired from a lever that its rider stands at starts in the frame
// of the pull, while the rider still shows the pulling pose: the one who
// pulled rides along and does not drop behind.
TEST_F(Machines, MachineFiredFromALeverOnItCarriesTheOneWhoPulled) {
    struct Case {
        const char* name;
        const char* character;
        const char* objects;
        std::vector<std::pair<int, int>> walls;
        int endX, endY;   // the rider's cell when the machine has stopped
    };
    const Case cases[] = {
        {"cabin going up", "character 1 cell=30,31",
         "object 1 kind=27 cell=30,30 p20=1\nobject 2 kind=24 cell=30,32 links=1\n", {{30, 25}, {31, 25}}, 30, 27},
        {"platform going right", "character 1 cell=10,28",
         "object 1 kind=26 variant=2 cell=10,30 size=90x30 p52=2\nobject 2 kind=24 cell=10,29 links=1\n", {}, 13, 28},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(level(k.character, k.objects, k.walls));
        frames(1, {0x20});   // Space pulls the lever
        EXPECT_NE(g.play.characters[0].carriedBy, 0);
        frames(150);
        const CharacterRecord& c = g.play.characters[0];
        EXPECT_EQ(c.carriedBy, 0);
        EXPECT_FALSE(c.dead);
        EXPECT_EQ(c.targetX, k.endX);
        EXPECT_EQ(c.targetY, k.endY);
        EXPECT_EQ(c.pixelX, k.endX * 30);
        EXPECT_EQ(c.pixelY, k.endY * 30);
    }
}

TEST_F(Machines, TwoCabinsThatMeetStopEachOther) {
    start(level("character 1 cell=3,33",
                "object 1 kind=27 cell=40,8 p20=2 b68=1\n"
                "object 2 kind=27 cell=40,17 p20=1 b68=1\n"));
    frames(80);
    const ObjectRecord& a = g.level.objects[objectOfKind(27, 0)];
    const ObjectRecord& b = g.level.objects[objectOfKind(27, 1)];
    EXPECT_EQ(a.cellY, 10);
    EXPECT_EQ(b.cellY, 15);
    EXPECT_EQ(verticalMotion(const_cast<ObjectRecord&>(a)), 0);
    EXPECT_EQ(verticalMotion(const_cast<ObjectRecord&>(b)), 0);
    EXPECT_EQ(front(40, 13), static_cast<uint32_t>(objectOfKind(27, 0)));
    EXPECT_EQ(front(40, 14), 0u);
    EXPECT_EQ(front(40, 15), static_cast<uint32_t>(objectOfKind(27, 1)));
}

TEST_F(Machines, CabinCounterpartFollowsItsRow) {
    start(level("character 1 cell=3,33",
                "object 1 kind=27 cell=30,20 p20=2 b68=1\n"
                "object 2 kind=703 cell=33,5 links=1\n"));
    frames(30);
    const ObjectRecord& cab = g.level.objects[objectOfKind(27)];
    const ObjectRecord& d = g.level.objects[objectOfKind(703)];
    EXPECT_EQ(cab.y - 600, d.y - 150);
    EXPECT_GT(cab.y, 600);
}

// ---- Cranes and magnets ----

TEST_F(Machines, CraneLiftsAStoneAndDropsIt) {
    start(level("character 1 cell=3,33",
                "object 1 kind=1 variant=10 cell=50,33\n"
                "object 2 kind=41 cell=50,20 b68=1\n"));
    const int s = 1;
    frames(167);   // the hook goes down 11 cells (330 px at 2 px per frame)
    const int crane = objectOfKind(41);
    ObjectRecord& c = g.level.objects[crane];
    EXPECT_EQ(objectState(c), 2);
    EXPECT_EQ(heldStone(c), s);
    EXPECT_EQ(objectState(g.level.objects[s]), 2);
    frames(170);
    EXPECT_EQ(objectState(c), 4);
    const ObjectRecord& stone = g.level.objects[s];
    EXPECT_EQ(stone.y, 22 * 30);
    EXPECT_EQ(stone.cellY, 22);
    for (int x = 50; x < 52; ++x) {
        EXPECT_EQ(front(x, 22), static_cast<uint32_t>(s));
        EXPECT_EQ(front(x, 23), static_cast<uint32_t>(s));
        EXPECT_EQ(front(x, 33), 0u);
        EXPECT_EQ(front(x, 34), 0u);
    }
    c.kindFlag = 1;
    frames(1);
    EXPECT_EQ(objectState(c), 0);
    EXPECT_EQ(heldStone(c), 0);
    EXPECT_NE(objectState(g.level.objects[s]), 2);   // at rest, or already falling by the stone rules
}

TEST_F(Machines, CraneHookReturnsFromACharacter) {
    start(level("character 1 cell=50,33", "object 1 kind=41 cell=50,20 b68=1\n"));
    frames(200);
    const ObjectRecord& c = g.level.objects[objectOfKind(41)];
    EXPECT_EQ(objectState(const_cast<ObjectRecord&>(c)), 3);
    frames(200);
    EXPECT_EQ(objectState(const_cast<ObjectRecord&>(c)), 0);
    EXPECT_EQ(machineCounter(const_cast<ObjectRecord&>(c)), 0);
}

TEST_F(Machines, MagnetDrawsAStoneUpAndLetsItGo) {
    start(level("character 1 cell=3,33",
                "object 1 kind=1 variant=10 cell=40,20\n"
                "object 2 kind=42 cell=40,10 b68=1\n",
                {{40, 22}, {41, 22}}));
    frames(120);
    const int s = 1;
    ObjectRecord& stone = g.level.objects[s];
    ObjectRecord& m = g.level.objects[objectOfKind(42)];
    EXPECT_EQ(stone.y, 12 * 30);
    EXPECT_EQ(objectState(stone), 2);
    EXPECT_EQ(front(40, 12), static_cast<uint32_t>(s));
    EXPECT_EQ(front(40, 20), 0u);
    m.kindFlag = 0;
    frames(1);
    EXPECT_EQ(heldStone(m), 0);
    EXPECT_NE(objectState(stone), 2);
}

TEST_F(Machines, MagnetSwitchedOffBetweenCellsDropsTheStoneToTheNextCell) {
    start(level("character 1 cell=3,33",
                "object 1 kind=1 variant=10 cell=40,20\n"
                "object 2 kind=42 cell=40,10 b68=1\n",
                {{40, 22}, {41, 22}}));
    frames(10);   // 20 px up
    ObjectRecord& stone = g.level.objects[1];
    EXPECT_EQ(stone.y, 580);
    g.level.objects[objectOfKind(42)].kindFlag = 0;
    frames(1);
    EXPECT_EQ(stone.y, 583);
    frames(6);
    EXPECT_EQ(stone.y, 600);
    EXPECT_NE(objectState(stone), 2);
}

// ---- Conveyor belts ----

TEST_F(Machines, BeltMovesAStone) {
    struct Case {
        const char* character;
        const char* fields;
        int expectCellX;
    };
    const Case cases[] = {
        {"character 1 cell=3,33", "p12=1", 7},                // running: two cells in 60 frames
        {"character 1 cell=3,33", "p12=1 reverse=1", 3},      // reversed
        {"character 1 cell=3,33", "p12=0", 5},                // switched off
        {"character 1 cell=3,33", "p12=0 b68=1", 7},          // switched on by its trigger
        {"character 1 cell=9,28", "p12=1", 5},                // a character stands on it
    };
    for (const Case& c : cases) {
        start(level(c.character, std::string("object 1 kind=1 variant=10 cell=5,28\n"
                                             "object 2 kind=46 variant=1 cell=1,30 size=270x30 ") +
                                     c.fields + "\n"));
        frames(60);
        const ObjectRecord& stone = g.level.objects[1];
        EXPECT_EQ(stone.cellX, c.expectCellX) << c.fields << " " << c.character;
        EXPECT_EQ(stone.x, c.expectCellX * 30) << c.fields;
        EXPECT_EQ(front(c.expectCellX, 28), 1u) << c.fields;
        EXPECT_EQ(front(c.expectCellX + 1, 29), 1u) << c.fields;
    }
}

// ---- Carts ----

TEST_F(Machines, CartTakesAStoneAndRollsToItsCounterpart) {
    start(level("character 1 cell=3,33",
                "object 1 kind=1 variant=10 cell=11,32\n"
                "object 2 kind=30 cell=10,32 links=3\n"
                "object 3 kind=31 cell=20,32\n"));
    frames(1);
    ObjectRecord& stone = g.level.objects[1];
    // The stone rules put a stone that lands in the cart into state 13.
    objectState(stone) = 13;
    frames(182);
    const int cart = objectOfKind(30);
    const ObjectRecord& c = g.level.objects[cart];
    EXPECT_EQ(objectState(const_cast<ObjectRecord&>(c)), 2);
    EXPECT_EQ(c.cellX, 16);
    EXPECT_EQ(stone.cellX, 17);
    EXPECT_EQ(stone.x, 17 * 30);
    EXPECT_EQ(objectPhase(stone), 9);
    EXPECT_EQ(front(16, 33), static_cast<uint32_t>(cart));
    EXPECT_EQ(front(19, 34), static_cast<uint32_t>(cart));
    EXPECT_EQ(front(17, 32), 1u);
    EXPECT_EQ(front(10, 34), 0u);
    EXPECT_EQ(front(11, 32), 0u);
}


TEST_F(Machines, PlatformWaitsWhileItsLoadIsBlocked) {
    // The stone on the platform would run into the wall at column 14.
    start(level("character 1 cell=3,33",
                "object 1 kind=1 variant=10 cell=12,28\n"
                "object 2 kind=26 variant=2 cell=10,30 size=120x30 p52=2 b68=1\n",
                {{14, 28}}));
    frames(45);
    const ObjectRecord& p = g.level.objects[objectOfKind(26)];
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(g.level.objects[1].x, 360);
    g.level.cellKind[cellIndex(14, 28)] = 0;
    frames(90);
    EXPECT_EQ(p.cellX, 13);
    EXPECT_EQ(g.level.objects[1].cellX, 15);
    EXPECT_EQ(front(15, 28), 1u);
    EXPECT_EQ(front(12, 28), 0u);
}

TEST_F(Machines, CabinWhoseStonesDissolveGoesDownByItself) {
    start(level("character 1 cell=3,33", "object 1 kind=27 cell=30,20 p20=1\n"));
    frames(5);
    ObjectRecord& o = g.level.objects[objectOfKind(27)];
    EXPECT_EQ(o.cellY, 20);   // not triggered: it stays
    objectState(o) = 7;
    frames(30);
    EXPECT_EQ(objectState(o), 2);
    EXPECT_EQ(o.y, 660);
}

}  // namespace
