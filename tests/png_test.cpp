// PNG through the platform layer: RGB and RGBA pictures come back with the
// same pixels from both compression choices, the same pixels always give the
// same bytes, pictures other programs save (palette, grey, 16 bits, colour
// key, interlaced) decode to what they show, the picture decoder tells PNG,
// JPEG and BMP apart by their bytes, and damaged files are refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/encoders.h"
#include "platform/png.h"
#include "platform/video.h"

namespace {

// A picture with smooth areas, hard edges and noise, as layer pictures have.
std::vector<uint8_t> testPixels(int w, int h, int channels) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * channels);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * channels];
            const bool wall = (x / 30 + y / 30) % 3 == 0;
            p[0] = static_cast<uint8_t>(wall ? 90 + (noise >> 28) : x * 255 / w);
            p[1] = static_cast<uint8_t>(wall ? 80 : y * 255 / h);
            p[2] = static_cast<uint8_t>(wall ? 70 : 200);
            if (channels == 4) p[3] = static_cast<uint8_t>(wall ? 255 : (x % 7 == 0 ? 0 : x * 3));
        }
    return px;
}

uint32_t argbOf(const uint8_t* p, int channels) {
    const uint32_t a = channels == 4 ? p[3] : 255;
    return a << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// ---- Hand-made file images, as other programs write them ----

void putBE(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    putBE(out, static_cast<uint32_t>(body.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBE(out, static_cast<uint32_t>(crc32(0, &out[typeAt], static_cast<uInt>(4 + body.size()))));
}

struct Form {
    const char* what;
    uint8_t bitDepth, colourType, interlace;
    std::vector<uint8_t> palette, trns;  // PLTE and tRNS bodies (empty: none)
    // The picture as stored: one row of samples per row, bit-packed.
    int width, height;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint32_t> shown;  // what it shows, as ARGB words
    int channels;                 // what decodePng gives: 4 with alpha or tRNS
};

// Adam7: the seven passes' starting points and steps.
constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The unfiltered scanlines (filter byte 0) of a form whose samples are whole
// bytes per pixel (bpp bytes), interlaced when the form says so.
std::vector<uint8_t> scanlines(const Form& f, int bpp) {
    std::vector<uint8_t> raw;
    if (!f.interlace) {
        for (const auto& row : f.rows) {
            raw.push_back(0);
            raw.insert(raw.end(), row.begin(), row.end());
        }
        return raw;
    }
    for (const auto& p : kPass)
        for (int y = p[1]; y < f.height; y += p[3]) {
            if (p[0] >= f.width) continue;
            raw.push_back(0);
            for (int x = p[0]; x < f.width; x += p[2])
                raw.insert(raw.end(), f.rows[y].begin() + x * bpp, f.rows[y].begin() + (x + 1) * bpp);
        }
    return raw;
}

std::vector<uint8_t> fileImage(const Form& f, int bpp) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}, ihdr;
    putBE(ihdr, static_cast<uint32_t>(f.width));
    putBE(ihdr, static_cast<uint32_t>(f.height));
    ihdr.insert(ihdr.end(), {f.bitDepth, f.colourType, 0, 0, f.interlace});
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
    if (!f.palette.empty()) putChunk(png, "PLTE", f.palette);
    if (!f.trns.empty()) putChunk(png, "tRNS", f.trns);
    const std::vector<uint8_t> raw = scanlines(f, bpp);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    packed.resize(packedSize);
    // Split over two IDAT chunks, as streaming writers do.
    const size_t half = packed.size() / 2;
    putChunk(png, "IDAT", std::vector<uint8_t>(packed.begin(), packed.begin() + half));
    putChunk(png, "IDAT", std::vector<uint8_t>(packed.begin() + half, packed.end()));
    putChunk(png, "IEND", {});
    return png;
}

// ---- Damage to a valid file image ----

// Offsets of the chunks of a file image (each at its length field).
std::vector<size_t> chunkOffsets(const std::vector<uint8_t>& png) {
    std::vector<size_t> at;
    for (size_t i = 8; i + 12 <= png.size();) {
        at.push_back(i);
        const uint32_t n = uint32_t{png[i]} << 24 | uint32_t{png[i + 1]} << 16 | uint32_t{png[i + 2]} << 8 | png[i + 3];
        i += 12 + n;
    }
    return at;
}

// Makes the chunk's CRC right again after its body was changed, so that
// only the change itself is wrong.
void fixCrc(std::vector<uint8_t>& png, size_t chunkAt) {
    const uint32_t n = uint32_t{png[chunkAt]} << 24 | uint32_t{png[chunkAt + 1]} << 16 |
                       uint32_t{png[chunkAt + 2]} << 8 | png[chunkAt + 3];
    const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[chunkAt + 4], 4 + n));
    for (int i = 0; i < 4; ++i) png[chunkAt + 8 + n + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

void setBE(std::vector<uint8_t>& png, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

TEST(Png, RgbAndRgbaPicturesRoundTripAtBothCompressions) {
    struct Case {
        int width, height, channels;
    } cases[] = {{1, 1, 3}, {1, 1, 4}, {37, 23, 3}, {37, 23, 4}, {640, 360, 3}, {640, 360, 4}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> px = testPixels(c.width, c.height, c.channels);
        size_t sizes[2] = {};
        for (PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " channels " << c.channels
                                            << (compression == PngCompression::Fast ? " fast" : " small"));
            std::vector<uint8_t> png, again, decoded;
            ASSERT_TRUE(encodePng(px.data(), c.width, c.height, c.channels, png, compression));
            ASSERT_TRUE(isPngImage(png.data(), png.size()));
            // The same pixels give the same bytes.
            ASSERT_TRUE(encodePng(px.data(), c.width, c.height, c.channels, again, compression));
            EXPECT_EQ(png, again);
            int w = 0, h = 0, channels = 0;
            ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, w, h, channels));
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            EXPECT_EQ(channels, c.channels);
            EXPECT_TRUE(decoded == px);
            // As ARGB words, through the picture decoder the game uses.
            std::vector<uint32_t> argb;
            ASSERT_TRUE(plat::decodePictureMemory(png.data(), png.size(), argb, w, h));
            ASSERT_EQ(argb.size(), static_cast<size_t>(c.width) * c.height);
            size_t wrong = 0;
            for (size_t i = 0; i < argb.size(); ++i) wrong += argb[i] != argbOf(&px[i * c.channels], c.channels);
            EXPECT_EQ(wrong, 0u);
            sizes[compression == PngCompression::Small] = png.size();
        }
        // The small choice earns its time on a picture of any size.
        if (c.width > 1) {
            EXPECT_LT(sizes[1], sizes[0]);
        }
    }
}

