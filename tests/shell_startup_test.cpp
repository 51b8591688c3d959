// The game started in-process against a temporary installation: start-up
// and its refusals, the loading screen and the start-up fade, the frame
// function for states without a screen, pacing, window events, the
// screenshot key latch, and the level-availability list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project_writes.h"
#include "common/stats.h"
#include "game/loop/loop.h"
#include "game/services/availability.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/system.h"
#include "platform/video.h"
#include "tests/project_fixture.h"
#include "tests/screens_fixture.h"

namespace {

// Project number used by buildValidProject, projectFilePath and writeLevelRecords. The project
// paths and failure messages below that name 0007 refer to this project.
constexpr uint32_t kProject = 7;
// Key passed both to buildValidProject and to writeLevelRecords, so records a test writes belong
// to the same project the fixture built.
constexpr uint32_t kKey = 0x2468ACE;
// Key code injected as the pause key. It ends the loop on every screen except the three editor
// screens.
constexpr int kPauseKey = 0x13;
// Key code held together with 'P' to request a screenshot. 'P' on its own requests none.
constexpr int kCtrlKey = 0x11;

// Writes a solid-colour picture of width by height pixels through writePng and fails the test with
// the path if the write fails. r, gr and b fill each pixel's three bytes in that order.
void picture(const char* path, int width, int height, uint8_t r, uint8_t gr, uint8_t b) {
    // Three bytes per pixel; for example, 16 x 9 gives 432 bytes. width is widened to size_t
    // before the multiply.
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < px.size(); i += 3) {
        px[i] = r;
        px[i + 1] = gr;
        px[i + 2] = b;
    }
    // ASSERT in a void helper only leaves this helper. The caller keeps going, but the failure and
    // its path are reported.
    ASSERT_TRUE(writePng(path, px.data(), width, height, 3)) << path;
}

// Every picture start-up loads, each with a size of its own so a test can
// tell which file went into which slot.
void writeStartupPictures() {
    // The folder must exist before any picture can be written into it.
    ASSERT_TRUE(plat::makeFolder("data\\graphic"));
    picture("data\\graphic\\loading.kzg", 16, 9, 255, 0, 0);
    // Its 1200 width is what the fade test checks to know this file went into the loading-progress
    // slot.
    picture("data\\graphic\\loadingp.kzg", 1200, 200, 0, 255, 0);
    picture("data\\graphic\\black.kzg", 2, 2, 0, 0, 0);
    picture("data\\graphic\\mainscr.kzg", 4, 4, 10, 10, 10);
    picture("data\\graphic\\level_counter.kzg", 4, 5, 10, 10, 10);
    picture("data\\graphic\\help.kzg", 4, 6, 10, 10, 10);
    picture("data\\graphic\\anim.kzg", 5, 5, 10, 10, 10);
    // These ten share one size, so no test tells them apart by width. anim_s3 is singled out only
    // by deleting it.
    for (const char* name : {"animp_r", "animp_b", "animp_g", "anim_s", "anim_s2", "anim_s3", "anim_s4", "anim_s5",
                             "vlcn", "blank"}) {
        const std::string path = std::string("data\\graphic\\") + name + ".kzg";
        picture(path.c_str(), 4, 4, 20, 20, 20);
    }
    // The menu and info pictures get one width per language: menu 11 or 12, info 13 or 14. The
    // info width is always the menu width plus 2, so a test reads the loaded language from a width
    // alone.
    picture("data\\graphic\\gmenu_en.kzg", 11, 2, 30, 30, 30);
    picture("data\\graphic\\gmenu_cz.kzg", 12, 2, 30, 30, 30);
    picture("data\\graphic\\ginfo_en.kzg", 13, 2, 30, 30, 30);
    picture("data\\graphic\\ginfo_cz.kzg", 14, 2, 30, 30, 30);
    // 3 x 3 so the grid slot can be recognised: the fade test expects g.gfx.grid.width to be 3.
    picture("data\\graphic\\rastr.kzg", 3, 3, 40, 40, 40);
}

