// Temporary link stubs until the edits, history and drawing land.
#include "game/editor/edit_history.h"
#include "game/editor/editor_draw.h"
#include "game/editor/editor_edits.h"

// Each history query reports an empty history: no edit in progress, nothing to undo or redo, zero
// steps and zero bytes.
void clearEditHistory() {}
void beginEdit() {}
void endEdit() {}
bool editInProgress() { return false; }
bool undoEdit() { return false; }
bool redoEdit() { return false; }
int undoSteps() { return 0; }
int redoSteps() { return 0; }
size_t editHistoryBytes() { return 0; }
// Both draw calls ignore their arguments and draw nothing.
void drawEditorLevel(int, int, bool) {}
void drawEditorOverlay(int, int) {}
// Each object handler leaves the level as it is and returns EditResult::Unchanged;
// rightClickObject never writes through its bool pointer.
EditResult rightClickObject(int, EditKeys, bool*) { return EditResult::Unchanged; }
EditResult horizontalArrowObject(int, int, EditKeys) { return EditResult::Unchanged; }
EditResult verticalArrowObject(int, int, EditKeys) { return EditResult::Unchanged; }
EditResult digitObject(int, int, EditKeys) { return EditResult::Unchanged; }
EditResult letterObject(int, char) { return EditResult::Unchanged; }
void deleteObjectAndReferences(int) {}
// No kind counts as a link source, linkTargetFor gives -1, and linkObjects returns Refused without
// writing its bool pointer.
bool isLinkSourceKind(int) { return false; }
int linkTargetFor(int, int, int) { return -1; }
LinkResult linkObjects(int, int, bool*) { return LinkResult::Refused; }
EditResult clearLinksOf(int) { return EditResult::Unchanged; }
EditResult toggleReverse(int) { return EditResult::Unchanged; }
// resizeItem returns false and leaves width and height untouched.
bool resizeItem(int, int, int*, int*, int, int) { return false; }
EditResult shiftLevel(int, int) { return EditResult::Unchanged; }
EditResult mirrorLevel() { return EditResult::Unchanged; }
