// Clocks, the single-instance locks between processes, message boxes of
// headless runs, and the code page 1250 conversion.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/system.h"
#include "platform/video.h"

// Passed to posix_spawnp below so the spawned child runs with this process's environment,
// KZ_INSTANCE_TAG included.
extern char** environ;

namespace {

// The expected frequency makes one counter tick a nanosecond, so the 25 ms sleep must show at
// least 25,000,000 ticks; the 5 s ceiling only catches a stuck or runaway clock.
TEST(PlatformSystem, ClocksAreMonotonicAndSleepWaits) {
    EXPECT_EQ(plat::counterFrequency(), 1000000000u);
    // The millisecond readings enclose the counter's, so the two can be compared.
    const uint32_t m0 = plat::millisecondsNow();
    const uint64_t c0 = plat::counterNow();
    plat::sleepMilliseconds(25);
    const uint64_t c1 = plat::counterNow();
    const uint32_t m1 = plat::millisecondsNow();
    // Unsigned subtraction: if the counter went backwards the difference would wrap to a huge
    // value and fail the ceiling below.
    const uint64_t elapsedNs = c1 - c0;
    EXPECT_GE(elapsedNs, 25000000u);
    EXPECT_LT(elapsedNs, 5000000000u);
    // Millisecond ticks wrap like a 32-bit count; the difference is what counts.
    const uint32_t elapsedMs = m1 - m0;
    // The +1 allows one millisecond of truncation: 25,400,000 ns elapsed gives 25, so elapsedMs
    // may read 24 but no less.
    EXPECT_GE(elapsedMs + 1, elapsedNs / 1000000u);
    EXPECT_LT(elapsedMs, 5000u);
    // A zero sleep must return rather than block; nothing else is checked about it.
    plat::sleepMilliseconds(0);
}

// Every test uses its own tag, so parallel test runs and a running game
// never meet.
class PlatformSystemInstance : public ::testing::Test {
protected:
    // The static serial counts fixtures within this process, so together with the pid each test
    // gets a tag no other test or process uses; setenv overwrites any tag already in the
    // environment.
    void SetUp() override {
        static int serial = 0;
        tag = "kz-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        setenv("KZ_INSTANCE_TAG", tag.c_str(), 1);
    }
    // Runs even when the test already released the lock or never claimed it, so releaseInstance
    // has to accept a lock that is not held.
    void TearDown() override {
        plat::releaseInstance(lock);
        unsetenv("KZ_INSTANCE_TAG");
    }
    std::string tag;
    // Holds fd -1 whenever it is not claimed, as the checks after failed claims and releases show.
    plat::InstanceLock lock;
    static constexpr const char* kName = "Kazbrik X LAB";
};

TEST_F(PlatformSystemInstance, OneHolderRaiseRequestsAndRelease) {
    // Before any claim the name is free, and a raise request has no holder to reach, so sending it
    // fails.
    EXPECT_FALSE(plat::instanceRunning(kName));
    EXPECT_FALSE(plat::sendRaiseRequest(kName));
    ASSERT_TRUE(plat::claimInstance(kName, lock));
    EXPECT_GE(lock.fd, 0);

    plat::InstanceLock second;
    // A second claim of a held name fails and leaves its lock at fd -1.
    EXPECT_FALSE(plat::claimInstance(kName, second));
    EXPECT_EQ(second.fd, -1);
    EXPECT_TRUE(plat::instanceRunning(kName));
    // A probe is not a request to raise the window.
    EXPECT_FALSE(plat::takeRaiseRequest(lock));

    ASSERT_TRUE(plat::sendRaiseRequest(kName));
    EXPECT_TRUE(plat::takeRaiseRequest(lock));
    EXPECT_FALSE(plat::takeRaiseRequest(lock));  // taken once
    // Several starts in a row still make one answer.
    ASSERT_TRUE(plat::sendRaiseRequest(kName));
    ASSERT_TRUE(plat::sendRaiseRequest(kName));
    EXPECT_TRUE(plat::takeRaiseRequest(lock));
    EXPECT_FALSE(plat::takeRaiseRequest(lock));

    // The other program's name and another tag are other locks.
    plat::InstanceLock manager;
    // A different name under the same tag is a separate lock and can be held alongside kName.
    EXPECT_TRUE(plat::claimInstance("KZ LAB Project manager", manager));
    plat::releaseInstance(manager);

    // Release resets fd to -1 and frees the name at once, so the lock that failed earlier can now
    // claim it.
    plat::releaseInstance(lock);
    EXPECT_EQ(lock.fd, -1);
    EXPECT_FALSE(plat::instanceRunning(kName));
    EXPECT_FALSE(plat::takeRaiseRequest(lock));
    ASSERT_TRUE(plat::claimInstance(kName, second));
    plat::releaseInstance(second);
}

// Both names are 201 characters long and differ only in the last one; a lock name cut short before
// that character would make them a single lock, and the checks require two.
TEST_F(PlatformSystemInstance, VeryLongNamesStayDistinct) {
    const std::string a = std::string(200, 'x') + "A";
    const std::string b = std::string(200, 'x') + "B";
    plat::InstanceLock other;
    ASSERT_TRUE(plat::claimInstance(a.c_str(), lock));
    EXPECT_TRUE(plat::instanceRunning(a.c_str()));
    EXPECT_FALSE(plat::instanceRunning(b.c_str()));
    EXPECT_TRUE(plat::claimInstance(b.c_str(), other));
    plat::releaseInstance(other);
}

// The spawned sleep outlives the release; the name must still come free, so the child process may
// not keep the claim alive.
TEST_F(PlatformSystemInstance, AProgramStartedByTheHolderDoesNotKeepTheName) {
    ASSERT_TRUE(plat::claimInstance(kName, lock));
    pid_t child = 0;
    char sleepArg0[] = "sleep", sleepArg1[] = "30";
    char* argv[] = {sleepArg0, sleepArg1, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    plat::releaseInstance(lock);
    EXPECT_FALSE(plat::instanceRunning(kName));
    plat::InstanceLock again;
    EXPECT_TRUE(plat::claimInstance(kName, again));
    plat::releaseInstance(again);
    // Kill and reap the child so no sleep process or zombie is left behind.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Two pipes form a handshake: the child reports its claim result on toParent, then waits on
// toChild for the go byte before exiting.
TEST_F(PlatformSystemInstance, TheNameIsFreedWhenItsProcessEnds) {
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::InstanceLock held;
        const char ok = plat::claimInstance(kName, held) ? 'y' : 'n';
        (void)!write(toParent[1], &ok, 1);
        // The child exits 0 only if it finds the raise request the parent sends before the go
        // byte, 3 otherwise.
        char go;
        (void)!read(toChild[0], &go, 1);
        // Ends without releasing: the system must free the name.
        _exit(plat::takeRaiseRequest(held) ? 0 : 3);
    }
    char ok = 0;
    // Blocking until the child has claimed keeps the checks below from racing its claim.
    ASSERT_EQ(read(toParent[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    EXPECT_FALSE(plat::claimInstance(kName, lock));
    EXPECT_TRUE(plat::instanceRunning(kName));
    // Sent while the child holds the name; the child's exit status 0 below shows it arrived.
    EXPECT_TRUE(plat::sendRaiseRequest(kName));
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the holder did not see the raise request";
    // The child never released, so a free name here shows the claim ends with its process.
    EXPECT_FALSE(plat::instanceRunning(kName));
    // Held until TearDown releases it.
    EXPECT_TRUE(plat::claimInstance(kName, lock));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

// Headless and Null backends send messages to standard error on their own, while the Real backend
// without a window does so only after messagesToStandardError(true); the error flag chooses the
// "error: " or "message: " prefix.
TEST(PlatformSystem, MessagesWithoutADisplayGoToStandardError) {
    struct Case {
        const char* what;
        plat::VideoBackend backend;
        bool open;
        bool error;
        const char* want;
    } cases[] = {
        {"headless error", plat::VideoBackend::Headless, true, true, "error: Chyba č. 5\n"},
        {"null information", plat::VideoBackend::Null, true, false, "message: Chyba č. 5\n"},
        {"no window, told to", plat::VideoBackend::Real, false, true, "error: Chyba č. 5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::DesktopInfo d;
        if (c.open) {
            ASSERT_TRUE(plat::openVideo(c.backend, "test", d));
        } else {
            plat::messagesToStandardError(true);
        }
        testing::internal::CaptureStderr();
        plat::showMessage("Chyba č. 5", c.error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.want);
        // Closing the video and clearing the flag every round keeps one case's state out of the
        // next.
        plat::closeVideo();
        plat::messagesToStandardError(false);
    }
    plat::messagesToStandardError(true);
    testing::internal::CaptureStderr();
    // A null text prints only the prefix and the newline.
    plat::showMessage(nullptr, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: \n");
    plat::messagesToStandardError(false);
}

// outSize counts bytes including the terminator. "ab" plus the two-byte š plus the terminator
// needs 5, so at 4 the š is dropped whole and at 5 it fits; the three-byte € with its terminator
// needs 4, so 3 leaves an empty string.
TEST(PlatformSystem, Cp1250BecomesUtf8) {
    struct Case {
        const char* in;
        int outSize;
        const char* want;
    } cases[] = {
        {"plain ASCII", 64, "plain ASCII"},
        // "Příliš žluťoučký kůň" in code page 1250.
        {"P\xF8\xED\x6C\x69\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", 64, "Příliš žluťoučký kůň"},
        {"\x80 \x84\x93\x94 \x96\x97 \xA0\xFF", 64, "€ „“” –— \u00A0˙"},
        {"\x8A\x8D\x8E\xC8\xCC\xD8\xD9", 64, "ŠŤŽČĚŘŮ"},
        // Undefined bytes become the replacement character.
        {"a\x81z", 64, "a\uFFFDz"},
        // Out of room: ends on a whole character.
        {"ab\x9A", 4, "ab"},
        {"ab\x9A", 5, "abš"},
        {"\x80", 3, ""},
        {"", 8, ""},
        {nullptr, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        char out[80];
        // Filling with X exposes any byte written at out[outSize] or later; the 80-byte buffer is
        // longer than every outSize used.
        std::fill(std::begin(out), std::end(out), 'X');
        plat::cp1250ToUtf8(c.in, out, c.outSize);
        EXPECT_STREQ(out, c.want);
        EXPECT_EQ(out[c.outSize], 'X');  // nothing written past the end
    }
    char untouched = 'X';
    // With outSize 0 nothing may be written, not even a terminator.
    plat::cp1250ToUtf8("abc", &untouched, 0);
    EXPECT_EQ(untouched, 'X');
}

}  // namespace
