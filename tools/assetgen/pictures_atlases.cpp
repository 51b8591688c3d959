// Atlases of play and editor: the tile texture `anim` (cell tiles, stones,
// game objects, editor marks, the loading notice), the decoration atlases
// s to s5 laid out from the editor's palette tables (each picture followed
// by its animation frames to the right), the characters' pose sheets, the
// interface atlas, the editor texture and the grid picture; and the night
// ("_g") set of every animation atlas.
// Not here: what a single object looks like (pictures_objects.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "game/names/object_kinds.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/pictures_objects.h"

namespace pics {

using namespace paint;
using atlas::Rect;
using atlas::Sheet;

namespace {

// Two pictures clash when they share more than a sliver: a few fixed
// pictures touch their neighbours by two pixels and paint nothing there.
bool overlaps(const Rect& a, const Rect& b) {
    // Overlaps of 2 px or less in either direction do not count. For example, a picture ending at
    // x 62 and another starting at x 60 overlap by w = 2, so they do not clash.
    constexpr int kSliver = 2;
    int w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    int h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > kSliver && h > kSliver;
}

// ---- Stones of `anim`: which variant owns which run of the stone grid ----
struct StoneRun {
    // Paints count consecutive grid cells of one row with one variant, starting at firstColumn.
    int variant, row, firstColumn, count;
};
// Most runs fill columns 0–14 of a row. A few short runs sit further along a shared row, such as a
// single cell at column 30 of row 12.
constexpr StoneRun kStoneRuns[] = {
    {kPlainStone, 0, 0, 15},    {kPlainStone, 1, 0, 15},    {kWoodenCrate, 2, 0, 15},  {kWoodenCrate, 3, 0, 15},
    {kMossyGranite, 4, 0, 15},  {kMossyGranite, 5, 0, 15},  {kMossyGranite, 6, 0, 15}, {kMossyGranite, 7, 0, 15},
    {kBoulder, 8, 0, 15},       {kPlainStone, 9, 0, 15},    {kPlainStone, 10, 0, 15},  {kWoodenCrate, 11, 0, 15},
    {kMagmaStone, 12, 0, 15},   {kMetalStone, 12, 30, 1},   {kIceStone, 13, 0, 15},    {kFloatingStone, 13, 20, 3},
    {kCrystalStone, 13, 18, 2}, {kSteelBall, 14, 0, 15},
};
// Sandstone breaks down a column; the crystal stone's first picture sits off the grid.
constexpr int kBrittleColumn = 15, kBrittleFirstRow = 8, kBrittleRows = 4;
constexpr Rect kCrystalFirst = {1, 976, 60, 60};

// Each cell gets its frame index k out of the run's count, so the variant's animation spreads
// across the run.
void paintAnimStones(Canvas& c) {
    for (const StoneRun& run : kStoneRuns)
        for (int k = 0; k < run.count; ++k)
            paintStone(c, run.variant, atlas::stoneCell(run.firstColumn + k, run.row), k, run.count);
    for (int k = 0; k < kBrittleRows; ++k)
        paintStone(c, 3, atlas::stoneCell(kBrittleColumn, kBrittleFirstRow + k), k, kBrittleRows);
    // Painted into the fixed rectangle kCrystalFirst rather than a grid cell.
    paintStone(c, 2, kCrystalFirst, 2, 3);
}

// The loading notice in one language: an hourglass, the word and a line
// under it.
void paintLoadingNotice(Canvas& c, bool czech) {
    const Rect r = atlas::loadingNotice(czech);
    // Clipping to the notice's rectangle keeps the shadowed text and outline out of neighbouring
    // atlas pictures; resetClip at the end restores the full canvas.
    setClip(c, r.x, r.y, r.w, r.h);
    roundRectV(c, r.x + 4, r.y + 4, r.w - 8, r.h - 8, 22, hex(0x1B5A60, 245), hex(0x0B2C33, 250));
    roundRectOutline(c, r.x + 4, r.y + 4, r.w - 8, r.h - 8, 22, 3, col::amber);
    // An hourglass at the left.
    float hx = r.x + 52.0f, hy = r.y + 45.0f;
    // Two triangles meeting at the centre form the hourglass; cream lines cap the top and bottom.
    polygon(c, {{hx - 16, hy - 26}, {hx + 16, hy - 26}, {hx, hy}}, col::gold);
    polygon(c, {{hx - 16, hy + 26}, {hx + 16, hy + 26}, {hx, hy}}, col::darkAmber);
    line(c, hx - 18, hy - 27, hx + 18, hy - 27, 3, col::cream);
    line(c, hx - 18, hy + 27, hx + 18, hy + 27, 3, col::cream);
    TextStyle s{Font::SerifBold, 38, col::amber, Align::Left, 2, 2, hex(0x000000, 200)};
    text(c, r.x + 96, r.y + 8, czech ? "Nahrávání…" : "Loading…", s);
    TextStyle under{Font::Sans, 22, col::mint, Align::Left, 1};
    text(c, r.x + 98, r.y + 54, czech ? "Připravuji level" : "Preparing the level", under);
    resetClip(c);
}

// The level selector sets the cells of a number's digits 50 pixels apart (40
// after a "1" in front), so each digit must fill most of its 60-pixel cell
// or the number falls apart ("2 0"). A digit is drawn on a scratch canvas
// and stretched onto a fixed box from the cell's left: 47 pixels wide, and
// a "1" 39, which closes up behind a tens digit and before a units digit.
struct InkBox {
    // An empty canvas yields x0 = width, y0 = height and x1 = y1 = 0, an inverted box.
    int x0, y0, x1, y1;   // x1, y1 exclusive
};
InkBox inkBox(const Canvas& c) {
    // Scans every pixel's alpha, so only inked pixels, shadow included, widen the box.
    InkBox b{c.width, c.height, 0, 0};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4 + 3]) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
            }
    return b;
}

