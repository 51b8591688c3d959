// The options screen on the real frame loop with injected clicks: JPG
// quality limits and its label, the boxes that ask before BMP pictures,
// lighting off and the secondary timer, the display-mode rows, the display
// test and the way back; every change is in the settings file at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/screens/options.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "tests/screens_fixture.h"

namespace {

constexpr int kCurrentMode = 15;      // 1920 x 1080
constexpr int kOtherMode = 2;         // 1280 x 720
constexpr int kUnsupportedMode = 0;   // 800 x 600, not offered by the display

// This gives the centre of a mode's row. Rows start at y 120 and are 40 high, and the added 20
// reaches the middle, so mode 2 is at 220 and mode 15 at 740.
int rowY(int mode) { return 120 + 40 * mode + 20; }

// It is installed as applyPresentation to make a mode change fail.
bool refuseMode() { return false; }
// It is installed as counterFrequency to report a frequency of 0.
uint64_t noCounter() { return 0; }

// The fixture deletes the settings file first, so fileByte reads -1 until the screen writes
// something. It offers three display modes, with 1920 x 1080 current and the performance timer on.
// It parks the pointer at 10,10, away from every control.
struct Options : ScreensTest {
    Options() {
        plat::makeFolder("data\\kzd");
        plat::deleteFile("data\\kzd\\setting.kzd");
        markSupportedModes(g.gfx.displayModes, {{1920, 1080, 60}, {1280, 720, 60}, {1024, 768, 60}});
        g.settings.displayMode = kCurrentMode;
        g.shell.performanceTimerOn = 1;
        switchScreen(kScreenOptions);
        pointAt(10, 10);
        step(2);
    }
    // A key press and its release are each followed by a frame, so both are seen.
    void press(int virtualKey) {
        key(virtualKey, true);
        step(1);
        key(virtualKey, false);
        step(1);
    }
    // One byte of the settings file as it is on disk now.
    int fileByte(size_t offset) {
        std::vector<uint8_t> bytes;
        if (!plat::readWholeFile("data\\kzd\\setting.kzd", bytes) || bytes.size() <= offset) return -1;
        return bytes[offset];
    }
};

// These are the centres of OK and Cancel in a confirmation box.
constexpr int kOkX = 800, kCancelX = 1120, kButtonY = 585;

// Quality starts at 70. Each click at x 420 adds 10 and each click at x 300 subtracts 10, clipped
// to 20..100. The label moves from x 340 to 320 when it needs three digits.
TEST_F(Options, QualityStaysWithin20And100AndShowsThreeDigitsAt100) {
    struct Case {
        int x;          // quality zone clicked
        int clicks;
        int quality;    // afterwards
        const char* label;
        int labelX;
    };
    const Case cases[] = {
        {420, 3, 100, "100 %", 320},   // 70 -> 100
        {420, 2, 100, "100 %", 320},   // no further
        {300, 1, 90, "90 %", 340},
        {300, 9, 20, "20 %", 340},     // down to 20 and no further
        {420, 1, 30, "30 %", 340},
    };
    EXPECT_STREQ(g.options.qualityLabel, "70 %");
    for (const Case& c : cases) {
        for (int i = 0; i < c.clicks; ++i) click(c.x, 620);
        EXPECT_EQ(g.settings.jpgQuality, c.quality);
        // fileByte reads the byte at the SettingsFile field's offset, so this checks the file and
        // not just memory.
        EXPECT_EQ(fileByte(offsetof(SettingsFile, jpgQuality)), c.quality) << "written at once";
        EXPECT_STREQ(g.options.qualityLabel, c.label);
        EXPECT_EQ(g.options.qualityLabelX, c.labelX);
    }
}

// Choosing BMP opens a box and changes nothing until OK. Cancel and ESC both just close the box.
TEST_F(Options, SwitchingToBmpAsksSwitchingBackToJpgNeverAsks) {
    const size_t type = offsetof(SettingsFile, pictureType);
    click(520, 520);   // BMP
    EXPECT_EQ(g.options.box, kBoxBmpPictures);
    EXPECT_EQ(g.settings.pictureType, 0);
    click(kCancelX, kButtonY);
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.settings.pictureType, 0) << "Cancel keeps JPG";

