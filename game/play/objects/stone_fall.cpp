// Falling stones: stoneFallSpeed (what holds a stone, and how fast it
// follows a carrier that moves down), the fall pass (falling, landing with
// its sounds, breaking variant-3 stones and wall cells, landing in a cart,
// crushing characters) and the rising pass of variant-5 stones.
#include <algorithm>
#include <cstring>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/play/objects/stones.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

// Landing sounds by variant (index = variant 0-12); each plays once per
// frame at the loudest volume among the stones that landed.
constexpr int kLandingSound[13] = {
    kSoundStoneLands,       kSoundStoneLands,       kSoundStoneLands,     kSoundStoneLands,
    kSoundStoneLands,       kSoundStoneLands,       kSoundStoneLandsSecond, kSoundStoneLandsSecond,
    kSoundIronStoneLands,   kSoundStoneLandsSecond, kSoundStoneLands,     kSoundStoneLandsSecond,
    kSoundStoneLands,
};
constexpr int kLandingSampleCount = 3;
constexpr int kLandingSamples[kLandingSampleCount] = {kSoundStoneLands, kSoundStoneLandsSecond, kSoundIronStoneLands};
int landingSampleSlot(int sample) {
    for (int k = 0; k < kLandingSampleCount; ++k)
        if (kLandingSamples[k] == sample) return k;
    return 0;
}

int landingSound(int variant) { return variant >= 0 && variant <= 12 ? kLandingSound[variant] : kSoundStoneLands; }

bool isWallKind(uint8_t k) { return k == kCellWall || k == kCellTile2 || k == kCellTile3 || k == kCellTile7; }

int usedEnd() { return std::clamp(static_cast<int>(g.play.ranges.used), 1, kObjectCount); }

// What the cell (x, y) under a stone does: 0 holds it, else a fall speed.
// Every front object holds a stone: sliding platforms, lift cabins and carts
// carry the stones resting on them themselves (states 8 and 13), so a stone
// on a machine never falls through its own rules.
int cellSupport(int x, int y) {
    if (isWallKind(cellKindAt(x, y))) return 0;
    const uint32_t back = backAt(x, y);
    if (back != 0 && g.level.objects[back].kind == 36) return 0;
    return frontAt(x, y) != 0 ? 0 : kFallSpeed;
}

// ---- Crushing ----

bool teleporting(uint32_t s) { return s == kCharTeleport || s == kCharBeamTeleport; }

// The safe cases of a character partly beside a falling stone (left side;
// the right side mirrors them).
bool safeLeftOfStone(const CharacterRecord& ch, int sx, int sy) {
    const uint32_t s = ch.state;
    const int f = ch.stateFramesLeft, cy = ch.pixelY, ty = ch.targetY;
    const int row = sy / kCellSize, col = sx / kCellSize;
    if ((s == kCharStepDownLeft || s == kCharStepDown2Left) && cy == sy) return true;
    if (s == kCharStepDownLeft && f <= 19) return true;
    if (s == kCharStepDown2Left && f <= 30) return true;
    if (s == kCharStepDown3Left && f <= 39) return true;
    if ((s == kCharWalkLeft || s == kCharPushLeft) && f <= 9) return true;
    if (s == kCharStepUpLeft && f <= 29) return true;
    if (s == kCharClimbUpLeft && (f <= 19 || ty == row + 1)) return true;
    if (s == kCharStepDown2Right && ty == row + 3) return true;
    if (s == kCharStepDown3Right && ty == row + 4) return true;
    if (s >= kCharWalkRight && s <= kCharStepDown3Right && ch.targetX < col) return true;
    return false;
}

bool safeRightOfStone(const CharacterRecord& ch, int sx, int sy) {
    const uint32_t s = ch.state;
    const int f = ch.stateFramesLeft, cy = ch.pixelY, ty = ch.targetY;
    const int row = sy / kCellSize, col = sx / kCellSize;
    if ((s == kCharStepDownRight || s == kCharStepDown2Right) && cy == sy) return true;
    if (s == kCharStepDownRight && f <= 19) return true;
    if (s == kCharStepDown2Right && f <= 30) return true;
    if (s == kCharStepDown3Right && f <= 39) return true;
    if ((s == kCharWalkRight || s == kCharPushRight) && f <= 9) return true;
    if (s == kCharStepUpRight && f <= 29) return true;
    if (s == kCharClimbUpRight && (f <= 19 || ty == row + 1)) return true;
    if (s == kCharStepDown2Left && ty == row + 3) return true;
    if (s == kCharStepDown3Left && ty == row + 4) return true;
    if (s >= kCharWalkLeft && s <= kCharStepDown3Left && ch.targetX > col + 1) return true;
    return false;
}

