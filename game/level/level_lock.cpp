// Lock and unlock of a level as playable: what the editor's level dialogs
// change in memory and on disk when the user confirms them.
#include "game/level/level_lock.h"

#include "common/paths.h"
#include "common/project_writes.h"
#include "common/stats.h"
#include "game/level/ladder_cells.h"
#include "game/level/level_files.h"
#include "game/level/level_model.h"
#include "game/level/level_text.h"
#include "game/level/object_fields.h"
#include "game/services/atlas.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"

#include <algorithm>
#include <cstdint>
#include <vector>

static bool validLevelNumber(int level) { return level >= 0 && level < kLevelCount; }

// The saves of the old version must go in the same change that raises the
// lock counter, or the project check would find saves that belong to no lock.
bool stageEmptySlots(ProjectWrite& w, int level) {
    if (!validLevelNumber(level)) {
        w.failed = true;
        return false;
    }
    for (bool testPlay : {false, true})
        if (!stageFile(w, saveFilePath(g.project.activeProjectId, level, testPlay), "", 0)) return false;
    return true;
}

bool stageLevelRecords(ProjectWrite& w, const LevelRecords& records) {
    LevelRecordsFile file;
    fillLevelRecords(file, records, g.project.projectKey);
    // Laid over the front of the file, as writeLevelRecords does.
    const plat::FilePatch whole{0, &file, sizeof file};
    return stagePatches(w, projectFilePath(g.project.activeProjectId, kLevelRecordsName), &whole, 1, true);
}

bool commitLevelChange(ProjectWrite& w, const LevelRecords& records) {
    stageLevelRecords(w, records);
    if (!commitProjectWrite(w)) return false;
    g.records = records;
    reloadStatistics(g.project.activeProjectId, g.stats);
    return true;
}

bool lockLevel(int level) {
    if (!validLevelNumber(level)) return false;
    LevelRecords records = g.records;
    records.levelPlayable[level] = 1;
    records.levelLockCount[level] += 1;
    records.levelSolvedPlayable[level] = 0;
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    // Each stage does nothing once an earlier one failed. The records come
    // last: the renames go in this order, so a lock that fails at any of them
    // leaves the records as they were until the next recovery completes it.
    stageLevel(w, level);
    stageEmptySlots(w, level);
    return commitLevelChange(w, records);
}

bool unlockLevel(int level) {
    if (!validLevelNumber(level)) return false;
    LevelRecords records = g.records;
    records.levelPlayable[level] = 0;
    records.levelSolvedPlayable[level] = 0;
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    stageResetResults(w, g.project.activeProjectId, g.stats, level);
    return commitLevelChange(w, records);
}

// The stone sheet's strip of 30 x 30 blocks (one block per column of cells).
constexpr int kSmallBlockRow = atlas::kStoneSheetTiles.y;
// The dark rim around a painted sliding platform.
constexpr int kPlatformRim = 3;
constexpr uint8_t kPlatformRimColour[3] = {40, 40, 48};
// The bed painted under a conveyor belt.
constexpr int kBeltEdge = 3;
constexpr uint8_t kBeltBedColour[3] = {52, 52, 58};
constexpr uint8_t kBeltEdgeColour[3] = {120, 120, 128};
constexpr uint8_t kBeltAxleColour[3] = {150, 150, 158};

