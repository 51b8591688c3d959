// Statistics and level-record files: the block search, the per-level
// counters and the rules that update them after each launch, attempt and
// solution, and the playable marks with their lock counters.
#include "common/stats.h"

#include <cstring>
#include <functional>
#include <vector>

#include "common/project_writes.h"
#include "platform/files.h"

static const char* statsPath(uint32_t project) { return projectFilePath(project, kStatisticsName); }
static const char* recordsPath(uint32_t project) { return projectFilePath(project, kLevelRecordsName); }

// Builds kBlockName padded with spaces to ten bytes, the same way encodeTextStamp lays it out, and
// compares that with the decoded field. kBlockName must therefore be at most ten characters long.
static bool isBlockName(const char field[kStampFieldSize]) {
    char want[kStampFieldSize];
    std::memset(want, ' ', kStampFieldSize);
    std::memcpy(want, kBlockName, std::strlen(kBlockName));
    return std::memcmp(field, want, kStampFieldSize) == 0;
}

// Offset of stamp i of level L's record, relative to the file start.
static int64_t levelStampOffset(const Statistics& s, int level, int i) {
    // Each level record holds kLevelStatStamps stamps of 33 bytes. Example: for level 2, stamp 3,
    // the offset is blockOffset + offsetof(levels) + 2 * sizeof(LevelStatStamps) + 99.
    return static_cast<int64_t>(s.blockOffset) + offsetof(StatisticsBlock, levels) +
           static_cast<int64_t>(sizeof(LevelStatStamps)) * level + kStampSize * i;
}

// Runs once per load. It steps through the file in whole-block strides from kFirstBlockOffset and
// decodes the stamp at the start of each candidate. The first block whose stamp decodes to the
// block name is read in full, and later saves patch that block.
void loadStatistics(uint32_t project, Statistics& s) {
    if (s.statisticsLoaded) return;
    plat::File f = plat::openRead(statsPath(project));
    if (!f.isOpen()) return;
    for (int64_t off = kFirstBlockOffset;; off += sizeof(StatisticsBlock)) {
        char stamp[kStampSize], field[kStampFieldSize];
        // A failed seek or a short read ends the search with statisticsLoaded still 0. Every later
        // update then does nothing.
        if (!plat::seekTo(f, off) || plat::readBytes(f, stamp, kStampSize) != kStampSize) return;
        // A candidate that does not decode, or carries another name, is skipped rather than ending
        // the search.
        if (!decodeStamp(stamp, field) || !isBlockName(field)) continue;
        StatisticsBlock block;
        if (!plat::seekTo(f, off) || plat::readBytes(f, &block, sizeof block) != sizeof block) return;
        s.blockOffset = static_cast<uint32_t>(off);
        // A stamp that does not decode leaves 0 in the counter.
        decodeNumberStamp(block.highestLevelReached, s.highestLevelReached);
        decodeNumberStamp(block.selectedLevel, s.selectedLevel);
        for (int l = 0; l < kLevelCount; ++l)
            for (int i = 0; i < kRecordMark; ++i) decodeNumberStamp(block.levels[l].stamp[i], s.field[i][l]);
        // Set only after the whole block has been read, so a partial read never counts as loaded.
        s.statisticsLoaded = 1;
        return;
    }
}

namespace {

// The stamps one update changes, collected in memory and then laid over the
// file in one whole-file replace: a failed write leaves the old file intact.
class StampEdit {
  public:
    void number(int64_t offset, uint32_t value) {
        Item& it = add(offset);
        encodeNumberStamp(value, it.stamp);
    }
    void text(int64_t offset, const char* value) {
        Item& it = add(offset);
        encodeTextStamp(value, it.stamp);
    }
    // createWhenMissing: a missing file is made from nothing (zero bytes up to
    // the first stamp), as a seek and a write into a new file would make it.
    bool apply(const char* path, bool createWhenMissing) const {
        const std::vector<plat::FilePatch> p = patches();
        return plat::patchWholeFile(path, p.data(), p.size(), createWhenMissing);
    }
    // Each patch points into items_. The edit must outlive the patches, and no add may follow,
    // because push_back can move the items.
    std::vector<plat::FilePatch> patches() const {
        std::vector<plat::FilePatch> out;
        for (const Item& it : items_) out.push_back({it.offset, it.stamp, kStampSize});
        return out;
    }

  private:
    struct Item {
        int64_t offset = 0;
        char stamp[kStampSize] = {};
    };
    // The returned reference is valid only until the next add; number and text fill it at once.
    Item& add(int64_t offset) {
        items_.push_back(Item{});
        items_.back().offset = offset;
        return items_.back();
    }
    std::vector<Item> items_;
};

}  // namespace

