// Drawing of the level editor screen (editor_draw.cpp), in the order the
// screen draws each frame: first the level (drawEditorLevel), then, after
// the screen has handled the frame's input, what lies over it
// (drawEditorOverlay). Both read g.level and g.editor and change nothing.
#pragma once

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
