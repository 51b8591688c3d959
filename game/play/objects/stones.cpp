// Stones (kind 1): the passes that are not pushing or falling: stones that
// left the field, touching pairs of variants 2 and 6 and their vanishing,
// the motion pass (rest, motion, grid cells, phase animations), the rolling
// pass of variants 9, 12 and 4 with their three looping sounds, and
// removeObject. Pushing is stone_push.cpp, falling stone_fall.cpp.
#include <algorithm>
#include <cstdlib>

#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/play/objects/stones.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {


// Rounds toward negative infinity, unlike C++ division, which truncates toward zero. For example,
// floorDiv(-5, 4) is -((5 + 3) / 4) = -2 where -5 / 4 gives -1, so a picture partly left of or
// above the grid maps to the cell it really covers. b must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The loop bound for object passes: the used count clamped to at least 1 (slot 0 is never an
// object) and at most kObjectCount, so a bad count cannot run past the array.
int stoneEnd() { return std::clamp(static_cast<int>(g.play.ranges.used), 1, kObjectCount); }

constexpr int kBreakPictures = 4;

// The phases that advancePhaseAnimation drives frame by frame; a stone in any of them is also
// refused by pushStone.
bool phaseAnimating(int32_t phase) {
    return phase == kPhaseVanishing6 || phase == kPhaseBreaking || phase == kPhaseVanishing2;
}

// Refreshes the counts the frame keeps for stones (any stone, any variant 5).
void refreshStoneCounts() {
    // Scans the whole array rather than the used range, and stores 0/1 flags rather than counts.
    // It runs after removeObject has zeroed the kind, so the flags describe the stones that
    // remain.
    uint8_t any = 0, rising = 0;
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind != kStoneKind) continue;
        any = 1;
        if (o.variant == 5) rising = 1;
    }
    g.play.present.kind1 = any;
    g.play.present.stoneVariant5 = rising;
}

// ---- Touching pairs ----

bool touching(const ObjectRecord& a, const ObjectRecord& b) {
    // Edges must meet exactly: one axis one stone size apart and the other equal. Diagonal,
    // overlapping or offset stones never count as touching.
    return (std::abs(a.x - b.x) == kStoneSize && a.y == b.y) || (std::abs(a.y - b.y) == kStoneSize && a.x == b.x);
}

// Clearing the pending direction as well keeps a vanishing rolling stone from being pushed on by
// rollingStonesPass.
void stopStone(ObjectRecord& o) {
    horizontalMotion(o) = 0;
    verticalMotion(o) = 0;
    pendingDirection(o) = 0;
}

// Keeps only the loudest vanish volume of the frame, so several pairs vanishing at once give one
// sound level.
void noteVanishSound(const ObjectRecord& o) {
    int32_t& v = g.play.eventSoundVolume[kEventVanish];
    v = std::max(v, distanceVolume(o.cellX, o.cellY, kVanishFalloff));
}

// A lift cabin standing on the stone's top row turns to its state 7.
void releaseCabinOn(const ObjectRecord& stone) {
    // The cabin's row cellY + 3 must be the row just above the stone's top row, and its column
    // within one cell of the stone's column. For a stone at (10, 20), a cabin at cellY 16 with
    // cellX 9, 10 or 11 is released.
    for (int i = 1; i < stoneEnd(); ++i) {
        ObjectRecord& c = g.level.objects[i];
        if (c.kind != 27) continue;
        const bool onTop = c.cellY + 3 == stone.cellY - 1 && c.cellX > stone.cellX - 2 && c.cellX < stone.cellX + 2;
        if (onTop) objectState(c) = 7;
    }
}

// Only aligned stones of the given variant that are neither unreactive nor breaking can pair.
bool pairCandidate(ObjectRecord& o, int variant) {
    return o.kind == kStoneKind && o.variant == variant && stoneAligned(o) && objectPhase(o) != kPhaseNoReactions &&
           objectPhase(o) != kPhaseBreaking;
}

// ---- Motion ----

