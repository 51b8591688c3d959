// The main menu (screen state 2), the level results screen (13), the best
// results screen (12), the story book (8), the help picture screen (9), the intro video (14 and 15) and the
// scrolling text screen (7): one procedure per screen, called
// once per frame by the frame function, plus the small operations they share
// and that tests check on their own. State is g.menu, g.results,
// g.bestResults, g.book (screens_state.h).
// Not here: the options and display test screens (options.h), and the
// editor screens.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/stats.h"

#include "game/state/screens_state.h"
#include "platform/video.h"

// ---- Screens ----
void mainMenuScreen();
void levelResultsScreen();
// The results screen's offer to watch the level's best solution (when the
// level has a replay): its line and the zone a click on it answers.
constexpr int kWatchLineY = 920;
constexpr plat::Rect kWatchZone = {460, 910, 1460, 965};
bool resultsOfferReplay();
void bestResultsScreen();
void storyBookScreen();
void helpPictureScreen();
void introStartScreen();
void introPlaybackScreen();
void scrollingTextScreen();

// ---- Intro video (intro_video.cpp) ----
// Limits on what a video file may claim, whatever its size.
constexpr uint32_t kMaxVideoFrames = 100000;
constexpr uint32_t kMaxVideoFrameSize = 16u << 20;
// Exactly n bytes from the reader's position onwards; false, with the
// position unchanged, when they are not all there.
bool readVideoBytes(VideoReader& r, void* destination, size_t n);
// The header and size table from the start of the reader. False for a
// frame count of 0 or above kMaxVideoFrames, a largest size of 0, above
// kMaxVideoFrameSize or beyond the file, a frame of size 0 or above the
// largest, and frames that together run past the end of the file.
bool readVideoTable(VideoReader& r, VideoTable& t);
// Closes the file and frees the buffers and the texture of the intro.
void closeIntroVideo();

// ---- Scrolling text (scrolling_text.cpp) ----
// One frame of a scroll entry: one unit up, and the rows it shows.
void scrollEntryStep(ScrollEntry& e);

// ---- Main menu (main_menu.cpp) ----
// The first item whose hit rectangle holds the canvas point (strict on all
// sides), or kNoMenuItem.
uint32_t menuItemAt(int x, int y);
// Adds delta to the level number (1-100) within the available range; a
// number that lands on a level the player is not offered moves on in the
// direction of the step to the next offered one. True when it changed.
bool changeSelectedLevel(int32_t& number, int delta);
// Step of the selector zone under canvas x (-10, -1, +1, +10), 0 outside.
int selectorStep(int x);
// Where the selector draws the digits of a number: count digits at xs.
struct SelectorDigits {
    int count;
    int digit[3];
    int x[3];
};
SelectorDigits selectorDigits(int number);

// ---- Level results (level_results.cpp) ----
struct ResultsInput {
    uint32_t level = 0;
    uint32_t runSteps = 0, runTime = 0;
    uint32_t previousBestSteps = 0, previousBestTime = 0;
    uint32_t bestSteps = 0, bestTime = 0;
    uint32_t firstSteps = 0, firstTime = 0;
    uint32_t stepsUntilFirst = 0, timeUntilFirst = 0, attempts = 0;
    uint32_t totalSteps = 0, totalTime = 0, launches = 0;
    bool lastLevel = false;
    uint8_t language = 0;
};
enum ResultsColour : uint32_t {
    kResultsGreen = 0x50DC50,
    kResultsYellow = 0xC8C814,
    kResultsRed = 0xFA5050,
    kResultsLightBlue = 0x64B4FA,
};
struct ResultsLine {
    int fontHeight;
    int x, y;
    bool centred;
    uint32_t colour;   // RGB
    std::string text;  // UTF-8
};
enum class Comparison { FirstCompletion, NewBestSteps, NewBestTime, NotImproved };
Comparison compareResult(const ResultsInput& in);
// Every text of the screen, top to bottom.
int resultsLines(const ResultsInput& in, ResultsLine out[12]);
// The results of the level the play screen just solved.
ResultsInput currentResults();
// A time in ms split into hours, minutes, seconds, milliseconds.
struct TimeParts {
    uint32_t h, m, s, r;
};
TimeParts splitTime(uint32_t t);

