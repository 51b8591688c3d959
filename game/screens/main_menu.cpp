// The main menu (screen state 2): ten items in one picture, driven by the
// table of hit rectangles and actions; the level selector; the pulsing band
// and the expanding glow of the hovered item; the click burst and the
// pointer; the fade-in after start-up and the 70-frame fade-out of picture
// and music before play or quit.
#include <cmath>

#include "common/paths.h"
#include "common/stats.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/availability.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"

namespace {

// Length of the fade-out before play or quit.
constexpr int kFadeFrames = 70;
// menuAlpha is the counter times this, so it drops from 251 at counter 69 to 0 at counter 0.
constexpr float kFadeAlphaPerFrame = 3.642857f;   // 255 / 70
// Colour of the data version text in the top-right corner.
constexpr uint32_t kVersionColour = 0xAF6B33;
constexpr uint32_t kWhite = 0xFFFFFF;
// Row of the level selector in kMenuRows; a click there plays its own sound instead of the click
// sound.
constexpr int kSelectorItem = 1;

// The music fades over 50 of the 70 frames and is then held at 0 by the clamp in mainMenuScreen.
void startFadeOut() {
    MenuState& m = g.menu;
    m.menuFadeCounter = kFadeFrames;
    m.musicFadeLevel = static_cast<float>(musicLevel());
    m.musicFadeStep = m.musicFadeLevel / 50.0f;
}

// A screen this version of the game does not have keeps the menu and plays
// the refusal sound, instead of leaving the player on an empty screen.
void goTo(uint8_t screen) {
    if (!findScreen(screen)) {
        screenSound(kSoundSelectorLimit, soundLevel());
        return;
    }
    switchScreen(screen);
}

// With startMusic set, enterMenu starts the menu track again should the menu enter itself after
// the fade.
void playItem() {
    g.menu.playRequest = 1;
    g.play.startMusic = 1;
    startFadeOut();
}

void selectorItem() {
    // Outside the step zones the step is 0 and the click changes nothing.
    const int step = selectorStep(g.shell.canvasMouseX);
    if (step == 0) return;
    int32_t n = static_cast<int32_t>(g.stats.selectedLevel);
    const bool changed = changeSelectedLevel(n, step);
    g.stats.selectedLevel = static_cast<uint32_t>(n);
    // A changed level plays the moved sound; a level held at a limit plays the limit sound.
    screenSound(changed ? kSoundSelectorMoved : kSoundSelectorLimit, soundLevel());
}

void editorItem() {
    goTo(kScreenEditorLevelList);
    stopMusic();
}

void storyItem() {
    g.book.bookMode = kBookReading;
    goTo(kScreenStoryBook);
}

void bestResultsItem() { goTo(kScreenBestResults); }

void languageItem() {
    // Setting screenEntered makes the next frame run enterMenu, which loads the pictures in the
    // new language.
    g.shell.screenEntered = 1;
    g.settings.language = g.settings.language ? 0 : 1;
    if (!g.play.noWrites) writeSettings();
}

void optionsItem() { goTo(kScreenOptions); }
void helpItem() { goTo(kScreenHelpPicture); }
void scrollingTextItem() { goTo(kScreenScrollingText); }

void quitItem() {
    g.menu.quitRequest = 1;
    startFadeOut();
}

// The items of the menu: where each is hit and what it does.
struct MenuRow {
    atlas::Rect hit;
    void (*action)();
};
// Listed in hit-test order; menuItemAt returns an index into this table, which hoverAndClick uses
// to call the action.
const MenuRow kMenuRows[atlas::kMenuItems] = {
    {atlas::kMenuItemHits[0], playItem},     {atlas::kMenuItemHits[1], selectorItem},
    {atlas::kMenuItemHits[2], editorItem},   {atlas::kMenuItemHits[3], storyItem},
    {atlas::kMenuItemHits[4], bestResultsItem}, {atlas::kMenuItemHits[5], languageItem},
    {atlas::kMenuItemHits[6], optionsItem},  {atlas::kMenuItemHits[7], helpItem},
    {atlas::kMenuItemHits[8], scrollingTextItem}, {atlas::kMenuItemHits[9], quitItem},
};

void loadMenuPictures() {
    const bool cz = g.settings.language != 0;
    loadTexture(g.gfx.mainScreen, "data\\graphic\\mainscr.kzg");
    loadTexture(g.menu.bandPicture, cz ? "data\\graphic\\menup_cz.kzg" : "data\\graphic\\menup_en.kzg");
    loadTexture(g.menu.menuPicture, cz ? "data\\graphic\\menue_cz.kzg" : "data\\graphic\\menue_en.kzg");
}

void enterMenu() {
    MenuState& m = g.menu;
    g.shell.screenEntered = 0;
    m.playRequest = 0;
    m.quitRequest = 0;
    m.glowAlpha = 0;
    m.glowItem = 0;
    g.play.lastLevelSolved = 0;
    g.book.endingShown = 0;
    // Full alpha on entry; only the fade-out lowers it.
    m.menuAlpha = 255;
    loadMenuPictures();
    if (g.play.startMusic) {
        screenMusic(kMenuTrack);
        g.play.startMusic = 0;
    }
    m.menuFadeCounter = 0;
    if (!g.stats.statisticsLoaded) {
        g.stats.selectedLevel = 1;
        g.stats.highestLevelReached = 1;
    }
    // A selected level the project does not offer (a new player of a project
    // whose levels start later, or a level its author has unlocked since)
    // moves to the next offered level, so that Play never starts another one.
    int32_t selected = static_cast<int32_t>(g.stats.selectedLevel);
    // A delta of 0 keeps the level within the offered range and moves it up past a gap.
    changeSelectedLevel(selected, 0);
    g.stats.selectedLevel = static_cast<uint32_t>(selected);
    // The item already under the pointer counts as hovered, so entering the menu plays no hover
    // sound.
    m.hoverItem = menuItemAt(g.shell.canvasMouseX, g.shell.canvasMouseY);
    // A negative frame means no burst is running.
    m.clickBurstFrame = -10;
    m.clickBurstTick = 0;
    recreateFont4();
}

void drawPicture(const plat::Texture& t, const plat::Rect* src, int x, int y, uint32_t alpha) {
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, src, argb(alpha, kWhite));
}

