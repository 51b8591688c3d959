#include "tests/play_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/project.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_text.h"
#include "game/play/input_script.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/shell/settings.h"
#include "game/shell/shell.h"
#include "game/shell/state.h"
#include "platform/system.h"
#include "platform/video.h"

std::string playLevelText(const std::string& extra) {
    std::string t = "kz-level 1\ngrid\n";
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
        while (plat::pollEvent(e)) {
        }
        frameFunction();
    }
    for (int k : keys) plat::injectKey(k, false);
}

void playInputScript(const InputScript& script, uint32_t frames) {
    ScriptPlayer player;
    player.script = &script;
    for (uint32_t i = 0; i < frames && g.shell.screenState == kScreenPlay; ++i) {
        player.nextFrame();
        plat::Event e;
        while (plat::pollEvent(e)) {
        }
        frameFunction();
    }
    player.releaseAll();
}
