// The default story and scroll texts of a new project (texts.cpp) and their
// layout rules: book lines and scroll lines are wrapped to fixed widths.
#pragma once
#include <vector>

namespace gen {

constexpr int kStorySections = 11;  // ten episodes and the ending
constexpr int kScrollLevels = 20;   // levels with a help scroll
constexpr int kBookLineWidth = 44;  // characters per book line: about 500 px in the book font
constexpr int kScrollLineWidth = 51;
constexpr int kScrollBodyWidth = 44;  // characters per help line: about 480 px in the help font
constexpr int kScrollMaxLines = 11;

// Picture lines: "<I>" and the three digits of data\graphic\book\NNN.kzg; the
// picture is as tall as this many book lines, so as many stay empty.
constexpr int kBookPictureLines = 6;
// The book pictures data\graphic\book\001.kzg to 008.kzg: 1-5 scenery of the
// episodes, 6 the bat caves with their machines, and the right-page
// pictures of the first two episodes: 7 the jungle halls (ladder, rope,
// stones, a scroll) and 8 the professor's arrow on the cave wall.
constexpr int kBookPictures = 8;
constexpr int kBookPictureCaves = 6;
constexpr int kBookPictureHalls = 7;
constexpr int kBookPictureSign = 8;
// The book shows two pages of 20 lines per spread. A section of 40 lines or
// more runs into a further spread (at exactly 40 an empty one), so a
// section that fills its spread stops one line short of it.
constexpr int kBookPageLines = 20;
constexpr int kBookSpreadLines = 2 * kBookPageLines - 1;

struct StorySection {
    const char* title;                    // rest of the '#' line, not shown
    int picture;                          // book picture above the text, 0 = none
    std::vector<const char*> paragraphs;  // "" is an empty line
    // A section that fills its spread: the right page starts with its own
    // picture and text; the left page is padded to its 20 lines.
    int rightPicture = 0;
    std::vector<const char*> rightParagraphs = {};
};

extern const StorySection kStoryEn[kStorySections];
extern const StorySection kStoryCz[kStorySections];
extern const char* const kScrollTipsEn[kScrollLevels];
extern const char* const kScrollTipsCz[kScrollLevels];

}  // namespace gen
