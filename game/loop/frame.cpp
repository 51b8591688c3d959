// One frame of the game: clear, run the one screen of the screen state (or
// the loading notice), the screenshot key, present, and wait for the next
// tick. The screen dispatch table lives here; a state without a row draws a
// black frame but keeps the loop, the screenshot key and the pacing going.
#include <cmath>
#include <iterator>

#include "game/editor/editor.h"
#include "game/editor/properties.h"
#include "game/loop/loop.h"
#include "game/play/play.h"
#include "game/screens/options.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/screenshots.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/gamepad.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

// Every screen of the game, by its state.
const ScreenEntry kScreens[] = {
    {kScreenLoading, "loading screen", loadingScreen, false},
    {kScreenStartupFade, "start-up fade", startupFade, true},
    {kScreenPlay, "play", playFrame, false},
    {kScreenMainMenu, "main menu", mainMenuScreen, false},
    {kScreenStoryBook, "story book", storyBookScreen, false},
    {kScreenHelpPicture, "help picture", helpPictureScreen, false},
    {kScreenLevelResults, "level results", levelResultsScreen, false},
    {kScreenBestResults, "best results", bestResultsScreen, false},
    {kScreenIntroStart, "intro start", introStartScreen, false},
    {kScreenIntroPlayback, "intro playback", introPlaybackScreen, false},
    {kScreenScrollingText, "scrolling text", scrollingTextScreen, false},
    {kScreenOptions, "options", optionsScreen, false},
    {kScreenEditorLevelList, "editor level list", editorLevelListScreen, false},
    {kScreenEditor, "editor", editorScreen, false},
    {kScreenLevelProperties, "level properties", levelPropertiesScreen, false},
    {kScreenDisplayTest, "display test", displayTestScreen, false},
};

// The table is handed to the services before main runs, so the screens can
// ask which states have a screen.
struct ScreenTableHandOver {
    ScreenTableHandOver() { setScreenTable(kScreens, static_cast<int>(std::size(kScreens))); }
};
[[maybe_unused]] const ScreenTableHandOver kScreenTableHandOver;

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Behind the tick schedule by more than this, the next frame is not drawn
// (the sleep's own jitter is up to this much).
constexpr uint64_t kLagToleranceMilliseconds = 2;
// At most this many frames in a row run without drawing; then one is drawn.
constexpr uint32_t kMaxUndrawnInRow = 3;
constexpr uint64_t kGiveUpCatchingUpMilliseconds = 250;

// The loading notice is a small panel of the common atlas in the middle of
// the screen, shown for one frame before a level loads, in the player's
// language.
void drawLoadingNotice() {
    const atlas::Rect n = atlas::loadingNotice(g.settings.language != 0);
    const plat::Rect notice = {n.x, n.y, n.right(), n.bottom()};
    setDrawPosition(750, 495);
    drawAtPosition(kMainSprite, g.gfx.anim, &notice, kWhite);
}

bool screenshotKeyWillAct() {
    return !g.shell.screenshotKeyLatch && plat::isKeyDown(plat::kKeyP) && plat::isKeyDown(plat::kKeyCtrl);
}

// Ctrl+P: one screenshot per press; holding the keys does not repeat it.
void screenshotKey() {
    serviceScreenshots();
    const uint8_t s = g.shell.screenState;
    if (s == kScreenIntroStart || s == kScreenIntroPlayback || s == kScreenLoading) return;
    const bool pDown = plat::isKeyDown(plat::kKeyP);
    if (g.shell.screenshotKeyLatch && !pDown) g.shell.screenshotKeyLatch = 0;
    if (g.shell.screenshotKeyLatch) return;
    if (pDown && plat::isKeyDown(plat::kKeyCtrl)) {
        g.shell.screenshotKeyLatch = 1;
        playSound(kSoundShutter);
        ++g.shell.screenshotRequests;
        takeScreenshot();
    }
}

void setFramePeriod() {
    if (g.shell.screenState == kScreenIntroPlayback) {
        g.shell.framePeriod = 45.0;
        g.shell.frameTick = 45;
    } else {
        g.shell.framePeriod = 16.6666;
        g.shell.frameTick = 15;
    }
}

// Elapsed time since the base count, split so that the product never
// overflows however long the base is ago.
void updateElapsed() {
    ShellState& s = g.shell;
    s.currentCount = plat::counterNow();
    const uint64_t f = s.performanceFrequency ? s.performanceFrequency : 1;
    const uint64_t d = s.currentCount - s.baseCount;
    s.elapsedMicroseconds = d / f * 1000000u + d % f * 1000000u / f;
    s.elapsedMilliseconds = static_cast<double>(s.elapsedMicroseconds) / 1000.0;
}

