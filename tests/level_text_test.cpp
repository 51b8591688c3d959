// Tests of the level text format and of the defaults of new objects: the
// round trip of a level holding every object kind through text and the
// project files, the reader's line-numbered errors (which must leave memory
// and files untouched), and the records the editor's defaults produce.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/random.h"
#include "game/level/level_files.h"
#include "game/level/level_model.h"
#include "game/level/level_text.h"
#include "game/level/object_defaults.h"
#include "game/state/state.h"
#include "tests/project_fixture.h"

namespace {

constexpr uint32_t kProject = 3;
constexpr uint32_t kKey = 0x5A17C0DEu;
// The size of one record in the object file, used below to step through a level's table.
constexpr size_t kRecordSize = sizeof(ObjectRecord);
// Record bytes from checkA onwards are two check words. The comparisons below cover only the bytes
// before them and test the words apart.
constexpr size_t kCheckWordsOffset = offsetof(ObjectRecord, checkA);

// The random generator is seeded so that random defaults repeat from run to run. A project is
// built with kKey and made active, its key table is loaded (checked by the assert), and the ladder
// table is loaded so that saving a level writes a complete table.
struct LevelTextProject : ::testing::Test {
    TempInstall install;
    void SetUp() override {
        seedRandom(20240611);
        buildValidProject(kProject, kKey);
        g.project.activeProjectId = kProject;
        g.project.projectKey = kKey;
        loadKeyTable();
        ASSERT_TRUE(g.keys.loaded);
        loadLadderLayers();
    }
};

// Every file an import may write, as bytes.
std::vector<std::vector<uint8_t>> levelFiles() {
    // Reads whole files, so any write a failed import made to one of them shows up as a
    // difference.
    std::vector<std::vector<uint8_t>> files;
    for (const char* name : {kObjectsName, kTextureBlocksName, kCellGridName, kLadderLayerName, kKeyFileName})
        files.push_back(readFileBytes(projectFilePath(kProject, name)));
    return files;
}

std::vector<uint8_t> objectTableBytes(int level) {
    std::vector<uint8_t> all = readFileBytes(projectFilePath(kProject, kObjectsName));
    // A level's table starts at level × kObjectTableBytes. If the file is too short, the function
    // returns an empty vector, so the size assertions fail instead of reading past the end.
    size_t at = static_cast<size_t>(level) * kObjectTableBytes;
    if (all.size() < at + kObjectTableBytes) return {};
    return std::vector<uint8_t>(all.begin() + at, all.begin() + at + kObjectTableBytes);
}

int placeObject(int& slot, int kind, int variant, int cx, int cy) {
    // Takes the next free slot and advances the counter. The index is passed to makeDefaultObject,
    // which for kinds 28 and 29 stores it in links[0], as LinksAndCodesOfNewObjects shows.
    int index = slot++;
    makeDefaultObject(g.level.objects[index], kind, variant, cx, cy, index);
    return index;
}

// A level with one object of every kind the table accepts, every variant of
// the kinds whose variant changes their defaults, links of every form
// (lists, partners, a logic gate's references, kind 712's list, a code) and
// fields changed the way the editor changes them.
void buildEveryKindLevel() {
    // Slot counting starts at 1, because slot 0 holds the reserved object that clearLevelData puts
    // there.
    clearLevelData();
    int slot = 1, n = 0;
    auto nextCell = [&](int& cx, int& cy) {
        // Objects are laid out 16 to a row, four cells apart, which fills the 64-cell width. For
        // example, n = 17 gives cell 4,4.
        cx = (n % 16) * 4;
        cy = (n / 16) * 4;
        ++n;
    };
    // Maps each accepted kind to the slot it was given, so links can be set by kind below. Kinds
    // that are not accepted stay 0.
    int byKind[10001] = {};
    for (int kind = 1; kind <= 10000; ++kind) {
        if (!isObjectKind(kind)) continue;
        int cx, cy;
        nextCell(cx, cy);
        byKind[kind] = placeObject(slot, kind, defaultVariant(kind), cx, cy);
    }
    struct Extra {
        int kind, variant;
    };
    // Further variants whose defaults differ, including the -1 variants that kinds 36, 40, 46 and
    // 47 accept.
    const Extra extras[] = {{1, 2}, {1, 3}, {1, 4}, {1, 5},  {1, 6},  {1, 7},  {1, 8},  {1, 9},
                            {1, 11}, {1, 12}, {25, 4}, {25, 5}, {25, 6}, {26, 1}, {26, 2}, {26, 4},
                            {36, -1}, {40, -1}, {46, -1}, {47, -1}, {51, 5}, {53, 116}, {32, 1}};
    for (const Extra& e : extras) {
        int cx, cy;
        nextCell(cx, cy);
        placeObject(slot, e.kind, e.variant, cx, cy);
    }
    ASSERT_LT(slot, kObjectCount);
    ObjectRecord* o = g.level.objects;

    // The lever links to a platform, a gate, the kind-712 list and a logic gate, so all four kinds
    // of link target are written and read back.
    ObjectRecord& lever = o[byKind[24]];
    setLinkEntry(lever, 0, byKind[26]);
    setLinkEntry(lever, 1, byKind[32]);
    setLinkEntry(lever, 2, byKind[712]);
    setLinkEntry(lever, 3, byKind[51]);
    lever.linkCount = 4;
    lever.param[kParamOffset20] = 1;
    // The source rectangle is moved by 60 pixels, as the editor does when it changes a picture, so
    // values that differ from the defaults are carried through.
    lever.srcLeft += 60;
    lever.srcRight += 60;
    ObjectRecord& plate = o[byKind[25]];
    setLinkEntry(plate, 0, byKind[36]);
    plate.linkCount = 1;
    plate.reverse = 1;
    o[byKind[51]].param[kParamRefA] = byKind[24];
    o[byKind[51]].param[kParamRefB] = byKind[25];
    // Kind 28 gets a partner link without a count, unlike the listed links of kinds 30, 32, 703
    // and 52.
    setLinkEntry(o[byKind[28]], 0, byKind[29]);
    setLinkEntry(o[byKind[30]], 0, byKind[31]);
    o[byKind[30]].linkCount = 1;
    setLinkEntry(o[byKind[32]], 0, byKind[33]);
    o[byKind[32]].linkCount = 1;
    setLinkEntry(o[byKind[703]], 0, byKind[27]);
    o[byKind[703]].linkCount = 1;
    ObjectRecord& code = o[byKind[34]];
    // The code object's first nine link bytes are digits. links[16] is cleared out of the ones
    // that the default puts in entries 10..18.
    const uint8_t digits[9] = {5, 2, 3, 2, 1, 0, 0, 0, 2};
    std::memcpy(code.links, digits, 9);
    code.links[10 + 6] = 0;
    code.param[kParamRefA] = 4;
    setLinkEntry(o[byKind[52]], 0, byKind[47]);
    o[byKind[52]].linkCount = 1;
    o[byKind[52]].reverse = 1;

    // These fields are changed the way the editor changes them, so the text must carry values
    // beyond the defaults.
    o[byKind[200]].pictureOffsetX = 7;
    o[byKind[200]].pictureOffsetY = 12;
    o[byKind[201]].late = 1;
    o[byKind[202]].reserved2[0] = 5;
    o[byKind[202]].reserved71 = 9;
    o[byKind[46]].width = 210;
    o[byKind[46]].param[0] = 1;
    o[byKind[46]].anim[4] = -1;
    o[byKind[42]].switched = 1;
    o[byKind[42]].kindFlag = 1;
    o[byKind[42]].baseSrcX = 63;
    o[byKind[26]].width = 90;
    o[byKind[26]].linkCount = 3;
    o[byKind[48]].extra[0] = -123456;
    o[byKind[48]].param72 = 99;
    o[byKind[10000]].startCellX = 2;
    o[byKind[205]].anim[1] = 7;
    o[byKind[400]].param[kParamRefA] = 3;

    // Every cell value, texture blocks, a missing character.
    for (int v = 0; v < 8; ++v) g.level.cellKind[cellIndex(v + 2, 30)] = static_cast<uint8_t>(v);
    // A run of ladder cells at row 28, from column 10 to 19.
    for (int x = 10; x < 20; ++x) g.level.cellKind[cellIndex(x, 28)] = kCellLadder;
    g.level.textureBlocks[cellIndex(4, 30)][0] = 3;
    g.level.textureBlocks[cellIndex(4, 30)][1] = 2;
    g.level.textureBlocks[cellIndex(63, 0)][0] = 1;
    g.level.textureBlocks[cellIndex(63, 0)][1] = 36;
    // Character 2 is absent, and character 3 stands at 1890,0, which is cell 63,0.
    const int32_t starts[6] = {90, 990, kAbsentCoordinate, kAbsentCoordinate, 1890, 0};
    loadCharacterPositions(starts);
}

// The level is written to level 5 with ladder layer 2, exported, imported into level 7 and
// exported again. The two texts must match, and every project file must hold the same data for
// both levels.
TEST_F(LevelTextProject, EveryKindRoundTripsThroughTextAndFilesByteForByte) {
    buildEveryKindLevel();
    g.tables.ladderLayer[5] = 2;
    saveLevel(5);
    saveLadderLayers();

    std::string text, error;
    ASSERT_TRUE(exportLevelFromProject(5, text, error)) << error;
    // Import into another level, as an author would, and read it back.
    ASSERT_TRUE(importLevelIntoProject(7, text, error)) << error;
    std::string again;
    ASSERT_TRUE(exportLevelFromProject(7, again, error)) << error;
    EXPECT_EQ(again, text);

    std::vector<uint8_t> a = objectTableBytes(5), b = objectTableBytes(7);
    ASSERT_EQ(a.size(), size_t(kObjectTableBytes));
    ASSERT_EQ(b.size(), a.size());
    int objects = 0;
    for (int i = 0; i < kObjectCount; ++i) {
        const uint8_t* ra = &a[i * kRecordSize];
        const uint8_t* rb = &b[i * kRecordSize];
        // The record bytes up to the check words must match between the two levels.
        EXPECT_EQ(std::memcmp(ra, rb, kCheckWordsOffset), 0) << "record " << i;
        uint32_t wa, wb;
        std::memcpy(&wa, rb + kCheckWordsOffset, 4);
        std::memcpy(&wb, rb + kCheckWordsOffset + 4, 4);
        // In level 7's records, checkA minus checkB equals the project key. The unsigned
        // subtraction wraps, so this holds whichever word is larger.
        EXPECT_EQ(wa - wb, kKey) << "record " << i;
        int32_t kind;
        std::memcpy(&kind, ra + offsetof(ObjectRecord, kind), 4);
        if (kind) ++objects;
    }
    // More than 120 slots must be filled, so a broken import that drops objects fails here.
    EXPECT_GT(objects, 120);

    std::vector<uint8_t> blocks = readFileBytes(projectFilePath(kProject, kTextureBlocksName));
    EXPECT_EQ(std::memcmp(&blocks[5 * kTextureBlockBytes], &blocks[7 * kTextureBlockBytes], kTextureBlockBytes), 0);
    std::vector<uint8_t> starts = readFileBytes(projectFilePath(kProject, kKeyFileName));
    EXPECT_EQ(std::memcmp(&starts[5 * kCharacterStartBytes], &starts[7 * kCharacterStartBytes], kCharacterStartBytes), 0);
    std::vector<uint8_t> ladders = readFileBytes(projectFilePath(kProject, kLadderLayerName));
    // The ladder table holds one byte per level, and level 7 takes level 5's layer 2.
    EXPECT_EQ(ladders[7], 2);
    loadCellGrid(5);
    std::vector<uint8_t> grid5(g.level.cellKind, g.level.cellKind + kGridCells);
    loadCellGrid(7);
    EXPECT_EQ(std::memcmp(grid5.data(), g.level.cellKind, kGridCells), 0);
    EXPECT_EQ(g.level.cellKind[cellIndex(8, 30)], kCellLadder);
}

TEST_F(LevelTextProject, EveryFieldOfARecordRoundTrips) {
    clearLevelData();
    int slot = 1;
    // The target's kind, 45, is placed late, so after saving the stone comes before it.
    int target = placeObject(slot, 45, 0, 1, 1);
    int stone = placeObject(slot, 1, 7, 20, 20);
    ObjectRecord& s = g.level.objects[stone];
    // Distinct values that no default has, in every field a line can name.
    int32_t v = -70001;
    // Each call adds 7919, so the values start at -62082 and no two fields share a value.
    auto next = [&] { return v += 7919; };
    for (int32_t& p : s.param) p = next();
    s.param72 = next();
    for (int32_t& a : s.anim) a = next();
    for (int32_t& e : s.extra) e = next();
    s.baseSrcX = next();
    s.baseSrcY = next();
    s.srcLeft = next();
    s.srcTop = next();
    s.srcRight = next();
    s.srcBottom = next();
    s.active = 7;
    s.late = 200;
    s.reserved2[0] = 1;
    s.reserved2[1] = 255;
    s.kindFlag = 3;
    s.reverse = 4;
    s.switched = 5;
    s.reserved71 = 6;
    s.pictureOffsetX = 29;
    s.pictureOffsetY = 1;
    s.width = 61;
    s.height = 1080;
    s.startCellX = 63;
    s.startCellY = 0;
    setLinkEntry(s, 2, target);
    // Saving normalises the table, so the stone moves to slot 1.
    saveLevel(5);
    std::vector<uint8_t> before = objectTableBytes(5);

    std::string text, error;
    ASSERT_TRUE(exportLevelFromProject(5, text, error)) << error;
    ASSERT_TRUE(importLevelIntoProject(5, text, error)) << error;
    std::vector<uint8_t> after = objectTableBytes(5);
    // Records 0..2 are compared: the reserved object, the stone and the target.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&before[i * kRecordSize], &after[i * kRecordSize], kCheckWordsOffset), 0) << "record " << i;
    // The stone comes first after saving; its link in slot 2 moved to slot 0.
    EXPECT_NE(text.find("\nobject 1 kind=1 variant=7 cell=20,20 size=61x1080 start=63,0 active=7 late=200 b2=1 b3=255 "),
              std::string::npos)
        << text;
    // The link is written with the target's index after normalisation, which is 2.
    EXPECT_NE(text.find(" p204=135893 links=2\n"), std::string::npos) << text;
}

// Exports level 0 from memory, with no project file read. The default character cells and the
// ladder layer set above open the text.
TEST_F(LevelTextProject, ExportedTextIsReadable) {
    clearLevelData();
    int slot = 1;
    int stone = placeObject(slot, 1, 10, 10, 33);
    int lever = placeObject(slot, 24, 0, 20, 34);
    int gate = placeObject(slot, 32, 0, 30, 33);
    setLinkEntry(g.level.objects[lever], 0, gate);
    g.level.objects[lever].linkCount = 1;
    (void)stone;
    g.tables.ladderLayer[0] = 1;
    std::string text, error;
    ASSERT_TRUE(exportLevelText(0, text, error)) << error;
    EXPECT_EQ(text.rfind("kz-level 1\nladders layer=1\ncharacter 1 cell=3,33\ncharacter 2 cell=2,33\n"
                         "character 3 cell=1,33\ngrid\n",
                         0),
              0u)
        << text;
    // The floor row appears in the grid as 64 '#'.
    EXPECT_NE(text.find("\n" + std::string(64, '#') + "\n"), std::string::npos);
    // Objects placed with their defaults name only kind, variant, cell and links.
    EXPECT_NE(text.find("\nobject 1 kind=1 variant=10 cell=10,33\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 2 kind=24 variant=0 cell=20,34 links=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nobject 3 kind=32 variant=0 cell=30,33\n"), std::string::npos) << text;
}

TEST_F(LevelTextProject, ImportNormalisesTheTableAndRemapsLinks) {
    // Only character 1 is listed, so characters 2 and 3 must come out absent.
    std::string text = std::string(kLevelTextHeader) + "\ncharacter 1 cell=0,33\ngrid\n";
    for (int y = 0; y < kGridHeight; ++y) text += std::string(64, y == 35 ? '#' : '.') + "\n";
    text +=
        "object 1 kind=200 cell=40,10\n"
        "object 2 kind=24 cell=5,34 links=3\n"
        "object 3 kind=26 variant=1 cell=6,34\n"
        "object 4 kind=1 variant=2 cell=8,33\n";
    std::string error;
    // Trace: stone 4 becomes 1, platform 3 becomes 2, lever 2 (placed late) becomes 3, and
    // decoration 1 becomes 4.
    ASSERT_TRUE(importLevelIntoProject(4, text, error)) << error;
    loadLevel(4);
    // Stones first, then game objects, then those placed late, then decorations.
    EXPECT_EQ(g.level.objects[1].kind, 1);
    EXPECT_EQ(g.level.objects[2].kind, 26);
    EXPECT_EQ(g.level.objects[3].kind, 24);
    EXPECT_EQ(g.level.objects[4].kind, 200);
    EXPECT_EQ(g.level.objects[5].kind, 0);
    // The lever's links=3 named the platform, which now sits in slot 2. The count of 1 is derived
    // from the one link given.
    EXPECT_EQ(g.level.objects[3].links[0], 2);
    EXPECT_EQ(g.level.objects[3].linkCount, 1);
    EXPECT_FALSE(g.level.characters[1].present);
    EXPECT_TRUE(g.level.characters[0].present);
}

// ---- Errors --------------------------------------------------------------------

// A small valid level; the cases below change one line of it.
std::vector<std::string> baseLines() {
    std::vector<std::string> lines = {
        "kz-level 1",              // 1
        "ladders layer=0",         // 2
        "character 1 cell=3,33",   // 3
        "character 2 absent",      // 4
        "# no third character",    // 5
        "grid",                    // 6
    };
    for (int y = 0; y < kGridHeight; ++y) lines.push_back(std::string(64, y == 35 ? '#' : '.'));  // 7-42
    lines.push_back("block 4,30 size=3x2");                              // 43
    lines.push_back("object 1 kind=1 variant=10 cell=10,33");            // 44
    lines.push_back("object 2 kind=24 variant=0 cell=20,34 links=3");    // 45
    lines.push_back("object 3 kind=32 variant=0 cell=30,32");            // 46
    return lines;
}

// Every line, the last included, ends with a newline.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
}

