// kzlab subcommands on the levels of a project: export a level as text,
// import a level from text into the project's files, lock and unlock, and
// write the overview picture of all 100 levels. Copy, swap and erase live in
// level_transfer_commands.cpp.
#include <cstdio>
#include <string>
#include <vector>

#include "common/quoted.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_text.h"
#include "game/level/overview.h"
#include "game/level/level_lock.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "tools/kzlab/kzlab.h"

// %.4u pads the project to four digits, and the level is shown 1-based: project 7, level 0 gives
// "level 1 of project 0007".
std::string levelName(uint32_t project, int level) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "level %d of project %.4u", level + 1, project);
    return buf;
}

static bool writeOutput(const std::string& path, const std::string& text) {
    // "-" goes to standard output. Checking the flush lets a failed write to a pipe or a full disk
    // be reported as a failure.
    if (path == "-") return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return plat::writeWholeFile(path.c_str(), text.data(), text.size());
}

// Checks PROJECT and LEVEL and opens the project (for a command that writes,
// after taking the projects for writing); returns kExitOk or the exit code.
int openLevelArguments(const Arguments& args, uint32_t& id, int& level, bool writing) {
    // Malformed numbers are usage errors (exit 2), reported before any file is touched. args must
    // hold at least three words, which every caller checks first.
    if (!parseProjectId(args[1], id)) return usageError("PROJECT must be a project number 0-9999, not " + quotedInput(args[1]));
    if (!parseLevelNumber(args[2], level)) return usageError("LEVEL must be a level number 1-100, not " + quotedInput(args[2]));
    if (!projectExists(id)) return missingProject(id);
    // For a writing command, the hold is taken before the project is opened, so its files are read
    // only once the game and the manager are kept out.
    if (writing && !holdProjectsForWriting()) return kExitFailure;
    if (!openProject(id)) return kExitFailure;
    return kExitOk;
}

static int exportLevel(const Arguments& args) {
    if (args.size() < 3 || args.size() > 4) return usageError("usage: kzlab level export PROJECT LEVEL [FILE]");
    uint32_t id;
    int level;
    // A non-zero rc has already been printed and is returned unchanged as the exit code.
    if (int rc = openLevelArguments(args, id, level, false)) return rc;
    std::string text, error;
    if (!exportLevelFromProject(level, text, error)) return failure(levelName(id, level) + ": " + error);
    // Without FILE, the text goes to standard output.
    std::string out = args.size() == 4 ? callerPath(args[3]) : "-";
    if (!writeOutput(out, text)) return failure("cannot write " + out);
    return kExitOk;
}

static int importLevel(const Arguments& args) {
    if (args.size() != 4) return usageError("usage: kzlab level import PROJECT LEVEL FILE");
    uint32_t id;
    int level;
    if (int rc = openLevelArguments(args, id, level, true)) return rc;
    std::string in = callerPath(args[3]), text;
    if (!readInputFile(in, "the level text", text)) return kExitFailure;

    // A level locked as playable is finished: its statistics and save slots
    // belong to it as it is. The editor refuses to change it, and so does this.
    LevelRecords records;
    bool keyMatches = false;
    // This check reads its own copy of the records and does not consult keyMatches. When the
    // records cannot be read at all, the check is skipped and importLevelIntoProject alone
    // decides.
    if (readLevelRecords(id, records, g.project.projectKey, keyMatches) && records.levelPlayable[level])
        return failure(levelName(id, level) + " is locked as playable; unlock it first (editor or kzlab level unlock)");

    std::string error;
    // The error names the input path, since it concerns the text rather than the level.
    if (!importLevelIntoProject(level, text, error)) return failure(in + ": " + error);
    std::printf("%s imported from %s\n", levelName(id, level).c_str(), in.c_str());
    return kExitOk;
}

