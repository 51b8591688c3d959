// Progress files under failing writes: every writer of the statistics, the
// level records, the settings, the project descriptor and the single level
// files either replaces its file whole or leaves the old bytes, and the writers that return a result
// report the failure. Two ways to fail: a disk that runs full halfway through
// the new copy, and a folder standing where the temporary copy would go
// (the tests run as root, so read-only folders would not stop a write).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

constexpr uint32_t kKey = 4242u;
constexpr int kLevel = 6;

std::string projectPath(const char* name) { return projectFilePath(1, name); }

// Lifts the write limit again however the test ends.
struct WriteLimit {
    explicit WriteLimit(int64_t bytes) { plat::limitWritesForTests(bytes); }
    ~WriteLimit() { plat::limitWritesForTests(-1); }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;
};

// Statistics loaded and changed in memory so that every writer has new
// stamps to put into the file.
Statistics changedStatistics() {
    Statistics s;
    loadStatistics(1, s);
    EXPECT_TRUE(s.statisticsLoaded);
    s.selectedLevel = 17;
    s.highestLevelReached = 55;
    for (int i = 0; i < kRecordMark; ++i) s.field[i][kLevel] = 300u + static_cast<uint32_t>(i);
    return s;
}

Settings changedSettings() {
    Settings s;
    s.language = 2;
    s.soundLevel = 11;
    s.jpgQuality = 33;
    return s;
}

LevelRecords changedRecords() {
    LevelRecords r;
    r.levelPlayable[kLevel] = 0;
    r.levelSolvedPlayable[kLevel + 1] = 1;
    r.levelLockCount[kLevel] = 9;
    return r;
}

struct Writer {
    const char* what;
    std::string file;
    // Runs the write; returns what the writer reports (true for the writers
    // that report nothing).
    std::function<bool()> write;
    bool reports;
};

// The level in memory, changed so that every level writer has new bytes,
// in project 1.
void changedLevel() {
    g.project.activeProjectId = 1;
    g.project.projectKey = kKey;
    g.level = LevelData{};
    g.level.cellKind[cellIndex(3, 4)] = kCellLadder;
    g.level.textureBlocks[cellIndex(3, 4)][0] = 2;
    g.level.objects[1].kind = 1;
    const int32_t xy[6] = {60, 990, 90, 990, 10000, 10000};
    loadCharacterPositions(xy);
    g.tables.ladderLayer[kLevel] = 2;
}

// A writer of the level in memory (changed first) into one level file.
Writer levelWriter(const char* what, const char* name, bool (*save)()) {
    return {what, projectPath(name),
            [save] {
                changedLevel();
                return save();
            },
            true};
}

std::vector<Writer> writers() {
    std::string stats = projectPath(kStatisticsName);
    return {
        levelWriter("saveObjects", kObjectsName, [] { return saveObjects(kLevel); }),
        levelWriter("saveCellGrid", kCellGridName, [] { return saveCellGrid(kLevel); }),
        levelWriter("saveTextureBlocks", kTextureBlocksName, [] { return saveTextureBlocks(kLevel); }),
        levelWriter("saveCharacterStarts", kKeyFileName, [] { return saveCharacterStarts(kLevel); }),
        levelWriter("saveLadderLayers", kLadderLayerName, [] { return saveLadderLayers(); }),
        {"saveLevelRecord", stats,
         [] {
             Statistics s = changedStatistics();
             saveLevelRecord(1, s, kLevel, true, true);
             return true;
         },
         false},
        {"saveStatisticsHeader", stats,
         [] {
             saveStatisticsHeader(1, changedStatistics());
             return true;
         },
         false},
        {"resetResults", stats,
         [] {
             Statistics s = changedStatistics();
             resetResults(1, s, kLevel);
             return true;
         },
         false},
        {"clearLevelStatistics", stats,
         [] {
             Statistics s = changedStatistics();
             clearLevelStatistics(1, s, kLevel);
             return true;
         },
         false},
        {"resetStatistics", stats, [] { return resetStatistics(1, 12); }, true},
        {"writeLevelRecords", projectPath(kLevelRecordsName),
         [] { return writeLevelRecords(1, changedRecords(), kKey + 1); }, true},
        {"writeSettings", kSettingsFile, [] { return writeSettings(changedSettings()); }, true},
        {"touchLastChange", projectPath(kDescriptorName), [] { return touchLastChange(1); }, true},
        {"writeMovementOption", projectPath(kDescriptorName), [] { return writeMovementOption(1, 7); }, true},
    };
}

