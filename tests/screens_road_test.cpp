// The whole road of the game, headless on the real main loop: start-up, the
// intro state, the main menu, the story book of episode 1, level 1 solved by
// an input script, the results, level 2, back to the main menu, quit; and
// the statistics that the road wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/stats.h"
#include "game/level/level_text.h"
#include "game/loop/loop.h"
#include "game/play/input_script.h"
#include "game/screens/screens.h"
#include "game/services/availability.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/project_fixture.h"
#include "tests/screens_fixture.h"

namespace {

constexpr uint32_t kProject = 9;
constexpr uint32_t kKey = 0x5A5A17;
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kBackspace = 0x08;

void writeGamePictures() {
    for (const char* f : {"data", "data\\graphic", "data\\graphic\\book"}) plat::makeFolder(f);
    screensPicture("data\\graphic\\loading.kzg", 16, 9);
    screensPicture("data\\graphic\\loadingp.kzg", 1200, 200);
    screensPicture("data\\graphic\\black.kzg", 2, 2);
    screensPicture("data\\graphic\\mainscr.kzg", 4, 4);
    screensPicture("data\\graphic\\level_counter.kzg", 4, 5);
    screensPicture("data\\graphic\\help.kzg", 4, 6);
    screensPicture("data\\graphic\\anim.kzg", 5, 5);
    for (const char* name : {"animp_r", "animp_b", "animp_g", "anim_s", "anim_s2", "anim_s3", "anim_s4", "anim_s5",
                             "vlcn", "blank", "rastr", "gmenu_en", "gmenu_cz", "ginfo_en", "ginfo_cz"}) {
        const std::string path = std::string("data\\graphic\\") + name + ".kzg";
        screensPicture(path.c_str(), 4, 4);
    }
    screensPicture("data\\graphic\\menue_en.kzg", 8, 2);
    screensPicture("data\\graphic\\menup_en.kzg", 10, 2);
    screensPicture("data\\graphic\\book.kzg", 12, 2);
    screensPicture("data\\graphic\\bks_0.kzg", 15, 2);
}

// A level of a floor, character 1 at cell (x, 33) and the exit over cell 6.
std::string roadLevel(int characterX) {
    std::string t = "kz-level 1\ngrid\n";
    for (int row = 0; row < 36; ++row) t += std::string(64, row == 35 ? '#' : '.') + "\n";
    t += "character 1 cell=" + std::to_string(characterX) + ",33\n";
    t += "object 1 kind=10000 cell=6,32\n";
    return t;
}

struct ScreensRoad : ::testing::Test {
    TempInstall install;
    void SetUp() override {
        g = State{};
        const std::string tag = "kzscreensroad-" + std::to_string(getpid());
        setenv("KZ_INSTANCE_TAG", tag.c_str(), 1);
        unsetenv("KZ_DESKTOP");
        buildValidProject(kProject, kKey);
        writeGamePictures();
        Settings s;
        s.language = 0;
        s.skipIntro = 0;
        ASSERT_TRUE(writeSettings(s));
    }
    void TearDown() override {
        for (int k = 0; k < 256; ++k) plat::injectKey(k, false);
        if (g.shell.videoOpen) shutDown();
        plat::releaseInstance(g.shell.gameLock);
        g = State{};
    }
    bool loopEnded = false;
    void step(int n) {
        const uint32_t target = g.shell.frameCount + static_cast<uint32_t>(n);
        for (int pass = 0; pass < 100000 && g.shell.frameCount < target; ++pass)
            if (!runOneLoopPass()) {
                loopEnded = true;
                return;
            }
    }
    // Frames until the screen state leaves s; -1 when it did not within limit.
    int until(uint8_t s, int limit) {
        for (int n = 0; n < limit; ++n) {
            if (g.shell.screenState != s || loopEnded) return n;
            step(1);
        }
        return -1;
    }
    // Moves the pointer to (x, y), then presses and releases the left button
    // a frame apart.
    void clickAt(int x, int y) {
        plat::injectMouseMove(x, y);
        step(1);
        plat::injectMouseButton(1, true);
        step(1);
        plat::injectMouseButton(1, false);
    }
    void press(int key) {
        plat::injectKey(key, true);
        step(1);
        plat::injectKey(key, false);
        step(1);
    }
};

TEST_F(ScreensRoad, FromStartUpThroughTwoLevelsBackToTheMenuAndOut) {
    int code = -1;
    ASSERT_TRUE(startUp(plat::VideoBackend::Null, code));
    g.shell.stepWithoutWaiting = 1;
    std::string error;
    ASSERT_TRUE(importLevelIntoProject(0, roadLevel(2), error)) << error;
    ASSERT_TRUE(importLevelIntoProject(1, roadLevel(2), error)) << error;
    const std::string story = "# Episode one\r\nOnce upon a time\r\n# Episode two\r\nLater\r\n##\r\n";
    writeFileBytes(projectFilePath(kProject, "texts\\story_en.txt"), std::vector<uint8_t>(story.begin(), story.end()));
    // Loading screen, start-up fade, the intro state, the menu.
    ASSERT_GT(until(kScreenLoading, 5), 0);
    ASSERT_GT(until(kScreenStartupFade, 100), 0);
    EXPECT_EQ(g.shell.screenState, kScreenIntroStart);
    step(1);
    ASSERT_EQ(g.shell.screenState, kScreenMainMenu);
    ASSERT_EQ(g.stats.statisticsLoaded, 1);
    EXPECT_EQ(g.stats.selectedLevel, 1u);
    // Levels 1-3 locked as playable, so that solutions count as records;
    // a fresh player who has reached level 1 only.
    for (int l = 0; l < 3; ++l) g.records.levelPlayable[l] = 1;
    buildLevelAvailability();
    g.stats.highestLevelReached = 1;

    // Play item: the fade-out, then the story book of episode 1.
    clickAt(960, 328);
    ASSERT_EQ(until(kScreenMainMenu, 100), 71);
    ASSERT_EQ(g.shell.screenState, kScreenStoryBook);
    EXPECT_EQ(g.book.bookMode, kBookBeforePlay);
    step(60);
    EXPECT_EQ(g.book.bookAlpha, 255);
    EXPECT_EQ(g.book.sectionCount, 2u);
    EXPECT_EQ(g.book.currentSpread, 0u);
    press(kEnter);
    ASSERT_GT(until(kScreenStoryBook, 100), 0);
    ASSERT_EQ(g.shell.screenState, kScreenPlay);
    EXPECT_EQ(g.play.currentLevel, 0u);

    // Level 1 by its script: walk right into the exit.
    InputScript script;
    ASSERT_TRUE(parseInputScript("5 -\n150 Right\n", script, error)) << error;
    ScriptPlayer player;
    player.script = &script;
    while (player.nextFrame()) step(1);
    player.releaseAll();
    EXPECT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhaseSolved));
    ASSERT_GT(until(kScreenPlay, 1000), 0);
    ASSERT_EQ(g.shell.screenState, kScreenLevelResults);
    const uint32_t steps = g.play.steps, time = g.play.playTime;
    EXPECT_GT(steps, 0u);
    EXPECT_EQ(g.results.lastLevel, 0);
    EXPECT_EQ(compareResult(currentResults()), Comparison::FirstCompletion);
    EXPECT_EQ(currentResults().runSteps, steps);

    // Results: ENTER goes on to level 2 after the fade.
    step(20);
    press(kEnter);
    ASSERT_GT(until(kScreenLevelResults, 100), 0);
    ASSERT_EQ(g.shell.screenState, kScreenPlay);
    EXPECT_EQ(g.play.currentLevel, 1u);
    step(10);
    EXPECT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhasePlaying));
    EXPECT_EQ(g.stats.selectedLevel, 2u);

    // Back to the menu through the play menu once the level has faded in,
    // then quit.
    step(120);
    ASSERT_EQ(g.play.fadeAlpha, 255u);
    press(kEscape);
    step(10);
    press(kBackspace);
    ASSERT_GT(until(kScreenPlay, 1000), 0);
    ASSERT_EQ(g.shell.screenState, kScreenMainMenu);
    step(60);
    clickAt(960, 328 + 75 * 9);
    step(100);
    EXPECT_TRUE(loopEnded);
    EXPECT_EQ(shutDown(), 0);

    // What the road wrote: level 1 solved once, level 2 launched once.
    Statistics written;
    loadStatistics(kProject, written);
    ASSERT_EQ(written.statisticsLoaded, 1);
    EXPECT_EQ(written.field[kBestSteps][0], steps);
    EXPECT_EQ(written.field[kBestTime][0], time);
    EXPECT_EQ(written.field[kFirstSteps][0], steps);
    EXPECT_EQ(written.field[kLaunches][0], 1u);
    EXPECT_EQ(written.field[kLaunches][1], 1u);
    EXPECT_EQ(written.field[kBestSteps][1], 0u);
    EXPECT_EQ(written.highestLevelReached, 2u);
    EXPECT_EQ(written.selectedLevel, 2u);
}

