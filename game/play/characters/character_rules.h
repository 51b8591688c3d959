// What the character files share among themselves (and the tests may call):
// the keys of the move rules, the procedures each file offers the others,
// and the motion tables. The public face of the characters is characters.h;
// this header is for characters.cpp, character_moves.cpp,
// character_motion.cpp, character_events.cpp, character_pictures.cpp and
// motion_tables.cpp.
#pragma once
#include <cstdint>

#include "game/play/characters/characters.h"

// Frames of the moves (`state frames left` when they start).
constexpr int kWalkFrames = 30;
constexpr int kStepUpFrames = 58;
constexpr int kClimbUpFrames = 100;
constexpr int kStepDownFrames = 40;
constexpr int kStepDown2Frames = 69;
constexpr int kStepDown3Frames = 90;
constexpr int kFallFrames = 6;          // per cell, 5 px a frame
constexpr int kFallSpeed = 5;
constexpr int kTeleportFrames = 140;
constexpr int kBeamTeleportFrames = 200;
constexpr int kLadderUpFrames = 40;
constexpr int kLadderDownFrames = 50;
constexpr int kLandingFrames = 47;
constexpr int kVictoryFrames = 100;
constexpr int kAppearingFrames = 69;
constexpr int kIdleAfterMove = 120;

// Object kinds the character rules look at.
enum CharacterObjectKind : int32_t {
    kKindStone = 1,
    kKindPlatform = 26,
    kKindLiftCabin = 27,
    kKindTeleport = 28,
    kKindBeamTeleport = 29,
    kKindCart = 30,
    kKindPassable = 33,
    kKindHelpScroll = 35,
    kKindShooter = 36,
    kKindItem = 45,
    kKindOneWayBlock = 47,
    kKindHazard = 48,
    kKindOpenEdge = 54,
    kKindExit = 10000,
};

// ---- Keys of the move rules (character_moves.cpp) ----
bool rightHeld();
bool leftHeld();
bool upHeld();
bool downHeld();
bool actionHeld();

// ---- characters.cpp ----
// Random idle animation counter, 10000..15000.
int32_t randomIdleAnimation();
// Selects the next present character after `from` (Tab without pairing).
void selectNextCharacter(uint32_t from);
// Starts a fall of one cell from the character's target cell.
void startFall(CharacterRecord& c, int32_t fallHeight);
// Puts the character into a death state: dead flag, `level failed`.
void killCharacter(CharacterRecord& c, uint32_t state);

// ---- character_moves.cpp ----
// The move rules for the selected character; true when a move started.
bool tryMoves(int who);

// ---- character_motion.cpp ----
// Replaces the motion list by n entries (dx mirrored by dir), index 0.
void setMotion(CharacterRecord& c, const MotionStep* steps, int n, int dir);
// n entries of the same displacement.
void setStraightMotion(CharacterRecord& c, int n, int dx, int dy);
void clearMotion(CharacterRecord& c);
// One frame of motion of a present character (after the move decisions).
void motionFrame(int who);
// The victory walk: 12 px sideways, 1 px every 8th frame.
void startVictoryMotion(CharacterRecord& c);
// A character whose picture top passed the field's bottom leaves the level.
void fallOutOfField(int who);

// ---- character_events.cpp ----
// The teleport frame events (19 and 20), run by the motion for that state.
void teleportFrame(int who);
// A character waiting to appear comes back when its cell is empty.
void appearWhenFree(int who);
void pickUpsAndHazards(int who);
// Recounts `characters in exit` and ends the level when all are there.
void countCharactersInExit();
// The teleport (kind 28 or 29) whose top-left cell is (x, y), or 0.
int teleportAt(int x, int y, int32_t kind);

// ---- character_pictures.cpp ----
// Puts the picture animation of the character's state into its record.
void updateCharacterPicture(int who);
// Restarts the picture animation of the state (a new move, not a repeat).
void restartCharacterPicture(CharacterRecord& c);
// An asleep character that is selected wakes with the wake-up animation.
void startWakeUp(CharacterRecord& c);

// ---- motion_tables.cpp ----
struct MotionTable {
    const MotionStep* steps;
    int count;
};
struct LadderMotionTable {
    const LadderMotionStep* steps;
    int count;
};
// The fixed table of moves 3-7 (and 11-15, the same table mirrored).
MotionTable motionTableOf(uint32_t state);
// The float tables of the ladder moves 21 and 22.
LadderMotionTable ladderMotionTableOf(uint32_t state);

// Helpers over the grids (character_moves.cpp).
// The object of the front or back grid at (x, y), or nullptr (outside, none).
ObjectRecord* frontObject(int x, int y);
ObjectRecord* backObject(int x, int y);
int frontIndex(int x, int y);
int backIndex(int x, int y);
bool openAt(int x, int y);
