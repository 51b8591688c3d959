// Sliding platforms (kind 26) and what every machine carries. A platform
// rests at one end of its trip (state 6 where it was placed, 5 at the far
// end); triggered it moves 1 px per frame, one cell at a time, towards the
// other end (state 7 in its variant's direction, 8 back), waiting before
// each cell while the cells ahead or the cells ahead of its load are taken.
// The stones and characters resting on it ride along. The cargo procedures
// at the top are shared by cabins, belts and carts.
#include <cstring>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr int kStateHome = 6;      // resting where it was placed
constexpr int kStateFar = 5;       // resting at the far end
constexpr int kStateOut = 7;       // moving in the variant's direction
constexpr int kStateBack = 8;      // moving against it
constexpr int kStoneCarried = 8;   // stone state while a machine moves it
constexpr float kSoundFalloff = 2.0f;
constexpr uint8_t kShuttleOn = 1;      // first flag byte: shuttling switched on
constexpr uint8_t kReturnPending = 2;  // first flag byte: the way back of a round trip

ObjectRecord& obj(int i) { return g.level.objects[i]; }
int cellsOf(int pixels) { return pixels <= 0 ? 1 : (pixels + kCellSize - 1) / kCellSize; }

bool cargoHasStone(const MachineCargo& c, int s) {
    for (int k = 0; k < c.stoneCount; ++k)
        if (c.stones[k] == s) return true;
    return false;
}
bool cargoHasCharacter(const MachineCargo& c, int who) {
    for (int k = 0; k < c.characterCount; ++k)
        if (c.characters[k] == who) return true;
    return false;
}

// Whether a present character's body (its cell and the one below, at the
// target and at the source of a running move) covers the cell.
bool characterCovers(const CharacterRecord& r, int x, int y) {
    if (!r.present) return false;
    const int px0 = r.pixelX / kCellSize, px1 = (r.pixelX + kCellSize - 1) / kCellSize;
    const int py0 = r.pixelY / kCellSize, py1 = (r.pixelY + 2 * kCellSize - 1) / kCellSize;
    if (x >= px0 && x <= px1 && y >= py0 && y <= py1) return true;
    if (x == r.targetX && (y == r.targetY || y == r.targetY + 1)) return true;
    return x == r.blockingX && (y == r.blockingY || y == r.blockingY + 1);
}

// A character standing still (not falling, no move under way) whose feet
// are on row `feetRow` in columns x0..x1.
bool standsOn(const CharacterRecord& r, int x0, int x1, int feetRow) {
    if (!r.present || r.state == kCharFalling) return false;
    // A standing pose that still runs counts as standing: a character settling
    // into it on the last frame of a move, and one that has just pulled a
    // lever (the pulling pose is a standing pose of 10 frames), so a cabin or
    // platform fired from a lever on it carries the one who pulled.
    const bool standingPose = r.state == kCharStanding || r.state == kCharFacingRight ||
                              r.state == kCharFacingLeft || r.state == kCharHoldingLadder;
    const bool settling = r.stateFramesLeft == 1 && standingPose;
    const bool posing = r.state == kCharStanding && r.targetX == r.sourceX && r.targetY == r.sourceY;
    if (r.stateFramesLeft > 0 && !settling && !posing) return false;
    if (r.pixelX % kCellSize != 0 || r.pixelY % kCellSize != 0) return false;
    return r.targetY + 2 == feetRow && r.targetX >= x0 && r.targetX <= x1;
}

void setFront(int x, int y, int index) {
    if (insideGrid(x, y)) g.play.frontGrid[cellIndex(x, y)] = static_cast<uint32_t>(index);
}
void clearFrontIf(int x, int y, int index) {
    if (insideGrid(x, y) && g.play.frontGrid[cellIndex(x, y)] == static_cast<uint32_t>(index))
        g.play.frontGrid[cellIndex(x, y)] = 0;
}

}  // namespace

// ---- Cargo ----

