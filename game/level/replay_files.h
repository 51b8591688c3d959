// The replay of a level's best solution: one text file per level in the
// project's "replays" folder ("replays\replay%.2d.txt"), an input script
// (the format of kzlab play) behind a one-line header that names the level,
// the steps, the time in milliseconds and the seed of the random generator
// at the start of the attempt:
//   # replay level=1 steps=40 time=20500 seed=123456
// The folder travels with project packs and copies like every other file.
// A level write drops the replay of each level it writes, in the same
// all-or-nothing change (an empty file is no replay), so a stored replay
// always belongs to its level as it is.
// Not here: recording and playing replays (game/play/replay.h).
#pragma once
#include <cstdint>
#include <string>

struct ProjectWrite;

struct ReplayHeader {
    int level = 0;         // 0-99
    uint32_t steps = 0;
    uint32_t time = 0;     // milliseconds
    uint32_t seed = 0;
};

// "projects\NNNN\replays\replayLL.txt".
const char* replayFilePath(uint32_t project, int level);
// The header line, with its line break.
std::string replayHeaderLine(const ReplayHeader& h);
// Splits a replay file into its header and its script text. False with a
// reason when the first line is not a header of this level.
bool splitReplay(const std::string& text, int level, ReplayHeader& h, std::string& script, std::string& error);
// Reads the level's replay text; false when there is none (no file, or an
// empty one) or it cannot be read.
bool readReplayText(uint32_t project, int level, std::string& text);
// Writes the level's replay whole, crash-safe (the folder is made when missing).
bool writeReplayText(uint32_t project, int level, const std::string& text);
bool replayExists(uint32_t project, int level);
// Stages the drop of the level's replay into a level write (nothing when it
// has none). False, and the change marked failed, when it cannot be staged.
bool stageReplayDrop(ProjectWrite& w, uint32_t project, int level);
