// The level dialogs: texts of every kind in both languages, the buttons,
// Escape, Cancel and clicks outside, and what each confirmed action leaves
// in memory and on disk, also when a write fails halfway. The dialog is run
// as its owning screen runs it: latches released, then one dialog frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/stats.h"
#include "game/editor/editor.h"
#include "game/level/level_files.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

// Level index the fixture imports, loads and edits; dialogs show an index one higher, as
// levelDialogLines given 6 prints nr.7.
constexpr int kLevel = 4;
using plat::kKeyEscape;
// Fill of every layer picture in the ladder test, opaque.
constexpr uint32_t kScenery = 0xFF0000FFu;
// Its alpha of 0x80 over kScenery gives 0xFF80007F, the colour expected on rope cells.
constexpr uint32_t kRopeTile = 0x80FF0000u;     // half transparent
constexpr uint32_t kLadderTile = 0xFF00FF00u;   // opaque

// Buttons by their centre: OK or layer 1, Cancel, layer 2.
constexpr int kButtonX[3] = {800, 1120, 960};
// All three buttons share this centre row.
constexpr int kButtonY = 585;

// Each test gets level index 4 freshly imported from the shipped 03.txt and loaded into memory,
// with the editor pointed at it.
struct LevelDialogs : ::testing::Test, PlayTest {
    LevelDialogs() {
        loadLadderLayers();
        importLevel(kLevel, shippedLevelText("03.txt"));
        loadLevel(kLevel);
        g.editor.editedLevel = kLevel;
    }
    // One frame of the owning screen with the mouse at (x, y).
    void frame(int x, int y, bool left = false, bool escape = false) {
        // x goes into both the canvas and the shell position, y only into the canvas.
        g.shell.canvasMouseX = g.shell.mouseX = x;
        g.shell.canvasMouseY = y;
        g.shell.leftButtonDown = left ? 1 : 0;
        // Escape is held only while this frame's dialog runs and is let go after it, so it never
        // carries into the next frame.
        plat::injectKey(kKeyEscape, escape);
        releaseEditorLatches();
        runLevelDialog();
        plat::injectKey(kKeyEscape, false);
    }
    // Opens the dialog, lets a frame pass, clicks the button and releases.
    void confirm(int kind, int button) {
        // The first frame, with the mouse away from every button, lets the dialog appear before a
        // button is touched; the button is then pressed in one frame and released in the next.
        openLevelDialog(kind);
        frame(100, 100);
        frame(kButtonX[button], kButtonY, true);
        frame(kButtonX[button], kButtonY, false);
    }
    void writeSlots() {
        // Fills both slot files, testPlay false and true, with 94980 bytes of 7, so an emptied
        // slot is easy to tell.
        for (bool testPlay : {false, true})
            writeFileBytes(saveFilePath(kPlayProject, kLevel, testPlay), std::vector<uint8_t>(94980, 7));
    }
    // Raw bytes, for checks that the file did not change at all.
    std::vector<uint8_t> recordsFile() { return readFileBytes(projectFilePath(kPlayProject, kLevelRecordsName)); }
    // Parses the records with the play key; a failed read fails the current test through
    // EXPECT_TRUE.
    LevelRecords recordsOnDisk() {
        LevelRecords r;
        bool keyMatches = false;
        EXPECT_TRUE(readLevelRecords(kPlayProject, r, kPlayKey, keyMatches));
        return r;
    }
};

// Ropes and ladders both count, the two kinds the erase of ladders clears.
bool isLadderCell(int cx, int cy) {
    const uint8_t k = g.level.cellKind[cellIndex(cx, cy)];
    return k == kCellRope || k == kCellLadder;
}

}  // namespace

