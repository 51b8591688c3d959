// Level files of the active project: object tables (data.kzd), texture-block
// grids (gobj.kzd), scrambled cell grids (source.kzd), ladder layers
// (lar.kzd), character starts (stdpkz.kzd), the layer pictures, and the
// level overview image. All read into and write from g.level and g.tables,
// using g.project (id and key) and g.keys.
#pragma once
#include <cstdint>
#include <vector>

#include "game/level/level_model.h"

struct ProjectWrite;

constexpr int kObjectTableBytes = kObjectCount * 216;      // 55296
constexpr int kTextureBlockBytes = kGridCells * 2;          // 4608
constexpr int kCellGridRecordBytes = kGridCells + 8;        // 2312
constexpr int kCharacterStartBytes = 24;
constexpr int kOverviewBmpBytes = 6220854;

#pragma pack(push, 1)
struct CellGridRecord {
    uint8_t grid[kGridCells];
    uint32_t checkA;
    uint32_t checkB;
};
struct CharacterStartRecord {
    int32_t squares[kCharacterCount * 2];   // x1*x1, y1*y1, x2*x2, y2*y2, x3*x3, y3*y3
};
#pragma pack(pop)
static_assert(sizeof(CellGridRecord) == 2312);
static_assert(offsetof(CellGridRecord, checkA) == 2304);
static_assert(offsetof(CellGridRecord, checkB) == 2308);
static_assert(sizeof(CharacterStartRecord) == 24);

// Fresh integrity words for the active project: B from three draws of the
// program's generator, A = key + B.
void freshIntegrityWords(uint32_t projectKey, uint32_t& a, uint32_t& b);

void loadObjects(int level);
bool saveObjects(int level);
void loadTextureBlocks(int level);
bool saveTextureBlocks(int level);
// The level's texture-block grid staged into a change of several files.
bool stageTextureBlocks(ProjectWrite& w, int level);
void loadCellGrid(int level);
bool saveCellGrid(int level);
void loadLadderLayers();
bool saveLadderLayers();
bool copyLadderLayer(int from, int to);
void loadCharacterStarts(int level);
bool saveCharacterStarts(int level);
// The writers above report whether the file was written; each replaces its
// file whole, so a failed or killed write leaves the old file.
// Stages the ladder layer table (whole file) into a change of several files.
bool stageLadderLayers(ProjectWrite& w);
void loadKeyTable();
// A level's records taken from bytes already read from its file (got: how
// many bytes of the record the file held), exactly as the loads above take
// them; the overview reads each file once for all levels through these.
void cellGridFromBytes(int level, const uint8_t* bytes, size_t got);
void characterStartsFromBytes(const uint8_t* bytes, size_t got);
// Checks the object table in g.level after its bytes were read into it (as
// many as the file held): a table with a foreign record is emptied; reserved
// values are given either way.
void acceptObjects();
// The three layer pictures of a level copied onto another, exchanged with
// another's, or made blank; each as one change of the project's files.
bool copyLayerPictures(int from, int to);
bool swapLayerPictures(int a, int b);
bool blankLayerPictures(int level);
// The same, staged into a larger change: the pictures of from as the
// pictures of to (read now, so the pictures of an exchange are both in hand
// before either is renamed), and the blank picture as each layer of level.
bool stageLayerPicturesFrom(ProjectWrite& w, int from, int to);
bool stageBlankLayerPictures(ProjectWrite& w, int level);
// Loads a whole level (grid, objects, character starts) as play and the editor do.
void loadLevel(int level);
// Saves a whole level as the editor does: normalises, resets record 0, gives
// fresh integrity words to any record whose pair does not match the active
// key (so the table never loads back empty), and writes objects, grid,
// texture blocks and character starts as one change: after a failure, or a
// crash and the next program's recovery, the level is all old or all new.
// False when any of its files could not be written.
bool saveLevel(int level);
// The same four records staged into a change that also carries other files
// (the ladder layers of an import, the level records of a lock). False, and
// the change marked failed, at the first file that could not be staged.
bool stageLevel(ProjectWrite& w, int level);
// The normalising part of a save, on the current level data.
void prepareObjectsForSave();
// The four records of each place staged as its level data holds them (no
// normalising), one stage per file for all places together: a copy stages
// one place, an exchange two.
struct LevelPlace {
    int level;
    const LevelData* data;
};
bool stageLevelFiles(ProjectWrite& w, const LevelPlace* places, int count);

// The level overview: a 1920 x 1080 24-bit BMP file image of the 100 levels
// as a 10 x 10 mosaic. Leaves level 99 loaded.
void buildOverview(std::vector<uint8_t>& bmp);
