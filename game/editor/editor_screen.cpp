// The level editor screen (screen state 5): entering a level, the frame in
// its fixed order (latches, the level drawn, input, what lies over it), the
// top bar with its palettes, saving, test play, leaving, the undo keys and
// the reduced screen of a level locked as playable.
// Not here: the input of the three modes (editor_modes.cpp,
// editor_place.cpp), the edits themselves (editor_edits.h, edit_history.h),
// the drawing (editor_draw.h).
#include <iterator>

#include "common/paths.h"
#include "common/stats.h"
#include "game/editor/edit_history.h"
#include "game/editor/editor.h"
#include "game/editor/editor_draw.h"
#include "game/editor/editor_screen_parts.h"
#include "game/level/level_files.h"
#include "game/names/sound_ids.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace editor {

namespace {

// Every key the editor acts on; the key latch is released only when none of
// them is down, so holding one key never repeats its action.
constexpr int kEditorKeys[] = {
    plat::kKey1,     plat::kKey2,     plat::kKey3,      plat::kKey4,    plat::kKey5,      plat::kKey6,
    plat::kKey7,     plat::kKey8,     plat::kKey9,      plat::kKeyG,    plat::kKeyB,      plat::kKeyC,
    plat::kKeyM,     plat::kKeyP,     plat::kKeyS,      plat::kKeyW,    plat::kKeyV,      plat::kKeyZ,
    plat::kKeyY,     plat::kKeyF1,    plat::kKeyF2,     plat::kKeyF3,   plat::kKeyF4,     plat::kKeyF5,
    plat::kKeyF6,    plat::kKeyF7,    plat::kKeyEscape, plat::kKeyDelete, plat::kKeyEnter, plat::kKeyLeft,
    plat::kKeyRight, plat::kKeyUp,    plat::kKeyDown,
};

// The function key of each palette, in the order of the palette tables.
constexpr int kPaletteKeys[kPaletteCount] = {plat::kKeyF2, plat::kKeyF3, plat::kKeyF4, plat::kKeyF5, plat::kKeyF6};
static_assert(std::size(atlas::kPalettePanels) == kPaletteCount);

constexpr int kBarBottom = 30;
// Top bar buttons of an open level (x ranges, inclusive).
struct BarButton {
    int left, right;
};
constexpr BarButton kTestPlayButton = {0, 129};
constexpr BarButton kLinkModeButton = {130, 234};
constexpr BarButton kPropertiesButton = {975, 1149};
constexpr BarButton kLockButton = {1180, 1309};
constexpr BarButton kEraseButton = {1775, 1919};
// The reduced bar of a locked level.
constexpr BarButton kLockedPropertiesButton = {130, 304};
// The lock picture of a locked level, which opens the unlock dialog.
constexpr int kLockPictureLeft = 1860, kLockPictureTop = 1000;

constexpr const char* kEditorTextureFile = "data\\graphic\\editor_textures.kzg";

// The tile, character and object sheets the editor draws from, loaded again
// the first time the editor opens; the tile sheet may be the project's own.
struct AnimSheet {
    plat::Texture GraphicsState::*slot;
    const char* path;
};
constexpr AnimSheet kAnimSheets[] = {
    {&GraphicsState::animpR, "data\\graphic\\animp_r.kzg"}, {&GraphicsState::animpB, "data\\graphic\\animp_b.kzg"},
    {&GraphicsState::animpG, "data\\graphic\\animp_g.kzg"}, {&GraphicsState::animS, "data\\graphic\\anim_s.kzg"},
    {&GraphicsState::animS2, "data\\graphic\\anim_s2.kzg"}, {&GraphicsState::animS3, "data\\graphic\\anim_s3.kzg"},
    {&GraphicsState::animS4, "data\\graphic\\anim_s4.kzg"}, {&GraphicsState::animS5, "data\\graphic\\anim_s5.kzg"},
};

bool inside(const BarButton& b, int x) { return x >= b.left && x <= b.right; }

bool levelLocked() { return g.records.levelPlayable[editedLevel()] != 0; }

bool anyEditorKeyDown() {
    for (int k : kEditorKeys)
        if (plat::isKeyDown(k)) return true;
    return false;
}

void releaseLatches() {
    EditorState& e = g.editor;
    if (!anyEditorKeyDown()) e.keyLatch = 0;
    if (!g.shell.leftButtonDown && !g.shell.rightButtonDown) e.clickLatch = 0;
}

void loadAnimSet() {
    const char* own = projectFilePath(g.project.activeProjectId, "backgrounds\\anim.png");
    const bool hasOwn = plat::openRead(own).isOpen();
    loadTexture(g.gfx.anim, hasOwn ? own : "data\\graphic\\anim.kzg");
    for (const AnimSheet& s : kAnimSheets) loadTexture(g.gfx.*s.slot, s.path);
}

void resetModes() {
    EditorState& e = g.editor;
    closePalettes();
    e.linkMode = 0;
    e.barVisible = 1;
    e.holdingObject = 0;
    e.editorMode = kEditorPointing;
    e.currentItem = EditorItem{};
    e.rectangleMode = 0;
    e.strokeButton = 0;
    e.lockedColumn = e.lockedRow = -1;
}

void enterEditor() {
    EditorState& e = g.editor;
    g.shell.screenEntered = 0;
    e.editorRequest = 0;
    e.dialogOpen = 0;
    resetModes();
    const int level = editedLevel();
    loadLevel(level);
    // The whole level is written back on leaving, its blocks included.
    loadTextureBlocks(level);
    loadTexture(g.gfx.editorTexture, kEditorTextureFile);
    // The play screen must build its level picture again after any edit.
    g.settings.loadedLevel = kNoLevelLoaded;
    writeSettings();
    if (!e.animSetLoaded) {
        loadAnimSet();
        e.animSetLoaded = 1;
    }
    clearEditHistory();
    // The click or key that opened the editor acts only once released.
    e.clickLatch = g.shell.leftButtonDown || g.shell.rightButtonDown ? 1 : 0;
    e.keyLatch = anyEditorKeyDown() ? 1 : 0;
}

void leaveTo(uint8_t state) {
    clearEditHistory();
    resetModes();
    switchScreen(state);
}

void leaveToList() {
    plat::releaseTexture(g.gfx.editorTexture);
    leaveTo(kScreenEditorLevelList);
}

void startTestPlay(bool save) {
    if (save && !saveEditedLevel()) return;
    clearEditHistory();
    resetModes();
    requestTestPlay(editedLevel());
}

void openProperties(bool save) {
    if (save && !saveEditedLevel()) return;
    leaveTo(kScreenLevelProperties);
}

void openPalette(int p) {
    EditorState& e = g.editor;
    for (int i = 0; i < kPaletteCount; ++i) e.paletteOpen[i] = i == p ? 1 : 0;
}

int openPaletteIndex() {
    for (int i = 0; i < kPaletteCount; ++i)
        if (g.editor.paletteOpen[i]) return i;
    return -1;
}

bool overBar(int my) { return g.editor.barVisible && my >= 0 && my <= kBarBottom; }

// Hovering a palette's button opens it; its key opens it or, when open,
// closes it.
void paletteInput() {
    EditorState& e = g.editor;
    const int mx = mouseX(), my = mouseY();
    for (int p = 0; p < kPaletteCount; ++p) {
        const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
        if (overBar(my) && mx >= panel.buttonLeft && mx <= panel.buttonRight) openPalette(p);
        if (keyPressed(kPaletteKeys[p])) {
            if (e.paletteOpen[p]) closePalettes();
            else openPalette(p);
            if (e.paletteOpen[p]) e.barVisible = 1;
        }
    }
}

void toggleLinkMode() {
    EditorState& e = g.editor;
    e.linkMode = e.linkMode ? 0 : 1;
    if (e.linkMode) closePalettes();
}

void topBarClick(int mx) {
    if (inside(kTestPlayButton, mx)) startTestPlay(true);
    else if (inside(kLinkModeButton, mx)) toggleLinkMode();
    else if (inside(kPropertiesButton, mx)) openProperties(true);
    else if (inside(kLockButton, mx)) openLevelDialog(kDialogLock);
    else if (inside(kEraseButton, mx)) openLevelDialog(kDialogErase);
}

// Escape or a right click: closes a palette, then link mode; otherwise
// Escape leaves (saving unless Shift is held). True when it was taken.
bool closeOrLeave(bool escape, bool rightClick) {
    EditorState& e = g.editor;
    if (!escape && !rightClick) return false;
    if (openPaletteIndex() >= 0) {
        closePalettes();
        return true;
    }
    if (e.linkMode) {
        e.linkMode = 0;
        return true;
    }
    if (!escape) return false;
    if (keyDown(plat::kKeyShift)) {
        leaveToList();
    } else if (saveEditedLevel()) {
        leaveToList();
    }
    return true;
}

// Mode 1 with the level open: bar, palettes, view keys, then the level.
void pointingFrame() {
    EditorState& e = g.editor;
    paletteInput();
    if (keyPressed(plat::kKeyM)) {
        e.barVisible = e.barVisible ? 0 : 1;
        if (!e.barVisible) closePalettes();
    }
    if (keyPressed(plat::kKeyG)) e.gridOverlay = e.gridOverlay ? 0 : 1;
    if (keyPressed(plat::kKeyW)) {
        closePalettes();
        holdItem(EditorItem{0, 0, kCellSize, kCellSize, kPaintWall, 0}, kCellSize, kCellSize);
        return;
    }
    if (keyPressed(plat::kKeyF1)) toggleLinkMode();
    if (keyPressed(plat::kKeyEnter)) {
        startTestPlay(true);
        return;
    }
    if (transformInput()) return;
    // Escape is read before the right button so that both act on the same
    // rules; a right click not taken here adjusts the object under it.
    const bool escape = keyPressed(plat::kKeyEscape);
    const bool right = g.shell.rightButtonDown && !e.clickLatch && (openPaletteIndex() >= 0 || e.linkMode);
    if (right) e.clickLatch = 1;
    if (closeOrLeave(escape, right)) return;
    const int mx = mouseX(), my = mouseY();
    if (overBar(my)) {
        if (leftClicked()) topBarClick(mx);
        return;
    }
    pointingInput();
}

void undoInput() {
    const EditorState& e = g.editor;
    if (!keyDown(plat::kKeyCtrl) || e.holdingObject || e.strokeButton || editInProgress()) return;
    if (e.editorMode == kEditorLinking) return;
    const bool redo = keyPressed(plat::kKeyY) || (keyDown(plat::kKeyShift) && keyPressed(plat::kKeyZ));
    if (redo) {
        if (!redoEdit()) errorSound();
        return;
    }
    if (keyPressed(plat::kKeyZ) && !undoEdit()) errorSound();
}

void openLevelFrame() {
    EditorState& e = g.editor;
    undoInput();
    switch (e.editorMode) {
        case kEditorHolding:
            holdingInput();
            break;
        case kEditorLinking:
            linkingInput();
            break;
        default:
            pointingFrame();
            break;
    }
    strokeInput();
}

// A locked level: test play, properties, unlock, leave; nothing is saved.
void lockedLevelFrame() {
    EditorState& e = g.editor;
    const int mx = mouseX(), my = mouseY();
    if (keyPressed(plat::kKeyEscape) || rightClicked()) {
        leaveToList();
        return;
    }
    if (keyPressed(plat::kKeyEnter)) {
        startTestPlay(false);
        return;
    }
    if (!leftClicked()) return;
    if (overBar(my) && inside(kTestPlayButton, mx)) {
        startTestPlay(false);
    } else if (overBar(my) && inside(kLockedPropertiesButton, mx)) {
        openProperties(false);
    } else if (mx >= kLockPictureLeft && mx < kFieldWidth && my >= kLockPictureTop && my <= kFieldHeight) {
        const bool solved = g.records.levelSolvedPlayable[editedLevel()] != 0;
        openLevelDialog(solved ? kDialogUnlockSolved : kDialogUnlock);
    }
    (void)e;
}

}  // namespace

