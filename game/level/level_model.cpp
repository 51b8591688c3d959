// The level model's operations on g.level: the kind table, the hit tests the
// editor and play use to find objects under a point, the placement rule, the
// link slots, and the normalisation that compacts the object table while
// keeping every reference pointing at the same object.
// Not here: reading and writing the level files (level_files.cpp).
#include "game/level/level_model.h"

#include <cstring>
#include <vector>

#include "game/state/state.h"

namespace {

struct KindRow {
    int32_t kind;
    int32_t width, height;
    uint8_t active, late;
    bool unique;
};

// Game objects. Logic gates, sound triggers and the lever sequence come from
// no palette and have no size of their own; they get one cell so that the hit
// tests and placement treat them like any other small object. A sliding
// platform takes the size of its vertical palette entry; the editor sizes it
// per variant.
constexpr KindRow kGameKinds[] = {
    {kKindStone, 60, 60, 1, 0, false},
    {kKindLever, 30, 30, 1, 1, false},
    {kKindPressurePlate, 30, 30, 1, 1, false},
    {kKindSlidingPlatform, 30, 60, 1, 0, false},
    {kKindLiftCabin, 60, 120, 1, 0, false},
    {kKindTeleport, 90, 90, 1, 1, false},
    {kKindBeamTeleport, 90, 90, 1, 1, false},
    {kKindCart, 120, 90, 1, 0, false},
    {kKindCartCounterpart, 120, 90, 1, 0, false},
    {kKindGate, 60, 60, 1, 1, false},
    {kKindPassage, 60, 60, 1, 1, false},
    {kKindCodeDrum, 90, 90, 1, 1, false},
    {kKindHelpScroll, 30, 30, 1, 1, true},
    {kKindShooter, 30, 30, 1, 1, false},
    {kKindBarrier, 60, 60, 1, 1, false},
    {kKindFastShooter, 30, 30, 1, 1, false},
    {kKindCrane, 60, 60, 1, 0, false},
    {kKindMagnet, 60, 80, 1, 0, false},
    {kKindItem, 30, 30, 1, 1, false},
    {kKindConveyorBelt, 150, 30, 1, 0, false},
    {kKindOneWayBlock, 30, 60, 1, 1, false},
    {kKindHazard, 30, 60, 1, 1, false},
    {kKindAnimationSwitch, 30, 30, 1, 0, true},
    {kKindLogicGate, 30, 30, 1, 0, false},
    {kKindTimer, 30, 30, 1, 1, false},
    {kKindSoundTrigger, 30, 30, 1, 0, false},
    {kKindOpenEdge, 30, 30, 1, 0, true},
    {kKindLeverSequence, 30, 30, 0, 0, true},
    {kKindExit, 60, 90, 1, 1, false},
};

struct DecorationSize {
    int32_t kind;
    int32_t width, height;
};

// Sizes of the decorations as the editor's decoration palette offers them.
constexpr DecorationSize kDecorationSizes[] = {
    {200, 30, 60},   {201, 30, 90},   {202, 30, 120},  {203, 30, 30},   {204, 30, 60},   {205, 60, 60},
    {206, 60, 90},   {207, 30, 60},   {208, 60, 90},   {209, 60, 90},   {214, 60, 90},   {216, 90, 120},
    {219, 60, 120},  {220, 180, 150}, {222, 30, 60},   {223, 180, 180}, {224, 180, 180}, {225, 30, 30},
    {226, 60, 60},   {227, 30, 30},   {228, 60, 60},   {229, 90, 60},   {231, 90, 90},   {232, 30, 60},
    {233, 30, 60},   {234, 30, 30},   {235, 30, 30},   {236, 30, 30},   {400, 60, 60},   {500, 90, 90},
    {501, 30, 30},   {502, 30, 60},   {503, 120, 90},  {504, 60, 60},   {506, 59, 59},   {507, 59, 59},
    {508, 120, 120}, {510, 60, 120},  {511, 60, 120},  {512, 60, 60},   {513, 60, 60},   {514, 30, 90},
    {515, 60, 60},   {516, 60, 150},  {517, 60, 150},  {518, 30, 30},   {600, 60, 120},  {601, 60, 180},
    {602, 90, 150},  {603, 150, 30},  {604, 90, 90},   {605, 90, 90},   {606, 60, 60},   {700, 90, 60},
    {701, 90, 60},   {702, 90, 90},   {703, 90, 30},   {704, 90, 30},   {705, 60, 60},   {706, 60, 60},
    {707, 60, 60},   {708, 60, 60},   {709, 90, 60},   {710, 30, 30},   {711, 60, 30},   {800, 65, 65},
    {801, 30, 90},   {802, 30, 60},   {803, 60, 80},   {804, 60, 100},  {805, 30, 50},   {806, 60, 80},
};

bool containsPoint(const ObjectRecord& r, int px, int py) {
    return r.x < px && px < r.x + r.width && r.y < py && py < r.y + r.height;
}

// The lowest index 1-255 of an object under the point that the filter accepts.
template <typename Filter>
int firstObjectAt(int px, int py, Filter accept) {
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& r = g.level.objects[i];
        if (r.kind != kKindNone && containsPoint(r, px, py) && accept(r.kind)) return i;
    }
    return 0;
}

}  // namespace

