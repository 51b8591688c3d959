// The editor's links: what each source kind links to and how a second
// click undoes it, the two references of logic gates, full link slots, and
// deleting an object with every reference to it.
#include <gtest/gtest.h>

#include <vector>

#include "game/editor/editor_edits.h"
#include "game/level/object_fields.h"
#include "tests/editor_edits_fixture.h"

namespace {

class EditorLinks : public EditorEditsTest {
protected:
    // The centre of an object, where a click finds it.
    static int centreX(int i) { return obj(i).x + obj(i).width / 2; }
    static int centreY(int i) { return obj(i).y + obj(i).height / 2; }
    // Counts the non-zero slots directly, so tests can compare the record's own linkCount against
    // it.
    static int linkCountOf(int i) {
        int n = 0;
        for (int s = 0; s < kLinkSlots; ++s) n += obj(i).links[s] != 0 ? 1 : 0;
        return n;
    }
};

// Describes one pairing: the source and target kinds and variants, whether linkTargetFor finds the
// target at its centre, the results of two linkObjects calls in a row, and whether a successful
// link reports that linking ends.
struct LinkRow {
    int32_t sourceKind, sourceVariant, targetKind, targetVariant;
    bool found;                  // the click at the target's centre finds it
    LinkResult first, second;    // two clicks on it
    bool ends;                   // a link of this source ends the linking
};

// Every row with found false expects Refused on both clicks. Only the two same-kind teleport rows
// expect Linked on the second click.
const LinkRow kLinkRows[] = {
    {kKindLever, 0, kKindGate, 0, true, LinkResult::Linked, LinkResult::Unlinked, false},
    {kKindLever, 0, kKindLeverSequence, 0, true, LinkResult::Linked, LinkResult::Unlinked, false},
    {kKindLever, 0, kKindStone, kPlainStone, false, LinkResult::Refused, LinkResult::Refused, false},
    {kKindPressurePlate, kPlateFloor, kKindSlidingPlatform, kPlatformUp, true, LinkResult::Linked,
     LinkResult::Unlinked, false},
    {kKindTimer, 0, kKindShooter, 1, true, LinkResult::Linked, LinkResult::Unlinked, false},
    {kKindLogicGate, kAndGate, kKindBarrier, 0, true, LinkResult::Linked, LinkResult::Unlinked, false},
    {kKindMachinePanelA, 0, kKindSlidingPlatform, kPlatformLeft, true, LinkResult::Linked, LinkResult::Unlinked,
     false},
    {kKindMachinePanelB, 0, kKindMagnet, 0, true, LinkResult::Linked, LinkResult::Unlinked, false},
    // Machine panels reach machines only.
    {kKindMachinePanelB, 0, kKindGate, 0, false, LinkResult::Refused, LinkResult::Refused, false},
    {kKindLeverSequence, 0, kKindCodeDrum, 0, true, LinkResult::Linked, LinkResult::Unlinked, false},
    // Teleports name one partner of their own kind; clicking it again keeps it.
    {kKindTeleport, 0, kKindTeleport, 0, true, LinkResult::Linked, LinkResult::Linked, true},
    {kKindBeamTeleport, 0, kKindBeamTeleport, 0, true, LinkResult::Linked, LinkResult::Linked, true},
    {kKindTeleport, 0, kKindBeamTeleport, 0, false, LinkResult::Refused, LinkResult::Refused, false},
    // Carts, gates and passages toggle their one partner.
    {kKindCart, 0, kKindCartCounterpart, 0, true, LinkResult::Linked, LinkResult::Unlinked, true},
    {kKindGate, 0, kKindPassage, 0, true, LinkResult::Linked, LinkResult::Unlinked, true},
    {kKindPassage, 0, kKindCodeDrum, 0, true, LinkResult::Linked, LinkResult::Unlinked, true},
    {kKindPassage, 0, kKindGate, 0, false, LinkResult::Refused, LinkResult::Refused, false},
    {kKindGate, 0, kKindShooter, 1, false, LinkResult::Refused, LinkResult::Refused, false},
    // Objects that are no source link nothing.
    {kKindShooter, 1, kKindGate, 0, false, LinkResult::Refused, LinkResult::Refused, false},
};

}  // namespace

