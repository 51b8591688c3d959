// The move rules of the selected character and the predicates they share
// with the object passes: walls, free cells, entering two cells, ground
// under the feet, falling, ladders, pushable stones and the footing of a
// push. The rules are tried in their fixed order and the first that holds
// starts; the motion that follows is character_motion.cpp.
#include <cstring>

#include "game/play/characters/character_rules.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

constexpr int32_t kStoneResting = 1;
constexpr int32_t kStoneCarried = 2;
constexpr int32_t kStoneInCart = 13;
constexpr int32_t kStoneFalling = 18;
constexpr int32_t kStoneRising = 29;
constexpr int32_t kCabinMovingDown = 2;
// The crushing deaths are 101, 102 and 103; 102 has no rule of its own here.
constexpr uint32_t kCharCrushedThird = 102;
// A shot character hanging on a rope shows the rope row of the death pictures.
constexpr int32_t kDeathOnRopeSheetY = atlas::kRowDeathRope * atlas::kCharacterRowPitch;

bool down(int k) { return plat::isKeyDown(k); }
bool aligned(int32_t pixels) { return pixels % kCellSize == 0; }

bool isUpMove(int move) {
    return move == kCharStepUpRight || move == kCharClimbUpRight || move == kCharStepUpLeft || move == kCharClimbUpLeft;
}

// The moves for which a rope is ground: walks and steps down.
bool ropeIsGroundFor(int move) {
    switch (move) {
    case kCharWalkRight: case kCharStepDownRight: case kCharStepDown2Right: case kCharStepDown3Right:
    case kCharWalkLeft: case kCharStepDownLeft: case kCharStepDown2Left: case kCharStepDown3Left: return true;
    default: return false;
    }
}

// A ladder's cell is ground for walks and two-cell steps down.
bool ladderIsGroundFor(int move) {
    return move == kCharWalkRight || move == kCharWalkLeft || move == kCharStepDown2Right || move == kCharStepDown2Left;
}

uint8_t cellKindAt(int x, int y) { return g.level.cellKind[cellIndex(x, y)]; }

// A switched-on one-way block at (x, y) that faces against dir.
bool oneWayBlockAgainst(int x, int y, int dir) {
    ObjectRecord* b = backObject(x, y);
    return b && b->kind == kKindOneWayBlock && switchedByte(*b) && b->variant == -dir;
}

// Another present character that is not selected and holds the ladder in
// column x with its target row in top..bottom.
bool ladderHolderIn(int x, int top, int bottom) {
    for (const CharacterRecord& c : g.play.characters)
        if (c.present && !c.selected && c.state == kCharHoldingLadder && c.targetX == x && c.targetY >= top &&
            c.targetY <= bottom)
            return true;
    return false;
}

// Whether the front object in one of the two cells of `can enter` lets the
// character through.
bool passesObject(ObjectRecord& o, int x, int dir, int code) {
    if (o.kind == kKindPassable) return code != kEnterStepDown;
    if (o.kind != kKindStone) return false;
    // A stone pushed away in the same direction that has already left the cell.
    if (horizontalMotion(o) != dir) return false;
    return dir > 0 ? o.x > x * kCellSize : o.x < (x - 1) * kCellSize;
}

// Starts move `state` for the character: target, cells, frames, motion and
// the step. A move that repeats the running one keeps its picture running.
void startMove(int who, uint32_t state, int targetX, int targetY, int frames) {
    CharacterRecord& c = g.play.characters[who];
    const bool repeat = c.state == state;
    const int dir = state >= kCharWalkLeft && state <= kCharPushBlockedLeft ? -1 : 1;
    c.sourceX = c.blockingX = c.targetX;
    c.sourceY = c.blockingY = c.targetY;
    c.targetX = targetX;
    c.targetY = targetY;
    c.state = state;
    c.stateFramesLeft = frames;
    c.ladderMotionInUse = 0;
    const uint32_t right = state >= kCharWalkLeft && state <= kCharPushBlockedLeft ? state - kMirrorOffset : state;
    if (right == kCharWalkRight || right == kCharPushRight) {
        setStraightMotion(c, frames, dir, 0);
    } else if (right >= kCharStepUpRight && right <= kCharStepDown3Right) {
        const MotionTable t = motionTableOf(state);
        setMotion(c, t.steps, t.count, dir);
        // With Orbit moves a step up takes its target cell at once.
        if (right == kCharStepUpRight && g.project.orbitMovesAllowed) {
            c.blockingX = targetX;
            c.blockingY = targetY;
        }
    } else if (state == kCharLadderUp || state == kCharLadderDown) {
        const LadderMotionTable t = ladderMotionTableOf(state);
        clearMotion(c);
        std::memset(c.ladderMotionList, 0, sizeof c.ladderMotionList);
        std::memcpy(c.ladderMotionList, t.steps, sizeof(LadderMotionStep) * static_cast<size_t>(t.count));
        c.ladderMotionInUse = 1;
        c.ladderX = static_cast<float>(c.pixelX);
        c.ladderY = static_cast<float>(c.pixelY);
    } else {
        clearMotion(c);
    }
    if (!repeat) restartCharacterPicture(c);
    ++g.play.steps;
}

