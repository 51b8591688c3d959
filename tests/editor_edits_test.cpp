// The editor's adjustments of placed objects: right click, arrows, digits
// and `P`/`B` on every kind that has them, the animation speeds and fine
// positions of decorations, and the resizing of held items.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/editor/editor_edits.h"
#include "game/level/object_fields.h"
#include "tests/editor_edits_fixture.h"

namespace {

std::string join(std::initializer_list<int32_t> values) {
    std::string s;
    for (int32_t v : values) {
        if (!s.empty()) s += ',';
        s += std::to_string(v);
    }
    return s;
}

// One press over the object: an arrow (R L U D), the right click (C), a
// letter (P B) or a digit, with s (Shift), c (Ctrl) and a (Alt) before it.
EditResult press(int index, const std::string& token, bool* clickSound) {
    EditKeys keys;
    size_t at = 0;
    for (; at < token.size() && (token[at] == 's' || token[at] == 'c' || token[at] == 'a'); ++at) {
        if (token[at] == 's') keys.shift = true;
        if (token[at] == 'c') keys.ctrl = true;
        if (token[at] == 'a') keys.alt = true;
    }
    const char key = token.at(at);
    switch (key) {
        case 'R': return horizontalArrowObject(index, 1, keys);
        case 'L': return horizontalArrowObject(index, -1, keys);
        case 'D': return verticalArrowObject(index, 1, keys);
        case 'U': return verticalArrowObject(index, -1, keys);
        case 'C': return rightClickObject(index, keys, clickSound);
        case 'P': case 'B': return letterObject(index, key);
        default: return digitObject(index, key - '0', keys);
    }
}

struct AdjustRow {
    const char* what;
    const char* level;   // a shipped level where the kind stands, or nullptr: placed new on the floor
    int32_t kind, variant;
    const char* presses;
    std::string (*show)(const ObjectRecord&);
    std::vector<std::string> values;   // before the first press and after each
};

std::string picture(const ObjectRecord& r) { return join({r.srcLeft, r.srcTop, r.srcRight, r.srcBottom}); }

const AdjustRow kAdjustRows[] = {
    // Stones cycle the pictures of their material and wrap at both ends.
    {"plain stone", "04.txt", kKindStone, kPlainStone, "L R R", picture,
     {"1,32,61,92", "869,32,929,92", "1,32,61,92", "63,32,123,92"}},
    {"crate", nullptr, kKindStone, kWoodenCrate, "L L R", picture,
     {"1,218,61,278", "869,218,929,278", "807,218,867,278", "869,218,929,278"}},
    {"boulder", nullptr, kKindStone, kBoulder, "R L L", picture,
     {"1,528,61,588", "63,528,123,588", "1,528,61,588", "869,528,929,588"}},
    {"mossy granite wraps a pair of rows", nullptr, kKindStone, kMossyGranite, "L R R", picture,
     {"1,280,61,340", "869,404,929,464", "1,280,61,340", "63,280,123,340"}},
    {"floating stone", nullptr, kKindStone, kFloatingStone, "R R R L", picture,
     {"1241,838,1301,898", "1303,838,1363,898", "1365,838,1425,898", "1241,838,1301,898", "1365,838,1425,898"}},
    {"sandstone", nullptr, kKindStone, kSandstone, "L R R", picture,
     {"931,528,991,588", "931,714,991,774", "931,528,991,588", "931,590,991,650"}},
    {"crystal stone", "06.txt", kKindStone, kCrystalStone, "R R R L", picture,
     {"1,976,61,1036", "1179,838,1239,898", "1117,838,1177,898", "1,976,61,1036", "1117,838,1177,898"}},
    {"metal stone has one picture", nullptr, kKindStone, kMetalStone, "R L", picture,
     {"1861,776,1921,836", "1861,776,1921,836", "1861,776,1921,836"}},
    // Levers: right click pulls it to the other side; arrows choose its type.
    {"lever side", "08.txt", kKindLever, kSwitchPlain, "C C",
     [](const ObjectRecord& r) { return join({objectState(const_cast<ObjectRecord&>(r)), r.srcLeft, r.srcRight}); },
     {"-1,1050,1080", "1,1110,1140", "-1,1050,1080"}},
    {"lever type", "08.txt", kKindLever, kSwitchPlain, "L R R R R",
     [](const ObjectRecord& r) { return join({r.variant, r.param[kParamSwitchTypeCopy], r.srcTop, r.srcBottom}); },
     {"0,0,0,30", "3,3,180,210", "0,0,0,30", "1,1,60,90", "2,2,120,150", "3,3,180,210"}},
    // Pressure plates: Shift and the arrows walk its side, the arrows alone its type.
    {"plate side", "09.txt", kKindPressurePlate, kPlateFloor, "sR sR sR sR sL",
     [](const ObjectRecord& r) { return join({r.variant, r.srcLeft, r.srcRight}); },
     {"3,960,990", "5,1080,1110", "6,1140,1170", "4,1020,1050", "3,960,990", "4,1020,1050"}},
    {"plate type", "09.txt", kKindPressurePlate, kPlateFloor, "L R R R R",
     [](const ObjectRecord& r) {
         return join({plateType(const_cast<ObjectRecord&>(r)), r.param[kParamSwitchTypeCopy], r.srcTop});
     },
     {"0,0,240", "3,3,420", "0,0,240", "1,1,300", "2,2,360", "3,3,420"}},
    // Sliding platform (four cells wide, its mark on the last).
    {"platform section", "11.txt", kKindSlidingPlatform, kPlatformRight, "R L L",
     [](const ObjectRecord& r) { return join({platformSection(const_cast<ObjectRecord&>(r))}); },
     {"3", "0", "3", "2"}},
    {"platform rest end", "11.txt", kKindSlidingPlatform, kPlatformRight, "C C",
     [](const ObjectRecord& r) { return join({objectState(const_cast<ObjectRecord&>(r))}); }, {"6", "5", "6"}},
    {"platform direction", "11.txt", kKindSlidingPlatform, kPlatformRight, "sC sC",
     [](const ObjectRecord& r) { return join({r.variant}); }, {"2", "1", "2"}},
    {"vertical platform direction", nullptr, kKindSlidingPlatform, kPlatformUp, "sC sC",
     [](const ObjectRecord& r) { return join({r.variant}); }, {"3", "4", "3"}},
    {"platform quiet", "11.txt", kKindSlidingPlatform, kPlatformRight, "cC cC",
     [](const ObjectRecord& r) { return join({platformQuiet(const_cast<ObjectRecord&>(r))}); }, {"0", "1", "0"}},
    {"platform mode", "11.txt", kKindSlidingPlatform, kPlatformRight, "aC aC aC",
     [](const ObjectRecord& r) { return join({platformMode(const_cast<ObjectRecord&>(r))}); },
     {"0", "1", "2", "0"}},
    {"platform trips", "11.txt", kKindSlidingPlatform, kPlatformRight, "B B P B",
     [](const ObjectRecord& r) { return join({r.linkCount}); }, {"0", "2", "0", "1", "2"}},
    // Lift cabin: where it waits.
    {"cabin", "12.txt", kKindLiftCabin, 0, "C C",
     [](const ObjectRecord& r) { return join({objectState(const_cast<ObjectRecord&>(r))}); }, {"1", "2", "1"}},
    // Teleports: eight pictures each.
    {"teleport picture", "10.txt", kKindTeleport, 0, "L R R", picture,
     {"1200,0,1290,90", "1844,0,1934,90", "1200,0,1290,90", "1292,0,1382,90"}},
    {"beam teleport picture", "10.txt", kKindBeamTeleport, 0, "R L L", picture,
     {"1200,276,1290,366", "1292,276,1382,366", "1200,276,1290,366", "1844,276,1934,366"}},
    // Gate: open or shut, which neighbours it walls, and its option.
    {"gate", "08.txt", kKindGate, 0, "C C sC sC cC cC",
     [](const ObjectRecord& r) { return join({r.switched, r.variant, r.param[12]}); },
     {"0,0,0", "1,0,0", "0,0,0", "0,1,0", "0,0,0", "0,0,1", "0,0,0"}},
    {"code drum on or off", nullptr, kKindCodeDrum, 0, "C C",
     [](const ObjectRecord& r) { return join({r.switched}); }, {"1", "0", "1"}},
    // Shooters: the way they fire, and its picture.
    {"shooter", "17.txt", kKindShooter, -1, "C C",
     [](const ObjectRecord& r) { return join({r.variant, r.srcLeft, r.srcRight}); },
     {"-1,990,1020", "1,960,990", "-1,990,1020"}},
    {"fast shooter", nullptr, kKindFastShooter, 1, "C C",
     [](const ObjectRecord& r) { return join({r.variant, r.srcLeft, r.srcRight}); },
     {"1,960,990", "-1,990,1020", "1,960,990"}},
    {"barrier", "19.txt", kKindBarrier, 0, "C C", [](const ObjectRecord& r) { return join({r.switched}); },
     {"1", "0", "1"}},
    {"animation switch", nullptr, kKindAnimationSwitch, 0, "C C",
     [](const ObjectRecord& r) { return join({r.switched}); }, {"0", "1", "0"}},
    // Magnet: off stops it on its palette picture, on starts its glowing pictures.
    {"magnet", "15.txt", kKindMagnet, 0, "C C",
     [](const ObjectRecord& r) {
         return join({r.switched, r.kindFlag, r.anim[4], r.anim[2], r.baseSrcX, r.srcLeft, r.srcRight});
     },
     {"1,1,0,0,1,1,61", "0,0,0,0,1,1,61", "1,1,1,0,63,1,61"}},
    // Conveyor belt: running at the start (its step against its way), and its way.
    {"belt", "13.txt", kKindConveyorBelt, 1, "C sC sC C",
     [](const ObjectRecord& r) { return join({r.variant, r.param[0], r.anim[4]}); },
     {"1,0,0", "1,1,-1", "-1,1,1", "1,1,-1", "1,0,0"}},
    {"belt turned while stopped", "13.txt", kKindConveyorBelt, 1, "sC sC",
     [](const ObjectRecord& r) { return join({r.variant, r.param[0], r.anim[4]}); }, {"1,0,0", "-1,0,0", "1,0,0"}},
    {"one-way block", nullptr, kKindOneWayBlock, 1, "C C sC sC",
     [](const ObjectRecord& r) { return join({r.switched, r.variant, r.anim[4]}); },
     {"1,1,1", "0,1,1", "1,1,1", "1,-1,-1", "1,1,1"}},
    {"logic gate", nullptr, kKindLogicGate, kOrderLock, "L R R R R R",
     [](const ObjectRecord& r) { return join({r.variant}); }, {"1", "5", "1", "2", "3", "4", "5"}},
    {"sound trigger", nullptr, kKindSoundTrigger, 0, "L R R",
     [](const ObjectRecord& r) { return join({r.variant}); }, {"0", "116", "0", "1"}},
    {"resizable decoration", nullptr, kKindResizableDecoration, 0, "L R R",
     [](const ObjectRecord& r) { return join({r.param[kParamRefA]}); }, {"0", "3", "0", "1"}},
    // Kinds without an adjustment stay as they are.
    {"item", "10.txt", kKindItem, 0, "C R L", picture,
     {"960,480,990,510", "960,480,990,510", "960,480,990,510", "960,480,990,510"}},
};

class Adjustments : public EditorEditsTest {};

}  // namespace

