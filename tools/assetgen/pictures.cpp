// The picture generator's driver and house style: collects the picture jobs
// of every family, paints them on a few threads (each picture has its own
// seeds, so the order of work never changes a byte) and writes them, and
// holds the helpers that give every picture the same look.
// Not here: the pictures themselves (pictures_screens.cpp, pictures_atlases.cpp,
// pictures_objects.cpp, pictures_backgrounds.cpp).
#include "tools/assetgen/pictures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/files.h"
#include "platform/text_raster.h"
#include "tools/assetgen/assetgen.h"

namespace pics {

using namespace paint;

const char* const kLangSuffix[2] = {"en", "cz"};

// Scans atlas::kPictureFiles for an exact string match and returns the first hit. An unlisted path
// yields an entry with an empty path and 0 x 0 size, which callers can use as the "not listed"
// signal.
atlas::PictureFile pictureFile(const std::string& path) {
    for (const atlas::PictureFile& f : atlas::kPictureFiles)
        if (path == f.path) return f;
    return atlas::PictureFile{"", 0, 0};
}

// Takes the size from the shared table, so the canvas always matches what the game expects for
// that file. For an unlisted path it asks makeCanvas for 0 x 0.
Canvas canvasFor(const std::string& path, Rgba fill) {
    atlas::PictureFile f = pictureFile(path);
    return makeCanvas(f.width, f.height, fill);
}

void panel(Canvas& c, float x, float y, float w, float h, float radius, float opacity) {
    // Scales each layer's alpha by opacity and rounds it; with opacity 0.5 the shadow's 150
    // becomes 75 and the body's 240 becomes 120.
    auto a = [&](int v) { return uint8_t(std::lround(v * opacity)); };
    // Layers are painted back to front: shadow, body gradient, 3 px amber rim, a faint inner line
    // inset by 5 px, then the sheen. Reordering them would cover the rim or the shadow.
    softShadow(c, x + 4, y + 8, w, h, radius, 16, hex(0x000000, a(150)));
    roundRectV(c, x, y, w, h, radius, hex(0x1B5A60, a(240)), hex(0x0B2C33, a(245)));
    roundRectOutline(c, x, y, w, h, radius, 3, withAlpha(col::amber, a(255)));
    roundRectOutline(c, x + 5, y + 5, w - 10, h - 10, radius - 4, 1.2f, hex(0x9ED9C8, a(70)));
    // A faint sheen on the upper half.
    roundRectV(c, x + 6, y + 6, w - 12, h * 0.42f, radius - 5, hex(0xFFFFFF, a(28)), hex(0xFFFFFF, 0));
}

void button(Canvas& c, float x, float y, float w, float h, const char* label, bool hot, int size, bool shadow) {
    // Corner radius is half the height, capped at 12. A 20 px tall button becomes a full pill
    // (radius 10), while a 40 px one keeps radius 12.
    float r = std::min(h * 0.5f, 12.0f);
    if (shadow) softShadow(c, x + 2, y + 4, w, h, r, 6, hex(0x000000, 120));
    if (hot)
        roundRectV(c, x, y, w, h, r, col::gold, col::darkAmber);
    else
        roundRectV(c, x, y, w, h, r, hex(0x2B7C7C), hex(0x124246));
    roundRectOutline(c, x, y, w, h, r, 2, hot ? hex(0xFFF1C4) : col::amber);
    TextStyle s;
    s.font = Font::SansBold;
    // The label shrinks to fit the width less 6 px on each side, starting from the requested size.
    s.size = fitSize(label, TextStyle{Font::SansBold, size}, int(w) - 12);
    s.colour = hot ? col::ink : col::cream;
    s.align = Align::Centre;
    s.shadow = hot ? 0 : 1.5f;
    // An approximate line height used to centre the label vertically. For size 22 it is int(25.74)
    // = 25, so in a 50 px button the text starts 11.5 px below the top.
    int th = s.size * 1.17f;
    text(c, x + w / 2, y + (h - th) / 2 - 1, label, s);
}

void title(Canvas& c, float x, float y, const char* utf8, int size, Align align) {
    TextStyle s;
    s.font = Font::SerifBold;
    s.size = size;
    s.colour = col::amber;
    s.align = align;
    // Shadow and outline grow with the size, but the outline is never thinner than 2. Size 60
    // gives shadow 4.29 and outline 3; size 30 gives outline 2 rather than 1.5.
    s.shadow = size / 14.0f;
    s.outline = std::max(2.0f, size / 20.0f);
    s.outlineColour = hex(0x1A0E04, 230);
    text(c, x, y, utf8, s);
}

void stoneBlock(Canvas& c, float x, float y, float w, float h, const StoneLook& look, uint32_t seed) {
    // Whole-pixel bounds that cover the fractional rectangle. The loops below also stay inside the
    // canvas clip.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y)), x1 = int(std::ceil(x + w)), y1 = int(std::ceil(y + h));
    roundRect(c, x, y, w, h, look.radius, look.base);
    // Texture, then light from the top left on the bevel.
    for (int j = std::max(y0, c.clipY0); j < std::min(y1, c.clipY1); ++j)
        for (int i = std::max(x0, c.clipX0); i < std::min(x1, c.clipX1); ++i) {
            size_t at = (size_t(j) * size_t(c.width) + size_t(i)) * 4;
            // Pixels still fully transparent after the fill are left alone, so texture does not
            // spill past the rounded corners on a transparent canvas.
            if (c.rgba[at + 3] == 0) continue;
            float n = fbm(float(i), float(j), look.grainScale, seed, 3);
            // Texture in whole steps: fewer distinct shades keep the files small.
            float f = 1 + std::round(look.grain * (n - 0.5f) * 2 * 20) / 20;
            // Distances from the pixel centre to the left, top, right and bottom edges.
            float dl = (i + 0.5f - x), dt = (j + 0.5f - y), dr = (x + w - i - 0.5f), db = (y + h - j - 0.5f);
            float b = look.bevel;
            if (b > 0) {
                // Within bevel pixels of the top or left edge the pixel brightens by up to 35%,
                // reaching the full amount at the very edge. Near the right or bottom edge it
                // darkens by up to 45%. A corner pixel near both edges gets both adjustments.
                float lit = std::max(0.0f, 1 - std::min(dl, dt) / b);
                float dark = std::max(0.0f, 1 - std::min(dr, db) / b);
                f += 0.35f * lit - 0.45f * dark;
            }
            // Only RGB is scaled and clamped to 0..255; alpha keeps the value the fill gave it.
            for (int k = 0; k < 3; ++k)
                c.rgba[at + size_t(k)] = uint8_t(std::clamp(c.rgba[at + size_t(k)] * f, 0.0f, 255.0f));
        }
    // Cracks use their own generator derived from the seed, so the same seed always gives the same
    // cracks.
    Rng rng(seed ^ 0x5A17u);
    for (int k = 0; k < look.cracks; ++k) {
        // Each crack starts in the middle 60% of the block, points in any direction, and runs
        // 15–35% of the shorter side.
        float cx = x + w * (0.2f + 0.6f * rng.unit()), cy = y + h * (0.2f + 0.6f * rng.unit());
        float a = rng.unit() * 6.2832f;
        float len = std::min(w, h) * (0.15f + 0.2f * rng.unit());
        float ex = cx + std::cos(a) * len, ey = cy + std::sin(a) * len;
        line(c, cx, cy, ex, ey, 1.4f, shade(look.base, 0.45f));
        // A lighter line one pixel down and right of the dark one gives the crack a chipped edge.
        line(c, cx + 1, cy + 1, ex + 1, ey + 1, 1.0f, shade(look.base, 1.25f));
    }
}

void pointerArrow(Canvas& c, float x, float y) {
    // Returns a copy of the points shifted to (x, y) plus an extra offset, so one outline serves
    // both the shadow and the body.
    auto at = [&](std::vector<Pt> pts, float dx = 0, float dy = 0) {
        for (Pt& q : pts) q.x += x + dx, q.y += y + dy;
        return pts;
    };
    std::vector<Pt> arrow{{3, 3}, {3, 52}, {15, 41}, {24, 63}, {33, 59}, {24, 38}, {40, 37}};
    // Painted bottom to top: a translucent shadow offset by 3 px, the dark outline, the amber
    // fill, then a gold highlight near the tip.
    polygon(c, at(arrow, 3, 3), hex(0x000000, 110));
    polygon(c, at(arrow), hex(0x2A1400));
    polygon(c, at({{6, 10}, {6, 45}, {16, 36}, {25, 57}, {29, 55}, {20, 34}, {33, 33}}), col::amber);
    polygon(c, at({{6, 10}, {6, 30}, {18, 22}}), col::gold);
}

void hangingLeaves(Canvas& c, int x, int y, int w, int depth, uint32_t seed) {
    Rng rng(seed);
    // One vine per 26 px of width, so a width under 26 draws nothing. The random draws happen in a
    // fixed order, so a seed always gives the same leaves.
    int count = w / 26;
    for (int k = 0; k < count; ++k) {
        float lx = x + rng.unit() * w;
        float len = depth * (0.3f + 0.7f * rng.unit());
        Rgba vine = mix(hex(0x1E4424), hex(0x3F7A35), rng.unit());
        float sway = (rng.unit() - 0.5f) * 30;
        float px = lx, py = float(y);
        // Segments of about 14 px; a 140 px vine gets 11 steps.
        int steps = int(len / 14) + 1;
        for (int s = 1; s <= steps; ++s) {
            float t = float(s) / steps;
            // The sway follows sin(t·3.1), which is near zero at both ends, so a vine bows out and
            // hangs almost straight below its start.
            float nx = lx + sway * std::sin(t * 3.1f), ny = y + len * t;
            line(c, px, py, nx, ny, 2.2f, vine);
            // A leaf on every second step, alternating sides: steps 4, 8 and so on face right,
            // while steps 2, 6 and so on face left.
            if (s % 2 == 0) {
                float side = (s % 4 == 0) ? 1.0f : -1.0f;
                Rgba lc = mix(col::jungle, col::leaf, rng.unit());
                polygon(c, {{nx, ny}, {nx + side * 16, ny + 4}, {nx + side * 22, ny + 12}, {nx + side * 8, ny + 10}},
                        lc);
            }
            px = nx;
            py = ny;
        }
        // A bud hangs at the tip where the last segment ended.
        ellipse(c, px, py + 4, 7, 10, mix(col::jungle, col::leaf, 0.6f));
    }
}

namespace {

// The backdrop is painted once at full size and then copied (or scaled
// down by sampling) for every screen that uses it.
Canvas paintBackdrop(int W, int H, uint32_t seed) {
    Canvas c = makeCanvas(W, H);
    gradientV(c, 0, 0, W, H, hex(0x0F3C44), hex(0x04161B));
    // Misty depth: a coarse noise field, smooth enough to sample every 4 px.
    constexpr int kStep = 4;
    // Two extra grid points per axis keep the bilinear lookup below in range. For the last pixel
    // column, ix + 1 is at most W/4 + 1 = gw − 1.
    int gw = W / kStep + 2, gh = H / kStep + 2;
    std::vector<float> field(size_t(gw) * size_t(gh));
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i)
            field[size_t(j) * size_t(gw) + size_t(i)] = fbm(float(i * kStep), float(j * kStep) * 1.6f, 260, seed, 3);
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            float fx = float(i) / kStep, fy = float(j) / kStep;
            int ix = int(fx), iy = int(fy);
            float tx = fx - ix, ty = fy - iy;
            const float* f0 = &field[size_t(iy) * size_t(gw) + size_t(ix)];
            const float* f1 = f0 + gw;
            float n = (f0[0] * (1 - tx) + f0[1] * tx) * (1 - ty) + (f1[0] * (1 - tx) + f1[1] * tx) * ty;
            // An n of 0.5 leaves the pixel unchanged; every 0.1 away from 0.5 changes its
            // brightness by 2.5%.
            float k = 1 + (n - 0.5f) * 0.25f;
            size_t at = (size_t(j) * size_t(W) + size_t(i)) * 4;
            for (int ch = 0; ch < 3; ++ch)
                c.rgba[at + size_t(ch)] = uint8_t(std::clamp(c.rgba[at + size_t(ch)] * k, 0.0f, 255.0f));
        }
    radialGlow(c, W * 0.5f, H * 0.42f, W * 0.45f, hex(0x3FA7A0, 60));
    // Far jungle: two layers of rounded canopies.
    Rng rng(seed);
    // Each layer is a ridge polygon plus 26 circles. The back layer sits at 62% of the height and
    // is lighter; the front one sits at 74% and is darker.
    for (int layer = 0; layer < 2; ++layer) {
        Rgba tone = layer == 0 ? hex(0x0E3A3A) : hex(0x082628);
        float base = H * (layer == 0 ? 0.62f : 0.74f);
        std::vector<Pt> pts{{0, float(H)}};
        // Ridge points every 40 px up to and including W, closed at the two bottom corners.
        for (int i = 0; i <= W; i += 40) {
            float n = fbm(float(i), float(layer * 977), 220, seed + 7 + uint32_t(layer), 3);
            pts.push_back({float(i), base - n * H * 0.22f});
        }
        pts.push_back({float(W), float(H)});
        polygon(c, pts, tone);
        for (int k = 0; k < 26; ++k) {
            float cx = rng.unit() * W, r = 40 + rng.unit() * 70;
            // Circles reuse the ridge's exact fbm arguments, so each one sits on the ridge,
            // lowered by 30% of its radius.
            float cy = base - fbm(cx, float(layer * 977), 220, seed + 7 + uint32_t(layer), 3) * H * 0.22f + r * 0.3f;
            circle(c, cx, cy, r, tone);
        }
    }
    // Stone columns at both sides with warm lamps.
    StoneLook pillar{col::stoneDark, 0.22f, 40, 10, 6, 2};
    for (int side = 0; side < 2; ++side) {
        // Columns are 160 px wide, at x 40 and W − 200. Each lamp hangs 35 px outside its column's
        // inner edge: px + 195 on the left, px − 35 on the right.
        float px = side == 0 ? 40.0f : W - 200.0f;
        stoneBlock(c, px, H * 0.12f, 160, H * 0.88f, pillar, seed + 31 + uint32_t(side));
        for (int b = 0; b < 6; ++b)
            line(c, px + 6, H * 0.12f + b * H * 0.15f, px + 154, H * 0.12f + b * H * 0.15f, 3, hex(0x1C2024, 200));
        float lx = side == 0 ? px + 195 : px - 35;
        radialGlow(c, lx, H * 0.33f, 190, hex(0xF2A93B, 70));
        circle(c, lx, H * 0.33f, 16, col::gold);
        radialGlow(c, lx, H * 0.33f, 40, hex(0xFFF1C4, 200));
        line(c, lx, H * 0.33f - 16, lx, H * 0.12f, 3, hex(0x222222));
    }
    // Ground: a stone floor line.
    gradientV(c, 0, int(H * 0.9f), W, H - int(H * 0.9f), hex(0x24292C), hex(0x111416));
    // Blocks are 118 px wide every 120 px, leaving 2 px joints. Each block gets its own seed so
    // the texture does not repeat.
    for (int i = 0; i < W; i += 120) stoneBlock(c, float(i), H * 0.9f, 118, 40, pillar, seed + 100 + uint32_t(i));
    hangingLeaves(c, 0, 0, W, int(H * 0.28f), seed + 55);
    vignette(c, 0, 0, W, H, 0.55f);
    return c;
}

