// Set-up shared by the benchmarks: projects made the manager's way in the
// installation folder, the busy level with painted layer pictures, and the
// video backend opened as the game opens it.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/bench.h"
#include "common/paths.h"
#include "common/project.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_lock.h"
#include "game/loop/loop.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "manager/project_create.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"

namespace bench {

namespace {

// The field in pixels, the grid's cell counts times the cell size, used for both painted layers
// and as the picture size given to writePng.
constexpr int kFieldPixelsWide = kGridWidth * kCellSize;
constexpr int kFieldPixelsHigh = kGridHeight * kCellSize;

// Layer 2 of the busy level: a frame of tiles along the field's edge and a
// scatter of loose tiles, painted with a little grain so that the picture
// compresses like a painted one rather than like a flat colour.
void paintCellLayer(std::vector<uint8_t>& rgba) {
    // Every byte starts at zero, so pixels outside the frame and the scatter stay fully
    // transparent, with alpha 0.
    rgba.assign(static_cast<size_t>(kFieldPixelsWide) * kFieldPixelsHigh * 4, 0);
    for (int y = 0; y < kFieldPixelsHigh; ++y)
        for (int x = 0; x < kFieldPixelsWide; ++x) {
            // cx and cy name the cell under the pixel; edge is any cell in the outer row or column
            // of the grid.
            const int cx = x / kCellSize, cy = y / kCellSize;
            const bool edge = cx == 0 || cy == 0 || cx == kGridWidth - 1 || cy == kGridHeight - 1;
            // A fixed pattern rather than random numbers, so the level is the same on every run:
            // cell (2, 4) gives 14 + 52 = 66, a multiple of 11, so it is painted.
            const bool scatter = (cx * 7 + cy * 13) % 11 == 0;
            if (!edge && !scatter) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kFieldPixelsWide + x) * 4];
            // grain runs 0..22, so red spans 120..142, green 90..112 and blue 60..71, while a
            // painted pixel's alpha is always 255.
            const int grain = (x * 31 + y * 17) % 23;
            p[0] = static_cast<uint8_t>(120 + grain);
            p[1] = static_cast<uint8_t>(90 + grain);
            p[2] = static_cast<uint8_t>(60 + grain / 2);
            p[3] = 255;
        }
}

// Layer 3 (light): a soft dark veil whose strength follows the distance from
// two lamps.
void paintLightLayer(std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(kFieldPixelsWide) * kFieldPixelsHigh * 4, 0);
    // Lamp centres in field pixels, x then y.
    const int lamps[2][2] = {{480, 300}, {1440, 800}};
    for (int y = 0; y < kFieldPixelsHigh; ++y)
        for (int x = 0; x < kFieldPixelsWide; ++x) {
            // Starts above any squared distance, so the first lamp always replaces it; nearest
            // ends as the squared distance to the closer lamp.
            int nearest = 1 << 30;
            for (const auto& l : lamps) {
                const int dx = x - l[0], dy = y - l[1];
                nearest = std::min(nearest, dx * dx + dy * dy);
            }
            // Alpha grows with the squared distance and stops at 200: a pixel 100 px from a lamp
            // gets 10000 / 2000 = 5, and the cap is reached near 632 px, where the squared
            // distance is 400000.
            const int a = std::min(200, nearest / 2000);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kFieldPixelsWide + x) * 4];
            p[0] = p[1] = 10;
            p[2] = 30;
            p[3] = static_cast<uint8_t>(a);
        }
}

// Lets a set-up function store its message and report failure in one return statement.
bool fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

}  // namespace

