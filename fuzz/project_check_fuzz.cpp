// The project check and the start-up readers of a project's files over a
// damaged project: the first input byte picks one of the checked files with
// content (the fixed files and the first level's two save files), the rest
// of the input replaces that file, the check and the readers run, and the
// file is put back. A damaged file is a failing entry or a fallback value,
// never a fault.
#include <cstring>
#include <map>
#include <vector>

#include "common/project.h"
#include "common/stats.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"

namespace {

constexpr int kFixedEntries = 14;
constexpr int kFirstSaveEntry = 314;
constexpr int kFirstTestSaveEntry = 414;
constexpr int kChoices = kFixedEntries + 2;

int entryOfChoice(int choice) {
    if (choice < kFixedEntries) return choice;
    return choice == kFixedEntries ? kFirstSaveEntry : kFirstTestSaveEntry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzInstall();
    const int entry = entryOfChoice(data[0] % kChoices);
    char rel[kPathSize];
    int64_t required = 0;
    checkEntryName(entry, rel, required);
    const std::string path = projectFilePath(kPlayProject, rel);

    static std::map<int, std::vector<uint8_t>> originals;
    if (!originals.count(entry)) {
        std::vector<uint8_t> bytes;
        if (!plat::readWholeFile(path.c_str(), bytes)) fuzzFailure("cannot read " + path);
        originals[entry] = bytes;
    }
    if (!plat::writeWholeFile(path.c_str(), data + 1, size - 1)) fuzzFailure("cannot write " + path);

    LevelRecords records;
    const ProjectCheckResult r = checkProject(kPlayProject, records);
    if (!r.ok && (r.index < 0 || r.index >= kCheckEntryCount || r.failure == CheckFailure::None || !r.path[0]))
        fuzzFailure("a failed check without its entry");
    if (r.ok && r.index != -1) fuzzFailure("a passed check names an entry");

    ProjectInfo info;
    (void)initialiseProject(info);
    ProjectDescriptor descriptor;
    if (readProjectDescriptor(kPlayProject, descriptor)) {
        if (!std::memchr(descriptor.name, 0, sizeof descriptor.name) ||
            !std::memchr(descriptor.description, 0, sizeof descriptor.description) ||
            !std::memchr(descriptor.created, 0, sizeof descriptor.created))
            fuzzFailure("descriptor text without terminator");
    }
    Statistics stats;
    loadStatistics(kPlayProject, stats);
    bool keyMatches = false;
    (void)readLevelRecords(kPlayProject, records, kPlayKey, keyMatches);
    (void)countPlayableLevels(kPlayProject, false);

    const std::vector<uint8_t>& original = originals[entry];
    if (!plat::writeWholeFile(path.c_str(), original.data(), original.size())) fuzzFailure("cannot restore " + path);
    return 0;
}