// Only selectedLevel is written. Unlike saveLevelRecord, a missing file is created.
void saveStatisticsHeader(uint32_t project, const Statistics& s) {
    if (!s.statisticsLoaded) return;
    StampEdit e;
    e.number(s.blockOffset + offsetof(StatisticsBlock, selectedLevel), s.selectedLevel);
    e.apply(statsPath(project), true);
}

// The header pair is always rewritten. The level's number stamps are written from kBestSteps when
// withBest is set and from kStepsUntilFirst otherwise, up to kRecordMark, so stamps before the
// start index keep their file values.
void saveLevelRecord(uint32_t project, const Statistics& s, int level, bool withBest, bool withMark) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return;
    // Writes go only into an existing file: a missing one is not recreated as a stub.
    if (!plat::fileExists(statsPath(project))) return;
    StampEdit e;
    e.number(s.blockOffset + offsetof(StatisticsBlock, highestLevelReached), s.highestLevelReached);
    e.number(s.blockOffset + offsetof(StatisticsBlock, selectedLevel), s.selectedLevel);
    int first = withBest ? kBestSteps : kStepsUntilFirst;
    for (int i = first; i < kRecordMark; ++i) e.number(levelStampOffset(s, level, i), s.field[i][level]);
    // The mark is written only with a first solution; other saves leave the stamp as it is.
    if (withMark) e.text(levelStampOffset(s, level, kRecordMark), kRecordMarkText);
    // The game has no message for a statistics write that fails: the old file stays.
    e.apply(statsPath(project), false);
}

// Launches count every start. An attempt is counted only while the level has no first solution,
// that is while kFirstSteps is still 0.
void countLevelStart(uint32_t project, Statistics& s, int level) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return;
    if (s.field[kFirstSteps][level] == 0) s.field[kAttempts][level] += 1;
    s.field[kLaunches][level] += 1;
    saveLevelRecord(project, s, level, false, false);
}

// A best of 0 means there is no best yet. Ties on steps are broken by time: with a best of 40
// steps in 50, a result of 40 in 45 is new and 41 in 30 is not.
bool isNewBest(const Statistics& s, int level, uint32_t steps, uint32_t time) {
    uint32_t best = s.field[kBestSteps][level];
    return best == 0 || steps < best || (steps == best && time < s.field[kBestTime][level]);
}

// Test play and levels not marked playable change only the running totals, never the bests or the
// first solution. The new-best decision comes from a.newBest, not from isNewBest.
AttemptOutcome accountAttemptEnd(uint32_t project, uint32_t projectKey, Statistics& s, LevelRecords& records,
                                 int level, const AttemptEnd& a) {
    AttemptOutcome out;
    if (level < 0 || level >= kLevelCount) return out;
    // counted is false for test play and for levels without the playable mark.
    bool counted = !a.testPlay && records.levelPlayable[level];
    // The playable mark belongs to the level records, which exist whether or
    // not the statistics block was found.
    if (counted && a.solved && !records.levelSolvedPlayable[level]) {
        records.levelSolvedPlayable[level] = 1;
        writeLevelRecords(project, records, projectKey);
        out.solvedPlayableSet = true;
    }
    if (!s.statisticsLoaded) return out;
    // Only the part since the last mark is added: 120 steps with a mark at 100 adds 20. Parts
    // added earlier, for example by accountSlotLoad, are not counted twice.
    s.field[kTotalSteps][level] += a.steps - a.stepsAtLastMark;
    s.field[kTotalTime][level] += a.time - a.timeAtLastMark;
    bool newBest = false;
    if (counted) {
        if (a.newBest) {
            newBest = true;
            s.field[kBestSteps][level] = a.steps;
            s.field[kBestTime][level] = a.time;
            out.newRecord = true;
        }
        if (a.solved && s.field[kFirstSteps][level] == 0) {
            s.field[kFirstSteps][level] = a.steps;
            s.field[kFirstTime][level] = a.time;
            // The until-first values take the totals that already include this attempt.
            s.field[kStepsUntilFirst][level] = s.field[kTotalSteps][level];
            s.field[kTimeUntilFirst][level] = s.field[kTotalTime][level];
            out.firstSolution = true;
        }
    }
    // The best stamps are written only on a new best, and the mark only on a first solution.
    saveLevelRecord(project, s, level, newBest, out.firstSolution);
    return out;
}

