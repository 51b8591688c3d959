// Writers shared by the generator's steps: whole files with their folder,
// 16-bit PCM and RIFF WAVE images, and the code page 1250 conversion of the
// Czech texts.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "tools/assetgen/assetgen.h"

namespace gen {

// Writes the generator's outputs to disk and builds the byte images they hold. writeFile makes the
// folder above a backslash-separated path before writing, and writeText passes a string's bytes to
// it. toPcm16 turns float samples into clamped 16-bit integers, which wavImage then prefixes with
// a 44-byte mono header. utf8ToCp1250 converts UTF-8 text through a fixed letter table. Each
// writer reports its failure on stderr through fail, which always returns false so callers can
// return its result directly.
bool fail(const char* what, const char* path) {
    std::fprintf(stderr, "kz_assetgen: %s: %s\n", what, path);
    return false;
}

bool writeFile(const char* path, const void* data, size_t n) {
    std::string folder = path;
    // Only a backslash counts as a separator; a path with none is written without making any
    // folder.
    size_t cut = folder.rfind('\\');
    if (cut != std::string::npos) {
        folder.resize(cut);
        if (!plat::makeFolder(folder.c_str())) return fail("cannot make folder", folder.c_str());
    }
    // The || lets a successful write return true, while a failed one reports and returns false, in
    // one expression.
    return plat::writeWholeFile(path, data, n) || fail("cannot write", path);
}

bool writeText(const char* path, const std::string& text) { return writeFile(path, text.data(), text.size()); }

std::vector<int16_t> toPcm16(const std::vector<float>& x) {
    std::vector<int16_t> pcm(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        // Samples are scaled by 32767, so 1.0 gives 32767 and -1.0 gives -32767; input beyond ±1
        // is clipped, e.g. 1.5 rounds to 49151 and becomes 32767.
        long v = std::lround(x[i] * 32767.0f);
        if (v > 32767) v = 32767;
        if (v < -32768) v = -32768;
        pcm[i] = static_cast<int16_t>(v);
    }
    return pcm;
}

#pragma pack(push, 1)
// RIFF WAVE header of mono 16-bit PCM.
struct WavHeader {
    char riff[4];
    uint32_t riffSize;
    char wave[4];
    char fmt[4];
    uint32_t fmtSize;
    uint16_t format;
    uint16_t channels;
    uint32_t rate;
    uint32_t byteRate;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    char data[4];
    uint32_t dataSize;
};
#pragma pack(pop)
static_assert(sizeof(WavHeader) == 44);

std::vector<uint8_t> wavImage(const std::vector<int16_t>& pcm, int rate) {
    // Two bytes per mono 16-bit sample; e.g. 1000 samples give 2000 data bytes and a riffSize of
    // 2036 (the 36 header bytes after the first eight, plus the data).
    uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    WavHeader h;
    std::memcpy(h.riff, "RIFF", 4);
    h.riffSize = 36 + dataBytes;
    std::memcpy(h.wave, "WAVE", 4);
    std::memcpy(h.fmt, "fmt ", 4);
    h.fmtSize = 16;
    h.format = 1;  // PCM
    h.channels = 1;
    h.rate = static_cast<uint32_t>(rate);
    h.byteRate = static_cast<uint32_t>(rate) * 2;
    h.blockAlign = 2;
    h.bitsPerSample = 16;
    std::memcpy(h.data, "data", 4);
    h.dataSize = dataBytes;
    // The host is little-endian, as the file format.
    std::vector<uint8_t> b(sizeof h + dataBytes);
    std::memcpy(b.data(), &h, sizeof h);
    // An empty sample list skips the copy and yields a header-only image.
    if (dataBytes) std::memcpy(b.data() + sizeof h, pcm.data(), dataBytes);
    return b;
}

namespace {
struct Cp1250Letter {
    uint32_t code;
    uint8_t byte;
};
// The letters of Czech (and a few signs) outside ASCII.
const Cp1250Letter kCp1250[] = {
    {0x00E1, 0xE1}, {0x00C1, 0xC1}, {0x010D, 0xE8}, {0x010C, 0xC8}, {0x010F, 0xEF}, {0x010E, 0xCF}, {0x00E9, 0xE9},
    {0x00C9, 0xC9}, {0x011B, 0xEC}, {0x011A, 0xCC}, {0x00ED, 0xED}, {0x00CD, 0xCD}, {0x0148, 0xF2}, {0x0147, 0xD2},
    {0x00F3, 0xF3}, {0x00D3, 0xD3}, {0x0159, 0xF8}, {0x0158, 0xD8}, {0x0161, 0x9A}, {0x0160, 0x8A}, {0x0165, 0x9D},
    {0x0164, 0x8D}, {0x00FA, 0xFA}, {0x00DA, 0xDA}, {0x016F, 0xF9}, {0x016E, 0xD9}, {0x00FD, 0xFD}, {0x00DD, 0xDD},
    {0x017E, 0x9E}, {0x017D, 0x8E}, {0x201E, 0x84}, {0x201C, 0x93}, {0x2013, 0x96}, {0x2026, 0x85},
};
}  // namespace

bool utf8ToCp1250(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size();) {
        uint8_t c = static_cast<uint8_t>(in[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        uint32_t code = 0;
        int extra = 0;
        // Only two- and three-byte sequences are decoded; a four-byte lead or a stray continuation
        // byte makes the whole conversion fail.
        if ((c & 0xE0) == 0xC0) {
            code = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else {
            // On any failure, out keeps whatever was converted before it.
            return false;
        }
        // Fails when the sequence would run past the end of the input, e.g. a two-byte lead as the
        // last byte.
        if (i + extra >= in.size()) return false;
        // Each continuation byte's low six bits are appended; e.g. 0xC4 0x80 gives (0x04 << 6) |
        // 0x00 = 0x100, which is then looked up and fails if the table lacks it.
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<uint8_t>(in[i + k]) & 0x3F);
        i += 1 + extra;
        bool found = false;
        for (const Cp1250Letter& l : kCp1250) {
            if (l.code == code) {
                out.push_back(static_cast<char>(l.byte));
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace gen
