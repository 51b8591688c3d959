// Tests of the shared names of object kinds, variants and cell values
// against what the level model and the level text accept: a kind or variant
// the model learns without a name, or a name the model does not know, shows
// up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/level/level_model.h"
#include "game/level/level_text.h"
#include "game/level/object_defaults.h"
#include "game/state/state.h"

namespace {

// Every game object kind that has a name (decorations aside).
constexpr int32_t kNamedGameKinds[] = {
    kKindStone,       kKindLever,         kKindPressurePlate,   kKindSlidingPlatform, kKindLiftCabin,
    kKindTeleport,    kKindBeamTeleport,  kKindCart,            kKindCartCounterpart, kKindGate,
    kKindPassage,     kKindCodeDrum,      kKindHelpScroll,      kKindShooter,         kKindBarrier,
    kKindFastShooter, kKindCrane,         kKindMagnet,          kKindItem,            kKindConveyorBelt,
    kKindOneWayBlock, kKindHazard,        kKindAnimationSwitch, kKindLogicGate,       kKindTimer,
    kKindSoundTrigger, kKindOpenEdge,     kKindLeverSequence,   kKindExit,
};

bool named(int32_t kind) {
    return std::find(std::begin(kNamedGameKinds), std::end(kNamedGameKinds), kind) != std::end(kNamedGameKinds);
}

TEST(ObjectKinds, EveryKindTheLevelAcceptsIsNamedOrADecoration) {
    int accepted = 0;
    for (int32_t kind = -1; kind <= kKindExit + 1; ++kind) {
        if (!isObjectKind(kind)) continue;
        ++accepted;
        EXPECT_TRUE(named(kind) != isDecorationKind(kind)) << "kind " << kind;
    }
    EXPECT_GT(accepted, static_cast<int>(std::size(kNamedGameKinds)));
}

TEST(ObjectKinds, NamedKindsAreAcceptedAndTheOtherNamesAreNot) {
    for (int32_t kind : kNamedGameKinds) EXPECT_TRUE(isObjectKind(kind)) << kind;
    // Decorations with a rule of their own are decorations all the same.
    for (int32_t kind : {kKindMenuStripDecoration, kKindSwitchedDecoration, kKindFreeRunningDecoration,
                         kKindMachinePanelA, kKindMachinePanelB, kKindStoredStartDecoration}) {
        EXPECT_TRUE(isObjectKind(kind)) << kind;
        EXPECT_TRUE(isDecorationKind(kind)) << kind;
    }
    // Free slots, the reserved record, the characters and the cell codes
    // never stand in the object table.
    for (int32_t kind : {kKindNone, kKindReserved, kKindCharacter1, kKindCharacter2, kKindCharacter3})
        EXPECT_FALSE(isObjectKind(kind)) << kind;
    for (int32_t kind : kCellPaletteKinds) EXPECT_FALSE(isObjectKind(kind)) << kind;
}

TEST(ObjectKinds, NamedVariantRangesAreExactlyTheAcceptedOnes) {
    struct Range {
        int32_t kind, first, last;
    };
    const Range ranges[] = {
        {kKindStone, kCrystalStone, kSteelBall},
        {kKindLever, kSwitchPlain, kSwitchTimed},
        {kKindPressurePlate, kPlateFloor, kPlateCeiling},
        {kKindSlidingPlatform, kPlatformLeft, kPlatformDown},
        {kKindGate, kGateWallsSides, kGateWallsAboveBelow},
        {kKindLogicGate, kOrderLock, kHoldGate},
    };
    for (const Range& r : ranges) {
        EXPECT_FALSE(isValidVariant(r.kind, r.first - 1)) << r.kind;
        for (int32_t v = r.first; v <= r.last; ++v) EXPECT_TRUE(isValidVariant(r.kind, v)) << r.kind << "/" << v;
        EXPECT_FALSE(isValidVariant(r.kind, r.last + 1)) << r.kind;
    }
    EXPECT_EQ(kLastStoneVariant, kSteelBall);
}

// The grid characters of the level text read as the named cell values and
// are written back unchanged; the wall tests agree with the names.
TEST(ObjectKinds, GridCharactersReadAsTheNamedCellValues) {
    struct Cell {
        char c;
        CellValue value;
        bool wall, breakable;
    };
    const Cell cells[] = {
        {'.', kCellEmpty, false, false},
        {'#', kCellWall, true, false},
        {'2', kCellCharacterBreakableWall, true, true},
        {'3', kCellBreakableWall, true, true},
        {'=', kCellRope, false, false},
        {'5', kCellPassableTile, false, false},
        {'H', kCellLadder, false, false},
        {'7', kCellStoneBreakableWall, true, true},
    };
    static_assert(std::size(cells) == kCellValueCount);
    std::string row;
    for (const Cell& c : cells) row += c.c;
    row += std::string(kGridWidth - row.size(), '.');
    std::string text = std::string(kLevelTextHeader) + "\ncharacter 1 cell=0,33\ngrid\n" + row + "\n";
    for (int y = 1; y < kGridHeight; ++y) text += std::string(kGridWidth, y == kGridHeight - 1 ? '#' : '.') + "\n";
    std::string error;
    ASSERT_TRUE(importLevelText(text, 0, error)) << error;
    for (size_t x = 0; x < std::size(cells); ++x) {
        const uint8_t v = g.level.cellKind[cellIndex(static_cast<int>(x), 0)];
        EXPECT_EQ(v, cells[x].value) << cells[x].c;
        EXPECT_EQ(isWallCell(v), cells[x].wall) << cells[x].c;
        EXPECT_EQ(isBreakableCell(v), cells[x].breakable) << cells[x].c;
    }
    std::string out;
    ASSERT_TRUE(exportLevelText(0, out, error)) << error;
    EXPECT_NE(out.find("\n" + row + "\n"), std::string::npos) << out;
}

}  // namespace
