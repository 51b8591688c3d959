// Screenshots: the names of the per-level and common series, counters per
// picture type, the scan at start-up and the wrap after 999; a screenshot
// read back from its file has the frame's size (half size rounds down) and
// its pixels (JPG within a tolerance); failures are reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/handover.h"
#include "game/services/screenshots.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/project_fixture.h"
#include "tests/screens_fixture.h"

namespace {

void touch(const std::string& path) { ASSERT_TRUE(plat::writeWholeFile(path.c_str(), "x", 1)) << path; }

// Builds a name of the common series with the number padded to three digits, so scr(5, "jpg")
// gives "screenshots\\scr_005.jpg".
std::string scr(int n, const char* extension) {
    char name[64];
    std::snprintf(name, sizeof name, "screenshots\\scr_%.3d.%s", n, extension);
    return name;
}

// Each test starts from a fresh state in its own install, with an empty screenshots folder. The
// screen is the main menu, so names fall into the common scr_ series unless a test switches to
// play.
struct ScreenshotNames : ::testing::Test {
    TempInstall install;
    ScreenshotNames() {
        g = State{};
        plat::makeFolder("screenshots");
        g.shell.screenState = kScreenMainMenu;
    }
    ~ScreenshotNames() override { g = State{}; }
};

// The cases run in order and each call takes a number, so a case depends on those above it. Level
// index 6 is named level_07, and 99 becomes level_100 because the width is a minimum. JPG and BMP
// count apart. The main menu and the options screen share one common series. The level 7 JPG
// series goes on at 003 after the menu shots, so a level's counter survives a change of screen.
TEST_F(ScreenshotNames, SeriesByScreenAndLevelWithCountersPerType) {
    // An empty folder, so every series starts at 001.
    scanScreenshotNumbers();
    struct Case {
        uint8_t screen;
        uint32_t level;
        const char* extension;
        const char* name;
    };
    const Case cases[] = {
        {kScreenPlay, 6, "jpg", "screenshots\\level_07_001.jpg"},
        {kScreenPlay, 6, "jpg", "screenshots\\level_07_002.jpg"},
        {kScreenPlay, 6, "bmp", "screenshots\\level_07_001.bmp"},
        {kScreenPlay, 0, "jpg", "screenshots\\level_01_001.jpg"},
        {kScreenPlay, 99, "jpg", "screenshots\\level_100_001.jpg"},
        {kScreenMainMenu, 6, "jpg", "screenshots\\scr_001.jpg"},
        {kScreenMainMenu, 6, "bmp", "screenshots\\scr_001.bmp"},
        {kScreenMainMenu, 6, "bmp", "screenshots\\scr_002.bmp"},
        {kScreenOptions, 6, "jpg", "screenshots\\scr_002.jpg"},
        {kScreenPlay, 6, "jpg", "screenshots\\level_07_003.jpg"},
    };
    for (const Case& c : cases) {
        g.shell.screenState = c.screen;
        g.play.currentLevel = c.level;
        EXPECT_EQ(nextScreenshotName(c.extension), c.name);
    }
}

// scr_001 to scr_004 and scr_006 exist. The scan stops at the gap, so the next JPG is 005. The one
// after is 006 even though that file exists, because names are not checked again once the scan is
// done. The scan also reads the level series: level_03_001.bmp makes the next BMP of level index 2
// number 002.
TEST_F(ScreenshotNames, ScanStopsAtTheFirstGapAndWrapsAfter999) {
    for (int n : {1, 2, 3, 4, 6}) touch(scr(n, "jpg"));
    touch("screenshots\\level_03_001.bmp");
    scanScreenshotNumbers();
    EXPECT_EQ(nextScreenshotName("jpg"), scr(5, "jpg"));
    EXPECT_EQ(nextScreenshotName("jpg"), scr(6, "jpg")) << "numbering goes on over the files after the gap";
    EXPECT_EQ(nextScreenshotName("bmp"), scr(1, "bmp"));
    g.shell.screenState = kScreenPlay;
    g.play.currentLevel = 2;
    EXPECT_EQ(nextScreenshotName("bmp"), "screenshots\\level_03_002.bmp");

    g.shell.screenState = kScreenMainMenu;
    // Index 0 holds the JPG counter here; after 999 the next name is 001.
    g.shots.commonCounters[0] = 999;
    EXPECT_EQ(nextScreenshotName("jpg"), scr(999, "jpg"));
    EXPECT_EQ(nextScreenshotName("jpg"), scr(1, "jpg"));
}

// With 001 to 998 all present the scan does not offer 999; numbering starts again at 001.
TEST_F(ScreenshotNames, AFullSeriesStartsAgainAt1) {
    for (int n = 1; n <= 998; ++n) touch(scr(n, "jpg"));
    scanScreenshotNumbers();
    EXPECT_EQ(nextScreenshotName("jpg"), scr(1, "jpg"));
}

// Each output pixel averages a 2 x 2 box per channel. The first box is (0 + 4 + 8 + 12) / 4 = 6,
// giving 0xFF060606. In the second box the low bytes sum to 194, and 48.5 comes out as 0x31, so
// the half is rounded up. 5 x 3 becomes 2 x 1; a width of 1 leaves no box, so the result is empty
// with a width of 0.
TEST(ScreenshotParts, HalvingAveragesTwoByTwoBoxesAndRoundsOddSidesDown) {
    // 5 x 3: the last column and row have no partner and are dropped.
    const std::vector<uint32_t> px = {
        0xFF000000, 0xFF040404, 0xFF102030, 0xFF102030, 0xFFFFFFFF,
        0xFF080808, 0xFF0C0C0C, 0xFF102030, 0xFF102032, 0xFFFFFFFF,
        0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
    };
    int w = 0, h = 0;
    const std::vector<uint32_t> half = halveFrame(px, 5, 3, w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(half[0], 0xFF060606u);
    EXPECT_EQ(half[1], 0xFF102031u);
    EXPECT_TRUE(halveFrame(px, 1, 3, w, h).empty());
    EXPECT_EQ(w, 0);
}

// A screenshot through the headless renderer: decoded back from its file.
struct ScreenshotFiles : ScreenshotNames {
    // Odd sides make halving drop a column and a row: 67 x 41 becomes 33 x 20.
    static constexpr int kW = 67, kH = 41;   // odd sides
    ScreenshotFiles() {
        setenv("KZ_DESKTOP", "67x41", 1);
        plat::DesktopInfo d;
        EXPECT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "screenshots", d));
        EXPECT_TRUE(plat::createBackBuffer(kW, kH));
        scanScreenshotNumbers();
    }
    // Pending screenshots are finished before the video backend they read from is closed.
    ~ScreenshotFiles() override {
        finishScreenshots();
        plat::closeVideo();
        unsetenv("KZ_DESKTOP");
    }
    // Blocks of colour the frame shows.
    std::vector<uint32_t> drawFrame() {
        // The four rectangles tile all 67 x 41 pixels, split at x = 30 on top, x = 40 below and y
        // = 20, so the clear colour never shows. These split lines are the edges the JPG
        // comparison avoids.
        plat::beginFrame(0xFF203040u);
        plat::fillRect(0, 0, 30, 20, 0xFFE04020u);
        plat::fillRect(30, 0, 37, 20, 0xFF20C060u);
        plat::fillRect(0, 20, 40, 21, 0xFFF0F0F0u);
        plat::fillRect(40, 20, 27, 21, 0xFF101010u);
        std::vector<uint32_t> frame;
        int w = 0, h = 0;
        // The returned pixels are those of the back buffer; its size is already known as kW x kH.
        EXPECT_TRUE(plat::readFrame(frame, w, h));
        return frame;
    }
};

