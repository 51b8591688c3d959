// The level editor holding an item (mode 2): the held item follows the
// mouse cell and stays inside the field; a press starts a paint stroke that
// lasts until the button is released (cells and new objects are painted on
// every frame of it, a picked-up object or a character is put down once);
// the wall tool fills (left) or clears (right) cells, with Shift as a
// rectangle; arrows resize resizable items; Delete deletes what is held;
// Escape or a right click puts a picked-up object back unchanged.
// Not here: the edits (editor_edits.h), the drawing of the held item and
// the rectangle preview (editor_draw.h).
#include <algorithm>
#include <cstdlib>

#include "game/editor/editor_screen_parts.h"
#include "game/level/level_files.h"
#include "game/level/level_model.h"
#include "game/services/graphics.h"
#include "game/state/state.h"
#include "platform/keys.h"

namespace editor {

namespace {

// The cell value each cell tool paints.
struct CellTool {
    int32_t kind;
    uint8_t value;
};
constexpr CellTool kCellTools[] = {
    {kPaintWall, kCellWall},         {kPaintCharacterBreakableWall, kCellCharacterBreakableWall},
    {kPaintBreakableWall, kCellBreakableWall}, {kPaintRope, kCellRope},
    {kPaintPassableTile, kCellPassableTile},   {kPaintLadder, kCellLadder},
    {kPaintStoneBreakableWall, kCellStoneBreakableWall},
};

uint8_t cellValueOfTool(int32_t kind) {
    for (const CellTool& t : kCellTools)
        if (t.kind == kind) return t.value;
    return kCellEmpty;
}

// The pointer may not carry an item past the field's right or bottom edge.
constexpr int kPointerSlackX = kFieldWidth + 29, kPointerSlackY = kFieldHeight + 29;

bool fixedLadderCell(int cx, int cy) {
    const uint8_t v = g.level.cellKind[cellIndex(cx, cy)];
    return ladderLayerSet() && (v == kCellRope || v == kCellLadder);
}

void refusedCell() {
    EditorState& e = g.editor;
    if (e.strokeRefused) return;
    e.strokeRefused = 1;
    errorSound();
}

// One cell painted; rope and ladder cells baked into a layer picture stay,
// and while they are baked the rope and ladder tools paint nothing.
void paintCell(int cx, int cy, uint8_t value) {
    if (!insideGrid(cx, cy)) return;
    if (fixedLadderCell(cx, cy) || (ladderLayerSet() && (value == kCellRope || value == kCellLadder))) {
        if (g.level.cellKind[cellIndex(cx, cy)] != value) refusedCell();
        return;
    }
    g.level.cellKind[cellIndex(cx, cy)] = value;
}

void fillRectangle(int ax, int ay, int bx, int by, uint8_t value) {
    for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x)
        for (int y = std::min(ay, by); y <= std::max(ay, by); ++y) paintCell(x, y, value);
}

// Every cell on the way from (ax, ay) to (bx, by), in steps of one cell,
// so that no cell is skipped however fast the mouse moved.
void paintLine(int ax, int ay, int bx, int by, uint8_t value) {
    const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    for (int i = 1; i <= steps; ++i) {
        // Rounded to the nearest cell of the straight line.
        const int x = ax + ((bx - ax) * 2 * i + (bx > ax ? steps : -steps)) / (2 * steps);
        const int y = ay + ((by - ay) * 2 * i + (by > ay ? steps : -steps)) / (2 * steps);
        paintCell(x, y, value);
    }
}

int firstFreeSlot() {
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind == kKindNone) return i;
    return 0;
}

// A new object of the held item at cell (cx, cy), when no object of its kind
// is in the way and a slot is free.
void placeNewObject(int cx, int cy) {
    EditorState& e = g.editor;
    const EditorItem& item = e.currentItem;
    const int slot = firstFreeSlot();
    if (!slot || !canPlaceObject(cx, cy, e.heldWidth, e.heldHeight, item.kind)) {
        e.clickLatch = 1;
        return;
    }
    ObjectRecord& r = g.level.objects[slot];
    makeDefaultObject(r, item.kind, item.variant, cx, cy, slot);
    // Stones of one material come with several pictures; the entry chosen
    // decides which.
    if (item.kind == kKindStone) {
        r.baseSrcX = r.srcLeft = item.left;
        r.baseSrcY = r.srcTop = item.top;
        r.srcRight = item.right;
        r.srcBottom = item.bottom;
    }
    // The held size is the entry's, unless the item was resized.
    r.width = e.heldWidth;
    r.height = e.heldHeight;
    if (item.kind == kKindConveyorBelt) r.srcRight = r.srcLeft + r.width;
}

