// The characters' movement: selection, the move rules, per-frame motion,
// falls, deaths, pick-ups and the exit count. For now only the set-up at
// level start and the simplest predicates are here; the movement rules are
// still to come and the procedures below that say so do nothing yet.
#include "game/play/characters.h"

#include <cstring>

#include "common/random.h"
#include "game/play/play.h"
#include "game/shell/state.h"

namespace {

bool insideGrid(int x, int y) { return x >= 0 && x < kGridWidth && y >= 0 && y < kGridHeight; }

}  // namespace

void setUpCharacters() {
    for (int c = 0; c < kCharacterCount; ++c) {
        CharacterRecord& r = g.play.characters[c];
        std::memset(&r, 0, sizeof r);
        const CharacterStart& s = g.level.characters[c];
        r.present = s.present;
        r.state = kCharStanding;
        r.stateFramesLeft = 0;
        r.pixelX = s.x;
        r.pixelY = s.y;
        r.ladderX = static_cast<float>(s.x);
        r.ladderY = static_cast<float>(s.y);
        const int cx = s.present ? s.x / kCellSize : 0;
        const int cy = s.present ? s.y / kCellSize : 0;
        r.targetX = r.sourceX = r.blockingX = cx;
        r.targetY = r.sourceY = r.blockingY = cy;
        r.idleAnimationCounter = 10000 + nextRandom() % 5001;
        r.picture.width = kCellSize;
        r.picture.height = 2 * kCellSize;
        r.pictureAlpha = 255;
    }
}

// Still to come: selection, the move rules, motion, falls, deaths, pick-ups,
// the exit count and the call of endLevelWhenSolved().
void updateCharacters() {}

// Still to come: Tab / 1-3 selection with pairing, wake-up and blink.
bool selectCharacter() { return false; }

bool isWall(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const uint8_t k = g.level.cellKind[cellIndex(x, y)];
    return k == kCellWall || k == kCellTile2 || k == kCellTile3 || k == kCellTile7;
}

bool isFree(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const uint32_t front = g.play.frontGrid[cellIndex(x, y)];
    if (front != 0 && g.level.objects[front].kind != 33) return false;
    if (isWall(x, y)) return false;
    const uint32_t back = g.play.backGrid[cellIndex(x, y)];
    return back == 0 || g.level.objects[back].kind != 36;
}

// Still to come: the body's two cells, one-way blocks, passing stones.
bool canEnter(int, int, int, int) { return false; }
// Still to come: ground under the feet by cell kind and object.
bool isGround(int, int, int) { return false; }
// Still to come: support of a character or stone.
bool needsToFall(int, int, uint32_t, int) { return false; }
// Still to come: rope below, free cell or Down held.
bool downOk(int, int) { return false; }
// Still to come: ladder cells and other characters on the ladder.
bool ladderOk(int, int, int) { return false; }
// Still to come: resting stone at (x, y), Ctrl mode, Orbit rules.
int pushableStone(int, int, int, bool) { return 0; }
// Still to come: the footing a push needs.
bool pushFooting(int, int, int) { return false; }