void paintSelectorDigits(Canvas& c) {
    constexpr float kTop = 5, kHeight = 50;
    const TextStyle s{Font::SerifBold, 60, col::gold, Align::Centre, 3, 2.5f, hex(0x2A1400, 240)};
    for (int d = 0; d < 10; ++d) {
        // Each digit is drawn large on a 100 x 100 scratch canvas, then trimmed to its ink. Every
        // digit therefore fills the same 50 px height whatever its glyph shape.
        Canvas glyph = makeCanvas(100, 100);
        const char buf[2] = {char('0' + d), 0};
        text(glyph, 50, 10, buf, s);
        const InkBox ink = inkBox(glyph);
        // For example, "2" lands on x 8..55 of its cell and "1" on x 8..47.
        const float left = 8.0f, width = d == 1 ? 39.0f : 47.0f;
        const Rect r = atlas::digit(d);
        // Clipping to the digit's cell keeps a stretched outline from touching the next digit.
        setClip(c, r.x, r.y, r.w, r.h);
        blitScaled(c, glyph, ink.x0, ink.y0, ink.x1 - ink.x0, ink.y1 - ink.y0, r.x + left, r.y + kTop, width, kHeight);
    }
    resetClip(c);
}

void paintMarks(Canvas& c) {
    // Option marks: selected / other, then their hovered looks.
    for (int k = 0; k < 4; ++k) {
        Rect r = atlas::kOptionMarks[k];
        // k 0 and 2 draw the selected mark, k 1 and 3 the other. k 2 and 3 are the hovered looks
        // with a glow and a gold ring.
        bool selected = k % 2 == 0, hot = k >= 2;
        float cx = r.x + 15.0f, cy = r.y + 15.0f;
        if (hot) radialGlow(c, cx, cy, 15, hex(0xFFD36B, 120));
        circleV(c, cx, cy, 11, hex(0x0B2E35), hex(0x04161B));
        ring(c, cx, cy, 11, 2.5f, hot ? col::gold : col::amber);
        if (selected) circleV(c, cx, cy, 6, col::gold, col::darkAmber);
    }
    Rect m = atlas::kCheckMark;
    line(c, m.x + 6.0f, m.y + 18.0f, m.x + 14.0f, m.y + 28.0f, 6, col::gold);
    line(c, m.x + 14.0f, m.y + 28.0f, m.x + 30.0f, m.y + 6.0f, 6, col::gold);
    // k 0 is the amber lock; k 1 is the green solved lock.
    for (int k = 0; k < 2; ++k) {
        Rect lm = k ? atlas::kLockMarkSolved : atlas::kLockMark;
        Rgba body = k ? hex(0x7BD389) : col::amber;
        ring(c, lm.x + 15.0f, lm.y + 12.0f, 8, 3, col::stoneLight);
        roundRectV(c, lm.x + 5.0f, lm.y + 12.0f, 20, 16, 3, shade(body, 1.2f), shade(body, 0.7f));
        circle(c, lm.x + 15.0f, lm.y + 19.0f, 2.5f, col::ink);
    }
    Rect p = atlas::kPushCtrlIndicator;
    roundRectV(c, float(p.x), float(p.y), float(p.w), float(p.h), 4, col::gold, col::darkAmber);
    Rect sp = atlas::kSparkle;
    radialGlow(c, sp.x + 15.0f, sp.y + 15.0f, 15, hex(0xFFF1C4, 230));
    line(c, sp.x + 15.0f, sp.y + 2.0f, sp.x + 15.0f, sp.y + 28.0f, 2, hex(0xFFFFFF));
    line(c, sp.x + 2.0f, sp.y + 15.0f, sp.x + 28.0f, sp.y + 15.0f, 2, hex(0xFFFFFF));
    Rect sh = atlas::kShot;
    radialGlow(c, sh.x + 15.0f, sh.y + 15.0f, 12, hex(0xFF6A4A, 220));
    circle(c, sh.x + 15.0f, sh.y + 15.0f, 4, hex(0xFFF1C4));
}

