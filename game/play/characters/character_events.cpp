// What happens to characters besides moving: the two teleports with their
// appear cells (a character whose cell is taken when it arrives leaves the
// level and waits to come back), help scrolls and items picked up, hazards,
// and the exit count that ends the level.
#include "game/play/characters/character_rules.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

// Frame counts are values of stateFramesLeft, which counts down to 1: a teleport moves the
// character when 70 frames are left, a beam when 90 are left.
constexpr int kTeleportArrival = 70;     // frames left when a teleport moves the character
constexpr int kBeamArrival = 90;
// A beam's picture loses 4 alpha per frame while 111 or more frames are left, and gains 5 per
// frame once fewer than 50 are left.
constexpr int kBeamFadeOutUntil = 111;   // the picture fades out while this many frames are left
constexpr int kBeamFadeInFrom = 50;
constexpr uint32_t kHelpAutoClose = 600;

// True only for a cell inside the grid that holds no object in either the front or the back grid.
bool cellEmpty(int x, int y) {
    return insideGrid(x, y) && g.play.frontGrid[cellIndex(x, y)] == 0 && g.play.backGrid[cellIndex(x, y)] == 0;
}

// Cell B of the teleport under the character: its partner's cell + (1, 1).
bool partnerCell(const CharacterRecord& c, int32_t kind, int& x, int& y) {
    // A character stands one cell right of and one cell below its teleport's cell, so the teleport
    // is looked up at the character's cell minus (1, 1).
    const int t = teleportAt(c.pixelX / kCellSize - 1, c.pixelY / kCellSize - 1, kind);
    if (t == 0) return false;
    const int partner = g.level.objects[t].links[0];
    // The partner comes from links[0] and must be a real record (1 to kObjectCount - 1) and not a
    // free slot; otherwise x and y are left as they were.
    if (partner <= 0 || partner >= kObjectCount || g.level.objects[partner].kind == 0) return false;
    x = g.level.objects[partner].cellX + 1;
    y = g.level.objects[partner].cellY + 1;
    return true;
}

void placeAt(CharacterRecord& c, int x, int y) {
    c.pixelX = x * kCellSize;
    c.pixelY = y * kCellSize;
    c.ladderX = static_cast<float>(c.pixelX);
    c.ladderY = static_cast<float>(c.pixelY);
    c.targetX = c.sourceX = c.blockingX = x;
    c.targetY = c.sourceY = c.blockingY = y;
}

void standAfterTeleport(CharacterRecord& c) {
    c.state = kCharStanding;
    c.idleAnimationCounter = randomIdleAnimation();
    c.pictureAlpha = 255;
    restartCharacterPicture(c);
}

void teleportStep(int who, int f) {
    PlayState& p = g.play;
    CharacterRecord& c = p.characters[who];
    // bx and by start as appear cell A, so a teleport without a partner keeps A as cell B. Cell B
    // is stored even when the character cannot be moved there, for appearWhenFree to try later.
    if (f == kTeleportArrival) {
        int bx = c.appearAX, by = c.appearAY;
        partnerCell(c, kKindTeleport, bx, by);
        c.appearBX = bx;
        c.appearBY = by;
        if (cellEmpty(bx, by) && openAt(bx, by) && openAt(bx, by + 1)) placeAt(c, bx, by);
    }
    if (f != 1) return;
    // On the last frame, an object now in the arrival cell makes the character leave; it no longer
    // counts as present and breaks any pairing.
    if (frontIndex(c.targetX, c.targetY) || backIndex(c.targetX, c.targetY)) {
        // Something came into the cell it arrived in: it leaves until the cell is free.
        c.present = 0;
        c.waitingToAppear = 1;
        p.characterPairing = 0;
        if (c.selected) selectNextCharacter(static_cast<uint32_t>(who));
        playSound(kSoundLeftLevel);
        return;
    }
    standAfterTeleport(c);
}

void beamStep(int who, int f) {
    CharacterRecord& c = g.play.characters[who];
    if (f >= kBeamFadeOutUntil && c.pictureAlpha >= 5) c.pictureAlpha -= 4;
    if (f < kBeamFadeInFrom && c.pictureAlpha < 250) c.pictureAlpha += 5;
    // Unlike a teleport, a beam with no valid partner or a blocked landing cell leaves the
    // character where it stood.
    if (f == kBeamArrival) {
        int bx = 0, by = 0;
        if (partnerCell(c, kKindBeamTeleport, bx, by) && openAt(bx, by) && openAt(bx, by + 1)) placeAt(c, bx, by);
    }
    if (f != 1) return;
    // An object in the arrival cell on the last frame kills a beamed character instead of sending
    // it away.
    if (frontIndex(c.targetX, c.targetY) || backIndex(c.targetX, c.targetY)) {
        killCharacter(c, kCharKilledInBeam);
        playSound(kSoundCrushed);
        return;
    }
    standAfterTeleport(c);
}