// ---- Shared by the editor screen's files ----

bool keyDown(int key) { return plat::isKeyDown(key); }

bool keyPressed(int key) {
    EditorState& e = g.editor;
    if (e.keyLatch || !plat::isKeyDown(key)) return false;
    e.keyLatch = 1;
    return true;
}

static bool buttonClicked(uint8_t down) {
    EditorState& e = g.editor;
    if (e.clickLatch || !down) return false;
    e.clickLatch = 1;
    return true;
}

bool leftClicked() { return buttonClicked(g.shell.leftButtonDown); }
bool rightClicked() { return buttonClicked(g.shell.rightButtonDown); }

EditKeys heldModifiers() {
    EditKeys k;
    k.shift = plat::isKeyDown(plat::kKeyShift);
    k.ctrl = plat::isKeyDown(plat::kKeyCtrl);
    k.alt = plat::isKeyDown(plat::kKeyAlt);
    return k;
}

int mouseX() { return g.shell.canvasMouseX; }
int mouseY() { return g.shell.canvasMouseY; }

int cellColumnAt(int x) {
    const int c = x < 0 ? 0 : x / kCellSize;
    return c >= kGridWidth ? kGridWidth - 1 : c;
}

int cellRowAt(int y) {
    const int r = y < 0 ? 0 : y / kCellSize;
    return r >= kGridHeight ? kGridHeight - 1 : r;
}

