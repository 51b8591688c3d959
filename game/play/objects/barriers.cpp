// Barriers (kind 39), one-way blocks (47), hazards (48), the code drum of
// kind 34, gates (32) and the item sparkles. Each kind is switched through
// its trigger bytes (set by a source that fires, levers.cpp) and keeps the
// pictures, grids and looping sounds that go with its state. The character
// rules read what these passes keep: a one-way block's `switched` byte and
// variant, a hazard in the back grid, a gate's wall cells.
#include <algorithm>
#include <cstring>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr float kBarrierFalloff = 12.0f;
constexpr float kOneWayFalloff = 15.0f;
constexpr float kOneWaySwitchFalloff = 1.5f;
constexpr float kHazardWarningFalloff = 12.0f;
constexpr float kHazardEndFalloff = 6.0f;
constexpr float kCodeDrumFalloff = 20.0f;
constexpr int kCodeDrumDivisor = 4;
constexpr float kGateFalloff = 1.0f;
// A hazard whose author left its life at 0 burns for 10 s and warns for the last 3 s.
constexpr int kDefaultHazardLife = 600;
constexpr int kHazardWarningFrames = 180;
// Each digit d of the code drum holds for (d + 1) x 30 frames.
constexpr int kCodeDigitFrames = 30;
constexpr int kCodeDigits = 9;
constexpr int kCodeUsedOffset = 10;
// A gate's bars slide up into its frame over 14 frames; 8 px of frame stay.
constexpr int kGateAnimationFrames = 14;
constexpr int kGateFrameHeight = 8;
constexpr int kGateHeight = 60;

constexpr float kSparkleAlphaStep = 8.0f;
constexpr float kSparkleScaleStep = 0.03f;
struct SparkleDirection {
    float dx, dy;
};
constexpr SparkleDirection kSparkleDirections[kSparkleRecords] = {
    {0.0f, -1.5f}, {1.4f, -0.5f}, {0.9f, 1.2f}, {-0.9f, 1.2f}, {-1.4f, -0.5f}};

ObjectRecord& object(int i) { return g.level.objects[i]; }

void keepLoudest(int& loudest, int v) { loudest = std::max(loudest, v); }

// The object's first picture, or nothing while it is hidden.
void showPicture(ObjectRecord& o, bool shown) {
    o.srcLeft = o.baseSrcX;
    o.srcTop = o.baseSrcY;
    o.srcRight = shown ? o.baseSrcX + o.width : o.baseSrcX;
    o.srcBottom = o.baseSrcY + o.height;
}

void advanceAnimation(ObjectRecord& o) {
    if (animationPeriod(o) <= 0) return;
    int f = animationFrame(o) + (animationStep(o) < 0 ? -1 : 1);
    if (f < 0) f = animationPeriod(o) - 1;
    if (f >= animationPeriod(o)) f = 0;
    animationFrame(o) = f;
}

// Trigger byte: on <-> off. Second trigger byte: the direction turns.
bool takeTrigger(uint8_t& byte) {
    if (!byte) return false;
    byte = 0;
    return true;
}

// ---- Barriers ----

// A living character whose top row is the barrier's and whose middle lies
// between the barrier's two posts.
void barrierKills(const ObjectRecord& o) {
    for (CharacterRecord& c : g.play.characters) {
        if (!c.present || c.dead || c.pixelY != o.y) continue;
        const int middle = c.pixelX + kCellSize / 2;
        if (middle <= o.x + 10 || middle >= o.x + o.width - 10) continue;
        c.state = kCharKilledByBarrier;
        c.stateFramesLeft = 0;
        c.dead = 1;
        std::memset(c.motionList, 0, sizeof c.motionList);
        g.play.levelFailed = 1;
        playSound(kSoundBarrierHit);
    }
}

void updateBarrier(ObjectRecord& o, int& loudest) {
    if (takeTrigger(triggerByte(o))) switchedByte(o) ^= 1;
    if (takeTrigger(secondTriggerByte(o))) animationStep(o) = animationStep(o) < 0 ? 1 : -1;
    const bool on = switchedByte(o) != 0;
    showPicture(o, on);
    if (!on) return;
    advanceAnimation(o);
    keepLoudest(loudest, distanceVolume(o.cellX, o.cellY, kBarrierFalloff));
    barrierKills(o);
}