TEST(LevelDialogTexts, EveryKindInBothLanguages) {
    // n is the colour of normal lines, r of warning lines.
    constexpr uint32_t n = 0xFFC8C850u, r = 0xFFFF3232u;
    struct Case {
        int kind;
        uint8_t language;
        const char* line[3];
        uint32_t colour[3];
    };
    const Case cases[] = {
        {0, 0, {"Do you really want to lock level nr.7?", "Warning!", "All saveslots of this level will be deleted!"}, {n, r, r}},
        {0, 1, {"Skutečně chcete uzamknout level číslo 7?", "Varování!", "Všechny savesloty levelu budou vymazány!"}, {n, r, r}},
        {1, 0, {"Do you really want to unlock level nr.7", "", ""}, {n, n, n}},
        {1, 1, {"Skutečně chcete odemknout level číslo 7?", "", ""}, {n, n, n}},
        {2, 0, {"Do you really want to unlock level nr.7", "Warning!", "Indication of this level as a playable will be deleted!"}, {n, r, r}},
        {2, 1, {"Skutečně chcete odemknout level číslo 7?", "Varování!", "Označení levelu jako hratelného bude smazáno!"}, {n, r, r}},
        {3, 0, {"Do you really want to erase level nr.7?", "Warning!", "All data for this level will be erased!"}, {n, r, r}},
        {3, 1, {"Skutečně chcete vymazat level číslo 7?", "Varování!", "Všechny data levelu budou vymazány!"}, {n, r, r}},
        {4, 0, {"Do you really want to draw ladders and ropes?", "Select a layer for drawing.", ""}, {n, n, n}},
        {4, 1, {"Skutečně chcete vykreslit žebříky a provazy?", "Vyberte vrstvu do které je chcete vykreslit.", ""}, {n, n, n}},
        {5, 0, {"Do you really want to erase ladders and ropes?", "All in ladder's and rope's grid", "in layer 2 will be erased!"}, {n, r, r}},
        {5, 1, {"Skutečně chcete smazat žebříky a provazy?", "Vše v rastru žebříků a provazů", "ve vrstvě 2 bude smazáno!"}, {n, r, r}},
    };
    for (const Case& c : cases) {
        // Level index 6 is shown as nr.7, and layer 2 fills the erase-ladders text.
        const DialogLines lines = levelDialogLines(c.kind, 6, 2, c.language);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lines.line[i], c.line[i]) << "kind " << c.kind << " language " << int(c.language) << " line " << i;
            // Colours are compared only on non-empty lines.
            if (!lines.line[i].empty()) {
                EXPECT_EQ(lines.colour[i], c.colour[i]) << "kind " << c.kind << " line " << i;
            }
        }
    }
}

TEST(LevelDialogButtons, ThreeFormsStrictlyInside) {
    struct Case {
        ButtonForm form;
        int x, y;
        int button;
    };
    // The cases fit boxes reaching 60 pixels to each side and 15 above and below each centre,
    // edges excluded: x 740 and y 570 or 600 fall outside OK, while 1019,599 is still inside the
    // layer-2 button. LayerChoice gives 0 at 800 (layer 1) and 2 at 960; SingleOk has one button,
    // at 960.
    const Case cases[] = {
        {ButtonForm::OkCancel, 800, 585, 0},    {ButtonForm::OkCancel, 1120, 585, 1}, {ButtonForm::OkCancel, 960, 585, -1},
        {ButtonForm::OkCancel, 740, 585, -1},   {ButtonForm::OkCancel, 800, 570, -1}, {ButtonForm::OkCancel, 800, 600, -1},
        {ButtonForm::LayerChoice, 960, 585, 2}, {ButtonForm::LayerChoice, 800, 585, 0}, {ButtonForm::LayerChoice, 1019, 599, 2},
        {ButtonForm::SingleOk, 960, 585, 0},    {ButtonForm::SingleOk, 800, 585, -1}, {ButtonForm::SingleOk, 1120, 585, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogButtonAt(c.form, c.x, c.y), c.button) << int(c.form) << " at " << c.x << "," << c.y;
}

TEST(LevelDialogBlend, StraightAlphaRoundedToNearest) {
    struct Case {
        uint32_t source, layer, result;
    };
    // Worked case three: alpha comes out 255, red 255×128/255 = 128 (0x80), blue 255×127/255 = 127
    // (0x7F). Case five: alpha 64 + 128×191/255 ≈ 160 (0xA0), each channel 255×64/160 ≈ 102
    // (0x66).
    const Case cases[] = {
        {0x00FFFFFFu, 0xFF123456u, 0xFF123456u},   // transparent source: the layer stays
        {0xFF00FF00u, 0x80123456u, 0xFF00FF00u},   // opaque source replaces
        {0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu},   // half over opaque
        {0x80FF0000u, 0x00000000u, 0x80FF0000u},   // over nothing: the source as it is
        {0x40FFFFFFu, 0x80000000u, 0xA0666666u},   // both partly transparent
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendStraightAlpha(c.source, c.layer), c.result) << std::hex << c.source << " over " << c.layer;
}

TEST_F(LevelDialogs, OpeningPlaysTheDialogSoundAndShowsFromTheNextFrame) {
    openLevelDialog(kDialogLock);
    // Opening takes effect at once, before any frame runs.
    EXPECT_EQ(g.editor.dialogOpen, 1);
    EXPECT_EQ(g.editor.dialogKind, kDialogLock);
    // The sound id the test expects on opening.
    EXPECT_EQ(g.menu.lastSound, 107);
    // After one frame with the mouse on OK, only OK is highlighted.
    frame(kButtonX[0], kButtonY);
    EXPECT_EQ(g.editor.hoveredButton[0], 1);
    EXPECT_EQ(g.editor.hoveredButton[1], 0);
}

// Escape and Cancel close without a change; a click outside every button
// does nothing and the dialog stays.
TEST_F(LevelDialogs, EscapeCancelAndAClickOutside) {
    struct Case {
        const char* what;
        int x, y;
        bool escape;
        bool staysOpen;
    };
    const Case cases[] = {{"Escape", 100, 100, true, false},
                          {"Cancel", kButtonX[1], kButtonY, false, false},
                          {"outside", 960, 700, false, true},
                          {"between the buttons", 960, kButtonY, false, true}};
    const std::vector<uint8_t> records = recordsFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openLevelDialog(kDialogLock);
        frame(100, 100);
        // The Escape case presses Escape with the mouse button up, the others press the mouse
        // button; the next frame releases.
        frame(c.x, c.y, !c.escape, c.escape);
        frame(c.x, c.y);
        EXPECT_EQ(g.editor.dialogOpen, c.staysOpen ? 1 : 0);
        EXPECT_EQ(g.records.levelPlayable[kLevel], 0);
        // Byte comparison of the records file: nothing was written in any case.
        EXPECT_TRUE(recordsFile() == records);
        // Closes a dialog the outside cases left open, so the next case opens a fresh one.
        g.editor.dialogOpen = 0;
    }
}

