// kzlab: the command-line tool over an installation folder. This file holds
// the entry point (global options, the table of subcommand groups, usage)
// and the helpers the groups share; each group lives in a file of its own.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/quoted.h"
#include "common/paths.h"
#include "common/project.h"
#include "common/project_writes.h"
#include "common/random.h"
#include "common/scramble.h"
#include "common/stamps.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/system.h"
#include "tools/kzlab/kzlab.h"

// Entry point and shared helpers of kzlab. main takes --help and --root from anywhere on the
// command line and collects the other words. It picks a group from kCommandGroups by the first
// word, changes into the installation folder, seeds the random generator and passes the remaining
// words to that group. callerPath resolves FILE arguments against the folder saved before that
// change. openProject, recoverProject and holdProjectsForWriting share writerLock, a claim under
// the manager's name that lasts until the process exits. openProject updates g only after the
// project's key stamp and key table have both been read.
static const char kUsage[] =
    "usage: kzlab [--root DIR] COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  level export PROJECT LEVEL [FILE]  write a level as text to FILE (default: standard output)\n"
    "  level import PROJECT LEVEL FILE    read a level from text and save it into the project's files\n"
    "  level lock PROJECT LEVEL           lock a level as playable, as the editor does (empties its save slots)\n"
    "  level unlock PROJECT LEVEL         unlock a level and reset its best and first results\n"
    "  level copy PROJECT FROM TO         copy level FROM onto level TO with all its files, as the editor's level list does\n"
    "  level swap PROJECT A B             exchange levels A and B with all their files\n"
    "  level erase PROJECT LEVEL          erase a level as the editor's erase dialog does\n"
    "  overview PROJECT OUT.png           write the overview picture of the project's 100 levels\n"
    "  check PROJECT                      check the project's files; prints OK or the failing entry\n"
    "  stamp encode TEXT                  print the 33-character stamp of TEXT (at most 10 characters)\n"
    "  stamp decode STAMP                 print the 10-character field of a 33-character stamp\n"
    "  play PROJECT LEVEL SCRIPT [--seed N] [--frames N] [--trace]\n"
    "                                     play a level headless from an input script; prints the outcome as JSON\n"
    "  play PROJECT LEVEL --replay [--frames N] [--trace]\n"
    "                                     play the level's stored replay of its best solution the same way\n"
    "  project list|create|copy|export|import|check|maintenance|select|delete|settings|episode ...\n"
    "                                     the project manager's operations (kzlab project shows the forms;\n"
    "                                     docs/projects.md)\n"
    "\n"
    "PROJECT is a project number 0-9999 (the folder projects\\NNNN of the installation folder).\n"
    "LEVEL is a level number 1-100, as the game shows it.\n"
    "FILE may be - for standard input or output; FILE and OUT.png are relative to the current folder.\n"
    "The installation folder is the folder of this program, or DIR given with --root.\n"
    "level import, lock and unlock refuse while Kazbrik X LAB or KZ LAB Project manager runs.\n"
    "\n"
    "Exit codes: 0 success, 1 the command failed, 2 bad command line.\n";

// The folder the tool was started in, for FILE arguments.
static std::filesystem::path callerFolder;

int failure(const std::string& message) {
    std::fprintf(stderr, "kzlab: %s\n", message.c_str());
    return kExitFailure;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "kzlab: %s\n(kzlab --help shows the commands)\n", message.c_str());
    return kExitUsage;
}

// Takes one to four decimal digits, so the value is at most 9999 before the kMaxProjectId check;
// "0042" gives 42. id is written even when that check fails, so only the return value tells
// success.
bool parseProjectId(const std::string& text, uint32_t& id) {
    if (text.empty() || text.size() > 4) return false;
    uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    id = v;
    return v <= kMaxProjectId;
}

// Takes up to three digits and accepts 1 to kLevelCount, stored zero-based: "100" gives index 99.
// "0" is refused and leaves level untouched.
bool parseLevelNumber(const std::string& text, int& level) {
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > kLevelCount) return false;
    level = v - 1;
    return true;
}

// "-" passes through unchanged to mean standard input or output. A relative path is joined to
// callerFolder because main later changes the current folder: "out/a.txt", started in /work,
// becomes /work/out/a.txt.
std::string callerPath(const std::string& file) {
    if (file == "-") return file;
    std::filesystem::path p(file);
    if (p.is_absolute()) return p.string();
    return (callerFolder / p).lexically_normal().string();
}

// Far more than any level text or input script; a device that never ends
// (/dev/zero) is cut off here instead of filling the memory.
constexpr size_t kMaxInputBytes = 4u << 20;

// text is cleared first, so it is empty on every failure. A folder and an over-long input get
// their own messages; open and read errors share the generic one.
bool readInputFile(const std::string& path, const std::string& what, std::string& text) {
    text.clear();
    std::vector<uint8_t> bytes;
    const std::string named = what + " " + (path == "-" ? std::string("on standard input") : path);
    switch (plat::readStream(path.c_str(), kMaxInputBytes, bytes)) {
        case plat::StreamRead::Ok:
            text.assign(bytes.begin(), bytes.end());
            return true;
        case plat::StreamRead::Folder: failure(named + " is a folder, not a file"); return false;
        case plat::StreamRead::TooLong: failure(named + " is longer than 4 MB"); return false;
        case plat::StreamRead::CannotOpen:
        case plat::StreamRead::ReadError: break;
    }
    failure("cannot read " + named);
    return false;
}