// One bird seen from the side, wings at one of four beats (0 up .. 2 down).
// Songbirds are small and brown, parrots green with a red head, bats dark
// with pointed membranes.
void paintBird(Canvas& c, int type, int frame, const Rect& r) {
    setClip(c, r.x, r.y, r.w, r.h);
    const float cx = r.x + 16.0f, cy = r.y + 12.0f;
    // Wing lift per frame: frame 0 up, frame 2 down, and frames 1 and 3 share the middle position,
    // so the cycle goes up, middle, down, middle.
    static const float kWingLift[atlas::kBirdFrames] = {-9.0f, -3.0f, 6.0f, -3.0f};
    const float lift = kWingLift[frame];
    // Type 0 is brown, type 1 green with a red head and blue wings, and type 2 dark.
    const Rgba body = type == 0 ? hex(0x6B4A2E) : type == 1 ? hex(0x2F9E44) : hex(0x2A2530);
    const Rgba wing = type == 0 ? hex(0x4E3520) : type == 1 ? hex(0x1F6FB0) : hex(0x3E3446);
    if (type == 2) {
        // Bat: a body with two jagged wings.
        polygon(c, {{cx, cy}, {cx - 14.0f, cy + lift}, {cx - 10.0f, cy + lift * 0.5f + 3.0f}, {cx - 6.0f, cy + 3.0f}}, wing);
        polygon(c, {{cx, cy}, {cx + 14.0f, cy + lift}, {cx + 10.0f, cy + lift * 0.5f + 3.0f}, {cx + 6.0f, cy + 3.0f}}, wing);
        ellipse(c, cx, cy + 1.0f, 3.5f, 5.0f, body);
        circle(c, cx - 1.5f, cy - 1.0f, 0.8f, hex(0xFFD36B));
        circle(c, cx + 1.5f, cy - 1.0f, 0.8f, hex(0xFFD36B));
    } else {
        ellipse(c, cx, cy + 2.0f, 8.0f, 4.0f, body);
        circle(c, cx + 8.0f, cy, 3.5f, type == 1 ? hex(0xD8423A) : body);
        polygon(c, {{cx + 11.0f, cy - 1.0f}, {cx + 15.0f, cy + 1.0f}, {cx + 11.0f, cy + 2.0f}}, hex(0xF2A93B));
        polygon(c, {{cx - 8.0f, cy + 2.0f}, {cx - 14.0f, cy}, {cx - 14.0f, cy + 5.0f}}, wing);
        // The songbird's wing is a triangle whose tip moves with the lift.
        polygon(c, {{cx - 4.0f, cy + 1.0f}, {cx + 3.0f, cy + 1.0f}, {cx - 3.0f, cy + lift + 1.0f}}, wing);
        circle(c, cx + 9.0f, cy - 1.0f, 0.9f, col::ink);
    }
    resetClip(c);
}