int exitAt(int x, int y) {
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind == kKindExit && o.cellX == x && o.cellY == y) return i;
    }
    return 0;
}

// A character counts as in the exit only while fully at rest: present, no state frames left, not
// falling or landing, and with both its cells open.
bool inExit(CharacterRecord& c) {
    if (!c.present || c.stateFramesLeft != 0 || g.play.levelFailed) return false;
    if (c.state == kCharFalling || c.state == kCharLanding || c.state == kCharKilledByFall) return false;
    const int x = c.targetX, y = c.targetY;
    if (y <= 0 || !openAt(x, y) || !openAt(x, y + 1)) return false;
    // An exit one cell above gives exitSide 1, an exit above and to the left gives 0; the first is
    // tried first.
    if (exitAt(x, y - 1)) {
        c.exitSide = 1;
        return true;
    }
    if (exitAt(x - 1, y - 1)) {
        c.exitSide = 0;
        return true;
    }
    return false;
}

}  // namespace

// Scans from record 1, so record 0 is never found, and returns the lowest index of that kind at
// that cell, or 0.
int teleportAt(int x, int y, int32_t kind) {
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind == kind && o.cellX == x && o.cellY == y) return i;
    }
    return 0;
}

void teleportFrame(int who) {
    CharacterRecord& c = g.play.characters[who];
    if (c.state == kCharTeleport) teleportStep(who, c.stateFramesLeft);
    else if (c.state == kCharBeamTeleport) beamStep(who, c.stateFramesLeft);
}

void appearWhenFree(int who) {
    CharacterRecord& c = g.play.characters[who];
    int x = c.appearBX, y = c.appearBY;
    // Cell B is tried before cell A; if both are taken the character keeps waiting and this is
    // tried again on a later call.
    if (!cellEmpty(x, y)) {
        x = c.appearAX;
        y = c.appearAY;
        if (!cellEmpty(x, y)) return;
    }
    c.present = 1;
    c.waitingToAppear = 0;
    c.state = kCharAppearing;
    c.stateFramesLeft = kAppearingFrames;
    c.pictureAlpha = 255;
    c.ladderMotionInUse = 0;
    clearMotion(c);
    placeAt(c, x, y);
    restartCharacterPicture(c);
}

void pickUpsAndHazards(int who) {
    PlayState& p = g.play;
    CharacterRecord& c = p.characters[who];
    const int x = c.targetX, y = c.targetY;
    // Pick-ups are found in the back grid at the feet cell, one below targetY. A help scroll is
    // taken even while falling, an item is not, and one call takes at most one of them.
    const int feet = backIndex(x, y + 1);
    if (feet && !c.dead && g.level.objects[feet].kind == kKindHelpScroll) {
        removeObject(feet);
        HelpOverlay& h = p.help;
        h.helpFound = 1;
        h.open = 1;
        h.helpAlpha = 0;
        h.helpAlphaStep = 6;
        h.page = 0;
        h.counter = 0;
        h.helpAutoClose = kHelpAutoClose;
        playSound(kSoundHelpOpens);
    } else if (feet && !c.dead && c.state != kCharFalling && g.level.objects[feet].kind == kKindItem) {
        removeObject(feet);
        ++p.itemsCollected;
        if (p.itemsCollected == p.itemCount) p.allItems = 1;
        startSparkle(x, y + 1);
        playSound(kSoundItemCollected);
    }
    const int head = backIndex(x, y);
    if (head && g.level.objects[head].kind == kKindHazard && c.state != kCharFalling &&
        c.state != kCharKilledByFall && !c.dead) {
        killCharacter(c, kCharKilledByHazard);
        playSound(kSoundCaughtByHazard);
    }
}

void countCharactersInExit() {
    PlayState& p = g.play;
    p.charactersInExit = 0;
    for (CharacterRecord& c : p.characters)
        if (inExit(c)) ++p.charactersInExit;
    // The level ends only when at least one character is present and every present character is in
    // the exit during play.
    if (p.charactersPresent == 0 || p.charactersInExit != p.charactersPresent || p.playPhase != kPhasePlaying) return;
    endLevelWhenSolved();
    // endLevelWhenSolved may leave the phase unchanged, in which case no victory motion starts.
    if (p.playPhase != kPhaseSolved) return;
    for (CharacterRecord& c : p.characters)
        if (c.present) startVictoryMotion(c);
}
