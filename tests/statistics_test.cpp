// Statistics and level records: the launch and attempt rules played as
// scenarios against a real statistics file, then read back from disk.
#include <gtest/gtest.h>

#include <vector>

#include "common/paths.h"
#include "common/random.h"
#include "common/stats.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

constexpr uint32_t kKey = 4242u;
// Every scenario plays this one level index, so each check reads column kLevel of the statistics
// fields.
constexpr int kLevel = 6;

struct Attempt {
    uint32_t steps, time;
    bool solved;
};

struct Scenario {
    const char* what;
    bool playable;
    bool testPlay;
    uint32_t earlierBestSteps;  // 0: never solved before
    std::vector<Attempt> attempts;
    // Expected afterwards.
    uint32_t launches, attemptsCounted, totalSteps, firstSteps, stepsUntilFirst, bestSteps;
    bool lastNewRecord;
    bool solvedPlayable;
};

}  // namespace

TEST(Statistics, AttemptAndLaunchRules) {
    // In the first scenario the totals are 10 + 20 + 30 = 60 and the first solution comes at 30
    // steps; a level that is already solved counts no attempt; test play and unplayable levels add
    // only launches, attempts and total steps.
    Scenario scenarios[] = {
        {"three launches, solved in the third", true, false, 0, {{10, 1000, false}, {20, 2000, false}, {30, 3000, true}},
         3, 3, 60, 30, 60, 30, true, true},
        {"an already solved level", true, false, 25, {{40, 500, true}}, 1, 0, 40, 25, 0, 25, false, true},
        {"a tie is not a new best", true, false, 40, {{40, 4000, true}}, 1, 0, 40, 40, 0, 40, false, true},
        {"test play updates totals only", true, true, 0, {{12, 100, true}}, 1, 1, 12, 0, 0, 0, false, false},
        {"an unplayable level updates totals only", false, false, 0, {{12, 100, true}}, 1, 1, 12, 0, 0, 0, false,
         false},
    };
    for (const auto& sc : scenarios) {
        // Each scenario gets its own install and freshly built project, so no scenario sees
        // another's files.
        TempInstall install;
        seedRandom(9);
        buildValidProject(1, kKey);
        Statistics s;
        loadStatistics(1, s);
        ASSERT_TRUE(s.statisticsLoaded);
        // A freshly built project starts with 100 as the highest level reached and level 1
        // selected.
        EXPECT_EQ(s.highestLevelReached, 100u);
        EXPECT_EQ(s.selectedLevel, 1u);
        LevelRecords rec;
        rec.levelPlayable[kLevel] = sc.playable;
        if (sc.earlierBestSteps) {
            // An earlier solution of 40 steps in 4000 ms time.
            s.field[kBestSteps][kLevel] = sc.earlierBestSteps;
            // The earlier time is 4000, so the 40-step, 4000 ms attempt in the tie case equals the
            // stored best in both steps and time.
            s.field[kBestTime][kLevel] = 4000;
            s.field[kFirstSteps][kLevel] = sc.earlierBestSteps;
            s.field[kFirstTime][kLevel] = 4000;
        }
        AttemptOutcome last;
        for (const auto& a : sc.attempts) {
            // Each attempt is its own launch: the launch is counted before the attempt's end is
            // accounted.
            countLevelStart(1, s, kLevel);
            AttemptEnd end;
            end.steps = a.steps;
            end.time = a.time;
            end.solved = a.solved;
            end.testPlay = sc.testPlay;
            // The test asks isNewBest only for solved attempts; an unsolved attempt is never a new
            // best.
            end.newBest = a.solved && isNewBest(s, kLevel, a.steps, a.time);
            // Only the outcome of the last attempt is kept and checked below.
            last = accountAttemptEnd(1, kKey, s, rec, kLevel, end);
        }
        EXPECT_EQ(s.field[kLaunches][kLevel], sc.launches) << sc.what;
        EXPECT_EQ(s.field[kAttempts][kLevel], sc.attemptsCounted) << sc.what;
        EXPECT_EQ(s.field[kTotalSteps][kLevel], sc.totalSteps) << sc.what;
        EXPECT_EQ(s.field[kFirstSteps][kLevel], sc.firstSteps) << sc.what;
        EXPECT_EQ(s.field[kStepsUntilFirst][kLevel], sc.stepsUntilFirst) << sc.what;
        EXPECT_EQ(s.field[kBestSteps][kLevel], sc.bestSteps) << sc.what;
        EXPECT_EQ(last.newRecord, sc.lastNewRecord) << sc.what;
        EXPECT_EQ(rec.levelSolvedPlayable[kLevel], sc.solvedPlayable) << sc.what;

        // What reached the disk: the fields written by these rules, read back.
        Statistics disk;
        loadStatistics(1, disk);
        for (int f : {kStepsUntilFirst, kTimeUntilFirst, kTotalSteps, kTotalTime, kAttempts, kLaunches})
            EXPECT_EQ(disk.field[f][kLevel], s.field[f][kLevel]) << sc.what << " field " << f;
        // The earlier best and first values were put only into memory, never saved, so these four
        // fields are compared with disk only when none were put there.
        if (!sc.earlierBestSteps) {
            for (int f : {kBestSteps, kBestTime, kFirstSteps, kFirstTime})
                EXPECT_EQ(disk.field[f][kLevel], s.field[f][kLevel]) << sc.what << " field " << f;
        }
        LevelRecords diskRec;
        bool keyOk = false;
        // Reading the level records also reports whether the stored key matched kKey.
        ASSERT_TRUE(readLevelRecords(1, diskRec, kKey, keyOk));
        EXPECT_TRUE(keyOk);
        EXPECT_EQ(diskRec.levelSolvedPlayable[kLevel], sc.solvedPlayable) << sc.what;
    }
}

