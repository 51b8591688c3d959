// The sound samples data\sounds\w00.wav to w117.wav and the extra samples
// wa00.wav to wa02.wav: 22050 Hz, 16-bit mono, synthesised from one table
// that gives every sample number its voice (a small procedure) and that
// voice's parameters. Samples the game plays in a loop are made seamless.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/names/sound_ids.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/synth.h"

namespace gen {

namespace {

struct SoundRecipe;
using Voice = void (*)(const SoundRecipe& s, Rng& rng, std::vector<float>& out);

struct SoundRecipe {
    int number;  // sample number; 200 + n for the extra sample wa0n
    Voice voice;
    float seconds;  // length (of one loop turn for looping samples)
    float f0, f1;   // main frequencies of the voice (start and end, or two partners)
    int variant;    // choice of the voice (pattern, grain count ...)
    float level;    // peak level 0..1
    bool loop;      // played with the loop flag: must loop without a click
    bool echo;      // the episode's echo version of a sound
};

float length(const std::vector<float>& out) { return timeOf(out.size()); }

// ---- one-shot voices ----

// Short pitched blip (menu hover, selector, selection).
void tick(const SoundRecipe& s, Rng&, std::vector<float>& out) {
    Phase ph;
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float p = ph.step(glide(t, len, s.f0, s.f1));
        out[i] = (sine(p) + 0.25f * sine(2 * p)) * attackDecay(t, 0.002f, len / 4);
    }
}

// Mechanical click: a noise spike and a damped body tone (clicks, plates, knocks).
void click(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    Phase body, ring;
    HighPass hp;
    hp.set(1500);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float n = hp.run(rng.noise()) * attackDecay(t, 0.0005f, 0.004f);
        float b = sine(body.step(s.f1)) * attackDecay(t, 0.001f, 0.03f);
        float r = sine(ring.step(s.f0)) * attackDecay(t, 0.001f, 0.012f) * 0.5f;
        out[i] = n + b + r;
    }
}

// Landing thud: a falling low tone and a muffled noise burst.
void thud(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    Phase ph;
    LowPass lp;
    lp.set(350);
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float tone = sine(ph.step(glide(t, len * 0.5f, s.f0, s.f1))) * attackDecay(t, 0.003f, len / 4);
        float dust = lp.run(rng.noise()) * attackDecay(t, 0.001f, 0.05f) * 2.5f;
        out[i] = tone + dust;
    }
}

// Metal hit: inharmonic partials with their own decays.
void clank(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    const float ratio[] = {1.0f, 2.32f, 4.25f, 6.63f, 8.9f};
    const float gain[] = {1.0f, 0.7f, 0.45f, 0.3f, 0.2f};
    Phase ph[5], second;
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float v = rng.noise() * attackDecay(t, 0.0005f, 0.003f);
        for (int k = 0; k < 5; ++k)
            v += gain[k] * sine(ph[k].step(s.f0 * ratio[k])) * attackDecay(t, 0.001f, len / (3 + 2 * k));
        // A second, softer hit a moment later when f1 gives its delay.
        float p2 = second.step(s.f0 * 1.19f);
        if (s.f1 > 0 && t > s.f1) v += 0.5f * sine(p2) * attackDecay(t - s.f1, 0.001f, len / 6);
        out[i] = v;
    }
}

// Breaking stone or wall: a noise burst whose colour darkens, and debris.
void crash(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    LowPass lp, grainLp;
    grainLp.set(2500);
    float len = length(out);
    std::vector<float> grains(out.size(), 0.0f);
    for (int g = 0; g < s.variant; ++g) {
        float at = len * std::pow(rng.uniform(), 1.8f);
        size_t start = samplesOf(at);
        size_t n = samplesOf(0.006f + 0.02f * rng.uniform());
        float amp = (0.3f + 0.7f * rng.uniform()) * (1.0f - at / len);
        for (size_t k = 0; k < n && start + k < grains.size(); ++k)
            grains[start + k] += grainLp.run(rng.noise()) * amp * (1.0f - static_cast<float>(k) / n);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        lp.set(glide(t, len, s.f0, s.f1));
        out[i] = lp.run(rng.noise()) * attackDecay(t, 0.002f, len / 5) * 1.5f + grains[i];
    }
}

