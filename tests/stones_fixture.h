// Test helpers for the stone passes: a level grid built cell by cell, the
// level started through the real frame function, and look-ups of stones by
// the cell they were placed at.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/state.h"
#include "tests/play_fixture.h"

struct StoneLevel : ::testing::Test, PlayTest {
    std::vector<std::string> rows;
    std::string objects;
    int nextSlot = 1;

    StoneLevel() {
        rows.assign(36, std::string(64, '.'));
        rows[35] = std::string(64, '#');
    }
    void cell(int x, int y, char c) { rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c; }
    // Adds an object line; returns its slot (stones keep their slot order).
    void object(const std::string& fields) { objects += "object " + std::to_string(nextSlot++) + " " + fields + "\n"; }
    void stone(int variant, int x, int y) {
        object("kind=1 variant=" + std::to_string(variant) + " cell=" + std::to_string(x) + "," + std::to_string(y));
    }
    // Imports the level with character 1 at (cx, cy) (others absent) and runs its first frame.
    void start(int cx = 1, int cy = 33, const std::string& extra = "") {
        std::string t = "kz-level 1\ngrid\n";
        for (const std::string& r : rows) t += r + "\n";
        t += "character 1 cell=" + std::to_string(cx) + "," + std::to_string(cy) + "\n";
        t += objects + extra;
        importLevel(0, t);
        requestLevel(0);
        frames(1);
        ASSERT_EQ(g.play.playPhase, kPhasePlaying);
    }
    // The stone placed at cell (x, y), 0 when it is gone.
    int stoneAt(int x, int y) {
        for (int i = 1; i < kObjectCount; ++i) {
            const ObjectRecord& o = g.level.objects[i];
            if (o.kind == 1 && o.startCellX == x && o.startCellY == y) return i;
        }
        return 0;
    }
    int indexOfKind(int kind) {
        for (int i = 1; i < kObjectCount; ++i)
            if (g.level.objects[i].kind == kind) return i;
        return 0;
    }
    ObjectRecord& obj(int i) { return g.level.objects[i]; }
    uint32_t front(int x, int y) { return g.play.frontGrid[cellIndex(x, y)]; }
    uint8_t cellKind(int x, int y) { return g.level.cellKind[cellIndex(x, y)]; }
    // The stone's 2 x 2 cells hold it.
    bool stoneInGridAt(int i, int x, int y) {
        const uint32_t id = static_cast<uint32_t>(i);
        return front(x, y) == id && front(x + 1, y) == id && front(x, y + 1) == id && front(x + 1, y + 1) == id;
    }
    // Frames until pred holds (at most limit); returns the count, or -1.
    template <typename Pred>
    int framesUntil(int limit, Pred pred) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (pred()) return n;
        }
        return -1;
    }
};