Canvas buildAnim() {
    Canvas c = makeCanvas(atlas::kAtlasSize, atlas::kAtlasSize);
    // Later steps paint over earlier ones wherever their rectangles overlap.
    for (int v = kCellWall; v < kCellValueCount; ++v) paintCellTile(c, v, atlas::kAnimCellTiles[v]);
    for (int v : {kCellCharacterBreakableWall, kCellBreakableWall, kCellStoneBreakableWall})
        for (int k = 0; k < atlas::kCrumbleFrames; ++k) paintCrumble(c, v, atlas::crumbleFrame(v, k), k, atlas::kCrumbleFrames);
    paintAnimStones(c);
    for (int v = 0; v < 4; ++v)
        for (int side = 0; side < 2; ++side) paintObject(c, 24, v, atlas::leverPicture(v, side == 1), side);
    for (int v = 3; v <= 6; ++v)
        for (int value = 0; value < 4; ++value) paintObject(c, 25, v, atlas::platePicture(v, value), value);
    // Eight frames each for the two teleport kinds.
    for (int k = 0; k < 8; ++k) {
        paintObject(c, 28, 0, atlas::teleportPicture(false, k), k);
        paintObject(c, 29, 0, atlas::teleportPicture(true, k), k);
    }
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i) {
            const atlas::PaletteEntry& e = t.entries[i];
            // Palette entries already drawn above (cell kinds, stones, levers, plates, platforms,
            // teleports) or belonging to another sheet are skipped.
            if (atlas::sheetOfKind(e.kind) != Sheet::Anim || isCellPaletteKind(e.kind)) continue;
            if (e.kind == kKindStone || e.kind == kKindLever || e.kind == kKindPressurePlate ||
                e.kind == kKindSlidingPlatform || e.kind == kKindTeleport || e.kind == kKindBeamTeleport)
                continue;
            Rect r{e.picX, e.picY, e.w, e.h};
            // Characters in the palette show frame 0 of the idle row.
            if (isCharacterKind(e.kind))
                paintCharacter(c, e.kind - kKindCharacter1, atlas::kRowIdle, 0, 1, r);
            else
                paintObject(c, e.kind, e.variant, r, 0);
        }
    for (int type = 0; type < atlas::kBirdKinds; ++type)
        for (int f = 0; f < atlas::kBirdFrames; ++f) paintBird(c, type, f, atlas::birdFrame(type, f));
    paintMachineFrames(c);
    paintLoadingNotice(c, false);
    paintLoadingNotice(c, true);
    paintMarks(c);
    return c;
}

// ---- Decoration atlases ----
constexpr int kMaxDecorationFrames = 16;

Canvas buildDecorations(Sheet sheet) {
    Canvas c = makeCanvas(atlas::kAtlasSize, atlas::kAtlasSize);
    // taken starts with every entry's base picture (plus the menu strip bezel on S4). A frame run
    // therefore stops at another entry's picture even if that entry has not been painted yet.
    std::vector<Rect> taken;
    std::vector<const atlas::PaletteEntry*> entries;
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i)
            if (atlas::sheetOfKind(t.entries[i].kind) == sheet) entries.push_back(&t.entries[i]);
    for (const atlas::PaletteEntry* e : entries) taken.push_back(Rect{e->picX, e->picY, e->w, e->h});
    if (sheet == Sheet::S4) taken.push_back(atlas::kMenuStripOverlay);
    std::vector<Rect> painted;
    for (const atlas::PaletteEntry* e : entries) {
        Rect base{e->picX, e->picY, e->w, e->h};
        bool again = false;
        // Entries sharing a base position are painted once; the first one listed wins.
        for (const Rect& p : painted) again = again || (p.x == base.x && p.y == base.y);
        if (again) continue;
        painted.push_back(base);
        // Exits get a single picture with no frames.
        if (e->kind == kKindExit) {
            paintObject(c, e->kind, e->variant, base, 0);
            continue;
        }
        // Frames run to the right while they stay clear of every other picture.
        int limit = e->kind == kKindMenuStripDecoration ? atlas::kMenuStripFrames : kMaxDecorationFrames;
        int frames = 1;
        // The run grows to the right until it hits the atlas edge, any taken rectangle, or the
        // limit of 16 frames (the menu strip has its own limit).
        while (frames < limit) {
            Rect next{base.x + base.w * frames, base.y, base.w, base.h};
            if (next.right() > atlas::kAtlasSize) break;
            bool clash = false;
            for (const Rect& t : taken) clash = clash || overlaps(next, t);
            if (clash) break;
            ++frames;
        }
        // New frames are marked taken, so later entries cannot run into them.
        for (int k = 1; k < frames; ++k) taken.push_back(Rect{base.x + base.w * k, base.y, base.w, base.h});
        // Phases are k/frames and never reach 1. With 4 frames they are 0, 0.25, 0.5 and 0.75, so
        // the last frame leads back into the first.
        for (int k = 0; k < frames; ++k)
            paintDecoration(c, e->kind, Rect{base.x + base.w * k, base.y, base.w, base.h}, float(k) / float(frames));
    }
    if (sheet == Sheet::S4) {
        // The bezel laid over the main menu's small animation.
        Rect o = atlas::kMenuStripOverlay;
        setClip(c, o.x, o.y, o.w, o.h);
        ring(c, o.x + 30.0f, o.y + 30.0f, 29, 5, col::amber);
        ring(c, o.x + 30.0f, o.y + 30.0f, 24, 1.5f, hex(0xFFF1C4, 160));
        for (int k = 0; k < 4; ++k) {
            // Four gold studs at 45°, 135°, 225° and 315° on the bezel, 27 px from its centre.
            float a = k * 1.5708f + 0.785f;
            circle(c, o.x + 30 + std::cos(a) * 27, o.y + 30 + std::sin(a) * 27, 3, col::gold);
        }
        resetClip(c);
    }
    return c;
}

