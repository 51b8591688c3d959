// Links between objects as the level editor makes and removes them, and
// deleting an object together with every reference other objects hold to
// it, so that no link ever names a free slot.
// Sources of many links (levers, plates, logic gates, timers, machine
// panels, the lever sequence) fill their 20 link slots; teleports, carts,
// gates and passages keep one partner in their first slot; a logic gate
// also names the sources that feed it in its two references.
#include "game/editor/editor_edits.h"
#include "game/level/level_model.h"
#include "game/level/object_fields.h"
#include "game/state/state.h"

namespace {

ObjectRecord* placedObject(int index) {
    if (index < 1 || index >= kObjectCount) return nullptr;
    ObjectRecord& r = g.level.objects[index];
    return r.kind == kKindNone ? nullptr : &r;
}

bool linksMany(int32_t kind) {
    switch (kind) {
        case kKindLever: case kKindPressurePlate: case kKindLogicGate: case kKindTimer:
        case kKindMachinePanelA: case kKindMachinePanelB: case kKindLeverSequence:
            return true;
        default:
            return false;
    }
}

bool isTeleportKind(int32_t kind) { return kind == kKindTeleport || kind == kKindBeamTeleport; }

// The one kind a cart, gate or passage links to; kNone for other kinds.
int32_t partnerKindOf(int32_t kind) {
    switch (kind) {
        case kKindCart: return kKindCartCounterpart;
        case kKindGate: return kKindPassage;
        case kKindPassage: return kKindCodeDrum;
        default: return kKindNone;
    }
}

// The kind an object of sourceKind may link to a target of.
bool acceptsTarget(int32_t sourceKind, int32_t targetKind) {
    if (linksMany(sourceKind)) return isLinkTargetKind(sourceKind, targetKind);
    if (isTeleportKind(sourceKind)) return targetKind == sourceKind;
    return partnerKindOf(sourceKind) != kKindNone && partnerKindOf(sourceKind) == targetKind;
}

// Only the sources whose Delete and `S` act in link mode.
bool clearsAndReverses(int32_t kind) {
    return kind == kKindLever || kind == kKindPressurePlate || kind == kKindTimer || isMachinePanel(kind);
}

void countLinks(ObjectRecord& r) {
    int n = 0;
    for (int s = 0; s < kLinkSlots; ++s) n += linkEntry(r, s) != 0 ? 1 : 0;
    r.linkCount = n;
}

// Clears every slot of r naming index; true when there was one.
bool unlinkFrom(ObjectRecord& r, int index) {
    bool found = false;
    for (int s = 0; s < kLinkSlots; ++s) {
        if (linkEntry(r, s) != index) continue;
        setLinkEntry(r, s, 0);
        found = true;
    }
    if (found) countLinks(r);
    return found;
}

// Clears a logic gate's references to source; true when there was one.
bool dropGateReferences(ObjectRecord& gate, int source) {
    if (gate.kind != kKindLogicGate) return false;
    bool found = false;
    for (int32_t* ref : {&expectedSourceA(gate), &expectedSourceB(gate)}) {
        if (*ref != source) continue;
        *ref = 0;
        found = true;
    }
    return found;
}

int slotOf(const ObjectRecord& r, int index) {
    for (int s = 0; s < kLinkSlots; ++s)
        if (linkEntry(r, s) == index) return s;
    return -1;
}

LinkResult linkFromManySource(ObjectRecord& s, int source, ObjectRecord& t, int target) {
    const bool gate = t.kind == kKindLogicGate;
    if (slotOf(s, target) >= 0) {
        // A second click on a logic gate fed by s alone makes s both its inputs.
        if (gate && expectedSourceA(t) == source && expectedSourceB(t) == 0) {
            expectedSourceB(t) = source;
            return LinkResult::Linked;
        }
        dropGateReferences(t, source);
        unlinkFrom(s, target);
        return LinkResult::Unlinked;
    }
    const int free = slotOf(s, 0);
    int32_t* reference = nullptr;
    if (gate) {
        if (expectedSourceA(t) == 0 && expectedSourceB(t) != source) reference = &expectedSourceA(t);
        else if (expectedSourceB(t) == 0 && expectedSourceA(t) != source) reference = &expectedSourceB(t);
        if (!reference) return LinkResult::Refused;
    }
    if (free < 0) return LinkResult::Refused;
    if (reference) *reference = source;
    setLinkEntry(s, free, target);
    countLinks(s);
    return LinkResult::Linked;
}

}  // namespace

