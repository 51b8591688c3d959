// The play screen's overlays: the HUD's time form and step colour, the
// banner cells, the play menu's items and clicks, the sound panel's knobs,
// the loading notice, and the help overlay's texts, growth and automatic
// close, over the real frame function where they act in play.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/stats.h"
#include "game/play/overlays/hud.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/play_fixture.h"

namespace {

// Key codes fed to frames(): F1 opens help, Esc the play menu, U the sound panel, and Right walks
// the player.
constexpr int kF1 = 0x70, kEsc = 0x1B, kU = 0x55, kRight = 0x27;

TEST(HudTime, MinutesBelowOneHourHoursFromIt) {
    struct Case {
        uint32_t ms;
        const char* text;
    };
    // Below 3600000 ms the text is a slash and mm:ss; from one hour it is h:mm:ss with hours
    // unpadded. Seconds are truncated, so 999 ms gives 00:00. The top case: 4294967295 ms is
    // 4294967 s, which is 1193 h, 2 min and 47 s.
    const Case cases[] = {
        {0, "/ 00:00"},          {999, "/ 00:00"},         {61000, "/ 01:01"},
        {3599999, "/ 59:59"},    {3600000, "/1:00:00"},    {3661000, "/1:01:01"},
        {36000000, "/10:00:00"}, {4294967295u, "/1193:02:47"},
    };
    for (const Case& c : cases) {
        char out[32];
        hudTimeText(c.ms, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.ms;
    }
}

TEST(HudSteps, YellowWithoutARecordOrWithinItRedBeyond) {
    struct Case {
        uint32_t steps, best, colour;
    };
    // Yellow while there is no record (best 0) or steps do not exceed it. Red only when steps pass
    // a nonzero best, e.g. 13 against 12.
    const Case cases[] = {
        {0, 0, kHudYellow},  {5000, 0, kHudYellow}, {12, 12, kHudYellow},
        {11, 12, kHudYellow}, {13, 12, kHudRed},    {1, 0, kHudYellow},
    };
    for (const Case& c : cases) EXPECT_EQ(hudStepColour(c.steps, c.best), c.colour) << c.steps << "/" << c.best;
}

TEST(HudPanel, OneOrTwoLinesNarrowOrWide) {
    // The first flag chooses the two-line panel and the second the wide one, judged by which atlas
    // rectangle's y comes back.
    EXPECT_EQ(hudPanel(false, false).y, atlas::kHudPanelNarrow.y);
    EXPECT_EQ(hudPanel(false, true).y, atlas::kHudPanelWide.y);
    EXPECT_EQ(hudPanel(true, false).y, atlas::kHudPanelNarrowTwo.y);
    EXPECT_EQ(hudPanel(true, true).y, atlas::kHudPanelWideTwo.y);
}

TEST(HudBanner, EachMessageHasItsCellOtherIdsNone) {
    struct Case {
        uint32_t id;
        int x, y;
    };
    // Each cell is 665 by 140 in a two-column grid: x is 0 or 665 and y a multiple of 140.
    const Case cases[] = {{1, 0, 840},    {2, 665, 840},  {5, 0, 0},      {6, 0, 420},   {7, 665, 0},
                          {8, 665, 420},  {9, 0, 140},    {12, 665, 560}, {13, 0, 280},  {16, 665, 700},
                          {17, 0, 980},   {18, 0, 1120},  {19, 665, 980}, {20, 665, 1120}};
    for (const Case& c : cases) {
        const atlas::Rect* r = bannerCell(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->x, c.x) << c.id;
        EXPECT_EQ(r->y, c.y) << c.id;
        EXPECT_EQ(r->w, 665);
        EXPECT_EQ(r->h, 140);
    }
    // Ids between and beyond the listed ones have no cell and give nullptr.
    for (uint32_t id : {0u, 3u, 4u, 21u, 255u}) EXPECT_EQ(bannerCell(id), nullptr) << id;
}

TEST(HudMenu, ItemsByMousePositionOnBothPages) {
    struct Case {
        int x, y;
        bool failure;
        PlayMenuAction action;
    };
    // Normal page: continue spans x 781 to 1149 and y 401 to 489, restart y 511 to 594, and main
    // menu y 611 to 694. Borders at 780, 1150, 490, 600 and 695 hit nothing. On the failure page y
    // 450 hits nothing, 550 is restart and 650 main menu.
    const Case cases[] = {
        {781, 401, false, kMenuContinue}, {1149, 489, false, kMenuContinue}, {780, 450, false, kMenuNone},
        {1150, 450, false, kMenuNone},    {900, 490, false, kMenuNone},      {900, 511, false, kMenuRestart},
        {900, 594, false, kMenuRestart},  {900, 600, false, kMenuNone},      {900, 611, false, kMenuMainMenu},
        {900, 694, false, kMenuMainMenu}, {900, 695, false, kMenuNone},      {900, 450, true, kMenuNone},
        {900, 550, true, kMenuRestart},   {900, 650, true, kMenuMainMenu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playMenuItemAt(c.x, c.y, c.failure), c.action) << c.x << "," << c.y << " failure " << c.failure;
}

TEST(HudKnob, ValueFollowsTheMouseWithinItsTrack) {
    // The track begins past 455: 456 gives 1, 600 gives 600 - 455 = 145, and values clamp at 0
    // below and at 180 from 635.
    const int cases[][2] = {{400, 0}, {455, 0}, {456, 1}, {600, 145}, {635, 180}, {900, 180}};
    for (const auto& c : cases) EXPECT_EQ(knobValueAt(c[0]), c[1]) << c[0];
}

// Play over the real frame function. startShown imports level 0, requests it and runs 60 frames
// until the fade reaches 255. mouse sets the canvas pointer and left button that the next frame
// reads.
struct HudPlay : ::testing::Test, PlayTest {
    void startShown(const std::string& extra = "") {
        importLevel(0, playLevelText(extra));
        requestLevel(0);
        frames(60);
        ASSERT_EQ(g.play.fadeAlpha, 255u);
    }
    void mouse(int x, int y, bool left) {
        g.shell.canvasMouseX = x;
        g.shell.canvasMouseY = y;
        g.shell.leftButtonDown = left ? 1 : 0;
    }
};

TEST_F(HudPlay, MenuClicksActOnlyWhenFullyShown) {
    startShown();
    frames(1, {kEsc});
    ASSERT_TRUE(g.play.playMenu.open);
    // Still sliding in: a click does nothing.
    mouse(900, 450, true);
    frames(1);
    EXPECT_EQ(g.play.playMenu.slideStep, 10);
    EXPECT_EQ(g.play.mouseLatch, 0);
    mouse(900, 450, false);
    // The button is released, then 30 frames finish the slide at 255.
    frames(30);
    ASSERT_EQ(g.play.playMenu.slide, 255);
    // Fully shown now: clicking continue reverses the slide to -10 and latches the mouse so the
    // held button acts only once, and play goes on.
    mouse(900, 450, true);
    frames(1);
    EXPECT_EQ(g.play.playMenu.slideStep, -10) << "continue closes the menu";
    EXPECT_EQ(g.play.mouseLatch, 1);
    EXPECT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhasePlaying));
    mouse(900, 450, false);
    frames(30);
    EXPECT_FALSE(g.play.playMenu.open);

    // Restart from the normal page records the attempt as unsolved.
    frames(35, {kRight});
    ASSERT_GT(g.play.steps, 0u);
    frames(1, {kEsc});
    frames(30);
    // The attempt counter is read before restarting, to show that restart adds the steps to the
    // total but leaves the counter unchanged.
    const uint32_t attempts = g.stats.field[kAttempts][0];
    mouse(900, 550, true);
    frames(1);
    EXPECT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhaseRestarting));
    // Restart fades out at -5 per frame.
    EXPECT_EQ(g.play.fadeStep, -5);
    EXPECT_GT(g.stats.field[kTotalSteps][0], 0u) << "the attempt's steps were recorded";
    EXPECT_EQ(g.stats.field[kAttempts][0], attempts);
}

