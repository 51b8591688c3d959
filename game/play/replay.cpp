// Recording every attempt's keys, storing the best as the level's replay,
// and playing a replay back on the play screen.
#include "game/play/replay.h"

#include <algorithm>
#include <vector>

#include "common/random.h"
#include "common/paths.h"
#include "common/stats.h"
#include "game/play/play.h"
#include "game/play/slots.h"
#include "game/services/audio.h"
#include "game/services/handover.h"
#include "game/state/play_state.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

// Frames the play screen runs after the keys of a replay ran out, for the
// solution's fade-out to reach the results; a replay that did not solve
// its level ends then.
constexpr uint32_t kFramesAfterKeys = 400;

struct Recording {
    bool active = false;
    bool replayable = true;
    uint32_t seed = 0;
    InputScript script;
};
Recording recording;

// A replay being watched, and what the results screen showed before it.
struct Watching {
    bool running = false;
    InputScript script;
    ScriptPlayer player;
    uint32_t framesAfterKeys = 0;
    uint32_t seed = 0;
    PlayState keptPlay;
    Statistics keptStats;
};
Watching watching;

std::vector<int> heldScriptKeys() {
    std::vector<int> keys;
    for (int code : scriptKeyCodes())
        if (plat::isKeyDown(code)) keys.push_back(code);
    return keys;
}

void endReplay() {
    watching.player.releaseAll();
    watching.running = false;
    stopLoopingSounds();
    // The results screen shows the attempt it was entered with, and the
    // statistics are as that attempt left them.
    g.play = watching.keptPlay;
    g.stats = watching.keptStats;
    leavePlayScreen(kScreenLevelResults);
}

}  // namespace

void beginAttemptRecording() {
    // A replay draws the same random values as the attempt it recorded.
    if (watching.running) seedRandom(watching.seed);
    recording = Recording{};
    recording.active = !g.play.testPlay && !g.play.noWrites;
    recording.seed = randomSeedNow();
}

void recordFrameInput() {
    if (!recording.active) return;
    const PlayState& p = g.play;
    // A click in the menu or the sound panel is not in the keys.
    if ((g.shell.leftButtonDown || g.shell.rightButtonDown) && (p.playMenu.open || p.soundPanel.open))
        recording.replayable = false;
    std::vector<int> keys = heldScriptKeys();
    std::vector<ScriptStep>& steps = recording.script.steps;
    if (!steps.empty() && steps.back().keys == keys && steps.back().frames < 1000000) {
        ++steps.back().frames;
        return;
    }
    steps.push_back(ScriptStep{1, std::move(keys)});
}

void noteSlotLoad(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    if (!g.play.slotUsed[slot]) recording.replayable = false;
}

bool attemptReplayable() { return recording.active && recording.replayable && !recording.script.steps.empty(); }

std::string recordedReplayText(int level, uint32_t steps, uint32_t time) {
    ReplayHeader h;
    h.level = level;
    h.steps = steps;
    h.time = time;
    h.seed = recording.seed;
    return replayHeaderLine(h) + formatInputScript(recording.script);
}

// Fewer steps, or as many steps in a shorter time.
bool betterThan(uint32_t steps, uint32_t time, const ReplayHeader& h) {
    return steps < h.steps || (steps == h.steps && time < h.time);
}

void storeReplayIfBest(int level, uint32_t steps, uint32_t time, bool newBestInStatistics) {
    if (!attemptReplayable() || g.play.testPlay || g.play.noWrites || level < 0 || level >= kLevelCount) return;
    // The statistics keep a best only for the levels they count (the
    // playable ones); for any other level the stored replay is the best to beat.
    const bool counted = g.stats.statisticsLoaded && g.records.levelPlayable[level];
    if (counted && !newBestInStatistics) return;
    std::string text, script, error;
    ReplayHeader stored;
    if (!counted && readReplayText(g.project.activeProjectId, level, text) &&
        splitReplay(text, level, stored, script, error) && !betterThan(steps, time, stored))
        return;
    writeReplayText(g.project.activeProjectId, level, recordedReplayText(level, steps, time));
    recording.active = false;
}

bool parseReplay(const std::string& text, int level, Replay& r, std::string& error) {
    Replay read;
    std::string script;
    std::string why;
    if (!splitReplay(text, level, read.header, script, why) || !parseInputScript(script, read.script, why)) {
        error = "The replay of level " + std::to_string(level + 1) + " is damaged: " + why;
        return false;
    }
    r = std::move(read);
    return true;
}

bool loadReplay(uint32_t project, int level, Replay& r, std::string& error) {
    std::string text;
    if (!readReplayText(project, level, text)) {
        error = "Level " + std::to_string(level + 1) + " has no replay";
        return false;
    }
    return parseReplay(text, level, r, error);
}

bool startReplay() {
    const int level = static_cast<int>(g.play.currentLevel);
    Replay r;
    std::string error;
    if (!loadReplay(g.project.activeProjectId, level, r, error)) return false;
    watching.keptPlay = g.play;
    watching.keptStats = g.stats;
    watching.script = std::move(r.script);
    watching.player = ScriptPlayer{};
    watching.player.script = &watching.script;
    watching.framesAfterKeys = 0;
    watching.seed = r.header.seed;
    watching.running = true;
    forgetHeldSlotFiles();
    PlayState& p = g.play;
    p.noWrites = 1;
    p.testPlay = 0;
    p.startLevelRequest = 1;
    g.shell.playOwnsSounds = true;
    g.shell.loadingNoticeRequest = kLoadingNoticeRequest;
    switchScreen(kScreenPlay);
    return true;
}

bool replayRunning() { return watching.running; }

bool feedReplayFrame() {
    if (!watching.running) return true;
    // The player's Escape (the replay's own keys are the ones it holds).
    const auto& held = watching.player.held;
    if (plat::isKeyDown(plat::kKeyEscape) && std::find(held.begin(), held.end(), plat::kKeyEscape) == held.end()) {
        endReplay();
        g.play.keyLatch = 1;
        return false;
    }
    if (!watching.player.nextFrame()) ++watching.framesAfterKeys;
    return true;
}

void replayFrameDone() {
    if (!watching.running) return;
    const bool leftPlay = g.shell.screenState != kScreenPlay;
    if (leftPlay || watching.framesAfterKeys > kFramesAfterKeys) endReplay();
}
