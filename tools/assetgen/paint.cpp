// The software painter: straight-alpha RGBA canvas, source-over blending,
// signed-distance shapes for antialiased edges, a scanline polygon filler
// with four sub-rows per pixel, hash-based value noise and text masks from
// the platform rasteriser. No state outside the canvas and the seeds passed in.
#include "tools/assetgen/paint.h"

#include <algorithm>
#include <cmath>

#include "platform/png.h"
#include "platform/text_raster.h"

namespace paint {

namespace {

// clamp01 bounds coverage and mix factors to 0..1; toByte clamps to 0..255 and rounds to nearest,
// so 254.6 gives 255 and -3 gives 0.
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Coverage of a pixel from a signed distance (negative inside).
float coverageOf(float d) { return clamp01(0.5f - d); }

// Signed distance from a point to a rounded rectangle, negative inside. The radius is capped at
// half the shorter side, the point is folded into one quadrant about the centre, and q is its
// offset past the inner rectangle shrunk by r. E.g. a 10x10 box at 0,0 with r 2 and point (12,5):
// qx = 7 - 3 = 4, qy = -3, giving 4 - 2 = 2 pixels outside.
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    float hw = w * 0.5f, hh = h * 0.5f;
    r = std::min(r, std::min(hw, hh));
    float qx = std::fabs(px - (x + hw)) - (hw - r);
    float qy = std::fabs(py - (y + hh)) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Box {
    int x0, y0, x1, y1;
};
// Pixel bounds of a shape's float box are grown by one pixel on each side so antialiased edges are
// included, then cut to the clip. The result may be empty (x1 <= x0), and the callers' loops then
// do nothing.
Box boundsOf(const Canvas& c, float x0, float y0, float x1, float y1) {
    Box b{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1)) + 1, int(std::ceil(y1)) + 1};
    b.x0 = std::max(b.x0, c.clipX0);
    b.y0 = std::max(b.y0, c.clipY0);
    b.x1 = std::min(b.x1, c.clipX1);
    b.y1 = std::min(b.y1, c.clipY1);
    return b;
}

// Mixes the bits of x, y and the seed with multiplies and shifts, so the same lattice point and
// seed always give the same value for valueNoise.
uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

// Linear blend of each channel, alpha included, with t clamped to 0..1; e.g. red channels of 0 and
// 200 at t 0.25 give 50.
Rgba mix(Rgba a, Rgba b, float t) {
    t = clamp01(t);
    return Rgba{toByte(a.r + (b.r - a.r) * t), toByte(a.g + (b.g - a.g) * t), toByte(a.b + (b.b - a.b) * t),
                toByte(a.a + (b.a - a.a) * t)};
}
// Factors up to 1 scale the colour toward black. Above 1, f - 1 is the fraction of the way to
// white, so f 1.5 on a channel of 100 gives 100 + 155 × 0.5 = 177.5, rounded to 178.
Rgba shade(Rgba c, float f) {
    if (f <= 1) return Rgba{toByte(c.r * f), toByte(c.g * f), toByte(c.b * f), c.a};
    float t = f - 1;
    return Rgba{toByte(c.r + (255 - c.r) * t), toByte(c.g + (255 - c.g) * t), toByte(c.b + (255 - c.b) * t), c.a};
}
Rgba withAlpha(Rgba c, uint8_t a) { return Rgba{c.r, c.g, c.b, a}; }

// Fills every pixel with the colour and opens the clip to the whole canvas, so painting works
// without a setClip call.
Canvas makeCanvas(int width, int height, Rgba fill) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.rgba.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < c.rgba.size(); i += 4) {
        c.rgba[i] = fill.r;
        c.rgba[i + 1] = fill.g;
        c.rgba[i + 2] = fill.b;
        c.rgba[i + 3] = fill.a;
    }
    resetClip(c);
    return c;
}

// Each edge is clamped into the canvas, so a clip partly outside shrinks to the overlap and one
// wholly outside becomes empty.
void setClip(Canvas& c, int x, int y, int w, int h) {
    c.clipX0 = std::clamp(x, 0, c.width);
    c.clipY0 = std::clamp(y, 0, c.height);
    c.clipX1 = std::clamp(x + w, 0, c.width);
    c.clipY1 = std::clamp(y + h, 0, c.height);
}
void resetClip(Canvas& c) { setClip(c, 0, 0, c.width, c.height); }