// Shot: a sharp crack and a quick falling "pew".
void shot(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    HighPass hp;
    hp.set(1200);
    Phase ph;
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float crack = hp.run(rng.noise()) * attackDecay(t, 0.0005f, 0.02f);
        float pew = softSquare(ph.step(glide(t, len * 0.6f, s.f0, s.f1)), 5) * attackDecay(t, 0.002f, len / 3) * 0.6f;
        out[i] = crack + pew;
    }
}

// Sweep with shimmer: teleports, magic vanishing, beams.
void sweep(const SoundRecipe& s, Rng&, std::vector<float>& out) {
    Phase a, b, c, lfo;
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float vib = 1.0f + 0.02f * sine(lfo.step(7.0f));
        float f = glide(t, len, s.f0, s.f1) * vib;
        float v = sine(a.step(f)) + 0.6f * sine(b.step(f * 1.503f)) + 0.4f * sine(c.step(f * 2.01f));
        out[i] = v * attackRelease(t, len, len * 0.15f, len * 0.4f);
    }
}

// Tuned bells in a short figure; the variant picks the figure (jingles).
void chime(const SoundRecipe& s, Rng&, std::vector<float>& out) {
    static const int kFigures[][8] = {
        {0, 4, 7, 12, -99},            // 0 rising major: pick-up, found
        {0, 7, -99},                   // 1 up a fifth: saved
        {7, 0, -99},                   // 2 down a fifth: loaded
        {0, -1, -5, -99},              // 3 sinking: failure
        {0, 4, 7, 12, 7, 12, 16, 19},  // 4 fanfare: solved
        {12, -99},                     // 5 single bell
        {0, 12, -99},                  // 6 octave: locked
        {12, 0, -99},                  // 7 octave down: unlocked
        {0, 3, 7, -99},                // 8 minor: leaving
    };
    const int* fig = kFigures[s.variant];
    int notes = 0;
    while (notes < 8 && fig[notes] != -99) ++notes;
    float len = length(out);
    float spacing = len / (notes + 2.5f);
    for (int k = 0; k < notes; ++k) {
        float f = s.f0 * std::pow(2.0f, fig[k] / 12.0f);
        size_t start = samplesOf(spacing * k);
        Phase p1, p2, p3;
        float last = (k == notes - 1) ? 1.6f : 1.0f;
        for (size_t i = start; i < out.size(); ++i) {
            float t = timeOf(i - start);
            float v = sine(p1.step(f)) + 0.4f * sine(p2.step(f * 2.0f)) + 0.15f * sine(p3.step(f * 3.01f));
            out[i] += v * attackDecay(t, 0.003f, spacing * 1.2f * last) * 0.6f;
        }
    }
}

// A voice crying out: a vibrating sawtooth through two vowel formants.
void scream(const SoundRecipe& s, Rng&, std::vector<float>& out) {
    Phase ph, lfo;
    BandPass f1, f2;
    f1.set(750, 5);
    f2.set(1150, 6);
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float pitch = glide(t, len, s.f0, s.f1) * (1.0f + 0.03f * sine(lfo.step(6.5f)));
        float src = softSaw(ph.step(pitch), 12);
        float v = f1.run(src) * 2.0f + f2.run(src) * 1.5f;
        out[i] = v * attackRelease(t, len, 0.04f, len * 0.5f);
    }
}

// Camera shutter: click, short whir, click.
void shutter(const SoundRecipe&, Rng& rng, std::vector<float>& out) {
    BandPass bp;
    bp.set(3200, 2);
    HighPass hp;
    hp.set(2000);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float c1 = hp.run(rng.noise()) * attackDecay(t, 0.0003f, 0.003f);
        float c2 = t > 0.11f ? rng.noise() * attackDecay(t - 0.11f, 0.0003f, 0.005f) * 0.8f : 0.0f;
        float whir = (t > 0.01f && t < 0.1f) ? bp.run(rng.noise()) * 0.5f * std::sin(kPi * (t - 0.01f) / 0.09f) : 0.0f;
        out[i] = c1 + c2 + whir;
    }
}

// Swish of air or paper: band-passed noise gliding from f0 to f1.
void swish(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    BandPass bp;
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        if ((i & 15) == 0) bp.set(glide(t, len, s.f0, s.f1), 1.5f);
        out[i] = bp.run(rng.noise()) * std::sin(kPi * t / len);
    }
}

