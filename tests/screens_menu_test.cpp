// The main menu: hover sound and glow, one action per press, the level
// selector within the offered range, starting a level through the story
// book or the loading notice, the language switch and the quit fade.
#include <gtest/gtest.h>

#include "common/stats.h"
#include "game/screens/screens.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/video.h"
#include "tests/screens_fixture.h"

namespace {

// Centres of the items on the canvas, and of the selector's four zones.
constexpr int kItemX = 960;
// Item centres run down from y 328 in steps of 75, so item 3 is at 553 and item 9 at 1003. The hit
// test below expects each item's box to reach about 36 above and below its centre: item 0 starts
// at 292 and item 9 ends at 1039.
int itemY(int item) { return 328 + 75 * item; }
// Each x lies inside one step zone of the selector. As the hit test below checks, -10 covers 1061
// to 1112, -1 starts at 1113, and +10 ends at 1265.
constexpr int kZoneMinus10 = 1080, kZoneMinus1 = 1130, kZonePlus1 = 1180, kZonePlus10 = 1230;

// The fixture marks the statistics loaded before entering the menu. Without them the Play item
// only re-enters the menu, as a test below shows.
struct MainMenu : ScreensTest {
    MainMenu() {
        g.stats.statisticsLoaded = 1;
        switchScreen(kScreenMainMenu);
    }
};

// Left edges are exclusive: x 759 hits item 0 and 758 does not. Items leave gaps, so y 365 falls
// between items 0 and 1. An x outside all four selector zones gives a step of 0.
TEST_F(MainMenu, HitRectanglesAreStrictAndTheFirstHitWins) {
    EXPECT_EQ(menuItemAt(759, 292), 0u);
    EXPECT_EQ(menuItemAt(758, 300), kNoMenuItem) << "the left edge is outside";
    EXPECT_EQ(menuItemAt(1000, 365), kNoMenuItem) << "between item 0 and 1";
    EXPECT_EQ(menuItemAt(1000, 367), 1u);
    EXPECT_EQ(menuItemAt(1000, 1039), 9u);
    EXPECT_EQ(menuItemAt(1130, 1000), kNoMenuItem) << "item 9 ends at 1127";
    EXPECT_EQ(selectorStep(1060), 0);
    EXPECT_EQ(selectorStep(1061), -10);
    EXPECT_EQ(selectorStep(1112), -10);
    EXPECT_EQ(selectorStep(1113), -1);
    EXPECT_EQ(selectorStep(1204), 1);
    EXPECT_EQ(selectorStep(1265), 10);
    EXPECT_EQ(selectorStep(1266), 0);
}

// The hover sound belongs only to a move from one item to another. Entering the menu over item 3
// sets the hover with no sound and no glow. Moving to item 4 then plays sound 0 once and starts
// the glow there.
TEST_F(MainMenu, EnteringOverAnItemPlaysNoHoverSoundMovingToAnotherDoes) {
    pointAt(kItemX, itemY(3));
    step(2);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    EXPECT_EQ(g.menu.hoverItem, 3u);
    EXPECT_EQ(g.menu.soundCount, 0u);
    EXPECT_EQ(g.menu.glowAlpha, 0);

    pointAt(kItemX, itemY(4));
    step(1);
    EXPECT_EQ(g.menu.hoverItem, 4u);
    EXPECT_EQ(g.menu.soundCount, 1u);
    EXPECT_EQ(g.menu.lastSound, 0);
    EXPECT_EQ(g.menu.glowItem, 4u);
    EXPECT_GT(g.menu.glowAlpha, 0);
    step(3);
    EXPECT_EQ(g.menu.soundCount, 1u) << "staying on the item plays nothing more";

    // Away from every item, the hover is cleared.
    pointAt(100, 100);
    step(1);
    EXPECT_EQ(g.menu.hoverItem, kNoMenuItem);
}

// A press acts on the frame that sees it, and holding the button over later frames never repeats
// it. The next change needs a release and a new press.
TEST_F(MainMenu, AHeldButtonActsOnceTheNextActionNeedsARelease) {
    g.stats.selectedLevel = 5;
    pointAt(kZonePlus1, itemY(1));
    step(1);
    leftButton(true);
    // Six frames of holding move the level only from 5 to 6, with selector sound 57.
    step(6);
    EXPECT_EQ(g.stats.selectedLevel, 6u);
    EXPECT_EQ(g.menu.lastSound, 57);
    leftButton(false);
    step(1);
    leftButton(true);
    step(1);
    EXPECT_EQ(g.stats.selectedLevel, 7u);
    leftButton(false);
    step(1);
    // Pressing on no item still takes the press: moving onto the selector
    // while holding it does nothing.
    pointAt(100, 100);
    step(1);
    leftButton(true);
    step(1);
    EXPECT_GT(g.menu.clickBurstFrame, 0) << "a click anywhere shows the burst";
    // The press was spent on empty space, so reaching the +1 zone with the button still down
    // leaves the level at 7.
    pointAt(kZonePlus1, itemY(1));
    step(2);
    EXPECT_EQ(g.stats.selectedLevel, 7u);
    leftButton(false);
}

// Both button events are queued before the frame runs. The frame must act on the press once and
// still end with the button up.
TEST_F(MainMenu, AQuickClickBetweenTwoFramesActsOnce) {
    g.stats.selectedLevel = 5;
    pointAt(kZonePlus1, itemY(1));
    step(1);
    // Press and release both wait in the queue when the next frame runs.
    leftButton(true);
    leftButton(false);
    step(1);
    EXPECT_EQ(g.stats.selectedLevel, 6u) << "the press is seen by one frame";
    step(3);
    EXPECT_EQ(g.stats.selectedLevel, 6u) << "and only by one";
    EXPECT_EQ(g.shell.leftButtonDown, 0) << "the held release took effect";
    leftButton(true);
    leftButton(false);
    // Two frames are given for a second queued click, which moves the level from 6 to 7.
    step(2);
    EXPECT_EQ(g.stats.selectedLevel, 7u) << "the next quick click acts again";
}

// Each case clicks the selector row (item 1) from a starting level. A step that cannot move at all
// plays 35: 1 going down, or 100 going up. A step that moves plays 57, even when clipped, as 5 -
// 10 to 1 or 95 + 10 to 100. An x of 1050 or 1266, outside the zones, plays nothing.
TEST_F(MainMenu, SelectorStaysInTheRangeAndPlaysSound35AtItsLimits) {
    struct Case {
        uint32_t from;
        int x;
        uint32_t to;
        int sound;   // -1: none
    };
    const Case cases[] = {
        {1, kZoneMinus1, 1, 35},   {1, kZoneMinus10, 1, 35},   {5, kZoneMinus10, 1, 57},
        {99, kZonePlus1, 100, 57}, {100, kZonePlus1, 100, 35}, {95, kZonePlus10, 100, 57},
        {100, kZonePlus10, 100, 35}, {50, 1050, 50, -1},        {50, 1266, 50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " at x " << c.x);
        g.stats.selectedLevel = c.from;
        // The reset means a click that plays nothing leaves -1, which is what the -1 cases expect.
        g.menu.lastSound = -1;
        // Counting from here isolates this click's sounds. Exactly one sound in all shows that
        // item 1 adds no click sound of its own.
        const uint32_t before = g.menu.soundCount;
        click(c.x, itemY(1));
        EXPECT_EQ(g.stats.selectedLevel, c.to);
        EXPECT_EQ(g.menu.lastSound, c.sound);
        EXPECT_EQ(g.menu.soundCount - before, c.sound < 0 ? 0u : 1u) << "item 1 plays no click sound";
    }
}

// This runs on the bare global state with the zero-based levels 2, 3, 5 and 8 offered.
// changeSelectedLevel takes and returns one-based numbers and moves only among the offered ones.
// So 4 + 1 skips 5 and gives 6, 6 + 10 stops at 9, and 9 - 10 stops at 3. A step past either end
// returns false and leaves the number unchanged. The number 1, which is not offered, goes to 3
// with delta 0 and counts as a change.
TEST(MainMenuSelector, KeepsToTheOfferedLevels) {
    g = State{};
    LevelAvailability& a = g.shell.availability;
    const uint8_t offered[] = {2, 3, 5, 8};   // numbers 3, 4, 6, 9
    for (uint8_t l : offered) a.levels[a.count++] = l;
    struct Case {
        int32_t from;
        int delta;
        int32_t to;
        bool changed;
    };
    const Case cases[] = {{3, -1, 3, false}, {3, 1, 4, true},  {4, 1, 6, true},  {6, -1, 4, true},
                          {6, 10, 9, true},  {9, 1, 9, false}, {9, -10, 3, true}, {1, 0, 3, true}};
    for (const Case& c : cases) {
        int32_t n = c.from;
        EXPECT_EQ(changeSelectedLevel(n, c.delta), c.changed) << c.from << " " << c.delta;
        EXPECT_EQ(n, c.to) << c.from << " " << c.delta;
    }
    // The state is reset again so the offered levels cannot reach later tests through the global.
    g = State{};
}

// For one and two digits, 7 starts at x 940, 14 at 920 and 57 at 910. In both two-digit cases the
// second digit sits at 960. The number 100 spreads its three digits to 900, 940 and 990.
TEST_F(MainMenu, SelectorDigitLayout) {
    struct Case {
        int number, count, d0, x0, d1, x1;
    };
    const Case cases[] = {{7, 1, 7, 940, 0, 0}, {14, 2, 1, 920, 4, 960}, {57, 2, 5, 910, 7, 960}};
    for (const Case& c : cases) {
        const SelectorDigits d = selectorDigits(c.number);
        EXPECT_EQ(d.count, c.count);
        EXPECT_EQ(d.digit[0], c.d0);
        EXPECT_EQ(d.x[0], c.x0);
        if (c.count > 1) {
            EXPECT_EQ(d.digit[1], c.d1);
            EXPECT_EQ(d.x[1], c.x1);
        }
    }
    const SelectorDigits h = selectorDigits(100);
    EXPECT_EQ(h.count, 3);
    // Rebuilding the number from its digits checks their order without fixing how each digit is
    // stored.
    EXPECT_EQ(h.digit[0] * 100 + h.digit[1] * 10 + h.digit[2], 100);
    EXPECT_EQ(h.x[0], 900);
    EXPECT_EQ(h.x[1], 940);
    EXPECT_EQ(h.x[2], 990);
}

// Levels 1 and 21 open the story book in kBookBeforePlay mode. Level 12 goes straight to play with
// the loading notice and leaves the book mode as it was set. Every case first fades the menu over
// 70 frames.
TEST_F(MainMenu, PlayStartsTheStoryBookAtAnEpisodeStartOtherwiseTheLoadingNotice) {
    struct Case {
        uint32_t selected;
        uint8_t screen;
        uint32_t bookMode;
        uint8_t notice;
    };
    const Case cases[] = {{1, kScreenStoryBook, kBookBeforePlay, 0},
                          {21, kScreenStoryBook, kBookBeforePlay, 0},
                          {12, kScreenPlay, kBookReading, kLoadingNoticeRequest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        switchScreen(kScreenMainMenu);
        g.book.bookMode = kBookReading;
        g.stats.selectedLevel = c.selected;
        // The pointer hovers Play first, so the later press lands on item 0.
        pointAt(kItemX, itemY(0));
        step(1);
        leftButton(true);
        step(1);
        leftButton(false);
        EXPECT_EQ(g.menu.playRequest, 1);
        EXPECT_EQ(g.menu.menuFadeCounter, 70);
        // At the halfway point, 35 frames into the 70-frame fade, the alpha is 127: half of 255,
        // rounded down.
        step(35);
        EXPECT_EQ(g.menu.menuFadeCounter, 35);
        EXPECT_EQ(g.menu.menuAlpha, 127u);
        // 35 more fade frames, then the frame that leaves.
        EXPECT_EQ(framesWhile(kScreenMainMenu, 100), 36);
        EXPECT_EQ(g.shell.screenState, c.screen);
        // currentLevel is zero-based, one below the selected number.
        EXPECT_EQ(g.play.currentLevel, c.selected - 1);
        EXPECT_EQ(g.play.startLevelRequest, 1);
        EXPECT_EQ(g.play.startMusic, 1);
        EXPECT_EQ(g.book.bookMode, c.bookMode);
        EXPECT_EQ(g.shell.loadingNoticeRequest, c.notice);
        // These requests are cleared so the next case sees only its own.
        g.shell.loadingNoticeRequest = 0;
        g.play.startLevelRequest = 0;
    }
}

// With statistics not loaded, the selected level reads 1. Clicking Play then starts no fade: the
// menu stays for all 80 frames at full alpha.
TEST_F(MainMenu, WithoutStatisticsThePlayItemOnlyReentersTheMenu) {
    g.stats.statisticsLoaded = 0;
    step(1);
    EXPECT_EQ(g.stats.selectedLevel, 1u);
    click(kItemX, itemY(0));
    EXPECT_EQ(framesWhile(kScreenMainMenu, 80), 80);
    EXPECT_EQ(g.menu.playRequest, 0) << "the menu entered itself again";
    EXPECT_EQ(g.menu.menuAlpha, 255u);
}

// The fixture's menu pictures are 8 and 10 wide in language 0, and 9 and 11 wide in language 1, so
// the widths show which set is loaded. The choice is also read back from the settings store.
TEST_F(MainMenu, LanguageItemReloadsThePicturesAndStoresTheChoice) {
    step(1);
    EXPECT_EQ(g.menu.menuPicture.width, 8);
    EXPECT_EQ(g.menu.bandPicture.width, 10);
    click(kItemX, itemY(5));
    EXPECT_EQ(g.settings.language, 1);
    EXPECT_EQ(g.menu.menuPicture.width, 9);
    EXPECT_EQ(g.menu.bandPicture.width, 11);
    Settings stored;
    readSettings(stored);
    EXPECT_EQ(stored.language, 1);
    click(kItemX, itemY(5));
    EXPECT_EQ(g.settings.language, 0);
    EXPECT_EQ(g.menu.menuPicture.width, 8);
}

// Help, scrolling text, the editor level list, best results and options each play sound 1 and
// switch at once. Only the editor's level list changes the track.
TEST_F(MainMenu, ItemsSwitchToTheirScreensWithTheirMusic) {
    struct Case {
        int item;
        uint8_t screen;
        int sound;
        bool menuMusicPlaysOn;   // the editor's level list stops it
    };
    const Case cases[] = {{7, kScreenHelpPicture, 1, true},      {8, kScreenScrollingText, 1, true},
                          {2, kScreenEditorLevelList, 1, false}, {4, kScreenBestResults, 1, true},
                          {6, kScreenOptions, 1, true}};
    for (const Case& c : cases) {
        switchScreen(kScreenMainMenu);
        step(1);
        // The menu music as it plays (the test has no audio device).
        g.audio.currentTrack = kMenuTrack;
        // The pointer hovers before the press so the frame sees the hover, as with the Play item
        // above.
        pointAt(kItemX, itemY(c.item));
        step(1);
        leftButton(true);
        step(1);
        leftButton(false);
        EXPECT_EQ(g.shell.screenState, c.screen) << c.item;
        EXPECT_EQ(g.menu.lastSound, c.sound) << c.item;
        EXPECT_EQ(g.audio.currentTrack == kMenuTrack, c.menuMusicPlaysOn) << c.item;
        step(1);
        EXPECT_EQ(g.shell.screenState, c.screen) << c.item << ": the screen runs";
    }
}

// With music at 50 and a fade step of 1.0 per frame, Quit fades the picture and the music together
// over 70 frames. Only then is quitRequested raised.
TEST_F(MainMenu, QuitFadesPictureAndMusicOverSeventyFrames) {
    g.settings.musicLevel = 50;
    pointAt(kItemX, itemY(9));
    step(1);
    leftButton(true);
    step(1);
    leftButton(false);
    EXPECT_EQ(g.menu.quitRequest, 1);
    EXPECT_EQ(g.menu.menuFadeCounter, 70);
    EXPECT_FLOAT_EQ(g.menu.musicFadeStep, 1.0f);
    step(35);
    // The level is 50 - 35 × 1.0 = 15 after 35 frames.
    EXPECT_FLOAT_EQ(g.menu.musicFadeLevel, 15.0f);
    EXPECT_EQ(g.menu.menuAlpha, 127u);
    EXPECT_FALSE(g.shell.quitRequested);
    EXPECT_EQ(framesWhile(kScreenMainMenu, 100), 36);
    EXPECT_TRUE(g.shell.quitRequested);
    EXPECT_EQ(g.menu.menuAlpha, 0u);
    // Another 35 frames at 1.0 would go below zero; the level is expected to stop at 0.
    EXPECT_FLOAT_EQ(g.menu.musicFadeLevel, 0.0f);
}

using ScreensHelp = MainMenu;

// Language 0 shows the 13-wide help picture and language 1 the 14-wide one. An ESC still held when
// the screen opens must not leave it. Only a new ESC press or a right click returns to the menu.
TEST_F(ScreensHelp, HelpPictureInTheLanguageLeftWithEscOrARightClick) {
    struct Case {
        uint8_t language;
        int width;
        bool rightClick;
    };
    const Case cases[] = {{0, 13, false}, {1, 14, true}};
    for (const Case& c : cases) {
        g.settings.language = c.language;
        plat::injectKey(0x1B, true);   // ESC still held from the screen before
        switchScreen(kScreenHelpPicture);
        step(2);
        EXPECT_EQ(g.shell.screenState, kScreenHelpPicture);
        EXPECT_EQ(g.gfx.mainScreen.width, c.width);
        plat::injectKey(0x1B, false);
        // After the release, the screen still stays until a fresh input arrives.
        step(1);
        EXPECT_EQ(g.shell.screenState, kScreenHelpPicture);
        if (c.rightClick) {
            rightButton(true);
            step(1);
            rightButton(false);
        } else {
            plat::injectKey(0x1B, true);
            step(1);
            plat::injectKey(0x1B, false);
        }
        EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
        EXPECT_EQ(g.shell.screenEntered, 1u);
        // One frame runs on the menu before the next case sets the language again.
        step(1);
    }
}

}  // namespace
