// Test helpers for the character rules: small levels drawn row by row in the
// level text format, started on the play screen, with keys held frame by
// frame (PlayTest underneath).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/play/characters/characters.h"
#include "game/state/play_state.h"
#include "game/state/state.h"
#include "platform/keys.h"
#include "tests/play_fixture.h"

using plat::kKeyDown;
using plat::kKeyEnter;
using plat::kKeyLeft;
using plat::kKeyRight;
using plat::kKeyTab;
using plat::kKeyUp;

// A level text: every cell empty but the wall floor of row 35, then the
// given rows overlaid from column 0 (row number, cells in the grid's
// characters), then the extra lines (characters, objects).
inline std::string levelWith(const std::vector<std::pair<int, std::string>>& rows, const std::string& extra) {
    std::vector<std::string> grid(36, std::string(64, '.'));
    grid[35] = std::string(64, '#');
    for (const auto& [row, cells] : rows) grid[static_cast<size_t>(row)].replace(0, cells.size(), cells);
    std::string t = "kz-level 1\ngrid\n";
    for (const std::string& r : grid) t += r + "\n";
    return t + extra;
}

struct CharacterTest : ::testing::Test, PlayTest {
    // Imports the level, starts it and runs its first frame (no key held).
    void start(const std::string& text, bool orbit = false) {
        importLevel(0, text);
        g.project.orbitMovesAllowed = orbit ? 1 : 0;
        requestLevel(0);
        frames(1);
        ASSERT_EQ(g.play.playPhase, kPhasePlaying);
    }
    CharacterRecord& ch(int i) { return g.play.characters[i]; }
    // Runs frames until the character has no frames left (at most limit).
    int runUntilStill(int who, int limit, const std::vector<int>& keys = {}) {
        for (int n = 1; n <= limit; ++n) {
            frames(1, keys);
            if (ch(who).stateFramesLeft == 0) return n;
        }
        return -1;
    }
};
