// The window as well as the full screen: the switch and the sizes it keeps,
// the mouse mapped through the letterbox of any window, Alt+Enter taken
// before any screen sees its Enter, the choice remembered in its own file,
// and the language of a first start taken from the locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/paths.h"
#include "game/loop/loop.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/services/window_choice.h"
#include "game/state/play_state.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/play_fixture.h"
#include "tests/project_fixture.h"

namespace {

// Opens the Null backend on a desktop of the given size (KZ_DESKTOP).
struct NullDesktop {
    NullDesktop(int w, int h) {
        const std::string d = std::to_string(w) + "x" + std::to_string(h);
        setenv("KZ_DESKTOP", d.c_str(), 1);
        plat::DesktopInfo info;
        EXPECT_TRUE(plat::openVideo(plat::VideoBackend::Null, "window test", info));
        EXPECT_EQ(info.width, w);
    }
    ~NullDesktop() {
        plat::closeVideo();
        unsetenv("KZ_DESKTOP");
    }
};

TEST(WindowMode, SwitchKeepsTheWindowSizeWithinTheDesktop) {
    struct Case {
        int desktopW, desktopH;
        int firstW, firstH;   // the first window
        int askW, askH;       // then resized to
        int keptW, keptH;     // what it is after going full screen and back
    };
    const Case cases[] = {
        {1920, 1080, 1280, 720, 1000, 600, 1000, 600},
        {1024, 768, 1024, 720, 2000, 2000, 1024, 768},
        {1280, 720, 1280, 720, 640, 480, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktopW);
        NullDesktop d(c.desktopW, c.desktopH);
        int w = 0, h = 0;
        EXPECT_FALSE(plat::isWindowed());
        plat::windowSize(w, h);
        EXPECT_EQ(w, c.desktopW) << "full screen is the desktop";
        plat::setWindowed(true);
        plat::windowSize(w, h);
        EXPECT_EQ(w, c.firstW);
        EXPECT_EQ(h, c.firstH);
        plat::setWindowSize(c.askW, c.askH);
        plat::setWindowed(false);
        plat::windowSize(w, h);
        EXPECT_EQ(h, c.desktopH);
        plat::setWindowed(true);
        plat::windowSize(w, h);
        EXPECT_EQ(w, c.keptW);
        EXPECT_EQ(h, c.keptH);
    }
}

// A canvas point goes to the back-buffer pixel the game warps the pointer
// to, to the window pixel that shows it, back through the letterbox, and to
// the canvas again. Where the window has at least one pixel per back-buffer
// pixel, it comes back exactly; a smaller window can only tell points
// apart to within one of its pixels.
TEST(WindowMode, MousePointsSurviveTheRoundTripThroughAnyWindow) {
    struct Case {
        int backW, backH;     // the display mode's back buffer
        bool windowed;
        int windowW, windowH;
    };
    const Case cases[] = {
        {1920, 1080, false, 0, 0},     {1920, 1080, true, 1280, 720},  {1920, 1080, true, 800, 600},
        {1920, 1080, true, 1000, 1000}, {1920, 1080, true, 1920, 1080}, {1024, 768, false, 0, 0},
        {1024, 768, true, 1280, 720},   {1280, 1024, true, 1910, 1075},
    };
    const int points[][2] = {{0, 0}, {960, 540}, {1919, 1079}, {1, 1}, {37, 1003}, {1500, 250}, {959, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.backW) + "x" + std::to_string(c.backH) + " window " +
                     std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        NullDesktop d(1920, 1080);
        ASSERT_TRUE(plat::createBackBuffer(c.backW, c.backH));
        const CanvasMapping m = canvasMapping(c.backW, c.backH);
        g.gfx.designScale = m.designScale;
        g.gfx.verticalOffset = m.verticalOffset;
        if (c.windowed) {
            plat::setWindowed(true);
            plat::setWindowSize(c.windowW, c.windowH);
        }
        int winW = 0, winH = 0;
        plat::windowSize(winW, winH);
        // Back-buffer pixels per window pixel, along the letterboxed side.
        const double perWindowPixel = std::max(static_cast<double>(c.backW) / winW, static_cast<double>(c.backH) / winH);
        const int tolerance = perWindowPixel <= 1.0 ? 0 : static_cast<int>(std::ceil(perWindowPixel / m.designScale));
        for (const auto& p : points) {
            SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]));
            const int px = static_cast<int>(p[0] * m.designScale);
            const int py = static_cast<int>((p[1] + m.verticalOffset) * m.designScale);
            // Where the canvas point lands with no window in between.
            setMouseFromPixels(px, py);
            const int directX = g.shell.canvasMouseX, directY = g.shell.canvasMouseY;
            int wx = 0, wy = 0, bx = 0, by = 0;
            plat::backBufferToWindow(px, py, wx, wy);
            EXPECT_LT(wx, winW);
            EXPECT_LT(wy, winH);
            plat::windowToBackBuffer(wx, wy, bx, by);
            setMouseFromPixels(bx, by);
            if (tolerance == 0) {
                EXPECT_EQ(bx, px);
                EXPECT_EQ(by, py);
                EXPECT_EQ(g.shell.canvasMouseX, directX);
                EXPECT_EQ(g.shell.canvasMouseY, directY);
            } else {
                EXPECT_NEAR(bx, px, std::ceil(perWindowPixel));
                EXPECT_NEAR(by, py, std::ceil(perWindowPixel));
            }
            // The canvas itself tells points apart only as finely as the
            // back buffer's pixels do.
            const double canvasStep = std::ceil(1.0 / m.designScale);
            EXPECT_NEAR(g.shell.canvasMouseX, p[0], tolerance + canvasStep + 1);
            EXPECT_NEAR(g.shell.canvasMouseY, p[1], tolerance + canvasStep + 1);
        }
        g = State{};
    }
}