// ---- One-way blocks ----

void updateOneWay(ObjectRecord& o) {
    if (takeTrigger(triggerByte(o))) {
        switchedByte(o) ^= 1;
        playSoundAtCell(kSoundOneWaySwitched, o.cellX, o.cellY, kOneWaySwitchFalloff);
    }
    if (takeTrigger(secondTriggerByte(o))) {
        o.variant = o.variant < 0 ? 1 : -1;
        animationStep(o) = o.variant;
        playSoundAtCell(kSoundOneWaySwitched, o.cellX, o.cellY, kOneWaySwitchFalloff);
    }
    showPicture(o, switchedByte(o) != 0);
    if (switchedByte(o)) advanceAnimation(o);
}

// One-way blocks and the code drum share the sample-39 machine loop at the
// loudest volume among them.
void updateMachineLoop() {
    int loudest = 0;
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = object(i);
        if (!switchedByte(o)) continue;
        if (o.kind == 47) keepLoudest(loudest, distanceVolume(o.cellX, o.cellY, kOneWayFalloff));
        if (o.kind == 34) keepLoudest(loudest, distanceVolume(o.cellX, o.cellY, kCodeDrumFalloff) / kCodeDrumDivisor);
    }
    setLoopSoundLevel(kLoopMachineRunning, loudest);
}

// ---- Kind 34: the code drum ----

bool digitUsed(const ObjectRecord& o, int p) { return o.links[kCodeUsedOffset + p] != 0; }

int nextUsedPosition(const ObjectRecord& o, int from, int dir) {
    for (int k = 1; k <= kCodeDigits; ++k) {
        const int p = ((from + dir * k) % kCodeDigits + kCodeDigits) % kCodeDigits;
        if (digitUsed(o, p)) return p;
    }
    return -1;
}

void updateCodeDrum(ObjectRecord& o) {
    if (takeTrigger(triggerByte(o))) switchedByte(o) ^= 1;
    if (takeTrigger(secondTriggerByte(o))) codeBackwards(o) ^= 1;
    int& pos = codePosition(o);
    if (pos < 0 || pos >= kCodeDigits || !digitUsed(o, pos)) {
        const int p = nextUsedPosition(o, pos < 0 || pos >= kCodeDigits ? 0 : pos, 1);
        if (p < 0) return;
        pos = p;
        switchTimer(o) = 0;
    }
    objectState(o) = o.links[pos];
    if (!switchedByte(o)) return;
    if (switchTimer(o) <= 0) switchTimer(o) = (o.links[pos] + 1) * kCodeDigitFrames;
    if (--switchTimer(o) > 0) return;
    pos = nextUsedPosition(o, pos, codeBackwards(o) ? -1 : 1);
    objectState(o) = o.links[pos];
    switchTimer(o) = (o.links[pos] + 1) * kCodeDigitFrames;
}

// ---- Hazards ----

void updateHazard(int index, int& loudest) {
    ObjectRecord& o = object(index);
    if (!preparedByte(o)) {
        preparedByte(o) = 1;
        switchTimer(o) = switchDuration(o) > 0 ? switchDuration(o) : kDefaultHazardLife;
    }
    showPicture(o, true);
    advanceAnimation(o);
    // A hazard that is switched off in the editor burns for ever.
    if (!switchedByte(o)) return;
    if (--switchTimer(o) > 0) {
        if (switchTimer(o) <= kHazardWarningFrames)
            keepLoudest(loudest, distanceVolume(o.cellX, o.cellY, kHazardWarningFalloff));
        return;
    }
    playSoundAtCell(kSoundHazardEnds, o.cellX, o.cellY, kHazardEndFalloff);
    // Out of the back grid and the object table: it kills no more.
    removeObject(index);
}

// ---- Gates ----

// The four cells a gate turns into wall while it is closed.
void gateWallCells(const ObjectRecord& o, int cells[4][2]) {
    const int x = o.cellX, y = o.cellY;
    const int above[4][2] = {{x, y - 1}, {x + 1, y - 1}, {x, y + 2}, {x + 1, y + 2}};
    const int beside[4][2] = {{x - 1, y}, {x + 2, y}, {x - 1, y + 1}, {x + 2, y + 1}};
    std::memcpy(cells, o.variant != 0 ? above : beside, sizeof above);
}