TEST(Statistics, FirstSolutionWritesTheRecordMark) {
    TempInstall install;
    buildValidProject(1, kKey);
    Statistics s;
    loadStatistics(1, s);
    LevelRecords rec;
    rec.levelPlayable[2] = 1;
    countLevelStart(1, s, 2);
    AttemptEnd end;
    end.steps = 5;
    end.time = 90;
    end.solved = true;
    end.newBest = true;
    AttemptOutcome out = accountAttemptEnd(1, kKey, s, rec, 2, end);
    EXPECT_TRUE(out.firstSolution);
    auto bytes = readFileBytes(projectFilePath(1, kStatisticsName));
    // The statistics file has a fixed size of 39732 bytes.
    ASSERT_EQ(bytes.size(), 39732u);
    char field[kStampFieldSize];
    // The stamp at this offset inside the file decodes to the text "2.0", padded with spaces to
    // ten characters.
    ASSERT_TRUE(decodeStamp(reinterpret_cast<const char*>(&bytes[132 + 396 * 2 + 330]), field));
    EXPECT_EQ(std::string(field, 10), "2.0       ");
}

TEST(Statistics, SlotLoadCountsAnAttemptUnlessTheFirstLoadIsPending) {
    TempInstall install;
    buildValidProject(1, kKey);
    Statistics s;
    loadStatistics(1, s);
    countLevelStart(1, s, 0);
    bool pending = true;
    // This first load runs while pending is true; it clears pending, and after the start and this
    // load the attempt count reads 1.
    accountSlotLoad(1, s, 0, pending, 30, 500, 0, 0);
    EXPECT_FALSE(pending);
    EXPECT_EQ(s.field[kAttempts][0], 1u);
    // Totals of 50 and 900 match what the two loads add if each adds the difference between its
    // two step and time pairs: 30 + 20 and 500 + 400.
    accountSlotLoad(1, s, 0, pending, 50, 900, 30, 500);
    EXPECT_EQ(s.field[kAttempts][0], 2u);
    EXPECT_EQ(s.field[kTotalSteps][0], 50u);
    EXPECT_EQ(s.field[kTotalTime][0], 900u);
}

TEST(Statistics, ResetAndClearOfOneLevel) {
    TempInstall install;
    buildValidProject(1, kKey);
    Statistics s;
    loadStatistics(1, s);
    // Fields 0 up to kRecordMark get the distinct values 11 + f, so a check can tell which field
    // kept its value.
    for (int f = 0; f < kRecordMark; ++f) s.field[f][3] = 11 + f;
    saveLevelRecord(1, s, 3, true, false);
    // A reset clears the best and first results and keeps the totals and the launch count.
    resetResults(1, s, 3);
    Statistics disk;
    loadStatistics(1, disk);
    EXPECT_EQ(disk.field[kBestSteps][3], 0u);
    EXPECT_EQ(disk.field[kFirstTime][3], 0u);
    EXPECT_EQ(disk.field[kTotalSteps][3], 11u + kTotalSteps);
    EXPECT_EQ(disk.field[kLaunches][3], 11u + kLaunches);
    // Clearing sets every field below kRecordMark of level 3 to zero on disk.
    clearLevelStatistics(1, s, 3);
    Statistics cleared;
    loadStatistics(1, cleared);
    for (int f = 0; f < kRecordMark; ++f) EXPECT_EQ(cleared.field[f][3], 0u) << f;
}