// One cache per Sheet, indexed by int(s) for values 0..5.
SharedCanvas gSheets[6];

// ---- Characters ----
Canvas buildCharacters(int who) {
    // A fixed 2048 x 1024 canvas. The two standing pictures are painted after the pose grid, into
    // their own rectangles.
    Canvas c = makeCanvas(2048, 1024);
    for (int row = 0; row < atlas::kCharacterRows; ++row)
        for (int k = 0; k < atlas::kCharacterFramesPerRow; ++k)
            paintCharacter(c, who, row, k, atlas::kCharacterFramesPerRow, atlas::characterFrame(row, k));
    paintCharacter(c, who, atlas::kRowIdle, 0, 1, atlas::kCharacterStanding);
    paintCharacter(c, who, atlas::kRowWalkLeft, 0, 1, atlas::kCharacterStandingLeft);
    return c;
}

// ---- Interface atlas ----
Canvas buildInterface() {
    // Sized from the table entry of level_counter.kzg.
    Canvas c = canvasFor("data\\graphic\\level_counter.kzg");
    pointerArrow(c, float(atlas::kPointer.x), float(atlas::kPointer.y));
    // Click burst: a ring that widens and fades.
    for (int f = 0; f < atlas::kClickBurstFrames; ++f) {
        Rect r = atlas::clickBurstFrame(f);
        setClip(c, r.x, r.y, r.w, r.h);
        // t runs from 1/N up to 1 and never starts at 0. Alpha falls from near 250 to 20; with 4
        // frames it is 192, 135, 77 and 20.
        float t = float(f + 1) / atlas::kClickBurstFrames;
        uint8_t a = uint8_t(230 * (1 - t) + 20);
        // A bright flash at the start that the ring grows out of.
        radialGlow(c, r.x + 30.0f, r.y + 30.0f, 30 * (1 - t * 0.5f), withAlpha(col::gold, uint8_t(220 * (1 - t))));
        // The ring widens from 6 + 22t and thins from 4 − 2t; eight spokes at 45° steps move
        // outward with it.
        ring(c, r.x + 30.0f, r.y + 30.0f, 6 + 22 * t, 4 - 2 * t, withAlpha(col::gold, a));
        for (int k = 0; k < 8; ++k) {
            float ang = k * 0.785f;
            float r0 = 4 + 20 * t, r1 = 8 + 24 * t;
            line(c, r.x + 30 + std::cos(ang) * r0, r.y + 30 + std::sin(ang) * r0, r.x + 30 + std::cos(ang) * r1,
                 r.y + 30 + std::sin(ang) * r1, 2.5f, withAlpha(col::cream, a));
        }
    }
    resetClip(c);
    paintSelectorDigits(c);
    // HUD panels.
    const Rect huds[4] = {atlas::kHudPanelNarrow, atlas::kHudPanelWide, atlas::kHudPanelNarrowTwo,
                          atlas::kHudPanelWideTwo};
    for (const Rect& h : huds) {
        setClip(c, h.x, h.y, h.w, h.h);
        // The panels sit 1 px inside their rectangles.
        roundRectV(c, h.x + 1.0f, h.y + 1.0f, h.w - 2.0f, h.h - 2.0f, 12, hex(0x0B2E35, 200), hex(0x04161B, 220));
        roundRectOutline(c, h.x + 1.0f, h.y + 1.0f, h.w - 2.0f, h.h - 2.0f, 12, 2, hex(0xF2A93B, 220));
    }
    resetClip(c);
    Rect d = atlas::kDialogPanel;
    setClip(c, d.x, d.y, d.w, d.h);
    roundRectV(c, float(d.x), float(d.y), float(d.w), float(d.h), 6, hex(0x0E3A42, 250), hex(0x04161B, 252));
    // Grain gives the dialog panel a textured surface.
    grain(c, d.x, d.y, d.w, d.h, 0.08f, 60, 77);
    resetClip(c);
    const Rect buttons[2] = {atlas::kDialogButton, atlas::kDialogButtonHot};
    for (int k = 0; k < 2; ++k) {
        setClip(c, buttons[k].x, buttons[k].y, buttons[k].w, buttons[k].h);
        // k 0 is the plain olive button; k 1 is the hot gold one.
        roundRectV(c, float(buttons[k].x), float(buttons[k].y), float(buttons[k].w), float(buttons[k].h), 6,
                   k ? col::gold : hex(0x96961E), k ? col::darkAmber : hex(0x5A5A10));
    }
    resetClip(c);
    return c;
}

