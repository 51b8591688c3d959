#include "tests/screens_fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/paths.h"
#include "game/shell/graphics.h"
#include "game/shell/shell.h"
#include "game/shell/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"

void screensPicture(const char* path, int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 3, 90);
    ASSERT_TRUE(writePng(path, px.data(), width, height, 3)) << path;
}

void writeStory(const std::string& text, bool czech) {
    const std::string path = projectFilePath(kPlayProject, czech ? "texts\\story_cz.txt" : "texts\\story_en.txt");
    writeFileBytes(path.c_str(), std::vector<uint8_t>(text.begin(), text.end()));
}

ScreensTest::ScreensTest() {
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
    for (int pass = 0; pass < 100000 && g.shell.frameCount < target; ++pass)
        if (!runOneLoopPass()) return;
}

int ScreensTest::framesWhile(uint8_t s, int limit) {
    int n = 0;
    while (g.shell.screenState == s && n < limit && !g.shell.quitRequested) {
        step(1);
        ++n;
    }
    return n;
}

void ScreensTest::pointAt(int x, int y) {
    plat::injectMouseMove(static_cast<int>(static_cast<float>(x) * g.gfx.designScale),
                          static_cast<int>((static_cast<float>(y) + g.gfx.verticalOffset) * g.gfx.designScale));
}

void ScreensTest::leftButton(bool down) { plat::injectMouseButton(1, down); }
void ScreensTest::rightButton(bool down) { plat::injectMouseButton(2, down); }
void ScreensTest::key(int virtualKey, bool down) { plat::injectKey(virtualKey, down); }
