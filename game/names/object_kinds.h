// The names of what a level is made of: object kinds (the editor's palette
// codes, as stored in the `kind` field of an object record), the variants
// and states the game rules look at, and the cell values of the cell grid.
// Every number here is the stored value; code tests kinds and states only
// through these names. docs/objects.md describes each kind for authors.
// Not here: the record layouts (level_model.h), per-kind defaults
// (object_defaults.h), pictures (atlas.h).
#pragma once
#include <cstdint>

// ---- Object kinds ----
// Plain enumerators rather than an enum class: kinds are stored as int32_t
// in object records and palette tables, and compare against them directly.
enum ObjectKind : int32_t {
    kKindNone = 0,               // a free slot of the object table
    kKindStone = 1,              // 2 x 2 cells; its variant is its material (StoneVariant)
    kKindLever = 24,
    kKindPressurePlate = 25,
    kKindSlidingPlatform = 26,
    kKindLiftCabin = 27,
    kKindTeleport = 28,
    kKindBeamTeleport = 29,
    kKindCart = 30,
    kKindCartCounterpart = 31,   // the solid, upside-down U a cart rolls towards
    kKindGate = 32,
    kKindPassage = 33,           // light bars characters walk and step up through
    kKindCodeDrum = 34,
    kKindHelpScroll = 35,
    kKindShooter = 36,
    kKindBarrier = 39,
    kKindFastShooter = 40,       // a shooter whose shots fly faster
    kKindCrane = 41,
    kKindMagnet = 42,
    kKindItem = 45,
    kKindConveyorBelt = 46,
    kKindOneWayBlock = 47,
    kKindHazard = 48,
    kKindAnimationSwitch = 49,   // switches the animation of kKindSwitchedDecoration
    kKindLogicGate = 51,
    kKindTimer = 52,
    kKindSoundTrigger = 53,
    kKindOpenEdge = 54,
    // Decorations with a rule of their own; the others are only pictures.
    kKindMenuStripDecoration = 205,   // its row of atlas s is also the menu's small animation
    kKindSwitchedDecoration = 220,    // runs forwards or backwards by kKindAnimationSwitch
    kKindFreeRunningDecoration = 226, // one frame per tick whatever its row
    kKindTallDecorationA = 232,       // still pictures whose height the editor stretches
    kKindTallDecorationB = 233,
    kKindResizableDecoration = 400,   // a still picture the editor sizes; offset 52 picks one of four looks
    kKindMachinePanelA = 703,         // A and B may link to machines; one linked to a cabin follows its row
    kKindMachinePanelB = 704,
    kKindLeverSequence = 712,
    kKindStoredStartDecoration = 800, // starts from its stored start value
    kKindReserved = 1000,        // record 0 after every load; never placed
    kKindCharacter1 = 1001,      // palette codes of characters 1-3, never in the object table
    kKindCharacter2 = 1002,
    kKindCharacter3 = 1003,
    kKindExit = 10000,
};

// Palette codes that paint cell values instead of placing an object.
enum CellPaletteKind : int32_t {
    kPaintWall = 20,
    kPaintCharacterBreakableWall = 21,
    kPaintBreakableWall = 22,
    kPaintRope = 23,
    kPaintPassableTile = 43,
    kPaintLadder = 44,
    kPaintStoneBreakableWall = 50,
};
inline constexpr int32_t kCellPaletteKinds[] = {kPaintWall,         kPaintCharacterBreakableWall,
                                                kPaintBreakableWall, kPaintRope,
                                                kPaintPassableTile,  kPaintLadder,
                                                kPaintStoneBreakableWall};
constexpr bool isCellPaletteKind(int32_t kind) {
    for (int32_t k : kCellPaletteKinds)
        if (k == kind) return true;
    return false;
}
constexpr bool isCharacterKind(int32_t kind) { return kind >= kKindCharacter1 && kind <= kKindCharacter3; }

// Decorations take no cells and have no pass; these ranges hold every one.
struct KindRange {
    int32_t first, last;
};
inline constexpr KindRange kDecorationKinds[] = {{200, 236}, {400, 400}, {500, 518},
                                                 {600, 606}, {700, 711}, {800, 806}};
constexpr bool isDecorationKind(int32_t kind) {
    for (const KindRange& r : kDecorationKinds)
        if (kind >= r.first && kind <= r.last) return true;
    return false;
}
constexpr bool isMachinePanel(int32_t kind) { return kind == kKindMachinePanelA || kind == kKindMachinePanelB; }
constexpr bool isShooterKind(int32_t kind) { return kind == kKindShooter || kind == kKindFastShooter; }

// ---- Variants ----
// A stone's variant is its material.
enum StoneVariant : int32_t {
    kCrystalStone = 2,    // vanishes with a touching crystal stone
    kSandstone = 3,       // breaks when a falling stone lands on it
    kIceStone = 4,        // slides on after a push, at half speed
    kFloatingStone = 5,   // rises whenever it can; never falls
    kMagmaStone = 6,      // melts away with a touching magma stone
    kMetalStone = 7,
    kWoodenCrate = 8,     // pushes the crates one row lower or higher in front of it
    kBoulder = 9,         // rolls on after a push
    kPlainStone = 10,
    kMossyGranite = 11,
    kSteelBall = 12,      // rolls on after a push
};
constexpr int32_t kLastStoneVariant = kSteelBall;
// Stones that keep going after a push until something stops them.
constexpr bool keepsRolling(int32_t variant) {
    return variant == kBoulder || variant == kSteelBall || variant == kIceStone;
}