// A breaking stone shows its crumbling pictures, which run down the stone
// sheet's column from its first picture.
void showBreakPicture(ObjectRecord& o, int frame) {
    // Spreads the break frames evenly over the four pictures, clamping at picture 3 so frames at
    // or past kBreakFrames still show the last picture.
    const int k = std::min(kBreakPictures - 1, frame * kBreakPictures / kBreakFrames);
    o.srcLeft = o.baseSrcX;
    o.srcTop = o.baseSrcY + atlas::kStoneCellPitch * k;
    o.srcRight = o.srcLeft + kStoneSize;
    o.srcBottom = o.srcTop + kStoneSize;
}

// Advances a phase animation; at its end a vanishing stone leaves the level.
void advancePhaseAnimation(int i) {
    ObjectRecord& o = g.level.objects[i];
    if (!phaseAnimating(objectPhase(o)) || stoneFrameCount(o) <= 0) return;
    // Ticks count up to the per-frame tick count before the frame advances; firstTicks set by
    // startStoneAnimation lets an animation start part way through its first frame.
    if (++stoneAnimationTicks(o) < stoneTicksPerFrame(o)) return;
    stoneAnimationTicks(o) = 0;
    const int frame = ++animationFrame(o);
    if (objectPhase(o) == kPhaseBreaking) {
        showBreakPicture(o, frame);
        // From this frame on only the lower row of the breaking stone stays in the front grid, so
        // the upper row is free to other objects.
        if (frame == kBreakUpperCellsGone) {
            clearStoneCells(i, o.cellX, o.cellY);
            writeStoneCells(i, o.cellX, o.cellY, true);
        }
        if (frame >= kBreakRemoved) removeObject(i);
        return;
    }
    if (frame >= stoneFrameCount(o)) removeObject(i);
}

void moveStone(int i) {
    ObjectRecord& o = g.level.objects[i];
    const int32_t s = objectState(o);
    // The time a pass gave a stone in state 20 runs out frame by frame.
    if (s == kStoneBlocked && stoneStateTimeLeft(o) > 0) --stoneStateTimeLeft(o);
    // The state s was read before any change this frame. Carried, held, in-cart and blocked stones
    // do not come to rest just by being aligned.
    if (stoneAligned(o) && s != kStoneResting && s != kStoneCarried && s != kStoneHeld && s != kStoneInCart &&
        s != kStoneBlocked) {
        // Arrived on the grid: rest; rolling and sliding stones keep their
        // direction to go on in the rolling pass.
        objectState(o) = kStoneResting;
        if (o.variant == 9 || o.variant == 12 || o.variant == 4)
            pendingDirection(o) = horizontalMotion(o);
        else if (s == kStoneSliding)
            pendingDirection(o) = 0;
        horizontalMotion(o) = 0;
        verticalMotion(o) = 0;
    } else if (s != kStoneHeld && s != kStoneInCart && s != kStoneBlocked) {
        // Sliding stones move sideways only on even frames, which halves their speed.
        if (s != kStoneSliding || (g.play.framesPlayed & 1) == 0) o.x += horizontalMotion(o);
        o.y += verticalMotion(o);
        if (s == kStoneCarried) {
            // The crane lifts the stone by pixels; its cells follow the picture.
            clearStoneCells(i, previousCellX(o), previousCellY(o));
            // Carried stones change cells from their pixel position. Updating the previous cells
            // here keeps the generic check below from redoing the write.
            o.cellX = floorDiv(o.x, kCellSize);
            o.cellY = floorDiv(o.y, kCellSize);
            writeStoneCells(i, o.cellX, o.cellY, false);
            previousCellX(o) = o.cellX;
            previousCellY(o) = o.cellY;
        }
    }
    // pushStone and startFall change cellX/cellY themselves. Here the old footprint is cleared and
    // the new one rewritten; the rewrite is needed because the two footprints overlap and the
    // clear also empties the shared cells.
    if (o.cellX != previousCellX(o) || o.cellY != previousCellY(o)) {
        clearStoneCells(i, previousCellX(o), previousCellY(o));
        const bool lowerOnly = objectPhase(o) == kPhaseBreaking && animationFrame(o) >= kBreakUpperCellsGone;
        writeStoneCells(i, o.cellX, o.cellY, lowerOnly);
        previousCellX(o) = o.cellX;
        previousCellY(o) = o.cellY;
    }
    // Runs last because it may remove the object.
    advancePhaseAnimation(i);
}

