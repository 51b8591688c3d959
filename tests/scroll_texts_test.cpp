// The level's help text from the project's scroll text file: the block
// found by its two digits, the line rules (11 lines, 51 characters, the end
// at the next '#'), the file of the language, a missing file, and the level
// start that reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/paths.h"
#include "game/state/play_state.h"
#include "game/play/overlays/scroll_texts.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/play_fixture.h"

namespace {

ScrollTexts parse(const std::string& text, int level) {
    ScrollTexts t{};
    // Leftovers of an earlier level must not survive.
    t.lineCount = 5;
    std::snprintf(t.lines[9], kScrollLineSize, "stale");
    parseScrollTexts(reinterpret_cast<const uint8_t*>(text.data()), text.size(), level, t);
    return t;
}

// Copies only the first lineCount lines.
std::vector<std::string> lines(const ScrollTexts& t) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < t.lineCount; ++i) out.emplace_back(t.lines[i]);
    return out;
}

using Lines = std::vector<std::string>;

// The two digits are the level index written in decimal, so index 4 finds "#04". A block ends at
// the next '#'. Blocks need not be in order ("#50" comes before "#15"), and a missing index (6,
// 51) gives no lines.
TEST(ScrollTexts, BlockFoundByItsTwoDigits) {
    const std::string file =
        "#04\r\nFour\r\nfour body\r\n#05\r\nFive\r\nfive body\r\nmore\r\n#50\r\nFifty\r\n#15\r\nFifteen\r\n";
    struct Case {
        int level;
        Lines expected;
    };
    const Case cases[] = {
        {4, {"Four", "four body"}},
        {5, {"Five", "five body", "more"}},
        {50, {"Fifty"}},
        {15, {"Fifteen"}},
        {6, {}},
        {51, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(parse(file, c.level)), c.expected) << c.level;
    EXPECT_STREQ(parse(file, 6).lines[9], "") << "no stale text";
}

TEST(ScrollTexts, LineRules) {
    const std::string long52(52, 'x');
    std::string thirteen = "#00\r\n";
    for (int i = 0; i < 13; ++i) thirteen += "line " + std::to_string(i) + "\r\n";
    struct Case {
        const char* name;
        std::string file;
        Lines expected;
    };
    const Case cases[] = {
        {"51-character cut", "#00\r\n" + long52 + "\r\nnext\r\n", {std::string(51, 'x'), "next"}},
        {"eleven lines, later ones take the last place", thirteen,
         {"line 0", "line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9",
          "line 12"}},
        {"ends at a '#' inside a line", "#00\r\nTitle\r\nbody # not this\r\nnor this\r\n", {"Title", "body "}},
        {"rest of the header line is no line", "#00 header words\r\nTitle\r\n", {"Title"}},
        {"last line without its end", "#00\r\nTitle\r\nlast", {"Title", "last"}},
        {"plain line feeds", "#00\nTitle\nbody\n", {"Title", "body"}},
        {"empty lines count", "#00\r\nTitle\r\n\r\nafter\r\n", {"Title", "", "after"}},
        {"header at the very end has no block", "text #00", {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(parse(c.file, 0)), c.expected) << c.name;
}

// Combines a gtest fixture with the play helpers that set up a project and its levels.
struct ScrollTextsFile : ::testing::Test, PlayTest {
    void writeScrolls(const char* name, const std::string& text) {
        ASSERT_TRUE(plat::writeWholeFile(projectFilePath(kPlayProject, name), text.data(), text.size()));
    }
};

// Language 0 reads scrolls_en.txt and language 1 reads scrolls_cz.txt. The non-ASCII bytes of the
// second file come back unchanged.
TEST_F(ScrollTextsFile, FileOfTheLanguageAndTheMissingFile) {
    writeScrolls("texts\\scrolls_en.txt", "#03\r\nEnglish title\r\nbody\r\n");
    writeScrolls("texts\\scrolls_cz.txt", "#03\r\nN\xe1pov\xec\x64\x61\r\n");
    g.settings.language = 0;
    loadScrollTexts(3);
    EXPECT_EQ(lines(g.play.scrollTexts), (Lines{"English title", "body"}));
    EXPECT_EQ(g.play.scrollTexts.noScrollFile, 0);
    g.settings.language = 1;
    loadScrollTexts(3);
    EXPECT_EQ(lines(g.play.scrollTexts), (Lines{"N\xe1pov\xec\x64\x61"})) << "code page 1250 kept as it is";

    ASSERT_TRUE(plat::deleteFile(projectFilePath(kPlayProject, "texts\\scrolls_cz.txt")));
    loadScrollTexts(3);
    EXPECT_EQ(g.play.scrollTexts.noScrollFile, 1);
    EXPECT_EQ(g.play.scrollTexts.lineCount, 0u) << "no text of an earlier level stays";
    // The flag goes once a file is there again.
    g.settings.language = 0;
    loadScrollTexts(3);
    EXPECT_EQ(g.play.scrollTexts.noScrollFile, 0);
}

// Index 12 selects block "#12", whose text is "Level thirteen", just as "#00" is level one. The
// block is read when the level starts playing, one frame after the request.
TEST_F(ScrollTextsFile, LevelStartReadsTheLevelsBlock) {
    writeScrolls("texts\\scrolls_en.txt", "#00\r\nLevel one\r\n#12\r\nLevel thirteen\r\ntip\r\n");
    g.settings.language = 0;
    importLevel(12, playLevelText());
    requestLevel(12);
    frames(1);
    ASSERT_EQ(g.play.playPhase, static_cast<uint32_t>(kPhasePlaying));
    EXPECT_EQ(lines(g.play.scrollTexts), (Lines{"Level thirteen", "tip"}));
}

}  // namespace
