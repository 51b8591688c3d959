// kzlab play: plays a level headless from an input script, in-process with
// the game's own play screen (no window, no sound), and prints the outcome
// as one JSON object. Nothing is written into the installation.
#include <cstdio>
#include <string>

#include "common/quoted.h"
#include "common/project.h"
#include "common/random.h"
#include "common/stats.h"
#include "game/loop/loop.h"
#include "game/play/input_script.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/play/replay.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tools/kzlab/kzlab.h"

namespace {

// Defaults used when no option is given: seed 1 and no frames beyond the script's own.
struct PlayOptions {
    uint32_t seed = 1;
    uint32_t extraFrames = 0;
    bool trace = false;
    bool replay = false;   // the level's stored replay instead of a script
};

// Accepts only plain decimal digits, with no sign, and rejects empty text. The limit of nine
// digits keeps the largest accepted value, 999999999, inside uint32_t, so the running v * 10 +
// digit cannot overflow. Leading zeros are allowed, so "007" gives 7.
bool parseCount(const std::string& text, uint32_t& v) {
    if (text.empty() || text.size() > 9) return false;
    v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    return true;
}

// The project as the game sees it at start, read without writing anything.
bool openForPlay(uint32_t id) {
    if (!openProject(id)) return false;
    ProjectDescriptor d;
    if (!readProjectDescriptor(id, d)) {
        failure(std::string("cannot read ") + projectFilePath(id, kDescriptorName));
        return false;
    }
    // Orbit moves are enabled only when the descriptor's movement option is 0; any other value
    // turns them off.
    g.project.orbitMovesAllowed = d.movementOption == 0 ? 1 : 0;
    for (int e = 0; e < kEpisodeCount; ++e) g.project.episodeEnvironment[e] = d.episodeEnvironment[e];
    readSettings();
    loadStatistics(id, g.stats);
    bool keyMatches = false;
    readLevelRecords(id, g.records, g.project.projectKey, keyMatches);
    return true;
}

// Writes one line per frame: the frame number, then each character numbered from 1 as state@x,y of
// its target cell. For example, "12 c1:3@4,5 c2:0@0,0" with two characters.
void traceLine(uint32_t frame) {
    std::printf("%u", frame);
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterRecord& r = g.play.characters[c];
        std::printf(" c%d:%u@%d,%d", c + 1, r.state, r.targetX, r.targetY);
    }
    std::printf("\n");
}

// Prints the final play state as a single JSON line. "solved" is true only when the phase equals
// kPhaseSolved. Each character object after the first is preceded by a comma, so the array stays
// valid JSON.
void printOutcome(uint32_t frames) {
    const PlayState& p = g.play;
    std::printf("{\"playPhase\":%u,\"solved\":%s,\"failed\":%s,\"steps\":%u,\"playTime\":%u,\"characters\":[",
                p.playPhase, p.playPhase == kPhaseSolved ? "true" : "false", p.levelFailed ? "true" : "false", p.steps,
                p.playTime);
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterRecord& r = p.characters[c];
        std::printf("%s{\"cell\":[%d,%d],\"state\":%u,\"present\":%s,\"dead\":%s}", c ? "," : "", r.targetX, r.targetY,
                    r.state, r.present ? "true" : "false", r.dead ? "true" : "false");
    }
    std::printf("],\"itemsCollected\":%u,\"itemCount\":%u,\"frames\":%u}\n", p.itemsCollected, p.itemCount, frames);
}

}  // namespace

