// The options screen (screen state 3): the display-mode list and the display
// test button, the screenshot size, picture type and JPG quality, and three
// check boxes (skip the intro, lighting off, secondary timer). Three changes
// ask first in a modal box, switching back to the primary timer can be
// refused with a message; every change is written to the settings file at
// once. ESC or a right click returns to the main menu.
#include <cstdio>

#include "game/names/sound_ids.h"
#include "game/screens/options.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

// kHoverColour marks the zone under the pointer; the other texts use kLabelColour.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kLabelColour = 0xFF2C88D6u;
constexpr uint32_t kHoverColour = 0xFF6EC8FFu;
// Row i of the mode list spans y 120+40i to 120+40(i+1) between x 800 and 1125; row 2, for
// example, spans 200 to 240.
constexpr int kRowLeft = 800, kRowRight = 1125, kRowTop = 120, kRowHeight = 40;

// With g.play.noWrites set, changes stay in memory only.
void storeSettings() {
    if (!g.play.noWrites) writeSettings();
}

void clickSound() { screenSound(kSoundClick, soundLevel() / 2); }

// Draws the atlas rectangle r of texture t at (x, y); platRect turns its width and height into
// right and bottom edges.
void drawFrom(const plat::Texture& t, const atlas::Rect& r, int x, int y, uint32_t colour) {
    const plat::Rect src = platRect(r.x, r.y, r.w, r.h);
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, &src, colour);
}

// The text goes through g.gfx.textBuffer and is drawn with a shadow offset of 2.
void label(int x, int y, const char* text, uint32_t colour) {
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", text);
    drawShadowedText(x, y, false, colour, 2);
}

// Runs on the first frame after the screen was switched to, while screenEntered is set. It resets
// the hovers, closes any box and restarts the highlight pulse at alpha 150, rising.
void enterOptions() {
    OptionsState& o = g.options;
    g.shell.screenEntered = 0;
    o.box = kNoOptionsBox;
    o.sizeHovered = o.jpgHovered = o.bmpHovered = o.qualityHovered = 0;
    o.highlightAlpha = 150;
    o.highlightStep = 6;
    // A row under the pointer when the page opens is not a new hover.
    o.hoveredRow = reactiveModeRowAt(g.shell.canvasMouseX, g.shell.canvasMouseY);
    // An ESC still held from the main menu is latched, so it does not send the player straight
    // back.
    o.keyLatch = plat::isKeyDown(plat::kKeyEscape) ? 1 : 0;
    // The background is chosen by the language setting.
    loadTexture(o.modeList, "data\\graphic\\resmenu.kzg");
    loadTexture(g.gfx.mainScreen,
                g.settings.language ? "data\\graphic\\resscr_cz.kzg" : "data\\graphic\\resscr_en.kzg");
    setFont1Height(40);
}

// The hover flags drawn here are the ones screenshotZones set on the previous frame. optionsScreen
// clears them right after this call, so they drop back whenever input handling ends before
// screenshotZones.
void drawScreenshotBlock() {
    OptionsState& o = g.options;
    const Settings& s = g.settings;
    const bool jpg = s.pictureType == 0;
    label(280, 350, inLanguage(s, "Screenshots size", "Velikost screenshotů"), kLabelColour);
    const char* size = s.halfSizeScreenshots ? inLanguage(s, "<   HALF   >", "<POLOVIČNÍ>")
                                             : inLanguage(s, "<   FULL   >", "<    PLNÁ    >");
    label(280, 400, size, o.sizeHovered ? kHoverColour : kLabelColour);
    label(280, 450, inLanguage(s, "Type of picture", "Typ obrázku"), kLabelColour);
    label(320, 500, "JPG", o.jpgHovered ? kHoverColour : kLabelColour);
    label(502, 500, "BMP", o.bmpHovered ? kHoverColour : kLabelColour);
    // Cleared every frame and filled only for JPG, so it stays empty while BMP is chosen.
    o.qualityLabel[0] = 0;
    if (jpg) {
        label(280, 550, inLanguage(s, "JPG quality", "Kvalita JPG"), kLabelColour);
        const uint32_t c = o.qualityHovered ? kHoverColour : kLabelColour;
        label(280, 600, "<             >", c);
        // The precision pads with zeros: quality 90 gives "90 %" at x 340, and 100 gives "100 %"
        // 20 px further left, since it is one digit wider.
        std::snprintf(o.qualityLabel, sizeof o.qualityLabel, s.jpgQuality >= 100 ? "%.3d %%" : "%.2d %%",
                      s.jpgQuality);
        o.qualityLabelX = s.jpgQuality >= 100 ? 320 : 340;
        label(o.qualityLabelX, 600, o.qualityLabel, c);
    }
    // Option marks: selected, other; then the same hovered.
    const int jpgMark = (jpg ? 0 : 1) + (o.jpgHovered ? 2 : 0);
    const int bmpMark = (jpg ? 1 : 0) + (o.bmpHovered ? 2 : 0);
    drawFrom(g.gfx.anim, atlas::kOptionMarks[jpgMark], 280, 506, kWhite);
    drawFrom(g.gfx.anim, atlas::kOptionMarks[bmpMark], 462, 506, kWhite);
}

