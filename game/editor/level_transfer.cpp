// Copy and exchange of whole levels: the level's records read through the
// level readers and staged through the writers (so a cell grid is scrambled
// again for its new place), its layer pictures, statistics record, save-slot
// files, ladder layer entry and playable marks, all staged into one change
// of the project's files. After a failure, or a kill and the next program's
// recovery, both levels are exactly as they were or exactly as moved.
#include "game/editor/level_transfer.h"

#include <memory>
#include <utility>

#include "common/project_writes.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_lock.h"
#include "game/play/slots.h"
#include "game/state/state.h"

namespace {

bool validLevel(int level) { return level >= 0 && level < kLevelCount; }

// The four records of a level read into the current level data.
void loadLevelRecords(int level) {
    loadCellGrid(level);
    loadObjects(level);
    loadCharacterStarts(level);
    loadTextureBlocks(level);
}

// Commits w with the ladder table and the level records of changed, and
// makes both the tables in memory once the change is made.
bool commitTransfer(ProjectWrite& w, const LevelTables& tables, const LevelRecords& changed) {
    const LevelTables old = g.tables;
    g.tables = tables;
    stageLadderLayers(w);
    g.tables = old;
    if (!commitLevelChange(w, changed)) return false;
    g.tables = tables;
    return true;
}

}  // namespace

bool copyLevel(int from, int to) {
    if (!validLevel(from) || !validLevel(to)) return false;
    if (from == to) return true;
    const uint32_t project = g.project.activeProjectId;
    ProjectWrite w;
    beginProjectWrite(w, project);
    loadLevelRecords(from);
    const LevelPlace place{to, &g.level};
    stageLevelFiles(w, &place, 1);
    stageLayerPicturesFrom(w, from, to);
    stageCopyLevelStatistics(w, project, g.stats, from, to);
    stageCopyLevelSlots(w, from, to);
    LevelTables tables = g.tables;
    tables.ladderLayer[to] = tables.ladderLayer[from];
    LevelRecords changed = g.records;
    changed.levelPlayable[to] = changed.levelPlayable[from];
    changed.levelSolvedPlayable[to] = changed.levelSolvedPlayable[from];
    changed.levelLockCount[to] = changed.levelLockCount[from];
    return commitTransfer(w, tables, changed);
}

bool swapLevels(int a, int b) {
    if (!validLevel(a) || !validLevel(b)) return false;
    if (a == b) return true;
    const uint32_t project = g.project.activeProjectId;
    ProjectWrite w;
    beginProjectWrite(w, project);
    loadLevelRecords(b);
    const auto levelB = std::make_unique<LevelData>(g.level);
    loadLevelRecords(a);
    // a's old content goes to b and b's to a; the current data keeps a's.
    const LevelPlace places[2] = {{b, &g.level}, {a, levelB.get()}};
    stageLevelFiles(w, places, 2);
    stageLayerPicturesFrom(w, a, b);
    stageLayerPicturesFrom(w, b, a);
    stageSwapLevelStatistics(w, project, g.stats, a, b);
    stageExchangeLevelSlots(w, a, b);
    LevelTables tables = g.tables;
    std::swap(tables.ladderLayer[a], tables.ladderLayer[b]);
    LevelRecords changed = g.records;
    std::swap(changed.levelPlayable[a], changed.levelPlayable[b]);
    std::swap(changed.levelSolvedPlayable[a], changed.levelSolvedPlayable[b]);
    std::swap(changed.levelLockCount[a], changed.levelLockCount[b]);
    return commitTransfer(w, tables, changed);
}
