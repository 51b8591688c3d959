// The level editor screen driven through the real main loop on the null
// renderer: entering, the palettes, painting strokes with the wall tool and
// with objects, unique kinds, picking up and putting back, deleting with
// references, characters, leaving with and without saving, the ladder
// layer's fixed cells, the locked level's reduced screen, and test play.
#include <gtest/gtest.h>

#include <cstring>

#include "common/paths.h"
#include "common/stats.h"
#include "game/editor/edit_history.h"
#include "game/editor/editor.h"
#include "game/level/level_files.h"
#include "game/level/object_defaults.h"
#include "game/names/sound_ids.h"
#include "game/services/atlas.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "tests/editor_fixture.h"

namespace {

using plat::kKeyEscape, plat::kKeyDelete, plat::kKeyEnter, plat::kKeyShift,
    plat::kKeyLeftShift, plat::kKeyLeftAlt, plat::kKeyCtrl, plat::kKeyRight,
    plat::kKeyF1;
constexpr int kLever = 1, kGate = 2;

uint8_t cellAt(int x, int y) { return g.level.cellKind[cellIndex(x, y)]; }

std::vector<uint8_t> gridOnDisk(int level) {
    const std::vector<uint8_t> kept(g.level.cellKind, g.level.cellKind + kGridCells);
    loadCellGrid(level);
    std::vector<uint8_t> disk(g.level.cellKind, g.level.cellKind + kGridCells);
    std::memcpy(g.level.cellKind, kept.data(), kGridCells);
    return disk;
}

struct EditorScreen : EditorTest {
    void lock() {
        g.records.levelPlayable[kLevel] = 1;
        ASSERT_TRUE(writeLevelRecords(kPlayProject, g.records, kPlayKey));
    }
};

}  // namespace

TEST_F(EditorScreen, EnteringLoadsTheLevelAndResetsTheModes) {
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
    EXPECT_EQ(g.level.objects[kLever].kind, kKindLever);
    EXPECT_EQ(g.level.objects[kGate].kind, kKindGate);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);

    // Whatever the editor was left with, a new entry starts afresh.
    EditorState& e = g.editor;
    e.barVisible = 0;
    e.linkMode = 1;
    e.paletteOpen[3] = 1;
    e.editorMode = kEditorLinking;
    Settings s;
    s.loadedLevel = 7;
    ASSERT_TRUE(writeSettings(s));
    g.settings.loadedLevel = 7;
    openEditor();
    EXPECT_EQ(e.barVisible, 1);
    EXPECT_EQ(e.linkMode, 0);
    EXPECT_EQ(e.paletteOpen[3], 0);
    EXPECT_EQ(e.editorMode, kEditorPointing);
    EXPECT_EQ(e.animSetLoaded, 1);
    Settings onDisk;
    readSettings(onDisk);
    EXPECT_EQ(onDisk.loadedLevel, kNoLevelLoaded) << "play rebuilds its picture cache after editing";
}

// One table row per palette: hovering its button opens it alone, its key
// closes it again, and a click on an entry makes that entry the held item.
TEST_F(EditorScreen, EveryPaletteOpensByHoverAndKeyAndGivesItsEntries) {
    for (int p = 0; p < kPaletteCount; ++p) {
        SCOPED_TRACE(p + 1);
        const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
        pointAt((panel.buttonLeft + panel.buttonRight) / 2, 15);
        step(1);
        for (int q = 0; q < kPaletteCount; ++q) EXPECT_EQ(g.editor.paletteOpen[q], q == p ? 1 : 0);
        pointAt(1900, 600);
        step(1);
        EXPECT_EQ(g.editor.paletteOpen[p], 1) << "stays open when the pointer leaves the button";
        press(0x71 + p);
        EXPECT_EQ(g.editor.paletteOpen[p], 0);
        press(0x71 + p);
        ASSERT_EQ(g.editor.paletteOpen[p], 1);
        // The last entry of the table, clicked on its bottom-right corner
        // (bounds included).
        const PaletteEntry& entry = kPalettes[p].entries[kPalettes[p].count - 1];
        click(panel.originX + entry.x + entry.width, panel.originY + entry.y + entry.height);
        EXPECT_EQ(g.editor.paletteOpen[p], 0);
        ASSERT_EQ(g.editor.editorMode, kEditorHolding);
        const EditorItem& item = g.editor.currentItem;
        EXPECT_EQ(item.kind, entry.kind);
        EXPECT_EQ(item.variant, entry.variant);
        EXPECT_EQ(item.left, entry.pictureX);
        EXPECT_EQ(item.top, entry.pictureY);
        EXPECT_EQ(item.right, entry.pictureX + entry.width);
        EXPECT_EQ(item.bottom, entry.pictureY + entry.height);
        press(kKeyEscape);
        EXPECT_EQ(g.editor.editorMode, kEditorPointing);
    }
}

