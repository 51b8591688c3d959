// The best results screen: the time and day forms in both languages, the
// totals beyond 32 bits, the level table with its dimmed levels and
// episodes, the level under the pointer and the side of its detail box, the
// detail lines of a level never solved, S and the way back, the music fade
// before the screen's own track, the notice without statistics, and the
// return prompt and long level lines drawn with the shipped title font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stats.h"
#include "game/screens/screens.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "tests/project_fixture.h"
#include "tests/screens_fixture.h"

namespace {

// Durations are in milliseconds so the cases can build times from parts; kDay is 86,400,000, so
// the last case, 100 days plus 1 ms, is 8,640,000,001 and needs more than 32 bits.
constexpr uint64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;

// The text drawn at (x, y), or nullptr.
const BestText* textAt(const std::vector<BestText>& texts, int x, int y) {
    // Returns the first text whose origin matches exactly, so each position the tests look up must
    // be held by one text only.
    for (const BestText& t : texts)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}

// Only statisticsLoaded is set, so bestResultsTexts builds the full table; a default Statistics
// gets the three-text notice layout instead.
Statistics loadedStatistics() {
    Statistics s;
    s.statisticsLoaded = 1;
    return s;
}

TEST(BestResults, TimeAndDayFormsInBothLanguages) {
    struct Case {
        uint64_t t;
        const char* english;   // after "steps / "
        const char* czech;
    };
    // Hours appear only from one hour on, without a leading zero, and turn two-digit once a day
    // part stands before them; the Czech day word takes "den" for 1, "dny" for 2 to 4 and "dnů"
    // from 5.
    const Case cases[] = {
        {0, "00:00.000", "00:00.000"},
        {59 * kMinute + 59 * kSecond + 999, "59:59.999", "59:59.999"},
        {kHour, "1:00:00.000", "1:00:00.000"},
        {23 * kHour + 59 * kMinute + 59 * kSecond + 999, "23:59:59.999", "23:59:59.999"},
        {kDay, "1 day, 00:00:00.000", "1 den, 00:00:00.000"},
        {kDay + 3 * kHour + 4 * kMinute + 5 * kSecond + 6, "1 day, 03:04:05.006", "1 den, 03:04:05.006"},
        {2 * kDay + 13 * kHour, "2 days, 13:00:00.000", "2 dny, 13:00:00.000"},
        {4 * kDay + 23 * kHour, "4 days, 23:00:00.000", "4 dny, 23:00:00.000"},
        {5 * kDay, "5 days, 00:00:00.000", "5 dnů, 00:00:00.000"},
        {12 * kDay + 7 * kMinute, "12 days, 00:07:00.000", "12 dnů, 00:07:00.000"},
        // More than 32 bits of milliseconds.
        {100 * kDay + 1, "100 days, 00:00:00.001", "100 dnů, 00:00:00.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        // Language 0 is English and 1 is Czech; the total line and the steps line share one time
        // form, so one table checks both.
        EXPECT_EQ(totalTimeText(c.t, 0), std::string("Total of all time spend in levels: ") + c.english);
        EXPECT_EQ(totalTimeText(c.t, 1), std::string("Veškerý čas strávený v levelech: ") + c.czech);
        EXPECT_EQ(stepsAndTimeText(77, c.t, 0), std::string("77 / ") + c.english);
        EXPECT_EQ(stepsAndTimeText(77, c.t, 1), std::string("77 / ") + c.czech);
    }
    // A level's best time has no days: the hours stay whole.
    EXPECT_EQ(bestTimeText(61234), "(01:01.234)");
    // 61234 ms is 1 minute, 1 second and 234 ms, shown in brackets with the minutes padded to two
    // digits; the two lines below show hours without padding.
    EXPECT_EQ(bestTimeText(static_cast<uint32_t>(kHour + 2 * kMinute + 3 * kSecond + 4)), "(1:02:03.004)");
    EXPECT_EQ(bestTimeText(static_cast<uint32_t>(30 * kHour)), "(30:00:00.000)");
}

TEST(BestResults, TotalsSumEveryLevelWithoutWrapping) {
    Statistics s = loadedStatistics();
    s.field[kBestSteps][0] = 40;
    s.field[kBestTime][0] = static_cast<uint32_t>(50 * kMinute);
    s.field[kBestSteps][99] = 2;
    s.field[kBestTime][99] = static_cast<uint32_t>(20 * kMinute + 5);
    // Two levels of 3,000,000,000 steps each add up to 6,000,000,000, past the uint32_t range, so
    // the expected total proves the sum is kept wider than the fields.
    s.field[kTotalSteps][3] = 3000000000u;
    s.field[kTotalSteps][4] = 3000000000u;
    // Plus one day from level 4 this gives 4,086,400,000 ms, shown as 47 days, 07:06:40.000; the
    // best steps add up to 40 + 2 = 42 and the best times to 50 min + 20 min 5 ms = 1:10:00.005.
    s.field[kTotalTime][3] = 4000000000u;   // 46 days 7:06:40.000
    s.field[kTotalTime][4] = static_cast<uint32_t>(kDay);
    struct Case {
        uint8_t language;
        int y;
        const char* text;
    };
    // The four totals stand at x 10, 40 pixels apart from y 880, in a 40-pixel font with a shadow
    // of 3.
    const Case cases[] = {
        {0, 880, "Total of all best steps in levels: 42"},
        {0, 920, "Total of all best times in levels: 1:10:00.005"},
        {0, 960, "Total steps in game: 6000000000"},
        {0, 1000, "Total of all time spend in levels: 47 days, 07:06:40.000"},
        {1, 880, "Součet všech nejlepších kroků levelů: 42"},
        {1, 920, "Součet všech nejlepších časů levelů: 1:10:00.005"},
        {1, 960, "Veškeré kroky ve hře: 6000000000"},
        {1, 1000, "Veškerý čas strávený v levelech: 47 dnů, 07:06:40.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<BestText> texts = bestResultsTexts(s, c.language, "Lab");
        const BestText* t = textAt(texts, 10, c.y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->fontHeight, 40);
        EXPECT_EQ(t->colour, 0xFF50DC50u);
        EXPECT_EQ(t->shadow, 3);
    }
}

TEST(BestResults, LevelTableDimsUnsolvedLevelsAndEpisodes) {
    Statistics s = loadedStatistics();
    s.field[kBestSteps][12] = 57;   // level 13: episode 2, column 0, row 12
    s.field[kBestTime][12] = 65432;
    const std::vector<BestText> texts = bestResultsTexts(s, 0, "Lab");
    struct Case {
        const char* name;
        int x, y, height;
        const char* text;
        uint32_t colour;
        int shadow;
    };
    // Columns start 380 pixels apart (10, 390, … 1530), each with two episodes, headed at y 85 and
    // 475; level rows are 35 pixels apart, and each time stands at x 210, 4 pixels lower, in a
    // 25-pixel font. An unsolved line has alpha 0x50 and no shadow, a solved one alpha 0xFF and a
    // shadow of 3, and a heading is bright when one of its levels is solved.
    const Case cases[] = {
        {"title", 960, 10, 40, "Best results for project \"Lab\"", 0xFF50DC50u, 3},
        {"episode 1, nothing solved", 10, 85, 30, "Episode 1:", 0x5050DC50u, 0},
        {"episode 2, one level solved", 10, 475, 30, "Episode 2:", 0xFF50DC50u, 3},
        {"episode 3 heads column 1", 390, 85, 30, "Episode 3:", 0x5050DC50u, 0},
        {"episode 10", 1530, 475, 30, "Episode 10:", 0x5050DC50u, 0},
        {"level 1", 10, 120, 30, "Lev.01 - 0", 0x50C8C814u, 0},
        {"level 12 beside the solved one", 10, 545, 30, "Lev.12 - 0", 0x50C8C814u, 0},
        {"level 13 solved", 10, 580, 30, "Lev.13 - 57", 0xFFC8C814u, 3},
        {"level 13's time", 210, 584, 25, "(01:05.432)", 0xFFC8C814u, 3},
        {"level 14's time", 210, 619, 25, "(00:00.000)", 0x50C8C814u, 0},
        {"level 100", 1530, 825, 30, "Lev.100 - 0", 0x50C8C814u, 0},
        {"help line", 10, 1040, 35, "Press \"S\" to hide/show statistic info beside mouse cursor.", 0xFF64B4FAu, 3},
        {"return prompt", 1380, 1000, 35, "Press ESC or right mouse button", 0xFF64B4FAu, 3},
        {"return prompt 2", 1380, 1040, 35, "to return to main menu.", 0xFF64B4FAu, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BestText* t = textAt(texts, c.x, c.y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.text);
        EXPECT_EQ(t->fontHeight, c.height);
        EXPECT_EQ(t->colour, c.colour);
        EXPECT_EQ(t->shadow, c.shadow);
    }
    // A time moves right when its level line is too long to leave it room.
    const BestText* time13 = textAt(texts, 210, 584);
    // follows is the index in texts of the level line a time sits beside; a level line itself has
    // -1.
    ASSERT_GE(time13->follows, 0);
    EXPECT_EQ(texts[static_cast<size_t>(time13->follows)].text, "Lev.13 - 57");
    EXPECT_EQ(textAt(texts, 10, 120)->follows, -1);
    // The return prompt's lines keep one left edge that may move left.
    EXPECT_TRUE(textAt(texts, 1380, 1000)->sharedEdge);
    EXPECT_TRUE(textAt(texts, 1380, 1040)->sharedEdge);
    // The help line is not part of the prompt, so it keeps its own left edge.
    EXPECT_FALSE(textAt(texts, 10, 1040)->sharedEdge);
    // 10 headings, 100 lines, 100 times, title, 4 totals, help, 2 prompt lines.
    EXPECT_EQ(texts.size(), 218u);
    // The font height changes as few times as the layout allows.
    int changes = 0;
    // Counts adjacent pairs of texts whose font heights differ, so texts of one height must come
    // out grouped together.
    for (size_t i = 1; i < texts.size(); ++i) changes += texts[i].fontHeight != texts[i - 1].fontHeight;
    EXPECT_LE(changes, 4);
}

TEST(BestResults, WithoutStatisticsOnlyTheNoticeAndTheWayBack) {
    // The best steps are set but statisticsLoaded is left unset, to show the stored values are
    // ignored and only the notice and the prompt are built.
    Statistics s;
    s.field[kBestSteps][0] = 9;
    for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
        const std::vector<BestText> texts = bestResultsTexts(s, language, "Lab");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text,
                  language ? "Žádný uživatelský účet není aktivní!" : "None of user accounts is active!");
        EXPECT_TRUE(texts[0].centred);
        EXPECT_EQ(texts[0].y, 520);
        EXPECT_EQ(texts[0].fontHeight, 60);
        EXPECT_EQ(texts[0].colour, 0xFFFA5050u);
        // The Czech prompt starts further left, at 1350 against 1380.
        const int promptX = language ? 1350 : 1380;
        ASSERT_NE(textAt(texts, promptX, 1000), nullptr);
        EXPECT_EQ(textAt(texts, promptX, 1040)->text,
                  language ? "myši pro návrat do hlavního menu." : "to return to main menu.");
    }
}

TEST(BestResults, LevelUnderThePointerAndTheSideOfTheDetailBox) {
    struct Hit {
        int x, y, level;
    };
    // Level 1 takes x 11 to 379 and y 120 to 154, so x 10, x 380 and y 119 miss it; y 510 in
    // column 0 is level 11 (index 10), and the last row, level 100, ends at x 1899 and y 859.
    const Hit hits[] = {
        {11, 120, 0},   {10, 120, -1},  {379, 154, 0},  {380, 130, -1}, {11, 155, 1},    {200, 119, -1},
        {200, 480, -1},  // the gap between two episodes of a column
        {200, 510, 10}, {391, 120, 20}, {1600, 859, 99}, {1600, 860, -1}, {1899, 825, 99}, {1900, 825, -1},
    };
    for (const Hit& h : hits) EXPECT_EQ(bestResultsLevelAt(h.x, h.y), h.level) << h.x << "," << h.y;
    struct Side {
        int mouse, boxX;
    };
    // Up to a pointer x of 1400 the box stands 40 pixels right of the pointer; from 1401 on it
    // goes to the left, at the pointer x less 475 (1401 gives 926, 1600 gives 1125).
    const Side sides[] = {{100, 140}, {1400, 1440}, {1401, 926}, {1600, 1125}};
    for (const Side& s : sides) EXPECT_EQ(detailBoxX(s.mouse), s.boxX) << s.mouse;
    // A box at the lowest rows rises so that its last line stays on the canvas.
    EXPECT_EQ(detailBoxY(500), 500);
    EXPECT_EQ(detailBoxY(849), 849);
    // The box top is held at 849 at most, so a pointer at 859 gives 849.
    EXPECT_EQ(detailBoxY(859), 849);
}

TEST(BestResults, DetailLinesShowTheTotalsForALevelNeverSolved) {
    Statistics s = loadedStatistics();
    // Level 8: solved in the third attempt.
    s.field[kFirstSteps][7] = 31;
    s.field[kFirstTime][7] = static_cast<uint32_t>(kHour + 5);
    s.field[kStepsUntilFirst][7] = 90;
    s.field[kTimeUntilFirst][7] = static_cast<uint32_t>(kDay + 2 * kHour);
    s.field[kTotalSteps][7] = 120;
    s.field[kTotalTime][7] = static_cast<uint32_t>(3 * kDay);
    s.field[kAttempts][7] = 3;
    s.field[kLaunches][7] = 5;
    // Level 9: never solved, four launches so far.
    s.field[kTotalSteps][8] = 64;
    s.field[kTotalTime][8] = 83000;
    s.field[kAttempts][8] = 4;
    s.field[kLaunches][8] = 4;

    // Level index 7 is level 8; its attempt count, 3, is printed on the line after its label, as
    // the expected lines show.
    const DetailLines solved = detailBoxLines(s, 7, 0);
    const DetailLines expected = {"Detailed statistic for level nr.: 8",
                                  "Steps/time of the first completion:",
                                  "31 / 1:00:00.005",
                                  "Count of attempts to the first completion:",
                                  "3",
                                  "Sum steps/time to the first completion:",
                                  "90 / 1 day, 02:00:00.000",
                                  "Sum of all steps/time spend in level:",
                                  "120 / 3 days, 00:00:00.000",
                                  "Count of all launches of this level:",
                                  "5"};
    for (int i = 0; i < kDetailLineCount; ++i) EXPECT_EQ(solved[i], expected[i]) << i;

    // For a level never solved, the first-completion line shows zeros, while the "until first
    // completion" line shows the same totals as the all-time line.
    const DetailLines never = detailBoxLines(s, 8, 1);
    EXPECT_EQ(never[0], "Podrobná statistika levelu č.: 9");
    EXPECT_EQ(never[2], "0 / 00:00.000");
    EXPECT_EQ(never[5], "Celkem kroků/času do prvního dokončení:");
    EXPECT_EQ(never[6], "64 / 01:23.000") << "the totals spent so far";
    EXPECT_EQ(never[8], "64 / 01:23.000");
    EXPECT_EQ(detailBoxLines(s, 7, 1)[8], "120 / 3 dny, 00:00:00.000");
    // Each detail line is drawn at a fixed offset from the box top: 3, then every 20 pixels.
    const int offsets[kDetailLineCount] = {3, 25, 45, 65, 85, 105, 125, 145, 165, 185, 205};
    for (int i = 0; i < kDetailLineCount; ++i) EXPECT_EQ(kDetailLineOffsets[i], offsets[i]);
}

// ---- On the running screen ----

struct BestResultsScreen : ScreensTest {
    BestResultsScreen() {
        // The 17-pixel-wide picture lets the first test tell that this screen's background was
        // loaded; a music level of 10 sets where the fade starts.
        screensPicture("data\\graphic\\best.kzg", 17, 2);
        g.stats.statisticsLoaded = 1;
        g.settings.musicLevel = 10;
        switchScreen(kScreenBestResults);
    }
    // One frame held and one released, so the screen sees a single press and a single release.
    void tap(int virtualKey) {
        key(virtualKey, true);
        step(1);
        key(virtualKey, false);
        step(1);
    }
};

TEST_F(BestResultsScreen, DetailBoxFollowsThePointerAndSTogglesIt) {
    pointAt(200, 130);   // level 1
    step(1);
    EXPECT_EQ(g.gfx.mainScreen.width, 17) << "the screen's background";
    EXPECT_EQ(g.bestResults.detailLevel, 0);
    // Level 1 is under the pointer at x 200, so the box stands at 200 + 40 = 240, at the pointer's
    // height.
    EXPECT_EQ(g.bestResults.detailX, 240);
    EXPECT_EQ(g.bestResults.detailY, 130);
    pointAt(1600, 165);   // level 82, right part of the screen
    step(1);
    EXPECT_EQ(g.bestResults.detailLevel, 81);
    EXPECT_EQ(g.bestResults.detailX, 1125) << "left of the pointer";
    pointAt(1600, 480);   // between two episodes
    step(1);
    EXPECT_EQ(g.bestResults.detailLevel, -1);

    pointAt(200, 130);
    key(plat::kKeyS, true);
    // Holding S for three frames turns the info off only once; the key must be released before the
    // tap can turn it on again.
    step(3);
    EXPECT_EQ(g.bestResults.infoBesideCursor, 0);
    EXPECT_EQ(g.bestResults.detailLevel, -1) << "hidden";
    key(plat::kKeyS, false);
    step(1);
    tap(plat::kKeyS);
    EXPECT_EQ(g.bestResults.infoBesideCursor, 1) << "one toggle per press";
    EXPECT_EQ(g.bestResults.detailLevel, 0);
    EXPECT_EQ(g.shell.screenState, kScreenBestResults);
}

TEST_F(BestResultsScreen, MenuMusicFadesOutBeforeTheScreensTrack) {
    g.menu.lastTrack = 1;
    step(1);
    EXPECT_EQ(g.play.startMusic, 1) << "the menu starts its music again";
    // The fade goes from 10 down by 0.5 per frame; after one frame and 18 more it is not yet at
    // zero, so the menu's track stays.
    step(18);
    EXPECT_EQ(g.menu.lastTrack, 1) << "10 levels at 0.5 per frame take 20 frames";
    step(1);
    EXPECT_FLOAT_EQ(g.bestResults.musicFadeLevel, 0.0f);
    EXPECT_EQ(g.menu.lastTrack, 1);
    step(1);
    // One frame after the fade reaches zero, the screen's own track 13 starts and the pending flag
    // clears.
    EXPECT_EQ(g.menu.lastTrack, 13);
    EXPECT_EQ(g.bestResults.statsMusicPending, 0);

    // ESC goes back to the menu; entering again fades anew.
    tap(plat::kKeyEscape);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    g.menu.lastTrack = 1;
    switchScreen(kScreenBestResults);
    step(5);
    EXPECT_EQ(g.bestResults.statsMusicPending, 1);
    // Five frames into the new fade the level is 10 - 5 × 0.5 = 7.5.
    EXPECT_FLOAT_EQ(g.bestResults.musicFadeLevel, 7.5f);
    EXPECT_EQ(g.menu.lastTrack, 1);
}

TEST_F(BestResultsScreen, RightClickReturnsToTheMenu) {
    step(1);
    rightButton(true);
    step(1);
    rightButton(false);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    // screenEntered is 1 once the switch to the menu has been made.
    EXPECT_EQ(g.shell.screenEntered, 1u);
}

TEST_F(BestResultsScreen, WithoutStatisticsSDoesNothingAndTheMusicStays) {
    g.stats.statisticsLoaded = 0;
    g.play.startMusic = 0;
    g.menu.lastTrack = 1;
    pointAt(200, 130);
    step(1);
    key(plat::kKeyS, true);
    step(30);
    // Without statistics, 30 frames of S change neither the toggle nor the latch, and the fade
    // stays at the music level of 10.
    EXPECT_EQ(g.bestResults.infoBesideCursor, 1);
    EXPECT_EQ(g.bestResults.statsKeyLatch, 0);
    EXPECT_EQ(g.bestResults.detailLevel, -1) << "no box without statistics";
    EXPECT_EQ(g.play.startMusic, 0);
    EXPECT_EQ(g.menu.lastTrack, 1) << "the menu music plays on";
    EXPECT_FLOAT_EQ(g.bestResults.musicFadeLevel, 10.0f);
    key(plat::kKeyS, false);
    tap(plat::kKeyEscape);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
}

// ---- Drawn with the shipped title font ----

struct BestResultsLook : ::testing::Test {
    // The font file is written into a folder of the test's own.
    TempInstall install;
    void SetUp() override {
        // Every test starts from a fresh State on a headless 1920×1080 back buffer; with no
        // vertical offset, drawn coordinates are frame coordinates.
        g = State{};
        plat::DesktopInfo desktop;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "best results", desktop));
        ASSERT_TRUE(plat::createBackBuffer(1920, 1080));
        g.gfx.verticalOffset = 0.0f;
        g.gfx.deviceReady = 1;
        g.shell.screenEntered = 0;
        g.stats.statisticsLoaded = 1;
        plat::makeFolder("data");
        plat::makeFolder("data\\graphic");
        // The game's title font is this face (see the asset generator).
        ASSERT_TRUE(plat::copyFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "data\\graphic\\fnt1.kzf"));
    }
    void TearDown() override {
        // Releases the title font the screen loaded into g.gfx.font1 while drawing.
        plat::releaseFont(g.gfx.font1);
        plat::closeVideo();
        g = State{};
    }
    void draw() {
        // Clears to opaque black, so any lit pixel read back comes from the screen's drawing.
        plat::beginFrame(0xFF000000u);
        bestResultsScreen();
        int w = 0, h = 0;
        ASSERT_TRUE(plat::readFrame(frame, w, h));
        ASSERT_EQ(w, 1920);
    }
    // The frame is read back row by row, 1920 pixels to a row; at() checks the index.
    uint32_t pixel(int x, int y) const { return frame.at(static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)); }
    // The rightmost x in the rows whose pixel passes the test, or -1.
    template <typename Test>
    int rightmost(int y1, int y2, Test test) const {
        // Scans columns from the right edge and returns the first one where any row from y1 to y2
        // passes the test.
        for (int x = 1919; x >= 0; --x)
            for (int y = y1; y <= y2; ++y)
                if (test(pixel(x, y))) return x;
        return -1;
    }
    int textWidth(const char* text, int height) {
        plat::Font f;
        // Loads the face at the given height with a width of 0.55 times it, so a height of 30
        // gives 16, as the float is truncated.
        EXPECT_TRUE(plat::loadFont(f, "data\\graphic\\fnt1.kzf", height, static_cast<int>(height * 0.55f)));
        int w = 0, h = 0;
        plat::measureText(f, text, w, h);
        plat::releaseFont(f);
        return w;
    }
    std::vector<uint32_t> frame;
};