SharedCanvas gBackdrop;

}  // namespace

void labBackdrop(Canvas& c, float dim) {
    // Always painted at 1920 x 1080 with seed 101, whatever size the caller's canvas has.
    const Canvas& backdrop = sharedCanvas(gBackdrop, [] { return paintBackdrop(1920, 1080, 101); });
    // A canvas of the same size takes the whole pixel buffer at once. Any other size receives the
    // region starting at the backdrop's top-left corner.
    if (c.width == backdrop.width && c.height == backdrop.height)
        c.rgba = backdrop.rgba;
    else
        copyRect(c, 0, 0, backdrop, 0, 0, c.width, c.height);
    // dim becomes the alpha of a black overlay; 0.4 gives alpha 102, and 0 or less skips the
    // overlay.
    if (dim > 0) fillRect(c, 0, 0, c.width, c.height, hex(0x000000, uint8_t(std::lround(dim * 255))));
}

namespace {
std::mutex gSharedListLock;
std::vector<SharedCanvas*> gSharedList;
}  // namespace

const Canvas& sharedCanvas(SharedCanvas& s, const std::function<Canvas()>& paint) {
    // The per-picture lock is held while painting. A second thread asking for the same picture
    // waits and then gets the finished canvas, while different SharedCanvas objects can paint at
    // the same time.
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.ready) {
        s.canvas = paint();
        s.ready = true;
        std::lock_guard<std::mutex> list(gSharedListLock);
        // Each SharedCanvas is registered once, so forgetSharedPictures can reach it later.
        if (std::find(gSharedList.begin(), gSharedList.end(), &s) == gSharedList.end()) gSharedList.push_back(&s);
    }
    // The reference stays valid until forgetSharedPictures empties the canvas.
    return s.canvas;
}