TEST(Png, ArgbWordsRoundTripAsRgba) {
    const std::vector<uint32_t> words = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF, 0xFFFFFFFF, 0x40102030};
    for (PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
        std::vector<uint8_t> png, rgba;
        ASSERT_TRUE(encodePngArgb(words.data(), 3, 2, png, compression));
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(decodePng(png.data(), png.size(), rgba, w, h, channels));
        ASSERT_EQ(channels, 4);
        // Red first in the file: 0x40102030 is R 0x10, G 0x20, B 0x30, A 0x40.
        EXPECT_EQ(std::vector<uint8_t>(rgba.end() - 4, rgba.end()), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40}));
        std::vector<uint32_t> back;
        ASSERT_TRUE(decodePngArgb(png.data(), png.size(), back, w, h));
        EXPECT_EQ(back, words);
    }
    std::vector<uint8_t> png;
    EXPECT_FALSE(encodePngArgb(nullptr, 3, 2, png, PngCompression::Fast));
    EXPECT_FALSE(encodePngArgb(words.data(), 0, 2, png, PngCompression::Fast));
    EXPECT_TRUE(png.empty());
    const uint8_t rgb[6] = {};
    EXPECT_FALSE(encodePng(rgb, 1, 2, 2, png));
    EXPECT_FALSE(encodePng(rgb, 2, -1, 3, png));
}

