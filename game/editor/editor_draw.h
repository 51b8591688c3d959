// Drawing of the level editor screen (editor_draw.cpp), in the order the
// screen draws each frame: first the level (drawEditorLevel), then, after
// the screen has handled the frame's input, what lies over it
// (drawEditorOverlay). Both read g.level and g.editor and change nothing.
#pragma once
#include <cstdint>

// The grid overlay (when on and the level is not locked), the cell tiles,
// the characters (except a held one and absent ones), the objects in index
// order with their current pictures (the one under the mouse pulsing), the
// parameter marks next to objects, the link lines (link mode and linking),
// and the lock picture of a locked level. hideOtherLinks: `H` is held.
void drawEditorLevel(int mouseX, int mouseY, bool hideOtherLinks);
// The top bar (the reduced one of a locked level) in the current language
// when the bar is visible, the open palette, the held item at the mouse
// cell, the wall-rectangle preview, and the mouse pointer.
void drawEditorOverlay(int mouseX, int mouseY);

// ---- Parts of the drawing, for the tests ----
struct ObjectRecord;
// Alpha of the object under the mouse at a frame count: it rises and falls
// between 96 and 255 once a second.
uint32_t pulseAlpha(uint32_t frame);
// The mark drawn next to an object with parameters: a short text of the
// mark glyphs (digits, '-', ',', 'R', 'P', 'B'; a space only advances) and
// its on/off state (-1 when the kind has none).
struct ObjectMark {
    char text[24];
    int switchState;
};
ObjectMark objectMark(const ObjectRecord& o);
// The cell of the held item for a mouse point: cell = mouse / 30, the
// column clamped to 0-63 and the row to 0-35.
void heldItemCell(int mouseX, int mouseY, int& cellX, int& cellY);
