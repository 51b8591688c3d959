// Defaults of new objects: the editor's five palettes as data (what it offers
// and the picture a new object starts with), the variants each kind accepts,
// and the record the editor fills when it places a new object of a kind.
// Not here: placing rules (level_model.h) and the editor's input handling.
#pragma once
#include <cstdint>

#include "game/level/level_model.h"

// One palette entry: position and size relative to the palette's origin,
// the kind and variant it places, and its picture in the object's texture.
struct PaletteEntry {
    int16_t x, y, width, height;
    int16_t kind, variant;
    int16_t pictureX, pictureY;
};

struct Palette {
    const PaletteEntry* entries;
    int count;
};

constexpr int kPaletteCount = 5;
extern const Palette kPalettes[kPaletteCount];

// The first palette entry that places kind with variant, or nullptr.
const PaletteEntry* paletteEntryFor(int kind, int variant);

// True for kinds that may stand in the object table (not free slots, cell
// values, characters or the reserved record).
bool isObjectKind(int kind);
// Whether a kind accepts the variant (stones 2-12, levers 0-3, plates 3-6,
// sliding platforms 1-4, gates 0-1, shooters, belts and one-way blocks +1/-1,
// logic gates 1-5, sound triggers 0-116, every other kind 0).
bool isValidVariant(int kind, int variant);
// The variant a new object of the kind gets when none is chosen: the first
// palette entry's, otherwise the lowest valid one.
int defaultVariant(int kind);

// Fields the editor draws at random for a new object.
enum RandomField : uint8_t {
    kRandomNone = 0,
    kRandomFrame = 1,   // offset 156, a start frame below the period
    kRandomRow = 2,     // offset 152, the animation row
};
uint8_t randomFieldsOfNewObject(int kind, int variant);

// Fills r as the editor does when it places a new object of kind and variant
// at cell (cellX, cellY) in slot index: every field is cleared except the
// integrity words, which keep their values; then flags, position, size,
// picture and the kind's parameters are set, with random start frames (and
// rows) drawn from nextRandom(). Teleports (28, 29) link to index.
void makeDefaultObject(ObjectRecord& r, int kind, int variant, int cellX, int cellY, int index);
// The same record with every random field left 0 and no draw from the
// generator; used where defaults are compared rather than placed.
void makeFixedDefaultObject(ObjectRecord& r, int kind, int variant, int cellX, int cellY, int index);
