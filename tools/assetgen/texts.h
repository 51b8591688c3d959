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

struct StorySection {
    const char* title;                    // rest of the '#' line, not shown
    int picture;                          // book picture above the text, 0 = none
    std::vector<const char*> paragraphs;  // "" is an empty line
};

extern const StorySection kStoryEn[kStorySections];
extern const StorySection kStoryCz[kStorySections];
extern const char* const kScrollTipsEn[kScrollLevels];
extern const char* const kScrollTipsCz[kScrollLevels];

}  // namespace gen