bool tryTeleport(int who) {
    CharacterRecord& c = g.play.characters[who];
    const int x = c.targetX, y = c.targetY;
    if (!actionHeld() || !openAt(x, y) || !openAt(x, y + 1)) return false;
    if (teleportAt(x - 1, y - 1, kKindTeleport)) {
        startMove(who, kCharTeleport, x, y, kTeleportFrames);
        c.appearAX = x;
        c.appearAY = y;
        playSound(kSoundTeleport);
        return true;
    }
    if (teleportAt(x - 1, y - 1, kKindBeamTeleport)) {
        startMove(who, kCharBeamTeleport, x, y, kBeamTeleportFrames);
        c.appearAX = x;
        c.appearAY = y;
        c.pictureAlpha = 255;
        playSound(kSoundBeamTeleport);
        return true;
    }
    return false;
}

// Rules 3-10 for one direction; right-hand state codes, mirrored for dir -1.
bool trySideMoves(int who, int dir) {
    CharacterRecord& c = g.play.characters[who];
    const int x = c.targetX, y = c.targetY, nx = x + dir;
    const uint32_t mirror = dir > 0 ? 0 : kMirrorOffset;
    const bool orbit = g.project.orbitMovesAllowed != 0;
    auto move = [&](uint32_t right) { return static_cast<int>(right + mirror); };

    if (canEnter(nx, y, dir, kEnterWalk) && isGround(nx, y + 2, move(kCharWalkRight))) {
        startMove(who, kCharWalkRight + mirror, nx, y, kWalkFrames);
        return true;
    }
    if ((orbit || isFree(x, y - 1)) && canEnter(nx, y - 1, dir, kEnterStepUp) &&
        isGround(nx, y + 1, move(kCharStepUpRight))) {
        startMove(who, kCharStepUpRight + mirror, nx, y - 1, kStepUpFrames);
        return true;
    }
    if (upHeld() && isFree(x, y - 1) && canEnter(nx, y - 2, dir, kEnterStepUp) &&
        isGround(nx, y, move(kCharClimbUpRight))) {
        startMove(who, kCharClimbUpRight + mirror, nx, y - 2, kClimbUpFrames);
        return true;
    }
    if ((orbit ? downOk(nx, y) : isFree(nx, y)) && canEnter(nx, y + 1, dir, kEnterStepDown) &&
        isGround(nx, y + 3, move(kCharStepDownRight))) {
        startMove(who, kCharStepDownRight + mirror, nx, y + 1, kStepDownFrames);
        return true;
    }
    if (downOk(nx, y) && isFree(nx, y + 1) && canEnter(nx, y + 2, dir, kEnterStepDown) &&
        isGround(nx, y + 4, move(kCharStepDown2Right))) {
        startMove(who, kCharStepDown2Right + mirror, nx, y + 2, kStepDown2Frames);
        return true;
    }
    if (downOk(nx, y) && isFree(nx, y + 1) && isFree(nx, y + 2) && canEnter(nx, y + 3, dir, kEnterStepDown) &&
        isGround(nx, y + 5, move(kCharStepDown3Right))) {
        startMove(who, kCharStepDown3Right + mirror, nx, y + 3, kStepDown3Frames);
        return true;
    }
    // Pushing: a stone in front, footing under the feet, and the stone rules
    // decide whether the stone (and what it pushes in turn) can move.
    if (oneWayBlockAgainst(nx, y, dir)) return false;
    const int s = pushableStone(nx, y, dir, false);
    if (s == 0) return false;
    const uint32_t pushState = kCharPushRight + mirror;
    const bool footing = pushFooting(x, y + 2, static_cast<int>(pushState));
    const bool ropeUnderFeet = insideGrid(x, y + 2) && cellKindAt(x, y + 2) == kCellRope;
    if (footing && pushStone(s, dir, false, true, false, false, false)) {
        const bool wasPushing = c.state == pushState;
        pushStone(s, dir, true, true, false, false, false);
        startMove(who, pushState, nx, y, kWalkFrames);
        if (!wasPushing) startMovementSound(g.level.objects[s].variant);
        return true;
    }
    if (footing || ropeUnderFeet) {
        // The refused push is a pose: no frames, no step.
        if (c.state != kCharPushBlockedRight + mirror) restartCharacterPicture(c);
        c.state = kCharPushBlockedRight + mirror;
        c.stateFramesLeft = 0;
        clearMotion(c);
        return true;
    }
    return false;
}

