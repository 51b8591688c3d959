// Rolling XOR of level grids and picture dumps, and the music tracks' hide
// and expose cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/paths.h"
#include "common/random.h"
#include "common/scramble.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

// Key bytes that are never 0, so every XOR changes its byte.
KeyMaterial irregularKeys() {
    KeyMaterial k;
    for (int i = 0; i < kKeyTableSize; ++i) k.keyTable[i] = static_cast<uint8_t>((i * 73 + 19) % 255 + 1);
    for (int l = 0; l < kLevelCount; ++l) k.levelStart[l] = static_cast<uint8_t>(l * 7 + 3);
    return k;
}

}  // namespace

TEST(Scramble, GridScrambledTwiceIsRestored) {
    KeyMaterial keys = irregularKeys();
    uint8_t grid[kGridCells], original[kGridCells];
    for (int i = 0; i < kGridCells; ++i) original[i] = grid[i] = static_cast<uint8_t>(i % 8);
    scrambleGrid(keys, 42, grid);
    EXPECT_NE(0, std::memcmp(grid, original, kGridCells));
    scrambleGrid(keys, 42, grid);
    EXPECT_EQ(0, std::memcmp(grid, original, kGridCells));
}

TEST(Scramble, KeyIndexWrapsFrom1023ToZero) {
    KeyMaterial keys = irregularKeys();
    std::vector<uint8_t> data(30, 0);
    int next = rollingXor(keys, 1000, data.data(), data.size());
    EXPECT_EQ(6, next);
    EXPECT_EQ(keys.keyTable[1001], data[1]);
    EXPECT_EQ(keys.keyTable[1023], data[23]);
    EXPECT_EQ(keys.keyTable[0], data[24]);
    EXPECT_EQ(keys.keyTable[5], data[29]);
}

// Long runs go a word at a time; every length, start key and alignment must
// give exactly the byte-by-byte result and the same next key index.
TEST(Scramble, LongRunsMatchTheByteByByteWalk) {
    KeyMaterial keys = irregularKeys();
    struct Case {
        size_t length;
        int key;
        size_t offset;   // start inside the buffer, to try unaligned data
    } cases[] = {{2047, 3, 0}, {2048, 0, 0}, {2049, 1023, 1}, {5000, 517, 3}, {3 * 1024 + 7, 1000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<uint8_t> data(c.length + c.offset), want;
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
        want = data;
        int k = c.key & (kKeyTableSize - 1);
        for (size_t i = c.offset; i < want.size(); ++i) {
            want[i] ^= keys.keyTable[k];
            k = (k + 1) & (kKeyTableSize - 1);
        }
        EXPECT_EQ(rollingXor(keys, c.key, data.data() + c.offset, c.length), k);
        EXPECT_EQ(data, want);
    }
}

TEST(Scramble, GridWalkTakesRowsOutside) {
    // Only two key entries are non-zero: the walk meets them as its first two
    // cells and again after each wrap of the key index (cells 1024, 1025, 2048, 2049).
    KeyMaterial keys;
    keys.levelStart[9] = 200;
    keys.keyTable[200] = 0x11;
    keys.keyTable[201] = 0x22;
    uint8_t grid[kGridCells] = {};
    scrambleGrid(keys, 9, grid);
    uint8_t expected[kGridCells] = {};
    expected[0] = 0x11;    // (0, 0)
    expected[36] = 0x22;   // (1, 0), not (0, 1)
    expected[16] = 0x11;   // (0, 16)
    expected[52] = 0x22;   // (1, 16)
    expected[32] = 0x11;   // (0, 32)
    expected[68] = 0x22;   // (1, 32)
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(expected[i], grid[i]) << "byte " << i;
}

TEST(Scramble, PictureDumpStartingAt255UsesKeyFrom255) {
    KeyMaterial keys = irregularKeys();
    const size_t n = 2000;  // long enough to wrap past 1023
    std::vector<uint8_t> plain(n), dump(n);
    for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 13);
    plain[0] = 'B';
    plain[1] = 'M';
    dump[0] = 255;
    dump[1] = 77;
    for (size_t i = 2; i < n; ++i) dump[i] = plain[i] ^ keys.keyTable[(255 + i - 2) % kKeyTableSize];
    unscramblePictureDump(keys, dump.data(), n);
    EXPECT_EQ(plain, dump);
}

