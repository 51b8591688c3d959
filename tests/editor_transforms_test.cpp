// The editor's whole-grid transforms: the shift by one cell with
// wrap-around, the mirror with the objects that turn, and their refusal
// while the ladders are drawn into a layer picture.
#include <gtest/gtest.h>

#include <vector>

#include "game/editor/editor_edits.h"
#include "game/level/object_fields.h"
#include "tests/editor_edits_fixture.h"

namespace {

class Transforms : public EditorEditsTest {
protected:
    static std::vector<uint8_t> gridBytes() { return {g.level.cellKind, g.level.cellKind + kGridCells}; }
};

}  // namespace

TEST_F(Transforms, ShiftingRight64TimesRestoresTheGridWhileObjectsStopAtTheEdge) {
    openShipped("20.txt");
    // A ladder and a rope make the grid uneven in both directions.
    g.level.cellKind[cellIndex(0, 10)] = kCellLadder;
    g.level.cellKind[cellIndex(63, 11)] = kCellRope;
    const std::vector<uint8_t> grid = gridBytes();
    const int stone = place(kKindStone, kPlainStone, 50, 20);
    const int lever = place(kKindLever, 0, 3, 12);
    ASSERT_GT(stone, 0);
    ASSERT_GT(lever, 0);
    // A logic gate read from the files has no size: it never moves.
    const int logic = place(kKindLogicGate, kAndGate, 10, 5);
    obj(logic).width = obj(logic).height = 0;
    g.level.characters[1] = g.level.characters[0];
    g.level.characters[1].x = 40 * kCellSize;

    for (int n = 0; n < kGridWidth; ++n) {
        ASSERT_EQ(shiftLevel(1, 0), EditResult::Changed);
        if (n == 0) {
            EXPECT_EQ(g.level.cellKind[cellIndex(1, 10)], kCellLadder);
            EXPECT_EQ(g.level.cellKind[cellIndex(0, 11)], kCellRope);   // the last column wraps to the first
            EXPECT_EQ(obj(stone).cellX, 51);
        }
    }
    EXPECT_EQ(gridBytes(), grid);
    for (int i : {stone, lever}) {
        const ObjectRecord& r = obj(i);
        EXPECT_EQ(r.cellX * kCellSize + r.width, kFieldWidth) << r.kind;
        EXPECT_EQ(r.x, r.cellX * kCellSize);
        EXPECT_EQ(r.startCellX, r.cellX);
    }
    EXPECT_EQ(obj(stone).cellY, 20);
    EXPECT_EQ(obj(logic).cellX, 10);
    EXPECT_EQ(obj(logic).x, 300);
    for (int c : {0, 1}) {
        EXPECT_EQ(g.level.characters[c].x, kFieldWidth - kCellSize) << c;
        EXPECT_EQ(g.level.characters[c].startCellX, kGridWidth - 1) << c;
    }
    // Absent characters stay absent.
    EXPECT_EQ(g.level.characters[2].x, kAbsentCoordinate);
}

TEST_F(Transforms, ShiftsMoveOnlyWhatStaysInsideAndAMagnetCountsThreeRows) {
    struct Row {
        int32_t kind, variant;
        int cx, cy, dx, dy;
        int newX, newY;
    };
    const Row rows[] = {
        {kKindStone, kPlainStone, 0, 10, -1, 0, 0, 10},       // at the left edge
        {kKindStone, kPlainStone, 1, 10, -1, 0, 0, 10},
        {kKindStone, kPlainStone, 5, 0, 0, -1, 5, 0},         // at the top
        {kKindStone, kPlainStone, 5, 33, 0, 1, 5, 34},
        {kKindStone, kPlainStone, 5, 34, 0, 1, 5, 34},        // at the bottom
        {kKindMagnet, 0, 20, 32, 0, 1, 20, 33},
        {kKindMagnet, 0, 20, 33, 0, 1, 20, 33},               // its third row would leave the field
        {kKindConveyorBelt, 1, 58, 20, 1, 0, 59, 20},
        {kKindConveyorBelt, 1, 59, 20, 1, 0, 59, 20},
        {kKindExit, 0, 30, 32, 0, 1, 30, 33},
    };
    for (const Row& row : rows) {
        SetUp();
        const int i = place(row.kind, row.variant, row.cx, row.cy);
        ASSERT_GT(i, 0);
        EXPECT_EQ(shiftLevel(row.dx, row.dy), EditResult::Changed);
        EXPECT_EQ(obj(i).cellX, row.newX) << row.kind << " " << row.cx << "," << row.cy;
        EXPECT_EQ(obj(i).cellY, row.newY) << row.kind << " " << row.cx << "," << row.cy;
        EXPECT_EQ(obj(i).y, row.newY * kCellSize);
        EXPECT_EQ(obj(i).startCellY, row.newY);
    }
    // Characters: the top cell stays within rows 0-34; the grid wraps on.
    SetUp();
    for (int n = 0; n < 3; ++n) shiftLevel(0, 1);
    EXPECT_EQ(g.level.characters[0].y, 34 * kCellSize);   // one row down from the floor row 33
    EXPECT_EQ(g.level.cellKind[cellIndex(5, 2)], kCellWall);   // the floor row wrapped to row 2
    for (int n = 0; n < 40; ++n) shiftLevel(0, -1);
    EXPECT_EQ(g.level.characters[0].y, 0);
    EXPECT_EQ(g.level.characters[0].startCellY, 0);
    EXPECT_EQ(g.level.cellKind[cellIndex(5, 34)], kCellWall);  // 37 rows up in all
    EXPECT_EQ(g.level.cellKind[cellIndex(5, 35)], kCellEmpty);
}