// Authors bring backgrounds and layers saved by other programs.
TEST(Png, PicturesOtherProgramsSaveDecodeToWhatTheyShow) {
    const Form forms[] = {
        {"palette of 2 bits with transparency", 2, 3, 0, {10, 20, 30, 200, 100, 50, 0, 0, 255}, {0, 128},
         // 5 pixels a row, indexes 0 1 2 1 0 and 2 2 0 0 1, four to a byte.
         5, 2, {{0x19, 0x00}, {0xA0, 0x40}},
         {0x000A141E, 0x80C86432, 0xFF0000FF, 0x80C86432, 0x000A141E,
          0xFF0000FF, 0xFF0000FF, 0x000A141E, 0x000A141E, 0x80C86432}, 4},
        {"grey", 8, 0, 0, {}, {}, 3, 1, {{0, 128, 255}}, {0xFF000000, 0xFF808080, 0xFFFFFFFF}, 3},
        {"grey with alpha", 8, 4, 0, {}, {}, 2, 1, {{200, 0, 50, 255}}, {0x00C8C8C8, 0xFF323232}, 4},
        {"RGB of 16 bits", 16, 2, 0, {}, {}, 1, 2, {{0xAB, 0xAB, 0x01, 0x01, 0xFF, 0xFF}, {0, 0, 0x7F, 0x7F, 0x80, 0x80}},
         {0xFFAB01FF, 0xFF007F80}, 3},
        {"RGB with a colour key", 8, 2, 0, {}, {0, 1, 0, 2, 0, 3}, 2, 1, {{1, 2, 3, 1, 2, 4}},
         {0x00010203, 0xFF010204}, 4},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        const int bpp = f.bitDepth == 16 ? 6 : 1;
        const std::vector<uint8_t> png = fileImage(f, bpp);
        std::vector<uint32_t> argb;
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(plat::decodePictureMemory(png.data(), png.size(), argb, w, h));
        EXPECT_EQ(w, f.width);
        EXPECT_EQ(h, f.height);
        EXPECT_EQ(argb, f.shown);
        std::vector<uint8_t> px;
        ASSERT_TRUE(decodePng(png.data(), png.size(), px, w, h, channels));
        EXPECT_EQ(channels, f.channels);
        ASSERT_EQ(px.size(), f.shown.size() * channels);
        for (size_t i = 0; i < f.shown.size(); ++i) EXPECT_EQ(argbOf(&px[i * channels], channels), f.shown[i]) << i;
    }
}

TEST(Png, InterlacedPicturesDecodeLikePlainOnes) {
    // 13 x 11 RGBA covers every pass with partial blocks at the edges.
    const int w = 13, h = 11;
    const std::vector<uint8_t> px = testPixels(w, h, 4);
    Form f{"interlaced", 8, 6, 1, {}, {}, w, h, {}, {}, 4};
    for (int y = 0; y < h; ++y) f.rows.emplace_back(px.begin() + y * w * 4, px.begin() + (y + 1) * w * 4);
    std::vector<uint8_t> png = fileImage(f, 4), decoded;
    int dw = 0, dh = 0, channels = 0;
    ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, dw, dh, channels));
    EXPECT_EQ(decoded, px);
    f.interlace = 0;
    png = fileImage(f, 4);
    ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, dw, dh, channels));
    EXPECT_EQ(decoded, px);
}

// The picture decoder goes by the bytes: a JPEG or a BMP named .png still
// decodes, and text is no picture.
TEST(Png, PictureDecoderTellsFormatsByTheirBytes) {
    std::vector<uint32_t> in(16 * 8, 0xFF3366CCu), out;
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(plat::encodeJpeg(in.data(), 16, 8, 95, jpeg));
    int w = 0, h = 0;
    ASSERT_TRUE(plat::decodePictureMemory(jpeg.data(), jpeg.size(), out, w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    EXPECT_NEAR(static_cast<int>((out[20] >> 16) & 0xFF), 0x33, 3);
    EXPECT_NEAR(static_cast<int>(out[20] & 0xFF), 0xCC, 3);
    // A 2 x 1 BMP of 24 bits, bottom-up rows padded to 4 bytes.
    std::vector<uint8_t> bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                1, 0, 24, 0};
    bmp.resize(54, 0);
    bmp.insert(bmp.end(), {0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0, 0});
    ASSERT_TRUE(plat::decodePictureMemory(bmp.data(), bmp.size(), out, w, h));
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF102030, 0xFFFFFFFF}));
    const std::string text = "GIF89a is not read";
    EXPECT_FALSE(plat::decodePictureMemory(text.data(), text.size(), out, w, h));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(w, 0);
}

