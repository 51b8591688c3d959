// Carts (kind 30, a 4 x 3 cell U open at the top) and their counterparts
// (kind 31, the same shape upside down, linked from the cart). A stone that
// lands in an empty cart is put into state 13 by the stone rules; the cart
// then takes it: the stone is caught for good (phase 9) and the cart rolls,
// 1 px per frame and one cell at a time, towards its counterpart until the
// cells ahead are taken, and stands there (state 2). A cart without a
// counterpart keeps the stone where it stands.
#include <cstring>

#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr int kCartEmpty = 0;
constexpr int kCartRolling = 1;
constexpr int kCartStanding = 2;
constexpr int kStoneInCart = 13;
constexpr int kPhaseCaught = 9;
constexpr float kSoundFalloff = 1.5f;

ObjectRecord& obj(int i) { return g.level.objects[i]; }

// Cells of the U: both side columns on all three rows and the bottom row.
bool inU(int cx, int cy) { return cx == 0 || cx == 3 || cy == 2; }

void writeU(int i) {
    ObjectRecord& c = obj(i);
    for (int cx = 0; cx < 4; ++cx)
        for (int cy = 0; cy < 3; ++cy)
            if (inU(cx, cy) && insideGrid(c.cellX + cx, c.cellY + cy))
                g.play.frontGrid[cellIndex(c.cellX + cx, c.cellY + cy)] = static_cast<uint32_t>(i);
}

void clearLeftCells(int i) {
    ObjectRecord& c = obj(i);
    for (int cx = 0; cx < 4; ++cx)
        for (int cy = 0; cy < 3; ++cy) {
            const int x = previousCellX(c) + cx, y = c.cellY + cy;
            if (!inU(cx, cy) || !insideGrid(x, y)) continue;
            const int nx = x - c.cellX;
            if (nx >= 0 && nx < 4 && inU(nx, cy)) continue;
            if (g.play.frontGrid[cellIndex(x, y)] == static_cast<uint32_t>(i)) g.play.frontGrid[cellIndex(x, y)] = 0;
        }
}

// The stone put into this cart by the stone rules, or 0.
int stoneLandedIn(int i) {
    const ObjectRecord& c = obj(i);
    for (int s = 1; s < g.play.ranges.stonesEnd && s < kObjectCount; ++s) {
        ObjectRecord& o = obj(s);
        if (o.kind != 1 || objectState(o) != kStoneInCart || stoneCarrier(o) != 0) continue;
        if (stoneCart(o) == i || (o.cellX == c.cellX + 1 && o.cellY == c.cellY)) return s;
    }
    return 0;
}

// Direction towards the linked counterpart (kind 31), 0 when there is none
// or the cart stands under or beside it already.
int directionToCounterpart(int i) {
    ObjectRecord& c = obj(i);
    for (uint8_t l : c.links) {
        if (l == 0 || obj(l).kind != 31) continue;
        const int d = obj(l).cellX - c.cellX;
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    return 0;
}

bool leadingCellsOpen(int i, int dir, const MachineCargo& cargo) {
    ObjectRecord& c = obj(i);
    const int x = dir > 0 ? c.cellX + 4 : c.cellX - 1;
    for (int cy = 0; cy < 3; ++cy)
        if (!machineCellOpen(x, c.cellY + cy, i, cargo)) return false;
    return true;
}

void runCart(int i) {
    ObjectRecord& c = obj(i);
    if (objectState(c) == kCartEmpty) {
        const int s = stoneLandedIn(i);
        if (!s) return;
        ObjectRecord& o = obj(s);
        heldStone(c) = static_cast<uint8_t>(s);
        stoneCarrier(o) = static_cast<uint8_t>(i);
        stoneCart(o) = i;
        objectPhase(o) = kPhaseCaught;
        playSoundAtCell(kSoundStoneIntoCart, c.cellX + 1, c.cellY, kSoundFalloff);
        objectState(c) = directionToCounterpart(i) != 0 ? kCartRolling : kCartStanding;
        return;
    }
    if (objectState(c) != kCartRolling) return;
    advanceAnimation(i);
    MachineCargo cargo;
    std::memset(&cargo, 0, sizeof cargo);
    const int s = heldStone(c);
    if (s > 0 && s < kObjectCount && obj(s).kind == 1) cargo.stones[cargo.stoneCount++] = s;
    int dir = horizontalMotion(c);
    if (machineStepPixels(c) == 0) {
        dir = directionToCounterpart(i);
        if (dir == 0 || !leadingCellsOpen(i, dir, cargo)) {
            objectState(c) = kCartStanding;
            horizontalMotion(c) = 0;
            playSoundAtCell(kSoundCartStops, c.cellX, c.cellY, kSoundFalloff);
            return;
        }
        previousCellX(c) = c.cellX;
        c.cellX += dir;
        writeU(i);
        horizontalMotion(c) = dir;
        machineStepPixels(c) = kCellSize;
        if (cargo.stoneCount) {
            ObjectRecord& o = obj(s);
            o.cellX += dir;
            previousCellX(o) = o.cellX;   // the cart keeps the stone's cells itself
            for (int cx = 0; cx < 2; ++cx)
                for (int cy = 0; cy < 2; ++cy)
                    if (insideGrid(o.cellX + cx, o.cellY + cy))
                        g.play.frontGrid[cellIndex(o.cellX + cx, o.cellY + cy)] = static_cast<uint32_t>(s);
        }
    }
    c.x += dir;
    if (cargo.stoneCount) obj(s).x += dir;
    if (--machineStepPixels(c) == 0) {
        clearLeftCells(i);
        c.x = c.cellX * kCellSize;
        if (cargo.stoneCount) {
            ObjectRecord& o = obj(s);
            for (int cy = 0; cy < 2; ++cy) {
                const int x = dir > 0 ? o.cellX - 1 : o.cellX + 2;
                if (insideGrid(x, o.cellY + cy) && g.play.frontGrid[cellIndex(x, o.cellY + cy)] == static_cast<uint32_t>(s))
                    g.play.frontGrid[cellIndex(x, o.cellY + cy)] = 0;
            }
            o.x = o.cellX * kCellSize;
        }
    }
}

}  // namespace

// Runs at the end of the frame's object passes while carts exist.
void cartPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i)
        if (obj(i).kind == 30) runCart(i);
}
