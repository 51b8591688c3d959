// The graphics layer's arithmetic: canvas mapping, aspect classes, the
// display-mode choice, the line end-point rule, draw positions and the
// mouse conversion; and the episode skies on the null backend.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/paths.h"
#include "game/loop/loop.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"
#include "tests/project_fixture.h"

namespace {

// The functions under test read and write the global g, so its graphics and shell parts are reset
// before and after each test.
struct ShellGraphics : ::testing::Test {
    void SetUp() override {
        g.gfx = GraphicsState{};
        g.shell = ShellState{};
    }
    void TearDown() override {
        g.gfx = GraphicsState{};
        g.shell = ShellState{};
    }
};

// The scale is the width over 1920, and the offset is half of (height / scale - 1080), rounded to
// a whole unit. For 1024 x 768 that is 768 / 0.53333 = 1440, giving 180. For 4096 x 2160 the value
// is -33.75, which becomes -34.
TEST_F(ShellGraphics, CanvasMappingOfDisplaySizes) {
    struct Case {
        int width, height;
        float scale, offset;
    };
    const Case cases[] = {
        {1920, 1200, 1.0f, 60.0f},      {1920, 1080, 1.0f, 0.0f},     {1024, 768, 0.53333f, 180.0f},
        {4096, 2160, 2.13333f, -34.0f}, {1280, 720, 0.66667f, 0.0f},  {800, 600, 0.41667f, 180.0f},
        {2560, 1600, 1.33333f, 60.0f},  {1366, 768, 0.71146f, 0.0f},
    };
    for (const Case& c : cases) {
        const CanvasMapping m = canvasMapping(c.width, c.height);
        EXPECT_NEAR(m.designScale, c.scale, 1e-4f) << c.width << "x" << c.height;
        EXPECT_EQ(m.verticalOffset, c.offset) << c.width << "x" << c.height;
    }
}

// Classes go by width over height: at least 1.76 is 16:9, at least 1.45 is 16:10, anything below
// is 4:3. For example, 1366 / 768 = 1.78 is 16:9.
TEST_F(ShellGraphics, AspectClassOfDesktops) {
    struct Case {
        int width, height, expected;
    };
    const Case cases[] = {
        {1366, 768, kAspect16x9}, {1440, 900, kAspect16x10}, {1280, 1024, kAspect4x3},
        {1920, 1080, kAspect16x9}, {1920, 1200, kAspect16x10}, {1024, 768, kAspect4x3},
        // The bounds: 1.45 is already 16:10, 1.76 already 16:9.
        {1450, 1000, kAspect16x10}, {1449, 1000, kAspect4x3}, {1760, 1000, kAspect16x9}, {1759, 1000, kAspect16x10},
    };
    for (const Case& c : cases) EXPECT_EQ(aspectClassOf(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// Clears every entry's supported flag, then sets only the listed indexes; other fields stay as
// they are.
void supportOnly(DisplayMode table[kDisplayModeCount], std::initializer_list<int> indexes) {
    for (int i = 0; i < kDisplayModeCount; ++i) table[i].supported = 0;
    for (int i : indexes) table[i].supported = 1;
}

// A stored 255 leads to the automatic order of the cases below. The result 254 stands for the
// desktop size.
TEST_F(ShellGraphics, AutomaticChoiceAndValidationOfTheDisplayMode) {
    struct Case {
        std::initializer_list<int> supported;
        uint8_t stored;
        int aspectClass;
        uint8_t expected;
    };
    const Case cases[] = {
        // 1920 x 1200 first, then 1920 x 1080.
        {{0, 15, 16, 20}, 255, kAspect4x3, 16},
        {{0, 15, 20}, 255, kAspect4x3, 15},
        // Then the largest mode of the desktop's class.
        {{1, 13, 17}, 255, kAspect4x3, 1},
        {{1, 13, 17}, 255, kAspect16x10, 13},
        {{1, 13, 17}, 255, kAspect16x9, 17},
        // Then the largest mode at all.
        {{3, 9}, 255, kAspect4x3, 9},
        // Nothing supported: the desktop size.
        {{}, 255, kAspect16x9, 254},
        // A stored supported index stays, even when a bigger one exists.
        {{5, 15, 16}, 5, kAspect16x9, 5},
        // An unsupported or unknown index, or the desktop size, is chosen again
        // whenever a table entry is supported.
        {{15, 16}, 5, kAspect16x9, 16},
        {{2}, 254, kAspect16x9, 2},
        {{2}, 21, kAspect16x9, 2},
        {{}, 254, kAspect16x9, 254},
        {{}, 7, kAspect16x9, 254},
    };
    for (const Case& c : cases) {
        supportOnly(g.gfx.displayModes, c.supported);
        EXPECT_EQ(chooseDisplayMode(g.gfx.displayModes, c.stored, c.aspectClass), c.expected)
            << "stored " << int(c.stored) << " class " << c.aspectClass;
    }
}

// The earlier flags are replaced, not merged. Both 1920 x 1080 rates land on index 15, and its 60
// Hz entry sets has60Hz. 1280 x 720 at 50 Hz marks index 2 without it. 1000 x 1000 matches no
// entry, and index 0 loses both its support and its has60Hz.
TEST_F(ShellGraphics, SupportedModesComeFromTheDisplaysModeList) {
    supportOnly(g.gfx.displayModes, {0, 1, 2, 3});
    g.gfx.displayModes[0].has60Hz = 1;
    const std::vector<plat::HostMode> modes = {
        {1920, 1080, 75}, {1920, 1080, 60}, {1280, 720, 50}, {1000, 1000, 60}, {1366, 768, 60}};
    markSupportedModes(g.gfx.displayModes, modes);
    for (int i = 0; i < kDisplayModeCount; ++i) {
        const bool shouldBe = i == 15 || i == 2 || i == 8;
        EXPECT_EQ(g.gfx.displayModes[i].supported, shouldBe ? 1 : 0) << i;
    }
    EXPECT_EQ(g.gfx.displayModes[15].has60Hz, 1);
    EXPECT_EQ(g.gfx.displayModes[2].has60Hz, 0);
    EXPECT_EQ(g.gfx.displayModes[0].has60Hz, 0);
    // The supported check reads the global table, and indexes past its end, such as 21 and 255,
    // count as unsupported.
    EXPECT_TRUE(isDisplayModeSupported(8));
    EXPECT_FALSE(isDisplayModeSupported(0));
    EXPECT_FALSE(isDisplayModeSupported(21));
    EXPECT_FALSE(isDisplayModeSupported(255));
}

// Horizontal and vertical lines gain one design unit in the direction they run; diagonals and
// single points do not. Then x is scaled, and y has the offset added before scaling. For example,
// (10, 20)-(30, 20) ends at x 31, which is 15.5 pixels, and y (20 + 180) * 0.5 = 100.
TEST_F(ShellGraphics, LineEndPointIsIncludedOnlyOnStraightLines) {
    g.gfx.designScale = 0.5f;
    g.gfx.verticalOffset = 180.0f;
    struct Case {
        float x1, y1, x2, y2;
        float ex2, ey2;   // the end point after the rule, design units
    };
    const Case cases[] = {
        {10, 20, 30, 20, 31, 20},   // horizontal, to the right
        {30, 20, 10, 20, 9, 20},    // horizontal, to the left
        {5, 5, 5, 15, 5, 16},       // vertical, downwards
        {5, 15, 5, 5, 5, 4},        // vertical, upwards
        {0, 0, 10, 10, 10, 10},     // diagonal: no extra unit
        {40, 10, 20, 30, 20, 30},
        {7, 7, 7, 7, 7, 7},         // one point stays one point
    };
    for (const Case& c : cases) {
        const LinePixels p = linePixels(c.x1, c.y1, c.x2, c.y2);
        EXPECT_FLOAT_EQ(p.x1, c.x1 * 0.5f);
        EXPECT_FLOAT_EQ(p.y1, (c.y1 + 180.0f) * 0.5f);
        EXPECT_FLOAT_EQ(p.x2, c.ex2 * 0.5f) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_FLOAT_EQ(p.y2, (c.ey2 + 180.0f) * 0.5f) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

// The shift is added to x only while horizontalShake is set. y always gets the vertical offset:
// 495 - 34 = 461.
TEST_F(ShellGraphics, DrawPositionsAddTheOffsetAndTheShakeShift) {
    g.gfx.verticalOffset = -34.0f;
    g.gfx.horizontalShift = 7.5f;
    for (uint8_t shake : {0, 1}) {
        g.gfx.horizontalShake = shake;
        const float shift = shake ? 7.5f : 0.0f;
        setDrawPositionOrigin();
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.x, shift);
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.y, -34.0f);
        setDrawPosition(750, 495);
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.x, 750.0f + shift);
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.y, 461.0f);
        setDrawPosition(1.25f, 2.5f);
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.x, 1.25f + shift);
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.y, -31.5f);
        EXPECT_FLOAT_EQ(g.gfx.drawPosition.z, 0.0f);
    }
}

