// The asset generator: writes the installation's data\ tree (templates,
// fonts, sounds, music, intro video and, through generatePictures, the
// pictures) into the working folder, the same bytes on every run.
// Shared here: the seeded generator of the synthesised assets, the file and
// WAV writers and one entry point per kind of asset.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Written by the picture half of the generator (pictures*.cpp):
// data\graphic\*.kzg, blank.kzg included.
void generatePictures();
// The project manager's menu pictures and the two programs' desktop icons
// (pictures_manager.cpp); false after reporting a file it cannot write.
bool writeManagerPictures();

namespace gen {

// Sample rate of the sound samples and of the music tracks.
constexpr int kSampleRate = 22050;

// A small xorshift generator, seeded per asset so that changing one asset
// never changes another.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
        if (s == 0) s = 1;
    }
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // 0 <= x < 1
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // -1 <= x < 1
    float noise() { return uniform() * 2.0f - 1.0f; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// Writes a whole file at an installation path, making its folder first.
bool writeFile(const char* path, const void* data, size_t n);
inline bool writeFile(const char* path, const std::vector<uint8_t>& bytes) {
    return writeFile(path, bytes.data(), bytes.size());
}
bool writeText(const char* path, const std::string& text);
// Float samples (about -1..1) to 16-bit with rounding and clipping.
std::vector<int16_t> toPcm16(const std::vector<float>& x);
// A RIFF WAVE file image of mono 16-bit PCM.
std::vector<uint8_t> wavImage(const std::vector<int16_t>& pcm, int rate);
// Reports a failed step on stderr and returns false.
bool fail(const char* what, const char* path);
// Imports the shipped levels into the freshly created project 0000 and
// locks them as playable.
bool installDefaultLevels();

// One step per kind of asset; each returns false after reporting what failed.
bool writeTemplates();
bool writeFonts();
bool writeSounds();
bool writeMusic();
bool writeVideo();

// The Czech texts are kept as UTF-8 in the sources and stored in code page
// 1250; false when a character has no place in that code page.
bool utf8ToCp1250(const std::string& in, std::string& out);

}  // namespace gen
