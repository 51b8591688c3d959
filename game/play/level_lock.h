// Locking a level as playable and unlocking it again: the two level-wide
// actions of the editor, as plain procedures over the current level data and
// the active project's level records, shared by the editor and kzlab.
#pragma once
#include <string>

#include "common/stats.h"

// Locks level (0-based) as playable. The current level data must hold the
// level: its grid, character starts and objects are saved (normalised,
// record 0 reset; the texture blocks are left alone), then levelPlayable is set,
// levelLockCount grows by one, levelSolvedPlayable is cleared, the level-record
// file is written and both save-slot files of the level are emptied.
// Stops at the first file that cannot be written and says false; the
// level records (memory and file) change only after the level was saved.
bool lockLevel(int level);

// Unlocks level (0-based): levelPlayable and levelSolvedPlayable are cleared,
// the level-record file is written and the level's results (best and first
// solution) are reset in the statistics. Lock counter and saves stay.
// False when the level-record file or the statistics could not be written;
// a failed level-record write changes nothing.
bool unlockLevel(int level);

// Writes the level-record file from changed and only then makes changed the
// records in memory, so a failed write leaves memory and file as they were.
bool commitLevelRecords(const LevelRecords& changed);

// Creates or truncates the level's two save-slot files to 0 bytes; false at
// the first that cannot be written.
bool emptyLevelSlots(int level);

// Paints the wall cells (kind 1) of the current level data into layer 1 of
// level: each wall cell gets the 30 x 30 stone block of its column from the
// small-block strip of the stone sheet data\graphic\stones_00.kzg. The body
// of every solid sliding platform is painted the same way, darker and bluish
// inside a dark rim, since a platform cuts its picture out of the layer.
// Under every conveyor belt a dark bed is painted along its whole width.
// Rope and ladder cells get their tiles from data\graphic\anim.kzg (left out
// when that sheet cannot be read). Every other pixel stays transparent, so
// the episode background shows around the walls. True without painting when
// the stone sheet is not installed.
bool paintWallLayer(int level);

// Installs a level from its text: imports it into level of the active
// project, paints its walls into layer 1 and locks it as playable. False with
// error set when the text is refused or a file could not be written.
bool installShippedLevel(int level, const std::string& text, std::string& error);
