// Episode pictures: the play backgrounds (bkg, with open sky where the
// episode scrolls a sky underneath), their flat editor copies (bke), the
// results backgrounds (bks), the layer-1 patterns (bkl), the skies, lava and
// volcano strips, and the stone sheets of the level properties screen.
// Not here: menu screens (pictures_screens.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "tools/assetgen/pictures.h"

namespace pics {

using namespace paint;

namespace {

constexpr int W = 1920, H = 1080;

// Noise that wraps around horizontally every period pixels, for pictures
// that scroll and are drawn twice side by side.
float wrapFbm(float x, float y, float scale, uint32_t seed, float period) {
    float t = x / period;
    return fbm(x, y, scale, seed) * (1 - t) + fbm(x - period, y, scale, seed) * t;
}

enum class Scene : uint8_t { Jungle, Cave, NightJungle, Japan, Temple, Lab, Ruins, Volcano, LavaCave, Core };
struct Episode {
    Scene scene;
    Rgba top, bottom;   // the colours behind everything
    Rgba rock;          // walls and silhouettes
    Rgba accent;        // lamps and glows
    int openTop;        // rows left transparent at the top for a sky underneath
    int openBottom;     // rows left transparent at the bottom (lava underlay)
};
const Episode kEpisodes[10] = {
    {Scene::Jungle, hex(0x6FB7B0), hex(0x1E4A3A), hex(0x28452E), hex(0xF2A93B), 560, 0},
    {Scene::Cave, hex(0x1A2A2E), hex(0x0A1012), hex(0x2E3438), hex(0x6EE8FF), 0, 0},
    {Scene::NightJungle, hex(0x141C36), hex(0x0A0E1C), hex(0x101A22), hex(0xC8E0FF), 560, 0},
    {Scene::Japan, hex(0xF0D2C0), hex(0x7A8FB8), hex(0x4A5A78), hex(0xD8423A), 0, 0},
    {Scene::Temple, hex(0x6A4E30), hex(0x2A1A0E), hex(0x8A6A42), hex(0xFFD36B), 0, 0},
    {Scene::Lab, hex(0x1E4E56), hex(0x0A2026), hex(0x3C4A50), hex(0x7BE38A), 0, 0},
    {Scene::Ruins, hex(0xC88A52), hex(0x4A2E1E), hex(0x3A3028), hex(0xFF8A3A), 520, 0},
    {Scene::Volcano, hex(0x4A1E14), hex(0x1A0A08), hex(0x2E1E1A), hex(0xFF6A2A), 0, 0},
    {Scene::LavaCave, hex(0x3A1410), hex(0x120606), hex(0x3A2622), hex(0xFF8A3A), 0, 80},
    {Scene::Core, hex(0x155E63), hex(0x061A1F), hex(0x2E3C42), hex(0xF2A93B), 0, 0},
};

// A ridge of silhouette from y base with height amp, wrapping horizontally.
void ridge(Canvas& c, float base, float amp, float scale, Rgba v, uint32_t seed, float to) {
    // The outline starts and ends on row `to` at both edges, so the polygon fills everything
    // between the noisy crest and that row; every caller passes H, filling down to the bottom.
    std::vector<Pt> pts{{0, to}};
    // The crest is sampled every 16 px from 0 to W inclusive, 121 points, at y = base − noise·amp.
    // wrapFbm with period W makes the x = 0 and x = W crests meet, so the ridge tiles when drawn
    // side by side.
    for (int x = 0; x <= W; x += 16) pts.push_back({float(x), base - wrapFbm(float(x), 0, scale, seed, W) * amp});
    pts.push_back({float(W), to});
    polygon(c, pts, v);
}

void stalactites(Canvas& c, Rgba v, uint32_t seed, bool fromTop) {
    // Each call replays the same 60 triangles for a given seed. Width is 20 + 50·unit and length
    // 40 + 160·unit; for example, unit 0.5 gives width 45 and length 120.
    Rng rng(seed);
    for (int k = 0; k < 60; ++k) {
        float x = rng.unit() * W, w = 20 + rng.unit() * 50, len = 40 + rng.unit() * 160;
        if (fromTop)
            polygon(c, {{x - w / 2, 0}, {x + w / 2, 0}, {x, len}}, v);
        else
            polygon(c, {{x - w / 2, float(H)}, {x + w / 2, float(H)}, {x, H - len}}, v);
    }
}

void lampRow(Canvas& c, float y, Rgba accent, int count, uint32_t seed) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        // Lamps are spread evenly, one per W/count slot, then jittered by up to ±30 px. With count
        // 5, lamp 0 sits near x = 192.
        float x = (k + 0.5f) * W / count + (rng.unit() - 0.5f) * 60;
        radialGlow(c, x, y, 140, withAlpha(accent, 60));
        circle(c, x, y, 7, accent);
    }
}

