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
// logic_gates.cpp: what a firing source stores in logic gate `gate`.
void storeInLogicGate(int gate, int source);
// levers.cpp: kind 49 fired: flips the animation mode of kind-220 decorations.
void switchKind49(int index);

// wall_breaks.cpp: starts a break of the wall cell (x, y) unless one runs
// there; false when the cell cannot break or all records are busy.
bool startWallBreak(int x, int y);

// barriers.cpp: starts the sparkle of a collected item at cell (x, y).
void startSparkle(int x, int y);

// ---- Machines: what platforms, cabins, belts and carts carry ----
// platforms.cpp. The stones (state 8, stoneCarrier) and characters
// (carriedBy) a machine moves with it during one cell step.
struct MachineCargo {
    int stones[16];
    int stoneCount;
    int characters[3];
    int characterCount;
};
// A cell a machine (or what it carries) may move into: inside the grid, no
// wall, no front object other than `self` or the cargo, no character body
// other than the cargo's.
bool machineCellOpen(int x, int y, int self, const MachineCargo& cargo);
// Adds what rests on the row above cells x0..x1 of `topRow` (stones at rest
// and, when withCharacters, characters standing there), and what rests on
// those stones in turn.
void collectCargoOnTop(int x0, int x1, int topRow, bool withCharacters, MachineCargo& cargo);
// Whether every cargo item can move one cell by (dx, dy).
bool cargoCanMove(int self, int dx, int dy, const MachineCargo& cargo);
// One cell step of the cargo: start (cells claimed), per-pixel motion, end.
void cargoStartStep(int self, int dx, int dy, const MachineCargo& cargo);
void cargoMovePixels(int dx, int dy, const MachineCargo& cargo);
void cargoFinishStep(const MachineCargo& cargo);
// The cargo a machine is carrying now (stones with stoneCarrier = self,
// characters with carriedBy = self).
void cargoOf(int self, MachineCargo& cargo);

// decorations.cpp: one animation tick of a machine or decoration (frame
// counter advanced by its step every `row` frames, wrapped at its period)
// and its picture rectangle chosen from the frames that run to the right of
// its first picture.
void advanceAnimation(int index);
void showAnimationFrame(int index);
// Pictures that lie to the right of the first picture of a kind in its sheet.
int pictureFrames(int kind);
