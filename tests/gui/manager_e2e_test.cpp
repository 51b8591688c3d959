// The real kzlab-manager program driven like a user with xdotool on the
// test's own display: keys open the menus and choose items, and the window's
// information lines are read back from the file the program writes them to
// after every redraw (KZ_MANAGER_INFO_FILE). Skips without xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/project.h"
#include "manager/gui/manager_gui.h"
#include "platform/files.h"
#include "platform/system.h"
#include "tests/gui/gui_fixture.h"

extern char** environ;

namespace {

bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

bool xdotool(const std::string& args) {
    return std::system(("timeout 20 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

std::string infoText(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::readWholeFile(path.c_str(), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

class ManagerProgram : public ManagerWindow {
protected:
    pid_t pid = -1;
    std::string infoFile;

    void SetUp() override {
        ManagerWindow::SetUp();
        if (IsSkipped()) return;
        if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        infoFile = install.dir + "/info.txt";
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        ManagerWindow::TearDown();
    }

    // Starts the program from its own copy in the installation, as installed.
    bool start() {
        std::error_code ec;
        std::filesystem::copy_file(KZ_MANAGER_PATH, install.dir + "/kzlab-manager",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return false;
        setenv(kInfoFileVariable, infoFile.c_str(), 1);
        const std::string program = install.dir + "/kzlab-manager";
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const int failed = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        unsetenv(kInfoFileVariable);
        if (failed) return false;
        // The window is up once it has drawn its lines, and xdotool finds it.
        for (int i = 0; i < 200 && infoText(infoFile).empty(); ++i) plat::sleepMilliseconds(50);
        return !infoText(infoFile).empty() && xdotool("search --sync --name '^KZ LAB Project manager$'");
    }

    // Waits until the information lines hold text.
    bool infoShows(const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            if (infoText(infoFile).find(text) != std::string::npos) return true;
            plat::sleepMilliseconds(50);
        }
        return false;
    }

    // Keys to the manager's window (focused first: there is no window manager).
    bool keys(const std::string& names) {
        return xdotool("search --name '^KZ LAB Project manager$' windowfocus --sync") &&
               xdotool("key --delay 120 " + names);
    }

    int exitCode() {
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            plat::sleepMilliseconds(50);
        }
        return -2;
    }
};

}  // namespace

TEST_F(ManagerProgram, MenusByKeyboardSwitchTheLanguageAndExit) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(infoShows("Active project ID: 0000\nProject name: Test project\n"));
    // Its window class is the one its desktop entry names.
    EXPECT_TRUE(xdotool("search --classname '^kzlab-manager$'"));
    // Language menu, its one item.
    ASSERT_TRUE(keys("F10 Right Right Down Return"));
    EXPECT_TRUE(infoShows("Aktivní projekt (ID): 0000\nNázev projektu: Test project\n"));
    ASSERT_TRUE(keys("F10 Right Right Down Return"));
    EXPECT_TRUE(infoShows("Active project ID: 0000\n"));
    // Exit's own key.
    ASSERT_TRUE(keys("alt+F4"));
    EXPECT_EQ(exitCode(), 0);
    EXPECT_FALSE(plat::instanceRunning(kManagerName));
}

// Creating a project through the menu: the create dialog takes the name,
// the creation runs in the progress dialog, the new project shows in the
// window and its result message waits for OK.
TEST_F(ManagerProgram, CreateAProjectThroughTheMenu) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(keys("F10 Down Return"));
    ASSERT_TRUE(xdotool("search --sync --name '^Create new project$'"));
    ASSERT_TRUE(xdotool("search --name '^Create new project$' windowfocus --sync type --delay 60 'Made by keys'"));
    ASSERT_TRUE(xdotool("search --name '^Create new project$' windowfocus --sync key Return"));
    EXPECT_TRUE(infoShows("Active project ID: 0001\nProject name: Made by keys\n"));
    EXPECT_TRUE(plat::fileExists("projects\\0001\\pkzd\\pname.kzd"));
    // The result message is up until OK.
    ASSERT_TRUE(xdotool("search --sync --name '^Info$' windowfocus --sync key Return"));
    ASSERT_TRUE(keys("alt+F4"));
    EXPECT_EQ(exitCode(), 0);
}
