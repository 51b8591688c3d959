// Lift cabins (kind 27): a 2 x 4 cell frame whose roof row and floor row
// are solid. Its state is its direction (1 up, 2 down; 7 = the stone under it
// is dissolving, so it goes down as soon as it can). A trigger sends a
// resting cabin its way (or the other way when its way is closed) and turns a
// moving one round. It moves 2 px per frame; each time it is aligned it tests
// the two cells beyond its roof or under its floor, the cells ahead of what
// it carries, and a cabin coming towards it, and goes one more cell only
// when they allow; otherwise it stops and opens. While it moves it is
// closed (the two middle rows are filled too).
#include <cstdlib>
#include <cstring>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kSupportDissolving = 7;
constexpr int kSpeed = 2;               // px per frame
constexpr int kRows = 4;
constexpr float kSoundFalloff = 2.0f;
constexpr int kMeetingDistance = 5;     // rows between the tops of two cabins that meet

// Which cabins were moving when the pass began, so that two cabins that meet
// stop each other whichever of them is looked at first.
bool movingAtStart[kObjectCount];

ObjectRecord& obj(int i) { return g.level.objects[i]; }

bool moving(ObjectRecord& o) { return verticalMotion(o) != 0; }
int directionOf(int state) { return state == kUp ? -1 : 1; }

void setFront(int x, int y, int index) {
    if (insideGrid(x, y)) g.play.frontGrid[cellIndex(x, y)] = static_cast<uint32_t>(index);
}
void clearFrontIf(int x, int y, int index) {
    if (insideGrid(x, y) && g.play.frontGrid[cellIndex(x, y)] == static_cast<uint32_t>(index))
        g.play.frontGrid[cellIndex(x, y)] = 0;
}

// Roof and floor rows, and the middle rows while closed.
void writeFrame(int i) {
    ObjectRecord& o = obj(i);
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < kRows; ++dy)
            if (dy == 0 || dy == kRows - 1 || firstFlagByte(o)) setFront(o.cellX + dx, o.cellY + dy, i);
}

void clearMiddle(int i) {
    ObjectRecord& o = obj(i);
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 1; dy < kRows - 1; ++dy) clearFrontIf(o.cellX + dx, o.cellY + dy, i);
}

// The characters standing inside (on the floor) and, going up, on the roof;
// the stone inside and the stones on the roof.
void cabinCargo(int i, int dy, MachineCargo& cargo) {
    std::memset(&cargo, 0, sizeof cargo);
    ObjectRecord& o = obj(i);
    collectCargoOnTop(o.cellX, o.cellX + 1, o.cellY + kRows - 1, true, cargo);
    collectCargoOnTop(o.cellX, o.cellX + 1, o.cellY, dy < 0, cargo);
}

// Another cabin in the same columns coming towards this one, its top five
// rows away or closer: the two stop each other.
bool meetsCabin(int i, int dy) {
    ObjectRecord& o = obj(i);
    for (int j = 1; j < g.play.ranges.used && j < kObjectCount; ++j) {
        ObjectRecord& d = obj(j);
        if (j == i || d.kind != 27 || d.cellX != o.cellX || !movingAtStart[j]) continue;
        const int gap = (d.cellY - o.cellY) * dy;
        const int theirs = directionOf(objectState(d));
        if (gap > 0 && gap <= kMeetingDistance && theirs == -dy) return true;
    }
    return false;
}

bool canMove(int i, int dy, const MachineCargo& cargo) {
    ObjectRecord& o = obj(i);
    const int row = dy < 0 ? o.cellY - 1 : o.cellY + kRows;
    for (int dx = 0; dx < 2; ++dx) {
        if (!machineCellOpen(o.cellX + dx, row, i, cargo)) return false;
        // A vanishing stone under the floor stops the cabin.
        if (dy > 0 && insideGrid(o.cellX + dx, row)) {
            const int f = static_cast<int>(g.play.frontGrid[cellIndex(o.cellX + dx, row)]);
            if (f > 0 && f < kObjectCount && obj(f).kind == 1 && objectPhase(obj(f)) == 5) return false;
        }
    }
    if (meetsCabin(i, dy)) return false;
    return cargoCanMove(i, 0, dy, cargo);
}

void startStep(int i, int dy, const MachineCargo& cargo) {
    ObjectRecord& o = obj(i);
    firstFlagByte(o) = 1;   // closed while it moves
    previousCellX(o) = o.cellX;
    previousCellY(o) = o.cellY;
    o.cellY += dy;
    writeFrame(i);
    cargoStartStep(i, 0, dy, cargo);
    verticalMotion(o) = dy * kSpeed;
    machineStepPixels(o) = kCellSize;
}

void finishStep(int i) {
    ObjectRecord& o = obj(i);
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < kRows; ++dy) {
            const int y = previousCellY(o) + dy;
            if (y < o.cellY || y >= o.cellY + kRows) clearFrontIf(o.cellX + dx, y, i);
        }
    o.y = o.cellY * kCellSize;
}

