// The pictures of the characters: which row of the character's pose sheet
// (animp_r, animp_b, animp_g) each state shows and how fast it runs, the
// idle animation, falling asleep and waking up. The result is the picture
// animation record of the character, whose source rectangle the play
// screen draws. The rows themselves are painted by the asset generator.
#include "game/play/characters/character_rules.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/state/state.h"

namespace {

constexpr int32_t kNoRow = -1;
constexpr int32_t kPictureNone = 0;
constexpr int32_t kPictureWaking = 1;
constexpr int32_t kPictureIdle = 2;

// A pose: a sheet row run at one frame per `delay` frames (looping or
// stopping on its last frame), or one fixed frame of a row, or a fixed
// rectangle of its own (the standing pictures).
struct Pose {
    int32_t row;
    int32_t delay;     // 0: the fixed frame `frame`
    bool loop;
    int32_t frame;
    atlas::Rect rect;  // used when row is kNoRow
};

constexpr Pose rowPose(int row, int delay, bool loop) { return Pose{row, delay, loop, 0, {}}; }
constexpr Pose stillPose(int row, int frame) { return Pose{row, 0, false, frame, {}}; }
constexpr Pose rectPose(atlas::Rect r) { return Pose{kNoRow, 0, false, 0, r}; }

struct StatePose {
    uint32_t state;
    Pose pose;
};
// Moves run their row over the length of the move; walks and pushes make
// one stride per cell.
constexpr StatePose kStatePoses[] = {
    {kCharWalkRight, rowPose(atlas::kRowWalkRight, 1, true)},
    {kCharWalkLeft, rowPose(atlas::kRowWalkLeft, 1, true)},
    {kCharStepUpRight, rowPose(atlas::kRowStepUpRight, 2, false)},
    {kCharStepUpLeft, rowPose(atlas::kRowStepUpLeft, 2, false)},
    {kCharClimbUpRight, rowPose(atlas::kRowClimb, 3, true)},
    {kCharClimbUpLeft, rowPose(atlas::kRowClimb, 3, true)},
    {kCharStepDownRight, rowPose(atlas::kRowWalkRight, 2, true)},
    {kCharStepDownLeft, rowPose(atlas::kRowWalkLeft, 2, true)},
    {kCharStepDown2Right, rowPose(atlas::kRowWalkRight, 2, true)},
    {kCharStepDown2Left, rowPose(atlas::kRowWalkLeft, 2, true)},
    {kCharStepDown3Right, rowPose(atlas::kRowWalkRight, 3, true)},
    {kCharStepDown3Left, rowPose(atlas::kRowWalkLeft, 3, true)},
    {kCharPushRight, rowPose(atlas::kRowPushRight, 1, true)},
    {kCharPushLeft, rowPose(atlas::kRowPushLeft, 1, true)},
    {kCharPushBlockedRight, stillPose(atlas::kRowPushRight, 0)},
    {kCharPushBlockedLeft, stillPose(atlas::kRowPushLeft, 0)},
    {kCharFalling, rowPose(atlas::kRowFall, 2, true)},
    {kCharTeleport, rowPose(atlas::kRowTeleport, 5, false)},
    {kCharBeamTeleport, rowPose(atlas::kRowTeleport, 7, false)},
    {kCharLadderUp, rowPose(atlas::kRowClimb, 1, true)},
    {kCharLadderDown, rowPose(atlas::kRowClimb, 2, true)},
    {kCharHoldingLadder, stillPose(atlas::kRowClimb, 0)},
    {kCharFacingRight, rectPose(atlas::kCharacterStanding)},
    {kCharFacingLeft, rectPose(atlas::kCharacterStandingLeft)},
    {kCharLanding, rowPose(atlas::kRowIdle, 2, false)},
    {kCharVictory, rowPose(atlas::kRowWake, 2, true)},
    {kCharAppearing, rowPose(atlas::kRowTeleport, 2, false)},
};

bool restingState(uint32_t s) { return s == kCharStanding || s == kCharFacingRight || s == kCharFacingLeft; }

Pose poseOf(const CharacterRecord& c) {
    if (c.dead) {
        // A character dead on a rope shows the rope row of the death pictures.
        const int fx = c.targetX, fy = c.targetY + 2;
        const bool rope = insideGrid(fx, fy) && g.level.cellKind[cellIndex(fx, fy)] == kCellRope;
        return rowPose(rope ? atlas::kRowDeathRope : atlas::kRowDeath, 3, false);
    }
    if (c.picture.flag == kPictureWaking) return rowPose(atlas::kRowWake, 2, false);
    if (c.asleep) return rowPose(atlas::kRowSleep, 8, true);
    if (c.picture.flag == kPictureIdle && restingState(c.state)) return rowPose(atlas::kRowIdle, 4, false);
    // A lever pull holds the standing state for a few frames.
    if (c.state == kCharStanding && c.stateFramesLeft > 0) return rowPose(atlas::kRowLever, 1, false);
    for (const StatePose& s : kStatePoses)
        if (s.state == c.state) return s.pose;
    return rectPose(atlas::kCharacterStanding);
}

void setSource(CharacterPicture& p, atlas::Rect r) {
    p.srcLeft = r.x;
    p.srcTop = r.y;
    p.srcRight = r.right();
    p.srcBottom = r.bottom();
    p.width = r.w;
    p.height = r.h;
}

// Idle time: the selected character now and then plays its idle row; one
// that is left alone long enough falls asleep until it is selected again.
void idle(CharacterRecord& c) {
    if (c.dead || c.asleep || !restingState(c.state) || c.stateFramesLeft > 0 || c.picture.flag != kPictureNone)
        return;
    if (c.idleAnimationCounter > 0 && --c.idleAnimationCounter > 0) return;
    c.idleAnimationCounter = randomIdleAnimation();
    restartCharacterPicture(c);
    if (c.selected)
        c.picture.flag = kPictureIdle;
    else
        c.asleep = 1;
}

}  // namespace

