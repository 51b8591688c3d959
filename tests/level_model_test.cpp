// The level model in memory: hit tests, the placement rule, normalisation of
// the object table and the characters' start positions.
#include <gtest/gtest.h>

#include <cstring>

#include "game/level/level_model.h"
#include "game/state/state.h"

namespace {

// Each test starts from a table that is first value-initialised and then passed through
// clearLevelData, which, as FreshLevelHasFloorAndThreeCharacters checks, lays the floor row, fills
// object 0 and places the three characters. UniqueKindIsRefusedAnywhere calls SetUp again for each
// kind so that every kind starts on the same empty table.
class LevelModel : public ::testing::Test {
protected:
    void SetUp() override {
        g.level = LevelData{};
        clearLevelData();
    }

    // Puts an object of the kind's default size and flags at a cell.
    ObjectRecord& place(int index, int32_t kind, int cx, int cy) {
        // Sets up a record by hand from kindInfo, not through makeDefaultObject, so only kind,
        // flags, size and cells are set. The pixel position is the cell times kCellSize: cell 2
        // gives pixel 60, which is what the border test below relies on.
        KindInfo info = kindInfo(kind);
        ObjectRecord& r = g.level.objects[index];
        // The slot is reset before the fields are written, so fields this helper does not set hold
        // whatever resetObject leaves there.
        resetObject(index);
        r.kind = kind;
        r.active = info.active;
        r.late = info.late;
        r.x = cx * kCellSize;
        r.y = cy * kCellSize;
        r.width = info.width;
        r.height = info.height;
        // The start cells equal the current cells, as they would for an object that has just been
        // placed.
        r.cellX = r.startCellX = cx;
        r.cellY = r.startCellY = cy;
        return r;
    }

    ObjectRecord& obj(int index) { return g.level.objects[index]; }
};

}  // namespace

TEST_F(LevelModel, PointOnTheBorderIsNotInside) {
    place(4, 1, 2, 2);  // pixels 60..120
    // Edges are exclusive. Pixel 60 is the stone's left edge and 120 its bottom edge, so only
    // 61..119 is inside. A result of 0 means nothing was hit, because slot 0 never holds a placed
    // object here.
    EXPECT_EQ(0, objectAtPoint(60, 70, false));
    EXPECT_EQ(0, objectAtPoint(70, 120, false));
    EXPECT_EQ(4, objectAtPoint(61, 61, false));
    EXPECT_EQ(4, objectAtPoint(119, 119, false));
    // The lowest index wins; link mode counts only link sources.
    place(2, 24, 3, 3);
    EXPECT_EQ(2, objectAtPoint(100, 100, false));
    EXPECT_EQ(4, objectAtPoint(70, 70, false));
    // In link mode the stone is not counted, so 70,70 finds nothing. At 100,100 the lever is
    // found, because it is a link source.
    EXPECT_EQ(0, objectAtPoint(70, 70, true));
    EXPECT_EQ(2, objectAtPoint(100, 100, true));
    // objectOfKindAtPoint filters by kind, so it finds stone 4 under the lever that covers the
    // point.
    EXPECT_EQ(4, objectOfKindAtPoint(100, 100, 1));
}

TEST_F(LevelModel, LinkTargetsDependOnTheSource) {
    // Point 310,310 lies inside cell 10's object and 610,310 inside cell 20's. Whether a hit
    // counts depends on the source kind: 24 may link to gate 32, 703 may not, and 704 may link to
    // platform 26.
    place(1, 32, 10, 10);
    place(2, 26, 20, 10);
    EXPECT_EQ(1, linkTargetAtPoint(310, 310, 24));
    EXPECT_EQ(0, linkTargetAtPoint(310, 310, 703));
    EXPECT_EQ(2, linkTargetAtPoint(610, 310, 704));
}

TEST_F(LevelModel, SameKindObjectsMayTouchButNotOverlap) {
    place(1, 1, 4, 4);
    // Arguments are in cells. The stone covers cells 4..5, so a stone at cell 6 shares only an
    // edge with it and is allowed.
    EXPECT_TRUE(canPlaceObject(6, 4, 60, 60, 1));   // right neighbour
    EXPECT_TRUE(canPlaceObject(2, 4, 60, 60, 1));   // left neighbour
    EXPECT_TRUE(canPlaceObject(4, 6, 60, 60, 1));   // below
    EXPECT_TRUE(canPlaceObject(4, 2, 60, 60, 1));   // above
    // At cell 5 the new stone would cover cell 5 with the existing one, so the overlap is refused.
    EXPECT_FALSE(canPlaceObject(5, 4, 60, 60, 1));
    EXPECT_FALSE(canPlaceObject(3, 3, 60, 60, 1));
    // sameKindOverlap takes pixels. 151,151 lies one pixel inside the stone and yields its index,
    // 1.
    EXPECT_EQ(1, sameKindOverlap(5 * 30 + 1, 5 * 30 + 1, 60, 60, 1));
    // Another kind may overlap.
    EXPECT_TRUE(canPlaceObject(4, 4, 60, 60, 32));
}