// ---- Editor texture ----
struct BarButton {
    // Pixel range of the button along the bar; the body is drawn from left + 2 with width right −
    // left − 3.
    int left, right;
    const char* label[2];   // English, Czech
};
// Buttons leave a gap from 1310 to 1774. The hint text fills that gap starting at x 1320 and is
// fitted to end by x 1765.
constexpr BarButton kBarButtons[] = {
    {0, 129, {"▶ Test play", "▶ Zkusit"}},
    {130, 234, {"Links F1", "Vazby F1"}},
    {235, 344, {"Tiles F2", "Dlaždice F2"}},
    {345, 464, {"Stones F3", "Kameny F3"}},
    {465, 659, {"Objects F4", "Objekty F4"}},
    {660, 794, {"Traps F5", "Pasti F5"}},
    {795, 974, {"Decorations F6", "Dekorace F6"}},
    {975, 1149, {"Properties", "Vlastnosti"}},
    {1180, 1309, {"Lock level", "Zamknout"}},
    {1775, 1919, {"Erase level", "Smazat level"}}};
constexpr const char* kBarHint[2] = {"M bar · G grid · W wall · C copy · V mirror · Ctrl+Z undo",
                                     "M lišta · G mřížka · W zeď · C kopie · V zrcadlo · Ctrl+Z zpět"};

// The reduced bar of a locked level.
constexpr BarButton kLockedBarButtons[] = {{0, 129, {"▶ Test play", "▶ Zkusit"}},
                                           {130, 304, {"Properties", "Vlastnosti"}}};

void paintBarButtons(Canvas& c, const BarButton* buttons, int count, int lang) {
    // The gradient covers the whole canvas, so callers start from a blank bar of any width.
    gradientV(c, 0, 0, c.width, c.height, hex(0x1B5A60), hex(0x0B2C33));
    line(c, 0, 29, float(c.width), 29, 2, col::amber);
    for (int i = 0; i < count; ++i) {
        const BarButton& b = buttons[i];
        roundRectV(c, b.left + 2.0f, 3, float(b.right - b.left - 3), 23, 7, hex(0x2B7C7C), hex(0x124246));
        roundRectOutline(c, b.left + 2.0f, 3, float(b.right - b.left - 3), 23, 7, 1.5f, col::amber);
        TextStyle s{Font::SansBold, 15, col::cream, Align::Centre};
        // The label shrinks to fit the button width less 10 px.
        s.size = fitSize(b.label[lang], s, b.right - b.left - 10);
        text(c, (b.left + b.right) / 2.0f, 5, b.label[lang], s);
    }
}

// The whole top bar in one language on a 1920 x 30 canvas.
Canvas paintTopBar(int lang) {
    Canvas c = makeCanvas(atlas::kEditorTopBar.w, atlas::kEditorTopBar.h);
    paintBarButtons(c, kBarButtons, int(std::size(kBarButtons)), lang);
    TextStyle hint{Font::Sans, 14, col::mint, Align::Left};
    // The hint shrinks to fit the 445 px between x 1320 and the erase button.
    hint.size = fitSize(kBarHint[lang], hint, 1765 - 1320);
    text(c, 1320, 7, kBarHint[lang], hint);
    return c;
}

