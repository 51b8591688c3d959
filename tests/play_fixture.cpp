/*
 * Sets up the play-screen tests by resetting the global state `g`, building a project on disk,
 * loading its keys, statistics and records, and opening the Null video backend with a 1920x1080
 * back buffer. The destructor undoes this and resets `g`. It also provides level texts, per-level
 * file writers and two frame drivers. Both drivers empty the platform event queue before each
 * `frameFunction` call.
 */
#include "tests/play_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "common/paths.h"
#include "common/project.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_text.h"
#include "game/loop/loop.h"
#include "game/play/input_script.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/play/slots.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/system.h"
#include "platform/video.h"
#include "tests/project_fixture.h"

std::string playLevelText(const std::string& extra) {
    std::string t = "kz-level 1\ngrid\n";
    // Writes 36 rows of 64 cells where only row 35 is wall, so character 1 at row 33 has a floor
    // below it.
    for (int row = 0; row < 36; ++row) t += std::string(64, row == 35 ? '#' : '.') + "\n";
    t += "character 1 cell=3,33\n";
    return t + extra;
}

std::string shippedLevelText(const char* name) {
    std::ifstream in(std::string(KZ_LEVELS_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeOwnLevelFiles(int level, uint32_t lockCount) {
    for (int layer = 1; layer <= 3; ++layer) {
        const std::string picture = "picture " + std::to_string(level) + "/" + std::to_string(layer);
        writeFileBytes(layerImagePath(kPlayProject, level, layer), std::vector<uint8_t>(picture.begin(), picture.end()));
    }
    // Makes each value unique per level and field: level 2 gets 2001, 2002 and so on.
    for (int i = 0; i < kRecordMark; ++i) g.stats.field[i][level] = 1000u * level + i + 1;
    saveLevelRecord(kPlayProject, g.stats, level, true, true);
    // The project check compares the key and lock words of every record.
    constexpr size_t kKeyAt = 4 + 12048 + 25328 - 8;
    auto put = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, sizeof v); };
    for (bool testPlay : {false, true}) {
        std::vector<uint8_t> b(2 * static_cast<size_t>(kSlotRecordSize));
        // The fill depends on the level and adds 3 for the test-play file, so no two written slot
        // files are identical.
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + level + (testPlay ? 3 : 0));
        // Stamps both records in the file, at offsets 0 and `kSlotRecordSize`.
        for (size_t off = 0; off < b.size(); off += kSlotRecordSize) {
            put(b, off + kSlotLevelAt, static_cast<uint32_t>(level));
            put(b, off + kSlotEpisodeAt, static_cast<uint32_t>(episodeOfLevel(level)));
            put(b, off + kKeyAt, kPlayKey);
            put(b, off + kKeyAt + 4, lockCount);
        }
        writeFileBytes(saveFilePath(kPlayProject, level, testPlay), b);
    }
}

PlayTest::PlayTest() {
    g = State{};
    buildValidProject(kPlayProject, kPlayKey);
    EXPECT_EQ(initialiseProject(g.project), 0);
    loadKeyTable();
    loadStatistics(kPlayProject, g.stats);
    bool keyMatches = false;
    readLevelRecords(kPlayProject, g.records, kPlayKey, keyMatches);
    plat::messagesToStandardError(true);
    plat::DesktopInfo desktop;
    EXPECT_TRUE(plat::openVideo(plat::VideoBackend::Null, "play test", desktop));
    EXPECT_TRUE(plat::createBackBuffer(1920, 1080));
    g.shell.videoOpen = 1;
    g.gfx.deviceReady = 1;
    g.shell.appActive = 1;
    g.shell.stepWithoutWaiting = 1;
    g.settings.loadedLevel = kNoLevelLoaded;
}

PlayTest::~PlayTest() {
    // Releases all 256 key codes so that a key still held when a test ends does not carry into the
    // next test.
    for (int k = 0; k < 256; ++k) plat::injectKey(k, false);
    releaseLevelPictures();
    plat::closeVideo();
    g = State{};
}

void PlayTest::importLevel(int level, const std::string& text) {
    std::string error;
    ASSERT_TRUE(importLevelIntoProject(level, text, error)) << error;
}

void PlayTest::requestLevel(int level, bool testPlay) {
    g.play.currentLevel = static_cast<uint32_t>(level);
    g.play.testPlay = testPlay ? 1 : 0;
    g.play.startLevelRequest = 1;
    switchScreen(kScreenPlay);
}

void PlayTest::frames(int n, const std::vector<int>& keys) {
    for (int k : keys) plat::injectKey(k, true);
    for (int i = 0; i < n; ++i) {
        plat::Event e;
        // Empties the event queue so the key state injected above is seen by this frame.
        while (plat::pollEvent(e)) {
        }
        frameFunction();
    }
    for (int k : keys) plat::injectKey(k, false);
}

void playInputScript(const InputScript& script, uint32_t frames) {
    ScriptPlayer player;
    player.script = &script;
    // Stops early once the screen leaves play, so no frames run on the next screen.
    for (uint32_t i = 0; i < frames && g.shell.screenState == kScreenPlay; ++i) {
        player.nextFrame();
        plat::Event e;
        while (plat::pollEvent(e)) {
        }
        frameFunction();
    }
    // Releases the script's keys so they stay up for later frames or tests.
    player.releaseAll();
}
