// The video layer in its Headless backend (software pixels read back), its
// Null backend (sizes and pixels kept, nothing drawn), the key table and
// polling, injected events, the letterbox mapping, and text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/video.h"
#include "platform/video_internal.h"

namespace {

using plat::Blend;
using plat::Texture;

// Drops the alpha byte, since most checks compare colour only.
uint32_t rgb(uint32_t argb) { return argb & 0x00FFFFFFu; }

// Channel-wise comparison of the colour part within a tolerance (blending
// rounds differently by a unit or two).
bool sameColour(uint32_t got, uint32_t want, int tolerance) {
    // Shifts 0, 8 and 16 cover the three colour bytes and skip alpha; with tolerance 2, 0x7F8081
    // matches 0x808080.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// A texture with the given pixels, made through the layer's own lock.
void makeTexture(Texture& t, int w, int h, const std::vector<uint32_t>& pixels) {
    // An ASSERT in a void helper returns only from the helper, so on failure the calling test goes
    // on with an unfilled texture.
    ASSERT_TRUE(plat::createTexture(t, w, h, false));
    int pitch = 0;
    uint32_t* p = plat::lockTexture(t, pitch);
    ASSERT_NE(p, nullptr);
    // The copy below takes the pitch in pixels, equal to the width, and the pixels row by row, w *
    // h of them.
    ASSERT_EQ(pitch, w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * pitch + x] = pixels[static_cast<size_t>(y * w + x)];
    plat::unlockTexture(t);
}

void makeSolid(Texture& t, int w, int h, uint32_t argb) {
    makeTexture(t, w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb));
}

// Copies each row through a lock, leaving out anything past the width; a texture that cannot be
// locked, such as a released one, gives an empty vector.
std::vector<uint32_t> lockedPixels(Texture& t) {
    int pitch = 0;
    uint32_t* p = plat::lockTexture(t, pitch);
    std::vector<uint32_t> out;
    if (!p) return out;
    for (int y = 0; y < t.height; ++y) out.insert(out.end(), p + y * pitch, p + y * pitch + t.width);
    plat::unlockTexture(t);
    return out;
}

// The pid keeps the files of parallel test processes apart.
std::string tempPath(const char* name) {
    return std::string(::testing::TempDir()) + "kz_video_" + std::to_string(getpid()) + "_" + name;
}

class PlatformVideoHeadless : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;
    void SetUp() override {
        // KZ_DESKTOP sets the headless desktop size, which openVideo reports back in d and which
        // the first frame read also has.
        setenv("KZ_DESKTOP", "64x48", 1);
        plat::DesktopInfo d;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "test", d));
        EXPECT_EQ(d.width, kW);
        EXPECT_EQ(d.height, kH);
    }
    void TearDown() override {
        plat::closeVideo();
        unsetenv("KZ_DESKTOP");
    }
    // Reads the whole frame on each call so it sees the latest drawing; at() turns an out-of-range
    // coordinate into a test failure rather than a stray read.
    uint32_t pixel(int x, int y) {
        int w = 0, h = 0;
        EXPECT_TRUE(plat::readFrame(frame, w, h));
        return frame.at(static_cast<size_t>(y * w + x));
    }
    std::vector<uint32_t> frame;
};

