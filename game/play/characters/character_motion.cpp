// The per-frame motion of the characters: the motion list applied to the
// picture position, the cells a move releases on its way, the ground lost
// under a move that is under way (the character snaps to its target and
// falls, a walk keeps its sideways speed for the first frames of the fall),
// the victory walk and the fall out of the field. Which move starts is
// character_moves.cpp; the fixed paths are motion_tables.cpp.
#include <cmath>
#include <cstring>

#include "game/play/characters/character_rules.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr int kFallOutHeight = 10;
constexpr int kVictoryShift = 12;       // px the victory walk moves sideways
constexpr int kVictoryFirstEntry = 5;
constexpr int kVictoryEntryPitch = 8;

// The right-hand code of a move (left-hand moves differ by 8).
uint32_t rightHand(uint32_t state) {
    return state >= kCharWalkLeft && state <= kCharPushBlockedLeft ? state - kMirrorOffset : state;
}
int directionOf(uint32_t state) { return state >= kCharWalkLeft && state <= kCharPushBlockedLeft ? -1 : 1; }

// Frames left at which a move hands its source (and blocking) cell over to
// the target, and at which the source row of an upward move rises by one.
struct ReleaseFrames {
    uint32_t state;   // right-hand
    int follow;
    int rise;         // 0 = none
};
constexpr ReleaseFrames kReleaseFrames[] = {
    {kCharWalkRight, 15, 0},      {kCharPushRight, 15, 0},       {kCharStepUpRight, 35, 45},
    {kCharClimbUpRight, 30, 70},  {kCharStepDownRight, 17, 0},   {kCharStepDown2Right, 27, 0},
    {kCharStepDown3Right, 30, 0},
};

void releaseCells(CharacterRecord& c, int framesLeft) {
    const uint32_t right = rightHand(c.state);
    for (const ReleaseFrames& r : kReleaseFrames) {
        if (r.state != right) continue;
        if (framesLeft == r.rise) {
            --c.sourceY;
            // With Orbit moves a step up holds its target from the start.
            if (!(right == kCharStepUpRight && g.project.orbitMovesAllowed)) c.blockingY = c.sourceY;
        }
        if (framesLeft == r.follow) {
            c.sourceX = c.blockingX = c.targetX;
            c.sourceY = c.blockingY = c.targetY;
        }
    }
}

// Below which number of frames left a move notices the ground it lost.
bool watchesGround(uint32_t state, int f) {
    switch (rightHand(state)) {
    case kCharWalkRight: return f < 15;
    case kCharStepUpRight: return true;
    case kCharClimbUpRight: return f < 65;
    case kCharStepDownRight: return f < 13;
    case kCharStepDown2Right:
    case kCharStepDown3Right: return f < 21;
    case kCharLanding: return f < 44;
    default: return false;
    }
}

// A step up that has hardly begun, or a climb whose middle cell went away,
// goes back down beside the wall and stands (it may fall next turn).
void standAt(CharacterRecord& c, int x, int y) {
    c.state = directionOf(c.state) > 0 ? kCharFacingRight : kCharFacingLeft;
    c.stateFramesLeft = 0;
    c.targetX = c.sourceX = c.blockingX = x;
    c.targetY = c.sourceY = c.blockingY = y;
    c.pixelX = x * kCellSize;
    c.pixelY = y * kCellSize;
    c.ladderMotionInUse = 0;
    clearMotion(c);
    restartCharacterPicture(c);
}

// The fall height a step down starts with when it loses the ground early.
int32_t lostGroundFallHeight(uint32_t right, int f) {
    if (right == kCharStepDownRight && f > 11) return 2;
    if (right == kCharStepDown2Right && f > 19) return 3;
    if (right == kCharStepDown3Right && f > 19) return 4;
    return 1;
}