// A sound trigger's variant is the sample it plays, 0 to this.
constexpr int32_t kLastSoundTriggerVariant = 116;
// A lever's variant and a pressure plate's type (offset 12).
enum SwitchType : int32_t { kSwitchPlain = 0, kSwitchOneUse = 1, kSwitchTwoUses = 2, kSwitchTimed = 3 };
// A pressure plate's variant: the side of the cell it sits on.
enum PlateSide : int32_t { kPlateFloor = 3, kPlateLeftWall = 4, kPlateRightWall = 5, kPlateCeiling = 6 };
// A sliding platform's variant: the way it slides first.
enum PlatformDirection : int32_t { kPlatformLeft = 1, kPlatformRight = 2, kPlatformUp = 3, kPlatformDown = 4 };
constexpr bool isHorizontalPlatform(int32_t variant) { return variant == kPlatformLeft || variant == kPlatformRight; }
constexpr bool isVerticalPlatform(int32_t variant) { return variant == kPlatformUp || variant == kPlatformDown; }
// A sliding platform's trip mode (kept in its linkCount field).
enum PlatformTripMode : int32_t {
    kTripPerTrigger = 0,       // one trip per trigger
    kTripShuttle = 1,          // back and forth while switched on (3 does the same)
    kTripThereAndBack = 2,     // to the other end and back for one trigger
    kTripShuttleToo = 3,
};
constexpr bool isShuttleMode(int32_t mode) { return mode == kTripShuttle || mode == kTripShuttleToo; }
// A gate's variant: which of its neighbours it walls.
enum GateVariant : int32_t { kGateWallsSides = 0, kGateWallsAboveBelow = 1 };
// A logic gate's variant.
enum LogicGateVariant : int32_t {
    kOrderLock = 1,    // fires when A and then B fire
    kSingleLock = 2,   // fires when B is the first to fire
    kAndGate = 3,
    kOrGate = 4,
    kHoldGate = 5,     // follows input 2 while input 1 is off, holds while it is on
};

// ---- States (`objectState`, offset 20) ----
enum StoneState : int32_t {
    kStoneResting = 1,
    kStoneHeld = 2,            // held by a crane or a magnet; its cells follow its picture
    kStonePushed = 6,          // by a character
    kStoneSliding = 7,         // sliding on (half speed)
    kStoneCarried = 8,         // carried by a platform, cabin or belt during a cell step
    kStoneInCart = 13,
    kStoneHitHeadOn = 15,      // a rolling stone stopped head-on; slides on when pushed
    kStonePushedByStone = 16,
    kStoneFalling = 18,
    kStoneBlocked = 20,        // stopped by another pass for the frames of offset 196
    kStoneRisingOrHanging = 29, // a floating stone rising, or hanging under a magnet
};
// `objectPhase` (offset 28) of a stone.
enum StonePhase : int32_t {
    kPhaseMelting = 3,         // a magma pair melting away
    kPhaseBreaking = 4,        // a sandstone breaking
    kPhaseDissolving = 5,      // a crystal pair dissolving
    kPhaseInCart = 9,          // caught by a cart for good
    kPhaseNoReactions = 20,
};
// A stone that is melting, breaking or dissolving takes part in nothing else.
constexpr bool isVanishingPhase(int32_t phase) {
    return phase == kPhaseMelting || phase == kPhaseBreaking || phase == kPhaseDissolving;
}
enum LiftCabinState : int32_t {
    kCabinUp = 1,
    kCabinDown = 2,
    kCabinSupportDissolving = 7,   // the stones under it vanish: it goes down as soon as it can
};
enum PlatformState : int32_t {
    kPlatformAtFarEnd = 5,
    kPlatformAtHome = 6,       // resting where it was placed
    kPlatformGoingOut = 7,     // moving in its variant's direction
    kPlatformGoingBack = 8,
};
enum CartState : int32_t { kCartEmpty = 0, kCartRolling = 1, kCartStanding = 2 };
enum PlateState : int32_t { kPlateFree = 1, kPlatePressed = 2 };
// A lever's position.
enum LeverPosition : int32_t { kLeverLeft = -1, kLeverRight = 1 };
// The mode a kKindSwitchedDecoration runs in, by the animation switch.
enum SwitchedDecorationMode : int32_t { kDecorationForwards = 2, kDecorationBackwards = 6 };

// ---- Cell values of the cell grid (`cellKind`) ----
enum CellValue : uint8_t {
    kCellEmpty = 0,
    kCellWall = 1,
    kCellCharacterBreakableWall = 2,   // crumbles under a character
    kCellBreakableWall = 3,            // crumbles under a character or a landing stone
    kCellRope = 4,
    kCellPassableTile = 5,             // a tile with no play rule: it holds nothing
    kCellLadder = 6,
    kCellStoneBreakableWall = 7,       // breaks under a landing stone
};
constexpr int kCellValueCount = 8;
// Cells that are solid for characters, stones and shots.
constexpr bool isWallCell(uint8_t v) {
    return v == kCellWall || v == kCellCharacterBreakableWall || v == kCellBreakableWall ||
           v == kCellStoneBreakableWall;
}
// Walls that crumble under a character or a landing stone.
constexpr bool isBreakableCell(uint8_t v) {
    return v == kCellCharacterBreakableWall || v == kCellBreakableWall || v == kCellStoneBreakableWall;
}