// Pixels are divided by the design scale and truncated. The canvas y also subtracts the vertical
// offset: 374 - 180 = 194, and 93 - 180 = -87.
TEST_F(ShellGraphics, MousePixelsBecomeCanvasUnits) {
    const CanvasMapping m = canvasMapping(1024, 768);
    g.gfx.designScale = m.designScale;
    g.gfx.verticalOffset = m.verticalOffset;
    setMouseFromPixels(100, 200);
    EXPECT_EQ(g.shell.mouseX, 187);          // 100 / 0.5333 = 187.5, truncated
    EXPECT_EQ(g.shell.canvasMouseX, 187);
    // 200 / 0.53333 is a hair under 375 in single precision: truncated.
    EXPECT_EQ(g.shell.mouseY, 374);
    EXPECT_EQ(g.shell.canvasMouseY, 194);    // less the band above the picture
    setMouseFromPixels(10, 50);
    EXPECT_EQ(g.shell.mouseY, 93);
    EXPECT_EQ(g.shell.canvasMouseY, -87);    // on the band above the picture
    // Negative pixels give 0 in mouseX and mouseY.
    setMouseFromPixels(-5, -5);
    EXPECT_EQ(g.shell.mouseX, 0);
    EXPECT_EQ(g.shell.mouseY, 0);
}

