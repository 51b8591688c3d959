// JPEG through libturbojpeg: the encoder of the intro video frames and of
// screenshots, and the decoder the intro video and tests use. Pixels are
// ARGB words, which lie in memory as B, G, R, A on this little-endian host.
#include <turbojpeg.h>

#include "platform/encoders.h"

namespace plat {

namespace {

// The header's size is only a claim: a damaged or foreign file may announce
// 65500 x 65500 pixels (16 GB of ARGB words) in a few hundred bytes. The
// largest image the program decodes is a screenshot of the desktop, so
// anything beyond 8192 on a side or 4096 x 4096 in all is refused before
// the pixels are allocated.
constexpr int kMaxJpegSide = 8192;
constexpr int64_t kMaxJpegPixels = int64_t{4096} * 4096;

bool acceptableJpegSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxJpegSide && height <= kMaxJpegSide &&
           int64_t{width} * height <= kMaxJpegPixels;
}

}  // namespace

bool encodeJpeg(const uint32_t* argb, int width, int height, int quality, std::vector<uint8_t>& out,
                JpegOptions options) {
    out.clear();
    if (!argb || width <= 0 || height <= 0 || quality < 1 || quality > 100) return false;
    tjhandle h = tjInitCompress();
    if (!h) return false;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    int rc = tjCompress2(h, reinterpret_cast<const unsigned char*>(argb), width, width * 4, height, TJPF_BGRX, &jpeg,
                         &size, options.fullChroma ? TJSAMP_444 : TJSAMP_420, quality,
                         options.fastDct ? TJFLAG_FASTDCT : TJFLAG_ACCURATEDCT);
    if (rc == 0 && jpeg && size > 0) out.assign(jpeg, jpeg + size);
    if (jpeg) tjFree(jpeg);
    tjDestroy(h);
    return rc == 0 && !out.empty();
}

bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height) {
    argb.clear();
    width = height = 0;
    if (!data || size == 0) return false;
    tjhandle h = tjInitDecompress();
    if (!h) return false;
    int w = 0, hgt = 0, subsamp = 0, colorspace = 0;
    bool ok = tjDecompressHeader3(h, data, static_cast<unsigned long>(size), &w, &hgt, &subsamp, &colorspace) == 0 &&
              acceptableJpegSize(w, hgt);
    if (ok) {
        argb.resize(static_cast<size_t>(w) * static_cast<size_t>(hgt));
        ok = tjDecompress2(h, data, static_cast<unsigned long>(size), reinterpret_cast<unsigned char*>(argb.data()), w,
                           w * 4, hgt, TJPF_BGRA, 0) == 0;
    }
    tjDestroy(h);
    if (!ok) {
        argb.clear();
        return false;
    }
    width = w;
    height = hgt;
    return true;
}

}  // namespace plat