// The picked-up object at cell (cx, cy), as it was but for its place (and
// its size, when resized); refused while an object of its kind is in the way.
bool putDownObject(int cx, int cy) {
    EditorState& e = g.editor;
    ObjectRecord r = e.heldObjectCopy;
    // The held size is the object's own, unless it was resized.
    const int w = e.heldWidth, h = e.heldHeight;
    if (!canPlaceObject(cx, cy, w, h, r.kind)) return false;
    r.x = cx * kCellSize;
    r.y = cy * kCellSize;
    r.cellX = r.startCellX = cx;
    r.cellY = r.startCellY = cy;
    r.width = w;
    r.height = h;
    if (r.kind == kKindConveyorBelt) r.srcRight = r.srcLeft + w;
    g.level.objects[e.heldObjectIndex] = r;
    e.holdingObject = 0;
    dropItem();
    return true;
}

void setCharacterStart(int character, int x, int y) {
    int32_t xy[kCharacterCount * 2];
    for (int c = 0; c < kCharacterCount; ++c) {
        xy[c * 2] = g.level.characters[c].x;
        xy[c * 2 + 1] = g.level.characters[c].y;
    }
    xy[character * 2] = x;
    xy[character * 2 + 1] = y;
    loadCharacterPositions(xy);
    // Character starts reach the disk at once.
    if (!saveCharacterStarts(editedLevel())) errorSound();
}

int presentCharacters() {
    int n = 0;
    for (const CharacterStart& c : g.level.characters) n += c.present ? 1 : 0;
    return n;
}

void placeCharacter(int cx, int cy) {
    const int character = g.editor.currentItem.kind - kKindCharacter1;
    setCharacterStart(character, cx * kCellSize, std::min(cy, kGridHeight - 2) * kCellSize);
    dropItem();
}

void startStroke(uint8_t button, int cx, int cy) {
    EditorState& e = g.editor;
    e.clickLatch = 1;
    e.strokeButton = button;
    e.strokeRefused = 0;
    beginAction();
    const int kind = e.currentItem.kind;
    if (kind == kPaintWall && keyDown(plat::kKeyShift)) {
        e.rectangleMode = button;
        e.rectangleCorner[0] = cx;
        e.rectangleCorner[1] = cy;
    }
    e.lockedRow = kind == kPaintRope ? cy * kCellSize : -1;
    e.lockedColumn = kind == kPaintLadder ? cx * kCellSize : -1;
}

// What the stroke does on one frame at cell (cx, cy).
void paint(int cx, int cy, bool firstFrame) {
    EditorState& e = g.editor;
    const int kind = e.currentItem.kind;
    if (e.rectangleMode) return;
    if (e.lockedRow >= 0) cy = e.lockedRow / kCellSize;
    if (e.lockedColumn >= 0) cx = e.lockedColumn / kCellSize;
    if (isCellPaletteKind(kind)) {
        const uint8_t value = e.strokeButton == 2 ? uint8_t{kCellEmpty} : cellValueOfTool(kind);
        if (firstFrame) paintCell(cx, cy, value);
        else paintLine(e.strokeCell[0], e.strokeCell[1], cx, cy, value);
        e.strokeCell[0] = cx;
        e.strokeCell[1] = cy;
    } else if (!isCharacterKind(kind) && !e.holdingObject) {
        placeNewObject(cx, cy);
    } else if (!firstFrame) {
        // A character or a picked-up object is put down once, on the press.
        return;
    } else if (isCharacterKind(kind)) {
        placeCharacter(cx, cy);
    } else {
        putDownObject(cx, cy);
    }
}

// Escape, a right click (the wall tool's `W`): a picked-up object goes back
// as it was, the item is dropped.
void cancelHolding() {
    EditorState& e = g.editor;
    if (e.holdingObject) g.level.objects[e.heldObjectIndex] = e.heldObjectCopy;
    e.holdingObject = 0;
    e.strokeButton = 0;
    e.lockedRow = e.lockedColumn = -1;
    dropItem();
    endAction();
}