void stop(int i) {
    ObjectRecord& o = obj(i);
    const bool wasMoving = moving(o);
    verticalMotion(o) = 0;
    firstFlagByte(o) = 0;
    clearMiddle(i);
    writeFrame(i);
    if (wasMoving) playSoundAtCell(kSoundLiftStops, o.cellX, o.cellY, kSoundFalloff);
}

// Linked counterparts (decorations 703 and 704 whose links name the cabin)
// keep their distance to the cabin's row.
void moveCounterparts(int i) {
    ObjectRecord& o = obj(i);
    const int shift = o.y - o.startCellY * kCellSize;
    for (int j = 1; j < kObjectCount; ++j) {
        ObjectRecord& d = obj(j);
        if (d.kind != 703 && d.kind != 704) continue;
        bool linked = false;
        for (uint8_t l : d.links) linked = linked || l == i;
        if (!linked) continue;
        d.y = d.startCellY * kCellSize + shift;
        d.cellY = d.y / kCellSize;
    }
}

// Tries to start a step in direction `state`; true when it started.
bool tryStart(int i, int state) {
    const int dy = directionOf(state);
    MachineCargo cargo;
    cabinCargo(i, dy, cargo);
    if (!canMove(i, dy, cargo)) return false;
    objectState(obj(i)) = state;
    startStep(i, dy, cargo);
    return true;
}

// One frame of one cabin; true while it moves.
bool runCabin(int i) {
    ObjectRecord& o = obj(i);
    if (objectState(o) != kUp && objectState(o) != kDown && objectState(o) != kSupportDissolving)
        objectState(o) = kDown;
    if (machineStepPixels(o) == 0) {
        if (!moving(o)) {
            if (objectState(o) == kSupportDissolving) {
                if (!tryStart(i, kDown)) return false;
            } else if (triggerByte(o)) {
                triggerByte(o) = 0;
                const int other = objectState(o) == kUp ? kDown : kUp;
                if (!tryStart(i, objectState(o)) && !tryStart(i, other)) return false;
            } else {
                return false;
            }
        } else {
            if (triggerByte(o)) {
                triggerByte(o) = 0;
                objectState(o) = objectState(o) == kUp ? kDown : kUp;
            }
            if (!tryStart(i, objectState(o))) {
                stop(i);
                return false;
            }
        }
    }
    const int dy = directionOf(objectState(o));
    MachineCargo cargo;
    cargoOf(i, cargo);
    const int px = machineStepPixels(o) < kSpeed ? machineStepPixels(o) : kSpeed;
    o.y += dy * px;
    cargoMovePixels(0, dy * px, cargo);
    machineStepPixels(o) -= px;
    if (machineStepPixels(o) == 0) {
        finishStep(i);
        cargoFinishStep(cargo);
        // Carried characters stay carried until the cabin stops.
        for (int k = 0; k < cargo.characterCount; ++k) g.play.characters[cargo.characters[k]].carriedBy = i;
    }
    moveCounterparts(i);
    return true;
}

}  // namespace

void liftPass() {
    int loudest = 0;
    for (int i = 0; i < kObjectCount; ++i) movingAtStart[i] = obj(i).kind == 27 && moving(obj(i));
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& o = obj(i);
        if (o.kind != 27) continue;
        const bool wasMoving = moving(o);
        const bool moved = runCabin(i);
        if (wasMoving && !moved) {
            // Stopped: whoever it carried stands again.
            for (CharacterRecord& c : g.play.characters)
                if (c.carriedBy == i) c.carriedBy = 0;
        }
        if (moved && g.play.currentCharacter < static_cast<uint32_t>(kCharacterCount)) {
            // The motor follows the vertical distance to the current character.
            const int listenerColumn = g.play.characters[g.play.currentCharacter].pixelX / kCellSize;
            const int v = distanceVolume(listenerColumn, o.cellY, kSoundFalloff);
            if (v > loudest) loudest = v;
        }
    }
    if (loudest > 0)
        startLoopSound(kLoopLiftMotor, loudest);
    else
        fadeOutLoopSound(kLoopLiftMotor);
}

// A resting cabin standing on a variant-5 stone, which always wants to
// rise, is sent up by it (as if triggered upwards) when the way is free.
void liftStoneLinkPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& o = obj(i);
        if (o.kind != 27 || moving(o) || machineStepPixels(o) != 0) continue;
        const int row = o.cellY + kRows;
        if (!insideGrid(o.cellX, row)) continue;
        const int s = static_cast<int>(g.play.frontGrid[cellIndex(o.cellX, row)]);
        if (s <= 0 || s >= kObjectCount || obj(s).kind != 1 || obj(s).variant != 5) continue;
        if (obj(s).cellY != row || obj(s).y % kCellSize != 0 || obj(s).cellX != o.cellX) continue;
        tryStart(i, kUp);
    }
}
