// Drawing of the level editor screen. The level: the grid overlay, the cell
// tiles, the characters, the objects as play shows them (the one under the
// mouse pulsing), the parameter marks, the link lines and the lock of a
// locked level. Over it: the top bar in the player's language, the open
// palette, the held item at the mouse cell, the wall rectangle's preview
// and the pointer. Everything is read from g.level and g.editor; nothing is
// changed.
#include "game/editor/editor_draw.h"

#include <algorithm>
#include <cstdio>

#include "game/editor/editor_edits.h"
#include "game/level/level_model.h"
#include "game/play/objects/object_draw.h"
#include "game/services/atlas.h"
#include "game/services/graphics.h"
#include "game/state/state.h"

namespace {

constexpr uint32_t kGridAlpha = 64;
constexpr uint32_t kLinkColour = 0xC8FFFF00u;
constexpr uint32_t kFaintLinkAlpha = 50;
constexpr int kLockX = 1860, kLockY = 990;
constexpr int kPulseFrames = 60;
constexpr uint32_t kPulseLow = 96;

bool levelLocked() {
    const uint32_t level = g.editor.editedLevel;
    return level < 100 && g.records.levelPlayable[level] == 1;
}

void put(const plat::Texture& t, const atlas::Rect& r, int x, int y, uint32_t alpha = 255) {
    const plat::Rect src{r.x, r.y, r.right(), r.bottom()};
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, &src, alpha << 24 | 0xFFFFFFu);
}

// ---- The level ----

void drawGridOverlay() {
    if (!g.editor.gridOverlay || levelLocked()) return;
    setDrawPosition(0, 0);
    drawAtPosition(kMainSprite, g.gfx.grid, nullptr, kGridAlpha << 24 | 0xFFFFFFu);
}

void drawCellTiles() {
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < kGridHeight; ++y) {
            const uint8_t v = g.level.cellKind[cellIndex(x, y)];
            // A damaged grid may hold values without a tile; they stay empty.
            if (v == kCellEmpty || v >= kCellValueCount) continue;
            put(g.gfx.anim, atlas::kAnimCellTiles[v], x * kCellSize, y * kCellSize);
        }
}

bool holdingCharacter(int k) {
    return g.editor.editorMode == kEditorHolding && g.editor.currentItem.kind == kKindCharacter1 + k;
}

void drawCharacters() {
    for (int k = 0; k < kCharacterCount; ++k) {
        const CharacterStart& c = g.level.characters[k];
        if (c.x >= kAbsentCoordinate || c.y >= kAbsentCoordinate || holdingCharacter(k)) continue;
        put(g.gfx.anim, atlas::kCharacterTiles[k], c.x, c.y);
    }
}

// The object the pointer is over: in pointing mode the one a click would
// take (under the top bar none), while linking the one a click would link.
int objectUnderMouse(int mouseX, int mouseY) {
    const EditorState& e = g.editor;
    if (e.barVisible && mouseY <= kCellSize) return 0;
    if (e.editorMode == kEditorPointing) return objectAtPoint(mouseX, mouseY, e.linkMode != 0);
    if (e.editorMode == kEditorLinking && e.linkSource > 0 && e.linkSource < kObjectCount) {
        const int kind = g.level.objects[e.linkSource].kind;
        if (kind == kKindTeleport || kind == kKindBeamTeleport) return objectOfKindAtPoint(mouseX, mouseY, kind);
        if (kind == kKindCart) return objectOfKindAtPoint(mouseX, mouseY, kKindCartCounterpart);
        if (kind == kKindGate) return objectOfKindAtPoint(mouseX, mouseY, kKindPassage);
        if (kind == kKindPassage) return objectOfKindAtPoint(mouseX, mouseY, kKindCodeDrum);
        return linkTargetAtPoint(mouseX, mouseY, kind);
    }
    return 0;
}

void drawMarkText(const char* text, int x, int y) {
    for (const char* c = text; *c; ++c, x += atlas::kMarkGlyphWidth) {
        const int i = atlas::markGlyphIndex(*c);
        if (i >= 0) put(g.gfx.editorTexture, atlas::markGlyph(i), x, y);
    }
}

// The mark's text at the object's top-left corner, its on/off state at the
// top-right corner.
void drawMark(const ObjectRecord& o) {
    const ObjectMark m = objectMark(o);
    if (m.text[0]) drawMarkText(m.text, o.x + 1, o.y + 1);
    if (m.switchState >= 0) {
        const atlas::Rect& r = m.switchState ? atlas::kEditorSwitchOn : atlas::kEditorSwitchOff;
        put(g.gfx.editorTexture, r, o.x + std::max(o.width, r.w) - r.w - 1, o.y + 1);
    }
}

void drawObjects(int mouseX, int mouseY) {
    const int hovered = objectUnderMouse(mouseX, mouseY);
    const uint32_t pulse = pulseAlpha(g.shell.frameCount);
    for (int i = 1; i < kObjectCount; ++i) drawPlacedObject(g.level.objects[i], i == hovered ? pulse : 255);
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind != kKindNone) drawMark(g.level.objects[i]);
}

