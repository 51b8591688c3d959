// The editor's adjustments of a placed object: what a right click, the
// arrow keys, the digit keys and `P`/`B` change on each kind, the animation
// speed of decorations and their fine position. Every rule is a row of a
// table or one small procedure per kind, over g.level.
// Not here: links and deleting (editor_links.cpp), resizing and the
// whole-grid transforms (editor_transforms.cpp), input and sounds (the
// editor screen).
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/editor/editor_edits.h"
#include "game/editor/editor_turns.h"
#include "game/level/level_model.h"
#include "game/level/object_fields.h"
#include "game/services/atlas.h"
#include "game/state/state.h"

namespace {

// ---- Fields the editor sets that play keeps as they are ----
// Offset 60 of a gate: an option the editor toggles between 0 and 1.
int32_t& gateOption(ObjectRecord& r) { return r.param[12]; }
// Offset 52 of the resizable decoration: which of its four looks it shows.
int32_t& decorationLook(ObjectRecord& r) { return r.param[kParamRefA]; }
constexpr int kDecorationLooks = 4;

ObjectRecord* placedObject(int index) {
    if (index < 1 || index >= kObjectCount) return nullptr;
    ObjectRecord& r = g.level.objects[index];
    return r.kind == kKindNone ? nullptr : &r;
}

// value moved one step in direction through low..high, wrapping at both
// ends; a value outside the range (a damaged record) starts again at low.
int cycle(int value, int low, int high, int direction) {
    if (value < low || value > high) return low;
    const int64_t count = int64_t{high} - low + 1;
    const int64_t at = (int64_t{value} - low + direction % count + count) % count;
    return static_cast<int>(low + at);
}

uint8_t toggled(uint8_t flag) { return flag ? 0 : 1; }

EditResult changedIf(bool changed) { return changed ? EditResult::Changed : EditResult::Unchanged; }

// Sets the picture's top-left corner, keeping its size.
void setPictureCorner(ObjectRecord& r, int left, int top) {
    const int64_t w = int64_t{r.srcRight} - r.srcLeft, h = int64_t{r.srcBottom} - r.srcTop;
    r.srcLeft = left;
    r.srcTop = top;
    r.srcRight = saturated(left + w);
    r.srcBottom = saturated(top + h);
}

// ---- Stones: the pictures each material cycles through ----

// A picture coordinate stepping through low, low + pitch, ..., high.
struct PictureRun {
    int32_t variant;
    bool alongTop;       // the top moves, otherwise the left
    int low, high;
    bool rowOnWrap;      // a wrap also moves the picture one pair of rows
};
constexpr int kRowPairPitch = 2 * atlas::kStoneCellPitch;
constexpr int kRowPairLimit = 404;   // tops below it step down a pair of rows on a wrap, others up
constexpr PictureRun kStonePictureRuns[] = {
    {kWoodenCrate, false, 1, 869, false},   {kBoulder, false, 1, 869, false},
    {kPlainStone, false, 1, 869, false},    {kMossyGranite, false, 1, 869, true},
    {kFloatingStone, false, 1241, 1365, false}, {kSandstone, true, 528, 714, false},
};
// Crystal stones have three pictures in no run.
struct PictureCorner {
    int left, top;
};
constexpr PictureCorner kCrystalPictures[] = {{1, 976}, {1179, 838}, {1117, 838}};

// A picture coordinate stepped through low, low + pitch, ..., high,
// wrapping at both ends (*wrapped tells). A coordinate off the run (a
// damaged record) starts again at low.
int stepPictureRun(int value, int low, int high, int pitch, int direction, bool* wrapped) {
    *wrapped = false;
    if (value < low || value > high) return low;
    const int last = (high - low) / pitch;
    int next = (value - low) / pitch + direction;
    *wrapped = next < 0 || next > last;
    if (next < 0) next = last;
    if (next > last) next = 0;
    return low + pitch * next;
}

EditResult cycleStonePicture(ObjectRecord& r, int direction) {
    if (r.variant == kCrystalStone) {
        constexpr int n = static_cast<int>(std::size(kCrystalPictures));
        int next = 0;
        for (int i = 0; i < n; ++i)
            if (kCrystalPictures[i].left == r.srcLeft && kCrystalPictures[i].top == r.srcTop)
                next = cycle(i, 0, n - 1, direction);
        setPictureCorner(r, kCrystalPictures[next].left, kCrystalPictures[next].top);
        return EditResult::Changed;
    }
    for (const PictureRun& run : kStonePictureRuns) {
        if (run.variant != r.variant) continue;
        bool wrapped = false;
        const int value = stepPictureRun(run.alongTop ? r.srcTop : r.srcLeft, run.low, run.high,
                                         atlas::kStoneCellPitch, direction, &wrapped);
        int left = run.alongTop ? r.srcLeft : value;
        int top = run.alongTop ? value : r.srcTop;
        if (wrapped && run.rowOnWrap) top += top < kRowPairLimit ? kRowPairPitch : -kRowPairPitch;
        setPictureCorner(r, left, top);
        return EditResult::Changed;
    }
    return EditResult::Unchanged;
}

// ---- Right click, one procedure per kind ----

EditResult rightClickLever(ObjectRecord& r, EditKeys, bool* clickSound) {
    turnLever(r);
    if (clickSound) *clickSound = true;
    return EditResult::Changed;
}

EditResult rightClickPlatform(ObjectRecord& r, EditKeys keys, bool*) {
    if (keys.shift) {
        switch (r.variant) {
            case kPlatformLeft: r.variant = kPlatformRight; break;
            case kPlatformRight: r.variant = kPlatformLeft; break;
            case kPlatformUp: r.variant = kPlatformDown; break;
            case kPlatformDown: r.variant = kPlatformUp; break;
            default: return EditResult::Unchanged;
        }
    } else if (keys.ctrl) {
        platformQuiet(r) = platformQuiet(r) ? 0 : 1;
    } else if (keys.alt) {
        platformMode(r) = cycle(platformMode(r), 0, 2, 1);
    } else {
        objectState(r) = objectState(r) == kPlatformAtHome ? kPlatformAtFarEnd : kPlatformAtHome;
    }
    return EditResult::Changed;
}

EditResult rightClickCabin(ObjectRecord& r, EditKeys, bool*) {
    objectState(r) = objectState(r) == kCabinUp ? kCabinDown : kCabinUp;
    return EditResult::Changed;
}

EditResult rightClickGate(ObjectRecord& r, EditKeys keys, bool*) {
    if (keys.shift)
        r.variant = r.variant == kGateWallsSides ? kGateWallsAboveBelow : kGateWallsSides;
    else if (keys.ctrl)
        gateOption(r) = gateOption(r) == 1 ? 0 : 1;
    else
        r.switched = toggled(r.switched);
    return EditResult::Changed;
}

EditResult toggleSwitched(ObjectRecord& r, EditKeys, bool*) {
    r.switched = toggled(r.switched);
    return EditResult::Changed;
}

EditResult rightClickShooter(ObjectRecord& r, EditKeys, bool*) {
    turnShooter(r);
    return EditResult::Changed;
}

// A magnet switched on shows its glowing pictures from the first frame;
// switched off it stands still on its palette picture.
constexpr int kMagnetOffLeft = 1;
constexpr int kMagnetWidth = 60;
EditResult rightClickMagnet(ObjectRecord& r, EditKeys, bool*) {
    r.switched = toggled(r.switched);
    if (r.switched) {
        triggerByte(r) = 1;
        animationStep(r) = 1;
        r.baseSrcX = atlas::magnetOnFrame(0).x;
    } else {
        triggerByte(r) = 0;
        animationStep(r) = 0;
        animationFrame(r) = 0;
        r.baseSrcX = kMagnetOffLeft;
        r.srcLeft = kMagnetOffLeft;
        r.srcRight = kMagnetOffLeft + kMagnetWidth;
    }
    return EditResult::Changed;
}

EditResult rightClickBelt(ObjectRecord& r, EditKeys keys, bool*) {
    if (keys.shift) {
        turnBelt(r);
    } else if (beltStartsRunning(r)) {
        beltStartsRunning(r) = 0;
        animationStep(r) = 0;
    } else {
        beltStartsRunning(r) = 1;
        animationStep(r) = saturated(-int64_t{r.variant});
    }
    return EditResult::Changed;
}

EditResult rightClickOneWay(ObjectRecord& r, EditKeys keys, bool*) {
    if (keys.shift) {
        r.variant = saturated(-int64_t{r.variant});
        animationStep(r) = saturated(-int64_t{animationStep(r)});
    } else {
        r.switched = toggled(r.switched);
    }
    return EditResult::Changed;
}

struct RightClickRule {
    int32_t kind;
    EditResult (*adjust)(ObjectRecord&, EditKeys, bool*);
};
constexpr RightClickRule kRightClickRules[] = {
    {kKindLever, rightClickLever},       {kKindSlidingPlatform, rightClickPlatform},
    {kKindLiftCabin, rightClickCabin},   {kKindGate, rightClickGate},
    {kKindCodeDrum, toggleSwitched},     {kKindShooter, rightClickShooter},
    {kKindFastShooter, rightClickShooter}, {kKindBarrier, toggleSwitched},
    {kKindAnimationSwitch, toggleSwitched}, {kKindMagnet, rightClickMagnet},
    {kKindConveyorBelt, rightClickBelt}, {kKindOneWayBlock, rightClickOneWay},
};

// ---- Arrows, one procedure per kind ----

EditResult arrowStone(ObjectRecord& r, int direction, EditKeys) { return cycleStonePicture(r, direction); }

EditResult arrowLever(ObjectRecord& r, int direction, EditKeys) {
    r.variant = cycle(r.variant, kSwitchPlain, kSwitchTimed, direction);
    r.param[kParamSwitchTypeCopy] = r.variant;
    setPictureCorner(r, r.srcLeft, atlas::leverPicture(r.variant, false).y);
    return EditResult::Changed;
}

// A plate's sides in the order Right arrow with Shift walks them.
constexpr int32_t kPlateSideOrder[] = {kPlateFloor, kPlateRightWall, kPlateCeiling, kPlateLeftWall};

EditResult arrowPlate(ObjectRecord& r, int direction, EditKeys keys) {
    if (keys.shift) {
        constexpr int n = static_cast<int>(std::size(kPlateSideOrder));
        int at = -1;
        for (int i = 0; i < n; ++i)
            if (kPlateSideOrder[i] == r.variant) at = i;
        r.variant = kPlateSideOrder[at < 0 ? 0 : cycle(at, 0, n - 1, direction)];
        setPictureCorner(r, atlas::platePicture(r.variant, 0).x, r.srcTop);
    } else {
        plateType(r) = cycle(plateType(r), kSwitchPlain, kSwitchTimed, direction);
        r.param[kParamSwitchTypeCopy] = plateType(r);
        setPictureCorner(r, r.srcLeft, atlas::platePicture(kPlateFloor, plateType(r)).y);
    }
    return EditResult::Changed;
}

EditResult arrowPlatform(ObjectRecord& r, int direction, EditKeys) {
    int cells = 0;
    if (isHorizontalPlatform(r.variant)) cells = r.width / kCellSize;
    else if (isVerticalPlatform(r.variant)) cells = r.height / kCellSize;
    if (cells < 1) return EditResult::Unchanged;
    const int before = platformSection(r);
    platformSection(r) = cycle(before, 0, cells - 1, direction);
    return changedIf(platformSection(r) != before);
}

// Teleport pictures: eight on one row.
constexpr int kTeleportPictures = 8;
EditResult arrowTeleport(ObjectRecord& r, int direction, EditKeys) {
    const bool beam = r.kind == kKindBeamTeleport;
    const int first = atlas::teleportPicture(beam, 0).x;
    const int pitch = atlas::teleportPicture(beam, 1).x - first;
    bool wrapped = false;
    const int left = stepPictureRun(r.srcLeft, first, first + pitch * (kTeleportPictures - 1), pitch, direction, &wrapped);
    setPictureCorner(r, left, r.srcTop);
    return EditResult::Changed;
}

EditResult arrowLogicGate(ObjectRecord& r, int direction, EditKeys) {
    r.variant = cycle(r.variant, kOrderLock, kHoldGate, direction);
    return EditResult::Changed;
}

EditResult arrowSoundTrigger(ObjectRecord& r, int direction, EditKeys) {
    r.variant = cycle(r.variant, 0, kLastSoundTriggerVariant, direction);
    return EditResult::Changed;
}

EditResult arrowResizableDecoration(ObjectRecord& r, int direction, EditKeys) {
    decorationLook(r) = cycle(decorationLook(r), 0, kDecorationLooks - 1, direction);
    return EditResult::Changed;
}

struct ArrowRule {
    int32_t kind;
    EditResult (*adjust)(ObjectRecord&, int, EditKeys);
};
constexpr ArrowRule kArrowRules[] = {
    {kKindStone, arrowStone},
    {kKindLever, arrowLever},
    {kKindPressurePlate, arrowPlate},
    {kKindSlidingPlatform, arrowPlatform},
    {kKindTeleport, arrowTeleport},
    {kKindBeamTeleport, arrowTeleport},
    {kKindLogicGate, arrowLogicGate},
    {kKindSoundTrigger, arrowSoundTrigger},
    {kKindResizableDecoration, arrowResizableDecoration},
};

// ---- Decorations: animation speed and fine position ----

struct SpeedRange {
    int32_t kind;
    int low, high;
};
constexpr SpeedRange kSpeedRanges[] = {
    {kKindHazard, 6, 7}, {kKindMenuStripDecoration, 6, 7}, {702, 6, 7},
    {203, 5, 8}, {206, 5, 8}, {209, 5, 8},
    {204, 4, 5}, {219, 4, 5}, {600, 4, 5},
    {207, 5, 7}, {516, 5, 7}, {517, 5, 7}, {601, 5, 7}, {806, 5, 7},
    {223, 1, 4}, {224, 1, 4}, {512, 1, 4}, {604, 1, 4}, {605, 1, 4}, {kKindStoredStartDecoration, 1, 4}, {803, 1, 4},
    {506, 2, 3}, {507, 2, 3},
    {515, 2, 6},
    {710, 10, 60},
    {711, 3, 6},
    {804, 4, 6},
    {805, 3, 5},
};

constexpr KindRange kFinePositionKinds[] = {
    {200, 214}, {216, 216}, {219, 219}, {221, 224}, {226, 226}, {228, 231}, {234, 235},
    {501, 504}, {506, 518}, {600, 606}, {700, 711}, {800, 806},
};
constexpr int kFineOffsetMax = kCellSize - 1;

// The fine offset moved one pixel within 0-29 and back inside the field.
EditResult moveFineOffset(int32_t& offset, int direction, int32_t position, int32_t size, int32_t fieldEnd) {
    const int32_t before = offset;
    int64_t next = std::clamp<int64_t>(int64_t{offset} + direction, 0, kFineOffsetMax);
    if (int64_t{position} + size + next > fieldEnd) next = std::max<int64_t>(0, int64_t{fieldEnd} - position - size);
    offset = static_cast<int32_t>(std::min<int64_t>(next, kFineOffsetMax));
    return changedIf(offset != before);
}

}  // namespace

