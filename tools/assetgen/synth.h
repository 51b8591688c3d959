// Small building blocks of the synthesised sounds and music: envelopes,
// filters, oscillators, seamless loops and level normalising. Everything
// works on float samples at the generator's sample rate.
#pragma once
#include <cmath>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace gen {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

inline size_t samplesOf(float seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5f); }
inline float timeOf(size_t i) { return static_cast<float>(i) / kSampleRate; }

// Linear attack to 1, then exponential decay with time constant decay.
inline float attackDecay(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Rises over attack, holds, falls linearly over the last release seconds.
inline float attackRelease(float t, float length, float attack, float release) {
    float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
    float r = release > 0 ? std::fmin(1.0f, (length - t) / release) : 1.0f;
    return std::fmax(0.0f, std::fmin(a, r));
}
// Exponential glide from f0 to f1 over length seconds.
inline float glide(float t, float length, float f0, float f1) {
    float k = length > 0 ? std::fmin(1.0f, t / length) : 1.0f;
    return f0 * std::pow(f1 / f0, k);
}

struct LowPass {
    float y = 0, a = 1;
    void set(float cutoff) { a = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate); }
    float run(float x) { return y += a * (x - y); }
};
struct HighPass {
    LowPass lp;
    void set(float cutoff) { lp.set(cutoff); }
    float run(float x) { return x - lp.run(x); }
};
// Resonant band pass (constant peak gain).
struct BandPass {
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(float centre, float q) {
        float w = kTwoPi * centre / kSampleRate;
        float alpha = std::sin(w) / (2.0f * q);
        float a0 = 1.0f + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0f * std::cos(w) / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float run(float x) {
        float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Phase accumulator of an oscillator whose frequency may change every sample.
struct Phase {
    float p = 0;
    float step(float freq) {
        p += freq / kSampleRate;
        p -= std::floor(p);
        return p;
    }
};
// One period of a waveform in a table, read with linear interpolation: the
// oscillators run over millions of samples and a table is much faster than
// summing sines, with the same result on every run.
constexpr int kTableSize = 4096;
struct WaveTable {
    float v[kTableSize + 1];
    float at(float phase) const {
        float x = phase * kTableSize;
        int i = static_cast<int>(x);
        if (i >= kTableSize) i = kTableSize - 1;
        if (i < 0) i = 0;
        float f = x - static_cast<float>(i);
        return v[i] + (v[i + 1] - v[i]) * f;
    }
};
// Table of sum over harmonics h = 1, 1 + step, ... <= count of sin(h x) / h.
inline WaveTable makeHarmonicTable(int count, int step, float gain) {
    WaveTable t;
    for (int i = 0; i <= kTableSize; ++i) {
        double x = 2.0 * 3.14159265358979323846 * i / kTableSize;
        double s = 0;
        for (int h = 1; h <= count; h += step) s += std::sin(h * x) / h;
        t.v[i] = static_cast<float>(s * gain);
    }
    return t;
}
constexpr int kMaxHarmonics = 16;
inline float sine(float phase) {
    static const WaveTable table = makeHarmonicTable(1, 1, 1.0f);
    return table.at(phase - std::floor(phase));
}
// Sawtooth and square softened to a few harmonics (no aliasing).
inline float softSaw(float phase, int harmonics) {
    static const struct Set {
        WaveTable t[kMaxHarmonics + 1];
        Set() {
            for (int h = 1; h <= kMaxHarmonics; ++h) t[h] = makeHarmonicTable(h, 1, 0.55f);
        }
    } set;
    return set.t[harmonics].at(phase - std::floor(phase));
}
inline float softSquare(float phase, int harmonics) {
    static const struct Set {
        WaveTable t[kMaxHarmonics + 1];
        Set() {
            for (int h = 1; h <= kMaxHarmonics; ++h) t[h] = makeHarmonicTable(h, 2, 0.8f);
        }
    } set;
    return set.t[harmonics].at(phase - std::floor(phase));
}

// Turns a buffer of n + overlap samples into a loop of n samples: the tail
// is cross-faded into the head, so the sample after the last one is the
// natural continuation of the sound and the loop point cannot click.
inline void makeSeamlessLoop(std::vector<float>& x, size_t overlap) {
    if (x.size() <= overlap) return;
    size_t n = x.size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(overlap);
        x[i] = x[i] * w + x[n + i] * (1.0f - w);
    }
    x.resize(n);
}

// Scales the buffer so that its peak is peak (silence stays silence).
inline void normalise(std::vector<float>& x, float peak) {
    float m = 0;
    for (float v : x) m = std::fmax(m, std::fabs(v));
    if (m <= 1e-9f) return;
    float k = peak / m;
    for (float& v : x) v *= k;
}

// False when a voice produced a NaN or an infinity somewhere.
inline bool allFinite(const std::vector<float>& x) {
    for (float v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

// Removes a constant offset, which would otherwise thump at start and stop.
inline void removeOffset(std::vector<float>& x) {
    if (x.empty()) return;
    double sum = 0;
    for (float v : x) sum += v;
    float mean = static_cast<float>(sum / static_cast<double>(x.size()));
    for (float& v : x) v -= mean;
}

}  // namespace gen