void stoneWall(Canvas& c, int y0, int y1, Rgba rock, uint32_t seed, int bw, int bh) {
    // The fields are base, grain, grain scale, bevel, corner radius and crack count, matching how
    // stoneSheet fills its own StoneLook. Wall blocks here never crack.
    StoneLook look{rock, 0.22f, 24, 6, 5, 0};
    // Odd rows start half a block left of the edge so vertical joints stagger. Each block is inset
    // by 1 px on every side, which leaves a 2 px mortar gap between neighbours.
    for (int y = y0, row = 0; y < y1; y += bh, ++row)
        for (int x = (row % 2) ? -bw / 2 : 0; x < W; x += bw)
            stoneBlock(c, float(x + 1), float(y + 1), float(bw - 2), float(bh - 2), look,
                       seed + uint32_t(row * 131 + x));
}

// The play background of episode e (0-9), with transparent sky where the
// episode scrolls a picture underneath.
Canvas episodeBackground(int e) {
    const Episode& ep = kEpisodes[e];
    Canvas c = makeCanvas(W, H);
    // The back colour starts below the open sky and fades in over 160 rows.
    gradientV(c, 0, ep.openTop, W, H - ep.openTop, ep.top, ep.bottom);
    // The alpha ramp is written straight into the backdrop before any scenery is drawn, so only
    // the gradient is faded. For example, row openTop+80 gets alpha 255·80/160 = 127 by integer
    // division.
    if (ep.openTop > 0)
        for (int y = ep.openTop; y < std::min(H, ep.openTop + 160); ++y)
            for (int x = 0; x < W; ++x) c.rgba[(size_t(y) * W + size_t(x)) * 4 + 3] = uint8_t(255 * (y - ep.openTop) / 160);
    // Each episode gets its own seed base, for example episode 3 gets 4291. The scene code adds
    // small offsets to it for each layer or feature.
    uint32_t seed = 4000 + uint32_t(e) * 97;
    switch (ep.scene) {
        case Scene::Jungle:
        case Scene::NightJungle: {
            // Three layers of canopy, paler with distance, each on its own ridge.
            for (int layer = 0; layer < 3; ++layer) {
                // Layer 0 is drawn first, so it lies furthest back. Its mix weights are 0.45, 0.73
                // and 1.01, putting the back layer closest to the top colour. Ridge bases step
                // down by 120 px: 640, 760, 880.
                Rgba tone = mix(ep.top, ep.rock, 0.45f + 0.28f * layer);
                float base = 640.0f + layer * 120;
                ridge(c, base, 160, 260, tone, seed + uint32_t(layer), H);
                Rng rng(seed + 10 + uint32_t(layer));
                for (int k = 0; k < 22; ++k) {
                    float x = rng.unit() * W, r = 34 + rng.unit() * (40 + 20 * layer);
                    // This repeats the ridge's own wrapFbm call with the same seed, scale and
                    // amplitude, so each canopy blob sits on that layer's crest, sunk 0.2·r into
                    // it.
                    float y = base - wrapFbm(x, 0, 260, seed + uint32_t(layer), W) * 160 + r * 0.2f;
                    circle(c, x, y, r, tone);
                    circle(c, x + r * 0.6f, y + r * 0.25f, r * 0.7f, tone);
                }
                if (layer == 0)
                    for (int k = 0; k < 6; ++k) {
                        // Tall trunks rising behind the nearer canopies.
                        float x = 140 + k * 330.0f + rng.unit() * 60;
                        polygon(c, {{x - 9, float(H)}, {x - 4, 520}, {x + 4, 520}, {x + 9, float(H)}},
                                mix(ep.top, ep.rock, 0.75f));
                        circle(c, x, 520, 60, mix(ep.top, ep.rock, 0.6f));
                    }
            }
            hangingLeaves(c, 0, 0, W, 260, seed + 2);
            // Undergrowth along the bottom: the level's own walls stand on it.
            gradientV(c, 0, 900, W, 180, withAlpha(shade(ep.rock, 0.8f), 0), shade(ep.rock, 0.55f));
            break;
        }
        case Scene::Cave:
        case Scene::LavaCave:
            // Cave and LavaCave share this branch. For LavaCave, the bottom 80 rows of the result
            // are cleared again after the vignette.
            grain(c, 0, 0, W, H, 0.35f, 120, seed);
            stalactites(c, ep.rock, seed + 1, true);
            stalactites(c, ep.rock, seed + 2, false);
            lampRow(c, 240, ep.accent, 5, seed + 3);
            break;
        case Scene::Japan:
            circle(c, 1450, 260, 110, hex(0xFFF1E8, 220));
            polygon(c, {{500, 820}, {900, 330}, {960, 315}, {1020, 330}, {1420, 820}}, hex(0x6A7A98));
            polygon(c, {{840, 404}, {900, 330}, {960, 315}, {1020, 330}, {1080, 404}, {1010, 380}, {960, 410}, {910, 380}},
                    hex(0xF4F4FA));
            ridge(c, 860, 160, 260, ep.rock, seed, H);
            ridge(c, 960, 100, 160, shade(ep.rock, 0.7f), seed + 1, H);
            break;
        case Scene::Temple:
            // One stone wall covers the whole canvas, and tint then darkens all of it, including
            // whatever the vignette later adds onto.
            stoneWall(c, 0, H, shade(ep.rock, 0.75f), seed, 180, 90);
            tint(c, 0, 0, W, H, 0.8f, 0.78f, 0.75f);
            for (int k = 0; k < 6; ++k) {
                // Pillars stand 340 px apart from x = 120. Each torch sits 215 px right of its
                // pillar, whose 90 px width leaves 250 px of gap to the next one.
                float x = 120 + k * 340.0f;
                softShadow(c, x + 10, 110, 90, 900, 8, 20, hex(0x000000, 120));
                stoneBlock(c, x, 100, 90, 900, StoneLook{shade(ep.rock, 1.05f), 0.18f, 30, 10, 8, 1}, seed + 50 + uint32_t(k));
                // A torch between each pair of pillars.
                float tx = x + 215;
                radialGlow(c, tx, 300, 170, withAlpha(ep.accent, 70));
                circle(c, tx, 300, 8, ep.accent);
                roundRect(c, tx - 4, 306, 8, 40, 3, hex(0x3A2414));
            }
            break;
        case Scene::Lab:
        case Scene::Core:
            // The 120 px grid divides the canvas exactly, giving 16 by 9 panels, each inset 3 px
            // to leave 6 px seams.
            for (int y = 0; y < H; y += 120)
                for (int x = 0; x < W; x += 120) {
                    roundRect(c, x + 3.0f, y + 3.0f, 114, 114, 8, withAlpha(shade(ep.rock, 1.1f), 120));
                    roundRectOutline(c, x + 3.0f, y + 3.0f, 114, 114, 8, 1.5f, withAlpha(ep.accent, 40));
                }
            for (int k = 0; k < 4; ++k) {
                // The four rails sit at y = 160, 400, 640 and 880, with brackets every 400 px
                // starting at x = 100.
                float y = 160 + k * 240.0f;
                roundRectV(c, 0, y, W, 26, 13, col::stoneLight, col::stoneDark);
                for (int x = 100; x < W; x += 400) roundRect(c, x - 8.0f, y - 6, 16, 38, 4, col::stone);
            }
            lampRow(c, 100, ep.accent, 8, seed + 4);
            grain(c, 0, 0, W, H, 0.12f, 80, seed);
            if (ep.scene == Scene::Core) {
                // The heart of the laboratory: a great ring of stone around a glowing core.
                radialGlow(c, 960, 520, 420, withAlpha(ep.accent, 90));
                ring(c, 960, 520, 300, 46, shade(ep.rock, 1.2f));
                ring(c, 960, 520, 300, 4, withAlpha(ep.accent, 200));
                ring(c, 960, 520, 256, 3, withAlpha(ep.accent, 140));
                for (int k = 0; k < 12; ++k) {
                    // 0.5236 is about π/6, so the 12 studs sit 30° apart on radius 277. That puts
                    // them between the thin accent rings at 256 and 300.
                    float a = k * 0.5236f;
                    circle(c, 960 + std::cos(a) * 277, 520 + std::sin(a) * 277, 9, ep.accent);
                }
                circleV(c, 960, 520, 120, hex(0xFFE7A8, 200), withAlpha(ep.accent, 160));
                radialGlow(c, 960, 520, 200, hex(0xFFF1C4, 120));
            }
            break;
        case Scene::Ruins:
            for (int k = 0; k < 7; ++k) {
                // The ruin heights come from a fixed formula rather than the rng: 260 + (k·97 mod
                // 300). For example, k = 2 gives 260 + 194 = 454.
                float x = 60 + k * 280.0f, h = 260 + float((k * 97) % 300);
                polygon(c, {{x, float(H)}, {x, H - h}, {x + 60, H - h - 30}, {x + 120, H - h + 20}, {x + 200, H - h},
                            {x + 200, float(H)}},
                        shade(ep.rock, 1.0f + 0.1f * (k % 3)));
                for (int w = 0; w < 3; ++w)
                    roundRect(c, x + 40.0f, H - h + 60 + w * 80.0f, 40, 40, 3, hex(0x120C08));
            }
            ridge(c, 1000, 80, 120, shade(ep.rock, 0.7f), seed, H);
            break;
        case Scene::Volcano:
            polygon(c, {{300, float(H)}, {860, 260}, {1060, 260}, {1620, float(H)}}, ep.rock);
            radialGlow(c, 960, 260, 260, hex(0xFF6A2A, 150));
            // Lava runs down the flanks in wavering streams.
            for (int k = 0; k < 5; ++k) {
                // The five streams start within 40 px of each other at the crater lip. Each
                // segment drops 22 px, so 24 segments run from y 262 to 790.
                float x = 940 + k * 10.0f, y = 262;
                for (int seg = 0; seg < 24; ++seg) {
                    // Each step drifts sideways by (k−2)·6.5 px plus a sine wobble. The outer
                    // streams spread about 312 px apart either way, while stream 2 only wobbles.
                    float ny = y + 22, nx = x + (k - 2) * 6.5f + std::sin(seg * 0.7f + k) * 6;
                    // The glow line narrows from 7 px to 3.55 px by the last segment, and a thin
                    // bright core is drawn over it.
                    line(c, x, y, nx, ny, 7 - seg * 0.15f, hex(0xFF8A3A, 200));
                    line(c, x, y, nx, ny, 2.5f, hex(0xFFE08A, 200));
                    x = nx, y = ny;
                }
            }
            grain(c, 0, 0, W, H, 0.3f, 90, seed);
            break;
    }
    // The vignette is applied to every scene before the lava strip is cleared. Because of that
    // order, the cleared rows stay empty rather than darkened.
    vignette(c, 0, 0, W, H, 0.35f);
    if (ep.openBottom > 0) clearRect(c, 0, H - ep.openBottom, W, ep.openBottom);
    return c;
}

