// The switching sources and the firing of links: levers (kind 24), pressure
// plates (25), timers (52), sound triggers (53) and the lever sequence of
// kind 712. Logic gates (51) are logic_gates.cpp. A source that fires walks
// its link list once; every target reacts in its own pass (or, for logic
// gates and kind 712, at once).
#include "common/random.h"
#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

constexpr int kLeverCoolDown = 20;
constexpr int kPullPoseFrames = 10;
// A timed lever or plate whose author left the duration at 0 holds for 5 s.
constexpr int kDefaultSwitchDuration = 300;
// A timer (kind 52) whose author left the period at 0 fires every 2 s.
constexpr int kDefaultTimerPeriod = 120;
constexpr float kLeverBackFalloff = 1.0f;
constexpr float kPlateFalloff = 1.0f;
// Links that fire other sources (kind 712 firing its own links) may chain;
// a loop of such links stops at this depth.
constexpr int kMaxFireDepth = 8;

constexpr int kPlateFree = 1;
constexpr int kPlatePressed = 2;
enum PlateOrientation : int { kPlateFloor = 3, kPlateLeftWall = 4, kPlateRightWall = 5, kPlateCeiling = 6 };

// Switch types shared by levers (their variant) and plates (offset 12).
enum SwitchType : int { kSwitchPlain = 0, kSwitchOneUse = 1, kSwitchTwoUses = 2, kSwitchTimed = 3 };

ObjectRecord& object(int i) { return g.level.objects[i]; }
bool validIndex(int i) { return i > 0 && i < kObjectCount; }

int durationOf(ObjectRecord& o) { return switchDuration(o) > 0 ? switchDuration(o) : kDefaultSwitchDuration; }
int timerPeriod(ObjectRecord& o) { return switchDuration(o) > 0 ? switchDuration(o) : kDefaultTimerPeriod; }

// Levers and plates of type 1 and 2 start with one or two uses.
void prepareSwitch(ObjectRecord& o, int type) {
    if (preparedByte(o)) return;
    preparedByte(o) = 1;
    switchUsesLeft(o) = (type == kSwitchOneUse || type == kSwitchTwoUses) ? type : 0;
    switchTimer(o) = 0;
    leverCoolDown(o) = 0;
}

int leverType(const ObjectRecord& o) { return o.variant >= 0 && o.variant <= 3 ? o.variant : kSwitchPlain; }

void setLeverPicture(ObjectRecord& o) {
    const atlas::Rect r = atlas::leverPicture(leverType(o), objectState(o) == 1);
    o.srcLeft = r.x;
    o.srcTop = r.y;
    o.srcRight = r.right();
    o.srcBottom = r.bottom();
}

void flipLever(ObjectRecord& o) {
    objectState(o) = objectState(o) == 1 ? -1 : 1;
    setLeverPicture(o);
}

bool actionKeyDown() {
    return plat::isKeyDown(plat::kKeySpace) || (plat::isKeyDown(plat::kKeyEnter) && !g.play.playMenu.open);
}

// The current character stands with its lower half at the lever, at rest.
bool canPull(const ObjectRecord& o) {
    const PlayState& p = g.play;
    if (p.currentCharacter >= kCharacterCount) return false;
    const CharacterRecord& c = p.characters[p.currentCharacter];
    return c.present && !c.dead && c.pixelX == o.x && c.pixelY + kCellSize == o.y && c.stateFramesLeft == 0 &&
           c.state != kCharFalling;
}

void pullLever(int index) {
    ObjectRecord& o = object(index);
    PlayState& p = g.play;
    playSound(kSoundLeverPulled);
    flipLever(o);
    CharacterRecord& c = p.characters[p.currentCharacter];
    c.state = kCharStanding;
    c.stateFramesLeft = kPullPoseFrames;
    c.idleAnimationCounter = 10000 + nextRandom() % 5001;
    const atlas::Rect pose = atlas::characterFrame(atlas::kRowLever, 0);
    c.picture.srcLeft = pose.x;
    c.picture.srcTop = pose.y;
    c.picture.srcRight = pose.right();
    c.picture.srcBottom = pose.bottom();
    ++p.steps;
    if (switchUsesLeft(o) > 0) --switchUsesLeft(o);
    if (leverType(o) == kSwitchTimed) switchTimer(o) = durationOf(o);
    leverCoolDown(o) = kLeverCoolDown;
    fireLinks(index);
}

