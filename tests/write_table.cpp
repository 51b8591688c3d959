// The table runner of tests/write_table.h: a file-change hook that counts
// the changes a write makes and acts at one of them, and the checks after
// the project's recovery.
#include "tests/write_table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "common/paths.h"
#include "common/project.h"
#include "common/project_writes.h"
#include "common/random.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

const std::vector<Stop> kEveryStop = {Stop::Refuse, Stop::DiskFull, Stop::Kill};

namespace {

// The bytes a disk has left when it runs full in the middle of a write.
constexpr int64_t kDiskLeft = 4096;

// The change hook: counts every change and acts at change number target.
Stop gStop = Stop::Count;
int gChanges = 0;
int gTarget = 0;

bool onChange() {
    ++gChanges;
    if (gChanges != gTarget) return true;
    switch (gStop) {
        case Stop::Refuse: return false;
        case Stop::DiskFull: plat::limitWritesForTests(kDiskLeft); return true;
        case Stop::Kill: _exit(0);
        case Stop::Count: break;
    }
    return true;
}

struct Hook {
    Hook(Stop stop, int target) {
        gStop = stop;
        gTarget = target;
        gChanges = 0;
        plat::setFileChangeHookForTests(onChange);
    }
    ~Hook() {
        plat::setFileChangeHookForTests(nullptr);
        plat::limitWritesForTests(-1);
    }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;
};

const char* stopName(Stop stop) {
    return stop == Stop::Refuse ? ", refused" : stop == Stop::DiskFull ? ", disk full" : ", killed";
}

}  // namespace

std::vector<std::string> stagedLeftovers(uint32_t project) {
    std::vector<std::string> found;
    const std::string top = projectFolderPath(project);
    for (const std::string& folder : {top + "\\pkzd", top + "\\saves", top + "\\levels"})
        for (const std::string& name : plat::listFolder(folder.c_str()))
            if (name.find(".new") != std::string::npos || name == "journal.kzd") found.push_back(name);
    return found;
}

void WriteTable::takeOld() {
    oldFiles = snapshot();
    oldRecords = g.records;
}

Snapshot WriteTable::snapshot() const {
    Snapshot s;
    for (const std::string& p : paths) s.push_back(readFileBytes(p.c_str()));
    return s;
}

void WriteTable::restore() const {
    for (size_t i = 0; i < paths.size(); ++i) writeFileBytes(paths[i].c_str(), oldFiles[i]);
    plat::deleteFile(projectFilePath(project, kJournalName));
}

// Puts the old files back and the state block as the caller had it, then
// seeds the generator, so that every run writes the same bytes.
void WriteTable::prepare(const WriteOperation& op) const {
    restore();
    g.records = oldRecords;
    seedRandom(seed);
    op.prepare();
    seedRandom(seed);
}

// What the next program to open the project finds, after its recovery: a
// write of one change left the old or the new files (the new ones when it
// reported success); a write made of several changes may stop between them.
// Either way no staged copy is left and the check passes.
void WriteTable::expectRecovered(const WriteOperation& op, const Snapshot& newFiles, bool reported) const {
    EXPECT_NE(recoverProjectWrites(project), Recovery::Failed);
    const Snapshot now = snapshot();
    if (reported) {
        EXPECT_TRUE(now == newFiles);
    } else if (op.whole) {
        EXPECT_TRUE(now == oldFiles || now == newFiles) << "a mix of the old and the new files";
    }
    const std::vector<std::string> left = stagedLeftovers(project);
    EXPECT_TRUE(left.empty()) << left.front();
    LevelRecords loaded;
    EXPECT_TRUE(checkProject(project, loaded).ok);
}

void WriteTable::run(const WriteOperation& op, const std::vector<Stop>& stops) const {
    SCOPED_TRACE(op.name);
    // A clean run: how many changes the write makes, and what it leaves.
    prepare(op);
    if (::testing::Test::HasFatalFailure()) return;
    int changes = 0;
    {
        Hook count(Stop::Count, 0);
        ASSERT_TRUE(op.run());
        changes = gChanges;
    }
    const Snapshot newFiles = snapshot();
    ASSERT_TRUE(newFiles != oldFiles);
    ASSERT_GE(changes, 6);
    int endedOld = 0, endedNew = 0;
    for (Stop stop : stops) {
        for (int k = 1; k <= changes; ++k) {
            SCOPED_TRACE("change " + std::to_string(k) + stopName(stop));
            prepare(op);
            if (stop == Stop::Kill) {
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    Hook kill(Stop::Kill, k);
                    op.run();
                    _exit(3);
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status));
                ASSERT_EQ(WEXITSTATUS(status), 0) << "the write ended before the change";
                expectRecovered(op, newFiles, false);
            } else {
                bool reported;
                {
                    Hook fail(stop, k);
                    reported = op.run();
                }
                if (!reported) {
                    // Stopped at the first failure: the level records are untouched.
                    EXPECT_EQ(readFileBytes(paths[recordsFile].c_str()), oldFiles[recordsFile]);
                    EXPECT_EQ(std::memcmp(&g.records, &oldRecords, sizeof oldRecords), 0);
                } else if (op.afterSuccess) {
                    op.afterSuccess();
                }
                expectRecovered(op, newFiles, reported);
            }
            const Snapshot now = snapshot();
            endedOld += now == oldFiles;
            endedNew += now == newFiles;
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    // The table reached both sides of the moment the change takes hold.
    if (op.whole) {
        EXPECT_GT(endedOld, 0);
        EXPECT_GT(endedNew, 0);
    }
}
