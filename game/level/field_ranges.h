// The ranges of the 32-bit fields of an object record: what play computes
// with safely and what the level text and the editor's adjustments accept.
// Play and the save slots read whatever a file holds; before play works on
// a record it brings every field into its range, so that a damaged or
// hand-edited object file cannot make the arithmetic of play overflow.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/level/level_model.h"

// The widest range of a plain number field: durations in frames (about
// four and a half hours), animation counters, picture coordinates, states.
// Sums and products of such a field with the game's constants stay far
// inside 32 bits.
constexpr int32_t kFieldNumberLimit = 1000000;

struct ObjectFieldRange {
    const char* name;     // as the level text names it ("p20", "frame", "width")
    uint16_t offset;      // byte offset of the 32-bit word in ObjectRecord
    int32_t lo, hi;
    const char* meaning;  // the reason for the range, for messages and documentation
};

// Every 32-bit word of the record except kind, variant and the integrity
// words, in offset order.
extern const ObjectFieldRange kObjectFieldRanges[];
extern const size_t kObjectFieldRangeCount;

// The range of the 32-bit word at offset, or nullptr when it has none.
const ObjectFieldRange* objectFieldRange(size_t offset);

// Brings every ranged word of r to the nearest end of its range; returns
// how many words changed.
int keepObjectFieldsInRange(ObjectRecord& r);
