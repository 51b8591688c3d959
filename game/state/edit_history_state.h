// The undo and redo history of the level open in the editor: whole copies
// of the parts of the level data the editor changes. One record,
// g.editHistory, of the program-wide state block; the procedures are
// game/editor/edit_history.h.
#pragma once
#include <cstdint>
#include <deque>

#include "game/state/level_data.h"

// The level data as it was at one moment: the cell grid, the object table
// and the characters' start places (about 57 KB).
struct LevelSnapshot {
    uint8_t cellKind[kGridCells];
    ObjectRecord objects[kObjectCount];
    CharacterStart characters[kCharacterCount];
    int currentCharacter;
};

struct EditHistory {
    // The newest step last. Together they never hold more than the step
    // limit of edit_history.h: a new step clears redo, and undo and redo
    // only move a step from one to the other.
    std::deque<LevelSnapshot> undo;
    std::deque<LevelSnapshot> redo;
    // The level data when the action under way began.
    LevelSnapshot before{};
    uint8_t inProgress = 0;
};
