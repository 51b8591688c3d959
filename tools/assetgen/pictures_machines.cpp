// Painters of the machines that move and of their animation frames: lift
// cabins, carts and their counterparts, cranes with cable and hook, magnets
// off and on with their field, conveyor belt pieces, the body tiles and
// tracks of sliding platforms, and the frames of vanishing stones. Every
// picture is drawn in the local frame of its atlas rectangle.
// Not here: which frame the game shows when (game/play/objects/object_draw.cpp).
#include <algorithm>
#include <cmath>

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/pictures_frame.h"
#include "tools/assetgen/pictures_objects.h"

namespace pics {

using namespace paint;

namespace {

constexpr float kTau = 6.2831853f;
const Rgba kSteelDark = hex(0x2A2E32);

// A wheel with four spokes turned by angle a (radians).
void wheel(Frame& f, float x, float y, float r, float a) {
    f.circv(x, y, r, hex(0x3A3F44), hex(0x16191C));
    f.ringAt(x, y, r - 1.5f, 2, col::stoneLight);
    for (int k = 0; k < 4; ++k) {
        const float b = a + k * kTau / 4;
        f.ln(x, y, x + std::cos(b) * (r - 2), y + std::sin(b) * (r - 2), 1.6f, col::stoneLight);
    }
    f.circ(x, y, r * 0.28f, col::amber);
}

// Cart: a wooden U on four wheels; the wheels turn with the frame.
void cart(Frame& f, int frame) {
    const Rgba wood = hex(0x8A5A32);
    const float a = frame * kTau / 4 / atlas::kCartFrames;
    f.rrv(2, 58, 116, 22, 4, shade(wood, 1.2f), shade(wood, 0.7f));
    f.rrv(2, 2, 26, 72, 4, shade(wood, 1.25f), shade(wood, 0.75f));
    f.rrv(92, 2, 26, 72, 4, shade(wood, 1.25f), shade(wood, 0.75f));
    // Planks and iron bands.
    for (int k = 0; k < 3; ++k) {
        f.ln(4, 20 + k * 18.0f, 26, 20 + k * 18.0f, 1.2f, hex(0x4A2A12, 170));
        f.ln(94, 20 + k * 18.0f, 116, 20 + k * 18.0f, 1.2f, hex(0x4A2A12, 170));
    }
    f.ln(30, 69, 90, 69, 1.2f, hex(0x4A2A12, 170));
    for (float x : {2.0f, 24.0f, 92.0f, 114.0f}) f.rrv(x, 2, 4, 78, 1, col::stoneLight, kSteelDark);
    for (float x : {15.0f, 105.0f}) f.circ(x, 10, 2.2f, col::cream);
    f.rrv(0, 76, 120, 5, 2, col::stoneLight, kSteelDark);
    for (float x : {18.0f, 44.0f, 76.0f, 102.0f}) wheel(f, x, 81, 8.5f, a + x * 0.1f);
}

// Counterpart: an inverted steel U with a striped buffer facing the cart.
void counterpart(Frame& f) {
    const Rgba body = hex(0x5A6E78);
    f.rrv(2, 2, 116, 28, 4, shade(body, 1.25f), shade(body, 0.7f));
    f.rrv(2, 20, 26, 68, 4, shade(body, 1.15f), shade(body, 0.7f));
    f.rrv(92, 20, 26, 68, 4, shade(body, 1.15f), shade(body, 0.7f));
    for (int k = 0; k < 6; ++k) f.poly({{8 + k * 18.0f, 6}, {18 + k * 18.0f, 6}, {12 + k * 18.0f, 24}, {2 + k * 18.0f, 24}}, hex(0xF2A93B, 200));
    for (float x : {8.0f, 112.0f})
        for (float y : {36.0f, 60.0f, 82.0f}) f.circ(x, y, 2.2f, col::stoneLight);
    f.rrv(2, 82, 26, 6, 2, hex(0x3A3F44), hex(0x16191C));
    f.rrv(92, 82, 26, 6, 2, hex(0x3A3F44), hex(0x16191C));
}

// Lift cabin: roof and floor rows, posts, a glass back and a lamp.
void cabin(Frame& f) {
    f.rrv(6, 28, 48, 64, 3, hex(0x6EC8D8, 70), hex(0x155E63, 90));
    f.rrv(0, 0, 60, 30, 4, col::stoneLight, col::stoneDark);
    f.rrv(0, 90, 60, 30, 4, col::stoneLight, col::stoneDark);
    for (int k = 0; k < 5; ++k) f.ln(6 + k * 12.0f, 96, 12 + k * 12.0f, 114, 2, hex(0x2A2E32, 150));
    f.rrv(0, 26, 7, 68, 2, col::amber, col::darkAmber);
    f.rrv(53, 26, 7, 68, 2, col::amber, col::darkAmber);
    f.ln(30, 0, 30, 8, 3, kSteelDark);
    f.rr(18, 8, 24, 8, 3, kSteelDark);
    f.glow(30, 24, 12, hex(0xFFF1C4, 170));
    f.circ(30, 22, 3, hex(0xFFF1C4));
    for (float x : {5.0f, 55.0f})
        for (float y : {6.0f, 24.0f, 96.0f, 114.0f}) f.circ(x, y, 1.8f, hex(0xE0E4E8));
}

// Crane housing: a girder with a winch drum and a slot for the cable.
void craneHousing(Frame& f) {
    f.rrv(0, 0, 60, 14, 3, col::amber, col::darkAmber);
    for (int k = 0; k < 4; ++k) f.circ(8 + k * 14.6f, 7, 3, hex(0x5A3A10));
    f.rrv(4, 14, 52, 40, 5, col::stone, col::stoneDark);
    f.outline(4, 14, 52, 40, 5, 1.5f, kSteelDark);
    f.rrv(10, 20, 40, 16, 7, hex(0x9A9EA2), hex(0x3C4146));
    for (int k = 0; k < 9; ++k) f.ln(13 + k * 4.3f, 21, 13 + k * 4.3f, 35, 1.4f, hex(0x2A2E32, 180));
    f.circ(8, 28, 3, hex(0x7BD389));
    // Hazard stripes along the bottom and the cable slot.
    for (int k = 0; k < 6; ++k) f.poly({{4 + k * 10.0f, 46}, {10 + k * 10.0f, 46}, {6 + k * 10.0f, 54}, {k * 10.0f, 54}}, col::gold);
    f.rrv(0, 52, 60, 8, 2, col::stoneLight, kSteelDark);
    f.rr(24, 54, 12, 6, 2, hex(0x0A0C0E));
}

void craneCable(Frame& f) {
    f.ln(5, 0, 5, 30, 3, hex(0x4A4F54));
    for (int k = 0; k < 6; ++k) f.ln(3.5f, k * 5.0f, 6.5f, k * 5.0f + 3, 1, hex(0xC8CCD0, 200));
}

// Hook: a pulley block on a crossbar with a claw at each end; the claws
// reach over the top edge of the stone it holds.
void craneHook(Frame& f) {
    f.ln(30, 0, 30, 8, 3, hex(0x4A4F54));
    f.rrv(22, 4, 16, 12, 4, col::amber, col::darkAmber);
    f.circ(30, 10, 3, kSteelDark);
    f.rrv(3, 15, 54, 6, 2, col::stoneLight, kSteelDark);
    f.poly({{3, 17}, {10, 17}, {10, 27}, {14, 30}, {6, 30}, {3, 27}}, col::stone);
    f.poly({{50, 17}, {57, 17}, {57, 27}, {54, 30}, {46, 30}, {50, 27}}, col::stone);
    f.ln(4, 18, 4, 28, 1, col::stoneLight);
    f.ln(51, 18, 51, 28, 1, col::stoneLight);
}

// Magnet: a steel yoke with a red U; switched on, the poles glow and
// sparks run round them (phase 0..1).
void magnet(Frame& f, bool on, float phase) {
    f.rrv(6, 0, 48, 20, 4, col::stoneLight, col::stoneDark);
    f.rr(20, 6, 20, 8, 2, on ? hex(0x7BD389) : hex(0x2D4A30));
    const Rgba red = on ? hex(0xE8503F) : hex(0xA8362C);
    f.poly({{8, 20}, {52, 20}, {52, 66}, {40, 66}, {40, 34}, {20, 34}, {20, 66}, {8, 66}}, red);
    f.ln(10, 22, 10, 64, 2, hex(0xFF9A8A, on ? 200 : 90));
    // Copper windings on both legs.
    for (int k = 0; k < 5; ++k) {
        f.ln(8, 38 + k * 5.0f, 20, 38 + k * 5.0f, 2, hex(0xC87533));
        f.ln(40, 38 + k * 5.0f, 52, 38 + k * 5.0f, 2, hex(0xC87533));
    }
    if (on) {
        f.glow(14, 72, 14, hex(0x8FE8FF, 200));
        f.glow(46, 72, 14, hex(0x8FE8FF, 200));
    }
    f.rrv(8, 64, 12, 14, 2, on ? hex(0xE8FFFF) : col::stoneLight, col::stoneDark);
    f.rrv(40, 64, 12, 14, 2, on ? hex(0xE8FFFF) : col::stoneLight, col::stoneDark);
    if (!on) return;
    for (int k = 0; k < 3; ++k) {
        const float a = phase * kTau + k * kTau / 3;
        f.circ(14 + std::cos(a) * 9, 71 + std::sin(a) * 6, 1.8f, hex(0xFFFFFF));
        f.circ(46 - std::cos(a) * 9, 71 + std::sin(a) * 6, 1.8f, hex(0xFFFFFF));
    }
}

// The field under a magnet that is on: arcs of light running down.
void magnetField(Frame& f, float phase) {
    f.rr(6, 0, 48, 30, 6, hex(0x8FE8FF, 40));
    for (int k = 0; k < 3; ++k) {
        const float y = std::fmod(phase * 10 + k * 10.0f, 30.0f);
        f.outline(10, y - 6, 40, 12, 6, 1.5f, hex(0xCFF6FF, uint8_t(200 - y * 4)));
    }
    f.ln(14, 0, 14, 30, 1, hex(0xCFF6FF, 120));
    f.ln(46, 0, 46, 30, 1, hex(0xCFF6FF, 120));
}

// One 30 x 30 piece of a conveyor belt (0 left end, 1 middle, 2 right end)
// running right (dir +1) or left (-1): a tread of slats over rollers, a
// side plate with chevrons pointing the way. The slats shift by a quarter
// of their spacing each frame, so four frames loop seamlessly.
void beltPiece(Frame& f, int dir, int piece, int frame) {
    const float shift = dir * frame * 2.5f;
    const float left = piece == 0 ? 3.0f : 0.0f, right = piece == 2 ? 27.0f : 30.0f;
    const float round = piece == 1 ? 0.0f : 11.0f;
    f.rrv(piece == 2 ? -12.0f : left, 4, piece == 1 ? 30.0f : 39.0f, 22, round, hex(0x2A2E32), hex(0x101214));
    // Slats on the top of the tread.
    for (int k = -2; k < 5; ++k) {
        const float x = std::fmod(k * 10.0f + shift + 40.0f, 40.0f) - 5;
        if (x < left - 2 || x > right - 1) continue;
        f.rr(x, 4, 4, 4, 1, hex(0x8A9096));
    }
    f.rrv(std::max(left, 1.0f), 10, std::min(right, 29.0f) - std::max(left, 1.0f), 12, 2, col::stone, col::stoneDark);
    // A roller under each piece; the ends carry the big drive rollers.
    const float cx = piece == 0 ? 14.0f : piece == 2 ? 16.0f : 15.0f;
    const float r = piece == 1 ? 4.5f : 7.0f;
    f.circv(cx, 16, r, col::stoneLight, col::stoneDark);
    const float a = dir * frame * kTau / 16;
    for (int k = 0; k < 4; ++k) {
        const float b = a + k * kTau / 4;
        f.ln(cx, 16, cx + std::cos(b) * r, 16 + std::sin(b) * r, 1.2f, kSteelDark);
    }
    if (piece == 1) {
        const float tip = dir > 0 ? 24.0f : 6.0f, back = dir > 0 ? 19.0f : 11.0f;
        f.poly({{back, 12}, {tip, 16}, {back, 20}}, hex(0xF2A93B, 230));
    }
}

// Sliding platform body tile: steel tint inside, a lit rim and rivets on
// the sides that are the platform's edges (place 0 only, 1 first, 2 middle,
// 3 last along each axis).
void platformBody(Frame& f, int column, int row) {
    const bool l = column <= 1, rt = column == 0 || column == 3, t = row <= 1, b = row == 0 || row == 3;
    f.rr(0, 0, 30, 30, 0, hex(0x8AA0AA, 70));
    for (int k = -1; k < 3; ++k) f.ln(k * 15.0f, 30, k * 15.0f + 30, 0, 1, hex(0xFFFFFF, 40));
    const Rgba rim = hex(0xB8C4CA), dark = hex(0x3C4A52);
    if (t) f.rrv(0, 0, 30, 5, 0, rim, shade(rim, 0.8f));
    if (b) f.rrv(0, 25, 30, 5, 0, shade(dark, 1.2f), dark);
    if (l) f.rrv(0, 0, 5, 30, 0, shade(rim, 0.9f), dark);
    if (rt) f.rrv(25, 0, 5, 30, 0, shade(rim, 0.8f), dark);
    for (int k = 0; k < 4; ++k) {
        const bool left = k % 2 == 0, top = k < 2;
        if ((left ? l : rt) && (top ? t : b)) f.circ(left ? 7.0f : 23.0f, top ? 7.0f : 23.0f, 2, col::amber);
    }
}

// Track of a sliding platform: a rail with sleepers and a buffer at each end.
void platformTrack(Frame& f, bool vertical, int piece) {
    auto at = [&](float along, float across) { return vertical ? Pt{across, along} : Pt{along, across}; };
    auto seg = [&](float a0, float c0, float a1, float c1, float w, Rgba v) {
        const Pt p = at(a0, c0), q = at(a1, c1);
        f.ln(p.x, p.y, q.x, q.y, w, v);
    };
    for (int k = 0; k < 3; ++k) seg(5 + k * 10.0f, 9, 5 + k * 10.0f, 21, 3, hex(0x5A3A1E, 220));
    const float from = piece == 0 ? 6.0f : 0.0f, to = piece == 2 ? 24.0f : 30.0f;
    seg(from, 12, to, 12, 2, hex(0x9AA2A8));
    seg(from, 18, to, 18, 2, hex(0x9AA2A8));
    if (piece != 1) {
        const float e = piece == 0 ? 5.0f : 25.0f;
        seg(e, 7, e, 23, 4, col::red);
        seg(e, 7, e, 23, 1, hex(0xFFD0C0));
    }
}

// A stone of variant 2 dissolving into sparkles, or of variant 6 melting
// into a glowing puddle, at time t (0 whole .. 1 gone).
void vanish(Canvas& c, int variant, atlas::Rect r, float t) {
    Canvas whole = makeCanvas(60, 60);
    paintStone(whole, variant, atlas::Rect{0, 0, 60, 60}, 0, 1);
    Frame f(c, r);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            Rgba v{};
            if (variant == 6) {
                // The stone sinks into itself from the top and glows hotter.
                const float keep = 1 - 0.8f * t;
                const float sy = 60 - (60 - y) / keep;
                if (sy < 0) continue;
                v = pixelAt(whole, x, int(sy));
                v = mix(v, hex(0xFFB03A, v.a), std::min(1.0f, t * 1.3f));
                v.a = uint8_t(v.a * std::min(1.0f, (1 - t) * 2.5f));
            } else {
                // Facets fade where the noise lies below the dissolving front.
                const float n = fbm(float(x), float(y), 9, 2024);
                const float edge = n - t * 1.15f;
                if (edge < 0) continue;
                v = pixelAt(whole, x, y);
                if (edge < 0.08f) v = mix(v, hex(0xF4ECFF, v.a), 1 - edge / 0.08f);
            }
            if (v.a) blendPixel(c, r.x + x, r.y + y, v);
        }
    Rng rng(uint32_t(variant * 97 + int(t * 100)));
    if (variant == 6) {
        f.ell(30, 57, 8 + 22 * t, 3 + 2 * t, hex(0xFF8030, uint8_t(220 * (1 - t * 0.6f))));
        f.glow(30, 54, 12 + 18 * t, hex(0xFFC060, uint8_t(160 * (1 - t * 0.5f))));
        for (int k = 0; k < 4; ++k) {
            const float x = 8 + rng.unit() * 44;
            f.ln(x, 60 - 60 * (1 - 0.8f * t), x, 60 - 60 * (1 - 0.8f * t) + 6 + 10 * t, 2.5f, hex(0xFFB03A, 200));
        }
    } else {
        for (int k = 0; k < 8; ++k) {
            const float x = rng.unit() * 60, y = 60 - (rng.unit() * 40 + t * 30);
            f.glow(x, y, 5, hex(0xE8DDFF, uint8_t(220 * (1 - t * 0.7f))));
            f.circ(x, y, 1.3f, hex(0xFFFFFF));
        }
    }
}

}  // namespace

