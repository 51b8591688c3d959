// kzlab project ...: the built program over a temporary installation, its
// messages in both languages, exit codes and the files it leaves.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

// Result of one command-line run: exitCode stays -1 unless the process exited normally.
struct CliRun {
    int exitCode = -1;
    std::string out, err;
};

// Whole file as a string, used for the redirected output files and stored project names.
std::string textOf(const char* path) {
    std::vector<uint8_t> b = readFileBytes(path);
    return std::string(b.begin(), b.end());
}

struct KzlabProject : ::testing::Test {
    TempInstall install;
    void SetUp() override {
        // The project commands hold the manager's instance name: tests running
        // side by side must not see each other's.
        const std::string tag = "kzlabproject-" + std::to_string(getpid());
        setenv("KZ_INSTANCE_TAG", tag.c_str(), 1);
        seedRandom(4);
        // Project 0 is built in the temporary installation, so new projects are numbered from
        // 0001.
        buildValidProject(0, 0xABCD);
    }
    CliRun project(const std::string& args) {
        // The program and root paths are single-quoted for the shell. Standard output and error go
        // to cli.out and cli.err, which are read back after the run.
        const std::string cmd = std::string("'") + KZ_KZLAB_PATH + "' --root '" + install.dir + "' project " + args +
                                " >cli.out 2>cli.err";
        CliRun r;
        const int status = std::system(cmd.c_str());
        // Without WIFEXITED, for example after a signal or a failed system() call, the code stays
        // -1.
        if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        r.out = textOf("cli.out");
        r.err = textOf("cli.err");
        return r;
    }
};

TEST_F(KzlabProject, CreateCopyExportImportAndListInBothLanguages) {
    // --no-orbit is stored as movement option 1.
    CliRun r = project("create 'Second one' --description 'Two lines' --no-orbit");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Project 0001 was successfully created.\n");
    ProjectDescriptor d;
    ASSERT_TRUE(readProjectDescriptor(1, d));
    EXPECT_EQ(d.movementOption, 1u);

    // The copy becomes 0002 and --activate makes it active, reported in Czech.
    r = project("copy --activate --lang cz");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Vytvoření kopie projektu proběhlo v pořádku.\nNový projekt má ID 0002 a byl nastaven jako aktivní.\n");

    r = project("export out.kzprj --saves");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Saving of exported project file succeeds.\n");
    // Export leaves no temporary pack behind in projects.
    EXPECT_FALSE(plat::fileExists("projects\\temp.kzprj"));
    r = project("import out.kzprj");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Creating of new project from import succeeds.\nNew project have ID 0003.\n");
    // Importing the export of active project 0002 creates 0003 with its objects file byte for
    // byte.
    EXPECT_EQ(readFileBytes(projectFilePath(3, kObjectsName)), readFileBytes(projectFilePath(2, kObjectsName)));

    r = project("list");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // list marks project 0002 as active.
    EXPECT_EQ(r.out,
              "[0000] - Test project\n[0001] - Second one\n[0002] - Test project  (active)\n[0003] - Test project\n");
    r = project("check 3");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Checking of project 0003 was successful and there were no critical errors.\n");
}

TEST_F(KzlabProject, FailuresGoToStandardErrorWithTheirCode) {
    struct Case {
        std::string args;
        int exitCode;
        std::string errStart;
    } cases[] = {
        {"delete 0", 1, "This is default project [0000]. This project cannot be deleted!"},
        {"delete 0 --lang cz", 1, "Toto je defaultní projekt [0000]."},
        {"create ''", 1, "Project name is empty!"},
        {"import missing.kzprj", 1, "Can't find source file."},
        {"import bad.kzprj", 1, "Ceating of new project from import failed! Error code = 666\n"},
        {"import evil.kzprj", 1, "Ceating of new project from import failed! Error code = 803\nThe pack holds a path"},
        {"check 7", 1, "Critical error! Missing project's file \"projects\\0007\\pkzd\\pdata.kzd\"!"},
        {"settings --orbit maybe", 2, "kzlab: --orbit takes yes or no"},
        {"episode 11", 2, "kzlab: usage: kzlab project episode N"},
        {"copy --saves", 2, "kzlab: --saves does not belong to this command"},
        {"frobnicate", 2, "kzlab: unknown project command 'frobnicate'"},
        {"list --lang de", 2, "kzlab: --lang takes en or cz"},
    };
    // 200 bytes of 'x' make a pack that import refuses with code 666.
    writeFileBytes("bad.kzprj", std::vector<uint8_t>(200, 'x'));
    // A pack whose stored name contains a .. component; import must refuse it with code 803 and
    // write nothing outside the projects folder.
    std::string evil = "KZLAB_PROJECT_PACK_";
    evil += std::string(99, '?') + std::string("\x01\x00\x00\x00", 4);
    const std::string name = "projects\\0012\\..\\escape.txt";
    evil += std::string(1, static_cast<char>(name.size())) + std::string(3, '\0') + std::string(8, '\0') + name;
    writeFileBytes("evil.kzprj", std::vector<uint8_t>(evil.begin(), evil.end()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun r = project(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // rfind from position 0 checks only that standard error starts with errStart.
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
        // Failures print nothing to standard output.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // The fixture holds only project 0, so a folder 0001 could come only from a failed import.
    EXPECT_FALSE(plat::folderExists("projects\\0001")) << "failed imports leave no folder";
    EXPECT_FALSE(plat::fileExists("escape.txt"));
    EXPECT_FALSE(plat::fileExists("projects\\escape.txt"));
}

TEST_F(KzlabProject, SettingsEpisodeSelectAndDelete) {
    // Other becomes 0001 and active, so settings without an id act on it.
    ASSERT_EQ(project("create Other --activate").exitCode, 0);
    CliRun r = project("settings --name Renamed --orbit no");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "All changed data for project 0001 was successfully saved.\n");
    EXPECT_EQ(textOf("projects/0001/pkzd/pname.kzd"), "Renamed");

    // Texture and echo are set first; the bare episode command then prints episode 3 with both
    // changes.
    r = project("episode 3 --texture 5 --echo 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = project("episode 3");
    EXPECT_EQ(r.out, "episode 3: texture 5 birds 0 crater 0 night 1 earthquake 0 echo 1\n");

    r = project("select 0");
    EXPECT_EQ(r.out, "Project 0000 is active now.\n");
    // Selecting the project that is already active reports just that.
    r = project("select 0 --lang cz");
    EXPECT_EQ(r.out, "Projekt 0000 je už nastaven jako aktivní.\n");
    r = project("delete 1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Project 0001 was deleted.\n");
    EXPECT_FALSE(plat::folderExists("projects\\0001"));

    // Maintenance reports zero diagnosed projects in this installation.
    r = project("maintenance");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Maintenance finished.\nThe number of all diagnosed projects: 0\nThe number of OK projects: 0\nThe number "
              "of erased projects: 0\n");
}

}  // namespace
