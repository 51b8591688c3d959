// Logic gates (kind 51): what a firing source stores in a gate, and the
// per-frame pass that decides when a gate fires its own links. Variant 1 is
// an order lock, 2 a single-source lock, 3 and, 4 or, 5 a gate whose first
// input blocks the second.
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/state.h"

namespace {

enum GateVariant : int { kOrderLock = 1, kSingleLock = 2, kAndGate = 3, kOrGate = 4, kBlockedGate = 5 };

void setOutput(int index, bool on) {
    ObjectRecord& o = g.level.objects[index];
    const uint8_t v = on ? 1 : 0;
    if (gateOutput(o) == v) return;
    gateOutput(o) = v;
    fireLinks(index);
}

void updateGate(int index) {
    ObjectRecord& o = g.level.objects[index];
    if (gateDone(o)) return;
    const int32_t r1 = inputRegister1(o), r2 = inputRegister2(o);
    switch (o.variant) {
    case kOrderLock:
        if (r1 == 0 || r2 == 0) return;
        gateDone(o) = 1;
        if (r1 == expectedSourceA(o) && r2 == expectedSourceB(o)) fireLinks(index);
        return;
    case kSingleLock:
        if (r1 == 0) return;
        gateDone(o) = 1;
        if (r1 == expectedSourceB(o)) fireLinks(index);
        return;
    case kAndGate: setOutput(index, r1 != 0 && r2 != 0); return;
    case kOrGate: setOutput(index, r1 != 0 || r2 != 0); return;
    case kBlockedGate:
        if (r1 == 0) setOutput(index, r2 != 0);
        return;
    default: return;
    }
}

}  // namespace

void storeInLogicGate(int gate, int source) {
    if (gate <= 0 || gate >= kObjectCount) return;
    ObjectRecord& o = g.level.objects[gate];
    if (o.variant == kOrderLock || o.variant == kSingleLock) {
        if (inputRegister1(o) == 0) inputRegister1(o) = source;
        else if (inputRegister2(o) == 0) inputRegister2(o) = source;
        return;
    }
    if (source == expectedSourceA(o)) {
        inputRegister1(o) = inputRegister1(o) ? 0 : 1;
    } else if (source == expectedSourceB(o)) {
        if (o.variant == kBlockedGate && inputRegister1(o) != 0) return;
        inputRegister2(o) = inputRegister2(o) ? 0 : 1;
    }
}

void logicGatePass() {
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind == 51) updateGate(i);
}