// ---- Links ----

// Whether an object's link bytes are links (a code drum keeps its code there).
bool holdsLinks(const ObjectRecord& o) { return o.kind != kKindNone && o.kind != kKindCodeDrum; }

void linkEnd(int x, int y, uint32_t alpha) {
    const atlas::Rect r = atlas::kLinkEndMark;
    put(g.gfx.editorTexture, r, x - r.w / 2, y - r.h / 2, alpha);
}

// Every link of one object: a line from the centre of its first cell to
// the centre of the target's first cell, with a square at both ends; faint
// ones at alpha 50.
void drawLinksOf(int index, bool faint) {
    const ObjectRecord& s = g.level.objects[index];
    if (!holdsLinks(s)) return;
    const uint32_t colour = faint ? kFaintLinkAlpha << 24 | (kLinkColour & 0xFFFFFFu) : kLinkColour;
    const uint32_t alpha = faint ? kFaintLinkAlpha : 255;
    const int sx = s.x + kCellSize / 2, sy = s.y + kCellSize / 2;
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        const int t = linkEntry(s, slot);
        if (t <= 0 || t == index || g.level.objects[t].kind == kKindNone) continue;
        const ObjectRecord& target = g.level.objects[t];
        const int tx = target.x + kCellSize / 2, ty = target.y + kCellSize / 2;
        drawLine(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(tx), static_cast<float>(ty), colour);
        linkEnd(sx, sy, alpha);
        linkEnd(tx, ty, alpha);
    }
}

void drawLinks(bool hideOtherLinks) {
    const EditorState& e = g.editor;
    if (e.editorMode == kEditorLinking) {
        for (int i = 1; i < kObjectCount; ++i)
            if (static_cast<uint32_t>(i) != e.linkSource && !hideOtherLinks) drawLinksOf(i, true);
        if (e.linkSource > 0 && e.linkSource < kObjectCount) drawLinksOf(static_cast<int>(e.linkSource), false);
        return;
    }
    if (!e.linkMode) return;
    for (int i = 1; i < kObjectCount; ++i) drawLinksOf(i, false);
}

// ---- Over the level ----

void drawTopBar() {
    atlas::BarPiece pieces[2];
    const int n = atlas::editorTopBarPieces(g.settings.language != 0, levelLocked(), pieces);
    for (int i = 0; i < n; ++i) put(g.gfx.editorTexture, pieces[i].src, pieces[i].screenX, 0);
}

void drawOpenPalette() {
    for (int p = 0; p < kEditorPalettes; ++p) {
        if (!g.editor.paletteOpen[p]) continue;
        const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
        put(g.gfx.editorTexture, panel.panel, panel.originX, panel.originY);
        return;   // at most one is open
    }
}

// The held item as the object it places: a picked-up object keeps its
// fields, a palette item is a new object of its kind; both at the cell, in
// the held size.
ObjectRecord heldObject(int cellX, int cellY) {
    const EditorItem& item = g.editor.currentItem;
    ObjectRecord o = g.editor.holdingObject ? g.editor.heldObjectCopy : ObjectRecord{};
    o.kind = item.kind;
    o.variant = item.variant;
    o.x = cellX * kCellSize;
    o.y = cellY * kCellSize;
    o.cellX = o.startCellX = cellX;
    o.cellY = o.startCellY = cellY;
    // The held size (an item resized with the arrows), else its picture's.
    o.width = g.editor.heldWidth > 0 ? g.editor.heldWidth : item.right - item.left;
    o.height = g.editor.heldHeight > 0 ? g.editor.heldHeight : item.bottom - item.top;
    o.srcLeft = item.left;
    o.srcTop = item.top;
    o.srcRight = item.right;
    o.srcBottom = item.bottom;
    if (!g.editor.holdingObject) o.pictureOffsetX = o.pictureOffsetY = 0;
    return o;
}

void drawHeldItem(int mouseX, int mouseY) {
    const EditorItem& item = g.editor.currentItem;
    if (g.editor.editorMode != kEditorHolding || item.kind == kKindNone) return;
    int cx = 0, cy = 0;
    heldItemCell(mouseX, mouseY, cx, cy);
    if (isCharacterKind(item.kind)) {
        put(g.gfx.anim, atlas::kCharacterTiles[item.kind - kKindCharacter1], cx * kCellSize, cy * kCellSize);
        return;
    }
    if (isCellPaletteKind(item.kind)) {
        const atlas::Rect r{item.left, item.top, item.right - item.left, item.bottom - item.top};
        put(g.gfx.anim, r, cx * kCellSize, cy * kCellSize);
        return;
    }
    drawPlacedObject(heldObject(cx, cy), 255);
}