struct CrashSafe : ::testing::Test {
    TempInstall install;
    void SetUp() override {
        buildValidProject(1, kKey);
        // A settings file with every byte set, so a torn copy would show.
        writeFileBytes(kSettingsFile, std::vector<uint8_t>(sizeof(SettingsFile), 0x5a));
        // Statistics with a recognisable value in the level's record.
        Statistics s;
        loadStatistics(1, s);
        ASSERT_TRUE(s.statisticsLoaded);
        for (int i = 0; i < kRecordMark; ++i) s.field[i][kLevel] = 40u + static_cast<uint32_t>(i);
        saveLevelRecord(1, s, kLevel, true, false);
        // A last change long ago, so touching the descriptor changes its bytes.
        const std::string descriptor = projectPath(kDescriptorName);
        std::vector<uint8_t> d = readFileBytes(descriptor.c_str());
        ASSERT_EQ(d.size(), sizeof(DescriptorFile));
        char stamp[kStampSize];
        encodeStamp("0001010000", stamp);
        std::memcpy(d.data() + offsetof(DescriptorFile, lastChange), stamp, kStampSize);
        writeFileBytes(descriptor.c_str(), d);
    }
};

}  // namespace

// The same writers, each against both failures: the file keeps its old bytes,
// no temporary copy is left next to it, and a writer with a result says false.
TEST_F(CrashSafe, FailedWriteKeepsTheOldFile) {
    enum Failure { kDiskFullHalfway, kFolderInTheWay };
    for (Failure failure : {kDiskFullHalfway, kFolderInTheWay}) {
        for (const Writer& w : writers()) {
            SCOPED_TRACE(std::string(w.what) + (failure == kDiskFullHalfway ? ", disk full" : ", folder in the way"));
            const std::vector<uint8_t> before = readFileBytes(w.file.c_str());
            ASSERT_FALSE(before.empty());
            const std::string tmp = w.file + ".new";
            bool reported;
            if (failure == kDiskFullHalfway) {
                WriteLimit limit(static_cast<int64_t>(before.size() / 2));
                reported = w.write();
            } else {
                ASSERT_TRUE(plat::makeFolder(tmp.c_str()));
                reported = w.write();
                EXPECT_TRUE(plat::folderExists(tmp.c_str()));
                ASSERT_TRUE(plat::deleteTree(tmp.c_str()));
            }
            EXPECT_EQ(readFileBytes(w.file.c_str()), before);
            EXPECT_FALSE(plat::fileExists(tmp.c_str()));
            if (w.reports) {
                EXPECT_FALSE(reported);
            }
            // Without the failure the same write goes through and changes the file.
            EXPECT_TRUE(w.write());
            EXPECT_NE(readFileBytes(w.file.c_str()), before);
            EXPECT_EQ(readFileBytes(w.file.c_str()).size(), before.size());
            EXPECT_FALSE(plat::fileExists(tmp.c_str()));
            // Back to the old bytes for the next writer.
            writeFileBytes(w.file.c_str(), before);
        }
    }
}

