// The 4016-byte record of a character in play (a file layout: a save slot
// stores the three records whole) and its state codes. The movement rules
// that fill it are game/play/characters/.
#pragma once
#include <cstddef>
#include <cstdint>

// Character states. Right-hand moves and their left-hand mirrors differ by 8.
enum CharacterState : uint32_t {
    kCharStanding = 1,
    kCharWalkRight = 2,
    kCharStepUpRight = 3,
    kCharClimbUpRight = 4,
    kCharStepDownRight = 5,
    kCharStepDown2Right = 6,
    kCharStepDown3Right = 7,
    kCharPushRight = 8,
    kCharPushBlockedRight = 9,
    kCharWalkLeft = 10,
    kCharStepUpLeft = 11,
    kCharClimbUpLeft = 12,
    kCharStepDownLeft = 13,
    kCharStepDown2Left = 14,
    kCharStepDown3Left = 15,
    kCharPushLeft = 16,
    kCharPushBlockedLeft = 17,
    kCharFalling = 18,
    kCharTeleport = 19,
    kCharBeamTeleport = 20,
    kCharLadderUp = 21,
    kCharLadderDown = 22,
    kCharHoldingLadder = 23,
    kCharFacingRight = 24,
    kCharFacingLeft = 25,
    kCharLanding = 26,
    kCharVictory = 27,
    kCharAppearing = 69,
    kCharCrushed = 101,
    kCharCrushedOnLadder = 103,
    kCharKilledByShot = 104,
    kCharKilledByHazard = 105,
    kCharKilledByBarrier = 106,
    kCharKilledInBeam = 107,
    kCharKilledByFall = 108,
};
// Adding it to a right-hand state from kCharWalkRight to kCharPushBlockedRight gives its left-hand
// mirror: kCharStepUpRight 3 + 8 is kCharStepUpLeft 11.
constexpr int kMirrorOffset = 8;
// The length of both motion lists; 240 entries of 8 bytes make 1920 bytes per list, which is why
// ladderMotionList starts at 40 + 1920 = 1960 and ladderMotionInUse at 3880.
constexpr int kMotionEntries = 240;
constexpr int32_t kFellOutOfField = 1000;   // `fall height` of a character below the field

// Whole-pixel offsets of one step, while the ladder list uses float offsets of the same size.
struct MotionStep {
    int32_t dx, dy;
};
struct LadderMotionStep {
    float dx, dy;
};

// The drawing's picture animation of a character.
struct CharacterPicture {
    int32_t sheetX, sheetY;
    int32_t frame, frameCount, delay, step, running;
    int32_t srcLeft, srcTop, srcRight, srcBottom;
    int32_t width, height;
    int32_t offsetX, offsetY;
    int32_t flag, extra;
};
// Seventeen 4-byte fields and no padding make 68 bytes, the gap between picture at 3888 and
// targetX at 3956.
static_assert(sizeof(CharacterPicture) == 68);

// A save slot stores this record byte for byte, so its size and every offset are fixed; the pad
// fields keep the 4-byte fields at the offsets the asserts below check.
struct CharacterRecord {
    uint32_t state;
    uint8_t present;
    uint8_t selected;
    // Fills bytes 6 and 7 so that stateFramesLeft sits at offset 8.
    uint8_t pad6[2];
    int32_t stateFramesLeft;
    int32_t fallHeight;
    int32_t idleCounter;
    int32_t idleAnimationCounter;
    int32_t pixelX, pixelY;
    float ladderX, ladderY;
    MotionStep motionList[kMotionEntries];
    LadderMotionStep ladderMotionList[kMotionEntries];
    uint8_t ladderMotionInUse;
    // Fills bytes 3881 to 3883 so that motionIndex sits at 3884.
    uint8_t pad3881[3];
    int32_t motionIndex;
    CharacterPicture picture;
    int32_t targetX, targetY;
    int32_t sourceX, sourceY;
    int32_t blockingX, blockingY;
    uint8_t waitingToAppear;
    // Fills bytes 3981 to 3983 so that appearAX sits at 3984.
    uint8_t pad3981[3];
    int32_t appearAX, appearAY;
    int32_t appearBX, appearBY;
    int32_t carriedBy;
    uint8_t dead;
    uint8_t struck;
    uint8_t asleep;
    uint8_t alignedAfterFall;
    int32_t exitSide;
    int32_t pictureAlpha;
};
// After the picture ends at 3956, the fields from targetX through pictureAlpha take 60 more bytes,
// giving 4016.
static_assert(sizeof(CharacterRecord) == 4016);
// Any change to a field's size or order fails to compile here instead of silently shifting the
// saved layout.
static_assert(offsetof(CharacterRecord, present) == 4);
static_assert(offsetof(CharacterRecord, selected) == 5);
static_assert(offsetof(CharacterRecord, stateFramesLeft) == 8);
static_assert(offsetof(CharacterRecord, fallHeight) == 12);
static_assert(offsetof(CharacterRecord, idleCounter) == 16);
static_assert(offsetof(CharacterRecord, idleAnimationCounter) == 20);
static_assert(offsetof(CharacterRecord, pixelX) == 24);
static_assert(offsetof(CharacterRecord, pixelY) == 28);
static_assert(offsetof(CharacterRecord, ladderX) == 32);
static_assert(offsetof(CharacterRecord, ladderY) == 36);
static_assert(offsetof(CharacterRecord, motionList) == 40);
static_assert(offsetof(CharacterRecord, ladderMotionList) == 1960);
static_assert(offsetof(CharacterRecord, ladderMotionInUse) == 3880);
static_assert(offsetof(CharacterRecord, motionIndex) == 3884);
static_assert(offsetof(CharacterRecord, picture) == 3888);
static_assert(offsetof(CharacterRecord, targetX) == 3956);
static_assert(offsetof(CharacterRecord, targetY) == 3960);
static_assert(offsetof(CharacterRecord, sourceX) == 3964);
static_assert(offsetof(CharacterRecord, sourceY) == 3968);
static_assert(offsetof(CharacterRecord, blockingX) == 3972);
static_assert(offsetof(CharacterRecord, blockingY) == 3976);
static_assert(offsetof(CharacterRecord, waitingToAppear) == 3980);
static_assert(offsetof(CharacterRecord, appearAX) == 3984);
static_assert(offsetof(CharacterRecord, appearAY) == 3988);
static_assert(offsetof(CharacterRecord, appearBX) == 3992);
static_assert(offsetof(CharacterRecord, appearBY) == 3996);
static_assert(offsetof(CharacterRecord, carriedBy) == 4000);
static_assert(offsetof(CharacterRecord, dead) == 4004);
static_assert(offsetof(CharacterRecord, struck) == 4005);
static_assert(offsetof(CharacterRecord, asleep) == 4006);
static_assert(offsetof(CharacterRecord, alignedAfterFall) == 4007);
static_assert(offsetof(CharacterRecord, exitSide) == 4008);
static_assert(offsetof(CharacterRecord, pictureAlpha) == 4012);
