// Copying, the project list, maintenance, settings, selection and deletion.
#include <gtest/gtest.h>

#include <cstring>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "game/play/slots.h"
#include "game/state/state.h"
#include "manager/project_check.h"
#include "manager/project_copy.h"
#include "manager/project_list.h"
#include "manager/project_settings.h"
#include "platform/files.h"
#include "tests/play_fixture.h"
#include "tests/project_fixture.h"

namespace {

// Virtual key code of F5, passed to frames as a key held for one frame so that the game saves.
constexpr int kF5 = 0x74;

// Uses EXPECT rather than ASSERT so it can return a value; a failed read is recorded, but
// d.projectKey is still returned.
uint32_t descriptorKey(uint32_t id) {
    ProjectDescriptor d;
    EXPECT_TRUE(readProjectDescriptor(id, d));
    return d.projectKey;
}

// A folder with only a name file: a project as far as the list is concerned.
void nameOnlyProject(uint32_t id, const char* name) {
    // The list needs only the pkzd folder and the name file; nothing else of a project is written.
    plat::makeFolder(projectFilePath(id, "pkzd"));
    writeFileBytes(projectFilePath(id, kProjectNameName), std::vector<uint8_t>(name, name + std::strlen(name)));
}

// Joins a gtest fixture with PlayTest, whose game state g and play project provide the save that
// the copy must carry.
struct CopyTest : ::testing::Test, PlayTest {};

TEST_F(CopyTest, CopyPassesTheCheckWithItsNewKeyAndItsSlotsLoad) {
    // Plays level 0 for 60 frames, holds F5 for one frame, then runs 130 more frames before
    // checking the size of save file 0.
    importLevel(0, playLevelText());
    requestLevel(0);
    frames(60);
    frames(1, {kF5});
    frames(130);
    ASSERT_GT(plat::fileSizeAt(saveFilePath(kPlayProject, 0, false)), 0) << "the game saved slot 0";
    const std::vector<uint8_t> sourceData = readFileBytes(projectFilePath(kPlayProject, kObjectsName));

    ProjectList list;
    ASSERT_EQ(buildProjectList(list), ListBuild::Ok);
    CopyRequest req;
    req.sourceId = kPlayProject;
    // The assert pins the copy to id 0, which the later checks of project 0 and list position 0
    // rely on.
    req.newId = newProjectId(list);
    ASSERT_EQ(req.newId, 0u);
    // With makeActive and the list passed in, copyProject also updates list.activeId and
    // list.activePosition.
    req.makeActive = true;
    ASSERT_EQ(copyProject(req, &list), kCopyDone);

    const uint32_t key = descriptorKey(0);
    // The copy draws a key of its own. Because the check passes with it, every integrity pair it
    // reads must have been rewritten.
    EXPECT_NE(key, kPlayKey);
    LevelRecords records;
    const ProjectCheckResult r = checkProject(0, records);
    EXPECT_TRUE(r.ok) << r.index << " " << r.path;
    EXPECT_EQ(list.activeId, 0u);
    EXPECT_EQ(list.activePosition, 0);
    EXPECT_STREQ(list.entries[0].name, "Test project");
    EXPECT_EQ(readFileBytes(layerImagePath(0, 0, 1)), readFileBytes(layerImagePath(kPlayProject, 0, 1)));
    // Only the key pairs of the object tables differ.
    std::vector<uint8_t> copied = readFileBytes(projectFilePath(0, kObjectsName));
    ASSERT_EQ(copied.size(), sourceData.size());
    // Walks the 216-byte records. The first 208 bytes must equal the source, and the trailing pair
    // must give a − b equal to the new key in unsigned arithmetic.
    for (size_t rec = 0; rec < copied.size(); rec += 216) {
        ASSERT_EQ(std::memcmp(&copied[rec], &sourceData[rec], 208), 0) << rec;
        uint32_t a, b;
        std::memcpy(&a, &copied[rec + 208], 4);
        std::memcpy(&b, &copied[rec + 212], 4);
        ASSERT_EQ(a - b, key);
    }

    // The game on the copy: the slot saved in the source loads.
    g.project.activeProjectId = 0;
    g.project.projectKey = key;
    EXPECT_GE(findSlot(0, true), 0) << "the copy's slot loads with the copy's key";
    g.project.projectKey = kPlayKey;
    EXPECT_LT(findSlot(0, true), 0) << "and no longer with the source's key";
}

// A level write that a killed program left behind (here a staged object
// table and no journal) is cleared before the manager reads the project, so
// a copy neither keeps nor spreads it.
TEST_F(CopyTest, CopyClearsAnInterruptedLevelWriteFirst) {
    // A .new file beside the object table stands for a staged write with no journal.
    const std::string stray = std::string(projectFilePath(kPlayProject, kObjectsName)) + ".new";
    writeFileBytes(stray.c_str(), std::vector<uint8_t>(216, 0xAB));
    ProjectList list;
    ASSERT_EQ(buildProjectList(list), ListBuild::Ok);
    EXPECT_FALSE(plat::fileExists(stray.c_str())) << "opening the active project for the list recovers it";

    // The stray is written again, so this time the copy itself, not the list build, must clear it
    // from the source.
    writeFileBytes(stray.c_str(), std::vector<uint8_t>(216, 0xAB));
    CopyRequest req;
    req.sourceId = kPlayProject;
    req.newId = newProjectId(list);
    ASSERT_EQ(copyProject(req, &list), kCopyDone);
    EXPECT_FALSE(plat::fileExists(stray.c_str()));
    const std::string copiedStray = std::string(projectFilePath(req.newId, kObjectsName)) + ".new";
    EXPECT_FALSE(plat::fileExists(copiedStray.c_str()));
    LevelRecords records;
    EXPECT_TRUE(checkProject(req.newId, records).ok);
}

TEST(ProjectList, NewIdFillsAGapAndAMissingActiveProjectFallsBackTo0000) {
    TempInstall install;
    writeInstallationTemplates();
    for (uint32_t id : {0u, 1u, 3u}) nameOnlyProject(id, "p");
    plat::makeFolder("projects\\0002");   // no name file: not in the list
    // Active id 3 sits at position 2 of the sorted list 0, 1, 3, and the first gap is 2.
    ASSERT_TRUE(writeActiveProjectId(3));
    ProjectList list;
    ASSERT_EQ(buildProjectList(list), ListBuild::Ok);
    EXPECT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.activePosition, 2);
    EXPECT_EQ(newProjectId(list), 2u);