void updateLever(int index) {
    ObjectRecord& o = object(index);
    const int type = leverType(o);
    prepareSwitch(o, type);
    if (objectState(o) != 1 && objectState(o) != -1) objectState(o) = -1;
    if (leverCoolDown(o) == 0 && actionKeyDown() && canPull(o)) {
        const bool usedUp = (type == kSwitchOneUse || type == kSwitchTwoUses) && switchUsesLeft(o) == 0;
        const bool running = type == kSwitchTimed && switchTimer(o) > 0;
        if (!usedUp && !running) pullLever(index);
    }
    if (leverCoolDown(o) > 0) --leverCoolDown(o);
    if (type == kSwitchTimed && switchTimer(o) > 0) {
        --switchTimer(o);
        if (switchTimer(o) == 1) {
            flipLever(o);
            leverCoolDown(o) = kLeverCoolDown;
            playSoundAtCell(g.play.echo ? kSoundClickEcho : kSoundClick, o.cellX, o.cellY, kLeverBackFalloff);
            fireLinks(index);
        }
    }
}

// ---- Pressure plates ----

bool isWallCell(int x, int y) {
    if (!insideGrid(x, y)) return false;
    const uint8_t k = g.level.cellKind[cellIndex(x, y)];
    return k == kCellWall || k == kCellTile2 || k == kCellTile3 || k == kCellTile7;
}

bool characterOnFloorPlate(const ObjectRecord& plate) {
    for (const CharacterRecord& c : g.play.characters) {
        if (!c.present) continue;
        const int dx = c.pixelX - plate.x;
        if (dx <= -kCellSize || dx >= kCellSize) continue;
        if (c.pixelY != plate.y - kCellSize) continue;
        if (c.targetX == plate.cellX || c.sourceX == plate.cellX) return true;
    }
    return false;
}

// The pressing rules of the four orientations (px, py: the plate's pixels).
bool platePressed(const ObjectRecord& plate) {
    if (isWallCell(plate.cellX, plate.cellY)) return true;
    const int px = plate.x, py = plate.y;
    int front = 0;
    if (insideGrid(plate.cellX, plate.cellY)) front = static_cast<int>(g.play.frontGrid[cellIndex(plate.cellX, plate.cellY)]);
    const ObjectRecord* o = validIndex(front) ? &g.level.objects[front] : nullptr;
    const bool platform = o && o->kind == 26;
    const bool vertical = platform && (o->variant == 3 || o->variant == 4);
    const bool horizontal = platform && (o->variant == 1 || o->variant == 2);
    const bool stone = o && o->kind == 1;
    const bool cabin = o && o->kind == 27;
    switch (plate.variant) {
    case kPlateFloor:
        if (platform) return !(vertical && o->y + o->height < py + 25);
        if (stone && o->variant != 4 && o->y > py - 35) return true;
        if (cabin && o->y > py - 95) return true;
        return characterOnFloorPlate(plate);
    case kPlateLeftWall:
        if (platform) return !(horizontal && o->x + o->width < px + 25);
        return (stone && o->x > px - 35) || cabin;
    case kPlateRightWall:
        if (platform) return !(horizontal && o->x > px + 4);
        return (stone && o->x < px + 5) || cabin;
    case kPlateCeiling:
        if (platform) return !(vertical && o->y > py + 4);
        return (stone || cabin) && o->y < py + 5;
    default:
        return false;
    }
}

int plateTypeOf(ObjectRecord& o) { return plateType(o) >= 0 && plateType(o) <= 3 ? plateType(o) : kSwitchPlain; }

void setPlatePicture(ObjectRecord& o) {
    if (o.variant < kPlateFloor || o.variant > kPlateCeiling) return;
    const int value = (objectState(o) == kPlatePressed ? 2 : 0) + (plateTypeOf(o) & 1);
    const atlas::Rect r = atlas::platePicture(o.variant, value);
    o.srcLeft = r.x;
    o.srcTop = r.y;
    o.srcRight = r.right();
    o.srcBottom = r.bottom();
}

void pressPlate(int index) {
    ObjectRecord& o = object(index);
    const int type = plateTypeOf(o);
    objectState(o) = kPlatePressed;
    playSoundAtCell(kSoundPlatePressed, o.cellX, o.cellY, kPlateFalloff);
    if (type == kSwitchOneUse || type == kSwitchTwoUses) {
        if (switchUsesLeft(o) == 0) return;
        --switchUsesLeft(o);
        fireLinks(index);
        return;
    }
    if (type == kSwitchTimed) {
        // Pressed again before the timer ran out: the plate never counted as released.
        const bool stillHeld = switchTimer(o) > 0;
        switchTimer(o) = durationOf(o);
        if (stillHeld) return;
    }
    fireLinks(index);
}

