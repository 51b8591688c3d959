// Ropes and ladders in a layer picture: the rope and ladder tiles of the
// current cell grid laid over a layer's pixels with straight alpha, or the
// layer's pixels under every rope and ladder cell cleared. Shared by the
// level dialogs (on the pictures the level properties screen holds) and by
// the wall-layer painting of an installed level.
// Not here: which layer a level keeps its ladders in (g.tables.ladderLayer).
#pragma once
#include <cstdint>

// One tile pixel laid over a layer pixel with straight alpha (ARGB).
uint32_t blendStraightAlpha(uint32_t source, uint32_t layer);
// Lays the rope and ladder tiles of the current grid (tile sheet `anim`,
// ARGB) over the layer's pixels (ARGB). Pitches are in pixels; cells that
// do not lie wholly inside the layer, and tiles outside the sheet, are left.
void drawLadderCells(uint32_t* layer, int layerPitch, int layerWidth, int layerHeight, const uint32_t* tiles,
                     int tilesPitch, int tilesWidth, int tilesHeight);
// Clears the layer's pixels (to 0) under every rope and ladder cell.
void eraseLadderCells(uint32_t* layer, int layerPitch, int layerWidth, int layerHeight);