void errorSound() { screenSound(kSoundEditorRefused, soundLevel()); }
void pickUpSound() { screenSound(kSoundObjectPicked, soundLevel()); }
void clickSound() { screenSound(kSoundClick, soundLevel()); }

int editedLevel() { return static_cast<int>(g.editor.editedLevel % kLevelCount); }

bool ladderLayerSet() { return g.tables.ladderLayer[editedLevel()] != 0; }

bool saveEditedLevel() {
    if (saveLevel(editedLevel())) return true;
    errorSound();
    return false;
}

void closePalettes() {
    for (uint8_t& open : g.editor.paletteOpen) open = 0;
}

void dropItem() {
    EditorState& e = g.editor;
    e.editorMode = kEditorPointing;
    e.holdingObject = 0;
    e.currentItem = EditorItem{};
    e.rectangleMode = 0;
}

void holdItem(const EditorItem& item, int width, int height) {
    EditorState& e = g.editor;
    e.currentItem = item;
    e.heldWidth = width;
    e.heldHeight = height;
    e.editorMode = kEditorHolding;
}

EditorItem itemOfEntry(const PaletteEntry& entry) {
    return EditorItem{entry.pictureX, entry.pictureY, entry.pictureX + entry.width, entry.pictureY + entry.height,
                      entry.kind, entry.variant};
}