// Reads ignore the clip; positions off the canvas give transparent black, so copyRect copies
// transparent pixels from outside the source.
Rgba pixelAt(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return Rgba{};
    const uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

// Replaces the pixel outright, alpha included, and does nothing outside the clip; setClip keeps
// the clip within the canvas, so no further bounds check is made.
void setPixel(Canvas& c, int x, int y, Rgba v) {
    if (x < c.clipX0 || y < c.clipY0 || x >= c.clipX1 || y >= c.clipY1) return;
    uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = v.a;
}

// sa is the effective source alpha: the colour's alpha times the clamped coverage. Zero leaves the
// pixel as it was and one replaces it. Partial values take the opaque shortcut or the general
// straight-alpha over.
void blendPixel(Canvas& c, int x, int y, Rgba v, float coverage) {
    if (x < c.clipX0 || y < c.clipY0 || x >= c.clipX1 || y >= c.clipY1) return;
    float sa = v.a / 255.0f * clamp01(coverage);
    if (sa <= 0) return;
    uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
    if (sa >= 1.0f) {
        p[0] = v.r, p[1] = v.g, p[2] = v.b, p[3] = 255;
        return;
    }
    if (p[3] == 255) {
        // Over an opaque pixel the result stays opaque: a plain mix.
        p[0] = toByte(p[0] + (v.r - p[0]) * sa);
        p[1] = toByte(p[1] + (v.g - p[1]) * sa);
        p[2] = toByte(p[2] + (v.b - p[2]) * sa);
        return;
    }
    // General source-over for straight alpha: out alpha = sa + da(1 - sa), and each channel is the
    // alpha-weighted sum divided by it. E.g. sa 0.5 over da 0.5 gives oa 0.75, so white over black
    // gives 255 × 0.5 / 0.75 = 170.
    float da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    float kd = da * (1 - sa);
    p[0] = toByte((v.r * sa + p[0] * kd) / oa);
    p[1] = toByte((v.g * sa + p[1] * kd) / oa);
    p[2] = toByte((v.b * sa + p[2] * kd) / oa);
    p[3] = toByte(oa * 255);
}

// Blends rather than replaces, so a translucent colour lets the pixels beneath show through.
void fillRect(Canvas& c, int x, int y, int w, int h, Rgba v) {
    int x0 = std::max(x, c.clipX0), y0 = std::max(y, c.clipY0);
    int x1 = std::min(x + w, c.clipX1), y1 = std::min(y + h, c.clipY1);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) blendPixel(c, i, j, v);
}

// Writes v directly, so the default transparent colour erases the area to alpha 0.
void clearRect(Canvas& c, int x, int y, int w, int h, Rgba v) {
    int x0 = std::max(x, c.clipX0), y0 = std::max(y, c.clipY0);
    int x1 = std::min(x + w, c.clipX1), y1 = std::min(y + h, c.clipY1);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) setPixel(c, i, j, v);
}

// Draws one blended row per j. The factor runs from 0 on the first row to 1 on the last, so both
// end colours appear exactly, and a height of 1 uses top alone.
void gradientV(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int j = 0; j < h; ++j) {
        Rgba v = mix(top, bottom, h > 1 ? float(j) / float(h - 1) : 0.0f);
        fillRect(c, x, y + j, w, 1, v);
    }
}

// The same as gradientV, column by column.
void gradientH(Canvas& c, int x, int y, int w, int h, Rgba left, Rgba right) {
    for (int i = 0; i < w; ++i) {
        Rgba v = mix(left, right, w > 1 ? float(i) / float(w - 1) : 0.0f);
        fillRect(c, x + i, y, 1, h, v);
    }
}

// Coverage is the square of 1 - distance/radius from the pixel centre, so the glow is full at the
// centre, a quarter strength halfway out and zero at the radius.
void radialGlow(Canvas& c, float cx, float cy, float radius, Rgba v) {
    Box b = boundsOf(c, cx - radius, cy - radius, cx + radius, cy + radius);
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
            float t = 1 - std::sqrt(dx * dx + dy * dy) / radius;
            if (t > 0) blendPixel(c, i, j, v, t * t);
        }
}

// A single-colour roundRectV.
void roundRect(Canvas& c, float x, float y, float w, float h, float radius, Rgba v) {
    roundRectV(c, x, y, w, h, radius, v, v);
}

