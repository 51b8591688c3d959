// The options screen (screen state 3) and the display test screen (6): one
// procedure each, called once per frame by the frame function, plus the hit
// tests the options page uses. State is g.options (options_state.h); every
// change of a setting is written to the settings file at once.
#pragma once
#include <cstdint>

#include "game/state/options_state.h"

void optionsScreen();
void displayTestScreen();

// The display-mode row under canvas point (x, y) that reacts to the pointer:
// a supported mode other than the current one. kNoDisplayModeRow otherwise.
int32_t reactiveModeRowAt(int x, int y);

// The rectangles of the page, inclusive on every side.
struct OptionsZone {
    int left, top, right, bottom;
    bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr OptionsZone kSizeZone = {270, 382, 519, 461};
constexpr OptionsZone kJpgZone = {270, 482, 400, 561};
constexpr OptionsZone kBmpZone = {455, 482, 600, 561};
constexpr OptionsZone kQualityDownZone = {270, 582, 374, 661};
constexpr OptionsZone kQualityUpZone = {375, 582, 479, 661};
constexpr OptionsZone kDisplayTestZone = {800, 991, 1125, 1060};
constexpr OptionsZone kSkipIntroBox = {102, 896, 152, 945};
constexpr OptionsZone kLightingBox = {102, 961, 152, 1010};
constexpr OptionsZone kTimerBox = {102, 1026, 152, 1075};

// ---- The boxes (options_boxes.cpp) ----
// Opens a box (box 100 with a message) and plays the box sound.
void openOptionsBox(uint8_t box, uint8_t message = 0);
// One frame of the open box: drawn over the page, then its input.
void runOptionsBox();
// The buttons of the open box, from x left to x right, y 570 to 600.
struct BoxButton {
    int left, right;
    bool ok;
};
int boxButtons(uint8_t box, BoxButton out[2]);