// firstLoadPending absorbs one load without counting an attempt and is then cleared. Every later
// load of an unsolved level counts one attempt. Totals grow by the part since the last mark, as in
// accountAttemptEnd.
void accountSlotLoad(uint32_t project, Statistics& s, int level, bool& firstLoadPending, uint32_t steps,
                     uint32_t time, uint32_t stepsAtLastMark, uint32_t timeAtLastMark) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return;
    if (s.field[kFirstSteps][level] == 0) {
        if (firstLoadPending)
            firstLoadPending = false;
        else
            s.field[kAttempts][level] += 1;
    }
    s.field[kTotalSteps][level] += steps - stepsAtLastMark;
    s.field[kTotalTime][level] += time - timeAtLastMark;
    saveLevelRecord(project, s, level, false, false);
}

namespace {

// Where a level update of the statistics file goes: laid over the file on
// its own, or staged into a change of several files.
using StatsSink = std::function<bool(const plat::FilePatch* patches, size_t count)>;

StatsSink writeSink(uint32_t project) {
    // Patches go straight onto the file. A missing file is not created.
    return [project](const plat::FilePatch* p, size_t n) { return plat::patchWholeFile(statsPath(project), p, n, false); };
}

StatsSink stageSink(ProjectWrite& w, uint32_t project) {
    // Captures w by reference, so the sink must not outlive w.
    return [&w, project](const plat::FilePatch* p, size_t n) { return stagePatches(w, statsPath(project), p, n, false); };
}

// Returns true when there is nothing to do: statistics not loaded, level out of range or no file.
// Callers can only tell a failed write from a skipped one by the false return. The best pair and
// the first-solution pair are set to 0.
bool resetResultsTo(const StatsSink& sink, uint32_t project, const Statistics& s, int level) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return true;
    if (!plat::fileExists(statsPath(project))) return true;
    StampEdit e;
    for (int i : {kBestSteps, kBestTime, kFirstSteps, kFirstTime}) e.number(levelStampOffset(s, level, i), 0);
    const std::vector<plat::FilePatch> p = e.patches();
    return sink(p.data(), p.size());
}

bool clearLevelStatisticsTo(const StatsSink& sink, uint32_t project, const Statistics& s, int level) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return true;
    if (!plat::fileExists(statsPath(project))) return true;
    // A trailing block that is only partly present is left out by the loop bound.
    int64_t size = plat::fileSizeAt(statsPath(project));
    StampEdit e;
    // Every block of the file that exists in full gets the level's 12 stamps as 0.
    for (int64_t off = kFirstBlockOffset; off + static_cast<int64_t>(sizeof(StatisticsBlock)) <= size;
         off += sizeof(StatisticsBlock)) {
        int64_t rec = off + offsetof(StatisticsBlock, levels) + static_cast<int64_t>(sizeof(LevelStatStamps)) * level;
        // All kLevelStatStamps stamps are zeroed, including the mark stamp, which then holds a
        // number instead of the mark text.
        for (int i = 0; i < kLevelStatStamps; ++i) e.number(rec + kStampSize * i, 0);
    }
    const std::vector<plat::FilePatch> p = e.patches();
    return sink(p.data(), p.size());
}

// Moves whole 396-byte level records of the block: each entry of moves names
// the level whose record the level `to` receives.
struct RecordMove {
    int from, to;
};
// The whole file is read first, and both source records are copied before any patch is built. A
// swap therefore writes each level's original record to the other. Only the first two moves are
// used. A level out of range, or a record past the end of the file, gives false. The patches point
// into the local records array, which lives only until this call returns.
bool moveLevelRecordsTo(const StatsSink& sink, uint32_t project, const Statistics& s, const RecordMove* moves,
                        size_t count) {
    if (!s.statisticsLoaded) return true;
    for (size_t i = 0; i < count; ++i)
        if (moves[i].from < 0 || moves[i].from >= kLevelCount || moves[i].to < 0 || moves[i].to >= kLevelCount)
            return false;
    std::vector<uint8_t> bytes;
    if (!plat::readWholeFile(statsPath(project), bytes)) return false;
    LevelStatStamps records[2];
    std::vector<plat::FilePatch> patches;
    for (size_t i = 0; i < count && i < 2; ++i) {
        const int64_t at = levelStampOffset(s, moves[i].from, 0);
        if (at + static_cast<int64_t>(sizeof(LevelStatStamps)) > static_cast<int64_t>(bytes.size())) return false;
        std::memcpy(&records[i], bytes.data() + at, sizeof(LevelStatStamps));
        // With moves {a,b},{b,a}, records[0] is a's old record written at b, and records[1] is b's
        // old record written at a.
        patches.push_back({levelStampOffset(s, moves[i].to, 0), &records[i], sizeof(LevelStatStamps)});
    }
    return sink(patches.data(), patches.size());
}

