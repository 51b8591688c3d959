// Lock and unlock of a level as playable: what the editor's level dialogs
// change in memory and on disk when the user confirms them.
#include "game/play/level_lock.h"

#include "common/paths.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_text.h"
#include "game/shell/state.h"
#include "platform/files.h"
#include "platform/png.h"

#include <cstdint>
#include <vector>

// Level numbers are 0-based; every public function below checks this first, so an out-of-range
// level changes nothing and returns false.
static bool validLevelNumber(int level) { return level >= 0 && level < kLevelCount; }

// Creates or truncates the level's two save-slot files to 0 bytes.
static bool emptyLevelSlots(int level) {
    bool ok = true;
    for (bool testPlay : {false, true}) {
        const char* path = saveFilePath(g.project.activeProjectId, level, testPlay);
        // The write comes before `&& ok`, so a failed first slot does not skip emptying the
        // second.
        ok = plat::writeWholeFile(path, "", 0) && ok;
    }
    return ok;
}

bool lockLevel(int level) {
    if (!validLevelNumber(level)) return false;
    // Saving comes first, then the records in memory, then the record file; each call adds one to
    // the lock count.
    saveLevel(level);
    g.records.levelPlayable[level] = 1;
    g.records.levelLockCount[level] += 1;
    g.records.levelSolvedPlayable[level] = 0;
    bool ok = writeLevelRecords(g.project.activeProjectId, g.records, g.project.projectKey);
    return emptyLevelSlots(level) && ok;
}

bool unlockLevel(int level) {
    if (!validLevelNumber(level)) return false;
    g.records.levelPlayable[level] = 0;
    g.records.levelSolvedPlayable[level] = 0;
    bool ok = writeLevelRecords(g.project.activeProjectId, g.records, g.project.projectKey);
    // Runs whether or not the record write succeeded; the lock count and save slots stay as they
    // are.
    resetResults(g.project.activeProjectId, g.stats, level);
    return ok;
}

// The stone sheet's strip of 30 x 30 blocks (one block per column of cells).
constexpr int kSmallBlockRow = 60;

bool paintWallLayer(int level) {
    if (!validLevelNumber(level)) return false;
    const char* sheetPath = "data\\graphic\\stones_00.kzg";
    // No stone sheet: true is returned and no layer file is written.
    if (!plat::fileExists(sheetPath)) return true;
    std::vector<uint8_t> bytes, sheet;
    int sheetWidth = 0, sheetHeight = 0, channels = 0;
    if (!plat::readWholeFile(sheetPath, bytes) ||
        !decodePng(bytes.data(), bytes.size(), sheet, sheetWidth, sheetHeight, channels) || channels < 3)
        return false;
    const int width = kGridWidth * kCellSize, height = kGridHeight * kCellSize;
    // Source pixels are read at the layer's own x and at rows kSmallBlockRow up to kSmallBlockRow
    // + kCellSize - 1, so the sheet must cover both.
    if (sheetWidth < width || sheetHeight < kSmallBlockRow + kCellSize) return false;
    // Zeroed, so pixels outside wall cells stay transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (g.level.cellKind[cellIndex(x / kCellSize, y / kCellSize)] != 1) continue;
            // Example: a pixel at y = 2 * kCellSize + 5 reads sheet row kSmallBlockRow + 5, so
            // every wall cell in one column shows the same block.
            const int sx = x, sy = kSmallBlockRow + y % kCellSize;
            const uint8_t* in = &sheet[(static_cast<size_t>(sy) * sheetWidth + sx) * channels];
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    return writePng(layerImagePath(g.project.activeProjectId, level, 1), rgba.data(), width, height, 4);
}

bool installShippedLevel(int level, const std::string& text, std::string& error) {
    if (!importLevelIntoProject(level, text, error)) return false;
    // Loading makes the imported level the current level data, which paintWallLayer and lockLevel
    // both read.
    loadLevel(level);
    if (!paintWallLayer(level)) {
        error = "the wall layer could not be written";
        return false;
    }
    if (!lockLevel(level)) {
        error = "the level records or save slots could not be written";
        return false;
    }
    return true;
}
