// JPEG through the platform layer: what is encoded decodes back to the same
// size and nearly the same colours, the same pixels always give the same
// bytes, and bad input is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/encoders.h"

namespace {

// Red rises with x, green with y, and blue is 200 on the left half and 40 on the right; alpha is
// always 0xFF. w and h must be at least 2, since the gradient divides by w - 1 and h - 1.
std::vector<uint32_t> testPicture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t r = x * 255 / (w - 1), g = y * 255 / (h - 1), b = (x < w / 2) ? 200 : 40;
            px[static_cast<size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    return px;
}

// One 8-bit channel of a 0xAARRGGBB pixel: shift 0 is blue, 8 green, 16 red.
int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

}  // namespace

TEST(Jpeg, RoundTripKeepsSizeAndColours) {
    struct Case {
        int w, h, quality;
        double meanError;  // average difference per colour channel
    } cases[] = {{64, 32, 95, 2.0}, {33, 17, 80, 4.0}, {1920, 1080, 85, 2.0}};
    for (const Case& c : cases) {
        std::vector<uint32_t> in = testPicture(c.w, c.h), out;
        std::vector<uint8_t> jpeg;
        ASSERT_TRUE(plat::encodeJpeg(in.data(), c.w, c.h, c.quality, jpeg));
        ASSERT_GT(jpeg.size(), 2u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8) << "JPEG start of image";
        int w = 0, h = 0;
        ASSERT_TRUE(plat::decodeJpeg(jpeg.data(), jpeg.size(), out, w, h));
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        ASSERT_EQ(out.size(), in.size());
        double error = 0;
        size_t opaque = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            if (out[i] >> 24 == 0xFFu) ++opaque;
            for (int shift : {0, 8, 16}) error += std::abs(channel(in[i], shift) - channel(out[i], shift));
        }
        EXPECT_EQ(opaque, out.size()) << "decoded pixels are opaque";
        // Mean absolute difference over the three colour channels of every pixel; alpha is checked
        // separately through the opaque count.
        EXPECT_LE(error / (3.0 * in.size()), c.meanError) << c.w << "x" << c.h;
    }
}

TEST(Jpeg, SamePixelsGiveSameBytes) {
    std::vector<uint32_t> in = testPicture(96, 48);
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(plat::encodeJpeg(in.data(), 96, 48, 85, a));
    ASSERT_TRUE(plat::encodeJpeg(in.data(), 96, 48, 85, b));
    EXPECT_EQ(a, b);
    std::vector<uint8_t> lower;
    ASSERT_TRUE(plat::encodeJpeg(in.data(), 96, 48, 30, lower));
    // Quality 30 must give fewer bytes than quality 85 for the same pixels.
    EXPECT_LT(lower.size(), a.size()) << "quality steers the size";
}

TEST(Jpeg, BadInputIsRefused) {
    std::vector<uint32_t> in = testPicture(8, 8), out;
    std::vector<uint8_t> jpeg;
    EXPECT_FALSE(plat::encodeJpeg(nullptr, 8, 8, 80, jpeg));
    EXPECT_FALSE(plat::encodeJpeg(in.data(), 0, 8, 80, jpeg));
    EXPECT_FALSE(plat::encodeJpeg(in.data(), 8, 8, 0, jpeg));
    EXPECT_FALSE(plat::encodeJpeg(in.data(), 8, 8, 101, jpeg));
    // w and h start at 7 so the test shows a failed decode sets w to 0 and leaves out empty.
    int w = 7, h = 7;
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(plat::decodeJpeg(junk, sizeof junk, out, w, h));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(w, 0);
    ASSERT_TRUE(plat::encodeJpeg(in.data(), 8, 8, 80, jpeg));
    EXPECT_FALSE(plat::decodeJpeg(jpeg.data(), jpeg.size() / 2, out, w, h)) << "a truncated image";
}
