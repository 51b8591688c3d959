// Rolling XOR over level grids and picture dumps, and the music tracks'
// hide and expose cycle that keeps each .kzm file's times unchanged.
#include "common/scramble.h"

#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "common/random.h"

const uint8_t kOggHeader[kMusicHeaderSize] = {0x4F, 0x67, 0x67, 0x53, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0};
const char kHiddenMusicHeader[kMusicHeaderSize + 1] = "PR_HZAPF_NDWS";

// Reads the key table and then the level start indices from a fixed offset; loaded is true only
// when both reads came back full.
bool readKeyMaterial(const char* path, KeyMaterial& keys) {
    plat::File f = plat::openRead(path);
    if (!f.isOpen() || !plat::seekTo(f, kKeyTableOffset)) return false;
    bool ok = plat::readBytes(f, keys.keyTable, sizeof keys.keyTable) == sizeof keys.keyTable;
    ok = plat::readBytes(f, keys.levelStart, sizeof keys.levelStart) == sizeof keys.levelStart && ok;
    keys.loaded = ok;
    return ok;
}

// XORs n bytes with the key table from index k on, wrapping, and returns the next index, so calls
// over consecutive pieces equal one call; a second pass with the same k restores the data.
int rollingXor(const KeyMaterial& keys, int k, uint8_t* data, size_t n) {
    // The masks need a power-of-two table size; any k, such as a random byte, folds into the
    // table.
    k &= kKeyTableSize - 1;
    // Picture dumps are megabytes long: whole turns of the key table go
    // eight bytes at a time over a copy of the table that starts at k and
    // runs on past its end. Byte by byte the result is the same.
    constexpr size_t kWord = sizeof(uint64_t);
    if (n >= 2 * kKeyTableSize) {
        uint8_t turn[kKeyTableSize + kWord];
        // turn[i] is the key byte i steps after k, so XORing turn over one block equals the byte
        // loop started at k.
        for (size_t i = 0; i < sizeof turn; ++i) turn[i] = keys.keyTable[(static_cast<size_t>(k) + i) & (kKeyTableSize - 1)];
        size_t done = 0;
        for (; done + kKeyTableSize <= n; done += kKeyTableSize)
            for (size_t i = 0; i < kKeyTableSize; i += kWord) {
                uint64_t d, key;
                std::memcpy(&d, data + done + i, kWord);
                std::memcpy(&key, turn + i, kWord);
                d ^= key;
                std::memcpy(data + done + i, &d, kWord);
            }
        // done is a multiple of the table size, so the key index is back at k and the byte loop
        // below goes on with k unchanged.
        data += done;
        n -= done;
    }
    for (size_t i = 0; i < n; ++i) {
        data[i] ^= keys.keyTable[k];
        k = (k + 1) & (kKeyTableSize - 1);
    }
    return k;
}

// Each level starts at its own index of the key table; a level out of range leaves the grid as it
// is. The same call undoes itself.
void scrambleGrid(const KeyMaterial& keys, int level, uint8_t grid[kGridCells]) {
    if (level < 0 || level >= kLevelCount) return;
    int k = keys.levelStart[level];
    for (int y = 0; y < kGridRows; ++y) {
        for (int x = 0; x < kGridColumns; ++x) {
            // Cells are stored column by column while the key advances row by row: cell (x, y)
            // uses the key byte y * kGridColumns + x steps after the level start.
            grid[kGridRows * x + y] ^= keys.keyTable[k];
            k = (k + 1) & (kKeyTableSize - 1);
        }
    }
}

void scramblePictureDump(const KeyMaterial& keys, uint8_t* data, size_t n) {
    if (n < 2) return;
    // Both leading bytes become random values; only the first is used, as the key start of the
    // rest.
    data[0] = static_cast<uint8_t>(nextRandom() & 0xff);
    data[1] = static_cast<uint8_t>(nextRandom() & 0xff);
    rollingXor(keys, data[0], data + 2, n - 2);
}

void unscramblePictureDump(const KeyMaterial& keys, uint8_t* data, size_t n) {
    if (n < 2) return;
    int k = data[0];
    // The first two bytes come back as 'B' 'M' whatever they held before scrambling.
    data[0] = 'B';
    data[1] = 'M';
    rollingXor(keys, k, data + 2, n - 2);
}

static bool writeHeader(const char* path, const void* header) {
    plat::File f = plat::openRead(path);
    if (!f.isOpen()) return false;
    plat::closeFile(f);
    // Opened for writing without truncation, so the track keeps its length.
    plat::File w = plat::openWrite(path);
    return w.isOpen() && plat::writeBytes(w, header, kMusicHeaderSize);
}

void scanMusicTracks(MusicTracks& m) {
    for (int n = 0; n < kMusicTrackCount; ++n) {
        char hidden[kPathSize], shown[kPathSize];
        snprintf(hidden, sizeof hidden, "%s", musicTrackPath(n, "kzm"));
        snprintf(shown, sizeof shown, "%s", musicTrackPath(n, "ogg"));
        bool isHidden = plat::fileExists(hidden);
        // The scan stops at the first track number with neither file, so tracks after a gap are
        // not scanned.
        if (!isHidden && !plat::fileExists(shown)) break;
        // Times are read before a shown track is hidden, so hideMusicTrack can set them back on
        // the hidden file after the header write and rename.
        m.known[n] = plat::getFileTimes(isHidden ? hidden : shown, m.times[n]);
        if (!isHidden) {
            m.exposed[n] = true;
            hideMusicTrack(m, n);
        }
    }
}

bool exposeMusicTrack(MusicTracks& m, int track) {
    if (track < 0 || track >= kMusicTrackCount) return false;
    char hidden[kPathSize], shown[kPathSize];
    snprintf(hidden, sizeof hidden, "%s", musicTrackPath(track, "kzm"));
    snprintf(shown, sizeof shown, "%s", musicTrackPath(track, "ogg"));
    bool ok;
    if (plat::fileExists(shown)) {
        ok = writeHeader(shown, kOggHeader);
    } else {
        ok = writeHeader(hidden, kOggHeader) && plat::renameFile(hidden, shown);
    }
    if (ok) {
        m.exposed[track] = true;
        m.currentTrack = track;
    }
    return ok;
}

bool hideMusicTrack(MusicTracks& m, int track) {
    if (track < 0 || track >= kMusicTrackCount) return false;
    char hidden[kPathSize], shown[kPathSize];
    snprintf(hidden, sizeof hidden, "%s", musicTrackPath(track, "kzm"));
    snprintf(shown, sizeof shown, "%s", musicTrackPath(track, "ogg"));
    if (!writeHeader(shown, kHiddenMusicHeader)) return false;
    bool renamed = plat::renameFile(shown, hidden);
    if (renamed && m.known[track]) plat::setFileTimes(hidden, m.times[track]);
    m.exposed[track] = false;
    if (m.currentTrack == track) m.currentTrack = -1;
    return renamed;
}

void hideAllMusicTracks(MusicTracks& m) {
    for (int n = 0; n < kMusicTrackCount; ++n)
        if (m.exposed[n]) hideMusicTrack(m, n);
}