// SetUp is called again for each row, so each pairing starts on a fresh level. The source is
// placed on the floor at column 10 and the target at column 30.
TEST_F(EditorLinks, EachSourceKindLinksItsTargetsAndASecondClickUnlinks) {
    for (const LinkRow& row : kLinkRows) {
        // Failures are labelled with the two kind numbers.
        SCOPED_TRACE(testing::Message() << row.sourceKind << " -> " << row.targetKind);
        SetUp();
        const int s = placeOnFloor(row.sourceKind, row.sourceVariant, 10);
        const int t = placeOnFloor(row.targetKind, row.targetVariant, 30);
        ASSERT_GT(s, 0);
        ASSERT_GT(t, 0);
        // Every source kind in the table except the shooter must count as a link source.
        EXPECT_EQ(isLinkSourceKind(row.sourceKind), row.sourceKind != kKindShooter);
        // A target that cannot be linked is not found either, and the result is -1.
        EXPECT_EQ(linkTargetFor(s, centreX(t), centreY(t)), row.found ? t : -1);
        // Nothing to link to between the objects.
        EXPECT_EQ(linkTargetFor(s, 20 * kCellSize + 15, 34 * kCellSize + 15), -1);

        // The snapshot is taken before either click, so a Refused result must leave the level
        // exactly as it was placed.
        const std::vector<uint8_t> before = levelBytes();
        const int firstLinkBefore = obj(s).links[0];
        for (LinkResult expected : {row.first, row.second}) {
            // ends starts at the opposite of the value expected when linking succeeds, so the
            // check passes only if linkObjects writes it. A refused link must leave it false.
            bool ends = !row.ends;
            const LinkResult result = linkObjects(s, t, &ends);
            EXPECT_EQ(result, expected);
            EXPECT_EQ(ends, row.ends && result != LinkResult::Refused);
            if (result == LinkResult::Linked) {
                EXPECT_EQ(obj(s).links[0], t);
            }
            if (result == LinkResult::Unlinked) {
                EXPECT_EQ(obj(s).links[0], 0);
            }
            if (result == LinkResult::Refused) {
                EXPECT_EQ(levelBytes(), before);
                EXPECT_EQ(obj(s).links[0], firstLinkBefore);
            }
            // After each click, the stored count must equal the number of non-zero slots.
            EXPECT_EQ(obj(s).linkCount, linkCountOf(s));
        }
    }
}

// Only a teleport finds itself at its own centre. A logic gate clicked on itself finds nothing,
// and a nullptr ends pointer is accepted.
TEST_F(EditorLinks, ATeleportMayNameItselfButNothingElseLinksToItself) {
    const int teleport = placeOnFloor(kKindTeleport, 0, 10);
    EXPECT_EQ(linkTargetFor(teleport, centreX(teleport), centreY(teleport)), teleport);
    const int gate = placeOnFloor(kKindLogicGate, kOrGate, 30);
    EXPECT_EQ(linkTargetFor(gate, centreX(gate), centreY(gate)), -1);
    const std::vector<uint8_t> before = levelBytes();
    EXPECT_EQ(linkObjects(gate, gate, nullptr), LinkResult::Refused);
    EXPECT_EQ(levelBytes(), before);
}