// The colour argument multiplies the texel channel by channel, alpha included. First case: white
// times 0x80FF0000 is red at half alpha, about 0x800000 over black. Opaque ignores both alphas but
// still multiplies colour; Add sums 0x40 and 0x20 per channel to 0x60.
TEST_F(PlatformVideoHeadless, ModulationAlphaAndBlendModes) {
    struct Case {
        const char* what;
        Blend blend;
        uint32_t background, texel, colour, want;
        int tolerance;
    } cases[] = {
        {"half-transparent red modulation over black", Blend::Alpha, 0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0x800000, 2},
        {"texel alpha blends", Blend::Alpha, 0xFF000000, 0x80FFFFFF, 0xFFFFFFFF, 0x808080, 2},
        {"opaque replaces, ignoring alpha", Blend::Opaque, 0xFFFF0000, 0x40FFFFFF, 0xFFFFFFFF, 0xFFFFFF, 0},
        {"opaque still modulates colour", Blend::Opaque, 0xFF0000FF, 0xFFFFFFFF, 0xFF00FF00, 0x00FF00, 0},
        {"additive adds", Blend::Add, 0xFF404040, 0xFF202020, 0xFFFFFFFF, 0x606060, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t;
        makeSolid(t, 4, 4, c.texel);
        plat::beginFrame(c.background);
        // After the source rectangle come destination x and y, scale x and y, the centre point in
        // source pixels, rotation, colour and blend. The 4 x 4 sprite at (8, 8) covers 8..11, so
        // columns 7 and 12 keep the background.
        plat::drawSprite(t, nullptr, 8, 8, 1, 1, 0, 0, 0, c.colour, c.blend);
        EXPECT_TRUE(sameColour(rgb(pixel(9, 9)), c.want, c.tolerance)) << std::hex << pixel(9, 9);
        EXPECT_EQ(rgb(pixel(7, 9)), rgb(c.background));
        EXPECT_EQ(rgb(pixel(12, 9)), rgb(c.background));
        plat::releaseTexture(t);
    }
}

TEST_F(PlatformVideoHeadless, SourceRectangleCentreAndScalePlaceTheSprite) {
    // Left half red, right half green; only the green half is drawn, three
    // times its size, its source point (1, 1) on (10, 10).
    Texture t;
    makeTexture(t, 4, 2, {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00});
    // Rect is left, top, right, bottom, right and bottom exclusive: columns 2 and 3, the green
    // half. Scaled by 3 it is 6 x 6; the centre (1, 1) becomes (3, 3) and lands on (10, 10), so
    // the sprite covers 7..12 in both axes.
    const plat::Rect greenHalf{2, 0, 4, 2};
    plat::beginFrame(0xFF000000);
    plat::drawSprite(t, &greenHalf, 10, 10, 3, 3, 1, 1, 0, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(rgb(pixel(7, 7)), 0x00FF00u);
    EXPECT_EQ(rgb(pixel(12, 12)), 0x00FF00u);
    EXPECT_EQ(rgb(pixel(6, 7)), 0u);
    EXPECT_EQ(rgb(pixel(7, 6)), 0u);
    EXPECT_EQ(rgb(pixel(13, 12)), 0u);
    EXPECT_EQ(rgb(pixel(12, 13)), 0u);
    // A source rectangle reaching past the texture is cut, not read outside.
    const plat::Rect past{2, 0, 9, 2};
    plat::beginFrame(0xFF000000);
    plat::drawSprite(t, &past, 20, 20, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(rgb(pixel(21, 21)), 0x00FF00u);
    EXPECT_EQ(rgb(pixel(22, 21)), 0u);
    plat::releaseTexture(t);
}

TEST_F(PlatformVideoHeadless, NegativeScaleMirrorsAndRotationTurnsAroundTheCentre) {
    Texture t;
    makeTexture(t, 2, 1, {0xFFFF0000, 0xFF0000FF});
    plat::beginFrame(0xFF000000);
    // Mirrored around its source point 1: red lands right of x = 10.
    plat::drawSprite(t, nullptr, 10, 5, -1, 1, 1, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(rgb(pixel(10, 5)), 0xFF0000u);
    EXPECT_EQ(rgb(pixel(9, 5)), 0x0000FFu);

    // An 8 x 2 bar turned by a quarter turn around its middle stands upright.
    Texture bar;
    makeSolid(bar, 8, 2, 0xFFFFFFFF);
    plat::beginFrame(0xFF000000);
    // Centre (4, 1) sits on (30, 24); turned a quarter, the 8 x 2 bar covers about x 29..30 and y
    // 20..27, so (30, 21) and (30, 26) are lit while (26, 24) and (33, 24), lit by the unturned
    // bar, stay black.
    plat::drawSprite(bar, nullptr, 30, 24, 1, 1, 4, 1, std::numbers::pi_v<float> / 2, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(rgb(pixel(30, 21)), 0xFFFFFFu);
    EXPECT_EQ(rgb(pixel(30, 26)), 0xFFFFFFu);
    EXPECT_EQ(rgb(pixel(26, 24)), 0u);
    EXPECT_EQ(rgb(pixel(33, 24)), 0u);
    plat::releaseTexture(t);
    plat::releaseTexture(bar);
}

TEST_F(PlatformVideoHeadless, TargetTextureIsDrawnIntoThenOntoTheBackBuffer) {
    Texture target;
    // The last argument asks for a render target.
    ASSERT_TRUE(plat::createTexture(target, 8, 8, true));
    EXPECT_TRUE(target.isTarget);
    plat::beginFrame(0xFF000000);
    plat::setRenderTarget(&target);
    plat::clearTarget(0xFF0000FF);
    // fillRect takes x, y, width, height; this lights target pixels 2..3 in both axes, which land
    // on 18..19 once the target is drawn at 16.
    plat::fillRect(2, 2, 2, 2, 0xFF00FF00);
    plat::setRenderTarget(nullptr);
    // Drawing into the target left the back buffer alone.
    EXPECT_EQ(rgb(pixel(17, 17)), 0u);
    plat::drawSprite(target, nullptr, 16, 16, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Opaque);
    EXPECT_EQ(rgb(pixel(16, 16)), 0x0000FFu);
    EXPECT_EQ(rgb(pixel(18, 18)), 0x00FF00u);
    // The target is 8 wide, so column 24 is past it.
    EXPECT_EQ(rgb(pixel(24, 16)), 0u);
    // Locking a target reads what was drawn into it.
    const std::vector<uint32_t> px = lockedPixels(target);
    ASSERT_EQ(px.size(), 64u);
    EXPECT_EQ(px[0], 0xFF0000FFu);
    EXPECT_EQ(px[2 * 8 + 2], 0xFF00FF00u);
    // A plain texture is no target: drawing stays on the back buffer.
    Texture plain;
    makeSolid(plain, 2, 2, 0xFFFFFFFF);
    // Any message about the refused target is captured here and discarded.
    testing::internal::CaptureStderr();
    plat::setRenderTarget(&plain);
    testing::internal::GetCapturedStderr();
    plat::fillRect(40, 40, 1, 1, 0xFFFF0000);
    EXPECT_EQ(rgb(pixel(40, 40)), 0xFF0000u);
    // Releasing the texture being drawn into sends drawing back to the back buffer.
    plat::setRenderTarget(&target);
    plat::releaseTexture(target);
    plat::fillRect(41, 40, 1, 1, 0xFF00FF00);
    EXPECT_EQ(rgb(pixel(41, 40)), 0x00FF00u);
    plat::releaseTexture(plain);
}

// The start pixel is drawn and the end pixel is not, in any direction: 15 to 5 stops at 6, and the
// diagonal to (29, 19) stops at (28, 18).
TEST_F(PlatformVideoHeadless, SegmentsStopOnePixelBeforeTheirEnd) {
    struct Case {
        float x1, y1, x2, y2;
        int lastX, lastY;  // last pixel drawn
    } cases[] = {
        {5, 30, 15, 30, 14, 30},   // horizontal
        {50, 5, 50, 20, 50, 19},   // vertical
        {15, 40, 5, 40, 6, 40},    // horizontal, right to left
        {20, 10, 29, 19, 28, 18},  // diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        plat::beginFrame(0xFF000000);
        plat::drawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFFFFFF);
        EXPECT_EQ(rgb(pixel(static_cast<int>(c.x1), static_cast<int>(c.y1))), 0xFFFFFFu);
        EXPECT_EQ(rgb(pixel(c.lastX, c.lastY)), 0xFFFFFFu);
        EXPECT_EQ(rgb(pixel(static_cast<int>(c.x2), static_cast<int>(c.y2))), 0u);
    }
}

TEST_F(PlatformVideoHeadless, BackBufferSizeDecidesTheFrameRead) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // Before any createBackBuffer the frame has the desktop size.
    ASSERT_TRUE(plat::readFrame(px, w, h));
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    ASSERT_TRUE(plat::createBackBuffer(40, 20));
    EXPECT_EQ(plat::backBufferWidth(), 40);
    plat::beginFrame(0xFF123456);
    // readFrame follows the new 40 x 20 buffer: 800 pixels, the last at index 799 holding the
    // clear colour.
    ASSERT_TRUE(plat::readFrame(px, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    ASSERT_EQ(px.size(), 800u);
    EXPECT_EQ(rgb(px[799]), 0x123456u);
    // Impossible sizes are refused and the old buffer stays.
    EXPECT_FALSE(plat::createBackBuffer(0, 10));
    EXPECT_FALSE(plat::createBackBuffer(10, -1));
    EXPECT_FALSE(plat::createBackBuffer(100000, 10));
    EXPECT_EQ(plat::backBufferWidth(), 40);
    plat::present();
    EXPECT_EQ(plat::videoStats().framesPresented, 1u);
}

TEST_F(PlatformVideoHeadless, PicturesRoundTripThroughPngFilesAndBmpMemory) {
    // Alpha values 0x80, 0x00 and 0x40 check that both formats keep alpha exactly, fully
    // transparent black included.
    const std::vector<uint32_t> want = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0x40102030};
    Texture src;
    makeTexture(src, 3, 2, want);
    std::vector<uint8_t> png, bmp;
    ASSERT_TRUE(plat::textureToPng(src, png));
    ASSERT_TRUE(plat::textureToBmp(src, bmp));
    ASSERT_GT(png.size(), 8u);
    // Signature checks: a PNG has 'P' at index 1, a BMP starts with 'B'.
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(bmp[0], 'B');

    // The file's own format decides, whatever its name says.
    const std::string path = tempPath("picture.kzg");
    ASSERT_TRUE(plat::writeWholeFile(path.c_str(), png.data(), png.size()));
    Texture fromFile, fromMemory;
    ASSERT_TRUE(plat::loadTextureFile(fromFile, path.c_str()));
    EXPECT_EQ(fromFile.width, 3);
    EXPECT_EQ(fromFile.height, 2);
    EXPECT_EQ(lockedPixels(fromFile), want);
    ASSERT_TRUE(plat::loadTextureMemory(fromMemory, bmp.data(), bmp.size()));
    EXPECT_EQ(lockedPixels(fromMemory), want);

    // What is drawn with a loaded picture is its pixels.
    plat::beginFrame(0xFF000000);
    plat::drawSprite(fromFile, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Opaque);
    // Row 1 of the 3 x 2 picture holds want[3] and want[4].
    EXPECT_EQ(rgb(pixel(0, 1)), 0x0000FFu);
    EXPECT_EQ(rgb(pixel(1, 1)), 0xFFFFFFu);
    plat::releaseTexture(src);
    plat::releaseTexture(fromFile);
    plat::releaseTexture(fromMemory);
    unlink(path.c_str());
}

// Decoding to pixels needs no texture and no open video, gives the same
// pixels a texture would hold, and refuses damaged or missing files.
TEST_F(PlatformVideoHeadless, PictureFilesDecodeToPixelsWithoutATexture) {
    const std::vector<uint32_t> want = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0x40102030};
    Texture src;
    makeTexture(src, 3, 2, want);
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::textureToPng(src, png));
    plat::releaseTexture(src);
    const std::string good = tempPath("decode.kzg"), cut = tempPath("cut.kzg");
    ASSERT_TRUE(plat::writeWholeFile(good.c_str(), png.data(), png.size()));
    // Only the first 30 bytes, a damaged copy of the same picture.
    ASSERT_TRUE(plat::writeWholeFile(cut.c_str(), png.data(), 30));
    // Video is closed before decoding to show decoding does not need it; TearDown's second
    // closeVideo must then do no harm.
    plat::closeVideo();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::decodePictureFile(good.c_str(), pixels, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(pixels, want);
    EXPECT_FALSE(plat::decodePictureFile(cut.c_str(), pixels, w, h));
    EXPECT_FALSE(plat::decodePictureFile(tempPath("missing.kzg").c_str(), pixels, w, h));
    EXPECT_FALSE(plat::decodePictureFile(nullptr, pixels, w, h));
    unlink(good.c_str());
    unlink(cut.c_str());
}

// A picture texture given new pixels of its size shows the new pixels (equal
// pixels are not uploaded again); another size makes a new one.
TEST_F(PlatformVideoHeadless, PictureTexturesTakeNewPixelsInPlace) {
    Texture t;
    const std::vector<uint32_t> red(16, 0xFFFF0000), green(16, 0xFF00FF00), wide(32, 0xFF0000FF);
    // Every later createPictureTexture on t reuses it: a same-size call takes the new pixels, and
    // the repeated green step passes pixels equal to those held, which must still show correctly.
    ASSERT_TRUE(plat::createPictureTexture(t, 4, 4, red.data()));
    struct Step {
        const std::vector<uint32_t>* pixels;
        int width;
        uint32_t shown;
    } steps[] = {{&green, 4, 0x00FF00}, {&green, 4, 0x00FF00}, {&red, 4, 0xFF0000}, {&wide, 8, 0x0000FF}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.shown);
        ASSERT_TRUE(plat::createPictureTexture(t, st.width, 4, st.pixels->data()));
        EXPECT_EQ(t.width, st.width);
        EXPECT_EQ(lockedPixels(t), *st.pixels);
        plat::beginFrame(0xFF000000);
        plat::drawSprite(t, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
        EXPECT_EQ(rgb(pixel(1, 1)), st.shown);
    }
    plat::releaseTexture(t);
}

// A picture whose every pixel is opaque, drawn at full alpha and unrotated,
// is copied without blending and looks the same; translucent pictures,
// translucent modulation and rotation still blend.
TEST_F(PlatformVideoHeadless, OpaquePicturesAreCopiedWithoutBlending) {
    Texture opaque, translucent;
    makeSolid(opaque, 4, 4, 0xFF336699);
    std::vector<uint32_t> oneHole(16, 0xFF336699);
    oneHole[5] = 0x00000000;
    makeTexture(translucent, 4, 4, oneHole);
    struct Case {
        const char* what;
        Texture* t;
        uint32_t colour;
        float rotation;
        bool copied;
    } cases[] = {
        {"opaque at full alpha", &opaque, 0xFFFFFFFF, 0.0f, true},
        {"opaque, colour modulated", &opaque, 0xFF808080, 0.0f, true},
        {"opaque at half alpha", &opaque, 0x80FFFFFF, 0.0f, false},
        {"opaque but rotated", &opaque, 0xFFFFFFFF, 0.5f, false},
        {"one transparent pixel", &translucent, 0xFFFFFFFF, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::beginFrame(0xFF000000);
        // opaqueCopies counts sprites drawn by plain copy, so the difference shows which path this
        // draw took. Colour modulation alone still allows the copy; half alpha, rotation or one
        // transparent texel do not.
        const uint32_t before = plat::videoStats().opaqueCopies;
        plat::drawSprite(*c.t, nullptr, 0, 0, 1, 1, 0, 0, c.rotation, c.colour, Blend::Alpha);
        EXPECT_EQ(plat::videoStats().opaqueCopies - before, c.copied ? 1u : 0u);
    }
    // The copy gives the blended result: the picture's own colour.
    plat::beginFrame(0xFFFF0000);
    plat::drawSprite(opaque, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    // The whole pixel, alpha included, is the picture's, and nothing of the red background shows.
    EXPECT_EQ(pixel(1, 1), 0xFF336699u);
    // Drawing a hole into a picture through its lock makes it blend again.
    int pitch = 0;
    // Unlocking must make the layer look at opacity again; the hole at pixel 0 then shows the red
    // background.
    plat::lockTexture(opaque, pitch)[0] = 0x00000000;
    plat::unlockTexture(opaque);
    plat::beginFrame(0xFFFF0000);
    const uint32_t before = plat::videoStats().opaqueCopies;
    plat::drawSprite(opaque, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(plat::videoStats().opaqueCopies, before);
    EXPECT_EQ(rgb(pixel(0, 0)), 0xFF0000u);
    plat::releaseTexture(opaque);
    plat::releaseTexture(translucent);
}

TEST_F(PlatformVideoHeadless, BadPicturesFailAndLeaveNoTexture) {
    Texture good;
    makeSolid(good, 2, 2, 0xFFFFFFFF);
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::textureToPng(good, png));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"garbage", std::vector<uint8_t>(100, 0x5A)},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + 30)},
        {"one byte", {0x89}},
    };
    // Failing loads may print to standard error; everything up to the matching GetCapturedStderr
    // is captured and discarded.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t;
        makeSolid(t, 2, 2, 0xFFFFFFFF);
        // t holds a valid picture first, so the checks show a failed load releases it, leaving a
        // null handle and width 0.
        EXPECT_FALSE(plat::loadTextureMemory(t, c.bytes.data(), c.bytes.size()));
        // The old picture was released first.
        EXPECT_EQ(t.handle, nullptr);
        EXPECT_EQ(t.width, 0);
    }
    Texture t;
    EXPECT_FALSE(plat::loadTextureMemory(t, nullptr, 10));
    EXPECT_FALSE(plat::loadTextureFile(t, tempPath("missing.kzg").c_str()));
    EXPECT_FALSE(plat::loadTextureFile(t, nullptr));
    // A zero width is refused like the bad loads.
    EXPECT_FALSE(plat::createTexture(t, 0, 5, false));
    testing::internal::GetCapturedStderr();
    plat::releaseTexture(good);
}

