// The editor level list (screen state 4): the 100 levels of the active
// project as the overview mosaic of 192 x 108 miniatures. A click opens a
// level in the editor; dragging one level onto another exchanges them, or
// copies the dragged one with the left Shift key held. Locked levels carry
// a lock mark, open at once and refuse to be dragged or overwritten.
// Not here: what a copy or exchange does to the files (level_transfer.cpp).
#include <cstdio>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/stats.h"
#include "game/editor/editor.h"
#include "game/editor/level_transfer.h"
#include "game/level/level_files.h"
#include "game/names/sound_ids.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/state.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

constexpr int kMiniatureWidth = 192, kMiniatureHeight = 108;
constexpr int kMosaicColumns = 10;
constexpr int kLockMarkX = 81, kLockMarkY = 39;
constexpr uint32_t kLockMarkAlpha = 200, kDraggedLockMarkAlpha = 128;
constexpr uint32_t kLabelColour = 0xFFC8C850u;
constexpr uint32_t kPointerColour = 0xFFFFFFFFu;
constexpr int kLabelGap = 20, kLabelLeftGap = 40, kLabelRightEdge = 1860;
constexpr int kDragLabelGap = 2;
constexpr int kLabelLineHeight = 20;
constexpr const char* kOutsideLabel = "X";
constexpr const char* kLockedTargetLabel[3] = {"PROHIBITED!", "TARGET LEVEL", "IS LOCKED!"};

bool levelLocked(int level) { return level >= 0 && level < kLevelCount && g.records.levelPlayable[level]; }

void endDrag() {
    EditorState& e = g.editor;
    e.dragActive = 0;
    e.dragColumn = e.dragRow = kNoDragPlace;
    e.dragLevel = kNoDragLevel;
}

void buildOverviewTexture() {
    std::vector<uint8_t> bmp;
    buildOverview(bmp);
    loadTextureFromMemory(g.editor.overview, bmp.data(), bmp.size());
    ++g.editor.overviewBuilds;
}

void enterList() {
    EditorState& e = g.editor;
    g.shell.screenEntered = 0;
    buildOverviewTexture();
    endDrag();
    e.editorRequest = 0;
    // The click or key that led here acts only once it was released.
    e.clickLatch = g.shell.leftButtonDown || g.shell.rightButtonDown ? 1 : 0;
    e.keyLatch = plat::isKeyDown(plat::kKeyEscape) ? 1 : 0;
}

void startDrag(int level) {
    EditorState& e = g.editor;
    e.dragActive = 1;
    e.dragColumn = static_cast<uint32_t>(level % kMosaicColumns);
    e.dragRow = static_cast<uint32_t>(level / kMosaicColumns);
    e.dragLevel = static_cast<uint32_t>(level);
}

// The dragged level let go over target: open it, refuse a locked target, or
// exchange or copy and show the mosaic again.
void dropOn(int target) {
    EditorState& e = g.editor;
    const int dragged = static_cast<int>(e.dragLevel);
    if (target < 0 || levelLocked(target)) {
        endDrag();
        return;
    }
    if (target == dragged) {
        openLevelInEditor(target);
        return;
    }
    const bool copy = plat::isKeyDown(plat::kKeyLeftShift);
    const bool ok = copy ? copyLevel(dragged, target) : swapLevels(dragged, target);
    if (!ok) screenSound(kSoundRefused, soundLevel());
    endDrag();
    g.shell.screenEntered = 1;
}

void handleMouse() {
    EditorState& e = g.editor;
    if (e.dragActive) {
        if (!g.shell.leftButtonDown) dropOn(e.levelUnderMouse);
        return;
    }
    if (e.levelUnderMouse < 0 || !g.shell.leftButtonDown || e.clickLatch) return;
    e.clickLatch = 1;
    if (levelLocked(e.levelUnderMouse))
        openLevelInEditor(e.levelUnderMouse);
    else
        startDrag(e.levelUnderMouse);
}

plat::Rect miniatureRect(int level) {
    const int x = level % kMosaicColumns * kMiniatureWidth, y = level / kMosaicColumns * kMiniatureHeight;
    return plat::Rect{x, y, x + kMiniatureWidth, y + kMiniatureHeight};
}

void drawLockMark(int level, int x, int y, uint32_t alpha) {
    const atlas::Rect m = g.records.levelSolvedPlayable[level] ? atlas::kLockMarkSolved : atlas::kLockMark;
    const plat::Rect r = {m.x, m.y, m.right(), m.bottom()};
    setDrawPosition(x + kLockMarkX, y + kLockMarkY);
    drawAtPosition(kMainSprite, g.gfx.anim, &r, argb(alpha, 0xFFFFFF));
}

