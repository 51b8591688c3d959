// Cranes (kind 41) and magnets (kind 42): the two machines that lift stones.
// A crane lowers its hook cell by cell when triggered, grabs the resting
// stone straight under it and lifts it to itself, and lets it go at the next
// trigger. A magnet draws the first stone below it up to itself while it is
// switched on and lets it go when switched off.
#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

// Crane states.
constexpr int kCraneRest = 0;
constexpr int kCraneLowering = 1;
constexpr int kCraneLifting = 2;
constexpr int kCraneReturning = 3;
constexpr int kCraneHolding = 4;
constexpr int kHookSpeed = 2;        // px per frame, down and up
constexpr int kStoneHeld = 2;        // stone state while a crane or magnet holds it
constexpr int kStoneHanging = 29;    // a released stone that cannot fall yet
constexpr int kMagnetReach = 12;     // cells below the magnet it draws from
constexpr int kMagnetReleaseSpeed = 3;
constexpr float kSoundFalloff = 1.5f;

ObjectRecord& obj(int i) { return g.level.objects[i]; }
int frontAt(int x, int y) { return insideGrid(x, y) ? static_cast<int>(g.play.frontGrid[cellIndex(x, y)]) : 0; }

bool anyCharacterIn(int x, int y) {
    for (const CharacterRecord& r : g.play.characters) {
        if (!r.present) continue;
        const int x0 = r.pixelX / kCellSize, x1 = (r.pixelX + kCellSize - 1) / kCellSize;
        const int y0 = r.pixelY / kCellSize, y1 = (r.pixelY + 2 * kCellSize - 1) / kCellSize;
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return true;
        if (x == r.targetX && (y == r.targetY || y == r.targetY + 1)) return true;
    }
    return false;
}

// A stone that may be taken: at rest, aligned, not vanishing or breaking.
bool grabbable(int s, int column, int row) {
    if (s <= 0 || s >= kObjectCount) return false;
    ObjectRecord& o = obj(s);
    if (o.kind != 1 || objectState(o) != 1) return false;
    if (o.x % kCellSize != 0 || o.y % kCellSize != 0) return false;
    const int phase = objectPhase(o);
    if (phase == 3 || phase == 4 || phase == 5) return false;
    return o.cellX == column && o.cellY == row;
}

// The stone's front-grid cells follow its pixel position (both rows it
// touches while between cells).
void rewriteStoneCells(int s) {
    ObjectRecord& o = obj(s);
    const int top = o.y / kCellSize, bottom = (o.y + 2 * kCellSize - 1) / kCellSize;
    for (int cx = 0; cx < 2; ++cx) {
        for (int y = previousCellY(o) - 1; y <= previousCellY(o) + 2; ++y)
            if ((y < top || y > bottom) && frontAt(o.cellX + cx, y) == s)
                g.play.frontGrid[cellIndex(o.cellX + cx, y)] = 0;
        for (int y = top; y <= bottom; ++y)
            if (insideGrid(o.cellX + cx, y)) g.play.frontGrid[cellIndex(o.cellX + cx, y)] = static_cast<uint32_t>(s);
    }
    o.cellY = top;
    previousCellY(o) = top;
}

void releaseStone(int s) {
    ObjectRecord& o = obj(s);
    objectState(o) = 1;
    previousState(o) = 1;
    horizontalMotion(o) = verticalMotion(o) = 0;
}

// A held stone that vanished or was removed frees its holder.
bool stillHeld(int s) {
    if (s <= 0 || s >= kObjectCount) return false;
    ObjectRecord& o = obj(s);
    if (o.kind != 1) return false;
    const int phase = objectPhase(o);
    return phase != 3 && phase != 4 && phase != 5;
}

// ---- Crane ----

int hookRow(ObjectRecord& c) { return c.cellY + 2 + machineCounter(c) / kCellSize; }