TEST_F(LevelDialogs, LockingTwiceCountsTwiceAndEmptiesTheSavesEachTime) {
    // The count in memory before the first lock; each pass of the loop adds one.
    const uint32_t count = g.records.levelLockCount[kLevel];
    for (uint32_t n = 1; n <= 2; ++n) {
        // The slots are refilled before each lock, so the second lock is seen to empty them again.
        writeSlots();
        confirm(kDialogLock, 0);
        EXPECT_EQ(g.editor.dialogOpen, 0);
        EXPECT_EQ(g.editor.dialogActionFailed, 0);
        const LevelRecords disk = recordsOnDisk();
        EXPECT_EQ(disk.levelPlayable[kLevel], 1);
        EXPECT_EQ(disk.levelSolvedPlayable[kLevel], 0);
        EXPECT_EQ(disk.levelLockCount[kLevel], count + n);
        EXPECT_EQ(g.records.levelLockCount[kLevel], count + n);
        for (bool testPlay : {false, true})
            EXPECT_EQ(plat::fileSizeAt(saveFilePath(kPlayProject, kLevel, testPlay)), 0) << n;
    }
}

TEST_F(LevelDialogs, UnlockOfALevelNeverSolvedAndOfOneSolvedAsPlayable) {
    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "solved" : "never solved");
        confirm(kDialogLock, 0);
        // Marks the lock as solved or not in memory and writes that to disk, so memory and file
        // agree before the unlock.
        g.records.levelSolvedPlayable[kLevel] = solved ? 1 : 0;
        ASSERT_TRUE(writeLevelRecords(kPlayProject, g.records, kPlayKey));
        g.stats.field[kBestSteps][kLevel] = solved ? 120 : 0;
        g.stats.field[kFirstSteps][kLevel] = solved ? 150 : 0;
        // Launches are a value the unlock must keep.
        g.stats.field[kLaunches][kLevel] = 9;
        saveLevelRecord(kPlayProject, g.stats, kLevel, true, true);
        const uint32_t lockCount = g.records.levelLockCount[kLevel];
        // The editor asks with the warning lines only after a solution.
        const int kind = solved ? kDialogUnlockSolved : kDialogUnlock;
        // The warning line is empty exactly when the level was never solved.
        EXPECT_EQ(levelDialogLines(kind, kLevel, 0, 0).line[1].empty(), !solved);

        confirm(kind, 0);
        const LevelRecords disk = recordsOnDisk();
        EXPECT_EQ(disk.levelPlayable[kLevel], 0);
        EXPECT_EQ(disk.levelSolvedPlayable[kLevel], 0);
        // Unlock keeps the lock count.
        EXPECT_EQ(disk.levelLockCount[kLevel], lockCount);
        Statistics reread;
        loadStatistics(kPlayProject, reread);
        EXPECT_EQ(reread.field[kBestSteps][kLevel], 0u);
        EXPECT_EQ(reread.field[kFirstSteps][kLevel], 0u);
        EXPECT_EQ(reread.field[kLaunches][kLevel], 9u);
    }
}