// Each episode's background is painted once and shared by its three files.
SharedCanvas gEpisodeBackgrounds[10];
const Canvas& sharedBackground(int e) {
    // sharedCanvas receives the slot and a lambda that paints on demand. The bkg, bke and bks jobs
    // all reach the picture through this function; the bkl patterns do not.
    return sharedCanvas(gEpisodeBackgrounds[e], [e] { return episodeBackground(e); });
}

Canvas editorBackground(int e) {
    Canvas c = makeCanvas(W, H);
    // The episode's top-to-bottom gradient fills the entire canvas first, so the open sky and lava
    // rows of the play background show a flat backdrop here instead of transparency.
    gradientV(c, 0, 0, W, H, kEpisodes[e].top, kEpisodes[e].bottom);
    blit(c, sharedBackground(e), 0, 0);
    return c;
}

Canvas resultsBackground(int e) {
    // The results picture is built on the editor copy, so its open rows are already filled before
    // the darkening pass.
    Canvas c = editorBackground(e);
    fillRect(c, 0, 0, W, H, hex(0x000000, 70));
    vignette(c, 0, 0, W, H, 0.5f);
    // A calm plate behind the result lines.
    roundRect(c, 60, 40, 1800, 1000, 30, hex(0x04161B, 105));
    roundRectOutline(c, 60, 40, 1800, 1000, 30, 3, withAlpha(col::amber, 160));
    return c;
}

