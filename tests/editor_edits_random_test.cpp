// Long runs of the editor's edits in a random order, on a shipped level
// whose records are partly damaged as a foreign file might leave them:
// every edit keeps the link rule (no link names a free slot after a
// delete), and the history walks back and forth to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/editor/edit_history.h"
#include "game/editor/editor_edits.h"
#include "tests/editor_edits_fixture.h"

namespace {

class EditorEditsRandom : public EditorEditsTest {
protected:
    void TearDown() override { clearEditHistory(); }
};

// Values a damaged record may hold in any word.
constexpr int32_t kOddValues[] = {INT32_MIN, -1, 0, 1, 29, 30, 1919, 10000, INT32_MAX};

// True when no object other than a code drum links to index, and no logic
// gate names it.
bool nothingRefersTo(int index) {
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& r = g.level.objects[i];
        if (r.kind == kKindNone || r.kind == kKindCodeDrum) continue;
        for (int s = 0; s < kLinkSlots; ++s)
            if (r.links[s] == index) return false;
        if (r.kind == kKindLogicGate && (r.param[kParamRefA] == index || r.param[kParamRefB] == index)) return false;
    }
    return true;
}

}  // namespace

TEST_F(EditorEditsRandom, EditsInAnyOrderKeepLinksValidAndTheHistoryExact) {
    for (const char* level : {"16.txt", "20.txt"}) {
        SCOPED_TRACE(level);
        SetUp();
        clearEditHistory();
        openShipped(level);
        std::mt19937 random(2026);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        // Objects of every kind the edits know, spread over the level.
        const int32_t kinds[] = {kKindStone,        kKindLever,          kKindPressurePlate,   kKindSlidingPlatform,
                                 kKindLiftCabin,    kKindTeleport,       kKindBeamTeleport,    kKindCart,
                                 kKindCartCounterpart, kKindGate,        kKindPassage,         kKindCodeDrum,
                                 kKindShooter,      kKindBarrier,        kKindFastShooter,     kKindMagnet,
                                 kKindConveyorBelt, kKindOneWayBlock,    kKindHazard,          kKindAnimationSwitch,
                                 kKindLogicGate,    kKindTimer,          kKindSoundTrigger,    kKindMenuStripDecoration,
                                 kKindTallDecorationA, kKindResizableDecoration, kKindMachinePanelA,
                                 kKindLeverSequence, kKindStoredStartDecoration, 506, 805};
        for (int32_t kind : kinds) place(kind, defaultVariant(kind), 1 + pick(58), pick(32));
        // A few damaged words in a few records.
        for (int n = 0; n < 12; ++n) {
            ObjectRecord& r = obj(1 + pick(kObjectCount - 1));
            int32_t* words = &r.variant;
            words[pick(40)] = kOddValues[pick(static_cast<int>(std::size(kOddValues)))];
        }

        for (int step = 0; step < 1500; ++step) {
            const int index = pick(kObjectCount + 2) - 1;   // free slots and indices off the table too
            const EditKeys keys{pick(2) == 1, pick(3) == 1, pick(4) == 1};
            beginEdit();
            switch (pick(11)) {
                case 0: rightClickObject(index, keys, nullptr); break;
                case 1: horizontalArrowObject(index, pick(2) ? 1 : -1, keys); break;
                case 2: verticalArrowObject(index, pick(2) ? 1 : -1, keys); break;
                case 3: digitObject(index, 1 + pick(9), keys); break;
                case 4: letterObject(index, pick(2) ? 'P' : 'B'); break;
                case 5: linkObjects(index, pick(kObjectCount), nullptr); break;
                case 6: clearLinksOf(index); toggleReverse(index); break;
                case 7: shiftLevel(pick(3) - 1, pick(3) - 1); break;
                case 8: mirrorLevel(); break;
                case 9:
                    if (index > 0 && index < kObjectCount) {
                        deleteObjectAndReferences(index);
                        ASSERT_TRUE(nothingRefersTo(index)) << "step " << step << " deleted " << index;
                    }
                    break;
                default: (pick(2) ? undoEdit() : redoEdit()); break;
            }
            endEdit();
        }
        // From the newest state back through every step kept, and forward
        // again to the same bytes.
        while (redoEdit()) {
        }
        const std::vector<uint8_t> newest = levelBytes();
        const int kept = undoSteps();
        EXPECT_GT(kept, 0);
        EXPECT_LE(kept, kEditHistorySteps);
        int undone = 0;
        while (undoEdit()) ++undone;
        EXPECT_EQ(undone, kept);
        EXPECT_EQ(redoSteps(), kept);
        while (redoEdit()) {
        }
        EXPECT_EQ(levelBytes(), newest);
    }
}
