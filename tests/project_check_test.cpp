// Project initialisation and the project check on damaged copies of a valid project.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "common/stats.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

// The valid project, its level records and the save records are all built with this key, and the
// cases that use 999 or kKey + 1 expect Mismatch.
constexpr uint32_t kKey = 123456789u;

// A save record with the key and lock counter the check compares.
std::vector<uint8_t> saveRecord(uint32_t key, uint32_t lock) {
    // A record of 94980 bytes passes the check, one byte less is refused as Corrupted, and two
    // records back to back pass.
    std::vector<uint8_t> rec(94980, 0);
    // The offset is 4 + 12048 + 25328 = 37380, so the key lands at 37372 and the lock counter at
    // 37376, both copied in native byte order.
    std::memcpy(&rec[4 + 12048 + 25328 - 8], &key, 4);
    std::memcpy(&rec[4 + 12048 + 25328 - 4], &lock, 4);
    return rec;
}

// Each case gives a description, a change made to a freshly built project, and the index of the
// entry expected to fail together with the kind of failure.
struct DamageCase {
    const char* what;
    std::function<void()> damage;
    int index;
    CheckFailure failure;
};

}  // namespace

// The 9 set beforehand shows that checkProject overwrites the records with what it loads, which is
// 0 here.
TEST(ProjectCheck, ValidProjectPassesAndLoadsLevelRecords) {
    TempInstall install;
    seedRandom(1);
    buildValidProject(3, kKey);
    LevelRecords records;
    records.levelPlayable[4] = 9;
    ProjectCheckResult r = checkProject(3, records);
    EXPECT_TRUE(r.ok) << r.index << " " << r.path;
    EXPECT_EQ(records.levelPlayable[4], 0);
}

TEST(ProjectCheck, DamagedFilesFailAtTheirIndex) {
    // The expected index is the damaged entry's position in the fixed order that checkEntryName
    // exposes, where, for example, 30 is layer 2 of level 5.
    DamageCase cases[] = {
        {"layer 2 of level 5 missing", [] { plat::deleteFile(layerImagePath(3, 5, 2)); }, 30, CheckFailure::Missing},
        {"statistics of another project",
         [] {
             // A second project with another key supplies a statistics file whose key does not
             // match project 3.
             buildValidProject(4, 999u);
             // Each path builder has one buffer: keep the first path before building the second.
             std::string from = projectFilePath(4, kStatisticsName);
             plat::copyFile(from.c_str(), projectFilePath(3, kStatisticsName));
         },
         7, CheckFailure::Mismatch},
        {"save file one byte short",
         [] { writeFileBytes(saveFilePath(3, 9, false), std::vector<uint8_t>(94979, 0)); }, 323,
         CheckFailure::Corrupted},
        {"descriptor of 284 bytes",
         [] {
             auto d = readFileBytes(projectFilePath(3, kDescriptorName));
             d.pop_back();
             writeFileBytes(projectFilePath(3, kDescriptorName), d);
         },
         0, CheckFailure::Corrupted},
        {"test-play save with a stale lock counter",
         [] {
             // The lock counter of level 2 is 5, so the first record with 5 passes and the
             // appended record with 4 fails as Mismatch.
             LevelRecords rec;
             rec.levelLockCount[2] = 5;
             writeLevelRecords(3, rec, kKey);
             auto good = saveRecord(kKey, 5), stale = saveRecord(kKey, 4);
             good.insert(good.end(), stale.begin(), stale.end());
             writeFileBytes(saveFilePath(3, 2, true), good);
         },
         416, CheckFailure::Mismatch},
        {"object record with foreign integrity words",
         [] {
             // Entry 1 is 5529600 = 100 × 55296 bytes, so the offset 2322432 + 3884 falls inside
             // record 42 of the objects file.
             plat::File f = plat::openWrite(projectFilePath(3, kObjectsName));
             uint32_t b = 5;
             plat::seekTo(f, 42 * 55296 + 216 * 17 + 212);
             plat::writeBytes(f, &b, 4);
         },
         1, CheckFailure::Mismatch},
        {"cell grid record with foreign words",
         [] {
             // The offset 99 × 2312 + 2304 falls within the last 8 bytes of record 99 of the cell
             // grid.
             plat::File f = plat::openWrite(projectFilePath(3, kCellGridName));
             uint32_t a = 1;
             plat::seekTo(f, 99 * 2312 + 2304);
             plat::writeBytes(f, &a, 4);
         },
         6, CheckFailure::Mismatch},
        {"level records of another key",
         [] { writeLevelRecords(3, LevelRecords{}, kKey + 1); }, 8, CheckFailure::Mismatch},
        {"story text missing", [] { plat::deleteFile(projectFilePath(3, "texts\\story_en.txt")); }, 13,
         CheckFailure::Missing},
    };
    // Every case gets a fresh installation and the same seed, so each damage is applied to an
    // identical project.
    for (const auto& c : cases) {
        TempInstall install;
        seedRandom(2);
        buildValidProject(3, kKey);
        c.damage();
        LevelRecords records;
        ProjectCheckResult r = checkProject(3, records);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.index, c.index) << c.what;
        EXPECT_EQ(r.failure, c.failure) << c.what;
    }
}

