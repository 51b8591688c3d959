// The game's music tracks 00 to 14: short procedural pieces (menu, the ten
// episodes, book, ending, statistics, intro), each from one row of a table:
// tempo, key, scale, chord progression and instruments. A seeded melody
// follows the chords. Tracks are Ogg Vorbis, stored in their hidden .kzm
// form. Looping tracks are rendered round a circle, so the notes that ring
// past the end sound again at the start and the loop is seamless.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "common/paths.h"
#include "common/scramble.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/synth.h"

namespace gen {

namespace {

enum Lead : int { kChip, kMallet, kPluck, kFlute, kSawLead, kMusicBox };
enum Bass : int { kBassLong, kBassWalk, kBassDrive };
enum Drums : int { kNoDrums, kPop, kHandDrums, kSoftHats, kHeavy, kMachine };

struct Scale {
    int count;
    int steps[7];
};
const Scale kMajor = {7, {0, 2, 4, 5, 7, 9, 11}};
const Scale kMinor = {7, {0, 2, 3, 5, 7, 8, 10}};
const Scale kDorian = {7, {0, 2, 3, 5, 7, 9, 10}};
const Scale kPhrygian = {7, {0, 1, 3, 5, 7, 8, 10}};
const Scale kHarmonicMinor = {7, {0, 2, 3, 5, 7, 8, 11}};
const Scale kLydian = {7, {0, 2, 4, 6, 7, 9, 11}};
const Scale kPentatonic = {5, {0, 2, 4, 7, 9}};
const Scale kHirajoshi = {5, {0, 2, 3, 7, 8}};

struct Piece {
    int track;
    const char* mood;
    float bpm;
    int root;  // MIDI note of the key
    const Scale* scale;
    int chords[8];  // scale degrees, one chord per bar, repeating
    int bars;
    Lead lead;
    Bass bass;
    Drums drums;
    float density;  // chance of a melody note on an off-beat eighth
    bool echo;      // a hall delay over everything
    bool loop;      // played in a loop by the game
};

const Piece kPieces[] = {
    {0, "menu", 112, 60, &kMajor, {0, 4, 5, 3, 0, 4, 5, 3}, 16, kChip, kBassWalk, kPop, 0.45f, false, true},
    {1,
     "jungle gate",
     120,
     67,
     &kPentatonic,
     {0, 3, 4, 0, 2, 3, 4, 0},
     8,
     kMallet,
     kBassWalk,
     kHandDrums,
     0.6f,
     false,
     true},
    {2, "bat caves", 76, 62, &kMinor, {0, 5, 6, 0, 0, 5, 3, 4}, 8, kPluck, kBassLong, kNoDrums, 0.25f, true, true},
    {3, "night shift", 84, 57, &kDorian, {0, 3, 0, 3, 6, 3, 0, 4}, 8, kFlute, kBassLong, kSoftHats, 0.3f, false, true},
    {4,
     "eastern garden",
     90,
     64,
     &kHirajoshi,
     {0, 3, 1, 0, 0, 3, 4, 0},
     8,
     kPluck,
     kBassLong,
     kNoDrums,
     0.35f,
     false,
     true},
    {5, "deep halls", 70, 52, &kPhrygian, {0, 1, 0, 6, 0, 1, 5, 6}, 8, kMallet, kBassLong, kNoDrums, 0.2f, true, true},
    {6, "archive", 96, 60, &kMinor, {0, 3, 6, 2, 5, 3, 4, 4}, 8, kMusicBox, kBassWalk, kSoftHats, 0.4f, true, true},
    {7, "ruins", 80, 59, &kMinor, {0, 6, 5, 4, 0, 6, 5, 6}, 8, kSawLead, kBassLong, kHeavy, 0.3f, false, true},
    {8, "volcano", 132, 64, &kHarmonicMinor, {0, 5, 3, 4, 0, 5, 1, 4}, 8, kChip, kBassDrive, kPop, 0.55f, false, true},
    {9, "lava works", 140, 62, &kMinor, {0, 0, 5, 6, 0, 0, 3, 4}, 8, kSawLead, kBassDrive, kMachine, 0.5f, false, true},
    {10, "room X", 110, 65, &kLydian, {0, 1, 0, 1, 5, 4, 1, 4}, 8, kChip, kBassWalk, kPop, 0.5f, true, true},
    {11,
     "story book",
     72,
     65,
     &kMajor,
     {0, 5, 3, 4, 0, 5, 1, 4},
     8,
     kMusicBox,
     kBassLong,
     kNoDrums,
     0.35f,
     false,
     true},
    {12, "ending", 100, 60, &kMajor, {0, 3, 4, 0, 5, 3, 4, 0}, 8, kChip, kBassWalk, kPop, 0.5f, true, true},
    {13, "statistics", 92, 67, &kMajor, {0, 2, 3, 4, 0, 2, 3, 4}, 8, kPluck, kBassWalk, kSoftHats, 0.4f, false, true},
    {14, "intro", 140, 60, &kMajor, {0, 4, 0, 0, 0, 0, 0, 0}, 2, kChip, kBassLong, kPop, 0.6f, true, false},
};

constexpr float kVorbisQuality = 0.3f;
constexpr float kTailSeconds = 3.0f;  // ring-out of a one-shot piece

float midiFreq(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Note of scale degree d (any integer) above the root.
int degreeNote(const Piece& p, int d) {
    int n = p.scale->count;
    int octave = (d >= 0) ? d / n : -((-d + n - 1) / n);
    int idx = d - octave * n;
    return p.root + 12 * octave + p.scale->steps[idx];
}

// The track being rendered: samples wrap round for looping pieces.
struct Mix {
    std::vector<float> buf;
    bool wrap;
    void add(size_t i, float v) {
        if (wrap)
            buf[i % buf.size()] += v;
        else if (i < buf.size())
            buf[i] += v;
    }
};

void playNote(Mix& m, Lead kind, float freq, size_t start, float seconds, float amp, Rng& rng) {
    size_t n = samplesOf(seconds + (kind == kFlute || kind == kSawLead ? 0.08f : 0.6f));
    Phase a, b, vib;
    LowPass lp;
    lp.set(kind == kSawLead ? 1400.0f : 3000.0f);
    // Plucked string: a noise burst circulating in a damped delay line.
    std::vector<float> line;
    size_t pos = 0;
    if (kind == kPluck) {
        line.resize(std::max<size_t>(2, static_cast<size_t>(kSampleRate / freq)));
        for (float& v : line) v = rng.noise();
    }
    for (size_t i = 0; i < n; ++i) {
        float t = timeOf(i);
        float v = 0;
        switch (kind) {
            case kChip:
                v = softSquare(a.step(freq), 7) * 0.5f * attackRelease(t, seconds + 0.08f, 0.005f, 0.08f);
                break;
            case kMallet:
                v = (sine(a.step(freq)) + 0.3f * sine(b.step(freq * 4.0f)) * std::exp(-t * 30)) *
                    attackDecay(t, 0.002f, 0.2f);
                break;
            case kMusicBox:
                v = (sine(a.step(freq * 2)) + 0.25f * sine(b.step(freq * 6.02f))) * attackDecay(t, 0.002f, 0.35f) *
                    0.8f;
                break;
            case kPluck: {
                size_t next = (pos + 1) % line.size();
                float out = line[pos];
                line[pos] = 0.498f * (line[pos] + line[next]);
                pos = next;
                v = out * 0.8f * attackRelease(t, timeOf(n), 0.002f, 0.05f);
                break;
            }
            case kFlute: {
                float f = freq * (1.0f + 0.006f * sine(vib.step(5.0f)) * std::fmin(1.0f, t * 2));
                v = (sine(a.step(f)) + 0.15f * sine(b.step(f * 2))) + 0.05f * rng.noise();
                v *= attackRelease(t, seconds + 0.08f, 0.06f, 0.1f) * 0.6f;
                break;
            }
            case kSawLead:
                v = lp.run(softSaw(a.step(freq), 10) + softSaw(b.step(freq * 1.005f), 10)) * 0.45f *
                    attackRelease(t, seconds + 0.08f, 0.02f, 0.08f);
                break;
        }
        m.add(start + i, v * amp);
    }
}

void playBass(Mix& m, float freq, size_t start, float seconds, float amp) {
    size_t n = samplesOf(seconds + 0.05f);
    Phase a;
    LowPass lp;
    lp.set(500);
    for (size_t i = 0; i < n; ++i) {
        float t = timeOf(i);
        float v = lp.run(softSaw(a.step(freq), 6)) * attackRelease(t, seconds + 0.05f, 0.01f, 0.06f);
        m.add(start + i, v * amp);
    }
}

void playPad(Mix& m, const int notes[3], size_t start, float seconds, float amp) {
    size_t n = samplesOf(seconds + 0.3f);
    Phase ph[6];
    for (size_t i = 0; i < n; ++i) {
        float t = timeOf(i);
        float v = 0;
        for (int k = 0; k < 3; ++k) {
            float f = midiFreq(static_cast<float>(notes[k]));
            v += sine(ph[2 * k].step(f)) + sine(ph[2 * k + 1].step(f * 1.004f));
        }
        m.add(start + i, v * amp * attackRelease(t, seconds + 0.3f, 0.25f, 0.35f));
    }
}

enum DrumSound { kKick, kSnare, kHat };
void playDrum(Mix& m, DrumSound d, size_t start, float amp, Rng& rng) {
    Phase a;
    HighPass hp;
    hp.set(6000);
    size_t n = samplesOf(d == kHat ? 0.05f : 0.25f);
    for (size_t i = 0; i < n; ++i) {
        float t = timeOf(i);
        float v = 0;
        if (d == kKick) v = sine(a.step(glide(t, 0.12f, 130, 45))) * attackDecay(t, 0.002f, 0.08f) * 1.2f;
        if (d == kSnare) v = (rng.noise() * 0.7f + sine(a.step(190)) * 0.5f) * attackDecay(t, 0.001f, 0.05f);
        if (d == kHat) v = hp.run(rng.noise()) * attackDecay(t, 0.001f, 0.012f) * 0.6f;
        m.add(start + i, v * amp);
    }
}

// Eight eighths per bar: bit i set = a hit on eighth i.
struct DrumPattern {
    uint8_t kick, snare, hat;
};
const DrumPattern kDrumPatterns[] = {
    {0x00, 0x00, 0x00},  // none
    {0x11, 0x44, 0xFF},  // pop: kick on 1 and 3, snare on 2 and 4, eighths
    {0x25, 0x90, 0xAA},  // hand drums: syncopated
    {0x00, 0x00, 0x55},  // soft hats on the beats
    {0x01, 0x10, 0x00},  // heavy: slow kick and snare
    {0x55, 0x22, 0xFF},  // machine: four on the floor, busy
};

// A four-bar motif in degrees above the chord's root; -100 = rest.
void makeMotif(const Piece& p, Rng& rng, int motif[4][8]) {
    int d = 0;
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            bool strong = (e % 2 == 0);
            if (!strong && rng.uniform() > p.density) {
                motif[bar][e] = -100;
                continue;
            }
            if (e == 0)
                d = 2 * rng.below(3);  // a chord tone on the downbeat
            else
                d += rng.below(5) - 2;
            if (d > 7) d -= 3;
            if (d < -2) d += 3;
            motif[bar][e] = (strong && e != 0 && rng.uniform() < 0.3f) ? -100 : d;
        }
    }
}

std::vector<float> renderPiece(const Piece& p) {
    Rng rng(static_cast<uint32_t>(500 + p.track));
    float beat = 60.0f / p.bpm;
    float eighth = beat / 2;
    float barLen = beat * 4;
    size_t total = samplesOf(barLen * p.bars);
    Mix m;
    m.wrap = p.loop;
    m.buf.assign(p.loop ? total : total + samplesOf(barLen + kTailSeconds), 0.0f);

    int motif[4][8];
    makeMotif(p, rng, motif);
    const DrumPattern& drums = kDrumPatterns[p.drums];
    int bars = p.loop ? p.bars : p.bars + 1;
    for (int bar = 0; bar < bars; ++bar) {
        bool finalChord = !p.loop && bar == p.bars;
        int chord = finalChord ? 0 : p.chords[bar % 8];
        size_t barStart = samplesOf(barLen * bar);
        int pad[3] = {degreeNote(p, chord) - 12, degreeNote(p, chord + 2) - 12, degreeNote(p, chord + 4) - 12};
        playPad(m, pad, barStart, finalChord ? barLen * 1.5f : barLen, 0.05f);
        float bassFreq = midiFreq(static_cast<float>(degreeNote(p, chord) - 24));
        if (finalChord || p.bass == kBassLong) {
            playBass(m, bassFreq, barStart, barLen * 0.95f, 0.35f);
        } else {
            int per = p.bass == kBassWalk ? 4 : 8;
            float step = barLen / per;
            for (int k = 0; k < per; ++k) {
                int deg = (p.bass == kBassWalk && k % 2 == 1) ? chord + 4 : chord;
                float f = midiFreq(static_cast<float>(degreeNote(p, deg) - 24));
                playBass(m, f, barStart + samplesOf(step * k), step * 0.8f, 0.3f);
            }
        }
        if (finalChord) {
            playNote(m, p.lead, midiFreq(static_cast<float>(degreeNote(p, 7))), barStart, barLen, 0.4f, rng);
            continue;
        }
        for (int e = 0; e < 8; ++e) {
            size_t at = barStart + samplesOf(eighth * e);
            if (drums.kick >> e & 1) playDrum(m, kKick, at, 0.7f, rng);
            if (drums.snare >> e & 1) playDrum(m, kSnare, at, 0.35f, rng);
            if (drums.hat >> e & 1) playDrum(m, kHat, at, 0.25f, rng);
            int d = motif[bar % 4][e];
            if (d == -100) continue;
            // Every second pass of the motif rises a step for variety.
            if ((bar / 4) % 2 == 1 && e >= 4) d += 1;
            int len = 1;
            while (e + len < 8 && motif[bar % 4][e + len] == -100 && len < 4) ++len;
            float f = midiFreq(static_cast<float>(degreeNote(p, chord + d)));
            playNote(m, p.lead, f, at, eighth * len * 0.9f, 0.35f, rng);
        }
    }
    if (p.echo) {
        // Feedback delay of three eighths, applied round the circle too.
        size_t delay = samplesOf(eighth * 3);
        std::vector<float> wet(m.buf.size(), 0.0f);
        size_t n = m.buf.size();
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                size_t j = i + delay;
                if (j >= n && !p.loop) break;
                wet[j % n] = (m.buf[i] + wet[i]) * 0.35f;
            }
        for (size_t i = 0; i < n; ++i) m.buf[i] += wet[i];
    }
    for (float& v : m.buf) v = std::tanh(v * 1.2f);
    if (p.loop) removeOffset(m.buf);
    normalise(m.buf, 0.8f);
    if (!p.loop) {
        // Fade the ring-out to silence.
        size_t fade = samplesOf(1.5f);
        for (size_t i = 0; i < fade; ++i) m.buf[m.buf.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return m.buf;
}

// One finished track: the Ogg image, or empty when encoding failed.
std::vector<uint8_t> encodePiece(const Piece& p) {
    std::vector<float> x = renderPiece(p);
    std::vector<uint8_t> ogg;
    if (!allFinite(x)) return ogg;
    std::vector<int16_t> pcm = toPcm16(x);
    if (!plat::encodeOggVorbis(pcm.data(), pcm.size(), 1, kSampleRate, kVorbisQuality, ogg)) ogg.clear();
    return ogg;
}

}  // namespace

bool writeMusic() {
    // The pieces are independent: render and encode them on all cores, then
    // write them in order.
    constexpr size_t count = sizeof kPieces / sizeof kPieces[0];
    std::vector<std::vector<uint8_t>> tracks(count);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) tracks[i] = encodePiece(kPieces[i]);
    };
    unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned c = 1; c < cores; ++c) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();

    for (size_t i = 0; i < count; ++i) {
        std::vector<uint8_t>& ogg = tracks[i];
        std::string hiddenPath = musicTrackPath(kPieces[i].track, "kzm");
        const char* hidden = hiddenPath.c_str();
        if (ogg.size() <= static_cast<size_t>(kMusicHeaderSize) ||
            std::memcmp(ogg.data(), kOggHeader, kMusicHeaderSize) != 0)
            return fail("music not encoded as an Ogg stream", hidden);
        std::memcpy(ogg.data(), kHiddenMusicHeader, kMusicHeaderSize);
        if (!writeFile(hidden, ogg)) return false;
        // A playable copy left by an interrupted game would shadow the new track.
        const char* playable = musicTrackPath(kPieces[i].track, "ogg");
        if (plat::fileExists(playable) && !plat::deleteFile(playable)) return fail("cannot remove", playable);
    }
    return true;
}

}  // namespace gen
