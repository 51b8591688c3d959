// The story book: pagination into spreads and sections (bounded tables),
// paging limits, the readable sections from the progress, the two modes,
// a missing story file and missing pictures.
#include <gtest/gtest.h>

#include <string>

#include "common/paths.h"
#include "game/screens/screens.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/screens_fixture.h"

namespace {

// Virtual key codes handed to key() and plat::injectKeyEvent. In reading mode the right key turns
// to the next spread and the escape key leaves the book, as the tests below check.
constexpr int kEscape = 0x1B;
constexpr int kRight = 0x27;

// A section line and n text lines.
std::string section(int n, const char* word = "line") {
    // Lines end in CR LF like a story file, so section(2, "one") gives "# section", "one 0" and
    // "one 1". Each such section line counts as a new section in pagination.
    std::string t = "# section\r\n";
    for (int i = 0; i < n; ++i) t += std::string(word) + " " + std::to_string(i) + "\r\n";
    return t;
}

void useText(const std::string& t) {
    // Every test that changes the text goes through here because only paginateBook rebuilds the
    // spread and section tables. Assigning the text alone would leave the old tables in place.
    g.book.text.assign(t.begin(), t.end());
    paginateBook();
}

// The first line of spread k.
std::string firstLineOf(uint32_t k) {
    // Reading starts at the byte offset that pagination stored for spread k. "<end>" marks that
    // nextBookLine found no further line there.
    g.book.readPosition = g.book.spreadStart[k];
    if (!nextBookLine()) return "<end>";
    return g.book.line;
}

struct Book : ScreensTest {
    // Every book test starts with the statistics flagged as loaded, then sets the g.stats levels
    // it needs directly.
    Book() { g.stats.statisticsLoaded = 1; }
};

TEST_F(Book, LinesAreCutAtFiftyCharactersAndEndAtTheDoubleHash) {
    // The 60-character line comes back as 50 and then 10 characters, and "short" follows. The "##"
    // mark then stops reading, so "after" is never returned.
    useText(std::string(60, 'a') + "\r\nshort\r\n##\r\nafter\r\n");
    g.book.readPosition = 0;
    ASSERT_TRUE(nextBookLine());
    EXPECT_EQ(std::string(g.book.line), std::string(50, 'a'));
    ASSERT_TRUE(nextBookLine());
    EXPECT_EQ(std::string(g.book.line), "aaaaaaaaaa");
    ASSERT_TRUE(nextBookLine());
    EXPECT_EQ(std::string(g.book.line), "short");
    EXPECT_FALSE(nextBookLine());
    EXPECT_EQ(std::string(g.book.line), "#");
    // All three characters of "042" are read, so the leading zero still yields 42.
    EXPECT_EQ(numberFromDigits("042", 3), 42u);
    EXPECT_EQ(powerOfTen(3), 1000u);
}

TEST_F(Book, AnEpisodeOfExactlyFortyLinesGetsAnEmptySpread) {
    // Forty text lines fill the first spread exactly, so spread 1 begins right at the second
    // section's line and holds nothing of its own. The second section is still placed at spread 2.
    useText(section(40, "one") + section(3, "two") + "##");
    ASSERT_EQ(g.book.sectionCount, 2u);
    EXPECT_EQ(g.book.sections[0].firstSpread, 0u);
    EXPECT_EQ(g.book.sections[1].firstSpread, 2u);
    EXPECT_NE(g.book.spreadStart[1], 0u);
    EXPECT_EQ(firstLineOf(1), "# section") << "spread 1 holds nothing before the next section";
    EXPECT_EQ(firstLineOf(2), "two 0");
    // 41 lines: the second spread holds the last one.
    useText(section(41, "one") + section(3, "two") + "##");
    // A 41st line spills over into spread 1, and the second section stays at spread 2.
    EXPECT_EQ(firstLineOf(1), "one 40");
    EXPECT_EQ(g.book.sections[1].firstSpread, 2u);
}

TEST_F(Book, PagingStopsAtTheFirstUnreadableSectionAndAtTheEnd) {
    // Sections of 50 lines: spreads 0-1, 2-3, 4-5.
    useText(section(50) + section(50) + section(50) + "##");
    ASSERT_EQ(g.book.sectionCount, 3u);
    EXPECT_EQ(g.book.sections[2].firstSpread, 4u);
    // With selectedLevel 11 and highestLevelReached 15, chooseBookSpread opens at spread 2, the
    // first of section 1, and section 1 is the last one that may be read.
    g.book.bookMode = kBookReading;
    g.stats.selectedLevel = 11;
    g.stats.highestLevelReached = 15;   // sections 0 and 1 readable
    chooseBookSpread();
    EXPECT_EQ(g.book.currentSpread, 2u);
    EXPECT_EQ(g.book.lastReadableSection, 1u);
    EXPECT_TRUE(nextSpread());
    EXPECT_EQ(g.book.currentSpread, 3u);
    // A refused turn leaves currentSpread where it was.
    EXPECT_FALSE(nextSpread()) << "spread 4 opens section 2";
    EXPECT_EQ(g.book.currentSpread, 3u);

    // With every section readable, paging stops only at the end of the text and at spread 0.
    // Spread 5 is the last of the three 50-line sections.
    g.stats.highestLevelReached = 100;
    chooseBookSpread();
    g.book.currentSpread = 5;
    EXPECT_FALSE(nextSpread()) << "the end of the text";
    g.book.currentSpread = 0;
    EXPECT_FALSE(previousSpread());
    EXPECT_EQ(g.book.currentSpread, 0u);
}

TEST_F(Book, TheEndingIsReadableOnceTheLastOfferedLevelIsReached) {
    std::string t;
    for (int s = 0; s < 11; ++s) t += section(5);
    useText(t + "##");
    ASSERT_EQ(g.book.sectionCount, 11u);
    struct Case {
        uint32_t highest;
        uint32_t readable;
    };
    // Each case pairs the highest level reached with the last readable section. Level 11 opens
    // section 1 and level 99 only section 9, while section 10, the ending, needs level 100.
    const Case cases[] = {{1, 0}, {10, 0}, {11, 1}, {99, 9}, {100, 10}};
    for (const Case& c : cases) {
        g.stats.highestLevelReached = c.highest;
        chooseBookSpread();
        EXPECT_EQ(g.book.lastReadableSection, c.readable) << c.highest;
    }
    // A project offering levels 1-20 only: reaching level 20 opens section 2.
    LevelAvailability& a = g.shell.availability;
    // Lowering the offered count to 20 makes level 20 the last one offered. Reaching it unlocks
    // section 2, just as reaching level 100 unlocked the ending above.
    a.count = 20;
    g.stats.highestLevelReached = 20;
    chooseBookSpread();
    EXPECT_EQ(g.book.lastReadableSection, 2u);
}

TEST_F(Book, ALongFileCannotOverflowTheTables) {
    std::string t;
    // Each 500-line section spans many spreads, so the text runs past both tables. The assertions
    // show sectionCount stopping at 11 and spreadStart filled up to index 99.
    for (int s = 0; s < 14; ++s) t += section(500);   // 14 sections, ~180 spreads
    useText(t);                                         // and no end mark
    EXPECT_EQ(g.book.sectionCount, 11u);
    EXPECT_NE(g.book.spreadStart[99], 0u);
    g.stats.highestLevelReached = 100;
    // lastReadableSection is set past sectionCount so that only the spread table's bound can stop
    // paging from spread 99.
    g.book.lastReadableSection = 20;
    g.book.currentSpread = 99;
    EXPECT_FALSE(nextSpread());
    EXPECT_EQ(g.book.currentSpread, 99u);
    // Every section beyond the table starts at a spread the table knows.
    for (uint32_t s = 0; s < g.book.sectionCount; ++s) EXPECT_LT(g.book.sections[s].firstSpread, 100u);
}

TEST_F(Book, AMissingStoryFileFallsBackToTheMenu) {
    // The story file is removed once. Both modes must then leave for the main menu within their
    // first frame.
    plat::deleteFile(projectFilePath(kPlayProject, "texts\\story_en.txt"));
    for (uint32_t mode : {kBookBeforePlay, kBookReading}) {
        g.book.bookMode = mode;
        switchScreen(kScreenStoryBook);
        step(1);
        EXPECT_EQ(g.shell.screenState, kScreenMainMenu) << mode;
        // screenEntered still 1 shows that the menu's set-up is pending; it runs in the following
        // frame.
        EXPECT_EQ(g.shell.screenEntered, 1u);
        step(1);
        EXPECT_EQ(g.shell.screenEntered, 0u) << "the menu did its set-up";
    }
}

TEST_F(Book, TheReadingModeReturnsAtOnceAndPagesWithTheKeys) {
    writeStory(section(50) + section(50) + "##");
    g.stats.highestLevelReached = 100;
    g.book.bookMode = kBookReading;
    switchScreen(kScreenStoryBook);
    step(1);
    // Reading mode shows the book at full alpha in its first frame, without the before-play
    // fade-in. Width 12 identifies book.kzg, which the fixture writes at that size.
    EXPECT_EQ(g.book.bookAlpha, 255);
    EXPECT_EQ(g.gfx.mainScreen.width, 12) << "the book background";
    EXPECT_EQ(g.menu.lastSound, 21);
    key(kRight, true);
    step(3);
    key(kRight, false);
    // Holding the key over three frames still turns only one page.
    EXPECT_EQ(g.book.currentSpread, 1u) << "a held key turns one page";
    step(1);
    key(kEscape, true);
    step(1);
    key(kEscape, false);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    // Leaving the book also empties the loaded text.
    EXPECT_TRUE(g.book.text.empty());
}

TEST_F(Book, AKeyTappedBetweenTwoFramesTurnsOnePage) {
    writeStory(section(50) + section(50) + section(50) + "##");
    g.stats.highestLevelReached = 100;
    g.book.bookMode = kBookReading;
    switchScreen(kScreenStoryBook);
    step(1);
    // Press and release both land before the next frame polls the keys.
    plat::injectKeyEvent(kRight, true);
    plat::injectKeyEvent(kRight, false);
    // Both events are queued before a frame polls. The key still reads as down until a frame has
    // run, so the tap is not lost.
    EXPECT_TRUE(plat::isKeyDown(kRight)) << "the release waits for a frame";
    step(1);
    EXPECT_EQ(g.book.currentSpread, 1u);
    EXPECT_FALSE(plat::isKeyDown(kRight));
    step(2);
    plat::injectKeyEvent(kRight, true);
    plat::injectKeyEvent(kRight, false);
    step(2);
    // The two frames between taps let the latch release, so the second tap turns a second page.
    EXPECT_EQ(g.book.currentSpread, 2u) << "the latch was released in between";
}

TEST_F(Book, TheBeforePlayModeFadesOutIntoPlay) {
    writeStory(section(10) + "##");
    g.settings.musicLevel = 40;
    g.stats.selectedLevel = 1;
    g.play.currentLevel = 0;
    g.book.bookMode = kBookBeforePlay;
    switchScreen(kScreenStoryBook);
    // The fade-in keeps the book on screen for all 51 frames the limit allows, and it ends at full
    // alpha.
    EXPECT_EQ(framesWhile(kScreenStoryBook, 51), 51);
    EXPECT_EQ(g.book.bookAlpha, 255);
    // The menu music fades by 0.5 a frame; the book's track follows.
    step(30);
    // At musicLevel 40 and 0.5 a frame, the menu music reaches silence after 80 frames. So by
    // frame 81 (51 + 30) the book's own track is playing.
    EXPECT_EQ(g.menu.lastTrack, 11);
    key(kEscape, true);
    step(1);
    key(kEscape, false);
    // The first fade step of 10 is taken in the same frame the escape key is seen.
    EXPECT_EQ(g.book.bookAlpha, 245) << "the fade-out starts in the frame of the key";
    // Fifty frames after the key the screen becomes play, and a level start, the loading notice
    // and the music are all requested.
    EXPECT_EQ(framesWhile(kScreenStoryBook, 100), 50);
    EXPECT_EQ(g.shell.screenState, kScreenPlay);
    EXPECT_EQ(g.play.startLevelRequest, 1);
    EXPECT_EQ(g.shell.loadingNoticeRequest, kLoadingNoticeRequest);
    EXPECT_EQ(g.play.startMusic, 1);
}

TEST_F(Book, APictureLineWhoseFileIsMissingStaysEmpty) {
    screensPicture("data\\graphic\\book\\001.kzg", 7, 3);
    g.stats.highestLevelReached = 100;
    // The first section has a picture line for 001, whose file exists at 7 x 3, padded with bare
    // newlines. The second section asks for 002, which has no file.
    useText(section(1) + "<I>001\r\n" + std::string(38, '\n') + section(1) + "<I>002\r\n##");
    // With pictureReload set, drawing spread 0 loads picture 1 and records its number in
    // loadedPicture.
    g.book.pictureReload = 1;
    g.book.currentSpread = 0;
    drawBookSpread(255);
    EXPECT_EQ(g.book.loadedPicture, 1);
    EXPECT_EQ(g.book.picture.width, 7);
    g.book.currentSpread = g.book.sections[1].firstSpread;
    drawBookSpread(255);
    EXPECT_EQ(g.book.loadedPicture, 2);
    // For the missing file the number is still recorded, but the handle stays null and the width
    // 0. The 7-pixel picture from spread 0 is not kept.
    EXPECT_EQ(g.book.picture.handle, nullptr);
    EXPECT_EQ(g.book.picture.width, 0);
}

}  // namespace
