// Level files of a project built as the manager builds one: save and reload,
// the scrambled grid and its integrity words, foreign data, character starts,
// layer pictures, and the level overview image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/paths.h"
#include "common/random.h"
#include "game/level/level_files.h"
#include "game/level/overview.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "tests/project_fixture.h"

namespace {

// The fixture builds and activates this project with this key, and the integrity tests expect the
// two check words of each stored record to differ by exactly this key, counted modulo 2^32.
constexpr uint32_t kProject = 7;
constexpr uint32_t kKey = 0x9e3779b9u;

// Each test gets a freshly built project. The shared global state g is reset in SetUp so that
// nothing one test leaves behind reaches the next.
class LevelFiles : public ::testing::Test {
protected:
    // As a member it is constructed before SetUp runs and destroyed after the test, so it exists
    // for the whole test.
    TempInstall install;

    // The order is: project files first, then the active project and key in g.project, then the
    // key table. The fixed seed makes the randomly drawn check words repeat from run to run.
    void SetUp() override {
        buildValidProject(kProject, kKey);
        g.project.activeProjectId = kProject;
        g.project.projectKey = kKey;
        loadKeyTable();
        seedRandom(2024);
        g.level = LevelData{};
    }

    const char* file(const char* name) { return projectFilePath(kProject, name); }

    // Returns an empty vector when the file is shorter than offset + n. A caller that asserts the
    // size then fails cleanly instead of reading out of range.
    std::vector<uint8_t> bytesAt(const char* name, size_t offset, size_t n) {
        std::vector<uint8_t> all = readFileBytes(file(name));
        if (all.size() < offset + n) return {};
        return std::vector<uint8_t>(all.begin() + offset, all.begin() + offset + n);
    }

    // Writes v in host byte order, which matches u32At, and rewrites the whole file. If the file
    // is too short, the ASSERT returns from this helper only, not from the test.
    void patchU32(const char* name, size_t offset, uint32_t v) {
        std::vector<uint8_t> all = readFileBytes(file(name));
        ASSERT_GE(all.size(), offset + 4);
        std::memcpy(&all[offset], &v, 4);
        writeFileBytes(file(name), all);
    }

    // Takes the active, late, width and height flags from the kind's defaults. It sets the pixel
    // position to cell times kCellSize and sets the current and start cells alike. The returned
    // reference lets the caller set more fields, as .variant below.
    ObjectRecord& addObject(int index, int32_t kind, int cx, int cy) {
        KindInfo info = kindInfo(kind);
        ObjectRecord& r = g.level.objects[index];
        r.kind = kind;
        r.active = info.active;
        r.late = info.late;
        r.x = cx * kCellSize;
        r.y = cy * kCellSize;
        r.width = info.width;
        r.height = info.height;
        r.cellX = r.startCellX = cx;
        r.cellY = r.startCellY = cy;
        return r;
    }

    // A level with a few cells, a stone, a lever linked to a gate, and moved characters.
    void buildSampleLevel() {
        g.level.cellKind[cellIndex(5, 20)] = kCellLadder;
        g.level.cellKind[cellIndex(6, 20)] = kCellRope;
        g.level.cellKind[cellIndex(63, 0)] = kCellTile7;
        // Object 1 with variant 3; the whole-file test later checks for this variant after
        // reloading level 3.
        addObject(1, 1, 10, 30).variant = 3;
        addObject(2, 32, 20, 30);
        // Object 3, kind 24, gets link entry 0 pointing at object 2, kind 32. linkCount makes that
        // one entry count.
        setLinkEntry(addObject(3, 24, 15, 34), 0, 2);
        g.level.objects[3].linkCount = 1;
        g.level.textureBlocks[cellIndex(2, 3)][0] = 4;
        g.level.textureBlocks[cellIndex(2, 3)][1] = 2;
        // Three x, y pairs. Character 1 at 10000, 10000 loads as absent, as
        // CharacterStartsAreStoredAsSquares shows.
        const int32_t xy[6] = {1890, 990, 10000, 10000, 300, 600};
        loadCharacterPositions(xy);
    }
};

uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

}  // namespace