TEST_F(LevelDialogs, EraseLeavesTheFloorRowAndTheCharactersAtTheLeft) {
    writeSlots();
    g.stats.field[kLaunches][kLevel] = 5;
    saveLevelRecord(kPlayProject, g.stats, kLevel, true, true);
    // Layer 1 for this level in the ladder-layer table; erase must set it back to 0.
    g.tables.ladderLayer[kLevel] = 1;
    ASSERT_TRUE(saveLadderLayers());
    // A texture block at cell 40,20 that erase must clear.
    g.level.textureBlocks[cellIndex(40, 20)][0] = 4;
    g.level.textureBlocks[cellIndex(40, 20)][1] = 3;
    ASSERT_TRUE(saveTextureBlocks(kLevel));
    for (int layer = 1; layer <= 3; ++layer)
        writeFileBytes(layerImagePath(kPlayProject, kLevel, layer), std::vector<uint8_t>(50, uint8_t(layer)));

    confirm(kDialogErase, 0);
    EXPECT_EQ(g.editor.dialogActionFailed, 0);

    for (bool testPlay : {false, true}) EXPECT_EQ(plat::fileSizeAt(saveFilePath(kPlayProject, kLevel, testPlay)), 0);
    Statistics reread;
    loadStatistics(kPlayProject, reread);
    EXPECT_EQ(reread.field[kLaunches][kLevel], 0u);
    const std::vector<uint8_t> blank = readFileBytes(kBlankPictureFile);
    for (int layer = 1; layer <= 3; ++layer)
        EXPECT_TRUE(readFileBytes(layerImagePath(kPlayProject, kLevel, layer)) == blank) << layer;
    EXPECT_EQ(recordsOnDisk().levelPlayable[kLevel], 0);
    loadLadderLayers();
    EXPECT_EQ(g.tables.ladderLayer[kLevel], 0);

    // What loads back from the files.
    std::memset(g.level.cellKind, 0xAB, sizeof g.level.cellKind);
    loadLevel(kLevel);
    loadTextureBlocks(kLevel);
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < kGridHeight; ++y) {
            // Only the bottom row is wall; every other cell is empty.
            ASSERT_EQ(g.level.cellKind[cellIndex(x, y)], y == kGridHeight - 1 ? kCellWall : kCellEmpty) << x << "," << y;
            ASSERT_EQ(g.level.textureBlocks[cellIndex(x, y)][0], 0);
        }
    // Slot 0 is left out of the check; objects are counted from 1.
    for (int i = 1; i < kObjectCount; ++i) ASSERT_EQ(g.level.objects[i].kind, 0) << i;
    // Pixel positions: with 30-pixel cells, x 90, 60 and 30 are cells 3, 2 and 1, and y 990 is row
    // 33, just above the wall row.
    const int32_t starts[3][2] = {{90, 990}, {60, 990}, {30, 990}};
    for (int c = 0; c < kCharacterCount; ++c) {
        EXPECT_EQ(g.level.characters[c].x, starts[c][0]) << c;
        EXPECT_EQ(g.level.characters[c].y, starts[c][1]) << c;
    }
}

