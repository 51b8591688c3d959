// Test machinery for changes of several project files: a write is run once
// cleanly, then once for every change it makes to the disk and every way of
// stopping there (the change refused, the disk running full there, the
// process killed there). Afterwards, once the project is recovered as the
// next program to open it would, the watched files are exactly the old ones
// or exactly the new ones, no staged copy is left and the project check
// passes; a write that reports failure has left the level records (file and
// memory) as they were.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/stats.h"

enum class Stop { Count, Refuse, DiskFull, Kill };
extern const std::vector<Stop> kEveryStop;

using Snapshot = std::vector<std::vector<uint8_t>>;

struct WriteOperation {
    const char* name;
    // Sets the state block as the caller has it just before the write; run
    // after the old files are back.
    std::function<void()> prepare;
    std::function<bool()> run;
    // Whether the write is one change (exactly old or exactly new afterwards).
    bool whole;
    // Checks the state block after a run that reported success (optional).
    std::function<void()> afterSuccess = nullptr;
};

struct WriteTable {
    uint32_t project = 0;
    // The files the writes may touch, in a fixed order; the level records
    // at recordsFile.
    std::vector<std::string> paths;
    size_t recordsFile = 0;
    // The seed every run starts from, so that every run writes the same bytes.
    uint32_t seed = 0;
    Snapshot oldFiles;
    LevelRecords oldRecords;

    // Takes the old files and records as they are now.
    void takeOld();
    Snapshot snapshot() const;
    // Puts the old files back and removes a journal.
    void restore() const;
    // Runs op through every stop at every change it makes.
    void run(const WriteOperation& op, const std::vector<Stop>& stops) const;

  private:
    void prepare(const WriteOperation& op) const;
    void expectRecovered(const WriteOperation& op, const Snapshot& newFiles, bool reported) const;
};

// Staged copies and journals anywhere in the project.
std::vector<std::string> stagedLeftovers(uint32_t project);