// Only the main and video sprites take the design scale.
TEST_F(ShellGraphics, SpriteTransformFollowsTheDesignScale) {
    g.gfx.designScale = 0.75f;
    setSpriteTransform();
    EXPECT_FLOAT_EQ(g.gfx.sprites[kMainSprite].scaleX, 0.75f);
    EXPECT_FLOAT_EQ(g.gfx.sprites[kVideoSprite].scaleY, 0.75f);
    // The users of the other sprites set theirs themselves.
    EXPECT_FLOAT_EQ(g.gfx.sprites[kScaledSprite1].scaleX, 1.0f);
    EXPECT_EQ(g.gfx.sprites[kBackgroundSprite].blend, plat::Blend::Opaque);
}

// Progress 20 to 100 in steps of 20 picks a 200-pixel cell at (progress - 20) * 10, and progress 0
// picks the cell at 1000; other values find none. The zoom is 1 - (255 - a)² / 97537.5: a = 0
// gives 65025 / 97537.5 taken from 1, which is 1/3.
TEST_F(ShellGraphics, LoadingProgressCellsAndTheirZoom) {
    struct Case {
        int progress;
        bool found;
        int left;
    };
    const Case cases[] = {{0, true, 1000}, {20, true, 0},   {40, true, 200},  {60, true, 400}, {80, true, 600},
                          {100, true, 800}, {10, false, 0}, {120, false, 0}, {-20, false, 0}};
    for (const Case& c : cases) {
        plat::Rect r{};
        ASSERT_EQ(progressCell(c.progress, r), c.found) << c.progress;
        if (!c.found) continue;
        EXPECT_EQ(r.left, c.left) << c.progress;
        EXPECT_EQ(r.right, c.left + 200) << c.progress;
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.bottom, 200);
    }
    EXPECT_FLOAT_EQ(progressZoom(255), 1.0f);
    EXPECT_NEAR(progressZoom(0), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(progressZoom(128), (97537.5f - 127.0f * 127.0f) / 97537.5f, 1e-6f);
}

