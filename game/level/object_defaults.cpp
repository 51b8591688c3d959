// The editor's palettes and the defaults of new objects, both as tables: one
// row per kind (and variant where it matters) gives the parameters a new
// object starts with; the few defaults that depend on the slot or the
// variant are set after the table.
#include "game/level/object_defaults.h"

#include <cstring>

#include "common/random.h"

// ---- Palettes -------------------------------------------------------------

static const PaletteEntry kPalette1[] = {
    {30, 30, 30, 30, 20, 0, 0, 0},          {30, 90, 30, 30, 21, 0, 30, 0},
    {30, 150, 30, 30, 22, 0, 60, 0},        {240, 180, 30, 30, 23, 0, 960, 223},
    {240, 240, 30, 30, 35, 0, 960, 120},    {210, 90, 30, 60, 1001, 0, 1200, 390},
    {270, 90, 30, 60, 1002, 0, 1230, 390},  {330, 90, 30, 60, 1003, 0, 1260, 390},
    {90, 30, 30, 30, 24, 0, 1050, 0},       {150, 30, 30, 30, 25, 3, 960, 240},
    {210, 30, 30, 30, 25, 4, 1020, 240},    {270, 30, 30, 30, 25, 5, 1080, 240},
    {330, 30, 30, 30, 25, 6, 1140, 240},    {90, 90, 30, 60, 26, 3, 0, 0},
    {150, 90, 30, 60, 26, 4, 0, 0},         {90, 180, 60, 30, 26, 2, 0, 0},
    {90, 240, 60, 30, 26, 1, 0, 0},         {300, 180, 30, 30, 43, 0, 630, 0},
    {180, 180, 30, 30, 44, 0, 960, 180},    {180, 240, 30, 30, 45, 0, 960, 480},
    {390, 30, 30, 30, 49, 0, 930, 0},       {360, 180, 60, 90, 10000, 0, 1569, 276},
    {30, 210, 30, 30, 50, 0, 90, 0},        {300, 240, 30, 30, 54, 0, 1920, 420},
};

// Stones: every entry is 60 x 60 of kind 1; the variant is the material.
static const PaletteEntry kPalette2[] = {
    {30, 30, 60, 60, 1, 10, 1, 32},      {120, 30, 60, 60, 1, 10, 1, 94},
    {210, 30, 60, 60, 1, 10, 1, 590},    {300, 30, 60, 60, 1, 10, 1, 652},
    {120, 120, 60, 60, 1, 3, 931, 528},  {30, 120, 60, 60, 1, 2, 1, 976},
    {210, 210, 60, 60, 1, 6, 1, 776},    {300, 210, 60, 60, 1, 7, 1861, 776},
    {210, 120, 60, 60, 1, 8, 1, 218},    {300, 120, 60, 60, 1, 8, 1, 156},
    {390, 120, 60, 60, 1, 8, 1, 714},    {120, 210, 60, 60, 1, 9, 1, 528},
    {30, 210, 60, 60, 1, 12, 1, 900},    {390, 210, 60, 60, 1, 4, 1, 838},
    {390, 30, 60, 60, 1, 11, 1, 280},    {480, 30, 60, 60, 1, 11, 1, 342},
    {480, 120, 60, 60, 1, 5, 1241, 838},
};

static const PaletteEntry kPalette3[] = {
    {30, 30, 90, 90, 28, 0, 1200, 0},      {120, 150, 120, 90, 30, 0, 1, 1080},
    {270, 150, 120, 90, 31, 0, 977, 1080}, {270, 30, 60, 60, 32, 0, 1740, 1540},
    {360, 30, 60, 60, 33, 0, 1800, 1540},  {450, 30, 90, 90, 34, 0, 1530, 1410},
    {570, 30, 30, 60, 47, 1, 1440, 1980},  {30, 150, 60, 120, 27, 0, 1200, 92},
    {420, 150, 60, 60, 41, 0, 1200, 214},  {510, 150, 60, 80, 42, 0, 1, 1950},
    {420, 240, 150, 30, 46, 1, 0, 1410},   {150, 30, 90, 90, 29, 0, 1200, 276},
};

