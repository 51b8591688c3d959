// PNG encoding with zlib: signature, IHDR, one IDAT of the deflated rows
// (each prefixed by filter type 0), IEND. Fixed compression level, no time
// or text chunks, so the output depends on the pixels alone. The decoder
// checks every chunk's CRC and undoes all five row filters.
#include "platform/png.h"

#include <zlib.h>

#include <cstring>

#include "platform/files.h"

namespace {

void putU32BE(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void putChunk(std::vector<uint8_t>& out, const char type[5], const uint8_t* data, size_t n) {
    putU32BE(out, uint32_t(n));
    size_t typeAt = out.size();
    out.resize(typeAt + 4 + n);
    std::memcpy(&out[typeAt], type, 4);
    if (n) std::memcpy(&out[typeAt + 4], data, n);
    // The CRC covers the type and the data.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, &out[typeAt], uInt(4 + n));
    putU32BE(out, uint32_t(crc));
}

}  // namespace

bool encodePng(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out) {
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    const size_t rowBytes = size_t(width) * size_t(channels);
    std::vector<uint8_t> raw((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &raw[(rowBytes + 1) * size_t(y)];
        row[0] = 0;
        std::memcpy(row + 1, pixels + rowBytes * size_t(y), rowBytes);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;

    out.assign({0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a});
    std::vector<uint8_t> header;
    putU32BE(header, uint32_t(width));
    putU32BE(header, uint32_t(height));
    header.push_back(8);                          // bits per channel
    header.push_back(channels == 4 ? 6 : 2);      // colour type: RGBA or RGB
    header.push_back(0);                          // deflate
    header.push_back(0);                          // adaptive filtering
    header.push_back(0);                          // no interlace
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

bool writePng(const char* installationPath, const uint8_t* pixels, int width, int height, int channels) {
    std::vector<uint8_t> bytes;
    if (!encodePng(pixels, width, height, channels, bytes)) return false;
    return plat::replaceWholeFile(installationPath, bytes.data(), bytes.size());
}

namespace {

uint32_t getU32BE(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = p > a ? p - a : a - p;
    int pb = p > b ? p - b : b - p;
    int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width, int& height,
               int& channels) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    uint32_t w = 0, h = 0;
    int ch = 0;
    bool sawHeader = false, sawEnd = false;
    std::vector<uint8_t> packed;
    size_t at = 8;
    while (!sawEnd) {
        if (size - at < 12) return false;
        uint32_t n = getU32BE(data + at);
        if (n > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = type + 4;
        uLong crc = crc32(crc32(0L, Z_NULL, 0), type, uInt(n + 4));
        if (uint32_t(crc) != getU32BE(body + n)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (n != 13) return false;
            w = getU32BE(body);
            h = getU32BE(body + 4);
            // 8 bits, RGB or RGBA, deflate, standard filters, no interlace.
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] || body[11] || body[12]) return false;
            ch = body[9] == 6 ? 4 : 3;
            if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
            sawHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), body, body + n);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        at += size_t(n) + 12;
    }
    if (!sawHeader) return false;
    const size_t rowBytes = size_t(w) * size_t(ch);
    std::vector<uint8_t> raw((rowBytes + 1) * h);
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK || rawSize != raw.size())
        return false;

    pixels.assign(rowBytes * h, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* src = &raw[(rowBytes + 1) * y];
        uint8_t* row = &pixels[rowBytes * y];
        const uint8_t* up = y ? row - rowBytes : nullptr;
        uint8_t filter = src[0];
        if (filter > 4) return false;
        for (size_t i = 0; i < rowBytes; ++i) {
            int left = i >= size_t(ch) ? row[i - ch] : 0;
            int above = up ? up[i] : 0;
            int corner = (up && i >= size_t(ch)) ? up[i - ch] : 0;
            int predictor = filter == 1 ? left
                          : filter == 2 ? above
                          : filter == 3 ? (left + above) / 2
                          : filter == 4 ? paeth(left, above, corner)
                                        : 0;
            row[i] = uint8_t(src[i + 1] + predictor);
        }
    }
    width = int(w);
    height = int(h);
    channels = ch;
    return true;
}
