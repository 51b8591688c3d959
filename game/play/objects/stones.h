// Helpers shared by the stone files (stones.cpp, stone_push.cpp,
// stone_fall.cpp): stone states, the grid cells of a stone, and the sound
// tables. The stone passes themselves are declared in play.h, the
// operations other families call in objects.h.
#pragma once
#include <cstdint>

#include "game/level/level_model.h"

// `object state` of a stone.
enum StoneState : int32_t {
    kStoneResting = 1,
    kStoneCarried = 2,       // by a crane
    kStonePushed = 6,        // by a character
    kStoneSliding = 7,       // sliding on (half speed)
    kStoneHeld = 8,
    kStoneInCart = 13,
    kStoneHitHeadOn = 15,
    kStonePushedByStone = 16,
    kStoneFalling = 18,
    kStoneBlocked = 20,
    kStoneRising = 29,       // variant 5 rising, or hanging under a magnet
};

// `object phase` of a stone.
enum StonePhase : int32_t {
    kPhaseVanishing6 = 3,
    kPhaseBreaking = 4,
    kPhaseVanishing2 = 5,
    kPhaseInCart = 9,
    kPhaseNoReactions = 20,
};

constexpr int kStoneKind = 1;
constexpr int kStoneCells = 2;            // a stone is 2 x 2 cells
constexpr int kStoneSize = 60;            // and 60 x 60 px
constexpr int kOutOfFieldFallSpeed = 100; // `stone fall speed` for the open bottom edge
constexpr int kFallSpeed = 5;             // px per frame in free fall

// Phase animations: frames and ticks per frame.
constexpr int kBreakFrames = 17, kBreakTicks = 6;
constexpr int kBreakUpperCellsGone = 11;  // animation frame: the upper row leaves the grid
constexpr int kBreakRemoved = 15;         // animation frame: the stone leaves the level
constexpr int kVanish2Frames = 15, kVanish2Ticks = 4;
constexpr int kVanish6Frames = 30, kVanish6Ticks = 3;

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