void paintMachine(Canvas& c, int kind, int variant, atlas::Rect r, int state) {
    Frame f(c, r);
    switch (kind) {
        case 27: cabin(f); break;
        case 30: cart(f, state); break;
        case 31: counterpart(f); break;
        case 41: craneHousing(f); break;
        case 42: magnet(f, state != 0, 0); break;
        case 46:
            // The palette's belt: both ends and the middle, running its way.
            for (int k = 0; k * 30 < r.w; ++k) {
                Frame piece(c, atlas::Rect{r.x + 30 * k, r.y, 30, 30});
                beltPiece(piece, variant < 0 ? -1 : 1, k == 0 ? 0 : (k + 1) * 30 >= r.w ? 2 : 1, 0);
            }
            break;
        default: break;
    }
}

void paintStoneVanish(Canvas& c, int variant, atlas::Rect r, int k, int n) {
    vanish(c, variant, r, float(k + 1) / float(n + 1));
}

void paintMachineFrames(Canvas& c) {
    for (int k = 0; k < atlas::kCartFrames; ++k) {
        Frame f(c, atlas::cartFrame(k));
        cart(f, k);
    }
    for (int k = 0; k < atlas::kMagnetOnFrames; ++k) {
        Frame f(c, atlas::magnetOnFrame(k));
        magnet(f, true, float(k) / atlas::kMagnetOnFrames);
    }
    for (int k = 0; k < atlas::kMagnetFieldFrames; ++k) {
        Frame f(c, atlas::magnetFieldFrame(k));
        magnetField(f, float(k) / atlas::kMagnetFieldFrames);
    }
    {
        Frame f(c, atlas::kCraneCable);
        craneCable(f);
    }
    {
        Frame f(c, atlas::kCraneHook);
        craneHook(f);
    }
    for (int dir = 0; dir < 2; ++dir)
        for (int piece = 0; piece < 3; ++piece)
            for (int k = 0; k < atlas::kBeltFrames; ++k) {
                Frame f(c, atlas::beltPiece(dir, piece, k));
                beltPiece(f, dir == 0 ? 1 : -1, piece, k);
            }
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            Frame f(c, atlas::platformBodyTile(column, row));
            platformBody(f, column, row);
        }
    for (int v = 0; v < 2; ++v)
        for (int piece = 0; piece < 3; ++piece) {
            Frame f(c, atlas::platformTrack(v == 1, piece));
            platformTrack(f, v == 1, piece);
        }
    for (int variant : {2, 6})
        for (int k = 0; k < atlas::kVanishFrames; ++k)
            paintStoneVanish(c, variant, atlas::vanishFrame(variant, k), k, atlas::kVanishFrames);
}

}  // namespace pics