void forgetSharedPictures() {
    std::lock_guard<std::mutex> list(gSharedListLock);
    // Only the painted state is dropped; the list is kept, so the next sharedCanvas call repaints
    // the picture. References handed out earlier end up pointing at an empty canvas.
    for (SharedCanvas* s : gSharedList) {
        std::lock_guard<std::mutex> hold(s->lock);
        s->ready = false;
        s->canvas = Canvas{};
    }
}

Canvas nightVersion(const Canvas& day) {
    Canvas n = day;
    for (size_t i = 0; i < n.rgba.size(); i += 4) {
        // Fully transparent pixels are skipped and keep their bytes.
        if (n.rgba[i + 3] == 0) continue;
        float r = n.rgba[i], g = n.rgba[i + 1], b = n.rgba[i + 2];
        float lum = 0.3f * r + 0.59f * g + 0.11f * b;
        // Bright warm pixels (lamps, fire) stay warm; the rest turns to moonlight.
        float warm = std::clamp((r - b - 60) / 120.0f, 0.0f, 1.0f) * std::clamp((lum - 150) / 80.0f, 0.0f, 1.0f);
        // Moonlight: colours keep part of their own hue under a blue cast.
        float nr = r * 0.42f + lum * 0.12f, ng = g * 0.48f + lum * 0.16f, nb = b * 0.55f + lum * 0.3f + 12;
        // Blends from the moonlit colour back to the original by warm.
        n.rgba[i] = uint8_t(std::clamp(nr + (r - nr) * warm, 0.0f, 255.0f));
        n.rgba[i + 1] = uint8_t(std::clamp(ng + (g - ng) * warm, 0.0f, 255.0f));
        n.rgba[i + 2] = uint8_t(std::clamp(nb + (b - nb) * warm, 0.0f, 255.0f));
    }
    return n;
}

}  // namespace pics

