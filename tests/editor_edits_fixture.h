// Helpers of the editor edit tests: a level made as the editor makes one
// (objects from the palette defaults in the first free slot) or imported
// from a shipped level, and the level data as bytes for exact comparisons.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/random.h"
#include "game/level/level_model.h"
#include "game/level/level_text.h"
#include "game/level/object_defaults.h"
#include "game/state/state.h"
#include "tests/play_fixture.h"

constexpr int kEditedLevel = 4;

class EditorEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.level = LevelData{};
        clearLevelData();
        g.editor.editedLevel = kEditedLevel;
        g.tables.ladderLayer[kEditedLevel] = 0;
        seedRandom(19);
    }

public:
    // A shipped level, as the editor would open it.
    void openShipped(const char* name) {
        std::string error;
        ASSERT_TRUE(importLevelText(shippedLevelText(name), kEditedLevel, error)) << name << ": " << error;
    }

    // A new object placed as the editor places one: the first free slot,
    // refused when an object of the same kind is in the way.
    int place(int32_t kind, int variant, int cx, int cy) {
        const KindInfo info = kindInfo(kind);
        const PaletteEntry* e = paletteEntryFor(kind, variant);
        const int w = e ? e->width : info.width, h = e ? e->height : info.height;
        if (!canPlaceObject(cx, cy, w, h, kind)) return 0;
        for (int i = 1; i < kObjectCount; ++i) {
            if (g.level.objects[i].kind != kKindNone) continue;
            makeDefaultObject(g.level.objects[i], kind, variant, cx, cy, i);
            return i;
        }
        return 0;
    }

    // A new object standing on the floor row of a fresh level, where
    // shipped levels put most objects.
    int placeOnFloor(int32_t kind, int variant, int cx) {
        const PaletteEntry* e = paletteEntryFor(kind, variant);
        const int h = e ? e->height : kindInfo(kind).height;
        const int rows = (h + kCellSize - 1) / kCellSize;
        return place(kind, variant, cx, kGridHeight - 1 - rows);
    }

    // The first object of a kind (and variant, unless any).
    static int firstOfKind(int32_t kind, int variant = kAnyVariant) {
        for (int i = 1; i < kObjectCount; ++i) {
            const ObjectRecord& r = g.level.objects[i];
            if (r.kind == kind && (variant == kAnyVariant || r.variant == variant)) return i;
        }
        return 0;
    }

    static ObjectRecord& obj(int index) { return g.level.objects[index]; }

    static std::vector<uint8_t> levelBytes() {
        std::vector<uint8_t> b(sizeof(LevelData));
        std::memcpy(b.data(), &g.level, sizeof(LevelData));
        return b;
    }

    static constexpr int kAnyVariant = -1000;
};