TEST_F(EditorScreen, DraggingAStonePlacesARowOneStoneApart) {
    choose(kKindStone, kPlainStone);
    std::vector<std::pair<int, int>> path;
    for (int x = 300; x <= 600; x += 30) path.push_back({x + 5, 600});
    drag(path);
    const std::vector<int> stones = objectsOfKind(kKindStone);
    ASSERT_EQ(stones.size(), 6u);
    for (size_t i = 0; i < stones.size(); ++i) {
        const ObjectRecord& r = g.level.objects[stones[i]];
        EXPECT_EQ(r.x, 300 + 60 * static_cast<int>(i));
        EXPECT_EQ(r.y, 600);
        EXPECT_EQ(r.cellX, r.x / 30);
        EXPECT_EQ(r.variant, kPlainStone);
    }
    EXPECT_EQ(g.editor.editorMode, kEditorHolding) << "new objects are placed again and again";
}

// The wall tool paints every cell the pointer passes, however far it moves
// in one frame; the right button clears; with Shift the rectangle between
// press and release is filled (left) or cleared (right).
TEST_F(EditorScreen, TheWallToolPaintsEveryCellPassed) {
    press('W');
    ASSERT_EQ(g.editor.currentItem.kind, kPaintWall);
    drag({{cellMiddle(5), cellMiddle(10)}, {cellMiddle(9), cellMiddle(10)}, {cellMiddle(20), cellMiddle(14)}});
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(cellAt(x, 10), kCellWall) << x;
    int painted = 0;
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < 35; ++y) painted += cellAt(x, y) == kCellWall;
    EXPECT_EQ(painted, 5 + 11) << "one cell per column on the way down to (20, 14)";
    EXPECT_EQ(cellAt(20, 14), kCellWall);
    drag({{cellMiddle(4), cellMiddle(10)}, {cellMiddle(12), cellMiddle(10)}}, true);
    for (int x = 4; x <= 12; ++x) EXPECT_EQ(cellAt(x, 10), kCellEmpty) << x;

    key(kKeyShift, true);
    drag({{cellMiddle(30), cellMiddle(2)}, {cellMiddle(33), cellMiddle(4)}, {cellMiddle(34), cellMiddle(5)}});
    drag({{cellMiddle(31), cellMiddle(3)}, {cellMiddle(32), cellMiddle(3)}}, true);
    key(kKeyShift, false);
    step(1);
    for (int x = 28; x <= 36; ++x)
        for (int y = 0; y <= 7; ++y) {
            const bool filled = x >= 30 && x <= 34 && y >= 2 && y <= 5 && !(y == 3 && (x == 31 || x == 32));
            EXPECT_EQ(cellAt(x, y), filled ? kCellWall : kCellEmpty) << x << "," << y;
        }
    EXPECT_EQ(g.editor.rectangleMode, 0);
    press('W');
    EXPECT_EQ(g.editor.editorMode, kEditorPointing) << "W again puts the wall tool away";
}

TEST_F(EditorScreen, ASecondObjectOfAUniqueKindIsRefused) {
    for (int kind : {kKindHelpScroll, kKindAnimationSwitch, kKindOpenEdge}) {
        SCOPED_TRACE(kind);
        choose(kind, 0);
        click(cellMiddle(30), cellMiddle(20));
        ASSERT_EQ(objectsOfKind(kind).size(), 1u);
        click(cellMiddle(50), cellMiddle(5));
        click(cellMiddle(2), cellMiddle(30));
        EXPECT_EQ(objectsOfKind(kind).size(), 1u);
        EXPECT_EQ(g.level.objects[objectsOfKind(kind)[0]].cellX, 30);
        press(kKeyEscape);
    }
}

