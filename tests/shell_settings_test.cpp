// The settings file: defaults when it is missing, partial files, and the
// byte layout written and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/paths.h"
#include "game/services/settings.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

namespace {

// Every field, in file order, as numbers, so two records compare whole.
std::vector<int64_t> fieldsOf(const Settings& s) {
    return {s.language,         s.ctrlPlayOption,  s.reserved,   s.soundLevel,          s.musicLevel,
            s.displayMode,      s.loadedLevel,     s.hudShown,  s.hudBestShown,           s.hudTimeShown,
            s.musicAttenuation, s.soundAttenuation, s.skipIntro, s.dynamicLighting,     s.halfSizeScreenshots,
            s.jpgQuality,       s.pictureType,     s.useSecondaryTimer};
}

const std::vector<int64_t> kDefaults = {1, 0, 0, 252, 64, 255, 255, 0, 0, 0, 0, 0, 0, 1, 0, 70, 0, 0};

struct ShellSettings : ::testing::Test {
    TempInstall install;
    void SetUp() override { ASSERT_TRUE(plat::makeFolder("data\\kzd")); }
};

TEST_F(ShellSettings, MissingFileGivesTheDefaults) {
    Settings s;
    readSettings(s);
    EXPECT_EQ(fieldsOf(s), kDefaults);
}

TEST_F(ShellSettings, ShortFileFillsOnlyTheFieldsItHoldsWhole) {
    struct Case {
        size_t length;
        std::vector<int64_t> expected;
    };
    // Bytes: language 0, Ctrl option 1, reserved 9, sound level 100, music
    // level 30, display mode 5, then the rest of a full file.
    std::vector<uint8_t> full(kSettingsFileSize, 0);
    const uint8_t head[] = {0, 1, 9, 100, 0, 0, 0, 30, 0, 0, 0, 5};
    std::memcpy(full.data(), head, sizeof head);
    const Case cases[] = {
        // Eleven bytes: the first five fields, nothing later.
        {11, {0, 1, 9, 100, 30, 255, 255, 0, 0, 0, 0, 0, 0, 1, 0, 70, 0, 0}},
        // Five bytes end inside the sound level: it keeps its default.
        {5, {0, 1, 9, 252, 64, 255, 255, 0, 0, 0, 0, 0, 0, 1, 0, 70, 0, 0}},
        {12, {0, 1, 9, 100, 30, 5, 255, 0, 0, 0, 0, 0, 0, 1, 0, 70, 0, 0}},
        {0, kDefaults},
    };
    for (const Case& c : cases) {
        writeFileBytes(kSettingsFile, std::vector<uint8_t>(full.begin(), full.begin() + c.length));
        Settings s;
        readSettings(s);
        EXPECT_EQ(fieldsOf(s), c.expected) << c.length << " bytes";
    }
}

TEST_F(ShellSettings, WriteThenReadGivesBackEveryFieldAtItsOffset) {
    Settings s;
    s.language = 0;
    s.ctrlPlayOption = 1;
    s.reserved = 0xAB;
    s.soundLevel = 0x01020304;
    s.musicLevel = 33;
    s.displayMode = 16;
    s.loadedLevel = 42;
    s.hudShown = 1;
    s.hudBestShown = 2;
    s.hudTimeShown = 3;
    s.musicAttenuation = 120;
    s.soundAttenuation = -7;
    s.skipIntro = 1;
    s.dynamicLighting = 0;
    s.halfSizeScreenshots = 1;
    s.jpgQuality = 90;
    s.pictureType = 1;
    s.useSecondaryTimer = 1;
    ASSERT_TRUE(writeSettings(s));

    const std::vector<uint8_t> bytes = readFileBytes(kSettingsFile);
    ASSERT_EQ(bytes.size(), 30u);
    EXPECT_EQ(bytes[2], 0xAB);
    // Little-endian 32-bit values at their offsets.
    EXPECT_EQ(bytes[3], 0x04);
    EXPECT_EQ(bytes[6], 0x01);
    EXPECT_EQ(bytes[11], 16);
    EXPECT_EQ(bytes[12], 42);
    EXPECT_EQ(bytes[16], 120);
    EXPECT_EQ(bytes[20], 0xF9);
    EXPECT_EQ(bytes[23], 0xFF);
    EXPECT_EQ(bytes[27], 90);
    EXPECT_EQ(bytes[29], 1);

    Settings back;
    readSettings(back);
    EXPECT_EQ(fieldsOf(back), fieldsOf(s));
}

TEST_F(ShellSettings, WriteReplacesAShortOrDamagedFileWithAllThirtyBytes) {
    writeFileBytes(kSettingsFile, {0, 0, 0});
    Settings s;
    s.jpgQuality = 50;
    ASSERT_TRUE(writeSettings(s));
    const std::vector<uint8_t> bytes = readFileBytes(kSettingsFile);
    ASSERT_EQ(bytes.size(), 30u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[27], 50);
}

}  // namespace
