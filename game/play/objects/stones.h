// Helpers shared by the stone files (stones.cpp, stone_push.cpp,
// stone_fall.cpp): the grid cells of a stone, and the sound
// tables. The stone passes themselves are declared in play.h, the
// operations other families call in objects.h.
#pragma once
#include <cstdint>

#include "game/level/level_model.h"

constexpr int kStoneCells = 2;            // a stone is 2 x 2 cells
constexpr int kStoneSize = 60;            // and 60 x 60 px
constexpr int kOutOfFieldFallSpeed = 100; // `stoneFallSpeed` for the open bottom edge
constexpr int kFallSpeed = 5;             // px per frame in free fall

// Phase animations: frames and ticks per frame.
constexpr int kBreakFrames = 17, kBreakTicks = 6;
constexpr int kBreakUpperCellsGone = 11;  // animation frame: the upper row leaves the grid
constexpr int kBreakRemoved = 15;         // animation frame: the stone leaves the level
constexpr int kDissolveFrames = 15, kDissolveTicks = 4;
constexpr int kMeltFrames = 30, kMeltTicks = 3;

// Falloffs of the stones' sounds.
constexpr float kBreakFalloff = 1.3f;
constexpr float kVanishFalloff = 1.0f;    // both vanishing sounds
constexpr float kLandingFalloff = 1.0f;
constexpr float kRollingFalloff = 2.0f;   // the three looping sounds
constexpr float kRiseStopFalloff = 2.0f;

bool isStone(int index);
// Pixel position on the 30-px grid in both axes.
bool stoneAligned(const ObjectRecord& o);
// Index in the front grid at (x, y), 0 outside the grid.
uint32_t frontAt(int x, int y);
uint32_t backAt(int x, int y);
uint8_t cellKindAt(int x, int y);
// Writes stone i into the front grid with its top-left cell at (x, y)
// (only its lower row with lowerOnly); cells outside the grid are skipped.
void writeStoneCells(int i, int x, int y, bool lowerOnly);
// Clears the front-grid cells of the 2 x 2 square at (x, y) that hold i.
void clearStoneCells(int i, int x, int y);
// Starts a phase animation of a stone (frame 0).
void startStoneAnimation(ObjectRecord& o, int phase, int frames, int ticks, int firstTicks);