// Options may appear anywhere among the positional words. Only arguments longer than two
// characters that start with "--" are treated as options, so "--" alone or "-x" counts as a
// positional word.
int runPlayCommand(const Arguments& args) {
    Arguments words;
    PlayOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--trace") {
            o.trace = true;
        } else if (a == "--replay") {
            o.replay = true;
        } else if (a == "--seed" || a == "--frames") {
            if (i + 1 >= args.size()) return usageError(a + " needs a number");
            uint32_t v = 0;
            // The ++i consumes the value, so args[i] in the error message is the rejected number
            // text, not the option name.
            if (!parseCount(args[++i], v)) return usageError(a + " needs a number, not " + quotedInput(args[i]));
            (a == "--seed" ? o.seed : o.extraFrames) = v;
        } else if (a.size() > 2 && a[0] == '-' && a[1] == '-') {
            return usageError("unknown option " + quotedInput(a));
        } else {
            words.push_back(a);
        }
    }
    // In replay mode the script comes from the level, so only PROJECT and LEVEL are expected;
    // otherwise the script path is the third word.
    if (words.size() != (o.replay ? 2u : 3u))
        return usageError(o.replay ? "play --replay needs PROJECT LEVEL" : "play needs PROJECT LEVEL SCRIPT");
    uint32_t id = 0;
    int level = 0;
    if (!parseProjectId(words[0], id)) return usageError(quotedInput(words[0]) + " is not a project number (0-9999)");
    if (!parseLevelNumber(words[1], level)) return usageError(quotedInput(words[1]) + " is not a level number (1-100)");
    InputScript script;
    std::string error;
    // The script is read and parsed before the project is looked up, so a bad script is reported
    // even when the project is also missing.
    if (!o.replay) {
        std::string text;
        if (!readInputFile(callerPath(words[2]), "the script", text)) return kExitFailure;
        if (!parseInputScript(text, script, error)) return failure(words[2] + ": " + error);
    }
    if (!projectExists(id)) return missingProject(id);
    // A stored replay replaces any --seed value with the seed it was recorded with.
    if (o.replay) {
        // The replay repeats its attempt: the same keys from the same seed.
        Replay r;
        if (!loadReplay(id, level, r, error)) return failure(error);
        script = std::move(r.script);
        o.seed = r.header.seed;
    }
    if (!openForPlay(id)) return kExitFailure;

    plat::messagesToStandardError(true);
    plat::DesktopInfo desktop;
    // Uses the null video backend with a 1920x1080 back buffer, so the play screen can draw with
    // no window.
    if (!plat::openVideo(plat::VideoBackend::Null, kGameName, desktop) || !plat::createBackBuffer(1920, 1080))
        return failure("cannot open the headless video backend");
    g.shell.videoOpen = 1;
    g.gfx.deviceReady = 1;
    g.shell.appActive = 1;
    g.shell.stepWithoutWaiting = 1;
    // Seeding happens before the play screen starts the level, so the level start draws from this
    // seed.
    seedRandom(o.seed);

    g.play.noWrites = 1;
    g.play.testPlay = 0;
    g.play.currentLevel = static_cast<uint32_t>(level);
    // The level starts through the request flag that the play screen picks up after the switch,
    // with noWrites set so the run saves nothing.
    g.play.startLevelRequest = 1;
    switchScreen(kScreenPlay);

    ScriptPlayer player;
    player.script = &script;
    // For example, a 120-frame script with --frames 30 runs up to 150 frames. The loop stops
    // earlier if the game leaves the play screen.
    const uint32_t total = script.totalFrames() + o.extraFrames;
    uint32_t frames = 0;
    int code = kExitOk;
    while (frames < total && g.shell.screenState == kScreenPlay) {
        // Script input for this frame is applied first. Pending platform events are then drained
        // unhandled before the frame runs.
        player.nextFrame();
        plat::Event e;
        while (plat::pollEvent(e)) {
        }
        frameFunction();
        ++frames;
        // The level's character must exist after the first frame. Otherwise the run fails and no
        // JSON is printed.
        if (frames == 1 && g.play.currentCharacter == kNoCharacter) {
            code = failure("level " + words[1] + " has no character");
            break;
        }
        if (o.trace) traceLine(frames);
    }
    // Keys still held by the script are released before the outcome is printed and the video is
    // closed.
    player.releaseAll();
    if (code == kExitOk) printOutcome(frames);
    releaseLevelPictures();
    plat::closeVideo();
    return code;
}