bool machineCellOpen(int x, int y, int self, const MachineCargo& cargo) {
    if (!insideGrid(x, y)) return false;
    if (isWall(x, y)) return false;
    const int f = static_cast<int>(g.play.frontGrid[cellIndex(x, y)]);
    if (f != 0 && f != self && !cargoHasStone(cargo, f)) return false;
    for (int c = 0; c < kCharacterCount; ++c)
        if (!cargoHasCharacter(cargo, c) && characterCovers(g.play.characters[c], x, y)) return false;
    return true;
}

void collectCargoOnTop(int x0, int x1, int topRow, bool withCharacters, MachineCargo& cargo) {
    // Stones whose lower row lies right above the surface, then whatever
    // rests on them; a stone is taken once.
    struct Surface {
        int x0, x1, row;
    };
    Surface todo[20];
    int count = 0;
    todo[count++] = Surface{x0, x1, topRow};
    for (int t = 0; t < count; ++t) {
        const Surface s = todo[t];
        for (int i = 1; i < g.play.ranges.stonesEnd && i < kObjectCount; ++i) {
            ObjectRecord& o = obj(i);
            if (o.kind != 1 || cargoHasStone(cargo, i) || cargo.stoneCount >= 16) continue;
            if (o.x % kCellSize != 0 || o.y % kCellSize != 0) continue;
            if (objectState(o) != 1 && objectState(o) != kStoneCarried) continue;
            if (o.cellY + 2 != s.row || o.cellX + 1 < s.x0 || o.cellX > s.x1) continue;
            cargo.stones[cargo.stoneCount++] = i;
            if (count < 20) todo[count++] = Surface{o.cellX, o.cellX + 1, o.cellY};
        }
        if (!withCharacters) continue;
        for (int c = 0; c < kCharacterCount; ++c)
            if (!cargoHasCharacter(cargo, c) && standsOn(g.play.characters[c], s.x0, s.x1, s.row))
                cargo.characters[cargo.characterCount++] = c;
    }
}

bool cargoCanMove(int self, int dx, int dy, const MachineCargo& cargo) {
    for (int k = 0; k < cargo.stoneCount; ++k) {
        const ObjectRecord& o = obj(cargo.stones[k]);
        for (int cx = 0; cx < 2; ++cx)
            for (int cy = 0; cy < 2; ++cy)
                if (!machineCellOpen(o.cellX + cx + dx, o.cellY + cy + dy, self, cargo)) return false;
    }
    for (int k = 0; k < cargo.characterCount; ++k) {
        const CharacterRecord& r = g.play.characters[cargo.characters[k]];
        for (int cy = 0; cy < 2; ++cy) {
            const int x = r.targetX + dx, y = r.targetY + cy + dy;
            // Above the top of the field a character may rise no further.
            if (!insideGrid(x, y)) return false;
            if (isWall(x, y)) return false;
            const int f = static_cast<int>(g.play.frontGrid[cellIndex(x, y)]);
            if (f != 0 && f != self && !cargoHasStone(cargo, f)) return false;
        }
    }
    return true;
}

void cargoStartStep(int self, int dx, int dy, const MachineCargo& cargo) {
    for (int k = 0; k < cargo.stoneCount; ++k) {
        const int s = cargo.stones[k];
        ObjectRecord& o = obj(s);
        objectState(o) = kStoneCarried;
        stoneCarrier(o) = static_cast<uint8_t>(self);
        horizontalMotion(o) = dx;
        verticalMotion(o) = dy;
        o.cellX += dx;
        o.cellY += dy;
        // The carrier keeps the grid itself: the previous cell follows at
        // once so that the stone rules see no cell change to redo.
        previousCellX(o) = o.cellX;
        previousCellY(o) = o.cellY;
        for (int cx = 0; cx < 2; ++cx)
            for (int cy = 0; cy < 2; ++cy) setFront(o.cellX + cx, o.cellY + cy, s);
    }
    for (int k = 0; k < cargo.characterCount; ++k) {
        CharacterRecord& r = g.play.characters[cargo.characters[k]];
        r.carriedBy = self;
        r.targetX += dx;
        r.targetY += dy;
        r.sourceX = r.blockingX = r.targetX;
        r.sourceY = r.blockingY = r.targetY;
    }
}