TEST_F(Adjustments, EveryKindCyclesItsFieldAndWrapsAtBothEnds) {
    for (const AdjustRow& row : kAdjustRows) {
        SCOPED_TRACE(row.what);
        SetUp();
        int index = 0;
        if (row.level) {
            openShipped(row.level);
            index = firstOfKind(row.kind, row.variant);
        } else {
            index = placeOnFloor(row.kind, row.variant, 20);
        }
        ASSERT_GT(index, 0);
        const ObjectRecord& r = obj(index);
        std::istringstream presses(row.presses);
        std::vector<std::string> seen = {row.show(r)};
        for (std::string token; presses >> token;) {
            bool clickSound = false;
            const std::vector<uint8_t> before = levelBytes();
            const EditResult result = press(index, token, &clickSound);
            const bool changed = levelBytes() != before;
            // The result says exactly whether the level changed.
            EXPECT_EQ(result == EditResult::Changed, changed) << token;
            EXPECT_NE(result, EditResult::Refused) << token;
            // Only a lever turned round clicks.
            EXPECT_EQ(clickSound, row.kind == kKindLever && token == "C") << token;
            seen.push_back(row.show(r));
        }
        EXPECT_EQ(seen, row.values);
    }
}

TEST_F(Adjustments, PlatformModesOfATwoRowPlatform) {
    // A horizontal platform two rows high has a second shuttle mode, unless
    // it is a step; the others switch the shuttle on and off.
    struct Row {
        int height, step;
        std::vector<int> modes;   // before and after P, P, P, B
    };
    const Row rows[] = {
        {60, 0, {0, 1, 3, 1, 2}},
        {60, 1, {0, 1, 0, 1, 2}},
        {30, 0, {0, 1, 0, 1, 2}},
    };
    for (const Row& row : rows) {
        SetUp();
        const int i = placeOnFloor(kKindSlidingPlatform, kPlatformLeft, 10);
        obj(i).height = row.height;
        platformStep(obj(i)) = row.step;
        std::vector<int> modes = {obj(i).linkCount};
        for (char letter : {'P', 'P', 'P', 'B'}) {
            EXPECT_EQ(letterObject(i, letter), EditResult::Changed);
            modes.push_back(obj(i).linkCount);
        }
        EXPECT_EQ(modes, row.modes) << row.height << " " << row.step;
    }
    // Other letters and other kinds do nothing.
    const int lever = placeOnFloor(kKindLever, 0, 30);
    EXPECT_EQ(letterObject(lever, 'P'), EditResult::Unchanged);
    EXPECT_EQ(letterObject(firstOfKind(kKindSlidingPlatform), 'X'), EditResult::Unchanged);
}

