// What the game's sound keeps between calls: the sample table, the music
// stream, the global volumes and the controllers of the play screen's
// looping sounds. The procedures are game/services/audio.h.
#pragma once
#include <cstdint>

#include "common/paths.h"
#include "game/names/sound_ids.h"

constexpr int kSampleTableSize = 120;
constexpr int kLoadedSampleCount = kSoundCount;  // w00.wav .. w117.wav; 118 and 119 stay empty
constexpr int kMaxExtraSamples = 8;
constexpr int kSoundRate = 22050;          // the rate every sound plays at unless told otherwise
constexpr int kFullVolume = 255;
constexpr int kDefaultPlaybacks = 3;
constexpr int kExtraSamplePlaybacks = 1;
constexpr int kMenuTrack = 0;
constexpr int kFirstProjectTrack = 1;
constexpr int kLastProjectTrack = 10;

// One looping-sound controller: its channel, the level it was last asked
// for (0-255) and the volume it plays at (0..1, lowered while fading).
struct LoopController {
    uint32_t channel = 0;
    int32_t level = 0;
    float volume = 0.0f;
    uint8_t fading = 0;
};

struct AudioState {
    int32_t audioOn = 0;                          // the device is open
    uint32_t samples[kSampleTableSize] = {};      // sample n at index n; 0 = none
    uint32_t extraSamples[kMaxExtraSamples] = {};
    char extraSamplePaths[kMaxExtraSamples][kPathSize] = {};
    int32_t extraSampleCount = 0;
    uint8_t loopingSoundsOn = 0;                  // set by the level start
    uint8_t musicStream = 0;                      // 1 while a music stream is open
    int32_t currentTrack = -1;                    // -1 = none
    uint8_t projectTrack = 0;                     // 1: the track is the project's own file
    char musicFile[kPathSize] = {};               // the file the music plays from
    int32_t streamVolume = 10000;                 // global volumes last applied, 0..10000
    int32_t sampleVolume = 10000;
    LoopController loops[kLoopSoundCount] = {};
    // Pixel position of the active character, kept current by the play screen.
    int32_t listenerX = 0;
    int32_t listenerY = 0;
    // The play screen scales every sound by its fade level (0-255).
    uint8_t onPlayScreen = 0;
    int32_t playFadeLevel = 255;
};