    // Inserting 2 keeps the list sorted, which shifts the active entry from position 2 to 3. With
    // 0 to 3 taken, the next id is 4.
    ASSERT_TRUE(addToProjectList(list, 2, false, "two"));
    EXPECT_EQ(list.activePosition, 3) << "the active project moved one place down";
    EXPECT_EQ(list.activeId, 3u);
    EXPECT_EQ(newProjectId(list), 4u);

    // An active id with no project makes the build fall back to 0000 and write 0 back as the
    // active id. With 0000 gone as well there is nothing to fall back to, and the build fails.
    ASSERT_TRUE(writeActiveProjectId(42));
    ASSERT_EQ(buildProjectList(list), ListBuild::FellBackToDefault);
    EXPECT_EQ(list.activeId, 0u);
    uint32_t active = 99;
    ASSERT_TRUE(readActiveProjectId(active));
    EXPECT_EQ(active, 0u);

    plat::deleteTree("projects\\0000");
    ASSERT_TRUE(writeActiveProjectId(42));
    EXPECT_EQ(buildProjectList(list), ListBuild::Failed);
}

// Calls maintenanceStep until it returns 100 or more, counting the calls that returned less. More
// than 100 such calls fails the test; the final value is returned.
int runMaintenance(MaintenanceState& st) {
    int v = 0, ticks = 0;
    while ((v = maintenanceStep(st)) < 100) ++ticks;
    EXPECT_LE(ticks, 100);
    return v;
}

