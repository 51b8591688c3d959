// The editor's undo and redo history of the open level. One step is one
// user action (a placement, a paint stroke from button down to button up, a
// rectangle, an adjustment, a link, a delete, a transform). Each step keeps
// the level data (grid, objects, characters) as it was before the action;
// the history lives in memory only and never touches files.
#pragma once
#include <cstddef>

// The number of steps kept; the oldest is dropped beyond it. Undo and redo
// together hold at most this many copies of the level data (57,712 bytes
// each) plus the copy of the action under way: about 14.2 MiB at the most.
constexpr int kEditHistorySteps = 256;

// Forgets every step (a level opened or left).
void clearEditHistory();
// Notes the level data before an action begins. Call once per action.
void beginEdit();
// Ends the action begun last: kept as an undo step when the level data
// changed (and the redo steps are then dropped), forgotten otherwise.
void endEdit();
// True between beginEdit and endEdit.
bool editInProgress();
// Undo / redo one step; false (nothing changed) when there is none.
bool undoEdit();
bool redoEdit();
int undoSteps();
int redoSteps();
// Memory held by the history, in bytes (bounded by the step limit).
size_t editHistoryBytes();