// Writes a settings file with only these three fields chosen. Every other field keeps what a
// default-constructed Settings holds.
void writeSettingsWith(uint8_t language, uint8_t skipIntro, uint8_t secondaryTimer) {
    Settings s;
    s.language = language;
    s.skipIntro = skipIntro;
    s.useSecondaryTimer = secondaryTimer;
    ASSERT_TRUE(writeSettings(s));
}

// Runs passes of the real main loop until n more frames ran. False when the
// loop ended first.
bool stepFrames(int n) {
    // The target counts from the current frameCount, so n is a number of further frames, not an
    // absolute count.
    const uint32_t target = g.shell.frameCount + static_cast<uint32_t>(n);
    // The 100000-pass cap stops a test from hanging when passes run without frames, as they do
    // while the window is inactive. A pass returning false means the loop ended.
    for (int pass = 0; pass < 100000 && g.shell.frameCount < target; ++pass)
        if (!runOneLoopPass()) return false;
    // Reaching the pass cap short of the target also gives false.
    return g.shell.frameCount >= target;
}

// Runs passes until the loop ends; false when it does not within limit.
bool runUntilLoopEnds(int limit) {
    // Returns true on the first pass that reports the end. If all limit passes continue, the
    // result is false.
    for (int pass = 0; pass < limit; ++pass)
        if (!runOneLoopPass()) return true;
    return false;
}

// Each test gets a temporary installation with a valid project and every start-up picture.
// Starting the game is left to the test.
struct ShellStartup : ::testing::Test {
    TempInstall install;
    void SetUp() override {
        // The global state g is reset so fields from an earlier test cannot carry over.
        g = State{};
        // The tag carries this process's id. It is put in KZ_INSTANCE_TAG before any start-up
        // reads the environment.
        const std::string tag = "kzshelltest-" + std::to_string(getpid());
        setenv("KZ_INSTANCE_TAG", tag.c_str(), 1);
        // With KZ_DESKTOP unset, the null backend uses its own desktop, 1920 x 1080. Only
        // BackBufferFollowsTheChosenDisplayMode sets it.
        unsetenv("KZ_DESKTOP");
        buildValidProject(kProject, kKey);
        writeStartupPictures();
    }
    void TearDown() override {
        // Shuts down only a game whose video is still open. Refused starts never open it.
        if (g.shell.videoOpen) shutDown();
        // The game lock is released whether or not start-up got as far as running.
        plat::releaseInstance(g.shell.gameLock);
        g = State{};
    }
    // Starts the game; the test then steps it frame by frame.
    void start(plat::VideoBackend backend = plat::VideoBackend::Null) {
        int code = -1;
        // startUp returns true when the game should run and reports its exit code through code. A
        // normal start gives 0.
        ASSERT_TRUE(startUp(backend, code));
        EXPECT_EQ(code, 0);
        // Frames run without pacing waits. PacingHoldsEachScreensTick sets this back to 0 to
        // measure the waits.
        g.shell.stepWithoutWaiting = 1;
    }
};