struct ErrorCase {
    int line;                 // line to replace (1-based); 0 appends
    const char* content;      // new content; "" with cut > 0 ends the text there
    const char* expected;     // part of the message
};

const ErrorCase kErrorCases[] = {
    {1, "kz-level 2", "line 1: format version '2' is not known"},
    {1, "level 1", "line 1: expected the header \"kz-level 1\""},
    {10, "...............................................................", "line 10: grid row 3 has 63 characters, expected 64"},
    {8, "....x...........................................................", "line 8: unknown cell character 'x' in column 5"},
    {44, "object 1 kind=77 variant=0 cell=10,33", "line 44: object 1: unknown kind '77'"},
    {44, "object 1 kind=1001 variant=0 cell=10,33", "line 44: object 1: unknown kind '1001'"},
    {44, "object 0 kind=1 variant=10 cell=10,33", "line 44: object index must be 1-255, found '0'"},
    {44, "object 256 kind=1 variant=10 cell=10,33", "line 44: object index must be 1-255, found '256'"},
    {46, "object 2 kind=32 variant=0 cell=30,32", "line 46: object 2: index 2 is already used on line 45"},
    {45, "object 2 kind=24 variant=0 cell=20,34 links=9", "line 45: object 2: links to object 9, which does not exist"},
    {44, "object 1 kind=1 variant=10 cell=10,33 colour=3", "line 44: object 1: unknown field name 'colour'"},
    {44, "object 1 kind=1 variant=10 cell=10,33 p20=1 p20=2", "line 44: object 1: field p20 is given twice"},
    {44, "object 1 kind=1 variant=13 cell=10,33", "line 44: object 1: kind 1 has no variant '13'"},
    {44, "object 1 kind=1 variant=10 cell=64,33", "line 44: object 1: bad value '64,33' for cell"},
    {44, "object 1 kind=1 variant=10", "line 44: object 1: cell=X,Y is missing"},
    {44, "object 1 kind=1 variant=10 cell=10,33 pictureOffsetX=30", "line 44: object 1: bad value '30' for pictureOffsetX"},
    {44, "object 1 kind=1 variant=10 cell=10,33 reverse=256", "line 44: object 1: bad value '256' for reverse"},
    {44, "object 1 kind=1 variant=10 cell=10,33 p20=99999999999", "line 44: object 1: bad value '99999999999' for p20"},
    {44, "object 1 kind=1 variant=10 cell=10,33 code=123456789", "line 44: object 1: code is only for kind 34"},
    {44, "object 1 kind=34 cell=10,30 code=12345", "line 44: object 1: bad value '12345' for code"},
    {44, "object 1 kind=51 variant=1 cell=1,1 p52=40", "line 44: object 1: p52 refers to object 40, which does not exist"},
    {46, "object 3 kind=35 cell=30,32\nobject 4 kind=35 cell=40,32", "line 47: object 4: kind 35 may occur only once"},
    {43, "block 62,30 size=3x2", "line 43: texture block at 62,30 size 3x2 reaches out of the grid"},
    {43, "block 4,30 size=3x2\nblock 5,31 size=1x1", "line 44: texture block at 5,31 overlaps the block of line 43"},
    {43, "block 4,30 size=0x2", "line 43: expected 'block X,Y size=WxH'"},
    {3, "character 1 absent", "no character is present"},
    {4, "character 1 cell=5,33", "line 4: character 1 is already placed on line 3"},
    {4, "character 2 cell=5,35", "line 4: bad character place 'cell=5,35'"},
    {2, "ladders layer=3", "line 2: expected 'ladders layer=N' with N 0, 1 or 2"},
    {5, "monster 1", "line 5: unknown line 'monster'"},
    {43, "grid", "line 43: a second grid block (the first is on line 6)"},
    {20, "", "line 20: the grid ends after 13 of its 36 rows"},
};