void restartCharacterPicture(CharacterRecord& c) {
    c.picture.frame = 0;
    c.picture.step = 0;
    c.picture.running = 1;
    if (c.picture.flag == kPictureIdle) c.picture.flag = kPictureNone;
}

void startWakeUp(CharacterRecord& c) {
    c.asleep = 0;
    c.picture.flag = kPictureWaking;
    c.idleAnimationCounter = randomIdleAnimation();
    restartCharacterPicture(c);
}

void updateCharacterPicture(int who) {
    CharacterRecord& c = g.play.characters[who];
    if (!c.present) return;
    idle(c);
    CharacterPicture& p = c.picture;
    const Pose pose = poseOf(c);
    if (pose.row == kNoRow) {
        p.sheetX = pose.rect.x;
        p.sheetY = pose.rect.y;
        p.frameCount = 1;
        p.delay = 0;
        p.frame = 0;
        p.running = 0;
        setSource(p, pose.rect);
        return;
    }
    const atlas::Rect rowStart = atlas::characterFrame(pose.row, 0);
    if (p.sheetX != rowStart.x || p.sheetY != rowStart.y || p.frameCount != atlas::kCharacterFramesPerRow) {
        // A new row starts from its first frame.
        p.sheetX = rowStart.x;
        p.sheetY = rowStart.y;
        p.frameCount = atlas::kCharacterFramesPerRow;
        p.frame = 0;
        p.step = 0;
        p.running = 1;
    }
    p.delay = pose.delay;
    if (pose.delay == 0) {
        p.frame = pose.frame;
        p.running = 0;
    } else if (p.running && ++p.step >= pose.delay) {
        p.step = 0;
        if (p.frame + 1 < p.frameCount) {
            ++p.frame;
        } else if (pose.loop) {
            p.frame = 0;
        } else {
            p.running = 0;
            // The wake-up and idle animations end in the standing picture.
            if (p.flag == kPictureWaking || p.flag == kPictureIdle) p.flag = kPictureNone;
        }
    }
    setSource(p, atlas::characterFrame(pose.row, p.frame));
}
