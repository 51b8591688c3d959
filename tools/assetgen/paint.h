// A small software painter over an RGBA canvas (straight alpha, 8 bits per
// channel, rows top-down): fills, gradients, antialiased rounded rectangles,
// circles, lines and polygons, soft shadows, seeded noise, blits and text
// through the platform text rasteriser. Every operation is deterministic:
// the same calls give the same bytes on every run and every machine.
// Not here: what the pictures show (pictures_*.cpp) or how files are named.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace paint {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};
// 0xRRGGBB with an alpha.
constexpr Rgba hex(uint32_t rgb, uint8_t a = 255) {
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}
Rgba mix(Rgba a, Rgba b, float t);          // t 0 gives a, 1 gives b (alpha too)
Rgba shade(Rgba c, float f);                // f < 1 darkens, > 1 lightens, alpha kept
Rgba withAlpha(Rgba c, uint8_t a);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Painting is limited to the clip rectangle [clipX0, clipX1) x [clipY0, clipY1).
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

Canvas makeCanvas(int width, int height, Rgba fill = Rgba{});
void setClip(Canvas& c, int x, int y, int w, int h);
void resetClip(Canvas& c);
Rgba pixelAt(const Canvas& c, int x, int y);
void setPixel(Canvas& c, int x, int y, Rgba v);
// Source-over blend of v with coverage (0..1) at one pixel; respects the clip.
void blendPixel(Canvas& c, int x, int y, Rgba v, float coverage = 1.0f);

// ---- Fills ----
void fillRect(Canvas& c, int x, int y, int w, int h, Rgba v);          // blended
void clearRect(Canvas& c, int x, int y, int w, int h, Rgba v = Rgba{});  // replaced
void gradientV(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom);
void gradientH(Canvas& c, int x, int y, int w, int h, Rgba left, Rgba right);
// Radial glow: colour v at the centre fading to nothing at radius.
void radialGlow(Canvas& c, float cx, float cy, float radius, Rgba v);

// ---- Shapes (float coordinates, antialiased) ----
void roundRect(Canvas& c, float x, float y, float w, float h, float radius, Rgba v);
void roundRectV(Canvas& c, float x, float y, float w, float h, float radius, Rgba top, Rgba bottom);
void roundRectOutline(Canvas& c, float x, float y, float w, float h, float radius, float thickness, Rgba v);
// Shadow of a rounded rectangle, fading over blur pixels outside its edge.
void softShadow(Canvas& c, float x, float y, float w, float h, float radius, float blur, Rgba v);
void circle(Canvas& c, float cx, float cy, float r, Rgba v);
void circleV(Canvas& c, float cx, float cy, float r, Rgba top, Rgba bottom);
void ring(Canvas& c, float cx, float cy, float r, float thickness, Rgba v);
void ellipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba v);
void line(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba v);
struct Pt {
    float x, y;
};
void polygon(Canvas& c, const std::vector<Pt>& pts, Rgba v);

// ---- Texture ----
// One seeded generator per picture, so pictures do not depend on each other.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    float unit();                   // 0 <= u < 1
    int range(int lo, int hi);      // lo..hi inclusive
};
// Smooth value noise in 0..1 at (x, y) with the feature size scale.
float valueNoise(float x, float y, float scale, uint32_t seed);
// Several octaves of value noise, 0..1.
float fbm(float x, float y, float scale, uint32_t seed, int octaves = 4);
// Multiplies the colours of a rectangle by 1 +- amount x (noise - 0.5) x 2.
void grain(Canvas& c, int x, int y, int w, int h, float amount, float scale, uint32_t seed);
// Darkens the borders of a rectangle smoothly (a vignette).
void vignette(Canvas& c, int x, int y, int w, int h, float strength);

// ---- Pictures ----
// Draws src over dst at (dx, dy) (source-over) with an extra opacity.
void blit(Canvas& dst, const Canvas& src, int dx, int dy, float opacity = 1.0f);
// Draws the rectangle (sx, sy, sw, sh) of src scaled to dw x dh at (dx, dy),
// sampled bilinearly (box-averaged when shrinking), blended source-over.
void blitScaled(Canvas& dst, const Canvas& src, int sx, int sy, int sw, int sh, float dx, float dy, float dw, float dh,
                float opacity = 1.0f);
// Copies the rectangle of src unchanged into dst (no blending).
void copyRect(Canvas& dst, int dx, int dy, const Canvas& src, int sx, int sy, int w, int h);
// Multiplies every pixel of the rectangle: rgb by m, for night sets and dimming.
void tint(Canvas& c, int x, int y, int w, int h, float mr, float mg, float mb);

// ---- Text ----
enum class Font : uint8_t { SansBold, Serif, Sans, Condensed, SerifBold };
enum class Align : uint8_t { Left, Centre, Right };
struct TextStyle {
    Font font = Font::SansBold;
    int size = 24;
    Rgba colour = hex(0xFFFFFF);
    Align align = Align::Left;
    float shadow = 0;          // offset of a soft dark shadow, 0 = none
    float outline = 0;         // width of a dark outline, 0 = none
    Rgba outlineColour = hex(0x000000, 200);
};
const char* fontFile(Font f);
// Draws a line of text with its top at y; x is its left edge, centre or right
// edge by the alignment. Returns the width drawn.
int text(Canvas& c, float x, float y, const char* utf8, const TextStyle& s);
int textWidth(const char* utf8, const TextStyle& s);
// Largest size from s.size down that fits maxWidth.
int fitSize(const char* utf8, TextStyle s, int maxWidth);

// ---- Output ----
// Writes the canvas as an RGBA PNG at an installation path.
bool save(const Canvas& c, const char* installationPath);

}  // namespace paint