TEST_F(PlatformVideoHeadless, ReleasedAndStaleTexturesAreIgnored) {
    Texture t;
    makeSolid(t, 4, 4, 0xFFFFFFFF);
    // The copy keeps the old handle after t is released, so the calls below check that a stale
    // handle is recognised: nothing is drawn, lock returns null and sets pitch 0, and export
    // fails.
    const Texture staleCopy = t;
    plat::releaseTexture(t);
    EXPECT_EQ(t.handle, nullptr);
    plat::releaseTexture(t);  // twice is harmless
    plat::beginFrame(0xFF000000);
    plat::drawSprite(staleCopy, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Opaque);
    EXPECT_EQ(rgb(pixel(1, 1)), 0u);
    Texture copy = staleCopy;
    int pitch = 1;
    EXPECT_EQ(plat::lockTexture(copy, pitch), nullptr);
    EXPECT_EQ(pitch, 0);
    std::vector<uint8_t> out;
    EXPECT_FALSE(plat::textureToPng(copy, out));
    // A texture that outlives the window is dropped with it.
    Texture survivor;
    makeSolid(survivor, 2, 2, 0xFFFFFFFF);
    // closeVideo drops the survivor's picture with the window; releasing it afterwards only clears
    // the handle.
    plat::closeVideo();
    plat::releaseTexture(survivor);
    EXPECT_EQ(survivor.handle, nullptr);
}