TEST(Maintenance, OnlyFailingProjectFoldersAreErased) {
    TempInstall install;
    seedRandom(5);
    buildValidProject(0, 0x100);
    {
        // With only 0000 present, the first step already returns 100 and counts nothing, because
        // 0000 is not diagnosed.
        MaintenanceState st;
        EXPECT_EQ(maintenanceStep(st), 100) << "nothing besides 0000 finishes at once";
        EXPECT_EQ(st.diagnosed, 0);
        EXPECT_EQ(st.ok, 0);
        EXPECT_EQ(st.erased, 0);
    }
    buildValidProject(3, 0x300);
    buildValidProject(5, 0x500);
    buildValidProject(6, 0x600);
    plat::deleteFile(projectFilePath(5, "texts\\story_en.txt"));   // broken among good ones
    plat::makeFolder("projects\\0007\\levels");                     // no descriptor
    writeFileBytes("projects\\0008", {1, 2, 3});                    // a plain file
    plat::deleteFile(projectFilePath(0, "texts\\story_en.txt"));   // 0000 is never touched
    std::string message;
    // The message names the missing file with its full path; language 0 gives the English text.
    EXPECT_FALSE(checkProjectForManager(5, 0, message));
    EXPECT_EQ(message, "Critical error! Missing project's file \"projects\\0005\\texts\\story_en.txt\"!");

    MaintenanceState st;
    // Four folders are diagnosed (0003, 0005, 0006, 0007). Two pass, and the two failing ones are
    // erased. The plain file 0008 is left alone, and broken 0000 survives.
    EXPECT_EQ(runMaintenance(st), 100);
    EXPECT_EQ(st.diagnosed, 4);
    EXPECT_EQ(st.ok, 2);
    EXPECT_EQ(st.erased, 2);
    EXPECT_TRUE(plat::folderExists("projects\\0000"));
    EXPECT_TRUE(plat::folderExists("projects\\0003"));
    EXPECT_FALSE(plat::folderExists("projects\\0005"));
    EXPECT_TRUE(plat::folderExists("projects\\0006"));
    EXPECT_FALSE(plat::folderExists("projects\\0007"));
    EXPECT_TRUE(plat::fileExists("projects\\0008"));
}

TEST(ProjectCheckMessages, EachFailureNamesItsFileOrEntryInBothLanguages) {
    TempInstall install;
    buildValidProject(4, 0x400);
    std::string message;
    // A passing check leaves the message empty.
    EXPECT_TRUE(checkProjectForManager(4, 0, message));
    EXPECT_TRUE(message.empty());
    // A two-byte ladder layer where the fixture wrote 100 bytes counts as damaged; language 1
    // gives the Czech text.
    writeFileBytes(projectFilePath(4, kLadderLayerName), {1, 2});
    EXPECT_FALSE(checkProjectForManager(4, 1, message));
    EXPECT_EQ(message, "Kritická chyba! Soubor projektu \"projects\\0004\\pkzd\\lar.kzd\" je poškozen!");
    // Restores the layer so that the next failure comes from the statistics file alone.
    writeFileBytes(projectFilePath(4, kLadderLayerName), std::vector<uint8_t>(100, 0));
    char stamp[kStampSize];
    encodeNumberStamp(0x999, stamp);
    writeFileBytes(projectFilePath(4, kStatisticsName), std::vector<uint8_t>(39732, 0));
    // The statistics now begin with a stamp of key 0x999 instead of the project key 0x400, which
    // the check reports as an integrity mismatch at error index 7.
    std::vector<uint8_t> stats(39732, 0);
    std::memcpy(stats.data(), stamp, kStampSize);
    writeFileBytes(projectFilePath(4, kStatisticsName), stats);
    EXPECT_FALSE(checkProjectForManager(4, 0, message));
    EXPECT_EQ(message, "Critical error! Does not match UUID files integrity in project 0004!\nIndex of error = 7");
}

