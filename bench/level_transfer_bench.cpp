// Copying and exchanging one level inside a project (the editor level
// list's Shift+drag and drag) against cp of the same level's own files: its
// three layer pictures and its two save-slot files of four full records.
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

// The floor: one cp of the level's own files onto the other level's names.
void BM_CopyLevelFiles(benchmark::State& state) {
    if (!setUp(state, ensureTransferProject)) return;
    std::string command;
    auto quoted = [](const char* path) { return "'" + hostPathOf(path) + "' "; };
    for (int layer = 1; layer <= 3; ++layer) {
        const std::string from = quoted(layerImagePath(kBusyProject, kBusyLevel, layer));
        command += "cp " + from + quoted(layerImagePath(kBusyProject, kOtherLevel, layer)) + "&& ";
    }
    for (bool testPlay : {false, true}) {
        const std::string from = quoted(saveFilePath(kBusyProject, kBusyLevel, testPlay));
        command += "cp " + from + quoted(saveFilePath(kBusyProject, kOtherLevel, testPlay)) + "&& ";
    }
    command += "true";
    bool ok = true;
    for (auto _ : state) ok = std::system(command.c_str()) == 0 && ok;
    if (!ok) state.SkipWithError("cp failed");
}

}  // namespace

BENCHMARK(BM_CopyLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_SwapLevels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_CopyLevelFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
