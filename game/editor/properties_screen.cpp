// The level properties screen (screen state 10): entering (the pictures of
// the edited level loaded, all views on but the block outlines), the keys
// of its four modes, the mouse of each mode, the ladder dialogs that
// suspend its input, and leaving for the editor with the layers and the
// block grid saved, or with Shift held, dropped.
// Not here: the painting itself (properties_paint.cpp), drawing
// (properties_draw.cpp).
#include <algorithm>
#include <initializer_list>

#include "game/editor/editor.h"
#include "game/editor/properties.h"
#include "game/level/level_files.h"
#include "game/names/sound_ids.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/state.h"
#include "platform/keys.h"

namespace {

using namespace plat;

// Every key the screen acts on, so that each press acts once.
constexpr int kPolledKeys[] = {kKey0,       kKey1,       kKey2,       kKey3,       kKey4,       kKey5,
                               kKey6,       kKey7,       kKeyNumpad0, kKeyNumpad1, kKeyNumpad2, kKeyNumpad3,
                               kKeyNumpad4, kKeyNumpad5, kKeyNumpad6, kKeyNumpad7, kKeyTab,     kKeyB,
                               kKeyL,       kKeyG,       kKeyLeft,    kKeyRight};

PropertiesState& props() { return g.editor.properties; }
int editedLevel() { return static_cast<int>(g.editor.editedLevel % kLevelCount); }

// Keys that went down since the last frame.
struct Presses {
    bool down[kPropertiesKeySlots] = {};
    bool pressed(int key) const { return down[key] && !props().keyWasDown[key]; }
};

Presses readPresses() {
    Presses p;
    for (int k : kPolledKeys) p.down[k] = isKeyDown(k);
    return p;
}

void rememberKeys(const Presses& p) {
    for (int k : kPolledKeys) props().keyWasDown[k] = p.down[k] ? 1 : 0;
}

// The digit 0-7 pressed on the main row or the numeric keypad, or -1.
int digitPressed(const Presses& p) {
    for (int d = 0; d <= 7; ++d)
        if (p.pressed(kKey0 + d) || p.pressed(kKeyNumpad0 + d)) return d;
    return -1;
}

void loadStoneSheet() { loadTexture(props().stones, stoneSheetPath(props().stoneSet).c_str()); }
void loadPattern() { loadTexture(props().pattern, patternPath(props().patternSet).c_str()); }

void allViewsOn() {
    for (int v = 0; v < kViewCount; ++v) props().view[v] = v == kViewBlockOutlines ? 0 : 1;
}

void enterProperties() {
    PropertiesState& p = props();
    g.shell.screenEntered = 0;
    allViewsOn();
    p.mode = kPropertiesViewing;
    p.patternDrag = 0;
    p.stoneSet = 0;
    p.greySetOn = 0;
    p.rememberedStoneSet = 0;
    p.saveFailed = 0;
    g.editor.dialogOpen = 0;
    const int level = editedLevel();
    loadTexture(p.background, propertiesBackgroundPath(level).c_str());
    loadPattern();
    loadStoneSheet();
    loadTextureBlocks(level);
    loadLayerPictures(level);
    // The click or key that led here acts only once it was released.
    g.editor.clickLatch = g.shell.leftButtonDown || g.shell.rightButtonDown ? 1 : 0;
    g.editor.keyLatch = isKeyDown(kKeyEscape) ? 1 : 0;
    rememberKeys(readPresses());
}

// The cell under the pointer, false outside the field.
bool cellUnderMouse(int& cx, int& cy) {
    const int x = g.shell.canvasMouseX, y = g.shell.canvasMouseY;
    if (x < 0 || y < 0 || x >= kFieldWidth || y >= kFieldHeight) return false;
    cx = x / kCellSize;
    cy = y / kCellSize;
    return true;
}

bool escapePressed() {
    if (!isKeyDown(kKeyEscape) || g.editor.keyLatch) return false;
    g.editor.keyLatch = 1;
    return true;
}

bool rightClicked() {
    if (!g.shell.rightButtonDown || g.editor.clickLatch) return false;
    g.editor.clickLatch = 1;
    return true;
}

bool leftClicked() {
    if (!g.shell.leftButtonDown || g.editor.clickLatch) return false;
    g.editor.clickLatch = 1;
    return true;
}

void toMode(uint8_t mode) {
    props().mode = mode;
    props().patternDrag = 0;
    props().heldStampCell = -1;
}

void openLadderDialog() {
    props().patternDrag = 0;
    openLevelDialog(g.tables.ladderLayer[editedLevel()] == 0 ? kDialogDrawLadders : kDialogEraseLadders);
}

void releasePictures() {
    PropertiesState& p = props();
    for (plat::Texture* t : {&p.stones, &p.pattern, &p.background, &g.editor.layerPicture[0], &g.editor.layerPicture[1]})
        plat::releaseTexture(*t);
}

// Back to the editor. Unless Shift is held the layers and the block grid
// are stored first; a write that fails keeps the screen, the work in it
// and the old files, with the error sound. With Shift the changes are
// dropped: the grid is read again and the pictures are let go.
void leaveProperties() {
    const int level = editedLevel();
    if (isKeyDown(kKeyShift)) {
        loadTextureBlocks(level);
    } else if (!savePropertiesPictures(level)) {
        props().saveFailed = 1;
        screenSound(kSoundRefused, soundLevel());
        return;
    }
    releasePictures();
    recreateFont4();
    switchScreen(kScreenEditor);
}

void toggleView(int digit, bool patternMode) {
    PropertiesState& p = props();
    if (digit == 0) {
        allViewsOn();
    } else if (digit == 7 && patternMode) {
        for (int v = 0; v < kViewCount; ++v) p.view[v] = v == kViewLayer1 || v == kViewBlockOutlines ? 1 : 0;
    } else if (digit >= 1 && digit <= kViewCount) {
        // Pattern painting needs to see layer 1.
        if (patternMode && digit - 1 == kViewLayer1) return;
        p.view[digit - 1] ^= 1;
    }
}

void viewingInput(const Presses& keys) {
    PropertiesState& p = props();
    const int digit = digitPressed(keys);
    if (digit >= 0 && digit <= kViewCount) toggleView(digit, false);
    if (keys.pressed(kKeyTab)) {
        toMode(kPropertiesChoosing);
        return;
    }
    if (keys.pressed(kKeyB)) {
        p.view[kViewLayer1] = 1;
        toMode(kPropertiesPattern);
        return;
    }
    if (keys.pressed(kKeyL)) {
        openLadderDialog();
        return;
    }
    if (escapePressed() || rightClicked()) {
        leaveProperties();
        return;
    }
    int cx = 0, cy = 0;
    if (g.shell.leftButtonDown && !g.editor.clickLatch && cellUnderMouse(cx, cy)) removeBlockAt(cx, cy);
}

void changeStoneSet(int step) {
    PropertiesState& p = props();
    if (p.greySetOn) {
        // The arrows first leave the grey set for the set it stood in for.
        p.greySetOn = 0;
        p.stoneSet = p.rememberedStoneSet;
    } else {
        p.stoneSet = (p.stoneSet + step + kStoneSetCount) % kStoneSetCount;
    }
    loadStoneSheet();
}

void toggleGreySet() {
    PropertiesState& p = props();
    if (p.greySetOn) {
        p.greySetOn = 0;
        p.stoneSet = p.rememberedStoneSet;
    } else {
        p.greySetOn = 1;
        p.rememberedStoneSet = p.stoneSet;
        p.stoneSet = kGreyStoneSet;
    }
    loadStoneSheet();
}

void choosingInput(const Presses& keys) {
    PropertiesState& p = props();
    if (keys.pressed(kKeyLeft)) changeStoneSet(-1);
    if (keys.pressed(kKeyRight)) changeStoneSet(1);
    if (keys.pressed(kKeyG)) toggleGreySet();
    if (escapePressed() || keys.pressed(kKeyTab) || rightClicked()) {
        toMode(kPropertiesViewing);
        return;
    }
    if (!leftClicked()) return;
    const int i = stoneRectAt(g.shell.canvasMouseX, g.shell.canvasMouseY, p.stoneSet);
    if (i < 0) return;
    const atlas::Rect r = atlas::stoneSheetRect(i);
    p.stoneSelection[0] = r.x;
    p.stoneSelection[1] = r.y;
    p.stoneSelection[2] = r.right();
    p.stoneSelection[3] = r.bottom();
    toMode(kPropertiesStamping);
}

void stampingInput() {
    if (escapePressed() || rightClicked()) {
        toMode(kPropertiesViewing);
        return;
    }
    PropertiesState& p = props();
    int cx = 0, cy = 0;
    if (!g.shell.leftButtonDown || g.editor.clickLatch || !cellUnderMouse(cx, cy)) {
        p.heldStampCell = -1;
        return;
    }
    // A held button over the cell it just stamped would only paint the same
    // pixels again every frame.
    if (cellIndex(cx, cy) == p.heldStampCell) return;
    p.heldStampCell = stampBlock(cx, cy) ? cellIndex(cx, cy) : -1;
}

int clampedMouseX() { return std::clamp(static_cast<int>(g.shell.canvasMouseX), 0, kFieldWidth - 1); }
int clampedMouseY() { return std::clamp(static_cast<int>(g.shell.canvasMouseY), 0, kFieldHeight - 1); }

void patternMouse() {
    PropertiesState& p = props();
    if (!p.patternDrag) {
        const bool left = g.shell.leftButtonDown, right = g.shell.rightButtonDown;
        if (!(left || right) || g.editor.clickLatch) return;
        g.editor.clickLatch = 1;
        p.patternDrag = 1;
        p.patternButton = left ? 1 : 2;
        p.patternErase = right && !left ? 1 : (isKeyDown(kKeyAlt) ? 1 : 0);
        p.patternCorners[0] = p.patternCorners[2] = clampedMouseX();
        p.patternCorners[1] = p.patternCorners[3] = clampedMouseY();
        return;
    }
    p.patternCorners[2] = clampedMouseX();
    p.patternCorners[3] = clampedMouseY();
    const bool held = p.patternButton == 1 ? g.shell.leftButtonDown : g.shell.rightButtonDown;
    if (held) return;
    p.patternDrag = 0;
    paintPatternRectangle(p.patternCorners[0], p.patternCorners[1], p.patternCorners[2], p.patternCorners[3],
                          p.patternErase != 0);
}

void patternInput(const Presses& keys) {
    PropertiesState& p = props();
    const int digit = digitPressed(keys);
    if (digit >= 0) toggleView(digit, true);
    if (keys.pressed(kKeyB)) {
        toMode(kPropertiesViewing);
        return;
    }
    if (escapePressed()) {
        toMode(kPropertiesViewing);
        return;
    }
    if (keys.pressed(kKeyL)) {
        openLadderDialog();
        return;
    }
    if (!keys.down[kKeyB] && (keys.pressed(kKeyLeft) || keys.pressed(kKeyRight))) {
        const int step = keys.pressed(kKeyLeft) ? -1 : 1;
        p.patternSet = (p.patternSet + step + kPatternSetCount) % kPatternSetCount;
        loadPattern();
    }
    patternMouse();
}

}  // namespace

void levelPropertiesScreen() {
    if (g.shell.screenEntered) enterProperties();
    releaseEditorLatches();
    const Presses keys = readPresses();
    // The screen's own text is small; the dialogs and the editor make font 4
    // again at their height.
    setFont4Height(13);
    drawPropertiesScreen();
    if (g.editor.dialogOpen) {
        runLevelDialog();
    } else {
        switch (props().mode) {
            case kPropertiesChoosing: choosingInput(keys); break;
            case kPropertiesStamping: stampingInput(); break;
            case kPropertiesPattern: patternInput(keys); break;
            case kPropertiesViewing:
            default: viewingInput(keys); break;
        }
    }
    rememberKeys(keys);
}