// Picking an object up moves the pointer to the middle of its top-left cell;
// putting it back with Escape or a right click, or down where it was,
// leaves the level as it was, byte for byte.
TEST_F(EditorScreen, PickUpThenCancelLeavesTheLevelUnchanged) {
    const std::vector<uint8_t> before = levelBytes();
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        click(cellMiddle(20) + 7, cellMiddle(33) + 20);
        ASSERT_EQ(g.editor.editorMode, kEditorHolding);
        EXPECT_EQ(g.editor.holdingObject, 1);
        EXPECT_EQ(g.editor.heldObjectIndex, static_cast<uint32_t>(kGate));
        EXPECT_EQ(g.shell.canvasMouseX, cellMiddle(20));
        EXPECT_EQ(g.shell.canvasMouseY, cellMiddle(33));
        EXPECT_EQ(g.menu.lastSound, kSoundObjectPicked);
        EXPECT_EQ(g.level.objects[kGate].kind, kKindNone) << "the slot is free while held";
        if (how == 2) {
            click(cellMiddle(20), cellMiddle(33));
        } else {
            pointAt(cellMiddle(44), cellMiddle(10));
            step(1);
            how == 0 ? press(kKeyEscape) : click(cellMiddle(44), cellMiddle(10), true);
        }
        EXPECT_EQ(g.editor.editorMode, kEditorPointing);
        EXPECT_TRUE(levelBytes() == before);
    }
}

TEST_F(EditorScreen, APickedUpObjectIsPutDownAtTheCellUnderThePointer) {
    click(cellMiddle(15), cellMiddle(34));
    ASSERT_EQ(g.editor.holdingObject, 1);
    click(cellMiddle(25), cellMiddle(30));
    const ObjectRecord& item = g.level.objects[3];
    EXPECT_EQ(item.kind, kKindItem);
    EXPECT_EQ(item.x, 750);
    EXPECT_EQ(item.y, 900);
    EXPECT_EQ(item.startCellX, 25);
    EXPECT_EQ(item.startCellY, 30);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);
}

TEST_F(EditorScreen, PickUpThenDeleteRemovesTheObjectAndEveryLinkToIt) {
    ASSERT_EQ(g.level.objects[kLever].links[0], kGate);
    click(cellMiddle(20), cellMiddle(33));
    press(kKeyDelete);
    EXPECT_TRUE(objectsOfKind(kKindGate).empty());
    for (uint8_t l : g.level.objects[kLever].links) EXPECT_EQ(l, 0);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);
}

// C with a click takes the object's palette entry instead of the object.
TEST_F(EditorScreen, CAndAClickTakesTheObjectsPaletteEntry) {
    key('C', true);
    click(cellMiddle(20), cellMiddle(33));
    key('C', false);
    step(1);
    EXPECT_EQ(g.editor.holdingObject, 0);
    EXPECT_EQ(g.editor.currentItem.kind, kKindGate);
    EXPECT_EQ(g.level.objects[kGate].kind, kKindGate) << "the gate stays where it is";
    click(cellMiddle(30), cellMiddle(33));
    EXPECT_EQ(objectsOfKind(kKindGate).size(), 2u);
}

// A picked-up object is not put down over another of its own kind: it stays
// held, and Escape then puts it back where it was.
TEST_F(EditorScreen, APickedUpObjectIsNotPutDownOverOneOfItsKind) {
    key('C', true);
    click(cellMiddle(20), cellMiddle(33));
    key('C', false);
    step(1);
    click(cellMiddle(30), cellMiddle(33));
    press(kKeyEscape);
    const std::vector<int> gates = objectsOfKind(kKindGate);
    ASSERT_EQ(gates.size(), 2u);
    const LevelData before = g.level;

    click(cellMiddle(20), cellMiddle(33));
    ASSERT_EQ(g.editor.holdingObject, 1);
    click(cellMiddle(30), cellMiddle(33));
    EXPECT_EQ(g.editor.holdingObject, 1) << "refused: the gate stays held";
    EXPECT_EQ(g.editor.editorMode, kEditorHolding);
    press(kKeyEscape);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);
    EXPECT_EQ(std::memcmp(&before, &g.level, sizeof before), 0) << "the gate is back unchanged";
}