// The modes the display does not offer are shaded, so the player sees at
// once which rows can be chosen.
void dimUnsupportedRows() {
    // A row-sized shade at alpha 150 from the loading texture.
    const plat::Rect shade = {0, 0, kRowRight - kRowLeft, kRowHeight};
    for (int i = 0; i < kDisplayModeCount; ++i) {
        if (isDisplayModeSupported(i)) continue;
        setDrawPosition(kRowLeft, kRowTop + kRowHeight * i);
        drawAtPosition(kMainSprite, g.gfx.loading, &shade, argb(150, 0xFFFFFF));
    }
}

// Each mark sits 8 px right of and 7 px below its box's top-left corner (102, 896 and so on).
void drawCheckMarks() {
    const Settings& s = g.settings;
    if (s.skipIntro) drawFrom(g.gfx.anim, atlas::kCheckMark, 110, 903, kWhite);
    if (s.dynamicLighting == 0) drawFrom(g.gfx.anim, atlas::kCheckMark, 110, 968, kWhite);
    if (s.useSecondaryTimer) drawFrom(g.gfx.anim, atlas::kCheckMark, 110, 1033, kWhite);
}

// Puts the display mode in use; a mode the display refuses is not kept and
// the previous back buffer comes back.
void applyDisplayMode(int32_t row) {
    // A function set in g.options.applyPresentation replaces the default for the first attempt;
    // the restore after a failure always uses the default.
    bool (*apply)() = g.options.applyPresentation ? g.options.applyPresentation : applyPresentation;
    const uint8_t previous = g.settings.displayMode;
    g.settings.displayMode = static_cast<uint8_t>(row);
    // Only an accepted mode is written to the settings file. A refused mode is undone in memory
    // and the presentation is set up again with the previous mode.
    if (apply()) {
        setSpriteTransform();
        storeSettings();
        return;
    }
    g.settings.displayMode = previous;
    applyPresentation();
    setSpriteTransform();
}

// The display-mode rows and the display test button. True when a click was used.
bool modeRowsAndTestButton(bool click) {
    OptionsState& o = g.options;
    const int x = g.shell.canvasMouseX, y = g.shell.canvasMouseY;
    // The current mode and the unsupported rows never react.
    const int32_t row = reactiveModeRowAt(x, y);
    if (row != kNoDisplayModeRow) {
        drawFrom(o.modeList, atlas::displayModeRow(row), kRowLeft, kRowTop + kRowHeight * row,
                 argb(static_cast<uint32_t>(o.highlightAlpha), 0xFFFFFF));
        // Compared with the row of the last frame, so the sound plays and the pulse restarts only
        // on entering a new row, not on each frame spent on it.
        if (row != o.hoveredRow) {
            screenSound(kSoundMenuHover, soundLevel());
            o.highlightAlpha = 150;
            o.highlightStep = 6;
        }
    }
    // Stored even when no row is hovered, so leaving a row and coming back to it sounds again.
    o.hoveredRow = row;
    if (row != kNoDisplayModeRow && click) {
        g.menu.clickLatch = 1;
        // The buttons are cleared so that later steps of this frame, leaveOrLatch among them, see
        // no press.
        g.shell.leftButtonDown = 0;
        g.shell.rightButtonDown = 0;
        clickSound();
        applyDisplayMode(row);
        return true;
    }
    // Reached only when no mode row took the click. The button is highlighted at y 990 with the
    // same pulse.
    if (!kDisplayTestZone.holds(x, y)) return false;
    drawFrom(o.modeList, atlas::kDisplayTestButton, kRowLeft, 990,
             argb(static_cast<uint32_t>(o.highlightAlpha), 0xFFFFFF));
    if (!click) return false;
    g.menu.clickLatch = 1;
    clickSound();
    // switchScreen changes the screen state, so optionsScreen skips its remaining steps this
    // frame.
    switchScreen(kScreenDisplayTest);
    return true;
}

