// The editor level list driven through the real main loop on the null
// renderer: the main menu's editor item, clicks that open a level, drags
// that swap or (with the left Shift key) copy, drops on a locked level,
// outside the mosaic and on the dragged level itself, and the way back to
// the main menu with the project's modification stamp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "game/editor/editor.h"
#include "game/level/level_files.h"
#include "game/services/handover.h"
#include "game/state/state.h"
#include "platform/keys.h"
#include "tests/screens_fixture.h"

namespace {

using plat::kKeyEscape, plat::kKeyLeftShift;
constexpr int kFirst = 12, kSecond = 47;

// The middle of a level's miniature on the canvas.
int miniatureX(int level) { return level % 10 * 192 + 96; }
int miniatureY(int level) { return level / 10 * 108 + 54; }

std::vector<uint8_t> gridOf(int level) {
    loadCellGrid(level);
    return std::vector<uint8_t>(g.level.cellKind, g.level.cellKind + kGridCells);
}

struct LevelList : ScreensTest {
    std::vector<uint8_t> first, second;
    LevelList() {
        loadLadderLayers();
        importLevel(kFirst, shippedLevelText("03.txt"));
        importLevel(kSecond, shippedLevelText("08.txt"));
        first = gridOf(kFirst);
        second = gridOf(kSecond);
        switchScreen(kScreenEditorLevelList);
        pointAt(100, 100);
        step(1);
    }
    void press(int level) {
        pointAt(miniatureX(level), miniatureY(level));
        step(1);
        leftButton(true);
        step(1);
    }
    void dropOn(int x, int y) {
        pointAt(x, y);
        step(1);
        leftButton(false);
        step(1);
    }
    void lock(int level) {
        g.records.levelPlayable[level] = 1;
        ASSERT_TRUE(writeLevelRecords(kPlayProject, g.records, kPlayKey));
    }
};

}  // namespace

TEST_F(LevelList, EnteringBuildsTheOverviewWithoutADrag) {
    EXPECT_EQ(g.shell.screenState, kScreenEditorLevelList);
    EXPECT_EQ(g.editor.overviewBuilds, 1u);
    EXPECT_EQ(g.editor.overview.width, 1920);
    EXPECT_EQ(g.editor.overview.height, 1080);
    EXPECT_EQ(g.editor.dragActive, 0);
}

// A click on an open level (press and release on it) or a press on a locked
// level opens it: the edited level is set and the editor screen opens on
// it, with the levels' files as they were.
TEST_F(LevelList, AClickOpensTheLevel) {
    struct Case {
        int level;
        bool locked;
    };
    for (const Case c : {Case{kFirst, false}, Case{kSecond, true}}) {
        SCOPED_TRACE(c.level);
        if (c.locked) lock(c.level);
        switchScreen(kScreenEditorLevelList);
        step(1);
        press(c.level);
        if (c.locked) {
            EXPECT_EQ(g.shell.screenState, kScreenEditor) << "a locked level opens on the press";
        }
        leftButton(false);
        step(1);
        EXPECT_EQ(g.editor.editedLevel, static_cast<uint32_t>(c.level));
        EXPECT_EQ(g.editor.dragActive, 0);
        step(2);
        EXPECT_EQ(g.shell.screenState, kScreenEditor);
        EXPECT_EQ(g.editor.editorRequest, 0) << "the editor took the request";
        EXPECT_TRUE(gridOf(kFirst) == first);
        EXPECT_TRUE(gridOf(kSecond) == second);
    }
}

