// The statistics file (pkzd\stats.kzd) and the level-record file
// (pkzd\stdlkz.kzd) of a project, and every rule that updates them: launches,
// attempts, totals, first and best solutions, playable marks, lock counters.
// Both files hold only integrity stamps.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/paths.h"
#include "common/stamps.h"

struct ProjectWrite;

// Fields of one level's statistics record, in file order.
enum LevelStatField : int {
    kBestSteps = 0,
    kBestTime,
    kStepsUntilFirst,
    kTimeUntilFirst,
    kFirstSteps,
    kFirstTime,
    kTotalSteps,
    kTotalTime,
    kAttempts,
    kLaunches,
    kRecordMark,
    kSpare,
    kLevelStatStamps
};

#pragma pack(push, 1)
struct LevelStatStamps {
    char stamp[kLevelStatStamps][kStampSize];
};
// One statistics block: its name stamp, two header values and 100 level records.
struct StatisticsBlock {
    char blockName[kStampSize];
    char highestLevelReached[kStampSize];
    char selectedLevel[kStampSize];
    LevelStatStamps levels[kLevelCount];
};
struct StatisticsFile {
    char projectKey[kStampSize];
    StatisticsBlock block;
};
struct LevelRecordsFile {
    char playable[kLevelCount][kStampSize];
    char solvedPlayable[kLevelCount][kStampSize];
    char lockCount[kLevelCount][kStampSize];
    char projectKey[kStampSize];
};
#pragma pack(pop)

static_assert(sizeof(LevelStatStamps) == 396);
static_assert(sizeof(StatisticsBlock) == 39699);
static_assert(offsetof(StatisticsBlock, highestLevelReached) == 33);
static_assert(offsetof(StatisticsBlock, selectedLevel) == 66);
static_assert(offsetof(StatisticsBlock, levels) == 99);
static_assert(sizeof(StatisticsFile) == 39732);
static_assert(offsetof(StatisticsFile, block) == 33);
static_assert(offsetof(StatisticsFile, block) + offsetof(StatisticsBlock, levels) == 132);
static_assert(sizeof(LevelRecordsFile) == 9933);
static_assert(offsetof(LevelRecordsFile, solvedPlayable) == 3300);
static_assert(offsetof(LevelRecordsFile, lockCount) == 6600);
static_assert(offsetof(LevelRecordsFile, projectKey) == 9900);

constexpr int kStatisticsFileSize = sizeof(StatisticsFile);
constexpr int kLevelRecordsFileSize = sizeof(LevelRecordsFile);
constexpr int kFirstBlockOffset = offsetof(StatisticsFile, block);
inline constexpr const char* kBlockName = "LAB";
inline constexpr const char* kRecordMarkText = "2.0";

// Per-level marks of the editor and the lock counters, kept while the program runs.
struct LevelRecords {
    uint8_t levelPlayable[kLevelCount] = {};
    uint8_t levelSolvedPlayable[kLevelCount] = {};
    uint32_t levelLockCount[kLevelCount] = {};
};

// Statistics of the active project, kept while the program runs.
struct Statistics {
    uint8_t statisticsLoaded = 0;
    uint32_t blockOffset = 0;
    uint32_t highestLevelReached = 1;
    uint32_t selectedLevel = 1;
    // field[kBestSteps][L] ... field[kLaunches][L]
    uint32_t field[kRecordMark][kLevelCount] = {};
};

// What an ended attempt brings to the statistics.
struct AttemptEnd {
    uint32_t steps = 0;
    uint32_t time = 0;              // milliseconds of play clock
    uint32_t stepsAtLastMark = 0;   // already accounted (by a slot load)
    uint32_t timeAtLastMark = 0;
    bool solved = false;
    bool newBest = false;           // decided by the caller, see isNewBest
    bool testPlay = false;          // started from the editor
};
// Flags the results screen and the play screen read after the accounting.
struct AttemptOutcome {
    bool newRecord = false;
    bool firstSolution = false;
    bool solvedPlayableSet = false;
};

// Game operations on the active project; all do nothing while
// statistics are not loaded.
void loadStatistics(uint32_t project, Statistics& s);
void saveStatisticsHeader(uint32_t project, const Statistics& s);
void saveLevelRecord(uint32_t project, const Statistics& s, int level, bool withBest, bool withMark);
void countLevelStart(uint32_t project, Statistics& s, int level);
// A solution is a new best when there is none, or it has fewer steps, or as
// many steps in less time.
bool isNewBest(const Statistics& s, int level, uint32_t steps, uint32_t time);
AttemptOutcome accountAttemptEnd(uint32_t project, uint32_t projectKey, Statistics& s, LevelRecords& records,
                                 int level, const AttemptEnd& a);
// A slot load inside an attempt: counts an attempt (unless the level start's
// first load is still pending, which it clears) and adds the steps and time
// since the last mark to the totals.
void accountSlotLoad(uint32_t project, Statistics& s, int level, bool& firstLoadPending, uint32_t steps,
                     uint32_t time, uint32_t stepsAtLastMark, uint32_t timeAtLastMark);
// Both return false when the statistics file could not be written (it then
// keeps its old bytes).
bool resetResults(uint32_t project, Statistics& s, int level);
bool clearLevelStatistics(uint32_t project, Statistics& s, int level);
// The two updates above, and the editor level list's moves of whole
// 396-byte level records (the record of from copied over the record of to,
// or the records of a and b exchanged), staged into a change of several
// files (see common/project_writes.h): the statistics in memory are left
// alone, and follow the file through reloadStatistics once the change is
// made. True without staging while statistics are not loaded (and, for the
// reset and the clearing, while the file is missing); false, with the change
// marked failed, when the file could not be read or staged.
bool stageResetResults(ProjectWrite& w, uint32_t project, const Statistics& s, int level);
bool stageClearLevelStatistics(ProjectWrite& w, uint32_t project, const Statistics& s, int level);
bool stageCopyLevelStatistics(ProjectWrite& w, uint32_t project, const Statistics& s, int from, int to);
bool stageSwapLevelStatistics(ProjectWrite& w, uint32_t project, const Statistics& s, int a, int b);
// Reads the statistics of a loaded block again from the file.
void reloadStatistics(uint32_t project, Statistics& s);

// Level progress after a solution outside test play (solvedLevel is 1-based).
// Moves the menu's level and highest level reached; returns true when the
// hundredth level was solved (the last level solved flag).
bool levelProgress(Statistics& s, int solvedLevel, uint32_t& menuLevel, uint32_t& menuHighest);

// Level records (stdlkz.kzd). Reading fills records; keyMatches tells
// whether the last stamp decodes to expectedKey. False when the file cannot
// be opened or is short.
bool readLevelRecords(uint32_t project, LevelRecords& records, uint32_t expectedKey, bool& keyMatches);
bool writeLevelRecords(uint32_t project, const LevelRecords& records, uint32_t projectKey);
// The stamps writeLevelRecords puts at the front of the file.
void fillLevelRecords(LevelRecordsFile& file, const LevelRecords& records, uint32_t projectKey);

// Manager operations.
bool createStatistics(uint32_t project, uint32_t projectKey);
bool resetStatistics(uint32_t project, uint32_t levelNumber);
bool createLevelRecords(uint32_t project, uint32_t projectKey);
// Playable levels as the manager counts them: levels solved in ordinary play
// since they were locked (second group of the level records). With
// stopAtFirst, the 1-based number of the first such level (0 when none).
int countPlayableLevels(uint32_t project, bool stopAtFirst);