static const PaletteEntry kPalette4[] = {
    {30, 30, 30, 30, 36, 1, 960, 60},   {90, 30, 30, 30, 36, -1, 990, 60},
    {150, 30, 60, 60, 39, 0, 0, 1470},  {30, 150, 30, 60, 48, 0, 1, 1888},
    {30, 90, 30, 30, 40, 1, 960, 90},   {90, 90, 30, 30, 40, -1, 990, 90},
    {90, 150, 30, 30, 52, 0, 1005, 180},
};

static const PaletteEntry kPalette5[] = {
    {30, 30, 30, 60, 200, 0, 0, 0},          {30, 120, 30, 90, 201, 0, 0, 90},
    {90, 30, 30, 120, 202, 0, 0, 210},       {30, 240, 30, 30, 203, 0, 720, 0},
    {150, 210, 30, 60, 204, 0, 1230, 60},    {150, 120, 60, 60, 205, 0, 0, 360},
    {90, 210, 30, 60, 207, 0, 1170, 150},    {150, 30, 60, 60, 400, 0, 780, 90},
    {240, 30, 60, 90, 208, 0, 0, 450},       {240, 150, 60, 90, 206, 0, 0, 1050},
    {330, 30, 90, 120, 216, 0, 0, 570},      {330, 180, 60, 90, 214, 0, 0, 810},
    {450, 30, 60, 120, 219, 0, 0, 930},      {420, 180, 60, 90, 209, 0, 0, 1150},
    {540, 30, 180, 150, 220, 0, 1680, 209},  {510, 210, 30, 60, 222, 0, 1440, 1260},
    {480, 300, 60, 60, 228, 0, 1530, 1260},  {750, 30, 180, 180, 223, 0, 0, 1350},
    {750, 240, 180, 180, 224, 0, 0, 1530},   {570, 200, 30, 30, 225, 0, 1740, 0},
    {690, 570, 60, 60, 226, 0, 240, 1710},   {690, 300, 30, 50, 805, 0, 0, 1375},
    {570, 300, 90, 60, 229, 0, 1, 1785},     {960, 30, 90, 90, 231, 0, 0, 1860},
    {960, 150, 30, 60, 232, 0, 1995, 150},   {1020, 150, 30, 60, 233, 0, 1995, 150},
    {960, 240, 90, 90, 500, 0, 0, 0},        {30, 300, 30, 30, 501, 0, 0, 180},
    {30, 360, 30, 60, 502, 0, 0, 240},       {330, 300, 120, 90, 503, 0, 0, 360},
    {90, 300, 30, 30, 234, 0, 1200, 1770},   {240, 270, 60, 60, 504, 0, 0, 1078},
    {960, 360, 59, 59, 506, 0, 1, 1140},     {1050, 360, 59, 59, 507, 0, 733, 1140},
    {1080, 30, 120, 120, 508, 0, 0, 1200},   {1080, 180, 60, 120, 510, 0, 390, 1440},
    {1170, 180, 60, 120, 511, 0, 1170, 1440}, {90, 360, 60, 60, 512, 0, 1, 1560},
    {180, 360, 60, 60, 513, 0, 510, 720},    {120, 450, 30, 90, 514, 0, 1, 1684},
    {30, 450, 60, 60, 515, 0, 210, 1620},    {150, 300, 30, 30, 235, 0, 1200, 1815},
    {480, 390, 60, 150, 516, 0, 0, 870},     {570, 390, 60, 150, 517, 0, 0, 1890},
    {390, 420, 60, 120, 600, 0, 0, 0},       {255, 360, 60, 180, 601, 0, 0, 118},
    {1140, 330, 90, 150, 602, 0, 0, 300},    {1080, 510, 150, 30, 603, 0, 1440, 1530},
    {840, 450, 90, 60, 700, 0, 0, 0},        {960, 450, 90, 60, 701, 0, 0, 870},
    {660, 450, 90, 90, 702, 0, 1200, 0},     {1230, 30, 90, 30, 703, 0, 1200, 367},
    {1230, 90, 90, 30, 704, 0, 1200, 463},   {1260, 180, 60, 60, 705, 0, 1920, 360},
    {1260, 270, 60, 60, 706, 0, 1920, 420},  {1260, 360, 60, 60, 707, 0, 1920, 480},
    {1260, 450, 60, 60, 708, 0, 1920, 540},  {30, 570, 90, 60, 709, 0, 1200, 630},
    {690, 390, 30, 30, 710, 0, 2010, 300},   {180, 450, 60, 30, 711, 0, 1230, 570},
    {840, 540, 90, 90, 604, 0, 0, 1770},     {960, 540, 90, 90, 605, 0, 1020, 1770},
    {1080, 450, 30, 30, 518, 0, 690, 300},   {180, 510, 60, 60, 606, 0, 0, 1860},
    {570, 250, 30, 30, 236, 0, 1770, 0},     {1080, 570, 65, 65, 800, 0, 0, 0},
    {1290, 540, 30, 90, 801, 0, 0, 555},     {1230, 570, 30, 60, 802, 0, 1025, 1},
    {1155, 560, 60, 80, 803, 0, 0, 1015},    {765, 530, 60, 100, 804, 0, 0, 1175},
    {255, 560, 60, 80, 806, 0, 0, 1430},     {630, 200, 30, 30, 227, 0, 1800, 0},
};

