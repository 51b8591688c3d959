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
#include "game/level/level_lock.h"
#include "common/paths.h"
#include "game/play/play.h"
#include "game/screens/screens.h"
#include "game/services/availability.h"
#include "game/state/shell_state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "game/services/atlas.h"
#include "game/state/state.h"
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

// Writes a stand-in stone sheet (one colour per row of the 30-pixel block
// strip), installs the level text as level 1 and reads its layer 1 back.
void installWithStandInSheet(const std::string& text, std::vector<uint8_t>& layer) {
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
    ASSERT_TRUE(installShippedLevel(0, text, error)) << error;
    std::vector<uint8_t> bytes;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(plat::readWholeFile(layerImagePath(kPlayProject, 0, 1), bytes));
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), layer, w, h, channels));
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    ASSERT_EQ(channels, 4);
}

// Walls are not drawn from the cells in play, so the installer paints them
// into layer 1 from the stone sheet: opaque stone on wall cells, transparent
// elsewhere.
TEST(LevelsTest, InstallingPaintsTheWallsIntoLayerOne) {
    PlayTest t;
    std::vector<uint8_t> layer;
    installWithStandInSheet(sourceText("01.txt"), layer);
    if (HasFatalFailure()) return;
    const int w = 1920;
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

// Ropes and ladders are not drawn from the cells in play, so the installer
// lays their tiles from the tile sheet over layer 1, with the tile's alpha.
TEST(LevelsTest, InstallingPaintsRopesAndLaddersFromTheTileSheet) {
    PlayTest t;
    // A stand-in tile sheet: the rope tile opaque red, the ladder tile green
    // on its left half and fully transparent on its right half.
    const int size = atlas::kAtlasSize;
    std::vector<uint8_t> tiles(static_cast<size_t>(size) * size * 4, 0);
    auto fillTile = [&](const atlas::Rect& r, int half, uint8_t red, uint8_t green, uint8_t alpha) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x + half; x < r.x + half + r.w / 2; ++x) {
                uint8_t* p = &tiles[(static_cast<size_t>(y) * size + x) * 4];
                p[0] = red;
                p[1] = green;
                p[3] = alpha;
            }
    };
    const atlas::Rect rope = atlas::kAnimCellTiles[4], ladder = atlas::kAnimCellTiles[6];
    fillTile(rope, 0, 255, 0, 255);
    fillTile(rope, 15, 255, 0, 255);
    fillTile(ladder, 0, 0, 255, 255);
    ASSERT_TRUE(writePng("data\\graphic\\anim.kzg", tiles.data(), size, size, 4));
    std::vector<uint8_t> layer;
    installWithStandInSheet(sourceText("03.txt"), layer);
    if (HasFatalFailure()) return;
    auto pixel = [&](int x, int y) { return &layer[(static_cast<size_t>(y) * 1920 + x) * 4]; };
    // Level 3: a ladder in column 20 (rows 25-34), a rope along row 27 from column 25.
    const uint8_t* r = pixel(26 * 30 + 20, 27 * 30 + 10);
    EXPECT_EQ(r[0], 255);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[3], 255);
    const uint8_t* l = pixel(20 * 30 + 5, 30 * 30 + 10);
    EXPECT_EQ(l[1], 255);
    EXPECT_EQ(l[3], 255);
    EXPECT_EQ(pixel(20 * 30 + 25, 30 * 30 + 10)[3], 0) << "the transparent half of the ladder tile";
    EXPECT_EQ(pixel(22 * 30 + 5, 30 * 30 + 10)[3], 0) << "an empty cell stays transparent";
}

// A solid sliding platform cuts its picture out of the layer at level start,
// so the installer paints its body too: a darker, bluish slab of the stone
// strip inside a dark rim. A background platform is not painted.
TEST(LevelsTest, InstallingPaintsSolidPlatformsAsSlabs) {
    PlayTest t;
    std::string text = sourceText("01.txt");
    text += "object 200 kind=26 variant=2 cell=20,10 size=120x30\n"
            "object 201 kind=26 variant=2 cell=20,14 size=120x30 p64=1\n";
    std::vector<uint8_t> layer;
    installWithStandInSheet(text, layer);
    if (HasFatalFailure()) return;
    auto pixel = [&](int x, int y) { return &layer[(static_cast<size_t>(y) * 1920 + x) * 4]; };
    // Inside: (y, 200, x % 256) of the strip, three quarters, blue raised by 40.
    const int x = 21 * 30 + 11, y = 10 * 30 + 7;
    EXPECT_EQ(pixel(x, y)[0], 67 * 3 / 4);
    EXPECT_EQ(pixel(x, y)[1], 150);
    EXPECT_EQ(pixel(x, y)[2], (x % 256) * 3 / 4 + 40);
    EXPECT_EQ(pixel(x, y)[3], 255);
    for (const auto& rim : {std::pair<int, int>{600, 305}, {719, 305}, {650, 300}, {650, 329}}) {
        const uint8_t* p = pixel(rim.first, rim.second);
        EXPECT_EQ(p[0], 40) << rim.first << "," << rim.second;
        EXPECT_EQ(p[2], 48) << rim.first << "," << rim.second;
        EXPECT_EQ(p[3], 255) << rim.first << "," << rim.second;
    }
    EXPECT_EQ(pixel(720, 305)[3], 0) << "right of the platform";
    EXPECT_EQ(pixel(650, 14 * 30 + 10)[3], 0) << "a background platform is not painted";
}

// A belt's picture does not reach along a long belt, so the installer paints
// a bed under its whole width: a light top edge, a dark band, an axle mark
// in the middle of each cell.
TEST(LevelsTest, InstallingPaintsABedUnderEachBelt) {
    PlayTest t;
    std::string text = sourceText("01.txt");
    text += "object 200 kind=46 variant=1 cell=20,10 size=300x30\n";
    std::vector<uint8_t> layer;
    installWithStandInSheet(text, layer);
    if (HasFatalFailure()) return;
    auto pixel = [&](int x, int y) { return &layer[(static_cast<size_t>(y) * 1920 + x) * 4]; };
    struct Probe {
        int x, y, grey;
    };
    const Probe probes[] = {{600, 301, 120}, {899, 300, 120}, {605, 310, 52}, {29 * 30 + 15, 315, 150}, {29 * 30 + 25, 320, 52}};
    for (const Probe& p : probes) {
        const uint8_t* q = pixel(p.x, p.y);
        EXPECT_EQ(q[0], p.grey) << p.x << "," << p.y;
        EXPECT_EQ(q[3], 255) << p.x << "," << p.y;
    }
    EXPECT_EQ(pixel(900, 305)[3], 0) << "right of the belt";
    EXPECT_EQ(pixel(650, 299)[3], 0) << "above the belt";
}

}  // namespace
