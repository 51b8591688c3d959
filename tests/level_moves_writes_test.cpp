// The editor's level-wide changes under failure: copying a level onto
// another, exchanging two, erasing one, unlocking one, drawing its ladders
// into a layer picture or erasing them from it, and storing its two layer
// pictures and block grid when the level properties screen is left. Each is made to
// fail or stopped (a killed child process) at every change it makes to the
// disk; afterwards, once the project is recovered, every file of both
// levels (the shared level files, the statistics, the level records, the
// ladder table, the layer pictures and the save-slot files) is exactly old
// or exactly new, and a change that reports failure left the level records
// as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/stats.h"
#include "game/editor/editor.h"
#include "game/editor/properties.h"
#include "game/editor/level_transfer.h"
#include "game/level/level_files.h"
#include "game/level/level_lock.h"
#include "game/play/slots.h"
#include "game/state/state.h"
#include "platform/video.h"
#include "tests/play_fixture.h"
#include "tests/write_table.h"

namespace {

// Level 10 ends the first episode and 11 starts the second, so a move
// between them changes the episode stamped in the saves.
constexpr int kFirst = 9, kSecond = 10;
// A level locked as playable and solved, for the unlock.
constexpr int kLocked = 30;
constexpr uint32_t kSeed = 41;
constexpr size_t kRecordsFile = 5;
constexpr uint32_t kScenery = 0xFF0000FFu;
// Both layer pictures of the editor filled with scenery.
void paintScenery() {
    const std::vector<uint32_t> scenery(1920 * 1080, kScenery);
    for (plat::Texture& t : g.editor.layerPicture) {
        plat::releaseTexture(t);
        ASSERT_TRUE(plat::createPictureTexture(t, 1920, 1080, scenery.data()));
    }
}

struct LevelMoveWrites : ::testing::Test, PlayTest {
    WriteTable table;

    // A level with its own pictures, statistics, saves, marks and ladders
    // (once every level was imported, since an import writes the tables).
    void dressLevel(int level, uint8_t playable, uint32_t lockCount, uint8_t ladders) {
        writeOwnLevelFiles(level, lockCount);
        g.records.levelPlayable[level] = playable;
        g.records.levelSolvedPlayable[level] = playable;
        g.records.levelLockCount[level] = lockCount;
        g.tables.ladderLayer[level] = ladders;
    }

    void SetUp() override {
        importLevel(kFirst, shippedLevelText("03.txt"));
        importLevel(kSecond, shippedLevelText("08.txt"));
        importLevel(kLocked, shippedLevelText("01.txt"));
        dressLevel(kFirst, 0, 2, 1);
        dressLevel(kSecond, 0, 5, 0);
        dressLevel(kLocked, 1, 1, 0);
        ASSERT_TRUE(writeLevelRecords(kPlayProject, g.records, kPlayKey));
        ASSERT_TRUE(saveLadderLayers());
        // The tile sheet: a ladder tile and a half transparent rope tile.
        std::vector<uint32_t> tiles(1000 * 260, 0);
        for (int dy = 0; dy < 30; ++dy)
            for (int dx = 0; dx < 30; ++dx) {
                tiles[(223 + dy) * 1000 + 960 + dx] = 0x80FF0000u;
                tiles[(180 + dy) * 1000 + 960 + dx] = 0xFF00FF00u;
            }
        ASSERT_TRUE(plat::createPictureTexture(g.gfx.anim, 1000, 260, tiles.data()));
        table.project = kPlayProject;
        for (const char* name : {kObjectsName, kCellGridName, kTextureBlocksName, kLadderLayerName, kKeyFileName,
                                 kLevelRecordsName, kStatisticsName})
            table.paths.push_back(projectFilePath(kPlayProject, name));
        for (int level : {kFirst, kSecond}) {
            for (int layer = 1; layer <= 3; ++layer) table.paths.push_back(layerImagePath(kPlayProject, level, layer));
            for (bool testPlay : {false, true}) table.paths.push_back(saveFilePath(kPlayProject, level, testPlay));
        }
        table.recordsFile = kRecordsFile;
        table.seed = kSeed;
        table.takeOld();
    }

