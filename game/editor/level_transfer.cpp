// Copy and exchange of whole levels: each kind of level file in a fixed
// order, through the level readers and writers (so a cell grid is scrambled
// again for its new place), the slot-file helpers of play and the
// statistics' record moves. Every writer's result is checked and the first
// failure ends the operation.
#include "game/editor/level_transfer.h"

#include <cstring>
#include <utility>

#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/play/level_lock.h"
#include "game/play/slots.h"
#include "game/shell/state.h"

namespace {

bool validLevel(int level) { return level >= 0 && level < kLevelCount; }

// One level file exchanged: a's content into a spare copy, b's read and
// saved as a, the spare copy put back and saved as b.
// Part is a plain array of the current level data.
template <typename Part>
bool exchangePart(int a, int b, Part& live, void (*load)(int), bool (*save)(int)) {
    static Part spare;
    load(a);
    std::memcpy(&spare, &live, sizeof(Part));
    load(b);
    if (!save(a)) return false;
    std::memcpy(&live, &spare, sizeof(Part));
    return save(b);
}

}  // namespace

bool copyLevel(int from, int to) {
    if (!validLevel(from) || !validLevel(to)) return false;
    if (from == to) return true;
    const uint32_t project = g.project.activeProjectId;
    loadCellGrid(from);
    if (!saveCellGrid(to)) return false;
    loadObjects(from);
    if (!saveObjects(to)) return false;
    loadCharacterStarts(from);
    if (!saveCharacterStarts(to)) return false;
    loadTextureBlocks(from);
    if (!saveTextureBlocks(to)) return false;
    if (!copyLayerPictures(from, to)) return false;
    if (!copyLevelStatistics(project, g.stats, from, to)) return false;
    if (!copyLevelSlots(project, from, to)) return false;
    LevelRecords changed = g.records;
    changed.levelPlayable[to] = changed.levelPlayable[from];
    changed.levelSolvedPlayable[to] = changed.levelSolvedPlayable[from];
    changed.levelLockCount[to] = changed.levelLockCount[from];
    if (!commitLevelRecords(changed)) return false;
    return copyLadderLayer(from, to);
}

bool swapLevels(int a, int b) {
    if (!validLevel(a) || !validLevel(b)) return false;
    if (a == b) return true;
    const uint32_t project = g.project.activeProjectId;
    if (!exchangePart(a, b, g.level.cellKind, loadCellGrid, saveCellGrid)) return false;
    if (!exchangePart(a, b, g.level.objects, loadObjects, saveObjects)) return false;
    if (!exchangePart(a, b, g.level.characters, loadCharacterStarts, saveCharacterStarts)) return false;
    if (!exchangePart(a, b, g.level.textureBlocks, loadTextureBlocks, saveTextureBlocks)) return false;
    if (!swapLayerPictures(a, b)) return false;
    if (!swapLevelStatistics(project, g.stats, a, b)) return false;
    if (!exchangeLevelSlots(project, a, b)) return false;
    LevelRecords changed = g.records;
    std::swap(changed.levelPlayable[a], changed.levelPlayable[b]);
    std::swap(changed.levelSolvedPlayable[a], changed.levelSolvedPlayable[b]);
    std::swap(changed.levelLockCount[a], changed.levelLockCount[b]);
    if (!commitLevelRecords(changed)) return false;
    std::swap(g.tables.ladderLayer[a], g.tables.ladderLayer[b]);
    return saveLadderLayers();
}
