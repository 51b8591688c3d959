// Ropes and ladders laid into a layer picture or cleared from it.
#include "game/level/ladder_cells.h"

#include <cstddef>

#include "game/level/level_model.h"
#include "game/services/atlas.h"
#include "game/state/state.h"

// Lays source over layer with straight (non-premultiplied) alpha: the output alpha o is a + (1 -
// a) * layer alpha, and each colour is the alpha-weighted mix divided by o. E.g. source alpha 128
// over an opaque layer gives a of about 0.502, b of about 0.498, o of 1.0, and output alpha 255.
uint32_t blendStraightAlpha(uint32_t source, uint32_t layer) {
    const uint32_t sa = source >> 24;
    // A transparent source leaves the layer pixel unchanged, and an opaque source replaces it;
    // both skip the floating-point work.
    if (sa == 0) return layer;
    if (sa == 255) return source;
    const double a = sa / 255.0;
    const double b = (1.0 - a) * ((layer >> 24) / 255.0);
    const double o = a + b;
    if (o == 0.0) return 0;
    uint32_t out = static_cast<uint32_t>(o * 255.0 + 0.5) << 24;
    // Shifts 0, 8 and 16 cover the blue, green and red bytes; the alpha byte is set above.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double s = (source >> shift) & 0xFF, l = (layer >> shift) & 0xFF;
        const uint32_t c = static_cast<uint32_t>((s * a + l * b) / o + 0.5);
        // Rounding can push a channel past 255, so it is capped before it is packed.
        out |= (c > 255 ? 255u : c) << shift;
    }
    return out;
}

namespace {

bool isLadderCell(uint8_t kind) { return kind == kCellRope || kind == kCellLadder; }

// Calls paint(cell kind, layer x at the cell's left, layer row, row inside
// the cell) for every pixel row of every rope and ladder cell that lies
// inside the layer.
template <typename Paint>
void forEachLadderRow(int layerWidth, int layerHeight, Paint paint) {
    // Columns form the outer loop, so cells are visited column by column.
    for (int cx = 0; cx < kGridWidth; ++cx)
        for (int cy = 0; cy < kGridHeight; ++cy) {
            const uint8_t kind = g.level.cellKind[cellIndex(cx, cy)];
            if (!isLadderCell(kind)) continue;
            const int x = cx * kCellSize, y = cy * kCellSize;
            // A cell that does not lie wholly inside the layer is skipped, so every pixel row
            // passed to paint has kCellSize pixels inside the layer.
            if (x + kCellSize > layerWidth || y + kCellSize > layerHeight) continue;
            for (int dy = 0; dy < kCellSize; ++dy) paint(kind, x, y + dy, dy);
        }
}

}  // namespace

void drawLadderCells(uint32_t* layer, int layerPitch, int layerWidth, int layerHeight, const uint32_t* tiles,
                     int tilesPitch, int tilesWidth, int tilesHeight) {
    forEachLadderRow(layerWidth, layerHeight, [&](uint8_t kind, int x, int y, int dy) {
        const atlas::Rect t = atlas::kAnimCellTiles[kind];
        // A tile whose rectangle does not fit in the sheet is skipped, and that row of the layer
        // keeps its pixels.
        if (t.x + kCellSize > tilesWidth || t.y + kCellSize > tilesHeight) return;
        const uint32_t* in = tiles + static_cast<size_t>(t.y + dy) * tilesPitch + t.x;
        uint32_t* out = layer + static_cast<size_t>(y) * layerPitch + x;
        for (int dx = 0; dx < kCellSize; ++dx) out[dx] = blendStraightAlpha(in[dx], out[dx]);
    });
}

void eraseLadderCells(uint32_t* layer, int layerPitch, int layerWidth, int layerHeight) {
    // Sets alpha and colour to 0, leaving the cell fully transparent.
    forEachLadderRow(layerWidth, layerHeight, [&](uint8_t, int x, int y, int) {
        uint32_t* out = layer + static_cast<size_t>(y) * layerPitch + x;
        for (int dx = 0; dx < kCellSize; ++dx) out[dx] = 0;
    });
}
