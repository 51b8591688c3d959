// Sound fixtures made in the test: WAV and MP3 bytes, tones, loopback mixes.
#include "tests/audio_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "game/services/audio.h"
#include "platform/audio.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

// Appends v in little-endian order, low byte first. For example, 1036 (0x040C) becomes the bytes
// 0C 04 00 00, which is the byte order RIFF sizes use.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Copies the characters without the terminating NUL. "WAVEfmt " therefore adds exactly eight
// bytes: the WAVE form type followed by the fmt chunk id.
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (const char* c = tag; *c; ++c) out.push_back(uint8_t(*c));
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Writes the 44-byte PCM header and then the data. The RIFF size is 36 + bytes because it counts
// everything after the size field: "WAVE", the 24-byte fmt chunk and the 8-byte data chunk header.
// Example: 1000 bytes of mono 16-bit at 22050 give a RIFF size of 1036, a byte rate of 44100 and a
// block align of 2.
std::vector<uint8_t> wavBytes(const uint8_t* data, size_t bytes, int channels, int rate, int bits) {
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    putU32(out, uint32_t(36 + bytes));
    putTag(out, "WAVEfmt ");
    putU32(out, 16);
    // Format tag 1 means uncompressed PCM, and 16 above is the size of this fmt body.
    putU16(out, 1);
    putU16(out, uint16_t(channels));
    putU32(out, uint32_t(rate));
    putU32(out, uint32_t(rate * channels * bits / 8));
    putU16(out, uint16_t(channels * bits / 8));
    putU16(out, uint16_t(bits));
    putTag(out, "data");
    putU32(out, uint32_t(bytes));
    for (size_t i = 0; i < bytes; ++i) out.push_back(data[i]);
    return out;
}

// Below this the output is the mixer's dither, not sound.
constexpr int kNoiseFloor = 64;

}  // namespace

// Sample i is round(amplitude x sin(2 pi x hz x i / rate)). At 441 Hz and a rate of 22050, one
// cycle spans 50 samples. The amplitude must stay within 32767 for every value to fit in int16_t.
std::vector<int16_t> sineTone(int frames, int rate, double hz, int amplitude) {
    std::vector<int16_t> pcm(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        pcm[size_t(i)] = int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    return pcm;
}

std::vector<uint8_t> wav16(const std::vector<int16_t>& pcm, int channels, int rate) {
    // The samples are passed on as raw memory, so they keep the host's byte order. The byte count
    // is two per sample, and interleaving across channels is up to the caller.
    return wavBytes(reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size() * 2, channels, rate, 16);
}

std::vector<uint8_t> wav8(const std::vector<uint8_t>& pcm, int channels, int rate) {
    // In WAV, 8-bit PCM is unsigned, so a value of 128 is the midpoint.
    return wavBytes(pcm.data(), pcm.size(), channels, rate, 8);
}

std::vector<uint8_t> silentMp3(int frameCount) {
    // 144 x 128000 / 44100 = 417 bytes per frame without padding.
    const size_t frameBytes = 417;
    // Each frame is only the 4-byte header followed by zeros. The result is 417 x frameCount
    // bytes; 40 frames, for example, give 16680 bytes.
    std::vector<uint8_t> out;
    for (int f = 0; f < frameCount; ++f) {
        std::vector<uint8_t> frame(frameBytes, 0);
        frame[0] = 0xFF;   // sync
        frame[1] = 0xFB;   // MPEG-1, Layer III, no CRC
        frame[2] = 0x90;   // 128 kbit/s, 44100 Hz, no padding
        frame[3] = 0xC0;   // mono
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

std::vector<uint8_t> oggTone(double seconds, int rate, double hz) {
    // The frame count truncates seconds x rate, so 0.5 s at 22050 gives 11025 mono samples.
    std::vector<int16_t> pcm = sineTone(int(seconds * rate), rate, hz, 12000);
    std::vector<uint8_t> out;
    plat::encodeOggVorbis(pcm.data(), pcm.size(), 1, rate, 0.1f, out);
    return out;
}

// The output is interleaved stereo, two values per frame. Rendering goes in chunks of at most
// kGameFrameSamples, with updateAudio called before each chunk. For example, 2205 frames take
// three chunks of 735, and 11024 frames take fourteen chunks of 735 plus one of 734. Zero frames
// give an empty vector and make no calls.
std::vector<int16_t> renderMix(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 0);
    for (int done = 0; done < frames;) {
        int n = std::min(kGameFrameSamples, frames - done);
        plat::updateAudio();
        plat::renderLoopback(&out[size_t(done) * 2], n);
        done += n;
    }
    return out;
}

int leftPeak(const std::vector<int16_t>& stereo) {
    int peak = 0;
    // Even indices are the left channel. The value is widened to int before abs, so -32768 gives
    // 32768. An empty input gives 0.
    for (size_t i = 0; i < stereo.size(); i += 2) peak = std::max(peak, std::abs(int(stereo[i])));
    return peak;
}

// Samples below kNoiseFloor in magnitude are skipped, and the last loud sign is kept across them.
// Dither around zero therefore adds no crossings. A 441 Hz tone over 4410 frames (0.1 s) gives
// about 88.
int leftZeroCrossings(const std::vector<int16_t>& stereo) {
    int crossings = 0;
    int sign = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        int v = stereo[i];
        if (std::abs(v) < kNoiseFloor) continue;
        int s = v > 0 ? 1 : -1;
        if (sign != 0 && s != sign) ++crossings;
        sign = s;
    }
    return crossings;
}

const char* samplePath(int n) {
    // The path lives in one static buffer that each call overwrites, so a caller must use or copy
    // it before calling again. %.2d pads to at least two digits: 5 gives w05 and 118 gives w118.
    static char path[kPathSize];
    std::snprintf(path, sizeof path, "data\\sounds\\w%.2d.wav", n);
    return path;
}

// The function returns false only when the folder cannot be made; the results of the file writes
// are not checked. Every numbered sample, and the extra sample wa00.wav, gets the same 11024 data
// bytes: 5512 mono 16-bit samples.
bool writeToneSamples() {
    if (!plat::makeFolder("data\\sounds")) return false;
    const std::vector<uint8_t> tone = wav16(sineTone(kQuarterSecond, 22050, 441.0, 16000), 1, 22050);
    for (int n = 0; n < kLoadedSampleCount; ++n) writeFileBytes(samplePath(n), tone);
    writeFileBytes("data\\sounds\\wa00.wav", tone);
    return true;
}
