// Changes of several files of one project that reach the disk all together or
// not at all, and the recovery that every program runs when it opens a
// project, so that a write killed halfway never leaves a torn or mixed level.
//
// A write stages the new content of each file beside the old one
// ("<file>.new", flushed to the disk), then records the set of names in the
// project's journal, renames every staged file into place and removes the
// journal. A program that opens the project later finishes the renames of a
// journal it finds, or removes stray staged files when there is none.
// Not here: what the files hold (the level files, the level records).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

// The journal inside a project folder, and its staging name.
inline constexpr const char* kJournalName = "pkzd\\journal.kzd";
inline constexpr const char* kStagedSuffix = ".new";

// One change in the making: the files staged so far (names relative to the
// project folder) and whether any staging failed. The stage procedures take
// installation paths, as the path builders of common/paths.h give them; a
// path outside the project folder fails the change.
struct ProjectWrite {
    uint32_t project = 0;
    std::vector<std::string> names;
    bool failed = false;
};

void beginProjectWrite(ProjectWrite& w, uint32_t project);
// Stages the whole new content of a file (created or replaced by the commit).
bool stageFile(ProjectWrite& w, const char* path, const void* data, size_t n);
// Stages the file's bytes with the patches laid over them, as
// plat::patchWholeFile does (a patch past the end grows the file with zero
// bytes). A file staged before in the same write is patched further. A
// missing file starts from nothing only when createWhenMissing.
bool stagePatches(ProjectWrite& w, const char* path, const plat::FilePatch* patches, size_t count,
                  bool createWhenMissing);
// Makes every staged file the project's file. False when a staging failed or
// the journal could not be written (nothing changed, the staged files are
// removed), or when a rename failed after the journal was written (then the
// journal stays, and the next recovery completes the change).
bool commitProjectWrite(ProjectWrite& w);
// Drops the staged files; the project keeps its files as they were.
void abandonProjectWrite(ProjectWrite& w);

// What the recovery found.
enum class Recovery : uint8_t {
    Clean,       // no journal and no stray staged file
    Completed,   // a journal was found and its renames finished
    Cleared,     // stray staged files (or a damaged journal) were removed
    Failed,      // a journal was found but a rename failed; it stays
};
// Run by every program before it reads or changes a project's files.
Recovery recoverProjectWrites(uint32_t project);