    click(520, 520);
    press(plat::kKeyEscape);
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.shell.screenState, kScreenOptions) << "ESC closes the box, not the page";
    EXPECT_EQ(g.settings.pictureType, 0);

    click(520, 520);
    click(kOkX, kButtonY);
    EXPECT_EQ(g.settings.pictureType, 1);
    EXPECT_EQ(fileByte(type), 1);
    // With BMP the quality label is empty, and clicks in the quality zone leave it at 70.
    EXPECT_STREQ(g.options.qualityLabel, "") << "no quality for BMP";
    click(420, 620);   // the quality zone does not act for BMP
    EXPECT_EQ(g.settings.jpgQuality, 70);

    // Clicking the type already chosen does nothing. JPG is applied and written without a box.
    click(520, 520);   // BMP again: nothing
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    click(330, 520);   // JPG: at once, no box
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.settings.pictureType, 0);
    EXPECT_EQ(fileByte(type), 0);
}

// Only turning lighting off asks first. OK applies it and writes 0, and turning lighting back on
// writes 1 at once.
TEST_F(Options, TurningLightingOffAsksTurningItOnNeverAsks) {
    const size_t lighting = offsetof(SettingsFile, dynamicLighting);
    click(127, 985);
    EXPECT_EQ(g.options.box, kBoxLightingOff);
    EXPECT_EQ(g.settings.dynamicLighting, 1);
    click(kOkX, kButtonY);
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.settings.dynamicLighting, 0);
    EXPECT_EQ(fileByte(lighting), 0);
    click(127, 985);
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.settings.dynamicLighting, 1);
    EXPECT_EQ(fileByte(lighting), 1);
}

// The x values 740, 860, 960 and 1060 lie on the buttons' edges or between them, and y 570 is
// above OK. None of these clicks closes the box. A right click while the box is open does not
// leave the page either.
TEST_F(Options, ClicksOutsideTheButtonsKeepTheBoxOpen) {
    click(127, 985);
    for (int x : {740, 860, 960, 1060}) click(x, kButtonY);   // edges and the gap
    click(kOkX, 570);
    EXPECT_EQ(g.options.box, kBoxLightingOff);
    rightButton(true);
    step(1);
    rightButton(false);
    step(1);
    EXPECT_EQ(g.shell.screenState, kScreenOptions) << "the box keeps the page";
    EXPECT_EQ(g.settings.dynamicLighting, 1);
}

// Switching to the secondary timer asks first and turns the performance timer off. Switching back
// depends on counterFrequency. If it returns 0, a one-button message appears and the secondary
// timer stays. With counterFrequency set to nullptr, the switch back happens at once.
TEST_F(Options, SecondaryTimerAsksAndThePrimaryComesBackOnlyWithACounter) {
    const size_t timer = offsetof(SettingsFile, useSecondaryTimer);
    click(127, 1050);
    EXPECT_EQ(g.options.box, kBoxSecondaryTimer);
    click(kOkX, kButtonY);
    EXPECT_EQ(g.settings.useSecondaryTimer, 1);
    EXPECT_EQ(g.shell.performanceTimerOn, 0);
    EXPECT_EQ(fileByte(timer), 1);

    g.options.counterFrequency = noCounter;
    click(127, 1050);
    EXPECT_EQ(g.options.box, kBoxMessage);
    EXPECT_EQ(g.options.message, kMessageNoCounter);
    click(960, kButtonY);   // its one OK
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.settings.useSecondaryTimer, 1);

    g.options.counterFrequency = nullptr;
    click(127, 1050);
    EXPECT_EQ(g.options.box, kNoOptionsBox);
    EXPECT_EQ(g.settings.useSecondaryTimer, 0);
    EXPECT_EQ(g.shell.performanceTimerOn, 1);
    EXPECT_EQ(fileByte(timer), 0);
}