TEST_F(ShellStartup, ReachesTheIntroOrTheMenuAfterTheFade) {
    struct Case {
        uint8_t language, skipIntro;
        bool ownAtlas;
        uint8_t screen;
        int menuWidth, atlasWidth;
    };
    // First case: Czech, intro shown, default atlas anim.kzg 5 wide, so the Czech menu is 12 wide.
    // Second case: English, intro skipped, the project's own 7-wide atlas, so the English menu is
    // 11 wide.
    const Case cases[] = {
        {1, 0, false, kScreenIntroStart, 12, 5},
        {0, 1, true, kScreenMainMenu, 11, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.skipIntro));
        // Reset between cases because both cases share one fixture and one state.
        g = State{};
        writeSettingsWith(c.language, c.skipIntro, 0);
        // A project picture at backgrounds\anim.png takes the atlas slot in place of
        // data\graphic\anim.kzg, which shows as width 7 instead of 5.
        if (c.ownAtlas) picture(projectFilePath(kProject, "backgrounds\\anim.png"), 7, 7, 1, 2, 3);
        start();
        // The null desktop is 1920 x 1080, which the table has as entry 15.
        EXPECT_EQ(g.settings.displayMode, 15);
        EXPECT_EQ(g.gfx.verticalOffset, 0.0f);
        // start only opens the game. No frame has run, so the loading screen is still current.
        EXPECT_EQ(g.shell.screenState, kScreenLoading);

        // The first frame shows the loading screen and loads loading.kzg (16 wide) and
        // loadingp.kzg (1200 wide), then hands over to the fade.
        ASSERT_TRUE(stepFrames(1));
        EXPECT_EQ(g.shell.screenState, kScreenStartupFade);
        EXPECT_EQ(g.gfx.loading.width, 16);
        EXPECT_EQ(g.gfx.loadingProgress.width, 1200);

        // The first fade frame loads every game texture; the fade then runs
        // 51 frames in all.
        ASSERT_TRUE(stepFrames(50));
        EXPECT_EQ(g.shell.screenState, kScreenStartupFade);
        EXPECT_EQ(g.shell.startupFadeLevel, 5);
        EXPECT_EQ(g.gfx.grid.width, 3);
        EXPECT_EQ(g.gfx.gameMenu.width, c.menuWidth);
        EXPECT_EQ(g.gfx.gameInfo.width, c.menuWidth + 2);
        EXPECT_EQ(g.gfx.loadedPictureLanguage, c.language);
        EXPECT_EQ(g.gfx.anim.width, c.atlasWidth);
        // Statistics are not loaded while the fade still runs.
        EXPECT_EQ(g.stats.statisticsLoaded, 0);

        // The 51st fade frame ends the fade. It enters the intro or the menu, frees the progress
        // picture, puts the black 2 x 2 picture in the loading slot and loads the statistics.
        ASSERT_TRUE(stepFrames(1));
        EXPECT_EQ(g.shell.screenState, c.screen);
        EXPECT_EQ(g.shell.screenEntered, 1u);
        EXPECT_EQ(g.gfx.loadingProgress.handle, nullptr);
        EXPECT_EQ(g.gfx.loading.width, 2);   // the black picture
        EXPECT_EQ(g.stats.statisticsLoaded, 1);
        EXPECT_EQ(g.shell.frameError, 0u);

        // shutDown returns 0 and writes the 30-byte settings file.
        EXPECT_EQ(shutDown(), 0);
        const std::vector<uint8_t> file = readFileBytes(kSettingsFile);
        ASSERT_EQ(file.size(), 30u);
        EXPECT_EQ(file[11], 15);    // the chosen display mode is kept
        EXPECT_EQ(file[12], 255);   // no level's pictures loaded
        // Removes the project atlas so the next case falls back to anim.kzg.
        plat::deleteFile(projectFilePath(kProject, "backgrounds\\anim.png"));
    }
}