// Back to the high-resolution counter, when there is one.
void primaryTimer() {
    // A function set in g.options.counterFrequency replaces plat::counterFrequency.
    uint64_t (*frequency)() = g.options.counterFrequency ? g.options.counterFrequency : plat::counterFrequency;
    // Both refusals open the message box, which plays its own sound, and leave the timer setting
    // unchanged.
    if (!g.shell.notXp) {
        openOptionsBox(kBoxMessage, kMessageXpTimer);
        return;
    }
    const uint64_t f = frequency();
    if (f == 0) {
        openOptionsBox(kBoxMessage, kMessageNoCounter);
        return;
    }
    // The new frequency is stored before restartPerformanceTimer asks for the timer to start
    // again.
    g.shell.performanceFrequency = f;
    g.shell.performanceTimerOn = 1;
    g.shell.restartPerformanceTimer = 1;
    g.settings.useSecondaryTimer = 0;
    clickSound();
    storeSettings();
}

// Lighting off and the secondary timer ask first in a box. Lighting on and going back to the
// primary timer act at once. Any hit sets the click latch, even when only a box opens.
bool checkBoxes(bool click, int x, int y) {
    Settings& s = g.settings;
    if (!click) return false;
    if (kSkipIntroBox.holds(x, y)) {
        s.skipIntro = s.skipIntro ? 0 : 1;
        clickSound();
        storeSettings();
    } else if (kLightingBox.holds(x, y)) {
        if (s.dynamicLighting) {
            openOptionsBox(kBoxLightingOff);
        } else {
            s.dynamicLighting = 1;
            clickSound();
            storeSettings();
        }
    } else if (kTimerBox.holds(x, y)) {
        if (s.useSecondaryTimer == 0) openOptionsBox(kBoxSecondaryTimer);
        else primaryTimer();
    } else {
        return false;
    }
    g.menu.clickLatch = 1;
    return true;
}

// Size, type and quality. False when the input handling of this frame ends.
bool screenshotZones(bool click, int x, int y) {
    // Clicks are checked in order: size, JPG (only while BMP is chosen), BMP, then quality. The
    // quality arrows react only while JPG is chosen.
    OptionsState& o = g.options;
    Settings& s = g.settings;
    o.sizeHovered = kSizeZone.holds(x, y);
    o.jpgHovered = kJpgZone.holds(x, y);
    o.bmpHovered = kBmpZone.holds(x, y);
    const bool jpg = s.pictureType == 0;
    const bool down = jpg && kQualityDownZone.holds(x, y), up = jpg && kQualityUpZone.holds(x, y);
    o.qualityHovered = down || up;
    if (!click) return true;
    if (o.sizeHovered) {
        g.menu.clickLatch = 1;
        s.halfSizeScreenshots = s.halfSizeScreenshots ? 0 : 1;
        clickSound();
        storeSettings();
    } else if (o.jpgHovered && !jpg) {
        g.menu.clickLatch = 1;
        s.pictureType = 0;
        clickSound();
        storeSettings();
    } else if (o.bmpHovered) {
        g.menu.clickLatch = 1;
        if (!jpg) return false;
        openOptionsBox(kBoxBmpPictures);
    } else if (down || up) {
        g.menu.clickLatch = 1;
        // Quality moves in steps of 10 between 20 and 100: at 20 down does nothing, and 90 up
        // gives 100.
        if (down && s.jpgQuality > 20) s.jpgQuality = static_cast<uint8_t>(s.jpgQuality - 10);
        if (up && s.jpgQuality < 100) s.jpgQuality = static_cast<uint8_t>(s.jpgQuality + 10);
        clickSound();
        storeSettings();
    }
    return true;
}

