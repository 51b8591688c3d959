// Crumbling wall cells: cells of kinds 2 and 3 crumble above the head and
// under the feet of a character at rest, cells of kinds 3 and 7 under a
// landing stone (stone_fall.cpp). Each break is one of 40 records with a
// countdown; the cell's animation byte follows it and the cell empties at 0.
#include <algorithm>

#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr int kBreakCountdown = 90;
constexpr int kStepsDivisor = 38;       // one extra step per frame for every 38 frames left
constexpr float kBreakFalloff = 1.3f;


bool crumblesUnderCharacter(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const uint8_t k = g.level.cellKind[cellIndex(x, y)];
    return k == kCellTile2 || k == kCellTile3;
}

void step(WallBreakRecord& r) {
    uint8_t& anim = g.play.cellAnimation[cellIndex(r.cellX, r.cellY)];
    if (anim < 255) ++anim;
    --r.countdown;
}

}  // namespace

bool startWallBreak(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const uint8_t k = g.level.cellKind[cellIndex(x, y)];
    if (k != kCellTile2 && k != kCellTile3 && k != kCellTile7) return false;
    WallBreakRecord* free = nullptr;
    for (WallBreakRecord& r : g.play.wallBreaks) {
        if (r.countdown > 0 && r.cellX == x && r.cellY == y) return false;
        if (r.countdown <= 0 && !free) free = &r;
    }
    if (!free) return false;
    free->cellX = static_cast<uint8_t>(x);
    free->cellY = static_cast<uint8_t>(y);
    free->countdown = kBreakCountdown;
    g.play.cellAnimation[cellIndex(x, y)] = 0;
    int32_t& v = g.play.eventSoundVolume[kEventWallBreak];
    v = std::max(v, distanceVolume(x, y, kBreakFalloff));
    return true;
}

void startWallBreaks() {
    for (const CharacterRecord& ch : g.play.characters) {
        if (!ch.present || ch.stateFramesLeft != 0) continue;
        const int x = ch.pixelX / kCellSize, y = ch.pixelY / kCellSize;
        if (ch.pixelX < 0 || ch.pixelY < 0) continue;
        if (crumblesUnderCharacter(x, y - 1)) startWallBreak(x, y - 1);
        if (crumblesUnderCharacter(x, y + 2)) startWallBreak(x, y + 2);
    }
}

void wallBreakPass() {
    for (WallBreakRecord& r : g.play.wallBreaks) {
        if (r.countdown <= 0) continue;
        if (!insideGrid(r.cellX, r.cellY)) {
            r.countdown = 0;
            continue;
        }
        // Play never sets more than 90, but a loaded slot may carry any
        // count, and the steps per frame grow with it.
        r.countdown = std::min(r.countdown, kBreakCountdown);
        // 3 steps per frame from 90, 2 below 76, 1 below 38.
        const int extra = r.countdown / kStepsDivisor;
        step(r);
        for (int n = 0; n < extra && r.countdown > 0; ++n) step(r);
        if (r.countdown <= 0) {
            r.countdown = 0;
            g.level.cellKind[cellIndex(r.cellX, r.cellY)] = kCellEmpty;
            g.play.cellAnimation[cellIndex(r.cellX, r.cellY)] = 0;
        }
    }
}
