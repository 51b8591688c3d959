// The level model: the one level held in memory (cell grid, object table,
// texture-block grid, the characters' start positions), shared by play and
// the editor, and the operations both rely on: finding, linking, placing and
// normalising objects. The files it is loaded from are level_files.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/scramble.h"
#include "game/state/level_data.h"

// Default size and (active, late) flags of an object kind, and whether it is unique.
struct KindInfo {
    int32_t width, height;
    uint8_t active, late;
    bool unique;
    bool known;
};
KindInfo kindInfo(int32_t kind);

// Operations on the current level data (g.level).
void resetObject(int index);
void giveReservedValues();  // record 0: kKindReserved, fields 148..160 = 0, 60, 0, 8
// Kinds that link to other objects: the only ones link mode selects.
bool isLinkSourceKind(int32_t kind);
// Kinds an object of sourceKind may link to (machine panels reach only machines).
bool isLinkTargetKind(int32_t sourceKind, int32_t kind);
int objectAtPoint(int px, int py, bool linkMode);
int linkTargetAtPoint(int px, int py, int sourceKind);
int objectOfKindAtPoint(int px, int py, int kind);
int sameKindOverlap(int px, int py, int w, int h, int kind);
// True when a new object of kind may be placed with its top-left at cell (cx, cy).
bool canPlaceObject(int cx, int cy, int w, int h, int kind);
int linkEntry(const ObjectRecord& r, int i);
void setLinkEntry(ObjectRecord& r, int i, int index);
void normaliseObjects();
// A fresh level: empty grid with a wall floor, no objects or blocks,
// characters 1-3 at (90, 990), (60, 990), (30, 990).
void clearLevelData();
// Sets present, start and previous cells from x and y; the first present
// character becomes the current one.
void loadCharacterPositions(const int32_t xy[kCharacterCount * 2]);