// A staging that fails for a reason of its own (a record past the end of
// the file) fails the change too.
bool marked(ProjectWrite& w, bool ok) {
    // Sets the change's failed flag only on a failure; a true result never clears it.
    if (!ok) w.failed = true;
    return ok;
}

}  // namespace

// Only reloads statistics that were loaded. The flag is cleared so that loadStatistics reads
// again. If no block is found this time, the flag stays 0 and the old counter values remain in s.
void reloadStatistics(uint32_t project, Statistics& s) {
    if (!s.statisticsLoaded) return;
    s.statisticsLoaded = 0;
    loadStatistics(project, s);
}

// Memory is zeroed before the file write, so a failed write leaves memory and file different.
bool resetResults(uint32_t project, Statistics& s, int level) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return true;
    for (int i : {kBestSteps, kBestTime, kFirstSteps, kFirstTime}) s.field[i][level] = 0;
    return resetResultsTo(writeSink(project), project, s, level);
}

bool clearLevelStatistics(uint32_t project, Statistics& s, int level) {
    if (!s.statisticsLoaded || level < 0 || level >= kLevelCount) return true;
    // In memory only the number stamps up to kRecordMark are cleared. On disk the level is cleared
    // in every full block.
    for (int i = 0; i < kRecordMark; ++i) s.field[i][level] = 0;
    return clearLevelStatisticsTo(writeSink(project), project, s, level);
}

// The stage variants change only the file. The counters in s keep their old values.
bool stageResetResults(ProjectWrite& w, uint32_t project, const Statistics& s, int level) {
    return marked(w, resetResultsTo(stageSink(w, project), project, s, level));
}

bool stageClearLevelStatistics(ProjectWrite& w, uint32_t project, const Statistics& s, int level) {
    return marked(w, clearLevelStatisticsTo(stageSink(w, project), project, s, level));
}

bool stageCopyLevelStatistics(ProjectWrite& w, uint32_t project, const Statistics& s, int from, int to) {
    const RecordMove move = {from, to};
    return marked(w, moveLevelRecordsTo(stageSink(w, project), project, s, &move, 1));
}

bool stageSwapLevelStatistics(ProjectWrite& w, uint32_t project, const Statistics& s, int a, int b) {
    const RecordMove moves[2] = {{a, b}, {b, a}};
    return marked(w, moveLevelRecordsTo(stageSink(w, project), project, s, moves, 2));
}

// Returns true when there is no next level. Example: solvedLevel equal to kLevelCount gives n =
// kLevelCount + 1, which is clamped back to kLevelCount and is not above solvedLevel. Otherwise
// menuLevel becomes solvedLevel + 1. Example: solving level 4 sets menuLevel to 5 and raises
// highestLevelReached and menuHighest to 5 when the highest was lower. When it was higher, such as
// 7, menuHighest is left unchanged.
bool levelProgress(Statistics& s, int solvedLevel, uint32_t& menuLevel, uint32_t& menuHighest) {
    int n = solvedLevel + 1;
    if (n > kLevelCount) n = kLevelCount;
    if (n <= solvedLevel) return true;
    menuLevel = static_cast<uint32_t>(n);
    if (static_cast<uint32_t>(n) > s.highestLevelReached) {
        s.highestLevelReached = static_cast<uint32_t>(n);
        menuHighest = static_cast<uint32_t>(n);
    }
    return false;
}

bool readLevelRecords(uint32_t project, LevelRecords& records, uint32_t expectedKey, bool& keyMatches) {
    keyMatches = false;
    LevelRecordsFile file;
    plat::File f = plat::openRead(recordsPath(project));
    // False only when the file is missing or short. A key mismatch still returns true, with
    // keyMatches false.
    if (!f.isOpen() || plat::readBytes(f, &file, sizeof file) != sizeof file) return false;
    for (int l = 0; l < kLevelCount; ++l) {
        uint32_t v = 0;
        bool ok = decodeNumberStamp(file.playable[l], v);
        // The playable stamp is inverted: only the value 1000 + l marks level l as not playable.
        // Any other value, including a stamp that does not decode, counts as playable. Example for
        // level 3: 1003 means not playable and 3 means playable.
        records.levelPlayable[l] = (ok && v == 1000u + l) ? 0 : 1;
        ok = decodeNumberStamp(file.solvedPlayable[l], v);
        // The solved-playable stamp is the other way round: only 1000 + l sets the mark.
        records.levelSolvedPlayable[l] = (ok && v == 1000u + l) ? 1 : 0;
        decodeNumberStamp(file.lockCount[l], records.levelLockCount[l]);
    }
    uint32_t key = 0;
    keyMatches = decodeNumberStamp(file.projectKey, key) && key == expectedKey;
    return true;
}

