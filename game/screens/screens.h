// The main menu (screen state 2), the level results screen (13), the story
// book (8), the help picture screen (9), the intro video (14 and 15) and the
// scrolling text screen (7): one procedure per screen, called
// once per frame by the frame function, plus the small operations they share
// and that tests check on their own. State is g.menu, g.results, g.book
// (screens_state.h).
// Not here: the options and display test screens (options.h), best results
// and the editor level list.
#pragma once
#include <cstdint>
#include <string>

#include "game/state/screens_state.h"
#include "platform/video.h"

// ---- Screens ----
void mainMenuScreen();
void levelResultsScreen();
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

// ---- Story book (story_book.cpp) ----
// Fills g.book.line from the read position; false at "##" or the end.
bool nextBookLine();
// Reads the story file of the language into g.book.text; false when missing.
bool readStoryFile();
// Spread and section tables from g.book.text.
void paginateBook();
// Current spread and last readable section from the progress and the mode.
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