bool isLinkTargetKind(int32_t sourceKind, int32_t kind) {
    if (isMachinePanel(sourceKind)) {
        switch (kind) {
            case kKindSlidingPlatform: case kKindLiftCabin: case kKindBarrier: case kKindCrane:
            case kKindMagnet: case kKindConveyorBelt: case kKindOneWayBlock:
                return true;
            default:
                return false;
        }
    }
    switch (kind) {
        case kKindSlidingPlatform: case kKindLiftCabin: case kKindGate: case kKindCodeDrum:
        case kKindShooter: case kKindBarrier: case kKindFastShooter: case kKindCrane:
        case kKindMagnet: case kKindConveyorBelt: case kKindOneWayBlock: case kKindAnimationSwitch:
        case kKindLogicGate: case kKindSoundTrigger: case kKindLeverSequence:
            return true;
        default:
            return false;
    }
}

bool isLinkSourceKind(int32_t kind) {
    switch (kind) {
        case kKindLever: case kKindPressurePlate: case kKindTeleport: case kKindBeamTeleport:
        case kKindCart: case kKindGate: case kKindPassage: case kKindLogicGate: case kKindTimer:
        case kKindMachinePanelA: case kKindMachinePanelB: case kKindLeverSequence:
            return true;
        default:
            return false;
    }
}

KindInfo kindInfo(int32_t kind) {
    for (const KindRow& row : kGameKinds)
        if (row.kind == kind) return {row.width, row.height, row.active, row.late, row.unique, true};
    if (isDecorationKind(kind)) {
        for (const DecorationSize& d : kDecorationSizes)
            if (d.kind == kind) return {d.width, d.height, 0, 0, false, true};
        // A decoration number no palette offers still belongs to the family.
        return {kCellSize, kCellSize, 0, 0, false, true};
    }
    return {0, 0, 0, 0, false, false};
}

void resetObject(int index) {
    if (index < 0 || index >= kObjectCount) return;
    ObjectRecord& r = g.level.objects[index];
    uint32_t a = r.checkA, b = r.checkB;
    std::memset(&r, 0, sizeof r);
    r.checkA = a;
    r.checkB = b;
}

void giveReservedValues() {
    ObjectRecord& r = g.level.objects[0];
    r.kind = kKindReserved;
    r.anim[0] = 0;
    r.anim[1] = 60;
    r.anim[2] = 0;
    r.anim[3] = 8;
}

int objectAtPoint(int px, int py, bool linkMode) {
    return firstObjectAt(px, py, [&](int32_t kind) { return !linkMode || isLinkSourceKind(kind); });
}

int linkTargetAtPoint(int px, int py, int sourceKind) {
    return firstObjectAt(px, py, [&](int32_t kind) { return isLinkTargetKind(sourceKind, kind); });
}

int objectOfKindAtPoint(int px, int py, int kind) {
    return firstObjectAt(px, py, [&](int32_t k) { return k == kind; });
}

int sameKindOverlap(int px, int py, int w, int h, int kind) {
    if (kind == kKindNone) return 0;
    bool unique = kindInfo(kind).unique;
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& r = g.level.objects[i];
        if (r.kind != kind) continue;
        if (unique) return i;
        // The new rectangle counts one pixel smaller, so objects may touch.
        if (r.x < px + w - 1 && px < r.x + r.width && r.y < py + h - 1 && py < r.y + r.height) return i;
    }
    return 0;
}

bool canPlaceObject(int cx, int cy, int w, int h, int kind) {
    return sameKindOverlap(cx * kCellSize + 1, cy * kCellSize + 1, w, h, kind) == 0;
}

int linkEntry(const ObjectRecord& r, int i) {
    if (i < 0 || i >= kLinkSlots) return 0;
    return r.links[i];
}

void setLinkEntry(ObjectRecord& r, int i, int index) {
    if (i < 0 || i >= kLinkSlots || index < 0 || index >= kObjectCount) return;
    r.links[i] = static_cast<uint8_t>(index);
}