void beginAction() {
    if (!editInProgress()) beginEdit();
}

void endAction() {
    if (editInProgress()) endEdit();
}

bool isResizableKind(int kind) {
    return kind == kKindSlidingPlatform || kind == kKindConveyorBelt || kind == kKindTallDecorationA ||
           kind == kKindTallDecorationB || kind == kKindResizableDecoration;
}

bool overOpenPalette(int mx, int my) {
    const int p = openPaletteIndex();
    if (p < 0) return false;
    const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
    return mx >= panel.originX && mx <= panel.originX + panel.panel.w && my >= panel.originY &&
           my <= panel.originY + panel.panel.h;
}

bool paletteEntryAt(int mx, int my, int* palette, int* entry) {
    const int p = openPaletteIndex();
    if (p < 0) return false;
    const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
    for (int i = 0; i < kPalettes[p].count; ++i) {
        const PaletteEntry& en = kPalettes[p].entries[i];
        const int left = panel.originX + en.x, top = panel.originY + en.y;
        if (mx >= left && mx <= left + en.width && my >= top && my <= top + en.height) {
            *palette = p;
            *entry = i;
            return true;
        }
    }
    return false;
}

}  // namespace editor

void editorScreen() {
    using namespace editor;
    EditorState& e = g.editor;
    if (g.shell.screenEntered) enterEditor();
    releaseLatches();
    e.hideOtherLinks = keyDown(plat::kKeyH) ? 1 : 0;
    drawEditorLevel(mouseX(), mouseY(), e.hideOtherLinks != 0);
    const bool dialogWasOpen = e.dialogOpen != 0;
    if (!dialogWasOpen) {
        if (levelLocked()) lockedLevelFrame();
        else openLevelFrame();
    }
    if (g.shell.screenState != kScreenEditor) return;
    drawEditorOverlay(mouseX(), mouseY());
    runLevelDialog();
    // Lock, unlock and erase change the level outside the undo history.
    if (dialogWasOpen && !e.dialogOpen) {
        clearEditHistory();
        resetModes();
    }
}