// Nothing stands in the cell: no solid object and no character's body.
bool cellVacant(int x, int y) {
    if (g.play.frontGrid[cellIndex(x, y)] != 0) return false;
    const int left = x * kCellSize, top = y * kCellSize;
    for (const CharacterRecord& c : g.play.characters) {
        if (!c.present) continue;
        if (c.pixelX < left + kCellSize && c.pixelX + kCellSize > left && c.pixelY < top + kCellSize &&
            c.pixelY + 2 * kCellSize > top)
            return false;
    }
    return true;
}

// An open gate empties its wall cells; a closed one walls each of them as
// soon as nothing stands there.
void keepGateWalls(ObjectRecord& o) {
    int cells[4][2];
    gateWallCells(o, cells);
    const bool open = switchedByte(o) != 0;
    for (const auto& c : cells) {
        if (!insideGrid(c[0], c[1])) continue;
        uint8_t& k = g.level.cellKind[cellIndex(c[0], c[1])];
        if (open && k == kCellWall) k = kCellEmpty;
        if (!open && k != kCellWall && cellVacant(c[0], c[1])) k = kCellWall;
    }
}

void updateGate(ObjectRecord& o) {
    if (!preparedByte(o)) {
        // A gate shows its start position at once, without the animation.
        preparedByte(o) = 1;
        gateAnimation(o) = kGateAnimationFrames;
    }
    if (takeTrigger(triggerByte(o))) {
        switchedByte(o) ^= 1;
        gateAnimation(o) = 0;
        playSoundAtCell(switchedByte(o) ? kSoundGateOpens : kSoundGateCloses, o.cellX, o.cellY, kGateFalloff);
    }
    if (gateAnimation(o) < kGateAnimationFrames) ++gateAnimation(o);
    keepGateWalls(o);
    const int travel = kGateHeight - kGateFrameHeight;
    const int raised = travel * gateAnimation(o) / kGateAnimationFrames;
    const int shown = switchedByte(o) ? kGateHeight - raised : kGateFrameHeight + raised;
    o.srcLeft = o.baseSrcX;
    o.srcTop = o.baseSrcY;
    o.srcRight = o.baseSrcX + o.width;
    o.srcBottom = o.baseSrcY + shown;
}

}  // namespace

void barrierPass() {
    int loudest = 0;
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = object(i);
        if (o.kind == 39) updateBarrier(o, loudest);
        if (o.kind == 47) updateOneWay(o);
    }
    if (loudest > 0) startLoopSound(kLoopBarrierField, loudest);
    else fadeOutLoopSound(kLoopBarrierField);
    updateMachineLoop();
}

void hazardPass() {
    int loudest = 0;
    for (int i = 1; i < kObjectCount; ++i)
        if (object(i).kind == 48) updateHazard(i, loudest);
    setLoopSoundLevel(kLoopHazardWarning, loudest);
}

void kind34Pass() {
    for (int i = 1; i < kObjectCount; ++i)
        if (object(i).kind == 34) updateCodeDrum(object(i));
    updateMachineLoop();
}

void gatePass() {
    for (int i = 1; i < kObjectCount; ++i)
        if (object(i).kind == 32) updateGate(object(i));
}

void startSparkle(int x, int y) {
    for (int k = 0; k < kSparkleRecords; ++k) {
        SparkleRecord& s = g.play.sparkles[k];
        s.x = static_cast<float>(x * kCellSize + kCellSize / 2);
        s.y = static_cast<float>(y * kCellSize + kCellSize / 2);
        s.alpha = 255.0f;
        s.scale = 0.2f;
        s.dx = kSparkleDirections[k].dx;
        s.dy = kSparkleDirections[k].dy;
    }
    g.play.present.sparkleRunning = 1;
}

void sparklePass() {
    bool running = false;
    for (SparkleRecord& s : g.play.sparkles) {
        if (s.alpha <= 0.0f) continue;
        s.x += s.dx;
        s.y += s.dy;
        s.scale += kSparkleScaleStep;
        s.alpha = std::max(0.0f, s.alpha - kSparkleAlphaStep);
        running = running || s.alpha > 0.0f;
    }
    g.play.present.sparkleRunning = running ? 1 : 0;
}