void normaliseObjects() {
    std::vector<ObjectRecord> old(g.level.objects, g.level.objects + kObjectCount);
    // newIndex[old] = new index, 0 for free slots (a reference to one is dropped).
    int newIndex[kObjectCount] = {};
    std::vector<int> order;

    auto take = [&](auto select) {
        for (int i = 1; i < kObjectCount; ++i) {
            const ObjectRecord& r = old[i];
            if (r.kind != kKindNone && newIndex[i] == 0 && select(r)) {
                order.push_back(i);
                newIndex[i] = static_cast<int>(order.size());
            }
        }
    };
    // Stones first, then game objects, those placed late in front of them, and
    // decorations last. Any non-zero active or late byte counts as set, and a
    // decoration marked late is kept with the others rather than lost.
    take([](const ObjectRecord& r) { return r.kind == kKindStone; });
    take([](const ObjectRecord& r) { return r.active != 0 && r.late == 0; });
    take([](const ObjectRecord& r) { return r.active != 0 && r.late != 0; });
    take([](const ObjectRecord& r) { return r.active == 0; });

    for (int i = 0; i < kObjectCount; ++i) resetObject(i);
    const int count = static_cast<int>(order.size());
    for (int n = 0; n < count; ++n) g.level.objects[n + 1] = old[order[n]];

    auto remap = [&](int32_t oldIndex) -> int32_t {
        if (oldIndex <= 0 || oldIndex >= kObjectCount) return 0;
        return newIndex[oldIndex];
    };

    for (int i = 1; i <= count; ++i) {
        ObjectRecord& r = g.level.objects[i];
        // A code drum keeps its code in the link bytes.
        if (r.kind == kKindCodeDrum) continue;
        uint8_t mapped[kLinkSlots] = {};
        int n = 0;
        for (int s = 0; s < kLinkSlots; ++s) {
            int32_t to = remap(r.links[s]);
            if (to != 0) mapped[n++] = static_cast<uint8_t>(to);
        }
        std::memcpy(r.links, mapped, sizeof r.links);
        // A sliding platform keeps its own mode in the count field.
        if (r.kind != kKindSlidingPlatform) r.linkCount = n;
    }

    for (int i = 1; i <= count; ++i) {
        ObjectRecord& r = g.level.objects[i];
        if (r.kind != kKindLogicGate) continue;
        if (r.param[kParamRefA] > 0) r.param[kParamRefA] = remap(r.param[kParamRefA]);
        if (r.param[kParamRefB] > 0) r.param[kParamRefB] = remap(r.param[kParamRefB]);
    }

    // The old list held indices from before the renumbering: build it anew
    // from the levers that now link to the object.
    for (int i = 1; i <= count; ++i) {
        ObjectRecord& r = g.level.objects[i];
        if (r.kind != kKindLeverSequence) continue;
        for (int e = 0; e < kLeverSequenceEntries; ++e) r.anim[e] = 0;
        int filled = 0;
        for (int j = 1; j <= count && filled < kLeverSequenceEntries; ++j) {
            const ObjectRecord& lever = g.level.objects[j];
            if (lever.kind != kKindLever) continue;
            for (int s = 0; s < kLinkSlots && filled < kLeverSequenceEntries; ++s)
                if (lever.links[s] == i) r.anim[filled++] = j;
        }
    }
}

void clearLevelData() {
    LevelData& lv = g.level;
    std::memset(lv.cellKind, kCellEmpty, sizeof lv.cellKind);
    for (int x = 0; x < kGridWidth; ++x) lv.cellKind[cellIndex(x, kGridHeight - 1)] = kCellWall;
    for (int i = 0; i < kObjectCount; ++i) resetObject(i);
    giveReservedValues();
    std::memset(lv.textureBlocks, 0, sizeof lv.textureBlocks);
    const int32_t starts[kCharacterCount * 2] = {90, 990, 60, 990, 30, 990};
    loadCharacterPositions(starts);
}

void loadCharacterPositions(const int32_t xy[kCharacterCount * 2]) {
    LevelData& lv = g.level;
    lv.currentCharacter = -1;
    for (int c = 0; c < kCharacterCount; ++c) {
        CharacterStart& ch = lv.characters[c];
        ch.x = xy[c * 2];
        ch.y = xy[c * 2 + 1];
        bool present = ch.x < kAbsentCoordinate;
        // A position whose 30 x 60 area does not lie in the field (a damaged
        // file) would send play outside its grids: such a character is absent.
        if (present && (ch.x < 0 || ch.y < 0 || ch.x > kFieldWidth - kCellSize || ch.y > kFieldHeight - 2 * kCellSize)) {
            ch.x = ch.y = kAbsentCoordinate;
            present = false;
        }
        ch.present = present ? 1 : 0;
        ch.startCellX = ch.x / kCellSize;
        ch.startCellY = ch.y / kCellSize;
        for (int p = 0; p < 2; ++p) {
            ch.previousCellX[p] = ch.startCellX;
            ch.previousCellY[p] = ch.startCellY;
        }
        if (present && lv.currentCharacter < 0) lv.currentCharacter = c;
    }
    if (lv.currentCharacter < 0) lv.currentCharacter = 0;
}