// ---- Best results (best_results.cpp) ----
// One font 1 text of the screen.
struct BestText {
    int fontHeight;
    int x, y;
    bool centred;
    uint32_t colour;   // ARGB
    int shadow;        // 0: drawn without a shadow
    std::string text;  // UTF-8
    // The texts so marked move left together as far as the widest of them
    // needs to end on the screen (the return prompt at the right edge).
    bool sharedEdge;
    // A text that stands at x, or right after the text of this index when
    // that one reaches further (a level's time after its line); -1 none.
    int follows;
};
// Every font 1 text of the screen for these statistics: without statistics
// the notice and the return prompt; with them the title, the level table
// (a level never solved, and an episode none of whose levels is, dimmed),
// the four totals, the help line and the return prompt. Texts of one font
// height follow each other. projectName is UTF-8.
std::vector<BestText> bestResultsTexts(const Statistics& s, uint8_t language, const char* projectName);
// A level's best time: "(mm:ss.mmm)", or with the hours first from one hour on.
std::string bestTimeText(uint32_t t);
// The last total: all time spent in levels, with days from 24 hours on.
std::string totalTimeText(uint64_t t, uint8_t language);
// "steps / time" of the detail box, with days from 24 hours on.
std::string stepsAndTimeText(uint32_t steps, uint64_t t, uint8_t language);
// The level whose line holds the canvas point, or -1.
int bestResultsLevelAt(int x, int y);
// Where the detail box of a pointer at (mouseX, mouseY) stands: right of the
// pointer, or left of it in the right part of the screen; at the pointer's
// height unless that would run past the bottom of the canvas.
int detailBoxX(int mouseX);
int detailBoxY(int mouseY);
constexpr int kDetailLineCount = 11;
using DetailLines = std::array<std::string, kDetailLineCount>;
// y of each line below the top of the box.
extern const int kDetailLineOffsets[kDetailLineCount];
// The lines of the detail box of a level (0-99).
DetailLines detailBoxLines(const Statistics& s, int level, uint8_t language);

// ---- Story book (story_book.cpp) ----
// Fills g.book.line from the read position; false at "##" or the end.
bool nextBookLine();
// Reads the story file of the language into g.book.text; false when missing.
bool readStoryFile();
// Spread and section tables from g.book.text.
void paginateBook();
// The section that tells the ending, from the section table.
uint32_t endingSection();
// Current spread and last readable section from the progress and the mode;
// after the last offered level the book opens at the ending.
void chooseBookSpread();
// Paging; true when the spread changed.
bool previousSpread();
bool nextSpread();
// Draws the current spread at book alpha a; font 2 text at design (x, y).
void drawBookSpread(uint32_t a);
void drawSpreadText(int x, int y);
// Decimal digits of fixed width to an unsigned number.
uint32_t powerOfTen(int n);
uint32_t numberFromDigits(const char* digits, int count);

// ---- Shared by the screens (screen_common.cpp) ----
plat::Rect platRect(int x, int y, int w, int h);
uint32_t argb(uint32_t alpha, uint32_t rgb);
void screenSound(int n, int volume);
void screenMusic(int track);
// Clears the click latch once both buttons are up.
void releaseClickLatch();
// The way back from an information screen: ESC (released since it last
// acted) or a right click with the click latch clear. Sets both latches
// when it answers true. leaveKeyLatch() on entry holds an ESC already down.
bool leaveRequested();
void leaveKeyLatch();
// The game's own pointer at the mouse position.
void drawPointer(uint32_t colour);
// The printf of the screens into a string.
std::string formatText(const char* format, ...);
// A project text line (code page 1250) into the text buffer for drawing.
void setTextBufferFromProject(const char* cp1250);
