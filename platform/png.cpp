// PNG encoding and decoding with libspng. The writer streams the file image
// into a byte vector; the reader checks the header against what the bytes can
// hold before it allocates any pixels, decodes in one call, then reads the
// chunks after the image through IEND and its CRC, so a file cut anywhere is
// refused.
#include "platform/png.h"

#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/files.h"

namespace {

// The largest picture the reader accepts: a texture's side, and 64 million
// pixels (256 MB as RGBA) in all. The largest the game makes is 1920 x 1080.
constexpr uint32_t kMaxPngSide = 16384;
constexpr uint64_t kMaxPngPixels = uint64_t{8192} * 8192;
// Deflate turns at most 1032 bytes into one (a 258-byte match in 2 bits), so
// a header whose rows could not fit in the file is refused before decoding.
constexpr uint64_t kMaxDeflateRatio = 1032;
// Ancillary chunks (text, colour profiles) are kept to a few megabytes.
constexpr size_t kMaxChunkBytes = size_t{1} << 24;
constexpr size_t kMaxChunkCache = size_t{1} << 26;

// Owns a libspng context.
struct Context {
    spng_ctx* ctx;
    explicit Context(int flags) : ctx(spng_ctx_new(flags)) {}
    ~Context() {
        if (ctx) spng_ctx_free(ctx);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
};

// ---------------------------------------------------------------------------
// Encoding

int appendBytes(spng_ctx*, void* user, void* src, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(user);
    const auto* bytes = static_cast<const uint8_t*>(src);
    out->insert(out->end(), bytes, bytes + length);
    return 0;
}

// Starts an encoder that appends to out: the header and the compression
// options. The image is then given whole or row by row.
bool startEncoder(spng_ctx* ctx, int width, int height, int channels, PngCompression compression,
                  std::vector<uint8_t>& out) {
    if (!ctx || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = channels == 4 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    return spng_set_png_stream(ctx, appendBytes, &out) == 0 && spng_set_ihdr(ctx, &ihdr) == 0 &&
           spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, compression == PngCompression::Fast ? 1 : 9) == 0 &&
           spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE) == 0 &&
           spng_set_option(ctx, SPNG_IMG_COMPRESSION_STRATEGY, Z_DEFAULT_STRATEGY) == 0;
}

// An ARGB word as the R, G, B, A bytes of a PNG pixel, and back.
inline uint32_t swapRedBlue(uint32_t w) { return (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16); }

void argbRowToRgba(const uint32_t* argb, size_t n, uint8_t* rgba) {
    for (size_t i = 0; i < n; ++i) {
        const uint32_t w = argb[i];
        rgba[4 * i] = static_cast<uint8_t>(w >> 16);
        rgba[4 * i + 1] = static_cast<uint8_t>(w >> 8);
        rgba[4 * i + 2] = static_cast<uint8_t>(w);
        rgba[4 * i + 3] = static_cast<uint8_t>(w >> 24);
    }
}

// RGBA bytes lying in the words themselves, turned into ARGB words in place.
void rgbaWordsToArgb(uint32_t* words, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        // The bytes R, G, B, A read as a little-endian word are A B G R.
        for (size_t i = 0; i < n; ++i) words[i] = swapRedBlue(words[i]);
    } else {
        for (size_t i = 0; i < n; ++i) {
            uint8_t b[4];
            std::memcpy(b, &words[i], 4);
            words[i] = uint32_t{b[3]} << 24 | uint32_t{b[0]} << 16 | uint32_t{b[1]} << 8 | b[2];
        }
    }
}

// ---------------------------------------------------------------------------
// Decoding

// Bytes of one unfiltered row of the picture as stored.
uint64_t storedRowBytes(const spng_ihdr& h) {
    const int samples = h.color_type == SPNG_COLOR_TYPE_TRUECOLOR         ? 3
                        : h.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ? 2
                        : h.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ? 4
                                                                          : 1;
    return (uint64_t{h.width} * samples * h.bit_depth + 7) / 8;
}