// The two cells the hook enters next are empty: no wall, object or character.
bool hookCellsFree(ObjectRecord& c, int row) {
    for (int dx = 0; dx < 2; ++dx) {
        const int x = c.cellX + dx;
        if (!insideGrid(x, row) || isWall(x, row)) return false;
        if (frontAt(x, row) != 0 || anyCharacterIn(x, row)) return false;
    }
    return true;
}

void runCrane(int i) {
    ObjectRecord& c = obj(i);
    int& depth = machineCounter(c);
    const int held = heldStone(c);
    if ((objectState(c) == kCraneLifting || objectState(c) == kCraneHolding) && !stillHeld(held)) {
        heldStone(c) = 0;
        objectState(c) = depth > 0 ? kCraneReturning : kCraneRest;
    }
    switch (objectState(c)) {
    case kCraneRest:
        if (triggerByte(c)) {
            triggerByte(c) = 0;
            objectState(c) = kCraneLowering;
            playSoundAtCell(kSoundCraneHook, c.cellX, c.cellY, kSoundFalloff);
        }
        break;
    case kCraneLowering:
        if (depth % kCellSize == 0) {
            const int row = hookRow(c);
            const int below = frontAt(c.cellX, row);
            if (grabbable(below, c.cellX, row) && frontAt(c.cellX + 1, row) == below) {
                heldStone(c) = static_cast<uint8_t>(below);
                objectState(obj(below)) = kStoneHeld;
                previousCellY(obj(below)) = obj(below).cellY;
                objectState(c) = kCraneLifting;
                playSoundAtCell(kSoundCraneGrabs, c.cellX, row, kSoundFalloff);
                break;
            }
            if (!hookCellsFree(c, row)) {
                objectState(c) = depth > 0 ? kCraneReturning : kCraneRest;
                break;
            }
            if (depth > 0) playSoundAtCell(kSoundCraneHook, c.cellX, row, kSoundFalloff);
        }
        depth += kHookSpeed;
        break;
    case kCraneLifting: {
        ObjectRecord& s = obj(held);
        depth -= kHookSpeed;
        s.y -= kHookSpeed;
        if (depth <= 0) {
            depth = 0;
            s.y = (c.cellY + 2) * kCellSize;
            objectState(c) = kCraneHolding;
        }
        rewriteStoneCells(held);
        break;
    }
    case kCraneReturning:
        depth -= kHookSpeed;
        if (depth <= 0) {
            depth = 0;
            objectState(c) = kCraneRest;
        }
        break;
    case kCraneHolding:
        if (triggerByte(c)) {
            triggerByte(c) = 0;
            releaseStone(held);
            heldStone(c) = 0;
            objectState(c) = kCraneRest;
            playSoundAtCell(kSoundCraneHook, c.cellX, c.cellY, kSoundFalloff);
        }
        break;
    default:
        objectState(c) = kCraneRest;
        break;
    }
    triggerByte(c) = objectState(c) == kCraneRest || objectState(c) == kCraneHolding ? triggerByte(c) : 0;
}

// ---- Magnet ----

// The first thing below the magnet in its two columns within its reach: a
// stone aligned under it, or 0.
int stoneBelow(ObjectRecord& m) {
    for (int row = m.cellY + 2; row < m.cellY + 2 + kMagnetReach && row < kGridHeight; ++row) {
        for (int dx = 0; dx < 2; ++dx) {
            const int x = m.cellX + dx;
            if (!insideGrid(x, row)) return 0;
            if (isWall(x, row) || anyCharacterIn(x, row)) return 0;
        }
        const int f = frontAt(m.cellX, row);
        const int f2 = frontAt(m.cellX + 1, row);
        if (f == 0 && f2 == 0) continue;
        if (f == f2 && f > 0 && f < kObjectCount && obj(f).kind == 1 && obj(f).cellX == m.cellX &&
            obj(f).variant != 5 && (objectState(obj(f)) == 1 || objectState(obj(f)) == kStoneHanging) &&
            obj(f).x % kCellSize == 0) {
            const int phase = objectPhase(obj(f));
            if (phase != 3 && phase != 4 && phase != 5) return f;
        }
        return 0;
    }
    return 0;
}

