// The editor's undo and redo history. beginEdit copies the level data the
// editor changes (grid, objects, characters) aside; endEdit keeps that copy
// as an undo step only when the action changed something. Undo and redo
// exchange the current data with the newest step of one list and put the
// current data on the other, so a step is never copied twice.
//
// Memory: undo and redo together hold at most kEditHistorySteps copies of
// sizeof(LevelSnapshot) (57,712 bytes: 2,304 cells, 256 records of 216
// bytes, three character starts), plus the one copy taken at beginEdit:
// 257 x 57,712 bytes, about 14.2 MiB at the most.
#include "game/editor/edit_history.h"

#include <cstring>

#include "game/state/state.h"

// The bound stated in edit_history.h.
static_assert(sizeof(LevelSnapshot) <= 57712);

namespace {

void copyLevelInto(LevelSnapshot& s) {
    const LevelData& lv = g.level;
    std::memcpy(s.cellKind, lv.cellKind, sizeof s.cellKind);
    std::memcpy(s.objects, lv.objects, sizeof s.objects);
    std::memcpy(s.characters, lv.characters, sizeof s.characters);
    s.currentCharacter = lv.currentCharacter;
}

void restoreLevelFrom(const LevelSnapshot& s) {
    LevelData& lv = g.level;
    std::memcpy(lv.cellKind, s.cellKind, sizeof s.cellKind);
    std::memcpy(lv.objects, s.objects, sizeof s.objects);
    std::memcpy(lv.characters, s.characters, sizeof s.characters);
    lv.currentCharacter = s.currentCharacter;
}

bool levelEquals(const LevelSnapshot& s) {
    const LevelData& lv = g.level;
    return std::memcmp(s.cellKind, lv.cellKind, sizeof s.cellKind) == 0 &&
           std::memcmp(s.objects, lv.objects, sizeof s.objects) == 0 &&
           std::memcmp(s.characters, lv.characters, sizeof s.characters) == 0 &&
           s.currentCharacter == lv.currentCharacter;
}

// Moves the newest step of from to the level, and the level onto to.
bool exchange(std::deque<LevelSnapshot>& from, std::deque<LevelSnapshot>& to) {
    if (from.empty()) return false;
    to.emplace_back();
    copyLevelInto(to.back());
    restoreLevelFrom(from.back());
    from.pop_back();
    return true;
}

}  // namespace

void clearEditHistory() {
    EditHistory& h = g.editHistory;
    h.undo.clear();
    h.redo.clear();
    h.inProgress = 0;
}

void beginEdit() {
    EditHistory& h = g.editHistory;
    // An action left open is closed first, so that it is neither lost nor
    // merged into this one.
    if (h.inProgress) endEdit();
    copyLevelInto(h.before);
    h.inProgress = 1;
}

void endEdit() {
    EditHistory& h = g.editHistory;
    if (!h.inProgress) return;
    h.inProgress = 0;
    if (levelEquals(h.before)) return;
    h.redo.clear();
    h.undo.push_back(h.before);
    while (h.undo.size() > static_cast<size_t>(kEditHistorySteps)) h.undo.pop_front();
}

bool editInProgress() { return g.editHistory.inProgress != 0; }

bool undoEdit() {
    EditHistory& h = g.editHistory;
    if (h.inProgress) endEdit();
    return exchange(h.undo, h.redo);
}

bool redoEdit() {
    EditHistory& h = g.editHistory;
    if (h.inProgress) endEdit();
    return exchange(h.redo, h.undo);
}

int undoSteps() { return static_cast<int>(g.editHistory.undo.size()); }
int redoSteps() { return static_cast<int>(g.editHistory.redo.size()); }

size_t editHistoryBytes() {
    const EditHistory& h = g.editHistory;
    return (h.undo.size() + h.redo.size() + 1) * sizeof(LevelSnapshot);
}
