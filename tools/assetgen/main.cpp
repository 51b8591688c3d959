// kz_assetgen [--no-pictures] OUTDIR: writes the installation's data\ tree
// into OUTDIR and, when OUTDIR has no project 0000 yet, the default project.
// --no-pictures leaves the pictures out (they take most of the time); the
// blank picture must then already be in OUTDIR for the default project. Players' data is
// never touched: existing projects, the settings file and the active project
// file stay as they are. Every generated file has the same bytes on every run.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "manager/project_create.h"
#include "platform/files.h"
#include "tools/assetgen/assetgen.h"

namespace {

// The generator's own seed for the default project's key and stamps.
constexpr uint32_t kDefaultProjectSeed = 20260001;
constexpr uint32_t kActiveFileSeed = 20260002;

const char* const kDefaultProjectDescription =
    "The levels that come with Kazbrik X LAB: ten episodes of the laboratory, "
    "from the first corridors to the deepest halls. Copy this project to build "
    "your own levels on top of it.";

struct Step {
    const char* name;
    bool (*run)();
};

bool runPictures() {
    generatePictures();
    return plat::fileExists(kBlankPictureFile) || gen::fail("pictures: no blank picture", kBlankPictureFile);
}

// Templates come first and the pictures near the end: the default project
// is made from the templates and the blank picture.
const Step kSteps[] = {
    {"templates", gen::writeTemplates}, {"fonts", gen::writeFonts}, {"sounds", gen::writeSounds},
    {"music", gen::writeMusic},         {"video", gen::writeVideo}, {"pictures", runPictures},
    {"manager", writeManagerPictures},
};

bool writeActiveProjectWhenMissing() {
    if (plat::fileExists(kActiveProjectFile)) return true;
    seedRandom(kActiveFileSeed);
    return writeActiveProjectId(0) || gen::fail("cannot write", kActiveProjectFile);
}

bool createDefaultProjectWhenMissing() {
    if (plat::folderExists(projectFolderPath(0))) return true;
    seedRandom(kDefaultProjectSeed);
    CreateRequest req;
    req.id = 0;
    req.name = "Default project";
    req.description = kDefaultProjectDescription;
    req.orbitMovesAllowed = true;
    // The active project file was written before (or kept): creation must
    // not replace a player's choice.
    req.makeActive = false;
    int code = createProject(req);
    if (code != kCreateDone) {
        std::fprintf(stderr, "kz_assetgen: creating project 0000 failed with code %d\n", code);
        return false;
    }
    // Only a project made just now gets the shipped levels; a player's
    // project 0000 is never written over.
    return gen::installDefaultLevels();
}

long millisecondsSince(std::chrono::steady_clock::time_point t) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
}

}  // namespace

int main(int argc, char** argv) {
    bool pictures = true, badArguments = false;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--no-pictures")
            pictures = false;
        else if (out.empty() && !a.empty() && a[0] != '-')
            out = a;
        else
            badArguments = true;
    }
    if (badArguments || out.empty()) {
        std::fprintf(stderr, "usage: kz_assetgen [--no-pictures] OUTDIR\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    if (!plat::makeFolder(out.c_str()) || !plat::enterFolder(out.c_str())) {
        std::fprintf(stderr, "kz_assetgen: cannot enter %s\n", out.c_str());
        return 1;
    }
    for (const char* folder :
         {"data\\kzd", "data\\graphic", "data\\sounds", "data\\video", "projects", "screenshots"}) {
        if (!plat::makeFolder(folder)) {
            std::fprintf(stderr, "kz_assetgen: cannot make %s\n", folder);
            return 1;
        }
    }
    for (const Step& s : kSteps) {
        if (!pictures && (s.run == runPictures || s.run == writeManagerPictures)) continue;
        auto stepStart = std::chrono::steady_clock::now();
        if (!s.run()) {
            std::fprintf(stderr, "kz_assetgen: step %s failed\n", s.name);
            return 1;
        }
        std::printf("kz_assetgen: %-9s %5ld ms\n", s.name, millisecondsSince(stepStart));
    }
    auto projectStart = std::chrono::steady_clock::now();
    if (!writeActiveProjectWhenMissing() || !createDefaultProjectWhenMissing()) return 1;
    std::printf("kz_assetgen: %-9s %5ld ms\n", "project", millisecondsSince(projectStart));
    std::printf("kz_assetgen: %s written in %ld ms\n", out.c_str(), millisecondsSince(start));
    return 0;
}