bool animationSpeedRange(int kind, int* low, int* high) {
    for (const SpeedRange& s : kSpeedRanges) {
        if (s.kind != kind) continue;
        if (low) *low = s.low;
        if (high) *high = s.high;
        return true;
    }
    return false;
}

bool hasFinePosition(int kind) {
    for (const KindRange& k : kFinePositionKinds)
        if (kind >= k.first && kind <= k.last) return true;
    return false;
}

EditResult rightClickObject(int index, EditKeys keys, bool* clickSound) {
    if (clickSound) *clickSound = false;
    ObjectRecord* r = placedObject(index);
    if (!r) return EditResult::Unchanged;
    for (const RightClickRule& rule : kRightClickRules)
        if (rule.kind == r->kind) return rule.adjust(*r, keys, clickSound);
    return EditResult::Unchanged;
}

EditResult horizontalArrowObject(int index, int direction, EditKeys keys) {
    ObjectRecord* r = placedObject(index);
    if (!r || (direction != -1 && direction != 1)) return EditResult::Unchanged;
    if (keys.shift && hasFinePosition(r->kind))
        return moveFineOffset(r->pictureOffsetX, direction, r->x, r->width, kFieldWidth);
    int low = 0, high = 0;
    if (!keys.shift && animationSpeedRange(r->kind, &low, &high)) {
        const int32_t before = animationRow(*r);
        animationRow(*r) = static_cast<int32_t>(std::clamp<int64_t>(int64_t{before} + direction, low, high));
        return changedIf(animationRow(*r) != before);
    }
    for (const ArrowRule& rule : kArrowRules)
        if (rule.kind == r->kind) return rule.adjust(*r, direction, keys);
    return EditResult::Unchanged;
}

