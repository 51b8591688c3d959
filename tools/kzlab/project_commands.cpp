// kzlab subcommands that need no level: the project check and the
// encoding and decoding of integrity stamps.
#include <cstdio>
#include <string>

#include "common/project.h"
#include "common/stamps.h"
#include "game/state/state.h"
#include "tools/kzlab/kzlab.h"

// Turns a check failure into its report text. None falls through to "failed", as would any value
// not listed.
static const char* failureName(CheckFailure f) {
    switch (f) {
        case CheckFailure::Missing: return "missing";
        case CheckFailure::Corrupted: return "corrupted";
        case CheckFailure::Mismatch: return "content mismatch";
        case CheckFailure::None: break;
    }
    return "failed";
}

// Recovers the project before checking it against the level records. On failure it prints the
// index, path and reason of the reported problem and exits with failure.
int runCheckCommand(const Arguments& args) {
    if (args.size() != 1) return usageError("usage: kzlab check PROJECT");
    uint32_t id;
    if (!parseProjectId(args[0], id)) return usageError("PROJECT must be a project number 0-9999, not '" + args[0] + "'");
    if (!projectExists(id)) return missingProject(id);
    if (!recoverProject(id)) return kExitFailure;
    ProjectCheckResult r = checkProject(id, g.records);
    if (r.ok) {
        std::printf("OK\n");
        return kExitOk;
    }
    std::printf("index %d: %s: %s\n", r.index, r.path, failureName(r.failure));
    return kExitFailure;
}

// Printable ASCII is 32 (space) up to 126 ('~').
static bool isPrintable(unsigned char c) { return c >= 32 && c < 127; }

static int encode(const std::string& text) {
    if (text.size() > static_cast<size_t>(kStampFieldSize))
        return usageError("TEXT has " + std::to_string(text.size()) + " characters; a stamp holds at most 10");
    for (unsigned char c : text)
        if (!isPrintable(c)) return usageError("TEXT must be printable ASCII characters");
    char field[kStampFieldSize + 1] = {};
    // Left-justifies and pads the text with spaces, so "AB" becomes "AB" plus eight spaces. The
    // extra byte in field holds the terminator that snprintf writes.
    std::snprintf(field, sizeof field, "%-10s", text.c_str());
    char stamp[kStampSize];
    encodeStamp(field, stamp);
    // The stamp buffer has no terminator, so exactly kStampSize characters are printed.
    std::printf("%.*s\n", kStampSize, stamp);
    return kExitOk;
}

// Tokens sit three characters apart, at offsets 0, 3, 6 and so on. The first token picks the code
// table: the first table in which it is found.
static int decode(const std::string& stamp) {
    if (stamp.size() != static_cast<size_t>(kStampSize))
        return usageError("STAMP has " + std::to_string(stamp.size()) + " characters; a stamp has 33");
    // Every token must come from the table of the first one, or the field
    // would hold made-up characters.
    int table = 0;
    while (table < kStampTableCount && findToken(table, stamp.c_str(), 0) == kTokenMissing) ++table;
    if (table == kStampTableCount) return failure("not a stamp: its first token is in no code table");
    // Checks the kStampFieldSize tokens after the first. The message numbers tokens from 1, hence
    // k + 1.
    for (int k = 1; k <= kStampFieldSize; ++k)
        if (findToken(table, stamp.c_str(), 3 * k) == kTokenMissing)
            return failure("not a stamp: token " + std::to_string(k + 1) + " is not in the code table of the first");
    char field[kStampFieldSize];
    decodeStamp(stamp.c_str(), field);
    std::string shown;
    // Non-printable decoded bytes are shown as escapes, so byte 7 appears as \x07.
    for (unsigned char c : field) {
        if (isPrintable(c)) {
            shown += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        }
    }
    std::printf("%s\n", shown.c_str());
    return kExitOk;
}

// Takes exactly two arguments: the mode word, then the text or stamp.
int runStampCommand(const Arguments& args) {
    if (args.size() != 2 || (args[0] != "encode" && args[0] != "decode"))
        return usageError("usage: kzlab stamp encode TEXT | kzlab stamp decode STAMP");
    return args[0] == "encode" ? encode(args[1]) : decode(args[1]);
}