// Deep rumble that swells and fades: earthquake, rock slides.
void rumble(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    LowPass lp1, lp2, grainLp;
    lp1.set(s.f0);
    lp2.set(s.f0);
    grainLp.set(900);
    float len = length(out);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        float low = lp2.run(lp1.run(rng.noise())) * 6.0f;
        float rocks = (rng.uniform() < s.variant / 20000.0f) ? 1.0f : 0.0f;
        float r = grainLp.run(rocks * rng.noise() * 8.0f);
        out[i] = (low + r) * std::pow(std::sin(kPi * t / len), 0.7f);
    }
}

// Error buzzer: variant pulses of a dull square tone.
void buzzer(const SoundRecipe& s, Rng&, std::vector<float>& out) {
    Phase ph;
    float len = length(out);
    float pulse = len / (2 * s.variant);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        int k = static_cast<int>(t / pulse);
        float on = (k % 2 == 0) ? attackRelease(t - k * pulse, pulse, 0.004f, 0.01f) : 0.0f;
        out[i] = softSquare(ph.step(k >= 2 ? s.f1 : s.f0), 7) * on;
    }
}

// Chirping birds (or squawking parrots with variant 1).
void birds(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    float len = length(out);
    int calls = 5 + s.variant * 2;
    for (int c = 0; c < calls; ++c) {
        float at = (len - 0.4f) * rng.uniform();
        bool parrot = s.variant == 1 && (c % 3 == 0);
        float base = parrot ? 700.0f + 300 * rng.uniform() : s.f0 + (s.f1 - s.f0) * rng.uniform();
        int chirps = 1 + rng.below(4);
        for (int k = 0; k < chirps; ++k) {
            size_t start = samplesOf(at + k * 0.09f);
            float dur = parrot ? 0.18f : 0.05f + 0.03f * rng.uniform();
            Phase ph, fm;
            BandPass f;
            f.set(1400, 3);
            for (size_t i = start; i < start + samplesOf(dur) && i < out.size(); ++i) {
                float t = timeOf(i - start);
                float env = std::sin(kPi * t / dur);
                if (parrot) {
                    out[i] += f.run(softSaw(ph.step(base * (1.0f + 0.3f * t / dur)), 10)) * env * 1.5f;
                } else {
                    float freq = base * (1.0f + 0.5f * t / dur) + 300 * sine(fm.step(60));
                    out[i] += sine(ph.step(freq)) * env * 0.5f;
                }
            }
        }
    }
}

// ---- looping voices (the caller makes them seamless) ----

// Stone scraping over stone: dark noise with grit and an uneven grip.
void scrapeLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    LowPass lp, grip;
    HighPass hp;
    lp.set(s.f0);
    grip.set(6);
    hp.set(60);
    for (size_t i = 0; i < out.size(); ++i) {
        float g = 0.6f + 0.4f * std::fabs(grip.run(rng.noise()) * 12.0f);
        float grit = (rng.uniform() < 0.004f) ? rng.noise() * 2.0f : 0.0f;
        out[i] = hp.run(lp.run(rng.noise()) * 3.0f * g + grit * (s.variant ? 1.0f : 0.4f));
    }
}

// Rolling stone: a low rumble with a bump on every turn (f1 turns per second).
void rollLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    LowPass lp1, lp2;
    HighPass hp;
    lp1.set(s.f0);
    lp2.set(s.f0);
    hp.set(30);
    Phase turn;
    for (size_t i = 0; i < out.size(); ++i) {
        float p = turn.step(s.f1);
        float bump = std::exp(-p * 18.0f) * 0.8f;
        out[i] = hp.run(lp2.run(lp1.run(rng.noise())) * 6.0f * (0.7f + bump));
    }
}

// Ice or smooth stone sliding: a soft high hiss that breathes slowly.
void slideLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    BandPass bp;
    bp.set(s.f0, 0.8f);
    Phase lfo;
    for (size_t i = 0; i < out.size(); ++i) out[i] = bp.run(rng.noise()) * (0.8f + 0.2f * sine(lfo.step(s.f1)));
}

// Motor or machine: a buzzing harmonic tone with a slow beat (f1 Hz).
void humLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    Phase ph, beat;
    LowPass lp;
    lp.set(800);
    for (size_t i = 0; i < out.size(); ++i) {
        float v = softSaw(ph.step(s.f0), 8) + lp.run(rng.noise()) * 0.6f;
        out[i] = v * (0.75f + 0.25f * sine(beat.step(s.f1)));
    }
}

