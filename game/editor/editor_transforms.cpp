// Resizing the item the editor holds, and the whole-grid transforms: the
// shift by one cell with wrap-around and the left-to-right mirror, with the
// rules by which objects and characters follow. Both transforms leave a
// level alone while its ladders and ropes are drawn into a layer picture,
// since the picture could not follow.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/paths.h"
#include "game/editor/editor_edits.h"
#include "game/editor/editor_turns.h"
#include "game/level/level_model.h"
#include "game/level/object_fields.h"
#include "game/services/atlas.h"
#include "game/state/state.h"

namespace {

// ---- Resizing ----

// What the arrows may do to the held item of a kind: a dimension whose
// limits are 0 stays as it is. A belt's right edge stays inside the field.
struct ResizeRule {
    int32_t kind;
    int minWidth, maxWidth;
    int minHeight, maxHeight;
    bool widthToFieldEdge;
};
constexpr ResizeRule kResizeRules[] = {
    {kKindSlidingPlatform, kCellSize, kFieldWidth, kCellSize, kFieldHeight, false},
    {kKindResizableDecoration, kCellSize, 360, kCellSize, 180, false},
    {kKindConveyorBelt, 2 * kCellSize, kFieldWidth, 0, 0, true},
    {kKindTallDecorationA, 0, 0, kCellSize, 960, false},
    {kKindTallDecorationB, 0, 0, kCellSize, 960, false},
};

// One dimension grown or shrunk by a cell; false at a limit.
bool resizeDimension(int* size, int step, int low, int high) {
    if (step == 0) return false;
    if (high == 0) return false;
    const int64_t next = int64_t{*size} + int64_t{step} * kCellSize;
    if (next < low || next > high) return false;
    *size = static_cast<int>(next);
    return true;
}

// ---- Transforms ----

bool laddersDrawnIntoLayer() {
    const uint32_t level = g.editor.editedLevel;
    return level < static_cast<uint32_t>(kLevelCount) && g.tables.ladderLayer[level] != 0;
}

// An object's size in cells as the transforms see it; a magnet's field
// reaches a third row.
void sizeInCells(const ObjectRecord& r, int* w, int* h) {
    *w = r.width / kCellSize;
    *h = r.height / kCellSize;
    if (r.kind == kKindMagnet) {
        *w = 2;
        *h = 3;
    }
}

// Calls move(record, w, h) for every placed object with a size in cells;
// objects without one (logic without a body) stay where they are.
template <typename Move>
void forEachSizedObject(Move move) {
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& r = g.level.objects[i];
        if (r.kind == kKindNone) continue;
        int w = 0, h = 0;
        sizeInCells(r, &w, &h);
        if (w > 0 && h > 0) move(r, w, h);
    }
}

void moveObjectToCell(ObjectRecord& r, int cx, int cy) {
    r.x = cx * kCellSize;
    r.y = cy * kCellSize;
    r.cellX = r.startCellX = cx;
    r.cellY = r.startCellY = cy;
}

// A present character; the loader makes one whose place lies off the field absent.
bool characterInLevel(const CharacterStart& c) {
    return c.x >= 0 && c.x < kAbsentCoordinate && c.y >= 0 && c.y < kFieldHeight;
}

// A character's start cell, with the cells play derives from it.
void moveCharacterToCell(CharacterStart& c, int cx, int cy) {
    c.x = cx * kCellSize;
    c.y = cy * kCellSize;
    c.startCellX = cx;
    c.startCellY = cy;
    for (int p = 0; p < 2; ++p) {
        c.previousCellX[p] = cx;
        c.previousCellY[p] = cy;
    }
}

// Turns the objects that face a side when the level is mirrored.
void mirrorTurn(ObjectRecord& r) {
    switch (r.kind) {
        case kKindLever: turnLever(r); break;
        case kKindPressurePlate:
            if (r.variant != kPlateLeftWall && r.variant != kPlateRightWall) break;
            r.variant = r.variant == kPlateLeftWall ? kPlateRightWall : kPlateLeftWall;
            r.srcLeft = atlas::platePicture(r.variant, 0).x;
            r.srcRight = r.srcLeft + kCellSize;
            break;
        case kKindSlidingPlatform:
            if (r.variant == kPlatformLeft) r.variant = kPlatformRight;
            else if (r.variant == kPlatformRight) r.variant = kPlatformLeft;
            break;
        case kKindShooter: case kKindFastShooter: turnShooter(r); break;
        case kKindConveyorBelt: turnBelt(r); break;
        case kKindOneWayBlock: {
            const int32_t turned = saturated(-int64_t{r.variant});
            r.variant = turned;
            animationStep(r) = turned;
            break;
        }
        default: break;
    }
}

}  // namespace