// A character picked up and put down is saved at once; the last present
// character cannot be deleted.
TEST_F(EditorScreen, CharactersArePlacedSavedAndNeverAllRemoved) {
    choose(kKindCharacter2, 0);
    click(cellMiddle(8), cellMiddle(33));
    EXPECT_EQ(g.level.characters[1].x, 240);
    EXPECT_EQ(g.level.characters[1].y, 990);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);
    loadCharacterStarts(kLevel);
    ASSERT_EQ(g.level.characters[1].present, 1) << "the starts are on disk";
    EXPECT_EQ(g.level.characters[1].x, 240);

    click(cellMiddle(8), cellMiddle(33));
    ASSERT_EQ(g.editor.currentItem.kind, kKindCharacter2);
    press(kKeyDelete);
    loadCharacterStarts(kLevel);
    EXPECT_EQ(g.level.characters[1].present, 0);
    EXPECT_EQ(g.level.characters[1].x, kAbsentCoordinate);

    click(cellMiddle(3), cellMiddle(34));
    ASSERT_EQ(g.editor.currentItem.kind, kKindCharacter1);
    press(kKeyDelete);
    EXPECT_EQ(g.menu.lastSound, kSoundEditorRefused);
    EXPECT_EQ(g.level.characters[0].present, 1);
    press(kKeyEscape);
    EXPECT_EQ(g.level.characters[0].x, 90);
}

// Escape saves and goes to the level list; with Shift it leaves the files
// as they were, and opening the level again shows its previous state.
TEST_F(EditorScreen, EscapeSavesAndShiftEscapeLeavesWithoutSaving) {
    const std::vector<uint8_t> gridBefore = gridOnDisk(kLevel);
    const auto filesBefore = installFiles();
    press('W');
    drag({{cellMiddle(5), cellMiddle(5)}, {cellMiddle(15), cellMiddle(5)}});
    press(kKeyEscape);
    ASSERT_EQ(g.editor.editorMode, kEditorPointing);
    key(kKeyShift, true);
    press(kKeyEscape);
    key(kKeyShift, false);
    EXPECT_EQ(g.shell.screenState, kScreenEditorLevelList);
    EXPECT_TRUE(installFiles() == filesBefore);
    openEditor();
    EXPECT_EQ(cellAt(5, 5), kCellEmpty);

    press('W');
    drag({{cellMiddle(5), cellMiddle(5)}, {cellMiddle(15), cellMiddle(5)}});
    press(kKeyEscape);
    press(kKeyEscape);
    EXPECT_EQ(g.shell.screenState, kScreenEditorLevelList);
    const std::vector<uint8_t> saved = gridOnDisk(kLevel);
    EXPECT_FALSE(saved == gridBefore);
    for (int x = 5; x <= 15; ++x) EXPECT_EQ(saved[cellIndex(x, 5)], kCellWall) << x;
}

// Escape and the right click first close an open palette, then link mode,
// before Escape leaves.
TEST_F(EditorScreen, EscapeClosesPaletteThenLinkModeThenLeaves) {
    press(0x72);
    ASSERT_EQ(g.editor.paletteOpen[1], 1);
    press(kKeyEscape);
    EXPECT_EQ(g.editor.paletteOpen[1], 0);
    press(kKeyF1);
    ASSERT_EQ(g.editor.linkMode, 1);
    click(cellMiddle(50), cellMiddle(10), true);
    EXPECT_EQ(g.editor.linkMode, 0);
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
    press(kKeyEscape);
    EXPECT_EQ(g.shell.screenState, kScreenEditorLevelList);
}

