// Readers and writers of the active project's level files: object tables
// (data.kzd), texture-block grids (gobj.kzd), scrambled cell grids with their
// integrity words (source.kzd), ladder layers (lar.kzd), character starts and
// key material (stdpkz.kzd), and the three layer pictures of each level.
// Readers never report a missing or short file: what was not read stays as it
// was, and the integrity words decide whether the data belongs to the project.
// Not here: the level overview image (overview.cpp).
#include "game/level/level_files.h"

#include <cmath>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/random.h"
#include "game/shell/state.h"
#include "platform/files.h"

namespace {

constexpr int32_t kAbsentSquare = kAbsentCoordinate * kAbsentCoordinate;  // 100000000

bool validLevel(int level) { return level >= 0 && level < kLevelCount; }

const char* projectFile(const char* relative) { return projectFilePath(g.project.activeProjectId, relative); }

size_t readAt(const char* path, int64_t offset, void* data, size_t n) {
    plat::File f = plat::openRead(path);
    if (!f.isOpen() || !plat::seekTo(f, offset)) return 0;
    return plat::readBytes(f, data, n);
}

// Writes one record in place; a missing file is created and a short one extended.
bool writeAt(const char* path, int64_t offset, const void* data, size_t n) {
    plat::File f = plat::openWrite(path);
    if (!f.isOpen() || !plat::seekTo(f, offset)) return false;
    return plat::writeBytes(f, data, n);
}

bool wordsMatchKey(uint32_t a, uint32_t b) { return a - b == g.project.projectKey; }

int32_t coordinateFromSquare(int32_t square) {
    // Only a damaged file holds a negative square; its character is absent.
    if (square < 0) return kAbsentCoordinate;
    float root = static_cast<float>(std::sqrt(static_cast<double>(square)));
    return static_cast<int32_t>(root);
}

}  // namespace

void freshIntegrityWords(uint32_t projectKey, uint32_t& a, uint32_t& b) {
    uint32_t r1 = static_cast<uint32_t>(nextRandom());
    uint32_t r2 = static_cast<uint32_t>(nextRandom());
    uint32_t r3 = static_cast<uint32_t>(nextRandom());
    b = (r1 + 255u) * (r2 + 255u) + r3 + 65535u;
    a = projectKey + b;
}

void loadObjects(int level) {
    if (!validLevel(level)) return;
    readAt(projectFile(kObjectsName), int64_t(level) * kObjectTableBytes, g.level.objects, kObjectTableBytes);
    acceptObjects();
}

void acceptObjects() {
    // One foreign record makes the whole table foreign.
    bool valid = true;
    for (const ObjectRecord& r : g.level.objects)
        if (!wordsMatchKey(r.checkA, r.checkB)) valid = false;
    if (!valid)
        for (int i = 0; i < kObjectCount; ++i) resetObject(i);
    giveReservedValues();
}

bool saveObjects(int level) {
    if (!validLevel(level)) return false;
    return writeAt(projectFile(kObjectsName), int64_t(level) * kObjectTableBytes, g.level.objects, kObjectTableBytes);
}

void loadTextureBlocks(int level) {
    if (!validLevel(level)) return;
    readAt(projectFile(kTextureBlocksName), int64_t(level) * kTextureBlockBytes, g.level.textureBlocks,
           kTextureBlockBytes);
    giveReservedValues();
}

bool saveTextureBlocks(int level) {
    if (!validLevel(level)) return false;
    return writeAt(projectFile(kTextureBlocksName), int64_t(level) * kTextureBlockBytes, g.level.textureBlocks,
                   kTextureBlockBytes);
}

void loadCellGrid(int level) {
    if (!validLevel(level)) return;
    uint8_t bytes[kCellGridRecordBytes];
    const size_t got = readAt(projectFile(kCellGridName), int64_t(level) * kCellGridRecordBytes, bytes, sizeof bytes);
    cellGridFromBytes(level, bytes, got);
}

void cellGridFromBytes(int level, const uint8_t* bytes, size_t got) {
    if (!validLevel(level)) return;
    if (got > sizeof(CellGridRecord)) got = sizeof(CellGridRecord);
    // The record is read over a scrambled copy of the current grid, so the
    // part a short read does not reach unscrambles back to what it was.
    CellGridRecord rec;
    if (got < kGridCells) {
        std::memcpy(rec.grid, g.level.cellKind, kGridCells);
        scrambleGrid(g.keys, level, rec.grid);
    }
    rec.checkA = rec.checkB = 0;
    if (got > 0) std::memcpy(&rec, bytes, got);
    scrambleGrid(g.keys, level, rec.grid);
    std::memcpy(g.level.cellKind, rec.grid, kGridCells);
    // Words that were not read at all cannot vouch for the grid.
    if (got < sizeof rec || !wordsMatchKey(rec.checkA, rec.checkB))
        std::memset(g.level.cellKind, kCellEmpty, kGridCells);
}

bool saveCellGrid(int level) {
    if (!validLevel(level)) return false;
    CellGridRecord rec;
    std::memcpy(rec.grid, g.level.cellKind, kGridCells);
    scrambleGrid(g.keys, level, rec.grid);
    freshIntegrityWords(g.project.projectKey, rec.checkA, rec.checkB);
    return writeAt(projectFile(kCellGridName), int64_t(level) * kCellGridRecordBytes, &rec, sizeof rec);
}