// Compares only the three low bytes, so alpha is ignored, and returns the largest of the three
// differences.
int channelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int s = 0; s < 24; s += 8) worst = std::max(worst, std::abs(int(a >> s & 0xFF) - int(b >> s & 0xFF)));
    return worst;
}

// Type 1 writes BMP and type 0 writes JPG. Each case takes the next number of its own type, and
// the half-size setting does not change the series.
TEST_F(ScreenshotFiles, DecodesBackToTheFrameSizeAndPixels) {
    struct Case {
        uint8_t type;
        uint8_t half;
        const char* name;
        int tolerance;   // largest channel difference of any pixel away from block edges
    };
    const Case cases[] = {
        {1, 0, "screenshots\\scr_001.bmp", 0},
        {1, 1, "screenshots\\scr_002.bmp", 0},
        {0, 0, "screenshots\\scr_001.jpg", 20},
        {0, 1, "screenshots\\scr_002.jpg", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.settings.pictureType = c.type;
        g.settings.halfSizeScreenshots = c.half;
        g.settings.jpgQuality = 90;
        std::vector<uint32_t> expected = drawFrame();
        int ew = kW, eh = kH;
        // The expected picture is halved by the same function the screenshot uses, so the
        // half-size BMP must match exactly.
        if (c.half) expected = halveFrame(expected, kW, kH, ew, eh);
        takeScreenshot();
        finishScreenshots();
        serviceScreenshots();
        EXPECT_EQ(g.shots.failures, 0u);
        std::vector<uint32_t> got;
        int w = 0, h = 0;
        // BMP goes through the general picture decoder; JPG is read as raw bytes and decoded by
        // decodeJpeg.
        if (c.type) {
            ASSERT_TRUE(plat::decodePictureFile(c.name, got, w, h));
        } else {
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(plat::readWholeFile(c.name, bytes));
            ASSERT_TRUE(plat::decodeJpeg(bytes.data(), bytes.size(), got, w, h));
        }
        ASSERT_EQ(w, c.half ? kW / 2 : kW);
        ASSERT_EQ(h, c.half ? kH / 2 : kH);
        int worst = 0;
        // The two-pixel border is skipped in every case. With tolerance 0, nearEdge is always
        // false, so every inner BMP pixel is compared. At half size the JPG edges scale down too:
        // x = 30 maps to 30 * 33 / 67 = 14.
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                // JPG blurs colour edges; compare inside the blocks.
                const bool nearEdge = c.tolerance > 0 && (std::abs(x - 30 * w / kW) < 4 || std::abs(x - 40 * w / kW) < 4 ||
                                                          std::abs(y - 20 * h / kH) < 4);
                if (!nearEdge) worst = std::max(worst, channelDifference(got[y * w + x], expected[y * w + x]));
            }
        EXPECT_LE(worst, c.tolerance);
    }
}

