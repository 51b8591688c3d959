// Illustrations of the story book's episodes that show the game's own
// things (stones, ladders, machines), each painted inside the frame of a
// book picture (540 x 220, clipped to its inner area).
// Not here: the frame, the scenery pictures and the book page itself
// (pictures_screens.cpp).
#include <cmath>

#include "tools/assetgen/pictures.h"

namespace pics {

using namespace paint;

namespace {

const StoneLook kBookStone{col::stone, 0.25f, 14, 5, 4, 0};

// A ladder of two rails and rungs from (x, top) down to bottom.
void ladder(Canvas& c, float x, float top, float bottom) {
    line(c, x, top, x, bottom, 4, col::wood);
    line(c, x + 30, top, x + 30, bottom, 4, col::wood);
    for (float y = top + 10; y < bottom; y += 18) line(c, x, y, x + 30, y, 3, shade(col::wood, 1.3f));
}

// A rolled scroll lying on the floor at (x, y), its centre.
void scroll(Canvas& c, float x, float y) {
    roundRect(c, x - 16, y - 7, 32, 14, 6, col::parchment);
    circle(c, x - 16, y, 7, hex(0xC9A66B));
    circle(c, x + 16, y, 7, hex(0xC9A66B));
    line(c, x - 8, y - 2, x + 8, y - 2, 1.5f, hex(0x6B4A2A, 160));
    line(c, x - 8, y + 2, x + 6, y + 2, 1.5f, hex(0x6B4A2A, 160));
    radialGlow(c, x, y, 26, hex(0xFFD36B, 90));
}

}  // namespace

// The bat caves with the professor's machines: a lift cabin in its shaft,
// a belt carrying a stone, bats overhead.
void bookCaves(Canvas& c, Rng& rng) {
    const int W = c.width, H = c.height;
    const Rgba rock = hex(0x0B0B10);
    radialGlow(c, 300, 120, 170, hex(0xF2A93B, 70));
    // Stalactites along the roof, a rough floor below.
    for (int t = 0; t < 16; ++t) {
        const float x = 10 + t * 36.0f + rng.unit() * 12, w = 14 + rng.unit() * 16, h = 26 + rng.unit() * 46;
        polygon(c, {{x - w, 0}, {x + w, 0}, {x + 2, h}}, rock);
    }
    polygon(c, {{0, float(H)}, {0, 190}, {120, 182}, {260, 194}, {400, 184}, {float(W), 192}, {float(W), float(H)}}, rock);
    // A lift shaft with its cabin and a lit window.
    line(c, 96, 10, 96, 190, 3, hex(0x5A5048));
    line(c, 156, 10, 156, 190, 3, hex(0x5A5048));
    line(c, 126, 10, 126, 78, 2, hex(0x8A8070));
    roundRect(c, 100, 78, 52, 84, 5, hex(0x6B5A45));
    roundRect(c, 108, 92, 36, 40, 3, hex(0xF2C46B));
    fillRect(c, 100, 150, 52, 12, hex(0x3A3026));
    // A conveyor belt on two rollers, carrying a stone.
    roundRect(c, 250, 160, 220, 20, 10, hex(0x2A2A30));
    for (int r = 0; r < 6; ++r) circle(c, 262 + r * 39.0f, 170, 7, hex(0x8A8A92));
    StoneLook look{col::stone, 0.25f, 14, 5, 4, 0};
    stoneBlock(c, 330, 108, 52, 52, look, 600);
    line(c, 480, 170, 500, 170, 3, col::amber);
    polygon(c, {{500, 162}, {514, 170}, {500, 178}}, col::amber);
    // Bats over the scene.
    for (int b = 0; b < 7; ++b) {
        const float x = 190 + rng.unit() * 330, y = 30 + rng.unit() * 70, s = 6 + rng.unit() * 5;
        polygon(c, {{x - 2.6f * s, y - s}, {x - 1.2f * s, y + 0.2f * s}, {x, y - 0.4f * s}, {x + 1.2f * s, y + 0.2f * s},
                    {x + 2.6f * s, y - s}, {x + 1.4f * s, y + 0.9f * s}, {x, y + 0.5f * s}, {x - 1.4f * s, y + 0.9f * s}},
                hex(0x050508));
    }
}

// The first halls of the jungle wing: a stone floor, a ladder up to a
// shelf, a rope across the gap, a stone at the wall, the three explorers
// and a help scroll on the floor in front of them.
void bookHalls(Canvas& c, Rng& rng) {
    const int W = c.width;
    hangingLeaves(c, 0, 0, W, 34, 717);
    for (int bx = 0; bx < 14; ++bx) stoneBlock(c, bx * 40.0f, 184, 38, 38, kBookStone, uint32_t(700 + bx));
    // The shelf on the left with its ladder, the rope over to the right.
    for (int bx = 0; bx < 4; ++bx) stoneBlock(c, 10 + bx * 40.0f, 84, 38, 30, kBookStone, uint32_t(720 + bx));
    ladder(c, 130, 84, 184);
    for (int k = 0; k < 24; ++k) {
        const float x0 = 170 + k * 12.5f, x1 = x0 + 12.5f;
        const float sag0 = 10 * std::sin(3.1416f * k / 24), sag1 = 10 * std::sin(3.1416f * (k + 1) / 24);
        line(c, x0, 90 + sag0, x1, 90 + sag1, 3, hex(0xC9A66B));
    }
    for (int bx = 0; bx < 3; ++bx) stoneBlock(c, 470 + bx * 40.0f - 40, 84, 38, 30, kBookStone, uint32_t(730 + bx));
    // A stone ready to be pushed, and a round one in the middle of the hall.
    stoneBlock(c, 420, 124, 58, 58, kBookStone, 741);
    circleV(c, 330, 160, 23, col::stoneLight, col::stoneDark);
    ring(c, 330, 160, 23, 2, hex(0x2A2E32));
    // The explorers by the ladder, the scroll at their feet.
    const Canvas& anim = sheetCanvas(atlas::Sheet::Anim);
    for (int w = 0; w < 3; ++w) {
        const atlas::Rect r = atlas::kCharacterTiles[w];
        blitScaled(c, anim, r.x, r.y, r.w, r.h, 178 + w * 34.0f, 124, 30, 60);
    }
    scroll(c, 290, 176);
    // Fireflies over the hall.
    for (int k = 0; k < 9; ++k) radialGlow(c, 20 + rng.unit() * (W - 40), 30 + rng.unit() * 40, 6, hex(0xFFE08A, 150));
}

// The professor's sign: an arrow scratched into the cave wall, a lamp, and
// below it a cart with a stone on its rails in front of a closed gate.
void bookSign(Canvas& c, Rng& rng) {
    const int W = c.width, H = c.height;
    // Rough rock with cracks.
    for (int k = 0; k < 40; ++k) {
        const float x = rng.unit() * W, y = rng.unit() * 170;
        circle(c, x, y, 10 + rng.unit() * 22, hex(0x24212A, 120));
    }
    radialGlow(c, 90, 60, 120, hex(0xF2A93B, 90));
    line(c, 90, 20, 90, 44, 2, hex(0x8A8070));
    circleV(c, 90, 52, 10, col::gold, col::darkAmber);
    // The arrow, scratched in pale lines, pointing on into the caves.
    const Rgba scratch = hex(0xD8CCB0, 220);
    line(c, 160, 80, 380, 80, 5, scratch);
    line(c, 164, 88, 372, 88, 2, hex(0xD8CCB0, 120));
    polygon(c, {{380, 56}, {430, 84}, {380, 112}, {392, 84}}, scratch);
    for (int k = 0; k < 5; ++k) line(c, 180 + k * 40.0f, 104, 200 + k * 40.0f, 112, 2, hex(0xD8CCB0, 110));
    // Rails, a cart with a stone, and a gate at the right.
    polygon(c, {{0, float(H)}, {0, 196}, {float(W), 196}, {float(W), float(H)}}, hex(0x0B0B10));
    line(c, 20, 194, W - 90.0f, 194, 3, hex(0x8A8A92));
    roundRect(c, 150, 146, 110, 42, 6, hex(0x6B5A45));
    roundRectOutline(c, 150, 146, 110, 42, 6, 2, hex(0x3A3026));
    circle(c, 172, 190, 9, hex(0x2A2A30));
    circle(c, 238, 190, 9, hex(0x2A2A30));
    stoneBlock(c, 180, 108, 50, 46, kBookStone, 801);
    for (int bar = 0; bar < 5; ++bar) line(c, W - 70.0f + bar * 12, 110, W - 70.0f + bar * 12, 194, 4, hex(0x5A5048));
    line(c, W - 76.0f, 110, W - 14.0f, 110, 5, hex(0x5A5048));
}

}  // namespace pics