// With the ladders baked into a layer, their cells are fixed: the wall tool
// paints around them (with the error sound) and the grid cannot shift.
TEST_F(EditorScreen, WithLaddersInALayerTheirCellsStayAndTheGridCannotShift) {
    for (int y = 28; y <= 34; ++y) g.level.cellKind[cellIndex(12, y)] = kCellLadder;
    ASSERT_TRUE(saveLevel(kLevel));
    g.tables.ladderLayer[kLevel] = 1;
    openEditor();
    press('W');
    drag({{cellMiddle(8), cellMiddle(30)}, {cellMiddle(16), cellMiddle(30)}});
    for (int x = 8; x <= 16; ++x) EXPECT_EQ(cellAt(x, 30), x == 12 ? kCellLadder : kCellWall) << x;
    EXPECT_EQ(g.menu.lastSound, kSoundEditorRefused);
    press(kKeyEscape);

    const std::vector<uint8_t> before = levelBytes();
    g.menu.lastSound = -1;
    pressWith({kKeyLeftShift, kKeyLeftAlt, kKeyCtrl}, kKeyRight);
    EXPECT_TRUE(levelBytes() == before);
    EXPECT_EQ(g.menu.lastSound, kSoundEditorRefused);
    g.menu.lastSound = -1;
    press('V');
    EXPECT_TRUE(levelBytes() == before);
    EXPECT_EQ(g.menu.lastSound, kSoundEditorRefused);
}

// A locked level shows the reduced screen: nothing edits it, Escape or a
// right click leave without writing, the lock picture opens the unlock
// dialog of the right kind.
TEST_F(EditorScreen, ALockedLevelCannotBeEditedAndLeavesWithoutSaving) {
    lock();
    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved);
        g.records.levelSolvedPlayable[kLevel] = solved ? 1 : 0;
        openEditor();
        const auto files = installFiles();
        const std::vector<uint8_t> before = levelBytes();
        press('W');
        drag({{cellMiddle(5), cellMiddle(5)}, {cellMiddle(15), cellMiddle(5)}});
        click(cellMiddle(20), cellMiddle(33));
        press(kKeyDelete);
        press(0x71);
        pressWith({kKeyLeftShift, kKeyLeftAlt, kKeyCtrl}, kKeyRight);
        pressWith({kKeyCtrl}, 'Z');
        EXPECT_EQ(g.editor.editorMode, kEditorPointing);
        EXPECT_EQ(g.editor.paletteOpen[0], 0);
        EXPECT_TRUE(levelBytes() == before);
        click(1890, 1040);
        EXPECT_EQ(g.editor.dialogOpen, 1);
        EXPECT_EQ(g.editor.dialogKind, solved ? kDialogUnlockSolved : kDialogUnlock);
        click(1120, 585);   // Cancel
        EXPECT_EQ(g.editor.dialogOpen, 0);
        solved ? click(500, 500, true) : press(kKeyEscape);
        EXPECT_EQ(g.shell.screenState, kScreenEditorLevelList);
        EXPECT_TRUE(installFiles() == files);
    }
}

// The test-play button and Enter save the level and start a test play of it;
// on a locked level nothing is saved first.
TEST_F(EditorScreen, TestPlaySavesAndStartsPlayWithTestPlaySet) {
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter);
        openEditor();
        press('W');
        click(cellMiddle(enter ? 7 : 6), cellMiddle(5));
        press(kKeyEscape);
        g.play.testPlay = 0;
        pointAt(60, 15);
        step(1);
        enter ? key(kKeyEnter, true) : leftButton(true);
        step(1);
        EXPECT_EQ(g.shell.screenState, kScreenPlay);
        EXPECT_EQ(g.play.testPlay, 1);
        EXPECT_EQ(g.play.currentLevel, static_cast<uint32_t>(kLevel));
        EXPECT_EQ(gridOnDisk(kLevel)[cellIndex(enter ? 7 : 6, 5)], kCellWall);
        key(kKeyEnter, false);
        leftButton(false);
        step(1);
    }
}

// The properties button saves and goes to the level properties screen.
TEST_F(EditorScreen, ThePropertiesButtonSavesAndOpensTheProperties) {
    press('W');
    click(cellMiddle(9), cellMiddle(5));
    press(kKeyEscape);
    pointAt(1060, 15);
    step(1);
    leftButton(true);
    step(1);
    EXPECT_EQ(g.shell.screenState, kScreenLevelProperties);
    EXPECT_EQ(gridOnDisk(kLevel)[cellIndex(9, 5)], kCellWall);
    leftButton(false);
    step(1);
}