void roundRectV(Canvas& c, float x, float y, float w, float h, float radius, Rgba top, Rgba bottom) {
    Box b = boundsOf(c, x, y, x + w, y + h);
    for (int j = b.y0; j < b.y1; ++j) {
        // The gradient is sampled at each row's centre relative to the shape's top, so the grown
        // bounds' rows above or below give t outside 0..1, which mix clamps.
        Rgba v = mix(top, bottom, h > 1 ? (j + 0.5f - y) / h : 0.0f);
        for (int i = b.x0; i < b.x1; ++i) {
            float cov = coverageOf(roundRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, radius));
            if (cov > 0) blendPixel(c, i, j, v, cov);
        }
    }
}

// The outline band is where the distance lies between -thickness and 0: coverageOf fades the outer
// edge and 0.5 + d + thickness fades the inner one. E.g. thickness 2 at d = -1 gives min(1, 1.5),
// full cover; at d = -2.5 it gives 0.
void roundRectOutline(Canvas& c, float x, float y, float w, float h, float radius, float thickness, Rgba v) {
    Box b = boundsOf(c, x, y, x + w, y + h);
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            float d = roundRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, radius);
            float cov = std::min(coverageOf(d), clamp01(0.5f + d + thickness));
            if (cov > 0) blendPixel(c, i, j, v, cov);
        }
}

// Coverage is full inside the shape and falls from 1 to 0 over blur pixels outside it, shaped by
// the smoothstep t²(3 - 2t); e.g. halfway out, t 0.5 gives 0.5.
void softShadow(Canvas& c, float x, float y, float w, float h, float radius, float blur, Rgba v) {
    Box b = boundsOf(c, x - blur, y - blur, x + w + blur, y + h + blur);
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            float d = roundRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, radius);
            float t = d <= 0 ? 1 : 1 - d / blur;
            if (t > 0) blendPixel(c, i, j, v, t * t * (3 - 2 * t));
        }
}

// A single-colour circleV.
void circle(Canvas& c, float cx, float cy, float r, Rgba v) { circleV(c, cx, cy, r, v, v); }

void circleV(Canvas& c, float cx, float cy, float r, Rgba top, Rgba bottom) {
    Box b = boundsOf(c, cx - r, cy - r, cx + r, cy + r);
    for (int j = b.y0; j < b.y1; ++j) {
        // The gradient spans the diameter, from the top edge to the bottom edge, measured at row
        // centres.
        Rgba v = mix(top, bottom, (j + 0.5f - (cy - r)) / (2 * r));
        for (int i = b.x0; i < b.x1; ++i) {
            float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
            float cov = coverageOf(std::sqrt(dx * dx + dy * dy) - r);
            if (cov > 0) blendPixel(c, i, j, v, cov);
        }
    }
}

// Uses the same band test as roundRectOutline with the distance to a circle, so the ring lies just
// inside radius r, thickness wide.
void ring(Canvas& c, float cx, float cy, float r, float thickness, Rgba v) {
    Box b = boundsOf(c, cx - r, cy - r, cx + r, cy + r);
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) - r;
            float cov = std::min(coverageOf(d), clamp01(0.5f + d + thickness));
            if (cov > 0) blendPixel(c, i, j, v, cov);
        }
}

// The distance is approximated by scaling the normalised radius error by the shorter radius. The
// edge spans about a pixel on the short axis and proportionally more pixels along the longer axis.
void ellipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba v) {
    Box b = boundsOf(c, cx - rx, cy - ry, cx + rx, cy + ry);
    float k = std::min(rx, ry);
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
            float cov = coverageOf((std::sqrt(dx * dx + dy * dy) - 1) * k);
            if (cov > 0) blendPixel(c, i, j, v, cov);
        }
}

// Capsule distance: each pixel centre is projected onto the segment, with t clamped to 0..1 so the
// ends are round. Coverage comes from the distance to that nearest point minus half the width. A
// zero-length segment (len2 0) draws a dot of the given width.
void line(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba v) {
    float r = width * 0.5f;
    Box b = boundsOf(c, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r);
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            float px = i + 0.5f - x0, py = j + 0.5f - y0;
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = px - t * dx, ey = py - t * dy;
            float cov = coverageOf(std::sqrt(ex * ex + ey * ey) - r);
            if (cov > 0) blendPixel(c, i, j, v, cov);
        }
}