void drawStrip() {
    MenuState& m = g.menu;
    // The strip moves on every 6 frames by one 60-pixel frame across 34 frames (0 to 1980), then
    // starts again from 0.
    if (++m.stripTick >= 6) {
        m.stripTick = 0;
        m.stripFrame += 60;
        if (m.stripFrame > 1980) m.stripFrame = 0;
    }
    const plat::Rect frame = platRect(m.stripFrame, 360, 60, 60);
    constexpr atlas::Rect o = atlas::kMenuStripOverlay;
    const plat::Rect overlay = platRect(o.x, o.y, o.w, o.h);
    drawPicture(g.gfx.animS, &frame, 89, 84, m.menuAlpha);
    drawPicture(g.gfx.animS4, &overlay, 89, 84, m.menuAlpha);
}

void drawVersion(uint32_t alpha) {
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%.3s", g.project.dataVersion);
    drawText(1875, 5, false, argb(alpha, kVersionColour));
}

void drawBand(uint32_t item, uint32_t alpha) {
    constexpr int kBandHeight = atlas::kMenuBandHeight;
    // Row item of the band picture, drawn at the same vertical offset over the menu picture.
    const plat::Rect band = platRect(0, kBandHeight * static_cast<int>(item), 800, kBandHeight);
    drawPicture(g.menu.bandPicture, &band, atlas::kMenuPictureX,
                atlas::kMenuPictureY + kBandHeight * static_cast<int>(item), alpha);
}

void startClickBurst() {
    MenuState& m = g.menu;
    m.clickLatch = 1;
    m.clickBurstX = g.shell.mouseX - 30;
    m.clickBurstY = g.shell.canvasMouseY - 30;
    // The frame is the x offset into the atlas: 50, 110, … 650, each held 2 frames, then -10 ends
    // the burst after 11 frames.
    m.clickBurstFrame = 50;
    m.clickBurstTick = 0;
}

void hoverAndClick() {
    MenuState& m = g.menu;
    const uint32_t item = menuItemAt(g.shell.canvasMouseX, g.shell.canvasMouseY);
    const bool click = g.shell.leftButtonDown && !m.clickLatch;
    // A click on no item still gets the burst but no action.
    if (item == kNoMenuItem) {
        m.hoverItem = kNoMenuItem;
        if (click) startClickBurst();
        return;
    }
    drawBand(item, static_cast<uint32_t>(m.highlightAlpha) * m.menuAlpha / 255);
    // Moving onto another item plays the hover sound and restarts the glow and the highlight
    // pulse.
    if (item != m.hoverItem) {
        screenSound(kSoundMenuHover, soundLevel());
        m.glowZoom = 1.0f;
        m.highlightAlpha = 150;
        m.glowSpeed = 0.05f;
        m.highlightStep = 6;
        m.glowAlpha = 128;
        m.glowItem = item;
    }
    m.hoverItem = item;
    if (!click) return;
    startClickBurst();
    // The click sound plays at half the sound level.
    if (item != kSelectorItem) screenSound(kSoundClick, soundLevel() / 2);
    kMenuRows[item].action();
}