// Layer-1 patterns: full pictures of wall material the editor paints with.
Canvas pattern(int n) {
    Canvas c = makeCanvas(W, H);
    uint32_t seed = 6000 + uint32_t(n) * 31;
    const Rgba tones[10] = {hex(0x8A5A42), hex(0x7A7F85), hex(0x4A4440), hex(0x8A6038), hex(0x4A6A70),
                            hex(0xB89A68), hex(0x4A5E46), hex(0x5E666E), hex(0x9A7A52), hex(0x3A2422)};
    // Only indices 0 to 9 are valid for tones. n % 5 picks the style, so patterns n and n+5 share
    // a style but differ in colour.
    Rgba t = tones[n];
    switch (n % 5) {
        case 0: stoneWall(c, 0, H, t, seed, 60, 30); break;                  // bricks
        case 1: stoneWall(c, 0, H, t, seed, 90, 90); break;                  // large tiles
        case 2:                                                              // natural rock
            fillRect(c, 0, 0, W, H, t);
            grain(c, 0, 0, W, H, 0.45f, 70, seed);
            break;
        case 3:                                                              // planks
            for (int y = 0; y < H; y += 30) {
                gradientV(c, 0, y, W, 30, shade(t, 1.15f), shade(t, 0.8f));
                // The joint offset cycles through 0, 130 and 260 px row by row, and the joints
                // repeat every 390 px, so no two neighbouring rows line up.
                for (int x = (y / 30 % 3) * 130; x < W; x += 390) fillRect(c, x, y, 2, 30, shade(t, 0.5f));
            }
            grain(c, 0, 0, W, H, 0.18f, 12, seed);
            break;
        case 4:                                                              // riveted plates
            for (int y = 0; y < H; y += 60)
                for (int x = 0; x < W; x += 120) {
                    // Plates are 120 by 60 on an exact 16 by 18 grid, inset 1 px. The loop below
                    // puts a rivet 10 px in from each corner: k % 2 picks the x offset and k / 2
                    // the y offset.
                    roundRectV(c, x + 1.0f, y + 1.0f, 118, 58, 4, shade(t, 1.15f), shade(t, 0.8f));
                    for (int k = 0; k < 4; ++k)
                        circle(c, x + (k % 2 ? 110.0f : 10.0f), y + (k / 2 ? 50.0f : 10.0f), 3, shade(t, 1.5f));
                }
            break;
    }
    return c;
}

