// Save slots over the real frame function: the order of records in a slot
// file, rewriting in test play and refusing a used slot outside it, exact
// continuation of a loaded attempt, the attempt rule and totals of loads,
// refusal of slots of another version of the level, writes that fail,
// damaged files, runs that may not write, and the slot-file copy and
// exchange of the level list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/random.h"
#include "common/stats.h"
#include "game/play/play.h"
#include "game/play/slots.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "tests/play_fixture.h"

namespace {

// The slot tests expect each successful key to return a banner id equal to its F-key number: F5,
// F6 and F7 save slots 0, 1 and 2, F9 and F10 load slots 0 and 1, and F12 reads the slot that only
// the torn record names. Refusals return other ids (13, 17, 18, 20).
constexpr int kF5 = 0x74, kF6 = 0x75, kF7 = 0x76, kF9 = 0x78, kF10 = 0x79, kF12 = 0x7B, kRight = 0x27;
constexpr int kBannerFrames = 130;   // 100 on show and the fade-out

// Combines the gtest fixture with PlayTest, so every test drives the real frame function through
// frames() and reads the shared state g.
struct Slots : ::testing::Test, PlayTest {
    // Starts level and runs until the scene has faded in.
    void startShown(int level, bool testPlay = false, const std::string& extra = "") {
        importLevel(level, playLevelText(extra));
        // The second argument selects test play, which writes its own slot file apart from the
        // normal one.
        requestLevel(level, testPlay);
        // Sixty frames is the time the fade-in is expected to take; the asserts below fail at once
        // if the scene is not yet fully shown.
        frames(60);
        ASSERT_EQ(g.shell.screenState, kScreenPlay);
        ASSERT_EQ(g.play.fadeAlpha, 255u);
    }
    // One press of a slot key, then the banner runs its course.
    uint32_t press(int key, const std::vector<int>& alsoHeld = {}) {
        std::vector<int> keys = alsoHeld;
        // The slot key goes last, after any keys held with it, so tests can save or load while
        // still walking.
        keys.push_back(key);
        frames(1, keys);
        // Returns 0 when no banner is up after the press, so a press that shows nothing never
        // matches an expected id.
        const uint32_t id = g.play.message.shown ? g.play.message.id : 0;
        // Waiting out the whole banner keeps each press independent: the next press starts with no
        // banner on screen.
        frames(kBannerFrames);
        return id;
    }
    std::vector<uint8_t> slotFile(int level, bool testPlay) {
        std::vector<uint8_t> bytes;
        // Each level and each of normal or test play has its own slot file path.
        plat::readWholeFile(saveFilePath(kPlayProject, level, testPlay), bytes);
        return bytes;
    }
    static uint32_t u32At(const std::vector<uint8_t>& b, size_t off) {
        uint32_t v = 0;
        // Offsets past the end read as 0 instead of reading outside the vector; with 10 bytes,
        // offset 8 needs 12 and gives 0.
        if (off + 4 <= b.size()) std::memcpy(&v, &b[off], 4);
        return v;
    }
};

TEST_F(Slots, RecordsFollowTheOrderOfFirstSaves) {
    startShown(0);
    // Starts with no non-empty slot file, so the record order below comes only from these two
    // saves.
    ASSERT_FALSE(plat::fileExists(saveFilePath(kPlayProject, 0, false)) &&
                 plat::fileSizeAt(saveFilePath(kPlayProject, 0, false)) > 0);
    EXPECT_EQ(press(kF7), 7u);
    EXPECT_EQ(press(kF5), 5u);
    const std::vector<uint8_t> b = slotFile(0, false);
    // One record per saved slot, each kSlotRecordSize bytes, written in the order of first saves:
    // F7 (slot 2) first, then F5 (slot 0).
    ASSERT_EQ(b.size(), 2u * kSlotRecordSize);
    // Each record begins with its own slot number as a 32-bit value.
    EXPECT_EQ(u32At(b, 0), 2u);
    EXPECT_EQ(u32At(b, kSlotRecordSize), 0u);
    // The fixed fields of both records.
    for (size_t n = 0; n < 2; ++n) {
        EXPECT_EQ(u32At(b, n * kSlotRecordSize + 32788), 0u) << "level";
        EXPECT_EQ(u32At(b, n * kSlotRecordSize + 32792), 1u) << "episode";
        // The project key and the level's lock count stored here are what the refusal test later
        // changes to make a slot belong to another version.
        EXPECT_EQ(u32At(b, n * kSlotRecordSize + 37372), kPlayKey);
        EXPECT_EQ(u32At(b, n * kSlotRecordSize + 37376), g.records.levelLockCount[0]);
    }
    EXPECT_EQ(g.play.slotUsed[0], 1);
    EXPECT_EQ(g.play.slotUsed[1], 0);
    EXPECT_EQ(g.play.slotUsed[2], 1);
    // The stored state already has its own slot marked as used.
    EXPECT_EQ(b[12052 + 20744 + offsetof(SlotPlayFields, slotUsed) + 2], 1);
}

TEST_F(Slots, TestPlayRewritesASlotNormalPlayRefusesIt) {
    startShown(1, true);
    EXPECT_EQ(press(kF5), 5u);
    EXPECT_EQ(press(kF5), 5u);
    // Saving slot 0 twice in test play leaves a single record, so the second save rewrote it in
    // place.
    EXPECT_EQ(slotFile(1, true).size(), static_cast<size_t>(kSlotRecordSize));
    EXPECT_FALSE(plat::fileSizeAt(saveFilePath(kPlayProject, 1, false)) > 0) << "test play has its own file";

    startShown(2);
    EXPECT_EQ(press(kF5), 5u);
    // Walking first makes the live state differ from the stored one, so an unchanged file proves
    // the refused save wrote nothing.
    frames(30, {kRight});
    const std::vector<uint8_t> before = slotFile(2, false);
    // In normal play a slot that is already used is refused with banner 13.
    EXPECT_EQ(press(kF5), 13u);
    EXPECT_EQ(slotFile(2, false), before) << "a refused save writes nothing";
    // Holding the key: once the banner is gone the refusal shows again.
    frames(1, {kF5});
    // The key stays held for the whole banner, so no release happens between the first refusal and
    // the check.
    frames(kBannerFrames, {kF5});
    EXPECT_EQ(g.play.message.id, 13u);
}

// Everything the simulation reads, frame by frame.
std::string snapshot() {
    std::string s;
    s.append(reinterpret_cast<const char*>(g.play.characters), sizeof g.play.characters);
    // Starts at record 1, leaving record 0 out of the comparison.
    s.append(reinterpret_cast<const char*>(&g.level.objects[1]), sizeof(ObjectRecord) * (kObjectCount - 1));
    s.append(reinterpret_cast<const char*>(g.play.frontGrid), sizeof g.play.frontGrid);
    s.append(reinterpret_cast<const char*>(g.level.cellKind), sizeof g.level.cellKind);
    // Step count and play time are compared too, so a load must restore the counters as well as
    // the positions.
    s.append(reinterpret_cast<const char*>(&g.play.steps), sizeof g.play.steps);
    s.append(reinterpret_cast<const char*>(&g.play.playTime), sizeof g.play.playTime);
    return s;
}

TEST_F(Slots, ALoadedPushContinuesExactlyAsTheOriginal) {
    // A stone two cells in front of the character: a walk, then a push.
    startShown(0, false, "object 1 kind=1 variant=10 cell=5,33\n");
    // Forty frames of walking right reach the stone and start the push, so the save happens
    // mid-push.
    frames(40, {kRight});
    ASSERT_EQ(g.play.characters[0].state, static_cast<uint32_t>(kCharPushRight)) << "mid-push when saved";
    frames(1, {kF5, kRight});
    ASSERT_EQ(g.play.message.id, 5u);
    const int savedX = g.level.objects[1].x;
    // Reseeding before each run gives both runs the same random draws, so any difference comes
    // from the restored state.
    seedRandom(4242);
    // The same script from the saved moment and from the slot.
    auto script = [&] {
        std::vector<std::string> trace;
        for (int i = 0; i < 50; ++i) {
            frames(1, {kRight});
            trace.push_back(snapshot());
        }
        for (int i = 0; i < 100; ++i) {
            frames(1);
            trace.push_back(snapshot());
        }
        return trace;
    };
    const std::vector<std::string> original = script();
    ASSERT_NE(g.level.objects[1].x, savedX) << "the stone moved on";
    // Loading with right still held matches the first frame of the script, which also holds right.
    frames(1, {kF9, kRight});
    ASSERT_EQ(g.play.message.id, 9u);
    EXPECT_EQ(g.level.objects[1].x, savedX);
    EXPECT_EQ(g.play.characters[0].state, static_cast<uint32_t>(kCharPushRight));
    seedRandom(4242);
    const std::vector<std::string> loaded = script();
    ASSERT_EQ(original.size(), loaded.size());
    // ASSERT stops at the first frame that differs and names it, instead of reporting every frame
    // after it.
    for (size_t i = 0; i < original.size(); ++i) ASSERT_TRUE(original[i] == loaded[i]) << "frame " << i;
}

TEST_F(Slots, FirstLoadAfterStartCountsNoAttemptLaterLoadsDo) {
    startShown(0);
    frames(35, {kRight});
    ASSERT_GT(g.play.steps, 0u);
    const uint32_t attempts = g.stats.field[kAttempts][0];
    const uint32_t steps = g.play.steps;
    EXPECT_EQ(press(kF5), 5u);
    // The save adds the steps taken since the last mark to the level's total and moves the mark to
    // the current count.
    EXPECT_EQ(g.stats.field[kTotalSteps][0], steps) << "a save hands the steps so far to the totals";
    EXPECT_EQ(g.play.stepsAtLastMark, steps);
    frames(35, {kRight});
    const uint32_t later = g.play.steps;
    EXPECT_EQ(press(kF9), 9u);
    // The first load after the level starts leaves the attempt count alone while firstLoadPending
    // is set.
    EXPECT_EQ(g.stats.field[kAttempts][0], attempts);
    // With S steps at the save and L at the load, the total goes from S to L: the load adds L
    // minus the mark S.
    EXPECT_EQ(g.stats.field[kTotalSteps][0], later);
    // Steps and mark both return to the saved S, so a second load at once adds no further steps.
    EXPECT_EQ(g.play.steps, steps);
    EXPECT_EQ(g.play.stepsAtLastMark, steps);
    EXPECT_EQ(press(kF9), 9u);
    // The second load counts an attempt because the first one has already been used up.
    EXPECT_EQ(g.stats.field[kAttempts][0], attempts + 1);
    // The statistics file holds it too.
    Statistics onDisk;
    loadStatistics(kPlayProject, onDisk);
    // Reading the statistics file back shows that the load wrote the new attempt count to disk.
    EXPECT_EQ(onDisk.field[kAttempts][0], attempts + 1);
}

TEST_F(Slots, LoadKeepsHudChoiceRecordAndPlaySettings) {
    startShown(0);
    // These two settings are stored in the slot, so the F10 load brings back 1 and 2 after they
    // are cleared below.
    g.play.pushWithCtrl = 1;
    g.play.characterPairing = 2;
    EXPECT_EQ(press(kF6), 6u);
    const ObjectRecord record0 = g.level.objects[0];
    g.play.pushWithCtrl = 0;
    g.play.characterPairing = 0;
    // The HUD choice and the best results are changed only after the save, and the load keeps
    // these new values.
    g.play.hudShown = 1;
    g.play.bestSteps = 77;
    g.play.bestTime = 7777;
    EXPECT_EQ(press(kF10), 10u);
    EXPECT_EQ(g.play.pushWithCtrl, 1);
    EXPECT_EQ(g.play.characterPairing, 2);
    EXPECT_EQ(g.play.hudShown, 1);
    EXPECT_EQ(g.play.bestSteps, 77u);
    EXPECT_EQ(g.play.bestTime, 7777u);
    // Compared byte by byte, so every byte of object record 0 must be the same after the load.
    EXPECT_EQ(std::memcmp(&g.level.objects[0], &record0, sizeof record0), 0) << "record 0 stays no object";
}

TEST_F(Slots, SlotsOfAnotherVersionOfTheLevelAreRefused) {
    struct Case {
        const char* name;
        // The case lambdas capture nothing, so they convert to plain function pointers.
        void (*change)();
    };
    // Kept so that each case can undo its change before the next one runs.
    const uint32_t lockCount = g.records.levelLockCount[0];
    const Case cases[] = {
        {"level locked again", [] { g.records.levelLockCount[0] += 1; }},
        {"other project key", [] { g.project.projectKey += 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the file first gives each case a single fresh record saved under the unchanged
        // version.
        plat::deleteFile(saveFilePath(kPlayProject, 0, false));
        startShown(0);
        EXPECT_EQ(press(kF5), 5u);
        c.change();
        // Reloading the level after the change makes the live version differ from the one stored
        // in the slot.
        requestLevel(0);
        frames(60);
        frames(20, {kRight});
        const uint32_t attempts = g.stats.field[kAttempts][0];
        const uint32_t steps = g.play.steps;
        const std::vector<uint8_t> file = slotFile(0, false);
        // A record whose lock count or project key differs from the live one is refused with
        // banner 17.
        EXPECT_EQ(press(kF9), 17u);
        EXPECT_EQ(g.play.steps, steps) << "nothing loaded";
        EXPECT_EQ(g.stats.field[kAttempts][0], attempts) << "a refused load is no attempt";
        EXPECT_EQ(slotFile(0, false), file);
        // The refused load leaves the first-load rule in force for the next load that succeeds.
        EXPECT_EQ(g.play.firstLoadPending, 1);
        g.records.levelLockCount[0] = lockCount;
        g.project.projectKey = kPlayKey;
    }
    // A slot that was never saved.
    EXPECT_EQ(press(kF10), 18u);
}

TEST_F(Slots, AFailedWriteIsRefusedAndLeavesTheFileAsItWas) {
    startShown(0, true);
    EXPECT_EQ(press(kF5), 5u);
    const std::vector<uint8_t> before = slotFile(0, true);
    // A folder where the temporary file would go makes every write fail.
    const std::string blocker = std::string(saveFilePath(kPlayProject, 0, true)) + ".new";
    ASSERT_TRUE(plat::makeFolder(blocker.c_str()));
    frames(20, {kRight});
    // Rewriting a slot that already holds a record fails with banner 17 and never shows the saved
    // banner.
    EXPECT_EQ(press(kF5), 17u) << "the refusal, not the saved banner";
    // A first save of slot 1 that fails gives banner 18.
    EXPECT_EQ(press(kF6), 18u);
    EXPECT_EQ(g.play.slotUsed[1], 0) << "a slot that was not written is not used";
    EXPECT_EQ(slotFile(0, true), before);
    plat::deleteTree(blocker.c_str());
    // Once the folder is removed the same save succeeds, so nothing was left marked by the
    // failures.
    EXPECT_EQ(press(kF6), 6u);
}

TEST_F(Slots, DamagedFilesNeverTakeOtherSlotsWithThem) {
    startShown(0);
    EXPECT_EQ(press(kF6), 6u);
    const std::vector<uint8_t> good = slotFile(0, false);
    // A torn record after the good one: its number says slot 3.
    std::vector<uint8_t> torn = good;
    // An eight-byte tail that is far shorter than a record, added after the one good record.
    const uint8_t tail[8] = {3, 0, 0, 0, 1, 2, 3, 4};
    torn.insert(torn.end(), tail, tail + sizeof tail);
    ASSERT_TRUE(plat::writeWholeFile(saveFilePath(kPlayProject, 0, false), torn.data(), torn.size()));
    // F12 asks for the slot that only the torn record names; the load is refused with banner 20.
    EXPECT_EQ(press(kF12), 20u) << "F12 finds only a torn record";
    EXPECT_EQ(press(kF7), 7u);
    const std::vector<uint8_t> after = slotFile(0, false);
    // Saving slot 2 replaces the torn tail, so the file holds exactly two whole records.
    ASSERT_EQ(after.size(), 2u * kSlotRecordSize) << "the new record took the torn one's place";
    EXPECT_TRUE(std::equal(good.begin(), good.end(), after.begin())) << "slot 2 is untouched";
    EXPECT_EQ(u32At(after, kSlotRecordSize), 2u);
    // The good slot 1 record still loads after the damage and the rewrite.
    EXPECT_EQ(press(kF10), 10u);
    // A record whose key matches but whose indices are impossible is refused.
    std::vector<uint8_t> bad = slotFile(0, false);
    const uint32_t badCharacter = 7;
    // Puts an impossible current-character value into the stored play fields while the record's
    // key still matches.
    std::memcpy(&bad[12052 + 20744 + offsetof(SlotPlayFields, currentCharacter)], &badCharacter, 4);
    ASSERT_TRUE(plat::writeWholeFile(saveFilePath(kPlayProject, 0, false), bad.data(), bad.size()));
    EXPECT_EQ(press(kF10), 18u);
}

TEST_F(Slots, RunsWithoutWritesKeepTheirSlotsInMemory) {
    startShown(4);
    // Turning off writes after the start means the save below must work from memory alone.
    g.play.noWrites = 1;
    frames(35, {kRight});
    const uint32_t steps = g.play.steps;
    ASSERT_GT(steps, 0u);
    EXPECT_EQ(press(kF5), 5u);
    EXPECT_FALSE(plat::fileSizeAt(saveFilePath(kPlayProject, 4, false)) > 0) << "nothing written";
    frames(35, {kRight});
    EXPECT_EQ(press(kF9), 9u);
    // The load restores the steps from the copy kept in memory.
    EXPECT_EQ(g.play.steps, steps);
    // With writes off, neither the save nor the load adds to the level's total steps.
    EXPECT_EQ(g.stats.field[kTotalSteps][4], 0u) << "statistics untouched";
}

TEST_F(Slots, CopyAndExchangeStampTheLevelIntoEveryRecord) {
    // Two records for level 3 (episode 1), none in its test-play file.
    SlotRecord r;
    g.play.currentLevel = 3;
    g.play.episode = 1;
    std::vector<uint8_t> two;
    for (int n : {1, 0}) {
        // Builds records straight from the live state, for slots 1 and 0 in that order, without
        // pressing any keys.
        slotRecordFromState(n, r);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
        two.insert(two.end(), p, p + sizeof r);
    }
    ASSERT_TRUE(plat::writeWholeFile(saveFilePath(kPlayProject, 3, false), two.data(), two.size()));
    plat::deleteFile(saveFilePath(kPlayProject, 3, true));
    std::vector<uint8_t> one(two.begin(), two.begin() + kSlotRecordSize);
    // A record already sits in level 57's test-play file, so the copy has to replace it.
    ASSERT_TRUE(plat::writeWholeFile(saveFilePath(kPlayProject, 57, true), one.data(), one.size()));

    ASSERT_TRUE(copyLevelSlots(kPlayProject, 3, 57));
    std::vector<uint8_t> copied = slotFile(57, false);
    ASSERT_EQ(copied.size(), two.size());
    for (size_t n = 0; n < 2; ++n) {
        // Every copied record is stamped with the target level 57 and the episode value 6,
        // whatever its source stored.
        EXPECT_EQ(u32At(copied, n * kSlotRecordSize + 32788), 57u);
        EXPECT_EQ(u32At(copied, n * kSlotRecordSize + 32792), 6u);
        // The copy keeps the record order and each record's slot number: 1 first, 0 second.
        EXPECT_EQ(u32At(copied, n * kSlotRecordSize), n == 0 ? 1u : 0u);
    }
    EXPECT_TRUE(plat::fileExists(saveFilePath(kPlayProject, 57, true)));
    // Because the source had no test-play file, the copy leaves an empty test-play file at the
    // target.
    EXPECT_EQ(plat::fileSizeAt(saveFilePath(kPlayProject, 57, true)), 0) << "no source: an empty file";
    EXPECT_EQ(slotFile(3, false), two) << "the source is untouched";

    // Exchange 3 (two records) with 8 (one record).
    ASSERT_TRUE(plat::writeWholeFile(saveFilePath(kPlayProject, 8, false), one.data(), one.size()));
    // Exchanging swaps the whole files, and each record is stamped with the level it now belongs
    // to.
    ASSERT_TRUE(exchangeLevelSlots(kPlayProject, 3, 8));
    const std::vector<uint8_t> at3 = slotFile(3, false), at8 = slotFile(8, false);
    ASSERT_EQ(at3.size(), static_cast<size_t>(kSlotRecordSize));
    ASSERT_EQ(at8.size(), 2u * kSlotRecordSize);
    EXPECT_EQ(u32At(at3, 32788), 3u);
    EXPECT_EQ(u32At(at8, 32788), 8u);
    EXPECT_EQ(u32At(at8, kSlotRecordSize + 32788), 8u);
    // The file at the temporary save index is gone after the exchange.
    EXPECT_FALSE(plat::fileExists(saveFilePath(kPlayProject, kTempSaveIndex, false)));
}

}  // namespace