// The level list opens the editor on the level clicked.
TEST_F(EditorScreen, TheLevelListOpensTheEditor) {
    switchScreen(kScreenEditorLevelList);
    step(1);
    const int level = 47;
    click(level % 10 * 192 + 96, level / 10 * 108 + 54);
    step(1);
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
    EXPECT_EQ(g.editor.editedLevel, static_cast<uint32_t>(level));
    EXPECT_EQ(g.editor.editorRequest, 0);
}

// While the button is held, the rope tool keeps the row of the first cell
// and the ladder tool its column, wherever the pointer wanders.
TEST_F(EditorScreen, RopeAndLadderToolsKeepTheirFirstRowOrColumn) {
    struct Case {
        int kind;
        uint8_t cell;
        bool rowFixed;
    };
    for (const Case c : {Case{kPaintRope, kCellRope, true}, Case{kPaintLadder, kCellLadder, false}}) {
        SCOPED_TRACE(c.kind);
        openEditor();
        choose(c.kind, 0);
        drag({{cellMiddle(10), cellMiddle(10)}, {cellMiddle(13), cellMiddle(13)}, {cellMiddle(16), cellMiddle(16)}});
        int painted = 0;
        for (int x = 0; x < kGridWidth; ++x)
            for (int y = 0; y < 35; ++y) {
                if (cellAt(x, y) != c.cell) continue;
                ++painted;
                EXPECT_EQ(c.rowFixed ? y : x, 10) << x << "," << y;
            }
        EXPECT_EQ(painted, 7);
        press(kKeyEscape);
    }
}

// Arrows resize a held belt or platform; it is placed at its new size.
TEST_F(EditorScreen, ArrowsResizeTheHeldItemBeforeItIsPlaced) {
    struct Case {
        int kind, variant, key, width, height;
    };
    const Case cases[] = {{kKindConveyorBelt, 1, kKeyRight, 210, 30}, {kKindSlidingPlatform, 3, 0x28, 30, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        choose(c.kind, c.variant);
        pointAt(cellMiddle(30), cellMiddle(10));
        step(1);
        press(c.key);
        press(c.key);
        EXPECT_EQ(g.editor.heldWidth, c.width);
        EXPECT_EQ(g.editor.heldHeight, c.height);
        click(cellMiddle(30), cellMiddle(10));
        ASSERT_EQ(objectsOfKind(c.kind).size(), 1u);
        const ObjectRecord& r = g.level.objects[objectsOfKind(c.kind)[0]];
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        if (c.kind == kKindConveyorBelt) {
            EXPECT_EQ(r.srcRight - r.srcLeft, c.width) << "a belt's picture is as wide as the belt";
        }
        press(kKeyEscape);
    }
}

// Escape in the test play comes back to the editor, which opens the level as
// it was saved for the test play, with a new undo history.
TEST_F(EditorScreen, ATestPlayReturnsToTheEditorWithTheLevelAsSaved) {
    press('W');
    drag({{cellMiddle(40), cellMiddle(20)}, {cellMiddle(45), cellMiddle(20)}});
    press(kKeyEscape);
    press(kKeyEnter);
    ASSERT_EQ(g.shell.screenState, kScreenPlay);
    step(40);
    ASSERT_EQ(g.shell.screenState, kScreenPlay);
    press(kKeyEscape);
    step(1);
    ASSERT_EQ(g.shell.screenState, kScreenEditor);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);
    for (int x = 40; x <= 45; ++x) EXPECT_EQ(cellAt(x, 20), kCellWall) << x;
    EXPECT_EQ(g.level.objects[kLever].links[0], kGate);
    EXPECT_EQ(undoSteps(), 0);
}

