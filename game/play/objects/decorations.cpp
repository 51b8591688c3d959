// Animated pictures: the decorations (kinds 200-236, 400, 500-518, 600-606,
// 700-711, 800-806) every frame, and the animation of the machines that
// animate while they work (carts, magnets, conveyor belts). An animation is
// a frame counter (offset 156) that advances by its step (offset 164) once
// every `row` frames (offset 152, the speed class: more is slower) and wraps
// at its period (offset 160). The counter is spread over the pictures that
// stand to the right of the kind's first picture in its sheet.
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/state/state.h"

namespace {

constexpr int kMaxFrames = 16;   // the asset generator paints at most this many
constexpr int kSheets = 6;
constexpr int kMaxEntries = 200;

ObjectRecord& obj(int i) { return g.level.objects[i]; }

struct SheetFrames {
    int count = 0;
    int kind[kMaxEntries] = {};
    int frames[kMaxEntries] = {};
};

bool overlaps(const atlas::Rect& a, const atlas::Rect& b) {
    constexpr int kSliver = 2;
    const int w = (a.right() < b.right() ? a.right() : b.right()) - (a.x > b.x ? a.x : b.x);
    const int h = (a.bottom() < b.bottom() ? a.bottom() : b.bottom()) - (a.y > b.y ? a.y : b.y);
    return w > kSliver && h > kSliver;
}

// The frames of every kind of a decoration sheet, worked out the way the
// asset generator lays them out: they run to the right of the first picture
// while they stay inside the atlas and clear of every picture placed so far.
SheetFrames layOut(atlas::Sheet sheet) {
    SheetFrames out;
    static atlas::Rect taken[kMaxEntries * kMaxFrames];
    int takenCount = 0;
    const atlas::PaletteEntry* entries[kMaxEntries];
    int n = 0;
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count && n < kMaxEntries; ++i)
            if (atlas::sheetOfKind(t.entries[i].kind) == sheet) entries[n++] = &t.entries[i];
    for (int k = 0; k < n; ++k) taken[takenCount++] = atlas::Rect{entries[k]->picX, entries[k]->picY, entries[k]->w, entries[k]->h};
    if (sheet == atlas::Sheet::S4) taken[takenCount++] = atlas::kMenuStripOverlay;
    for (int k = 0; k < n; ++k) {
        const atlas::PaletteEntry& e = *entries[k];
        const atlas::Rect base{e.picX, e.picY, e.w, e.h};
        bool again = false;
        for (int j = 0; j < k; ++j) again = again || (entries[j]->picX == e.picX && entries[j]->picY == e.picY);
        int frames = 1;
        if (!again && e.kind != 10000) {
            const int limit = e.kind == 205 ? atlas::kMenuStripFrames : kMaxFrames;
            while (frames < limit) {
                const atlas::Rect next{base.x + base.w * frames, base.y, base.w, base.h};
                if (next.right() > atlas::kAtlasSize) break;
                bool clash = false;
                for (int t = 0; t < takenCount && !clash; ++t) clash = overlaps(next, taken[t]);
                if (clash) break;
                ++frames;
            }
            for (int f = 1; f < frames && takenCount < kMaxEntries * kMaxFrames; ++f)
                taken[takenCount++] = atlas::Rect{base.x + base.w * f, base.y, base.w, base.h};
        }
        if (out.count < kMaxEntries) {
            out.kind[out.count] = e.kind;
            out.frames[out.count] = frames;
            ++out.count;
        }
    }
    return out;
}

const SheetFrames& framesOfSheet(atlas::Sheet s) {
    static SheetFrames sheets[kSheets];
    static bool done[kSheets] = {};
    const int k = static_cast<int>(s);
    if (!done[k]) {
        // The tile texture holds one picture per game object.
        if (s != atlas::Sheet::Anim) sheets[k] = layOut(s);
        done[k] = true;
    }
    return sheets[k];
}

// The size of the kind's pictures: its palette picture.
bool pictureSize(int kind, int& w, int& h) {
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i)
            if (t.entries[i].kind == kind) {
                w = t.entries[i].w;
                h = t.entries[i].h;
                return true;
            }
    return false;
}

bool isDecoration(int kind) {
    return (kind >= 200 && kind <= 236) || kind == 400 || (kind >= 500 && kind <= 518) ||
           (kind >= 600 && kind <= 606) || (kind >= 700 && kind <= 711) || (kind >= 800 && kind <= 806);
}

}  // namespace

int pictureFrames(int kind) {
    const SheetFrames& s = framesOfSheet(atlas::sheetOfKind(kind));
    for (int i = 0; i < s.count; ++i)
        if (s.kind[i] == kind) return s.frames[i];
    return 1;
}

void advanceAnimation(int index) {
    if (index <= 0 || index >= kObjectCount) return;
    ObjectRecord& o = obj(index);
    const int period = animationPeriod(o);
    if (period <= 0) return;
    // Kind 226 runs one frame per tick whatever its row.
    const int ticksPerStep = o.kind == 226 || animationRow(o) <= 0 ? 1 : animationRow(o);
    if (++animationTicks(o) < ticksPerStep) return;
    animationTicks(o) = 0;
    int step = animationStep(o);
    // Kind 220 runs backwards in mode 6 (the kind-49 object's flag).
    if (o.kind == 220 && objectState(o) == 6) step = -step;
    int f = (animationFrame(o) + step) % period;
    if (f < 0) f += period;
    animationFrame(o) = f;
}

void showAnimationFrame(int index) {
    if (index <= 0 || index >= kObjectCount) return;
    ObjectRecord& o = obj(index);
    int w = 0, h = 0;
    if (!pictureSize(o.kind, w, h)) return;
    const int frames = pictureFrames(o.kind);
    const int period = animationPeriod(o);
    int picture = 0;
    if (period > 0 && frames > 1) {
        const int f = animationFrame(o) < 0 ? 0 : animationFrame(o) % period;
        picture = f * frames / period;
    }
    o.srcLeft = o.baseSrcX + picture * w;
    o.srcTop = o.baseSrcY;
    o.srcRight = o.srcLeft + w;
    o.srcBottom = o.srcTop + h;
}

// Every frame: every decoration advances its animation.
void decorationPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        const int kind = obj(i).kind;
        if (!isDecoration(kind)) continue;
        advanceAnimation(i);
        showAnimationFrame(i);
    }
}