TEST_F(HudPlay, FailurePageLeavesWithoutRecording) {
    startShown();
    frames(20, {kRight});
    // Failure is set directly; after 121 frames the menu has opened by itself.
    g.play.levelFailed = 1;
    g.play.framesSinceFailure = 0;
    frames(121);
    ASSERT_TRUE(g.play.playMenu.open) << "the menu opens by itself after a failure";
    frames(30);
    const uint32_t total = g.stats.field[kTotalSteps][0];
    // On the failure page y 650 is main menu. It leaves with fade step -2 and adds no steps to the
    // total.
    mouse(900, 650, true);
    frames(1);
    EXPECT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhaseLeaving));
    EXPECT_EQ(g.play.fadeStep, -2);
    EXPECT_EQ(g.stats.field[kTotalSteps][0], total);
}

TEST_F(HudPlay, SoundKnobsChangeVolumesAtOnceAndCloseSavesThem) {
    startShown();
    // Both attenuations start at 0, so each change seen comes from the knobs.
    g.settings.musicAttenuation = 0;
    g.settings.soundAttenuation = 0;
    frames(1, {kU});
    frames(30);
    ASSERT_EQ(g.play.soundPanel.slide, 255);
    // The press at x 870, y 455 grabs the music knob only.
    mouse(870, 455, true);
    frames(1);
    EXPECT_EQ(g.play.soundPanel.musicKnobGrabbed, 1);
    EXPECT_EQ(g.play.soundPanel.soundKnobGrabbed, 0);
    // While the music knob is held its value follows the pointer's y through the same mapping as
    // knobValueAt: y 600 gives 145, and y 900 clamps to 180 even outside the knob's area.
    mouse(870, 600, true);
    frames(1);
    EXPECT_EQ(g.settings.musicAttenuation, 145);
    mouse(1200, 900, true);
    frames(1);
    EXPECT_EQ(g.settings.musicAttenuation, 180) << "the knob follows outside its area while held";
    mouse(1200, 900, false);
    frames(1);
    EXPECT_EQ(g.play.soundPanel.musicKnobGrabbed, 0);
    // The sound knob sits at x 1010: y 300 clamps to 0 and y 520 gives 520 - 455 = 65, while music
    // keeps 180.
    mouse(1010, 500, true);
    frames(1);
    mouse(1010, 300, true);
    frames(1);
    EXPECT_EQ(g.settings.soundAttenuation, 0);
    mouse(1010, 520, true);
    frames(1);
    EXPECT_EQ(g.settings.soundAttenuation, 65);
    EXPECT_EQ(g.settings.musicAttenuation, 180);
    // A press outside both knobs grabs nothing.
    mouse(1010, 520, false);
    frames(1);
    // x 950 lies between the two knobs.
    mouse(950, 520, true);
    frames(1);
    EXPECT_EQ(g.play.soundPanel.musicKnobGrabbed + g.play.soundPanel.soundKnobGrabbed, 0);
    mouse(950, 520, false);
    // Closing the panel with U saves, so the settings read back from disk hold both values.
    frames(1, {kU});
    Settings stored;
    readSettings(stored);
    EXPECT_EQ(stored.musicAttenuation, 180);
    EXPECT_EQ(stored.soundAttenuation, 65);
}