TEST_F(LevelModel, UniqueKindIsRefusedAnywhere) {
    // These kinds may exist only once. A second one is refused even at cell 60,30, far from the
    // first, and sameKindOverlap names the existing object for any position. After resetObject
    // frees slot 9, placement is allowed again.
    for (int32_t kind : {35, 49, 54, 712}) {
        SetUp();
        place(9, kind, 1, 1);
        EXPECT_FALSE(canPlaceObject(60, 30, 30, 30, kind)) << kind;
        EXPECT_EQ(9, sameKindOverlap(1500, 900, 30, 30, kind)) << kind;
        resetObject(9);
        EXPECT_TRUE(canPlaceObject(60, 30, 30, 30, kind)) << kind;
    }
}

TEST_F(LevelModel, NormalisationFollowsLinksAndReferences) {
    place(1, 200, 0, 0);                 // decoration: last
    place(3, 24, 5, 5);                  // lever (late)
    // Slot 2 of the table holds no object, so this link points at an empty slot.
    setLinkEntry(obj(3), 0, 2);          // free slot: dropped
    setLinkEntry(obj(3), 1, 7);
    setLinkEntry(obj(3), 2, 9);
    obj(3).linkCount = 3;
    place(5, 1, 8, 8);                   // stone: first
    place(7, 32, 12, 12);                // gate (late)
    place(9, 51, 20, 20);                // logic gate
    obj(9).param[kParamRefA] = 3;
    obj(9).param[kParamRefB] = 7;
    // For kind 26, linkCount is read as a mode and not as a number of links, so normalisation
    // keeps it as it is.
    place(11, 26, 30, 20);               // platform: count field is its mode
    setLinkEntry(obj(11), 3, 7);
    obj(11).linkCount = 2;

    normaliseObjects();

    // Stones, then active with late 0, then late 1, then decorations.
    EXPECT_EQ(1, obj(1).kind);
    // Trace of the new order: old 5 (stone) becomes 1, old 9 (logic gate, late 0) becomes 2, old
    // 11 (platform) becomes 3, old 3 (lever, late) becomes 4, old 7 (gate, late) becomes 5, and
    // old 1 (decoration) becomes 6. Slot 7 is left empty.
    EXPECT_EQ(51, obj(2).kind);
    EXPECT_EQ(26, obj(3).kind);
    EXPECT_EQ(24, obj(4).kind);
    EXPECT_EQ(32, obj(5).kind);
    EXPECT_EQ(200, obj(6).kind);
    EXPECT_EQ(0, obj(7).kind);
    // Whole records move, so the gate's position comes with it to slot 5.
    EXPECT_EQ(kCellSize * 12, obj(5).x);

    // The lever's link to old 7 follows the gate to 5; the free slot is gone.
    EXPECT_EQ(5, linkEntry(obj(4), 0));
    // The lever's link to the old logic gate 9 now reads 2. The lever keeps two links and the
    // third entry is cleared.
    EXPECT_EQ(2, linkEntry(obj(4), 1));
    EXPECT_EQ(0, linkEntry(obj(4), 2));
    EXPECT_EQ(2, obj(4).linkCount);
    // The logic gate's references are renumbered the same way: 3 becomes 4 and 7 becomes 5.
    EXPECT_EQ(4, obj(2).param[kParamRefA]);
    EXPECT_EQ(5, obj(2).param[kParamRefB]);
    // The platform's link, set in entry 3, moves to entry 0 and becomes 5. Its count field stays
    // 2.
    EXPECT_EQ(5, linkEntry(obj(3), 0));
    EXPECT_EQ(2, obj(3).linkCount);
}

// The record of kind 34 moves from slot 6 to slot 1, because decoration 200 goes last. Its link
// bytes hold code digits, not object indices, and stay as they are, as does the count of 77.
TEST_F(LevelModel, NormalisationLeavesCodeOfKind34) {
    place(2, 200, 0, 0);
    ObjectRecord& code = place(6, 34, 10, 10);
    const uint8_t digits[kLinkSlots] = {1, 2, 3, 0, 5, 1, 2, 0, 2, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0};
    std::memcpy(code.links, digits, sizeof digits);
    code.linkCount = 77;

    normaliseObjects();

    ASSERT_EQ(34, obj(1).kind);
    EXPECT_EQ(0, std::memcmp(obj(1).links, digits, sizeof digits));
    EXPECT_EQ(77, obj(1).linkCount);
}

