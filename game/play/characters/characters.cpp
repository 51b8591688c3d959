// The character update of one frame: selection, then each character's turn
// (support test, landing, the move rules, settling, falling), the motion of
// every present character, pick-ups and hazards, falling out of the field,
// and the exit count. The set-up at level start is here too. The move rules
// and predicates are character_moves.cpp, the per-frame motion
// character_motion.cpp, teleports, pick-ups and the exit
// character_events.cpp, the pictures character_pictures.cpp.
#include <cstring>

#include "common/random.h"
#include "game/play/characters/character_rules.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

// Row c holds the main-row key and the numpad key of character c. readSelectionKeys turns a press
// into request c + 1, which leaves 0 free to mean no request.
constexpr int kNumberKeys[kCharacterCount][2] = {
    {plat::kKey1, plat::kKeyNumpad1}, {plat::kKey2, plat::kKeyNumpad2}, {plat::kKey3, plat::kKeyNumpad3}};
// These are the base playback rates of the landing samples. land adds nextRandom() / 8 to them so
// each landing sounds a little different, and it uses the lower rate for the hard landing after a
// three-cell fall.
constexpr int kLandingRate = 23050, kHardLandingRate = 22050;
// These are the fall heights, in cells, at which characterTurn plays the scream and the long-fall
// sound. It tests for equality, so each sound plays at most once per fall.
constexpr int kScreamHeight = 4, kLongFallHeight = 10;
// land kills a character whose fall reached this many cells: 1 or 2 cells land softly, 3 land
// hard, and 4 or more kill.
constexpr int kDeadlyFallHeight = 4;
constexpr uint32_t kSelectionBlinks = 3;
constexpr int32_t kBlinkStart = -200;

bool isPushing(const CharacterRecord& c) { return c.state == kCharPushRight || c.state == kCharPushLeft; }

// Tab and numpad + ask for the next character once per press; 1-3 for that one.
void readSelectionKeys() {
    PlayState& p = g.play;
    // The latch turns a held Tab into a single kSelectNext. It is set on the first frame the key
    // is down and cleared only on a frame when neither key is down.
    const bool next = plat::isKeyDown(plat::kKeyTab) || plat::isKeyDown(plat::kKeyNumpadPlus);
    if (!next) {
        p.selectLatch = 0;
    } else if (!p.selectLatch) {
        p.selectLatch = 1;
        p.selectionRequest = kSelectNext;
    }
    // Number keys are read after Tab and on every frame they are held, so they override a Tab
    // request from the same frame. When several are held, the highest index wins.
    for (int c = 0; c < kCharacterCount; ++c)
        if (plat::isKeyDown(kNumberKeys[c][0]) || plat::isKeyDown(kNumberKeys[c][1]))
            p.selectionRequest = static_cast<uint32_t>(c + 1);
}

// Tab within a pair: the partner of the character being left.
uint32_t pairedNext(uint32_t old) {
    // Pairing 1 swaps 0 and 1, pairing 2 swaps 0 and 2, and any other value swaps 1 and 2. A
    // character outside the pair goes to the pair's first member; for example, pairing 1 from
    // character 2 gives 0.
    switch (g.play.characterPairing) {
    case 1: return old == 0 ? 1 : 0;
    case 2: return old == 0 ? 2 : 0;
    default: return old == 1 ? 2 : 1;
    }
}

// This walks forward cyclically to the next present character. The loop also comes back to from
// itself, so with no other character present it returns from; for example, from 2 with only 0
// present it gives 0.
uint32_t nextPresent(uint32_t from) {
    uint32_t c = from;
    for (int tries = 0; tries < 4; ++tries) {
        c = (c + 1) % kCharacterCount;
        if (g.play.characters[c].present) return c;
    }
    return from;
}

void runSelection() {
    PlayState& p = g.play;
    readSelectionKeys();
    // Only selectCharacter clears a request, so a pending request waits until a character is
    // current and that character has finished its move.
    if (p.currentCharacter >= kCharacterCount) return;
    if (p.characters[p.currentCharacter].stateFramesLeft != 0) return;
    if (p.selectionRequest != 0) selectCharacter();
    bool pushing = false;
    // The movement loop sound stops once no present character is in a pushing state.
    for (const CharacterRecord& c : p.characters) pushing = pushing || (c.present && isPushing(c));
    if (!pushing && g.audio.loops[kLoopMovement].channel != 0) stopMovementSound();
}

// The facing a move ends in; 0 for states that do not settle.
uint32_t settledState(uint32_t state) {
    // The three-cell drops end facing away from their direction.
    switch (state) {
    case kCharWalkRight: case kCharStepUpRight: case kCharClimbUpRight: case kCharStepDownRight:
    case kCharStepDown2Right: case kCharPushRight: case kCharPushBlockedRight: case kCharStepDown3Left:
        return kCharFacingRight;
    case kCharWalkLeft: case kCharStepUpLeft: case kCharClimbUpLeft: case kCharStepDownLeft:
    case kCharStepDown2Left: case kCharPushLeft: case kCharPushBlockedLeft: case kCharStepDown3Right:
        return kCharFacingLeft;
    // Falling, landing, ladder and appearing states get 0 here, and settle handles each of them on
    // its own.
    default: return 0;
    }
}

