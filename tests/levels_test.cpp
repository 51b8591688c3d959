// The shipped levels of project 0000: every level in levels/steps.txt is
// installed the way the installer does it (import, wall layer, lock) and its
// recorded solution is replayed headless. It must solve the level with the
// recorded number of steps, and the same script without its last 30 frames
// must not.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/play/input_script.h"
#include "game/play/level_lock.h"
#include "common/paths.h"
#include "game/play/play.h"
#include "game/screens/screens.h"
#include "game/shell/shell.h"
#include "platform/files.h"
#include "platform/png.h"
#include "game/shell/state.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

struct ShippedLevel {
    int number = 0;   // 1-based
    uint32_t steps = 0;
};

std::string sourceText(const std::string& name) {
    std::ifstream in(std::string(KZ_LEVELS_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<ShippedLevel> shippedLevels() {
    std::vector<ShippedLevel> out;
    std::istringstream in(sourceText("steps.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ShippedLevel l;
        std::istringstream words(line);
        if (words >> l.number >> l.steps) out.push_back(l);
    }
    return out;
}

std::string fileName(int number, const char* ext) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2d.%s", number, ext);
    return buf;
}

TEST(LevelsTest, StepsTableListsTheLevelsInOrder) {
    std::vector<ShippedLevel> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].number, static_cast<int>(i) + 1);
        EXPECT_GT(levels[i].steps, 0u);
    }
}

TEST(LevelsTest, EveryRecordedSolutionSolvesItsLevelAndNeedsItsEnd) {
    for (const ShippedLevel& l : shippedLevels()) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        InputScript script;
        std::string error;
        ASSERT_TRUE(parseInputScript(sourceText(fileName(l.number, "solution")), script, error)) << error;
        ASSERT_GT(script.totalFrames(), 30u);
        const std::string text = sourceText(fileName(l.number, "txt"));
        for (bool whole : {true, false}) {
            PlayTest t;
            const int level = l.number - 1;
            ASSERT_TRUE(installShippedLevel(level, text, error)) << error;
            EXPECT_EQ(g.records.levelPlayable[level], 1);
            EXPECT_EQ(g.records.levelLockCount[level], 1u);
            t.requestLevel(level);
            playInputScript(script, whole ? script.totalFrames() : script.totalFrames() - 30);
            if (whole) {
                EXPECT_EQ(g.play.playPhase, kPhaseSolved);
                EXPECT_EQ(g.play.steps, l.steps);
            } else {
                EXPECT_NE(g.play.playPhase, kPhaseSolved);
            }
            EXPECT_FALSE(g.play.levelFailed);
        }
    }
}

// Walls are not drawn from the cells in play, so the installer paints them
// into layer 1 from the stone sheet: opaque stone on wall cells, transparent
// elsewhere.
TEST(LevelsTest, InstallingPaintsTheWallsIntoLayerOne) {
    PlayTest t;
    // A stand-in stone sheet: one colour per row of the 30-pixel block strip.
    std::vector<uint8_t> sheet(1920 * 120 * 4, 0);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 1920; ++x) {
            uint8_t* p = &sheet[(static_cast<size_t>(y) * 1920 + x) * 4];
            p[0] = static_cast<uint8_t>(y);
            p[1] = 200;
            p[2] = static_cast<uint8_t>(x % 256);
            p[3] = 255;
        }
    ASSERT_TRUE(writePng("data\\graphic\\stones_00.kzg", sheet.data(), 1920, 120, 4));
    std::string error;
    ASSERT_TRUE(installShippedLevel(0, sourceText("01.txt"), error)) << error;
    std::vector<uint8_t> bytes, layer;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(plat::readWholeFile(layerImagePath(kPlayProject, 0, 1), bytes));
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), layer, w, h, channels));
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    ASSERT_EQ(channels, 4);
    auto pixel = [&](int x, int y) { return &layer[(static_cast<size_t>(y) * w + x) * 4]; };
    for (int x = 0; x < 64; ++x) {
        // Row 35 is wall all along; pixel (px, 35 * 30 + 7) comes from sheet row 67.
        const int px = x * 30 + 11;
        const uint8_t* p = pixel(px, 35 * 30 + 7);
        EXPECT_EQ(p[0], 67) << x;
        EXPECT_EQ(p[1], 200) << x;
        EXPECT_EQ(p[2], px % 256) << x;
        EXPECT_EQ(p[3], 255) << x;
    }
    EXPECT_EQ(pixel(20 * 30 + 5, 25 * 30 + 5)[3], 0) << "an empty cell stays transparent";
    EXPECT_EQ(pixel(5 * 30, 5 * 30)[3], 0) << "outside the room";
}

// With every shipped level installed and locked, the game offers exactly
// them: the selector stops at the last, and solving the last finishes the
// project (the last level solved flag) and leads into the story's ending.
TEST(LevelsTest, TheShippedLevelsAreTheOfferedOnesAndTheLastOpensTheEnding) {
    const std::vector<ShippedLevel> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    PlayTest t;
    std::string error;
    for (const ShippedLevel& l : levels)
        ASSERT_TRUE(installShippedLevel(l.number - 1, sourceText(fileName(l.number, "txt")), error)) << error;
    buildLevelAvailability();
    const int last = levels.back().number;
    ASSERT_EQ(g.shell.availability.count, static_cast<int>(levels.size()));
    EXPECT_EQ(firstAvailableLevel(), 0);
    EXPECT_EQ(lastAvailableLevel(), last - 1);
    int32_t selected = last - 1;
    EXPECT_TRUE(changeSelectedLevel(selected, 10));
    EXPECT_EQ(selected, last) << "+10 stops at the last shipped level";
    EXPECT_FALSE(changeSelectedLevel(selected, 1));
    EXPECT_EQ(selected, last);

    InputScript script;
    ASSERT_TRUE(parseInputScript(sourceText(fileName(last, "solution")), script, error)) << error;
    g.stats.selectedLevel = static_cast<uint32_t>(last);
    g.stats.highestLevelReached = static_cast<uint32_t>(last);
    t.requestLevel(last - 1);
    playInputScript(script, script.totalFrames());
    ASSERT_EQ(g.play.playPhase, kPhaseSolved);
    EXPECT_EQ(g.play.lastLevelSolved, 1);
    for (int i = 0; i < 600 && g.shell.screenState == kScreenPlay; ++i) t.frames(1);
    EXPECT_EQ(g.shell.screenState, kScreenStoryBook) << "the ending follows the last level";
}

}  // namespace
