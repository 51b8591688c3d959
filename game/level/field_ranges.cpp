/*
 * Gives each ranged 32-bit word of ObjectRecord a byte offset, bounds and a reason, so that one
 * table serves lookups by offset and the clamping of a whole record. Offsets come from offsetof,
 * with 4 bytes per index into the param, anim and extra arrays, so the table follows the record's
 * layout. objectFieldRange finds an entry by offset, and keepObjectFieldsInRange walks every entry
 * and clamps the word at that offset in place.
 */
#include "game/level/field_ranges.h"

#include <climits>
#include <cstring>

namespace {

// Plain number fields share the bounds -kAny to kAny.
constexpr int32_t kAny = kFieldNumberLimit;
// Narrows a byte offset to the uint16_t offset that ObjectFieldRange stores.
constexpr uint16_t at(size_t offset) { return static_cast<uint16_t>(offset); }
// Offset of the i-th 4-byte word of the param array, e.g. param(3) is offsetof(ObjectRecord,
// param) + 12; anim and extra below work the same way.
constexpr uint16_t param(int i) { return at(offsetof(ObjectRecord, param) + 4 * static_cast<size_t>(i)); }
constexpr uint16_t anim(int i) { return at(offsetof(ObjectRecord, anim) + 4 * static_cast<size_t>(i)); }
constexpr uint16_t extra(int i) { return at(offsetof(ObjectRecord, extra) + 4 * static_cast<size_t>(i)); }

// Shared reasons, quoted in the meaning column of many entries.
constexpr const char* kNumber = "a state, a duration in frames or a counter";
// With lo -kGridWidth and hi 2 * kGridWidth - 1, a column may lie up to one whole grid width to
// the left or right of the grid.
constexpr const char* kColumn = "a column of the grid, or at most a grid's width beside it";
constexpr const char* kRow = "a row of the grid, or at most a grid's height beside it";

}  // namespace

// Entries whose bounds are narrower than -kAny to kAny are the ones that play needs to limit:
// motion to one cell, sizes to the field, offsets to one cell, and cells to one grid beyond each
// edge.
const ObjectFieldRange kObjectFieldRanges[] = {
    {"p12", param(0), -kAny, kAny, kNumber},
    {"p16", param(1), -kAny, kAny, kNumber},
    {"p20", param(2), -kAny, kAny, kNumber},
    {"p24", param(3), -kAny, kAny, kNumber},
    {"p28", param(4), -kAny, kAny, kNumber},
    {"p32", param(5), -kAny, kAny, kNumber},
    {"p36", param(6), -kAny, kAny, kNumber},
    {"p40", param(7), -kCellSize, kCellSize, "motion in pixels per frame, at most one cell"},
    {"p44", param(8), -kCellSize, kCellSize, "motion in pixels per frame, at most one cell"},
    {"p48", param(9), -kAny, kAny, kNumber},
    {"p52", param(10), -kAny, kAny, kNumber},
    {"p56", param(11), -kAny, kAny, kNumber},
    {"p60", param(12), -kAny, kAny, kNumber},
    {"p64", param(13), -kAny, kAny, kNumber},
    {"p72", at(offsetof(ObjectRecord, param72)), -kAny, kAny, kNumber},
    {"linkCount", at(offsetof(ObjectRecord, linkCount)), 0, kLinkSlots, "a count of link slots or a platform mode"},
    {"x", at(offsetof(ObjectRecord, x)), -kAny, kAny, "a position in pixels"},
    {"y", at(offsetof(ObjectRecord, y)), -kAny, kAny, "a position in pixels"},
    {"width", at(offsetof(ObjectRecord, width)), 0, kFieldWidth, "a width in pixels within the field"},
    {"height", at(offsetof(ObjectRecord, height)), 0, kFieldHeight, "a height in pixels within the field"},
    {"pictureOffsetX", at(offsetof(ObjectRecord, pictureOffsetX)), 0, kCellSize - 1, "pixels within a cell"},
    {"pictureOffsetY", at(offsetof(ObjectRecord, pictureOffsetY)), 0, kCellSize - 1, "pixels within a cell"},
    // A level places objects inside the grid (the text and the editor check
    // that); in play a stone may fall out through the open edge.
    {"cellX", at(offsetof(ObjectRecord, cellX)), -kGridWidth, 2 * kGridWidth - 1, kColumn},
    {"cellY", at(offsetof(ObjectRecord, cellY)), -kGridHeight, 2 * kGridHeight - 1, kRow},
    {"startX", at(offsetof(ObjectRecord, startCellX)), -kGridWidth, 2 * kGridWidth - 1, kColumn},
    {"startY", at(offsetof(ObjectRecord, startCellY)), -kGridHeight, 2 * kGridHeight - 1, kRow},
    {"baseSrcX", at(offsetof(ObjectRecord, baseSrcX)), -kAny, kAny, "a picture coordinate"},
    {"baseSrcY", at(offsetof(ObjectRecord, baseSrcY)), -kAny, kAny, "a picture coordinate"},
    {"p148", anim(0), -kAny, kAny, kNumber},
    {"row", anim(1), -kAny, kAny, "an animation row or speed class"},
    {"frame", anim(2), -kAny, kAny, "an animation frame"},
    {"period", anim(3), -kAny, kAny, "frames in an animation loop"},
    {"step", anim(4), -kAny, kAny, "frames advanced per tick"},
    {"p168", anim(5), -kAny, kAny, kNumber},
    {"p172", anim(6), -kAny, kAny, kNumber},
    {"srcLeft", at(offsetof(ObjectRecord, srcLeft)), -kAny, kAny, "a picture coordinate"},
    {"srcTop", at(offsetof(ObjectRecord, srcTop)), -kAny, kAny, "a picture coordinate"},
    {"srcRight", at(offsetof(ObjectRecord, srcRight)), -kAny, kAny, "a picture coordinate"},
    {"srcBottom", at(offsetof(ObjectRecord, srcBottom)), -kAny, kAny, "a picture coordinate"},
    // Four flag bytes that play reads one by one, never as a number.
    {"p192", extra(0), INT32_MIN, INT32_MAX, "four flag bytes"},
    {"p196", extra(1), -kAny, kAny, kNumber},
    {"p200", extra(2), -kAny, kAny, kNumber},
    {"p204", extra(3), -kAny, kAny, kNumber},
};
// The count is taken from the array itself, so adding an entry updates it.
const size_t kObjectFieldRangeCount = sizeof kObjectFieldRanges / sizeof kObjectFieldRanges[0];

const ObjectFieldRange* objectFieldRange(size_t offset) {
    // Linear search that returns the first entry with that offset; words with no entry, such as
    // kind, variant and the integrity words, give nullptr.
    for (const ObjectFieldRange& f : kObjectFieldRanges)
        if (f.offset == offset) return &f;
    return nullptr;
}

int keepObjectFieldsInRange(ObjectRecord& r) {
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    int changed = 0;
    for (const ObjectFieldRange& f : kObjectFieldRanges) {
        int32_t v;
        // memcpy reads the word at a byte offset without assuming alignment or breaking type
        // aliasing.
        std::memcpy(&v, bytes + f.offset, sizeof v);
        // Clamps to the nearer end; e.g. a width of -5 becomes 0, and a pictureOffsetX of
        // kCellSize becomes kCellSize - 1; p192 spans all of int32_t, so it never changes.
        const int32_t kept = v < f.lo ? f.lo : v > f.hi ? f.hi : v;
        // Words already in range are neither written back nor counted.
        if (kept == v) continue;
        std::memcpy(bytes + f.offset, &kept, sizeof kept);
        ++changed;
    }
    return changed;
}