void drawMosaic() {
    const EditorState& e = g.editor;
    for (int level = 0; level < kLevelCount; ++level) {
        if (e.dragActive && static_cast<uint32_t>(level) == e.dragLevel) continue;
        const plat::Rect r = miniatureRect(level);
        setDrawPosition(r.left, r.top);
        drawAtPosition(kMainSprite, e.overview, &r, 0xFFFFFFFFu);
        if (levelLocked(level)) drawLockMark(level, r.left, r.top, kLockMarkAlpha);
    }
}

void drawLabel(int x, int y) {
    std::string lines[3];
    const int n = levelListLabel(lines);
    for (int i = 0; i < n; ++i) {
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", lines[i].c_str());
        drawText(x, y + i * kLabelLineHeight, false, kLabelColour);
    }
}

void drawPointerAndLabel() {
    const EditorState& e = g.editor;
    const int mx = g.shell.canvasMouseX, my = g.shell.canvasMouseY;
    if (e.dragActive) {
        const int level = static_cast<int>(e.dragLevel);
        const plat::Rect r = miniatureRect(level);
        setDrawPosition(mx, my);
        drawAtPosition(kMainSprite, e.overview, &r, 0xFFFFFFFFu);
        if (levelLocked(level)) drawLockMark(level, mx, my, kDraggedLockMarkAlpha);
        drawLabel(levelListLabelX(mx, true), my);
        return;
    }
    drawPointer(kPointerColour);
    drawLabel(levelListLabelX(mx, false), my);
}

// Escape or a right click: back to the main menu, whose music starts again;
// the project is marked as changed.
bool listLeaveRequested() {
    EditorState& e = g.editor;
    const bool esc = plat::isKeyDown(plat::kKeyEscape);
    if (!((esc && !e.keyLatch) || (g.shell.rightButtonDown && !e.clickLatch))) return false;
    e.keyLatch = 1;
    e.clickLatch = 1;
    return true;
}

void leaveList() {
    endDrag();
    // The mosaic is built again on the next entry.
    plat::releaseTexture(g.editor.overview);
    g.play.startMusic = 1;
    switchScreen(kScreenMainMenu);
    if (!touchLastChange(g.project.activeProjectId)) screenSound(kSoundRefused, soundLevel());
}

}  // namespace

void releaseEditorLatches() {
    if (!g.shell.leftButtonDown && !g.shell.rightButtonDown) g.editor.clickLatch = 0;
    if (!plat::isKeyDown(plat::kKeyEscape)) g.editor.keyLatch = 0;
}

int levelAtPoint(int x, int y) {
    if (x < 0 || y < 0 || x >= kDesignWidth || y >= kDesignHeight) return -1;
    return x / kMiniatureWidth + kMosaicColumns * (y / kMiniatureHeight);
}

void openLevelInEditor(int level) {
    EditorState& e = g.editor;
    e.editedLevel = static_cast<uint32_t>(level);
    e.editorRequest = 1;
    e.clickLatch = 1;
    endDrag();
    switchScreen(kScreenEditor);
}

int levelListLabelX(int mouseX, bool dragging) {
    if (dragging) return mouseX + kDragLabelGap;
    // Near the right edge the number would leave the screen.
    return mouseX >= kLabelRightEdge ? mouseX - kLabelLeftGap : mouseX + kLabelGap;
}

int levelListLabel(std::string out[3]) {
    const EditorState& e = g.editor;
    const int target = e.levelUnderMouse;
    if (!e.dragActive) {
        if (target < 0) return 0;
        out[0] = formatText("%.3d", target + 1);
        return 1;
    }
    const int dragged = static_cast<int>(e.dragLevel);
    if (target < 0) {
        out[0] = std::string(kOutsideLabel);
    } else if (target == dragged) {
        out[0] = formatText("%.3d EDIT", dragged + 1);
    } else if (levelLocked(target)) {
        for (int i = 0; i < 3; ++i) out[i] = std::string(kLockedTargetLabel[i]);
        return 3;
    } else if (plat::isKeyDown(plat::kKeyLeftShift)) {
        out[0] = formatText("%.3d -> %.3d", dragged + 1, target + 1);
    } else {
        out[0] = formatText("%.3d <-> %.3d", dragged + 1, target + 1);
    }
    return 1;
}

void editorLevelListScreen() {
    EditorState& e = g.editor;
    if (g.shell.screenEntered) enterList();
    releaseEditorLatches();
    e.levelUnderMouse = levelAtPoint(g.shell.canvasMouseX, g.shell.canvasMouseY);
    handleMouse();
    if (g.shell.screenState != kScreenEditorLevelList) return;
    recreateFont4();
    drawMosaic();
    drawPointerAndLabel();
    if (listLeaveRequested()) leaveList();
}
