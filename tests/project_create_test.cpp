// Creating a project: the result passes the check, failures leave no folder,
// and new ids fill the first gap.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "manager/project_create.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

TEST(ProjectCreate, NewProjectPassesTheCheckAndBecomesActive) {
    TempInstall install;
    writeInstallationTemplates();
    // The seed makes any random values drawn during creation the same on every run.
    seedRandom(11);
    CreateRequest req;
    req.id = 1;
    req.name = "My levels";
    req.description = "Line one\r\nLine two";
    req.orbitMovesAllowed = false;
    // The CRLF in the description is passed through as given; the check afterwards reads the
    // project back through its level records.
    ASSERT_EQ(createProject(req), kCreateDone);
    LevelRecords records;
    ProjectCheckResult r = checkProject(1, records);
    EXPECT_TRUE(r.ok) << r.index << " " << r.path;
    ProjectInfo info;
    ASSERT_EQ(initialiseProject(info), kInitOk);
    EXPECT_EQ(info.activeProjectId, 1u);
    EXPECT_STREQ(info.projectName, "My levels");
    EXPECT_EQ(info.orbitMovesAllowed, 0);
    // The project's scroll text must be a byte-for-byte copy of the matching installation template
    // that writeInstallationTemplates wrote.
    EXPECT_EQ(readFileBytes(projectFilePath(1, "texts\\scrolls_cz.txt")), readFileBytes("data\\kzd\\scrolls_cz.kzd"));
    EXPECT_TRUE(plat::folderExists(projectFilePath(1, "music")));
    EXPECT_TRUE(plat::folderExists(projectFilePath(1, "backgrounds")));
}

// Each failure uses a fresh id, so the folder left or removed by the first failure cannot affect
// the second.
TEST(ProjectCreate, FailuresReportTheirCodeAndLeaveNoFolder) {
    TempInstall install;
    writeInstallationTemplates();
    // A file where the levels folder should go makes that folder fail.
    ASSERT_TRUE(plat::makeFolder("projects\\0002"));
    writeFileBytes("projects\\0002\\levels", {1});
    CreateRequest req;
    req.id = 2;
    req.name = "x";
    EXPECT_EQ(createProject(req), kCreateLevelsFolder);
    EXPECT_FALSE(plat::folderExists("projects\\0002"));

    // Without the blank picture template, creation stops with its own code, removes the new folder
    // and writes no active-project file.
    plat::deleteFile(kBlankPictureFile);
    req.id = 3;
    EXPECT_EQ(createProject(req), kCreateBlankPicture);
    EXPECT_FALSE(plat::folderExists("projects\\0003"));
    EXPECT_FALSE(plat::fileExists(kActiveProjectFile));
}

TEST(ProjectCreate, NewIdFillsTheFirstGap) {
    // Each case lists the existing ids and the expected new id, which is the lowest value not in
    // the list: {0, 1, 3} gives 2, an empty list gives 0 and {1, 2} gives 0.
    struct Case {
        std::vector<uint32_t> ids;
        uint32_t want;
    } cases[] = {{{0, 1, 3}, 2}, {{0}, 1}, {{}, 0}, {{0, 1, 2}, 3}, {{1, 2}, 0}};
    for (const auto& c : cases) EXPECT_EQ(newProjectId(c.ids), c.want);
}

TEST(ProjectCreate, ProjectListFindsOnlyProjectFolders) {
    TempInstall install;
    writeInstallationTemplates();
    for (uint32_t id : {0u, 3u}) {
        CreateRequest req;
        req.id = id;
        req.name = "p";
        ASSERT_EQ(createProject(req), kCreateDone);
    }
    plat::makeFolder("projects\\0001");  // no descriptor: not a project
    plat::makeFolder("projects\\junk");
    // Only folders with a descriptor count, returned in rising order; 0001 has none and junk is
    // not an id.
    EXPECT_EQ(listProjectIds(), (std::vector<uint32_t>{0, 3}));
    // With 0 and 3 taken, the first gap is 1.
    EXPECT_EQ(newProjectId(listProjectIds()), 1u);
}