// ---- Skies ----
Canvas cloudSky(const char* path, Rgba top, Rgba bottom, Rgba cloud, uint32_t seed, float cover) {
    Canvas c = canvasFor(path);
    // The height comes from the canvas canvasFor makes for this path, but the width is always
    // taken as W.
    int h = c.height;
    gradientV(c, 0, 0, W, h, top, bottom);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < W; ++x) {
            // Scaling y by 2.2 samples the noise faster vertically, so the clouds come out wider
            // than they are tall.
            float n = wrapFbm(float(x), y * 2.2f, 300, seed, W);
            // Cloud starts where the noise exceeds 1 − cover and saturates a third higher, then
            // fades to 40% at the bottom. For example, with cover 0.5, n = 0.7 gives 0.6, and at
            // mid-height that becomes 0.6·0.7 = 0.42.
            float k = std::clamp((n - (1 - cover)) * 3, 0.0f, 1.0f) * (1 - float(y) / h * 0.6f);
            if (k > 0) blendPixel(c, x, y, cloud, k);
        }
    return c;
}

Canvas skyJungle() {
    Canvas c = cloudSky("data\\graphic\\sky1.kzg", hex(0x5FB4D8), hex(0xD8EEE0), hex(0xFFFFFF, 230), 811, 0.5f);
    radialGlow(c, 1500, 200, 300, hex(0xFFF1C4, 160));
    return c;
}

Canvas skyNight() {
    Canvas c = cloudSky("data\\graphic\\sky3.kzg", hex(0x0A1030), hex(0x1E2A50), hex(0x8A9AC8, 150), 812, 0.42f);
    Rng rng(813);
    for (int k = 0; k < 400; ++k) {
        // Stars are confined to the top 70% of H, each given a random radius and a base alpha of
        // 120 plus a random extra.
        float x = rng.unit() * W, y = rng.unit() * H * 0.7f, r = 0.6f + rng.unit() * 1.4f;
        circle(c, x, y, r, hex(0xFFFFFF, uint8_t(120 + rng.range(0, 135))));
    }
    return c;
}

Canvas nightUnderlay() {
    Canvas c = canvasFor("data\\graphic\\bkg_2a.kzg");
    gradientV(c, 0, 0, W, H, hex(0x060A1C), hex(0x1A2448));
    radialGlow(c, 600, 220, 260, hex(0xC8E0FF, 70));
    circle(c, 600, 220, 70, hex(0xF4F4E8));
    // A smaller, offset disc in a darker translucent tone is drawn over the moon.
    circle(c, 630, 205, 60, hex(0xDADACC, 90));
    ridge(c, 980, 180, 260, hex(0x0A1020), 814, H);
    return c;
}

Canvas skyJapan() {
    Canvas c = canvasFor("data\\graphic\\sky4.kzg");
    // A band of soft clouds over a transparent background.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < W; ++x) {
            float n = wrapFbm(float(x), y * 2.5f, 260, 815, W);
            // This factor is 0 at the top and bottom rows and 1 at mid-height, which confines the
            // clouds to a band. Coverage is full where the noise reaches about 0.45 + 1/2.6 ≈
            // 0.83.
            float fade = std::sin(3.14159f * y / c.height);
            float k = std::clamp((n - 0.45f) * 2.6f, 0.0f, 1.0f) * fade;
            if (k > 0) blendPixel(c, x, y, hex(0xFFF4F0, 220), k);
        }
    return c;
}

Canvas skyRuins() {
    Canvas c = cloudSky("data\\graphic\\sky7.kzg", hex(0x8A4A2A), hex(0xE8A868), hex(0x4A3A30, 200), 816, 0.55f);
    radialGlow(c, 700, 300, 240, hex(0xFFD08A, 140));
    return c;
}

Canvas skyVolcano() {
    Canvas c = canvasFor("data\\graphic\\sky8.kzg");
    // Ash and smoke drifting over the whole field, mostly transparent.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = wrapFbm(float(x), y * 1.4f, 220, 817, W);
            // The ash fades from full strength at the top to 30% at the bottom, and the threshold
            // of 0.55 leaves most pixels untouched.
            float k = std::clamp((n - 0.55f) * 2.2f, 0.0f, 1.0f) * (1 - float(y) / H * 0.7f);
            if (k > 0) blendPixel(c, x, y, hex(0x3A2A28, 150), k);
        }
    Rng rng(818);
    for (int k = 0; k < 300; ++k) circle(c, rng.unit() * W, rng.unit() * H, 1.2f, hex(0xFF8A3A, 150));
    return c;
}

