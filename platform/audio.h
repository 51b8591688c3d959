// Sound over OpenAL Soft: samples from WAV files with a limit of playbacks
// each, channels with volume and rate, one music stream from Ogg Vorbis or
// MP3 files. Without a sound device nothing opens and the game runs silent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Opens the default device (or, for tests, a loopback device that renders
// into memory). False when there is no device.
bool openAudio(bool loopback);
void closeAudio();
bool audioOpen();
// Pause and resume of all output (the window lost or got the focus).
void pauseAudio();
void resumeAudio();

// Sample handles are 1-based; 0 = none.
enum SampleFlags : uint32_t { kSampleLoop = 1 };
uint32_t loadSample(const char* path, int maxPlaybacks, uint32_t flags);
void freeSample(uint32_t sample);
// A channel of the sample: a free playback, or the one that started longest
// ago when all are busy. 0 when the sample is none.
uint32_t sampleChannel(uint32_t sample);
void setChannelVolume(uint32_t channel, float volume);   // 0..1
float channelVolume(uint32_t channel);                    // as set, 0 for no channel
void setChannelRate(uint32_t channel, int rate);          // Hz; rate / the sample's own rate is the pitch
void playChannel(uint32_t channel);
bool channelPlaying(uint32_t channel);
void stopChannel(uint32_t channel);
void stopSample(uint32_t sample);                         // every playback of it
// Global volumes, 0..10000 like the level scale of the game's settings.
void setStreamVolume(int v);
void setSampleVolume(int v);

// One music stream at a time, from an .ogg or .mp3 file.
bool openMusic(const char* path, bool loop);
void playMusic();
void stopMusic();
bool musicPlaying();
// Called once per frame: refills the music stream's buffers.
void updateAudio();

// Loopback rendering for tests: mixes frames of stereo 16-bit at 44100 Hz.
bool renderLoopback(int16_t* out, int frames);

}  // namespace plat