// Shipped level 08 has a lever already linked to a gate, so the lever starts with one link.
TEST_F(EditorLinks, LogicGateTakesEachSourceAsAReferenceAndOneSourceTwice) {
    openShipped("08.txt");
    const int lever = firstOfKind(kKindLever);
    const int second = place(kKindLever, 0, 20, 26);
    const int third = place(kKindPressurePlate, kPlateFloor, 22, 34);
    const int gate = place(kKindLogicGate, kOrderLock, 30, 26);
    ASSERT_GT(lever, 0);
    ASSERT_GT(gate, 0);
    // Holds a reference, not a copy, so every later read sees the references as the calls leave
    // them.
    ObjectRecord& g51 = obj(gate);

    // Traced: the first click fills A, the second fills B with the same lever, and the third
    // clears both. The lever's link count goes from 1 to 2, stays at 2, then returns to 1.
    EXPECT_EQ(linkObjects(lever, gate, nullptr), LinkResult::Linked);
    EXPECT_EQ(expectedSourceA(g51), lever);
    EXPECT_EQ(expectedSourceB(g51), 0);
    // Clicked again: the lever feeds both inputs, the link stays.
    EXPECT_EQ(linkObjects(lever, gate, nullptr), LinkResult::Linked);
    EXPECT_EQ(expectedSourceA(g51), lever);
    EXPECT_EQ(expectedSourceB(g51), lever);
    EXPECT_EQ(linkCountOf(lever), 2);   // the gate it was linked to in the level, and this one
    // A third time removes the link and both references.
    EXPECT_EQ(linkObjects(lever, gate, nullptr), LinkResult::Unlinked);
    EXPECT_EQ(expectedSourceA(g51), 0);
    EXPECT_EQ(expectedSourceB(g51), 0);
    EXPECT_EQ(linkCountOf(lever), 1);

    // Two sources take the two references; a third is refused.
    EXPECT_EQ(linkObjects(second, gate, nullptr), LinkResult::Linked);
    EXPECT_EQ(linkObjects(lever, gate, nullptr), LinkResult::Linked);
    EXPECT_EQ(expectedSourceA(g51), second);
    EXPECT_EQ(expectedSourceB(g51), lever);
    const std::vector<uint8_t> before = levelBytes();
    EXPECT_EQ(linkObjects(third, gate, nullptr), LinkResult::Refused);
    EXPECT_EQ(levelBytes(), before);
    // The second source clicked again gives its reference back; the first keeps its.
    EXPECT_EQ(linkObjects(second, gate, nullptr), LinkResult::Unlinked);
    EXPECT_EQ(expectedSourceA(g51), 0);
    EXPECT_EQ(expectedSourceB(g51), lever);
    EXPECT_EQ(linkObjects(third, gate, nullptr), LinkResult::Linked);
    EXPECT_EQ(expectedSourceA(g51), third);
}

// Places kLinkSlots + 1 shooters two cells apart from column 10 and fills every slot of the lever
// with the first kLinkSlots of them. The extra one must be refused with no bytes changed.
TEST_F(EditorLinks, ASourceWithEveryLinkSlotTakenRefusesAnother) {
    const int lever = placeOnFloor(kKindLever, 0, 5);
    std::vector<int> shooters;
    for (int n = 0; n <= kLinkSlots; ++n) shooters.push_back(placeOnFloor(kKindShooter, 1, 10 + 2 * n));
    for (int n = 0; n < kLinkSlots; ++n) ASSERT_EQ(linkObjects(lever, shooters[n], nullptr), LinkResult::Linked);
    EXPECT_EQ(obj(lever).linkCount, kLinkSlots);
    const std::vector<uint8_t> before = levelBytes();
    EXPECT_EQ(linkObjects(lever, shooters[kLinkSlots], nullptr), LinkResult::Refused);
    EXPECT_EQ(levelBytes(), before);
    // A freed slot is taken again.
    EXPECT_EQ(linkObjects(lever, shooters[7], nullptr), LinkResult::Unlinked);
    EXPECT_EQ(linkObjects(lever, shooters[kLinkSlots], nullptr), LinkResult::Linked);
    EXPECT_EQ(obj(lever).links[7], shooters[kLinkSlots]);
}

namespace {

// A shipped level with a cart, a plate and a gate, and more objects placed
// where such levels place them, linked every way the editor links.
struct LinkedLevel {
    // Object indices for one build. The value-initialisation at the build leaves every unset
    // member at 0.
    int cart, counterpart, plate, gate, lever, logicGate, sequence, teleportA, teleportB, passage, drum,
        passageToDrum, scroll, platform;
};

}  // namespace