void drawSelector() {
    MenuState& m = g.menu;
    const SelectorDigits d = selectorDigits(static_cast<int>(g.stats.selectedLevel));
    const bool hovered = menuItemAt(g.shell.canvasMouseX, g.shell.canvasMouseY) == kSelectorItem;
    // While the selector is hovered the digits are drawn a second time at the pulsing highlight
    // alpha.
    for (int pass = 0; pass < (hovered ? 2 : 1); ++pass) {
        const uint32_t alpha = pass == 0 ? m.menuAlpha : static_cast<uint32_t>(m.highlightAlpha) * m.menuAlpha / 255;
        for (int i = 0; i < d.count; ++i) {
            const atlas::Rect c = atlas::digit(d.digit[i]);
            const plat::Rect r = platRect(c.x, c.y, c.w, c.h);
            drawPicture(g.gfx.interfaceAtlas, &r, d.x[i], 375, alpha);
        }
    }
}

void drawGlow() {
    MenuState& m = g.menu;
    if (m.glowAlpha <= 0) return;
    // The glow is never stronger than the menu, so it fades out with it.
    if (m.glowAlpha > static_cast<int32_t>(m.menuAlpha)) m.glowAlpha = static_cast<int32_t>(m.menuAlpha);
    const float s = g.gfx.sprites[kMainSprite].scaleX;
    const SpriteTransform t{s, s * m.glowZoom, plat::Blend::Alpha};
    const float top = static_cast<float>(atlas::kMenuPictureY + atlas::kMenuBandHeight * static_cast<int>(m.glowItem)) -
                      35.0f * (m.glowZoom - 1.0f);
    const plat::Rect band = platRect(0, atlas::kMenuBandHeight * static_cast<int>(m.glowItem), 800,
                                     atlas::kMenuBandHeight);
    drawSprite(m.bandPicture, &band, static_cast<float>(atlas::kMenuPictureX),
               (top + g.gfx.verticalOffset) / m.glowZoom, t, argb(static_cast<uint32_t>(m.glowAlpha), kWhite),
               plat::Blend::Alpha);
    // The glow loses 4 alpha per frame, so 128 lasts 32 frames while its zoom grows by a speed
    // that drops 0.001 each frame, from 1.0 to about 2.1.
    m.glowAlpha = m.glowAlpha > 4 ? m.glowAlpha - 4 : 0;
    m.glowZoom += m.glowSpeed;
    m.glowSpeed -= 0.001f;
}

void drawPointerAndBurst() {
    MenuState& m = g.menu;
    if (m.clickBurstFrame > 0 && ++m.clickBurstTick >= 2) {
        m.clickBurstTick = 0;
        m.clickBurstFrame += 60;
        if (m.clickBurstFrame > 650) m.clickBurstFrame = -10;
    }
    if (m.clickBurstFrame > 0) {
        const plat::Rect r = platRect(m.clickBurstFrame, 0, 60, 60);
        drawPicture(g.gfx.interfaceAtlas, &r, m.clickBurstX, m.clickBurstY, m.menuAlpha);
    }
    drawPointer(argb(m.menuAlpha, kWhite));
}

void advanceHighlight() {
    MenuState& m = g.menu;
    m.highlightAlpha += m.highlightStep;
    if (m.highlightAlpha >= 256) {
        m.highlightAlpha = 255;
        // The pulse turns down only once the glow has died, so the highlight stays full while the
        // glow is shown.
        if (m.glowAlpha == 0) m.highlightStep = -6;
    } else if (m.highlightAlpha < 50) {
        m.highlightAlpha = 50;
        m.highlightStep = 6;
    }
}

void releaseMenuPictures() {
    plat::releaseTexture(g.menu.bandPicture);
    plat::releaseTexture(g.menu.menuPicture);
}