// Marker tiles on every cell of the rectangle from its first corner to the
// mouse cell: cells to become walls, or cells to be cleared.
void drawRectanglePreview(int mouseX, int mouseY) {
    const EditorState& e = g.editor;
    if (e.rectangleMode == 0) return;
    int cx = 0, cy = 0;
    heldItemCell(mouseX, mouseY, cx, cy);
    const int x0 = std::clamp(std::min(cx, e.rectangleCorner[0]), 0, kGridWidth - 1);
    const int x1 = std::clamp(std::max(cx, e.rectangleCorner[0]), 0, kGridWidth - 1);
    const int y0 = std::clamp(std::min(cy, e.rectangleCorner[1]), 0, kGridHeight - 1);
    const int y1 = std::clamp(std::max(cy, e.rectangleCorner[1]), 0, kGridHeight - 1);
    const atlas::Rect& tile = e.rectangleMode == 1 ? atlas::kMarkerTile : atlas::kClearMarkerTile;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) put(g.gfx.editorTexture, tile, x * kCellSize, y * kCellSize);
}

void drawMousePointer(int mouseX, int mouseY) { put(g.gfx.interfaceAtlas, atlas::kPointer, mouseX, mouseY); }

// ---- Marks ----

void appendText(ObjectMark& m, const char* s) {
    const size_t used = std::char_traits<char>::length(m.text);
    std::snprintf(m.text + used, sizeof m.text - used, "%s", s);
}

void appendNumber(ObjectMark& m, long long v) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld", v);
    appendText(m, buffer);
}

}  // namespace

uint32_t pulseAlpha(uint32_t frame) {
    const uint32_t half = kPulseFrames / 2;
    const uint32_t phase = frame % kPulseFrames;
    const uint32_t rise = phase < half ? phase : kPulseFrames - phase;
    return 255 - (255 - kPulseLow) * rise / half;
}

void heldItemCell(int mouseX, int mouseY, int& cellX, int& cellY) {
    cellX = std::clamp(mouseX / kCellSize, 0, kGridWidth - 1);
    cellY = std::clamp(mouseY / kCellSize, 0, kGridHeight - 1);
}

ObjectMark objectMark(const ObjectRecord& o) {
    ObjectMark m{};
    m.switchState = -1;
    const int kind = o.kind;
    switch (kind) {
    case kKindLever:
        appendNumber(m, o.variant);   // plain, one use, two uses, timed
        break;
    case kKindPressurePlate:
        appendNumber(m, o.param[0]);   // the plate's type, offset 12
        break;
    case kKindSlidingPlatform:
        appendNumber(m, o.param[kParamRefA]);   // the marked section
        if (isShuttleMode(o.linkCount)) appendText(m, "P");
        if (o.linkCount == kTripThereAndBack) appendText(m, "B");
        break;
    case kKindLiftCabin:
        appendNumber(m, o.param[kParamState]);   // the way it goes first
        break;
    case kKindCodeDrum:
        for (int d = 0; d < kCodeDigits; ++d) {
            const char digit[2] = {static_cast<char>(o.links[kCodeUsedFirst + d] ? '0' + o.links[d] % 10 : '-'), 0};
            appendText(m, digit);
        }
        break;
    case kKindLogicGate:
    case kKindSoundTrigger:
        appendNumber(m, o.variant);
        break;
    case kKindResizableDecoration:
        appendNumber(m, o.param[kParamRefA]);   // the picture's part
        break;
    default:
        break;
    }
    if (o.reverse && (kind == kKindLever || kind == kKindPressurePlate || kind == kKindTimer)) appendText(m, "R");
    if (animationSpeedRange(kind, nullptr, nullptr)) appendNumber(m, o.anim[1]);
    if (hasFinePosition(kind) && (o.pictureOffsetX || o.pictureOffsetY)) {
        if (m.text[0]) appendText(m, " ");
        appendNumber(m, o.pictureOffsetX);
        appendText(m, ",");
        appendNumber(m, o.pictureOffsetY);
    }
    switch (kind) {
    case kKindGate:
    case kKindCodeDrum:
    case kKindBarrier:
    case kKindMagnet:
    case kKindOneWayBlock:
    case kKindAnimationSwitch:
        m.switchState = o.switched ? 1 : 0;
        break;
    case kKindConveyorBelt:
        m.switchState = o.param[0] ? 1 : 0;   // running from the start
        break;
    default:
        break;
    }
    return m;
}

void drawEditorLevel(int mouseX, int mouseY, bool hideOtherLinks) {
    drawGridOverlay();
    drawCellTiles();
    drawCharacters();
    drawObjects(mouseX, mouseY);
    drawLinks(hideOtherLinks);
    if (levelLocked()) put(g.gfx.editorTexture, atlas::kEditorLockPicture, kLockX, kLockY);
}

void drawEditorOverlay(int mouseX, int mouseY) {
    const bool locked = levelLocked();
    if (g.editor.barVisible) {
        drawTopBar();
        if (!locked) drawOpenPalette();
    }
    if (!locked) {
        drawHeldItem(mouseX, mouseY);
        drawRectanglePreview(mouseX, mouseY);
    }
    drawMousePointer(mouseX, mouseY);
}