bool crushedBy(const CharacterRecord& ch, int sx, int sy) {
    const int row = sy / kCellSize, col = sx / kCellSize;
    const uint32_t s = ch.state;
    // A two- or three-cell step down from beside the stone's top row into its column.
    if ((s == kCharStepDown2Right || s == kCharStepDown3Right) && ch.targetX == col &&
        ch.targetY - (s == kCharStepDown2Right ? 2 : 3) == row)
        return true;
    if ((s == kCharStepDown2Left || s == kCharStepDown3Left) && ch.targetX == col + 1 &&
        ch.targetY - (s == kCharStepDown2Left ? 2 : 3) == row)
        return true;
    const int cx = ch.pixelX, cy = ch.pixelY;
    if (!(sx - kCellSize < cx && cx < sx + kStoneSize && sy <= cy && cy < sy + kStoneSize)) return false;
    if (cx < sx && safeLeftOfStone(ch, sx, sy)) return false;
    if (cx > sx + kCellSize && safeRightOfStone(ch, sx, sy)) return false;
    return true;
}

void crushCharacters(const ObjectRecord& o) {
    for (CharacterRecord& ch : g.play.characters) {
        if (!ch.present || ch.dead || teleporting(ch.state)) continue;
        if (!crushedBy(ch, o.x, o.y)) continue;
        const bool onLadder = ch.state == kCharLadderUp || ch.state == kCharLadderDown || ch.state == kCharHoldingLadder;
        ch.dead = 1;
        g.play.levelFailed = 1;
        std::memset(ch.motionList, 0, sizeof ch.motionList);
        ch.state = onLadder ? kCharCrushedOnLadder : kCharCrushed;
        playSound(kSoundCrushed);
    }
}

bool fallingForCrush(ObjectRecord& o) {
    const int32_t s = objectState(o);
    if (previousState(o) != kStoneFalling) return false;
    if (s == kStoneCarried || s == kStoneHeld || s == kStoneInCart) return false;
    return !(s == kStoneBlocked && stoneStateTimeLeft(o) > 0);
}

// ---- Landing ----

// A landing stone breaks a kind-3 or kind-7 cell under it unless the stone
// takes part in no reactions (phase 20) or is breaking itself.
bool landingBreaksWall(ObjectRecord& o, int x, int y) {
    const uint8_t k = cellKindAt(x, y);
    if (k != kCellTile3 && k != kCellTile7) return false;
    const int32_t ph = objectPhase(o);
    return ph != kPhaseNoReactions && ph != kPhaseBreaking;
}

void breakStonesUnder(const ObjectRecord& o) {
    for (int dx = 0; dx < kStoneCells; ++dx) {
        const uint32_t t = frontAt(o.cellX + dx, o.cellY + kStoneCells);
        if (t == 0 || !isStone(static_cast<int>(t))) continue;
        ObjectRecord& b = g.level.objects[t];
        if (b.variant != 3 || !stoneAligned(b) || b.cellY != o.cellY + kStoneCells) continue;
        if (objectPhase(b) == kPhaseNoReactions || objectPhase(b) == kPhaseBreaking) continue;
        startStoneAnimation(b, kPhaseBreaking, kBreakFrames, kBreakTicks, 0);
        playSoundAtCell(kSoundStoneBreaks, b.cellX, b.cellY, kBreakFalloff);
    }
}

// The cart then takes the stone (its own pass marks it caught, phase 9).
void enterCart(int i) {
    ObjectRecord& o = g.level.objects[i];
    for (int c = 1; c < usedEnd(); ++c) {
        const ObjectRecord& cart = g.level.objects[c];
        if (cart.kind != 30 || cart.cellX != o.cellX - 1 || cart.cellY != o.cellY) continue;
        objectState(o) = kStoneInCart;
        stoneCart(o) = c;
        return;
    }
}

