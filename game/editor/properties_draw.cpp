// Drawing of the level properties screen: the views in their order
// (background, layer 1, the cell tiles, characters and objects, layer 2,
// block outlines), the stone sheet in place of all of them while a
// rectangle is chosen, the chosen block under the pointer while stamping,
// the dragged pattern rectangle, the mode's hint line and the pointer.
// Drawing only: nothing here changes the level or the pictures.
#include <cstdio>

#include "game/editor/properties.h"
#include "game/level/level_model.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/graphics.h"
#include "game/state/state.h"

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFFu;
constexpr uint32_t kOutlineColour = 0xFF808080u;
constexpr uint32_t kDragColour = 0xFFFFFFFFu;
constexpr uint32_t kHoverColour = 0xFFFFFF80u;
constexpr uint32_t kStampPreview = 0xC0FFFFFFu;
constexpr uint32_t kHintColour = 0xFFC8C850u;
constexpr int kHintX = 10, kHintY = 1060;
constexpr int kPatternLabelX = 34, kPatternLabelY = 4;

const PropertiesState& props() { return g.editor.properties; }

// Turns an atlas rectangle, given by its origin and its right() and bottom() edges, into the left,
// top, right, bottom form that the platform drawing takes.
plat::Rect platRect(const atlas::Rect& r) { return {r.x, r.y, r.right(), r.bottom()}; }

void drawPicture(const plat::Texture& t, const plat::Rect* src, int x, int y, uint32_t colour = kOpaque) {
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, src, colour);
}

void drawTile(const atlas::Rect& tile, int x, int y) {
    const plat::Rect src = platRect(tile);
    drawPicture(g.gfx.anim, &src, x, y);
}

// Only the rope and ladder cells are left out when the edited level's ladder layer entry is
// nonzero. The level number is taken modulo kLevelCount so that the table index stays in range.
void drawCells() {
    // Ladders and ropes drawn into a layer are part of its picture.
    const bool laddersInLayer = g.tables.ladderLayer[g.editor.editedLevel % kLevelCount] != 0;
    for (int cx = 0; cx < kGridWidth; ++cx)
        for (int cy = 0; cy < kGridHeight; ++cy) {
            const uint8_t v = g.level.cellKind[cellIndex(cx, cy)];
            // Empty cells and any value of kCellValueCount or more are skipped, so kAnimCellTiles
            // is only indexed with a known cell kind.
            if (v == kCellEmpty || v >= kCellValueCount) continue;
            if (laddersInLayer && (v == kCellRope || v == kCellLadder)) continue;
            drawTile(atlas::kAnimCellTiles[v], cx * kCellSize, cy * kCellSize);
        }
}

// Rounds a pixel size up to whole cells, with at least one cell. A size of one cell plus one pixel
// gives 2, and a size of zero or less gives 1.
int cellsOf(int pixels) { return pixels <= 0 ? 1 : (pixels + kCellSize - 1) / kCellSize; }

void drawObject(const ObjectRecord& o) {
    if (o.kind == kKindSlidingPlatform) {
        // A platform's picture comes from the layers; here it is its cells.
        for (int i = 0; i < cellsOf(o.width); ++i)
            for (int j = 0; j < cellsOf(o.height); ++j) drawTile(atlas::kMarkerTile, o.x + i * kCellSize, o.y + j * kCellSize);
        return;
    }
    if (o.kind == kKindConveyorBelt) {
        // As placed: a negative variant runs left.
        const int n = cellsOf(o.width), direction = o.variant < 0 ? 1 : 0;
        for (int i = 0; i < n; ++i)
            drawTile(atlas::beltPiece(direction, i == 0 ? 0 : (i == n - 1 ? 2 : 1), 0), o.x + i * kCellSize, o.y);
        return;
    }
    // An object whose source rectangle is empty or inverted draws nothing.
    if (o.srcRight <= o.srcLeft || o.srcBottom <= o.srcTop) return;
    const plat::Rect src{o.srcLeft, o.srcTop, o.srcRight, o.srcBottom};
    setDrawPosition(static_cast<float>(o.x) + static_cast<float>(o.pictureOffsetX),
                    static_cast<float>(o.y) + static_cast<float>(o.pictureOffsetY));
    drawAtPosition(kMainSprite, kindSheetTexture(o.kind), &src, kOpaque);
}

void drawCharactersAndObjects() {
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterStart& s = g.level.characters[c];
        // A start with either coordinate at or beyond kAbsentCoordinate is treated as absent.
        if (s.x >= kAbsentCoordinate || s.y >= kAbsentCoordinate) continue;
        drawTile(atlas::kCharacterTiles[c], s.x, s.y);
    }
    // Starts at 1, so slot 0 is never drawn. Kind 0 marks an unused slot.
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind != 0) drawObject(g.level.objects[i]);
}

void drawBlockOutlines() {
    for (int anchor = 0; anchor < kGridCells; ++anchor) {
        // The pair at an anchor is the block's width and height in cells. Only anchors where both
        // are nonzero hold a block.
        const int w = g.level.textureBlocks[anchor][0], h = g.level.textureBlocks[anchor][1];
        if (w == 0 || h == 0) continue;
        // Anchors run column by column: anchor = column * kGridHeight + row. So anchor 2 *
        // kGridHeight + 3 is cell (2, 3). The outline's corners are inclusive, which is why one
        // pixel is taken off the far edges.
        const int x = anchor / kGridHeight * kCellSize, y = anchor % kGridHeight * kCellSize;
        drawRectangle(x, y, x + w * kCellSize - 1, y + h * kCellSize - 1, kOutlineColour, false);
    }
}