// The screenshot must hold the frame drawn before the press, not the green frames drawn while it
// is read back.
TEST_F(ScreenshotFiles, TheFrameOfThePressIsWrittenWhateverTheNextFramesDraw) {
    g.settings.pictureType = 1;
    const std::vector<uint32_t> pressed = drawFrame();
    // Settles any earlier work, so the count taken next changes only by this screenshot.
    finishScreenshots();
    const uint32_t writtenBefore = g.shots.written;
    takeScreenshot();
    plat::present();
    // The frames after the press draw something else while the screenshot
    // is read back a band at a time.
    for (int f = 0; f < 12; ++f) {
        plat::beginFrame(0xFF00FF00u);
        serviceScreenshots();
        plat::present();
    }
    finishScreenshots();
    EXPECT_EQ(g.shots.written, writtenBefore + 1);
    std::vector<uint32_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::decodePictureFile("screenshots\\scr_001.bmp", got, w, h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    int differing = 0;
    // Only the low 24 bits are compared, so alpha differences are not counted.
    for (size_t i = 0; i < got.size(); ++i) differing += (got[i] & 0xFFFFFFu) != (pressed[i] & 0xFFFFFFu);
    EXPECT_EQ(differing, 0);
}

// The folder is deleted after the fixture's scan. The write then fails, yet the counter has
// already moved to 2. The settings are left at their defaults, which give JPG, as the checked name
// shows.
TEST_F(ScreenshotFiles, AMissingFolderIsReportedAfterTheNameWasTaken) {
    ASSERT_TRUE(plat::deleteTree("screenshots"));
    drawFrame();
    takeScreenshot();
    finishScreenshots();
    serviceScreenshots();
    EXPECT_EQ(g.shots.failures, 1u);
    EXPECT_EQ(g.shots.commonCounters[0], 2) << "the number was taken at the press";
    EXPECT_FALSE(plat::fileExists("screenshots\\scr_001.jpg"));
}

TEST_F(ScreenshotNames, AFrameThatCannotBeReadTakesNoNumber) {
    plat::DesktopInfo d;
    // The null backend has no back buffer to read. The failure is counted and the JPG counter
    // stays at 1.
    ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Null, "screenshots", d));
    scanScreenshotNumbers();
    takeScreenshot();
    finishScreenshots();
    EXPECT_EQ(g.shots.failures, 1u);
    EXPECT_EQ(g.shots.commonCounters[0], 1);
    plat::closeVideo();
}

// Ctrl held and P tapped so quickly that its press and release both arrive
// between two frames: the frame after them still takes the screenshot.
struct ScreenshotKey : ScreensTest {};

TEST_F(ScreenshotKey, APTappedBetweenTwoFramesCounts) {
    switchScreen(kScreenMainMenu);
    step(2);
    // Ctrl is held for a frame first, so it is down when both taps of P arrive.
    plat::injectKeyEvent(plat::kKeyCtrl, true);
    step(1);
    for (uint32_t shots = 1; shots <= 2; ++shots) {
        plat::injectKeyEvent(plat::kKeyP, true);
        plat::injectKeyEvent(plat::kKeyP, false);
        step(2);
        EXPECT_EQ(g.shell.screenshotRequests, shots);
    }
    plat::injectKeyEvent(plat::kKeyCtrl, false);
    step(1);
}

}  // namespace
