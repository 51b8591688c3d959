// The import step over whole pack files: the input is the pack. Whatever it
// holds, the import ends with success or an error code; after an error above
// 101 the new project folder is gone, no temporary file is left in
// projects\, and nothing outside the new project folder has changed.
#include <string>
#include <vector>

#include "common/paths.h"
#include "fuzz/fuzz_support.h"
#include "manager/project_pack.h"
#include "platform/files.h"

namespace {

constexpr uint32_t kNewProject = 77;

// Names in the installation folder and in projects\ (the project folders
// themselves are not opened: the fuzzed pack must not reach them).
std::vector<std::string> outsideNames() {
    std::vector<std::string> names = plat::listFolder(".");
    for (const std::string& n : plat::listFolder("projects")) names.push_back("projects/" + n);
    for (const std::string& n : plat::listFolder(projectFolderPath(kPlayProject))) names.push_back("0012/" + n);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzInstall();
    static const char* const kPackPath = "fuzz.kzprj";
    if (!plat::writeWholeFile(kPackPath, data, size)) fuzzFailure("cannot write the pack");
    const std::vector<std::string> before = outsideNames();
    const int v = importProject(kPackPath, kNewProject, false);
    if (v < kStepDone) fuzzFailure("the import stopped before its end: " + std::to_string(v));
    if (v > kStepFolderFailed && plat::folderExists(projectFolderPath(kNewProject)))
        fuzzFailure("a failed import left its folder, code " + std::to_string(v));
    if (v == kStepDone && !plat::folderExists(projectFolderPath(kNewProject)))
        fuzzFailure("a finished import has no folder");
    plat::deleteTree(projectFolderPath(kNewProject));
    if (outsideNames() != before) fuzzFailure("the import changed the installation outside its folder, code " +
                                              std::to_string(v));
    plat::deleteFile(kPackPath);
    return 0;
}