// Project 2 gets nonempty saves for level 4 (play) and level 9 (test), plus a lock count on level
// 3, so each test can see whether saving settings keeps or clears them.
struct SettingsTest : ::testing::Test {
    TempInstall install;
    void SetUp() override {
        seedRandom(9);
        buildValidProject(0, 0x10);
        buildValidProject(2, 0x20);
        writeFileBytes(saveFilePath(2, 4, false), std::vector<uint8_t>(10, 7));
        writeFileBytes(saveFilePath(2, 9, true), std::vector<uint8_t>(10, 7));
        LevelRecords records;
        records.levelLockCount[3] = 2;
        ASSERT_TRUE(writeLevelRecords(2, records, 0x20));
    }
    // Decodes the stamp at byte 132 of the descriptor and returns its full field as text, for
    // comparison with the fixed time the fixture wrote.
    std::string lastChange() {
        std::vector<uint8_t> d = readFileBytes(projectFilePath(2, kDescriptorName));
        char field[kStampFieldSize];
        decodeStamp(reinterpret_cast<const char*>(&d[132]), field);
        return std::string(field, kStampFieldSize);
    }
};

TEST_F(SettingsTest, ChangingOnlyTheDescriptionKeepsRecordsAndSaves) {
    const std::vector<uint8_t> records = readFileBytes(projectFilePath(2, kLevelRecordsName));
    const std::vector<uint8_t> save = readFileBytes(saveFilePath(2, 4, false));
    BasicSettings s;
    ASSERT_TRUE(readBasicSettings(2, s));
    EXPECT_EQ(s.name, "Test project");
    s.description = "New words";
    ASSERT_EQ(saveBasicSettings(2, s), SettingsResult::Saved);
    EXPECT_EQ(readFileBytes(projectFilePath(2, kLevelRecordsName)), records);
    EXPECT_EQ(readFileBytes(saveFilePath(2, 4, false)), save);
    EXPECT_EQ(readFileBytes(projectFilePath(2, kDescriptionName)), std::vector<uint8_t>({'N', 'e', 'w', ' ', 'w', 'o', 'r', 'd', 's'}));
    // Name and movement are left as read, so only the description and the last-change stamp may
    // change.
    EXPECT_NE(lastChange(), "2512312359") << "the last-change time is now";
    // An empty name is refused with a result of its own.
    s.name.clear();
    EXPECT_EQ(saveBasicSettings(2, s), SettingsResult::EmptyName);
}

TEST_F(SettingsTest, ChangingTheMovementEmptiesEverySaveAndClearsEveryLock) {
    BasicSettings s;
    ASSERT_TRUE(readBasicSettings(2, s));
    // The fixture stored movement option 0, which reads as orbit moves allowed; turning them off
    // must store option 1.
    ASSERT_TRUE(s.orbitMovesAllowed);
    s.orbitMovesAllowed = false;
    ASSERT_EQ(saveBasicSettings(2, s), SettingsResult::Saved);
    // Every level's play and test saves are emptied, including the two the fixture filled.
    for (bool test : {false, true})
        for (int l = 0; l < kLevelCount; ++l) ASSERT_EQ(plat::fileSizeAt(saveFilePath(2, l, test)), 0);
    LevelRecords records;
    bool keyMatches = false;
    // keyMatches shows the rewritten records still carry key 0x20, and the level 3 lock count is
    // back to 0.
    ASSERT_TRUE(readLevelRecords(2, records, 0x20, keyMatches));
    EXPECT_TRUE(keyMatches);
    EXPECT_EQ(records.levelLockCount[3], 0u);
    ProjectDescriptor d;
    ASSERT_TRUE(readProjectDescriptor(2, d));
    EXPECT_EQ(d.movementOption, 1u);
    LevelRecords checked;
    EXPECT_TRUE(checkProject(2, checked).ok);

    // With a level solved since it was locked, the option is locked.
    LevelRecords solved;
    // Once a level has been solved, further movement changes are refused, and the descriptor keeps
    // option 1.
    solved.levelSolvedPlayable[7] = 1;
    ASSERT_TRUE(writeLevelRecords(2, solved, 0x20));
    EXPECT_FALSE(movementOptionChangeable(2));
    s.orbitMovesAllowed = true;
    EXPECT_EQ(saveBasicSettings(2, s), SettingsResult::MovementLocked);
    ASSERT_TRUE(readProjectDescriptor(2, d));
    EXPECT_EQ(d.movementOption, 1u);
}