// Electric field: a square hum with crackles.
void buzzLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    Phase ph;
    HighPass hp;
    hp.set(2500);
    for (size_t i = 0; i < out.size(); ++i) {
        float crackle = (rng.uniform() < 0.01f) ? 1.0f : 0.0f;
        out[i] = softSquare(ph.step(s.f0), 9) * 0.5f + hp.run(crackle * rng.noise() * 3.0f) + rng.noise() * 0.05f;
    }
}

// Wind: noise through a band that wanders between f0 and f1.
void windLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    BandPass bp;
    Phase slow, slower;
    for (size_t i = 0; i < out.size(); ++i) {
        float m = 0.5f + 0.3f * sine(slow.step(0.23f)) + 0.2f * sine(slower.step(0.09f));
        if ((i & 31) == 0) bp.set(s.f0 + (s.f1 - s.f0) * m, 2.0f);
        out[i] = bp.run(rng.noise()) * (0.5f + 0.5f * m);
    }
}

// Random short events over a bed of noise: bubbles, drips, crickets, crackle.
void eventsLoop(const SoundRecipe& s, Rng& rng, std::vector<float>& out) {
    LowPass bed;
    bed.set(s.variant == 3 ? 400 : 200);
    for (size_t i = 0; i < out.size(); ++i) out[i] = bed.run(rng.noise()) * (s.variant == 3 ? 2.5f : 1.2f);
    float len = length(out);
    // Events per second by kind: 0 bubbles, 1 drips, 2 crickets, 3 fire crackle, 4 water.
    const float rate[] = {6, 1.5f, 3, 25, 80};
    int events = static_cast<int>(rate[s.variant] * len);
    for (int e = 0; e < events; ++e) {
        float at = len * rng.uniform();
        size_t start = samplesOf(at);
        float dur = s.variant == 2 ? 0.12f : s.variant == 3 ? 0.004f : s.variant == 4 ? 0.03f : 0.06f;
        float f = s.f0 + (s.f1 - s.f0) * rng.uniform();
        float amp = 0.3f + 0.7f * rng.uniform();
        Phase ph, pulse;
        for (size_t i = start; i < start + samplesOf(dur) && i < out.size(); ++i) {
            float t = timeOf(i - start);
            float env = std::sin(kPi * t / dur);
            float v;
            if (s.variant == 2)
                v = sine(ph.step(f)) * (sine(pulse.step(40)) > 0 ? 1.0f : 0.0f) * 0.4f;
            else if (s.variant == 3)
                v = rng.noise();
            else
                v = sine(ph.step(f * (1.0f + 1.5f * t / dur))) * 0.7f;
            out[i] += v * env * amp;
        }
    }
}