TEST(Png, DamagedFilesAreRefused) {
    const std::vector<uint8_t> px = testPixels(60, 40, 4);
    std::vector<uint8_t> good;
    ASSERT_TRUE(encodePng(px.data(), 60, 40, 4, good));
    const std::vector<size_t> chunks = chunkOffsets(good);
    ASSERT_EQ(chunks.size(), 3u);  // IHDR, IDAT, IEND
    const size_t ihdr = chunks[0], idat = chunks[1], iend = chunks[2];
    const size_t idatBody = idat + 8, idatEnd = iend - 4;  // idatEnd: where its CRC starts

    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    auto changed = [&](auto change) {
        std::vector<uint8_t> png = good;
        change(png);
        return png;
    };
    auto header = [&](uint32_t width, uint32_t height, uint8_t depth, uint8_t colour) {
        return changed([&](std::vector<uint8_t>& png) {
            setBE(png, ihdr + 8, width);
            setBE(png, ihdr + 12, height);
            png[ihdr + 16] = depth;
            png[ihdr + 17] = colour;
            fixCrc(png, ihdr);
        });
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no bytes", {}},
        {"cut inside the signature", cut(5)},
        {"only the signature", cut(8)},
        {"cut inside the header", cut(ihdr + 14)},
        {"cut after the header", cut(idat)},
        {"cut inside the image data", cut(idatBody + (idatEnd - idatBody) / 2)},
        {"cut before the image data's CRC", cut(idatEnd)},
        {"no end chunk", cut(iend)},
        {"cut inside the end chunk", cut(good.size() - 1)},
        {"bad signature", changed([](std::vector<uint8_t>& png) { png[1] = 'p'; })},
        {"bad header CRC", changed([&](std::vector<uint8_t>& png) { png[ihdr + 21] ^= 1; })},
        {"bad image data CRC", changed([&](std::vector<uint8_t>& png) { png[idatBody + 20] ^= 0x40; })},
        {"width 0", header(0, 40, 8, 6)},
        {"height 0", header(60, 0, 8, 6)},
        {"width beyond the format", header(0x80000000u, 40, 8, 6)},
        {"100000 x 100000", header(100000, 100000, 8, 6)},
        {"8000 x 8000 in a few kilobytes", header(8000, 8000, 8, 6)},
        {"bit depth 7", header(60, 40, 7, 6)},
        {"colour type 5", header(60, 40, 8, 5)},
        {"palette without PLTE", header(60, 40, 8, 3)},
        {"image data not a zlib stream", changed([&](std::vector<uint8_t>& png) {
             for (size_t i = idatBody; i < idatEnd; ++i) png[i] = static_cast<uint8_t>(i * 77);
             fixCrc(png, idat);
         })},
        {"zlib stream with a bad checksum", changed([&](std::vector<uint8_t>& png) {
             png[idatEnd - 1] ^= 0x55;
             fixCrc(png, idat);
         })},
        {"image data too short for the picture", changed([&](std::vector<uint8_t>& png) {
             // The header claims one row more than the data holds.
             setBE(png, ihdr + 12, 41);
             fixCrc(png, ihdr);
         })},
        {"no image data", changed([&](std::vector<uint8_t>& png) { png.erase(png.begin() + idat, png.begin() + iend); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> pixels(3, 1);
        int w = 7, h = 7, channels = 7;
        EXPECT_FALSE(decodePng(c.bytes.data(), c.bytes.size(), pixels, w, h, channels));
        std::vector<uint32_t> argb(3, 1);
        EXPECT_FALSE(decodePngArgb(c.bytes.data(), c.bytes.size(), argb, w, h));
        EXPECT_TRUE(argb.empty());
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_FALSE(plat::decodePictureMemory(c.bytes.data(), c.bytes.size(), argb, w, h));
    }
    // The untouched file decodes, so each case fails by its own damage.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(decodePng(good.data(), good.size(), pixels, w, h, channels));
    EXPECT_FALSE(decodePng(nullptr, 100, pixels, w, h, channels));
}
