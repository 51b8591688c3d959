// Copying and exchanging whole levels: every file of a level follows it,
// compared byte for byte (the cell grid as it loads back, since every save
// gives it fresh integrity words), the save records name the level they now
// belong to, and a write that fails halfway never reaches the level records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/stats.h"
#include "game/editor/level_transfer.h"
#include "game/level/level_files.h"
#include "game/play/slots.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/play_fixture.h"

namespace {

std::vector<uint8_t> slice(const char* relative, int64_t offset, size_t n) {
    std::vector<uint8_t> all = readFileBytes(projectFilePath(kPlayProject, relative));
    if (all.size() < offset + n) return {};
    return std::vector<uint8_t>(all.begin() + offset, all.begin() + offset + static_cast<int64_t>(n));
}

uint32_t wordAt(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Everything a level owns, as it is on disk (and the grid as it loads).
struct LevelFiles {
    std::vector<uint8_t> part[13];
    static constexpr const char* kNames[13] = {"grid",    "objects", "characters", "blocks",   "layer 1",
                                               "layer 2", "layer 3", "statistics", "slot",     "test-play slot",
                                               "records", "ladder",  "lock count"};
};

// The slot files with the level and episode words taken out, so that the
// rest can be compared between two levels.
std::vector<uint8_t> withoutStamps(std::vector<uint8_t> b) {
    for (size_t off = 0; off + kSlotRecordSize <= b.size(); off += kSlotRecordSize)
        std::memset(&b[off + kSlotLevelAt], 0, 8);
    return b;
}

LevelFiles levelFiles(int level, bool stamps = true) {
    LevelFiles f;
    loadCellGrid(level);
    f.part[0].assign(g.level.cellKind, g.level.cellKind + kGridCells);
    // Record 0 is reserved: every load gives it its fixed values, so it is
    // not compared; records 1-255 are, byte for byte.
    f.part[1] = slice(kObjectsName, int64_t(level) * kObjectTableBytes + 216, kObjectTableBytes - 216);
    f.part[2] = slice(kKeyFileName, int64_t(level) * kCharacterStartBytes, kCharacterStartBytes);
    f.part[3] = slice(kTextureBlocksName, int64_t(level) * kTextureBlockBytes, kTextureBlockBytes);
    for (int layer = 1; layer <= 3; ++layer) f.part[3 + layer] = readFileBytes(layerImagePath(kPlayProject, level, layer));
    f.part[7] = slice(kStatisticsName, g.stats.blockOffset + 99 + int64_t(level) * 396, 396);
    for (int t = 0; t < 2; ++t) {
        std::vector<uint8_t> b = readFileBytes(saveFilePath(kPlayProject, level, t == 1));
        f.part[8 + t] = stamps ? b : withoutStamps(b);
    }
    LevelRecords r;
    bool keyMatches = false;
    readLevelRecords(kPlayProject, r, kPlayKey, keyMatches);
    f.part[10] = {r.levelPlayable[level], r.levelSolvedPlayable[level]};
    loadLadderLayers();
    f.part[11] = {g.tables.ladderLayer[level]};
    f.part[12] = {static_cast<uint8_t>(r.levelLockCount[level])};
    return f;
}

void expectSameFiles(const LevelFiles& a, const LevelFiles& b, const char* what) {
    for (int i = 0; i < 13; ++i) {
        EXPECT_FALSE(a.part[i].empty()) << what << ": " << LevelFiles::kNames[i] << " is missing";
        EXPECT_TRUE(a.part[i] == b.part[i]) << what << ": " << LevelFiles::kNames[i] << " differs";
    }
}

void expectSlotStamps(int level, int stampedLevel, int episode) {
    for (bool testPlay : {false, true}) {
        const std::vector<uint8_t> b = readFileBytes(saveFilePath(kPlayProject, level, testPlay));
        ASSERT_EQ(b.size(), 2u * kSlotRecordSize) << level;
        for (size_t off = 0; off < b.size(); off += kSlotRecordSize) {
            EXPECT_EQ(wordAt(b, off + kSlotLevelAt), static_cast<uint32_t>(stampedLevel)) << level;
            EXPECT_EQ(wordAt(b, off + kSlotEpisodeAt), static_cast<uint32_t>(episode)) << level;
        }
    }
}

struct LevelTransfer : ::testing::Test, PlayTest {
    LevelTransfer() {
        loadLadderLayers();
        EXPECT_TRUE(g.stats.statisticsLoaded);
    }
    // A shipped level with its own pictures, statistics, saves, lock count
    // and ladder layer, unlocked so that it may be moved.
    void dressLevel(int level, const char* shipped, uint8_t ladderLayer) {
        importLevel(level, shippedLevelText(shipped));
        writeOwnLevelFiles(level, 3u + static_cast<uint32_t>(level));
        g.records.levelPlayable[level] = 0;
        g.records.levelSolvedPlayable[level] = 0;
        g.records.levelLockCount[level] = 3u + static_cast<uint32_t>(level);
        ASSERT_TRUE(writeLevelRecords(kPlayProject, g.records, kPlayKey));
        g.tables.ladderLayer[level] = ladderLayer;
        ASSERT_TRUE(saveLadderLayers());
    }
};

}  // namespace

TEST_F(LevelTransfer, SwappingTwiceRestoresEveryFileAndTheSavesFollowTheirLevel) {
    dressLevel(3, "03.txt", 1);
    dressLevel(57, "08.txt", 2);
    const LevelFiles before3 = levelFiles(3), before57 = levelFiles(57);
    const LevelFiles content3 = levelFiles(3, false), content57 = levelFiles(57, false);
    ASSERT_FALSE(before3.part[0] == before57.part[0]);

    ASSERT_TRUE(swapLevels(3, 57));
    expectSameFiles(levelFiles(57, false), content3, "level 57 after one swap");
    expectSameFiles(levelFiles(3, false), content57, "level 3 after one swap");
    expectSlotStamps(57, 57, 6);
    expectSlotStamps(3, 3, 1);
    EXPECT_EQ(g.stats.field[kLaunches][57], 3000u + kLaunches + 1) << "statistics in memory follow the file";

    ASSERT_TRUE(swapLevels(57, 3));
    expectSameFiles(levelFiles(3), before3, "level 3 after two swaps");
    expectSameFiles(levelFiles(57), before57, "level 57 after two swaps");
}

TEST_F(LevelTransfer, CopyTable) {
    struct Case {
        int from, to;
        bool sourceSaves;   // false: the source has no save files
    };
    const Case cases[] = {{5, 6, true}, {9, 10, true}, {5, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " onto " + std::to_string(c.to) + (c.sourceSaves ? "" : ", no saves"));
        dressLevel(c.from, "03.txt", 2);
        dressLevel(c.to, "08.txt", 0);
        if (!c.sourceSaves) {
            for (bool testPlay : {false, true}) {
                ASSERT_TRUE(plat::deleteFile(saveFilePath(kPlayProject, c.from, testPlay)));
            }
        }
        const LevelFiles source = levelFiles(c.from, false);

        ASSERT_TRUE(copyLevel(c.from, c.to));
        const LevelFiles copy = levelFiles(c.to, false);
        for (int i = 0; i < 13; ++i) {
            if (!c.sourceSaves && (i == 8 || i == 9)) continue;
            EXPECT_TRUE(copy.part[i] == source.part[i]) << LevelFiles::kNames[i];
        }
        EXPECT_EQ(g.records.levelLockCount[c.to], g.records.levelLockCount[c.from]);
        if (c.sourceSaves) {
            expectSlotStamps(c.from, c.from, episodeOfLevel(c.from));
            expectSlotStamps(c.to, c.to, episodeOfLevel(c.to));
        } else {
            for (bool testPlay : {false, true}) {
                EXPECT_TRUE(plat::fileExists(saveFilePath(kPlayProject, c.to, testPlay)));
                EXPECT_EQ(plat::fileSizeAt(saveFilePath(kPlayProject, c.to, testPlay)), 0);
            }
        }
    }
}

// A disk that fills up at any point of a copy or a swap: the operation
// reports the failure and the level-record file keeps its bytes, so the
// target's playable mark and lock count never change without its files.
TEST_F(LevelTransfer, AWriteThatFailsHalfwayNeverReachesTheLevelRecords) {
    dressLevel(20, "03.txt", 1);
    dressLevel(21, "08.txt", 0);
    const std::string records = projectFilePath(kPlayProject, kLevelRecordsName);
    const std::vector<uint8_t> recordsBefore = readFileBytes(records.c_str());
    const LevelRecords memoryBefore = g.records;
    const int64_t budgets[] = {0, 1000, 57000, 70000, 200000};
    for (bool swap : {false, true})
        for (int64_t budget : budgets) {
            SCOPED_TRACE((swap ? "swap, budget " : "copy, budget ") + std::to_string(budget));
            plat::limitWritesForTests(budget);
            const bool ok = swap ? swapLevels(20, 21) : copyLevel(20, 21);
            plat::limitWritesForTests(-1);
            EXPECT_FALSE(ok);
            EXPECT_TRUE(readFileBytes(records.c_str()) == recordsBefore);
            EXPECT_EQ(std::memcmp(&g.records, &memoryBefore, sizeof memoryBefore), 0);
        }
}