// The error cases are only meaningful if the unchanged text imports cleanly.
TEST_F(LevelTextProject, BaseTextOfTheErrorCasesImports) {
    std::string error;
    EXPECT_TRUE(importLevelIntoProject(5, joinLines(baseLines()), error)) << error;
}

TEST_F(LevelTextProject, BadTextGivesLineNumberedErrorsAndChangesNothing) {
    // The project holds a level already; a failed import must keep it.
    std::string error;
    // A first import fills level 5, and loadLevel brings it into memory, so both files and memory
    // hold a level that a failed import could spoil.
    ASSERT_TRUE(importLevelIntoProject(5, joinLines(baseLines()), error)) << error;
    loadLevel(5);
    const std::vector<std::vector<uint8_t>> filesBefore = levelFiles();
    std::vector<uint8_t> memoryBefore(reinterpret_cast<const uint8_t*>(&g.level.objects),
                                      reinterpret_cast<const uint8_t*>(&g.level.objects) + sizeof g.level.objects);
    std::vector<uint8_t> gridBefore(g.level.cellKind, g.level.cellKind + kGridCells);

    for (const ErrorCase& c : kErrorCases) {
        std::vector<std::string> lines = baseLines();
        // An empty content cuts the text to the lines before c.line.
        if (c.content[0] == 0)
            lines.resize(static_cast<size_t>(c.line - 1));
        else
            lines[static_cast<size_t>(c.line - 1)] = c.content;
        std::string err;
        EXPECT_FALSE(importLevelIntoProject(5, joinLines(lines), err)) << c.expected;
        EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err << "\nexpected: " << c.expected;
        // All of the level files, the objects in memory and the grid must be unchanged after each
        // refused import.
        EXPECT_EQ(levelFiles(), filesBefore) << c.expected;
        EXPECT_EQ(std::memcmp(memoryBefore.data(), g.level.objects, memoryBefore.size()), 0) << c.expected;
        EXPECT_EQ(std::memcmp(gridBefore.data(), g.level.cellKind, kGridCells), 0) << c.expected;
    }
}