// Pictures need an open video backend; the null one decodes them without
// drawing anything.
struct ShellGraphicsPictures : ShellGraphics {
    TempInstall install;
    void SetUp() override {
        ShellGraphics::SetUp();
        plat::DesktopInfo d;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Null, "test", d));
        ASSERT_TRUE(plat::makeFolder("data\\graphic"));
    }
    void TearDown() override {
        releaseTextures();
        plat::closeVideo();
        ShellGraphics::TearDown();
    }
    // Writes a mid-grey RGB PNG under the .kzg name the game loads.
    static void picture(const char* path, int width, int height) {
        std::vector<uint8_t> px(static_cast<size_t>(width) * height * 3, 0x80);
        ASSERT_TRUE(writePng(path, px.data(), width, height, 3)) << path;
    }
};

// The level picks episode level / 10, so level 25 uses environment 2. Kind 1 loads sky1, kind 2
// loads sky3 and bkg_2a, and kind 6 loads lava into the first slot. Textures are released before
// each case, so a width of 0 shows an empty slot.
TEST_F(ShellGraphicsPictures, EpisodeSkyByTheEnvironmentsSkyKind) {
    picture("data\\graphic\\sky1.kzg", 4, 2);
    picture("data\\graphic\\sky3.kzg", 6, 2);
    picture("data\\graphic\\bkg_2a.kzg", 8, 2);
    picture("data\\graphic\\lava.kzg", 10, 2);
    struct Case {
        uint32_t kind;
        int level;
        int skyWidth, sky2Width;   // 0: slot left empty
    };
    const Case cases[] = {
        {1, 0, 4, 0}, {2, 25, 6, 8}, {6, 99, 10, 0},
        {0, 5, 0, 0}, {7, 5, 0, 0},  {1, 255, 0, 0},   // no sky kind, unknown kind, no level
    };
    for (const Case& c : cases) {
        releaseTextures();
        // Level 255 is past the level count; nothing is set, and nothing loads.
        if (c.level < kLevelCount) g.project.episodeEnvironment[c.level / 10].backgroundKind = c.kind;
        loadEpisodeSky(c.level);
        EXPECT_EQ(g.gfx.sky.width, c.skyWidth) << "kind " << c.kind;
        EXPECT_EQ(g.gfx.sky2.width, c.sky2Width) << "kind " << c.kind;
    }
    // A kind without a second picture leaves the second slot as it was.
    loadTexture(g.gfx.sky2, "data\\graphic\\bkg_2a.kzg");
    g.project.episodeEnvironment[0].backgroundKind = 1;
    loadEpisodeSky(3);
    EXPECT_EQ(g.gfx.sky2.width, 8);
    // The environments were changed above, so the project is reset for later tests.
    g.project = ProjectInfo{};
}

// loadTexture and loadTextureFromMemory return 0 on success and 1 on failure. Ten bytes of the
// file are not enough to decode, so that load fails.
TEST_F(ShellGraphicsPictures, LoadTextureReportsFailureAndEmptiesTheSlot) {
    picture("data\\graphic\\a.kzg", 5, 3);
    EXPECT_EQ(loadTexture(g.gfx.help, "data\\graphic\\a.kzg"), 0);
    EXPECT_EQ(g.gfx.help.width, 5);
    // A failed load releases what the slot held first.
    EXPECT_EQ(loadTexture(g.gfx.help, "data\\graphic\\missing.kzg"), 1);
    EXPECT_EQ(g.gfx.help.width, 0);
    std::vector<uint8_t> bytes = readFileBytes("data\\graphic\\a.kzg");
    EXPECT_EQ(loadTextureFromMemory(g.gfx.help, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(g.gfx.help.height, 3);
    EXPECT_EQ(loadTextureFromMemory(g.gfx.help, bytes.data(), 10), 1);
}

}  // namespace