TEST_F(PlatformVideoHeadless, SpriteCountsAndEmptyDraws) {
    Texture t;
    makeSolid(t, 4, 4, 0xFFFFFFFF);
    const uint32_t before = plat::videoStats().spritesDrawn;
    // With Rect as left, top, right, bottom, empty has zero width and outside starts past the 4 x
    // 4 texture; neither draw, nor the one with x scale 0, adds to spritesDrawn.
    const plat::Rect empty{2, 2, 2, 4}, outside{10, 10, 20, 20};
    plat::beginFrame(0xFF000000);
    plat::drawSprite(t, &empty, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    plat::drawSprite(t, &outside, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    plat::drawSprite(t, nullptr, 0, 0, 0, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(plat::videoStats().spritesDrawn, before);
    EXPECT_EQ(rgb(pixel(0, 0)), 0u);
    // Only a draw that covers pixels raises the count.
    plat::drawSprite(t, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    EXPECT_EQ(plat::videoStats().spritesDrawn, before + 1);
    plat::releaseTexture(t);
}

// The window of the headless backend is the KZ_DESKTOP size; the back buffer
// is fitted into it with bars.
TEST(PlatformVideoLetterbox, WindowPixelsMapThroughTheBars) {
    struct Case {
        const char* desktop;
        int backW, backH;
        int wx, wy, x, y;
    } cases[] = {
        {"200x100", 100, 100, 50, 0, 0, 0},      // left bar ends at 50
        {"200x100", 100, 100, 149, 99, 99, 99},  // last pixel of the picture
        {"200x100", 100, 100, 10, 50, 0, 50},    // on the left bar: clamped
        {"200x100", 100, 100, 190, 50, 99, 50},  // on the right bar
        {"100x100", 200, 100, 50, 50, 100, 50},  // bars above and below, scale 1/2
        {"100x100", 200, 100, 0, 25, 0, 0},
        {"100x100", 200, 100, 99, 10, 198, 0},   // top bar
        {"64x48", 64, 48, 63, 47, 63, 47},       // no bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop << " " << c.wx << "," << c.wy);
        setenv("KZ_DESKTOP", c.desktop, 1);
        plat::DesktopInfo d;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "test", d));
        // The back buffer size sets the picture's shape inside the window.
        ASSERT_TRUE(plat::createBackBuffer(c.backW, c.backH));
        int x = -1, y = -1;
        plat::windowToBackBuffer(c.wx, c.wy, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        plat::closeVideo();
    }
    unsetenv("KZ_DESKTOP");
}

class PlatformVideoNull : public ::testing::Test {
protected:
    // The Null backend reports a fixed 1920 x 1080 desktop.
    void SetUp() override {
        plat::DesktopInfo d;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Null, "test", d));
        EXPECT_EQ(d.width, 1920);
        EXPECT_EQ(d.height, 1080);
    }
    void TearDown() override { plat::closeVideo(); }
};

TEST_F(PlatformVideoNull, PicturesKeepTheirSizesAndPixels) {
    const std::vector<uint32_t> want = {0xFF112233, 0x80445566, 0xFF778899, 0x00000000, 0xFFABCDEF, 0xFF000000,
                                        0x01020304, 0xFFFFFFFF};
    Texture src;
    makeTexture(src, 4, 2, want);
    // The Null backend keeps a texture's pixels in nullPixels, so lock, export and load work even
    // though nothing is drawn.
    EXPECT_NE(src.nullPixels, nullptr);
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::textureToPng(src, png));
    const std::string path = tempPath("null.kzg");
    ASSERT_TRUE(plat::writeWholeFile(path.c_str(), png.data(), png.size()));
    Texture loaded;
    ASSERT_TRUE(plat::loadTextureFile(loaded, path.c_str()));
    EXPECT_NE(loaded.handle, nullptr);
    EXPECT_EQ(loaded.width, 4);
    EXPECT_EQ(loaded.height, 2);
    EXPECT_EQ(lockedPixels(loaded), want);

    testing::internal::CaptureStderr();
    const std::vector<uint8_t> garbage(64, 0xEE);
    // A failed load releases the previously loaded texture here too.
    EXPECT_FALSE(plat::loadTextureMemory(loaded, garbage.data(), garbage.size()));
    EXPECT_EQ(loaded.handle, nullptr);
    EXPECT_FALSE(plat::loadTextureFile(loaded, tempPath("none.kzg").c_str()));
    testing::internal::GetCapturedStderr();
    plat::releaseTexture(src);
    unlink(path.c_str());
}

