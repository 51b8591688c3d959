// Copying and exchanging one level inside a project (the editor level
// list's Shift+drag and drag) against the least work of the same crash-safe
// change: cp of every file the change replaces whole (the shared level files,
// the statistics, the level records and the ladder table, and the target
// level's three layer pictures and two save-slot files of four full records;
// for the exchange, those of both levels), then sync of the copies.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "common/paths.h"
#include "game/editor/level_transfer.h"
#include "game/play/slots.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace bench {

namespace {

constexpr int kOtherLevel = kBusyLevel + 1;

// The busy project with four full save records in both slot files of the
// busy level and of the level next to it.
bool ensureTransferProject(std::string& error) {
    if (!ensureBusyProject(error)) return false;
    const std::vector<uint8_t> file(static_cast<size_t>(kSlotRecordSize) * kSlotCount, 1);
    for (int level : {kBusyLevel, kOtherLevel})
        for (bool testPlay : {false, true})
            if (!plat::writeWholeFile(saveFilePath(kBusyProject, level, testPlay), file.data(), file.size())) {
                error = "cannot write a slot file";
                return false;
            }
    return true;
}

void BM_CopyLevel(benchmark::State& state) {
    if (!setUp(state, ensureTransferProject)) return;
    bool ok = true;
    for (auto _ : state) ok = copyLevel(kBusyLevel, kOtherLevel) && ok;
    if (!ok) state.SkipWithError("copying the level failed");
}

void BM_SwapLevels(benchmark::State& state) {
    if (!setUp(state, ensureTransferProject)) return;
    bool ok = true;
    for (auto _ : state) ok = swapLevels(kBusyLevel, kOtherLevel) && ok;
    if (!ok) state.SkipWithError("swapping the levels failed");
}

// The floor: every file the change replaces copied once beside itself, and
// the copies flushed to the disk (coreutils sync with file names).
std::string floorCommand(const std::vector<int>& levels) {
    std::vector<std::string> files;
    for (const char* name : {kObjectsName, kCellGridName, kTextureBlocksName, kKeyFileName, kLadderLayerName,
                             kStatisticsName, kLevelRecordsName})
        files.push_back(projectFilePath(kBusyProject, name));
    for (int level : levels) {
        for (int layer = 1; layer <= 3; ++layer) files.push_back(layerImagePath(kBusyProject, level, layer));
        for (bool testPlay : {false, true}) files.push_back(saveFilePath(kBusyProject, level, testPlay));
    }
    std::string copies, command;
    for (const std::string& f : files) {
        const std::string host = "'" + hostPathOf(f.c_str()) + "'";
        const std::string copy = "'" + hostPathOf(f.c_str()) + ".floor'";
        command += "cp " + host + " " + copy + " && ";
        copies += " " + copy;
    }
    return command + "sync" + copies;
}

void runFloor(benchmark::State& state, const std::vector<int>& levels) {
    if (!setUp(state, ensureTransferProject)) return;
    const std::string command = floorCommand(levels);
    bool ok = true;
    for (auto _ : state) ok = std::system(command.c_str()) == 0 && ok;
    if (!ok) state.SkipWithError("cp or sync failed");
}

void BM_CopyLevelFiles(benchmark::State& state) { runFloor(state, {kOtherLevel}); }
void BM_SwapLevelFiles(benchmark::State& state) { runFloor(state, {kBusyLevel, kOtherLevel}); }

}  // namespace

BENCHMARK(BM_CopyLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_SwapLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_CopyLevelFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_SwapLevelFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