// A level with no stored content loads with a solid wall row at y 35, empty cells elsewhere, the
// reserved kind in object 0 and no other objects.
TEST_F(LevelFiles, FreshLevelLoadsWithFloorAndNoObjects) {
    loadLevel(4);
    for (int x = 0; x < kGridWidth; ++x) ASSERT_EQ(kCellWall, g.level.cellKind[cellIndex(x, 35)]);
    EXPECT_EQ(kCellEmpty, g.level.cellKind[cellIndex(0, 0)]);
    EXPECT_EQ(kReservedKind, g.level.objects[0].kind);
    for (int i = 1; i < kObjectCount; ++i) ASSERT_EQ(0, g.level.objects[i].kind);
}

TEST_F(LevelFiles, SaveAndReloadGivesTheSameLevel) {
    loadLevel(3);
    buildSampleLevel();
    saveLevel(3);
    const LevelData saved = g.level;

    // The 0xee fill after clearing means any field the load fails to write shows up as a mismatch
    // rather than as a matching zero.
    clearLevelData();
    std::memset(g.level.cellKind, 0xee, sizeof g.level.cellKind);
    std::memset(g.level.objects, 0xee, sizeof g.level.objects);
    std::memset(g.level.textureBlocks, 0xee, sizeof g.level.textureBlocks);
    loadLevel(3);
    // Texture blocks are loaded by their own call; the test does not rely on loadLevel for them.
    loadTextureBlocks(3);
    EXPECT_EQ(0, std::memcmp(saved.cellKind, g.level.cellKind, kGridCells));
    EXPECT_EQ(0, std::memcmp(saved.objects, g.level.objects, sizeof saved.objects));
    EXPECT_EQ(0, std::memcmp(saved.textureBlocks, g.level.textureBlocks, sizeof saved.textureBlocks));
    for (int c = 0; c < kCharacterCount; ++c) {
        EXPECT_EQ(saved.characters[c].x, g.level.characters[c].x) << c;
        EXPECT_EQ(saved.characters[c].y, g.level.characters[c].y) << c;
        EXPECT_EQ(saved.characters[c].present, g.level.characters[c].present) << c;
    }
    // The lever still names the gate after normalisation.
    ASSERT_EQ(24, g.level.objects[3].kind);
    EXPECT_EQ(32, g.level.objects[linkEntry(g.level.objects[3], 0)].kind);

    // Neighbouring levels are untouched.
    loadLevel(2);
    EXPECT_EQ(kCellEmpty, g.level.cellKind[cellIndex(5, 20)]);
    EXPECT_EQ(0, g.level.objects[1].kind);
}

// Each stored byte is the cell's kind XORed with the key table entry at (levelStart[level] + n)
// mod kKeyTableSize, with n counting cells row by row. For example, n = 65 is cell (1, 1) and uses
// entry k + 65.
TEST_F(LevelFiles, StoredGridIsTheKeyWalkOverMemory) {
    loadLevel(3);
    buildSampleLevel();
    saveCellGrid(3);
    std::vector<uint8_t> stored = bytesAt(kCellGridName, 3 * kCellGridRecordBytes, kGridCells);
    ASSERT_EQ(size_t(kGridCells), stored.size());
    int k = g.keys.levelStart[3];
    int differing = 0;
    for (int n = 0; n < kGridCells; ++n) {
        int cell = cellIndex(n % 64, n / 64);
        ASSERT_EQ(g.level.cellKind[cell] ^ g.keys.keyTable[(k + n) % kKeyTableSize], stored[cell]) << n;
        differing += stored[cell] != g.level.cellKind[cell];
    }
    // More than half the stored bytes differ from memory, so the key walk really scrambles most of
    // a mostly empty grid.
    EXPECT_GT(differing, kGridCells / 2);
}

