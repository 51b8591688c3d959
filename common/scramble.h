// Asset scrambling: the rolling XOR of level grids and of the picture cache
// with the key table of pkzd\stdpkz.kzd, and the hidden header of the game's
// music tracks (data\sounds\k%.2d.kzm <-> k%.2d.ogg).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/files.h"

constexpr int kKeyTableSize = 1024;
constexpr int kKeyTableOffset = 3861;
constexpr int kLevelStartOffset = 4885;
constexpr int kGridColumns = 64;
constexpr int kGridRows = 36;
constexpr int kGridCells = kGridColumns * kGridRows;
constexpr size_t kPictureDumpSize = 8294456;
constexpr int kMusicTrackCount = 15;
constexpr int kMusicHeaderSize = 13;

// The key table and the level start table, read once at start.
struct KeyMaterial {
    uint8_t keyTable[kKeyTableSize] = {};
    uint8_t levelStart[100] = {};
    bool loaded = false;
};

// Reads both tables from a stdpkz.kzd file (a project's or the template).
// A missing or short file leaves what was not read as it was.
bool readKeyMaterial(const char* path, KeyMaterial& keys);

// XORs n bytes with the key table from index k on, wrapping after 1023.
// Returns the key index that follows the last byte.
int rollingXor(const KeyMaterial& keys, int k, uint8_t* data, size_t n);
// The grid walk of one level: rows outer, columns inner. The same call
// scrambles and unscrambles.
void scrambleGrid(const KeyMaterial& keys, int level, uint8_t grid[kGridCells]);
// Picture cache dumps: scrambling overwrites the BMP signature with two
// random bytes, the first of which starts the XOR over the rest.
void scramblePictureDump(const KeyMaterial& keys, uint8_t* data, size_t n);
void unscramblePictureDump(const KeyMaterial& keys, uint8_t* data, size_t n);

// Music tracks: the game plays a track only while it is exposed as .ogg.
struct MusicTracks {
    plat::FileTimes times[kMusicTrackCount] = {};
    bool known[kMusicTrackCount] = {};
    bool exposed[kMusicTrackCount] = {};
    int currentTrack = -1;
};
// Records the file times of each track and hides tracks left exposed by an
// earlier run. Stops at the first track that exists in neither form.
void scanMusicTracks(MusicTracks& m);
bool exposeMusicTrack(MusicTracks& m, int track);
bool hideMusicTrack(MusicTracks& m, int track);
void hideAllMusicTracks(MusicTracks& m);

extern const uint8_t kOggHeader[kMusicHeaderSize];
extern const char kHiddenMusicHeader[kMusicHeaderSize + 1];
