// Project packs and project copies of the project with 400 full save
// records (kSavesProject), against the same work done by tar, gzip and cp:
// export with saves and statistics against tar | gzip -9 of the folder,
// import of that pack against tar -xzf of that tarball, and the copy with
// re-keying against cp -r.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench.h"
#include "common/paths.h"
#include "manager/project_copy.h"
#include "manager/project_pack.h"
#include "platform/files.h"

namespace bench {

namespace {

// Installation paths; quoted() and plat::hostPath turn them into host paths before a shell command
// or savePackAs receives them.
const char* const kPack = "projects\\bench.kzprj";
const char* const kTarball = "projects\\bench.tgz";
const char* const kTarTarget = "projects\\tar-out";

// Single quotes keep a host path with spaces as one shell word.
std::string quoted(const char* installationPath) { return "'" + hostPathOf(installationPath) + "'"; }

std::string tarCommand() {
    // "%.4u" pads the id with zeros to four digits, so 41 becomes "0041", the folder name tar
    // archives from inside projects; eight bytes hold any four-to-seven-digit result.
    char folder[8];
    std::snprintf(folder, sizeof folder, "%.4u", kSavesProject);
    return "tar -cf - -C " + quoted("projects") + " " + folder + " | gzip -9 > " + quoted(kTarball);
}

// Exports kSavesProject with its saves and statistics; true only on kExportDone, so any other
// outcome counts as a failure.
bool exportOnce() {
    ExportRequest r;
    r.projectId = kSavesProject;
    r.saves = true;
    r.statistics = true;
    return exportProject(r) == kExportDone;
}

void BM_PackExport(benchmark::State& state) {
    if (!setUp(state, makeSavesProjectForPacks)) return;
    bool ok = true;
    // ok folds every iteration, so a single failed export marks the whole run as failed even if
    // later ones succeed.
    for (auto _ : state) {
        ok = exportOnce() && ok;
        state.PauseTiming();
        // Dropping the finished pack is kept out of the timing, so each iteration measures one
        // export and nothing else.
        discardPack();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the export failed");
}

void BM_TarGzip(benchmark::State& state) {
    if (!setUp(state, makeSavesProjectForPacks)) return;
    const std::string command = tarCommand();
    bool ok = true;
    for (auto _ : state) {
        ok = std::system(command.c_str()) == 0 && ok;
        state.PauseTiming();
        // Deleted untimed, so every iteration's gzip writes a new tarball rather than overwriting
        // one.
        plat::deleteFile(kTarball);
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("tar | gzip failed");
}

void BM_PackImport(benchmark::State& state) {
    if (!setUp(state, makeSavesProjectForPacks)) return;
    // The export is made once and written to kPack; every timed import reads that same file.
    if (!exportOnce() || savePackAs(plat::hostPath(kPack).c_str()) != PackSave::Saved) {
        state.SkipWithError("the export failed");
        return;
    }
    // Clears a project left at kImportedProject by an earlier run, so the first import meets the
    // same empty id as the later ones.
    plat::deleteTree(projectFolderPath(kImportedProject));
    const std::string pack = plat::hostPath(kPack);
    bool ok = true;
    for (auto _ : state) {
        ok = importProject(pack.c_str(), kImportedProject, false) == kImportDone && ok;
        state.PauseTiming();
        plat::deleteTree(projectFolderPath(kImportedProject));
        state.ResumeTiming();
    }
    plat::deleteFile(kPack);
    if (!ok) state.SkipWithError("the import failed");
}

void BM_TarExtract(benchmark::State& state) {
    if (!setUp(state, makeSavesProjectForPacks)) return;
    // The tarball is built once, untimed; only its extraction is measured.
    if (std::system(tarCommand().c_str()) != 0) {
        state.SkipWithError("tar | gzip failed");
        return;
    }
    const std::string command = "tar -xzf " + quoted(kTarball) + " -C " + quoted(kTarTarget);
    bool ok = true;
    for (auto _ : state) {
        // tar -C needs an existing folder, and a new empty one each time keeps extraction from
        // landing on the previous output.
        state.PauseTiming();
        plat::deleteTree(kTarTarget);
        plat::makeFolder(kTarTarget);
        state.ResumeTiming();
        ok = std::system(command.c_str()) == 0 && ok;
    }
    plat::deleteTree(kTarTarget);
    plat::deleteFile(kTarball);
    if (!ok) state.SkipWithError("tar -xzf failed");
}

void BM_ProjectCopy(benchmark::State& state) {
    if (!setUp(state, makeSavesProjectForPacks)) return;
    // Clears a copy left by an earlier run before the first timed copy.
    plat::deleteTree(projectFolderPath(kCopyOfSaves));
    CopyRequest r;
    r.sourceId = kSavesProject;
    r.newId = kCopyOfSaves;
    bool ok = true;
    for (auto _ : state) {
        ok = copyProject(r) == kCopyDone && ok;
        state.PauseTiming();
        plat::deleteTree(projectFolderPath(kCopyOfSaves));
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("the copy failed");
}

void BM_CopySavesProject(benchmark::State& state) {
    if (!setUp(state, makeSavesProjectForPacks)) return;
    plat::deleteTree(projectFolderPath(kCopyOfSaves));
    // cp -r makes the target folder only when it does not exist; an existing target would get the
    // source nested inside it, which is why the copy is deleted after each iteration.
    const std::string command =
        "cp -r " + quoted(projectFolderPath(kSavesProject)) + " " + quoted(projectFolderPath(kCopyOfSaves));
    bool ok = true;
    for (auto _ : state) {
        ok = std::system(command.c_str()) == 0 && ok;
        state.PauseTiming();
        plat::deleteTree(projectFolderPath(kCopyOfSaves));
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("cp -r failed");
}

}  // namespace

// Each benchmark runs three repetitions of at least one second of real time each; main compares
// their medians per iteration.
BENCHMARK(BM_PackExport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TarGzip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PackImport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TarExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ProjectCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_CopySavesProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(3);

}  // namespace bench
