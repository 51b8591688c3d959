// Drawing of the level's objects: a table {kind, procedure} picks how a
// kind is drawn from its state; every other kind shows its current picture
// rectangle from the sheet of its kind. Machines choose their animation
// frames here (carts' wheels, belts' tread, magnets on and off), cranes
// draw their cable and hook, sliding platforms their track and body, and
// vanishing stones their dissolving frames. Drawing only: no rule state is
// changed here. The editor draws each placed object the same way, without
// the play screen's fade and without the level picture.
#include "game/play/objects/object_draw.h"

#include <algorithm>

#include "game/level/level_model.h"
#include "game/level/object_fields.h"
#include "game/play/play_pictures.h"
#include "game/play/objects/stones.h"
#include "game/services/atlas.h"
#include "game/services/graphics.h"
#include "game/state/state.h"

namespace {

// Track of each sliding platform, in pixels of the field (w = 0: none).
struct Track {
    int x, y, w, h;
    bool vertical;
};
Track tracks[kObjectCount];

// How the pictures reach the field: play dims them by its fade; the editor
// draws them plain at an alpha of its own (the object under the mouse pulses).
struct Pen {
    bool plain = false;
    uint32_t alpha = 255;
};
Pen pen;

void put(const plat::Texture& t, const plat::Rect* src, float x, float y) {
    if (!pen.plain) {
        drawFieldSprite(t, src, x, y);
        return;
    }
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, src, pen.alpha << 24 | 0xFFFFFFu);
}

int cellsOf(int pixels) { return pixels <= 0 ? 1 : (pixels + kCellSize - 1) / kCellSize; }

// A rectangle of the tile texture at (x, y); cut to `height` rows when given.
void animPicture(const atlas::Rect& a, float x, float y, int height = -1) {
    const int h = height < 0 ? a.h : std::min(height, a.h);
    if (h <= 0) return;
    const plat::Rect src{a.x, a.y, a.right(), a.y + h};
    put(g.gfx.anim, &src, x, y);
}

// The picture of an animation counter spread over `frames` pictures.
int animationPicture(ObjectRecord& o, int frames) {
    const int period = animationPeriod(o);
    if (period <= 0) return 0;
    int64_t f = animationFrame(o) % period;
    if (f < 0) f += period;
    return static_cast<int>(std::min<int64_t>(frames - 1, f * frames / period));
}

void drawCurrentPicture(ObjectRecord& o) {
    if (o.srcRight <= o.srcLeft || o.srcBottom <= o.srcTop) return;
    const plat::Rect src{o.srcLeft, o.srcTop, o.srcRight, o.srcBottom};
    // Added as floats: no position a damaged record holds overflows.
    put(kindSheetTexture(o.kind), &src, static_cast<float>(o.x) + static_cast<float>(o.pictureOffsetX),
                    static_cast<float>(o.y) + static_cast<float>(o.pictureOffsetY));
}

// ---- Kinds with their own drawing ----

// A stone that vanishes shows the frames of its variant's vanishing.
void drawStone(ObjectRecord& o) {
    const int phase = objectPhase(o);
    if ((phase == kPhaseDissolving || phase == kPhaseMelting) && stoneFrameCount(o) > 0) {
        const int64_t at = int64_t{animationFrame(o)} * atlas::kVanishFrames / stoneFrameCount(o);
        const int k = static_cast<int>(std::clamp<int64_t>(at, 0, atlas::kVanishFrames - 1));
        animPicture(atlas::vanishFrame(phase == kPhaseMelting ? kMagmaStone : kCrystalStone, k), static_cast<float>(o.x),
                    static_cast<float>(o.y));
        return;
    }
    drawCurrentPicture(o);
}

// The pixel of a platform's start cell. The cell lies in the grid; one that
// a damaged record moved far off must not overflow the picture rectangles.
int startPixel(int cell, int cells) { return std::clamp(cell, -cells, 2 * cells) * kCellSize; }