TEST_F(ShellStartup, BackBufferFollowsTheChosenDisplayMode) {
    struct Case {
        const char* desktop;
        uint8_t stored;
        uint8_t mode;
        int aspectClass;
        int width, height;
        float offset;
    };
    // Stored mode 255 lets the desktop decide. Every expected offset fits (height × 1920 / width −
    // 1080) / 2. For example, 1024 x 768 gives 768 × 1920 / 1024 = 1440 and (1440 − 1080) / 2 =
    // 180; 1920 x 1080 gives 0.
    const Case cases[] = {
        {"1024x768", 255, 1, kAspect4x3, 1024, 768, 180.0f},
        {"1280x1024", 255, 5, kAspect4x3, 1280, 1024, 228.0f},
        {"1440x900", 255, 9, kAspect16x10, 1440, 900, 60.0f},
        // A desktop size outside the table: the desktop's own size.
        {"1000x700", 255, 254, kAspect4x3, 1000, 700, 132.0f},
        // A stored mode the display does not offer is chosen again.
        {"1920x1080", 1, 15, kAspect16x9, 1920, 1080, 0.0f},
        {"1920x1080", 254, 15, kAspect16x9, 1920, 1080, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        g = State{};
        // Sets the null backend's desktop to the case's width x height.
        setenv("KZ_DESKTOP", c.desktop, 1);
        Settings s;
        s.displayMode = c.stored;
        ASSERT_TRUE(writeSettings(s));
        start();
        EXPECT_EQ(g.shell.aspectClass, c.aspectClass);
        EXPECT_EQ(g.settings.displayMode, c.mode);
        EXPECT_EQ(plat::backBufferWidth(), c.width);
        EXPECT_EQ(plat::backBufferHeight(), c.height);
        EXPECT_EQ(g.gfx.backBufferWidth, c.width);
        // The scale is the back-buffer width over 1920 in every case; 1024 gives about 0.5333.
        EXPECT_NEAR(g.gfx.designScale, c.width / 1920.0f, 1e-6f);
        EXPECT_EQ(g.gfx.verticalOffset, c.offset);
        // The chosen mode is already in the settings file at offset 11 before shutDown runs.
        EXPECT_EQ(readFileBytes(kSettingsFile).at(11), c.mode);
        shutDown();
    }
    // Cleared here as well as in SetUp, so nothing after this test sees the last case's desktop.
    unsetenv("KZ_DESKTOP");
}

TEST_F(ShellStartup, MissingPictureEndsWithItsMessageAndANormalShutDown) {
    struct Case {
        const char* missing;
        uint8_t language;
        const char* message;
        uint8_t screenAtEnd;
    };
    // loading.kzg and loadingp.kzg fail on the loading screen's first frame. rastr.kzg and
    // anim_s3.kzg fail when the fade loads the game textures, so the loop ends on the fade screen.
    // Each message is in the case's language.
    const Case cases[] = {
        {"data\\graphic\\loading.kzg", 1, "Nepodarilo se inicializovat loading textur.", kScreenLoading},
        {"data\\graphic\\loadingp.kzg", 0, "Main texture initialization failed.", kScreenLoading},
        {"data\\graphic\\rastr.kzg", 1, "Nepodarilo se inicializovat herni textury.", kScreenStartupFade},
        {"data\\graphic\\anim_s3.kzg", 0, "Game textures initialization failed.", kScreenStartupFade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        g = State{};
        // Rewritten each case, since the previous case deleted one picture.
        writeStartupPictures();
        ASSERT_TRUE(plat::deleteFile(c.missing));
        writeSettingsWith(c.language, 0, 0);
        start();
        // stderr is captured around the loop only: the message appears when a frame fails, not
        // during startUp.
        testing::internal::CaptureStderr();
        const bool ended = runUntilLoopEnds(1000);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(g.shell.screenState, c.screenAtEnd);

        // The normal shut-down writes the settings and lets go of the game's lock.
        g.settings.jpgQuality = 90;
        EXPECT_EQ(shutDown(), 0);
        EXPECT_EQ(readFileBytes(kSettingsFile).at(27), 90);
        // Claiming kGameName succeeds only if shutDown let go of the game's lock.
        plat::InstanceLock lock;
        EXPECT_TRUE(plat::claimInstance(kGameName, lock));
        plat::releaseInstance(lock);
    }
}

TEST_F(ShellStartup, RefusesToRunBesideTheManagerInTheSettingsLanguage) {
    struct Case {
        uint8_t language;
        const char* message;
    };
    const Case cases[] = {
        {0, "KZ LAB Project manager is running! Please close KZ LAB Project manager before run Kazbrik X LAB!"},
        {1, "Aplikace KZ LAB Project manager je spuštěna! Ukončete prosím KZ LAB Project manager před spuštěním "
            "Kazbrik X LAB!"},
    };
    // The test holds the manager's name across both cases, so startUp finds the manager running
    // each time.
    plat::InstanceLock manager;
    ASSERT_TRUE(plat::claimInstance(kManagerName, manager));
    for (const Case& c : cases) {
        g = State{};
        writeSettingsWith(c.language, 0, 0);
        testing::internal::CaptureStderr();
        int code = -1;
        // A refused start returns false with exit code 0, prints the message in the settings
        // language and never opens video.
        const bool run = startUp(plat::VideoBackend::Null, code);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(run);
        EXPECT_EQ(code, 0);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(g.shell.videoOpen, 0);
        // Nothing else started: the game's own name is still free.
        plat::InstanceLock game;
        EXPECT_TRUE(plat::claimInstance(kGameName, game));
        plat::releaseInstance(game);
    }
    plat::releaseInstance(manager);
}

TEST_F(ShellStartup, SecondStartOnlyRaisesTheRunningGame) {
    // With the game's name already held, startUp neither runs nor prints anything, and leaves a
    // raise request for the holder.
    plat::InstanceLock running;
    ASSERT_TRUE(plat::claimInstance(kGameName, running));
    testing::internal::CaptureStderr();
    int code = -1;
    const bool run = startUp(plat::VideoBackend::Null, code);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(run);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(g.shell.videoOpen, 0);
    // The request may arrive after startUp returns, so the test polls up to 100 times, 5 ms apart,
    // about half a second in all.
    bool raised = false;
    for (int i = 0; i < 100 && !raised; ++i) {
        raised = plat::takeRaiseRequest(running);
        if (!raised) plat::sleepMilliseconds(5);
    }
    EXPECT_TRUE(raised);
    plat::releaseInstance(running);
}

TEST_F(ShellStartup, ProjectThatFailsToOpenOrCheckEndsWithCodeOne) {
    struct Case {
        const char* remove;
        uint8_t language;
        const char* message;
    };
    // A missing stats.kzd or level layer fails the project check. A missing pdata.kzd or pname.kzd
    // fails initialization with error codes 1 and 3. All four cases exit with code 1.
    const Case cases[] = {
        {"projects\\0007\\pkzd\\stats.kzd", 1,
         "Kritická chyba v souborech projektu 0007!\nSpusťte kontrolu projektu v aplikaci KZLAB Project manager pro "
         "zjištění typu chyby."},
        {"projects\\0007\\levels\\05_layer2.png", 0,
         "Critical error in project 0007 files. Run check project task in application KZLAB Project manager for "
         "detection of type of error."},
        {"data\\kzd\\pdata.kzd", 1, "Selhala inicializace projektu. Kód chyby = 1"},
        {"projects\\0007\\pkzd\\pname.kzd", 0, "Project initialization failed. Error code = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        g = State{};
        // Rebuilt each case because the previous case deleted one of its files.
        buildValidProject(kProject, kKey);
        ASSERT_TRUE(plat::deleteFile(c.remove));
        writeSettingsWith(c.language, 0, 0);
        testing::internal::CaptureStderr();
        int code = -1;
        const bool run = startUp(plat::VideoBackend::Null, code);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(run);
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(g.shell.videoOpen, 0);
        plat::InstanceLock game;
        EXPECT_TRUE(plat::claimInstance(kGameName, game));
        plat::releaseInstance(game);
    }
}

TEST_F(ShellStartup, FrameOfAStateWithoutScreenClearsAndPresents) {
    // The headless backend keeps real pixels, so readFrame can check what was drawn.
    start(plat::VideoBackend::Headless);
    ASSERT_TRUE(stepFrames(1));
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::readFrame(px, w, h));
    ASSERT_EQ(w, 1920);
    // The loading picture (red, 16 x 9) sits at the top left.
    EXPECT_EQ(px[2 * w + 2] & 0x00FFFFFFu, 0x00FF0000u);

    // 50 is a state with no screen. Its frame clears to black and presents exactly once, and the
    // state stays 50.
    g.shell.screenState = 50;
    const uint32_t presented = plat::videoStats().framesPresented;
    ASSERT_TRUE(stepFrames(1));
    EXPECT_EQ(plat::videoStats().framesPresented, presented + 1);
    ASSERT_TRUE(plat::readFrame(px, w, h));
    size_t lit = 0;
    // Counts pixels with any colour bit set. After the clear there are none.
    for (uint32_t p : px) lit += (p & 0x00FFFFFFu) != 0;
    EXPECT_EQ(lit, 0u);
    EXPECT_EQ(g.shell.screenState, 50);
}

TEST_F(ShellStartup, PacingHoldsEachScreensTick) {
    struct Case {
        uint8_t secondaryTimer;
        uint8_t state;
        int frames;
        double minimumMs;   // (frames - 1) ticks: the first frame starts a new tick
    };
    // Primary timer ticks are 16.6666 ms, secondary ones 15 ms, and intro playback ticks 45 ms.
    // For example, 7 frames on the secondary timer must take at least 6 × 15 = 90 ms, less 1 ms of
    // slack.
    const Case cases[] = {
        {0, 50, 7, 6 * 16.6666},
        {1, 50, 7, 6 * 15.0},
        // The intro start opens the video and hands over to its playback
        // in its first frame, which then waits a playback tick.
        {0, kScreenIntroStart, 3, 2 * 45.0},
        {1, kScreenIntroStart, 3, 2 * 45.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.secondaryTimer) * 1000 + c.state);
        g = State{};
        writeSettingsWith(1, 0, c.secondaryTimer);
        writeIntroVideo(introVideoBytes(12));
        start();
        // A secondary-timer setting of 1 leaves the performance timer off; 0 turns it on.
        EXPECT_EQ(g.shell.performanceTimerOn, c.secondaryTimer ? 0 : 1);
        g.shell.screenState = c.state;
        // Waiting is switched back on so the measured time includes the pacing.
        g.shell.stepWithoutWaiting = 0;
        const auto t0 = std::chrono::steady_clock::now();
        ASSERT_TRUE(stepFrames(c.frames));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The millisecond clock may come up to a millisecond short; the
        // counter never does.
        EXPECT_GE(ms, c.minimumMs - (c.secondaryTimer ? 1.0 : 0.1));
        // frameTick ends at 45 after the intro hands over to playback, and at 15 for state 50
        // under either timer.
        EXPECT_EQ(g.shell.frameTick, c.state == kScreenIntroStart ? 45u : 15u);
        if (c.state == kScreenIntroStart) {
            EXPECT_EQ(g.shell.screenState, kScreenIntroPlayback);
        }
        shutDown();
    }
}

TEST_F(ShellStartup, PauseKeyEndsTheGameExceptWhileEditing) {
    struct Case {
        uint8_t state;
        bool ends;
    };
    // The editor level list, editor and level-properties screens keep running on the pause key.
    // Every other case ends.
    const Case cases[] = {{kScreenMainMenu, true},        {50, true},
                          {kScreenPlay, true},            {kScreenEditorLevelList, false},
                          {kScreenEditor, false},         {kScreenLevelProperties, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        g = State{};
        start();
        g.shell.screenState = c.state;
        plat::injectKey(kPauseKey, true);
        bool going = true;
        // Up to five passes give the injected key time to be handled. The loop stops at the first
        // pass that returns false.
        for (int i = 0; i < 5 && going; ++i) going = runOneLoopPass();
        plat::injectKey(kPauseKey, false);
        EXPECT_EQ(going, !c.ends);
        EXPECT_EQ(shutDown(), 0);
    }
}

TEST_F(ShellStartup, WindowEventsSetFocusAndMouseFields) {
    start();
    g.shell.screenState = 50;
    // While the window has no focus, passes still return true but run no frames and set appActive
    // to 0.
    plat::injectFocus(false);
    const uint32_t before = g.shell.frameCount;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(runOneLoopPass());
    EXPECT_EQ(g.shell.appActive, 0u);
    EXPECT_EQ(g.shell.frameCount, before);   // no frame runs while inactive
    plat::injectFocus(true);
    // Focus back: the next frame runs and appActive returns to 1.
    ASSERT_TRUE(stepFrames(1));
    EXPECT_EQ(g.shell.appActive, 1u);

    // On the default 1920 x 1080 desktop, canvasMouseY equals the raw 600.
    plat::injectMouseMove(960, 600);
    // Button 1 drives leftButtonDown and button 2 drives rightButtonDown. Each keeps its own
    // state, so releasing one leaves the other down.
    plat::injectMouseButton(1, true);
    plat::injectMouseButton(2, true);
    ASSERT_TRUE(stepFrames(1));
    EXPECT_EQ(g.shell.mouseX, 960);
    EXPECT_EQ(g.shell.canvasMouseY, 600);
    EXPECT_EQ(g.shell.leftButtonDown, 1);
    EXPECT_EQ(g.shell.rightButtonDown, 1);
    plat::injectMouseButton(1, false);
    ASSERT_TRUE(stepFrames(1));
    EXPECT_EQ(g.shell.leftButtonDown, 0);
    EXPECT_EQ(g.shell.rightButtonDown, 1);

    plat::injectQuit();
    // A quit event ends the loop on the very next pass.
    EXPECT_FALSE(runOneLoopPass());
}

TEST_F(ShellStartup, LoadingNoticeTakesOneFrameInsteadOfTheScreen) {
    start();
    g.shell.screenState = kScreenMainMenu;
    g.shell.playOwnsSounds = true;
    // The request replaces one frame's screen with the loading notice, then is cleared to 0 and
    // loadingNoticeShown set to 1.
    g.shell.loadingNoticeRequest = kLoadingNoticeRequest;
    ASSERT_TRUE(stepFrames(1));
    EXPECT_EQ(g.shell.loadingNoticeRequest, 0);
    EXPECT_EQ(g.shell.loadingNoticeShown, 1);
    // The notice frame runs no screen, so the play sounds are still owned.
    EXPECT_EQ(g.shell.playOwnsSounds, true);
    ASSERT_TRUE(stepFrames(1));
    // The next normal main-menu frame takes the sounds away from play.
    EXPECT_EQ(g.shell.playOwnsSounds, false);
    // On the play screen the owner keeps them.
    g.shell.screenState = kScreenPlay;
    g.shell.playOwnsSounds = true;
    ASSERT_TRUE(stepFrames(1));
    EXPECT_EQ(g.shell.playOwnsSounds, true);
}

TEST_F(ShellStartup, ScreenshotKeyGivesOneShotPerPress) {
    struct Case {
        uint8_t state;
        uint32_t shots;
    };
    // Held for three frames, released, pressed again: two shots; none while
    // the intro video plays (it runs all eight frames of the case).
    const Case cases[] = {{kScreenMainMenu, 2}, {50, 2}, {kScreenIntroStart, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        g = State{};
        // The intro video must exist so kScreenIntroStart can open it and play through the case.
        writeIntroVideo(introVideoBytes(12));
        start();
        g.shell.screenState = c.state;
        plat::injectKey(kCtrlKey, true);
        plat::injectKey('P', true);
        ASSERT_TRUE(stepFrames(3));
        plat::injectKey('P', false);
        ASSERT_TRUE(stepFrames(1));
        plat::injectKey('P', true);
        ASSERT_TRUE(stepFrames(2));
        plat::injectKey('P', false);
        plat::injectKey(kCtrlKey, false);
        EXPECT_EQ(g.shell.screenshotRequests, c.shots);
        // P alone takes none.
        plat::injectKey('P', true);
        ASSERT_TRUE(stepFrames(2));
        plat::injectKey('P', false);
        EXPECT_EQ(g.shell.screenshotRequests, c.shots);
        shutDown();
    }
}

TEST_F(ShellStartup, LevelAvailabilityIsTheLockedLevelsOrEveryLevel) {
    // Built straight from g without start, so every levelPlayable flag is clear and all 100 levels
    // are listed.
    buildLevelAvailability();
    EXPECT_EQ(g.shell.availability.count, 100);
    EXPECT_EQ(firstAvailableLevel(), 0);
    EXPECT_EQ(lastAvailableLevel(), 99);
    EXPECT_EQ(nextAvailableLevel(41), 42);
    // Past the last listed level, nextAvailableLevel gives -1.
    EXPECT_EQ(nextAvailableLevel(99), -1);

    // The flags are set out of order, yet the list comes back ascending: 5, 17, 99.
    for (int l : {99, 17, 5}) g.records.levelPlayable[l] = 1;
    buildLevelAvailability();
    ASSERT_EQ(g.shell.availability.count, 3);
    EXPECT_EQ(g.shell.availability.levels[0], 5);
    EXPECT_EQ(g.shell.availability.levels[1], 17);
    EXPECT_EQ(g.shell.availability.levels[2], 99);
    EXPECT_EQ(firstAvailableLevel(), 5);
    EXPECT_EQ(lastAvailableLevel(), 99);
    EXPECT_EQ(nextAvailableLevel(0), 5);
    EXPECT_EQ(nextAvailableLevel(5), 17);
    // The next level is the first listed one above the argument, so 6, which is not listed, still
    // gives 17.
    EXPECT_EQ(nextAvailableLevel(6), 17);
    EXPECT_EQ(nextAvailableLevel(99), -1);
    EXPECT_TRUE(isLevelAvailable(17));
    EXPECT_FALSE(isLevelAvailable(6));
}

TEST_F(ShellStartup, BuildsTheAvailabilityFromTheProjectsLockedLevels) {
    LevelRecords records;
    // Levels 40 and 3 are flagged in the project's records. Start-up reads them, so the list is 3
    // then 40.
    records.levelPlayable[40] = 1;
    records.levelPlayable[3] = 1;
    ASSERT_TRUE(writeLevelRecords(kProject, records, kKey));
    start();
    ASSERT_EQ(g.shell.availability.count, 2);
    EXPECT_EQ(g.shell.availability.levels[0], 3);
    EXPECT_EQ(g.shell.availability.levels[1], 40);
}

}  // namespace

// A level write killed after its journal is finished before the project
// check, so the game starts on the new ladder layers (the check would fail on
// a torn file), and stray staged copies are gone.
TEST_F(ShellStartup, FinishesAnInterruptedLevelWriteBeforeTheCheck) {
    // New ladder layer content of 100 bytes with byte 3 set, left in a finished journal.
    std::vector<uint8_t> ladders(100, 0);
    ladders[3] = 1;
    leaveInterruptedWrite(kProject, kLadderLayerName, ladders);
    // The torn table a killed in-place write used to leave.
    writeFileBytes(projectFilePath(kProject, kLadderLayerName), {});
    // An empty staged copy beside the objects file, with no journal naming it.
    const std::string stray = std::string(projectFilePath(kProject, kObjectsName)) + ".new";
    writeFileBytes(stray.c_str(), {});
    start();
    // After start, the loaded table, the layer file and the journalled bytes all agree, and
    // neither the journal nor the stray copy is left.
    EXPECT_EQ(g.tables.ladderLayer[3], 1);
    EXPECT_EQ(readFileBytes(projectFilePath(kProject, kLadderLayerName)), ladders);
    EXPECT_FALSE(plat::fileExists(projectFilePath(kProject, kJournalName)));
    EXPECT_FALSE(plat::fileExists(stray.c_str()));
}