Canvas lavaStrip() {
    Canvas c = canvasFor("data\\graphic\\lava.kzg");
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < W; ++x) {
            float n = wrapFbm(float(x), y * 1.5f, 60, 819, W);
            // Every pixel is overwritten, so nothing of the initial canvas remains. The mix is
            // fully dark at noise ≤ 0.1875 and fully bright at ≥ 0.8125; the small noise scale of
            // 60 gives fine detail.
            Rgba v = mix(hex(0x8A1A0A), hex(0xFFD040), std::clamp(n * 1.6f - 0.3f, 0.0f, 1.0f));
            setPixel(c, x, y, v);
        }
    // A 14-row highlight runs along the top edge, fading to alpha 0.
    gradientV(c, 0, 0, W, 14, hex(0xFFF1B0, 200), hex(0xFF8A3A, 0));
    return c;
}

// The crater animation: an erupting cone top, one loop over all frames.
Canvas volcanoCrater() {
    Canvas c = canvasFor("data\\graphic\\vlcn.kzg");
    for (int f = 0; f < atlas::kVolcanoFrames; ++f) {
        atlas::Rect r = atlas::volcanoFrame(f);
        // t runs from 0 up to but not including 1, so the last frame leads back into the first
        // without a repeated pose.
        float t = float(f) / atlas::kVolcanoFrames;
        float x = float(r.x), y = float(r.y);
        // Clipping to the frame's cell keeps glows, smoke and bombs from bleeding into
        // neighbouring frames. Shapes are placed from the cell's top-left corner and span 120 by
        // 93 px.
        setClip(c, r.x, r.y, r.w, r.h);
        // Four full pulses per loop, so the glow is at the same phase at t = 0 and at t = 1.
        float pulse = 0.5f + 0.5f * std::sin(t * 6.2832f * 4);
        radialGlow(c, x + 60, y + 40, 60, hex(0xFF6A2A, uint8_t(80 + 60 * pulse)));
        polygon(c, {{x, y + 93}, {x + 38, y + 38}, {x + 82, y + 38}, {x + 120, y + 93}}, hex(0x2E1E1A));
        polygon(c, {{x + 38, y + 38}, {x + 50, y + 44}, {x + 70, y + 44}, {x + 82, y + 38}}, hex(0xFF8A3A));
        ellipse(c, x + 60, y + 40, 22, 5, mix(hex(0xFF6A2A), hex(0xFFE08A), pulse));
        // Lava bombs rising and falling, and smoke drifting up.
        for (int k = 0; k < 5; ++k) {
            // Each bomb flies three arcs per loop, with phases staggered by 0.2. Its height
            // 36·sin(u·π) is zero at launch and landing and peaks at u = 0.5; bomb 0 also drifts
            // up to 28 px left.
            float u = std::fmod(t * 3 + k * 0.2f, 1.0f);
            float bx = x + 60 + (k - 2) * 14 * u, by = y + 40 - 36 * std::sin(u * 3.14159f);
            circle(c, bx, by, 2.6f, hex(0xFFB03A, uint8_t(255 * (1 - u * 0.5f))));
        }
        for (int k = 0; k < 3; ++k) {
            // Smoke puffs cycle twice per loop, rising 34 px while their radius grows from 6 to 16
            // and their alpha falls to 0.
            float u = std::fmod(t * 2 + k / 3.0f, 1.0f);
            circle(c, x + 60 + std::sin(u * 5 + k) * 10, y + 34 - u * 34, 6 + u * 10, hex(0x4A3A38, uint8_t(150 * (1 - u))));
        }
        for (int k = 0; k < 3; ++k)
            line(c, x + 52 + k * 8.0f, y + 44, x + 40 + k * 20.0f, y + 93, 2.5f, hex(0xFF8A3A, 180));
    }
    resetClip(c);
    return c;
}

