// Readers and writers of the active project's level files: object tables
// (data.kzd), texture-block grids (gobj.kzd), scrambled cell grids with their
// integrity words (source.kzd), ladder layers (lar.kzd), character starts and
// key material (stdpkz.kzd), and the three layer pictures of each level.
// Readers never report a missing or short file: what was not read stays as it
// was, and the integrity words decide whether the data belongs to the project.
// Not here: the level overview image (overview.cpp).
#include "game/level/level_files.h"
#include "game/level/replay_files.h"

#include <cmath>
#include <cstring>

#include "common/paths.h"
#include "common/project_writes.h"
#include "common/random.h"
#include "game/state/state.h"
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

// One record of a level file as a save puts it: the file, where, and the bytes.
struct RecordWrite {
    const char* name;   // relative to the project folder
    int64_t offset;
    const void* data;
    size_t n;
};

// Writes one record on its own. The file is replaced whole (a missing file
// is created, a short one extended), so a crash never leaves a torn record.
bool writeRecord(const RecordWrite& r) {
    const plat::FilePatch patch{r.offset, r.data, r.n};
    return plat::patchWholeFile(projectFile(r.name), &patch, 1, true);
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

static RecordWrite objectsRecord(int level, const LevelData& d) {
    return {kObjectsName, int64_t(level) * kObjectTableBytes, d.objects, kObjectTableBytes};
}

bool saveObjects(int level) { return validLevel(level) && writeRecord(objectsRecord(level, g.level)); }

void loadTextureBlocks(int level) {
    if (!validLevel(level)) return;
    readAt(projectFile(kTextureBlocksName), int64_t(level) * kTextureBlockBytes, g.level.textureBlocks,
           kTextureBlockBytes);
    giveReservedValues();
}

static RecordWrite textureBlocksRecord(int level, const LevelData& d) {
    return {kTextureBlocksName, int64_t(level) * kTextureBlockBytes, d.textureBlocks, kTextureBlockBytes};
}

bool saveTextureBlocks(int level) { return validLevel(level) && writeRecord(textureBlocksRecord(level, g.level)); }

bool stageTextureBlocks(ProjectWrite& w, int level) {
    if (!validLevel(level)) {
        w.failed = true;
        return false;
    }
    const RecordWrite r = textureBlocksRecord(level, g.level);
    const plat::FilePatch patch{r.offset, r.data, r.n};
    return stagePatches(w, projectFile(r.name), &patch, 1, true);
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

// The stored form of the grid: scrambled, with fresh integrity words.
static RecordWrite cellGridRecord(int level, const LevelData& d, CellGridRecord& rec) {
    std::memcpy(rec.grid, d.cellKind, kGridCells);
    scrambleGrid(g.keys, level, rec.grid);
    freshIntegrityWords(g.project.projectKey, rec.checkA, rec.checkB);
    return {kCellGridName, int64_t(level) * kCellGridRecordBytes, &rec, sizeof rec};
}

bool saveCellGrid(int level) {
    if (!validLevel(level)) return false;
    CellGridRecord rec;
    return writeRecord(cellGridRecord(level, g.level, rec));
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

bool stageLadderLayers(ProjectWrite& w) {
    return stageFile(w, projectFile(kLadderLayerName), g.tables.ladderLayer, sizeof g.tables.ladderLayer);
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

static RecordWrite characterStartsRecord(int level, const LevelData& d, CharacterStartRecord& rec) {
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterStart& ch = d.characters[c];
        bool inField = ch.x >= 0 && ch.x < kAbsentCoordinate && ch.y >= 0 && ch.y < kAbsentCoordinate;
        rec.squares[c * 2] = inField ? ch.x * ch.x : kAbsentSquare;
        rec.squares[c * 2 + 1] = inField ? ch.y * ch.y : kAbsentSquare;
    }
    return {kKeyFileName, int64_t(level) * kCharacterStartBytes, &rec, sizeof rec};
}

bool saveCharacterStarts(int level) {
    if (!validLevel(level)) return false;
    CharacterStartRecord rec;
    return writeRecord(characterStartsRecord(level, g.level, rec));
}

void loadKeyTable() {
    // A project without the file has empty tables, not the previous project's.
    g.keys = KeyMaterial{};
    readKeyMaterial(projectFile(kKeyFileName), g.keys);
}

// The layer pictures of a level move as whole files; a picture that cannot
// be read fails the change rather than leave its target as it was.
bool stageLayerPicturesFrom(ProjectWrite& w, int from, int to) {
    if (!validLevel(from) || !validLevel(to)) {
        w.failed = true;
        return false;
    }
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        std::vector<uint8_t> bytes;
        if (w.failed || !plat::readWholeFile(layerImagePath(w.project, from, layer), bytes)) {
            w.failed = true;
            return false;
        }
        if (!stageFile(w, layerImagePath(w.project, to, layer), bytes.data(), bytes.size())) return false;
    }
    return true;
}

bool stageBlankLayerPictures(ProjectWrite& w, int level) {
    std::vector<uint8_t> blank;
    if (!validLevel(level) || !plat::readWholeFile(kBlankPictureFile, blank)) {
        w.failed = true;
        return false;
    }
    for (int layer = 1; layer <= kLayerCount; ++layer)
        if (!stageFile(w, layerImagePath(w.project, level, layer), blank.data(), blank.size())) return false;
    return true;
}

// Each of these is one change of its own.
static bool commitAlone(bool (*stage)(ProjectWrite&, int, int), int a, int b) {
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    stage(w, a, b);
    return commitProjectWrite(w);
}

bool copyLayerPictures(int from, int to) {
    if (from == to) return validLevel(from);
    return commitAlone(stageLayerPicturesFrom, from, to);
}

bool swapLayerPictures(int a, int b) {
    if (a == b) return validLevel(a);
    // Both sets are read before the first is staged, so neither is lost.
    return commitAlone([](ProjectWrite& w, int x, int y) { return stageLayerPicturesFrom(w, x, y) && stageLayerPicturesFrom(w, y, x); },
                       a, b);
}

bool blankLayerPictures(int level) {
    return commitAlone([](ProjectWrite& w, int l, int) { return stageBlankLayerPictures(w, l); }, level, level);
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

bool stageLevelFiles(ProjectWrite& w, const LevelPlace* places, int count) {
    for (int i = 0; i < count; ++i)
        if (!validLevel(places[i].level)) {
            w.failed = true;
            return false;
        }
    // One stage per file with the records of every place laid over it, so a
    // file shared by the places is copied once.
    std::vector<CellGridRecord> grids(static_cast<size_t>(count));
    std::vector<CharacterStartRecord> starts(static_cast<size_t>(count));
    auto stageEach = [&](auto record) {
        std::vector<plat::FilePatch> patches;
        const char* name = nullptr;
        for (int i = 0; i < count; ++i) {
            const RecordWrite r = record(i);
            name = r.name;
            patches.push_back({r.offset, r.data, r.n});
        }
        return stagePatches(w, projectFile(name), patches.data(), patches.size(), true);
    };
    // Each stage stops at once when an earlier one failed.
    // The replay of a level's best solution belongs to the level as it was
    // recorded on; whatever is written here drops it, in the same change.
    for (int i = 0; i < count; ++i)
        if (!stageReplayDrop(w, w.project, places[i].level)) return false;
    return stageEach([&](int i) { return objectsRecord(places[i].level, *places[i].data); }) &&
           stageEach([&](int i) { return cellGridRecord(places[i].level, *places[i].data, grids[i]); }) &&
           stageEach([&](int i) { return textureBlocksRecord(places[i].level, *places[i].data); }) &&
           stageEach([&](int i) { return characterStartsRecord(places[i].level, *places[i].data, starts[i]); });
}

bool stageLevel(ProjectWrite& w, int level) {
    if (!validLevel(level)) {
        w.failed = true;
        return false;
    }
    prepareObjectsForSave();
    const LevelPlace place{level, &g.level};
    const bool ok = stageLevelFiles(w, &place, 1);
    giveReservedValues();
    return ok;
}

bool saveLevel(int level) {
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    stageLevel(w, level);
    return commitProjectWrite(w);
}