namespace pics {

bool generatePicture(const std::string& path) {
    // Builds the full job list each time and paints only the first job with that path. Unlike
    // generatePictures, it does not compare the canvas against the table size.
    std::vector<PictureJob> jobs;
    addAtlasPictures(jobs);
    addBackgroundPictures(jobs);
    addScreenPictures(jobs);
    addOptionsPictures(jobs);
    for (const PictureJob& j : jobs)
        if (j.path == path) {
            // The book folder is created before painting because some jobs write into it.
            plat::makeFolder("data\\graphic\\book");
            Canvas c = j.paint();
            return paint::save(c, path.c_str());
        }
    return false;
}

}  // namespace pics

// Paints every job on a few threads and writes each file under its own name;
// a failed write is reported and the rest go on. KZ_PICTURE_TIMES set in the
// environment prints the painting and writing time of every picture.
void generatePictures() {
    using namespace pics;
    // Created once, before any worker starts writing.
    plat::makeFolder("data\\graphic\\book");
    std::vector<PictureJob> jobs;
    addAtlasPictures(jobs);
    addBackgroundPictures(jobs);
    addScreenPictures(jobs);
    addOptionsPictures(jobs);
    // Each worker takes the next free index with an atomic post-increment, so every job is painted
    // exactly once. A worker stops when the index passes the end of the list.
    std::atomic<size_t> nextJob{0};
    // Serialises the stderr lines so reports from different threads do not interleave.
    std::mutex report;
    auto worker = [&]() {
        for (size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            auto t0 = std::chrono::steady_clock::now();
            Canvas c = jobs[i].paint();
            auto t1 = std::chrono::steady_clock::now();
            atlas::PictureFile f = pictureFile(jobs[i].path);
            // A canvas whose size differs from the table is not written and is reported as a
            // failed write. An unlisted path expects 0 x 0.
            bool sizeOk = f.width == c.width && f.height == c.height;
            bool saved = sizeOk && paint::save(c, jobs[i].path.c_str());
            auto t2 = std::chrono::steady_clock::now();
            if (std::getenv("KZ_PICTURE_TIMES")) {
                std::lock_guard<std::mutex> hold(report);
                std::fprintf(stderr, "%-40s paint %6.3f s  write %6.3f s\n", jobs[i].path.c_str(),
                             std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count());
            }
            if (!saved) {
                std::lock_guard<std::mutex> hold(report);
                std::fprintf(stderr, "pictures: cannot write %s (%dx%d)\n", jobs[i].path.c_str(), c.width, c.height);
            }
        }
    };
    // hardware_concurrency can report 0, so the count is clamped to 1..8. The calling thread is
    // one of the workers, so n − 1 extra threads start.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    // Fonts are closed only after every worker has joined, when no text can still be drawn.
    plat::closeTextFonts();
}
