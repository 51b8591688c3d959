// Level writes under failure: saving a level, importing one, locking one and
// installing a shipped level, each made to fail or stopped (a killed child
// process) at every change it makes to the disk. Afterwards, once the
// project is recovered as the next program to open it would, the level's
// files are exactly the old ones or exactly the new ones, no staged copy is
// left, and the project check passes. A write that fails says so, and the
// level-record file is then still as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/project_writes.h"
#include "common/random.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_text.h"
#include "game/level/level_lock.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/project_fixture.h"
#include "tests/write_table.h"

namespace {

constexpr uint32_t kProject = 5;
constexpr uint32_t kKey = 0x51ed2701u;
constexpr int kLevel = 4;
constexpr uint32_t kSeed = 99;
// A save-slot record; the project check compares the key and lock words.
constexpr size_t kSlotRecordBytes = 94980;
constexpr size_t kSlotKeyOffset = 4 + 12048 + 25328 - 8;

std::string shippedText(const char* name) {
    std::vector<uint8_t> bytes = readFileBytes((std::string(KZ_LEVELS_DIR) + "/" + name).c_str());
    return std::string(bytes.begin(), bytes.end());
}

// The files a level write may touch, in a fixed order; the level records
// at kRecordsFile.
constexpr size_t kRecordsFile = 5;
std::vector<std::string> levelFilePaths() {
    std::vector<std::string> paths;
    for (const char* name : {kObjectsName, kCellGridName, kTextureBlocksName, kLadderLayerName, kKeyFileName,
                             kLevelRecordsName})
        paths.push_back(projectFilePath(kProject, name));
    for (bool testPlay : {false, true}) paths.push_back(saveFilePath(kProject, kLevel, testPlay));
    return paths;
}

struct LevelWrites : ::testing::Test {
    TempInstall install;
    WriteTable table;
    std::string newText;

    void SetUp() override {
        buildValidProject(kProject, kKey);
        g.project.activeProjectId = kProject;
        g.project.projectKey = kKey;
        loadKeyTable();
        seedRandom(kSeed);
        std::string error;
        // The old level: a shipped level already in the project, with a save
        // in each slot file that belongs to its current lock counter.
        ASSERT_TRUE(importLevelIntoProject(kLevel, shippedText("01.txt"), error)) << error;
        std::vector<uint8_t> slot(kSlotRecordBytes, 0);
        const uint32_t words[2] = {kKey, 0};
        std::memcpy(&slot[kSlotKeyOffset], words, sizeof words);
        for (bool testPlay : {false, true}) writeFileBytes(saveFilePath(kProject, kLevel, testPlay), slot);
        bool keyMatches = false;
        ASSERT_TRUE(readLevelRecords(kProject, g.records, kKey, keyMatches) && keyMatches);
        loadStatistics(kProject, g.stats);
        table.project = kProject;
        table.paths = levelFilePaths();
        table.recordsFile = kRecordsFile;
        table.seed = kSeed;
        table.takeOld();
        LevelRecords checked;
        ASSERT_TRUE(checkProject(kProject, checked).ok);
        newText = shippedText("02.txt");
    }

    std::vector<WriteOperation> operations() {
        return {
            {"saveLevel",
             [this] {
                 std::string error;
                 ASSERT_TRUE(importLevelText(newText, kLevel, error)) << error;
             },
             [] { return saveLevel(kLevel); }, true},
            {"importLevelIntoProject", [] {},
             [this] {
                 std::string error;
                 return importLevelIntoProject(kLevel, newText, error);
             },
             true},
            {"lockLevel",
             [] {
                 g.level = LevelData{};
                 loadLevel(kLevel);
             },
             [] { return lockLevel(kLevel); }, true},
            {"installShippedLevel", [] {},
             [this] {
                 std::string error;
                 return installShippedLevel(kLevel, newText, error);
             },
             false, [] { EXPECT_EQ(g.records.levelPlayable[kLevel], 1); }},
        };
    }

};

}  // namespace

