// The installation of a fuzz process and the failure report of a broken
// property. The project is the one the tests build (tests/project_fixture).
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/system.h"

PlayTest& fuzzInstall() {
    // Destroyed at exit, which deletes the temporary folder.
    static PlayTest install;
    static bool quiet = false;
    if (!quiet) {
        // Refused inputs are the normal case here; their messages would
        // bury libFuzzer's own output.
        plat::messagesToStandardError(false);
        quiet = true;
    }
    return install;
}

void runFuzzFrames(int n) { fuzzInstall().frames(n); }

void fuzzFailure(const std::string& message) {
    std::fprintf(stderr, "fuzz property broken: %s\n", message.c_str());
    std::abort();
}