// Both records carry kKey and the lock counter 2, which matches levelLockCount[7], and the loaded
// records then report that counter.
TEST(ProjectCheck, SaveRecordsWithMatchingKeyAndLockPass) {
    TempInstall install;
    buildValidProject(3, kKey);
    LevelRecords rec;
    rec.levelLockCount[7] = 2;
    writeLevelRecords(3, rec, kKey);
    auto two = saveRecord(kKey, 2);
    auto more = saveRecord(kKey, 2);
    two.insert(two.end(), more.begin(), more.end());
    writeFileBytes(saveFilePath(3, 7, false), two);
    LevelRecords loaded;
    EXPECT_TRUE(checkProject(3, loaded).ok);
    EXPECT_EQ(loaded.levelLockCount[7], 2u);
}

// The layer entries run three per level, so 313 = 30 + 94 × 3 + 1, and the save entries follow
// from 314 to 513.
TEST(ProjectCheck, EntryNamesFollowTheFixedOrder) {
    char name[kPathSize];
    int64_t size;
    checkEntryName(30, name, size);
    EXPECT_STREQ(name, "levels\\05_layer2.png");
    checkEntryName(313, name, size);
    EXPECT_STREQ(name, "levels\\99_layer3.png");
    checkEntryName(314, name, size);
    EXPECT_STREQ(name, "saves\\slot001.kzs");
    checkEntryName(513, name, size);
    EXPECT_STREQ(name, "saves\\slote100.kzs");
    checkEntryName(1, name, size);
    EXPECT_EQ(size, 5529600);
}

// Cutting the descriptor to each length returns the code of the first field left short, from 11
// for an empty file up to 16 for 284 bytes, one short of the full 285.
TEST(ProjectInit, ReadsDescriptorAndReportsEachShortField) {
    TempInstall install;
    buildValidProject(5, kKey);
    ProjectInfo info;
    ASSERT_EQ(initialiseProject(info), kInitOk);
    EXPECT_EQ(info.activeProjectId, 5u);
    EXPECT_EQ(info.projectKey, kKey);
    EXPECT_EQ(info.orbitMovesAllowed, 1);
    EXPECT_STREQ(info.projectName, "Test project");
    // A copy: the packed field may sit at any address, a reference may not.
    EXPECT_EQ(uint32_t{info.episodeEnvironment[7].backgroundKind}, 5u);
    EXPECT_EQ(info.episodeEnvironment[7].earthquake, 1);

    auto full = readFileBytes(projectFilePath(5, kDescriptorName));
    struct Case {
        size_t length;
        int code;
    } cases[] = {{0, 11}, {40, 12}, {66, 13}, {109, 14}, {150, 15}, {284, 16}};
    for (const auto& c : cases) {
        writeFileBytes(projectFilePath(5, kDescriptorName),
                       std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(c.length)));
        ProjectInfo i2;
        EXPECT_EQ(initialiseProject(i2), c.code) << c.length << " bytes";
    }
}

// Each missing file gives its own code: no active-project file before any project exists, then no
// name file, then no descriptor once the active id points at project 6, which was never built.
TEST(ProjectInit, MissingFilesGiveTheirCodes) {
    TempInstall install;
    ProjectInfo info;
    EXPECT_EQ(initialiseProject(info), kInitNoActiveFile);
    buildValidProject(5, kKey);
    plat::deleteFile(projectFilePath(5, kProjectNameName));
    EXPECT_EQ(initialiseProject(info), kInitNoName);
    writeActiveProjectId(6);
    EXPECT_EQ(initialiseProject(info), kInitNoDescriptor);
}

// A stamp reading 1.7 is rewritten as 2.0 in a 33-byte file whose decoded field is ten characters
// padded with spaces.
TEST(ProjectInit, DataVersionIsRepairedTo20) {
    TempInstall install;
    plat::makeFolder("data\\kzd");
    char stamp[kStampSize];
    encodeTextStamp("1.7", stamp);
    ASSERT_TRUE(plat::writeWholeFile(kDataVersionFile, stamp, kStampSize));
    ProjectInfo info;
    checkDataVersion(info);
    EXPECT_STREQ(info.dataVersion, "2.0");
    auto bytes = readFileBytes(kDataVersionFile);
    ASSERT_EQ(bytes.size(), 33u);
    char field[kStampFieldSize];
    ASSERT_TRUE(decodeStamp(reinterpret_cast<const char*>(bytes.data()), field));
    EXPECT_EQ(std::string(field, 10), "2.0       ");
}

TEST(ProjectInit, TimeDisplayForm) {
    char out[32];
    // Ten digits, read two at a time as year, month, day, hour and minute, come out as
    // day.month.four-digit year / hour:minute.
    timeDisplayForm("2512312359", out, sizeof out);
    EXPECT_STREQ(out, "31.12.2025 / 23:59");
}

// Only bytes 132 to 164 of the 285-byte descriptor may change, so the created stamp stays as it
// was while lastChange differs from it.
TEST(ProjectInit, TouchLastChangeRewritesOnlyItsStamp) {
    TempInstall install;
    buildValidProject(2, kKey);
    auto before = readFileBytes(projectFilePath(2, kDescriptorName));
    ASSERT_TRUE(touchLastChange(2));
    auto after = readFileBytes(projectFilePath(2, kDescriptorName));
    ASSERT_EQ(after.size(), 285u);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 132, after.begin()));
    EXPECT_TRUE(std::equal(before.begin() + 165, before.end(), after.begin() + 165));
    ProjectDescriptor d;
    ASSERT_TRUE(readProjectDescriptor(2, d));
    EXPECT_EQ(d.projectKey, kKey);
    EXPECT_STREQ(d.created, "31.12.2025 / 23:59");
    EXPECT_STRNE(d.lastChange, "31.12.2025 / 23:59");
}
