// Stamp decoding: any 33 bytes decode without touching memory outside the
// stamp and field, number and time readers accept whatever field comes out,
// and a 7-bit field survives encoding and decoding unchanged.
#include <cstring>

#include "common/project.h"
#include "common/stamps.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly a stamp's bytes in a buffer of its own, so reading one byte too
    // far is a sanitizer report instead of a read of the fuzzer's input.
    char* stamp = new char[kStampSize];
    std::memset(stamp, ' ', kStampSize);
    std::memcpy(stamp, data, size < kStampSize ? size : kStampSize);
    char field[kStampFieldSize];
    const bool decoded = decodeStamp(stamp, field);
    uint32_t value = 0;
    if (decodeNumberStamp(stamp, value) != decoded) fuzzFailure("number and field decoding disagree");
    char shown[24];
    timeDisplayForm(field, shown, sizeof shown);
    if (std::memchr(shown, 0, sizeof shown) == nullptr) fuzzFailure("time display form without terminator");
    for (int t = 0; t < kStampTableCount; ++t) (void)findToken(t, stamp, kStampSize - 3);
    delete[] stamp;

    // The bytes after the stamp, as a 7-bit field, round-trip.
    if (size >= kStampSize + kStampFieldSize) {
        char in[kStampFieldSize], out[kStampFieldSize], again[kStampSize];
        for (int i = 0; i < kStampFieldSize; ++i) in[i] = static_cast<char>(data[kStampSize + i] & 0x7f);
        encodeStamp(in, again);
        if (!decodeStamp(again, out) || std::memcmp(in, out, kStampFieldSize) != 0)
            fuzzFailure("a 7-bit field does not survive its stamp");
    }
    return 0;
}
