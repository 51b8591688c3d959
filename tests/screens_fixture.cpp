/*
 * Builds the files the screen tests read and drives the real main loop for them. The ScreensTest
 * constructor maps a 1920 x 1080 canvas, rebuilds the level availability and writes each menu and
 * book picture at a width of its own, so a loaded picture's width tells which file filled a slot.
 * introVideoBytes lays out an intro video as a frame count, the largest frame size and a size
 * table, followed by the JPEG frames. writeStory puts a story file into the play project. Input
 * helpers inject pointer, button and key events for the next loop pass, and step and framesWhile
 * run those passes.
 */
#include "tests/screens_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/paths.h"
#include "game/loop/loop.h"
#include "game/services/availability.h"
#include "game/services/graphics.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"

void screensPicture(const char* path, int width, int height) {
    // Three bytes per pixel, all 90; width is widened to size_t before the multiply.
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 3, 90);
    ASSERT_TRUE(writePng(path, px.data(), width, height, 3)) << path;
}

// Greys cycle through 20, 60, ..., 220 every six frames, so frame 7 is 60. The 40-step gap keeps
// neighbouring frames apart after lossy JPEG.
int introFrameGrey(int n) { return 20 + 40 * (n % 6); }

namespace {
constexpr int kIntroFrameWidth = 16, kIntroFrameHeight = 8;

void putLittleEndian(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    // Low byte first: 0x00000105 becomes 05 01 00 00.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

std::vector<uint8_t> introVideoBytes(int n) {
    std::vector<std::vector<uint8_t>> frames;
    uint32_t largest = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t grey = static_cast<uint32_t>(introFrameGrey(i));
        // Alpha 0xFF with the same grey in all three colour bytes.
        std::vector<uint32_t> px(kIntroFrameWidth * kIntroFrameHeight, 0xFF000000u | grey << 16 | grey << 8 | grey);
        frames.emplace_back();
        EXPECT_TRUE(plat::encodeJpeg(px.data(), kIntroFrameWidth, kIntroFrameHeight, 90, frames.back()));
        largest = std::max(largest, static_cast<uint32_t>(frames.back().size()));
    }
    // For n = 3 the header is 8 + 12 = 20 bytes, so the first frame starts at offset 20.
    std::vector<uint8_t> b(8 + 4 * static_cast<size_t>(n));
    putLittleEndian(b, 0, static_cast<uint32_t>(n));
    putLittleEndian(b, 4, largest);
    for (int i = 0; i < n; ++i)
        putLittleEndian(b, 8 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(frames[i].size()));
    for (const auto& f : frames) b.insert(b.end(), f.begin(), f.end());
    return b;
}

void writeIntroVideo(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::makeFolder("data\\video"));
    ASSERT_TRUE(plat::writeWholeFile("data\\video\\data1.kzv", bytes.data(), bytes.size()));
}

void writeStory(const std::string& text, bool czech) {
    // The bytes are written unchanged, so each test chooses its own line endings.
    const std::string path = projectFilePath(kPlayProject, czech ? "texts\\story_cz.txt" : "texts\\story_en.txt");
    writeFileBytes(path.c_str(), std::vector<uint8_t>(text.begin(), text.end()));
}

ScreensTest::ScreensTest() {
    // The design scale and vertical offset copied here feed pointAt's conversion.
    const CanvasMapping m = canvasMapping(1920, 1080);
    g.gfx.designScale = m.designScale;
    g.gfx.verticalOffset = m.verticalOffset;
    g.settings.language = 0;
    g.play.noWrites = 0;
    buildLevelAvailability();
    for (const char* f : {"data", "data\\graphic", "data\\graphic\\book"}) plat::makeFolder(f);
    screensPicture("data\\graphic\\mainscr.kzg", 4, 4);
    screensPicture("data\\graphic\\menue_en.kzg", 8, 2);
    screensPicture("data\\graphic\\menue_cz.kzg", 9, 2);
    screensPicture("data\\graphic\\menup_en.kzg", 10, 2);
    screensPicture("data\\graphic\\menup_cz.kzg", 11, 2);
    screensPicture("data\\graphic\\book.kzg", 12, 2);
    screensPicture("data\\graphic\\mh_en.kzg", 13, 2);
    screensPicture("data\\graphic\\mh_cz.kzg", 14, 2);
    screensPicture("data\\graphic\\bks_0.kzg", 15, 2);
    screensPicture("data\\graphic\\bks_1.kzg", 16, 2);
}

void ScreensTest::step(int n) {
    const uint32_t target = g.shell.frameCount + static_cast<uint32_t>(n);
    // The pass cap keeps a loop that stops advancing frames from hanging the test. A false return
    // from runOneLoopPass ends it early.
    for (int pass = 0; pass < 100000 && g.shell.frameCount < target; ++pass)
        if (!runOneLoopPass()) return;
}

int ScreensTest::framesWhile(uint8_t s, int limit) {
    int n = 0;
    // Returns limit when the screen never changed, which the before-play book test relies on.
    while (g.shell.screenState == s && n < limit && !g.shell.quitRequested) {
        step(1);
        ++n;
    }
    return n;
}

void ScreensTest::pointAt(int x, int y) {
    // Canvas point to window pixels: y gets the vertical offset added before scaling.
    plat::injectMouseMove(static_cast<int>(static_cast<float>(x) * g.gfx.designScale),
                          static_cast<int>((static_cast<float>(y) + g.gfx.verticalOffset) * g.gfx.designScale));
}

void ScreensTest::leftButton(bool down) { plat::injectMouseButton(1, down); }
void ScreensTest::rightButton(bool down) { plat::injectMouseButton(2, down); }
void ScreensTest::key(int virtualKey, bool down) { plat::injectKey(virtualKey, down); }

// Takes three frames: the move lands before the press, and the release comes a frame later.
void ScreensTest::click(int x, int y) {
    pointAt(x, y);
    step(1);
    leftButton(true);
    step(1);
    leftButton(false);
    step(1);
}