TEST_F(PlatformVideoNull, NothingIsDrawn) {
    Texture target, sprite;
    ASSERT_TRUE(plat::createTexture(target, 4, 4, true));
    makeSolid(sprite, 2, 2, 0xFFFFFFFF);
    plat::beginFrame(0xFFFFFFFF);
    plat::setRenderTarget(&target);
    plat::clearTarget(0xFFFF0000);
    plat::drawSprite(sprite, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Opaque);
    plat::drawLine(0, 0, 3, 3, 0xFFFFFFFF);
    plat::fillRect(0, 0, 4, 4, 0xFFFFFFFF);
    plat::setRenderTarget(nullptr);
    plat::present();
    // The target stays all zero: neither cleared nor drawn into.
    EXPECT_EQ(lockedPixels(target), std::vector<uint32_t>(16, 0u));
    std::vector<uint32_t> px;
    int w = 1, h = 1;
    // readFrame fails and resets its outputs, w from 1 to 0 and px to empty.
    EXPECT_FALSE(plat::readFrame(px, w, h));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(px.empty());
    // The draw was accepted and counted, only not rendered.
    EXPECT_EQ(plat::videoStats().spritesDrawn, 1u);
    // Back buffer sizes are still kept, though no pixels are.
    EXPECT_TRUE(plat::createBackBuffer(1024, 768));
    EXPECT_EQ(plat::backBufferHeight(), 768);
    plat::releaseTexture(target);
    plat::releaseTexture(sprite);
}