// Even-odd scanline fill. Each pixel row is sampled on four sub-rows; the edge crossings at each
// sub-row are sorted and paired. Each span adds its horizontal overlap with every pixel, divided
// by four, to that pixel's cover. Areas enclosed twice are left empty, and fewer than three points
// draw nothing.
void polygon(Canvas& c, const std::vector<Pt>& pts, Rgba v) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Box b = boundsOf(c, minX, minY, maxX, maxY);
    if (b.x1 <= b.x0) return;
    constexpr int kSubRows = 4;
    std::vector<float> cover(size_t(b.x1 - b.x0));
    std::vector<float> xs;
    for (int j = b.y0; j < b.y1; ++j) {
        std::fill(cover.begin(), cover.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            float sy = j + (s + 0.5f) / kSubRows;
            xs.clear();
            for (size_t k = 0; k < pts.size(); ++k) {
                const Pt& a = pts[k];
                const Pt& e = pts[(k + 1) % pts.size()];
                // The half-open test counts a vertex on the sub-row once and skips horizontal
                // edges. Crossings therefore come in pairs for a closed polygon, and the division
                // never sees e.y == a.y.
                if ((a.y <= sy && e.y > sy) || (e.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) / (e.y - a.y) * (e.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                // Spans are cut to the bounds; e.g. a span from 2.25 to 4.5 adds 0.75, 1 and 0.5
                // (each divided by four) to pixels 2, 3 and 4.
                float l = std::max(xs[k], float(b.x0)), r = std::min(xs[k + 1], float(b.x1));
                for (int i = int(std::floor(l)); i < r && i < b.x1; ++i) {
                    float part = std::min(r, float(i + 1)) - std::max(l, float(i));
                    if (part > 0) cover[size_t(i - b.x0)] += part / kSubRows;
                }
            }
        }
        for (int i = b.x0; i < b.x1; ++i)
            if (cover[size_t(i - b.x0)] > 0) blendPixel(c, i, j, v, cover[size_t(i - b.x0)]);
    }
}

// Xorshift32 with shifts 13, 17 and 5; a state of zero would stay zero.
uint32_t Rng::next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// unit takes the top 24 bits, so the float result is exact and below 1.
float Rng::unit() { return float(next() >> 8) / 16777216.0f; }
// Takes the modulus of the span size, so hi must be at least lo; e.g. range(1, 6) gives 1 + next()
// % 6.
int Rng::range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }

// Hash values at the four lattice corners around (x, y)/scale are blended with smoothstep weights,
// so the noise is continuous and flat at lattice points. Only the low 16 bits of each hash are
// used, giving 0..1.
float valueNoise(float x, float y, float scale, uint32_t seed) {
    float fx = x / scale, fy = y / scale;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int a, int b) { return float(hash3(a, b, seed) & 0xFFFF) / 65535.0f; };
    float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    float bot = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bot - top) * ty;
}

// Each octave halves both amplitude and feature size and shifts the seed. The sum is divided by
// the total amplitude so the result stays 0..1; e.g. three octaves weigh 0.5, 0.25 and 0.125 out
// of 0.875.
float fbm(float x, float y, float scale, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, scale, seed + uint32_t(o) * 1013u);
        norm += amp;
        amp *= 0.5f;
        scale *= 0.5f;
    }
    return sum / norm;
}

void grain(Canvas& c, int x, int y, int w, int h, float amount, float scale, uint32_t seed) {
    int x0 = std::max(x, c.clipX0), y0 = std::max(y, c.clipY0);
    int x1 = std::min(x + w, c.clipX1), y1 = std::min(y + h, c.clipY1);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            uint8_t* p = &c.rgba[(size_t(j) * size_t(c.width) + size_t(i)) * 4];
            // Fully transparent pixels are skipped, and alpha is never changed.
            if (p[3] == 0) continue;
            // Whole steps of shade: smooth to the eye, and far easier to compress.
            float f = 1 + std::round(amount * (fbm(float(i), float(j), scale, seed, 3) - 0.5f) * 2 * 64) / 64;
            p[0] = toByte(p[0] * f);
            p[1] = toByte(p[1] * f);
            p[2] = toByte(p[2] * f);
        }
}