// Each click flips the field, reached through the pointer to member, and writes it. A second click
// restores the old value and writes that.
TEST_F(Options, TogglesAreWrittenAtOnce) {
    struct Case {
        int x, y;
        size_t offset;
        uint8_t Settings::*field;
    };
    const Case cases[] = {
        {127, 920, offsetof(SettingsFile, skipIntro), &Settings::skipIntro},
        {400, 420, offsetof(SettingsFile, halfSizeScreenshots), &Settings::halfSizeScreenshots},
    };
    for (const Case& c : cases) {
        const uint8_t before = g.settings.*c.field;
        click(c.x, c.y);
        EXPECT_NE(g.settings.*c.field, before);
        EXPECT_EQ(fileByte(c.offset), g.settings.*c.field);
        click(c.x, c.y);
        EXPECT_EQ(g.settings.*c.field, before);
        EXPECT_EQ(fileByte(c.offset), before);
    }
}

// Rows react only for supported modes other than the current one, and only for x of 800 or more. A
// row's top edge belongs to the row above: y 200 gives mode 1 and y 240 gives mode 2.
TEST_F(Options, OnlySupportedModesOtherThanTheCurrentOneReact) {
    EXPECT_EQ(reactiveModeRowAt(900, rowY(kCurrentMode)), kNoDisplayModeRow);
    EXPECT_EQ(reactiveModeRowAt(900, rowY(kUnsupportedMode)), kNoDisplayModeRow);
    EXPECT_EQ(reactiveModeRowAt(900, rowY(kOtherMode)), kOtherMode);
    EXPECT_EQ(reactiveModeRowAt(799, rowY(kOtherMode)), kNoDisplayModeRow);
    EXPECT_EQ(reactiveModeRowAt(900, 120 + 40 * kOtherMode), kOtherMode - 1) << "the top edge is the row above's";
    EXPECT_EQ(reactiveModeRowAt(900, 160 + 40 * kOtherMode), kOtherMode);

    click(900, rowY(kCurrentMode));
    click(900, rowY(kUnsupportedMode));
    EXPECT_EQ(g.settings.displayMode, kCurrentMode);
    // A value of -1 means the settings file still does not exist.
    EXPECT_EQ(fileByte(offsetof(SettingsFile, displayMode)), -1) << "nothing written";

    // A mode the display refuses is not kept.
    g.options.applyPresentation = refuseMode;
    click(900, rowY(kOtherMode));
    EXPECT_EQ(g.settings.displayMode, kCurrentMode);
    // The back buffer stays 1920 wide after a refused mode.
    EXPECT_EQ(g.gfx.backBufferWidth, 1920);
    EXPECT_EQ(fileByte(offsetof(SettingsFile, displayMode)), -1);

    g.options.applyPresentation = nullptr;
    click(900, rowY(kOtherMode));
    EXPECT_EQ(g.settings.displayMode, kOtherMode);
    EXPECT_EQ(g.gfx.backBufferWidth, 1280);
    EXPECT_EQ(g.gfx.backBufferHeight, 720);
    // The main sprite is rescaled by the new width over 1920.
    EXPECT_FLOAT_EQ(g.gfx.sprites[kMainSprite].scaleX, 1280.0f / 1920.0f);
    EXPECT_EQ(fileByte(offsetof(SettingsFile, displayMode)), kOtherMode);
}

// The display test opens from 960,1020, and ESC returns to options. The two frames after show that
// the same press does not also close options. A right click also returns, and an ESC on options
// then goes to the main menu.
TEST_F(Options, DisplayTestOpensAndBothScreensLeaveByEscOrRightClick) {
    click(960, 1020);
    EXPECT_EQ(g.shell.screenState, kScreenDisplayTest);
    press(plat::kKeyEscape);
    EXPECT_EQ(g.shell.screenState, kScreenOptions);
    step(2);
    EXPECT_EQ(g.shell.screenState, kScreenOptions) << "the same ESC does not leave the options too";
    click(960, 1020);
    rightButton(true);
    step(1);
    rightButton(false);
    step(1);
    EXPECT_EQ(g.shell.screenState, kScreenOptions);
    press(plat::kKeyEscape);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
}

}  // namespace
