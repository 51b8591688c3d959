// kz_bench: runs the benchmarks (Google Benchmark) inside an installation
// folder and prints every figure as a ratio to its floor measured in the
// same run, with its target. The machine is shared and has no GPU, so only
// ratios mean anything; absolute times are printed for reference.
//   kz_bench INSTALLATION_DIR [--benchmark_filter=...] [other benchmark flags]
// Exit code 0 when every measured figure meets its target, 1 when one
// misses it, 2 on a usage or set-up error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "platform/files.h"

namespace {

// One figure: measured / floor (or, for the simulation, real time / measured).
struct Figure {
    const char* name;
    const char* measured;     // benchmark name
    const char* floor;        // benchmark name; nullptr: one real-time frame (1/60 s)
    double measuredDivisor;   // units (frames) in one iteration of the measured benchmark
    double target;
    bool atLeast;             // the ratio must be at least the target (else at most)
    bool cpuTime;             // measured in process CPU time (no floor shares the run's load)
    // The time the measured benchmark adds to its floor (or takes, without a
    // floor) as a share of one frame's budget of 1/60 s.
    bool ofFrameBudget = false;
};

constexpr double kRealTimeFrameSeconds = 1.0 / 60.0;

const Figure kFigures[] = {
    {"simulation, busy level (x real time)", "BM_SimulationBatch", nullptr, bench::kFramesPerBatch, 1000.0, true, true},
    {"game speed, busy level drawn: game time / wall time", "BM_GameSpeed", nullptr, bench::kFramesPerBatch, 0.98,
     true, false},
    {"drawing, busy level play frame / floor frame", "BM_PlayFrameDrawn", "BM_FloorFrame", 1, 1.3, false, false},
    {"level start, pictures not cached / decode 3 layers", "BM_LevelStartUncached", "BM_DecodeThreeLayers", 1, 1.5,
     false, false},
    {"level start, from the picture cache / decode 3 layers", "BM_LevelStartCached", "BM_DecodeThreeLayers", 1, 0.7,
     false, false},
    {"project check, 400 save records / read the files", "BM_ProjectCheck", "BM_ReadCheckedFiles", 1, 2.0, false, false},
    {"level overview / read the three level files", "BM_LevelOverview", "BM_ReadLevelFiles", 1, 2.0, false, false},
    {"project creation / cp -r of a created project", "BM_ProjectCreate", "BM_CopyProject", 1, 2.0, false, false},
    {"pack export, 400 save records / tar | gzip -9", "BM_PackExport", "BM_TarGzip", 1, 1.0, false, false},
    {"pack import of that pack / tar -xzf", "BM_PackImport", "BM_TarExtract", 1, 1.2, false, false},
    {"project copy, 400 save records / cp -r", "BM_ProjectCopy", "BM_CopySavesProject", 1, 1.5, false, false},
    {"level copy / cp and sync of the files it replaces", "BM_CopyLevel", "BM_CopyLevelFiles", 1, 2.0, false, false},
    {"level swap / cp and sync of the files it replaces", "BM_SwapLevels", "BM_SwapLevelFiles", 1, 2.0, false, false},
    {"leaving level properties, saving / deflate 2 layers (zlib 1)", "BM_LeavePropertiesSaving", "BM_DeflateTwoLayers",
     1, 1.5, false, false},
    {"Ctrl+P, the press frame over a plain frame / budget", "BM_ScreenshotPress", "BM_FramePresented", 1, 0.5, false,
     false, true},
    {"Ctrl+P, a read-back frame over a plain frame / budget", "BM_ScreenshotBand", "BM_FramePresented", 1, 0.5, false,
     false, true},
};

// Keeps the console output and collects, per benchmark, the seconds of one
// iteration of every repetition.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> seconds, cpuSeconds;
    std::map<std::string, std::string> errors;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name;
            if (r.error_occurred) {
                errors[name] = r.error_message;
                continue;
            }
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            seconds[name].push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
            cpuSeconds[name].push_back(r.cpu_accumulated_time / static_cast<double>(r.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool median(const char* name, bool cpu, double& out) const {
        const auto& from = cpu ? cpuSeconds : seconds;
        auto it = from.find(name);
        if (it == from.end() || it->second.empty()) return false;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        out = v[v.size() / 2];
        return true;
    }
};

std::string whyMissing(const Collector& c, const char* name) {
    auto it = c.errors.find(name);
    return it != c.errors.end() ? it->second : "not run";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: kz_bench INSTALLATION_DIR [benchmark flags]\n");
        return 2;
    }
    if (!plat::enterFolder(argv[1])) {
        std::fprintf(stderr, "kz_bench: cannot enter the installation folder %s\n", argv[1]);
        return 2;
    }
    // The installation folder is not a benchmark flag.
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-58s %12s %12s %9s %8s  %-7s %s\n", "figure", "measured", "floor", "ratio", "target", "result",
                "CPU-time ratio");
    bool allMet = true;
    for (const Figure& f : kFigures) {
        double measured = 0.0, floor = kRealTimeFrameSeconds;
        if (!collector.median(f.measured, f.cpuTime, measured)) {
            std::printf("%-58s not measured: %s\n", f.name, whyMissing(collector, f.measured).c_str());
            continue;
        }
        if (f.floor && !collector.median(f.floor, f.cpuTime, floor)) {
            std::printf("%-58s not measured: floor %s\n", f.name, whyMissing(collector, f.floor).c_str());
            continue;
        }
        measured /= f.measuredDivisor;
        const double ratio = f.ofFrameBudget ? (measured - (f.floor ? floor : 0.0)) / kRealTimeFrameSeconds
                             : f.floor    ? measured / floor
                                          : floor / measured;
        const bool met = f.atLeast ? ratio >= f.target : ratio <= f.target;
        allMet = allMet && met;
        // For reference: the same ratio in process CPU time, which the load
        // of other processes on a shared machine disturbs less.
        double cpuMeasured = 0.0, cpuFloor = kRealTimeFrameSeconds;
        char cpuRatio[32] = "-";
        if (f.floor && !f.cpuTime && collector.median(f.measured, true, cpuMeasured) &&
            collector.median(f.floor, true, cpuFloor) && cpuFloor > 0.0)
            std::snprintf(cpuRatio, sizeof cpuRatio, "%.2fx",
                          f.ofFrameBudget ? (cpuMeasured - cpuFloor) / kRealTimeFrameSeconds
                                          : cpuMeasured / f.measuredDivisor / cpuFloor);
        std::printf("%-58s %9.3f ms %9.3f ms %9.2fx %s%6.2fx  %-7s %s\n", f.name, measured * 1e3, floor * 1e3, ratio,
                    f.atLeast ? ">=" : "<=", f.target, met ? "met" : "MISSED", cpuRatio);
    }
    return allMet ? 0 : 1;
}