TEST_F(LevelTextProject, ExportRefusesWhatTheTextCannotCarry) {
    std::string text, error;
    clearLevelData();
    // 9 is outside the cell values the text can write, so the export must refuse it.
    g.level.cellKind[cellIndex(4, 4)] = 9;
    EXPECT_FALSE(exportLevelText(0, text, error));
    EXPECT_NE(error.find("cell 4,4 holds the unknown value 9"), std::string::npos) << error;

    clearLevelData();
    g.level.objects[3].kind = 77;
    EXPECT_FALSE(exportLevelText(0, text, error));
    EXPECT_NE(error.find("object 3 has the unknown kind 77"), std::string::npos) << error;

    clearLevelData();
    int slot = 1;
    placeObject(slot, 1, 10, 5, 5);
    // Entry 0 of the stone's links names slot 40, which holds no object.
    g.level.objects[1].links[0] = 40;
    EXPECT_FALSE(exportLevelText(0, text, error));
    EXPECT_NE(error.find("links to object 40, which does not exist"), std::string::npos) << error;
    // After this refusal the text is empty.
    EXPECT_TRUE(text.empty());
}

TEST_F(LevelTextProject, CrLfLinesAndCommentsAreAccepted) {
    std::string text;
    for (const std::string& l : baseLines()) text += l + "\r\n";
    // The text gets three leading bytes, a comment line and an empty line ahead of it, with every
    // line ended by CR LF.
    text = "\xEF\xBB\xBF# a level written on another system\r\n\r\n" + text;
    std::string error;
    ASSERT_TRUE(importLevelIntoProject(5, text, error)) << error;
    loadLevel(5);
    EXPECT_EQ(g.level.objects[1].kind, 1);
    // The lever's link still names the gate, which is slot 3.
    EXPECT_EQ(g.level.objects[2].links[0], 3);
}