TEST(PlatformVideoClosed, NothingWorksWithoutAnOpenBackend) {
    // Closed explicitly in case video is still open; every call below is then refused or does
    // nothing.
    plat::closeVideo();
    Texture t;
    EXPECT_FALSE(plat::createTexture(t, 4, 4, false));
    EXPECT_FALSE(plat::createBackBuffer(10, 10));
    // t was never created; this draw and present must simply do nothing.
    plat::drawSprite(t, nullptr, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF, Blend::Alpha);
    plat::present();
    std::vector<uint32_t> px;
    int w, h;
    EXPECT_FALSE(plat::readFrame(px, w, h));
}

// ---- Keys and events ----

class PlatformVideoKeys : public ::testing::Test {
protected:
    void SetUp() override {
        plat::DesktopInfo d;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Null, "test", d));
    }
    void TearDown() override { plat::closeVideo(); }
};

TEST_F(PlatformVideoKeys, InjectedKeysArePolledAndQueued) {
    // Codes spread over the table up to 0x7B, digits and letters given as their character values.
    const int keys[] = {0x08, 0x0D, 0x13, 0x1B, 0x20, 0x25, 0x28, '0', '9', 'A', 'P', 'Z', 0x60, 0x6F, 0x70, 0x7B};
    for (int key : keys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(plat::isKeyDown(key));
        // A press both sets the polled state and queues one KeyDown event carrying the code.
        plat::injectKey(key, true);
        EXPECT_TRUE(plat::isKeyDown(key));
        plat::Event e;
        ASSERT_TRUE(plat::pollEvent(e));
        EXPECT_EQ(e.type, plat::EventType::KeyDown);
        EXPECT_EQ(e.key, key);
        plat::injectKey(key, false);
        EXPECT_FALSE(plat::isKeyDown(key));
        EXPECT_FALSE(plat::pollEvent(e));  // a release queues nothing
    }
}

