// Encoders the generator, screenshots and tests need: Ogg Vorbis from PCM
// and JPEG from pixels. (PNG is png.h; WAV and BMP need no library.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Interleaved 16-bit PCM to an Ogg Vorbis file image. Deterministic for the
// same input (fixed stream serial number).
bool encodeOggVorbis(const int16_t* pcm, size_t frames, int channels, int rate, float quality,
                     std::vector<uint8_t>& out);
// How a JPEG is encoded: chroma at full resolution (4:4:4) instead of halved
// both ways (4:2:0), and the fast integer DCT instead of the accurate one.
struct JpegOptions {
    bool fullChroma = false;
    bool fastDct = false;
};
// ARGB pixels (one uint32 per pixel, row by row) to a baseline JPEG image;
// the alpha byte is ignored.
bool encodeJpeg(const uint32_t* argb, int width, int height, int quality, std::vector<uint8_t>& out,
                JpegOptions options = {});
// A JPEG image back to ARGB pixels (for the intro video and tests). False,
// with no pixels and a size of 0 x 0, for a damaged image and for one whose
// header claims more than 8192 pixels on a side or 4096 x 4096 in all.
bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height);

}  // namespace plat
