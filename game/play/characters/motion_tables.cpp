// The fixed motion tables of the character moves that are not straight
// lines: one displacement per frame, right-hand versions (a left-hand move
// mirrors dx). Each table is exactly as long as its move lasts and its
// entries add up to the move's displacement; the paths ease in and out so
// the character lifts before it leans into a step up and leans out before
// it drops on a step down. Ladder moves use floats in eighths of a pixel that
// add up exactly. Data only: the motion code is character_motion.cpp.
#include "game/play/characters/character_rules.h"

// The 58 entries match kStepUpFrames. Their sums are dx 30 and dy -30, one cell across and one
// cell up, with still frames at both ends.
constexpr MotionStep kStepUpMotion[58] = {
    {0, 0}, {0, 0}, {0, 0}, {0, -1}, {0, 0}, {0, -1}, {0, 0}, {0, -1}, {0, -1}, {0, -1},
    {0, -1}, {0, 0}, {0, -1}, {0, -1}, {0, -1}, {1, -2}, {0, -1}, {0, -1}, {1, -1}, {0, -1},
    {1, -1}, {1, -1}, {0, -1}, {1, -1}, {1, -2}, {1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, -1},
    {1, -1}, {1, -1}, {1, -1}, {1, 0}, {1, -1}, {1, 0}, {1, -1}, {1, 0}, {1, 0}, {1, 0},
    {1, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0},
    {0, 0}, {1, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0},
};

// The 100 entries match kClimbUpFrames. Their sums are dx 30 and dy -60: the first 39 frames only
// rise, and the sideways steps come later.
constexpr MotionStep kClimbUpMotion[100] = {
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, -1}, {0, 0}, {0, 0}, {0, -1}, {0, 0}, {0, -1},
    {0, 0}, {0, -1}, {0, 0}, {0, -1}, {0, -1}, {0, 0}, {0, -1}, {0, -1}, {0, -1}, {0, 0},
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1},
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -2}, {0, -1}, {0, -1}, {0, -1}, {1, -1},
    {0, -1}, {0, -1}, {0, -1}, {1, -1}, {0, -2}, {0, -1}, {1, -1}, {0, -1}, {1, -1}, {0, -1},
    {1, -1}, {0, -1}, {1, -1}, {0, -1}, {1, -1}, {0, -1}, {1, -1}, {1, -1}, {0, -1}, {1, -1},
    {1, 0}, {0, -1}, {1, -1}, {1, -1}, {0, 0}, {1, -1}, {1, -1}, {0, 0}, {1, -1}, {1, 0},
    {0, -1}, {1, 0}, {1, -1}, {0, 0}, {1, 0}, {1, -1}, {0, 0}, {1, 0}, {1, 0}, {0, 0},
    {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0},
    {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
};

// The 40 entries match kStepDownFrames. Their sums are dx 30 and dy 30: the path moves mostly
// sideways first and then drops.
constexpr MotionStep kStepDownMotion[40] = {
    {0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0},
    {1, 1}, {2, 0}, {1, 1}, {2, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}, {1, 1},
    {1, 2}, {1, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 1},
    {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 0},
};

// The 69 entries match kStepDown2Frames. Their sums are dx 30 and dy 60, with all of the sideways
// movement finished by the 28th entry.
constexpr MotionStep kStepDown2Motion[69] = {
    {0, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0},
    {1, 0}, {2, 0}, {1, 0}, {2, 1}, {1, 0}, {1, 1}, {2, 0}, {1, 1}, {2, 1}, {1, 1},
    {2, 0}, {1, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 2}, {0, 1},
    {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2},
    {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 1},
    {0, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 0}, {0, 1},
    {0, 1}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0},
};

// The 90 entries match kStepDown3Frames. Their sums are dx 30 and dy 90, and the first 28 entries
// carry the same dx as the two-cell drop.
constexpr MotionStep kStepDown3Motion[90] = {
    {0, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0},
    {1, 0}, {2, 0}, {1, 0}, {2, 1}, {1, 0}, {1, 0}, {2, 1}, {1, 1}, {2, 0}, {1, 1},
    {2, 1}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 1}, {1, 2}, {0, 1}, {0, 1},
    {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1},
    {0, 2}, {0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 2},
    {0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 2}, {0, 2},
    {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 2}, {0, 1},
    {0, 1}, {0, 1}, {0, 2}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 1},
    {0, 1}, {0, 0}, {0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0},
};

