// The level editor pointing (mode 1) and linking (mode 3): choosing from an
// open palette, picking up objects and characters, `C`+click to take an
// object's palette entry, the per-kind adjustments (right click, arrows,
// digits, `P`, `B`), choosing a link source and linking from it, and the
// whole-grid transforms. Every change of the level is one step of the undo
// history.
// Not here: the bar and leaving (editor_screen.cpp), holding (editor_place.cpp),
// what each adjustment does (editor_edits.h).
#include "game/editor/edit_history.h"
#include "game/editor/editor_screen_parts.h"
#include "game/level/level_model.h"
#include "game/services/graphics.h"
#include "game/state/state.h"
#include "platform/keys.h"

namespace editor {

namespace {

// Kinds whose every variant is placed by one palette entry.
constexpr int32_t kAnyVariantKinds[] = {kKindGate, kKindConveyorBelt, kKindOneWayBlock, kKindLogicGate};

// Where a character's picture is in the tile sheet: 30 x 60, side by side.
constexpr int kCharacterPictureX = 1200, kCharacterPictureY = 390;

bool anyVariantKind(int kind) {
    for (int32_t k : kAnyVariantKinds)
        if (k == kind) return true;
    return false;
}

// The palette entry that places objects like r, or nullptr.
const PaletteEntry* cloneEntryFor(const ObjectRecord& r) {
    for (const Palette& p : kPalettes)
        for (int i = 0; i < p.count; ++i) {
            const PaletteEntry& e = p.entries[i];
            if (e.kind == r.kind && (e.variant == r.variant || anyVariantKind(r.kind))) return &e;
        }
    return nullptr;
}

// One adjustment as one step of the undo history.
template <class Edit>
void adjust(Edit edit) {
    beginAction();
    const EditResult result = edit();
    endAction();
    if (result == EditResult::Refused) errorSound();
}

void pickUpObject(int index) {
    EditorState& e = g.editor;
    const ObjectRecord& r = g.level.objects[index];
    beginAction();
    e.heldObjectCopy = r;
    e.heldObjectIndex = static_cast<uint32_t>(index);
    e.heldOffsetX = mouseX() - r.x;
    e.heldOffsetY = mouseY() - r.y;
    EditorItem item{r.srcLeft, r.srcTop, r.srcRight, r.srcBottom, r.kind, r.variant};
    // A resized object is held at its own size.
    if (isResizableKind(r.kind)) {
        item.right = item.left + r.width;
        item.bottom = item.top + r.height;
    }
    holdItem(item, r.width, r.height);
    e.holdingObject = 1;
    // The pointer goes to the middle of the object's top-left cell, so that
    // putting it down at once leaves it where it was.
    moveMouse(static_cast<float>(r.x + kCellSize / 2), static_cast<float>(r.y + kCellSize / 2));
    resetObject(index);
    pickUpSound();
}

int characterAt(int mx, int my) {
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterStart& ch = g.level.characters[c];
        if (ch.present && mx >= ch.x && mx < ch.x + kCellSize && my >= ch.y && my < ch.y + 2 * kCellSize) return c;
    }
    return -1;
}

void pickUpCharacter(int c) {
    const int left = kCharacterPictureX + c * kCellSize;
    holdItem(EditorItem{left, kCharacterPictureY, left + kCellSize, kCharacterPictureY + 2 * kCellSize,
                        kKindCharacter1 + c, 0},
             kCellSize, 2 * kCellSize);
    pickUpSound();
}

void objectClick(int index) {
    EditorState& e = g.editor;
    const ObjectRecord& r = g.level.objects[index];
    if (e.linkMode) {
        if (isLinkSourceKind(r.kind)) {
            e.linkSource = static_cast<uint32_t>(index);
            e.editorMode = kEditorLinking;
        }
        return;
    }
    if (keyDown(plat::kKeyC)) {
        if (const PaletteEntry* entry = cloneEntryFor(r)) {
            holdItem(itemOfEntry(*entry), entry->width, entry->height);
            return;
        }
    }
    pickUpObject(index);
}

// Right click, arrows, digits, `P` and `B` over object index.
void adjustmentInput(int index) {
    const EditKeys keys = heldModifiers();
    if (rightClicked()) {
        bool click = false;
        adjust([&] { return rightClickObject(index, keys, &click); });
        if (click) clickSound();
        return;
    }
    if (keyPressed(plat::kKeyLeft)) return adjust([&] { return horizontalArrowObject(index, -1, keys); });
    if (keyPressed(plat::kKeyRight)) return adjust([&] { return horizontalArrowObject(index, 1, keys); });
    if (keyPressed(plat::kKeyUp)) return adjust([&] { return verticalArrowObject(index, -1, keys); });
    if (keyPressed(plat::kKeyDown)) return adjust([&] { return verticalArrowObject(index, 1, keys); });
    for (int digit = 1; digit <= 9; ++digit)
        if (keyPressed(plat::kKey0 + digit)) return adjust([&] { return digitObject(index, digit, keys); });
    // Ctrl+P is the screenshot key.
    if (keys.ctrl) return;
    if (keyPressed(plat::kKeyP)) return adjust([&] { return letterObject(index, 'P'); });
    if (keyPressed(plat::kKeyB)) return adjust([&] { return letterObject(index, 'B'); });
}

}  // namespace