TEST_F(LevelFiles, IntegrityWordsChangeOnEverySave) {
    loadLevel(8);
    std::vector<uint32_t> seenB;
    for (int save = 0; save < 3; ++save) {
        saveCellGrid(8);
        // The two words follow the kGridCells cell bytes of the record: a first, then b. The check
        // a - b == kKey uses unsigned wraparound, so b = 5 means a = kKey + 5 mod 2^32.
        std::vector<uint8_t> words = bytesAt(kCellGridName, 8 * kCellGridRecordBytes + kGridCells, 8);
        uint32_t a = u32At(words, 0), b = u32At(words, 4);
        EXPECT_EQ(kKey, a - b);
        // b must be new on each save, so every save picks a different pair while keeping the
        // difference.
        for (uint32_t old : seenB) EXPECT_NE(old, b);
        seenB.push_back(b);
    }
}

TEST_F(LevelFiles, ChangedCheckBClearsGridOrObjects) {
    loadLevel(6);
    buildSampleLevel();
    saveLevel(6);

    // Changing level 6's check B breaks a - b == kKey, and the load then empties every cell rather
    // than keeping the scrambled bytes.
    patchU32(kCellGridName, 6 * kCellGridRecordBytes + 2308, 12345);
    loadCellGrid(6);
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(kCellEmpty, g.level.cellKind[i]) << i;

    // One foreign record empties the whole table, record 0 keeps its reserved values.
    patchU32(kObjectsName, 6 * kObjectTableBytes + 200 * 216 + 212, 12345);
    loadObjects(6);
    for (int i = 1; i < kObjectCount; ++i) ASSERT_EQ(0, g.level.objects[i].kind) << i;
    // Object 2's link is cleared along with the records, so no reference into the emptied table
    // survives.
    EXPECT_EQ(0, linkEntry(g.level.objects[2], 0));
    EXPECT_EQ(kReservedKind, g.level.objects[0].kind);

    // Saving such a table gives every record words of this project again.
    saveLevel(6);
    // Object 1 is set in memory only; the reload shows that the file holds the emptied table and
    // that its new words pass the check.
    g.level.objects[1].kind = 1;
    loadObjects(6);
    EXPECT_EQ(0, g.level.objects[1].kind);
    for (const ObjectRecord& r : g.level.objects) ASSERT_EQ(kKey, r.checkA - r.checkB);
}

// Unlike the fresh level in the first test, which gets a floor, a grid file that is absent leaves
// even the floor cell empty.
TEST_F(LevelFiles, MissingGridFileLoadsWithoutFloor) {
    ASSERT_TRUE(plat::deleteFile(file(kCellGridName)));
    g.level.cellKind[cellIndex(0, 35)] = kCellWall;
    loadCellGrid(0);
    EXPECT_EQ(kCellEmpty, g.level.cellKind[cellIndex(0, 35)]);
}

// Each coordinate is stored as its square: 1890 becomes 3572100, 60 becomes 3600 and 10000 becomes
// 100000000. Loading takes the root back. A record holds three characters of two 4-byte words, 24
// bytes per level.
TEST_F(LevelFiles, CharacterStartsAreStoredAsSquares) {
    const int32_t xy[6] = {1890, 990, 10000, 10000, 0, 60};
    loadCharacterPositions(xy);
    saveCharacterStarts(5);
    std::vector<uint8_t> rec = bytesAt(kKeyFileName, 5 * 24, 24);
    ASSERT_EQ(24u, rec.size());
    EXPECT_EQ(3572100u, u32At(rec, 0));
    EXPECT_EQ(980100u, u32At(rec, 4));
    EXPECT_EQ(100000000u, u32At(rec, 8));
    EXPECT_EQ(100000000u, u32At(rec, 12));
    EXPECT_EQ(0u, u32At(rec, 16));
    EXPECT_EQ(3600u, u32At(rec, 20));

    clearLevelData();
    loadCharacterStarts(5);
    EXPECT_EQ(1890, g.level.characters[0].x);
    EXPECT_EQ(990, g.level.characters[0].y);
    EXPECT_TRUE(g.level.characters[0].present);
    EXPECT_FALSE(g.level.characters[1].present);
    // An absent character still keeps its decoded coordinates; only present is false.
    EXPECT_EQ(10000, g.level.characters[1].x);
    EXPECT_TRUE(g.level.characters[2].present);
    // The current character is the first present one, here character 0.
    EXPECT_EQ(0, g.level.currentCharacter);

    // Character 1 absent: the second present one becomes current.
    patchU32(kKeyFileName, 5 * 24, 100000000);
    patchU32(kKeyFileName, 5 * 24 + 4, 100000000);
    // Character 1 was already absent, so with character 0 now absent too, index 2 becomes current.
    loadCharacterStarts(5);
    EXPECT_FALSE(g.level.characters[0].present);
    EXPECT_EQ(2, g.level.currentCharacter);
}

