// The intro video's reader: any bytes as the whole file data\video\data1.kzv.
// The header and size table must either be refused or describe frames that
// lie inside the bytes; every frame is then read through the same reader and
// decoded by plat::decodeJpeg, which must give either false with no pixels
// or pixels exactly width x height.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/screens/screens.h"
#include "platform/encoders.h"

namespace {

void checkFrame(const uint8_t* data, size_t size) {
    std::vector<uint32_t> argb;
    int width = -1, height = -1;
    if (plat::decodeJpeg(data, size, argb, width, height)) {
        if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
            fuzzFailure("decoded pixels do not match the reported size");
    } else if (!argb.empty() || width != 0 || height != 0) {
        fuzzFailure("a refused image left pixels or a size behind");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes on their own as one frame, as the decoder sees a frame.
    checkFrame(data, size);
    VideoReader r{nullptr, data, size, 0};
    VideoTable t;
    if (!readVideoTable(r, t)) return 0;
    if (t.frameCount == 0 || t.frameSizes.size() != t.frameCount || t.largestFrame > size)
        fuzzFailure("an accepted table is empty or claims more than the file");
    std::vector<uint8_t> frame(t.largestFrame);
    for (uint32_t frameSize : t.frameSizes) {
        if (frameSize > t.largestFrame) fuzzFailure("an accepted frame is larger than the largest");
        if (!readVideoBytes(r, frame.data(), frameSize)) fuzzFailure("an accepted frame runs past the end of the file");
        checkFrame(frame.data(), frameSize);
    }
    return 0;
}
