// The level held in memory, as data: the cell grid, the object table (one
// 216-byte record per object, stored whole in the level files), the texture
// blocks and the characters' start places, and the per-project ladder table.
// The operations on it are game/level/level_model.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/scramble.h"

constexpr int kCellSize = 30;
constexpr int kFieldWidth = 1920;
constexpr int kFieldHeight = 1080;
constexpr int kGridWidth = kGridColumns;
constexpr int kGridHeight = kGridRows;
constexpr int kObjectCount = 256;
constexpr int kLinkSlots = 20;
constexpr int kCharacterCount = 3;
// A start coordinate at or above this marks a character that is not in the level.
constexpr int32_t kAbsentCoordinate = 10000;
// Kind of record 0 after every load.
constexpr int32_t kReservedKind = 1000;

// Cell values of cellKind.
enum CellValue : uint8_t {
    kCellEmpty = 0,
    kCellWall = 1,
    kCellTile2 = 2,
    kCellTile3 = 3,
    kCellRope = 4,
    kCellTile5 = 5,
    kCellLadder = 6,
    kCellTile7 = 7,
};

// One object of the level (216 bytes, stored whole in data.kzd).
struct ObjectRecord {
    uint8_t active;          // takes part in play (0 = decoration)
    uint8_t late;            // placed after the other game objects by normalisation
    uint8_t reserved2[2];
    int32_t kind;            // 0 = free slot
    int32_t variant;
    int32_t param[14];       // offsets 12..67, meaning per kind (param[2] = offset 20, param[10] = 52, param[11] = 56)
    uint8_t kindFlag;        // offset 68
    uint8_t reverse;         // links reverse their targets
    uint8_t switched;        // editor's on/off state
    uint8_t reserved71;
    int32_t param72;
    uint8_t links[kLinkSlots];
    int32_t linkCount;
    int32_t x, y, width, height;
    int32_t pictureOffsetX, pictureOffsetY;
    int32_t cellX, cellY;
    int32_t startCellX, startCellY;
    int32_t baseSrcX, baseSrcY;
    int32_t anim[7];         // offsets 148..172; kind 712: anim[0..4] is its five-entry list
    int32_t srcLeft, srcTop, srcRight, srcBottom;
    int32_t extra[4];        // offsets 192..207
    uint32_t checkA;
    uint32_t checkB;
};
static_assert(sizeof(ObjectRecord) == 216);
static_assert(offsetof(ObjectRecord, kind) == 4);
static_assert(offsetof(ObjectRecord, variant) == 8);
static_assert(offsetof(ObjectRecord, param) == 12);
static_assert(offsetof(ObjectRecord, kindFlag) == 68);
static_assert(offsetof(ObjectRecord, reverse) == 69);
static_assert(offsetof(ObjectRecord, switched) == 70);
static_assert(offsetof(ObjectRecord, param72) == 72);
static_assert(offsetof(ObjectRecord, links) == 76);
static_assert(offsetof(ObjectRecord, linkCount) == 96);
static_assert(offsetof(ObjectRecord, x) == 100);
static_assert(offsetof(ObjectRecord, y) == 104);
static_assert(offsetof(ObjectRecord, width) == 108);
static_assert(offsetof(ObjectRecord, height) == 112);
static_assert(offsetof(ObjectRecord, pictureOffsetX) == 116);
static_assert(offsetof(ObjectRecord, pictureOffsetY) == 120);
static_assert(offsetof(ObjectRecord, cellX) == 124);
static_assert(offsetof(ObjectRecord, cellY) == 128);
static_assert(offsetof(ObjectRecord, startCellX) == 132);
static_assert(offsetof(ObjectRecord, startCellY) == 136);
static_assert(offsetof(ObjectRecord, baseSrcX) == 140);
static_assert(offsetof(ObjectRecord, baseSrcY) == 144);
static_assert(offsetof(ObjectRecord, anim) == 148);
static_assert(offsetof(ObjectRecord, srcLeft) == 176);
static_assert(offsetof(ObjectRecord, srcTop) == 180);
static_assert(offsetof(ObjectRecord, srcRight) == 184);
static_assert(offsetof(ObjectRecord, srcBottom) == 188);
static_assert(offsetof(ObjectRecord, extra) == 192);
static_assert(offsetof(ObjectRecord, checkA) == 208);
static_assert(offsetof(ObjectRecord, checkB) == 212);

// Field offsets named by kind (as indices into param[]).
constexpr int kParamOffset20 = 2;   // direction or mode of several kinds
constexpr int kParamOffset32 = 5;   // copy of the variant (kind 24) or of offset 12 (kind 25)
constexpr int kParamRefA = 10;      // offset 52: first reference of kind 51; code position of kind 34
constexpr int kParamRefB = 11;      // offset 56: second reference of kind 51

// A character's place at level start; the run-time record of play builds on it.
struct CharacterStart {
    int32_t x = 0, y = 0;           // pixels of the 30 x 60 area's top-left, or >= 10000 when absent
    uint8_t present = 0;
    int32_t startCellX = 0, startCellY = 0;
    int32_t previousCellX[2] = {}, previousCellY[2] = {};
};

// The current level data.
struct LevelData {
    uint8_t cellKind[kGridCells];            // column-major: cell (x, y) is x * 36 + y
    ObjectRecord objects[kObjectCount];      // record 0 reserved
    uint8_t textureBlocks[kGridCells][2];    // (width, height) in cells anchored at that cell
    CharacterStart characters[kCharacterCount];
    int currentCharacter;                    // 0..2, the first present character
};

// Per-project tables indexed by level, kept while the program runs.
struct LevelTables {
    uint8_t ladderLayer[100];                // 0 none, 1 or 2: ladders and ropes baked into that layer
};

inline int cellIndex(int x, int y) { return x * kGridHeight + y; }
// Is cell (x, y) on the field?
inline bool insideGrid(int x, int y) { return x >= 0 && x < kGridWidth && y >= 0 && y < kGridHeight; }