TEST_F(LevelFiles, DamagedCharacterStartLoadsAbsent) {
    // Read as signed, this word is negative. The next two patches put character 1's y far outside
    // the field and character 2's x at 2000, past the last column. Each of these alone makes that
    // character absent.
    patchU32(kKeyFileName, 9 * 24, 0xfffffffbu);           // negative square
    patchU32(kKeyFileName, 9 * 24 + 12, 0x7fffffffu);      // far outside the field
    patchU32(kKeyFileName, 9 * 24 + 16, 2000u * 2000u);    // x beyond the last column
    loadCharacterStarts(9);
    for (int c = 0; c < kCharacterCount; ++c) EXPECT_FALSE(g.level.characters[c].present) << c;
}

// A 100-byte file is shorter than level 99's record. Saving that record grows each file to exactly
// 100 records, so the record lands at its own offset.
TEST_F(LevelFiles, RecordWrittenToAShortFileExtendsIt) {
    std::vector<uint8_t> head(100, 0);
    writeFileBytes(file(kCellGridName), head);
    writeFileBytes(file(kObjectsName), head);
    loadLevel(99);
    saveCellGrid(99);
    saveObjects(99);
    EXPECT_EQ(int64_t(100) * kCellGridRecordBytes, plat::fileSizeAt(file(kCellGridName)));
    EXPECT_EQ(int64_t(100) * kObjectTableBytes, plat::fileSizeAt(file(kObjectsName)));
}

TEST_F(LevelFiles, LadderLayersAndLayerPictures) {
    ASSERT_TRUE(plat::deleteFile(file(kLadderLayerName)));
    g.tables.ladderLayer[3] = 2;
    // Without the file, loading zeroes the table, so the 2 set just before is gone.
    loadLadderLayers();
    EXPECT_EQ(0, g.tables.ladderLayer[3]);
    g.tables.ladderLayer[1] = 2;
    // Copies level 1's layer value into slot 40, and the file is written as 100 one-byte entries.
    copyLadderLayer(1, 40);
    std::vector<uint8_t> lar = readFileBytes(file(kLadderLayerName));
    ASSERT_EQ(100u, lar.size());
    EXPECT_EQ(2, lar[40]);

    for (int layer = 1; layer <= 3; ++layer) {
        // Level 10 gets layers of 6, 7 and 8 bytes of 'a'; level 11 gets 9 bytes each of 'y', 'z'
        // and '{'. After the swap, level 10 layer 2 holds nine 'z' and level 11 layer 2 holds
        // seven 'a'.
        writeFileBytes(layerImagePath(kProject, 10, layer), std::vector<uint8_t>(5 + layer, 'a'));
        writeFileBytes(layerImagePath(kProject, 11, layer), std::vector<uint8_t>(9, uint8_t('x' + layer)));
    }
    ASSERT_TRUE(swapLayerPictures(10, 11));
    EXPECT_EQ(std::vector<uint8_t>(9, 'z'), readFileBytes(layerImagePath(kProject, 10, 2)));
    EXPECT_EQ(std::vector<uint8_t>(7, 'a'), readFileBytes(layerImagePath(kProject, 11, 2)));
    // Level 11 layer 3 now holds level 10's former eight 'a', and that is what the copy gives
    // level 12.
    ASSERT_TRUE(copyLayerPictures(11, 12));
    EXPECT_EQ(std::vector<uint8_t>(8, 'a'), readFileBytes(layerImagePath(kProject, 12, 3)));
    ASSERT_TRUE(blankLayerPictures(12));
    EXPECT_EQ(readFileBytes(kBlankPictureFile), readFileBytes(layerImagePath(kProject, 12, 1)));
}