template <size_t N>
static constexpr Palette paletteOf(const PaletteEntry (&entries)[N]) {
    return Palette{entries, static_cast<int>(N)};
}

const Palette kPalettes[kPaletteCount] = {
    paletteOf(kPalette1), paletteOf(kPalette2), paletteOf(kPalette3), paletteOf(kPalette4), paletteOf(kPalette5),
};

const PaletteEntry* paletteEntryFor(int kind, int variant) {
    for (const Palette& p : kPalettes)
        for (int i = 0; i < p.count; ++i)
            if (p.entries[i].kind == kind && p.entries[i].variant == variant) return &p.entries[i];
    return nullptr;
}

static const PaletteEntry* firstPaletteEntryOfKind(int kind) {
    for (const Palette& p : kPalettes)
        for (int i = 0; i < p.count; ++i)
            if (p.entries[i].kind == kind) return &p.entries[i];
    return nullptr;
}

// ---- Kinds and variants ---------------------------------------------------

bool isObjectKind(int kind) {
    if (kind <= kKindNone || kind == kKindReserved) return false;
    return kindInfo(kind).known;
}

// Variant ranges of the kinds whose variant means something; every other
// kind takes only variant 0.
struct VariantRange {
    int kind;
    int low, high;
    bool signOnly;   // only -1 and +1
};
static const VariantRange kVariantRanges[] = {
    {kKindStone, kCrystalStone, kLastStoneVariant, false},
    {kKindLever, kSwitchPlain, kSwitchTimed, false},
    {kKindPressurePlate, kPlateFloor, kPlateCeiling, false},
    {kKindSlidingPlatform, kPlatformLeft, kPlatformDown, false},
    {kKindGate, kGateWallsSides, kGateWallsAboveBelow, false},
    {kKindShooter, -1, 1, true},
    {kKindFastShooter, -1, 1, true},
    {kKindConveyorBelt, -1, 1, true},
    {kKindOneWayBlock, -1, 1, true},
    {kKindLogicGate, kOrderLock, kHoldGate, false},
    {kKindSoundTrigger, 0, kLastSoundTriggerVariant, false},
};

static const VariantRange* variantRangeOf(int kind) {
    for (const VariantRange& v : kVariantRanges)
        if (v.kind == kind) return &v;
    return nullptr;
}