void releasePlate(int index) {
    ObjectRecord& o = object(index);
    const int type = plateTypeOf(o);
    objectState(o) = kPlateFree;
    playSoundAtCell(kSoundPlateReleased, o.cellX, o.cellY, kPlateFalloff);
    // The last pressing of a counted plate stays: it no longer fires.
    if ((type == kSwitchOneUse || type == kSwitchTwoUses) && switchUsesLeft(o) == 0) return;
    // A timed plate fires its release when its timer runs out.
    if (type == kSwitchTimed) return;
    fireLinks(index);
}

void updatePlate(int index) {
    ObjectRecord& o = object(index);
    prepareSwitch(o, plateTypeOf(o));
    if (objectState(o) != kPlatePressed) objectState(o) = kPlateFree;
    const bool pressed = platePressed(o);
    if (pressed && objectState(o) != kPlatePressed) pressPlate(index);
    else if (!pressed && objectState(o) == kPlatePressed) releasePlate(index);
    if (plateTypeOf(o) == kSwitchTimed && objectState(o) == kPlateFree && switchTimer(o) > 0) {
        --switchTimer(o);
        if (switchTimer(o) == 0) fireLinks(index);
    }
    setPlatePicture(o);
}

// ---- Kind 712 ----

int listLength(const ObjectRecord& o) {
    int n = 0;
    while (n < 5 && o.anim[n] != 0) ++n;
    return n;
}

// How deep fireLinks is nested at the moment (0 between firings).
int gFireDepth = 0;

// The sequence advances when the next lever of its list fires it; any other
// source starts it again (counting itself when it is the first of the list).
void storeInSequence(int index, int source, int depth) {
    ObjectRecord& o = object(index);
    lastSource(o) = source;
    const int n = listLength(o);
    if (n == 0) return;
    int& progress = sequenceProgress(o);
    if (progress < 0 || progress >= n) progress = 0;
    if (o.anim[progress] == source) ++progress;
    else progress = o.anim[0] == source ? 1 : 0;
    if (progress == n) {
        progress = 0;
        if (depth < kMaxFireDepth) fireLinks(index);
    }
}

}  // namespace

void fireLinks(int source) {
    if (!validIndex(source)) return;
    ObjectRecord& s = object(source);
    // Kind 34 keeps its code in the link bytes: it has no links to fire.
    if (s.kind == 0 || s.kind == 34) return;
    if (gFireDepth >= kMaxFireDepth) return;
    ++gFireDepth;
    for (int i = 0; i < kLinkSlots; ++i) {
        const int t = s.links[i];
        if (!validIndex(t)) continue;
        ObjectRecord& target = object(t);
        const int32_t kind = target.kind;
        if (kind == 0) continue;
        if (s.reverse && (kind == 46 || kind == 47 || kind == 34)) {
            secondTriggerByte(target) ^= 1;
        } else if (kind == 51) {
            storeInLogicGate(t, source);
        } else if (kind == 712) {
            storeInSequence(t, source, gFireDepth);
        } else {
            triggerByte(target) ^= 1;
            // Kind 49 has no pass: it switches the animation of kind-220 decorations at once.
            if (kind == 49) switchKind49(t);
        }
    }
    --gFireDepth;
}

void switchKind49(int index) {
    if (!validIndex(index)) return;
    ObjectRecord& o = object(index);
    triggerByte(o) = 0;
    firstFlagByte(o) ^= 1;
    switchedByte(o) = firstFlagByte(o);
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind == 220) objectState(g.level.objects[i]) = firstFlagByte(o) ? 6 : 2;
}

void leverPass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i)
        if (object(i).kind == 24) updateLever(i);
}

void platePass() {
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i)
        if (object(i).kind == 25) updatePlate(i);
}

// Sound triggers play the sample named by their variant when fired.
void soundTriggerPass() {
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = object(i);
        if (o.kind != 53 || !triggerByte(o)) continue;
        triggerByte(o) = 0;
        if (o.variant >= 0 && o.variant < kLoadedSampleCount) playSound(o.variant);
    }
}

// A timer fires its links once every period, from the level start on.
void timerPass() {
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = object(i);
        if (o.kind != 52) continue;
        if (!preparedByte(o)) {
            preparedByte(o) = 1;
            switchTimer(o) = timerPeriod(o);
        }
        if (--switchTimer(o) > 0) continue;
        switchTimer(o) = timerPeriod(o);
        fireLinks(i);
    }
}
