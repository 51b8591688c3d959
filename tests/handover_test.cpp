// The door into play that every screen uses: the story book before the first
// level of an episode, the music of a new episode, the loading notice and the
// play screen's claim on its looping sounds.
#include <cstdint>

#include <gtest/gtest.h>

#include "game/services/handover.h"
#include "game/state/state.h"
#include "tests/screens_fixture.h"

namespace {

struct Handover : ScreensTest {};

TEST_F(Handover, RequestPlayOpensTheBookBeforeAnEpisodeAndPlayOtherwise) {
    struct Case {
        uint32_t current;
        int level;
        bool bookShown;
        uint8_t screen;
        uint8_t startMusic;
    };
    const Case cases[] = {
        {4, 5, false, kScreenPlay, 0},         // the next level of the episode
        {8, 10, false, kScreenStoryBook, 0},   // an episode's first level: the book
        {0, 0, false, kScreenStoryBook, 0},    // the very first level too
        {10, 10, true, kScreenPlay, 0},        // the book was shown: into play
        {8, 12, false, kScreenPlay, 1},        // an episode entered past its first level
        {37, 5, false, kScreenPlay, 1},        // back to an earlier episode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        g.shell.screenState = kScreenLevelResults;
        g.shell.playOwnsSounds = false;
        g.shell.loadingNoticeRequest = 0;
        g.book.bookMode = kBookReading;
        g.play.currentLevel = c.current;
        g.play.startMusic = 0;
        g.play.startLevelRequest = 0;
        g.play.testPlay = 1;
        requestPlay(c.level, c.bookShown);
        const bool toPlay = c.screen == kScreenPlay;
        EXPECT_EQ(g.shell.screenState, c.screen);
        EXPECT_EQ(g.shell.screenEntered, 1u);
        EXPECT_EQ(g.play.currentLevel, static_cast<uint32_t>(c.level));
        EXPECT_EQ(g.play.startLevelRequest, 1);
        EXPECT_EQ(g.play.testPlay, 0) << "a player's level is never test play";
        EXPECT_EQ(g.play.startMusic, c.startMusic);
        EXPECT_EQ(g.book.bookMode, toPlay ? kBookReading : kBookBeforePlay);
        EXPECT_EQ(g.shell.loadingNoticeRequest, toPlay ? kLoadingNoticeRequest : 0);
        EXPECT_EQ(g.shell.playOwnsSounds, toPlay);
    }
}

// The loop hands its dispatch table to the services before main runs.
TEST_F(Handover, TheScreenTableKnowsWhichStatesHaveAScreen) {
    const struct {
        uint8_t state;
        bool has;
    } cases[] = {{kScreenPlay, true},    {kScreenMainMenu, true},  {kScreenStoryBook, true},
                 {kScreenLoading, true}, {kScreenEditor, true},    {kScreenOptions, true},
                 {kScreenDisplayTest, true}, {kScreenLevelProperties, true}};
    for (const auto& c : cases) {
        const ScreenEntry* e = findScreen(c.state);
        EXPECT_EQ(e != nullptr, c.has) << int(c.state);
        if (e) {
            EXPECT_EQ(e->state, c.state);
        }
    }
}

// Every state the game names has its screen now; a value that names no
// screen at all only clears and presents, and stays.
TEST_F(Handover, AValueThatNamesNoScreenOnlyClearsAndPresents) {
    ASSERT_EQ(findScreen(50), nullptr);
    g.shell.screenState = 50;
    g.shell.screenEntered = 1;
    g.play.startMusic = 0;
    step(1);
    EXPECT_EQ(g.shell.screenState, 50);
    EXPECT_EQ(g.play.startMusic, 0);
}

}  // namespace
