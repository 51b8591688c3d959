// Test helpers for sound: WAV and MP3 files written byte by byte, tones, and
// rendering of the loopback device with the music kept fed as the game's
// frames would.
#pragma once
#include <cstdint>
#include <vector>

constexpr int kMixRate = 44100;
constexpr int kGameFrameSamples = 735;   // one frame of 60 per second at 44100 Hz

constexpr int kQuarterSecond = 5512;     // samples at 22050 Hz

// Installation path of numbered sample n (data\\sounds\\wNN.wav).
const char* samplePath(int n);
// Writes every numbered sample, and wa00.wav, as a quarter second of a
// 441 Hz tone at 22050 Hz into data\\sounds of the working folder.
bool writeToneSamples();

// Mono sine tone of 16-bit samples.
std::vector<int16_t> sineTone(int frames, int rate, double hz, int amplitude);
// RIFF/WAVE files with 16-bit or 8-bit PCM.
std::vector<uint8_t> wav16(const std::vector<int16_t>& pcm, int channels, int rate);
std::vector<uint8_t> wav8(const std::vector<uint8_t>& pcm, int channels, int rate);
// MPEG-1 Layer III mono frames at 128 kbit/s and 44100 Hz whose side
// information is all zero: every granule decodes to silence.
std::vector<uint8_t> silentMp3(int frameCount);
// An Ogg Vorbis file of a tone (via plat::encodeOggVorbis).
std::vector<uint8_t> oggTone(double seconds, int rate, double hz);

// Renders frames of stereo output, calling plat::updateAudio once per game frame.
std::vector<int16_t> renderMix(int frames);
// Largest absolute value of the left channel.
int leftPeak(const std::vector<int16_t>& stereo);
// Sign changes of the left channel, ignoring values within the noise floor.
int leftZeroCrossings(const std::vector<int16_t>& stereo);