// The part of the level picture cut out over the platform's start cells,
// with the platform's body over it, so that a platform shows even where
// the level picture has nothing.
void drawPlatform(ObjectRecord& o) {
    const int left = startPixel(o.startCellX, kGridWidth), top = startPixel(o.startCellY, kGridHeight);
    const plat::Rect src{left, top, left + o.width, top + o.height};
    // The editor has no level picture; it shows the body alone.
    if (!pen.plain)
        drawFieldSprite(playPictures().platformTexture, &src, static_cast<float>(o.x), static_cast<float>(o.y));
    const int w = cellsOf(o.width), h = cellsOf(o.height);
    auto place = [](int i, int n) { return n == 1 ? 0 : i == 0 ? 1 : i == n - 1 ? 3 : 2; };
    for (int cx = 0; cx < w; ++cx)
        for (int cy = 0; cy < h; ++cy)
            animPicture(atlas::platformBodyTile(place(cx, w), place(cy, h)), static_cast<float>(o.x + cx * kCellSize),
                        static_cast<float>(o.y + cy * kCellSize));
}

// A cart turns its wheels while it rolls (its animation counter runs then).
void drawCart(ObjectRecord& o) {
    animPicture(atlas::cartFrame(animationPicture(o, atlas::kCartFrames)), static_cast<float>(o.x),
                static_cast<float>(o.y));
}

// A belt is drawn cell by cell: its ends and the middle pieces, with the
// tread of the way it runs (its variant, turned by a reversing switch). Its
// counter runs against that way, so a belt running right takes its
// pictures in reverse.
void drawBelt(ObjectRecord& o) {
    const bool left = (o.variant < 0) != (secondTriggerByte(o) != 0);
    int k = animationPicture(o, atlas::kBeltFrames);
    if (!left) k = (atlas::kBeltFrames - k) % atlas::kBeltFrames;
    const int n = cellsOf(o.width);
    for (int c = 0; c < n; ++c) {
        const int piece = c == 0 ? 0 : c == n - 1 ? 2 : 1;
        animPicture(atlas::beltPiece(left ? 1 : 0, piece, k), static_cast<float>(o.x + c * kCellSize),
                    static_cast<float>(o.y));
    }
}

// The magnet goes over its stone: the field between them while it draws
// the stone up, then the magnet, whose poles reach over the stone's top.
void drawMagnet(ObjectRecord& o) {
    const bool on = triggerByte(o) != 0;
    const float x = static_cast<float>(o.x);
    if (on) {
        const int below = o.y + 2 * kCellSize;
        int end = below + kCellSize;
        const int s = heldStone(o);
        if (s > 0 && s < kObjectCount && g.level.objects[s].kind == kKindStone) end = g.level.objects[s].y;
        const atlas::Rect field = atlas::magnetFieldFrame(animationPicture(o, atlas::kMagnetFieldFrames));
        for (int y = below; y < end; y += kCellSize) animPicture(field, x, static_cast<float>(y), end - y);
        animPicture(atlas::magnetOnFrame(animationPicture(o, atlas::kMagnetOnFrames)), x, static_cast<float>(o.y));
        return;
    }
    drawCurrentPicture(o);
}

// The crane's cable runs from its housing down to the hook at the hook's
// current depth; the hook's claws reach over the top of a stone it holds.
void drawCraneHook(ObjectRecord& o) {
    const int depth = std::max(0, machineCounter(o));
    const int hookTop = o.y + 2 * kCellSize + depth - atlas::kCraneHookOverlap;
    const float cableX = static_cast<float>(o.x + (2 * kCellSize - atlas::kCraneCable.w) / 2);
    for (int y = o.y + 2 * kCellSize - 6; y < hookTop + 4; y += atlas::kCraneCable.h)
        animPicture(atlas::kCraneCable, cableX, static_cast<float>(y), hookTop + 4 - y);
    animPicture(atlas::kCraneHook, static_cast<float>(o.x), static_cast<float>(hookTop));
}

