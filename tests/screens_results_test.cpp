// The level results screen: the comparison decision, the time forms with
// hours, the Czech plural forms, the fade and the ways on (next level, the
// story book at an episode start, the main menu, the last level).
#include <gtest/gtest.h>

#include <string>

#include "common/paths.h"
#include "common/stats.h"
#include "game/screens/screens.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "tests/screens_fixture.h"

namespace {

// This is a virtual key code passed to key().
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;

// This builds level index 4, shown as level 5, with a run that equals the new best. A previous
// best of 0 steps counts as no earlier completion, as the table's first case shows.
ResultsInput solvedBefore(uint32_t prevSteps, uint32_t prevTime, uint32_t bestSteps, uint32_t bestTime) {
    ResultsInput in;
    in.level = 4;
    in.runSteps = bestSteps;
    in.runTime = bestTime;
    in.previousBestSteps = prevSteps;
    in.previousBestTime = prevTime;
    in.bestSteps = bestSteps;
    in.bestTime = bestTime;
    in.attempts = 1;
    in.launches = 1;
    return in;
}

// The line drawn at y, or nullptr.
const ResultsLine* lineAt(const ResultsLine* lines, int n, int y) {
    for (int i = 0; i < n; ++i)
        if (lines[i].y == y) return &lines[i];
    return nullptr;
}

// Fewer steps make a new best even when slower. Equal steps need a shorter time, and anything else
// is not improved. The red result line sits at y 460 and is 70 high, or at 470 and 50 high when
// not improved. A second line at y 570 gives the previous or current best, with 10000 ms shown as
// 00:10.000.
TEST(Results, ComparisonDecisionTable) {
    struct Case {
        const char* name;
        ResultsInput in;
        Comparison expected;
        const char* line;
        int lineY, lineHeight;
        const char* second;   // nullptr: no second line
    };
    const Case cases[] = {
        {"first completion", solvedBefore(0, 0, 40, 20000), Comparison::FirstCompletion,
         "First completion of this level!", 460, 70, nullptr},
        {"fewer steps, slower", solvedBefore(50, 10000, 40, 20000), Comparison::NewBestSteps,
         "New best steps in this level!", 460, 70, "The previous best solution was 50 steps at time 00:10.000"},
        {"same steps, faster", solvedBefore(50, 10000, 50, 9000), Comparison::NewBestTime,
         "New best time in this level!", 460, 70, "The previous best solution was 50 steps at time 00:10.000"},
        {"same steps, same time", solvedBefore(50, 10000, 50, 10000), Comparison::NotImproved,
         "Wasn't improved the steps from the previous solution.", 470, 50,
         "The current best solution is 50 steps at time 00:10.000"},
        {"more steps", solvedBefore(50, 10000, 50, 10000), Comparison::NotImproved,
         "Wasn't improved the steps from the previous solution.", 470, 50,
         "The current best solution is 50 steps at time 00:10.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compareResult(c.in), c.expected);
        // Twelve entries give room for the lines resultsLines writes, and n is how many it wrote.
        ResultsLine lines[12];
        const int n = resultsLines(c.in, lines);
        const ResultsLine* l = lineAt(lines, n, c.lineY);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text, c.line);
        EXPECT_EQ(l->fontHeight, c.lineHeight);
        EXPECT_EQ(l->colour, kResultsRed);
        const ResultsLine* second = lineAt(lines, n, 570);
        if (c.second) {
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->text, c.second);
        } else {
            EXPECT_EQ(second, nullptr);
        }
        const ResultsLine* heading = lineAt(lines, n, 710);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->fontHeight, 50);
        EXPECT_EQ(heading->text, "Statistic of this level:");
        // Level index 4 appears as number 5.
        EXPECT_EQ(lines[0].text, "Results for level 5");
    }
}