// Views are drawn back to front, so each later view covers the earlier ones where its pixels are
// opaque.
void drawViews() {
    const PropertiesState& p = props();
    if (p.view[kViewBackground]) drawPicture(p.background, nullptr, 0, 0);
    if (p.view[kViewLayer1]) drawPicture(g.editor.layerPicture[0], nullptr, 0, 0);
    if (p.view[kViewCells]) drawCells();
    if (p.view[kViewObjects]) drawCharactersAndObjects();
    if (p.view[kViewLayer2]) drawPicture(g.editor.layerPicture[1], nullptr, 0, 0);
    if (p.view[kViewBlockOutlines]) drawBlockOutlines();
}

// The stone sheet over the whole screen, the rectangle under the pointer
// framed.
void drawStoneSheet() {
    const PropertiesState& p = props();
    drawPicture(p.stones, nullptr, 0, 0);
    // This uses the same hit test as the click in choosing mode, so the framed rectangle is
    // exactly the one a click would select.
    const int i = stoneRectAt(g.shell.canvasMouseX, g.shell.canvasMouseY, p.stoneSet);
    if (i < 0) return;
    const atlas::Rect r = atlas::stoneSheetRect(i);
    drawRectangle(r.x, r.y, r.right() - 1, r.bottom() - 1, kHoverColour, false);
}

void drawStampPreview() {
    const PropertiesState& p = props();
    const int x = g.shell.canvasMouseX, y = g.shell.canvasMouseY;
    if (x < 0 || y < 0 || x >= kFieldWidth || y >= kFieldHeight) return;
    const plat::Rect src{p.stoneSelection[0], p.stoneSelection[1], p.stoneSelection[2], p.stoneSelection[3]};
    // Snaps the pointer down to its cell's top-left pixel. For example, x = 3 * kCellSize + 5
    // gives 3 * kCellSize.
    const int cx = x / kCellSize * kCellSize, cy = y / kCellSize * kCellSize;
    drawPicture(p.stones, &src, cx, cy, kStampPreview);
    // The frame takes the pixel size of the chosen source rectangle.
    drawRectangle(cx, cy, cx + src.right - src.left - 1, cy + src.bottom - src.top - 1, kDragColour, false);
}

void drawPatternDrag() {
    const PropertiesState& p = props();
    if (p.patternDrag)
        drawRectangle(p.patternCorners[0], p.patternCorners[1], p.patternCorners[2], p.patternCorners[3], kDragColour,
                      false);
    // The label shows the pattern set counted from one, so set 0 reads "1". It is drawn at an
    // offset from the pointer.
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%d", static_cast<int>(p.patternSet) + 1);
    drawText(g.shell.canvasMouseX + kPatternLabelX, g.shell.canvasMouseY + kPatternLabelY, false, kDragColour);
}

// One line at the bottom that names the mode's keys, in the player's language.
void drawHint() {
    // Rows follow the modes from viewing to pattern. The column is the language, with the English
    // text first.
    static const char* const kHints[4][2] = {
        {"1-6 views  0 all  Tab stones  B pattern  L ladders  Esc save and back  Shift+Esc drop changes",
         "1-6 pohledy  0 vše  Tab kameny  B vzor  L žebříky  Esc uložit a zpět  Shift+Esc zahodit změny"},
        {"Click a block  Left/Right set  G grey set  Tab/Esc back",
         "Klikněte na blok  Vlevo/Vpravo sada  G šedá sada  Tab/Esc zpět"},
        {"Drag to stamp  Esc/right click back", "Tažením razítkujte  Esc/pravé tlačítko zpět"},
        {"Drag to paint  Alt or right button erases  Left/Right pattern  7 layer 1 only  B/Esc back",
         "Tažením malujte  Alt nebo pravé tlačítko maže  Vlevo/Vpravo vzor  7 jen vrstva 1  B/Esc zpět"},
    };
    // A mode outside the viewing-to-pattern range falls back to the first row.
    const int mode = props().mode >= kPropertiesViewing && props().mode <= kPropertiesPattern ? props().mode - 1 : 0;
    // Any nonzero language setting selects the second column.
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", kHints[mode][g.settings.language ? 1 : 0]);
    drawText(kHintX, kHintY, false, kHintColour);
}

}  // namespace

void drawPropertiesScreen() {
    const PropertiesState& p = props();
    // While a rectangle is chosen, the stone sheet replaces every view and no hint line is drawn.
    if (p.mode == kPropertiesChoosing) {
        drawStoneSheet();
    } else {
        drawViews();
        if (p.mode == kPropertiesStamping) drawStampPreview();
        if (p.mode == kPropertiesPattern) drawPatternDrag();
    }
    if (p.mode != kPropertiesChoosing) drawHint();
    // The pointer is drawn last so that it stays above everything else.
    drawPointer(kOpaque);
}
