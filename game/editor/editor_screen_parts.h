// What the three files of the level editor screen share: the latched key
// and click tests, the sounds, saving the edited level, the palettes' keys,
// and the input of each mode. editor_screen.cpp runs the frame (entering,
// top bar, leaving, the locked screen, test play, undo keys);
// editor_modes.cpp handles pointing (mode 1) and linking (mode 3) and the
// whole-grid transforms; editor_place.cpp handles holding (mode 2).
// Not a public interface: other screens use editor.h.
#pragma once
#include <cstdint>

#include "game/editor/editor_edits.h"
#include "game/level/object_defaults.h"
#include "game/state/editor_state.h"

namespace editor {

// ---- Input through the editor's latches (editor_screen.cpp) ----
// The key is down and the key latch is free: the latch is set and the
// action may fire.
bool keyPressed(int key);
// The left or right button is down and the click latch is free: the latch
// is set and the action may fire.
bool leftClicked();
bool rightClicked();
bool keyDown(int key);
// The modifiers held now.
EditKeys heldModifiers();
// The mouse on the canvas.
int mouseX();
int mouseY();
// The cell under the canvas point, clamped to the grid.
int cellColumnAt(int x);
int cellRowAt(int y);

// ---- Sounds ----
void errorSound();
void pickUpSound();
void clickSound();

// ---- The level ----
int editedLevel();
bool ladderLayerSet();
// Writes the edited level as one change of the project's files; false
// (error sound played) when a file could not be written.
bool saveEditedLevel();
// Closes every palette.
void closePalettes();
// Drops the held item: back to pointing.
void dropItem();
// Makes item the held item with its size (mode 2).
void holdItem(const EditorItem& item, int width, int height);
// The palette entry as a held item.
EditorItem itemOfEntry(const PaletteEntry& entry);

// ---- Undo steps around one user action ----
// Begins an undo step unless one is in progress (a picked-up object's).
void beginAction();
// Ends the step in progress.
void endAction();

// ---- Modes ----
// Pointing (mode 1) over the level: object and character actions, the
// palettes' entries. Returns after any action.
void pointingInput();
// Linking (mode 3).
void linkingInput();
// Holding (mode 2).
void holdingInput();
// Shift+Alt+Ctrl+arrows and `V`; true when a key was taken.
bool transformInput();
// Ends the paint stroke once its button is up.
void strokeInput();

// Kinds whose size the arrows change while they are held.
bool isResizableKind(int kind);

// The palette under canvas point (mx, my) of an open palette, and its
// entry there; false when no entry is there.
bool paletteEntryAt(int mx, int my, int* palette, int* entry);
// Whether the canvas point lies on the open palette's panel.
bool overOpenPalette(int mx, int my);

}  // namespace editor
