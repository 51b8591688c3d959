// Helpers shared by the switching, shooter and barrier tests: finding an
// object of the started level by kind and cell, and placing a character by
// hand (the tests drive characters through their records).
#pragma once
#include <gtest/gtest.h>

#include "game/play/characters/characters.h"
#include "game/state/play_state.h"
#include "game/state/state.h"

constexpr int kSpace = 0x20;

// The index of the object of `kind` whose top-left cell is (x, y), or 0.
inline int objectAt(int kind, int x, int y) {
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind == kind && o.cellX == x && o.cellY == y) return i;
    }
    return 0;
}

// Puts character c (0-2) at rest with its upper cell at (x, y).
inline void placeCharacter(int c, int x, int y) {
    CharacterRecord& r = g.play.characters[c];
    r.pixelX = x * kCellSize;
    r.pixelY = y * kCellSize;
    r.targetX = r.sourceX = r.blockingX = x;
    r.targetY = r.sourceY = r.blockingY = y;
    r.stateFramesLeft = 0;
    r.state = kCharStanding;
}

inline uint8_t cellAt(int x, int y) { return g.level.cellKind[cellIndex(x, y)]; }
