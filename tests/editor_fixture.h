// Test helpers for the level editor screen: a level of the play test's
// project opened in the editor through the real main loop on the null
// renderer, with the pointer, the buttons and the keys injected as a user
// would move and press them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/state/level_data.h"
#include "tests/screens_fixture.h"

// A level as shipped levels are built: a wall floor, character 1 on it, a
// lever on the floor linked to a gate, an item and the exit.
std::string editorLevelText(const std::string& extra = "");

// The canvas point in the middle of cell (x, y).
constexpr int cellMiddle(int cell) { return cell * 30 + 15; }

struct EditorTest : ScreensTest {
    static constexpr int kLevel = 21;
    EditorTest();
    // Opens the editor on kLevel (entering loads it from the files).
    void openEditor();
    // One frame with the key pressed, one with it released.
    void press(int virtualKey);
    // The key pressed while the modifiers are held.
    void pressWith(std::vector<int> modifiers, int virtualKey);
    // Moves to (x, y), presses and releases the button, one frame each.
    void click(int x, int y, bool right = false);
    // Presses at the first point, moves through the others one frame each,
    // and releases at the last.
    void drag(const std::vector<std::pair<int, int>>& points, bool right = false);
    // Chooses the first palette entry of kind (and variant) through its
    // palette's key and a click on the entry.
    void choose(int kind, int variant);

    // The current level data as bytes: grid, objects, characters' places.
    std::vector<uint8_t> levelBytes() const;
    // Every file of the installation but the settings, with its bytes.
    std::map<std::string, std::vector<uint8_t>> installFiles() const;
    // Objects of kind in the current level data.
    std::vector<int> objectsOfKind(int kind) const;
    // The files whose bytes differ from before (added, removed or changed).
    std::vector<std::string> changedFiles(const std::map<std::string, std::vector<uint8_t>>& before) const;
};