// The levels a project offers bound the selector from the menu on, and
// solving the last of them opens the ending: a project with no locked level
// offers all 100, one whose only locked level is 57 offers that level alone.
TEST_F(ScreensRoad, TheOfferedLevelsBoundTheSelectorAndTheLastOneLeadsToTheEnding) {
    struct Case {
        const char* name;
        int locked;                 // level index locked as playable, -1: none
        uint32_t menuLevel;         // selected level shown on entering the menu
        uint32_t lowest, highest;   // selector limits
        int solve;                  // level index solved by the script
        bool ending;                // solving it opens the ending
    };
    const Case cases[] = {
        {"no locked level", -1, 1, 1, 100, 0, false},
        {"only level 57 locked", 56, 57, 57, 57, 56, true},
    };
    // Ten episodes and the ending; the ending of a project whose last level
    // is 57 is the section after episode 6.
    std::string story;
    for (int e = 1; e <= 10; ++e) story += "# Episode " + std::to_string(e) + "\r\nText\r\n";
    story += "# The end\r\nFin\r\n##\r\n";
    const int zoneMinus1 = 1130, zonePlus1 = 1180, zonePlus10 = 1230, selectorY = 328 + 75;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        LevelRecords records;
        if (c.locked >= 0) records.levelPlayable[c.locked] = 1;
        ASSERT_TRUE(writeLevelRecords(kProject, records, kKey));
        writeFileBytes(projectFilePath(kProject, "texts\\story_en.txt"),
                       std::vector<uint8_t>(story.begin(), story.end()));
        int code = -1;
        ASSERT_TRUE(startUp(plat::VideoBackend::Null, code));
        g.shell.stepWithoutWaiting = 1;
        std::string error;
        ASSERT_TRUE(importLevelIntoProject(c.solve, roadLevel(2), error)) << error;
        ASSERT_GT(until(kScreenLoading, 5), 0);
        ASSERT_GT(until(kScreenStartupFade, 100), 0);
        step(1);
        ASSERT_EQ(g.shell.screenState, kScreenMainMenu);
        step(1);
        EXPECT_EQ(g.stats.selectedLevel, c.menuLevel);

        // The selector: down from the lowest and up from the highest stay.
        auto click = [&](int x) {
            clickAt(x, selectorY);
            step(1);
        };
        g.stats.selectedLevel = c.lowest;
        click(zoneMinus1);
        EXPECT_EQ(g.stats.selectedLevel, c.lowest);
        EXPECT_EQ(g.menu.lastSound, 35);
        g.stats.selectedLevel = c.highest;
        click(zonePlus10);
        EXPECT_EQ(g.stats.selectedLevel, c.highest);
        EXPECT_EQ(g.menu.lastSound, 35);
        click(zonePlus1);
        EXPECT_EQ(g.stats.selectedLevel, c.highest);

        // Play the level to solve; the story file has no section to show
        // before it unless it starts an episode, so skip the book by
        // reading it at once.
        g.stats.selectedLevel = static_cast<uint32_t>(c.solve + 1);
        g.stats.highestLevelReached = static_cast<uint32_t>(c.solve + 1);
        clickAt(960, 328);
        ASSERT_GT(until(kScreenMainMenu, 100), 0);
        if (g.shell.screenState == kScreenStoryBook) {
            step(60);
            press(kEnter);
            ASSERT_GT(until(kScreenStoryBook, 100), 0);
        }
        ASSERT_EQ(g.shell.screenState, kScreenPlay);
        ASSERT_EQ(g.play.currentLevel, static_cast<uint32_t>(c.solve));
        InputScript script;
        ASSERT_TRUE(parseInputScript("5 -\n150 Right\n", script, error)) << error;
        ScriptPlayer player;
        player.script = &script;
        while (player.nextFrame()) step(1);
        player.releaseAll();
        ASSERT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhaseSolved));
        EXPECT_EQ(g.play.lastLevelSolved, c.ending ? 1 : 0);
        ASSERT_GT(until(kScreenPlay, 1000), 0);
        if (c.ending) {
            // The ending: the book opens on the section after episode 6,
            // then the results follow.
            ASSERT_EQ(g.shell.screenState, kScreenStoryBook);
            step(60);
            EXPECT_EQ(g.book.lastReadableSection, 6u);
            EXPECT_EQ(g.book.currentSpread, g.book.sections[6].firstSpread);
            press(kEnter);
            ASSERT_GT(until(kScreenStoryBook, 200), 0);
            ASSERT_EQ(g.shell.screenState, kScreenLevelResults);
            step(2);
            EXPECT_EQ(g.results.lastLevel, 1);
        } else {
            ASSERT_EQ(g.shell.screenState, kScreenLevelResults);
            step(2);
            EXPECT_EQ(g.results.lastLevel, 0);
        }
        EXPECT_EQ(shutDown(), 0);
    }
}

}  // namespace
