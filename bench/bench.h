// What the benchmarks share: the installation folder they run in, the busy
// level and the projects made from it, and the table of figures that main()
// prints as ratios to floors measured in the same run.
// Every benchmark works inside the installation folder that ./bench.sh
// generates (build/bench/install); nothing here touches dist/.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

// Projects the benchmarks make in the installation (each made anew per run).
constexpr uint32_t kBusyProject = 40;      // the busy level as level 1
constexpr uint32_t kSavesProject = 41;     // a project with 400 full save records
constexpr uint32_t kCreatedProject = 42;   // made and deleted by the creation benchmark
constexpr uint32_t kCopiedProject = 43;    // the floor's copy of a created project
constexpr uint32_t kImportedProject = 44;  // made and deleted by the pack import benchmark
constexpr uint32_t kCopyOfSaves = 45;      // made and deleted by the copy benchmarks
constexpr int kBusyLevel = 0;

// Frames of play in one measured batch of the simulation and drawing
// benchmarks; the busy level keeps every machine and stone moving for longer.
constexpr int kFramesPerBatch = 600;
// Frames run before a batch, so that the timers have fired the machines once.
constexpr int kWarmUpFrames = 130;

// bench/busy_level.txt.
bool readBusyLevelText(std::string& text, std::string& error);

// Creates project id as the manager does (an old folder of that id is
// deleted first) and makes it the active project of g: key, key table,
// descriptor, level records and statistics.
bool createFreshProject(uint32_t id, std::string& error);
// Makes an existing project the active project of g, as the game's start does.
bool openProjectAsGame(uint32_t id, std::string& error);
// Installs the busy level into the active project (as the shipped levels
// are installed, walls painted into layer 1) and paints its layers 2 and 3.
bool installBusyLevel(std::string& error);

// Makes project kBusyProject with the busy level once per run and makes it
// the active project (again) on every call.
bool ensureBusyProject(std::string& error);

// Makes project kSavesProject (a created project whose every level has a
// slot file with four full records) once per run.
bool makeSavesProjectForPacks(std::string& error);

// Opens the video backend the way the game does (1920 x 1080 back buffer);
// with the real one it also loads the start-up textures and the fonts.
bool openVideoForPlay(bool real, std::string& error);
void closeVideoForPlay();
// Puts the play screen on the busy level and runs its level start (the
// first frame); false when the level did not start.
bool startBusyLevel();
// One frame of the game's frame function (simulation, drawing, present).
void runFrame();
// Keeps a copy of the whole state block (the level in play after its
// warm-up) and puts it back, so that every measured batch starts from the
// same moment without paying for another level start.
void keepPlaySnapshot();
void restorePlaySnapshot();

// Opens the video (the real one needs a DISPLAY), makes the busy project
// active, starts the busy level and plays its warm-up frames; on failure the
// benchmark is skipped with the reason and false is returned.
bool openWarmBusyPlay(benchmark::State& state, bool real);

// Runs a set-up step (ensureBusyProject and the like); when it fails the
// benchmark is skipped with the step's message and false is returned.
bool setUp(benchmark::State& state, bool (*step)(std::string& error));

// A host path inside the installation folder for a command such as cp.
std::string hostPathOf(const char* installationPath);

}  // namespace bench