bool projectExists(uint32_t id) { return plat::folderExists(projectFolderPath(id)); }

// The message names the current folder, which after main's folder change is the installation
// folder.
int missingProject(uint32_t id) {
    std::error_code ec;
    std::string root = std::filesystem::current_path(ec).string();
    char name[16];
    std::snprintf(name, sizeof name, "%.4u", id);
    return failure(std::string("project ") + name + " does not exist (no folder " + projectFolderPath(id) + " in " +
                   root + ")");
}

// Held from the first write command's claim to the end of the process.
static plat::InstanceLock writerLock;

bool holdProjectsForWriting() {
    // Returns at once when the claim is already held, so a command may call this more than once.
    if (writerLock.fd >= 0) return true;
    // Claimed before the game is probed: a game that starts after the probe
    // then finds the manager's name taken and refuses to run.
    if (!plat::claimInstance(kManagerName, writerLock)) {
        failure(std::string(kManagerName) + " or another kzlab command is working on the projects; try again when it has finished");
        return false;
    }
    if (plat::instanceRunning(kGameName)) {
        // The claim is given up before reporting, so a refused command does not keep the manager
        // or the game locked out.
        plat::releaseInstance(writerLock);
        failure(std::string(kGameName) + " is running; close the game before changing a project");
        return false;
    }
    return true;
}

// Without writerLock held, recovery is skipped (returning true) when the game runs or the
// manager's name cannot be claimed. Otherwise a short probe claim covers just the recovery. Only
// Recovery::Failed counts as an error.
bool recoverProject(uint32_t id) {
    plat::InstanceLock probe;
    const bool held = writerLock.fd >= 0;
    if (!held && (plat::instanceRunning(kGameName) || !plat::claimInstance(kManagerName, probe))) return true;
    const Recovery r = recoverProjectWrites(id);
    if (!held) plat::releaseInstance(probe);
    if (r == Recovery::Failed) {
        char name[16];
        std::snprintf(name, sizeof name, "%.4u", id);
        failure(std::string("an interrupted write of project ") + name + " could not be completed (" +
                projectFilePath(id, kJournalName) + ")");
        return false;
    }
    return true;
}

bool openProject(uint32_t id) {
    // Recovery runs first, so the descriptor read next reflects any interrupted write that was
    // completed.
    if (!recoverProject(id)) return false;
    const char* descriptor = projectFilePath(id, kDescriptorName);
    char stamp[kStampSize];
    plat::File f = plat::openRead(descriptor);
    // A short read of the stamp is treated like a file that cannot be opened.
    if (!f.isOpen() || plat::readBytes(f, stamp, sizeof stamp) != sizeof stamp) {
        failure(std::string("cannot read the project key from ") + descriptor);
        return false;
    }
    uint32_t key = 0;
    if (!decodeNumberStamp(stamp, key)) {
        failure(std::string("the project key stamp in ") + descriptor + " is damaged");
        return false;
    }
    KeyMaterial keys;
    if (!readKeyMaterial(projectFilePath(id, kKeyFileName), keys)) {
        failure(std::string("cannot read the key table from ") + projectFilePath(id, kKeyFileName));
        return false;
    }
    // g is changed only here, after the stamp and key table both succeeded, so a failed open
    // leaves the previous project state in place.
    g.project.activeProjectId = id;
    g.project.projectKey = key;
    g.keys = keys;
    return true;
}

struct CommandGroup {
    const char* name;
    int (*run)(const Arguments& args);
};

static const CommandGroup kCommandGroups[] = {
    {"level", runLevelCommand},
    {"overview", runOverviewCommand},
    {"check", runCheckCommand},
    {"stamp", runStampCommand},
    {"play", runPlayCommand},
    {"project", runProjectCommand},
};

int main(int argc, char** argv) {
    std::error_code ec;
    callerFolder = std::filesystem::current_path(ec);
    if (ec) return failure("cannot tell the current folder");

    const char* root = nullptr;
    Arguments words;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (std::strcmp(argv[i], "--root") == 0) {
            if (i + 1 >= argc) return usageError("--root needs a folder");
            root = argv[++i];
        } else if (std::strncmp(argv[i], "--root=", 7) == 0) {
            root = argv[i] + 7;
        } else if (argv[i][0] == '-' && argv[i][1] == '-' && !(words.size() && (words[0] == "play" || words[0] == "project"))) {
            return usageError("unknown option " + quotedInput(argv[i]));
        } else {
            words.push_back(argv[i]);
        }
    }
    // With no command, the usage goes to standard error with exit 2, unlike --help, which prints
    // it to standard output with exit 0.
    if (words.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const CommandGroup* group = nullptr;
    for (const CommandGroup& c : kCommandGroups)
        if (words[0] == c.name) group = &c;
    if (!group) return usageError("unknown command " + quotedInput(words[0]));

    // The folder is changed only after the command is known, so callerFolder, saved earlier, stays
    // the base for FILE arguments.
    if (root) {
        if (!plat::enterFolder(root)) return failure(std::string("cannot enter the installation folder ") + root);
    } else if (!plat::enterProgramFolder()) {
        return failure("cannot enter the folder of the program");
    }
    // Stamps and integrity words draw from the generator.
    seedRandomFromClock();
    // The group name is dropped, so a group sees its own subcommand as args[0].
    return group->run(Arguments(words.begin() + 1, words.end()));
}