TEST_F(Adjustments, CodeDigitsStepToTheirLimitsAndPositionsSwitchOff) {
    const int i = placeOnFloor(kKindCodeDrum, 0, 10);
    ObjectRecord& d = obj(i);
    // Key n steps digit n - 1 through 0..max and wraps.
    const int maxOfKey[] = {5, 2, 3, 2, 1, -1, -1, -1, 2};
    for (int key = 1; key <= kCodeDigits; ++key) {
        const int max = maxOfKey[key - 1];
        if (max < 0) {
            // The keys 6-8 work only with Shift.
            EXPECT_EQ(digitObject(i, key, {}), EditResult::Unchanged) << key;
            continue;
        }
        for (int step = 1; step <= max + 1; ++step) {
            EXPECT_EQ(digitObject(i, key, {}), EditResult::Changed);
            EXPECT_EQ(d.links[key - 1], step % (max + 1)) << "key " << key << " press " << step;
        }
    }
    // Shift + key switches a position off and on again.
    const EditKeys shift{true, false, false};
    EXPECT_EQ(digitObject(i, 7, shift), EditResult::Changed);
    EXPECT_EQ(d.links[kCodeUsedFirst + 6], 0);
    EXPECT_EQ(digitObject(i, 7, shift), EditResult::Changed);
    EXPECT_EQ(d.links[kCodeUsedFirst + 6], 1);
    // Switching off the current position moves it back to the previous used
    // one, wrapping from the first to the last.
    codePosition(d) = 0;
    EXPECT_EQ(digitObject(i, 1, shift), EditResult::Changed);
    EXPECT_EQ(codePosition(d), 8);
    EXPECT_EQ(digitObject(i, 9, shift), EditResult::Changed);
    EXPECT_EQ(digitObject(i, 8, shift), EditResult::Changed);
    EXPECT_EQ(codePosition(d), 6);
    // The last used position stays on.
    for (int key = 2; key <= 6; ++key) EXPECT_EQ(digitObject(i, key, shift), EditResult::Changed) << key;
    const std::vector<uint8_t> before = levelBytes();
    EXPECT_EQ(digitObject(i, 7, shift), EditResult::Unchanged);
    EXPECT_EQ(levelBytes(), before);
    EXPECT_EQ(d.links[kCodeUsedFirst + 6], 1);
    // Digit keys over other kinds do nothing.
    EXPECT_EQ(digitObject(placeOnFloor(kKindGate, 0, 30), 1, {}), EditResult::Unchanged);
}

