// The progress dialog in its five modes (captions, texts, the bar and the
// percentage after every step, the final value), a real creation run
// through it, and the window answering while it runs: a later start of the
// program raises the running window, also in the middle of an operation.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/stats.h"
#include "manager/gui/manager_gui.h"
#include "manager/project_create.h"
#include "platform/files.h"
#include "platform/system.h"
#include "tests/gui/gui_fixture.h"
#include "tests/project_fixture.h"

namespace {

// Counts up by stepBy until 100 would be reached, then returns finish.
struct Counter {
    int stepBy = 1;
    int finish = 100;
    int calls = 0;
};

int countingStep(void* context) {
    Counter& c = *static_cast<Counter*>(context);
    c.calls += 1;
    const int v = c.calls * c.stepBy;
    return v < 100 ? v : c.finish;
}

}  // namespace

TEST_F(ManagerWindow, ProgressDialogShowsEachModeAndFollowsTheSteps) {
    struct Case {
        int mode;
        const char* caption;
        const char* text;
        int finish;
    };
    const Case cases[] = {
        {0, "Project creating", "Project 0001 creating is in progress. Please wait.", 100},
        {1, "Project export file build", "Project export file build is in progress. Please wait.", 100},
        {2, "Creating of new project from import", "New project files build is in progress. Please wait.", 666},
        {3, "Creating copy of project", "Project files copying is in progress. Please wait.", 200},
        {4, "Maintenance projects", "Maintenance projects is in progress. Please wait.", 100},
    };
    ASSERT_EQ(startManager(), ManagerStart::Running);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ProgressSeen seen;
        watchProgressDialogs(&seen);
        Counter counter;
        counter.stepBy = 13;
        counter.finish = c.finish;
        EXPECT_EQ(runProgressForMode(c.mode, countingStep, &counter), c.finish);
        watchProgressDialogs(nullptr);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.barPercents, (std::vector<int>{13, 26, 39, 52, 65, 78, 91}));
        EXPECT_EQ(seen.percentTexts,
                  (std::vector<std::string>{"13%", "26%", "39%", "52%", "65%", "78%", "91%"}));
        EXPECT_EQ(counter.calls, 8) << "no step after the last";
    }
    EXPECT_TRUE(messages.empty()) << "the result is the caller's to show";
}

TEST_F(ManagerWindow, ProgressDialogSpeaksCzechAfterTheSwitch) {
    buildValidProject(1, 0x777);
    ASSERT_EQ(startManager(), ManagerStart::Running);
    runMenuCommand(MenuCommand::SwitchLanguage);
    const struct {
        int mode;
        const char* caption;
        const char* text;
    } cases[] = {
        {0, "Vytváření projektu", "Probíhá vytváření projektu 0002. Prosím počkejte."},
        {3, "Vytváření kopie projektu", "Probíhá kopírování souborů do nového projektu. Prosím počkejte."},
        {4, "Údržba projektů", "Probíhá údržba projektů. Prosím počkejte."},
    };
    for (const auto& c : cases) {
        ProgressSeen seen;
        watchProgressDialogs(&seen);
        Counter counter;
        counter.stepBy = 50;
        EXPECT_EQ(runProgressForMode(c.mode, countingStep, &counter), 100);
        watchProgressDialogs(nullptr);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.text, c.text);
    }
}

namespace {

struct Creation {
    CreateState state;
};

int creationStep(void* context) { return createProjectStep(static_cast<Creation*>(context)->state); }

}  // namespace

// The creation's own step run by the dialog: the bar moves one percent per
// level and the new project passes the check.
TEST_F(ManagerWindow, ProgressDialogRunsARealCreation) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    Creation creation;
    creation.state.request.id = 1;
    creation.state.request.name = "Made in the dialog";
    creation.state.request.makeActive = false;
    ProgressSeen seen;
    watchProgressDialogs(&seen);
    EXPECT_EQ(runProgressForMode(0, creationStep, &creation), kCreateDone);
    watchProgressDialogs(nullptr);
    ASSERT_EQ(seen.barPercents.size(), 99u);
    EXPECT_EQ(seen.barPercents.front(), 1);
    EXPECT_EQ(seen.barPercents.back(), 99);
    EXPECT_EQ(seen.percentTexts.back(), "99%");
    LevelRecords records;
    EXPECT_TRUE(checkProject(1, records).ok);
}

namespace {

// A step that asks the window to come forward (as a later start does) and
// then waits, returning 50, until the window has handled it.
struct RaiseWhileWorking {
    int calls = 0;
    bool sent = false;
};

int raiseWhileWorking(void* context) {
    RaiseWhileWorking& r = *static_cast<RaiseWhileWorking*>(context);
    r.calls += 1;
    if (!r.sent) r.sent = plat::sendRaiseRequest(kManagerName);
    if (managerRaiseCount() > 0 || r.calls > 20000) return 100;
    plat::sleepMilliseconds(1);
    return 50;
}

// Copies the program into the installation, where it looks for its files,
// and runs it there; returns its exit code (124 when it had to be stopped).
int runProgramHere() {
    std::error_code ec;
    std::filesystem::copy_file(KZ_MANAGER_PATH, "kzlab-manager", std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) return -1;
    const int status = std::system("timeout 20 ./kzlab-manager >second.out 2>&1");
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(ManagerWindow, WindowAnswersWhileAnOperationRuns) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    RaiseWhileWorking r;
    EXPECT_EQ(runProgressForMode(4, raiseWhileWorking, &r), 100);
    EXPECT_EQ(managerRaiseCount(), 1);
    EXPECT_LT(r.calls, 20000) << "the window did not handle the request during the operation";
}

TEST_F(ManagerWindow, SecondStartRaisesTheFirstAndEnds) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    EXPECT_EQ(runProgramHere(), 0);
    for (int i = 0; i < 100 && managerRaiseCount() == 0; ++i) pumpManagerEvents(20);
    EXPECT_EQ(managerRaiseCount(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(plat::instanceRunning(kManagerName)) << "the first keeps its name";
}

namespace {

// Makes the new project's folder with a file in it, as a first tick does,
// then ends with the code.
struct HalfMade {
    int code = 0;
    int calls = 0;
};

int makeFolderThenEnd(void* context) {
    HalfMade& h = *static_cast<HalfMade*>(context);
    h.calls += 1;
    if (h.calls == 1) {
        plat::makeFolder("projects\\0001\\pkzd");
        writeFileBytes("projects\\0001\\pkzd\\pname.kzd", {'h', 'a', 'l', 'f'});
        return 1;
    }
    return h.code;
}

}  // namespace

// A create, import or copy that fails after making the new folder leaves
// nothing behind; other endings and other modes leave the folder alone.
TEST_F(ManagerWindow, ProgressDialogRemovesAHalfMadeProject) {
    const struct {
        int mode;
        int code;
        bool removed;
    } cases[] = {
        {0, 1044, true}, {2, 666, true},  {3, 200, true},   {0, 102, true},  {0, 101, false},
        {0, 100, false}, {1, 1044, false}, {4, 1044, false}, {2, 20000, true},
    };
    ASSERT_EQ(startManager(), ManagerStart::Running);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " code " << c.code);
        HalfMade h;
        h.code = c.code;
        EXPECT_EQ(runProgressForMode(c.mode, makeFolderThenEnd, &h), c.code);
        EXPECT_EQ(plat::folderExists("projects\\0001"), !c.removed);
        plat::deleteTree("projects\\0001");
    }
    EXPECT_TRUE(plat::fileExists(projectFilePath(0, kProjectNameName))) << "the list's projects stay";
}
