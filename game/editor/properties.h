// The level properties screen (screen state 10): the editor's painting room
// for the level's layer pictures. Stone blocks of the stone sheets are
// stamped into layer 2 and recorded in the texture-block grid, rectangles
// of a background pattern are painted into (or erased from) layer 1, and
// the ladder dialogs draw the grid's ropes and ladders into a layer. State
// is g.editor.properties (game/state/properties_state.h); the layer
// pictures are g.editor.layerPicture.
// Not here: the ladder dialogs themselves (level_dialogs.cpp), the layout of
// the stone sheets (game/services/atlas.h, shared with the asset generator).
#pragma once
#include <cstdint>
#include <string>

// ---- The screen (properties_screen.cpp) ----
void levelPropertiesScreen();

// ---- Pictures and painting (properties_paint.cpp) ----
// The background shown behind level: the project's backgrounds\bkgNN.png of
// the level's episode when it can be opened, else the game's bke_N.kzg.
std::string propertiesBackgroundPath(int level);
// The picture files of a stone set (0-15, or the grey set) and of a pattern.
std::string stoneSheetPath(int32_t stoneSet);
std::string patternPath(int32_t patternSet);
// Loads layer 1 and 2 of level into g.editor.layerPicture as field-sized
// pictures; a missing or unreadable layer opens as a transparent picture,
// so that it can still be painted and saved.
void loadLayerPictures(int level);
// The rectangle (0-130) of the stone sheet layout whose inside holds the
// point strictly, when the set offers it; -1 otherwise.
int stoneRectAt(int x, int y, int32_t stoneSet);
// The anchor cell (x * 36 + y) of the texture block that covers cell
// (cx, cy), or -1 when none does.
int blockCovering(int cx, int cy);
// Removes the block that covers cell (cx, cy): its whole area of layer 2
// becomes fully transparent and its pair in the grid (0, 0). False when no
// block covers the cell.
bool removeBlockAt(int cx, int cy);
// Stamps the chosen stone rectangle with its top-left at cell (cx, cy):
// when it fits in the grid and overlaps no other block (a block with the
// same anchor and size is repainted), its pixels are copied unchanged into
// layer 2 and its size in cells is recorded at the anchor. False when
// refused.
bool stampBlock(int cx, int cy);
// Copies the pattern's pixels inside the rectangle with corners (x1, y1)
// and (x2, y2) (both included, in any order) into layer 1 at the same
// place, or clears them when erase. Nothing for a rectangle without width
// or height.
void paintPatternRectangle(int x1, int y1, int x2, int y2, bool erase);
// Writes layer 2, layer 1 and the texture-block grid of level as one change
// of the project's files and marks the play screen's picture cache stale.
// False when a file could not be written; the old files then stay.
bool savePropertiesPictures(int level);

// ---- Drawing (properties_draw.cpp) ----
// Everything the screen shows in its current mode, the pointer last.
void drawPropertiesScreen();