TEST_F(Adjustments, AnimationSpeedsStayWithinTheirKindsRange) {
    struct Range {
        int kind, low, high;
    };
    const Range ranges[] = {
        {kKindHazard, 6, 7},   {kKindMenuStripDecoration, 6, 7},  {702, 6, 7},  {203, 5, 8},  {206, 5, 8},  {209, 5, 8},  {204, 4, 5},
        {219, 4, 5},  {600, 4, 5},  {207, 5, 7},  {516, 5, 7},  {517, 5, 7},  {601, 5, 7},  {806, 5, 7},
        {223, 1, 4},  {224, 1, 4},  {512, 1, 4},  {604, 1, 4},  {605, 1, 4},  {kKindStoredStartDecoration, 1, 4},  {803, 1, 4},
        {506, 2, 3},  {507, 2, 3},  {515, 2, 6},  {710, 10, 60}, {711, 3, 6}, {804, 4, 6},  {805, 3, 5},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.kind);
        SetUp();
        int low = 0, high = 0;
        ASSERT_TRUE(animationSpeedRange(range.kind, &low, &high));
        EXPECT_EQ(low, range.low);
        EXPECT_EQ(high, range.high);
        const int i = placeOnFloor(range.kind, 0, 20);
        ASSERT_GT(i, 0);
        animationRow(obj(i)) = range.low;
        EXPECT_EQ(horizontalArrowObject(i, -1, {}), EditResult::Unchanged);
        for (int row = range.low + 1; row <= range.high; ++row) {
            EXPECT_EQ(horizontalArrowObject(i, 1, {}), EditResult::Changed);
            EXPECT_EQ(animationRow(obj(i)), row);
        }
        EXPECT_EQ(horizontalArrowObject(i, 1, {}), EditResult::Unchanged);
        EXPECT_EQ(animationRow(obj(i)), range.high);
    }
    for (int32_t kind : std::initializer_list<int32_t>{kKindStone, kKindLever, 200, kKindSwitchedDecoration,
                                                       kKindResizableDecoration, 500, 801})
        EXPECT_FALSE(animationSpeedRange(kind, nullptr, nullptr)) << kind;
}