// A character whose move has just ended stands for one frame.
void settle(CharacterRecord& c) {
    // updateCharacters skips any character whose stateFramesLeft is not 0, so the settled facing
    // holds until that single frame has run out.
    if (const uint32_t facing = settledState(c.state)) {
        c.state = facing;
        c.stateFramesLeft = 1;
        c.idleCounter = kIdleAfterMove;
    } else if (c.state == kCharLanding) {
        c.state = kCharStanding;
        c.stateFramesLeft = 1;
        c.idleCounter = 0;
        c.idleAnimationCounter = randomIdleAnimation();
    } else if (c.state == kCharLadderUp || c.state == kCharLadderDown) {
        c.state = kCharHoldingLadder;
        c.stateFramesLeft = 1;
        c.idleCounter = kIdleAfterMove;
        c.ladderMotionInUse = 0;
        c.pixelX = c.targetX * kCellSize;
        c.pixelY = c.targetY * kCellSize;
        c.ladderX = static_cast<float>(c.pixelX);
        c.ladderY = static_cast<float>(c.pixelY);
    } else if (c.state == kCharAppearing) {
        // Back from a teleport: the character stands where it appeared.
        c.state = kCharStanding;
        c.idleAnimationCounter = randomIdleAnimation();
    } else {
        // Any other state is left unchanged, its cells included.
        return;
    }
    // The source and blocking cells collapse onto the target, so a settled character holds exactly
    // one cell.
    c.sourceX = c.blockingX = c.targetX;
    c.sourceY = c.blockingY = c.targetY;
}

void land(CharacterRecord& c) {
    PlayState& p = g.play;
    // Example: a fallHeight of 3 picks the hard-landing sample at 22050 plus jitter, and 1 or 2
    // picks the normal one at 23050; p.echo selects the echo variants. A struck character dies
    // whatever the height.
    if (c.fallHeight < kDeadlyFallHeight && !c.struck) {
        const bool hard = c.fallHeight == 3;
        const int sample = hard ? (p.echo ? kSoundHardLandingEcho : kSoundHardLanding)
                                : (p.echo ? kSoundLandingEcho : kSoundLanding);
        const int rate = (hard ? kHardLandingRate : kLandingRate) + nextRandom() / 8;
        if (g.audio.audioOn) playSample(g.audio.samples[sample], rate, soundLevel());
        c.state = kCharLanding;
        c.stateFramesLeft = kLandingFrames;
        c.alignedAfterFall = 1;
        restartCharacterPicture(c);
    } else {
        killCharacter(c, kCharKilledByFall);
    }
    // Both outcomes end the fall: the height is reset and any remaining fall motion is dropped.
    c.fallHeight = 0;
    clearMotion(c);
}

// One character's turn: it stands, lands, moves, settles or falls.
void characterTurn(int who) {
    PlayState& p = g.play;
    CharacterRecord& c = p.characters[who];
    // The rope flag starts clear for this character, and updateCharacters clears it again after
    // the turn.
    p.ropeBlocked = 0;
    if (c.idleCounter > 0) --c.idleCounter;
    // needsToFall is asked about the cell two rows below the target cell, which lies under the
    // two-cell-tall character.
    if (!needsToFall(c.targetX, c.targetY + 2, c.state, who)) {
        if (c.state == kCharFalling) {
            land(c);
            return;
        }
        // A supported dead character neither moves nor settles.
        if (c.dead) return;
        // Only the selected character tries moves, and only in the playing phase. When a move
        // starts, settling is skipped for this frame.
        if (p.playPhase == kPhasePlaying && c.selected && tryMoves(who)) return;
        settle(c);
        return;
    }
    if (c.state == kCharFalling) {
        // Each cell of a continuing fall raises the height by one and chains the next one-cell
        // fall; for example, the scream plays on the fourth cell.
        ++c.fallHeight;
        if (c.fallHeight == kScreamHeight) playSound(kSoundScream);
        if (c.fallHeight == kLongFallHeight) playSound(kSoundLongFall);
        startFall(c, c.fallHeight);
    } else if (!c.dead) {
        restartCharacterPicture(c);
        startFall(c, 1);
    }
}

}  // namespace

// The modulus 5001 keeps the upper end, 15000, inside the range.
int32_t randomIdleAnimation() { return 10000 + nextRandom() % 5001; }

// Source, blocking and target all become the cell one row below the old target, and the column is
// snapped to that cell. pixelY is left to the motion: 6 frames of 5 px, 30 px in all.
void startFall(CharacterRecord& c, int32_t fallHeight) {
    c.state = kCharFalling;
    c.fallHeight = fallHeight;
    c.sourceX = c.blockingX = c.targetX;
    c.sourceY = c.blockingY = c.targetY + 1;
    c.targetY += 1;
    c.stateFramesLeft = kFallFrames;
    c.ladderMotionInUse = 0;
    c.pixelX = c.sourceX * kCellSize;
    setStraightMotion(c, kFallFrames, 0, kFallSpeed);
}