void cargoMovePixels(int dx, int dy, const MachineCargo& cargo) {
    for (int k = 0; k < cargo.stoneCount; ++k) {
        ObjectRecord& o = obj(cargo.stones[k]);
        o.x += dx;
        o.y += dy;
    }
    for (int k = 0; k < cargo.characterCount; ++k) {
        CharacterRecord& r = g.play.characters[cargo.characters[k]];
        r.pixelX += dx;
        r.pixelY += dy;
        r.ladderX = static_cast<float>(r.pixelX);
        r.ladderY = static_cast<float>(r.pixelY);
    }
}

void cargoFinishStep(const MachineCargo& cargo) {
    for (int k = 0; k < cargo.stoneCount; ++k) {
        const int s = cargo.stones[k];
        ObjectRecord& o = obj(s);
        // The cells it left and no longer covers are freed.
        const int oldX = o.cellX - horizontalMotion(o), oldY = o.cellY - verticalMotion(o);
        for (int cx = 0; cx < 2; ++cx)
            for (int cy = 0; cy < 2; ++cy) {
                const int x = oldX + cx, y = oldY + cy;
                if (x < o.cellX || x > o.cellX + 1 || y < o.cellY || y > o.cellY + 1) clearFrontIf(x, y, s);
            }
        o.x = o.cellX * kCellSize;
        o.y = o.cellY * kCellSize;
        previousCellX(o) = o.cellX;
        previousCellY(o) = o.cellY;
        objectState(o) = 1;
        horizontalMotion(o) = verticalMotion(o) = 0;
        stoneCarrier(o) = 0;
    }
    for (int k = 0; k < cargo.characterCount; ++k) {
        CharacterRecord& r = g.play.characters[cargo.characters[k]];
        r.carriedBy = 0;
        r.pixelX = r.targetX * kCellSize;
        r.pixelY = r.targetY * kCellSize;
        r.ladderX = static_cast<float>(r.pixelX);
        r.ladderY = static_cast<float>(r.pixelY);
    }
}

void cargoOf(int self, MachineCargo& cargo) {
    std::memset(&cargo, 0, sizeof cargo);
    for (int i = 1; i < g.play.ranges.stonesEnd && i < kObjectCount; ++i) {
        ObjectRecord& o = obj(i);
        if (o.kind == 1 && objectState(o) == kStoneCarried && stoneCarrier(o) == self && cargo.stoneCount < 16)
            cargo.stones[cargo.stoneCount++] = i;
    }
    for (int c = 0; c < kCharacterCount; ++c)
        if (g.play.characters[c].present && g.play.characters[c].carriedBy == self)
            cargo.characters[cargo.characterCount++] = c;
}

// ---- Sliding platforms ----