TEST_F(PlatformVideoKeys, EitherSideCountsForTheSidelessCode) {
    struct Case {
        int side, either, other;
    } cases[] = {{0xA2, 0x11, 0xA3}, {0xA3, 0x11, 0xA2}, {0xA0, 0x10, 0xA1}, {0xA1, 0x10, 0xA0}, {0xA4, 0x12, 0xA5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        plat::injectKey(c.side, true);
        EXPECT_TRUE(plat::isKeyDown(c.either));
        EXPECT_FALSE(plat::isKeyDown(c.other));
        plat::injectKey(c.side, false);
        EXPECT_FALSE(plat::isKeyDown(c.either));
    }
    // Losing the focus releases every key.
    plat::injectKey(0xA2, true);
    plat::injectKey('P', true);
    // Losing focus clears every key, the sideless state included.
    plat::injectFocus(false);
    EXPECT_FALSE(plat::isKeyDown(0x11));
    EXPECT_FALSE(plat::isKeyDown('P'));
    // Codes outside the table answer "up" and are not stored.
    plat::injectKey(-1, true);
    plat::injectKey(256, true);
    EXPECT_FALSE(plat::isKeyDown(-1));
    EXPECT_FALSE(plat::isKeyDown(256));
    // isKeyDown(0) stays false, so neither -1 nor 256 was folded into slot 0.
    EXPECT_FALSE(plat::isKeyDown(0));
}

TEST(PlatformVideoKeyTable, HostScanCodesMapToVirtualKeys) {
    // Host scan codes are USB HID keyboard usages.
    struct Case {
        int scancode, key;
    } cases[] = {
        {4, 'A'},     {29, 'Z'},    {30, '1'},    {38, '9'},    {39, '0'},   {40, 0x0D},  {41, 0x1B},
        {42, 0x08},   {43, 0x09},   {44, 0x20},   {58, 0x70},   {69, 0x7B},  {72, 0x13},  {73, 0x2D},
        {74, 0x24},   {75, 0x21},   {76, 0x2E},   {77, 0x23},   {78, 0x22},  {79, 0x27},  {80, 0x25},
        {81, 0x28},   {82, 0x26},   {84, 0x6F},   {85, 0x6A},   {86, 0x6D},  {87, 0x6B},  {88, 0x0D},
        {89, 0x61},   {97, 0x69},   {98, 0x60},   {99, 0x6E},   {224, 0xA2}, {225, 0xA0}, {226, 0xA4},
        {228, 0xA3},  {229, 0xA1},  {230, 0xA5},  {45, 0xBD},   {46, 0xBB},  {51, 0xBA},  {56, 0xBF},
        {0, 0},       {-5, 0},      {100000, 0},
    };
    // Unknown or out-of-range scancodes, here 0, -5 and 100000, map to 0; scancodes 40 and 88 map
    // to the same key.
    for (const Case& c : cases) EXPECT_EQ(plat::host::virtualKeyOfScancode(c.scancode), c.key) << c.scancode;
}

TEST_F(PlatformVideoKeys, MouseQuitAndFocusEventsComeInOrder) {
    plat::injectMouseMove(100, 200);
    plat::injectMouseButton(1, true);
    plat::injectMouseButton(2, false);
    plat::injectMouseButton(3, true);  // not a button of the game: dropped
    // Moving the pointer also queues a MouseMove to the new point.
    plat::warpMouse(7, 8);
    plat::injectFocus(true);
    plat::injectQuit();
    struct Want {
        plat::EventType type;
        int x, y, button;
        bool down;
    } wants[] = {
        {plat::EventType::MouseMove, 100, 200, 0, false},   {plat::EventType::MouseButton, 0, 0, 1, true},
        {plat::EventType::MouseButton, 0, 0, 2, false},     {plat::EventType::MouseMove, 7, 8, 0, false},
        {plat::EventType::FocusGained, 0, 0, 0, false},     {plat::EventType::Quit, 0, 0, 0, false},
    };
    // Events come out in injection order; fields an event does not use read 0 or false.
    for (const Want& w : wants) {
        plat::Event e;
        ASSERT_TRUE(plat::pollEvent(e));
        EXPECT_EQ(e.type, w.type);
        EXPECT_EQ(e.x, w.x);
        EXPECT_EQ(e.y, w.y);
        EXPECT_EQ(e.button, w.button);
        EXPECT_EQ(e.down, w.down);
    }
    plat::Event e;
    // After the six expected events the queue is empty.
    EXPECT_FALSE(plat::pollEvent(e));
}

// ---- Text ----

const char* testFontPath() {
    // Returns the first readable candidate, or null, on which the text tests skip.
    static const char* const candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                             "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};
    for (const char* p : candidates)
        if (access(p, R_OK) == 0) return p;
    return nullptr;
}

TEST_F(PlatformVideoHeadless, TextIsMeasuredAtItsPixelHeightAndNarrowed) {
    const char* path = testFontPath();
    if (!path) GTEST_SKIP() << "no TrueType font on this host";
    plat::Font normal, narrow;
    // The last argument narrows the font: with 4 the same text measures narrower at the same
    // height.
    ASSERT_TRUE(plat::loadFont(normal, path, 20, 0));
    ASSERT_TRUE(plat::loadFont(narrow, path, 20, 4));
    EXPECT_EQ(normal.height, 20);
    int w = 0, h = 0, w2 = 0, h2 = 0, wn = 0, hn = 0;
    plat::measureText(normal, "Hello", w, h);
    EXPECT_GT(w, 20);
    EXPECT_EQ(h, 20);
    // Two lines: the width is the wider line's, the height one pixel height per line, 40.
    plat::measureText(normal, "Hello\nHello", w2, h2);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, 40);
    plat::measureText(narrow, "Hello", wn, hn);
    EXPECT_LT(wn, w);
    EXPECT_EQ(hn, 20);
    // Empty text measures 0 x 0.
    plat::measureText(normal, "", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    testing::internal::CaptureStderr();
    plat::Font missing;
    EXPECT_FALSE(plat::loadFont(missing, tempPath("none.kzf").c_str(), 20, 0));
    // A pixel height of 0 is refused like a missing file; the failed font keeps a null handle and
    // measures width 0.
    EXPECT_FALSE(plat::loadFont(missing, path, 0, 0));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.handle, nullptr);
    plat::measureText(missing, "Hello", w, h);
    EXPECT_EQ(w, 0);
    plat::releaseFont(normal);
    plat::releaseFont(narrow);
}