// Leaving stateFramesLeft at 0 keeps the dead character in the per-frame turn, where characterTurn
// lets it neither move nor start a fall. levelFailed also stops selectCharacter.
void killCharacter(CharacterRecord& c, uint32_t state) {
    c.state = state;
    c.stateFramesLeft = 0;
    c.dead = 1;
    clearMotion(c);
    restartCharacterPicture(c);
    g.play.levelFailed = 1;
}

// Unlike selectCharacter, this ignores the phase, level failure and pairing, and starts no wake-up
// or blink. It does nothing when no other character is present.
void selectNextCharacter(uint32_t from) {
    PlayState& p = g.play;
    const uint32_t next = nextPresent(from);
    if (next == from || !p.characters[next].present) return;
    p.characters[from].selected = 0;
    p.characters[next].selected = 1;
    p.currentCharacter = next;
}

void setUpCharacters() {
    for (int c = 0; c < kCharacterCount; ++c) {
        CharacterRecord& r = g.play.characters[c];
        // Zeroing the whole record leaves every field not set below, such as selected, dead and
        // fallHeight, at 0.
        std::memset(&r, 0, sizeof r);
        const CharacterStart& s = g.level.characters[c];
        r.present = s.present;
        r.state = kCharStanding;
        r.stateFramesLeft = 0;
        r.pixelX = s.x;
        r.pixelY = s.y;
        r.ladderX = static_cast<float>(s.x);
        r.ladderY = static_cast<float>(s.y);
        // An absent character gets cell (0, 0), and a present one gets the cell that contains its
        // start pixel.
        const int cx = s.present ? s.x / kCellSize : 0;
        const int cy = s.present ? s.y / kCellSize : 0;
        r.targetX = r.sourceX = r.blockingX = cx;
        r.targetY = r.sourceY = r.blockingY = cy;
        r.idleAnimationCounter = randomIdleAnimation();
        constexpr atlas::Rect standing = atlas::kCharacterStanding;
        r.picture.sheetX = standing.x;
        r.picture.sheetY = standing.y;
        r.picture.srcLeft = standing.x;
        r.picture.srcTop = standing.y;
        r.picture.srcRight = standing.right();
        r.picture.srcBottom = standing.bottom();
        r.picture.width = kCellSize;
        r.picture.height = 2 * kCellSize;
        r.pictureAlpha = 255;
    }
}

bool selectCharacter() {
    PlayState& p = g.play;
    const uint32_t request = p.selectionRequest;
    p.selectionRequest = 0;
    // The request is consumed even when it is refused here.
    if (request == 0 || p.currentCharacter >= kCharacterCount) return false;
    if (p.playPhase != kPhasePlaying || p.levelFailed) return false;
    const uint32_t old = p.currentCharacter;
    uint32_t chosen = old;
    if (request == kSelectNext) {
        // When a pairing is set and character 0 is present, Tab goes to the partner; otherwise it
        // goes to the next present character.
        chosen = p.characters[0].present && p.characterPairing != 0 ? pairedNext(old) : nextPresent(old);
    } else if (request >= 1 && request <= kCharacterCount) {
        // A number key for an absent character keeps the old selection.
        if (p.characters[request - 1].present) chosen = request - 1;
    }
    p.characters[old].selected = 0;
    p.characters[chosen].selected = 1;
    p.currentCharacter = chosen;
    // Reselecting the same character still rewrites the selection flags above, but it reports no
    // change.
    if (chosen == old) return false;
    CharacterRecord& c = p.characters[chosen];
    // An asleep character starts its wake-up, while an awake one gets the selection blink
    // counters.
    if (c.asleep) {
        startWakeUp(c);
    } else {
        p.selectionBlinksLeft = kSelectionBlinks;
        p.selectionBlink = kBlinkStart;
    }
    if (isPushing(p.characters[old])) stopMovementSound();
    return true;
}

void updateCharacters() {
    PlayState& p = g.play;
    runSelection();
    for (int who = 0; who < kCharacterCount; ++who) {
        CharacterRecord& c = p.characters[who];
        // An absent character only checks whether it can reappear.
        if (!c.present) {
            if (c.waitingToAppear) appearWhenFree(who);
            continue;
        }
        // Characters in the middle of a move, being carried, or fallen out of the field take no
        // turn this frame.
        if (c.stateFramesLeft != 0 || c.carriedBy != 0 || c.fallHeight == kFellOutOfField) continue;
        characterTurn(who);
        // The rope a character found taken counts for its own turn only.
        p.ropeBlocked = 0;
    }
    // Motion runs for every slot only after all turns, so every turn in a frame sees positions
    // from before that frame's motion.
    for (int who = 0; who < kCharacterCount; ++who) motionFrame(who);
    for (int who = 0; who < kCharacterCount; ++who) {
        // Pick-ups and hazards are checked only for present characters with no move running, while
        // falling out and the picture update run for every slot.
        if (p.characters[who].present && p.characters[who].stateFramesLeft == 0) pickUpsAndHazards(who);
        fallOutOfField(who);
        updateCharacterPicture(who);
    }
    countCharactersInExit();
}