namespace {

// Direction of the variant: 1 left, 2 right, 3 up, 4 down.
void variantDirection(ObjectRecord& o, int& dx, int& dy) {
    dx = o.variant == 1 ? -1 : o.variant == 2 ? 1 : 0;
    dy = o.variant == 3 ? -1 : o.variant == 4 ? 1 : 0;
}

void tripDirection(ObjectRecord& o, int& dx, int& dy) {
    variantDirection(o, dx, dy);
    if (objectState(o) == kStateBack) {
        dx = -dx;
        dy = -dy;
    }
}

bool solid(ObjectRecord& o) { return platformMode(o) == 0; }

// Marks the cells of the platform's body at its current cell in the front
// grid (solid platforms) or closes the open grid there.
void coverCells(int i) {
    ObjectRecord& o = obj(i);
    for (int cx = 0; cx < cellsOf(o.width); ++cx)
        for (int cy = 0; cy < cellsOf(o.height); ++cy) {
            const int x = o.cellX + cx, y = o.cellY + cy;
            if (!insideGrid(x, y)) continue;
            if (solid(o))
                setFront(x, y, i);
            else
                g.play.openGrid[cellIndex(x, y)] = 0;
        }
}

// Frees the cells of the body at the previous cell that the body no longer covers.
void uncoverLeftCells(int i) {
    ObjectRecord& o = obj(i);
    const int w = cellsOf(o.width), h = cellsOf(o.height);
    for (int cx = 0; cx < w; ++cx)
        for (int cy = 0; cy < h; ++cy) {
            const int x = previousCellX(o) + cx, y = previousCellY(o) + cy;
            if (x >= o.cellX && x < o.cellX + w && y >= o.cellY && y < o.cellY + h) continue;
            if (!insideGrid(x, y)) continue;
            if (solid(o))
                clearFrontIf(x, y, i);
            else
                g.play.openGrid[cellIndex(x, y)] = 1;
        }
}

// What rides on the platform: on a move down only stones (characters sink
// after it by falling), and nothing on a platform that is not solid.
void platformCargo(int i, int dy, MachineCargo& cargo) {
    std::memset(&cargo, 0, sizeof cargo);
    ObjectRecord& o = obj(i);
    if (!solid(o)) return;
    collectCargoOnTop(o.cellX, o.cellX + cellsOf(o.width) - 1, o.cellY, dy <= 0, cargo);
}

// The cells the body enters with one step in (dx, dy) are free, and so are
// the cells ahead of its load.
bool canStep(int i, int dx, int dy, const MachineCargo& cargo) {
    ObjectRecord& o = obj(i);
    const int w = cellsOf(o.width), h = cellsOf(o.height);
    for (int cx = 0; cx < w; ++cx)
        for (int cy = 0; cy < h; ++cy) {
            const int x = o.cellX + cx + dx, y = o.cellY + cy + dy;
            if (x >= o.cellX && x < o.cellX + w && y >= o.cellY && y < o.cellY + h) continue;
            if (!machineCellOpen(x, y, i, cargo)) return false;
        }
    return cargoCanMove(i, dx, dy, cargo);
}

void startTrip(int i, int state) {
    ObjectRecord& o = obj(i);
    objectState(o) = state;
    machineCounter(o) = platformSection(o) + 1;
    const int length = (o.variant == 1 || o.variant == 2) ? cellsOf(o.width) : cellsOf(o.height);
    if (machineCounter(o) < 1) machineCounter(o) = 1;
    if (machineCounter(o) > length) machineCounter(o) = length;
}

// At the end of a trip: rest at the end reached, then a pending way back or
// the next shuttle leg starts at once.
void arrive(int i) {
    ObjectRecord& o = obj(i);
    objectState(o) = objectState(o) == kStateOut ? kStateFar : kStateHome;
    horizontalMotion(o) = verticalMotion(o) = 0;
    if (!platformQuiet(o)) playSoundAtCell(kSoundPlatformStops, o.cellX, o.cellY, kSoundFalloff);
    const int32_t mode = platformTripMode(o);
    if (firstFlagByte(o) & kReturnPending) {
        firstFlagByte(o) &= static_cast<uint8_t>(~kReturnPending);
        startTrip(i, objectState(o) == kStateFar ? kStateBack : kStateOut);
    } else if ((mode == 1 || mode == 3) && (firstFlagByte(o) & kShuttleOn)) {
        startTrip(i, objectState(o) == kStateFar ? kStateBack : kStateOut);
    }
}

// A trigger at rest starts a trip (a shuttle is switched on or off by it);
// a trigger during a trip is kept until the platform has arrived, except on
// a shuttle, which it switches off.
void reactToTrigger(int i) {
    ObjectRecord& o = obj(i);
    const int32_t mode = platformTripMode(o);
    const bool shuttle = mode == 1 || mode == 3;
    const bool resting = objectState(o) == kStateHome || objectState(o) == kStateFar;
    if (!triggerByte(o)) return;
    if (!resting && !shuttle) return;
    triggerByte(o) = 0;
    if (shuttle) {
        firstFlagByte(o) ^= kShuttleOn;
        if (!resting || !(firstFlagByte(o) & kShuttleOn)) return;
    }
    if (mode == 2) firstFlagByte(o) |= kReturnPending;
    startTrip(i, objectState(o) == kStateFar ? kStateBack : kStateOut);
}

// One frame of one platform; returns whether it moved a pixel.
bool runPlatform(int i) {
    ObjectRecord& o = obj(i);
    if (objectState(o) < kStateFar || objectState(o) > kStateBack) objectState(o) = kStateHome;
    // Horizontal platforms mirror offset 56 into the flag the step-up rule reads.
    if (o.variant == 1 || o.variant == 2) secondFlagByte(o) = platformStep(o) != 0 ? 1 : 0;
    reactToTrigger(i);
    if (objectState(o) == kStateHome || objectState(o) == kStateFar) return false;
    int dx = 0, dy = 0;
    tripDirection(o, dx, dy);
    MachineCargo cargo;
    if (machineStepPixels(o) == 0) {
        if (machineCounter(o) <= 0) {
            arrive(i);
            return false;
        }
        platformCargo(i, dy, cargo);
        if (!canStep(i, dx, dy, cargo)) return false;   // waits for the cells
        previousCellX(o) = o.cellX;
        previousCellY(o) = o.cellY;
        o.cellX += dx;
        o.cellY += dy;
        coverCells(i);
        cargoStartStep(i, dx, dy, cargo);
        horizontalMotion(o) = dx;
        verticalMotion(o) = dy;
        machineStepPixels(o) = kCellSize;
    } else {
        cargoOf(i, cargo);
    }
    o.x += dx;
    o.y += dy;
    cargoMovePixels(dx, dy, cargo);
    if (--machineStepPixels(o) == 0) {
        uncoverLeftCells(i);
        cargoFinishStep(cargo);
        --machineCounter(o);
        if (machineCounter(o) <= 0) arrive(i);
    }
    return true;
}

}  // namespace