bool isValidVariant(int kind, int variant) {
    const VariantRange* v = variantRangeOf(kind);
    if (!v) return variant == 0;
    if (v->signOnly) return variant == 1 || variant == -1;
    return variant >= v->low && variant <= v->high;
}

int defaultVariant(int kind) {
    if (const PaletteEntry* e = firstPaletteEntryOfKind(kind)) return e->variant;
    const VariantRange* v = variantRangeOf(kind);
    if (!v) return 0;
    return v->signOnly ? 1 : v->low;
}

// ---- Parameters of new objects --------------------------------------------

constexpr int kAnyVariant = -1000;
constexpr int kUnset = -1000000;

// One row of defaults. Fields left at kUnset keep 0. period, row, frame and
// step are the animation fields at offsets 160, 152, 156 and 164.
struct NewObjectDefaults {
    int kind;
    int variant;          // kAnyVariant for every variant of the kind
    int period;
    int row, rowMax;      // rowMax > row: the row is drawn from row..rowMax
    int step;
    int frame;            // a fixed start frame
    bool randomFrame;     // start frame drawn below the period
    int p12, p20, p24, p52, p168, p172;
    int switched;
};

// Row constructors keep the table readable.
static constexpr NewObjectDefaults params(int kind, int variant, int p12, int p20, int p24, int p168) {
    return {kind, variant, kUnset, kUnset, kUnset, kUnset, kUnset, false, p12, p20, p24, kUnset, p168, kUnset, kUnset};
}
static constexpr NewObjectDefaults anim(int kind, int variant, int period, int row, int step, bool randomFrame,
                                        int p168) {
    return {kind, variant, period, row, kUnset, step, kUnset, randomFrame, kUnset, kUnset, kUnset, kUnset, p168,
            kUnset, kUnset};
}
static constexpr NewObjectDefaults withSwitched(NewObjectDefaults d, int s) {
    d.switched = s;
    return d;
}
static constexpr NewObjectDefaults withRowRange(NewObjectDefaults d, int rowMax) {
    d.rowMax = rowMax;
    return d;
}
static constexpr NewObjectDefaults withP52(NewObjectDefaults d, int p52) {
    d.p52 = p52;
    return d;
}
// An animated decoration: step 1, a start frame drawn below the period.
static constexpr NewObjectDefaults decoration(int kind, int period, int row) {
    return anim(kind, kAnyVariant, period, row, 1, true, kUnset);
}

