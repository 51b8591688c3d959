// Locking a level as playable and unlocking it again: the two level-wide
// actions of the editor, as plain procedures over the current level data and
// the active project's level records, shared by the editor and kzlab.
#pragma once
#include <string>

#include "common/stats.h"

struct ProjectWrite;

// Locks level (0-based) as playable. The current level data must hold the
// level, its texture blocks included: it is saved (normalised, record 0 reset), then levelPlayable is set,
// levelLockCount grows by one, levelSolvedPlayable is cleared, the level-record
// file is written and both save-slot files of the level are emptied, all as
// one change of the project's files. False when any file could not be
// written; g.records then keeps the old marks.
bool lockLevel(int level);

// Unlocks level (0-based): levelPlayable and levelSolvedPlayable are cleared
// and the level's results (best and first solution) are reset in the
// statistics, as one change of the level-record and statistics files. Lock
// counter and saves stay. False when a file could not be written; memory
// then keeps the old marks.
bool unlockLevel(int level);

// Parts of the level-wide changes (lock, unlock, erase, copy, exchange), to
// be staged into one ProjectWrite. Each does nothing once the change failed.
// The level's two save-slot files as empty files.
bool stageEmptySlots(ProjectWrite& w, int level);
// The whole level-record file holding records.
bool stageLevelRecords(ProjectWrite& w, const LevelRecords& records);
// Stages records last (their rename is the last, so a change stopped before
// it leaves the old marks), commits the change and, once it is made, makes
// records the records in memory and reads the statistics again. False, and
// memory as it was, when the change could not be made.
bool commitLevelChange(ProjectWrite& w, const LevelRecords& records);

// Paints the wall cells (kCellWall) of the current level data into layer 1 of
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