TEST_F(LevelWrites, SaveLevelIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[0], kEveryStop); }
TEST_F(LevelWrites, ImportIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[1], kEveryStop); }
TEST_F(LevelWrites, LockIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[2], kEveryStop); }
// An installation is an import and a lock, two changes, each tested whole
// above: it may stop between them, but it stops at the first failure, says
// so, and leaves a project that passes the check.
TEST_F(LevelWrites, InstallationStopsAtTheFirstFailureAtEveryChange) { table.run(operations()[3], {Stop::DiskFull}); }

// What a write killed before its journal leaves: staged copies beside the
// project's files (a torn ladder layer table among them). The next opening
// removes them and keeps every file, and a folder of that name is no copy.
TEST_F(LevelWrites, StrayStagedFilesAreRemovedWhenTheProjectIsOpened) {
    const std::string top = projectFolderPath(kProject);
    const std::vector<std::string> strays = {top + "\\pkzd\\lar.kzd.new", top + "\\pkzd\\journal.kzd.new",
                                             top + "\\levels\\04_layer1.png.new", top + "\\saves\\slot005.kzs.new",
                                             top + "\\pkzd\\stats.kzd.new"};
    for (const std::string& s : strays) writeFileBytes(s.c_str(), {});
    const std::string folder = top + "\\pkzd\\kept.new";
    ASSERT_TRUE(plat::makeFolder(folder.c_str()));
    EXPECT_EQ(recoverProjectWrites(kProject), Recovery::Cleared);
    for (const std::string& s : strays) EXPECT_FALSE(plat::fileExists(s.c_str())) << s;
    EXPECT_TRUE(plat::folderExists(folder.c_str()));
    EXPECT_TRUE(table.snapshot() == table.oldFiles);
    EXPECT_EQ(recoverProjectWrites(kProject), Recovery::Clean);
}

// A journal that this program did not write whole (damaged from outside)
// renames nothing, least of all to a name outside the project: it goes, with
// the staged copies, and the files stay.
TEST_F(LevelWrites, ADamagedJournalRenamesNothing) {
    const std::string journal = projectFilePath(kProject, kJournalName);
    const std::string stagedLadders = std::string(projectFilePath(kProject, kLadderLayerName)) + ".new";
    const std::string outside = std::string(projectFolderPath(kProject)) + "\\..\\outside.kzd";
    const char* journals[] = {
        "kz-journal 1\npkzd\\lar.kzd\n",                     // cut short
        "kz-journal 1\n..\\outside.kzd\nend\n",               // leaves the project
        "kz-journal 9\npkzd\\lar.kzd\nend\n",                 // another format
        "kz-journal 1\npkzd\\lar.kzd.new\nend\n",             // names a staged copy
        "",
    };
    for (const char* text : journals) {
        SCOPED_TRACE(text);
        writeFileBytes(stagedLadders.c_str(), std::vector<uint8_t>(100, 2));
        writeFileBytes((outside + ".new").c_str(), std::vector<uint8_t>(5, 1));
        writeFileBytes(journal.c_str(), std::vector<uint8_t>(text, text + std::strlen(text)));
        EXPECT_EQ(recoverProjectWrites(kProject), Recovery::Cleared);
        EXPECT_FALSE(plat::fileExists(journal.c_str()));
        EXPECT_FALSE(plat::fileExists(stagedLadders.c_str()));
        EXPECT_FALSE(plat::fileExists(outside.c_str()));
        EXPECT_TRUE(table.snapshot() == table.oldFiles);
    }
    plat::deleteFile((outside + ".new").c_str());
}

// The stage procedures take only paths inside the project: anything else
// fails the change, and nothing is written.
TEST_F(LevelWrites, StagingOutsideTheProjectFailsTheChange) {
    for (const char* path : {"data\\kzd\\setting.kzd", "projects\\0006\\pkzd\\lar.kzd", "projects\\0005\\..\\x"}) {
        SCOPED_TRACE(path);
        ProjectWrite w;
        beginProjectWrite(w, kProject);
        EXPECT_FALSE(stageFile(w, path, "x", 1));
        EXPECT_FALSE(commitProjectWrite(w));
        EXPECT_FALSE(plat::fileExists((std::string(path) + ".new").c_str()));
    }
    EXPECT_TRUE(table.snapshot() == table.oldFiles);
}