// A level's record update changes that level's stamps and the two header
// stamps and no other byte of the file; a failed one changes nothing, and the
// failure does not stick to the next write.
TEST_F(CrashSafe, LevelRecordChangesOnlyItsStamps) {
    const std::string path = projectPath(kStatisticsName);
    const std::vector<uint8_t> before = readFileBytes(path.c_str());
    Statistics s = changedStatistics();
    {
        WriteLimit limit(kStampSize * 3);
        saveLevelRecord(1, s, kLevel, true, true);
    }
    ASSERT_EQ(readFileBytes(path.c_str()), before);
    saveLevelRecord(1, s, kLevel, true, true);
    const std::vector<uint8_t> after = readFileBytes(path.c_str());
    ASSERT_EQ(after.size(), before.size());
    const size_t header = kFirstBlockOffset + offsetof(StatisticsBlock, highestLevelReached);
    const size_t record = kFirstBlockOffset + offsetof(StatisticsBlock, levels) + sizeof(LevelStatStamps) * kLevel;
    int changedOutside = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        bool inHeader = i >= header && i < header + 2 * kStampSize;
        bool inRecord = i >= record && i < record + sizeof(LevelStatStamps);
        if (!inHeader && !inRecord && after[i] != before[i]) ++changedOutside;
    }
    EXPECT_EQ(changedOutside, 0);
    Statistics back;
    loadStatistics(1, back);
    ASSERT_TRUE(back.statisticsLoaded);
    EXPECT_EQ(back.selectedLevel, 17u);
    EXPECT_EQ(back.highestLevelReached, 55u);
    for (int i = 0; i < kRecordMark; ++i) EXPECT_EQ(back.field[i][kLevel], 300u + static_cast<uint32_t>(i)) << i;
}

// Whole-file replacing keeps what the in-place writers did with sizes: bytes
// past the fixed part survive, a missing statistics file stays missing, a
// missing settings or level-records file is made.
TEST_F(CrashSafe, SizesAndMissingFilesAsBefore) {
    std::vector<uint8_t> longSettings(sizeof(SettingsFile) + 10, 0x5a);
    for (size_t i = sizeof(SettingsFile); i < longSettings.size(); ++i) longSettings[i] = static_cast<uint8_t>(i);
    writeFileBytes(kSettingsFile, longSettings);
    ASSERT_TRUE(writeSettings(changedSettings()));
    std::vector<uint8_t> settings = readFileBytes(kSettingsFile);
    ASSERT_EQ(settings.size(), longSettings.size());
    EXPECT_TRUE(std::equal(settings.begin() + sizeof(SettingsFile), settings.end(),
                           longSettings.begin() + sizeof(SettingsFile)));
    Settings back;
    readSettings(back);
    EXPECT_EQ(back.language, 2);
    EXPECT_EQ(back.soundLevel, 11);
    EXPECT_EQ(back.jpgQuality, 33);

    ASSERT_TRUE(plat::deleteFile(kSettingsFile));
    ASSERT_TRUE(writeSettings(changedSettings()));
    EXPECT_EQ(plat::fileSizeAt(kSettingsFile), static_cast<int64_t>(sizeof(SettingsFile)));

    const std::string records = projectPath(kLevelRecordsName);
    ASSERT_TRUE(plat::deleteFile(records.c_str()));
    ASSERT_TRUE(writeLevelRecords(1, changedRecords(), kKey));
    EXPECT_EQ(plat::fileSizeAt(records.c_str()), kLevelRecordsFileSize);
    LevelRecords r;
    bool keyMatches = false;
    ASSERT_TRUE(readLevelRecords(1, r, kKey, keyMatches));
    EXPECT_TRUE(keyMatches);
    EXPECT_EQ(r.levelPlayable[kLevel], 0);
    EXPECT_EQ(r.levelSolvedPlayable[kLevel + 1], 1);
    EXPECT_EQ(r.levelLockCount[kLevel], 9u);

    const std::string stats = projectPath(kStatisticsName);
    Statistics s = changedStatistics();
    ASSERT_TRUE(plat::deleteFile(stats.c_str()));
    saveLevelRecord(1, s, kLevel, true, true);
    resetResults(1, s, kLevel);
    clearLevelStatistics(1, s, kLevel);
    EXPECT_FALSE(resetStatistics(1, 3));
    EXPECT_FALSE(plat::fileExists(stats.c_str()));
    EXPECT_FALSE(touchLastChange(2));
    EXPECT_FALSE(plat::fileExists(projectFilePath(2, kDescriptorName)));

    // Nothing but the project's own files stays in its folder.
    for (const std::string& name : plat::listFolder(projectFilePath(1, "pkzd")))
        EXPECT_EQ(name.find(".new"), std::string::npos) << name;
}