TEST(WindowMode, AltEnterSwitchesAndItsEnterNeverReachesTheScreen) {
    PlayTest t;
    t.importLevel(0, playLevelText());
    t.requestLevel(0);
    t.frames(60);
    // The play menu is open: Enter there restarts the attempt.
    t.frames(1, {plat::kKeyEscape});
    t.frames(30);
    ASSERT_TRUE(g.play.playMenu.open);
    ASSERT_EQ(g.play.playPhase, kPhasePlaying);

    plat::injectKeyEvent(plat::kKeyLeftAlt, true);
    plat::injectKeyEvent(plat::kKeyEnter, true);
    for (int pass = 0; pass < 10; ++pass) ASSERT_TRUE(runOneLoopPass());
    EXPECT_TRUE(plat::isWindowed());
    EXPECT_FALSE(plat::isKeyDown(plat::kKeyEnter));
    EXPECT_EQ(g.play.playPhase, kPhasePlaying) << "the Enter of Alt+Enter restarted the attempt";
    EXPECT_TRUE(g.play.playMenu.open);
    WindowChoice saved;
    ASSERT_TRUE(readWindowChoice(saved));
    EXPECT_TRUE(saved.windowed);
    plat::injectKeyEvent(plat::kKeyEnter, false);

    // Again: back to the full screen, remembered too.
    plat::injectKeyEvent(plat::kKeyEnter, true);
    for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(runOneLoopPass());
    EXPECT_FALSE(plat::isWindowed());
    ASSERT_TRUE(readWindowChoice(saved));
    EXPECT_FALSE(saved.windowed);
    plat::injectKeyEvent(plat::kKeyEnter, false);
    plat::injectKeyEvent(plat::kKeyLeftAlt, false);
    EXPECT_EQ(g.play.playPhase, kPhasePlaying);

    // Enter alone is still Enter.
    for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(runOneLoopPass());
    plat::injectKeyEvent(plat::kKeyEnter, true);
    for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(runOneLoopPass());
    EXPECT_EQ(g.play.playPhase, kPhaseRestarting);
    plat::injectKeyEvent(plat::kKeyEnter, false);
}

TEST(WindowMode, ChoiceFileRoundTripsAndRefusesDamage) {
    TempInstall install;
    plat::makeFolder("data\\kzd");
    WindowChoice c;
    EXPECT_FALSE(readWindowChoice(c)) << "no file: never started";
    WindowChoice w{true, 1000, 600};
    ASSERT_TRUE(writeWindowChoice(w));
    EXPECT_EQ(readFileBytes(kWindowChoiceFile).size(), sizeof(WindowChoiceFile));
    WindowChoice r;
    ASSERT_TRUE(readWindowChoice(r));
    EXPECT_TRUE(r.windowed);
    EXPECT_EQ(r.windowWidth, 1000);
    EXPECT_EQ(r.windowHeight, 600);
    // A short file is no choice; an impossible size falls back to the first window's.
    writeFileBytes(kWindowChoiceFile, {1, 2, 3});
    WindowChoice shortRead;
    EXPECT_FALSE(readWindowChoice(shortRead));
    writeFileBytes(kWindowChoiceFile, {1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0});
    WindowChoice damaged;
    ASSERT_TRUE(readWindowChoice(damaged));
    EXPECT_TRUE(damaged.windowed);
    EXPECT_EQ(damaged.windowWidth, 0);
}

TEST(WindowMode, FirstStartTakesTheLanguageFromTheLocale) {
    struct Case {
        const char* locale;
        uint8_t language;
    };
    const Case table[] = {{"cs_CZ.UTF-8", 1}, {"cs", 1}, {"cs_CZ", 1}, {"en_US.UTF-8", 0}, {"C", 0}, {"C.UTF-8", 0},
                          {"sk_SK.UTF-8", 0}, {"de_DE", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : table) EXPECT_EQ(languageOfLocale(c.locale), c.language) << (c.locale ? c.locale : "(none)");

    // LC_ALL before LC_MESSAGES before LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "cs_CZ.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_STREQ(desktopLocale(), "cs_CZ.UTF-8");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_STREQ(desktopLocale(), "en_US.UTF-8");

    TempInstall install;
    plat::makeFolder("data\\kzd");
    for (const char* locale : {"cs_CZ.UTF-8", "en_US.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        g = State{};
        g.settings.language = 7;
        EXPECT_TRUE(takeLanguageOnFirstStart());
        EXPECT_EQ(g.settings.language, languageOfLocale(locale));
    }
    // Started before (either file exists): the settings rule.
    for (const char* file : {kSettingsFile, kWindowChoiceFile}) {
        writeFileBytes(file, {0});
        setenv("LC_ALL", "cs_CZ.UTF-8", 1);
        g = State{};
        EXPECT_FALSE(takeLanguageOnFirstStart());
        readSettings();
        EXPECT_EQ(g.settings.language, file == kSettingsFile ? 0 : 1) << file;
        plat::deleteFile(file);
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);
    g = State{};
}

}  // namespace