// The end of the fade-out: into play (or the story book), or out of the game.
// False when nothing more is drawn this frame.
bool endFadeOut() {
    MenuState& m = g.menu;
    stopMusic();
    if (m.quitRequest) {
        releaseMenuPictures();
        requestQuit(0);
        return false;
    }
    // The menu or the screen started next enters afresh.
    g.shell.screenEntered = 1;
    // Without the player's statistics there is no level to start: the menu
    // enters itself again.
    if (!g.stats.statisticsLoaded) return true;
    releaseMenuPictures();
    // selectedLevel is one-based; requestPlay gets the zero-based level.
    requestPlay(static_cast<int>(g.stats.selectedLevel) - 1);
    return true;
}

}  // namespace

uint32_t menuItemAt(int x, int y) {
    for (uint32_t i = 0; i < atlas::kMenuItems; ++i) {
        const atlas::Rect& r = kMenuRows[i].hit;
        // Strict comparisons leave the edges of each rectangle outside it; the first matching row
        // wins.
        if (x > r.x && x < r.right() && y > r.y && y < r.bottom()) return i;
    }
    return kNoMenuItem;
}

int selectorStep(int x) {
    constexpr int kSteps[4] = {-10, -1, 1, 10};
    for (int i = 0; i < 4; ++i)
        if (x > atlas::kSelectorStepEdges[i] && x <= atlas::kSelectorStepEdges[i + 1]) return kSteps[i];
    return 0;
}

bool changeSelectedLevel(int32_t& number, int delta) {
    const int low = firstAvailableLevel() + 1, high = lastAvailableLevel() + 1;
    int n = number + delta;
    if (n < low) n = low;
    // Example: with offered levels 1 to 20, level 18 plus 10 stops at 20 and reports a change;
    // level 20 plus 1 stays at 20 and reports none.
    if (n > high) n = high;
    // The ends of the range are offered; between them a gap is stepped over.
    // (Before the list is built every level counts as offered.)
    const int dir = delta < 0 ? -1 : 1;
    if (g.shell.availability.count > 0)
        while (n > low && n < high && !isLevelAvailable(n - 1)) n += dir;
    const bool changed = n != number;
    number = n;
    return changed;
}

SelectorDigits selectorDigits(int number) {
    if (number < 10) return {1, {number, 0, 0}, {940, 0, 0}};
    // From 10 to 19 the first digit is always 1, drawn at its own position.
    if (number < 20) return {2, {1, number % 10, 0}, {920, 960, 0}};
    if (number < 100) return {2, {number / 10, number % 10, 0}, {910, 960, 0}};
    // Any number from 100 up is drawn as 100.
    return {3, {1, 0, 0}, {900, 940, 990}};
}

void mainMenuScreen() {
    MenuState& m = g.menu;
    if (g.shell.screenEntered) enterMenu();
    releaseClickLatch();
    // Three phases: the live menu, the fade-out counting down to 0, then endFadeOut.
    const bool requested = m.playRequest || m.quitRequest;
    if (!requested) {
        drawPicture(g.gfx.mainScreen, nullptr, 0, 0, 255);
        drawPicture(m.menuPicture, nullptr, atlas::kMenuPictureX, atlas::kMenuPictureY, 255);
        drawStrip();
        drawVersion(255);
        hoverAndClick();
    } else if (m.menuFadeCounter > 0) {
        --m.menuFadeCounter;
        m.menuAlpha = static_cast<uint32_t>(static_cast<float>(m.menuFadeCounter) * kFadeAlphaPerFrame);
        drawPicture(g.gfx.mainScreen, nullptr, 0, 0, m.menuAlpha);
        drawPicture(m.menuPicture, nullptr, atlas::kMenuPictureX, atlas::kMenuPictureY, m.menuAlpha);
        drawVersion(m.menuAlpha);
        m.musicFadeLevel -= m.musicFadeStep;
        if (m.musicFadeLevel < 0.0f) m.musicFadeLevel = 0.0f;
        setMusicLevel(static_cast<int>(m.musicFadeLevel));
    } else if (!endFadeOut()) {
        return;
    }
    // An action or the end of the fade may have switched the screen; nothing more of the menu is
    // drawn then.
    if (g.shell.screenState != kScreenMainMenu) return;
    drawSelector();
    drawGlow();
    drawPointerAndBurst();
    if (m.startFadeAlpha > 0) {
        drawPicture(g.gfx.loading, nullptr, 0, 0, static_cast<uint32_t>(m.startFadeAlpha));
        // The loading picture fades away at 5 per frame, so from 255 it is gone after 51 frames.
        m.startFadeAlpha = m.startFadeAlpha > 5 ? m.startFadeAlpha - 5 : 0;
    }
    advanceHighlight();
}