TEST_F(SettingsTest, EpisodeEnvironmentIsWrittenAtItsPlace) {
    std::vector<uint8_t> before = readFileBytes(projectFilePath(2, kDescriptorName));
    EpisodeEnvironment env[kEpisodeCount];
    std::memcpy(env, kNewProjectEnvironment, sizeof env);
    // The 12 bytes of episode 9 sit at descriptor offset 165 + 9*12 = 273.
    env[9] = {6, 3, 1, 1, 1, 1};
    ASSERT_TRUE(saveEpisodeEnvironment(2, env));
    std::vector<uint8_t> after = readFileBytes(projectFilePath(2, kDescriptorName));
    ASSERT_EQ(after.size(), before.size());
    // Patching the old bytes with the new entry and comparing whole files shows that nothing else
    // in the descriptor changed.
    std::memcpy(&before[165 + 9 * 12], &env[9], 12);
    EXPECT_EQ(after, before);
    // A save for a missing project fails without creating its folder.
    EXPECT_FALSE(saveEpisodeEnvironment(7, env)) << "no project 0007";
    EXPECT_FALSE(plat::folderExists("projects\\0007"));
}

TEST(SelectAndDelete, DeletingTheLastProjectActivatesTheOneBeforeIt) {
    TempInstall install;
    writeInstallationTemplates();
    for (uint32_t id : {0u, 2u, 5u, 9u}) nameOnlyProject(id, "p");
    ASSERT_TRUE(writeActiveProjectId(0));
    ProjectList list;
    ASSERT_EQ(buildProjectList(list), ListBuild::Ok);
    // Selection works by id. 0 is already active, 4 is not listed, and 9 becomes active at
    // position 3 of 0, 2, 5, 9.
    EXPECT_EQ(selectActiveProject(list, 0), SelectResult::AlreadyActive);
    EXPECT_EQ(selectActiveProject(list, 4), SelectResult::NotListed);
    EXPECT_EQ(selectActiveProject(list, 9), SelectResult::Activated);
    EXPECT_EQ(list.activePosition, 3);

    // Deleting the active last entry activates the entry before it, 5, and writes 5 to the
    // active-project file.
    EXPECT_EQ(deleteProject(list, 9), DeleteResult::Deleted);
    EXPECT_FALSE(plat::folderExists("projects\\0009"));
    EXPECT_EQ(list.activeId, 5u);
    uint32_t active = 99;
    ASSERT_TRUE(readActiveProjectId(active));
    EXPECT_EQ(active, 5u);

    // Active 2 is at position 1 of 0, 2, 5. After it is deleted, 5 takes position 1 and becomes
    // active.
    ASSERT_EQ(selectActiveProject(list, 2), SelectResult::Activated);
    EXPECT_EQ(deleteProject(list, 2), DeleteResult::Deleted);
    EXPECT_EQ(list.activeId, 5u) << "the project that took its list position";
    // The default project is refused, and its folder stays.
    EXPECT_EQ(deleteProject(list, 0), DeleteResult::DefaultProject);
    EXPECT_TRUE(plat::folderExists("projects\\0000"));
}

}  // namespace