TEST_F(LevelList, DragSwapsAndShiftDragCopies) {
    std::string label[3];
    press(kFirst);
    ASSERT_EQ(g.editor.dragActive, 1);
    EXPECT_EQ(g.editor.dragLevel, static_cast<uint32_t>(kFirst));
    EXPECT_EQ(g.editor.dragColumn, 2u);
    EXPECT_EQ(g.editor.dragRow, 1u);
    EXPECT_EQ(levelListLabel(label), 1);
    EXPECT_EQ(label[0], "013 EDIT");
    pointAt(miniatureX(kSecond), miniatureY(kSecond));
    step(1);
    levelListLabel(label);
    EXPECT_EQ(label[0], "013 <-> 048");
    dropOn(miniatureX(kSecond), miniatureY(kSecond));
    step(1);
    EXPECT_TRUE(gridOf(kSecond) == first);
    EXPECT_TRUE(gridOf(kFirst) == second);
    EXPECT_EQ(g.editor.dragActive, 0);
    EXPECT_EQ(g.editor.overviewBuilds, 2u) << "the overview is built again";

    press(kFirst);
    key(kKeyLeftShift, true);
    pointAt(miniatureX(kSecond), miniatureY(kSecond));
    step(1);
    levelListLabel(label);
    EXPECT_EQ(label[0], "013 -> 048");
    dropOn(miniatureX(kSecond), miniatureY(kSecond));
    key(kKeyLeftShift, false);
    EXPECT_TRUE(gridOf(kFirst) == second);
    EXPECT_TRUE(gridOf(kSecond) == second);
}

TEST(LevelListLabel, LeftOfThePointerFromX1860On) {
    struct Case {
        int mouseX;
        bool dragging;
        int x;
    };
    const Case cases[] = {{100, false, 120}, {1859, false, 1879}, {1860, false, 1820}, {1919, false, 1879},
                          {1900, true, 1902}, {100, true, 102}};
    for (const Case& c : cases) EXPECT_EQ(levelListLabelX(c.mouseX, c.dragging), c.x) << c.mouseX;
}

TEST_F(LevelList, ADropOnALockedLevelChangesNothingAndShowsTheWarning) {
    lock(kSecond);
    press(kFirst);
    pointAt(miniatureX(kSecond), miniatureY(kSecond));
    step(1);
    std::string label[3];
    ASSERT_EQ(levelListLabel(label), 3);
    EXPECT_EQ(label[0], "PROHIBITED!");
    EXPECT_EQ(label[1], "TARGET LEVEL");
    EXPECT_EQ(label[2], "IS LOCKED!");
    dropOn(miniatureX(kSecond), miniatureY(kSecond));
    EXPECT_EQ(g.editor.dragActive, 0);
    EXPECT_EQ(g.editor.editorRequest, 0);
    EXPECT_EQ(g.editor.overviewBuilds, 1u);
    EXPECT_TRUE(gridOf(kFirst) == first);
    EXPECT_TRUE(gridOf(kSecond) == second);
}

// With a 16:10 picture the canvas has a band above it: the mouse there is
// outside the mosaic.
TEST_F(LevelList, ADropOutsideTheMosaicEndsTheDrag) {
    g.gfx.verticalOffset = 60.0f;
    press(kFirst);
    pointAt(500, -40);
    step(1);
    EXPECT_EQ(g.editor.levelUnderMouse, -1);
    std::string label[3];
    levelListLabel(label);
    EXPECT_EQ(label[0], "X");
    dropOn(500, -40);
    EXPECT_EQ(g.editor.dragActive, 0);
    EXPECT_EQ(g.editor.editorRequest, 0);
    EXPECT_EQ(g.editor.overviewBuilds, 1u);
    EXPECT_TRUE(gridOf(kFirst) == first);
}

TEST_F(LevelList, EscapeOrARightClickGoesToTheMenuAndStampsTheProject) {
    const std::string descriptor = projectFilePath(kPlayProject, kDescriptorName);
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "right click");
        std::vector<uint8_t> d = readFileBytes(descriptor.c_str());
        char old[kStampSize];
        encodeStamp("0001010000", old);
        std::memcpy(d.data() + offsetof(DescriptorFile, lastChange), old, kStampSize);
        writeFileBytes(descriptor.c_str(), d);
        switchScreen(kScreenEditorLevelList);
        step(1);
        g.play.startMusic = 0;
        escape ? key(kKeyEscape, true) : rightButton(true);
        step(1);
        EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
        EXPECT_EQ(g.play.startMusic, 1);
        escape ? key(kKeyEscape, false) : rightButton(false);
        d = readFileBytes(descriptor.c_str());
        char field[kStampFieldSize], now[kStampFieldSize];
        ASSERT_TRUE(decodeStamp(reinterpret_cast<const char*>(d.data()) + offsetof(DescriptorFile, lastChange), field));
        currentStampTime(now);
        // The minute may turn between the two readings.
        EXPECT_EQ(std::memcmp(field, now, 8), 0) << std::string(field, kStampFieldSize);
        step(1);
    }
}