struct KindDrawer {
    int kind;
    void (*draw)(ObjectRecord&);
};
// Drawn in table order with the other objects; a kind without a
// procedure here is drawn only by the second table.
constexpr KindDrawer kDrawers[] = {
    {kKindStone, drawStone},      {kKindSlidingPlatform, drawPlatform}, {kKindCart, drawCart},
    {kKindConveyorBelt, drawBelt}, {kKindMagnet, nullptr}};
// Drawn after every object, over the stones they hold.
constexpr KindDrawer kOverDrawers[] = {{kKindCrane, drawCraneHook}, {kKindMagnet, drawMagnet}};

void drawTrack(const Track& t) {
    if (t.w <= 0) return;
    const int n = cellsOf(t.vertical ? t.h : t.w);
    // One rail along the middle of the way the platform sweeps.
    const int across = t.vertical ? t.x + (t.w / kCellSize / 2) * kCellSize : t.y + (t.h / kCellSize / 2) * kCellSize;
    for (int k = 0; k < n; ++k) {
        const int piece = k == 0 ? 0 : k == n - 1 ? 2 : 1;
        const float x = static_cast<float>(t.vertical ? across : t.x + k * kCellSize);
        const float y = static_cast<float>(t.vertical ? t.y + k * kCellSize : across);
        animPicture(atlas::platformTrack(t.vertical, piece), x, y);
    }
}

void drawTracks() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i)
        if (g.level.objects[i].kind == kKindSlidingPlatform) drawTrack(tracks[i]);
}

// The track a sliding platform sweeps from where it stands at the start.
Track trackOf(ObjectRecord& o) {
    const bool vertical = isVerticalPlatform(o.variant);
    const int w = cellsOf(o.width), h = cellsOf(o.height);
    // A trip is the marked section plus one cell, never longer than the platform.
    const int trip = std::clamp(platformSection(o), 0, (vertical ? h : w) - 1) + 1;
    // Resting at the far end (state 5), the platform slides against its direction first.
    const int way = (o.variant == kPlatformLeft || o.variant == kPlatformUp ? -1 : 1) *
                    (objectState(o) == kPlatformAtFarEnd ? -1 : 1);
    const int sx = startPixel(o.startCellX, kGridWidth), sy = startPixel(o.startCellY, kGridHeight);
    const int shift = trip * kCellSize * way;
    Track t{sx, sy, w * kCellSize, h * kCellSize, vertical};
    if (vertical) {
        t.y = std::min(sy, sy + shift);
        t.h += trip * kCellSize;
    } else {
        t.x = std::min(sx, sx + shift);
        t.w += trip * kCellSize;
    }
    return t;
}

// One object by its kind's procedure, or its current picture.
void drawOwnPicture(ObjectRecord& o) {
    const KindDrawer* own = nullptr;
    for (const KindDrawer& d : kDrawers)
        if (d.kind == o.kind) own = &d;
    if (!own) drawCurrentPicture(o);
    else if (own->draw) own->draw(o);
}

void drawOverPicture(ObjectRecord& o) {
    for (const KindDrawer& d : kOverDrawers)
        if (d.kind == o.kind) d.draw(o);
}

}  // namespace

void drawObjectPictures() {
    drawTracks();
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind != kKindNone) drawOwnPicture(o);
    }
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) drawOverPicture(g.level.objects[i]);
}

void drawPlacedObject(const ObjectRecord& record, uint32_t alpha) {
    if (record.kind == kKindNone) return;
    // The field names hand out writable references; drawing reads a copy.
    ObjectRecord o = record;
    pen = Pen{true, alpha > 255 ? 255 : alpha};
    if (o.kind == kKindSlidingPlatform) drawTrack(trackOf(o));
    drawOwnPicture(o);
    drawOverPicture(o);
    pen = Pen{};
}

void notePlatformTracks() {
    for (int i = 0; i < kObjectCount; ++i) {
        tracks[i] = Track{};
        ObjectRecord& o = g.level.objects[i];
        if (i == 0 || o.kind != kKindSlidingPlatform) continue;
        tracks[i] = trackOf(o);
    }
}