void loadLadderLayers() {
    std::memset(g.tables.ladderLayer, 0, sizeof g.tables.ladderLayer);
    readAt(projectFile(kLadderLayerName), 0, g.tables.ladderLayer, sizeof g.tables.ladderLayer);
}

bool saveLadderLayers() {
    return plat::replaceWholeFile(projectFile(kLadderLayerName), g.tables.ladderLayer, sizeof g.tables.ladderLayer);
}

bool copyLadderLayer(int from, int to) {
    if (!validLevel(from) || !validLevel(to)) return false;
    g.tables.ladderLayer[to] = g.tables.ladderLayer[from];
    return saveLadderLayers();
}

void loadCharacterStarts(int level) {
    if (!validLevel(level)) return;
    uint8_t bytes[kCharacterStartBytes];
    const size_t got = readAt(projectFile(kKeyFileName), int64_t(level) * kCharacterStartBytes, bytes, sizeof bytes);
    characterStartsFromBytes(bytes, got);
}

void characterStartsFromBytes(const uint8_t* bytes, size_t got) {
    if (got > sizeof(CharacterStartRecord)) got = sizeof(CharacterStartRecord);
    CharacterStartRecord rec{};
    if (got > 0) std::memcpy(&rec, bytes, got);
    int32_t xy[kCharacterCount * 2];
    for (int i = 0; i < kCharacterCount * 2; ++i) {
        const CharacterStart& ch = g.level.characters[i / 2];
        bool read = got >= (static_cast<size_t>(i) + 1) * sizeof(int32_t);
        xy[i] = read ? coordinateFromSquare(rec.squares[i]) : (i % 2 == 0 ? ch.x : ch.y);
    }
    loadCharacterPositions(xy);
}

bool saveCharacterStarts(int level) {
    if (!validLevel(level)) return false;
    CharacterStartRecord rec;
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterStart& ch = g.level.characters[c];
        bool inField = ch.x >= 0 && ch.x < kAbsentCoordinate && ch.y >= 0 && ch.y < kAbsentCoordinate;
        rec.squares[c * 2] = inField ? ch.x * ch.x : kAbsentSquare;
        rec.squares[c * 2 + 1] = inField ? ch.y * ch.y : kAbsentSquare;
    }
    return writeAt(projectFile(kKeyFileName), int64_t(level) * kCharacterStartBytes, &rec, sizeof rec);
}

void loadKeyTable() {
    // A project without the file has empty tables, not the previous project's.
    g.keys = KeyMaterial{};
    readKeyMaterial(projectFile(kKeyFileName), g.keys);
}

bool copyLayerPictures(int from, int to) {
    if (!validLevel(from) || !validLevel(to)) return false;
    if (from == to) return true;
    bool ok = true;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        std::vector<uint8_t> bytes;
        // A source that cannot be read must not wipe the destination.
        if (!plat::readWholeFile(layerImagePath(g.project.activeProjectId, from, layer), bytes)) {
            ok = false;
            continue;
        }
        ok = plat::replaceWholeFile(layerImagePath(g.project.activeProjectId, to, layer), bytes.data(),
                                    bytes.size()) && ok;
    }
    return ok;
}

bool swapLayerPictures(int a, int b) {
    if (!validLevel(a) || !validLevel(b)) return false;
    if (a == b) return true;
    bool ok = true;
    const uint32_t id = g.project.activeProjectId;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        const std::string pathA = layerImagePath(id, a, layer), pathB = layerImagePath(id, b, layer);
        const std::string spare = pathA + ".swap";
        // Renamed, not rewritten: no picture is ever half written, and a
        // level without its picture is not given the other's alone.
        if (!plat::fileExists(pathA.c_str()) || !plat::fileExists(pathB.c_str()) ||
            !plat::renameFile(pathA.c_str(), spare.c_str())) {
            ok = false;
            continue;
        }
        if (!plat::renameFile(pathB.c_str(), pathA.c_str())) {
            plat::renameFile(spare.c_str(), pathA.c_str());
            ok = false;
            continue;
        }
        ok = plat::renameFile(spare.c_str(), pathB.c_str()) && ok;
    }
    return ok;
}

bool blankLayerPictures(int level) {
    if (!validLevel(level)) return false;
    std::vector<uint8_t> blank;
    if (!plat::readWholeFile(kBlankPictureFile, blank)) return false;
    bool ok = true;
    for (int layer = 1; layer <= kLayerCount; ++layer)
        ok = plat::replaceWholeFile(layerImagePath(g.project.activeProjectId, level, layer), blank.data(),
                                    blank.size()) && ok;
    return ok;
}

void loadLevel(int level) {
    loadCellGrid(level);
    loadObjects(level);
    loadCharacterStarts(level);
}

void prepareObjectsForSave() {
    normaliseObjects();
    resetObject(0);
    // A record with words of another project would make the whole table load
    // back empty.
    for (ObjectRecord& r : g.level.objects)
        if (!wordsMatchKey(r.checkA, r.checkB)) freshIntegrityWords(g.project.projectKey, r.checkA, r.checkB);
}

bool saveLevel(int level) {
    if (!validLevel(level)) return false;
    prepareObjectsForSave();
    const bool ok = saveObjects(level) && saveCellGrid(level) && saveTextureBlocks(level) && saveCharacterStarts(level);
    giveReservedValues();
    return ok;
}