// ---- Stone sheets ----
struct StoneSet {
    Rgba base;
    float grain, scale;
    int cracks;
};
const StoneSet kStoneSets[16] = {
    {hex(0x868A8C), 0.28f, 12, 1}, {hex(0x9A6A4A), 0.25f, 10, 1}, {hex(0xB89A68), 0.22f, 14, 2},
    {hex(0x5E6E64), 0.30f, 12, 1}, {hex(0x4A4F55), 0.25f, 16, 1}, {hex(0xC8B890), 0.18f, 20, 0},
    {hex(0x8A4A3A), 0.30f, 10, 2}, {hex(0x6A7A88), 0.20f, 18, 0}, {hex(0x7A6A5A), 0.32f, 8, 2},
    {hex(0x3A5A5E), 0.25f, 14, 1}, {hex(0xA8A090), 0.20f, 24, 0}, {hex(0x5A4A6A), 0.25f, 12, 1},
    {hex(0x8A8A5A), 0.28f, 10, 1}, {hex(0x2E3438), 0.20f, 20, 0}, {hex(0xD8C8A8), 0.15f, 26, 0},
    {hex(0x6A3A2A), 0.35f, 9, 2}};

// The file name is formed here the same way addBackgroundPictures forms it, so sheet set and job
// path stay in step.
Canvas stoneSheet(int set, bool grey) {
    char path[40];
    if (grey)
        std::snprintf(path, sizeof path, "data\\graphic\\stones_gy.kzg");
    else
        std::snprintf(path, sizeof path, "data\\graphic\\stones_%.2d.kzg", set);
    Canvas c = canvasFor(path, hex(0x0B1418));
    // The grey sheet uses a fixed set, and the set argument still feeds its seeds and noise.
    StoneSet s = grey ? StoneSet{hex(0x8C8C8C), 0.25f, 12, 1} : kStoneSets[set];
    for (int i = 0; i < atlas::kStoneSheetRects; ++i) {
        atlas::Rect r = atlas::stoneSheetRect(i);
        bool onlySet6 = i >= atlas::kStoneSheetRects - 2;
        // The two extra blocks exist only on their own sheet.
        if (onlySet6 && (grey || set != atlas::kStoneSheetSet6)) continue;
        // Each block varies its base shade with value noise keyed by block index and set. The two
        // set-only blocks ignore the set colour.
        Rgba base = onlySet6 ? hex(0x6EB8D8) : shade(s.base, 0.9f + 0.2f * valueNoise(float(i), 0, 3, uint32_t(set)));
        // Bevel and radius scale with the block's shorter side, capped at 8 and 6 px. For example,
        // a 30 px side gives a bevel of 6 and a radius of 4.5. Grain scale grows past 60 px; a 120
        // px side doubles it.
        float bevel = std::min(8.0f, std::min(r.w, r.h) * 0.2f);
        setClip(c, r.x, r.y, r.w, r.h);
        StoneLook look{base, s.grain, s.scale * std::max(1.0f, std::min(r.w, r.h) / 60.0f), bevel,
                       std::min(6.0f, std::min(r.w, r.h) * 0.15f), r.w * r.h >= 3600 ? s.cracks : 0};
        uint32_t seed = uint32_t(set * 1000 + i);
        // Styles: 0 is a plain block, 1 bricks, 2 flagstones and 3 a plain block with a carved
        // frame. The grey sheet is always bricks, and blocks whose longer side is under 90 px fall
        // back to plain.
        int style = grey ? 1 : set % 4;
        if (onlySet6 || std::max(r.w, r.h) < 90) style = 0;
        if (style == 1) {
            // Courses of bricks, every other course shifted by half a brick.
            StoneLook brick = look;
            brick.bevel = 3, brick.radius = 2, brick.cracks = 0, brick.grainScale = s.scale;
            for (int y = 0, row = 0; y < r.h; y += 30, ++row)
                for (int x = row % 2 ? -30 : 0; x < r.w; x += 60) {
                    brick.base = shade(base, 0.9f + 0.2f * valueNoise(float(x), float(y), 30, seed));
                    stoneBlock(c, float(r.x + x) + 0.5f, float(r.y + y) + 0.5f, 59, 29, brick, seed + uint32_t(row * 97 + x));
                }
        } else if (style == 2) {
            // Flagstones: the block split at random into smaller slabs.
            std::vector<atlas::Rect> parts{r};
            Rng rng(seed);
            for (int pass = 0; pass < 3; ++pass) {
                std::vector<atlas::Rect> next;
                for (const atlas::Rect& q : parts) {
                    // Each pass splits every piece along its longer side, so three passes give at
                    // most 8 slabs. Pieces under 60 px along that side are kept whole.
                    bool wide = q.w >= q.h;
                    int len = wide ? q.w : q.h;
                    if (len < 60) {
                        next.push_back(q);
                        continue;
                    }
                    // The cut falls on a multiple of 30 drawn between 1 and len/30 − 1 units. For
                    // example, len 150 gives bounds 1 and 4, so a cut at 30 leaves pieces of 30
                    // and 120.
                    int cut = 30 * rng.range(1, len / 30 - 1);
                    if (wide) {
                        next.push_back({q.x, q.y, cut, q.h});
                        next.push_back({q.x + cut, q.y, q.w - cut, q.h});
                    } else {
                        next.push_back({q.x, q.y, q.w, cut});
                        next.push_back({q.x, q.y + cut, q.w, q.h - cut});
                    }
                }
                parts = next;
            }
            for (size_t k = 0; k < parts.size(); ++k) {
                const atlas::Rect& q = parts[k];
                StoneLook slab = look;
                // Slab shades draw from the same rng after all the cuts, so changing the cutting
                // changes the colours as well.
                slab.base = shade(base, 0.88f + 0.24f * rng.unit());
                slab.bevel = std::min(6.0f, std::min(q.w, q.h) * 0.15f);
                slab.cracks = q.w * q.h >= 3600 ? 1 : 0;
                stoneBlock(c, q.x + 0.5f, q.y + 0.5f, q.w - 1.0f, q.h - 1.0f, slab, seed + uint32_t(k) * 13);
            }
        }
        if (style == 1 || style == 2) {
            // The edge of the selectable block stays visible between the bricks.
            roundRectOutline(c, float(r.x), float(r.y), float(r.w), float(r.h), 2, 2, hex(0x000000, 170));
        } else {
            stoneBlock(c, float(r.x), float(r.y), float(r.w), float(r.h), look, seed);
            if (style == 3 && std::min(r.w, r.h) >= 60) {
                // A carved frame on the larger slabs.
                roundRectOutline(c, r.x + 8.0f, r.y + 8.0f, r.w - 16.0f, r.h - 16.0f, 4, 2, shade(base, 0.6f));
                roundRectOutline(c, r.x + 10.0f, r.y + 10.0f, r.w - 16.0f, r.h - 16.0f, 4, 1, shade(base, 1.3f));
            }
        }
    }
    // The clip is reset before the labels, so the text at y 930 and 990 is not cut by the last
    // block's clip.
    resetClip(c);
    TextStyle t{Font::SerifBold, 40, col::amber, Align::Left, 2, 2, hex(0x000000, 200)};
    char label[64];
    if (grey)
        std::snprintf(label, sizeof label, "Stones: grey  ·  Kameny: šedé");
    else
        std::snprintf(label, sizeof label, "Stone set %d  ·  Sada kamenů %d", set + 1, set + 1);
    text(c, 40, 930, label, t);
    TextStyle hint{Font::Sans, 24, col::mint, Align::Left, 1.5f};
    text(c, 40, 990, "← →  set   ·   G  grey set   ·   click a block to stamp it   ·   Tab / Esc  back", hint);
    return c;
}

}  // namespace