void turnLever(ObjectRecord& r) {
    const bool toRight = objectState(r) != kLeverRight;
    objectState(r) = toRight ? kLeverRight : kLeverLeft;
    const int shift = atlas::leverPicture(0, true).x - atlas::leverPicture(0, false).x;
    r.srcLeft = saturated(int64_t{r.srcLeft} + (toRight ? shift : -shift));
    r.srcRight = saturated(int64_t{r.srcRight} + (toRight ? shift : -shift));
}

void turnShooter(ObjectRecord& r) {
    const bool toLeft = r.variant >= 0;
    r.variant = toLeft ? -1 : 1;
    // The picture facing left stands right of the one facing right.
    r.srcLeft = saturated(int64_t{r.srcLeft} + (toLeft ? kCellSize : -kCellSize));
    r.srcRight = saturated(int64_t{r.srcRight} + (toLeft ? kCellSize : -kCellSize));
}

void turnBelt(ObjectRecord& r) {
    if (beltStartsRunning(r) == 1) animationStep(r) = r.variant;
    r.variant = saturated(-int64_t{r.variant});
}

bool resizeItem(int kind, int x, int* width, int* height, int dx, int dy) {
    if (!width || !height) return false;
    for (const ResizeRule& rule : kResizeRules) {
        if (rule.kind != kind) continue;
        const int maxWidth = rule.widthToFieldEdge ? std::min(rule.maxWidth, kFieldWidth - x) : rule.maxWidth;
        const bool w = resizeDimension(width, dx, rule.minWidth, maxWidth);
        const bool h = resizeDimension(height, dy, rule.minHeight, rule.maxHeight);
        return w || h;
    }
    return false;
}

EditResult shiftLevel(int dx, int dy) {
    if (laddersDrawnIntoLayer()) return EditResult::Refused;
    dx = std::clamp(dx, -1, 1);
    dy = std::clamp(dy, -1, 1);
    if (dx == 0 && dy == 0) return EditResult::Unchanged;
    LevelData& lv = g.level;

    // The column or row that leaves one side comes in at the other.
    uint8_t cells[kGridCells];
    std::memcpy(cells, lv.cellKind, sizeof cells);
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < kGridHeight; ++y)
            lv.cellKind[cellIndex((x + dx + kGridWidth) % kGridWidth, (y + dy + kGridHeight) % kGridHeight)] =
                cells[cellIndex(x, y)];

    // Objects and characters never wrap: they move only while they stay inside.
    forEachSizedObject([&](ObjectRecord& r, int w, int h) {
        const int64_t cx = int64_t{r.cellX} + dx, cy = int64_t{r.cellY} + dy;
        if (cx >= 0 && cx + w <= kGridWidth && cy >= 0 && cy + h <= kGridHeight)
            moveObjectToCell(r, static_cast<int>(cx), static_cast<int>(cy));
    });
    for (CharacterStart& c : lv.characters) {
        if (!characterInLevel(c)) continue;
        const int cx = c.x / kCellSize + dx, cy = c.y / kCellSize + dy;
        // A character is two cells high: its top cell stays above the last row.
        if (cx >= 0 && cx < kGridWidth && cy >= 0 && cy <= kGridHeight - 2) moveCharacterToCell(c, cx, cy);
    }
    return EditResult::Changed;
}

EditResult mirrorLevel() {
    if (laddersDrawnIntoLayer()) return EditResult::Refused;
    LevelData& lv = g.level;
    for (int x = 0; x < kGridWidth / 2; ++x)
        for (int y = 0; y < kGridHeight; ++y)
            std::swap(lv.cellKind[cellIndex(x, y)], lv.cellKind[cellIndex(kGridWidth - 1 - x, y)]);

    forEachSizedObject([](ObjectRecord& r, int w, int) {
        const int32_t cx = saturated(int64_t{kGridWidth} - w - r.cellX);
        r.x = saturated(int64_t{cx} * kCellSize);
        r.cellX = r.startCellX = cx;
        mirrorTurn(r);
    });
    for (CharacterStart& c : lv.characters)
        if (characterInLevel(c)) moveCharacterToCell(c, kGridWidth - 1 - c.x / kCellSize, c.y / kCellSize);
    return EditResult::Changed;
}