// Ropes and ladders are not drawn from the cells in play either: their
// tiles of the tile sheet are laid over the layer as the ladder dialogs lay
// them, keeping the tile's transparency. Without a readable tile sheet they
// are left out.
static void paintLadderCells(std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint32_t> tiles;
    int tilesWidth = 0, tilesHeight = 0;
    if (!plat::decodePictureFile("data\\graphic\\anim.kzg", tiles, tilesWidth, tilesHeight)) return;
    std::vector<uint32_t> layer(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < layer.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        layer[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    drawLadderCells(layer.data(), width, width, height, tiles.data(), tilesWidth, tilesWidth, tilesHeight);
    for (size_t i = 0; i < layer.size(); ++i) {
        uint8_t* p = &rgba[i * 4];
        p[0] = static_cast<uint8_t>(layer[i] >> 16);
        p[1] = static_cast<uint8_t>(layer[i] >> 8);
        p[2] = static_cast<uint8_t>(layer[i]);
        p[3] = static_cast<uint8_t>(layer[i] >> 24);
    }
}

bool paintWallLayer(int level) {
    if (!validLevelNumber(level)) return false;
    const char* sheetPath = "data\\graphic\\stones_00.kzg";
    if (!plat::fileExists(sheetPath)) return true;
    std::vector<uint8_t> bytes, sheet;
    int sheetWidth = 0, sheetHeight = 0, channels = 0;
    if (!plat::readWholeFile(sheetPath, bytes) ||
        !decodePng(bytes.data(), bytes.size(), sheet, sheetWidth, sheetHeight, channels) || channels < 3)
        return false;
    const int width = kGridWidth * kCellSize, height = kGridHeight * kCellSize;
    if (sheetWidth < width || sheetHeight < kSmallBlockRow + kCellSize) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    auto paintStone = [&](int x, int y) {
        const int sx = x, sy = kSmallBlockRow + y % kCellSize;
        const uint8_t* in = &sheet[(static_cast<size_t>(sy) * sheetWidth + sx) * channels];
        uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
        return out;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (g.level.cellKind[cellIndex(x / kCellSize, y / kCellSize)] == 1) paintStone(x, y);
    // A solid sliding platform takes its picture from the layer when the level
    // starts, so its body is painted too, as a darker, bluish slab with a dark
    // rim: it reads as a machine part and not as the wall around it.
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind != kKindSlidingPlatform || platformMode(o) != 0) continue;
        const int x0 = std::max(o.x, 0), y0 = std::max(o.y, 0);
        const int x1 = std::min(o.x + o.width, width), y1 = std::min(o.y + o.height, height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint8_t* out = paintStone(x, y);
                const bool rim = x - o.x < kPlatformRim || o.x + o.width - 1 - x < kPlatformRim || y - o.y < kPlatformRim ||
                                 o.y + o.height - 1 - y < kPlatformRim;
                if (rim) {
                    out[0] = kPlatformRimColour[0];
                    out[1] = kPlatformRimColour[1];
                    out[2] = kPlatformRimColour[2];
                } else {
                    out[0] = static_cast<uint8_t>(out[0] * 3 / 4);
                    out[1] = static_cast<uint8_t>(out[1] * 3 / 4);
                    out[2] = static_cast<uint8_t>(std::min(255, out[2] * 3 / 4 + 40));
                }
            }
    }
    // A conveyor belt's picture does not reach along a long belt, so the bed of
    // every belt is painted under it: a dark band with a light top edge and an
    // axle mark in each cell, so that its cells read as solid floor.
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind != kKindConveyorBelt) continue;
        const int x0 = std::max(o.x, 0), y0 = std::max(o.y, 0);
        const int x1 = std::min(o.x + o.width, width), y1 = std::min(o.y + kCellSize, height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int cx = (x - o.x) % kCellSize, cy = y - o.y;
                const uint8_t* c = cy < kBeltEdge ? kBeltEdgeColour
                                   : (cx >= 12 && cx < 18 && cy >= 12 && cy < 18) ? kBeltAxleColour
                                                                                : kBeltBedColour;
                uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                out[0] = c[0];
                out[1] = c[1];
                out[2] = c[2];
                out[3] = 255;
            }
    }
    paintLadderCells(rgba, width, height);
    return writePng(layerImagePath(g.project.activeProjectId, level, 1), rgba.data(), width, height, 4,
                    PngCompression::Fast);
}

bool installShippedLevel(int level, const std::string& text, std::string& error) {
    if (!importLevelIntoProject(level, text, error)) return false;
    // The lock saves the whole level, so the texture blocks are read too.
    loadLevel(level);
    loadTextureBlocks(level);
    if (!paintWallLayer(level)) {
        error = "the wall layer could not be written";
        return false;
    }
    if (!lockLevel(level)) {
        error = "the level files, level records or save slots could not be written";
        return false;
    }
    return true;
}