bool tryLadder(int who) {
    CharacterRecord& c = g.play.characters[who];
    const int x = c.targetX, y = c.targetY;
    if (upHeld() && ladderOk(x, y, -1)) {
        startMove(who, kCharLadderUp, x, y - 1, kLadderUpFrames);
        return true;
    }
    if (downHeld() && ladderOk(x, y, +1)) {
        startMove(who, kCharLadderDown, x, y + 1, kLadderDownFrames);
        return true;
    }
    return false;
}

}  // namespace

bool rightHeld() { return down(plat::kKeyRight) || down(plat::kKeyD); }
bool leftHeld() { return down(plat::kKeyLeft) || down(plat::kKeyA); }
bool upHeld() { return down(plat::kKeyUp) || down(plat::kKeyW); }
bool downHeld() { return down(plat::kKeyDown) || down(plat::kKeyS); }
// The action key belongs to the play menu while it is open.
bool actionHeld() { return !g.play.playMenu.open && (down(plat::kKeyEnter) || down(plat::kKeySpace)); }


int frontIndex(int x, int y) {
    if (!insideGrid(x, y)) return 0;
    const uint32_t i = g.play.frontGrid[cellIndex(x, y)];
    return i > 0 && i < static_cast<uint32_t>(kObjectCount) ? static_cast<int>(i) : 0;
}
int backIndex(int x, int y) {
    if (!insideGrid(x, y)) return 0;
    const uint32_t i = g.play.backGrid[cellIndex(x, y)];
    return i > 0 && i < static_cast<uint32_t>(kObjectCount) ? static_cast<int>(i) : 0;
}
ObjectRecord* frontObject(int x, int y) {
    const int i = frontIndex(x, y);
    return i ? &g.level.objects[i] : nullptr;
}
ObjectRecord* backObject(int x, int y) {
    const int i = backIndex(x, y);
    return i ? &g.level.objects[i] : nullptr;
}
bool openAt(int x, int y) { return insideGrid(x, y) && g.play.openGrid[cellIndex(x, y)] == 1; }

bool tryMoves(int who) {
    if (tryTeleport(who)) return true;
    int dir = 0;
    if (rightHeld())
        dir = 1;
    else if (leftHeld())
        dir = -1;
    if (dir != 0 && trySideMoves(who, dir)) return true;
    return tryLadder(who);
}

bool isWall(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const uint8_t k = cellKindAt(x, y);
    return k == kCellWall || k == kCellTile2 || k == kCellTile3 || k == kCellTile7;
}

bool isFree(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const ObjectRecord* front = frontObject(x, y);
    if (front && front->kind != kKindPassable) return false;
    if (isWall(x, y)) return false;
    const ObjectRecord* back = backObject(x, y);
    return !back || back->kind != kKindShooter;
}

bool canEnter(int x, int y, int dir, int code) {
    if (g.play.ropeBlocked) return false;
    if (x < 0 || x >= kGridWidth || y < 0 || y + 1 >= kGridHeight) return false;
    if (oneWayBlockAgainst(x, y, dir)) return false;
    ObjectRecord* upper = frontObject(x, y);
    ObjectRecord* lower = frontObject(x, y + 1);
    if (upper && !passesObject(*upper, x, dir, code)) return false;
    if (lower && !passesObject(*lower, x, dir, code)) return false;
    for (int row = y; row <= y + 1; ++row) {
        if (isWall(x, row)) return false;
        const ObjectRecord* back = backObject(x, row);
        if (back && back->kind == kKindShooter) return false;
    }
    return true;
}

bool isGround(int x, int y, int move) {
    if (!insideGrid(x, y)) return true;
    if (isWall(x, y)) return true;
    const uint8_t k = cellKindAt(x, y);
    bool checkLadder = true;
    if (k == kCellRope) {
        if (ropeIsGroundFor(move)) {
            // A rope on which another character stands cannot be stepped onto.
            if (!frontObject(x, y))
                for (const CharacterRecord& c : g.play.characters)
                    if (c.present && !c.selected && c.targetX == x && c.targetY == y - 2) {
                        g.play.ropeBlocked = 1;
                        return false;
                    }
            return true;
        }
        checkLadder = false;
    }
    if (checkLadder && k == kCellLadder && ladderIsGroundFor(move)) return true;
    const ObjectRecord* back = backObject(x, y);
    if (back && back->kind == kKindShooter) return true;
    ObjectRecord* front = frontObject(x, y);
    if (!front) return false;
    ObjectRecord& o = *front;
    switch (o.kind) {
    case kKindStone: {
        const int32_t st = objectState(o);
        if (!aligned(o.y) || st == kStoneFalling || st == kStoneRising || st == kStoneCarried) return false;
        if (isUpMove(move) && (!aligned(o.x) || st == kStoneInCart)) return false;
        return true;
    }
    case kKindPlatform:
        return !(isUpMove(move) && (o.variant == 1 || o.variant == 2) && secondFlagByte(o) == 0);
    case kKindLiftCabin:
        return firstFlagByte(o) != 1;
    case kKindCart:
        return !(objectState(o) != 0 && o.cellX < x && x < o.cellX + 3);
    case kKindPassable:
        return false;
    default:
        return true;
    }
}

