// Painters of stones, game objects, decorations, characters and cell tiles.
// Every painter draws in the local frame of its rectangle (origin at its
// top-left corner) and is clipped to it, so neighbouring pictures of an
// atlas never bleed into each other. Decorations are chosen from a table
// {kind, style}; styles animate by their phase.
// Not here: atlas layouts (pictures_atlases.cpp).
#include "tools/assetgen/pictures_objects.h"

#include <cmath>

#include "game/names/object_kinds.h"

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/pictures_frame.h"

namespace pics {

using namespace paint;

namespace {

// Full turn in radians; phases and frame fractions in 0..1 are multiplied by it so one loop of
// pictures makes exactly one sine cycle or one rotation.
constexpr float kTau = 6.2831853f;

// ---- Stones ----
struct StoneMaterial {
    // Key that materialOf compares against the variant passed to paintStone.
    int variant;
    // Body colour; block materials get it re-shaded per carving before stoneBlock paints it.
    Rgba base;
    // Passed unchanged into the second and third fields of the StoneLook given to stoneBlock.
    float grain, scale;
    // Crack count for block materials; 0 keeps every carving free of cracks, otherwise odd
    // carvings add one more.
    int cracks;
    // Round materials are painted as a shaded circle and return early, skipping stoneBlock, the
    // carvings and the variant details.
    bool round;
};
// Scanned linearly by materialOf; position matters only for the fallback, which takes entry 8, the
// plain stone block.
constexpr StoneMaterial kMaterials[] = {
    {kCrystalStone, hex(0x8E6BD8), 0.15f, 10, 0, false},    // crystal: touching pairs vanish
    {kSandstone, hex(0xC9A46A), 0.25f, 8, 3, false},        // brittle sandstone
    {kIceStone, hex(0x9FD8E8), 0.10f, 14, 0, false},        // ice, slides on
    {kFloatingStone, hex(0xE0C070), 0.12f, 12, 0, true},    // floating stone with a balloon glow
    {kMagmaStone, hex(0xC4502E), 0.25f, 9, 1, false},       // magma stone
    {kMetalStone, hex(0x8A9096), 0.10f, 20, 0, false},      // riveted metal
    {kWoodenCrate, hex(0xA06A3A), 0.20f, 6, 0, false},      // wooden crate
    {kBoulder, hex(0x7E7A72), 0.30f, 12, 1, true},          // round boulder that rolls
    {kPlainStone, hex(0x868A8C), 0.28f, 10, 2, false},      // plain stone block
    {kMossyGranite, hex(0x5E6E64), 0.30f, 12, 2, false},    // mossy granite
    {kSteelBall, hex(0x3E4C5A), 0.12f, 16, 0, true},        // steel ball that rolls
};

// Linear search over the eleven materials; an unknown variant falls back to kMaterials[8], the
// plain stone block, so every variant yields a drawable material.
const StoneMaterial& materialOf(int variant) {
    for (const StoneMaterial& m : kMaterials)
        if (m.variant == variant) return m;
    return kMaterials[8];
}

// The last picture of a brittle stone breaking: its body gone, four
// fragments flying apart in a cloud of sand.
void brittleBurst(Frame& f, const StoneLook& look) {
    // Wipes the 60x60 cell at the frame origin, erasing the block that paintStone drew before its
    // variant switch, so only the burst remains in the picture.
    clearRect(f.c, int(f.ox), int(f.oy), 60, 60);
    f.glow(30, 34, 30, hex(0xD8C090, 120));
    // One fragment centre in each quadrant of the 60x60 cell.
    const Pt centres[4] = {{14, 16}, {44, 14}, {16, 44}, {46, 46}};
    for (int k = 0; k < 4; ++k) {
        const Pt c = centres[k];
        // Every fragment is the same five-cornered shape moved to its centre; even k are shaded
        // 0.85 and odd k 0.95, so neighbouring fragments differ in tone.
        f.poly({{c.x - 10, c.y - 7}, {c.x + 6, c.y - 10}, {c.x + 11, c.y + 4}, {c.x - 2, c.y + 10}, {c.x - 11, c.y + 3}},
               shade(look.base, 0.85f + 0.1f * float(k % 2)));
        // A lighter edge along the two upper corners of each fragment.
        f.ln(c.x - 9, c.y - 6, c.x + 5, c.y - 9, 1.5f, shade(look.base, 1.3f));
    }
    // Nine sand grains 6 px apart from x=6 to x=54, their y swinging up to 12 px around 30 by
    // sin(k*1.7).
    for (int k = 0; k < 9; ++k) f.circ(6 + k * 6.0f, 30 + 12 * std::sin(k * 1.7f), 1.5f, shade(look.base, 0.6f));
}

}  // namespace

// Paints one picture of a stone material; index and count give the animation phase, and r.y varies
// the look so different atlas rows of one material differ.
void paintStone(Canvas& c, int variant, atlas::Rect r, int index, int count) {
    Frame f(c, r);
    const StoneMaterial& m = materialOf(variant);
    // Animation phase in [0,1): index 3 of count 8 gives 0.375; a single picture always gets 0.
    float t = count > 1 ? float(index) / float(count) : 0.0f;
    // Each row of pictures of a material gets its own looks as well.
    int carving = index + r.y / 62;
    // Deterministic seed built from variant, index and row, so each picture's grain is the same on
    // every run yet differs from its neighbours.
    uint32_t seed = uint32_t(variant * 1000 + index * 37 + r.y * 7 + 5);
    // Starts from the material's colour, grain, scale and cracks; the two fixed values pass
    // through to stoneBlock unchanged.
    StoneLook look{m.base, m.grain, m.scale, 6, 7, m.cracks};
    if (m.round) {
        // A 28 px circle centred at (30,31) nearly fills the 60 px cell.
        f.circv(30, 31, 28, shade(m.base, 1.25f), shade(m.base, 0.6f));
        // The floating stone gets a glow, a rim and a cross of two lines instead of the turning
        // mark.
        if (variant == kFloatingStone) {
            f.glow(30, 30, 30, hex(0xFFF1C4, 90));
            f.ringAt(30, 31, 28, 2, hex(0x6A4A10));
            f.ln(30, 3, 30, 59, 2, hex(0x6A4A10, 160));
            f.ln(2, 31, 58, 31, 2, hex(0x6A4A10, 160));
        } else {
            // A rotation mark turning with the frame, so rolling shows.
            float a = t * kTau;
            // Three spokes 120 degrees apart; the steel ball gets thinner, lighter spokes, other
            // round stones thicker, darker ones.
            for (int k = 0; k < 3; ++k) {
                float b = a + k * kTau / 3;
                f.ln(30, 31, 30 + std::cos(b) * 20, 31 + std::sin(b) * 20, variant == kSteelBall ? 3.0f : 4.0f,
                     shade(m.base, variant == kSteelBall ? 1.6f : 0.55f));
            }
            // The highlight stays put while the spokes turn, so the light does not rotate with the
            // ball.
            f.circ(22, 22, 7, hex(0xFFFFFF, variant == kSteelBall ? 120 : 50));
        }
        return;
    }
    // Alternative pictures of one material differ in tone and carving.
    look.base = shade(m.base, 0.92f + 0.16f * float((carving * 7) % 5) / 4.0f);
    // Materials with cracks gain one on odd carvings; crack-free materials stay crack-free.
    look.cracks = m.cracks > 0 ? m.cracks + carving % 2 : 0;
    // Inset by 1 px, the 58x58 block leaves a one-pixel margin inside the 60 px cell.
    stoneBlock(c, f.ox + 1, f.oy + 1, 58, 58, look, seed);
    if (variant == kPlainStone || variant == kMossyGranite) {
        Rgba groove = shade(look.base, 0.55f), rim = shade(look.base, 1.3f);
        // carving % 4 picks one of four patterns, with remainder 0 left plain; carving 5 takes
        // case 1.
        switch (carving % 4) {
            case 1:  // split into two courses
                f.ln(3, 30, 57, 30, 2, groove);
                f.ln(3, 31.5f, 57, 31.5f, 1, rim);
                // The vertical joint sits at x=20 when carving % 8 is 0..3 and at x=40 for 4..7,
                // so carvings 1 and 5 both split into courses but differ.
                f.ln(carving % 8 < 4 ? 20.0f : 40.0f, 3, carving % 8 < 4 ? 20.0f : 40.0f, 30, 2, groove);
                break;
            case 2:  // a carved inset
                f.outline(13, 13, 34, 34, 4, 2, groove);
                // Offsetting the lighter rim 1.5 px below and right of the groove gives the inset
                // its depth.
                f.outline(14.5f, 14.5f, 34, 34, 4, 1, rim);
                break;
            case 3:  // a chipped corner
                // A darker triangle cut from the top-right corner.
                f.poly({{45, 2}, {58, 2}, {58, 15}}, shade(look.base, 0.7f));
                break;
            default: break;
        }
    }
    switch (variant) {
        case kCrystalStone:  // crystal facets
            f.poly({{30, 6}, {50, 24}, {30, 54}, {10, 24}}, hex(0xD8C8FF, 120));
            f.ln(30, 6, 30, 54, 1.5f, hex(0xFFFFFF, 120));
            // The glow radius pulses between 8 and 20 over one loop.
            f.glow(22, 20, 14 + 6 * std::sin(t * kTau), hex(0xFFFFFF, 110));
            break;
        case kSandstone:  // cracks grow, open into gaps, and the stone bursts into pieces
            // In a multi-picture sequence the last picture replaces the block with the burst and
            // draws no cracks.
            if (count > 1 && index == count - 1) {
                brittleBurst(f, look);
                break;
            }
            // One crack for every picture reached so far: index 2 draws three, starting at x=10,
            // 22 and 34.
            for (int k = 0; k <= index; ++k) f.ln(10 + k * 12.0f, 8, 26 + k * 6.0f, 52, 1.6f, hex(0x4A3010, 200));
            // The picture just before the burst adds two wide gaps across the block and a row of
            // sand grains along its bottom.
            if (count > 1 && index == count - 2) {
                f.ln(4, 30, 56, 24, 3.5f, hex(0x2A1808, 230));
                f.ln(30, 2, 24, 58, 3.5f, hex(0x2A1808, 230));
                for (int k = 0; k < 5; ++k) f.circ(8 + k * 11.0f, 56 + (k % 2) * 2.0f, 1.8f, shade(look.base, 0.7f));
            }
            break;
        case kIceStone:  // ice shimmer sweeping across
            // Both ends of the shimmer line move right by 80 px over one loop, so it enters from
            // the left and leaves past the right edge.
            f.ln(-10 + t * 80, 0, 10 + t * 80 - 30, 60, 8, hex(0xFFFFFF, 90));
            f.outline(4, 4, 52, 52, 6, 1.5f, hex(0xFFFFFF, 120));
            break;
        case kMagmaStone:  // glowing veins
            f.ln(8, 20, 30, 28, 2.5f, hex(0xFFC060, 200));
            f.ln(30, 28, 52, 44, 2.5f, hex(0xFFC060, 200));
            f.glow(30, 30, 24, hex(0xFF8030, 60));
            break;
        case kMetalStone:  // rivets and plates
            f.outline(6, 6, 48, 48, 4, 2, hex(0x2A2E32, 200));
            // Rivets at the four corners: k % 2 picks x of 11 or 49 and k / 2 picks y of 11 or 49.
            for (int k = 0; k < 4; ++k) f.circ(k % 2 ? 49.0f : 11.0f, k / 2 ? 49.0f : 11.0f, 3, hex(0xD0D4D8));
            break;
        case kWoodenCrate:  // crate planks, braced one way or the other
            f.outline(5, 5, 50, 50, 3, 3, hex(0x4A2A12));
            // Odd pictures brace from top-right to bottom-left, even pictures along the other
            // diagonal.
            if (index % 2)
                f.ln(52, 8, 8, 52, 4, hex(0x5A341A));
            else
                f.ln(8, 8, 52, 52, 4, hex(0x5A341A));
            f.ln(5, 30, 55, 30, 2, hex(0x4A2A12, 160));
            // Nails at the four corners, chosen from k the same way as the metal rivets.
            for (int k = 0; k < 4; ++k) f.circ(k % 2 ? 50.0f : 10.0f, k / 2 ? 50.0f : 10.0f, 2, hex(0xC8C0B0));
            break;
        case kPlainStone:
        case kMossyGranite:
            // The moss patch sits at x=16 on even carvings and x=44 on odd ones.
            if (variant == kMossyGranite) f.ell(16 + 28 * float(carving % 2), 10, 14, 6, hex(0x5E9E4A, 200));
            break;
        default: break;
    }
}

namespace {

// variant indexes a four-entry colour table, so it must be 0..3; right decides which side the
// handle tips to.
void lever(Frame& f, int variant, bool right) {
    const Rgba bases[4] = {col::stone, col::darkAmber, col::teal, col::rust};
    f.rrv(3, 20, 24, 9, 3, shade(bases[variant], 1.2f), shade(bases[variant], 0.7f));
    // The handle runs from the pivot at (15,22) up to a tip at x=25 or x=5.
    float tip = right ? 25.0f : 5.0f;
    f.ln(15, 22, tip, 5, 3, hex(0x2A2E32));
    f.circv(tip, 6, 4.5f, hex(0xFF7A5A), hex(0xA02A1A));
}

// Bit 0 of value picks the colour and any value of 2 or more presses the plate 3 px; value 3 is
// the alternate colour, pressed.
void plate(Frame& f, int variant, int value) {
    Rgba lit = value % 2 ? hex(0x7BD389) : col::amber;
    float press = value >= 2 ? 3.0f : 0.0f;
    switch (variant) {
        // A floor plate moves down by press while its height shrinks by the same amount, so its
        // bottom edge stays at y=30.
        case kPlateFloor: f.rrv(2, 22 + press, 26, 8 - press, 2, shade(lit, 1.2f), shade(lit, 0.6f)); break;
        // A ceiling plate keeps its top at y=0 and only gets thinner when pressed.
        case kPlateCeiling: f.rrv(2, 0, 26, 8 - press, 2, shade(lit, 1.2f), shade(lit, 0.6f)); break;
        case kPlateLeftWall: f.rrv(0, 2, 8 - press, 26, 2, shade(lit, 1.2f), shade(lit, 0.6f)); break;
        // Any other variant is drawn on the right wall; x grows as width shrinks, keeping its
        // right edge at x=30.
        default: f.rrv(22 + press, 2, 8 - press, 26, 2, shade(lit, 1.2f), shade(lit, 0.6f)); break;
    }
}

void teleport(Frame& f, bool beam, int frame) {
    // Eight frames make one loop of the rising rings.
    float t = frame / 8.0f;
    f.rrv(6, 70, 78, 18, 6, col::stoneLight, col::stoneDark);
    f.rrv(10, 4, 70, 12, 5, col::stoneLight, col::stoneDark);
    Rgba glow = beam ? hex(0xFFD36B) : hex(0x6EE8FF);
    f.glow(45, 45, 40, withAlpha(glow, 90));
    for (int k = 0; k < 5; ++k) {
        // Five rings 11 px apart move 54 px per loop and wrap within y 16..70, the gap between the
        // top and bottom slabs.
        float y = 16 + std::fmod(k * 11 + t * 54, 54.0f);
        // Rings narrow with their index, from a radius of 30 for k=0 to 26 for k=4.
        f.ell(45, y, 30 - k, 4, withAlpha(glow, 110));
    }
    f.ln(14, 16, 14, 70, 4, col::stone);
    f.ln(76, 16, 76, 70, 4, col::stone);
}

void exitDoor(Frame& f) {
    StoneLook look{col::stone, 0.2f, 10, 5, 4, 0};
    // The fixed seed gives every exit door the same stone texture.
    stoneBlock(f.c, f.ox, f.oy, 60, 90, look, 9001);
    // A dark recessed opening inset into the 60x90 stone block.
    f.rrv(10, 14, 40, 76, 18, hex(0x061A1F), hex(0x0B2E35));
    f.glow(30, 52, 34, hex(0x7BD389, 150));
    f.circ(30, 8, 5, hex(0x7BD389));
    f.poly({{22, 50}, {38, 50}, {38, 44}, {48, 54}, {38, 64}, {38, 58}, {22, 58}}, hex(0xE8FFE8));
}

}  // namespace

// Dispatches on kind; state means the lever side, the plate value or the teleport frame depending
// on the kind, and machine kinds are passed on to paintMachine.
void paintObject(Canvas& c, int kind, int variant, atlas::Rect r, int state) {
    Frame f(c, r);
    switch (kind) {
        case kKindLiftCabin:
        case kKindCart:
        case kKindCartCounterpart:
        case kKindCrane:
        case kKindMagnet:
        // These kinds are painted by paintMachine from the canvas and rect, so the function
        // returns without using the local frame.
        case kKindConveyorBelt: paintMachine(c, kind, variant, r, state); return;
        // Any nonzero state tips the lever to the right.
        case kKindLever: lever(f, variant, state != 0); break;
        case kKindPressurePlate: plate(f, variant, state); break;
        case kKindTeleport:
        case kKindBeamTeleport: teleport(f, kind == kKindBeamTeleport, state); break;
        case kKindGate:
        case kKindPassage: {  // gates: bars in a stone frame
            Rgba bar = kind == kKindGate ? col::amber : col::lightTeal;
            f.rrv(0, 0, 60, 8, 2, col::stoneLight, col::stoneDark);
            // Four bars 14 px apart, starting at x=6, hang below the 8 px lintel.
            for (int k = 0; k < 4; ++k) f.rrv(6 + k * 14.0f, 8, 7, 52, 3, shade(bar, 1.2f), shade(bar, 0.6f));
            break;
        }
        case kKindCodeDrum: {  // code lock with nine digit lamps
            f.rrv(2, 2, 86, 86, 8, hex(0x2B3A40), hex(0x101A1E));
            f.outline(2, 2, 86, 86, 8, 2, col::amber);
            // Nine lamps in a 3x3 grid: k % 3 gives the column and k / 3 the row, 25 px apart from
            // (20,20).
            for (int k = 0; k < 9; ++k) f.circv(20 + (k % 3) * 25.0f, 20 + (k / 3) * 25.0f, 8, col::gold, col::darkAmber);
            break;
        }
        case kKindHelpScroll:  // help scroll
            f.rrv(4, 6, 22, 18, 3, col::parchment, hex(0xC8A870));
            f.rrv(2, 4, 26, 5, 2, hex(0xA0673A), hex(0x5A341A));
            f.rrv(2, 22, 26, 5, 2, hex(0xA0673A), hex(0x5A341A));
            for (int k = 0; k < 3; ++k) f.ln(8, 12 + k * 4.0f, 22, 12 + k * 4.0f, 1, hex(0x5A341A, 160));
            break;
        case kKindShooter:
        case kKindFastShooter: {  // shooters facing right (+1) or left (-1)
            // A positive variant faces right and puts the muzzle at x=22; zero or negative puts it
            // at x=0.
            bool right = variant > 0;
            f.rrv(4, 8, 22, 16, 4, kind == kKindShooter ? col::stoneLight : col::amber, col::stoneDark);
            f.rr(right ? 22.0f : 0.0f, 12, 8, 8, 2, hex(0x1A1E22));
            f.circ(15, 16, 3, col::red);
            break;
        }
        case kKindBarrier:  // barrier of light between two posts
            f.rrv(0, 0, 10, 60, 3, col::stoneLight, col::stoneDark);
            f.rrv(50, 0, 10, 60, 3, col::stoneLight, col::stoneDark);
            // Five beams 11 px apart span the gap between the posts ending at x=10 and starting at
            // x=50.
            for (int k = 0; k < 5; ++k) f.ln(10, 8 + k * 11.0f, 50, 8 + k * 11.0f, 2.5f, hex(0xFF6A4A, 200));
            f.glow(30, 30, 30, hex(0xFF6A4A, 50));
            break;
        case kKindItem:  // item to collect: an amber gem
            f.glow(15, 15, 15, hex(0xFFD36B, 120));
            f.poly({{15, 4}, {26, 13}, {15, 27}, {4, 13}}, col::amber);
            f.poly({{15, 4}, {26, 13}, {15, 13}}, col::gold);
            f.ln(4, 13, 26, 13, 1, hex(0xFFF1C4, 200));
            break;
        case kKindOneWayBlock:  // one-way block with an arrow
            f.rrv(1, 1, 28, 58, 4, col::teal, col::deepTeal);
            f.poly({{15, 14}, {25, 30}, {18, 30}, {18, 46}, {12, 46}, {12, 30}, {5, 30}}, col::amber);
            break;
        case kKindHazard:  // hazard: spikes
            // Three spikes, each 10 px wide, fill a 30 px base along y=60.
            for (int k = 0; k < 3; ++k) f.poly({{k * 10.0f, 60}, {k * 10.0f + 5, 34}, {k * 10.0f + 10, 60}}, col::stoneLight);
            f.glow(15, 46, 16, hex(0xFF4A2A, 80));
            break;
        case kKindAnimationSwitch:  // switch box
            f.rrv(3, 3, 24, 24, 4, col::stone, col::stoneDark);
            f.circv(15, 15, 7, hex(0x7BD389), hex(0x2D7A3E));
            break;
        case kKindTimer:  // timer
            f.circv(15, 15, 13, col::cream, hex(0xC8B890));
            f.ringAt(15, 15, 13, 2, col::darkAmber);
            f.ln(15, 15, 15, 6, 2, col::ink);
            f.ln(15, 15, 21, 15, 2, col::ink);
            break;
        case kKindOpenEdge:  // open edge mark
            f.poly({{4, 4}, {26, 15}, {4, 26}}, hex(0x6EE8FF));
            break;
        case kKindExit: exitDoor(f); break;
        // Kinds not listed get a plain rounded box inset 2 px from the rect instead of staying
        // blank.
        default: f.rr(2, 2, r.w - 4.0f, r.h - 4.0f, 4, col::stone); break;
    }
}

// Draws one 30x30 cell value; walls use stoneBlock with a fixed seed per value, so every tile of a
// value looks identical, and unknown values leave the rect untouched.
void paintCellTile(Canvas& c, int value, atlas::Rect r) {
    Frame f(c, r);
    switch (value) {
        case kCellWall: stoneBlock(c, f.ox, f.oy, 30, 30, StoneLook{hex(0x767B7E), 0.25f, 6, 4, 2, 0}, 101); break;
        case kCellCharacterBreakableWall: stoneBlock(c, f.ox, f.oy, 30, 30, StoneLook{hex(0x923333), 0.3f, 5, 4, 2, 1}, 102); break;
        case kCellBreakableWall: stoneBlock(c, f.ox, f.oy, 30, 30, StoneLook{hex(0xD7C12E), 0.3f, 5, 4, 2, 1}, 103); break;
        case kCellRope:  // rope: a twisted cord in the upper part of the cell
            // The rope runs from x=-2 to 32, past both cell edges, so neighbouring rope cells join
            // without a gap once clipped.
            f.ln(-2, 9, 32, 9, 7, hex(0x5A3A18));
            f.ln(-2, 8, 32, 8, 5, hex(0xC8A060));
            // Twist strokes start at k=-1, left of the cell, so a slanted stroke still reaches in
            // at x=0.
            for (int k = -1; k < 7; ++k) f.ln(k * 5.0f, 5.5f, k * 5.0f + 5, 11.5f, 1.6f, hex(0x7A5428));
            f.ln(-2, 6.5f, 32, 6.5f, 1, hex(0xF0D8A0, 160));
            break;
        case kCellPassableTile: stoneBlock(c, f.ox, f.oy, 30, 30, StoneLook{hex(0x4A6E52), 0.3f, 5, 4, 2, 0}, 105); break;
        case kCellLadder:  // ladder
            // Both rails run the full cell height, so stacked ladder cells join into one ladder.
            f.ln(5, 0, 5, 30, 4, hex(0xA0673A));
            f.ln(25, 0, 25, 30, 4, hex(0xA0673A));
            for (int k = 0; k < 3; ++k) f.ln(5, 5 + k * 10.0f, 25, 5 + k * 10.0f, 3, hex(0xC8955A));
            break;
        case kCellStoneBreakableWall: stoneBlock(c, f.ox, f.oy, 30, 30, StoneLook{hex(0x389AFF), 0.25f, 5, 4, 2, 1}, 107); break;
        default: break;
    }
}

// Picture k of n of a cell tile crumbling; the tile is painted once into a scratch 30x30 canvas
// and reused by both phases.
void paintCrumble(Canvas& c, int value, atlas::Rect r, int k, int n) {
    // The whole tile first, then cracks, then the pieces drop and fade.
    float t = float(k) / float(n - 1);
    Canvas tile = makeCanvas(30, 30);
    paintCellTile(tile, value, atlas::Rect{0, 0, 30, 30});
    Frame f(c, r);
    // During the first 40% of the sequence the whole tile is shown with a growing number of
    // cracks.
    if (t < 0.4f) {
        blit(c, tile, r.x, r.y);
        // Crack count rises from 0 to 3: at t=0.3 it is int(0.75 * 4) = 3.
        int cracks = int(t / 0.4f * 4);
        // Every crack starts at the cell centre; q of 0 and 1 end at the top edge, later ones at
        // the bottom edge.
        for (int q = 0; q < cracks; ++q) f.ln(15, 15, q % 2 ? 3.0f + q * 6 : 27.0f - q * 5, q < 2 ? 2.0f : 28.0f, 1.5f, hex(0x1A1410, 220));
        return;
    }
    // Rescales the remaining 60% of the sequence to 0..1.
    float fall = (t - 0.4f) / 0.6f;
    for (int q = 0; q < 4; ++q) {
        // The tile splits into four 15x15 quarters; q % 2 picks the column and q / 2 the row.
        int sx = (q % 2) * 15, sy = (q / 2) * 15;
        // Right quarters drift right and left quarters left by up to 5 px, while the drop grows
        // with fall squared and faster for later quarters: at fall 0.5, quarter 3 drops 0.25 * 30
        // = 7.5 px.
        float dx = (q % 2 ? 1.0f : -1.0f) * fall * 5, dy = fall * fall * (18 + q * 4);
        Canvas piece = makeCanvas(15, 15);
        copyRect(piece, 0, 0, tile, sx, sy, 15, 15);
        // Opacity 1 - fall fades the pieces as they drop; their positions are truncated to whole
        // pixels.
        blit(c, piece, int(r.x + sx + dx), int(r.y + sy + dy), 1 - fall);
    }
}

namespace {

// Drawing styles; several decoration kinds share one style, and paintDecoration tells them apart
// by kind where colours differ.
enum class Deco : uint8_t {
    Torch, Vine, Flower, Drip, Gear, Flask, Candle, Fern, Lantern, Crystal, Palm, Waterfall, Machine, Pipe,
    Tree, Statue, Mushroom, Fan, Butterfly, Monitor, Rubble, Web, Chain, Rope, Bulb, Firefly, Leaf, Moss,
    Parrot, Bird, Bat, Flock, Fire, Bamboo, Blossom, Garland, Smoke, Console, Lava, Steam
};
// Pairs a decoration kind number with the style that draws it.
struct DecoStyle {
    int kind;
    Deco style;
};
// Kinds are matched exactly; many share a style, and a kind missing here draws as Moss.
constexpr DecoStyle kDecoStyles[] = {
    {200, Deco::Torch},   {201, Deco::Vine},      {202, Deco::Vine},     {203, Deco::Flower},  {204, Deco::Drip},
    {205, Deco::Gear},    {206, Deco::Flask},     {207, Deco::Candle},   {208, Deco::Fern},    {209, Deco::Lantern},
    {214, Deco::Crystal}, {216, Deco::Palm},      {219, Deco::Waterfall}, {220, Deco::Machine}, {222, Deco::Pipe},
    {223, Deco::Tree},    {224, Deco::Statue},    {225, Deco::Mushroom}, {226, Deco::Fan},     {227, Deco::Butterfly},
    {228, Deco::Monitor}, {229, Deco::Rubble},    {231, Deco::Web},      {232, Deco::Chain},   {233, Deco::Rope},
    {234, Deco::Bulb},    {235, Deco::Firefly},   {236, Deco::Leaf},     {400, Deco::Moss},    {500, Deco::Parrot},
    {501, Deco::Bird},    {502, Deco::Bat},       {503, Deco::Flock},    {504, Deco::Bat},     {506, Deco::Gear},
    {507, Deco::Gear},    {508, Deco::Fan},       {510, Deco::Waterfall}, {511, Deco::Fire},   {512, Deco::Crystal},
    {513, Deco::Flask},   {514, Deco::Vine},      {515, Deco::Fire},     {516, Deco::Bamboo},  {517, Deco::Bamboo},
    {518, Deco::Firefly}, {600, Deco::Lantern},   {601, Deco::Bamboo},   {602, Deco::Blossom}, {603, Deco::Garland},
    {604, Deco::Blossom}, {605, Deco::Lantern},   {606, Deco::Flower},   {700, Deco::Smoke},   {701, Deco::Rubble},
    {702, Deco::Fire},    {703, Deco::Console},   {704, Deco::Console},  {705, Deco::Monitor}, {706, Deco::Monitor},
    {707, Deco::Monitor}, {708, Deco::Monitor},   {709, Deco::Machine},  {710, Deco::Bulb},    {711, Deco::Steam},
    {800, Deco::Lava},    {801, Deco::Waterfall}, {802, Deco::Fire},     {803, Deco::Smoke},   {804, Deco::Fire},
    {805, Deco::Drip},    {806, Deco::Crystal},
};

// The first matching entry wins; any kind not in the table draws as Moss.
Deco styleOf(int kind) {
    for (const DecoStyle& d : kDecoStyles)
        if (d.kind == kind) return d.style;
    return Deco::Moss;
}

// Three nested triangles share one base and shrink inward; their tips sway together by wob, at
// most a quarter of the width, and seed shifts the sway so different kinds flicker out of step.
void flame(Frame& f, float cx, float base, float height, float width, float phase, uint32_t seed) {
    float wob = std::sin(phase * kTau + seed) * width * 0.25f;
    f.glow(cx, base - height * 0.5f, height * 0.9f, hex(0xFF9A3A, 70));
    f.poly({{cx - width, base}, {cx + wob, base - height}, {cx + width, base}}, hex(0xE8501E));
    f.poly({{cx - width * 0.6f, base}, {cx + wob * 0.6f, base - height * 0.7f}, {cx + width * 0.6f, base}}, hex(0xFFB03A));
    f.poly({{cx - width * 0.3f, base}, {cx + wob * 0.3f, base - height * 0.4f}, {cx + width * 0.3f, base}}, hex(0xFFF1B0));
}

// Two mirrored triangles from (x,y); a positive flap raises the outer tips and a negative flap
// lowers them.
void wing(Frame& f, float x, float y, float span, float flap, Rgba v) {
    f.poly({{x, y}, {x - span, y - flap}, {x - span * 0.6f, y + 3}}, v);
    f.poly({{x, y}, {x + span, y - flap}, {x + span * 0.6f, y + 3}}, v);
}

}  // namespace

void paintDecoration(Canvas& c, int kind, atlas::Rect r, float phase) {
    Frame f(c, r);
    // s and q are the sine and cosine of one full turn of phase; W and H come from the frame, so
    // most styles scale with the rect.
    float W = f.w, H = f.h, s = std::sin(phase * kTau), q = std::cos(phase * kTau);
    uint32_t seed = uint32_t(kind);
    switch (styleOf(kind)) {
        case Deco::Torch:
            f.rrv(W / 2 - 4, H * 0.45f, 8, H * 0.55f, 3, hex(0x8A5A32), hex(0x4A2A12));
            f.rr(W / 2 - 7, H * 0.42f, 14, 6, 2, col::stoneDark);
            flame(f, W / 2, H * 0.44f, H * 0.36f, 7, phase, seed);
            break;
        case Deco::Candle:
            f.rrv(W / 2 - 5, H * 0.5f, 10, H * 0.5f, 3, col::cream, hex(0xC8B890));
            flame(f, W / 2, H * 0.5f, H * 0.3f, 5, phase, seed);
            break;
        case Deco::Vine:
        case Deco::Chain:
        case Deco::Rope: {
            // Segments 10 px long run from top to bottom; the sway grows with depth, so the top
            // stays fixed and the lowest segment swings up to 3 px.
            bool chain = styleOf(kind) == Deco::Chain, rope = styleOf(kind) == Deco::Rope;
            float sway = s * 3;
            for (float y = 0; y < H; y += 10) {
                float x = W / 2 + sway * (y / H);
                if (chain)
                    f.ringAt(x, y + 5, 5, 2, col::stoneLight);
                else if (rope)
                    f.ln(x, y, x, y + 10, 4, hex(0xB08850));
                else {
                    f.ln(x, y, x, y + 10, 2.5f, hex(0x2D5E33));
                    // A leaf every 20 px on alternating sides: y=0 to the left, y=20 to the right,
                    // y=40 to the left again.
                    if (int(y) % 20 == 0) f.ell(x + (int(y) % 40 ? 6.0f : -6.0f), y + 5, 6, 3.5f, col::leaf);
                }
            }
            break;
        }
        case Deco::Flower:
            f.ln(W / 2, H, W / 2, H * 0.45f, 2, col::jungle);
            for (int k = 0; k < 5; ++k) {
                // Five petals 72 degrees apart, turned by phase * 0.5 radians.
                float a = k * kTau / 5 + phase * 0.5f;
                f.circ(W / 2 + std::cos(a) * W * 0.16f, H * 0.4f + std::sin(a) * H * 0.16f, W * 0.12f, hex(0xE86A8A));
            }
            f.circ(W / 2, H * 0.4f, W * 0.08f, col::gold);
            break;
        case Deco::Drip: {
            // Kinds 800 and above use a different liquid and rock colour.
            Rgba water = kind >= 800 ? hex(0xFF7A2A) : hex(0x6EC8FF);
            f.poly({{0, 0}, {W, 0}, {W * 0.62f, H * 0.3f}, {W / 2, H * 0.38f}, {W * 0.38f, H * 0.3f}},
                   kind >= 800 ? hex(0x4A2A22) : col::stone);
            f.ln(W / 2, H * 0.3f, W / 2, H * 0.4f, 3, water);
            // The drop falls from y=6 to H-6 over one loop.
            float y = 6 + phase * (H - 12);
            f.circ(W / 2, y, 3.5f, water);
            f.poly({{W / 2 - 3, y}, {W / 2, y - 7}, {W / 2 + 3, y}}, water);
            break;
        }
        case Deco::Gear: {
            float cx = W / 2, cy = H / 2, R = std::min(W, H) * 0.42f;
            // One full turn per loop, so the last frame leads back into the first.
            float a0 = phase * kTau * (kind == 507 ? -1.0f : 1.0f);
            // Ten teeth as thick radial strokes from 70% to 100% of R.
            for (int k = 0; k < 10; ++k) {
                float a = a0 + k * kTau / 10;
                f.ln(cx + std::cos(a) * R * 0.7f, cy + std::sin(a) * R * 0.7f, cx + std::cos(a) * R, cy + std::sin(a) * R,
                     R * 0.28f, col::darkAmber);
            }
            f.circv(cx, cy, R * 0.78f, col::gold, col::darkAmber);
            f.circ(cx, cy, R * 0.3f, hex(0x3A1E00));
            // The three spokes share a0, so they turn together with the teeth.
            for (int k = 0; k < 3; ++k) {
                float a = a0 + k * kTau / 3;
                f.ln(cx, cy, cx + std::cos(a) * R * 0.65f, cy + std::sin(a) * R * 0.65f, 3, hex(0x7A4010));
            }
            break;
        }
        case Deco::Flask: {
            // Kind 513 gets its own liquid colour, every other flask the default.
            Rgba liquid = kind == 513 ? hex(0xE86AE0) : hex(0x7BE38A);
            f.rr(W / 2 - 5, H * 0.15f, 10, H * 0.3f, 2, hex(0xCDEFEF, 160));
            f.circ(W / 2, H * 0.68f, W * 0.36f, hex(0xCDEFEF, 150));
            f.circ(W / 2, H * 0.72f, W * 0.3f, withAlpha(liquid, 220));
            for (int k = 0; k < 3; ++k) {
                // Three bubbles a third of a loop apart rise from 0.8H to 0.2H, then wrap back to
                // the bottom.
                float y = H * 0.8f - std::fmod(phase + k / 3.0f, 1.0f) * H * 0.6f;
                f.circ(W / 2 + (k - 1) * 6.0f, y, 2.5f, hex(0xFFFFFF, 170));
            }
            f.glow(W / 2, H * 0.7f, W * 0.5f, withAlpha(liquid, 60));
            break;
        }
        case Deco::Fern:
        case Deco::Palm:
        case Deco::Bamboo: {
            bool bamboo = styleOf(kind) == Deco::Bamboo;
            if (bamboo) {
                for (int k = 0; k < 2; ++k) {
                    // Two stalks at 30% and 70% of the width, swaying 2 px with s.
                    float x = W * (0.3f + 0.4f * k) + s * 2;
                    f.ln(x, H, x, 6, 7, hex(0x8AB04A));
                    // Nodes every 30 px down each stalk, starting at y=20.
                    for (float y = 20; y < H; y += 30) f.ln(x - 4, y, x + 4, y, 2, hex(0x4A6A2A));
                    f.ell(x + 10, 14 + k * 20.0f, 10, 3, col::leaf);
                }
            } else {
                // Frond ends are measured from trunkTop: a quarter of the height for palms, three
                // quarters for ferns.
                float trunkTop = styleOf(kind) == Deco::Palm ? H * 0.25f : H * 0.75f;
                if (styleOf(kind) == Deco::Palm) f.ln(W / 2, H, W / 2 + s * 3, trunkTop, 8, hex(0x7A5A32));
                bool palm = styleOf(kind) == Deco::Palm;
                for (int k = 0; k < 7; ++k) {
                    // Fronds fan out from the crown (palm) or from the ground (fern).
                    float a = -2.8f + k * 0.42f + s * 0.05f;
                    float len = palm ? W * 0.5f : H * 0.7f;
                    float ex = W / 2 + std::cos(a) * len * (palm ? 1.0f : 0.6f), ey = trunkTop + std::sin(a) * len * 0.8f;
                    if (!palm) ey = H - (H - ey) * 1.0f;
                    Rgba leafCol = k % 2 ? col::leaf : col::jungle;
                    f.ln(W / 2, palm ? trunkTop : H, ex, palm ? ey + len * 0.3f : ey, 3, leafCol);
                    // Four leaflets along each frond at 20% to 80% of its length, shrinking from
                    // 4.4 to 2.6 wide.
                    for (int q = 1; q < 5; ++q) {
                        float t = q / 5.0f;
                        float px = W / 2 + (ex - W / 2) * t, py = (palm ? trunkTop : H) + ((palm ? ey + len * 0.3f : ey) - (palm ? trunkTop : H)) * t;
                        f.ell(px, py, 5 - q * 0.6f, 2.5f, leafCol);
                    }
                }
            }
            break;
        }
        case Deco::Lantern: {
            // Kinds from 600 up take the second body colour and a corner radius of 0.3W instead of
            // 6.
            bool paper = kind >= 600;
            Rgba body = paper ? hex(0xD8423A) : hex(0x3C4146);
            f.ln(W / 2, 0, W / 2, H * 0.2f, 2, hex(0x2A2E32));
            // Glow alpha pulses between 50 and 110 with s.
            f.glow(W / 2, H * 0.5f, W * 0.9f, hex(0xFFB03A, uint8_t(80 + 30 * s)));
            f.rrv(W * 0.2f, H * 0.2f, W * 0.6f, H * 0.6f, paper ? W * 0.3f : 6, shade(body, 1.2f), shade(body, 0.7f));
            // The inner light's alpha swings between 160 and 240.
            f.rr(W * 0.3f, H * 0.3f, W * 0.4f, H * 0.4f, 5, hex(0xFFD36B, uint8_t(200 + 40 * s)));
            break;
        }
        case Deco::Crystal: {
            // Kinds 800 and above and kind 512 each get their own colour; the rest share the
            // default.
            Rgba v = kind >= 800 ? hex(0xFF5A3A) : (kind == 512 ? hex(0x6EE8FF) : hex(0xB08AFF));
            // Glow alpha pulses between 30 and 110 with s.
            f.glow(W / 2, H * 0.6f, std::min(W, H) * 0.6f, withAlpha(v, uint8_t(70 + 40 * s)));
            f.poly({{W * 0.5f, H * 0.1f}, {W * 0.68f, H * 0.4f}, {W * 0.6f, H}, {W * 0.4f, H}, {W * 0.32f, H * 0.4f}}, v);
            f.poly({{W * 0.2f, H * 0.45f}, {W * 0.32f, H * 0.6f}, {W * 0.3f, H}, {W * 0.12f, H}}, shade(v, 0.75f));
            f.poly({{W * 0.8f, H * 0.5f}, {W * 0.9f, H}, {W * 0.7f, H}, {W * 0.68f, H * 0.65f}}, shade(v, 0.85f));
            f.ln(W * 0.5f, H * 0.12f, W * 0.5f, H, 1.5f, hex(0xFFFFFF, 140));
            break;
        }
        case Deco::Waterfall: {
            Rgba v = kind >= 800 ? hex(0xFF7A2A) : hex(0x6EC8FF);
            f.rrv(W * 0.15f, 0, W * 0.7f, H, 4, withAlpha(v, 200), withAlpha(shade(v, 0.7f), 200));
            for (int k = 0; k < 4; ++k) {
                // Four streaks a quarter height apart move down one full height per loop and wrap
                // back to the top.
                float y = std::fmod(phase * H + k * H / 4, H);
                f.ln(W * 0.25f + k * W * 0.15f, y, W * 0.25f + k * W * 0.15f, y + H * 0.15f, 2, hex(0xFFFFFF, 140));
            }
            f.ell(W / 2, H - 4, W * 0.45f, 5, hex(0xFFFFFF, 150));
            break;
        }
        case Deco::Machine: {
            f.rrv(4, H * 0.2f, W - 8, H * 0.8f - 2, 8, col::stone, col::stoneDark);
            f.outline(4, H * 0.2f, W - 8, H * 0.8f - 2, 8, 2, col::amber);
            // One lamp per 22 px of width: a 90 px machine gets int(90 / 22) = 4.
            int lamps = int(W / 22);
            for (int k = 0; k < lamps; ++k) {
                // A lamp is lit when (int(phase * 8) + k) % 3 is 0, so the lit pattern steps along
                // the row eight times per loop.
                bool on = (int(phase * 8) + k) % 3 == 0;
                f.circ(16 + k * 22.0f, H * 0.32f, 5, on ? hex(0x7BD389) : hex(0x2D4A30));
            }
            f.circv(W / 2, H * 0.65f, std::min(W, H) * 0.22f, hex(0x6EE8FF, 220), hex(0x155E63));
            f.glow(W / 2, H * 0.65f, std::min(W, H) * 0.35f, hex(0x6EE8FF, uint8_t(60 + 40 * s)));
            f.ln(W * 0.3f, 0, W * 0.3f, H * 0.2f, 6, col::stoneDark);
            f.ln(W * 0.7f, 0, W * 0.7f, H * 0.2f, 6, col::stoneDark);
            break;
        }
        case Deco::Pipe:
        case Deco::Steam: {
            // A rect taller than wide draws a vertical pipe; otherwise a horizontal pipe fills the
            // lower 60%.
            bool vertical = H > W;
            if (vertical)
                f.rrv(W * 0.25f, 0, W * 0.5f, H, 4, col::stoneLight, col::stoneDark);
            else
                f.rrv(0, H * 0.4f, W, H * 0.6f, 4, col::stoneLight, col::stoneDark);
            for (int k = 0; k < 3; ++k) {
                // Three puffs a third of a loop apart rise from 0.4H to the top, growing from
                // radius 3 to 9 while their alpha falls from 150 to 0.
                float t = std::fmod(phase + k / 3.0f, 1.0f);
                f.circ(W / 2 + s * 3, (vertical ? H * 0.4f : H * 0.4f) * (1 - t), 3 + t * 6, hex(0xFFFFFF, uint8_t(150 * (1 - t))));
            }
            break;
        }
        case Deco::Tree: {
            f.poly({{W * 0.42f, H}, {W * 0.46f, H * 0.4f}, {W * 0.54f, H * 0.4f}, {W * 0.58f, H}}, hex(0x5A3A1E));
            for (int k = 0; k < 7; ++k) {
                // Seven leaf blobs on an ellipse around (W/2, 0.35H) alternate two greens and sway
                // 2 px.
                float a = k * kTau / 7;
                f.circ(W / 2 + std::cos(a) * W * 0.22f + s * 2, H * 0.35f + std::sin(a) * H * 0.14f, W * 0.2f,
                       k % 2 ? col::jungle : col::leaf);
            }
            f.circ(W / 2, H * 0.3f, W * 0.18f, shade(col::leaf, 1.15f));
            break;
        }
        case Deco::Statue: {
            StoneLook look{col::stone, 0.25f, 12, 8, 20, 2};
            // The fixed seed keeps the statue's stone the same in every frame, so only the eye
            // glow animates.
            stoneBlock(f.c, f.ox + W * 0.2f, f.oy + H * 0.08f, W * 0.6f, H * 0.8f, look, 224);
            f.rr(W * 0.32f, H * 0.3f, W * 0.12f, H * 0.08f, 4, hex(0x1A1E22));
            f.rr(W * 0.56f, H * 0.3f, W * 0.12f, H * 0.08f, 4, hex(0x1A1E22));
            // Eye glow alpha swings between 20 and 180 with s.
            f.glow(W * 0.38f, H * 0.34f, 14, hex(0xFFD36B, uint8_t(100 + 80 * s)));
            f.glow(W * 0.62f, H * 0.34f, 14, hex(0xFFD36B, uint8_t(100 + 80 * s)));
            f.rr(W * 0.38f, H * 0.6f, W * 0.24f, H * 0.06f, 4, hex(0x1A1E22));
            f.rrv(W * 0.1f, H * 0.86f, W * 0.8f, H * 0.14f, 4, col::stoneLight, col::stoneDark);
            break;
        }
        case Deco::Mushroom:
            f.rr(W / 2 - 3, H * 0.45f, 6, H * 0.55f, 2, col::cream);
            f.ell(W / 2, H * 0.45f, W * 0.42f, H * 0.25f, hex(0xD8423A));
            f.circ(W * 0.35f, H * 0.38f, 2, col::cream);
            f.circ(W * 0.62f, H * 0.4f, 2, col::cream);
            break;
        case Deco::Fan: {
            float cx = W / 2, cy = H / 2, R = std::min(W, H) * 0.45f;
            f.ringAt(cx, cy, R, 3, col::stoneLight);
            for (int k = 0; k < 4; ++k) {
                // The blades turn only a quarter turn per loop; as the four are 90 degrees apart,
                // the last frame still leads into the first.
                float a = phase * kTau / 4 + k * kTau / 4;
                f.poly({{cx, cy}, {cx + std::cos(a) * R * 0.9f, cy + std::sin(a) * R * 0.9f},
                        {cx + std::cos(a + 0.6f) * R * 0.8f, cy + std::sin(a + 0.6f) * R * 0.8f}},
                       col::stone);
            }
            f.circ(cx, cy, R * 0.15f, col::amber);
            break;
        }
        case Deco::Butterfly:
            // The upper wings rise and fall by 8% of H with s.
            f.ell(W * 0.3f, H * (0.4f - 0.08f * s), W * 0.22f, H * 0.26f, hex(0xF2A93B));
            f.ell(W * 0.7f, H * (0.4f - 0.08f * s), W * 0.22f, H * 0.26f, hex(0xF2A93B));
            f.ell(W * 0.33f, H * 0.68f, W * 0.14f, H * 0.16f, hex(0xD8423A));
            f.ell(W * 0.67f, H * 0.68f, W * 0.14f, H * 0.16f, hex(0xD8423A));
            f.ln(W / 2, H * 0.35f, W / 2, H * 0.65f, 2, col::ink);
            break;
        case Deco::Monitor: {
            f.rrv(2, 4, W - 4, H - 10, 5, col::stone, col::stoneDark);
            f.rr(7, 9, W - 14, H - 22, 3, hex(0x061A1F));
            // Kinds 706 and 707 get their own trace colours; other monitors use the default.
            Rgba trace = kind == 706 ? hex(0xFF6A4A) : (kind == 707 ? hex(0xFFD36B) : hex(0x7BE38A));
            float mid = 9 + (H - 22) / 2;
            // Seven segments join eight points across the screen; each point's height is a sine
            // offset by its index, so the wave scrolls as phase grows.
            for (int k = 0; k + 1 < 8; ++k) {
                float x0 = 9 + k * (W - 18) / 7, x1 = 9 + (k + 1) * (W - 18) / 7;
                float y0 = mid + std::sin(phase * kTau + k) * (H - 26) * 0.35f;
                float y1 = mid + std::sin(phase * kTau + k + 1) * (H - 26) * 0.35f;
                f.ln(x0, y0, x1, y1, 2, trace);
            }
            break;
        }
        case Deco::Rubble:
            // Six stones from 15% to 85% of the width, stepping through three heights and
            // alternating radius 10 and 7.
            for (int k = 0; k < 6; ++k)
                f.circv(W * (0.15f + 0.14f * k), H - 10 - (k % 3) * 8.0f, 10 - (k % 2) * 3.0f, col::stoneLight, col::stoneDark);
            break;
        case Deco::Web:
            for (int k = 0; k < 8; ++k) {
                // Eight threads fan from the top-left corner 22.5 degrees apart, drawn to 1.2
                // times the rect size so they reach the far edges.
                float a = k * kTau / 16;
                f.ln(0, 0, std::cos(a) * W * 1.2f, std::sin(a) * H * 1.2f, 1, hex(0xE0E8E8, 150));
            }
            // Four rings round the corner at steps of 22% of W.
            for (int k = 1; k < 5; ++k) f.ringAt(0, 0, k * W * 0.22f, 1, hex(0xE0E8E8, 120));
            break;
        case Deco::Bulb:
        case Deco::Firefly: {
            // Fireflies always glow; a bulb is lit only while s > -0.2, so it goes dark for a
            // stretch around phase 0.75, where s reaches -1.
            bool on = styleOf(kind) == Deco::Firefly ? true : s > -0.2f;
            Rgba v = styleOf(kind) == Deco::Firefly ? hex(0xC8FF6A) : hex(0xFFD36B);
            // Fireflies circle, with x following q and y following s; bulbs only bob up and down.
            float x = W / 2 + (styleOf(kind) == Deco::Firefly ? q * W * 0.2f : 0), y = H / 2 + s * H * 0.15f;
            if (on) f.glow(x, y, W * 0.5f, withAlpha(v, 160));
            f.circ(x, y, W * 0.13f, on ? v : shade(v, 0.4f));
            break;
        }
        case Deco::Leaf:
            f.ell(W / 2 + s * 3, H / 2, W * 0.35f, H * 0.18f, col::leaf);
            f.ln(W * 0.2f + s * 3, H / 2, W * 0.8f + s * 3, H / 2, 1, col::jungle);
            break;
        case Deco::Moss: {
            // A mossy patch of old masonry; it tiles when the object is enlarged.
            StoneLook look{hex(0x5E665E), 0.25f, 10, 3, 3, 0};
            // Rows 30 px apart; odd rows start at -15 so the blocks are staggered like brickwork,
            // and each 29 px block leaves a 1 px joint.
            for (int by = 0; by < int(H); by += 30)
                for (int bx = (by / 30) % 2 ? -15 : 0; bx < int(W); bx += 30)
                    stoneBlock(f.c, f.ox + bx + 0.5f, f.oy + by + 0.5f, 29, 29, look, uint32_t(kind * 31 + bx * 7 + by));
            // Seeded with the kind, the moss blobs land in the same places every call: one blob
            // per 180 square px, all in the upper 60% of the rect.
            Rng rng(seed);
            for (int k = 0; k < int(W * H / 180); ++k)
                f.circ(rng.unit() * W, rng.unit() * H * 0.6f, 3 + rng.unit() * 5, withAlpha(k % 2 ? col::jungle : col::leaf, 220));
            break;
        }
        case Deco::Parrot:
            f.ell(W / 2, H * 0.55f, W * 0.18f, H * 0.3f, hex(0xD8423A));
            f.circ(W / 2, H * 0.28f, W * 0.14f, hex(0xD8423A));
            f.poly({{W / 2 + W * 0.1f, H * 0.26f}, {W / 2 + W * 0.22f, H * 0.32f}, {W / 2 + W * 0.1f, H * 0.36f}}, col::gold);
            f.circ(W / 2 + 3, H * 0.25f, 2.5f, col::ink);
            // The wing's outer tip swings 10% of H up and down with s.
            f.poly({{W * 0.42f, H * 0.5f}, {W * 0.2f, H * (0.55f + 0.1f * s)}, {W * 0.45f, H * 0.75f}}, hex(0x3A7AD8));
            f.poly({{W * 0.45f, H * 0.8f}, {W * 0.5f, H}, {W * 0.55f, H * 0.8f}}, hex(0x3A7AD8));
            f.ln(W * 0.2f, H * 0.86f, W * 0.8f, H * 0.86f, 4, hex(0x5A3A1E));
            break;
        case Deco::Bird:
        case Deco::Flock: {
            // A flock draws four smaller birds, a single bird one larger one centred.
            int n = styleOf(kind) == Deco::Flock ? 4 : 1;
            for (int k = 0; k < n; ++k) {
                // Flock birds spread from 18% to 81% of the width, alternating between two
                // heights.
                float x = n == 1 ? W / 2 : W * (0.18f + 0.21f * k), y = n == 1 ? H / 2 : H * (0.35f + 0.25f * (k % 2));
                float span = n == 1 ? W * 0.46f : 24;
                // Each bird's flap is offset by its index, so a flock does not beat in unison.
                float flap = (n == 1 ? 10.0f : 14.0f) * std::sin(phase * kTau + k);
                f.ell(x, y + 2, span * 0.35f, span * 0.2f, hex(0x2A2E32));
                wing(f, x, y, span, flap, hex(0x2A2E32));
                // A second, smaller and lighter wing pair just below gives the wings depth.
                wing(f, x, y + 3, span * 0.8f, flap * 0.8f, hex(0x3A4046));
            }
            break;
        }
        case Deco::Bat:
            // A rect taller than wide draws the hanging pose; any other shape draws a flying bat.
            if (H > W) {
                // Hanging asleep from the ceiling, wings folded, breathing.
                f.ln(W / 2, 0, W / 2, H * 0.2f, 2, hex(0x2A1E2E));
                f.ell(W / 2, H * 0.5f, W * 0.34f * (1 + 0.05f * s), H * 0.3f, hex(0x3A2A42));
                f.poly({{W * 0.2f, H * 0.25f}, {W / 2, H * 0.2f}, {W * 0.8f, H * 0.25f}, {W / 2, H * 0.85f}}, hex(0x2A1E2E));
                break;
            }
            f.ell(W / 2, H * 0.5f, W * 0.12f, H * 0.18f, hex(0x2A1E2E));
            // Wing tips swing up and down by a quarter of H with s.
            wing(f, W / 2, H * 0.5f, W * 0.46f, H * 0.25f * s, hex(0x3A2A42));
            wing(f, W / 2, H * 0.55f, W * 0.36f, H * 0.2f * s, hex(0x4A3A52));
            f.circ(W / 2 - 2, H * 0.45f, 1.2f, col::red);
            f.circ(W / 2 + 2, H * 0.45f, 1.2f, col::red);
            break;
        case Deco::Fire:
        case Deco::Lava:
            // Lava adds a pool and a bubble under the same flame that fire draws.
            if (styleOf(kind) == Deco::Lava) {
                f.ell(W / 2, H * 0.7f, W * 0.45f, H * 0.25f, hex(0xC4401E));
                // The bubble rises up to 10 px with |s|, bouncing twice per loop, and swings 8 px
                // sideways with q.
                f.circ(W / 2 + q * 8, H * 0.6f - std::fabs(s) * 10, 8 + 4 * s, hex(0xFFB03A));
            }
            flame(f, W / 2, H - 2, H * 0.8f, W * 0.38f, phase, seed);
            break;
        case Deco::Blossom: {
            f.ln(W * 0.1f, H * 0.9f, W * 0.9f, H * 0.2f, 5, hex(0x5A3A1E));
            // Seeded with the kind, the fourteen blossoms keep their places in every frame and
            // only bob.
            Rng rng(seed);
            for (int k = 0; k < 14; ++k) {
                float x = rng.unit() * W, y = rng.unit() * H * 0.8f;
                f.circ(x, y + s * 2, 5, k % 3 ? hex(0xF4B8C8) : hex(0xFFE0E8));
            }
            // The falling petal moves from the top to the bottom once per loop.
            float fall = std::fmod(phase, 1.0f);
            f.circ(W * 0.6f, H * fall, 3, hex(0xF4B8C8));
            break;
        }
        case Deco::Garland:
            f.ln(0, 4, W, 4, 2, hex(0x5A3A1E));
            // One berry per 25 px of width, starting at x=12, bobbing 2 px.
            for (int k = 0; k < int(W / 25); ++k) f.circv(12 + k * 25.0f, 14 + s * 2, 8, hex(0xFF7A5A), hex(0xA02A1A));
            break;
        case Deco::Smoke:
            for (int k = 0; k < 4; ++k) {
                // Four puffs a quarter loop apart rise from the bottom, wandering sideways and
                // widening as t grows, and fade out at the top.
                float t = std::fmod(phase + k / 4.0f, 1.0f);
                f.circ(W / 2 + std::sin((t + k) * 4) * W * 0.2f, H * (1 - t), 6 + t * W * 0.25f,
                       hex(0x8A9096, uint8_t(160 * (1 - t))));
            }
            break;
        case Deco::Console: {
            f.rrv(2, 2, W - 4, H - 4, 5, col::stone, col::stoneDark);
            for (int k = 0; k < 4; ++k) {
                // Neighbouring lamps alternate on and off and the pattern flips four times per
                // loop; kKindMachinePanelA uses a different lit colour from the other consoles.
                bool on = (int(phase * 4) + k) % 2 == 0;
                f.circ(14 + k * (W - 28) / 3, H / 2, 5, on ? (kind == kKindMachinePanelA ? hex(0x7BD389) : hex(0xFFD36B)) : hex(0x2A2E32));
            }
            break;
        }
    }
}

// who indexes three suit colours, so it must be 0..2; row picks the pose and frame / frames the
// phase within it.
void paintCharacter(Canvas& c, int who, int row, int frame, int frames, atlas::Rect r) {
    Frame f(c, r);
    const Rgba suits[3] = {hex(0xD8423A), hex(0x3A7AD8), hex(0x4AA84A)};
    Rgba suit = suits[who];
    float t = frames > 0 ? float(frame) / float(frames) : 0.0f;
    // step runs two cycles per loop, so every loop of frames holds two strides.
    float step = std::sin(t * kTau * 2);
    // Facing left flips dir, which mirrors the hand offsets, the backpack side, the eye and the
    // helmet lamp.
    bool left = row == atlas::kRowWalkLeft || row == atlas::kRowStepUpLeft || row == atlas::kRowPushLeft;
    float dir = left ? -1.0f : 1.0f;
    bool walking = row == atlas::kRowWalkRight || row == atlas::kRowWalkLeft;
    // Hand positions relative to the shoulder (front arm a, back arm b).
    float bob = 0, lean = 0, legA = step * 5, legB = -step * 5;
    // Walking swings the front and back hands in opposite directions by up to 5 px.
    float ax = dir * 2 + (walking ? dir * step * 5 : 0), ay = 12;
    float bx = -dir * 2 - (walking ? dir * step * 5 : 0), by = 12;
    float alpha = 1;
    switch (row) {
        case atlas::kRowClimb:
            // Climbing raises both hands above the shoulder and alternates them with step.
            ax = -3, ay = -8 + step * 5, bx = 3, by = -8 - step * 5, legA = step * 3, legB = -step * 3;
            break;
        case atlas::kRowStepUpRight:
        // Stepping up lifts the body by up to 6 px at t=0.5 and sets it back down by the end.
        case atlas::kRowStepUpLeft: bob = -std::sin(t * 3.14159f) * 6, ax = dir * 7, ay = 2; break;
        case atlas::kRowPushRight:
        // Pushing tilts the body 4 px toward dir and reaches both hands 10 px forward.
        case atlas::kRowPushLeft: lean = 4 * dir, ax = bx = dir * 10, ay = by = 5; break;
        case atlas::kRowFall: ax = -6, ay = -10, bx = 6, by = -10, legA = 4, legB = -4; break;
        // Pulling a lever moves the hand 6 px forward over the loop and raises it up to 10 px at
        // t=0.5.
        case atlas::kRowLever: ax = dir * (4 + 6 * t), ay = 4 - 10 * std::sin(t * 3.14159f); break;
        // Teleporting fades to alpha 0.35 at t=0.5 and back to full at both ends.
        case atlas::kRowTeleport: alpha = 0.35f + 0.65f * std::fabs(std::cos(t * 3.14159f)); break;
        case atlas::kRowDeath:
        // Dying fades toward alpha 0.2 and sinks 12 px as t nears 1.
        case atlas::kRowDeathRope: alpha = 1 - t * 0.8f, bob = t * 12; break;
        case atlas::kRowIdle: legA = legB = 0, ay = 12 + std::sin(t * kTau) * 1.5f; break;
        case atlas::kRowSleep: legA = legB = 0, bob = 2; break;
        // Waking raises both hands 16 px at t=0.5, a stretch.
        case atlas::kRowWake: legA = legB = 0, ax = -5, bx = 5, ay = by = 12 - 16 * std::sin(t * 3.14159f); break;
        case atlas::kRowRope: ax = -3, bx = 3, ay = by = -10, legA = step * 3, legB = -step * 3; break;
        default: break;
    }
    // Multiplies each colour's own alpha by the pose alpha, so all parts fade together.
    auto a = [&](Rgba v) { return withAlpha(v, uint8_t(v.a * alpha)); };
    Rgba skin = hex(0xF2C8A0), sleeve = shade(suit, 0.7f);
    // Body centre at x=15 of the 30 px cell, shifted by lean; top moves with bob.
    float cx = 15 + lean * 0.3f, top = 4 + bob;
    // The shoulder point, 21 px below the top, where both arms start.
    float sx = cx + lean * 0.5f, sy = top + 21;
    // Back arm, legs, backpack, body, front arm, head with a lab helmet and lamp.
    f.ln(sx, sy, sx + bx, sy + by, 3.5f, a(shade(sleeve, 0.8f)));
    f.circ(sx + bx, sy + by, 2.2f, a(shade(skin, 0.85f)));
    f.ln(cx - 3, top + 38, cx - 3 + legA * 0.6f, top + 54, 5, a(hex(0x3A2A1E)));
    f.ln(cx + 3, top + 38, cx + 3 + legB * 0.6f, top + 54, 5, a(hex(0x3A2A1E)));
    f.rr(cx - 5 + legA * 0.6f - 1, top + 52, 8, 4, 2, a(hex(0x1A120C)));
    f.rr(cx + 1 + legB * 0.6f - 1, top + 52, 8, 4, 2, a(hex(0x1A120C)));
    // The backpack sits behind the body, on the side opposite dir.
    f.rrv(cx - dir * 9 - 3 + lean * 0.5f, top + 19, 6, 15, 2, a(hex(0x9A6A3A)), a(hex(0x5A3A1A)));
    f.rrv(cx - 7 + lean * 0.5f, top + 18, 14, 22, 5, a(shade(suit, 1.15f)), a(shade(suit, 0.75f)));
    f.ln(cx - 7 + lean * 0.5f, top + 31, cx + 7 + lean * 0.5f, top + 31, 2, a(hex(0x3A2A1E)));
    f.circ(cx + lean * 0.5f, top + 31, 1.5f, a(col::gold));
    f.ln(sx, sy, sx + ax, sy + ay, 3.5f, a(sleeve));
    f.circ(sx + ax, sy + ay, 2.3f, a(skin));
    f.circv(cx + lean * 0.7f, top + 11, 7, a(skin), a(hex(0xC89870)));
    // Asleep, the eyes become two short lines; otherwise a single eye sits on the side facing dir.
    if (row == atlas::kRowSleep) {
        f.ln(cx - 3, top + 11, cx - 1, top + 11, 1.2f, a(col::ink));
        f.ln(cx + 2, top + 11, cx + 4, top + 11, 1.2f, a(col::ink));
    } else {
        f.circ(cx + lean * 0.7f + dir * 3, top + 10, 1.3f, a(col::ink));
    }
    f.rrv(cx - 8 + lean * 0.7f, top + 1, 16, 7, 4, a(hex(0xE8D8A0)), a(hex(0xB8A060)));
    // The helmet lamp sits toward dir.
    f.circ(cx + lean * 0.7f + dir * 5, top + 4, 2, a(col::gold));
}

}  // namespace pics