// Counter units in one frame period.
uint64_t periodCounts(const ShellState& s) {
    return static_cast<uint64_t>(s.framePeriod * static_cast<double>(s.performanceFrequency) / 1000.0);
}

// Sleeps through the part of the tick that is safely more than 2 ms away,
// then spins the rest, so that a late wake-up never makes the frame late.
// The next tick is due one period after this one was due, not one period
// after now: a late frame does not push the schedule back. When the loop is
// behind it anyway (drawing took longer than a tick), the next frames run
// without drawing until it has caught up, at most kMaxUndrawnInRow in a row.
void pacePrimary() {
    ShellState& s = g.shell;
    updateElapsed();
    if (s.elapsedMilliseconds < s.frameTick) {
        const uint32_t rest = s.frameTick - static_cast<uint32_t>(std::floor(s.elapsedMilliseconds));
        if (rest > 2 && rest <= s.frameTick) plat::sleepMilliseconds(rest - 1);
    }
    do {
        updateElapsed();
    } while (s.elapsedMilliseconds < s.framePeriod);
    if (++s.frequencyRefreshCounter > 60) {
        s.performanceFrequency = plat::counterFrequency();
        s.frequencyRefreshCounter = 0;
    }
    const uint64_t period = periodCounts(s);
    const uint64_t f = s.performanceFrequency ? s.performanceFrequency : 1;
    s.baseCount += period;
    const uint64_t now = plat::counterNow();
    const uint64_t lag = now > s.baseCount ? now - s.baseCount : 0;
    if (lag * 1000 > kGiveUpCatchingUpMilliseconds * f) {
        // Far behind (a level loaded, the machine stalled): catching up
        // would only rush unseen frames; the schedule starts again from now.
        s.baseCount = now;
        s.nextFrameUndrawn = 0;
        return;
    }
    s.nextFrameUndrawn = lag * 1000 > kLagToleranceMilliseconds * f && s.undrawnInRow < kMaxUndrawnInRow ? 1 : 0;
}

// Whole-millisecond ticks; a late frame is not caught up.
void paceSecondary() {
    ShellState& s = g.shell;
    const uint32_t now = plat::millisecondsNow();
    if (now - s.lastTickTime < s.frameTick) plat::sleepMilliseconds(s.lastTickTime - now + s.frameTick);
    s.lastTickTime = plat::millisecondsNow();
}

}  // namespace

void paceFrame() {
    g.shell.nextFrameUndrawn = 0;
    if (g.shell.stepWithoutWaiting) return;
    if (g.shell.performanceTimerOn) pacePrimary();
    else paceSecondary();
}

void frameFunction() {
    if (!g.gfx.deviceReady) return;
    // The gamepad's pointer moves once per frame; its event arrives next pass.
    plat::moveGamepadPointer();
    ++g.shell.frameCount;
    const ScreenEntry* screen = findScreen(g.shell.screenState);
    if (screen && screen->drawsOwnFrame) {
        screen->procedure();
        settleInput();
        // The fade is paced like any frame, so it lasts its 51 ticks on
        // every display.
        setFramePeriod();
        paceFrame();
        return;
    }
    if (g.shell.performanceTimerOn && g.shell.restartPerformanceTimer) {
        g.shell.baseCount = plat::counterNow();
        g.shell.restartPerformanceTimer = 0;
        g.shell.nextFrameUndrawn = 0;
    }
    const bool noticeFrame = g.shell.loadingNoticeRequest == kLoadingNoticeRequest;
    // The loading notice is shown for this one frame only, and a screenshot
    // must be taken of a drawn frame.
    const bool undrawn = g.shell.nextFrameUndrawn && !noticeFrame && !screenshotKeyWillAct();
    plat::setFramesUndrawn(undrawn);
    g.shell.undrawnInRow = undrawn ? g.shell.undrawnInRow + 1 : 0;
    plat::beginFrame(0x00000000u);
    if (noticeFrame) {
        g.shell.loadingNoticeRequest = 0;
        g.shell.loadingNoticeShown = 1;
        drawLoadingNotice();
    } else {
        if (g.shell.screenState != kScreenPlay && g.shell.playOwnsSounds) {
            stopLoopingSounds();
            g.shell.playOwnsSounds = false;
        }
        // A value that names no screen only clears and presents.
        if (screen) screen->procedure();
    }
    // The screenshot key is read before the input settles, so that a P
    // tapped between two frames still counts in this one.
    screenshotKey();
    if (!noticeFrame) settleInput();
    plat::present();
    plat::setFramesUndrawn(false);
    if (undrawn) ++g.shell.framesUndrawn;
    updateMusic();
    setFramePeriod();
    paceFrame();
}
