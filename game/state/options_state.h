// What the options screen, the display test and the screenshot writer keep:
// the records g.options and g.shots of the program-wide state block. The
// screens are game/screens/options.h, the writer game/services/screenshots.h.
#pragma once
#include <cstdint>

#include "platform/video.h"

constexpr int kScreenshotTypes = 2;      // 0 JPG, 1 BMP
constexpr int kScreenshotLevels = 100;
constexpr int32_t kLastScreenshotNumber = 999;

// Next number of every screenshot series: the common one and one per level,
// each per picture type. Numbers run 1..999.
struct ScreenshotState {
    int32_t commonCounters[kScreenshotTypes] = {1, 1};
    int32_t levelCounters[kScreenshotTypes][kScreenshotLevels] = {};
    ScreenshotState() {
        for (auto& type : levelCounters)
            for (int32_t& n : type) n = 1;
    }
    // Screenshots written, failures reported, and the last file name taken
    // (read by tests and the benchmark; the game does not use them).
    uint32_t written = 0;
    uint32_t failures = 0;
    char lastName[64] = {};
};

// The boxes of the options screen; 0 when none is open.
enum OptionsBox : uint8_t {
    kNoOptionsBox = 0,
    kBoxLightingOff = 6,
    kBoxBmpPictures = 7,
    kBoxSecondaryTimer = 8,
    kBoxMessage = 100,
};
// The messages box 100 shows.
enum OptionsMessage : uint8_t {
    kMessageXpTimer = 101,
    kMessageNoCounter = 102,
};
constexpr int32_t kNoDisplayModeRow = -1;

struct OptionsState {
    // Zones under the pointer, found after the labels were drawn, so their
    // colours follow the pointer one frame late.
    uint8_t sizeHovered = 0, jpgHovered = 0, bmpHovered = 0, qualityHovered = 0;
    int32_t hoveredRow = kNoDisplayModeRow;
    int32_t highlightAlpha = 150, highlightStep = 6;
    uint8_t box = kNoOptionsBox;
    uint8_t message = 0;
    uint8_t keyLatch = 0;
    // The JPG quality as last drawn and its x; empty while the type is BMP
    // (read by tests).
    char qualityLabel[16] = {};
    int32_t qualityLabelX = 0;
    // Test seams: the high-resolution counter's rate and the change of the
    // back buffer; null means the real ones.
    uint64_t (*counterFrequency)() = nullptr;
    bool (*applyPresentation)() = nullptr;
    plat::Texture modeList;   // the display-mode rows and the display test button
};