TEST_F(Adjustments, FinePositionMovesAPixelAndStaysInsideTheField) {
    struct Kinds {
        int kind;
        bool fine;
    };
    const Kinds kinds[] = {{200, true},  {214, true},  {215, false}, {216, true},  {217, false}, {219, true},
                           {kKindSwitchedDecoration, false}, {221, true},  {224, true},  {225, false}, {kKindFreeRunningDecoration, true},  {227, false},
                           {228, true},  {231, true},  {kKindTallDecorationA, false}, {234, true},  {235, true},  {236, false},
                           {kKindResizableDecoration, false}, {500, false}, {501, true},  {504, true},  {505, false}, {506, true},
                           {518, true},  {600, true},  {606, true},  {700, true},  {711, true},  {kKindLeverSequence, false},
                           {800, true},  {806, true},  {kKindStone, false},   {kKindLever, false}};
    for (const Kinds& k : kinds) EXPECT_EQ(hasFinePosition(k.kind), k.fine) << k.kind;

    const EditKeys shift{true, false, false};
    // Within 0-29 in the middle of the field.
    const int mid = placeOnFloor(kKindMenuStripDecoration, 0, 20);
    EXPECT_EQ(horizontalArrowObject(mid, -1, shift), EditResult::Unchanged);
    EXPECT_EQ(verticalArrowObject(mid, -1, shift), EditResult::Unchanged);
    for (int n = 0; n < 40; ++n) {
        horizontalArrowObject(mid, 1, shift);
        verticalArrowObject(mid, 1, shift);
    }
    EXPECT_EQ(obj(mid).pictureOffsetX, 29);
    EXPECT_EQ(obj(mid).pictureOffsetY, 29);
    EXPECT_EQ(animationRow(obj(mid)), 6);   // the speed is left alone with Shift
    EXPECT_EQ(horizontalArrowObject(mid, -1, shift), EditResult::Changed);
    EXPECT_EQ(obj(mid).pictureOffsetX, 28);
    // Without Shift the vertical arrows do nothing.
    EXPECT_EQ(verticalArrowObject(mid, 1, {}), EditResult::Unchanged);

    // At the right and bottom edges the picture may not reach past the field.
    struct Edge {
        int kind, cx, cy;
        int maxX, maxY;
    };
    const Edge edges[] = {
        {203, 63, 35, 0, 0},   // 30 x 30 in the last cell
        {kKindMenuStripDecoration, 62, 34, 0, 0},   // 60 x 60 against both edges
        {506, 62, 34, 1, 1},   // 59 x 59: one pixel to spare
        {805, 63, 34, 0, 10},  // 30 x 50 in the last two rows
    };
    for (const Edge& e : edges) {
        SetUp();
        const int i = place(e.kind, 0, e.cx, e.cy);
        ASSERT_GT(i, 0) << e.kind;
        for (int n = 0; n < 40; ++n) {
            horizontalArrowObject(i, 1, shift);
            verticalArrowObject(i, 1, shift);
        }
        EXPECT_EQ(obj(i).pictureOffsetX, e.maxX) << e.kind;
        EXPECT_EQ(obj(i).pictureOffsetY, e.maxY) << e.kind;
    }
}

