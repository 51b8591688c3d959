// Picture file images decoded into ARGB words, the one layout of every
// texture: the file's own bytes decide the format, never its name. PNG goes
// through libspng (png.h), JPEG through libturbojpeg (encoders.h), BMP (the
// screenshots) through SDL's own reader. Any other format is refused.
// Not here: textures (video_textures.cpp).
#include <SDL.h>

#include <climits>
#include <cstring>

#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"

namespace plat {

namespace {

// The same side limit as textures, so that a decoded picture can always
// become one.
constexpr int kMaxPictureSide = 16384;

bool isJpegImage(const uint8_t* data, size_t size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }
bool isBmpImage(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

uint32_t le16(const uint8_t* p) { return p[0] | uint32_t{p[1]} << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

// SDL's reader allocates the pixels its header claims before it reads them,
// so the header is checked first: a known header size, a size within the
// texture limit, and uncompressed rows that the file can hold.
bool plausibleBmp(const uint8_t* data, size_t size) {
    if (size < 30) return false;
    const uint32_t headerSize = le32(data + 14);
    int64_t w = 0, h = 0;
    uint32_t bitsPerPixel = 0;
    if (headerSize == 12) {
        w = le16(data + 18);
        h = le16(data + 20);
        bitsPerPixel = le16(data + 24);
    } else if (headerSize >= 40 && headerSize <= 124 && size >= 34) {
        w = static_cast<int32_t>(le32(data + 18));
        h = static_cast<int32_t>(le32(data + 22));  // negative: rows top-down
        bitsPerPixel = le16(data + 28);
        // Only plain rows (BI_RGB) and bit-field masks (BI_BITFIELDS).
        const uint32_t compression = le32(data + 30);
        if (compression != 0 && compression != 3) return false;
    } else {
        return false;
    }
    if (h < 0) h = -h;
    if (w <= 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    return static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * bitsPerPixel / 8 <= size;
}

bool decodeBmp(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height) {
    if (size > static_cast<size_t>(INT_MAX) || !plausibleBmp(data, size)) return false;
    SDL_Surface* decoded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!decoded) return false;
    // A palette or a colour key becomes plain ARGB (the key as transparency).
    SDL_Surface* s = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!s) return false;
    const bool ok = s->w > 0 && s->h > 0 && s->w <= kMaxPictureSide && s->h <= kMaxPictureSide;
    if (ok) {
        width = s->w;
        height = s->h;
        argb.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&argb[static_cast<size_t>(y) * static_cast<size_t>(s->w)],
                        static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                        static_cast<size_t>(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

bool decodePictureMemory(const void* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    int w = 0, h = 0;
    bool ok = false;
    if (!bytes || size == 0)
        ok = false;
    else if (isPngImage(bytes, size))
        ok = decodePngArgb(bytes, size, argb, w, h);
    else if (isJpegImage(bytes, size))
        ok = decodeJpeg(bytes, size, argb, w, h);
    else if (isBmpImage(bytes, size))
        ok = decodeBmp(bytes, size, argb, w, h);
    ok = ok && w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide;
    if (!ok) {
        argb.clear();
        width = height = 0;
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool decodePictureFile(const char* path, std::vector<uint32_t>& argb, int& width, int& height) {
    std::vector<uint8_t> bytes;
    if (!path || !readWholeFile(path, bytes)) {
        argb.clear();
        width = height = 0;
        return false;
    }
    return decodePictureMemory(bytes.data(), bytes.size(), argb, width, height);
}

}  // namespace plat