void fillLevelRecords(LevelRecordsFile& file, const LevelRecords& records, uint32_t projectKey) {
    for (int l = 0; l < kLevelCount; ++l) {
        // Writes the inverse of readLevelRecords' rule, so a read after a write gives back the
        // same flags.
        encodeNumberStamp(records.levelPlayable[l] ? l : 1000u + l, file.playable[l]);
        encodeNumberStamp(records.levelSolvedPlayable[l] ? 1000u + l : l, file.solvedPlayable[l]);
        encodeNumberStamp(records.levelLockCount[l], file.lockCount[l]);
    }
    encodeNumberStamp(projectKey, file.projectKey);
}

bool writeLevelRecords(uint32_t project, const LevelRecords& records, uint32_t projectKey) {
    LevelRecordsFile file;
    fillLevelRecords(file, records, projectKey);
    // Laid over the front of the file: bytes past the record block are kept,
    // and a missing file is made.
    plat::FilePatch whole{0, &file, sizeof file};
    return plat::patchWholeFile(recordsPath(project), &whole, 1, true);
}

bool createStatistics(uint32_t project, uint32_t projectKey) {
    // The vector starts zero-filled, so any bytes not covered by a stamp stay 0. The new block
    // starts with highest = kLevelCount, selected = 1 and every level stamp 0.
    std::vector<char> file(sizeof(StatisticsFile));
    auto* st = reinterpret_cast<StatisticsFile*>(file.data());
    encodeNumberStamp(projectKey, st->projectKey);
    encodeTextStamp(kBlockName, st->block.blockName);
    encodeNumberStamp(kLevelCount, st->block.highestLevelReached);
    encodeNumberStamp(1, st->block.selectedLevel);
    for (int l = 0; l < kLevelCount; ++l)
        for (int i = 0; i < kLevelStatStamps; ++i) encodeNumberStamp(0, st->block.levels[l].stamp[i]);
    return plat::replaceWholeFile(statsPath(project), file.data(), file.size());
}

// Patches the block at kFirstBlockOffset, not blockOffset. Both header stamps get levelNumber, and
// every stamp after them, mark stamps included, gets 0.
bool resetStatistics(uint32_t project, uint32_t levelNumber) {
    if (!plat::fileExists(statsPath(project))) return false;
    std::vector<char> part(sizeof(StatisticsBlock) - offsetof(StatisticsBlock, highestLevelReached));
    encodeNumberStamp(levelNumber, part.data());
    encodeNumberStamp(levelNumber, part.data() + kStampSize);
    for (size_t off = 2 * kStampSize; off < part.size(); off += kStampSize) encodeNumberStamp(0, part.data() + off);
    plat::FilePatch patch{kFirstBlockOffset + offsetof(StatisticsBlock, highestLevelReached), part.data(), part.size()};
    return plat::patchWholeFile(statsPath(project), &patch, 1, false);
}

bool createLevelRecords(uint32_t project, uint32_t projectKey) {
    LevelRecords fresh;
    LevelRecordsFile file;
    fillLevelRecords(file, fresh, projectKey);
    return plat::replaceWholeFile(recordsPath(project), &file, sizeof file);
}

int countPlayableLevels(uint32_t project, bool stopAtFirst) {
    LevelRecordsFile file;
    plat::File f = plat::openRead(recordsPath(project));
    if (!f.isOpen() || plat::readBytes(f, &file, sizeof file) != sizeof file) return 0;
    int count = 0;
    for (int l = 0; l < kLevelCount; ++l) {
        uint32_t v = 0;
        decodeNumberStamp(file.solvedPlayable[l], v);
        // Counts levels whose solved-playable stamp is not l. A stamp that does not decode gives v
        // = 0, which equals l only for level 0.
        if (v != static_cast<uint32_t>(l)) {
            // Returns the first such level as a 1-based number. Example: with levels 0 and 1
            // unmarked and level 2 marked, the result is 3.
            if (stopAtFirst) return l + 1;
            ++count;
        }
    }
    return count;
}