TEST_F(Adjustments, NothingHappensOnAFreeSlotOrAnIndexOutOfTheTable) {
    const std::vector<uint8_t> before = levelBytes();
    bool clickSound = true;
    for (int index : {-1, 0, 17, 256, 1000}) {
        EXPECT_EQ(rightClickObject(index, {}, &clickSound), EditResult::Unchanged);
        EXPECT_FALSE(clickSound);
        EXPECT_EQ(horizontalArrowObject(index, 1, {}), EditResult::Unchanged);
        EXPECT_EQ(verticalArrowObject(index, 1, {true, false, false}), EditResult::Unchanged);
        EXPECT_EQ(digitObject(index, 1, {}), EditResult::Unchanged);
        EXPECT_EQ(letterObject(index, 'P'), EditResult::Unchanged);
    }
    EXPECT_EQ(levelBytes(), before);
}

TEST_F(Adjustments, ResizingKeepsEachKindWithinItsLimits) {
    struct Row {
        int kind, x, width, height, dx, dy;
        bool resized;
        int newWidth, newHeight;
    };
    const Row rows[] = {
        {kKindSlidingPlatform, 300, 30, 60, 1, 0, true, 60, 60},
        {kKindSlidingPlatform, 300, 30, 60, -1, 0, false, 30, 60},
        {kKindSlidingPlatform, 300, 60, 30, 0, 1, true, 60, 60},
        {kKindSlidingPlatform, 300, 60, 30, 0, -1, false, 60, 30},
        {kKindResizableDecoration, 300, 330, 150, 1, 1, true, 360, 180},
        {kKindResizableDecoration, 300, 360, 180, 1, 0, false, 360, 180},
        {kKindResizableDecoration, 300, 360, 180, 0, 1, false, 360, 180},
        {kKindResizableDecoration, 300, 30, 30, -1, -1, false, 30, 30},
        {kKindConveyorBelt, 1740, 150, 30, 1, 0, true, 180, 30},   // right edge at 1920
        {kKindConveyorBelt, 1770, 150, 30, 1, 0, false, 150, 30},  // would pass it
        {kKindConveyorBelt, 300, 60, 30, -1, 0, false, 60, 30},
        {kKindConveyorBelt, 300, 150, 30, 0, 1, false, 150, 30},   // one row always
        {kKindTallDecorationA, 300, 30, 930, 0, 1, true, 30, 960},
        {kKindTallDecorationB, 300, 30, 960, 0, 1, false, 30, 960},
        {kKindTallDecorationB, 300, 30, 60, 0, -1, true, 30, 30},
        {kKindTallDecorationA, 300, 30, 60, 1, 0, false, 30, 60},
        {kKindStone, 300, 60, 60, 1, 1, false, 60, 60},
        {kKindGate, 300, 60, 60, -1, 0, false, 60, 60},
    };
    for (const Row& row : rows) {
        int w = row.width, h = row.height;
        EXPECT_EQ(resizeItem(row.kind, row.x, &w, &h, row.dx, row.dy), row.resized) << row.kind << " " << row.width;
        EXPECT_EQ(w, row.newWidth) << row.kind;
        EXPECT_EQ(h, row.newHeight) << row.kind;
    }
}
