// The editor as a level author uses it, on the real screen with injected
// input: the undo history through Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, and the
// road from an erased level to a locked level that `kzlab play` solves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/stats.h"
#include "game/editor/edit_history.h"
#include "game/level/level_files.h"
#include "game/services/handover.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "tests/editor_fixture.h"

namespace {

using plat::kKeyEscape, plat::kKeyDelete, plat::kKeyShift, plat::kKeyLeftShift,
    plat::kKeyLeftAlt, plat::kKeyCtrl, plat::kKeyRight, plat::kKeyF1;
constexpr int kOkX = 800, kDialogButtonY = 585;
constexpr int kLockButtonX = 1240, kEraseButtonX = 1850, kBarY = 15;

using EditorUndo = EditorTest;

void undo(EditorTest& t) { t.pressWith({kKeyCtrl}, 'Z'); }

}  // namespace

// Each kind of user action is one step: undone it gives the level as it was
// before, byte for byte, and redone (Ctrl+Y or Ctrl+Shift+Z) as it was after.
TEST_F(EditorUndo, EachActionIsOneStepUndoneAndRedoneByteForByte) {
    struct Case {
        const char* name;
        std::function<void(EditorTest&)> act;
    };
    const Case cases[] = {
        {"placement", [](EditorTest& t) { t.choose(kKindStone, kPlainStone); t.click(cellMiddle(30), cellMiddle(20)); t.press(kKeyEscape); }},
        {"paint stroke",
         [](EditorTest& t) {
             t.press('W');
             t.drag({{cellMiddle(2), cellMiddle(3)}, {cellMiddle(9), cellMiddle(3)}, {cellMiddle(9), cellMiddle(8)}});
             t.press(kKeyEscape);
         }},
        {"rectangle",
         [](EditorTest& t) {
             t.press('W');
             t.key(kKeyShift, true);
             t.drag({{cellMiddle(40), cellMiddle(3)}, {cellMiddle(45), cellMiddle(6)}});
             t.key(kKeyShift, false);
             t.press(kKeyEscape);
         }},
        {"adjustment", [](EditorTest& t) { t.click(cellMiddle(20), cellMiddle(33), true); }},
        {"link", [](EditorTest& t) {
             t.press(kKeyF1);
             t.click(cellMiddle(10), cellMiddle(34));
             t.click(cellMiddle(20), cellMiddle(33));
             t.press(kKeyEscape);
             t.press(kKeyF1);
         }},
        {"delete", [](EditorTest& t) { t.click(cellMiddle(20), cellMiddle(33)); t.press(kKeyDelete); }},
        {"move", [](EditorTest& t) { t.click(cellMiddle(15), cellMiddle(34)); t.click(cellMiddle(30), cellMiddle(20)); }},
        {"transform", [](EditorTest& t) { t.pressWith({kKeyLeftShift, kKeyLeftAlt, kKeyCtrl}, kKeyRight); }},
        {"mirror", [](EditorTest& t) { t.press('V'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEditor();
        ASSERT_EQ(undoSteps(), 0) << "entering starts a new history";
        const std::vector<uint8_t> before = levelBytes();
        c.act(*this);
        ASSERT_EQ(g.editor.editorMode, kEditorPointing);
        const std::vector<uint8_t> after = levelBytes();
        ASSERT_FALSE(after == before);
        EXPECT_EQ(undoSteps(), 1);
        undo(*this);
        EXPECT_TRUE(levelBytes() == before);
        pressWith({kKeyCtrl}, 'Y');
        EXPECT_TRUE(levelBytes() == after);
        undo(*this);
        pressWith({kKeyCtrl, kKeyShift}, 'Z');
        EXPECT_TRUE(levelBytes() == after);
        EXPECT_EQ(redoSteps(), 0);
    }
}

// Picking up and putting back is no step; undo acts on memory only, and a
// new edit after an undo drops the step that could be redone.
TEST_F(EditorUndo, CancelledActionsAreNoStepAndUndoNeverWritesFiles) {
    click(cellMiddle(20), cellMiddle(33));
    press(kKeyEscape);
    EXPECT_EQ(undoSteps(), 0);
    press('W');
    drag({{cellMiddle(2), cellMiddle(3)}, {cellMiddle(9), cellMiddle(3)}});
    drag({{cellMiddle(2), cellMiddle(5)}, {cellMiddle(9), cellMiddle(5)}});
    press(kKeyEscape);
    EXPECT_EQ(undoSteps(), 2);
    const auto files = installFiles();
    undo(*this);
    EXPECT_EQ(g.level.cellKind[cellIndex(5, 5)], kCellEmpty);
    EXPECT_EQ(g.level.cellKind[cellIndex(5, 3)], kCellWall);
    EXPECT_EQ(redoSteps(), 1);
    EXPECT_TRUE(installFiles() == files);
    press('W');
    click(cellMiddle(30), cellMiddle(3));
    press(kKeyEscape);
    EXPECT_EQ(redoSteps(), 0);
    EXPECT_EQ(undoSteps(), 2);
}

// Locking through the dialog ends the history: the locked level is not
// changed by Ctrl+Z.
TEST_F(EditorUndo, NothingIsUndoneOnALockedLevel) {
    press('W');
    drag({{cellMiddle(2), cellMiddle(3)}, {cellMiddle(9), cellMiddle(3)}});
    press(kKeyEscape);
    click(kLockButtonX, kBarY);
    ASSERT_EQ(g.editor.dialogOpen, 1);
    click(kOkX, kDialogButtonY);
    ASSERT_EQ(g.records.levelPlayable[kLevel], 1);
    const std::vector<uint8_t> locked = levelBytes();
    undo(*this);
    EXPECT_TRUE(levelBytes() == locked);
    EXPECT_EQ(g.level.cellKind[cellIndex(5, 3)], kCellWall);
}

#ifdef KZ_KZLAB_PATH
namespace {

std::string textOf(const std::string& path) {
    std::vector<uint8_t> b = readFileBytes(path.c_str());
    return std::string(b.begin(), b.end());
}

struct EditorRoad : EditorTest {
    // kzlab play of the level with the script; its standard output.
    std::string playWithKzlab(const std::string& script) {
        const std::string side = install.dir + "-side";
        std::filesystem::create_directories(side);
        const std::string path = side + "/road.txt";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
        const std::string cmd = std::string("'") + KZ_KZLAB_PATH + "' --root '" + install.dir + "' play " +
                                std::to_string(kPlayProject) + " " + std::to_string(kLevel + 1) + " '" + path +
                                "' >'" + side + "/out' 2>'" + side + "/err'";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << textOf(side + "/err");
        const std::string out = textOf(side + "/out");
        std::filesystem::remove_all(side);
        return out;
    }
};

}  // namespace

// From an erased level, the editor alone builds a level: walls, a floor,
// an item, a lever linked to a gate, the exit and one character; Escape
// saves it, the lock dialog locks it, and it then solves.
TEST_F(EditorRoad, AnErasedLevelBuiltInTheEditorLocksAndSolves) {
    click(kEraseButtonX, kBarY);
    ASSERT_EQ(g.editor.dialogKind, kDialogErase);
    click(kOkX, kDialogButtonY);
    ASSERT_TRUE(objectsOfKind(kKindLever).empty());

    // The floor: the erased one cleared, a new one painted across the field.
    press('W');
    key(kKeyShift, true);
    drag({{cellMiddle(0), cellMiddle(35)}, {cellMiddle(63), cellMiddle(35)}}, true);
    key(kKeyShift, false);
    step(1);
    for (int x = 0; x < kGridWidth; ++x) ASSERT_EQ(g.level.cellKind[cellIndex(x, 35)], kCellEmpty);
    drag({{cellMiddle(0), cellMiddle(35)}, {cellMiddle(20), cellMiddle(35)}, {cellMiddle(63), cellMiddle(35)}});
    // Walls at both ends of the room.
    drag({{cellMiddle(0), cellMiddle(34)}, {cellMiddle(0), cellMiddle(28)}});
    drag({{cellMiddle(30), cellMiddle(34)}, {cellMiddle(30), cellMiddle(28)}});
    press(kKeyEscape);
    for (int x = 0; x < kGridWidth; ++x) ASSERT_EQ(g.level.cellKind[cellIndex(x, 35)], kCellWall) << x;

    choose(kKindItem, 0);
    click(cellMiddle(12), cellMiddle(34));
    press(kKeyEscape);
    choose(kKindLever, 0);
    click(cellMiddle(14), cellMiddle(34));
    press(kKeyEscape);
    choose(kKindGate, 0);
    click(cellMiddle(18), cellMiddle(33));
    press(kKeyEscape);
    choose(kKindExit, 0);
    click(cellMiddle(24), cellMiddle(32));
    press(kKeyEscape);

    press(kKeyF1);
    click(cellMiddle(14), cellMiddle(34));
    ASSERT_EQ(g.editor.editorMode, kEditorLinking);
    click(cellMiddle(18), cellMiddle(33));
    press(kKeyEscape);
    press(kKeyF1);
    const std::vector<int> levers = objectsOfKind(kKindLever), gates = objectsOfKind(kKindGate);
    ASSERT_EQ(levers.size(), 1u);
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(g.level.objects[levers[0]].links[0], gates[0]);

    // Character 1 to the left of the item; the other two leave the level.
    click(cellMiddle(3), cellMiddle(34));
    click(cellMiddle(6), cellMiddle(33));
    for (int cell : {2, 1}) {
        click(cellMiddle(cell), cellMiddle(34));
        press(kKeyDelete);
    }
    EXPECT_EQ(g.level.characters[0].x, 180);
    EXPECT_EQ(g.level.characters[1].present + g.level.characters[2].present, 0);

    press(kKeyEscape);
    ASSERT_EQ(g.shell.screenState, kScreenEditorLevelList);
    click(kLevel % 10 * 192 + 96, kLevel / 10 * 108 + 54);
    step(1);
    ASSERT_EQ(g.shell.screenState, kScreenEditor);
    click(kLockButtonX, kBarY);
    ASSERT_EQ(g.editor.dialogKind, kDialogLock);
    click(kOkX, kDialogButtonY);
    ASSERT_EQ(g.records.levelPlayable[kLevel], 1);
    press(kKeyEscape);

    const std::string out = playWithKzlab(
        "# to the lever past the item, pull it, through the open gate into the exit\n"
        "240 Right\n1 -\n5 Space\n60 -\n330 Right\n120 -\n");
    EXPECT_NE(out.find("\"solved\":true"), std::string::npos) << out;
    EXPECT_NE(out.find("\"itemsCollected\":1,"), std::string::npos) << out;
}
#endif