// The squared normalised distance from the rectangle's centre is halved and capped at 1. The
// factor is thus 1 at the centre, 1 - strength/4 at the middle of each edge and 1 - strength at
// the corners.
void vignette(Canvas& c, int x, int y, int w, int h, float strength) {
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    int x0 = std::max(x, c.clipX0), y0 = std::max(y, c.clipY0);
    int x1 = std::min(x + w, c.clipX1), y1 = std::min(y + h, c.clipY1);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            float dx = (i - cx) / (w * 0.5f), dy = (j - cy) / (h * 0.5f);
            float d = std::min(1.0f, (dx * dx + dy * dy) * 0.5f);
            float f = 1 - strength * d * d;
            uint8_t* p = &c.rgba[(size_t(j) * size_t(c.width) + size_t(i)) * 4];
            p[0] = toByte(p[0] * f);
            p[1] = toByte(p[1] * f);
            p[2] = toByte(p[2] * f);
        }
}

// Every non-transparent source pixel is blended with the opacity as coverage, so blendPixel's clip
// test does all the cropping.
void blit(Canvas& dst, const Canvas& src, int dx, int dy, float opacity) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const uint8_t* p = &src.rgba[(size_t(j) * size_t(src.width) + size_t(i)) * 4];
            if (p[3]) blendPixel(dst, dx + i, dy + j, Rgba{p[0], p[1], p[2], p[3]}, opacity);
        }
}

void blitScaled(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, float dx, float dy, float dw, float dh,
                float opacity) {
    Box b = boundsOf(dst, dx, dy, dx + dw, dy + dh);
    // kx and ky are source pixels per destination pixel. E.g. drawing 64 source pixels into 16
    // gives 4, so each output averages a 4 × 4 grid of bilinear samples; enlarging uses a single
    // sample.
    float kx = sw / dw, ky = sh / dh;
    // Shrinking averages a small box of source pixels; growing interpolates.
    int box = std::max(1, int(std::ceil(std::max(kx, ky))));
    for (int j = b.y0; j < b.y1; ++j)
        for (int i = b.x0; i < b.x1; ++i) {
            // u and v are the pixel centre's position in the source rectangle's pixel coordinates;
            // pixels whose centre maps outside that rectangle are skipped.
            float u = (i + 0.5f - dx) * kx - 0.5f, v = (j + 0.5f - dy) * ky - 0.5f;
            if (u < -0.5f || v < -0.5f || u > sw - 0.5f || v > sh - 0.5f) continue;
            float acc[4] = {0, 0, 0, 0}, wsum = 0;
            for (int bj = 0; bj < box; ++bj)
                for (int bi = 0; bi < box; ++bi) {
                    float uu = u + (bi - (box - 1) * 0.5f), vv = v + (bj - (box - 1) * 0.5f);
                    int x0 = int(std::floor(uu)), y0 = int(std::floor(vv));
                    float tx = uu - x0, ty = vv - y0;
                    for (int q = 0; q < 4; ++q) {
                        // Neighbour indices are clamped to the source rectangle, so samples at its
                        // edges repeat the border pixels.
                        int xx = std::clamp(x0 + (q & 1), 0, sw - 1), yy = std::clamp(y0 + (q >> 1), 0, sh - 1);
                        float w = ((q & 1) ? tx : 1 - tx) * ((q >> 1) ? ty : 1 - ty);
                        Rgba p = pixelAt(src, sx + xx, sy + yy);
                        // Colours are weighted by alpha as well as by the bilinear weight, so
                        // transparent neighbours do not darken the result. The colour is divided
                        // by the alpha sum, and the alpha by the total weight.
                        float a = p.a / 255.0f * w;
                        acc[0] += p.r * a, acc[1] += p.g * a, acc[2] += p.b * a, acc[3] += a;
                        wsum += w;
                    }
                }
            if (acc[3] <= 0) continue;
            Rgba out{toByte(acc[0] / acc[3]), toByte(acc[1] / acc[3]), toByte(acc[2] / acc[3]), toByte(acc[3] / wsum * 255)};
            blendPixel(dst, i, j, out, opacity);
        }
}

// Replaces pixels one by one: source pixels off the canvas arrive as transparent black, and the
// destination clip limits what is written.
void copyRect(Canvas& dst, int dx, int dy, const Canvas& src, int sx, int sy, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) setPixel(dst, dx + i, dy + j, pixelAt(src, sx + i, sy + j));
}