    void TearDown() override {
        for (plat::Texture& t : g.editor.layerPicture) plat::releaseTexture(t);
        plat::releaseTexture(g.gfx.anim);
    }

    // The state block as the editor has it with the first level open.
    static void editorState() {
        g.stats = Statistics{};
        loadStatistics(kPlayProject, g.stats);
        loadLadderLayers();
        g.level = LevelData{};
        loadLevel(kFirst);
        loadTextureBlocks(kFirst);
        paintScenery();
    }

    // The same after a block was stamped on the level properties screen.
    static void propertiesState() {
        editorState();
        g.level.textureBlocks[cellIndex(40, 20)][0] = 4;
        g.level.textureBlocks[cellIndex(40, 20)][1] = 3;
    }

    std::vector<WriteOperation> operations() {
        return {
            {"copyLevel", editorState, [] { return copyLevel(kFirst, kSecond); }, true},
            {"swapLevels", editorState, [] { return swapLevels(kFirst, kSecond); }, true},
            {"eraseLevel", editorState, [] { return eraseLevel(kFirst); }, true},
            {"unlockLevel", editorState, [] { return unlockLevel(kLocked); }, true},
            {"drawLaddersIntoLayer", editorState, [] { return drawLaddersIntoLayer(kFirst, 2); }, true},
            {"eraseLaddersFromLayer", editorState, [] { return eraseLaddersFromLayer(kFirst); }, true},
            {"savePropertiesPictures", propertiesState, [] { return savePropertiesPictures(kFirst); }, true},
        };
    }
};

}  // namespace

TEST_F(LevelMoveWrites, CopyIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[0], kEveryStop); }
TEST_F(LevelMoveWrites, SwapIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[1], kEveryStop); }
TEST_F(LevelMoveWrites, EraseIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[2], kEveryStop); }
TEST_F(LevelMoveWrites, UnlockIsOldOrNewAfterAFailureOrAKillAtEveryChange) { table.run(operations()[3], kEveryStop); }
TEST_F(LevelMoveWrites, DrawingLaddersIsOldOrNewAfterAFailureOrAKillAtEveryChange) {
    table.run(operations()[4], kEveryStop);
}
TEST_F(LevelMoveWrites, ErasingLaddersIsOldOrNewAfterAFailureOrAKillAtEveryChange) {
    table.run(operations()[5], kEveryStop);
}
TEST_F(LevelMoveWrites, LeavingLevelPropertiesIsOldOrNewAfterAFailureOrAKillAtEveryChange) {
    table.run(operations()[6], kEveryStop);
}

// A ladder change that could not be written leaves the picture in memory
// and the ladder table entry as they were, so what the editor shows is what
// the files hold.
TEST_F(LevelMoveWrites, AFailedLadderChangeKeepsThePictureAndTheEntry) {
    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "erase" : "draw");
        editorState();
        plat::limitWritesForTests(0);
        const bool ok = erase ? eraseLaddersFromLayer(kFirst) : drawLaddersIntoLayer(kFirst, 2);
        plat::limitWritesForTests(-1);
        EXPECT_FALSE(ok);
        EXPECT_EQ(g.tables.ladderLayer[kFirst], 1);
        for (plat::Texture& t : g.editor.layerPicture) {
            int pitch = 0;
            const uint32_t* pixels = plat::lockTexture(t, pitch);
            ASSERT_NE(pixels, nullptr);
            for (int y = 0; y < 1080; y += 7)
                for (int x = 0; x < 1920; x += 5) ASSERT_EQ(pixels[y * pitch + x], kScenery) << x << "," << y;
            plat::unlockTexture(t);
        }
        EXPECT_TRUE(table.snapshot() == table.oldFiles);
    }
}