// Drawn into layer 2 with the layer-2 button, then erased: the rope and
// ladder cells end fully transparent, every other pixel keeps its scenery.
TEST_F(LevelDialogs, LaddersDrawnIntoLayerTwoThenErasedClearExactlyTheirCells) {
    // A 1000 by 260 picture, transparent except a 30 by 30 rope tile at x 960 to 989, y 223 to
    // 252, and a ladder tile at the same x, y 180 to 209.
    std::vector<uint32_t> tiles(1000 * 260, 0);
    for (int dy = 0; dy < 30; ++dy)
        for (int dx = 0; dx < 30; ++dx) {
            tiles[(223 + dy) * 1000 + 960 + dx] = kRopeTile;
            tiles[(180 + dy) * 1000 + 960 + dx] = kLadderTile;
        }
    ASSERT_TRUE(plat::createPictureTexture(g.gfx.anim, 1000, 260, tiles.data()));
    // 1920 by 1080 pixels, the 64 by 36 cells at 30 pixels each.
    std::vector<uint32_t> scenery(1920 * 1080, kScenery);
    for (plat::Texture& t : g.editor.layerPicture) ASSERT_TRUE(plat::createPictureTexture(t, 1920, 1080, scenery.data()));
    int rope = 0, ladder = 0;
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < kGridHeight; ++y) {
            rope += g.level.cellKind[cellIndex(x, y)] == kCellRope;
            ladder += g.level.cellKind[cellIndex(x, y)] == kCellLadder;
        }
    // The shipped level must hold both kinds, or the pixel checks would prove little.
    ASSERT_GT(rope, 0);
    ASSERT_GT(ladder, 0);

    // Button index 2 is the layer-2 button of the layer choice.
    confirm(kDialogDrawLadders, 2);
    EXPECT_EQ(g.tables.ladderLayer[kLevel], 2);
    loadLadderLayers();
    EXPECT_EQ(g.tables.ladderLayer[kLevel], 2) << "lar.kzd holds the layer";
    int pitch = 0;
    // pitch counts pixels here, as the y * pitch + x indexing on a uint32_t pointer shows.
    const uint32_t* layer2 = plat::lockTexture(g.editor.layerPicture[1], pitch);
    ASSERT_NE(layer2, nullptr);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const uint8_t k = g.level.cellKind[cellIndex(x / 30, y / 30)];
            // A rope pixel is the half-transparent rope tile over scenery, 0xFF80007F as in the
            // blend test; the opaque ladder tile replaces the scenery.
            const uint32_t want = k == kCellRope ? 0xFF80007Fu : k == kCellLadder ? kLadderTile : kScenery;
            ASSERT_EQ(layer2[y * pitch + x], want) << x << "," << y;
        }
    plat::unlockTexture(g.editor.layerPicture[1]);
    const uint32_t* layer1 = plat::lockTexture(g.editor.layerPicture[0], pitch);
    // Samples every 997th pixel of layer 1.
    for (int i = 0; i < 1920 * 1080; i += 997) ASSERT_EQ(layer1[i], kScenery) << "layer 1 is untouched";
    plat::unlockTexture(g.editor.layerPicture[0]);

    // The erase text names the layer stored for the level, 2 after the drawing.
    EXPECT_EQ(levelDialogLines(kDialogEraseLadders, kLevel, g.tables.ladderLayer[kLevel], 0).line[2],
              "in layer 2 will be erased!");
    confirm(kDialogEraseLadders, 0);
    EXPECT_EQ(g.tables.ladderLayer[kLevel], 0);
    loadLadderLayers();
    EXPECT_EQ(g.tables.ladderLayer[kLevel], 0);
    layer2 = plat::lockTexture(g.editor.layerPicture[1], pitch);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            ASSERT_EQ(layer2[y * pitch + x], isLadderCell(x / 30, y / 30) ? 0u : kScenery) << x << "," << y;
    plat::unlockTexture(g.editor.layerPicture[1]);
    for (plat::Texture& t : g.editor.layerPicture) plat::releaseTexture(t);
    plat::releaseTexture(g.gfx.anim);
}

// A disk that fills up at any point of lock or erase: the error sound, and
// the level-record file keeps its bytes, so a level is never marked
// playable (or unlocked) unless its level files were written.
TEST_F(LevelDialogs, AWriteThatFailsHalfwayStopsTheActionBeforeTheLevelRecords) {
    const std::vector<uint8_t> records = recordsFile();
    const LevelRecords memory = g.records;
    // Budgets from nothing to amounts that let part of the work through, so the failure lands at
    // different steps.
    const int64_t budgets[] = {0, 2000, 56000, 60000};
    for (int kind : {kDialogLock, kDialogErase})
        for (int64_t budget : budgets) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", budget " + std::to_string(budget));
            // Reloads the level from the files each time, since a half-finished attempt may have
            // changed it in memory.
            loadLevel(kLevel);
            writeSlots();
            plat::limitWritesForTests(budget);
            confirm(kind, 0);
            // -1 lifts the limit again, so the checks and the next pass can write.
            plat::limitWritesForTests(-1);
            EXPECT_EQ(g.editor.dialogActionFailed, 1);
            // The sound id the test expects for the error.
            EXPECT_EQ(g.menu.lastSound, 28);
            EXPECT_TRUE(recordsFile() == records);
            // The records in memory match the copy taken before byte for byte, so nothing changed
            // there either.
            EXPECT_EQ(std::memcmp(&g.records, &memory, sizeof memory), 0);
        }
}