bool readBusyLevelText(std::string& text, std::string& error) {
    // KZ_BENCH_DIR is pasted in as a string literal, so the path and the message are joined at
    // compile time.
    std::ifstream in(KZ_BENCH_DIR "/busy_level.txt", std::ios::binary);
    if (!in) return fail(error, "cannot read " KZ_BENCH_DIR "/busy_level.txt");
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool openProjectAsGame(uint32_t id, std::string& error) {
    // initialiseProject reads the project id from the active project file, so the id has to be
    // written there first.
    if (!writeActiveProjectId(id)) return fail(error, "cannot write the active project file");
    const int init = initialiseProject(g.project);
    // The number in the message is initialiseProject's result code.
    if (init != kInitOk) return fail(error, "project " + std::to_string(id) + " does not open: " + std::to_string(init));
    loadKeyTable();
    loadStatistics(id, g.stats);
    bool keyMatches = false;
    // The project is accepted only when its level records read and were made with this project's
    // key.
    if (!readLevelRecords(id, g.records, g.project.projectKey, keyMatches) || !keyMatches)
        return fail(error, "the level records of project " + std::to_string(id) + " do not read");
    return true;
}

bool createFreshProject(uint32_t id, std::string& error) {
    // A folder left by an earlier run is deleted, so createProject always starts from nothing and
    // the project is fresh.
    if (plat::folderExists(projectFolderPath(id))) plat::deleteTree(projectFolderPath(id));
    CreateRequest request;
    request.id = id;
    request.name = "Benchmark " + std::to_string(id);
    request.description = "Made by kz_bench.";
    const int code = createProject(request);
    if (code != kCreateDone) return fail(error, "creating project " + std::to_string(id) + " failed: " + std::to_string(code));
    return openProjectAsGame(id, error);
}

bool installBusyLevel(std::string& error) {
    std::string text;
    if (!readBusyLevelText(text, error)) return false;
    // installShippedLevel's own message is kept and prefixed; the joined text is built before it
    // is assigned back to error.
    if (!installShippedLevel(kBusyLevel, text, error)) return fail(error, "busy level: " + error);
    std::vector<uint8_t> rgba;
    paintCellLayer(rgba);
    // Set through initialiseProject in openProjectAsGame, so the pictures go into the project just
    // made.
    const uint32_t id = g.project.activeProjectId;
    if (!writePng(layerImagePath(id, kBusyLevel, 2), rgba.data(), kFieldPixelsWide, kFieldPixelsHigh, 4))
        return fail(error, "cannot write layer 2 of the busy level");
    // The same buffer is reused; paintLightLayer's assign resizes and clears it first.
    paintLightLayer(rgba);
    if (!writePng(layerImagePath(id, kBusyLevel, 3), rgba.data(), kFieldPixelsWide, kFieldPixelsHigh, 4))
        return fail(error, "cannot write layer 3 of the busy level");
    return true;
}

bool ensureBusyProject(std::string& error) {
    // Set only after a full creation succeeds: later calls just reopen the project, and a failed
    // attempt is tried again from scratch on the next call.
    static bool made = false;
    if (made) return openProjectAsGame(kBusyProject, error);
    if (!createFreshProject(kBusyProject, error) || !installBusyLevel(error)) return false;
    made = true;
    return true;
}

bool openVideoForPlay(bool real, std::string& error) {
    plat::messagesToStandardError(true);
    plat::DesktopInfo desktop;
    // real chooses the Real backend; otherwise the Null backend runs the frame without drawing.
    if (!plat::openVideo(real ? plat::VideoBackend::Real : plat::VideoBackend::Null, kGameName, desktop))
        return fail(error, "cannot open the video backend");
    if (!plat::createBackBuffer(kDesignWidth, kDesignHeight)) {
        plat::closeVideo();
        return fail(error, "cannot create the 1920 x 1080 back buffer");
    }
    // The back buffer always has the design size, so the mapping is asked for that same size and
    // designScale and verticalOffset follow from it.
    const CanvasMapping m = canvasMapping(kDesignWidth, kDesignHeight);
    g.gfx.designScale = m.designScale;
    g.gfx.verticalOffset = m.verticalOffset;
    g.gfx.backBufferWidth = kDesignWidth;
    g.gfx.backBufferHeight = kDesignHeight;
    setSpriteTransform();
    // These flags put the shell into the state the frame loop expects of an open, active window
    // that steps without waiting.
    g.shell.videoOpen = 1;
    g.gfx.deviceReady = 1;
    g.shell.appActive = 1;
    g.shell.stepWithoutWaiting = 1;
    g.settings.loadedLevel = kNoLevelLoaded;
    // Start-up textures and fonts are loaded only for the real backend; the Null backend runs
    // without them.
    if (real) {
        if (!loadStartupTextures(nullptr)) {
            // Goes through closeVideoForPlay rather than plain closeVideo, so its release steps
            // run as well.
            closeVideoForPlay();
            return fail(error, "the start-up textures do not load");
        }
        createFonts();
    }
    return true;
}

void closeVideoForPlay() {
    // Level pictures, textures and fonts are released before the backend closes, and the flags are
    // cleared last so a later openVideoForPlay starts from a closed state.
    releaseLevelPictures();
    releaseTextures();
    releaseFonts();
    plat::closeVideo();
    g.shell.videoOpen = 0;
    g.gfx.deviceReady = 0;
}

bool startBusyLevel() {
    // The request is handled by the frame that follows; success means the screen stayed on play,
    // the request went back to 0 and a valid character is current.
    g.play.currentLevel = kBusyLevel;
    g.play.testPlay = 0;
    g.play.noWrites = 1;
    g.play.startLevelRequest = 1;
    switchScreen(kScreenPlay);
    runFrame();
    return g.shell.screenState == kScreenPlay && g.play.startLevelRequest == 0 &&
           g.play.currentCharacter < kCharacterCount;
}

void runFrame() {
    plat::Event e;
    // Every pending event is taken and dropped, so the queue never grows and input plays no part
    // in the frames.
    while (plat::pollEvent(e)) {
    }
    frameFunction();
}

namespace {
// One copy of the whole global state, taken by keepPlaySnapshot.
State snapshot;
}

// restorePlaySnapshot assigns the kept copy back to g, so a benchmark can repeat from the same
// moment of play.
void keepPlaySnapshot() { snapshot = g; }
void restorePlaySnapshot() { g = snapshot; }

bool openWarmBusyPlay(benchmark::State& state, bool real) {
    std::string error;
    const char* display = std::getenv("DISPLAY");
    // The real renderer needs an X display; bench.sh provides one through Xvfb.
    if (real && (!display || !*display)) {
        state.SkipWithError("no DISPLAY: run ./bench.sh, which starts Xvfb");
        return false;
    }
    if (!ensureBusyProject(error) || !openVideoForPlay(real, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (!startBusyLevel()) {
        closeVideoForPlay();
        state.SkipWithError("the busy level does not start");
        return false;
    }
    // After the level starts, kWarmUpFrames frames run, so measuring begins from play already
    // under way.
    for (int f = 0; f < kWarmUpFrames; ++f) runFrame();
    return true;
}

// step fills error when it fails and that message becomes the benchmark's skip reason; callers
// return at once on false.
bool setUp(benchmark::State& state, bool (*step)(std::string& error)) {
    std::string error;
    if (step(error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

std::string hostPathOf(const char* installationPath) { return plat::hostPath(installationPath); }

}  // namespace bench
