// Test helpers for the play screen: a project with levels made from text,
// the game state opened on the Null video backend (no window, no pixels
// drawn), and frames of the real frame function stepped with held keys.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/project_fixture.h"

constexpr uint32_t kPlayProject = 12;
constexpr uint32_t kPlayKey = 0x1357BDF;

// A level text with a wall floor and character 1 at cell (3, 33); extra
// lines (objects, more characters) are appended.
std::string playLevelText(const std::string& extra = "");

// The text of a shipped level file of the levels folder ("03.txt").
std::string shippedLevelText(const char* name);

// Where a save record keeps its level and episode words.
constexpr size_t kSlotLevelAt = 32788, kSlotEpisodeAt = 32792;
// Files of a level's own, told apart from every other level's: layer
// pictures "picture L/n", statistics fields 1000 * L + field + 1 with the
// record mark, and both slot files of two records with a pattern of the
// level, stamped with the level, its episode, the project key and lockCount
// as play writes them. The statistics must be loaded.
void writeOwnLevelFiles(int level, uint32_t lockCount);

struct PlayTest {
    TempInstall install;
    PlayTest();
    ~PlayTest();
    // Imports the text as level (0-based); fails the test when it is refused.
    void importLevel(int level, const std::string& text);
    // Puts the play screen on level with `startLevelRequest` set.
    void requestLevel(int level, bool testPlay = false);
    // Runs n frames of the frame function holding keys (virtual-key codes).
    void frames(int n, const std::vector<int>& keys = {});
};

struct InputScript;
// Plays the first `frames` frames of an input script on the play screen
// (stops early when the screen changes), then releases every key.
void playInputScript(const InputScript& script, uint32_t frames);
