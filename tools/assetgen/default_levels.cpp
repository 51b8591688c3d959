// The shipped levels of the default project: levels/NN.txt of the source
// tree (listed in levels/steps.txt) imported into a freshly created project
// 0000, with their walls painted into layer 1 and each locked as playable.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/paths.h"
#include "common/scramble.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_lock.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tools/assetgen/assetgen.h"

namespace {

bool readSource(const std::string& name, std::string& text) {
    std::ifstream in(std::string(KZ_LEVELS_DIR) + "/" + name, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Makes the project the active one of the state block: key, key table,
// level records and statistics.
bool openDefaultProject(uint32_t id) {
    std::vector<uint8_t> descriptor;
    uint32_t key = 0;
    if (!plat::readWholeFile(projectFilePath(id, kDescriptorName), descriptor) || descriptor.size() < kStampSize ||
        !decodeNumberStamp(reinterpret_cast<const char*>(descriptor.data()), key))
        return false;
    if (!readKeyMaterial(projectFilePath(id, kKeyFileName), g.keys)) return false;
    g.project.activeProjectId = id;
    g.project.projectKey = key;
    bool keyMatches = false;
    if (!readLevelRecords(id, g.records, key, keyMatches) || !keyMatches) return false;
    loadStatistics(id, g.stats);
    return true;
}

}  // namespace

bool gen::installDefaultLevels() {
    std::string table;
    if (!readSource("steps.txt", table)) return gen::fail("cannot read the level list", KZ_LEVELS_DIR "/steps.txt");
    if (!openDefaultProject(0)) return gen::fail("cannot open the default project", projectFolderPath(0));
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        int number = 0;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%d", &number) != 1) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%.2d.txt", number);
        std::string text, error;
        if (number < 1 || number > kLevelCount || !readSource(name, text))
            return gen::fail("cannot read the shipped level", name);
        if (!installShippedLevel(number - 1, text, error)) return gen::fail(name, error.c_str());
    }
    return true;
}
