// The replay files of a project's levels: paths, the header line, reading,
// writing, and the drop that every level write stages.
#include "game/level/replay_files.h"

#include <cstdio>
#include <vector>

#include "common/paths.h"
#include "common/project_writes.h"
#include "common/quoted.h"
#include "platform/files.h"

namespace {

constexpr const char* kReplayFolder = "replays";

}  // namespace

const char* replayFilePath(uint32_t project, int level) {
    char name[64];
    // %.2d pads the level to two digits and uses it as given, so level 7 becomes
    // "replays\replay07.txt" while its header says level=8.
    std::snprintf(name, sizeof name, "%s\\replay%.2d.txt", kReplayFolder, level);
    return projectFilePath(project, name);
}

std::string replayHeaderLine(const ReplayHeader& h) {
    char line[128];
    // The header shows the level one-based: level 0 is written as "level=1", and splitReplay
    // expects that shift.
    std::snprintf(line, sizeof line, "# replay level=%d steps=%u time=%u seed=%u\n", h.level + 1, h.steps, h.time,
                  h.seed);
    return line;
}

bool splitReplay(const std::string& text, int level, ReplayHeader& h, std::string& script, std::string& error) {
    const size_t end = text.find('\n');
    const std::string first = text.substr(0, end);
    ReplayHeader read;
    int shownLevel = 0;
    char tail = 0;
    // The trailing %c is read only if text follows the seed, so n is 4 for a clean line and 5 when
    // anything follows it.
    const int n = std::sscanf(first.c_str(), "# replay level=%d steps=%u time=%u seed=%u%c", &shownLevel, &read.steps,
                              &read.time, &read.seed, &tail);
    // A lone '\r' after the seed is accepted so that files with CRLF line breaks still parse; any
    // other trailing text rejects the header.
    if (n != 4 && !(n == 5 && tail == '\r')) {
        error = "its first line " + quotedInput(first.substr(0, 80)) +
                " is not \"# replay level=N steps=N time=MS seed=N\"";
        return false;
    }
    if (shownLevel != level + 1) {
        error = "it is the replay of level " + std::to_string(shownLevel) + ", not of level " + std::to_string(level + 1);
        return false;
    }
    if (read.steps == 0) {
        error = "it records no step";
        return false;
    }
    read.level = level;
    h = read;
    // A file with no line break has only a header and yields an empty script.
    script = end == std::string::npos ? std::string() : text.substr(end + 1);
    return true;
}

bool readReplayText(uint32_t project, int level, std::string& text) {
    const std::string path = replayFilePath(project, level);
    std::vector<uint8_t> bytes;
    // An empty file counts as no replay, the same rule replayExists applies through its size
    // check.
    if (!plat::fileExists(path.c_str()) || !plat::readWholeFile(path.c_str(), bytes) || bytes.empty()) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool replayExists(uint32_t project, int level) { return plat::fileSizeAt(replayFilePath(project, level)) > 0; }

bool writeReplayText(uint32_t project, int level, const std::string& text) {
    plat::makeFolder(projectFilePath(project, kReplayFolder));
    const std::string path = replayFilePath(project, level);
    return plat::replaceWholeFile(path.c_str(), text.data(), text.size());
}

bool stageReplayDrop(ProjectWrite& w, uint32_t project, int level) {
    const std::string path = replayFilePath(project, level);
    if (!plat::fileExists(path.c_str())) return true;
    // The drop stages zero bytes, and an empty file is read as no replay.
    return stageFile(w, path.c_str(), "", 0);
}