// Each row rebuilds the level, deletes one object, and runs that row's checks. It then checks that
// no remaining link slot or logic-gate reference names the freed index.
TEST_F(EditorLinks, DeletingAnObjectRemovesEveryReferenceToIt) {
    // Calls SetUp again so each row starts on a fresh fixture. Opens shipped level 16, whose cart
    // and plate are already linked, then adds objects. The teleports are linked both ways, and the
    // lever is linked to the gate and to the logic gate, which makes it reference A.
    auto build = [&]() {
        SetUp();
        openShipped("16.txt");
        LinkedLevel l{};
        l.cart = firstOfKind(kKindCart);
        l.counterpart = firstOfKind(kKindCartCounterpart);
        l.plate = firstOfKind(kKindPressurePlate);
        l.gate = firstOfKind(kKindGate);
        l.lever = place(kKindLever, 0, 36, 34);
        l.logicGate = place(kKindLogicGate, kAndGate, 38, 34);
        l.sequence = place(kKindLeverSequence, 0, 39, 34);
        l.teleportA = place(kKindTeleport, 0, 2, 31);
        l.teleportB = place(kKindTeleport, 0, 56, 31);
        l.passage = place(kKindPassage, 0, 44, 33);
        l.drum = place(kKindCodeDrum, 0, 52, 32);
        l.passageToDrum = place(kKindPassage, 0, 48, 33);
        EXPECT_EQ(obj(l.cart).links[0], l.counterpart);
        EXPECT_EQ(obj(l.plate).links[0], l.gate);
        EXPECT_EQ(linkObjects(l.lever, l.gate, nullptr), LinkResult::Linked);
        EXPECT_EQ(linkObjects(l.lever, l.logicGate, nullptr), LinkResult::Linked);
        EXPECT_EQ(linkObjects(l.sequence, l.gate, nullptr), LinkResult::Linked);
        EXPECT_EQ(linkObjects(l.teleportA, l.teleportB, nullptr), LinkResult::Linked);
        EXPECT_EQ(linkObjects(l.teleportB, l.teleportA, nullptr), LinkResult::Linked);
        EXPECT_EQ(linkObjects(l.gate, l.passage, nullptr), LinkResult::Linked);
        EXPECT_EQ(linkObjects(l.passageToDrum, l.drum, nullptr), LinkResult::Linked);
        // Stray link bytes naming the gate, as a damaged file may leave them,
        // in kinds that link nothing; the platform's count field is its trip mode.
        l.scroll = firstOfKind(kKindHelpScroll);
        l.platform = place(kKindSlidingPlatform, kPlatformUp, 5, 20);
        obj(l.scroll).links[3] = static_cast<uint8_t>(l.gate);
        obj(l.platform).links[4] = static_cast<uint8_t>(l.gate);
        obj(l.platform).linkCount = kTripThereAndBack;
        // The code drum's code holds digits that look like object indices.
        for (int d = 0; d < 5; ++d) obj(l.drum).links[d] = static_cast<uint8_t>(d + 1);
        return l;
    };

    // deleted is a pointer to a LinkedLevel member, so a row can name its object before any level
    // is built. A null pointer means the level's first stone.
    struct Row {
        const char* what;
        int LinkedLevel::*deleted;
        void (*check)(const LinkedLevel&);
        bool pickedUp = false;   // held in the editor: its record is already cleared
    };
    const Row rows[] = {
        {"gate: gone from the links of a plate, a lever and the lever sequence", &LinkedLevel::gate,
         [](const LinkedLevel& l) {
             EXPECT_EQ(linkCountOf(l.plate), 0);
             EXPECT_EQ(obj(l.plate).linkCount, 0);
             EXPECT_EQ(obj(l.lever).links[0], 0);
             // The gate link in slot 0 becomes 0 in place, and the logic gate stays in slot 1
             // rather than moving down.
             EXPECT_EQ(obj(l.lever).links[1], l.logicGate);
             EXPECT_EQ(obj(l.lever).linkCount, 1);
             EXPECT_EQ(linkCountOf(l.sequence), 0);
             EXPECT_EQ(obj(l.scroll).links[3], 0);
             EXPECT_EQ(obj(l.platform).links[4], 0);
             // The trip mode survives, although slot 4 of the same record was cleared.
             EXPECT_EQ(obj(l.platform).linkCount, kTripThereAndBack);
         }},
        {"counterpart: the cart's link is 0", &LinkedLevel::counterpart,
         [](const LinkedLevel& l) { EXPECT_EQ(obj(l.cart).links[0], 0); }},
        {"teleport: its partner is its own partner again", &LinkedLevel::teleportB,
         [](const LinkedLevel& l) {
             // teleportA now names itself rather than 0 and still counts one link.
             EXPECT_EQ(obj(l.teleportA).links[0], l.teleportA);
             EXPECT_EQ(obj(l.teleportA).linkCount, 1);
         }},
        {"passage: the gate's link is 0", &LinkedLevel::passage,
         [](const LinkedLevel& l) { EXPECT_EQ(obj(l.gate).links[0], 0); }},
        {"code drum: the passage's link is 0", &LinkedLevel::drum,
         [](const LinkedLevel& l) { EXPECT_EQ(obj(l.passageToDrum).links[0], 0); }},
        {"lever: gone from the logic gate's references", &LinkedLevel::lever,
         [](const LinkedLevel& l) {
             EXPECT_EQ(expectedSourceA(obj(l.logicGate)), 0);
             EXPECT_EQ(expectedSourceB(obj(l.logicGate)), 0);
         }},
        {"stone: no one referred to it", nullptr, [](const LinkedLevel&) {}},
        {"a picked-up gate", &LinkedLevel::gate,
         [](const LinkedLevel& l) {
             EXPECT_EQ(linkCountOf(l.plate), 0);
             EXPECT_EQ(obj(l.lever).links[0], 0);
             EXPECT_EQ(linkCountOf(l.sequence), 0);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const LinkedLevel l = build();
        EXPECT_EQ(expectedSourceA(obj(l.logicGate)), l.lever);
        // A null member pointer selects the first stone in the level, which nothing was linked to.
        const int deleted = row.deleted ? l.*row.deleted : firstOfKind(kKindStone);
        ASSERT_GT(deleted, 0);
        // A copy taken before deletion is compared byte for byte afterwards, unless the drum
        // itself is the object deleted.
        const ObjectRecord drum = obj(l.drum);
        // For the picked-up row, the gate's record is cleared first, so references to it must be
        // removed by index alone.
        if (row.pickedUp) resetObject(deleted);
        deleteObjectAndReferences(deleted);
        EXPECT_EQ(obj(deleted).kind, kKindNone);
        row.check(l);
        // No link of any object names the free slot; the code stays as it was.
        for (int i = 1; i < kObjectCount; ++i) {
            const ObjectRecord& r = obj(i);
            // Code drums are skipped because their slots hold code digits rather than links.
            if (r.kind == kKindNone || r.kind == kKindCodeDrum) continue;
            for (int s = 0; s < kLinkSlots; ++s) EXPECT_NE(r.links[s], deleted) << i;
            if (r.kind == kKindLogicGate) {
                // The source accessors take a non-const record, hence the cast.
                EXPECT_NE(expectedSourceA(const_cast<ObjectRecord&>(r)), deleted);
                EXPECT_NE(expectedSourceB(const_cast<ObjectRecord&>(r)), deleted);
            }
        }
        if (deleted != l.drum) {
            EXPECT_EQ(std::memcmp(&obj(l.drum), &drum, sizeof drum), 0);
        }
    }
}

// Shipped level 17 has a timer linked to a shooter. The timer is also made reference A of a new OR
// gate, so clearing the timer's links must clear that reference too.
TEST_F(EditorLinks, DeleteAndSOnASelectedSource) {
    openShipped("17.txt");
    const int timer = firstOfKind(kKindTimer);
    const int shooter = firstOfKind(kKindShooter);
    ASSERT_EQ(obj(timer).links[0], shooter);
    const int gate = place(kKindLogicGate, kOrGate, 40, 30);
    ASSERT_EQ(linkObjects(timer, gate, nullptr), LinkResult::Linked);
    ASSERT_EQ(expectedSourceA(obj(gate)), timer);

    EXPECT_EQ(clearLinksOf(timer), EditResult::Changed);
    for (int s = 0; s < kLinkSlots; ++s) EXPECT_EQ(obj(timer).links[s], 0);
    EXPECT_EQ(obj(timer).linkCount, 0);
    EXPECT_EQ(expectedSourceA(obj(gate)), 0);
    // With nothing left to clear, the same call reports Unchanged.
    EXPECT_EQ(clearLinksOf(timer), EditResult::Unchanged);

    // Each S flips the reverse flag, 0 to 1 and back to 0, and each flip reports Changed.
    EXPECT_EQ(toggleReverse(timer), EditResult::Changed);
    EXPECT_EQ(obj(timer).reverse, 1);
    EXPECT_EQ(toggleReverse(timer), EditResult::Changed);
    EXPECT_EQ(obj(timer).reverse, 0);

    // Kinds whose Delete and S do nothing in link mode.
    const int teleport = placeOnFloor(kKindTeleport, 0, 5);
    const int cart = placeOnFloor(kKindCart, 0, 20);
    const std::vector<uint8_t> before = levelBytes();
    // One snapshot covers all eight calls, so no call may write anything, even partly.
    for (int i : {teleport, cart, gate, shooter}) {
        EXPECT_EQ(clearLinksOf(i), EditResult::Unchanged) << obj(i).kind;
        EXPECT_EQ(toggleReverse(i), EditResult::Unchanged) << obj(i).kind;
    }
    EXPECT_EQ(levelBytes(), before);
}
