// Tests of the kzlab program, run as the built binary on a temporary
// installation folder: level import and export through the project files,
// the project check, overview pictures, stamps, and the exit codes and
// messages of bad command lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/project_writes.h"
#include "common/random.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "platform/files.h"
#include "platform/system.h"
#include "tests/project_fixture.h"

namespace {

// The project every test builds and works on; commands name it as 3 (or 0003), and messages print
// it with four digits, as in "project 0003".
constexpr uint32_t kProject = 3;
// Key the project is built with in SetUp; level records are written and read back with the same
// key.
constexpr uint32_t kKey = 0x0BADF00Du;

// Outcome of one kzlab run: exitCode stays -1 when the shell could not be started or the program
// did not end through a normal exit, and out and err hold all the program wrote to each stream.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

void writeText(const char* path, const std::string& text) {
    writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string fileText(const std::string& path) {
    std::vector<uint8_t> bytes = readFileBytes(path.c_str());
    return std::string(bytes.begin(), bytes.end());
}

// Runs kzlab with the arguments (already quoted for the shell) from the
// folder `from` (the working folder when empty); `feed` is shell text put in
// front of the program, such as "cat level.txt |".
RunResult runKzlab(const std::string& args, const std::string& from = "", const std::string& feed = "") {
    std::string cmd;
    if (!from.empty()) cmd = "cd '" + from + "' && ";
    // The feed comes before the program so that a pipe or a background writer feeds kzlab's
    // standard input, while the redirections after args catch only kzlab's own streams. Arguments
    // are pasted as given, so callers quote folders themselves, as root does.
    cmd += feed + std::string(" '") + KZ_KZLAB_PATH + "' " + args + " >kzlab.out 2>kzlab.err";
    RunResult r;
    // std::system returns -1 when no shell could be run, and WIFEXITED is false when the child was
    // killed by a signal; in both cases exitCode keeps -1, so any EXPECT on 0, 1 or 2 fails.
    int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    // The output files were created after the cd, so they are read from that same folder; with
    // from empty they are in the test's working folder.
    std::string base = from.empty() ? "" : from + "/";
    r.out = fileText(base + "kzlab.out");
    r.err = fileText(base + "kzlab.err");
    return r;
}

struct KzlabTest : ::testing::Test {
    TempInstall install;
    std::string root;
    // Runs before every test, so each test gets a freshly built project in its own temporary
    // installation.
    void SetUp() override {
        // The write commands hold the manager's instance name: tests running
        // side by side must not see each other's.
        const std::string tag = "kzlabtest-" + std::to_string(getpid());
        // The third argument 1 overwrites any earlier value, and the variable is inherited by
        // every child that std::system starts, so every kzlab run sees this process's tag.
        setenv("KZ_INSTANCE_TAG", tag.c_str(), 1);
        // Seeds the random numbers of the test process before the project is built, so every run
        // starts from the same draws.
        seedRandom(777);
        buildValidProject(kProject, kKey);
        // The trailing space lets each test append its command directly; the folder is
        // single-quoted for the shell.
        root = "--root '" + install.dir + "' ";
    }
};

// A hand-written level: stones, a lever wired to a gate and a platform, a
// teleport pair, an item, a code object, blocks and two characters.
std::string fixtureText() {
    // Objects refer to each other by their numbers, as in links=4,6 and links=8, and the
    // round-trip test shows how export renumbers them.
    std::string t =
        "kz-level 1\n"
        "# a small level for the tool tests\n"
        "ladders layer=1\n"
        "character 1 cell=3,33\n"
        "character 2 absent\n"
        "character 3 cell=60,33\n"
        "grid\n";
    // 36 rows of 64 cells each; the last row (y 35) is all '#', and row 30 gets the eight cells
    // from column 10 to column 17 replaced.
    for (int y = 0; y < 36; ++y) {
        std::string row(64, '.');
        if (y == 35) row = std::string(64, '#');
        if (y == 30) row.replace(10, 8, "H=23577#");
        t += row + "\n";
    }
    t +=
        "block 4,30 size=3x2\n"
        "object 1 kind=1 variant=10 cell=10,33\n"
        "object 2 kind=1 variant=4 cell=14,33 frame=5\n"
        "object 3 kind=24 variant=1 cell=20,34 links=4,6 p20=1\n"
        "object 4 kind=32 cell=30,32 switched=1\n"
        "object 5 kind=45 cell=40,34\n"
        "object 6 kind=26 variant=1 cell=44,34 size=90x30\n"
        "object 7 kind=28 cell=50,32 links=8\n"
        "object 8 kind=29 cell=55,32\n"
        "object 9 kind=34 cell=2,2 code=120300001 used=111100001\n"
        "object 10 kind=800 cell=30,5 pictureOffsetX=4\n";
    return t;
}

TEST_F(KzlabTest, ImportThenExportRoundTripsThroughTheProjectFiles) {
    writeText("level.txt", fixtureText());
    RunResult imp = runKzlab(root + "level import 3 6 level.txt");
    ASSERT_EQ(imp.exitCode, 0) << imp.err;
    RunResult exp = runKzlab(root + "level export 3 6 exported.txt");
    ASSERT_EQ(exp.exitCode, 0) << exp.err;
    std::string text = fileText("exported.txt");
    // Saving put the platform (a game object placed early) before the lever
    // and its gate, and the lever's links follow their objects.
    EXPECT_NE(text.find("\nobject 2 kind=1 variant=4 cell=14,33 frame=5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 3 kind=26 variant=1 cell=44,34 size=90x30\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 4 kind=24 variant=1 cell=20,34 p20=1 links=5,3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 5 kind=32 variant=0 cell=30,32 switched=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 7 kind=28 variant=0 cell=50,32 links=8\n"), std::string::npos) << text;
    // A random start frame the reader drew is written out so that the text
    // reproduces the level.
    EXPECT_NE(text.find("\nobject 6 kind=45 variant=0 cell=40,34 frame="), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 9 kind=34 variant=0 cell=2,2 code=120300001 used=111100001\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nladders layer=1\n"), std::string::npos);
    EXPECT_NE(text.find("\ncharacter 2 absent\n"), std::string::npos);

    // The exported text imports into another level as the same bytes.
    RunResult imp2 = runKzlab(root + "level import 3 9 exported.txt");
    ASSERT_EQ(imp2.exitCode, 0) << imp2.err;
    RunResult exp2 = runKzlab(root + "level export 3 9");
    ASSERT_EQ(exp2.exitCode, 0) << exp2.err;
    // Level 9 exported to standard output must equal the file exported from level 6, byte for
    // byte.
    EXPECT_EQ(exp2.out, text);
    std::vector<uint8_t> objects = readFileBytes(projectFilePath(kProject, kObjectsName));
    // The objects file holds 100 tables of kObjectTableBytes, one per level, so levels 6 and 9 sit
    // at table indexes 5 and 8.
    ASSERT_EQ(objects.size(), size_t(100 * kObjectTableBytes));
    for (int i = 0; i < kObjectCount; ++i) {
        // Records lie 216 bytes apart; only the first 208 bytes of each are compared, the last 8
        // bytes of every record are left out.
        const uint8_t* a = &objects[5 * kObjectTableBytes + i * 216];
        const uint8_t* b = &objects[8 * kObjectTableBytes + i * 216];
        EXPECT_EQ(std::memcmp(a, b, 208), 0) << "record " << i;
    }
    // The project stays intact.
    EXPECT_EQ(runKzlab(root + "check 3").out, "OK\n");
}

TEST_F(KzlabTest, ImportReadsPipesNamedPipesAndDevicesToTheirEnd) {
    // An exported text names its random start frames, so every import of
    // it exports the same text again.
    writeText("level.txt", fixtureText());
    // Import, then export under the same name, overwriting level.txt with a text whose start
    // frames are fixed; the loop below compares every import against it.
    ASSERT_EQ(runKzlab(root + "level import 3 6 level.txt").exitCode, 0);
    ASSERT_EQ(runKzlab(root + "level export 3 6 level.txt").exitCode, 0);
    const std::string expected = fileText("level.txt");
    ASSERT_NE(expected.find("kz-level 1"), std::string::npos);
    // A named pipe in the working folder with owner read and write rights; opening one end waits
    // for the other, which the background cat of the third case provides.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    struct Case {
        const char* feed;
        const char* file;
    };
    // The host reports the size 0 for each of these.
    const Case cases[] = {
        {"cat level.txt |", "-"},
        {"cat level.txt |", "/dev/stdin"},
        {"(cat level.txt >fifo &) &&", "fifo"},
    };
    // Each case imports into its own level, 7, 8 and 9, so an earlier case cannot make a later
    // export pass.
    int level = 7;
    for (const Case& c : cases) {
        const std::string n = std::to_string(level++);
        RunResult r = runKzlab(root + "level import 3 " + n + " " + c.file, "", c.feed);
        EXPECT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
        // An export equal to the reference shows the whole stream was read, not cut off at the
        // reported size 0.
        EXPECT_EQ(runKzlab(root + "level export 3 " + n).out, expected) << c.file;
    }

    // A device without end, a folder and an empty device are refused.
    std::vector<uint8_t> before = readFileBytes(projectFilePath(kProject, kObjectsName));
    struct Refused {
        const char* file;
        const char* message;
    };
    // /dev/zero never ends, so only the 4 MB cap stops the read; "." is refused as a folder;
    // /dev/null ends at once without a byte.
    const Refused refused[] = {
        {"/dev/zero", "the level text /dev/zero is longer than 4 MB"},
        {".", "is a folder, not a file"},
        {"/dev/null", "the text is empty"},
    };
    for (const Refused& c : refused) {
        RunResult r = runKzlab(root + "level import 3 6 " + c.file);
        EXPECT_EQ(r.exitCode, 1) << c.file;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.file << ": " << r.err;
    }
    // None of the three refusals wrote to the objects file, though each targeted level 6, which
    // holds the imported level.
    EXPECT_EQ(readFileBytes(projectFilePath(kProject, kObjectsName)), before);
}

TEST_F(KzlabTest, FileArgumentsAreRelativeToTheCallersFolder) {
    ASSERT_TRUE(plat::makeFolder("work"));
    // Runs inside work, a folder below the installation; the relative out.txt must land there, not
    // in the folder that --root names.
    RunResult r = runKzlab(root + "level export 3 1 out.txt", install.dir + "/work");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the header line.
    EXPECT_EQ(fileText("work/out.txt").rfind("kz-level 1\n", 0), 0u);
    EXPECT_FALSE(plat::fileExists("out.txt"));
}

TEST_F(KzlabTest, FailedImportPrintsTheLineAndKeepsTheFiles) {
    std::string bad = fixtureText();
    bad.replace(bad.find("links=4,6"), 9, "links=4,66");
    writeText("bad.txt", bad);
    std::vector<uint8_t> before = readFileBytes(projectFilePath(kProject, kObjectsName));
    // The cell grid is kept as well, so a failed import writes neither the objects nor the grid.
    std::vector<uint8_t> gridBefore = readFileBytes(projectFilePath(kProject, kCellGridName));
    RunResult r = runKzlab(root + "level import 3 6 bad.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("line 47: object 3: links to object 66, which does not exist"), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes(projectFilePath(kProject, kObjectsName)), before);
    EXPECT_EQ(readFileBytes(projectFilePath(kProject, kCellGridName)), gridBefore);
}

TEST_F(KzlabTest, ImportRefusesALevelLockedAsPlayable) {
    LevelRecords records;
    // Index 5 is level 6 on the command line: records count from 0, levels from 1.
    records.levelPlayable[5] = 1;
    ASSERT_TRUE(writeLevelRecords(kProject, records, kKey));
    writeText("level.txt", fixtureText());
    std::vector<uint8_t> before = readFileBytes(projectFilePath(kProject, kObjectsName));
    RunResult r = runKzlab(root + "level import 3 6 level.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("level 6 of project 0003 is locked as playable"), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes(projectFilePath(kProject, kObjectsName)), before);
    // Level 5 (index 4) is not locked, so the same text imports there; the lock holds per level.
    EXPECT_EQ(runKzlab(root + "level import 3 5 level.txt").exitCode, 0);
}

// Lock and unlock as the editor's dialogs do them: the marks and counter in
// the level records, the emptied save slots, and the results an unlock resets
// while totals and the counter survive.
TEST_F(KzlabTest, LockAndUnlockChangeRecordsSlotsAndResults) {
    writeText("level.txt", fixtureText());
    ASSERT_EQ(runKzlab(root + "level import 3 7 level.txt").exitCode, 0);
    // Slot and statistics index 6 belong to level 7, the one locked below; the third argument
    // picks one of the two slot files.
    writeFileBytes(saveFilePath(kProject, 6, false), std::vector<uint8_t>(500, 7));
    writeFileBytes(saveFilePath(kProject, 6, true), std::vector<uint8_t>(300, 7));
    Statistics stats;
    loadStatistics(kProject, stats);
    ASSERT_TRUE(stats.statisticsLoaded);
    // Best and first steps are values an unlock resets; total steps must survive it.
    stats.field[kBestSteps][6] = 321;
    stats.field[kFirstSteps][6] = 400;
    stats.field[kTotalSteps][6] = 900;
    saveLevelRecord(kProject, stats, 6, true, false);

    RunResult r = runKzlab(root + "level lock 3 7");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    LevelRecords records;
    bool keyMatches = false;
    ASSERT_TRUE(readLevelRecords(kProject, records, kKey, keyMatches));
    EXPECT_TRUE(keyMatches);
    EXPECT_EQ(records.levelPlayable[6], 1);
    // A first lock leaves the count at 1.
    EXPECT_EQ(records.levelLockCount[6], 1u);
    // The sum is 0 only if level 6 is neither marked nor counted, so the lock touched no other
    // level.
    EXPECT_EQ(records.levelPlayable[5] + records.levelLockCount[5], 0u);
    // Both slot files read back empty: the 500- and 300-byte contents written above are gone.
    EXPECT_TRUE(readFileBytes(saveFilePath(kProject, 6, false)).empty());
    EXPECT_TRUE(readFileBytes(saveFilePath(kProject, 6, true)).empty());
    // The locked level is still the imported one.
    EXPECT_EQ(runKzlab(root + "level export 3 7 out.txt").exitCode, 0);
    // Export to a file and export to standard output give the same text.
    EXPECT_EQ(fileText("out.txt"), runKzlab(root + "level export 3 7").out);
    EXPECT_NE(fileText("out.txt").find("kind=45"), std::string::npos);

    // A second lock of a locked level is refused with exit code 1; the count stays at 1, as
    // checked after the unlock.
    r = runKzlab(root + "level lock 3 7");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("already locked"), std::string::npos) << r.err;

    r = runKzlab(root + "level unlock 3 7");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(readLevelRecords(kProject, records, kKey, keyMatches));
    EXPECT_EQ(records.levelPlayable[6], 0);
    EXPECT_EQ(records.levelSolvedPlayable[6], 0);
    // Unlocking keeps the lock count, so it counts the locks ever made, not the current state.
    EXPECT_EQ(records.levelLockCount[6], 1u);
    Statistics after;
    loadStatistics(kProject, after);
    EXPECT_EQ(after.field[kBestSteps][6], 0u);
    EXPECT_EQ(after.field[kFirstSteps][6], 0u);
    EXPECT_EQ(after.field[kTotalSteps][6], 900u);
    // Unlocking a level that is no longer locked fails with exit code 1.
    EXPECT_EQ(runKzlab(root + "level unlock 3 7").exitCode, 1);

    ASSERT_EQ(runKzlab(root + "level lock 3 7").exitCode, 0);
    ASSERT_TRUE(readLevelRecords(kProject, records, kKey, keyMatches));
    // A relock after the unlock counts on from 1 to 2.
    EXPECT_EQ(records.levelLockCount[6], 2u);
}

TEST_F(KzlabTest, CheckReportsOkAndTheFirstFailingEntry) {
    RunResult ok = runKzlab(root + "check 3");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(ok.out, "OK\n");

    // Level index 5 appears in the file name as 05, so the message names 05_layer2.png.
    ASSERT_TRUE(plat::deleteFile(layerImagePath(kProject, 5, 2)));
    // "0003" is accepted like "3"; check prints its finding on standard output and exits with 1.
    RunResult missing = runKzlab(root + "check 0003");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "index 30: projects\\0003\\levels\\05_layer2.png: missing\n");

    std::vector<uint8_t> stats = readFileBytes(projectFilePath(kProject, kStatisticsName));
    // Dropping the last byte leaves the statistics file one byte short, which check reports as
    // corrupted.
    stats.pop_back();
    writeFileBytes(projectFilePath(kProject, kStatisticsName), stats);
    RunResult corrupted = runKzlab(root + "check 3");
    EXPECT_EQ(corrupted.exitCode, 1);
    // The layer image is still missing, yet only index 7 is reported: check stops at the first
    // failing entry, and the statistics entry comes before entry 30.
    EXPECT_EQ(corrupted.out, "index 7: projects\\0003\\pkzd\\stats.kzd: corrupted\n");
}

TEST_F(KzlabTest, OverviewWritesAPngOfTheWholeMosaic) {
    RunResult r = runKzlab(root + "overview 3 overview.png");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<uint8_t> png = readFileBytes("overview.png");
    // A PNG with only its IHDR chunk is 33 bytes: the 8-byte signature, a 4-byte length, the
    // 4-byte chunk type, 13 bytes of header data and a 4-byte CRC; anything longer has data after
    // it.
    ASSERT_GT(png.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    // Reads four bytes as a big-endian number, the byte order PNG uses.
    auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    // After the 8-byte signature, the 4-byte length and the 4-byte type, IHDR's width sits at
    // offset 16 and its height at 20.
    EXPECT_EQ(be32(16), 1920);
    EXPECT_EQ(be32(20), 1080);
}

TEST_F(KzlabTest, StampsRoundTrip) {
    // Stamp commands work without --root.
    RunResult enc = runKzlab("stamp encode LAB");
    ASSERT_EQ(enc.exitCode, 0) << enc.err;
    // 33 stamp characters and the newline.
    ASSERT_EQ(enc.out.size(), 34u);
    std::string stamp = enc.out.substr(0, 33);
    // The stamp is one the project files would accept.
    char field[kStampFieldSize];
    // decodeStamp from the shared code accepts the stamp kzlab printed, so the tool and the
    // project files use one encoding.
    ASSERT_TRUE(decodeStamp(stamp.c_str(), field));
    // The field is ten characters wide, the length of this literal, so LAB is padded with seven
    // spaces.
    EXPECT_EQ(std::string(field, kStampFieldSize), "LAB       ");

    RunResult dec = runKzlab("stamp decode " + stamp);
    EXPECT_EQ(dec.exitCode, 0) << dec.err;
    EXPECT_EQ(dec.out, "LAB       \n");

    char made[kStampSize];
    encodeNumberStamp(42, made);
    RunResult num = runKzlab("stamp decode " + std::string(made, kStampSize));
    // A number stamp decodes to ten zero-padded digits: 42 prints as 0000000042.
    EXPECT_EQ(num.out, "0000000042\n");

    // Ten characters, the full field; the bad-command test shows that eleven are refused.
    RunResult full = runKzlab("stamp encode '2512312359'");
    ASSERT_EQ(full.exitCode, 0);
    EXPECT_EQ(runKzlab("stamp decode " + full.out.substr(0, 33)).out, "2512312359\n");
}

TEST_F(KzlabTest, BadCommandLinesGiveClearErrorsAndExitCodes) {
    // Points --root at a folder that does not exist.
    std::string absent = "--root '" + install.dir + "/nowhere' check 3";
    char damaged[kStampSize];
    encodeNumberStamp(42, damaged);
    // A token from no table in the middle of a valid stamp.
    std::string broken = std::string(damaged, 15) + "!!!" + std::string(damaged + 18, 15);
    struct Case {
        std::string args;
        int exitCode;
        const char* message;
    };
    // Exit code 2 goes with usage and argument errors, exit code 1 with failures met while
    // working: a missing project, an unreadable file, a bad stamp, a root that cannot be entered.
    const Case cases[] = {
        {"", 2, "usage: kzlab"},
        {"fly 3", 2, "unknown command 'fly'"},
        {"--colour check 3", 2, "unknown option '--colour'"},
        {root + "check", 2, "usage: kzlab check PROJECT"},
        {root + "check 12345", 2, "PROJECT must be a project number 0-9999"},
        {root + "check x1", 2, "PROJECT must be a project number 0-9999"},
        {root + "check 42", 1, "project 0042 does not exist"},
        {root + "level", 2, "level needs export, import, lock, unlock, copy, swap or erase"},
        {root + "level move 3 1", 2, "unknown level command 'move'"},
        {root + "level copy 3 1", 2, "usage: kzlab level copy PROJECT FROM TO"},
        {root + "level swap 3 1 0", 2, "LEVEL must be a level number 1-100"},
        {root + "level swap 3 4 4", 2, "the two levels must differ"},
        {root + "level erase 3", 2, "usage: kzlab level erase PROJECT LEVEL"},
        {root + "level erase 42 1", 1, "project 0042 does not exist"},
        {root + "level export 3", 2, "usage: kzlab level export PROJECT LEVEL [FILE]"},
        {root + "level export 3 0", 2, "LEVEL must be a level number 1-100"},
        {root + "level export 3 101", 2, "LEVEL must be a level number 1-100"},
        {root + "level export 42 1", 1, "project 0042 does not exist"},
        {root + "level import 3 1", 2, "usage: kzlab level import PROJECT LEVEL FILE"},
        {root + "level import 3 1 missing.txt", 1, "cannot read"},
        {root + "overview 3", 2, "usage: kzlab overview PROJECT OUT.png"},
        {"stamp encode ABCDEFGHIJK", 2, "TEXT has 11 characters"},
        {"stamp decode ABC", 2, "STAMP has 3 characters"},
        {"stamp decode '" + broken + "'", 1, "not a stamp"},
        {"stamp decode '" + std::string(33, '!') + "'", 1, "not a stamp"},
        {"stamp", 2, "usage: kzlab stamp"},
        {absent, 1, "cannot enter the installation folder"},
        {"--root", 2, "--root needs a folder"},
    };
    for (const Case& c : cases) {
        RunResult r = runKzlab(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\ngot: " << r.err;
        // No case writes anything on standard output; each message goes to standard error only.
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

TEST_F(KzlabTest, ProjectWithoutKeyFilesIsReported) {
    // With the key file gone, an export fails before printing any level.
    ASSERT_TRUE(plat::deleteFile(projectFilePath(kProject, kKeyFileName)));
    RunResult r = runKzlab(root + "level export 3 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot read the key table from projects\\0003\\pkzd\\stdpkz.kzd"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    std::vector<uint8_t> descriptor = readFileBytes(projectFilePath(kProject, kDescriptorName));
    // The first three bytes of the descriptor become '!', the same character the broken stamp of
    // the bad-command test uses.
    std::memset(descriptor.data(), '!', 3);
    writeFileBytes(projectFilePath(kProject, kDescriptorName), descriptor);
    r = runKzlab(root + "overview 3 o.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the project key stamp in projects\\0003\\pkzd\\pdata.kzd is damaged"), std::string::npos)
        << r.err;
}

// Copy, swap and erase as the editor does them; a locked level is refused
// as a target (and as a source of a copy or swap) with exit code 1.
TEST_F(KzlabTest, CopySwapAndEraseRefuseLockedLevels) {
    writeText("level.txt", fixtureText());
    ASSERT_EQ(runKzlab(root + "level import 3 5 level.txt").exitCode, 0);
    // Level 6 is not imported in this test; ASSERT_NE makes sure its text can be told apart from
    // level 5's.
    const std::string five = runKzlab(root + "level export 3 5").out;
    const std::string empty = runKzlab(root + "level export 3 6").out;
    ASSERT_NE(five, empty);

    RunResult r = runKzlab(root + "level copy 3 5 6");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // After the copy, level 6 exports the same text as level 5.
    EXPECT_EQ(runKzlab(root + "level export 3 6").out, five);
    // The swap moves the copy to level 20 and brings 20's former content to level 6, which no
    // longer equals five.
    ASSERT_EQ(runKzlab(root + "level swap 3 6 20").exitCode, 0);
    EXPECT_EQ(runKzlab(root + "level export 3 20").out, five);
    EXPECT_NE(runKzlab(root + "level export 3 6").out, five);
    r = runKzlab(root + "level erase 3 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string erased = runKzlab(root + "level export 3 5").out;
    // No object line is left after the erase.
    EXPECT_EQ(erased.find("\nobject "), std::string::npos) << erased;
    // Erase puts the characters at the left: character 1 stays at cell 3,33, and character 3 moves
    // from 60,33 to 1,33.
    EXPECT_NE(erased.find("\ncharacter 1 cell=3,33\n"), std::string::npos) << erased;
    EXPECT_NE(erased.find("\ncharacter 3 cell=1,33\n"), std::string::npos) << erased;
    EXPECT_EQ(runKzlab(root + "check 3").out, "OK\n");

    ASSERT_EQ(runKzlab(root + "level lock 3 20").exitCode, 0);
    const std::vector<uint8_t> records = readFileBytes(projectFilePath(kProject, kLevelRecordsName));
    // Level 20 appears as target and as source of copy and swap, and as the level of erase; every
    // form must be refused.
    for (const char* command : {"level copy 3 7 20", "level copy 3 20 7", "level swap 3 20 7", "level swap 3 7 20",
                                "level erase 3 20"}) {
        r = runKzlab(root + command);
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_NE(r.err.find("level 20 of project 0003"), std::string::npos) << command << ": " << r.err;
        EXPECT_NE(r.err.find("is locked as playable"), std::string::npos) << command << ": " << r.err;
    }
    EXPECT_EQ(runKzlab(root + "level export 3 20").out, five);
    // The refusals left level 20 and the level records byte for byte as they were.
    EXPECT_TRUE(readFileBytes(projectFilePath(kProject, kLevelRecordsName)) == records);
    // Copying a level onto itself is an argument error (exit 2), not a lock refusal.
    EXPECT_EQ(runKzlab(root + "level copy 3 7 7").exitCode, 2);
}

TEST_F(KzlabTest, HelpListsEveryCommand) {
    RunResult r = runKzlab("--help");
    // Help goes to standard output with exit code 0, unlike the usage text of an empty command
    // line (exit 2, on standard error).
    EXPECT_EQ(r.exitCode, 0);
    for (const char* c : {"level export PROJECT LEVEL [FILE]", "level import PROJECT LEVEL FILE", "level lock PROJECT LEVEL",
                          "level unlock PROJECT LEVEL", "level copy PROJECT FROM TO", "level swap PROJECT A B",
                          "level erase PROJECT LEVEL", "overview PROJECT OUT.png",
                          "check PROJECT", "stamp encode TEXT", "stamp decode STAMP", "--root DIR"})
        EXPECT_NE(r.out.find(c), std::string::npos) << c;
}

}  // namespace

// The commands that change a project refuse while the game runs (it holds
// the level in memory and would write it back) and while the manager or
// another writing kzlab holds the manager's name, and so do the project
// commands, as the manager's window would; reading level commands still work.
TEST_F(KzlabTest, WriteCommandsRefuseWhileTheGameOrTheManagerRuns) {
    writeText("level.txt", fixtureText());
    const struct {
        const char* holder;
        const char* message;
    } holders[] = {
        {kGameName, "Kazbrik X LAB is running; close the game before changing a project"},
        {kManagerName, "KZ LAB Project manager or another kzlab command is working on the projects"},
    };
    const std::vector<uint8_t> objects = readFileBytes(projectFilePath(kProject, kObjectsName));
    const std::vector<uint8_t> records = readFileBytes(projectFilePath(kProject, kLevelRecordsName));
    for (const auto& h : holders) {
        // The lock lives for one loop pass; it is released before the files are compared.
        plat::InstanceLock lock;
        // Claims the name as the game or the manager would; the tag set in SetUp keeps the name to
        // this test process.
        ASSERT_TRUE(plat::claimInstance(h.holder, lock));
        // The project commands are refused too, list as well as create.
        for (const char* command : {"level import 3 7 level.txt", "level lock 3 7", "level unlock 3 7",
                                    "project create Refused", "project list"}) {
            SCOPED_TRACE(std::string(h.holder) + ": " + command);
            RunResult r = runKzlab(root + command);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find(h.message), std::string::npos) << r.err;
        }
        // Export and check still work while the name is held.
        EXPECT_EQ(runKzlab(root + "level export 3 7").exitCode, 0);
        EXPECT_EQ(runKzlab(root + "check 3").out, "OK\n");
        plat::releaseInstance(lock);
        EXPECT_EQ(readFileBytes(projectFilePath(kProject, kObjectsName)), objects);
        EXPECT_EQ(readFileBytes(projectFilePath(kProject, kLevelRecordsName)), records);
    }
    // Once the name is free the same command goes through, and lets it go.
    EXPECT_EQ(runKzlab(root + "level import 3 7 level.txt").exitCode, 0);
    plat::InstanceLock manager;
    // Claiming the manager's name succeeds, so the finished import did not keep it.
    EXPECT_TRUE(plat::claimInstance(kManagerName, manager));
    plat::releaseInstance(manager);
}

// A write that fails (a folder stands where a staged copy would go) ends
// with exit code 1 and a message, and leaves the level and the level records
// as they were, with no staged copy beside them.
TEST_F(KzlabTest, AFailedWriteExitsOneWithAMessageAndKeepsTheFiles) {
    writeText("level.txt", fixtureText());
    // A folder stands at the cell grid's path plus ".new", where the staged grid copy would go, so
    // staging the grid fails.
    const std::string blocked = std::string(projectFilePath(kProject, kCellGridName)) + ".new";
    ASSERT_TRUE(plat::makeFolder(blocked.c_str()));
    // Both commands must trip on the blocked grid copy: import writes the grid, and lock's message
    // names the level files among what it writes.
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"level import 3 7 level.txt", "the level files of the project could not be written"},
        {"level lock 3 7", "level 7 of project 0003: the level files, level records or save slots could not be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::vector<uint8_t> objects = readFileBytes(projectFilePath(kProject, kObjectsName));
        const std::vector<uint8_t> records = readFileBytes(projectFilePath(kProject, kLevelRecordsName));
        RunResult r = runKzlab(root + c.command);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(readFileBytes(projectFilePath(kProject, kObjectsName)), objects);
        EXPECT_EQ(readFileBytes(projectFilePath(kProject, kLevelRecordsName)), records);
        // No staged objects copy remains, so copies staged before the failure are removed.
        EXPECT_FALSE(plat::fileExists((std::string(projectFilePath(kProject, kObjectsName)) + ".new").c_str()));
    }
    // With the folder gone the same lock succeeds, so the failure came only from the blocked path.
    ASSERT_TRUE(plat::deleteTree(blocked.c_str()));
    EXPECT_EQ(runKzlab(root + "level lock 3 7").exitCode, 0);
}

// A write killed after its journal: the next kzlab command that opens the
// project finishes it before reading, and stray copies of another killed
// write go.
TEST_F(KzlabTest, CommandsFinishTheWriteAKilledProgramLeft) {
    // One byte per level; byte 9 is level 10, given layer 2.
    std::vector<uint8_t> ladders(100, 0);
    ladders[9] = 2;
    // Leaves a journal for this ladder-layer content, which is not yet in place.
    leaveInterruptedWrite(kProject, kLadderLayerName, ladders);
    const std::string stray = std::string(projectFilePath(kProject, kStatisticsName)) + ".new";
    // An empty staged statistics copy, such as a killed write might leave.
    writeFileBytes(stray.c_str(), {});

    RunResult r = runKzlab(root + "level export 3 10");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The export already shows layer 2, so the journal was carried out before the level was read.
    EXPECT_NE(r.out.find("ladders layer=2"), std::string::npos) << r.out;
    EXPECT_EQ(readFileBytes(projectFilePath(kProject, kLadderLayerName)), ladders);
    // The finished write removed its journal, and the stray copy is gone as well.
    EXPECT_FALSE(plat::fileExists(projectFilePath(kProject, kJournalName)));
    EXPECT_FALSE(plat::fileExists(stray.c_str()));
    EXPECT_EQ(runKzlab(root + "check 3").out, "OK\n");
}