TEST(Results, TimesSwitchToTheLongFormsAtOneHour) {
    // 3723004 ms is 1 h (3600000) + 2 min (120000) + 3 s (3000) + 4 ms.
    const TimeParts p = splitTime(3723004);
    EXPECT_EQ(p.h, 1u);
    EXPECT_EQ(p.m, 2u);
    EXPECT_EQ(p.s, 3u);
    EXPECT_EQ(p.r, 4u);
    struct Case {
        uint32_t time;
        uint8_t language;
        const char* completed;
        const char* first;
    };
    // At 3599999 ms, times keep the minutes form 59:59.999. From 3600000 ms on, the hour is added,
    // in the exact form each line expects.
    const Case cases[] = {
        {3599999, 0, "Level completed by 7 steps at time 59:59.999",
         "The first completion was 7 steps at time 59:59.999"},
        {3600000, 0, "Level completed by 7 steps at time 1.00:00.000",
         "The first completion was 7 steps at time 1:00:00.000"},
        {3723004, 1, "Level vyřešen za 7 kroků v čase 1:02:03.004",
         "První řešení levelu bylo 7 kroků v čase 1:02:03.004"},
    };
    for (const Case& c : cases) {
        ResultsInput in = solvedBefore(0, 0, 7, c.time);
        in.firstSteps = 7;
        in.firstTime = c.time;
        // The same time fills the until-first and total lines, so both show the long or the short
        // form.
        in.stepsUntilFirst = 30;
        in.timeUntilFirst = c.time;
        in.totalSteps = 30;
        in.totalTime = c.time;
        in.language = c.language;
        ResultsLine lines[12];
        const int n = resultsLines(in, lines);
        EXPECT_EQ(lineAt(lines, n, 350)->text, c.completed);
        EXPECT_EQ(lineAt(lines, n, 760)->text, c.first);
        // The first-completion line is left-aligned, starting at x 100 in English and x 250 in
        // Czech.
        EXPECT_EQ(lineAt(lines, n, 760)->x, c.language ? 250 : 100);
        EXPECT_FALSE(lineAt(lines, n, 760)->centred);
        // 3600000 ms is exactly one hour, the first value shown in the long form.
        const bool longForm = c.time >= 3600000;
        EXPECT_EQ(lineAt(lines, n, 800)->text.find(longForm ? " 1:0" : " 59:59.999") != std::string::npos, true)
            << lineAt(lines, n, 800)->text;
        EXPECT_EQ(lineAt(lines, n, 840)->text.find(longForm ? " 1:0" : " 59:59.999") != std::string::npos, true)
            << lineAt(lines, n, 840)->text;
    }
}

// English adds s from 2 on. Czech gives pokus for 1, pokusy for 2 to 4, and pokusů for 5 and 12,
// while spuštění never changes.
TEST(Results, AttemptAndLaunchWordsInBothLanguages) {
    struct Case {
        uint32_t count;
        uint8_t language;
        const char* attempts;
        const char* launches;
    };
    const Case cases[] = {
        {1, 0, "(1 attempt)", "(1 launch)"},    {2, 0, "(2 attempts)", "(2 launches)"},
        {1, 1, "(1 pokus)", "(1 spuštění)"},     {2, 1, "(2 pokusy)", "(2 spuštění)"},
        {4, 1, "(4 pokusy)", "(4 spuštění)"},    {5, 1, "(5 pokusů)", "(5 spuštění)"},
        {12, 1, "(12 pokusů)", "(12 spuštění)"},
    };
    for (const Case& c : cases) {
        ResultsInput in = solvedBefore(0, 0, 7, 1000);
        in.attempts = c.count;
        in.launches = c.count;
        in.language = c.language;
        ResultsLine lines[12];
        const int n = resultsLines(in, lines);
        const std::string& a = lineAt(lines, n, 800)->text;
        const std::string& l = lineAt(lines, n, 840)->text;
        // Only each line's tail is compared: the count with its word.
        EXPECT_EQ(a.substr(a.size() - std::string(c.attempts).size()), c.attempts) << a;
        EXPECT_EQ(l.substr(l.size() - std::string(c.launches).size()), c.launches) << l;
    }
    // These are the fixed Czech texts: the title, the first completion line, the heading and the
    // prompt.
    ResultsInput cz = solvedBefore(0, 0, 7, 1000);
    cz.language = 1;
    ResultsLine lines[12];
    const int n = resultsLines(cz, lines);
    EXPECT_EQ(lines[0].text, "Výsledky levelu 5");
    EXPECT_EQ(lineAt(lines, n, 460)->text, "První vyřešení levelu!");
    EXPECT_EQ(lineAt(lines, n, 710)->text, "Statistika levelu:");
    EXPECT_EQ(lineAt(lines, n, 1000)->text,
              "Stisknětě ENTER nebo levé tlačítko myši pro pokračování, ESC nebo pravé tlačítko myši pro návrat do "
              "hlavního menu hry");
}

// The last level adds a line at y 200 and a prompt in which every key returns to the menu.
TEST(Results, LastLevelLineAndPrompt) {
    ResultsInput in = solvedBefore(0, 0, 7, 1000);
    in.lastLevel = true;
    ResultsLine lines[12];
    int n = resultsLines(in, lines);
    ASSERT_NE(lineAt(lines, n, 200), nullptr);
    EXPECT_EQ(lineAt(lines, n, 200)->text, "This is the last level in this project!");
    EXPECT_EQ(lineAt(lines, n, 1000)->text,
              "Press ENTER or left mouse button or ESC or right mouse button to return to the main menu");
    in.lastLevel = false;
    n = resultsLines(in, lines);
    EXPECT_EQ(lineAt(lines, n, 200), nullptr);
    EXPECT_EQ(lineAt(lines, n, 1000)->text,
              "Press ENTER or left mouse button to continue, ESC or right mouse button to return to the main menu");
}

struct ResultsScreen : ScreensTest {
    // It sets the level index, 12 steps, 3000 ms of play and loaded statistics before switching,
    // so the screen sees them when it enters.
    void enter(uint32_t level) {
        g.play.currentLevel = level;
        g.play.steps = 12;
        g.play.playTime = 3000;
        g.stats.statisticsLoaded = 1;
        switchScreen(kScreenLevelResults);
    }
};