void deleteObjectAndReferences(int index) {
    if (index < 1 || index >= kObjectCount) return;
    resetObject(index);
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& r = g.level.objects[i];
        // A code drum's link bytes are its code, not indices.
        if (r.kind == kKindNone || r.kind == kKindCodeDrum) continue;
        dropGateReferences(r, index);
        if (linksMany(r.kind)) {
            unlinkFrom(r, index);
            continue;
        }
        bool changed = false;
        if (linkEntry(r, 0) == index && (isTeleportKind(r.kind) || partnerKindOf(r.kind) != kKindNone)) {
            // A teleport whose partner is gone is its own partner again.
            setLinkEntry(r, 0, isTeleportKind(r.kind) ? i : 0);
            changed = true;
        }
        // Kinds that link nothing may still carry stray bytes from a damaged file.
        for (int s = 0; s < kLinkSlots; ++s) {
            if (linkEntry(r, s) != index) continue;
            setLinkEntry(r, s, 0);
            changed = true;
        }
        // A sliding platform keeps its trip mode where others count their links.
        if (changed && r.kind != kKindSlidingPlatform) countLinks(r);
    }
}

int linkTargetFor(int source, int px, int py) {
    const ObjectRecord* s = placedObject(source);
    if (!s) return -1;
    int target = 0;
    if (linksMany(s->kind)) target = linkTargetAtPoint(px, py, s->kind);
    else if (isTeleportKind(s->kind)) target = objectOfKindAtPoint(px, py, s->kind);
    else if (partnerKindOf(s->kind) != kKindNone) target = objectOfKindAtPoint(px, py, partnerKindOf(s->kind));
    // A teleport may name itself (it is then its own partner); nothing else links to itself.
    if (target == 0 || (target == source && !isTeleportKind(s->kind))) return -1;
    return target;
}

LinkResult linkObjects(int source, int target, bool* endsLinking) {
    if (endsLinking) *endsLinking = false;
    ObjectRecord* s = placedObject(source);
    ObjectRecord* t = placedObject(target);
    if (!s || !t || !acceptsTarget(s->kind, t->kind)) return LinkResult::Refused;
    if (linksMany(s->kind)) {
        if (source == target) return LinkResult::Refused;
        return linkFromManySource(*s, source, *t, target);
    }
    // One partner: the link ends the linking.
    if (endsLinking) *endsLinking = true;
    LinkResult result = LinkResult::Linked;
    if (isTeleportKind(s->kind)) {
        setLinkEntry(*s, 0, target);
    } else if (linkEntry(*s, 0) == target) {
        setLinkEntry(*s, 0, 0);
        result = LinkResult::Unlinked;
    } else {
        setLinkEntry(*s, 0, target);
    }
    countLinks(*s);
    return result;
}

EditResult clearLinksOf(int source) {
    ObjectRecord* s = placedObject(source);
    if (!s || !clearsAndReverses(s->kind)) return EditResult::Unchanged;
    bool changed = false;
    for (int slot = 0; slot < kLinkSlots; ++slot) {
        if (linkEntry(*s, slot) == 0) continue;
        setLinkEntry(*s, slot, 0);
        changed = true;
    }
    if (changed) countLinks(*s);
    for (int i = 1; i < kObjectCount; ++i) changed = dropGateReferences(g.level.objects[i], source) || changed;
    return changed ? EditResult::Changed : EditResult::Unchanged;
}

EditResult toggleReverse(int source) {
    ObjectRecord* s = placedObject(source);
    if (!s || !(s->kind == kKindLever || s->kind == kKindPressurePlate || s->kind == kKindTimer))
        return EditResult::Unchanged;
    s->reverse = s->reverse ? 0 : 1;
    return EditResult::Changed;
}