namespace {

// Colour at a field pixel of the overview (top-down coordinates), as RGB.
std::vector<int> overviewPixel(const std::vector<uint8_t>& bmp, int px, int py) {
    // The BMP has a 54-byte header, rows of 5760 bytes (1920 × 3) stored bottom-up, and BGR order.
    // For example, px 30, py 106 is read at 54 + 973 × 5760 + 90, and the bytes are reversed to
    // RGB.
    size_t at = 54 + size_t(1079 - py) * 5760 + size_t(px) * 3;
    return {bmp[at + 2], bmp[at + 1], bmp[at]};
}

const std::vector<int> kGrey{128, 128, 128}, kFrame{180, 180, 180}, kBlack{0, 0, 0};

}  // namespace

TEST_F(LevelFiles, OverviewOfFreshLevels) {
    // Fresh levels as the editor erases them: characters on the floor at the left.
    for (int level = 0; level < kLevelCount; ++level) {
        // Cleared level data is written as every level's start record, so each tile shows the
        // default starts.
        clearLevelData();
        saveCharacterStarts(level);
    }
    // Level 12's grid belongs to another project.
    patchU32(kCellGridName, 12 * kCellGridRecordBytes + 2308, 1);
    std::vector<uint8_t> bmp;
    buildOverview(bmp);
    ASSERT_EQ(size_t(kOverviewBmpBytes), bmp.size());
    const uint8_t header[54] = {'B', 'M', 0x36, 0xec, 0x5e, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                0x80, 0x07, 0, 0, 0x38, 0x04, 0, 0, 1, 0, 24, 0};
    // Bytes of the header not listed in the initializer are zero, because aggregate initialization
    // fills them.
    EXPECT_EQ(0, std::memcmp(header, bmp.data(), 54));

    for (int level : {0, 57}) {
        // Tiles are 192 × 108 pixels, ten to a row. For example, level 57 starts at x 1344, y 540.
        int ox = 192 * (level % 10), oy = 108 * (level / 10);
        EXPECT_EQ(kGrey, overviewPixel(bmp, ox + 30, oy + 106)) << level;     // floor
        EXPECT_EQ(kBlack, overviewPixel(bmp, ox + 30, oy + 102)) << level;    // above the floor
        EXPECT_EQ(kFrame, overviewPixel(bmp, ox, oy + 50)) << level;
        EXPECT_EQ(kFrame, overviewPixel(bmp, ox + 191, oy + 50)) << level;
        EXPECT_EQ(kFrame, overviewPixel(bmp, ox + 100, oy)) << level;
        EXPECT_EQ(kFrame, overviewPixel(bmp, ox + 100, oy + 107)) << level;
        // Characters at cells (3, 33), (2, 33), (1, 33).
        EXPECT_EQ((std::vector<int>{255, 0, 0}), overviewPixel(bmp, ox + 10, oy + 100)) << level;
        EXPECT_EQ((std::vector<int>{55, 55, 255}), overviewPixel(bmp, ox + 7, oy + 100)) << level;
        EXPECT_EQ((std::vector<int>{0, 200, 0}), overviewPixel(bmp, ox + 4, oy + 100)) << level;
    }
    int ox = 192 * 2, oy = 108;
    EXPECT_EQ(kBlack, overviewPixel(bmp, ox + 30, oy + 106));
    EXPECT_EQ(kFrame, overviewPixel(bmp, ox, oy + 50));
    EXPECT_EQ((std::vector<int>{255, 0, 0}), overviewPixel(bmp, ox + 10, oy + 100));

    // As a PNG: the same pixels, and the same bytes every time.
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(bmpToRgb(bmp, rgb, w, h));
    ASSERT_EQ(1920, w);
    ASSERT_EQ(1080, h);
    EXPECT_EQ(128, rgb[(size_t(106) * 1920 + 30) * 3]);
    ASSERT_TRUE(writePng("overview.png", rgb.data(), w, h, 3));
    std::vector<uint8_t> png = readFileBytes("overview.png");
    std::vector<uint8_t> again;
    ASSERT_TRUE(encodePng(rgb.data(), w, h, 3, again));
    // Writing to a file and encoding in memory must give identical bytes, so encoding is
    // deterministic.
    EXPECT_TRUE(png == again);
    std::vector<uint8_t> decoded;
    int dw = 0, dh = 0, channels = 0;
    ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, dw, dh, channels));
    EXPECT_EQ(1920, dw);
    EXPECT_EQ(1080, dh);
    EXPECT_EQ(3, channels);
    EXPECT_TRUE(decoded == rgb);
}