// Kind 712 keeps in anim a list of the objects that link to it. The 99s written into anim must be
// replaced by the new indices of the linking levers.
TEST_F(LevelModel, NormalisationRebuildsTheListOfKind712) {
    ObjectRecord& list = place(20, 712, 1, 1);
    for (int e = 0; e < 5; ++e) list.anim[e] = 99;
    place(4, 24, 3, 3);
    setLinkEntry(obj(4), 0, 20);
    place(6, 24, 5, 3);
    setLinkEntry(obj(6), 4, 20);
    place(8, 24, 7, 3);                  // not linked to it
    place(2, 1, 10, 10);

    // Stone 2 becomes 1, levers 4, 6 and 8 become 2, 3 and 4, and the list at 20 becomes 5.
    normaliseObjects();

    // Stone 1, levers 2-4, the decoration-flagged list 5.
    ASSERT_EQ(712, obj(5).kind);
    EXPECT_EQ(5, linkEntry(obj(2), 0));
    // Levers 4 and 6 link to the list and are now 2 and 3. Lever 8 does not link to it, so the
    // rest of the list is 0.
    EXPECT_EQ(2, obj(5).anim[0]);
    EXPECT_EQ(3, obj(5).anim[1]);
    EXPECT_EQ(0, obj(5).anim[2]);
    EXPECT_EQ(0, obj(5).anim[4]);
}

TEST_F(LevelModel, NormalisationKeepsDecorationOrderAndEmptyTables) {
    normaliseObjects();
    // An empty table stays empty after normalisation.
    for (int i = 0; i < kObjectCount; ++i) ASSERT_EQ(0, obj(i).kind) << i;

    place(3, 203, 1, 1);
    place(9, 201, 2, 1);
    place(200, 202, 3, 1);
    // A decoration flagged late is kept with the others.
    place(250, 204, 4, 1).late = 1;
    normaliseObjects();
    // The decorations keep their index order (3, 9, 200, 250 become 1..4) even though the kinds
    // are not sorted. The one flagged late is not moved ahead of them.
    EXPECT_EQ(203, obj(1).kind);
    EXPECT_EQ(201, obj(2).kind);
    EXPECT_EQ(202, obj(3).kind);
    EXPECT_EQ(204, obj(4).kind);
    EXPECT_EQ(0, obj(5).kind);
}

// The fresh level checked here comes from clearLevelData in SetUp.
TEST_F(LevelModel, FreshLevelHasFloorAndThreeCharacters) {
    for (int x = 0; x < kGridWidth; ++x) {
        ASSERT_EQ(kCellWall, g.level.cellKind[cellIndex(x, 35)]);
        ASSERT_EQ(kCellEmpty, g.level.cellKind[cellIndex(x, 34)]);
    }
    EXPECT_EQ(kReservedKind, obj(0).kind);
    EXPECT_EQ(60, obj(0).anim[1]);
    EXPECT_EQ(8, obj(0).anim[3]);
    // Character x values are pixels: 90 and 30 are cells 3 and 1, as the exported text in the text
    // tests shows.
    EXPECT_EQ(90, g.level.characters[0].x);
    EXPECT_EQ(30, g.level.characters[2].x);
    EXPECT_EQ(33, g.level.characters[0].startCellY);
    EXPECT_EQ(0, g.level.currentCharacter);
}

TEST_F(LevelModel, FirstPresentCharacterBecomesCurrent) {
    // The array holds x,y pairs, one per character. The pair 10000,10000 leaves character 0
    // absent, so character 1 becomes the current one.
    const int32_t xy[6] = {10000, 10000, 60, 990, 1890, 300};
    loadCharacterPositions(xy);
    EXPECT_FALSE(g.level.characters[0].present);
    EXPECT_TRUE(g.level.characters[1].present);
    EXPECT_EQ(1, g.level.currentCharacter);
    // Pixels become cells by dividing by 30: 60,990 is cell 2,33 and 1890,300 is cell 63,10.
    // previousCellY[1] starts at the start row.
    EXPECT_EQ(2, g.level.characters[1].startCellX);
    EXPECT_EQ(33, g.level.characters[1].previousCellY[1]);
    EXPECT_EQ(63, g.level.characters[2].startCellX);
    EXPECT_EQ(10, g.level.characters[2].startCellY);
}
