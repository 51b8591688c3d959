// Inputs the fuzz programs of fuzz/ found faults with, kept as fixtures in
// tests/fixtures/fuzz/<program>/, each checked for the sound outcome its
// reader gives now.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "game/play/play.h"
#include "game/play/slots.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

std::vector<uint8_t> fuzzFixture(const char* program, const char* name) {
    const std::string path = std::string(KZ_FUZZ_FIXTURES_DIR) + "/" + program + "/" + name;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::readWholeFile(path.c_str(), bytes)) << path;
    EXPECT_FALSE(bytes.empty()) << path;
    return bytes;
}

// Level 1 started and shown, with its slot file at hand. Slot records are
// 95 kB, so the damaged ones are made here from a real save instead of
// being kept as fixture files.
struct FuzzSlots : ::testing::Test, PlayTest {
    void SetUp() override {
        importLevel(0, playLevelText());
        requestLevel(0);
        frames(60);
        ASSERT_EQ(g.shell.screenState, kScreenPlay);
    }
    static const char* slotPath() { return saveFilePath(kPlayProject, 0, false); }
    // Saves slot 0 and returns the file.
    std::vector<uint8_t> savedSlot() {
        EXPECT_TRUE(saveSlot(0));
        return readFileBytes(slotPath());
    }
};

constexpr size_t kWallBreaksAt =
    offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, fields) + offsetof(SlotPlayFields, wallBreaks);

}  // namespace

// A frame whose header claims 64219 x 50950 pixels made the reader ask for
// 16 GB before it looked at the data; it is refused with nothing allocated.
TEST(FuzzRegressions, VideoFrameWithHugeHeaderIsRefused) {
    const std::vector<uint8_t> jpeg = fuzzFixture("video", "huge_header.jpg");
    std::vector<uint32_t> argb;
    int width = -1, height = -1;
    EXPECT_FALSE(plat::decodeJpeg(jpeg.data(), jpeg.size(), argb, width, height));
    EXPECT_TRUE(argb.empty());
    EXPECT_EQ(argb.capacity(), 0u) << "no pixels were allocated";
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// A picture starting "BM" whose header size and pixel size were nonsense
// made SDL's BMP reader ask for 6.6 PB before it read any pixel (the png
// program feeds every file to the picture decoder, which tells formats by
// their first bytes). BMP headers are now checked before SDL sees them.
TEST(FuzzRegressions, BmpHeaderClaimingHugePicturesIsRefused) {
    const std::vector<uint8_t> fixture = fuzzFixture("png", "huge_bmp_header.bmp");
    std::vector<uint32_t> argb;
    int width = -1, height = -1;
    EXPECT_FALSE(plat::decodePictureMemory(fixture.data(), fixture.size(), argb, width, height));
    EXPECT_TRUE(argb.empty());
    EXPECT_EQ(width, 0);

    // A 2 x 2 BMP of 24 bits (rows padded to 8 bytes), and its header damaged.
    std::vector<uint8_t> good = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
    good.resize(54, 0);
    good.insert(good.end(), {0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0});
    auto with = [&](size_t at, int32_t value) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decodes;
    } cases[] = {
        {"the plain picture", good, true},
        {"rows top-down", with(22, -2), true},
        {"width 100000", with(18, 100000), false},
        {"height -100000", with(22, -100000), false},
        {"width 16384 in 70 bytes", with(18, 16384), false},
        {"width 0", with(18, 0), false},
        {"run-length compressed", with(30, 1), false},
        {"unknown header size", with(14, 662026), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::decodePictureMemory(c.bytes.data(), c.bytes.size(), argb, width, height), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(width, 2);
            EXPECT_EQ(argb.size(), 4u);
        }
    }
    // Bottom-up rows: the last row in the file is the top one.
    ASSERT_TRUE(plat::decodePictureMemory(good.data(), good.size(), argb, width, height));
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF000000, 0xFF030201, 0xFF102030, 0xFFFFFFFF}));
}

// The size limit still lets a full-size intro frame through.
TEST(FuzzRegressions, VideoFrameOfFullSizeStillDecodes) {
    std::vector<uint32_t> px(static_cast<size_t>(1920) * 1080, 0xFF336699u), out;
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(plat::encodeJpeg(px.data(), 1920, 1080, 60, jpeg));
    int width = 0, height = 0;
    ASSERT_TRUE(plat::decodeJpeg(jpeg.data(), jpeg.size(), out, width, height));
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(out.size(), px.size());
}

// A slot whose wall-break countdown was 1784348672 (from a fuzz input) made
// every frame take tens of millions of steps. The count is cut to the
// longest break play starts, and the break runs its normal course.
TEST_F(FuzzSlots, LoadedWallBreakCountdownIsCutToABreaksLength) {
    std::vector<uint8_t> file = savedSlot();
    ASSERT_EQ(file.size(), static_cast<size_t>(kSlotRecordSize));
    const WallBreakRecord damaged{3, 30, {}, 1784348672};
    std::memcpy(&file[kWallBreaksAt], &damaged, sizeof damaged);
    writeFileBytes(slotPath(), file);
    ASSERT_TRUE(loadSlot(0));
    ASSERT_EQ(g.play.wallBreaks[0].countdown, 1784348672) << "the record loads as stored";
    frames(1);
    EXPECT_LE(g.play.wallBreaks[0].countdown, 90);
    EXPECT_GT(g.play.wallBreaks[0].countdown, 0);
    frames(90);
    EXPECT_EQ(g.play.wallBreaks[0].countdown, 0) << "the break ended";
}