TEST_F(Transforms, MirrorTurnsObjectsAndTwiceRestoresTheLevel) {
    openShipped("11.txt");   // a lever and a sliding platform
    const int platform = firstOfKind(kKindSlidingPlatform);
    const int lever = firstOfKind(kKindLever);
    const int plate = place(kKindPressurePlate, kPlateLeftWall, 40, 20);
    const int shooter = place(kKindShooter, 1, 5, 3);
    const int belt = place(kKindConveyorBelt, 1, 2, 8);
    rightClickObject(belt, {}, nullptr);   // runs from the start
    const int oneWay = place(kKindOneWayBlock, 1, 60, 15);
    const int magnet = place(kKindMagnet, 0, 0, 2);
    const int decoration = place(kKindStoredStartDecoration, 0, 10, 2);   // 65 x 65: two cells
    g.level.cellKind[cellIndex(0, 3)] = kCellLadder;
    const std::vector<uint8_t> before = levelBytes();
    const ObjectRecord platformBefore = obj(platform), leverBefore = obj(lever), beltBefore = obj(belt);
    const int characterColumn = g.level.characters[0].x / kCellSize;

    ASSERT_EQ(mirrorLevel(), EditResult::Changed);
    EXPECT_EQ(g.level.cellKind[cellIndex(63, 3)], kCellLadder);
    EXPECT_EQ(g.level.cellKind[cellIndex(0, 3)], kCellEmpty);
    // New column 64 - width in cells - column.
    EXPECT_EQ(obj(platform).cellX, kGridWidth - platformBefore.width / kCellSize - platformBefore.cellX);
    EXPECT_EQ(obj(platform).x, obj(platform).cellX * kCellSize);
    EXPECT_EQ(obj(platform).startCellX, obj(platform).cellX);
    EXPECT_EQ(obj(platform).variant, kPlatformLeft);
    EXPECT_EQ(obj(magnet).cellX, 62);
    EXPECT_EQ(obj(decoration).cellX, 52);
    EXPECT_EQ(g.level.characters[0].x, (kGridWidth - 1 - characterColumn) * kCellSize);
    // Turned: the lever to its other side, a wall plate to the other wall,
    // the shooter, the belt and the one-way block to the other way.
    EXPECT_EQ(objectState(obj(lever)), -objectState(const_cast<ObjectRecord&>(leverBefore)));
    EXPECT_EQ(obj(lever).srcLeft, leverBefore.srcLeft + 60);
    EXPECT_EQ(obj(plate).variant, kPlateRightWall);
    EXPECT_EQ(obj(plate).srcLeft, 1080);
    EXPECT_EQ(obj(plate).srcRight, 1110);
    EXPECT_EQ(obj(shooter).variant, -1);
    EXPECT_EQ(obj(shooter).srcLeft, 990);
    EXPECT_EQ(obj(belt).variant, -1);
    EXPECT_EQ(animationStep(obj(belt)), beltBefore.variant);
    EXPECT_EQ(obj(oneWay).variant, -1);
    EXPECT_EQ(animationStep(obj(oneWay)), -1);
    EXPECT_EQ(obj(oneWay).cellX, 3);

    ASSERT_EQ(mirrorLevel(), EditResult::Changed);
    EXPECT_EQ(levelBytes(), before);
}

TEST_F(Transforms, RefusedWhileTheLaddersAreDrawnIntoALayer) {
    for (uint8_t layer : {1, 2}) {
        SetUp();
        openShipped("12.txt");
        g.level.cellKind[cellIndex(7, 20)] = kCellLadder;
        g.tables.ladderLayer[kEditedLevel] = layer;
        const std::vector<uint8_t> before = levelBytes();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0) {
                    EXPECT_EQ(shiftLevel(dx, dy), EditResult::Refused);
                }
        EXPECT_EQ(mirrorLevel(), EditResult::Refused);
        EXPECT_EQ(levelBytes(), before);
        // Another level's ladders do not matter.
        g.tables.ladderLayer[kEditedLevel] = 0;
        g.tables.ladderLayer[kEditedLevel + 1] = layer;
        EXPECT_EQ(mirrorLevel(), EditResult::Changed);
    }
    EXPECT_EQ(shiftLevel(0, 0), EditResult::Unchanged);
}

TEST_F(Transforms, DamagedRecordsStayDefinedAndOffFieldObjectsNeverMove) {
    openShipped("11.txt");
    const int lever = firstOfKind(kKindLever);
    ObjectRecord& l = obj(lever);
    l.srcLeft = l.srcRight = INT32_MAX;
    const int lost = place(kKindStone, kPlainStone, 5, 5);
    obj(lost).cellX = INT32_MAX;
    obj(lost).cellY = INT32_MIN;
    const int belt = place(kKindConveyorBelt, 1, 2, 8);
    obj(belt).variant = INT32_MIN;
    obj(belt).width = INT32_MAX;

    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(shiftLevel(1, 1), EditResult::Changed);
        EXPECT_EQ(shiftLevel(-1, -1), EditResult::Changed);
    }
    EXPECT_EQ(obj(lost).cellX, INT32_MAX);
    EXPECT_EQ(obj(lost).cellY, INT32_MIN);
    EXPECT_EQ(mirrorLevel(), EditResult::Changed);
    EXPECT_EQ(l.srcLeft, INT32_MAX);   // turned to the right: held at the largest value
    EXPECT_EQ(obj(belt).variant, INT32_MAX);
    EXPECT_EQ(rightClickObject(lever, {}, nullptr), EditResult::Changed);
    EXPECT_EQ(l.srcLeft, INT32_MAX - 60);
    EXPECT_EQ(rightClickObject(belt, {true, false, false}, nullptr), EditResult::Changed);
    EXPECT_EQ(obj(belt).variant, -INT32_MAX);
}
