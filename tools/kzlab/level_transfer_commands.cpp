// kzlab level copy, level swap and level erase: the editor's level list and
// erase dialog from the command line, through the same procedures, with the
// same refusal of locked levels.
#include <cstdio>
#include <string>

#include "common/stats.h"
#include "game/editor/editor.h"
#include "game/editor/level_transfer.h"
#include "game/state/state.h"
#include "tools/kzlab/kzlab.h"

// Copies, swaps or erases levels of a project from the command line. Each command first checks its
// arguments, then opens the project and reads its records into the global state g. It refuses if
// any level involved is marked in g.records.levelPlayable, and only then calls copyLevel,
// swapLevels or eraseLevel. Levels are zero-based inside the code and shown one-based, so index 4
// prints as level 5. Argument errors leave through usageError with exit 2; other failures go
// through failure with exit 1.
static std::string lockedMessage(uint32_t id, int level, const char* role) {
    return levelName(id, level) + " (" + role + ") is locked as playable; unlock it first (editor or kzlab level unlock)";
}

// PROJECT A B of copy and swap: both levels parsed, the project opened and
// its records read. Returns kExitOk or the exit code.
static int openTwoLevels(const Arguments& args, const char* usage, uint32_t& id, int& a, int& b) {
    // Takes exactly four words: the subcommand, PROJECT and two levels. Only the last level is
    // parsed here; openLevelArguments fills id and the first level.
    if (args.size() != 4) return usageError(usage);
    if (!parseLevelNumber(args[3], b)) return usageError("LEVEL must be a level number 1-100, not '" + args[3] + "'");
    // Comparing the raw words rejects the obvious case before any file is touched.
    if (args[2] == args[3]) return usageError("the two levels must differ");
    if (int rc = openLevelArguments(args, id, a, true)) return rc;
    // After parsing, different spellings of one level are still caught: 05 and 5 both become index
    // 4.
    if (a == b) return usageError("the two levels must differ");
    // The records must be loaded before callers read levelPlayable from g.
    if (!readProjectRecords(id)) return kExitFailure;
    return kExitOk;
}

static int copyCommand(const Arguments& args) {
    uint32_t id;
    int from, to;
    if (int rc = openTwoLevels(args, "usage: kzlab level copy PROJECT FROM TO", id, from, to)) return rc;
    // A copy is refused if either end is locked, not just the level being overwritten.
    if (g.records.levelPlayable[from]) return failure(lockedMessage(id, from, "source"));
    if (g.records.levelPlayable[to]) return failure(lockedMessage(id, to, "target"));
    if (!copyLevel(from, to))
        return failure("copying " + levelName(id, from) + " onto level " + std::to_string(to + 1) +
                       " failed: a file could not be written");
    std::printf("%s copied onto level %d\n", levelName(id, from).c_str(), to + 1);
    return kExitOk;
}

static int swapCommand(const Arguments& args) {
    uint32_t id;
    int a, b;
    if (int rc = openTwoLevels(args, "usage: kzlab level swap PROJECT A B", id, a, b)) return rc;
    if (g.records.levelPlayable[a]) return failure(lockedMessage(id, a, "source"));
    if (g.records.levelPlayable[b]) return failure(lockedMessage(id, b, "target"));
    if (!swapLevels(a, b))
        return failure("swapping levels " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " of project " +
                       args[1] + " failed: a file could not be written");
    // %.4u pads the project number to four digits, so project 7 prints as 0007.
    std::printf("levels %d and %d of project %.4u swapped\n", a + 1, b + 1, id);
    return kExitOk;
}

static int eraseCommand(const Arguments& args) {
    if (args.size() != 3) return usageError("usage: kzlab level erase PROJECT LEVEL");
    uint32_t id;
    int level;
    if (int rc = openLevelArguments(args, id, level, true)) return rc;
    if (!readProjectRecords(id)) return kExitFailure;
    if (g.records.levelPlayable[level]) return failure(lockedMessage(id, level, "target"));
    if (!eraseLevel(level)) return failure(levelName(id, level) + ": erasing failed, a file could not be written");
    std::printf("%s erased\n", levelName(id, level).c_str());
    return kExitOk;
}

int runLevelTransferCommand(const Arguments& args) {
    if (args[0] == "copy") return copyCommand(args);
    if (args[0] == "swap") return swapCommand(args);
    // Any first word other than copy or swap falls through to erase, so the caller must pass only
    // these three.
    return eraseCommand(args);
}