void addBackgroundPictures(std::vector<PictureJob>& jobs) {
    // Four jobs per episode: the play background, its editor copy, the results background and the
    // layer-1 pattern. The first three share one painted background.
    for (int e = 0; e < 10; ++e) {
        char path[40];
        std::snprintf(path, sizeof path, "data\\graphic\\bkg_%d.kzg", e);
        // A lambda returning sharedBackground(e) deduces Canvas as its return type, so it hands
        // back a copy of the shared picture.
        jobs.push_back({path, [e] { return sharedBackground(e); }});
        std::snprintf(path, sizeof path, "data\\graphic\\bke_%d.kzg", e);
        jobs.push_back({path, [e] { return editorBackground(e); }});
        std::snprintf(path, sizeof path, "data\\graphic\\bks_%d.kzg", e);
        jobs.push_back({path, [e] { return resultsBackground(e); }});
        std::snprintf(path, sizeof path, "data\\graphic\\bkl_%d.kzg", e);
        jobs.push_back({path, [e] { return pattern(e); }});
    }
    for (int s = 0; s < 16; ++s) {
        char path[40];
        std::snprintf(path, sizeof path, "data\\graphic\\stones_%.2d.kzg", s);
        jobs.push_back({path, [s] { return stoneSheet(s, false); }});
    }
    // Set 0 is passed for the grey sheet only to seed its noise; its colours come from the fixed
    // grey set.
    jobs.push_back({"data\\graphic\\stones_gy.kzg", [] { return stoneSheet(0, true); }});
    // These eight single pictures bring the total to 65 jobs: 40 per episode, 16 stone sheets, the
    // grey sheet and these.
    jobs.push_back({"data\\graphic\\sky1.kzg", skyJungle});
    jobs.push_back({"data\\graphic\\sky3.kzg", skyNight});
    jobs.push_back({"data\\graphic\\sky4.kzg", skyJapan});
    jobs.push_back({"data\\graphic\\sky7.kzg", skyRuins});
    jobs.push_back({"data\\graphic\\sky8.kzg", skyVolcano});
    jobs.push_back({"data\\graphic\\lava.kzg", lavaStrip});
    jobs.push_back({"data\\graphic\\vlcn.kzg", volcanoCrater});
    jobs.push_back({"data\\graphic\\bkg_2a.kzg", nightUnderlay});
}

}  // namespace pics