// The lock of a locked level, the wall rectangle's preview tiles, the on
// and off marks, the link ends and the glyphs of the parameter marks.
void paintEditorMarks(Canvas& c) {
    Rect e = atlas::kEditorLockPicture;
    setClip(c, e.x, e.y, e.w, e.h);
    ring(c, e.x + 30.0f, e.y + 34.0f, 18, 6, col::stoneLight);
    roundRectV(c, e.x + 6.0f, e.y + 36.0f, 48, 46, 8, col::gold, col::darkAmber);
    circle(c, e.x + 30.0f, e.y + 55.0f, 6, col::ink);
    line(c, e.x + 30.0f, e.y + 58.0f, e.x + 30.0f, e.y + 70.0f, 4, col::ink);
    resetClip(c);
    Rect t = atlas::kMarkerTile;
    roundRect(c, t.x + 1.0f, t.y + 1.0f, 28, 28, 3, hex(0xF2A93B, 110));
    roundRectOutline(c, t.x + 1.0f, t.y + 1.0f, 28, 28, 3, 2, col::gold);
    Rect k = atlas::kClearMarkerTile;
    roundRect(c, k.x + 1.0f, k.y + 1.0f, 28, 28, 3, hex(0xD8423A, 90));
    roundRectOutline(c, k.x + 1.0f, k.y + 1.0f, 28, 28, 3, 2, col::red);
    line(c, k.x + 7.0f, k.y + 7.0f, k.x + 23.0f, k.y + 23.0f, 2.5f, col::red);
    line(c, k.x + 23.0f, k.y + 7.0f, k.x + 7.0f, k.y + 23.0f, 2.5f, col::red);
    Rect on = atlas::kEditorSwitchOn, off = atlas::kEditorSwitchOff;
    circleV(c, on.x + 8.0f, on.y + 8.0f, 7, hex(0x9BF08A), hex(0x2F9E44));
    ring(c, on.x + 8.0f, on.y + 8.0f, 7, 1.5f, col::ink);
    circle(c, off.x + 8.0f, off.y + 8.0f, 7, hex(0x3A1010, 220));
    ring(c, off.x + 8.0f, off.y + 8.0f, 6, 2, col::red);
    Rect l = atlas::kLinkEndMark;
    fillRect(c, l.x, l.y, l.w, l.h, hex(0xFFFF00, 200));
    // Glyphs: light characters on a dark plate, so that they read over any picture.
    for (int i = 0; i < atlas::kMarkGlyphCount; ++i) {
        Rect g = atlas::markGlyph(i);
        setClip(c, g.x, g.y, g.w, g.h);
        fillRect(c, g.x, g.y, g.w, g.h, hex(0x061A1F, 210));
        const char glyph[2] = {atlas::kMarkGlyphs[i], 0};
        TextStyle s{Font::SansBold, 14, hex(0xFFF1C4), Align::Centre};
        text(c, g.x + g.w / 2.0f, g.y, glyph, s);
    }
    resetClip(c);
}

void paintPanelEntries(Canvas& c, int palette) {
    const atlas::PalettePanel& pp = atlas::kPalettePanels[palette];
    const atlas::PaletteTable& t = atlas::kPalettes[palette];
    for (int i = 0; i < t.count; ++i) {
        const atlas::PaletteEntry& e = t.entries[i];
        int dx = pp.panel.x + e.x, dy = pp.panel.y + e.y;
        // A translucent shadow extends 3 px beyond every entry.
        roundRect(c, dx - 3.0f, dy - 3.0f, e.w + 6.0f, e.h + 6.0f, 4, hex(0x000000, 90));
        if (e.kind == kKindSlidingPlatform) {
            // Sliding platforms are cut from the level picture; the palette shows a track.
            roundRectV(c, float(dx), float(dy), float(e.w), float(e.h), 4, col::stoneLight, col::stoneDark);
            bool vertical = isVerticalPlatform(e.variant);
            float cx = dx + e.w / 2.0f, cy = dy + e.h / 2.0f;
            // The arrow points up for kPlatformUp (tip at cy − 10) and down otherwise. For
            // horizontal platforms it points left for kPlatformLeft and right otherwise.
            if (vertical)
                polygon(c, {{cx - 7, cy + (e.variant == kPlatformUp ? 8.0f : -8.0f)},
                            {cx + 7, cy + (e.variant == kPlatformUp ? 8.0f : -8.0f)},
                            {cx, cy + (e.variant == kPlatformUp ? -10.0f : 10.0f)}},
                        col::amber);
            else
                polygon(c, {{cx + (e.variant == kPlatformLeft ? 8.0f : -8.0f), cy - 7},
                            {cx + (e.variant == kPlatformLeft ? 8.0f : -8.0f), cy + 7},
                            {cx + (e.variant == kPlatformLeft ? -10.0f : 10.0f), cy}},
                        col::amber);
            continue;
        }
        // May paint the sheet on the spot through sharedCanvas, or wait for another worker already
        // painting it.
        const Canvas& src = sheetCanvas(atlas::sheetOfKind(e.kind));
        Canvas piece = makeCanvas(e.w, e.h);
        // The entry's picture is copied out of its sheet at picX, picY and blitted into the panel
        // at the entry's panel position.
        copyRect(piece, 0, 0, src, e.picX, e.picY, e.w, e.h);
        blit(c, piece, dx, dy);
    }
}