// The samples. Uses noted where the game plays a sample for a fixed event;
// the others are signals, machine and editor sounds, and sounds that level
// authors can fire with sound triggers.
const SoundRecipe kSounds[] = {
    {kSoundMenuHover, tick, 0.06f, 1900, 1500, 0, 0.5f, false, false},          // menu item hovered
    {kSoundClick, click, 0.08f, 2400, 900, 0, 0.8f, false, false},              // menu click, lever flipping back
    {kSoundLeverPulled, clank, 0.35f, 420, 0.06f, 0, 0.8f, false, false},       // lever pulled
    {kSoundStoneLands, thud, 0.45f, 110, 45, 0, 0.95f, false, false},           // stone lands
    {kSoundPushStone, scrapeLoop, 1.2f, 500, 0, 1, 0.7f, true, false},          // pushing a stone (loop)
    {kSoundPlatePressed, click, 0.15f, 600, 180, 0, 0.8f, false, false},        // pressure plate pressed
    {kSoundCrushed, crash, 0.7f, 2500, 150, 40, 1.0f, false, false},            // character crushed
    {kSoundLanding, thud, 0.22f, 190, 80, 0, 0.8f, false, false},               // character lands (1-2 cells)
    {kSoundPlayMenu, swish, 0.22f, 700, 2600, 0, 0.6f, false, false},           // play menu opens
    {kSoundTeleport, sweep, 2.2f, 260, 2600, 0, 0.7f, false, false},            // teleport
    {kSoundGateOpens, clank, 0.6f, 180, 0.25f, 0, 0.8f, false, false},          // gate opens
    {kSoundLeftLevel, chime, 0.8f, 660, 0, 8, 0.7f, false, false},              // character leaves through the exit
    {kSoundPlatformStops, clank, 0.4f, 140, 0, 0, 0.8f, false, false},          // sliding platform stops
    {kSoundLiftStops, clank, 0.6f, 95, 0.1f, 0, 0.9f, false, false},            // lift cabin stops
    {kSoundPlatformMotor, humLoop, 1.0f, 82, 4, 0, 0.6f, true, false},          // sliding platform motor (loop)
    {kSoundShooterFires, shot, 0.3f, 1800, 300, 0, 0.9f, false, false},         // shooter fires
    {kSoundTremor, rumble, 3.0f, 70, 0, 6, 0.8f, false, false},                 // tremor of the play field
    {kSoundStonePairVanishes, sweep, 0.8f, 1800, 300, 0, 0.7f, false, false},   // stone pair vanishes
    {kSoundMagnetOn, sweep, 0.7f, 90, 240, 0, 0.7f, false, false},              // magnet switched on
    {kSoundSoftWind, windLoop, 4.0f, 300, 900, 0, 0.5f, true, false},           // ambience: soft wind (loop)
    {kSoundLongFall, scream, 1.6f, 520, 180, 0, 0.9f, false, false},            // long fall, falling out of the field
    {kSoundPageTurned, swish, 0.35f, 3500, 1200, 0, 0.6f, false, false},        // page turned
    {kSoundCraneHook, clank, 0.3f, 300, 0.1f, 0, 0.7f, false, false},           // crane hook moves
    {kSoundAttemptFailed, chime, 1.1f, 330, 0, 3, 0.7f, false, false},          // attempt failed: the menu opens
    {kSoundHardLanding, thud, 0.6f, 95, 35, 0, 1.0f, false, false},             // character lands hard (3 cells)
    {kSoundHelpOpens, chime, 0.6f, 880, 0, 0, 0.6f, false, false},              // help opened, scroll found
    {kSoundSaved, chime, 0.4f, 660, 0, 1, 0.6f, false, false},                  // position saved
    {kSoundLoaded, chime, 0.4f, 660, 0, 2, 0.6f, false, false},                 // position loaded
    {kSoundRefused, buzzer, 0.3f, 140, 110, 2, 0.6f, false, false},             // refused, failed
    {kSoundWakeUp, tick, 0.4f, 300, 700, 0, 0.5f, false, false},                // character wakes up
    {kSoundSelectionBlink, tick, 0.05f, 1300, 1300, 0, 0.5f, false, false},     // selection blink
    {kSoundBarrierField, buzzLoop, 1.0f, 120, 0, 0, 0.6f, true, false},         // barrier field (loop)
    {kSoundGateCloses, clank, 0.6f, 160, 0.2f, 0, 0.8f, false, false},          // gate closes
    {kSoundSolved, chime, 1.8f, 523, 0, 4, 0.8f, false, false},                 // level solved
    {kSoundItemCollected, chime, 0.45f, 1320, 0, 0, 0.6f, false, false},        // item collected
    {kSoundSelectorLimit, click, 0.1f, 300, 120, 0, 0.6f, false, false},        // level selector at its limit
    {kSoundHazardWarning, buzzLoop, 1.0f, 55, 0, 0, 0.5f, true, false},         // hazard warning (loop)
    {kSoundJungleInsects, eventsLoop, 4.0f, 4200, 5200, 2, 0.4f, true, false},  // ambience: jungle insects (loop)
    {kSoundWallCrumbles, crash, 0.9f, 1600, 200, 60, 0.9f, false, false},       // wall crumbles
    {kSoundMachineRunning, humLoop, 1.0f, 110, 2, 0, 0.5f, true, false},        // switched machine running (loop)
    {kSoundLightShooterFires, shot, 0.25f, 2600, 600, 0, 0.8f, false, false},   // light shooter fires
    {kSoundShotHits, click, 0.12f, 1800, 250, 0, 0.7f, false, false},           // shot hits a wall
    {kSoundCraneGrabs, clank, 0.5f, 240, 0, 0, 0.8f, false, false},             // crane grabs a stone
    {kSoundStoneLandsSecond, thud, 0.45f, 140, 60, 0, 0.95f, false, false},     // stone lands (second kind)
    {kSoundHelpCloses, swish, 0.3f, 2400, 600, 0, 0.5f, false, false},          // help closed
    {kSoundCaughtByHazard, scream, 0.8f, 700, 300, 0, 0.9f, false, false},      // character caught by a hazard
    {kSoundHazardEnds, swish, 0.6f, 3000, 300, 0, 0.7f, false, false},          // hazard burns out
    {kSoundOneWaySwitched, tick, 0.2f, 200, 400, 0, 0.6f, false, false},        // one-way block switched
    {kSoundStonesDissolve, sweep, 1.2f, 2400, 900, 0, 0.7f, false, false},      // glassy stones dissolve
    {kSoundCartStops, thud, 0.35f, 160, 90, 0, 0.8f, false, false},             // cart stops
    {kSoundSoftThud, thud, 0.3f, 120, 70, 0, 0.7f, false, false},               // soft thud
    {kSoundNightCrickets, eventsLoop, 4.0f, 4500, 4800, 2, 0.3f, true, false},  // ambience: night crickets (loop)
    {kSoundLightStoneRolling, rollLoop, 1.0f, 260, 3, 0, 0.7f, true, false},    // light rolling stone (loop)
    {kSoundBubblingLava, eventsLoop, 4.0f, 160, 420, 0, 0.6f, true, false},     // ambience: bubbling lava (loop)
    {kSoundLandingEcho, thud, 0.22f, 190, 80, 0, 0.8f, false, true},            // character lands, with echo
    {kSoundIceSliding, slideLoop, 1.0f, 2600, 1, 0, 0.5f, true, false},         // ice stone sliding (loop)
    {kSoundPlateReleased, click, 0.12f, 900, 220, 0, 0.7f, false, false},       // pressure plate released
    {kSoundSelectorMoved, tick, 0.05f, 2300, 2100, 0, 0.5f, false, false},      // level selector changed
    {kSoundHeavyStoneRolling, rollLoop, 1.0f, 150, 2, 0, 0.8f, true, false},    // heavy rolling stone (loop)
    {kSoundLogicGate, tick, 0.25f, 880, 880, 0, 0.5f, false, false},            // logic gate fires
    {kSoundSignalBell, chime, 0.8f, 1047, 0, 5, 0.6f, false, false},            // signal bell
    {kSoundPushHeavyStones, scrapeLoop, 1.2f, 280, 0, 1, 0.8f, true, false},    // pushing heavy stones (loop)
    {kSoundWoodenKnock, click, 0.1f, 700, 300, 0, 0.5f, false, false},          // wooden knock
    {kSoundIronStoneLands, clank, 0.7f, 120, 0, 0, 1.0f, false, false},         // iron stone lands
    {kSoundBeamTeleport, sweep, 3.2f, 1200, 200, 0, 0.7f, false, false},        // beam teleport
    {kSoundTeleportArrival, sweep, 0.8f, 2000, 400, 0, 0.6f, false, false},     // teleport arrival
    {kSoundBeamArrival, sweep, 1.0f, 300, 1500, 0, 0.6f, false, false},         // beam arrival
    {kSoundVictoryJump, chime, 0.9f, 784, 0, 0, 0.6f, false, false},            // victory jump
    {kSoundStoneBreaks, crash, 0.8f, 3000, 250, 50, 0.95f, false, false},       // brittle stone breaks
    {kSoundScream, scream, 1.0f, 600, 380, 0, 0.9f, false, false},              // scream of a deep fall
    {kSoundYawn, tick, 0.6f, 500, 250, 0, 0.5f, false, false},                  // yawn of a sleeping character
    {kSoundCharacterSelected, tick, 0.08f, 1000, 1600, 0, 0.5f, false, false},  // character selected
    {kSoundLabMachines, humLoop, 3.0f, 55, 0.5f, 0, 0.35f, true, false},        // ambience: laboratory machines (loop)
    {kSoundCraneMotor, humLoop, 1.0f, 140, 6, 0, 0.5f, true, false},            // crane motor (loop)
    {kSoundSparkle, chime, 0.5f, 2093, 0, 5, 0.5f, false, false},               // sparkle
    {kSoundMenuCloses, swish, 0.22f, 2600, 700, 0, 0.5f, false, false},         // menu closes
    {kSoundPanelOpens, swish, 0.22f, 900, 2000, 0, 0.5f, false, false},         // sound panel opens
    {kSoundHowlingWind, windLoop, 4.0f, 180, 1400, 0, 0.6f, true, false},       // ambience: howling wind (loop)
    {kSoundBarrierHit, scream, 0.7f, 800, 350, 0, 0.9f, false, false},          // character hit by the barrier
    {kSoundStoneIntoCart, clank, 0.5f, 200, 0.08f, 0, 0.8f, false, false},      // stone rolls into a cart
    {kSoundHardLandingEcho, thud, 0.6f, 95, 35, 0, 1.0f, false, true},          // hard landing, with echo
    {kSoundClickEcho, click, 0.08f, 2400, 900, 0, 0.8f, false, true},           // lever flips back, with echo
    {kSoundAlarm, buzzer, 0.4f, 990, 990, 3, 0.5f, false, false},               // alarm beeps
    {kSoundVolcanoFire, eventsLoop, 4.0f, 100, 300, 3, 0.6f, true, false},      // ambience: volcano fire (loop)
    {kSoundLiftMotor, humLoop, 1.0f, 98, 3, 0, 0.6f, true, false},              // lift cabin motor (loop)
    {kSoundDeepBell, chime, 1.2f, 262, 0, 5, 0.7f, false, false},               // deep bell
    {kSoundPushLightStone, scrapeLoop, 1.2f, 900, 0, 0, 0.6f, true, false},     // pushing a light stone (loop)
    {kSoundBellC, chime, 0.8f, 523, 0, 5, 0.6f, false, false},                  // bell note C
    {kSoundBellD, chime, 0.8f, 587, 0, 5, 0.6f, false, false},                  // bell note D
    {kSoundBellE, chime, 0.8f, 659, 0, 5, 0.6f, false, false},                  // bell note E
    {kSoundBellG, chime, 0.8f, 784, 0, 5, 0.6f, false, false},                  // bell note G
    {kSoundBellA, chime, 0.8f, 880, 0, 5, 0.6f, false, false},                  // bell note A
    {kSoundRockSlide, rumble, 1.5f, 120, 0, 40, 0.8f, false, false},            // rock slide
    {kSoundGlassBreaks, crash, 0.6f, 6000, 1500, 30, 0.8f, false, false},       // glass breaks
    {kSoundDrum, thud, 0.5f, 80, 40, 0, 0.9f, false, false},                    // drum hit
    {kSoundSirenRising, sweep, 1.5f, 600, 1200, 0, 0.6f, false, false},         // siren rising
    {kSoundSirenFalling, sweep, 1.5f, 1200, 600, 0, 0.6f, false, false},        // siren falling
    {kSoundSteam, swish, 0.8f, 200, 1800, 0, 0.6f, false, false},               // steam release
    {kSoundClockTick, click, 0.2f, 3000, 400, 0, 0.6f, false, false},           // clock tick
    {kSoundHeartbeat, thud, 0.9f, 60, 30, 0, 0.9f, false, false},               // heartbeat, distant blast
    {kSoundDoorBuzzer, buzzer, 0.6f, 440, 330, 2, 0.5f, false, false},          // door buzzer
    {kSoundQuakeWarning, rumble, 1.5f, 60, 0, 20, 1.0f, false, false},          // earthquake coming
    {kSoundQuakeDebris, crash, 1.2f, 1200, 150, 80, 0.8f, false, false},        // stones falling after a quake
    {kSoundBeltMotor, humLoop, 1.0f, 65, 8, 0, 0.6f, true, false},              // conveyor belt (loop)
    {kSoundDoorCreaks, sweep, 0.9f, 180, 140, 0, 0.6f, false, false},           // door creaks
    {kSoundCaveDrips, eventsLoop, 4.0f, 700, 1400, 1, 0.5f, true, false},       // ambience: cave drips (loop)
    {kSoundShutter, shutter, 0.2f, 0, 0, 0, 0.8f, false, false},                // screenshot taken, dialog box opened
    {kSoundEditorDialog, chime, 0.35f, 988, 0, 1, 0.5f, false, false},          // editor dialog opens
    {kSoundObjectPicked, tick, 0.08f, 700, 1100, 0, 0.6f, false, false},        // editor: object picked up
    {kSoundObjectPut, tick, 0.08f, 1100, 600, 0, 0.6f, false, false},           // editor: object put down
    {kSoundEditorRefused, buzzer, 0.2f, 180, 180, 1, 0.5f, false, false},       // editor: action refused
    {kSoundObjectDeleted, swish, 0.3f, 1600, 200, 0, 0.6f, false, false},       // editor: object deleted
    {kSoundLinkMade, tick, 0.15f, 1200, 2400, 0, 0.5f, false, false},           // editor: link made
    {kSoundToolChosen, click, 0.05f, 3200, 800, 0, 0.5f, false, false},         // editor: tool chosen
    {kSoundGridTransformed, swish, 0.5f, 400, 3000, 0, 0.6f, false, false},     // editor: whole grid transformed
    {kSoundLevelLocked, chime, 0.6f, 440, 0, 6, 0.6f, false, false},            // level locked
    {kSoundLevelUnlocked, chime, 0.6f, 440, 0, 7, 0.6f, false, false},          // level unlocked
    {kSoundFlowingWater, eventsLoop, 4.0f, 500, 1500, 4, 0.4f, true, false},    // ambience: flowing water (loop)
    {200, windLoop, 3.0f, 250, 700, 0, 0.4f, false, false},                     // wa00: soft gust
    {201, birds, 3.0f, 2500, 4500, 0, 0.6f, false, false},                      // wa01: birds
    {202, birds, 3.0f, 2200, 4000, 1, 0.6f, false, false},                      // wa02: birds and parrots
};