// Reads the header of the file image into ctx and checks that the picture is
// one the reader takes: within the size limits, and rows that the bytes
// could hold even at deflate's best ratio.
bool openDecoder(spng_ctx* ctx, const uint8_t* data, size_t size, spng_ihdr& ihdr) {
    if (!ctx || !isPngImage(data, size)) return false;
    if (spng_set_png_buffer(ctx, data, size) != 0 || spng_set_image_limits(ctx, kMaxPngSide, kMaxPngSide) != 0 ||
        spng_set_chunk_limits(ctx, kMaxChunkBytes, kMaxChunkCache) != 0 || spng_get_ihdr(ctx, &ihdr) != 0)
        return false;
    if (ihdr.width == 0 || ihdr.height == 0 || uint64_t{ihdr.width} * ihdr.height > kMaxPngPixels) return false;
    return (storedRowBytes(ihdr) + 1) * ihdr.height <= kMaxDeflateRatio * size;
}

// True when the whole end chunk, its CRC included, is in the bytes: libspng
// stops after the chunk's type, so a file cut in its last bytes would pass.
bool holdsEndChunk(const uint8_t* data, size_t size) {
    static const uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return std::find_end(data, data + size, kEnd, kEnd + sizeof kEnd) != data + size;
}

// Decodes the opened picture into out (bytes of format fmt), then reads the
// rest of the file through IEND.
template <typename T>
bool decodeInto(spng_ctx* ctx, const uint8_t* data, size_t size, int fmt, std::vector<T>& out) {
    size_t bytes = 0;
    if (spng_decoded_image_size(ctx, fmt, &bytes) != 0 || bytes % sizeof(T) != 0) return false;
    out.resize(bytes / sizeof(T));
    return spng_decode_image(ctx, out.data(), bytes, fmt, SPNG_DECODE_TRNS) == 0 && spng_decode_chunks(ctx) == 0 &&
           holdsEndChunk(data, size);
}

bool hasAlpha(spng_ctx* ctx, const spng_ihdr& ihdr) {
    if (ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA || ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA)
        return true;
    spng_trns trns{};
    return spng_get_trns(ctx, &trns) == 0;
}

}  // namespace

bool encodePng(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out,
               PngCompression compression) {
    out.clear();
    Context c(SPNG_CTX_ENCODER);
    if (!pixels || !startEncoder(c.ctx, width, height, channels, compression, out)) return false;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
    if (spng_encode_image(c.ctx, pixels, bytes, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) {
        out.clear();
        return false;
    }
    return true;
}

bool writePng(const char* installationPath, const uint8_t* pixels, int width, int height, int channels,
              PngCompression compression) {
    std::vector<uint8_t> bytes;
    if (!encodePng(pixels, width, height, channels, bytes, compression)) return false;
    return plat::replaceWholeFile(installationPath, bytes.data(), bytes.size());
}

bool encodePngArgb(const uint32_t* argb, int width, int height, std::vector<uint8_t>& out,
                   PngCompression compression) {
    out.clear();
    Context c(SPNG_CTX_ENCODER);
    if (!argb || !startEncoder(c.ctx, width, height, 4, compression, out) ||
        spng_encode_image(c.ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0)
        return false;
    // Row by row through one row of bytes, not a converted copy of the picture.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    int rc = 0;
    for (int y = 0; y < height && rc == 0; ++y) {
        argbRowToRgba(argb + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width),
                      row.data());
        rc = spng_encode_row(c.ctx, row.data(), row.size());
    }
    // The last row finishes the file and reports the end of the image.
    if (rc != SPNG_EOI) {
        out.clear();
        return false;
    }
    return true;
}

bool isPngImage(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width, int& height,
               int& channels) {
    Context c(0);
    spng_ihdr ihdr{};
    if (!openDecoder(c.ctx, data, size, ihdr)) return false;
    const int ch = hasAlpha(c.ctx, ihdr) ? 4 : 3;
    if (!decodeInto(c.ctx, data, size, ch == 4 ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8, pixels)) {
        pixels.clear();
        return false;
    }
    width = static_cast<int>(ihdr.width);
    height = static_cast<int>(ihdr.height);
    channels = ch;
    return true;
}

bool decodePngArgb(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height) {
    Context c(0);
    spng_ihdr ihdr{};
    width = height = 0;
    // Straight into the caller's words as RGBA bytes, then turned in place.
    if (!openDecoder(c.ctx, data, size, ihdr) || !decodeInto(c.ctx, data, size, SPNG_FMT_RGBA8, argb)) {
        argb.clear();
        return false;
    }
    rgbaWordsToArgb(argb.data(), argb.size());
    width = static_cast<int>(ihdr.width);
    height = static_cast<int>(ihdr.height);
    return true;
}
