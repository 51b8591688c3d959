// The intro video's frame reader: every frame of data\video\data1.kzv is one
// JPEG image decoded by plat::decodeJpeg. Any bytes must give either false
// with no pixels or pixels exactly width x height.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/encoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint32_t> argb;
    int width = -1, height = -1;
    if (plat::decodeJpeg(data, size, argb, width, height)) {
        if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
            fuzzFailure("decoded pixels do not match the reported size");
    } else if (!argb.empty() || width != 0 || height != 0) {
        fuzzFailure("a refused image left pixels or a size behind");
    }
    return 0;
}
