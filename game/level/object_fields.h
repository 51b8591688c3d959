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

// Stones (kind 1). The phase animations (vanishing 3 and 5, breaking 4) run
// on the animation frame (offset 156) and these counters:
// offset 148: ticks counted towards the next animation frame;
inline int32_t& stoneAnimationTicks(ObjectRecord& r) { return r.anim[0]; }
// offset 168: ticks per animation frame;
inline int32_t& stoneTicksPerFrame(ObjectRecord& r) { return r.anim[5]; }
// offset 172: frames in the running phase animation (0 = none runs).
inline int32_t& stoneFrameCount(ObjectRecord& r) { return r.anim[6]; }
// Offset 196: frames left of a stone's state 20 (set by a pass that holds
// the stone, counted down by the stone motion pass; a falling stone in
// state 20 with time left crushes nobody).
inline int32_t& stoneStateTimeLeft(ObjectRecord& r) { return r.extra[1]; }
// Offset 200: the cart (kind 30) a stone landed in (state 13), 0 = none.
inline int32_t& stoneCart(ObjectRecord& r) { return r.extra[2]; }
// Offset 194 of a stone: the machine (platform, cabin, belt, cart) that
// carries it while it is in state 8 or 13; 0 = none.
inline uint8_t& stoneCarrier(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.extra[0])[2]; }

// ---- Machines (platforms.cpp, lifts.cpp, carts.cpp, cranes.cpp, belts.cpp)
// and decorations (decorations.cpp) ----
// Offset 52 of a sliding platform: the marked section 0..length-1; a trip
// is this many cells plus one.
inline int32_t& platformSection(ObjectRecord& r) { return r.param[10]; }
// Offset 56 of a sliding platform: nonzero makes a horizontal platform a
// step that characters may climb onto (mirrored into its second flag byte).
inline int32_t& platformStep(ObjectRecord& r) { return r.param[11]; }
// Offset 60 of a sliding platform: 1 = quiet (no motor and no stop sound).
inline int32_t& platformQuiet(ObjectRecord& r) { return r.param[12]; }
// Offset 96 of a sliding platform: its trip mode (0 one trip per trigger,
// 2 there and back per trigger, 1 and 3 shuttling while switched on).
inline int32_t& platformTripMode(ObjectRecord& r) { return r.linkCount; }
// Offset 12 of a conveyor belt: 1 = running when the level starts.
inline int32_t& beltStartsRunning(ObjectRecord& r) { return r.param[0]; }
// Offset 196 of a machine: platforms: cells left in the running trip;
// cranes: depth of the hook below the crane in pixels.
inline int32_t& machineCounter(ObjectRecord& r) { return r.extra[1]; }
// Offset 200 of a machine: pixels left of the cell step under way (0 = aligned).
inline int32_t& machineStepPixels(ObjectRecord& r) { return r.extra[2]; }
// Offset 195 of a crane, magnet or cart: the stone it holds; 0 = none.
inline uint8_t& heldStone(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.extra[0])[3]; }
// Offset 204 of machines and decorations: frames counted towards the next
// animation tick (the animation row is the number of frames per tick).
inline int32_t& animationTicks(ObjectRecord& r) { return r.extra[3]; }

// ---- Switching and the kinds it drives (levers.cpp, logic_gates.cpp,
// shooters.cpp, barriers.cpp) ----
// Offset 12 of a pressure plate (kind 25): its type 0-3 (0 plain, 1 and 2
// a use count of one or two pressings, 3 timed); also its picture column.
inline int32_t& plateType(ObjectRecord& r) { return r.param[0]; }
// Offset 16 of levers, plates, timers and hazards: a duration in frames
// chosen by the level author (timed levers and plates, a timer's period, a
// hazard's life); 0 = the default.
inline int32_t& switchDuration(ObjectRecord& r) { return r.param[1]; }
// Offset 196: uses left of a lever or plate of type 1 or 2.
inline int32_t& switchUsesLeft(ObjectRecord& r) { return r.extra[1]; }
// Offset 200: timer of a timed lever or plate, of a timer (kind 52), a
// hazard's countdown, the frames left on the current digit of kind 34.
inline int32_t& switchTimer(ObjectRecord& r) { return r.extra[2]; }
// Offset 204: a lever's cool-down in frames; a gate's animation frame.
inline int32_t& leverCoolDown(ObjectRecord& r) { return r.extra[3]; }
inline int32_t& gateAnimation(ObjectRecord& r) { return r.extra[3]; }
// Byte 194: set once the pass has prepared the object's play-time counters
// (the level files leave it 0).
inline uint8_t& preparedByte(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.extra[0])[2]; }
// Byte 195 of kind 34: 1 while its code runs backwards.
inline uint8_t& codeBackwards(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.extra[0])[3]; }
// Offsets 52 and 56 of a logic gate (kind 51): its expected sources A and B.
inline int32_t& expectedSourceA(ObjectRecord& r) { return r.param[10]; }
inline int32_t& expectedSourceB(ObjectRecord& r) { return r.param[11]; }
// Offset 52 of kind 34: the current position 0-8 of its code.
inline int32_t& codePosition(ObjectRecord& r) { return r.param[10]; }
// Offsets 60 and 64 of a logic gate: input registers 1 and 2 (variants 1
// and 2: a source index; variants 3-5: on/off).
inline int32_t& inputRegister1(ObjectRecord& r) { return r.param[12]; }
inline int32_t& inputRegister2(ObjectRecord& r) { return r.param[13]; }
// Byte 71 of a logic gate: done (it never acts again); byte 72: its output.
inline uint8_t& gateDone(ObjectRecord& r) { return r.reserved71; }
inline uint8_t& gateOutput(ObjectRecord& r) { return reinterpret_cast<uint8_t*>(&r.param72)[0]; }
// Kind 712: offset 20 counts how many of its listed levers fired in order,
// offset 24 keeps the last source that fired it.
inline int32_t& sequenceProgress(ObjectRecord& r) { return r.param[2]; }
inline int32_t& lastSource(ObjectRecord& r) { return r.param[3]; }