// Multipliers above 1 brighten, clamped at 255; alpha is untouched and the clip limits the area.
void tint(Canvas& c, int x, int y, int w, int h, float mr, float mg, float mb) {
    int x0 = std::max(x, c.clipX0), y0 = std::max(y, c.clipY0);
    int x1 = std::min(x + w, c.clipX1), y1 = std::min(y + h, c.clipY1);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            uint8_t* p = &c.rgba[(size_t(j) * size_t(c.width) + size_t(i)) * 4];
            p[0] = toByte(p[0] * mr);
            p[1] = toByte(p[1] * mg);
            p[2] = toByte(p[2] * mb);
        }
}

// Maps each font to a fixed font file path, which the text functions pass to the platform
// rasteriser.
const char* fontFile(Font f) {
    switch (f) {
        case Font::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case Font::Serif: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
        case Font::SerifBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
        case Font::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case Font::Condensed: return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    }
    return "";
}

int textWidth(const char* utf8, const TextStyle& s) { return plat::measureText(fontFile(s.font), s.size, utf8); }

// Steps the size down one point at a time until the text fits, stopping at 8 even if it still does
// not fit; s is a copy, so the caller's style is unchanged.
int fitSize(const char* utf8, TextStyle s, int maxWidth) {
    while (s.size > 8 && textWidth(utf8, s) > maxWidth) --s.size;
    return s.size;
}

int text(Canvas& c, float x, float y, const char* utf8, const TextStyle& s) {
    plat::TextMask m;
    if (!plat::renderTextMask(fontFile(s.font), s.size, utf8, m)) return 0;
    // left is the mask's left edge: x itself, or x minus half or all of the mask width for centred
    // and right alignment.
    int left = int(std::lround(x));
    if (s.align == Align::Centre) left = int(std::lround(x - m.width * 0.5f));
    if (s.align == Align::Right) left = int(std::lround(x - m.width));
    int top = int(std::lround(y));
    // ink reads the mask's coverage as 0..1 and gives 0 outside it, so the shadow and outline
    // loops can run past the mask edges.
    auto ink = [&](int i, int j) -> float {
        if (i < 0 || j < 0 || i >= m.width || j >= m.height) return 0.0f;
        return m.coverage[size_t(j) * size_t(m.width) + size_t(i)] / 255.0f;
    };
    // The shadow and outline loops cover the mask plus pad pixels on each side, enough for the
    // outline radius or shadow offset plus the blur.
    int pad = int(std::ceil(std::max(s.outline, s.shadow))) + 2;
    // Shadow, outline and fill are drawn in that order, so each covers the one before it.
    if (s.shadow > 0) {
        int o = int(std::lround(s.shadow));
        for (int j = -pad; j < m.height + pad; ++j)
            for (int i = -pad; i < m.width + pad; ++i) {
                // A 3 x 3 box blur of the mask, offset down and right.
                float sum = 0;
                for (int b = -1; b <= 1; ++b)
                    for (int a = -1; a <= 1; ++a) sum += ink(i - o + a, j - o + b);
                if (sum > 0) blendPixel(c, left + i, top + j, hex(0x000000, 170), sum / 9);
            }
    }
    if (s.outline > 0) {
        int r = int(std::ceil(s.outline));
        for (int j = -pad; j < m.height + pad; ++j)
            for (int i = -pad; i < m.width + pad; ++i) {
                float best = 0;
                // Outline coverage is the strongest ink within the outline radius, each weighted
                // to fade over the last half pixel; e.g. outline 2 gives full weight within
                // distance 1.5 and skips offsets farther than 2.5.
                for (int b = -r; b <= r; ++b)
                    for (int a = -r; a <= r; ++a) {
                        float d = std::sqrt(float(a * a + b * b));
                        if (d > s.outline + 0.5f) continue;
                        best = std::max(best, ink(i + a, j + b) * clamp01(s.outline + 0.5f - d));
                    }
                if (best > 0) blendPixel(c, left + i, top + j, s.outlineColour, best);
            }
    }
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            float k = ink(i, j);
            if (k > 0) blendPixel(c, left + i, top + j, s.colour, k);
        }
    // The returned width is the mask's, excluding any shadow or outline.
    return m.width;
}

// Passes the canvas buffer to writePng as four-channel rows.
bool save(const Canvas& c, const char* installationPath) {
    return writePng(installationPath, c.rgba.data(), c.width, c.height, 4);
}

}  // namespace paint
