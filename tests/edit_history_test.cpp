// The editor's undo and redo: every kind of edit undone gives the level
// data back byte for byte and redone gives the edit again; new edits drop
// the redo steps; the oldest step goes beyond the limit; actions that
// change nothing add no step.
#include <gtest/gtest.h>

#include <vector>

#include "game/editor/edit_history.h"
#include "game/editor/editor_edits.h"
#include "tests/editor_edits_fixture.h"

namespace {

// Each test starts from the shipped level 20.txt with an empty history. The action helper brackets
// one edit between beginEdit and endEdit, as the editor screen does, and checks that the bracket
// opens and closes.
class EditHistoryTest : public EditorEditsTest {
protected:
    void SetUp() override {
        EditorEditsTest::SetUp();
        // History is cleared here as well as in TearDown. That way the first test can call SetUp
        // again for each row and no steps from the previous row remain.
        clearEditHistory();
        openShipped("20.txt");   // levers, a plate, a gate, a cabin, a belt
    }
    void TearDown() override { clearEditHistory(); }

    // One user action, as the editor screen wraps it.
    template <typename Edit>
    void action(Edit edit) {
        // The snapshot taken when the action opens is what endEdit compares against, so the edit
        // must run strictly between the two calls.
        beginEdit();
        EXPECT_TRUE(editInProgress());
        edit();
        endEdit();
        EXPECT_FALSE(editInProgress());
    }

    // A paint stroke: the wall tool dragged along a row.
    static void paintRow(int y, int from, int to, uint8_t value) {
        for (int x = from; x <= to; ++x) g.level.cellKind[cellIndex(x, y)] = value;
    }
};

// A named edit applied to the fixture. Rows that change the global level directly ignore the
// fixture argument.
struct UndoRow {
    const char* what;
    void (*edit)(EditHistoryTest&);
};

// Every row must change at least one level byte, because the test asserts that before and after
// differ.
const UndoRow kUndoRows[] = {
    {"placement of a new object", [](EditHistoryTest& t) { EXPECT_GT(t.place(kKindStone, kBoulder, 50, 10), 0); }},
    {"paint stroke", [](EditHistoryTest&) {
         for (int x = 5; x <= 12; ++x) g.level.cellKind[cellIndex(x, 10)] = kCellWall;
         g.level.cellKind[cellIndex(12, 11)] = kCellLadder;
     }},
    {"adjustment", [](EditHistoryTest&) { EXPECT_EQ(rightClickObject(7, {}, nullptr), EditResult::Changed); }},
    {"link", [](EditHistoryTest&) { EXPECT_EQ(linkObjects(7, 11, nullptr), LinkResult::Linked); }},
    {"delete", [](EditHistoryTest&) { deleteObjectAndReferences(3); }},
    {"shift", [](EditHistoryTest&) { EXPECT_EQ(shiftLevel(1, 0), EditResult::Changed); }},
    {"mirror", [](EditHistoryTest&) { EXPECT_EQ(mirrorLevel(), EditResult::Changed); }},
    {"picked-up object put down elsewhere", [](EditHistoryTest&) {
         // The record is copied before resetObject clears slot 10, then written back at cell 40.
         // Its pixel x follows the cell, so 40 * kCellSize.
         const ObjectRecord copy = g.level.objects[10];
         resetObject(10);
         ObjectRecord& r = g.level.objects[10];
         r = copy;
         r.cellX = r.startCellX = 40;
         r.x = 40 * kCellSize;
     }},
    {"character placed", [](EditHistoryTest&) {
         // Characters 1 and 2 go to cells (20, 33) and (25, 33) in pixel coordinates. The third
         // pair marks character 3 as absent.
         const int32_t xy[] = {20 * kCellSize, 33 * kCellSize, 25 * kCellSize, 33 * kCellSize, kAbsentCoordinate,
                               kAbsentCoordinate};
         loadCharacterPositions(xy);
     }},
};

}  // namespace

TEST_F(EditHistoryTest, EachKindOfEditUndoesAndRedoesByteForByte) {
    for (const UndoRow& row : kUndoRows) {
        SCOPED_TRACE(row.what);
        // TearDown is not run between rows, so SetUp is called by hand to reload the level and
        // empty the history before each row.
        SetUp();
        const std::vector<uint8_t> before = levelBytes();
        action([&] { row.edit(*this); });
        const std::vector<uint8_t> after = levelBytes();
        ASSERT_NE(after, before);
        EXPECT_EQ(undoSteps(), 1);
        EXPECT_EQ(redoSteps(), 0);

        // With a single step, the first undo empties the undo side. The second undo fails and
        // leaves the bytes as they are.
        EXPECT_TRUE(undoEdit());
        EXPECT_EQ(levelBytes(), before);
        EXPECT_EQ(undoSteps(), 0);
        EXPECT_EQ(redoSteps(), 1);
        EXPECT_FALSE(undoEdit());
        EXPECT_EQ(levelBytes(), before);

        EXPECT_TRUE(redoEdit());
        EXPECT_EQ(levelBytes(), after);
        EXPECT_FALSE(redoEdit());
        EXPECT_EQ(levelBytes(), after);
        EXPECT_EQ(undoSteps(), 1);
    }
}

