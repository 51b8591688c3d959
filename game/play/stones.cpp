// Stones (kind 1): every stone pass of the frame. The passes are still to
// come; each procedure below says what it will do.
#include "game/play/objects.h"
#include "game/play/play.h"
#include "game/shell/state.h"

// Removes stones whose pixel position left the field (grid cells cleared, kind 0).
void removeStonesOutOfField() {}

// Touching aligned pairs: variant 2 vanish (event sound), variant 6 vanish with sample 48.
void touchingStonesPass() {}

// Second stone pass: aligned stones come to rest, moving ones move and rewrite the front grid.
void stoneMotionPass() {}

// Falling, landing (sounds, breaking stones and wall cells, carts) and crushing characters.
void stoneFallPass() {}

// Variant-5 stones rise.
void risingStonesPass() {}

// Variants 9, 12 and 4 roll or slide on; their three looping sounds.
void rollingStonesPass() {}

// Placeholders until the stone rules are in; they keep every stone still.
bool pushStone(int, int, bool, bool, bool, bool, bool) { return false; }
int stoneFallSpeed(int, int) { return 0; }
void removeObject(int index) {
    if (index > 0 && index < kObjectCount) g.level.objects[index].kind = 0;
}