// Lets the held stone go: aligned it rests (and falls by the stone rules);
// between cells it drops 3 px per frame to the next cell when the cells
// under it are free, else it hangs.
void dropStone(ObjectRecord& m) {
    const int s = heldStone(m);
    if (!stillHeld(s)) {
        heldStone(m) = 0;
        return;
    }
    ObjectRecord& o = obj(s);
    if (o.y % kCellSize == 0) {
        releaseStone(s);
        heldStone(m) = 0;
        return;
    }
    const int next = (o.y / kCellSize + 1) * kCellSize;
    // Reaching the next cell may need one more row under the stone.
    const int bottom = (o.y + 2 * kCellSize - 1) / kCellSize, newBottom = (next + 2 * kCellSize - 1) / kCellSize;
    const bool free = newBottom == bottom ||
                      (insideGrid(o.cellX, newBottom) && insideGrid(o.cellX + 1, newBottom) &&
                       !isWall(o.cellX, newBottom) &&
                       !isWall(o.cellX + 1, newBottom) &&
                       frontAt(o.cellX, newBottom) == 0 && frontAt(o.cellX + 1, newBottom) == 0);
    if (!free) {
        objectState(o) = kStoneHanging;
        heldStone(m) = 0;
        return;
    }
    o.y = o.y + kMagnetReleaseSpeed > next ? next : o.y + kMagnetReleaseSpeed;
    rewriteStoneCells(s);
    if (o.y % kCellSize == 0) {
        releaseStone(s);
        heldStone(m) = 0;
    }
}

void runMagnet(int i) {
    ObjectRecord& m = obj(i);
    const bool on = triggerByte(m) != 0;
    // The switch-on sound plays once per switching on.
    if (on && !firstFlagByte(m)) playSoundAtCell(kSoundMagnetOn, m.cellX, m.cellY, kSoundFalloff);
    firstFlagByte(m) = on ? 1 : 0;
    if (!on) {
        animationStep(m) = 0;
        if (heldStone(m)) dropStone(m);
        showAnimationFrame(i);
        return;
    }
    animationStep(m) = 1;
    advanceAnimation(i);
    int s = heldStone(m);
    if (s && !stillHeld(s)) s = heldStone(m) = 0;
    if (!s) {
        s = stoneBelow(m);
        if (!s) return;
        heldStone(m) = static_cast<uint8_t>(s);
        objectState(obj(s)) = kStoneHeld;
        previousCellY(obj(s)) = obj(s).cellY;
    }
    ObjectRecord& o = obj(s);
    const int top = (m.cellY + 2) * kCellSize;
    if (o.y <= top) return;
    // The cells the stone rises into must stay free of characters.
    const int nextRow = (o.y - kHookSpeed) / kCellSize;
    if (anyCharacterIn(o.cellX, nextRow) || anyCharacterIn(o.cellX + 1, nextRow)) return;
    o.y = o.y - kHookSpeed < top ? top : o.y - kHookSpeed;
    rewriteStoneCells(s);
}

}  // namespace

void cranePass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i)
        if (obj(i).kind == 41) runCrane(i);
}

void magnetPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i)
        if (obj(i).kind == 42) runMagnet(i);
}

// A crane holding a stone lets go of a variant-5 stone that rose into its
// hook (it cannot hold a stone that rises by itself), and a resting crane
// whose hook cells hold a rising stone keeps still.
void craneStoneLinkPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& c = obj(i);
        if (c.kind != 41) continue;
        const int s = heldStone(c);
        if (s > 0 && s < kObjectCount && obj(s).kind == 1 && obj(s).variant == 5) {
            releaseStone(s);
            heldStone(c) = 0;
            objectState(c) = machineCounter(c) > 0 ? kCraneReturning : kCraneRest;
        }
    }
}
