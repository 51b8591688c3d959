// The editor floor: the editor level list (screen state 4) and the level
// dialogs that the editor and the level properties screen open. State is
// g.editor (editor_state.h).
// Not here: moving levels between places (level_transfer.h), the lock and
// unlock of a level (game/level/level_lock.h), which the dialogs call.
#pragma once
#include <cstdint>
#include <string>

#include "game/level/ladder_cells.h"
#include "game/state/editor_state.h"

// ---- Shared by the editor's screens (level_list.cpp) ----
// Clears the click latch once both buttons are up and the key latch once
// Escape is up; every editor screen does this first in its frame.
void releaseEditorLatches();

// ---- Editor level list (level_list.cpp) ----
void editorLevelListScreen();
// The level at a canvas point of the mosaic, or -1 outside the canvas.
int levelAtPoint(int x, int y);
// Opens level in the editor: sets the edited level and switches to the
// editor screen.
void openLevelInEditor(int level);
// The text drawn next to the pointer for the current drag and mouse state;
// lines is 1, or 3 for the warning on a locked target.
int levelListLabel(std::string out[3]);
// The x at which that text starts for the pointer at canvas x: right of the
// pointer, or to its left from x 1860 on; right of the dragged miniature's
// corner while dragging.
int levelListLabelX(int mouseX, bool dragging);

// ---- Editor screen (editor_screen.cpp, editor_modes.cpp, editor_place.cpp) ----
// The level editor (screen state 5), run once per frame.
void editorScreen();

// ---- Level dialogs (level_dialogs.cpp) ----
void openLevelDialog(int kind);
// What the erase dialog confirms: the level's save slots emptied, its
// statistics cleared, blank layer pictures, the current level data cleared
// (floor row, no objects or blocks, characters on the floor at the left)
// and written as the level, no ladder layer, not playable; all as one change
// of the project's files. False when a file could not be written: files,
// level data and marks then stay as they were.
bool eraseLevel(int level);
// What the ladder dialogs confirm: the rope and ladder tiles of the current
// grid drawn into layer picture 1 or 2 of g.editor, or cleared from the
// layer the ladder table names, and that layer's picture file and the
// ladder table entry written as one change. False when a file could not be
// written: picture and entry then keep their old content.
bool drawLaddersIntoLayer(int level, int layer);
bool eraseLaddersFromLayer(int level);
// Draws the open dialog over the owning screen and handles its input.
void runLevelDialog();
// The text lines of a dialog kind in a language (UTF-8); an empty line is
// not drawn. line 1 and line 2 after the first are red unless normal.
struct DialogLines {
    std::string line[3];
    uint32_t colour[3];
};
DialogLines levelDialogLines(int kind, int level, int ladderLayer, uint8_t language);

// The dialog buttons, shared with the options pages: OK and Cancel, the
// two layers and Cancel, or one OK button.
enum class ButtonForm : uint8_t { OkCancel, LayerChoice, SingleOk };
struct DialogButton {
    int left, right;   // x range; every button covers y 570-600
    const char* caption[2];   // English, Czech
};
constexpr int kButtonTop = 570, kButtonBottom = 600;
// The buttons of a form by their number (0 OK or layer 1, 1 Cancel, 2 layer
// 2); the count of numbers the form uses. A number the form does not have
// has left = right = 0.
int dialogButtons(ButtonForm form, DialogButton out[kDialogButtons]);
// The button whose area holds the point strictly inside, or -1.
int dialogButtonAt(ButtonForm form, int x, int y);
// Draws the form's buttons, filled in the hovered colour where hovered[i].
void drawDialogButtons(ButtonForm form, const uint8_t hovered[kDialogButtons]);