// Alpha swings between 50 and 255 by 6 a frame. For example 252+6 = 258 is clamped to 255 and the
// step turns to -6.
void advancePulse() {
    OptionsState& o = g.options;
    o.highlightAlpha += o.highlightStep;
    if (o.highlightAlpha > 255) {
        o.highlightAlpha = 255;
        o.highlightStep = -6;
    } else if (o.highlightAlpha < 50) {
        o.highlightAlpha = 50;
        o.highlightStep = 6;
    }
}

// ESC leaves only if released since it last acted; a right click leaves only with no box open and
// the latch clear.
void leaveOrLatch() {
    OptionsState& o = g.options;
    const bool esc = plat::isKeyDown(plat::kKeyEscape);
    if (esc && !o.keyLatch) {
        o.keyLatch = 1;
        switchScreen(kScreenMainMenu);
    } else if (g.shell.rightButtonDown && !g.menu.clickLatch && o.box == kNoOptionsBox) {
        g.menu.clickLatch = 1;
        switchScreen(kScreenMainMenu);
    }
    // Latching while the left button is held makes a held press count as a single click.
    if (g.shell.leftButtonDown) g.menu.clickLatch = 1;
}

}  // namespace

// The top edge of a row is exclusive and the bottom inclusive: y 120 is no row, 160 is row 0 and
// 161 is row 1.
int32_t reactiveModeRowAt(int x, int y) {
    if (x < kRowLeft || x > kRowRight) return kNoDisplayModeRow;
    for (int32_t i = 0; i < kDisplayModeCount; ++i) {
        if (!isDisplayModeSupported(i) || i == g.settings.displayMode) continue;
        if (y > kRowTop + kRowHeight * i && y <= kRowTop + kRowHeight * (i + 1)) return i;
    }
    return kNoDisplayModeRow;
}

void optionsScreen() {
    OptionsState& o = g.options;
    if (g.shell.screenEntered) enterOptions();
    // The latches are released before any input is read, so a button released last frame can click
    // again now.
    releaseClickLatch();
    if (!plat::isKeyDown(plat::kKeyEscape)) o.keyLatch = 0;
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, kWhite);
    dimUnsupportedRows();
    const uint8_t mode = g.settings.displayMode;
    // A stored mode out of range is not drawn, rather than reading past the row atlas.
    if (mode < kDisplayModeCount)
        drawFrom(o.modeList, atlas::displayModeRow(mode), kRowLeft, kRowTop + kRowHeight * mode, kWhite);
    drawScreenshotBlock();
    o.sizeHovered = o.jpgHovered = o.bmpHovered = o.qualityHovered = 0;
    // The check marks stay on the page while a box asks.
    drawCheckMarks();
    // While a box is open the page takes no input; the box is drawn over the page by
    // runOptionsBox.
    if (o.box != kNoOptionsBox) {
        runOptionsBox();
    } else {
        const int x = g.shell.canvasMouseX, y = g.shell.canvasMouseY;
        const bool click = g.shell.leftButtonDown && !g.menu.clickLatch;
        // Short-circuit order: the check boxes see the click only when the mode rows did not use
        // it, and the screenshot zones only when neither did.
        if (!modeRowsAndTestButton(click) && !checkBoxes(click, x, y)) screenshotZones(click, x, y);
    }
    // Once input has switched screens (display test), the pointer, pulse and leave handling are
    // skipped for this frame.
    if (g.shell.screenState != kScreenOptions) return;
    drawPointer(kWhite);
    advancePulse();
    leaveOrLatch();
}
