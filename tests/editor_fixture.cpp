/*
 * Drives the level editor through the screens fixture's main loop. Construction loads the ladder
 * layers, imports the level text as kLevel and opens the editor on it. After that, each input
 * helper injects one change per frame, and the read-out helpers snapshot the level data or the
 * installation's files so a test can compare the state before and after an edit.
 */
#include "tests/editor_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "game/level/level_files.h"
#include "game/level/object_defaults.h"
#include "game/services/atlas.h"
#include "game/services/handover.h"
#include "game/state/state.h"
#include "platform/files.h"

// The four object lines come first and extra is appended after them, so a test can add object
// lines after object 4.
std::string editorLevelText(const std::string& extra) {
    return playLevelText(
        "object 1 kind=24 variant=0 cell=10,34 links=2\n"
        "object 2 kind=32 variant=0 cell=20,33\n"
        "object 3 kind=45 cell=15,34\n"
        "object 4 kind=10000 cell=40,32\n" +
        extra);
}

// The layers and the level files must exist before openEditor runs, because entering the editor
// loads kLevel from the files.
EditorTest::EditorTest() {
    loadLadderLayers();
    importLevel(kLevel, editorLevelText());
    openEditor();
}

// editedLevel is set before the screen switch, because entering reads it. The pointer is parked at
// (960, 600) and one frame runs before a test injects input.
void EditorTest::openEditor() {
    g.editor.editedLevel = kLevel;
    switchScreen(kScreenEditor);
    pointAt(960, 600);
    step(1);
}

void EditorTest::press(int virtualKey) {
    key(virtualKey, true);
    step(1);
    key(virtualKey, false);
    step(1);
}

// The modifiers go down before press's two frames and come up after them, with one more frame so
// their release is seen.
void EditorTest::pressWith(std::vector<int> modifiers, int virtualKey) {
    for (int m : modifiers) key(m, true);
    press(virtualKey);
    for (int m : modifiers) key(m, false);
    step(1);
}

// Move, press and release each get their own frame, so the editor sees them as separate events.
void EditorTest::click(int x, int y, bool right) {
    pointAt(x, y);
    step(1);
    right ? rightButton(true) : leftButton(true);
    step(1);
    right ? rightButton(false) : leftButton(false);
    step(1);
}

// points must not be empty, because front() is read unchecked. A single point presses and releases
// in place with no move frames.
void EditorTest::drag(const std::vector<std::pair<int, int>>& points, bool right) {
    pointAt(points.front().first, points.front().second);
    step(1);
    right ? rightButton(true) : leftButton(true);
    step(1);
    for (size_t i = 1; i < points.size(); ++i) {
        pointAt(points[i].first, points[i].second);
        step(1);
    }
    right ? rightButton(false) : leftButton(false);
    step(1);
}

// Palettes and entries are scanned in order, so the first match wins. 0x71 + p opens palette p.
// The click lands in the entry's middle: an entry at x 40 with width 30 on a panel whose originX
// is 1600 is clicked at x 1655. A failed ASSERT returns at once.
void EditorTest::choose(int kind, int variant) {
    for (int p = 0; p < kPaletteCount; ++p)
        for (int i = 0; i < kPalettes[p].count; ++i) {
            const PaletteEntry& e = kPalettes[p].entries[i];
            if (e.kind != kind || e.variant != variant) continue;
            pointAt(1900, 600);
            step(1);
            press(0x71 + p);   // F2 .. F6
            ASSERT_EQ(g.editor.paletteOpen[p], 1) << "palette " << p + 1;
            const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
            click(panel.originX + e.x + e.width / 2, panel.originY + e.y + e.height / 2);
            return;
        }
    FAIL() << "no palette entry places kind " << kind << " variant " << variant;
}

// Two snapshots compare equal only when the grid, the objects and every character start match.
// Each x and y is appended as four bytes, low byte first.
std::vector<uint8_t> EditorTest::levelBytes() const {
    const LevelData& l = g.level;
    std::vector<uint8_t> b(sizeof(l.cellKind) + sizeof(l.objects));
    std::memcpy(b.data(), l.cellKind, sizeof(l.cellKind));
    std::memcpy(b.data() + sizeof(l.cellKind), l.objects, sizeof(l.objects));
    for (const CharacterStart& c : l.characters) {
        for (int32_t v : {c.x, c.y})
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        b.push_back(c.present);
    }
    return b;
}

// Files are keyed by full path. Any path containing setting.kzd is skipped, so writes to the
// settings never count as changes.
std::map<std::string, std::vector<uint8_t>> EditorTest::installFiles() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(install.dir)) {
        if (!e.is_regular_file()) continue;
        const std::string path = e.path().string();
        if (path.find("setting.kzd") != std::string::npos) continue;
        files[path] = readFileBytes(path.c_str());
    }
    return files;
}

// Index 0 is never returned, because the scan starts at 1.
std::vector<int> EditorTest::objectsOfKind(int kind) const {
    std::vector<int> out;
    for (int i = 1; i < kObjectCount; ++i)
        if (g.level.objects[i].kind == kind) out.push_back(i);
    return out;
}

// Paths are cut to be relative to install.dir. Added and changed files come first, in path order,
// followed by removed files.
std::vector<std::string> EditorTest::changedFiles(const std::map<std::string, std::vector<uint8_t>>& before) const {
    const auto now = installFiles();
    std::vector<std::string> out;
    for (const auto& [path, bytes] : now) {
        auto it = before.find(path);
        if (it == before.end() || it->second != bytes) out.push_back(path.substr(install.dir.size()));
    }
    for (const auto& [path, bytes] : before)
        if (!now.count(path)) out.push_back(path.substr(install.dir.size()));
    return out;
}