// The overview reads each file once and takes every level from those bytes;
// that must load exactly what the per-level loads load, also from a file cut
// short inside a record and from a missing file (the records keep what the
// previous level left, as a failed read leaves them).
TEST_F(LevelFiles, RecordsFromWholeFilesLoadLikeTheLevelLoads) {
    buildSampleLevel();
    saveLevel(3);
    // Level 4 differs from level 3 only in object 1's variant.
    g.level.objects[1].variant = 7;
    saveLevel(4);
    // Level 5's objects belong to another project.
    patchU32(kObjectsName, 5 * kObjectTableBytes + 208, 1);
    struct Case {
        const char* what;
        const char* name;
        int64_t cutTo;   // -1: kept whole, 0: removed
    } cases[] = {
        {"whole files", nullptr, -1},
        {"objects cut inside level 4", kObjectsName, 4 * kObjectTableBytes + 5000},
        {"grids cut inside level 3", kCellGridName, 3 * kCellGridRecordBytes + 100},
        {"starts cut inside level 3", kKeyFileName, 3 * kCharacterStartBytes + 10},
        {"objects missing", kObjectsName, 0},
    };
    // Files are never restored, so damage accumulates: the last case sees cut grids, cut starts
    // and no object file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.name) {
            std::vector<uint8_t> all = readFileBytes(file(c.name));
            if (c.cutTo == 0) {
                plat::deleteFile(file(c.name));
            } else {
                all.resize(static_cast<size_t>(c.cutTo));
                writeFileBytes(file(c.name), all);
            }
        }
        std::vector<uint8_t> grids, objects, starts;
        plat::readWholeFile(file(kCellGridName), grids);
        plat::readWholeFile(file(kObjectsName), objects);
        plat::readWholeFile(file(kKeyFileName), starts);
        // Returns the level's record and how many of its bytes exist. For a file of 3n + 100
        // bytes, level 3 gets 100 bytes and level 4 gets nullptr with 0.
        const auto slice = [](const std::vector<uint8_t>& f, int level, size_t n, size_t& got) -> const uint8_t* {
            const size_t at = static_cast<size_t>(level) * n;
            got = at < f.size() ? std::min(n, f.size() - at) : 0;
            return got ? f.data() + at : nullptr;
        };
        // Static storage keeps the two level copies out of the stack frame; they are reset at the
        // start of each case.
        static LevelData byLoads, byBytes;
        byLoads = LevelData{};
        byBytes = LevelData{};
        for (int level = 0; level < 8; ++level) {
            SCOPED_TRACE(level);
            // Each path continues from its own previous level, so what a failed read leaves behind
            // is compared too.
            g.level = byLoads;
            loadCellGrid(level);
            loadObjects(level);
            loadCharacterStarts(level);
            byLoads = g.level;
            g.level = byBytes;
            size_t got = 0;
            const uint8_t* p = slice(grids, level, kCellGridRecordBytes, got);
            cellGridFromBytes(level, p, got);
            // The overview reads the object file table by table into the level.
            p = slice(objects, level, kObjectTableBytes, got);
            // A cut table overwrites only the bytes present, and acceptObjects then checks the
            // records as loadObjects would.
            if (got) std::memcpy(g.level.objects, p, got);
            acceptObjects();
            p = slice(starts, level, kCharacterStartBytes, got);
            characterStartsFromBytes(p, got);
            byBytes = g.level;
            EXPECT_EQ(0, std::memcmp(byLoads.cellKind, byBytes.cellKind, sizeof byLoads.cellKind));
            EXPECT_EQ(0, std::memcmp(byLoads.objects, byBytes.objects, sizeof byLoads.objects));
            EXPECT_EQ(0, std::memcmp(byLoads.characters, byBytes.characters, sizeof byLoads.characters));
        }
        // The sample level itself came through.
        if (!c.name) {
            // Reloads level 3 on top of the loads' state to see the sample's variant 3.
            g.level = byLoads;
            loadObjects(3);
            EXPECT_EQ(g.level.objects[1].variant, 3);
        }
    }
}

