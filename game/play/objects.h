// Operations the object families offer each other and the character rules:
// the recursive stone push, the fall speed under a stone, firing a switch's
// links, removing an object, starting wall breaks and item sparkles. Each is
// implemented in the file of the family that owns it.
#pragma once
#include <cstdint>

// stones.cpp: pushes stone s one cell in dir (+1/-1). With move false it only
// tells whether the push would succeed. carry: chains of variant 8 may push
// their neighbours; byStone: pushed by another stone; force: skip the support
// test; chained: this push is part of a chain.
bool pushStone(int s, int dir, bool move, bool carry, bool byStone, bool force, bool chained);
// stones.cpp: 0 when the cells under the stone with top-left cell (x, y) hold
// it, 100 when it falls out of the open bottom edge, else its fall speed in
// pixels per frame.
int stoneFallSpeed(int x, int y);
// stones.cpp: removes an object from play: clears its cells in the front and
// back grids, sets its kind to 0 and refreshes the counts the frame keeps.
void removeObject(int index);

// levers.cpp: fires the links of a source (lever, plate, logic gate).
void fireLinks(int source);

// wall_breaks.cpp: starts a break of the wall cell (x, y) unless one runs
// there; false when the cell cannot break or all records are busy.
bool startWallBreak(int x, int y);

// barriers.cpp: starts the sparkle of a collected item at cell (x, y).
void startSparkle(int x, int y);
