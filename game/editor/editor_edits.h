// Edits of the current level data (g.level) that the level editor performs
// on placed objects and on the whole grid: per-kind adjustments, deleting an
// object with every reference to it, linking, resizing a held item, and the
// whole-grid shifts and mirror. Free of input and drawing: the editor screen
// (editor_screen.cpp) decides when each is called and plays the sounds the
// results ask for.
#pragma once
#include <cstdint>

// The modifier keys held when an adjustment is made.
struct EditKeys {
    bool shift = false, ctrl = false, alt = false;
};

// What an edit did, so that the screen knows which sound to play and whether
// the edit counts as a step of the undo history.
enum class EditResult : uint8_t {
    Unchanged,   // nothing to do for this kind or key
    Changed,     // the level data changed
    Refused,     // refused: error sound, nothing changed
};

// ---- Adjusting a placed object ----
// Right click on object index. *clickSound is set when the change plays the
// click sound (a lever turned round).
EditResult rightClickObject(int index, EditKeys keys, bool* clickSound);
// Left (direction -1) or Right (+1) arrow over object index: picture and
// parameter cycling, decoration animation speeds (without Shift) and the
// horizontal fine position of decorations (with Shift).
EditResult horizontalArrowObject(int index, int direction, EditKeys keys);
// Up (direction -1) or Down (+1) arrow over object index: with Shift, the
// vertical fine position of decorations.
EditResult verticalArrowObject(int index, int direction, EditKeys keys);
// Digit key 1-9 over object index (code digits of the code lock).
EditResult digitObject(int index, int digit, EditKeys keys);
// `P` or `B` over object index (the modes of a sliding platform).
EditResult letterObject(int index, char letter);
// The animation speed range of a decoration kind (offset 152); false when
// the kind has none.
bool animationSpeedRange(int kind, int* low, int* high);
// Whether a decoration kind has the fine position offsets (116, 120).
bool hasFinePosition(int kind);

// ---- Deleting ----
// Removes object index and every reference other objects hold to it
// (links, teleport and switch targets, the two references of logic gates).
// Works as well on the slot of a picked-up object, already cleared.
void deleteObjectAndReferences(int index);

// ---- Linking (link mode, from a selected source) ----
// Whether objects of the kind can be a link source.
bool isLinkSourceKind(int kind);
// The object a click at canvas point (px, py) would link source to, or -1.
int linkTargetFor(int source, int px, int py);
enum class LinkResult : uint8_t {
    Linked,     // a link was added (or a second reference of a logic gate)
    Unlinked,   // an existing link was removed
    Refused,    // no free slot or reference: error sound
};
// Links source to target by the rules of the source's kind. *endsLinking is
// set for the kinds whose one link ends the linking (teleports, switches).
LinkResult linkObjects(int source, int target, bool* endsLinking);
// Delete while a source is selected: clears its links and removes it from
// logic gates' references. Only levers, plates, timers and machine panels;
// Unchanged for other kinds.
EditResult clearLinksOf(int source);
// `S` while a source is selected: toggles its reverse flag (levers, plates
// and timers; Unchanged for other kinds).
EditResult toggleReverse(int source);

// ---- Resizing the held item (arrow keys while holding) ----
// Grows or shrinks a resizable item by one cell in x (dx) or y (dy) within
// its kind's limits; x is the item's left edge on the canvas. False when
// the kind is not resizable or the size is at a limit.
bool resizeItem(int kind, int x, int* width, int* height, int dx, int dy);

// ---- Whole-grid transforms ----
// Shifts the grid by one cell with wrap-around (dx, dy each -1, 0 or 1);
// objects and characters move only when they stay inside the field.
// Refused while the level's ladders are drawn into a layer.
EditResult shiftLevel(int dx, int dy);
// Mirrors the grid left to right, turning objects that have a direction.
// Refused while the level's ladders are drawn into a layer.
EditResult mirrorLevel();
