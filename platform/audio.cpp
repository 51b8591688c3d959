// Sound over OpenAL Soft. Samples are WAV files held in one AL buffer each,
// played through a small fixed set of AL sources per sample; the music is
// one streamed source fed from libvorbisfile or libmpg123 through a ring of
// queued buffers that updateAudio() refills once per frame. Not here: which
// sound the game plays when, and its volume rules (game/services/audio.cpp).
#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string>

#include "platform/files.h"

namespace plat {

namespace {

// Plays sampled sounds and streamed music through OpenAL, on the default output device or on a
// loopback device whose mix the caller pulls with renderLoopback. All state lives in the one Audio
// object: 256 sample slots, each with one AL buffer and up to 16 playbacks whose sources are made
// on first use, plus one Music stream. Sample handles are slot plus one; channel handles pack a
// sample handle with a playback index, so each channel call checks them again through sampleOf and
// playbackOf. Music decodes Vorbis or MPEG into four cycling AL buffers that updateAudio refills.
// openAudio must succeed before anything loads or plays.
constexpr int kMaxSamples = 256;
// Sixteen is the most a channel handle can address, as the playback index takes its low four bits.
constexpr int kMaxPlaybacks = 16;
// Enough sources for every playback of the game's whole sample table at once.
constexpr int kRequestedSources = 1024;
// With 4 buffers of 8192 frames at 44100 Hz, each buffer holds about 0.19 s, so the queue covers
// about 0.74 s between refills.
constexpr int kMusicBuffers = 4;
constexpr int kMusicBufferFrames = 8192;
constexpr int kLoopbackRate = 44100;
// A damaged Vorbis stream can report holes forever; give up after this many in a row.
constexpr int kMaxDecodeErrors = 64;

struct Playback {
    ALuint source = 0;
    float volume = 1.0f;
    // playCounter value at the last start; among busy playbacks the smallest marks the one
    // sampleChannel takes over.
    uint64_t startedAt = 0;
    // Set only when this code paused the source for a global pause, so resumeAudio restarts just
    // those sources.
    bool pausedByUs = false;
};

struct Sample {
    bool used = false;
    ALuint buffer = 0;
    int rate = 0;
    // Clamped to 1..16 by loadSample; only the first maxPlaybacks entries of playbacks are used.
    int maxPlaybacks = 0;
    bool loop = false;
    Playback playbacks[kMaxPlaybacks];
};

enum class Decoder { none, vorbis, mpeg };

struct Music {
    Decoder decoder = Decoder::none;
    OggVorbis_File vorbis = {};
    mpg123_handle* mpeg = nullptr;
    int channels = 0;
    long rate = 0;
    bool loop = false;
    bool wanted = false;        // playMusic was called and stopMusic not yet
    bool decoderDone = false;   // the decoder has nothing more to give
    bool pausedByUs = false;
    ALuint source = 0;
    ALuint buffers[kMusicBuffers] = {};
    // Scratch block for one buffer: 8192 frames of up to two 16-bit channels, refilled for each
    // buffer handed to alBufferData.
    int16_t pcm[kMusicBufferFrames * 2] = {};
};

struct Audio {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool paused = false;
    LPALCDEVICEPAUSESOFT devicePause = nullptr;
    LPALCDEVICERESUMESOFT deviceResume = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Volumes run from 0 to 10000, where 10000 is a gain of 1.0.
    int streamVolume = 10000;
    int sampleVolume = 10000;
    // Rises by one on each started playback, giving startedAt an order.
    uint64_t playCounter = 0;
    Sample samples[kMaxSamples];
    Music music;
};

Audio audio;

// ---- WAV files ----

struct WavSound {
    int channels = 0;
    int bits = 0;
    int rate = 0;
    const uint8_t* pcm = nullptr;
    size_t bytes = 0;
};

uint32_t readU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t readU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// RIFF/WAVE with PCM of 8 or 16 bits, one or two channels. A data chunk that
// claims more than the file holds keeps what is there (whole frames only).
bool parseWav(const std::vector<uint8_t>& f, WavSound& w) {
    // The 12-byte RIFF header must be present; chunks are then read from offset 12.
    if (f.size() < 12 || std::memcmp(&f[0], "RIFF", 4) != 0 || std::memcmp(&f[8], "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataBytes = 0;
    size_t pos = 12;
    while (pos + 8 <= f.size()) {
        const uint8_t* id = &f[pos];
        // The size is widened to 64 bits so body plus size cannot wrap when a chunk claims nearly
        // 4 GiB.
        uint64_t size = readU32(&f[pos + 4]);
        size_t body = pos + 8;
        size_t left = f.size() - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // A format chunk shorter than the 16 bytes read below, or longer than the file,
            // rejects the whole file.
            if (size < 16 || size > left) return false;
            const uint8_t* p = &f[body];
            uint16_t tag = readU16(p);
            // The extensible layout names its sample format in a sub-format GUID.
            if (tag == 0xFFFE && size >= 26) tag = readU16(p + 24);
            if (tag != 1) return false;
            w.channels = readU16(p + 2);
            // The cap keeps a huge stored rate from turning negative in an int.
            w.rate = int(std::min<uint32_t>(readU32(p + 4), 1000000));
            w.bits = readU16(p + 14);
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = &f[body];
            dataBytes = size_t(std::min<uint64_t>(size, left));
        }
        // Chunks are padded to even length and the pad byte is skipped; a 16-byte chunk at 12
        // moves pos to 36, and a size past the file end clamps pos so the loop stops.
        pos = size_t(std::min<uint64_t>(uint64_t(body) + size + (size & 1), f.size()));
    }
    if (!haveFormat || !data) return false;
    if (w.channels < 1 || w.channels > 2 || (w.bits != 8 && w.bits != 16) || w.rate <= 0) return false;
    size_t frameBytes = size_t(w.channels) * size_t(w.bits / 8);
    w.pcm = data;
    // 16-bit stereo gives 4-byte frames, so a 1003-byte data chunk keeps 1000 bytes.
    w.bytes = dataBytes - dataBytes % frameBytes;
    return w.bytes > 0;
}

// Callers pass only 1 or 2 channels and 8 or 16 bits, as parseWav has checked.
ALenum alFormat(int channels, int bits) {
    if (bits == 8) return channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// ---- Samples and channels ----

// Channel handles: the sample handle in the upper bits, the playback index in the low four.
uint32_t channelOf(uint32_t sample, int playback) { return sample << 4 | uint32_t(playback); }

Sample* sampleOf(uint32_t sample) {
    // Handle 0 means no sample; handles 1 to 256 map to slots 0 to 255.
    if (sample == 0 || sample > uint32_t(kMaxSamples)) return nullptr;
    Sample& s = audio.samples[sample - 1];
    return s.used ? &s : nullptr;
}

// The sample and playback of a channel that has a source; null otherwise.
Playback* playbackOf(uint32_t channel, Sample** owner = nullptr) {
    Sample* s = sampleOf(channel >> 4);
    int p = int(channel & 15);
    // A playback whose source was never made is no channel yet; sampleChannel gives it one.
    if (!s || p >= s->maxPlaybacks || s->playbacks[p].source == 0) return nullptr;
    if (owner) *owner = s;
    return &s->playbacks[p];
}

ALint sourceState(ALuint source) {
    // Starts as stopped, so a failed query reads as a finished sound.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void applySampleGain(const Playback& pb) {
    // A playback at 0.5 with sampleVolume 5000 gets a gain of 0.25.
    alSourcef(pb.source, AL_GAIN, pb.volume * float(audio.sampleVolume) / 10000.0f);
}

ALuint newSource() {
    // Clearing the error flag first makes the check below see only this call's error.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Every sound plays at the listener: no distance attenuation, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void releaseSample(Sample& s) {
    for (Playback& pb : s.playbacks) {
        if (pb.source) {
            alSourceStop(pb.source);
            // The buffer is detached first, as AL will not delete a buffer still attached to a
            // source.
            alSourcei(pb.source, AL_BUFFER, 0);
            alDeleteSources(1, &pb.source);
        }
    }
    if (s.buffer) alDeleteBuffers(1, &s.buffer);
    // Resetting the slot marks it free for loadSample.
    s = Sample{};
}

// ---- Music decoding ----

bool mpegLibraryReady() {
    // 0 means untried, 1 ready, -1 failed, so mpg123_init runs at most once per process.
    static int state = 0;
    if (state == 0) state = mpg123_init() == MPG123_OK ? 1 : -1;
    return state == 1;
}

void closeDecoder(Music& m) {
    if (m.decoder == Decoder::vorbis) ov_clear(&m.vorbis);
    if (m.decoder == Decoder::mpeg && m.mpeg) {
        mpg123_close(m.mpeg);
        mpg123_delete(m.mpeg);
    }
    m.mpeg = nullptr;
    m.decoder = Decoder::none;
}

bool openVorbis(Music& m, const std::string& host) {
    if (ov_fopen(host.c_str(), &m.vorbis) != 0) return false;
    // The decoder is marked right after the open so a format rejection below still gets ov_clear
    // through stopMusic.
    m.decoder = Decoder::vorbis;
    vorbis_info* vi = ov_info(&m.vorbis, -1);
    if (!vi || vi->channels < 1 || vi->channels > 2 || vi->rate <= 0) return false;
    m.channels = vi->channels;
    m.rate = vi->rate;
    return true;
}

bool openMpeg(Music& m, const std::string& host) {
    if (!mpegLibraryReady()) return false;
    int err = MPG123_OK;
    m.mpeg = mpg123_new(nullptr, &err);
    if (!m.mpeg) return false;
    // Marked as soon as the handle exists, so later failures still close and delete it through
    // stopMusic.
    m.decoder = Decoder::mpeg;
    mpg123_param(m.mpeg, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // 16-bit signed output at whatever rate and channel count the file has.
    mpg123_format_none(m.mpeg);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // Every rate the library knows is allowed, mono or stereo, but only signed 16-bit, the one
    // encoding the AL buffers take here.
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(m.mpeg, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(m.mpeg, host.c_str()) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(m.mpeg, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (channels < 1 || channels > 2 || rate <= 0 || encoding != MPG123_ENC_SIGNED_16) return false;
    m.channels = channels;
    m.rate = rate;
    return true;
}

// One read from the decoder into buf: bytes read, 0 at the end, negative on an error.
long readDecoder(Music& m, uint8_t* buf, size_t bytes) {
    if (m.decoder == Decoder::vorbis) {
        int link = 0;
        // Asks for little-endian, 2-byte, signed samples.
        long n = ov_read(&m.vorbis, reinterpret_cast<char*>(buf), int(bytes), 0, 2, 1, &link);
        if (n > 0) {
            // A chained file whose next link changes the format ends the stream.
            vorbis_info* vi = ov_info(&m.vorbis, link);
            if (!vi || vi->channels != m.channels || vi->rate != m.rate) return 0;
        }
        return n;
    }
    size_t done = 0;
    int r = mpg123_read(m.mpeg, buf, bytes, &done);
    // Bytes read count as success; the status code matters only when nothing came back.
    if (done > 0) return long(done);
    if (r == MPG123_DONE) return 0;
    if (r == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(m.mpeg, &rate, &channels, &encoding);
        // A format change that keeps rate and channels counts as an error worth retrying; any
        // other change ends the stream.
        return (rate == m.rate && channels == m.channels) ? -1 : 0;
    }
    // OK with nothing read asks for another read; any other code ends the stream.
    return r == MPG123_OK ? -1 : 0;
}

bool rewindDecoder(Music& m) {
    if (m.decoder == Decoder::vorbis) return ov_pcm_seek(&m.vorbis, 0) == 0;
    return mpg123_seek(m.mpeg, 0, SEEK_SET) >= 0;
}

// Fills m.pcm with up to one buffer of frames, looping at the end when asked.
// Returns the number of frames.
int decodeFrames(Music& m) {
    // Stereo gives 4-byte frames, so one call asks for 8192 × 4 = 32768 bytes.
    const size_t frameBytes = size_t(m.channels) * 2;
    const size_t want = size_t(kMusicBufferFrames) * frameBytes;
    uint8_t* out = reinterpret_cast<uint8_t*>(m.pcm);
    size_t got = 0;
    bool justRewound = false;
    int errors = 0;
    while (got < want && !m.decoderDone) {
        long n = readDecoder(m, out + got, want - got);
        if (n > 0) {
            got += size_t(n);
            justRewound = false;
            errors = 0;
        } else if (n < 0 && ++errors < kMaxDecodeErrors) {
            continue;
        } else if (n == 0 && m.loop && !justRewound && rewindDecoder(m)) {
            // A second end right after a rewind means the stream holds no sound at all.
            justRewound = true;
        } else {
            m.decoderDone = true;
        }
    }
    // Partial frames cannot occur, since both decoders were fixed to 16-bit output.
    return int(got / frameBytes);
}

bool queueNextBuffer(Music& m, ALuint buffer) {
    // Once the decoder is done, processed buffers are not refilled and the queue drains.
    if (m.decoderDone) return false;
    int frames = decodeFrames(m);
    // A buffer that gets no frames stays off the queue.
    if (frames <= 0) return false;
    alBufferData(buffer, m.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m.pcm,
                 ALsizei(frames * m.channels * 2), ALsizei(m.rate));
    alSourceQueueBuffers(m.source, 1, &buffer);
    return true;
}

ALint queuedBuffers(const Music& m) {
    ALint queued = 0;
    alGetSourcei(m.source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

void applyMusicGain() {
    if (audio.music.source) alSourcef(audio.music.source, AL_GAIN, float(audio.streamVolume) / 10000.0f);
}

template <typename Fn>
void forEachSource(Fn fn) {
    for (Sample& s : audio.samples) {
        if (!s.used) continue;
        for (int p = 0; p < s.maxPlaybacks; ++p)
            if (s.playbacks[p].source) fn(s.playbacks[p].source, s.playbacks[p].pausedByUs);
    }
    if (audio.music.source) fn(audio.music.source, audio.music.pausedByUs);
}

bool openLoopbackDevice() {
    // Loopback rendering needs the ALC_SOFT_loopback extension, whose functions are looked up
    // through alcGetProcAddress.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    audio.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !audio.renderSamples) return false;
    audio.device = openLoopback(nullptr);
    if (!audio.device) return false;
    // The device must accept 44100 Hz stereo 16-bit before a context is made with that format.
    if (!formatSupported(audio.device, kLoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) return false;
    // Plain stereo panning without a limiter, so that rendered levels are linear.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                            ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MONO_SOURCES, kRequestedSources, 0};
    audio.context = alcCreateContext(audio.device, attrs);
    // Set even if context creation failed; openAudio then releases the device and resets the
    // state.
    audio.loopback = true;
    return audio.context != nullptr;
}

bool openDefaultDevice() {
    audio.device = alcOpenDevice(nullptr);
    if (!audio.device) return false;
    // Asks for 1024 mono sources so every playback of every sample can have one.
    const ALCint attrs[] = {ALC_MONO_SOURCES, kRequestedSources, 0};
    audio.context = alcCreateContext(audio.device, attrs);
    if (!audio.context) return false;
    // Device pause is optional; without it pauseAudio falls back to pausing each source.
    if (alcIsExtensionPresent(audio.device, "ALC_SOFT_pause_device")) {
        audio.devicePause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(audio.device, "alcDevicePauseSOFT"));
        audio.deviceResume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(audio.device, "alcDeviceResumeSOFT"));
    }
    return true;
}

void releaseDevice() {
    if (audio.context) {
        // The context is made non-current before it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(audio.context);
    }
    if (audio.device) alcCloseDevice(audio.device);
    // Clears all slots and handles, so no stale source or buffer id survives.
    audio = Audio{};
}

}  // namespace

// ---- Device ----

bool openAudio(bool loopback) {
    // Reopening first closes the old device, freeing its samples and music.
    if (audioOpen()) closeAudio();
    audio = Audio{};
    bool ok = loopback ? openLoopbackDevice() : openDefaultDevice();
    // The context must be current for all later al calls.
    if (ok) ok = alcMakeContextCurrent(audio.context) == ALC_TRUE;
    if (!ok) {
        releaseDevice();
        return false;
    }
    return true;
}

void closeAudio() {
    if (!audioOpen()) return;
    // Music and samples are freed while the context is still current.
    stopMusic();
    for (Sample& s : audio.samples)
        if (s.used) releaseSample(s);
    releaseDevice();
}

bool audioOpen() { return audio.context != nullptr; }

void pauseAudio() {
    if (!audioOpen() || audio.paused) return;
    audio.paused = true;
    // Device pause halts the whole mix at once, so no per-source flags are set.
    if (audio.devicePause && audio.deviceResume) {
        audio.devicePause(audio.device);
        return;
    }
    // Only sources playing now are paused and marked, so resumeAudio leaves stopped ones stopped.
    forEachSource([](ALuint source, bool& pausedByUs) {
        if (sourceState(source) == AL_PLAYING) {
            alSourcePause(source);
            pausedByUs = true;
        }
    });
}

void resumeAudio() {
    if (!audioOpen() || !audio.paused) return;
    audio.paused = false;
    if (audio.devicePause && audio.deviceResume) {
        audio.deviceResume(audio.device);
        return;
    }
    forEachSource([](ALuint source, bool& pausedByUs) {
        // The flag is cleared on every source, resumed or not.
        if (pausedByUs && sourceState(source) == AL_PAUSED) alSourcePlay(source);
        pausedByUs = false;
    });
}

// ---- Samples ----

uint32_t loadSample(const char* path, int maxPlaybacks, uint32_t flags) {
    if (!audioOpen()) return 0;
    std::vector<uint8_t> file;
    WavSound w;
    if (!readWholeFile(path, file) || !parseWav(file, w)) return 0;
    // The first free slot is taken; the returned handle is the slot plus one.
    int slot = 0;
    while (slot < kMaxSamples && audio.samples[slot].used) ++slot;
    if (slot == kMaxSamples) return 0;
    Sample& s = audio.samples[slot];
    alGetError();
    alGenBuffers(1, &s.buffer);
    if (alGetError() != AL_NO_ERROR) {
        s.buffer = 0;
        return 0;
    }
    // alBufferData copies the PCM into AL, so the file bytes may go away after return.
    alBufferData(s.buffer, alFormat(w.channels, w.bits), w.pcm, ALsizei(w.bytes), w.rate);
    if (alGetError() != AL_NO_ERROR) {
        // used is still false here, so releaseSample just frees the buffer and clears the slot.
        releaseSample(s);
        return 0;
    }
    s.used = true;
    s.rate = w.rate;
    s.maxPlaybacks = std::clamp(maxPlaybacks, 1, kMaxPlaybacks);
    s.loop = (flags & kSampleLoop) != 0;
    return uint32_t(slot + 1);
}

void freeSample(uint32_t sample) {
    if (Sample* s = sampleOf(sample)) releaseSample(*s);
}

uint32_t sampleChannel(uint32_t sample) {
    Sample* s = sampleOf(sample);
    if (!s) return 0;
    int chosen = -1;
    int oldest = 0;
    // A playback with no source wins first, then one that is stopped or never started; with
    // maxPlaybacks 2, both playing and started at 7 and 4, the second is stopped and reused.
    for (int p = 0; p < s->maxPlaybacks; ++p) {
        const Playback& pb = s->playbacks[p];
        if (pb.source == 0) {
            chosen = p;
            break;
        }
        ALint state = sourceState(pb.source);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            chosen = p;
            break;
        }
        if (pb.startedAt < s->playbacks[oldest].startedAt) oldest = p;
    }
    if (chosen < 0) {
        // All playbacks are busy: the one that started longest ago gives way.
        chosen = oldest;
        alSourceStop(s->playbacks[chosen].source);
    }
    Playback& pb = s->playbacks[chosen];
    if (pb.source == 0) {
        pb.source = newSource();
        if (pb.source == 0) return 0;
        alSourcei(pb.source, AL_BUFFER, ALint(s->buffer));
    }
    // Rewind, looping, pitch and volume are all set again so a reused playback keeps nothing from
    // its last use.
    alSourceRewind(pb.source);
    alSourcei(pb.source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
    alSourcef(pb.source, AL_PITCH, 1.0f);
    pb.volume = 1.0f;
    pb.pausedByUs = false;
    applySampleGain(pb);
    return channelOf(sample, chosen);
}

void setChannelVolume(uint32_t channel, float volume) {
    if (Playback* pb = playbackOf(channel)) {
        pb->volume = std::clamp(volume, 0.0f, 1.0f);
        applySampleGain(*pb);
    }
}

float channelVolume(uint32_t channel) {
    Playback* pb = playbackOf(channel);
    return pb ? pb->volume : 0.0f;
}

void setChannelRate(uint32_t channel, int rate) {
    Sample* s = nullptr;
    if (Playback* pb = playbackOf(channel, &s)) {
        // A rate of 0 or less keeps the sample's own rate.
        float pitch = rate > 0 ? float(rate) / float(s->rate) : 1.0f;
        alSourcef(pb->source, AL_PITCH, pitch);
    }
}

void playChannel(uint32_t channel) {
    Playback* pb = playbackOf(channel);
    if (!pb) return;
    ALint state = sourceState(pb->source);
    // A channel that already plays goes on from where it is.
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    alSourcePlay(pb->source);
    // startedAt moves only when a play really starts.
    pb->startedAt = ++audio.playCounter;
    // Under a per-source global pause, a new sound is paused at once and marked so resumeAudio
    // starts it with the rest.
    if (audio.paused && !audio.devicePause) {
        alSourcePause(pb->source);
        pb->pausedByUs = true;
    }
}

bool channelPlaying(uint32_t channel) {
    Playback* pb = playbackOf(channel);
    if (!pb) return false;
    ALint state = sourceState(pb->source);
    // A source held by the global pause still counts as playing, since resume continues it.
    return state == AL_PLAYING || (state == AL_PAUSED && pb->pausedByUs);
}

void stopChannel(uint32_t channel) {
    if (Playback* pb = playbackOf(channel)) {
        alSourceStop(pb->source);
        pb->pausedByUs = false;
    }
}

void stopSample(uint32_t sample) {
    Sample* s = sampleOf(sample);
    if (!s) return;
    for (int p = 0; p < s->maxPlaybacks; ++p) {
        if (s->playbacks[p].source) alSourceStop(s->playbacks[p].source);
        // Clearing the flag keeps resumeAudio from restarting a sound stopped during a pause.
        s->playbacks[p].pausedByUs = false;
    }
}

void setStreamVolume(int v) {
    audio.streamVolume = std::clamp(v, 0, 10000);
    applyMusicGain();
}

void setSampleVolume(int v) {
    audio.sampleVolume = std::clamp(v, 0, 10000);
    // The new sample volume reaches every playback that has a source, including ones playing now.
    for (Sample& s : audio.samples) {
        if (!s.used) continue;
        for (int p = 0; p < s.maxPlaybacks; ++p)
            if (s.playbacks[p].source) applySampleGain(s.playbacks[p]);
    }
}

// ---- Music ----

bool openMusic(const char* path, bool loop) {
    if (!audioOpen()) return false;
    stopMusic();
    Music& m = audio.music;
    uint8_t head[4] = {};
    {
        // The block closes the file before a decoder opens it again by host path.
        File f = openRead(path);
        if (!f.isOpen()) return false;
        readBytes(f, head, sizeof head);
    }
    // The file's content decides; the name only when the content says nothing.
    std::string host = hostPath(path);
    std::string ext = host.size() >= 4 ? host.substr(host.size() - 4) : "";
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    bool vorbis = std::memcmp(head, "OggS", 4) == 0;
    // MPEG is recognised by an ID3 tag or by a frame sync: 0xFF followed by a byte with its top
    // three bits set.
    bool mpeg = std::memcmp(head, "ID3", 3) == 0 || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
    if (!vorbis && !mpeg) {
        vorbis = ext == ".ogg";
        mpeg = ext == ".mp3";
    }
    bool ok = vorbis ? openVorbis(m, host) : mpeg ? openMpeg(m, host) : false;
    if (ok) {
        m.source = newSource();
        ok = m.source != 0;
    }
    if (ok) {
        alGetError();
        alGenBuffers(kMusicBuffers, m.buffers);
        ok = alGetError() == AL_NO_ERROR;
        // Zeroed ids tell stopMusic, which checks buffers[0], that no buffers were made.
        if (!ok) std::fill(std::begin(m.buffers), std::end(m.buffers), 0u);
    }
    if (!ok) {
        // stopMusic frees whatever part was opened and clears the stream.
        stopMusic();
        return false;
    }
    m.loop = loop;
    applyMusicGain();
    return true;
}

void playMusic() {
    Music& m = audio.music;
    // wanted is cleared only by stopMusic, so playMusic starts at most once per openMusic, even
    // after the stream has ended.
    if (!audioOpen() || m.decoder == Decoder::none || m.wanted) return;
    m.wanted = true;
    for (ALuint b : m.buffers)
        if (!queueNextBuffer(m, b)) break;
    // A stream that decodes to nothing queues no buffer, and the source is never started.
    if (queuedBuffers(m) == 0) return;
    alSourcePlay(m.source);
    if (audio.paused && !audio.devicePause) {
        alSourcePause(m.source);
        m.pausedByUs = true;
    }
}

void stopMusic() {
    Music& m = audio.music;
    if (m.source) {
        alSourceStop(m.source);
        alSourcei(m.source, AL_BUFFER, 0);
        alDeleteSources(1, &m.source);
    }
    if (m.buffers[0]) alDeleteBuffers(kMusicBuffers, m.buffers);
    closeDecoder(m);
    // Resetting clears wanted and decoderDone for the next openMusic.
    m = Music{};
}

bool musicPlaying() {
    const Music& m = audio.music;
    if (!audioOpen() || m.decoder == Decoder::none || !m.wanted) return false;
    // While the decoder still gives data the music counts as playing, even if the source has
    // briefly run dry.
    if (!m.decoderDone) return true;
    // The decoder has finished: the music plays until the last queued buffer is heard.
    ALint state = sourceState(m.source);
    return state == AL_PLAYING || (state == AL_PAUSED && m.pausedByUs);
}

void updateAudio() {
    Music& m = audio.music;
    if (!audioOpen() || m.decoder == Decoder::none || !m.wanted) return;
    ALint processed = 0;
    alGetSourcei(m.source, AL_BUFFERS_PROCESSED, &processed);
    // Each processed buffer is unqueued and refilled; one that cannot be refilled stays off the
    // queue.
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(m.source, 1, &b);
        queueNextBuffer(m, b);
    }
    // A frame that came too late lets the source run dry; it goes on with the refilled buffers.
    if (!audio.paused && queuedBuffers(m) > 0 && sourceState(m.source) != AL_PLAYING) alSourcePlay(m.source);
}

bool renderLoopback(int16_t* out, int frames) {
    if (!audioOpen() || !audio.loopback || !out || frames <= 0) return false;
    // The stereo 16-bit format means out must hold frames × 2 values; 1024 frames fill 2048
    // int16s.
    audio.renderSamples(audio.device, out, frames);
    return true;
}

}  // namespace plat