// True when the move lost its ground this frame (the character now falls
// or stands); the frame's motion is then already done.
bool loseGround(int who) {
    CharacterRecord& c = g.play.characters[who];
    const int f = c.stateFramesLeft;
    if (!watchesGround(c.state, f)) return false;
    if (!needsToFall(c.targetX, c.targetY + 2, c.state, who)) return false;
    const uint32_t right = rightHand(c.state);
    const int dir = directionOf(c.state);
    if (right == kCharStepUpRight && f > 34) {
        standAt(c, c.targetX - dir, c.targetY + 1);
        return true;
    }
    if (right == kCharClimbUpRight && f > 41) {
        standAt(c, c.targetX - dir, c.targetY + 1);
        return true;
    }
    const int32_t height = lostGroundFallHeight(right, f);
    const int tx = c.targetX;
    c.pixelY = c.targetY * kCellSize;
    restartCharacterPicture(c);
    startFall(c, height);
    // The snap took the first frame of the fall.
    c.stateFramesLeft = kFallFrames - 1;
    c.pixelY += kFallSpeed;
    int sideways = 0;
    if (right == kCharWalkRight) {
        // The walk goes on sideways and reaches its column with the sixth frame.
        sideways = f / 6;
        c.pixelX = tx * kCellSize - dir * 5 * sideways;
    }
    setStraightMotion(c, kFallFrames - 1, dir * sideways, kFallSpeed);
    return true;
}

void applyMotion(CharacterRecord& c) {
    const int i = c.motionIndex >= 0 && c.motionIndex < kMotionEntries ? c.motionIndex : 0;
    if (c.ladderMotionInUse) {
        LadderMotionStep& s = c.ladderMotionList[i];
        c.ladderX += s.dx;
        c.ladderY += s.dy;
        c.pixelX = static_cast<int32_t>(std::lround(c.ladderX));
        c.pixelY = static_cast<int32_t>(std::lround(c.ladderY));
        s = LadderMotionStep{0.0f, 0.0f};
    } else {
        MotionStep& s = c.motionList[i];
        c.pixelX += s.dx;
        c.pixelY += s.dy;
        // A used entry is spent, so a list that wraps round replays nothing.
        s = MotionStep{0, 0};
    }
    c.motionIndex = (i + 1) % kMotionEntries;
}

}  // namespace

void clearMotion(CharacterRecord& c) {
    std::memset(c.motionList, 0, sizeof c.motionList);
    c.motionIndex = 0;
}

void setMotion(CharacterRecord& c, const MotionStep* steps, int n, int dir) {
    clearMotion(c);
    for (int i = 0; i < n && i < kMotionEntries; ++i) c.motionList[i] = MotionStep{steps[i].dx * dir, steps[i].dy};
}

void setStraightMotion(CharacterRecord& c, int n, int dx, int dy) {
    clearMotion(c);
    for (int i = 0; i < n && i < kMotionEntries; ++i) c.motionList[i] = MotionStep{dx, dy};
}

void startVictoryMotion(CharacterRecord& c) {
    clearMotion(c);
    c.ladderMotionInUse = 0;
    const int side = c.exitSide == 1 ? 1 : -1;
    for (int k = 0; k < kVictoryShift; ++k) c.motionList[kVictoryFirstEntry + kVictoryEntryPitch * k].dx = side;
    restartCharacterPicture(c);
}

void motionFrame(int who) {
    CharacterRecord& c = g.play.characters[who];
    if (!c.present) return;
    const int f = c.stateFramesLeft;
    if (f > 0 && loseGround(who)) return;
    releaseCells(c, f);
    if (c.state == kCharTeleport || c.state == kCharBeamTeleport) {
        teleportFrame(who);
        if (!c.present) return;
    }
    applyMotion(c);
    if (c.stateFramesLeft > 0) --c.stateFramesLeft;
    // A dead character left between two rows sinks onto the lower one.
    if (c.dead && c.pixelY % kCellSize != 0 && c.pixelY < kFieldHeight) ++c.pixelY;
}

void fallOutOfField(int who) {
    PlayState& p = g.play;
    CharacterRecord& c = p.characters[who];
    if (!c.present || c.pixelY < kFieldHeight) return;
    if (c.fallHeight < kFallOutHeight) {
        c.fallHeight = kFellOutOfField;
        if (!c.dead) playSound(kSoundLongFall);
    }
    c.dead = 1;
    c.present = 0;
    p.levelFailed = 1;
}
