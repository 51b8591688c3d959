// Play on object records as a damaged or hand-edited object file can hold
// them: every 32-bit field has a range, a level start brings each field into
// it, and play then computes without overflow (the sanitizer build of these
// tests stops on any signed overflow).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "game/level/field_ranges.h"
#include "game/level/level_files.h"
#include "game/play/play.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "tests/play_fixture.h"

namespace {

constexpr int kLevel = 3;

int32_t wordAt(const ObjectRecord& r, size_t offset) {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + offset, sizeof v);
    return v;
}

void setWordAt(ObjectRecord& r, size_t offset, int32_t v) {
    std::memcpy(reinterpret_cast<uint8_t*>(&r) + offset, &v, sizeof v);
}

TEST(FieldRanges, EveryWordOfARecordHasItsRange) {
    for (size_t offset = offsetof(ObjectRecord, param); offset < offsetof(ObjectRecord, checkA); offset += 4) {
        // The link bytes and the four bytes at 68 are bytes, 0-255 each.
        const bool bytes = (offset >= offsetof(ObjectRecord, links) && offset < offsetof(ObjectRecord, linkCount)) ||
                           offset == offsetof(ObjectRecord, kindFlag);
        const ObjectFieldRange* r = objectFieldRange(offset);
        if (bytes) {
            EXPECT_EQ(r, nullptr) << offset;
            continue;
        }
        ASSERT_NE(r, nullptr) << "offset " << offset;
        EXPECT_LE(r->lo, r->hi) << r->name;
        EXPECT_NE(std::string(r->meaning), "") << r->name;
    }
    EXPECT_EQ(objectFieldRange(offsetof(ObjectRecord, kind)), nullptr);
    EXPECT_EQ(objectFieldRange(offsetof(ObjectRecord, checkA)), nullptr);
    ObjectRecord o{};
    setWordAt(o, offsetof(ObjectRecord, extra) + 8, INT32_MIN);
    o.pictureOffsetX = 45;
    o.param[7] = -31;
    o.linkCount = 3;
    EXPECT_EQ(keepObjectFieldsInRange(o), 3);
    EXPECT_EQ(o.extra[2], -kFieldNumberLimit);
    EXPECT_EQ(o.pictureOffsetX, kCellSize - 1);
    EXPECT_EQ(o.param[7], -kCellSize);
    EXPECT_EQ(o.linkCount, 3);
}

struct DamagedObjects : ::testing::Test, PlayTest {};

// One object placed as the shipped levels place its kind, one field of it
// damaged in the object file.
struct DamageCase {
    const char* objects;
    int object;       // index of the damaged object after saving
    size_t offset;
    int32_t value;
};

constexpr size_t kParam = offsetof(ObjectRecord, param);
constexpr size_t kAnim = offsetof(ObjectRecord, anim);
constexpr size_t kExtra = offsetof(ObjectRecord, extra);

const DamageCase kDamage[] = {
    // A running belt whose cell step holds the smallest number.
    {"object 1 kind=46 variant=1 cell=10,34 size=150x30 p12=1\nobject 2 kind=1 cell=11,32\n", 2, kExtra + 8, INT32_MIN},
    {"object 1 kind=46 variant=1 cell=10,34 size=150x30 p12=1\n", 1, kExtra + 12, INT32_MAX},
    // Animated decorations and machines: counters and frames at the ends.
    {"object 1 kind=205 cell=50,10\n", 1, kExtra + 12, INT32_MAX},
    {"object 1 kind=205 cell=50,10\n", 1, kAnim + 8, INT32_MAX},
    {"object 1 kind=205 cell=50,10\n", 1, kAnim + 16, INT32_MIN},
    {"object 1 kind=39 cell=38,33\n", 1, kAnim + 8, INT32_MAX},
    {"object 1 kind=48 cell=30,33\n", 1, kExtra + 8, INT32_MIN},
    {"object 1 kind=48 cell=30,33\n", 1, kAnim + 16, INT32_MAX},
    // Drawing: a picture offset and a stone's vanishing animation.
    {"object 1 kind=205 cell=50,10\n", 1, offsetof(ObjectRecord, pictureOffsetX), INT32_MAX},
    {"object 1 kind=1 cell=20,33 p28=5 p172=8\n", 1, kAnim + 8, INT32_MAX},
    {"object 1 kind=26 variant=2 cell=22,31 size=120x30\n", 1, kParam + 40, INT32_MAX},
    {"object 1 kind=26 variant=2 cell=22,31 size=120x30\n", 1, offsetof(ObjectRecord, startCellX), INT32_MAX},
};

TEST_F(DamagedObjects, LevelStartBringsEveryFieldIntoItsRangeAndPlayRuns) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(std::string(c.objects) + " offset " + std::to_string(c.offset));
        importLevel(kLevel, playLevelText(c.objects));
        loadLevel(kLevel);
        ASSERT_NE(g.level.objects[c.object].kind, 0);
        setWordAt(g.level.objects[c.object], c.offset, c.value);
        saveObjects(kLevel);

        // The level start as the play screen's first frame runs it.
        g.play.noWrites = 1;
        g.play.currentLevel = kLevel;
        ASSERT_EQ(startLevel(), kStartOk);
        for (int i = 0; i < kObjectCount; ++i)
            for (size_t k = 0; k < kObjectFieldRangeCount; ++k) {
                const ObjectFieldRange& f = kObjectFieldRanges[k];
                const int32_t v = wordAt(g.level.objects[i], f.offset);
                EXPECT_TRUE(v >= f.lo && v <= f.hi) << "object " << i << " " << f.name << " = " << v;
            }
        EXPECT_NE(wordAt(g.level.objects[c.object], c.offset), c.value);

        // Then play on it, walking; the sanitizer build stops on an overflow.
        requestLevel(kLevel);
        frames(120, {0x27});
        EXPECT_EQ(g.shell.screenState, kScreenPlay);
    }
}

}  // namespace