// ---- Rolling ----

// Which looping sound follows a stone this frame (-1 none).
int loopOfStone(ObjectRecord& o) {
    const int32_t s = objectState(o);
    // Motion caused by another stone's push makes no rolling sound.
    const bool sideways = horizontalMotion(o) != 0 && s != kStonePushedByStone;
    if (o.variant == 9 && sideways) return kLoopHeavyStoneRolling;
    if (o.variant == 12 && sideways) return kLoopLightStoneRolling;
    if (o.variant == 4 && sideways) return kLoopIceSliding;
    if (o.variant == 5 && s == kStoneRising && verticalMotion(o) < 0) return kLoopIceSliding;
    return -1;
}

// Loop ids serve directly as indices into the kLoopSoundCount-sized arrays in rollingStonesPass.
constexpr int kStoneLoops[] = {kLoopHeavyStoneRolling, kLoopLightStoneRolling, kLoopIceSliding};

}  // namespace

// ---- Shared helpers (stones.h) ----

bool isStone(int index) { return index > 0 && index < kObjectCount && g.level.objects[index].kind == kStoneKind; }

bool stoneAligned(const ObjectRecord& o) { return o.x % kCellSize == 0 && o.y % kCellSize == 0; }

// Outside the grid, or holding a value that is not a valid object index, a cell reads as 0,
// meaning empty.
uint32_t frontAt(int x, int y) {
    if (!insideGrid(x, y)) return 0;
    const uint32_t v = g.play.frontGrid[cellIndex(x, y)];
    return v < static_cast<uint32_t>(kObjectCount) ? v : 0;
}

uint32_t backAt(int x, int y) {
    if (!insideGrid(x, y)) return 0;
    const uint32_t v = g.play.backGrid[cellIndex(x, y)];
    return v < static_cast<uint32_t>(kObjectCount) ? v : 0;
}

// Cells outside the grid read as empty, so wall tests treat the border as open.
uint8_t cellKindAt(int x, int y) {
    return insideGrid(x, y) ? g.level.cellKind[cellIndex(x, y)] : static_cast<uint8_t>(kCellEmpty);
}

void writeStoneCells(int i, int x, int y, bool lowerOnly) {
    // With lowerOnly, the top row is skipped (dy starts at 1). The written cells overwrite
    // whatever index they held.
    for (int dx = 0; dx < kStoneCells; ++dx)
        for (int dy = lowerOnly ? 1 : 0; dy < kStoneCells; ++dy)
            if (insideGrid(x + dx, y + dy)) g.play.frontGrid[cellIndex(x + dx, y + dy)] = static_cast<uint32_t>(i);
}

void clearStoneCells(int i, int x, int y) {
    // Only cells still holding index i are cleared, so another object's cells inside the footprint
    // survive.
    for (int dx = 0; dx < kStoneCells; ++dx)
        for (int dy = 0; dy < kStoneCells; ++dy)
            if (insideGrid(x + dx, y + dy) && g.play.frontGrid[cellIndex(x + dx, y + dy)] == static_cast<uint32_t>(i))
                g.play.frontGrid[cellIndex(x + dx, y + dy)] = 0;
}

void startStoneAnimation(ObjectRecord& o, int phase, int frames, int ticks, int firstTicks) {
    objectPhase(o) = phase;
    animationFrame(o) = 0;
    stoneFrameCount(o) = frames;
    stoneTicksPerFrame(o) = ticks;
    stoneAnimationTicks(o) = firstTicks;
}

// ---- Passes ----

void removeObject(int index) {
    // Slot 0 and indices out of range are ignored. Both grids are scanned in full, since the
    // object may hold cells anywhere; kind 0 marks the slot free.
    if (index <= 0 || index >= kObjectCount) return;
    const uint32_t id = static_cast<uint32_t>(index);
    for (int c = 0; c < kGridCells; ++c) {
        if (g.play.frontGrid[c] == id) g.play.frontGrid[c] = 0;
        if (g.play.backGrid[c] == id) g.play.backGrid[c] = 0;
    }
    const bool wasStone = g.level.objects[index].kind == kStoneKind;
    g.level.objects[index].kind = 0;
    if (wasStone) refreshStoneCounts();
}