TEST(Scramble, PictureDumpRoundTripRestoresSignature) {
    KeyMaterial keys = irregularKeys();
    seedRandom(4711);
    std::vector<uint8_t> original(5000);
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 7 + 1);
    original[0] = 'B';
    original[1] = 'M';
    std::vector<uint8_t> dump = original;
    scramblePictureDump(keys, dump.data(), dump.size());
    // The first byte is the key index of the XOR over the rest.
    int k = dump[0];
    for (size_t i = 2; i < 50; ++i) ASSERT_EQ(original[i] ^ keys.keyTable[(k + i - 2) % kKeyTableSize], dump[i]);
    unscramblePictureDump(keys, dump.data(), dump.size());
    EXPECT_EQ(original, dump);
}

namespace {

std::vector<uint8_t> hiddenTrack(uint8_t fill) {
    std::vector<uint8_t> bytes(100, fill);
    std::memcpy(bytes.data(), kHiddenMusicHeader, kMusicHeaderSize);
    return bytes;
}

}  // namespace

TEST(MusicTracks, ExposeThenHideKeepsBytesAndTimes) {
    TempInstall install;
    ASSERT_TRUE(plat::makeFolder("data\\sounds"));
    std::vector<uint8_t> original = hiddenTrack(0x5a);
    writeFileBytes(musicTrackPath(0, "kzm"), original);
    const plat::FileTimes old{1500000000LL * 1000000000LL + 123, 1400000000LL * 1000000000LL + 456};
    ASSERT_TRUE(plat::setFileTimes(musicTrackPath(0, "kzm"), old));

    MusicTracks m;
    scanMusicTracks(m);
    ASSERT_TRUE(exposeMusicTrack(m, 0));
    EXPECT_FALSE(plat::fileExists(musicTrackPath(0, "kzm")));
    std::vector<uint8_t> shown = readFileBytes(musicTrackPath(0, "ogg"));
    ASSERT_EQ(original.size(), shown.size());
    EXPECT_EQ(0, std::memcmp(shown.data(), kOggHeader, kMusicHeaderSize));
    EXPECT_EQ(0, m.currentTrack);

    ASSERT_TRUE(hideMusicTrack(m, 0));
    EXPECT_FALSE(plat::fileExists(musicTrackPath(0, "ogg")));
    // Times before bytes: reading the file may touch its access time.
    plat::FileTimes now;
    ASSERT_TRUE(plat::getFileTimes(musicTrackPath(0, "kzm"), now));
    EXPECT_EQ(old.accessNs, now.accessNs);
    EXPECT_EQ(old.modifyNs, now.modifyNs);
    EXPECT_EQ(original, readFileBytes(musicTrackPath(0, "kzm")));
}

TEST(MusicTracks, ScanHidesTrackLeftExposedAndStopsAtGap) {
    TempInstall install;
    ASSERT_TRUE(plat::makeFolder("data\\sounds"));
    writeFileBytes(musicTrackPath(0, "kzm"), hiddenTrack(1));
    std::vector<uint8_t> exposed = hiddenTrack(2);
    std::memcpy(exposed.data(), kOggHeader, kMusicHeaderSize);
    writeFileBytes(musicTrackPath(1, "ogg"), exposed);
    // Track 2 is missing; track 3 lies beyond the gap.
    writeFileBytes(musicTrackPath(3, "ogg"), exposed);

    MusicTracks m;
    scanMusicTracks(m);
    EXPECT_FALSE(plat::fileExists(musicTrackPath(1, "ogg")));
    EXPECT_EQ(hiddenTrack(2), readFileBytes(musicTrackPath(1, "kzm")));
    EXPECT_FALSE(m.exposed[1]);
    EXPECT_TRUE(m.known[0]);
    EXPECT_TRUE(m.known[1]);
    EXPECT_FALSE(m.known[3]);
    EXPECT_TRUE(plat::fileExists(musicTrackPath(3, "ogg")));
}
