// The PNG reader: any bytes as a picture file (a layer picture, a background,
// a sheet a pack brought). Each decoder must either refuse them, leaving no
// pixels and a size of 0 x 0 where it promises that, or give pixels exactly
// width x height; the RGBA bytes, the ARGB words and the picture decoder the
// game uses (which also reads JPEG and BMP) must agree; and decoded pixels
// encode and decode back unchanged.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/png.h"
#include "platform/video.h"

namespace {

uint32_t argbOf(const uint8_t* p, int channels) {
    const uint32_t a = channels == 4 ? p[3] : 255;
    return a << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> pixels;
    int width = -1, height = -1, channels = -1;
    const bool bytesOk = decodePng(data, size, pixels, width, height, channels);
    std::vector<uint32_t> argb;
    int argbWidth = -1, argbHeight = -1;
    const bool wordsOk = decodePngArgb(data, size, argb, argbWidth, argbHeight);
    if (bytesOk != wordsOk) fuzzFailure("the two PNG decoders disagree on whether the file is good");
    // The picture decoder takes JPEG and BMP too; PNG bytes it hands over.
    std::vector<uint32_t> picture;
    int pictureWidth = -1, pictureHeight = -1;
    const bool pictureOk = plat::decodePictureMemory(data, size, picture, pictureWidth, pictureHeight);
    if (pictureOk ? picture.size() != static_cast<size_t>(pictureWidth) * static_cast<size_t>(pictureHeight)
                  : !picture.empty() || pictureWidth != 0 || pictureHeight != 0)
        fuzzFailure("the picture decoder's pixels do not match its size");
    if (isPngImage(data, size) && (pictureOk != wordsOk || picture != argb))
        fuzzFailure("the picture decoder disagrees with the PNG decoder");
    if (!wordsOk) {
        if (!argb.empty() || argbWidth != 0 || argbHeight != 0) fuzzFailure("a refused file left pixels or a size");
        return 0;
    }
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || width != argbWidth || height != argbHeight)
        fuzzFailure("a decoded picture has an impossible size or channel count");
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels.size() != count * static_cast<size_t>(channels) || argb.size() != count)
        fuzzFailure("decoded pixels do not match the reported size");
    for (size_t i = 0; i < count; ++i)
        if (argbOf(&pixels[i * channels], channels) != argb[i]) fuzzFailure("RGBA bytes and ARGB words differ");
    // What was read is written and read back unchanged (small pictures only,
    // to keep the runs quick).
    if (count <= 4096) {
        std::vector<uint8_t> png, again;
        int w = 0, h = 0, ch = 0;
        if (!encodePng(pixels.data(), width, height, channels, png, PngCompression::Fast) ||
            !decodePng(png.data(), png.size(), again, w, h, ch) || again != pixels || w != width || h != height ||
            ch != channels)
            fuzzFailure("decoded pixels do not survive a round trip");
    }
    return 0;
}
