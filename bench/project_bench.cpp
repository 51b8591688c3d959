// Project-wide operations against reading or copying the same files: the
// project check of a project whose 100 slot files hold 400 full save
// records, the level overview of a project, and project creation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "common/paths.h"
#include "common/project.h"
#include "game/level/level_files.h"
#include "game/play/slots.h"
#include "game/state/state.h"
#include "manager/project_create.h"
#include "platform/files.h"

namespace bench {

namespace {

// Reads a file whole in pieces, as a reader that only looks at the bytes does.
bool readThrough(const char* path, std::vector<uint8_t>& buffer) {
    plat::File f = plat::openRead(path);
    if (!f.isOpen()) return false;
    while (plat::readBytes(f, buffer.data(), buffer.size()) == buffer.size()) {
    }
    plat::closeFile(f);
    return true;
}

// Project kSavesProject: a created project whose every level has a slot file
// with four records of the busy level in play, stamped with the project's
// key and the level's lock count as the game stamps them.
bool makeSavesProject(std::string& error) {
    static bool made = false;
    if (made) return true;
    if (!ensureBusyProject(error) || !openVideoForPlay(false, error)) return false;
    const bool started = startBusyLevel();
    for (int f = 0; started && f < kWarmUpFrames; ++f) runFrame();
    static SlotRecord record;
    if (started) slotRecordFromState(0, record);
    closeVideoForPlay();
    if (!started) {
        error = "the busy level does not start";
        return false;
    }
    if (!createFreshProject(kSavesProject, error)) return false;
    std::vector<uint8_t> file(sizeof(SlotRecord) * kSlotCount);
    for (int level = 0; level < kLevelCount; ++level) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            record.slotNumber = static_cast<uint32_t>(slot);
            record.play.currentLevel = static_cast<uint32_t>(level);
            record.play.projectKey = g.project.projectKey;
            record.play.levelLockCount = g.records.levelLockCount[level];
            std::memcpy(&file[sizeof(SlotRecord) * slot], &record, sizeof record);
        }
        if (!plat::writeWholeFile(saveFilePath(kSavesProject, level, false), file.data(), file.size())) {
            error = "cannot write a slot file";
            return false;
        }
    }
    made = true;
    return true;
}

void BM_ProjectCheck(benchmark::State& state) {
    if (!setUp(state, makeSavesProject)) return;
    bool ok = true;
    for (auto _ : state) ok = checkProject(kSavesProject, g.records).ok && ok;
    if (!ok) state.SkipWithError("the check failed on a valid project");
}

// The floor: every file the check opens, read whole.
void BM_ReadCheckedFiles(benchmark::State& state) {
    if (!setUp(state, makeSavesProject)) return;
    std::vector<std::string> paths;
    for (int i = 0; i < kCheckEntryCount; ++i) {
        char rel[kPathSize];
        int64_t required = 0;
        checkEntryName(i, rel, required);
        paths.push_back(projectFilePath(kSavesProject, rel));
    }
    std::vector<uint8_t> buffer(1 << 20);
    bool ok = true;
    for (auto _ : state)
        for (const std::string& p : paths) ok = readThrough(p.c_str(), buffer) && ok;
    if (!ok) state.SkipWithError("a file of the check is missing");
}

void BM_LevelOverview(benchmark::State& state) {
    if (!setUp(state, ensureBusyProject)) return;
    std::vector<uint8_t> bmp;
    for (auto _ : state) {
        buildOverview(bmp);
        benchmark::DoNotOptimize(bmp.data());
    }
}

// The floor: the three level files the overview reads (object tables, cell
// grids, character starts), read whole.
void BM_ReadLevelFiles(benchmark::State& state) {
    if (!setUp(state, ensureBusyProject)) return;
    std::vector<uint8_t> bytes;
    bool ok = true;
    for (auto _ : state)
        for (const char* rel : {kObjectsName, kCellGridName, kKeyFileName}) {
            ok = plat::readWholeFile(projectFilePath(kBusyProject, rel), bytes) && ok;
            benchmark::DoNotOptimize(bytes.data());
        }
    if (!ok) state.SkipWithError("a level file is missing");
}

// What both creation benchmarks create: a project that stays inactive.
CreateRequest createdProjectRequest() {
    CreateRequest request;
    request.id = kCreatedProject;
    request.name = "Created";
    request.makeActive = false;
    return request;
}

void BM_ProjectCreate(benchmark::State& state) {
    const CreateRequest request = createdProjectRequest();
    plat::deleteTree(projectFolderPath(kCreatedProject));
    bool ok = true;
    for (auto _ : state) {
        ok = createProject(request) == kCreateDone && ok;
        state.PauseTiming();
        plat::deleteTree(projectFolderPath(kCreatedProject));
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("creating a project failed");
}

// The floor: cp -r of a created project.
void BM_CopyProject(benchmark::State& state) {
    plat::deleteTree(projectFolderPath(kCreatedProject));
    plat::deleteTree(projectFolderPath(kCopiedProject));
    if (createProject(createdProjectRequest()) != kCreateDone) {
        state.SkipWithError("creating a project failed");
        return;
    }
    const std::string command = "cp -r '" + hostPathOf(projectFolderPath(kCreatedProject)) + "' '" +
                                hostPathOf(projectFolderPath(kCopiedProject)) + "'";
    bool ok = true;
    for (auto _ : state) {
        ok = std::system(command.c_str()) == 0 && ok;
        state.PauseTiming();
        plat::deleteTree(projectFolderPath(kCopiedProject));
        state.ResumeTiming();
    }
    plat::deleteTree(projectFolderPath(kCreatedProject));
    if (!ok) state.SkipWithError("cp -r failed");
}

}  // namespace

BENCHMARK(BM_ProjectCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ReadCheckedFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_LevelOverview)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ReadLevelFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ProjectCreate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_CopyProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