EditResult verticalArrowObject(int index, int direction, EditKeys keys) {
    ObjectRecord* r = placedObject(index);
    if (!r || (direction != -1 && direction != 1) || !keys.shift || !hasFinePosition(r->kind))
        return EditResult::Unchanged;
    return moveFineOffset(r->pictureOffsetY, direction, r->y, r->height, kFieldHeight);
}

// The highest value of each code digit that its key steps to; the digits
// 6-8 have no key of their own (their keys only switch the position).
constexpr int kNoDigitKey = -1;
constexpr int kCodeDigitMax[kCodeDigits] = {5, 2, 3, 2, 1, kNoDigitKey, kNoDigitKey, kNoDigitKey, 2};

EditResult digitObject(int index, int digit, EditKeys keys) {
    ObjectRecord* r = placedObject(index);
    if (!r || r->kind != kKindCodeDrum || digit < 1 || digit > kCodeDigits) return EditResult::Unchanged;
    const int at = digit - 1;
    uint8_t* used = r->links + kCodeUsedFirst;
    if (!keys.shift) {
        if (kCodeDigitMax[at] == kNoDigitKey) return EditResult::Unchanged;
        r->links[at] = static_cast<uint8_t>(cycle(r->links[at], 0, kCodeDigitMax[at], 1));
        return EditResult::Changed;
    }
    if (!used[at]) {
        used[at] = 1;
        return EditResult::Changed;
    }
    // The code keeps at least one position.
    int usedCount = 0;
    for (int i = 0; i < kCodeDigits; ++i) usedCount += used[i] ? 1 : 0;
    if (usedCount < 2) return EditResult::Unchanged;
    used[at] = 0;
    // The current position steps back to the previous used one.
    if (codePosition(*r) == at) {
        int p = at;
        do p = p == 0 ? kCodeDigits - 1 : p - 1;
        while (!used[p]);
        codePosition(*r) = p;
    }
    return EditResult::Changed;
}

EditResult letterObject(int index, char letter) {
    ObjectRecord* r = placedObject(index);
    if (!r || r->kind != kKindSlidingPlatform) return EditResult::Unchanged;
    int32_t& mode = platformTripMode(*r);
    const int32_t before = mode;
    if (letter == 'P' || letter == 'p') {
        // A two-row horizontal platform that is no step has a second
        // shuttle mode; on the others P switches the shuttle on and off.
        const bool secondShuttle = isHorizontalPlatform(r->variant) && r->height == 2 * kCellSize &&
                                   platformStep(*r) == 0;
        if (secondShuttle)
            mode = mode == kTripShuttle ? kTripShuttleToo : kTripShuttle;
        else
            mode = mode == kTripShuttle ? kTripPerTrigger : kTripShuttle;
    } else if (letter == 'B' || letter == 'b') {
        mode = mode == kTripThereAndBack ? kTripPerTrigger : kTripThereAndBack;
    } else {
        return EditResult::Unchanged;
    }
    return changedIf(mode != before);
}