TEST_F(EditHistoryTest, UndoAndRedoWalkSeveralStepsInOrder) {
    // states[n] holds the bytes after n actions. After three actions the first undo gives
    // states[2], and undoing down to states[0] returns to the shipped level.
    std::vector<std::vector<uint8_t>> states = {levelBytes()};
    action([] { paintRow(5, 0, 10, kCellWall); });
    states.push_back(levelBytes());
    action([] { rightClickObject(8, {}, nullptr); });
    states.push_back(levelBytes());
    action([] { mirrorLevel(); });
    states.push_back(levelBytes());
    for (int n = 2; n >= 0; --n) {
        ASSERT_TRUE(undoEdit());
        EXPECT_EQ(levelBytes(), states[n]) << n;
    }
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(redoEdit());
        EXPECT_EQ(levelBytes(), states[n]) << n;
    }
}

// Three strokes with two undone leave one undo step and two redo steps. The shift then leaves two
// undo steps, the first stroke and the shift, and no redo steps.
TEST_F(EditHistoryTest, ANewEditAfterUndoDropsTheRedoSteps) {
    action([] { paintRow(5, 0, 10, kCellWall); });
    action([] { paintRow(6, 0, 10, kCellWall); });
    action([] { paintRow(7, 0, 10, kCellWall); });
    ASSERT_TRUE(undoEdit());
    ASSERT_TRUE(undoEdit());
    EXPECT_EQ(redoSteps(), 2);
    action([] { shiftLevel(0, 1); });
    const std::vector<uint8_t> edited = levelBytes();
    EXPECT_EQ(redoSteps(), 0);
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_FALSE(redoEdit());
    EXPECT_EQ(levelBytes(), edited);
}

TEST_F(EditHistoryTest, TheStepBeyondTheLimitDropsTheOldest) {
    static_assert(kEditHistorySteps >= 200);
    const std::vector<uint8_t> start = levelBytes();
    std::vector<uint8_t> afterFirst;
    // The loop runs kEditHistorySteps + 1 actions, for example 201 when the limit is 200. Each
    // action toggles cell n between wall and 0, so every one changes the bytes and adds a step.
    for (int n = 0; n <= kEditHistorySteps; ++n) {
        action([n] { g.level.cellKind[n] = static_cast<uint8_t>(g.level.cellKind[n] == kCellWall ? 0 : kCellWall); });
        if (n == 0) afterFirst = levelBytes();
    }
    EXPECT_EQ(undoSteps(), kEditHistorySteps);
    // At most one snapshot per kept step plus one more is allowed in memory.
    const size_t bound = (static_cast<size_t>(kEditHistorySteps) + 1) * sizeof(LevelSnapshot);
    EXPECT_LE(editHistoryBytes(), bound);
    for (int n = 0; n < kEditHistorySteps; ++n) ASSERT_TRUE(undoEdit()) << n;
    // The first edit can no longer be undone.
    EXPECT_FALSE(undoEdit());
    // The step of the first edit was dropped, so undoing every kept step stops at the state after
    // that edit rather than at the start.
    EXPECT_EQ(levelBytes(), afterFirst);
    EXPECT_NE(levelBytes(), start);
    EXPECT_EQ(redoSteps(), kEditHistorySteps);
    EXPECT_LE(editHistoryBytes(), bound);
}

TEST_F(EditHistoryTest, AnActionThatChangesNothingAddsNoStep) {
    action([] {});
    EXPECT_EQ(undoSteps(), 0);
    // Changed and changed back within one action.
    action([] {
        paintRow(5, 0, 10, kCellWall);
        paintRow(5, 0, 10, kCellEmpty);
    });
    EXPECT_EQ(undoSteps(), 0);
    // A refused transform is no step either, and keeps the redo steps.
    action([] { paintRow(5, 0, 10, kCellWall); });
    ASSERT_TRUE(undoEdit());
    // The ladder layer is set after the undo so that the refused mirror action runs with a redo
    // step pending.
    g.tables.ladderLayer[kEditedLevel] = 1;
    action([] { EXPECT_EQ(mirrorLevel(), EditResult::Refused); });
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_EQ(redoSteps(), 1);
}

TEST_F(EditHistoryTest, UndoDuringAnActionClosesItFirstAndClearingForgetsEverything) {
    const std::vector<uint8_t> before = levelBytes();
    // The action is left open. undoEdit must close it as a step before undoing it, which returns
    // the bytes to their state before the paint.
    beginEdit();
    paintRow(9, 3, 8, kCellWall);
    const std::vector<uint8_t> painted = levelBytes();
    ASSERT_TRUE(undoEdit());
    EXPECT_FALSE(editInProgress());
    EXPECT_EQ(levelBytes(), before);
    ASSERT_TRUE(redoEdit());
    EXPECT_EQ(levelBytes(), painted);

    // A second beginEdit closes the open action as a step of its own.
    beginEdit();
    paintRow(10, 3, 8, kCellWall);
    beginEdit();
    paintRow(11, 3, 8, kCellWall);
    endEdit();
    EXPECT_EQ(undoSteps(), 3);

    clearEditHistory();
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_EQ(redoSteps(), 0);
    EXPECT_FALSE(undoEdit());
    EXPECT_FALSE(editInProgress());
}