// A save that cannot be written plays the error sound and keeps the editor
// open with the level in memory, for every way that saves; the files stay.
TEST_F(EditorScreen, AFailedSaveStaysInTheEditor) {
    press('W');
    click(cellMiddle(6), cellMiddle(6));
    press(kKeyEscape);
    const auto files = installFiles();
    struct Case {
        const char* name;
        int key, x;
    };
    const Case cases[] = {{"Escape", kKeyEscape, 0}, {"Enter", kKeyEnter, 0}, {"properties", 0, 1060}, {"test play", 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.menu.lastSound = -1;
        plat::limitWritesForTests(0);
        if (c.key) {
            press(c.key);
        } else {
            click(c.x, 15);
        }
        plat::limitWritesForTests(-1);
        EXPECT_EQ(g.shell.screenState, kScreenEditor);
        EXPECT_EQ(g.menu.lastSound, kSoundEditorRefused);
        EXPECT_EQ(cellAt(6, 6), kCellWall);
    }
    // The writer's unfinished temporary file may stay; the level's own files
    // are as they were.
    for (const std::string& f : changedFiles(files)) EXPECT_TRUE(f.ends_with(".new")) << f;
}

// The locked level's bar: Enter and the test-play button start a test play,
// the properties button opens the properties; none of them writes.
TEST_F(EditorScreen, ALockedLevelTestPlaysAndOpensPropertiesWithoutSaving) {
    lock();
    struct Case {
        int key, x;
        uint8_t state;
    };
    for (const Case c : {Case{kKeyEnter, 0, kScreenPlay}, Case{0, 60, kScreenPlay}, Case{0, 200, kScreenLevelProperties}}) {
        SCOPED_TRACE(c.x);
        openEditor();
        const auto files = installFiles();
        pointAt(c.key ? 900 : c.x, c.key ? 500 : 15);
        step(1);
        c.key ? key(c.key, true) : leftButton(true);
        step(1);
        EXPECT_EQ(g.shell.screenState, c.state);
        c.key ? key(c.key, false) : leftButton(false);
        EXPECT_EQ(changedFiles(files), std::vector<std::string>{});
        step(1);
    }
}

// Linking from a lever: S turns its links round, Delete clears them, a
// right click ends the linking; a click away from a target links nothing.
TEST_F(EditorScreen, LinkingFromASourceTakesSAndDelete) {
    press(kKeyF1);
    click(cellMiddle(10), cellMiddle(34));
    ASSERT_EQ(g.editor.editorMode, kEditorLinking);
    EXPECT_EQ(g.editor.linkSource, static_cast<uint32_t>(kLever));
    const std::vector<uint8_t> before = levelBytes();
    click(cellMiddle(50), cellMiddle(5));
    EXPECT_TRUE(levelBytes() == before);
    press('S');
    EXPECT_EQ(g.level.objects[kLever].reverse, 1);
    press(kKeyDelete);
    for (uint8_t l : g.level.objects[kLever].links) EXPECT_EQ(l, 0);
    EXPECT_EQ(g.level.objects[kGate].kind, kKindGate) << "the target stays";
    EXPECT_EQ(undoSteps(), 2);
    click(cellMiddle(50), cellMiddle(5), true);
    EXPECT_EQ(g.editor.editorMode, kEditorPointing);
    EXPECT_EQ(g.editor.linkMode, 1) << "link mode stays on";
}

// The tile sheet is loaded on the first entry only, from the project's own
// picture when it has one.
TEST_F(EditorScreen, TheProjectsOwnTileSheetIsLoadedOnTheFirstEntry) {
    const std::string own = projectFilePath(kPlayProject, "backgrounds\\anim.png");
    plat::makeFolder(projectFilePath(kPlayProject, "backgrounds"));
    screensPicture(own.c_str(), 6, 3);
    g.editor.animSetLoaded = 0;
    openEditor();
    EXPECT_EQ(g.gfx.anim.width, 6);
    EXPECT_EQ(g.gfx.anim.height, 3);
    screensPicture(own.c_str(), 7, 3);
    openEditor();
    EXPECT_EQ(g.gfx.anim.width, 6) << "not loaded again";
}

// Entering loads the editor texture into the slot the drawing uses; leaving
// for the level list lets it go.
TEST_F(EditorScreen, TheEditorTextureIsLoadedForTheDrawing) {
    screensPicture("data\\graphic\\editor_textures.kzg", 9, 5);
    openEditor();
    EXPECT_EQ(g.gfx.editorTexture.width, 9);
    EXPECT_EQ(g.gfx.editorTexture.height, 5);
    press(0x1B);
    ASSERT_EQ(g.shell.screenState, kScreenEditorLevelList);
    EXPECT_EQ(g.gfx.editorTexture.width, 0);
}