// ---- Defaults of new objects ---------------------------------------------------

struct DefaultCase {
    // Each case gives the expected fields of a new object of one kind and variant.
    int kind, variant;
    int width, height;
    int active, late;
    int p12, p20, p24, p52;
    int row, period, step, p168, p172;
    int switched;
    int frameBelow;   // > 0: a random frame below this; < 0: the fixed frame -frameBelow; 0: frame 0
};

// Example: kind 801 has frameBelow -146, so its frame must be exactly 146. Kind 500 has 31, so its
// frame is drawn from 0..30.
const DefaultCase kDefaultCases[] = {
    // kind var   w    h  act late p12 p20 p24 p52 row per step p168 p172 sw frame
    {1, 10, 60, 60, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 3, 60, 60, 1, 0, 0, 1, 1, 0, 0, 0, 0, 2, 0, 0, 0},
    {1, 4, 60, 60, 1, 0, 0, 1, 1, 0, 6, 18, 1, 2, 0, 0, 18},
    {1, 12, 60, 60, 1, 0, 0, 1, 1, 0, 7, 30, 1, 2, 0, 0, 30},
    {24, 0, 30, 30, 1, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {25, 5, 30, 30, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {26, 1, 60, 30, 1, 0, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0},
    {26, 4, 30, 60, 1, 0, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0},
    {27, 0, 60, 120, 1, 0, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {30, 0, 120, 90, 1, 0, 0, 0, 0, 0, 1, 8, 0, 2, 0, 0, 0},
    {32, 0, 60, 60, 1, 1, 0, 0, 0, 0, 7, 14, 0, 0, 0, 0, 0},
    {33, 0, 60, 60, 1, 1, 0, 0, 0, 0, 6, 14, 0, 0, 0, 0, 0},
    {39, 0, 60, 60, 1, 1, 0, 0, 0, 0, 4, 21, 1, 0, 0, 1, 21},
    {42, 0, 60, 80, 1, 0, 0, 0, 0, 0, 4, 22, 0, 2, 0, 0, 0},
    {45, 0, 30, 30, 1, 1, 0, 0, 0, 0, 6, 18, 1, 0, 0, 0, 18},
    {46, 1, 150, 30, 1, 0, 0, 0, 0, 0, 1, 10, 0, 0, 0, 0, 0},
    {47, 1, 30, 60, 1, 1, 0, 0, 0, 0, 5, 8, 1, 2, 0, 1, 8},
    {500, 0, 90, 90, 0, 0, 0, 0, 0, 22, 5, 31, 1, 0, 0, 0, 31},
    {801, 0, 30, 90, 0, 0, 0, 0, 0, 30, 2, 150, 1, 0, 2, 0, -146},
    {10000, 0, 60, 90, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(LevelTextDefaults, NewObjectsGetTheDefaultsOfTheirKind) {
    seedRandom(99);
    for (const DefaultCase& c : kDefaultCases) {
        ObjectRecord r;
        // The record is filled with 0x5c and given set check words. makeDefaultObject must
        // overwrite every field except the check words.
        std::memset(&r, 0x5c, sizeof r);
        r.checkA = 1111;
        r.checkB = 2222;
        makeDefaultObject(r, c.kind, c.variant, 7, 20, 12);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.variant, c.variant);
        // Cell 7,20 at 30 pixels per cell gives 210,600.
        EXPECT_EQ(r.x, 210);
        EXPECT_EQ(r.y, 600);
        EXPECT_EQ(r.cellX, 7);
        EXPECT_EQ(r.cellY, 20);
        EXPECT_EQ(r.startCellX, 7);
        EXPECT_EQ(r.startCellY, 20);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.active, c.active);
        EXPECT_EQ(r.late, c.late);
        EXPECT_EQ(r.param[0], c.p12);
        EXPECT_EQ(r.param[kParamOffset20], c.p20);
        EXPECT_EQ(r.param[3], c.p24);
        EXPECT_EQ(r.param[kParamRefA], c.p52);
        EXPECT_EQ(r.anim[1], c.row);
        EXPECT_EQ(r.anim[3], c.period);
        EXPECT_EQ(r.anim[4], c.step);
        EXPECT_EQ(r.anim[5], c.p168);
        EXPECT_EQ(r.anim[6], c.p172);
        EXPECT_EQ(r.switched, c.switched);
        if (c.frameBelow > 0) {
            EXPECT_GE(r.anim[2], 0);
            EXPECT_LT(r.anim[2], c.frameBelow);
        } else {
            EXPECT_EQ(r.anim[2], -c.frameBelow);
        }
        // The integrity words stay; nothing of the old content survives.
        EXPECT_EQ(r.checkA, 1111u);
        EXPECT_EQ(r.checkB, 2222u);
        EXPECT_EQ(r.reserved71, 0);
        EXPECT_EQ(r.extra[3], 0);
        // The picture is the palette entry's.
        const PaletteEntry* e = paletteEntryFor(c.kind, c.variant);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(r.srcLeft, e->pictureX);
        EXPECT_EQ(r.srcTop, e->pictureY);
        EXPECT_EQ(r.srcRight, e->pictureX + e->width);
        EXPECT_EQ(r.srcBottom, e->pictureY + e->height);
    }
}

TEST(LevelTextDefaults, LinksAndCodesOfNewObjects) {
    ObjectRecord r{};
    // Kinds 28 and 29 link to the index they are given, and for kind 28 the count is 1.
    makeDefaultObject(r, 28, 0, 1, 1, 17);
    EXPECT_EQ(r.links[0], 17);
    EXPECT_EQ(r.linkCount, 1);
    makeDefaultObject(r, 29, 0, 1, 1, 4);
    EXPECT_EQ(r.links[0], 4);
    // The code object starts switched, with nine zero digits in entries 0..8, ones in 10..18, and
    // no count.
    makeDefaultObject(r, 34, 0, 1, 1, 4);
    EXPECT_EQ(r.switched, 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r.links[i], 0) << i;
        EXPECT_EQ(r.links[10 + i], 1) << i;
    }
    EXPECT_EQ(r.links[19], 0);
    EXPECT_EQ(r.linkCount, 0);
    // The same record is reused. Variant 3 of the lever puts 3 in the parameter and takes the
    // picture rows 180..210, and the code's link bytes are not left behind.
    makeDefaultObject(r, 24, 3, 1, 1, 4);
    EXPECT_EQ(r.param[kParamOffset32], 3);
    EXPECT_EQ(r.srcTop, 180);
    EXPECT_EQ(r.srcBottom, 210);
    EXPECT_EQ(r.links[0], 0);
}

TEST(LevelTextDefaults, RandomFieldsRepeatWithTheSeedAndFixedDefaultsDrawNothing) {
    ObjectRecord a{}, b{};
    seedRandom(5);
    // The same seed gives byte-identical records, so the random row and frame come only from the
    // generator.
    makeDefaultObject(a, 48, 0, 3, 3, 1);
    seedRandom(5);
    makeDefaultObject(b, 48, 0, 3, 3, 1);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_TRUE(a.anim[1] == 6 || a.anim[1] == 7) << a.anim[1];
    EXPECT_LT(a.anim[2], 33);
    EXPECT_EQ(randomFieldsOfNewObject(48, 0), kRandomFrame | kRandomRow);
    EXPECT_EQ(randomFieldsOfNewObject(1, 10), kRandomNone);

    seedRandom(5);
    // The first number drawn after seeding is noted. If makeFixedDefaultObject drew nothing, the
    // next draw gives the same number.
    int expected = nextRandom();
    seedRandom(5);
    makeFixedDefaultObject(a, 800, 0, 3, 3, 1);
    EXPECT_EQ(nextRandom(), expected);
    EXPECT_EQ(a.anim[2], 0);
    EXPECT_EQ(a.anim[1], 1);
}

TEST(LevelTextDefaults, VariantsOfEachKind) {
    struct V {
        int kind, variant;
        bool valid;
    };
    // The cases cover variants at and just past each kind's range, and -1 where a kind accepts it.
    const V cases[] = {{1, 2, true},   {1, 12, true},  {1, 1, false},  {1, 13, false}, {24, 3, true},
                       {24, 4, false}, {25, 2, false}, {25, 6, true},  {36, -1, true}, {36, 0, false},
                       {46, -1, true}, {53, 116, true}, {53, 117, false}, {200, 0, true}, {200, 1, false},
                       {51, 0, false}};
    for (const V& v : cases) EXPECT_EQ(isValidVariant(v.kind, v.variant), v.valid) << v.kind << "/" << v.variant;
    EXPECT_EQ(defaultVariant(1), 10);
    EXPECT_EQ(defaultVariant(25), 3);
    EXPECT_EQ(defaultVariant(51), 1);
    EXPECT_FALSE(isObjectKind(0));
    EXPECT_FALSE(isObjectKind(20));
    // The kind tests on each side of 1001 are false. The import error cases refuse 1001 as well,
    // while 712 is a kind.
    EXPECT_FALSE(isObjectKind(1000));
    EXPECT_FALSE(isObjectKind(1002));
    EXPECT_TRUE(isObjectKind(712));
}

}  // namespace
