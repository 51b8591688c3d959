// Shared set-up of the fuzz programs: the play tests' installation (a
// temporary folder of its own per process, never the repository or dist/,
// removed at exit) with a valid project made active and the game state
// opened on the Null video backend, built once on the first input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/play_fixture.h"

// The process's installation; its project is kPlayProject with kPlayKey.
PlayTest& fuzzInstall();
// Runs n frames of the real frame function with no keys held.
void runFuzzFrames(int n);
// Stops the process with a message: a broken property counts as a crash.
[[noreturn]] void fuzzFailure(const std::string& message);