// The game kinds and the animated decorations. The first matching row wins,
// so the rows for one variant of a kind come before its general row. The row of
// a decoration whose speed the editor adjusts starts at the low end of the
// range the editor allows; a looping decoration without a period of its own
// runs eight frames.
static const NewObjectDefaults kNewObjectDefaults[] = {
    // Stones start and were last at rest; ice stones and steel balls are
    // animated; sandstone, ice, magma and steel balls have 2 at offset 168.
    {kKindStone, kIceStone, 18, 6, kUnset, 1, kUnset, true, kUnset, kStoneResting, kStoneResting, kUnset, 2, kUnset,
     kUnset},
    {kKindStone, kSteelBall, 30, 7, kUnset, 1, kUnset, true, kUnset, kStoneResting, kStoneResting, kUnset, 2, kUnset,
     kUnset},
    params(kKindStone, kSandstone, kUnset, kStoneResting, kStoneResting, 2),
    params(kKindStone, kMagmaStone, kUnset, kStoneResting, kStoneResting, 2),
    params(kKindStone, kAnyVariant, kUnset, kStoneResting, kStoneResting, kUnset),
    params(kKindLever, kAnyVariant, kUnset, kLeverLeft, 0, kUnset),
    params(kKindPressurePlate, kAnyVariant, kUnset, kPlateFree, kPlateFree, kUnset),
    params(kKindSlidingPlatform, kAnyVariant, kUnset, kPlatformAtHome, kPlatformAtHome, kUnset),
    params(kKindLiftCabin, kAnyVariant, 4, kCabinDown, kUnset, kUnset),
    anim(kKindCart, kAnyVariant, 8, 1, kUnset, false, 2),
    anim(kKindCartCounterpart, kAnyVariant, 8, 1, kUnset, false, 2),
    anim(kKindGate, kAnyVariant, 14, 7, kUnset, false, kUnset),
    anim(kKindPassage, kAnyVariant, 14, 6, kUnset, false, kUnset),
    withSwitched(params(kKindCodeDrum, kAnyVariant, kUnset, kUnset, kUnset, kUnset), 1),
    withSwitched(anim(kKindBarrier, kAnyVariant, 21, 4, 1, true, kUnset), 1),
    anim(kKindMagnet, kAnyVariant, 22, 4, kUnset, false, 2),
    anim(kKindItem, kAnyVariant, 18, 6, 1, true, kUnset),
    {kKindConveyorBelt, kAnyVariant, 10, 1, kUnset, kUnset, kUnset, false, kUnset, 0, 0, kUnset, kUnset, kUnset,
     kUnset},
    withSwitched(anim(kKindOneWayBlock, kAnyVariant, 8, 5, 1, true, 2), 1),
    // The hazard's row is its speed class, drawn as 6 or 7.
    withSwitched(withRowRange(anim(kKindHazard, kAnyVariant, 33, 6, 1, true, 2), 7), 1),

    // Still decorations with an animation the editor can speed up.
    decoration(203, 8, 5), decoration(204, 8, 4), decoration(205, 8, 6), decoration(206, 8, 5),
    decoration(207, 8, 5), decoration(209, 8, 5), decoration(219, 8, 4), decoration(223, 8, 1),
    decoration(224, 8, 1),
    // Animated decorations.
    withP52(decoration(500, 31, 5), 22),
    decoration(501, 8, 4), decoration(502, 8, 4), decoration(503, 8, 4), decoration(504, 8, 4),
    decoration(505, 8, 4), decoration(506, 8, 2), decoration(507, 8, 2), decoration(508, 8, 4),
    decoration(509, 8, 4), decoration(510, 8, 4), decoration(511, 8, 4), decoration(512, 8, 1),
    decoration(513, 8, 4), decoration(514, 8, 4), decoration(515, 8, 2), decoration(516, 8, 5),
    decoration(517, 8, 5), decoration(518, 8, 4),
    decoration(600, 8, 4), decoration(601, 8, 5), decoration(602, 8, 4), decoration(603, 8, 4),
    decoration(604, 8, 1), decoration(605, 8, 1), decoration(606, 8, 4),
    decoration(700, 8, 4), decoration(701, 8, 4), decoration(702, 8, 6), decoration(703, 8, 4),
    decoration(704, 8, 4), decoration(705, 8, 4), decoration(706, 8, 4), decoration(707, 8, 4),
    decoration(708, 8, 4), decoration(709, 8, 4), decoration(710, 8, 10), decoration(711, 8, 3),
    withP52(withRowRange(decoration(800, 45, 1), 4), 15),
    // Kind 801 starts at a fixed frame of its long loop.
    {801, kAnyVariant, 150, 2, kUnset, 1, 146, false, kUnset, kUnset, kUnset, 30, kUnset, 2, kUnset},
    decoration(802, 8, 4), decoration(803, 8, 1), decoration(804, 8, 4), decoration(805, 8, 3),
    decoration(806, 8, 5),
};

static const NewObjectDefaults* newObjectDefaultsOf(int kind, int variant) {
    for (const NewObjectDefaults& d : kNewObjectDefaults)
        if (d.kind == kind && (d.variant == kAnyVariant || d.variant == variant)) return &d;
    return nullptr;
}