// The 40 entries match kLadderUpFrames. They are all multiples of 1/8 and sum to -240 eighths,
// exactly -30 px, so float drift cannot build up.
constexpr LadderMotionStep kLadderUpMotion[40] = {
    {0.0f, 0.0f}, {0.0f, -0.25f}, {0.0f, -0.25f}, {0.0f, -0.375f}, {0.0f, -0.375f}, {0.0f, -0.625f}, {0.0f, -0.5f}, {0.0f, -0.75f},
    {0.0f, -0.75f}, {0.0f, -0.875f}, {0.0f, -0.75f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f},
    {0.0f, -1.125f}, {0.0f, -1.125f}, {0.0f, -1.125f}, {0.0f, -1.125f}, {0.0f, -1.125f}, {0.0f, -1.125f}, {0.0f, -1.125f}, {0.0f, -1.125f},
    {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -0.75f}, {0.0f, -0.875f}, {0.0f, -0.75f},
    {0.0f, -0.75f}, {0.0f, -0.5f}, {0.0f, -0.625f}, {0.0f, -0.375f}, {0.0f, -0.375f}, {0.0f, -0.25f}, {0.0f, -0.25f}, {0.0f, 0.0f},
};

// The 50 entries match kLadderDownFrames. They sum to +240 eighths, exactly 30 px, rising to about
// 1 px a frame in the middle and easing out to 0.
constexpr LadderMotionStep kLadderDownMotion[50] = {
    {0.0f, 0.0f}, {0.0f, 0.125f}, {0.0f, 0.125f}, {0.0f, 0.25f}, {0.0f, 0.375f}, {0.0f, 0.375f}, {0.0f, 0.375f}, {0.0f, 0.375f},
    {0.0f, 0.625f}, {0.0f, 0.5f}, {0.0f, 0.625f}, {0.0f, 0.625f}, {0.0f, 0.625f}, {0.0f, 0.75f}, {0.0f, 0.75f}, {0.0f, 0.75f},
    {0.0f, 0.75f}, {0.0f, 0.875f}, {0.0f, 0.875f}, {0.0f, 0.75f}, {0.0f, 0.875f}, {0.0f, 1.0f}, {0.0f, 0.875f}, {0.0f, 0.875f},
    {0.0f, 0.875f}, {0.0f, 0.875f}, {0.0f, 0.875f}, {0.0f, 0.875f}, {0.0f, 1.0f}, {0.0f, 0.875f}, {0.0f, 0.75f}, {0.0f, 0.875f},
    {0.0f, 0.875f}, {0.0f, 0.75f}, {0.0f, 0.75f}, {0.0f, 0.75f}, {0.0f, 0.75f}, {0.0f, 0.625f}, {0.0f, 0.625f}, {0.0f, 0.625f},
    {0.0f, 0.5f}, {0.0f, 0.625f}, {0.0f, 0.375f}, {0.0f, 0.375f}, {0.0f, 0.375f}, {0.0f, 0.375f}, {0.0f, 0.25f}, {0.0f, 0.125f},
    {0.0f, 0.125f}, {0.0f, 0.0f},
};

namespace {

// There is one entry per right-hand move. The left-hand move uses the same steps, with setMotion
// mirroring dx by direction.
struct StateTable {
    uint32_t state;   // right-hand state
    const MotionStep* steps;
    int count;
};
// Each count equals the length of its array and the matching frame constant; for example,
// kStepDown2Frames is 69.
constexpr StateTable kStateTables[] = {
    {kCharStepUpRight, kStepUpMotion, 58},       {kCharClimbUpRight, kClimbUpMotion, 100},
    {kCharStepDownRight, kStepDownMotion, 40},   {kCharStepDown2Right, kStepDown2Motion, 69},
    {kCharStepDown3Right, kStepDown3Motion, 90},
};

}  // namespace

MotionTable motionTableOf(uint32_t state) {
    // Any state numbered above kCharPushBlockedRight is taken as a left-hand move and shifted back
    // by kMirrorOffset to its right-hand code, so one table serves both directions.
    const uint32_t right = state > kCharPushBlockedRight ? state - kMirrorOffset : state;
    // This is a linear search over the five entries, and any state without an entry gets a null
    // table of length 0.
    for (const StateTable& t : kStateTables)
        if (t.state == right) return MotionTable{t.steps, t.count};
    return MotionTable{nullptr, 0};
}

LadderMotionTable ladderMotionTableOf(uint32_t state) {
    // Only the two ladder states have float tables, and every other state gets null and 0.
    if (state == kCharLadderUp) return LadderMotionTable{kLadderUpMotion, 40};
    if (state == kCharLadderDown) return LadderMotionTable{kLadderDownMotion, 50};
    return LadderMotionTable{nullptr, 0};
}