constexpr float kLoopOverlap = 0.25f;
constexpr float kEchoDelay = 0.17f;
constexpr int kEchoTaps = 5;

// Repeats of the sound, each quieter and duller, as from far walls.
void addEcho(std::vector<float>& x) {
    size_t delay = samplesOf(kEchoDelay);
    size_t dry = x.size();
    x.resize(dry + delay * kEchoTaps, 0.0f);
    std::vector<float> tap(x.begin(), x.begin() + dry);
    float gain = 1.0f;
    for (int k = 1; k <= kEchoTaps; ++k) {
        gain *= 0.45f;
        LowPass lp;
        lp.set(3000.0f / k);
        for (size_t i = 0; i < dry; ++i) x[i + delay * k] += lp.run(tap[i]) * gain;
    }
}

// Short ramps at both ends so that a one-shot sound starts and stops at 0.
void softenEnds(std::vector<float>& x) {
    size_t in = std::min(x.size() / 2, samplesOf(0.001f));
    size_t out = std::min(x.size() / 2, samplesOf(0.008f));
    for (size_t i = 0; i < in; ++i) x[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<float> render(const SoundRecipe& s) {
    Rng rng(static_cast<uint32_t>(1000 + s.number));
    size_t n = samplesOf(s.seconds);
    std::vector<float> x(n + (s.loop ? samplesOf(kLoopOverlap) : 0), 0.0f);
    s.voice(s, rng, x);
    if (s.echo) addEcho(x);
    if (s.loop) {
        makeSeamlessLoop(x, x.size() - n);
        removeOffset(x);
    } else {
        softenEnds(x);
    }
    normalise(x, s.level * 0.9f);
    return x;
}

}  // namespace

constexpr int kNumberedSamples = kSoundCount;
constexpr int kExtraSamples = 3;

bool writeSounds() {
    // Every numbered sample once, in order, then the extra samples.
    constexpr int rows = static_cast<int>(sizeof kSounds / sizeof kSounds[0]);
    static_assert(rows == kNumberedSamples + kExtraSamples);
    for (int i = 0; i < rows; ++i) {
        int want = i < kNumberedSamples ? i : 200 + i - kNumberedSamples;
        if (kSounds[i].number != want) return fail("sound table out of order", "data\\sounds");
    }
    for (const SoundRecipe& s : kSounds) {
        char path[64];
        if (s.number >= 200)
            std::snprintf(path, sizeof path, "data\\sounds\\wa%.2d.wav", s.number - 200);
        else
            std::snprintf(path, sizeof path, "data\\sounds\\w%.2d.wav", s.number);
        std::vector<float> x = render(s);
        if (!allFinite(x)) return fail("sound has samples that are not finite", path);
        if (!writeFile(path, wavImage(toPcm16(x), kSampleRate))) return false;
    }
    return true;
}

}  // namespace gen