TEST(Statistics, FileWithoutBlockLeavesStatisticsOff) {
    TempInstall install;
    buildValidProject(1, kKey);
    auto bytes = readFileBytes(projectFilePath(1, kStatisticsName));
    char stamp[kStampSize];
    encodeTextStamp("XYZ", stamp);
    // Writes a text stamp over the 33 bytes at offset 33, where loading expects something else, so
    // loading fails.
    std::copy(stamp, stamp + kStampSize, bytes.begin() + 33);
    writeFileBytes(projectFilePath(1, kStatisticsName), bytes);
    Statistics s;
    loadStatistics(1, s);
    EXPECT_FALSE(s.statisticsLoaded);
    // With statistics not loaded, a start counts no launch and writes nothing, so the file stays
    // byte for byte the same.
    countLevelStart(1, s, 0);
    EXPECT_EQ(s.field[kLaunches][0], 0u);
    EXPECT_EQ(readFileBytes(projectFilePath(1, kStatisticsName)), bytes);
}

TEST(Statistics, LevelProgress) {
    Statistics s;
    s.highestLevelReached = 4;
    uint32_t menuLevel = 4, menuHighest = 4;
    // Finishing the highest level, 4, moves the menu and the highest level to 5 and returns false.
    EXPECT_FALSE(levelProgress(s, 4, menuLevel, menuHighest));
    EXPECT_EQ(menuLevel, 5u);
    EXPECT_EQ(s.highestLevelReached, 5u);
    EXPECT_EQ(menuHighest, 5u);
    // Finishing an earlier level moves only the menu, to the next level, 3; the highest stays 5.
    EXPECT_FALSE(levelProgress(s, 2, menuLevel, menuHighest));
    EXPECT_EQ(menuLevel, 3u);
    EXPECT_EQ(s.highestLevelReached, 5u);
    // Level 100 returns true and leaves the menu level where it was.
    EXPECT_TRUE(levelProgress(s, 100, menuLevel, menuHighest));
    EXPECT_EQ(menuLevel, 3u);
}

TEST(LevelRecords, MarksReadAsStored) {
    TempInstall install;
    buildValidProject(1, kKey);
    LevelRecords r;
    r.levelPlayable[0] = 1;
    r.levelSolvedPlayable[0] = 1;
    r.levelLockCount[0] = 3;
    r.levelPlayable[5] = 1;
    ASSERT_TRUE(writeLevelRecords(1, r, kKey));
    // A damaged value 7 in the first group still reads as playable.
    auto bytes = readFileBytes(projectFilePath(1, kLevelRecordsName));
    char stamp[kStampSize];
    encodeNumberStamp(7, stamp);
    // Overwrites the stamp at offset 33 * 9 with a number stamp holding 7.
    std::copy(stamp, stamp + kStampSize, bytes.begin() + 33 * 9);
    writeFileBytes(projectFilePath(1, kLevelRecordsName), bytes);
    LevelRecords back;
    bool keyOk = false;
    ASSERT_TRUE(readLevelRecords(1, back, kKey, keyOk));
    EXPECT_TRUE(keyOk);
    EXPECT_EQ(back.levelPlayable[0], 1);
    EXPECT_EQ(back.levelSolvedPlayable[0], 1);
    EXPECT_EQ(back.levelLockCount[0], 3u);
    EXPECT_EQ(back.levelPlayable[1], 0);
    EXPECT_EQ(back.levelPlayable[9], 1);
    // The playable-level count is 1 for both values of the flag.
    EXPECT_EQ(countPlayableLevels(1, false), 1);
    EXPECT_EQ(countPlayableLevels(1, true), 1);
}

TEST(Statistics, ResetStatisticsForAnImport) {
    TempInstall install;
    buildValidProject(1, kKey);
    Statistics s;
    loadStatistics(1, s);
    s.field[kLaunches][9] = 4;
    saveLevelRecord(1, s, 9, false, false);
    // The reset for an import sets the highest and selected level back to 1 and clears the
    // per-level fields.
    ASSERT_TRUE(resetStatistics(1, 1));
    Statistics back;
    loadStatistics(1, back);
    EXPECT_EQ(back.highestLevelReached, 1u);
    EXPECT_EQ(back.selectedLevel, 1u);
    EXPECT_EQ(back.field[kLaunches][9], 0u);
    // After the reset the file keeps its fixed size of 39732 bytes.
    EXPECT_EQ(readFileBytes(projectFilePath(1, kStatisticsName)).size(), 39732u);
}
