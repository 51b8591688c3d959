// Names of the play-time fields of an object record. The record's layout is
// fixed by the level files; during play its kind-specific words carry the
// object's state, motion and switches. Every pass and the character rules
// read them through these names, so the meaning of an offset is decided in
// one place (and a save slot, which stores the records whole, restores it).
#pragma once
#include "game/level/level_model.h"

// Offset 20: state of the object (stones: 1 rest, 2 carried by a crane,
// 6 pushed by a character, 7 and 15 sliding on, 13 in a cart, 16 pushed by a
// stone, 18 falling, 29 rising or hanging; levers: position -1 or +1;
// platforms: 5 and 6 at rest, 7 and 8 moving; lift cabins: 1 up, 2 down).
inline int32_t& objectState(ObjectRecord& r) { return r.param[2]; }
// Offset 24: the state before the current one (stones: 18 while the last move was a fall).
inline int32_t& previousState(ObjectRecord& r) { return r.param[3]; }
// Offset 28: a per-kind condition (stones: 3 and 5 vanishing, 4 breaking, 9 caught by a cart, 20 blocked).
inline int32_t& objectPhase(ObjectRecord& r) { return r.param[4]; }
// Offset 36: direction of a pending or continued move (-1, 0, +1).
inline int32_t& pendingDirection(ObjectRecord& r) { return r.param[6]; }
// Offsets 40 and 44: motion in pixels per frame.
inline int32_t& horizontalMotion(ObjectRecord& r) { return r.param[7]; }
inline int32_t& verticalMotion(ObjectRecord& r) { return r.param[8]; }
// Offsets 48 and 72: the cell the object occupied before its last cell step.
inline int32_t& previousCellX(ObjectRecord& r) { return r.param[9]; }
inline int32_t& previousCellY(ObjectRecord& r) { return r.param72; }
// Offset 68: trigger byte, toggled by a source that fires.
inline uint8_t& triggerByte(ObjectRecord& r) { return r.kindFlag; }
// Offset 69: second trigger byte (reverse) of kinds 34, 46, 47; `reverse` of levers and plates.
inline uint8_t& secondTriggerByte(ObjectRecord& r) { return r.reverse; }
// Offset 70: on/off state of gates, barriers, one-way blocks and other switchable kinds.
inline uint8_t& switchedByte(ObjectRecord& r) { return r.switched; }
// Offsets 192 and 193: the first and second flag bytes (kind-specific:
// active, open, triggered). Kept in the low bytes of the first spare word.
inline uint8_t& firstFlagByte(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.extra[0])[0]; }
inline uint8_t& secondFlagByte(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.extra[0])[1]; }
// Offsets 152, 156, 160, 164: animation row (or speed class), frame counter, period, step.
inline int32_t& animationRow(ObjectRecord& r) { return r.anim[1]; }
inline int32_t& animationFrame(ObjectRecord& r) { return r.anim[2]; }
inline int32_t& animationPeriod(ObjectRecord& r) { return r.anim[3]; }
inline int32_t& animationStep(ObjectRecord& r) { return r.anim[4]; }
// Offset 64 of a sliding platform (kind 26): its mode; a nonzero mode makes
// the platform clear the `open grid` over the cells it covers instead of
// filling the `front grid` there.
inline int32_t& platformMode(ObjectRecord& r) { return r.param[13]; }