TEST_F(PlatformVideoHeadless, TextIsDrawnInItsColourAndRasterisedOnce) {
    const char* path = testFontPath();
    if (!path) GTEST_SKIP() << "no TrueType font on this host";
    plat::Font f;
    ASSERT_TRUE(plat::loadFont(f, path, 16, 0));
    int tw = 0, th = 0;
    plat::measureText(f, "WW", tw, th);
    // Counts of lit pixels inside and outside the text's box, and whether any
    // lit pixel has the wrong colour.
    auto inspect = [&](uint32_t colour, int& inside, int& outside, int& wrong) {
        inside = outside = wrong = 0;
        int w = 0, h = 0;
        ASSERT_TRUE(plat::readFrame(frame, w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = rgb(frame[static_cast<size_t>(y * w + x)]);
                if (p == 0) continue;
                const bool in = x >= 4 && x < 4 + tw && y >= 4 && y < 4 + th;
                (in ? inside : outside) += 1;
                // Anti-aliased edges are darker shades of the same colour.
                if ((p & ~colour & 0xFFFFFFu) != 0) ++wrong;
            }
    };
    // textRasterised counts rasterisations; the first draw of WW raises it by one.
    const uint32_t rasterisedBefore = plat::videoStats().textRasterised;
    int inside, outside, wrong;
    plat::beginFrame(0xFF000000);
    plat::drawText(f, "WW", 4, 4, 1.0f, 0xFFFF0000);
    inspect(0xFF0000, inside, outside, wrong);
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(plat::videoStats().textRasterised, rasterisedBefore + 1);

    // The next frame draws it again in another colour, with the font made
    // again as some screens do every frame: nothing is rasterised again.
    plat::releaseFont(f);
    ASSERT_TRUE(plat::loadFont(f, path, 16, 0));
    plat::beginFrame(0xFF000000);
    plat::drawText(f, "WW", 4, 4, 1.0f, 0xFF00FF00);
    inspect(0x00FF00, inside, outside, wrong);
    EXPECT_GT(inside, 10);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(plat::videoStats().textRasterised, rasterisedBefore + 1);
    plat::releaseFont(f);
}

// The Real backend opens under whatever display SDL finds; the test runs
// only when that is SDL's dummy driver, so it never opens a window on a
// developer's screen.
TEST(PlatformVideoReal, OpensAndPresentsUnderTheDummyDriver) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Any other driver, or none set, skips the test.
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    plat::DesktopInfo d;
    ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Real, "Kazbrik X LAB", d));
    EXPECT_GT(d.width, 0);
    EXPECT_FALSE(plat::displayModes().empty());
    ASSERT_TRUE(plat::createBackBuffer(320, 180));
    plat::beginFrame(0xFF204080);
    plat::fillRect(10, 10, 5, 5, 0xFFFFFFFF);
    std::vector<uint32_t> px;
    int w, h;
    ASSERT_TRUE(plat::readFrame(px, w, h));
    // A point inside the 5 x 5 rectangle at (10, 10), indexed with the 320-pixel width.
    EXPECT_EQ(rgb(px[11 * 320 + 11]), 0xFFFFFFu);
    EXPECT_EQ(rgb(px[0]), 0x204080u);
    plat::present();
    plat::closeVideo();
}

}  // namespace