void platformPass() {
    int loudest = 0;
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& o = obj(i);
        if (o.kind != 26) continue;
        if (runPlatform(i) && !platformQuiet(o)) {
            const int v = distanceVolume(o.cellX, o.cellY, kSoundFalloff);
            if (v > loudest) loudest = v;
        }
    }
    if (loudest > 0)
        startLoopSound(kLoopPlatformMotor, loudest);
    else
        fadeOutLoopSound(kLoopPlatformMotor);
}

// A platform resting on a variant-5 stone, which always wants to rise, is
// lifted by it: while the stone stands aligned right under the platform's
// lowest row, the platform (with its load) goes one cell up whenever the
// cells above it are free, and the stone follows by its own rules.
void platformStoneLinkPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& o = obj(i);
        if (o.kind != 26 || !solid(o) || machineStepPixels(o) != 0) continue;
        const int w = cellsOf(o.width), h = cellsOf(o.height);
        bool pushed = false;
        for (int cx = 0; cx < w && !pushed; ++cx) {
            const int x = o.cellX + cx, y = o.cellY + h;
            if (!insideGrid(x, y)) continue;
            const int s = static_cast<int>(g.play.frontGrid[cellIndex(x, y)]);
            if (s <= 0 || s >= kObjectCount || obj(s).kind != 1 || obj(s).variant != 5) continue;
            pushed = obj(s).cellY == o.cellY + h && obj(s).y % kCellSize == 0 && objectState(obj(s)) == 1;
        }
        if (!pushed) continue;
        MachineCargo cargo;
        platformCargo(i, -1, cargo);
        if (!canStep(i, 0, -1, cargo)) continue;
        previousCellX(o) = o.cellX;
        previousCellY(o) = o.cellY;
        o.cellY -= 1;
        o.y -= kCellSize;
        coverCells(i);
        uncoverLeftCells(i);
        cargoStartStep(i, 0, -1, cargo);
        cargoMovePixels(0, -kCellSize, cargo);
        cargoFinishStep(cargo);
    }
}
