// Conveyor belts (kind 46): one solid row of cells. A belt runs when its
// start switch (offset 12) and its trigger byte differ; the second trigger
// byte turns its direction (its variant: +1 right, -1 left) round. While it
// runs and no character stands on it, it carries the stones lying on it one
// cell at a time, 1 px per frame, to the next cell in its direction when
// that cell is free (not variant 4, which slides by itself, nor variant 5,
// which rises). Its motor sound uses distance scale 1.5.
#include <cstring>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr float kSoundFalloff = 1.5f;

ObjectRecord& obj(int i) { return g.level.objects[i]; }
int cellsOf(int pixels) { return pixels <= 0 ? 1 : (pixels + kCellSize - 1) / kCellSize; }

bool running(ObjectRecord& b) { return (beltStartsRunning(b) != 0) != (triggerByte(b) != 0); }
int direction(ObjectRecord& b) {
    const int d = b.variant < 0 ? -1 : 1;
    return secondTriggerByte(b) ? -d : d;
}

bool characterOnBelt(ObjectRecord& b) {
    const int x0 = b.cellX, x1 = b.cellX + cellsOf(b.width) - 1;
    for (const CharacterRecord& r : g.play.characters) {
        if (!r.present || r.state == kCharFalling) continue;
        // Standing on it, or walking onto or off it.
        for (int x : {r.targetX, r.sourceX})
            if (x >= x0 && x <= x1 && (r.targetY + 2 == b.cellY || r.sourceY + 2 == b.cellY)) return true;
    }
    return false;
}

// Starts carrying the stones that lie on the belt and can move one cell.
void startStep(int i, int dir) {
    ObjectRecord& b = obj(i);
    const int x0 = b.cellX, x1 = b.cellX + cellsOf(b.width) - 1;
    for (int s = 1; s < g.play.ranges.stonesEnd && s < kObjectCount; ++s) {
        ObjectRecord& o = obj(s);
        if (o.kind != 1 || objectState(o) != 1 || o.variant == 4 || o.variant == 5) continue;
        if (o.y != b.y - 2 * kCellSize || o.x % kCellSize != 0) continue;
        if (o.cellX + 1 < x0 || o.cellX > x1) continue;
        const int phase = objectPhase(o);
        if (phase == 3 || phase == 4 || phase == 5) continue;
        MachineCargo cargo;
        std::memset(&cargo, 0, sizeof cargo);
        cargo.stones[cargo.stoneCount++] = s;
        if (!cargoCanMove(i, dir, 0, cargo)) continue;
        cargoStartStep(i, dir, 0, cargo);
    }
    machineStepPixels(b) = kCellSize;
}

}  // namespace

void beltPass() {
    int loudest = 0;
    for (int i = 1; i < g.play.ranges.used && i < kObjectCount; ++i) {
        ObjectRecord& b = obj(i);
        if (b.kind != 46) continue;
        const bool on = running(b) && !characterOnBelt(b);
        const int dir = direction(b);
        MachineCargo cargo;
        cargoOf(i, cargo);
        if (machineStepPixels(b) == 0 && on) {
            startStep(i, dir);
            cargoOf(i, cargo);
        }
        // The picture runs against the direction the top of the belt moves.
        animationStep(b) = on ? -dir : 0;
        if (on) advanceAnimation(i);
        if (machineStepPixels(b) == 0) continue;
        // A step under way finishes even when the belt is switched off, so
        // that no stone is left between cells.
        const int sdx = cargo.stoneCount ? horizontalMotion(obj(cargo.stones[0])) : dir;
        cargoMovePixels(sdx, 0, cargo);
        if (--machineStepPixels(b) == 0) cargoFinishStep(cargo);
        if (on) {
            const int v = distanceVolume(b.cellX, b.cellY, kSoundFalloff);
            if (v > loudest) loudest = v;
        }
    }
    setLoopSoundLevel(kLoopBeltMotor, loudest);
}