void deleteHeld() {
    EditorState& e = g.editor;
    const int kind = e.currentItem.kind;
    if (e.holdingObject) {
        g.level.objects[e.heldObjectIndex] = e.heldObjectCopy;
        deleteObjectAndReferences(static_cast<int>(e.heldObjectIndex));
        e.holdingObject = 0;
        dropItem();
        endAction();
        return;
    }
    if (isCharacterKind(kind)) {
        if (presentCharacters() <= 1) {
            errorSound();
            return;
        }
        beginAction();
        setCharacterStart(kind - kKindCharacter1, kAbsentCoordinate, kAbsentCoordinate);
        endAction();
    }
    dropItem();
}

void resizeInput(int cx) {
    EditorState& e = g.editor;
    struct Arrow {
        int key, dx, dy;
    };
    constexpr Arrow kArrows[] = {
        {plat::kKeyLeft, -1, 0}, {plat::kKeyRight, 1, 0}, {plat::kKeyUp, 0, -1}, {plat::kKeyDown, 0, 1}};
    for (const Arrow& a : kArrows) {
        if (!keyPressed(a.key)) continue;
        // The item is drawn at the size it will place with.
        if (resizeItem(e.currentItem.kind, cx * kCellSize, &e.heldWidth, &e.heldHeight, a.dx, a.dy)) {
            e.currentItem.right = e.currentItem.left + e.heldWidth;
            e.currentItem.bottom = e.currentItem.top + e.heldHeight;
        }
        return;
    }
}

}  // namespace

void holdingInput() {
    EditorState& e = g.editor;
    int mx = mouseX(), my = mouseY();
    const int maxX = kPointerSlackX - e.heldWidth, maxY = kPointerSlackY - e.heldHeight;
    if (mx > maxX || my > maxY) {
        mx = std::min(mx, maxX);
        my = std::min(my, maxY);
        moveMouse(static_cast<float>(mx), static_cast<float>(my));
    }
    const int cx = cellColumnAt(mx), cy = cellRowAt(my);
    const bool wallTool = e.currentItem.kind == kPaintWall;
    if (keyPressed(plat::kKeyEscape)) {
        cancelHolding();
        return;
    }
    if (!e.strokeButton && !e.holdingObject && keyPressed(plat::kKeyW)) {
        if (wallTool) {
            cancelHolding();
        } else {
            holdItem(EditorItem{0, 0, kCellSize, kCellSize, kPaintWall, 0}, kCellSize, kCellSize);
        }
        return;
    }
    if (!e.strokeButton && keyPressed(plat::kKeyDelete)) {
        deleteHeld();
        return;
    }
    if (!e.strokeButton) resizeInput(cx);
    if (!e.strokeButton && g.shell.rightButtonDown && !e.clickLatch) {
        if (wallTool) {
            startStroke(2, cx, cy);
        } else {
            e.clickLatch = 1;
            cancelHolding();
            return;
        }
    } else if (!e.strokeButton && g.shell.leftButtonDown && !e.clickLatch) {
        startStroke(1, cx, cy);
    } else if (e.strokeButton) {
        paint(cx, cy, false);
        return;
    } else {
        return;
    }
    paint(cx, cy, true);
}

void strokeInput() {
    EditorState& e = g.editor;
    if (!e.strokeButton) return;
    const bool down = e.strokeButton == 1 ? g.shell.leftButtonDown : g.shell.rightButtonDown;
    if (down) return;
    if (e.rectangleMode) {
        const int cx = cellColumnAt(mouseX()), cy = cellRowAt(mouseY());
        fillRectangle(e.rectangleCorner[0], e.rectangleCorner[1], cx, cy,
                      e.rectangleMode == 1 ? cellValueOfTool(kPaintWall) : uint8_t{kCellEmpty});
        e.rectangleMode = 0;
    }
    e.strokeButton = 0;
    e.lockedRow = e.lockedColumn = -1;
    // A picked-up object still held keeps its step open until it is put down.
    if (!e.holdingObject) endAction();
}

}  // namespace editor