TEST(Png, RgbaRoundTripAndDamageIsRefused) {
    const uint8_t rgba[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                     1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 6};
    std::vector<uint8_t> png, pixels;
    ASSERT_TRUE(encodePng(rgba, 3, 2, 4, png));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(decodePng(png.data(), png.size(), pixels, w, h, channels));
    EXPECT_EQ(3, w);
    EXPECT_EQ(2, h);
    EXPECT_EQ(4, channels);
    EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + sizeof rgba), pixels);
    // Flipping one bit in the middle of the stream must make decoding fail, as must a stream cut
    // to 20 bytes.
    png[png.size() / 2] ^= 0x40;
    EXPECT_FALSE(decodePng(png.data(), png.size(), pixels, w, h, channels));
    EXPECT_FALSE(decodePng(png.data(), 20, pixels, w, h, channels));
    // Two channels is not a channel count the encoder takes for this data, so it must refuse.
    EXPECT_FALSE(encodePng(rgba, 3, 2, 2, png));
}

namespace {

// Reflected CRC-32 with polynomial 0xedb88320, as PNG chunks use. 0u - (c & 1) is all ones when
// the low bit is set, so the polynomial is XORed in without a branch.
uint32_t crc32Of(const uint8_t* p, size_t n) {
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void putBE(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Lays out a PNG chunk as a big-endian length, the 4-byte type, the body, and a CRC over the type
// and body.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    putBE(out, uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBE(out, crc32Of(typed.data(), typed.size()));
}

}  // namespace

TEST(Png, DecoderUndoesEveryRowFilter) {
    // 2 x 5 RGB pixels, rows filtered None, Sub, Up, Average and Paeth, in a
    // zlib stream of one stored block (no compressor needed).
    const int w = 2, h = 5, bpp = 3, rowBytes = w * bpp;
    std::vector<uint8_t> pix(rowBytes * h);
    for (size_t i = 0; i < pix.size(); ++i) pix[i] = uint8_t(i * 37 + 11);
    // Neighbours above or left of the image count as 0, as the PNG filters require.
    auto at = [&](int y, int i) -> int { return (y < 0 || i < 0) ? 0 : pix[y * rowBytes + i]; };
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // The filter byte is the row number, so rows 0 to 4 use None, Sub, Up, Average and Paeth
        // in that order.
        raw.push_back(uint8_t(y));
        for (int i = 0; i < rowBytes; ++i) {
            int a = at(y, i - bpp), b = at(y - 1, i), c = at(y - 1, i - bpp);
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            int paethValue = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            int predictor = y == 1 ? a : y == 2 ? b : y == 3 ? (a + b) / 2 : y == 4 ? paethValue : 0;
            // The uint8_t cast wraps the difference modulo 256, which undoing the filter reverses.
            raw.push_back(uint8_t(at(y, i) - predictor));
        }
    }
    // A zlib header is followed by a final stored block. Its two-byte little-endian length is 35
    // (5 rows of 1 filter byte plus 6 pixel bytes), followed by the one's complement of that
    // length.
    std::vector<uint8_t> z = {0x78, 0x01, 0x01, uint8_t(raw.size()), 0, uint8_t(~raw.size()), 0xff};
    z.insert(z.end(), raw.begin(), raw.end());
    // Adler-32 over the uncompressed bytes, appended big-endian to close the zlib stream.
    uint32_t s1 = 1, s2 = 0;
    for (uint8_t v : raw) {
        s1 = (s1 + v) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    putBE(z, s2 << 16 | s1);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<uint8_t> ihdr;
    putBE(ihdr, w);
    putBE(ihdr, h);
    // Bit depth 8 and colour type 2 (RGB), with compression, filter and interlace all 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", z);
    putChunk(png, "IEND", {});

    std::vector<uint8_t> out;
    int dw = 0, dh = 0, channels = 0;
    ASSERT_TRUE(decodePng(png.data(), png.size(), out, dw, dh, channels));
    EXPECT_EQ(pix, out);
}