TEST_F(HudPlay, LoadingNoticeLastsWhileTheSceneIsDark) {
    importLevel(0, playLevelText());
    requestLevel(0);
    g.shell.loadingNoticeShown = 1;
    // Frame n draws with the fade of the frame before: 5 (n - 1).
    frames(26);
    EXPECT_EQ(g.shell.loadingNoticeShown, 1) << "drawn at fade 125";
    // The next frame draws at 5 x 26 = 130, and the notice is cleared where 125 kept it.
    frames(1);
    EXPECT_EQ(g.shell.loadingNoticeShown, 0) << "gone at fade 130";
}

TEST_F(HudPlay, HelpWithoutScrollSaysSoAndClosesAfterTwoHundredFrames) {
    startShown();
    g.settings.language = 0;
    frames(1, {kF1});
    const HelpOverlay& h = g.play.help;
    ASSERT_TRUE(h.open);
    // With no help item in the level, help closes by itself after 200 frames.
    EXPECT_EQ(h.helpAutoClose, 200u);
    EXPECT_STREQ(helpNoticeText(), "Help is not available in this level.");
    // Help fades in at 6 per frame: 42 frames give 252, and the next clamps to 255.
    frames(42);
    EXPECT_EQ(h.helpAlpha, 252);
    frames(1);
    EXPECT_EQ(h.helpAlpha, 255);
    EXPECT_EQ(h.helpFullyShown, 1);
    // After 42 + 1 + 156 = 199 frames help is still fading in; the 200th frame turns the step to
    // -6.
    frames(156);
    EXPECT_EQ(h.helpAlphaStep, 6) << "still open after 199 frames";
    frames(1);
    EXPECT_EQ(h.helpAlphaStep, -6);
    // Fading out from 255 at -6 takes 43 frames before open clears.
    frames(42);
    EXPECT_TRUE(h.open);
    frames(1);
    EXPECT_FALSE(h.open);
    char counter[16];
    // The level has no help items, so no counter text is written and the call returns false.
    EXPECT_FALSE(helpItemCounterText(counter, sizeof counter)) << "no items, no counter";
    g.settings.language = 1;
    EXPECT_STREQ(helpNoticeText(), "V tomto levelu není nápověda k dispozici.");
    // Without the project's scroll file the overlay only says "ERROR!".
    plat::deleteFile(projectFilePath(kPlayProject, "texts\\scrolls_cz.txt"));
    requestLevel(0);
    frames(60);
    frames(1, {kF1});
    EXPECT_TRUE(g.play.help.open);
    EXPECT_STREQ(helpNoticeText(), "ERROR!");
}