bool readProjectRecords(uint32_t id) {
    bool keyMatches = false;
    // Unlike the import check, records written with another project key count as a failure here,
    // and lock and unlock go on to write these records.
    if (!readLevelRecords(id, g.records, g.project.projectKey, keyMatches) || !keyMatches) {
        failure("the level records of project " + std::to_string(id) + " cannot be read or belong to another project");
        return false;
    }
    loadStatistics(id, g.stats);
    loadLadderLayers();
    return true;
}

static int lockCommand(const Arguments& args) {
    if (args.size() != 3) return usageError("usage: kzlab level lock PROJECT LEVEL");
    uint32_t id;
    int level;
    if (int rc = openLevelArguments(args, id, level, true)) return rc;
    if (!readProjectRecords(id)) return kExitFailure;
    // The playable flag is checked on the records just read into g, so locking twice fails without
    // writing any file.
    if (g.records.levelPlayable[level]) return failure(levelName(id, level) + " is already locked as playable");
    // The lock saves the whole level, so the texture blocks are read too.
    loadLevel(level);
    loadTextureBlocks(level);
    if (!lockLevel(level)) return failure(levelName(id, level) + ": the level files, level records or save slots could not be written");
    // The lock count is printed as g.records holds it after lockLevel returns.
    std::printf("%s locked as playable (lock %u)\n", levelName(id, level).c_str(), g.records.levelLockCount[level]);
    return kExitOk;
}

static int unlockCommand(const Arguments& args) {
    if (args.size() != 3) return usageError("usage: kzlab level unlock PROJECT LEVEL");
    uint32_t id;
    int level;
    if (int rc = openLevelArguments(args, id, level, true)) return rc;
    if (!readProjectRecords(id)) return kExitFailure;
    // Unlocking only writes the level records, so neither the level nor its texture blocks are
    // loaded.
    if (!g.records.levelPlayable[level]) return failure(levelName(id, level) + " is not locked");
    if (!unlockLevel(level)) return failure(levelName(id, level) + ": the level records could not be written");
    std::printf("%s unlocked\n", levelName(id, level).c_str());
    return kExitOk;
}

int runLevelCommand(const Arguments& args) {
    // args[0] is the level subcommand, so the handlers find PROJECT at args[1] and LEVEL at
    // args[2]. Copy, swap and erase receive the same vector.
    if (args.empty()) return usageError("level needs export, import, lock, unlock, copy, swap or erase");
    if (args[0] == "export") return exportLevel(args);
    if (args[0] == "import") return importLevel(args);
    if (args[0] == "lock") return lockCommand(args);
    if (args[0] == "unlock") return unlockCommand(args);
    if (args[0] == "copy" || args[0] == "swap" || args[0] == "erase") return runLevelTransferCommand(args);
    return usageError("unknown level command " + quotedInput(args[0]) + " (export, import, lock, unlock, copy, swap or erase)");
}

int runOverviewCommand(const Arguments& args) {
    if (args.size() != 2) return usageError("usage: kzlab overview PROJECT OUT.png");
    uint32_t id;
    // There is no subcommand word here, so PROJECT is args[0]. The command only reads, so it takes
    // no write hold and reads no level records.
    if (!parseProjectId(args[0], id)) return usageError("PROJECT must be a project number 0-9999, not " + quotedInput(args[0]));
    if (!projectExists(id)) return missingProject(id);
    if (!openProject(id)) return kExitFailure;

    std::vector<uint8_t> bmp, rgb;
    buildOverview(bmp);
    int width = 0, height = 0;
    // buildOverview fills a BMP image, which is converted to plain RGB because writePng takes
    // three channels per pixel.
    if (!bmpToRgb(bmp, rgb, width, height)) return failure("the overview picture could not be built");
    std::string out = callerPath(args[1]);
    // callerPath leaves "-" as "-", and the PNG is only written to a file, so "-" is refused here
    // after the picture is built.
    if (out == "-") return usageError("OUT.png must be a file");
    if (!writePng(out.c_str(), rgb.data(), width, height, 3)) return failure("cannot write " + out);
    return kExitOk;
}