// The pixel is read as 0xAARRGGBB; a pixel counts as lit when any of red, green or blue is above
// 40.
bool lit(uint32_t p) { return ((p >> 16) & 0xFF) > 40 || ((p >> 8) & 0xFF) > 40 || (p & 0xFF) > 40; }
// Red and green above 150 with blue below 100 matches the solved level colour 0xFFC8C814 (200,
// 200, 20).
bool brightYellow(uint32_t p) { return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 100; }

TEST_F(BestResultsLook, TheReturnPromptStaysWholeOnTheScreenInBothLanguages) {
    for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(language));
        g.settings.language = language;
        draw();
        const int end = rightmost(995, 1079, lit);
        // The prompt must end in the right part of the screen and leave at least 10 pixels before
        // the right edge.
        EXPECT_GT(end, 1700) << "the prompt is drawn at the right";
        EXPECT_LE(end, 1910);
    }
}

TEST_F(BestResultsLook, ALongLevelLinePushesItsTimeRight) {
    // Index 3 is level 4, whose line stands at y 120 + 3 × 35 = 225 and its time at 229.
    g.stats.field[kBestSteps][3] = 12345678;   // level 4, row 3 of column 0
    g.stats.field[kBestTime][3] = 61234;
    draw();
    // The line and its time in bright yellow, on rows 225 to 254.
    const int lineEnd = 10 + textWidth("Lev.04 - 12345678", 30);
    const int timeWidth = textWidth("(01:01.234)", 25);
    ASSERT_GT(lineEnd, 210) << "the line reaches past where the time would stand";
    // The time must end at least at the line's end plus 8 plus its own width, with 4 pixels of
    // slack, which shows it was moved past the long line.
    EXPECT_GE(rightmost(226, 254, brightYellow), lineEnd + 8 + timeWidth - 4);
}

}  // namespace