void pointingInput() {
    EditorState& e = g.editor;
    const int mx = mouseX(), my = mouseY();
    if (overOpenPalette(mx, my)) {
        int p = 0, i = 0;
        if (leftClicked() && paletteEntryAt(mx, my, &p, &i)) {
            closePalettes();
            const PaletteEntry& entry = kPalettes[p].entries[i];
            holdItem(itemOfEntry(entry), entry.width, entry.height);
        }
        return;
    }
    const int index = objectAtPoint(mx, my, e.linkMode != 0);
    if (index > 0) {
        if (leftClicked()) objectClick(index);
        else adjustmentInput(index);
        return;
    }
    if (e.linkMode) return;
    const int c = characterAt(mx, my);
    if (c >= 0 && leftClicked()) pickUpCharacter(c);
}

void linkingInput() {
    EditorState& e = g.editor;
    const int source = static_cast<int>(e.linkSource);
    if (keyPressed(plat::kKeyEscape) || rightClicked()) {
        e.editorMode = kEditorPointing;
        return;
    }
    if (keyPressed(plat::kKeyDelete)) return adjust([&] { return clearLinksOf(source); });
    if (keyPressed(plat::kKeyS)) return adjust([&] { return toggleReverse(source); });
    if (!leftClicked()) return;
    const int target = linkTargetFor(source, mouseX(), mouseY());
    if (target <= 0) return;
    bool endsLinking = false;
    beginAction();
    const LinkResult result = linkObjects(source, target, &endsLinking);
    endAction();
    if (result == LinkResult::Refused) errorSound();
    if (endsLinking) e.editorMode = kEditorPointing;
}

bool transformInput() {
    if (keyDown(plat::kKeyLeftShift) && keyDown(plat::kKeyLeftAlt) && keyDown(plat::kKeyCtrl)) {
        struct Shift {
            int key, dx, dy;
        };
        constexpr Shift kShifts[] = {
            {plat::kKeyLeft, -1, 0}, {plat::kKeyRight, 1, 0}, {plat::kKeyUp, 0, -1}, {plat::kKeyDown, 0, 1}};
        for (const Shift& s : kShifts)
            if (keyPressed(s.key)) {
                adjust([&] { return shiftLevel(s.dx, s.dy); });
                return true;
            }
    }
    if (keyPressed(plat::kKeyV)) {
        adjust([] { return mirrorLevel(); });
        return true;
    }
    return false;
}

}  // namespace editor