bool needsToFall(int x, int y, uint32_t state, int who) {
    if (state == kCharKilledInBeam) return false;
    if (g.play.present.kind54 && y >= kGridHeight) return true;
    if (!insideGrid(x, y) || isWall(x, y)) return false;
    const uint8_t k = cellKindAt(x, y);
    const ObjectRecord* back = backObject(x, y);
    if (k == kCellLadder || (back && back->kind == kKindShooter)) return false;
    if (k == kCellRope) {
        const CharacterRecord* c = who >= 0 && who < kCharacterCount ? &g.play.characters[who] : nullptr;
        if (!c || !c->dead) {
            // Ropes hold a character at rest but do not stop a fall.
            if (state != kCharFalling && state != kCharLanding) return false;
        } else {
            // A dead one hangs on until its death animation has run (a shot
            // one only in its rope row); the crushed ones drop at once.
            const CharacterPicture& p = c->picture;
            const bool lastFrame = p.frameCount > 0 && p.frame >= p.frameCount - 1 &&
                                   (state != kCharKilledByShot || p.sheetY == kDeathOnRopeSheetY);
            const bool crushed = state == kCharCrushed || state == kCharCrushedThird || state == kCharCrushedOnLadder;
            if (!lastFrame && !crushed) return false;
        }
    }
    ObjectRecord* front = frontObject(x, y);
    if (!front) return true;
    ObjectRecord& o = *front;
    switch (o.kind) {
    case kKindPlatform: {
        const int32_t st = objectState(o);
        const bool sinking = (o.variant == 3 && st == 8) || (o.variant == 4 && st == 7);
        return sinking && o.cellY == y + 1 && !aligned(o.y);
    }
    case kKindStone:
        return !(aligned(o.y) || (objectState(o) == kStoneFalling && o.y == y * kCellSize + kFallSpeed) ||
                 o.variant == 5);
    case kKindLiftCabin:
        return objectState(o) == kCabinMovingDown && !aligned(o.y) && o.cellY == y + 1;
    case kKindPassable:
        return true;
    default:
        return false;
    }
}

bool downOk(int x, int y) {
    if (insideGrid(x, y + 2) && cellKindAt(x, y + 2) == kCellRope) return false;
    return isFree(x, y) || downHeld();
}

bool ladderOk(int x, int y, int dir) {
    auto ladder = [](int cx, int cy) { return insideGrid(cx, cy) && cellKindAt(cx, cy) == kCellLadder; };
    if (dir < 0) {
        if (y <= 0) return false;
        if (!ladder(x, y - 1) || !ladder(x, y) || !ladder(x, y + 1)) return false;
        if (frontObject(x, y - 1)) return false;
        return !ladderHolderIn(x, y - 2, y + 1);
    }
    if (y >= kGridHeight - 2) return false;
    if (!ladder(x, y) || !ladder(x, y + 1) || !ladder(x, y + 2)) return false;
    if (frontObject(x, y + 2)) return false;
    return !ladderHolderIn(x, y - 1, y + 2);
}

int pushableStone(int x, int y, int dir, bool low) {
    (void)dir;
    if (g.play.pushWithCtrl && !down(plat::kKeyLeftCtrl) && !down(plat::kKeyRightCtrl)) return 0;
    const int s = frontIndex(x, y);
    if (s == 0) return 0;
    ObjectRecord& o = g.level.objects[s];
    if (o.kind != kKindStone || objectState(o) != kStoneResting) return 0;
    if (o.cellY == y) return s;
    if ((g.project.orbitMovesAllowed || o.variant == 4) && o.cellY == y - 1 && isFree(x, y + 1)) return s;
    if (low && o.cellY == y + 1) return s;
    return 0;
}

bool pushFooting(int x, int y, int move) {
    if (y > kGridHeight - 1 || !insideGrid(x, y)) return true;
    const ObjectRecord* back = backObject(x, y);
    if (back && back->kind == kKindShooter) return true;
    ObjectRecord* front = frontObject(x, y);
    if (front) {
        if (front->kind != kKindCart || objectState(*front) == 0) return true;
        // Inside a moving cart a character cannot push towards its walls.
        if (move == kCharPushRight) return !(x < front->cellX + 3);
        return !(x > front->cellX);
    }
    return cellKindAt(x, y) != kCellRope;
}