uint8_t randomFieldsOfNewObject(int kind, int variant) {
    const NewObjectDefaults* d = newObjectDefaultsOf(kind, variant);
    if (!d) return kRandomNone;
    uint8_t f = kRandomNone;
    if (d->randomFrame && d->period > 0) f |= kRandomFrame;
    if (d->rowMax != kUnset && d->rowMax > d->row) f |= kRandomRow;
    return f;
}

static void setIf(int32_t& field, int value) {
    if (value != kUnset) field = value;
}

static void fillDefaults(ObjectRecord& r, int kind, int variant, int cellX, int cellY, int index, bool draw) {
    uint32_t checkA = r.checkA, checkB = r.checkB;
    std::memset(&r, 0, sizeof r);
    r.checkA = checkA;
    r.checkB = checkB;

    KindInfo info = kindInfo(kind);
    r.active = info.active;
    r.late = info.late;
    r.kind = kind;
    r.variant = variant;
    r.x = cellX * kCellSize;
    r.y = cellY * kCellSize;
    r.cellX = r.startCellX = cellX;
    r.cellY = r.startCellY = cellY;
    r.width = info.width;
    r.height = info.height;

    // The palette entry gives the size the editor holds (a sliding
    // platform's depends on its variant) and the first picture.
    const PaletteEntry* e = paletteEntryFor(kind, variant);
    if (!e) e = firstPaletteEntryOfKind(kind);
    if (e) {
        if (e->variant == variant || kind != kKindSlidingPlatform) {
            r.width = e->width;
            r.height = e->height;
        }
        r.baseSrcX = r.srcLeft = e->pictureX;
        r.baseSrcY = r.srcTop = e->pictureY;
        r.srcRight = e->pictureX + e->width;
        r.srcBottom = e->pictureY + e->height;
    }

    if (const NewObjectDefaults* d = newObjectDefaultsOf(kind, variant)) {
        setIf(r.param[0], d->p12);
        setIf(r.param[kParamState], d->p20);
        setIf(r.param[3], d->p24);
        setIf(r.param[kParamRefA], d->p52);
        setIf(r.anim[1], d->row);
        setIf(r.anim[2], d->frame);
        setIf(r.anim[3], d->period);
        setIf(r.anim[4], d->step);
        setIf(r.anim[5], d->p168);
        setIf(r.anim[6], d->p172);
        if (d->switched != kUnset) r.switched = static_cast<uint8_t>(d->switched);
        if (draw) {
            // The row first, then the frame, so one seed always gives the same object.
            if (d->rowMax != kUnset && d->rowMax > d->row) r.anim[1] = d->row + nextRandom() % (d->rowMax - d->row + 1);
            if (d->randomFrame && d->period > 0) r.anim[2] = nextRandom() % d->period;
        }
    }

    // A lever keeps a copy of its variant at offset 32; its variants are the
    // rows of its picture sheet, 60 pixels apart.
    if (kind == kKindLever) {
        r.param[kParamSwitchTypeCopy] = variant;
        r.srcTop = variant * 60;
        r.srcBottom = r.srcTop + r.height;
    }
    // A new teleport is its own partner until the user links it.
    if ((kind == kKindTeleport || kind == kKindBeamTeleport) && index > 0 && index < kObjectCount) {
        setLinkEntry(r, 0, index);
        r.linkCount = 1;
    }
    // A code drum's code: digits 0 in bytes 0-8, all nine positions used.
    if (kind == kKindCodeDrum)
        for (int i = 0; i < kCodeDigits; ++i) r.links[kCodeUsedFirst + i] = 1;
}

void makeDefaultObject(ObjectRecord& r, int kind, int variant, int cellX, int cellY, int index) {
    fillDefaults(r, kind, variant, cellX, cellY, index, true);
}

void makeFixedDefaultObject(ObjectRecord& r, int kind, int variant, int cellX, int cellY, int index) {
    fillDefaults(r, kind, variant, cellX, cellY, index, false);
}