void removeStonesOutOfField() {
    for (int i = 1; i < stoneEnd(); ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind != kStoneKind) continue;
        if (o.x < -58 || o.x >= 1919 || o.y <= -59 || o.y >= 1080) removeObject(i);
    }
}

void touchingStonesPass() {
    const int end = stoneEnd();
    // The end is read once, so stones added during the pass are not paired. Each pair is visited
    // once, with j > i.
    for (int i = 1; i < end; ++i) {
        ObjectRecord& a = g.level.objects[i];
        if (a.kind != kStoneKind || (a.variant != 2 && a.variant != 6)) continue;
        for (int j = i + 1; j < end; ++j) {
            ObjectRecord& b = g.level.objects[j];
            if (!pairCandidate(a, a.variant) || !pairCandidate(b, a.variant) || !touching(a, b)) continue;
            if (a.variant == 2) {
                // A stone already vanishing is skipped, so it pairs with at most one partner.
                if (objectPhase(a) == kPhaseVanishing2 || objectPhase(b) == kPhaseVanishing2) continue;
                for (ObjectRecord* o : {&a, &b}) {
                    startStoneAnimation(*o, kPhaseVanishing2, kVanish2Frames, kVanish2Ticks, 0);
                    stopStone(*o);
                    noteVanishSound(*o);
                }
            } else {
                if (objectPhase(a) == kPhaseVanishing6 || objectPhase(b) == kPhaseVanishing6) continue;
                // Both start on the shared frame counter, so they vanish in step.
                const int first = static_cast<int>(g.play.framesPlayed % kVanish6Ticks);
                for (ObjectRecord* o : {&a, &b}) {
                    startStoneAnimation(*o, kPhaseVanishing6, kVanish6Frames, kVanish6Ticks, first);
                    releaseCabinOn(*o);
                }
                // One dissolve sound per pair, placed at the first stone.
                playSoundAtCell(kSoundStonesDissolve, a.cellX, a.cellY, kVanishFalloff);
            }
        }
    }
}

void stoneMotionPass() {
    for (int i = 1; i < stoneEnd(); ++i)
        if (g.level.objects[i].kind == kStoneKind) moveStone(i);
}

void rollingStonesPass() {
    // Both arrays are indexed by loop id, and each entry collects the loudest moving stone for
    // that loop.
    int loudest[kLoopSoundCount];
    bool moving[kLoopSoundCount] = {};
    std::fill(std::begin(loudest), std::end(loudest), 0);
    for (int i = 1; i < stoneEnd(); ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind != kStoneKind) continue;
        if (o.variant == 9 || o.variant == 12 || o.variant == 4) {
            const int dir = pendingDirection(o);
            // Only a resting, aligned stone with a direction rolls on; otherwise the direction is
            // dropped so it cannot resume later.
            if (dir != 0 && stoneAligned(o) && objectState(o) == kStoneResting) {
                // A variant-4 stone slides on at half speed: the push turns
                // its state 15 into the sliding state 7.
                if (o.variant == 4) objectState(o) = kStoneHitHeadOn;
                if (!pushStone(i, dir, true, true, false, false, false)) {
                    // A failed push may have removed the stone after it left the field, so the
                    // kind is checked before it is reset to rest.
                    if (g.level.objects[i].kind == kStoneKind) {
                        objectState(o) = kStoneResting;
                        pendingDirection(o) = 0;
                    }
                }
            } else {
                pendingDirection(o) = 0;
            }
        }
        // A stone removed above gives no sound.
        if (o.kind != kStoneKind) continue;
        const int loop = loopOfStone(o);
        if (loop < 0) continue;
        moving[loop] = true;
        loudest[loop] = std::max(loudest[loop], distanceVolume(o.cellX, o.cellY, kRollingFalloff));
    }
    for (int loop : kStoneLoops) {
        // A loop whose stones are all too far to be heard fades out like one with no moving stone.
        if (moving[loop] && loudest[loop] > 0)
            startLoopSound(loop, loudest[loop]);
        else
            fadeOutLoopSound(loop);
    }
}