void land(int i, int loudest[kLandingSampleCount]) {
    ObjectRecord& o = g.level.objects[i];
    previousState(o) = objectState(o);
    int& v = loudest[landingSampleSlot(landingSound(o.variant))];
    v = std::max(v, distanceVolume(o.cellX, o.cellY, kLandingFalloff));
    breakStonesUnder(o);
    for (int dx = 0; dx < kStoneCells; ++dx)
        if (landingBreaksWall(o, o.cellX + dx, o.cellY + kStoneCells)) startWallBreak(o.cellX + dx, o.cellY + kStoneCells);
    enterCart(i);
}

void startFall(int i, int speed) {
    ObjectRecord& o = g.level.objects[i];
    const int v = speed == kOutOfFieldFallSpeed ? kFallSpeed : speed;
    verticalMotion(o) = v;
    previousCellY(o) = o.cellY;
    o.y += v;
    o.cellY += 1;
    objectState(o) = kStoneFalling;
    previousState(o) = kStoneFalling;
    clearStoneCells(i, o.cellX, previousCellY(o));
    const bool lowerOnly = objectPhase(o) == kPhaseBreaking && animationFrame(o) >= kBreakUpperCellsGone;
    writeStoneCells(i, o.cellX, o.cellY, lowerOnly);
}

// ---- Rising (variant 5) ----

bool characterInCell(int x, int y) {
    for (const CharacterRecord& ch : g.play.characters) {
        if (!ch.present) continue;
        if (ch.targetX == x && (ch.targetY == y || ch.targetY + 1 == y)) return true;
        if (ch.blockingX == x && (ch.blockingY == y || ch.blockingY + 1 == y)) return true;
    }
    return false;
}

// A variant-5 stone rises into the two cells above it when they are inside
// the grid, free of walls, objects, shooters and characters.
bool riseAllowed(const ObjectRecord& o) {
    const int y = o.cellY - 1;
    if (y < 0) return false;
    for (int dx = 0; dx < kStoneCells; ++dx) {
        const int x = o.cellX + dx;
        if (x < 0 || x >= kGridWidth) return false;
        if (isWallKind(cellKindAt(x, y)) || frontAt(x, y) != 0) return false;
        const uint32_t back = backAt(x, y);
        if (back != 0 && g.level.objects[back].kind == 36) return false;
        if (characterInCell(x, y)) return false;
    }
    return true;
}

constexpr int kRiseSpeed = 1;   // px per frame

}  // namespace

int stoneFallSpeed(int x, int y) {
    if (y >= kGridHeight) return g.play.present.kind54 ? kOutOfFieldFallSpeed : 0;
    if (y < 0) return kFallSpeed;
    int speed = kFallSpeed;
    for (int dx = 0; dx < kStoneCells; ++dx) {
        if (x + dx < 0 || x + dx >= kGridWidth) continue;
        speed = std::min(speed, cellSupport(x + dx, y));
    }
    return speed;
}

void stoneFallPass() {
    int loudest[kLandingSampleCount] = {};
    for (int i = 1; i < usedEnd(); ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind != kStoneKind || o.variant == 5 || !stoneAligned(o)) continue;
        if (fallingForCrush(o)) crushCharacters(o);
        if (objectState(o) != kStoneResting) continue;
        if (o.variant == 4 && (objectPhase(o) == kPhaseVanishing2 || objectPhase(o) == kPhaseVanishing6)) continue;
        const int speed = stoneFallSpeed(o.cellX, o.cellY + kStoneCells);
        if (speed > 0)
            startFall(i, speed);
        else if (previousState(o) == kStoneFalling)
            land(i, loudest);
    }
    for (int k = 0; k < kLandingSampleCount; ++k)
        if (loudest[k] > 0) playSoundAtVolume(kLandingSamples[k], loudest[k]);
}

void risingStonesPass() {
    for (int i = 1; i < usedEnd(); ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind != kStoneKind || o.variant != 5) continue;
        if (!stoneAligned(o) || objectState(o) != kStoneResting) continue;
        if (riseAllowed(o)) {
            objectState(o) = kStoneRising;
            previousState(o) = kStoneRising;
            verticalMotion(o) = -kRiseSpeed;
            previousCellY(o) = o.cellY;
            o.y -= kRiseSpeed;
            o.cellY -= 1;
            writeStoneCells(i, o.cellX, o.cellY, false);
        } else if (previousState(o) == kStoneRising) {
            previousState(o) = kStoneResting;
            playSoundAtCell(kSoundStoneLands, o.cellX, o.cellY, kRiseStopFalloff);
        }
    }
}
