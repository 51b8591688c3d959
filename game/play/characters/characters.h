// The characters of play: the 4016-byte character record (a file layout: a
// save slot stores the three records whole), the state codes, the set-up at
// level start, and the procedures and predicates the movement rules and the
// object passes share. The movement itself lives in characters.cpp and its
// companions (character_moves.cpp, character_motion.cpp,
// character_events.cpp, character_pictures.cpp, motion_tables.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/level/level_model.h"
#include "game/state/character_record.h"

// Move codes of `can enter`.
constexpr int kEnterStepUp = 100;
constexpr int kEnterWalk = 101;
constexpr int kEnterStepDown = 102;

// Sets up the three records from the level's start positions (present,
// selected for the current one, standing, pixel and cells, picture).
void setUpCharacters();
// One tick of all three characters (selection, moves, motion, falls, exit
// count, level end).
void updateCharacters();
// Applies `selection request`; true when the current character changed.
bool selectCharacter();

// Predicates shared by the character rules and the object passes (cells).
bool isWall(int x, int y);
bool isFree(int x, int y);
bool canEnter(int x, int y, int dir, int code);
bool isGround(int x, int y, int move);
bool needsToFall(int x, int y, uint32_t state, int who);
bool downOk(int x, int y);
bool ladderOk(int x, int y, int dir);
// Index of the pushable stone at (x, y), or 0.
int pushableStone(int x, int y, int dir, bool low);
bool pushFooting(int x, int y, int move);