TEST_F(HudPlay, PickingUpTheScrollOpensTheBodyForSixHundredFrames) {
    // Two extra objects are placed on row 34. The counter reading 0/1 shows the level now holds
    // one help item.
    startShown("object 1 kind=35 cell=5,34\nobject 2 kind=45 cell=20,34\n");
    g.settings.language = 0;
    EXPECT_STREQ(helpNoticeText(), "You haven't found any help yet.");
    char counter[16];
    ASSERT_TRUE(helpItemCounterText(counter, sizeof counter));
    EXPECT_STREQ(counter, "0/1");
    int n = 0;
    // Walks right for at most 120 frames until the pickup opens help.
    while (!g.play.help.open && n < 120) {
        frames(1, {kRight});
        ++n;
    }
    const HelpOverlay& h = g.play.help;
    ASSERT_TRUE(h.open) << "the scroll was not picked up";
    EXPECT_EQ(h.helpFound, 1);
    EXPECT_EQ(h.helpAutoClose, 600u);
    EXPECT_EQ(helpNoticeText(), nullptr) << "the body is shown";
    // Running 599 - h.counter more frames leaves the step at 6, and the next frame reverses it,
    // matching helpAutoClose of 600.
    const uint32_t opened = h.counter;
    frames(static_cast<int>(599 - opened));
    EXPECT_EQ(h.helpAlphaStep, 6);
    frames(1);
    EXPECT_EQ(h.helpAlphaStep, -6);
    // As in the 200-frame case, 43 frames of fade-out close it.
    frames(43);
    EXPECT_FALSE(h.open);
}

}  // namespace