// The fade-in adds 15 per frame, so 17 frames reach 255. A key held from play does nothing until
// it is released and pressed again. The new press starts the fade-out at 250.
TEST_F(ResultsScreen, FadesInAndAHeldKeyMustBeReleasedFirst) {
    enter(4);
    key(kEnter, true);   // still held from the play screen
    step(1);
    EXPECT_EQ(g.gfx.mainScreen.width, 15) << "the episode's background bks_0";
    EXPECT_EQ(g.results.resultsAlpha, 15);
    step(16);
    EXPECT_EQ(g.results.resultsAlpha, 255);
    EXPECT_EQ(g.results.resultsFadingIn, 0);
    step(5);
    EXPECT_EQ(g.results.resultsAlpha, 255) << "the held key does not act";
    key(kEnter, false);
    step(1);
    EXPECT_EQ(g.results.resultsAlpha, 255);
    key(kEnter, true);
    step(1);
    key(kEnter, false);
    EXPECT_EQ(g.results.resultsAlpha, 250);
}

// A picture at this path in the play project is shown for level index 14 instead of the episode
// background.
TEST_F(ResultsScreen, AProjectBackgroundComesFirst) {
    screensPicture(projectFilePath(kPlayProject, "backgrounds\\bks02.png"), 21, 2);
    enter(14);
    step(1);
    EXPECT_EQ(g.gfx.mainScreen.width, 21);
}

// Enter or a left click goes to the next level, through the story book at index 10. ESC or a right
// click returns to the menu. After the last level, Enter returns to the menu too.
TEST_F(ResultsScreen, WaysOnByKeyAndButton) {
    struct Case {
        const char* name;
        uint32_t level;
        bool lastLevelSolved;
        int key;        // 0: left button, -1: right button
        uint8_t screen;
        uint32_t nextLevel;
    };
    const Case cases[] = {
        {"enter goes on", 4, false, kEnter, kScreenPlay, 5},
        {"a click goes on", 4, false, 0, kScreenPlay, 5},
        {"episode start opens the book", 9, false, kEnter, kScreenStoryBook, 10},
        {"esc returns", 4, false, kEscape, kScreenMainMenu, 4},
        {"a right click returns", 4, false, -1, kScreenMainMenu, 4},
        {"last level: enter returns", 99, true, kEnter, kScreenMainMenu, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.play.lastLevelSolved = c.lastLevelSolved ? 1 : 0;
        g.book.endingShown = 0;
        // The fields each case checks are reset, so values from the previous case cannot make it
        // pass.
        g.menu.lastTrack = -1;
        g.menu.startFadeAlpha = 0;
        g.play.startLevelRequest = 0;
        g.shell.loadingNoticeRequest = 0;
        enter(c.level);
        // Seventeen frames of 15 each complete the fade-in.
        step(17);
        // Solving the last level plays track 12.
        EXPECT_EQ(g.menu.lastTrack, c.lastLevelSolved ? 12 : -1) << "the ending music";
        ASSERT_EQ(g.results.resultsAlpha, 255);
        if (c.key > 0) key(c.key, true);
        else if (c.key == 0) leftButton(true);
        else rightButton(true);
        step(1);
        if (c.key > 0) key(c.key, false);
        else if (c.key == 0) leftButton(false);
        else rightButton(false);
        EXPECT_EQ(g.results.resultsAlpha, 250);
        // The fade-out drops 5 per frame, so from 250 it takes 50 frames.
        EXPECT_EQ(framesWhile(kScreenLevelResults, 100), 50);
        EXPECT_EQ(g.shell.screenState, c.screen);
        EXPECT_EQ(g.shell.screenEntered, 1u);
        // Returning to the menu keeps the level index; going on adds one.
        EXPECT_EQ(g.play.currentLevel, c.nextLevel);
        if (c.screen == kScreenMainMenu) {
            EXPECT_EQ(g.menu.startFadeAlpha, 255);
            EXPECT_EQ(g.play.startMusic, 1);
        } else {
            EXPECT_EQ(g.play.startLevelRequest, 1);
            EXPECT_EQ(g.shell.loadingNoticeRequest, c.screen == kScreenPlay ? kLoadingNoticeRequest : 0);
        }
        if (c.screen == kScreenStoryBook) {
            EXPECT_EQ(g.book.bookMode, kBookBeforePlay);
        }
        g.play.lastLevelSolved = 0;
        // This leaves the reached screen before the next case enters the results again.
        g.shell.screenState = 0;
        step(1);
    }
}

// With only indexes 3 and 4 offered, 4 is the last. So lastLevel is set and Enter leads to the
// menu, even though index 99 is not reached.
TEST_F(ResultsScreen, TheLastOfferedLevelLeadsToTheMenu) {
    LevelAvailability& a = g.shell.availability;
    a.levels[0] = 3;
    a.levels[1] = 4;
    a.count = 2;
    enter(4);
    step(17);
    EXPECT_EQ(g.results.lastLevel, 1);
    key(kEnter, true);
    step(1);
    key(kEnter, false);
    EXPECT_EQ(framesWhile(kScreenLevelResults, 100), 50);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
}

}  // namespace