Canvas buildEditorTexture() {
    Canvas c = canvasFor("data\\graphic\\editor_textures.kzg");
    const Canvas english = paintTopBar(0), czech = paintTopBar(1);
    const Rect bar = atlas::kEditorTopBar;
    // The English bar is copied whole.
    copyRect(c, bar.x, bar.y, english, 0, 0, bar.w, bar.h);
    const Rect left = atlas::kEditorTopBarCzLeft, right = atlas::kEditorTopBarCzRight;
    // The Czech bar is stored in two pieces: its left part from x 0, and its right part from
    // kEditorBarSplit onward.
    copyRect(c, left.x, left.y, czech, 0, 0, left.w, left.h);
    copyRect(c, right.x, right.y, czech, atlas::kEditorBarSplit, 0, right.w, right.h);
    for (int lang = 0; lang < 2; ++lang) {
        const Rect r = lang ? atlas::kEditorTopBarLockedCz : atlas::kEditorTopBarLocked;
        // Locked bars are painted at their own rectangle's size, so only the two reduced buttons
        // appear.
        Canvas reduced = makeCanvas(r.w, r.h);
        paintBarButtons(reduced, kLockedBarButtons, int(std::size(kLockedBarButtons)), lang);
        copyRect(c, r.x, r.y, reduced, 0, 0, r.w, r.h);
    }
    for (int p = 0; p < 5; ++p) {
        const Rect r = atlas::kPalettePanels[p].panel;
        // The clip keeps each panel's entries inside that panel.
        setClip(c, r.x, r.y, r.w, r.h);
        roundRectV(c, r.x + 2.0f, r.y + 2.0f, r.w - 4.0f, r.h - 4.0f, 14, hex(0x155E63, 240), hex(0x0B2E35, 245));
        roundRectOutline(c, r.x + 2.0f, r.y + 2.0f, r.w - 4.0f, r.h - 4.0f, 14, 2.5f, col::amber);
        paintPanelEntries(c, p);
    }
    resetClip(c);
    paintEditorMarks(c);
    return c;
}

Canvas buildGrid() {
    Canvas c = canvasFor("data\\graphic\\rastr.kzg");
    // Lines every 30 px. Every tenth one (x or y divisible by 300) is opaque; the rest have alpha
    // 170. For example, x 300 gets 255 and x 330 gets 170.
    for (int x = 0; x < 1920; x += 30) fillRect(c, x, 0, 1, 1080, hex(0xFFFFFF, x % 300 ? 170 : 255));
    for (int y = 0; y < 1080; y += 30) fillRect(c, 0, y, 1920, 1, hex(0xFFFFFF, y % 300 ? 170 : 255));
    return c;
}

}  // namespace

namespace {

// The night set darkens the scenery but keeps the interface pictures that
// live in `anim` (notice, marks) exactly as by day.
Canvas nightSheet(Sheet s) {
    // Both sheetCanvas calls return the same cached day sheet, so it is painted only once.
    Canvas night = nightVersion(sheetCanvas(s));
    if (s != Sheet::Anim) return night;
    const Canvas& day = sheetCanvas(s);
    const Rect keep[] = {atlas::kLoadingNotice,  atlas::kLoadingNoticeCz,   atlas::kOptionMarks[0],
                         atlas::kOptionMarks[1], atlas::kOptionMarks[2],    atlas::kOptionMarks[3],
                         atlas::kCheckMark,      atlas::kLockMark,          atlas::kLockMarkSolved,
                         atlas::kPushCtrlIndicator};
    // The kept rectangles are copied back from the day sheet, undoing the night tint there.
    for (const Rect& r : keep) copyRect(night, r.x, r.y, day, r.x, r.y, r.w, r.h);
    return night;
}

}  // namespace

const Canvas& sheetCanvas(Sheet s) {
    int i = int(s);
    // Anim has its own builder; every other sheet is a decoration atlas.
    return sharedCanvas(gSheets[i], [s] { return s == Sheet::Anim ? buildAnim() : buildDecorations(s); });
}

void addAtlasPictures(std::vector<PictureJob>& jobs) {
    for (int i = 0; i < 6; ++i) {
        Sheet s = Sheet(i);
        // The day and night jobs of a sheet share one cached sheet; whichever job runs first
        // paints it, and the other waits.
        jobs.push_back({atlas::sheetFile(s, false), [s] { return sheetCanvas(s); }});
        jobs.push_back({atlas::sheetFile(s, true), [s] { return nightSheet(s); }});
    }
    const char* names[3] = {"r", "b", "g"};
    for (int who = 0; who < 3; ++who) {
        std::string base = std::string("data\\graphic\\animp_") + names[who];
        jobs.push_back({base + ".kzg", [who] { return buildCharacters(who); }});
        // The night job paints the characters again itself, because character sheets are not
        // cached.
        jobs.push_back({base + "_g.kzg", [who] { return nightVersion(buildCharacters(who)); }});
    }
    jobs.push_back({"data\\graphic\\editor_textures.kzg", buildEditorTexture});
    jobs.push_back({"data\\graphic\\level_counter.kzg", buildInterface});
    jobs.push_back({"data\\graphic\\rastr.kzg", buildGrid});
}

}  // namespace pics
