// The graphics layer: display-mode choice, canvas mapping, back-buffer
// creation, texture slots and the start-up texture list, episode skies,
// fonts, and the position, sprite, line, rectangle and text operations.
#include "game/services/graphics.h"

#include <cmath>
#include <cstring>

#include "common/paths.h"
#include "game/services/atlas.h"
#include "game/services/screenshots.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/files.h"

// Member pointers to each texture field of GraphicsState; releaseTextures applies each one to
// g.gfx, so a slot missing here is never released by it.
plat::Texture GraphicsState::* const kTextureSlots[] = {
    &GraphicsState::mainScreen, &GraphicsState::interfaceAtlas, &GraphicsState::help,
    &GraphicsState::sky,        &GraphicsState::sky2,           &GraphicsState::anim,
    &GraphicsState::animpR,     &GraphicsState::animpB,         &GraphicsState::animpG,
    &GraphicsState::animS,      &GraphicsState::animS2,         &GraphicsState::animS3,
    &GraphicsState::animS4,     &GraphicsState::animS5,         &GraphicsState::gameMenu,
    &GraphicsState::gameInfo,   &GraphicsState::volcano,        &GraphicsState::blank,
    &GraphicsState::grid,       &GraphicsState::loading,        &GraphicsState::loadingProgress,
    &GraphicsState::editorTexture,
};
// Derived from the array size, so adding a slot above updates the count.
const int kTextureSlotCount = static_cast<int>(sizeof kTextureSlots / sizeof kTextureSlots[0]);

// ---------------------------------------------------------------------------
// Display modes and the canvas mapping

int aspectClassOf(int width, int height) {
    // A zero or negative height would divide by zero; it is treated as 16:9.
    if (height <= 0) return kAspect16x9;
    const float r = static_cast<float>(width) / static_cast<float>(height);
    // For example, 1280 x 1024 gives 1.25 (4:3), 1680 x 1050 gives 1.6 (16:10) and 1920 x 1080
    // gives about 1.78 (16:9).
    if (r < 1.45f) return kAspect4x3;
    if (r < 1.76f) return kAspect16x10;
    return kAspect16x9;
}

void markSupportedModes(DisplayMode table[kDisplayModeCount], const std::vector<plat::HostMode>& modes) {
    // Both flags are cleared first, so a mode the display no longer offers drops out.
    for (int i = 0; i < kDisplayModeCount; ++i) {
        table[i].supported = 0;
        table[i].has60Hz = 0;
    }
    for (const plat::HostMode& m : modes) {
        for (int i = 0; i < kDisplayModeCount; ++i) {
            // Width and height must both match; any matching host mode at 60 Hz sets has60Hz, and
            // repeated host modes only set the same flags again.
            if (table[i].width != m.width || table[i].height != m.height) continue;
            table[i].supported = 1;
            if (m.refreshRate == 60) table[i].has60Hz = 1;
        }
    }
}

uint8_t automaticDisplayMode(const DisplayMode table[kDisplayModeCount], int aspectClass) {
    // Fixed table indices; they only hold while the display-mode table keeps these entries at
    // these positions.
    constexpr int k1920x1200 = 16, k1920x1080 = 15;
    if (table[k1920x1200].supported) return k1920x1200;
    if (table[k1920x1080].supported) return k1920x1080;
    // Scanning down from the last entry returns the highest-indexed supported mode of the
    // desktop's aspect class.
    for (int i = kDisplayModeCount - 1; i >= 0; --i)
        if (table[i].supported && table[i].aspectClass == aspectClass) return static_cast<uint8_t>(i);
    for (int i = kDisplayModeCount - 1; i >= 0; --i)
        if (table[i].supported) return static_cast<uint8_t>(i);
    // Reached only when no table entry is supported at all.
    return kDisplayModeDesktop;
}

uint8_t chooseDisplayMode(const DisplayMode table[kDisplayModeCount], uint8_t displayMode, int aspectClass) {
    // Any value at or above kDisplayModeCount, such as the desktop choice, never stays and is
    // chosen afresh by the automatic rules.
    if (displayMode < kDisplayModeCount && table[displayMode].supported) return displayMode;
    return automaticDisplayMode(table, aspectClass);
}

bool isDisplayModeSupported(int index) {
    return index >= 0 && index < kDisplayModeCount && g.gfx.displayModes[index].supported != 0;
}

CanvasMapping canvasMapping(int width, int height) {
    // A zero or negative size maps one to one with no offset.
    if (width <= 0 || height <= 0) return {1.0f, 0.0f};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // One formula for every width, so a 1920-wide buffer of any height is
    // centred like the others (1920 x 1200 gives 60, 1920 x 1080 gives 0).
    const float scale = w / 1920.0f;
    // Adding 0.5 before floor rounds to the nearest unit. For 1280 x 1024: the scale is 0.667, the
    // canvas height is 1.5 x 1024 = 1536, and the offset is (1536 - 1080) / 2 = 228. A buffer
    // wider than 16:9 gets a negative offset, e.g. 2560 x 1080 gives -135.
    const float offset = std::floor(((1920.0f / w) * h - 1080.0f) * 0.5f + 0.5f);
    return {scale, offset};
}

void displayModeSize(uint8_t displayMode, int desktopWidth, int desktopHeight, int& width, int& height) {
    // Indices inside the table use its size; every other value takes the desktop size.
    if (displayMode < kDisplayModeCount) {
        width = g.gfx.displayModes[displayMode].width;
        height = g.gfx.displayModes[displayMode].height;
    } else {
        width = desktopWidth;
        height = desktopHeight;
    }
}

// Called only after the platform accepted the size, so a refused size leaves the old mapping in
// place.
static void applyBackBufferSize(int width, int height) {
    g.gfx.backBufferWidth = width;
    g.gfx.backBufferHeight = height;
    const CanvasMapping m = canvasMapping(width, height);
    g.gfx.designScale = m.designScale;
    g.gfx.verticalOffset = m.verticalOffset;
}

static bool createBackBufferFor(uint8_t displayMode) {
    int w = 0, h = 0;
    displayModeSize(displayMode, g.shell.desktopWidth, g.shell.desktopHeight, w, h);
    if (!plat::createBackBuffer(w, h)) return false;
    applyBackBufferSize(w, h);
    return true;
}

// Marks supported modes, chooses one, and creates its back buffer, falling back once to the
// desktop size.
int createDevice() {
    markSupportedModes(g.gfx.displayModes, plat::displayModes());
    g.settings.displayMode = chooseDisplayMode(g.gfx.displayModes, g.settings.displayMode, g.shell.aspectClass);
    if (!createBackBufferFor(g.settings.displayMode)) {
        // The desktop's own size is the one the display surely takes.
        g.settings.displayMode = kDisplayModeDesktop;
        // When even the desktop size is refused, deviceReady stays 0, so applyPresentation will
        // refuse to run.
        if (!createBackBufferFor(g.settings.displayMode)) return 1;
    }
    g.gfx.deviceReady = 1;
    plat::hideCursor();
    // The chosen mode, which may differ from the stored one, is written back.
    writeSettings();
    return 0;
}

bool applyPresentation() {
    // Without a device from createDevice there is no back buffer to recreate.
    if (!g.gfx.deviceReady) return false;
    return createBackBufferFor(g.settings.displayMode);
}

void setSpriteTransform() {
    // Only these two sprites follow the design scale; the others keep their own transforms.
    for (SpriteId s : {kMainSprite, kVideoSprite}) {
        g.gfx.sprites[s].scaleX = g.gfx.designScale;
        g.gfx.sprites[s].scaleY = g.gfx.designScale;
    }
}

// ---------------------------------------------------------------------------
// Textures

int loadTexture(plat::Texture& slot, const char* path) {
    // The old picture is released before the load, even when the load then fails.
    plat::releaseTexture(slot);
    return plat::loadTextureFile(slot, path) ? 0 : 1;
}

int loadTextureFromMemory(plat::Texture& slot, const void* data, size_t size) {
    plat::releaseTexture(slot);
    return plat::loadTextureMemory(slot, data, size) ? 0 : 1;
}

void releaseTextures() {
    for (int i = 0; i < kTextureSlotCount; ++i) plat::releaseTexture(g.gfx.*kTextureSlots[i]);
}

namespace {

enum class StartupStep : uint8_t { File, LanguageFile, EpisodeSky, ProjectAtlas, ScreenshotScan, Progress };

// One row of the start-up list; which fields are read depends on step.
struct StartupTexture {
    StartupStep step;
    plat::Texture GraphicsState::*slot;
    const char* path;        // English picture for LanguageFile
    const char* czechPath;   // LanguageFile only
    int progress;            // Progress only
};

// The start-up set in load order; a Progress row redraws the loading
// picture with the value of the group it ends.
const StartupTexture kStartupTextures[] = {
    {StartupStep::Progress, nullptr, nullptr, nullptr, 0},
    {StartupStep::File, &GraphicsState::mainScreen, "data\\graphic\\mainscr.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::interfaceAtlas, "data\\graphic\\level_counter.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::help, "data\\graphic\\help.kzg", nullptr, 0},
    {StartupStep::EpisodeSky, nullptr, nullptr, nullptr, 0},
    {StartupStep::ProjectAtlas, &GraphicsState::anim, "data\\graphic\\anim.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::animpR, "data\\graphic\\animp_r.kzg", nullptr, 0},
    {StartupStep::Progress, nullptr, nullptr, nullptr, 20},
    {StartupStep::File, &GraphicsState::animpB, "data\\graphic\\animp_b.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::animpG, "data\\graphic\\animp_g.kzg", nullptr, 0},
    {StartupStep::Progress, nullptr, nullptr, nullptr, 40},
    {StartupStep::File, &GraphicsState::animS, "data\\graphic\\anim_s.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::animS2, "data\\graphic\\anim_s2.kzg", nullptr, 0},
    {StartupStep::Progress, nullptr, nullptr, nullptr, 60},
    {StartupStep::LanguageFile, &GraphicsState::gameMenu, "data\\graphic\\gmenu_en.kzg", "data\\graphic\\gmenu_cz.kzg", 0},
    {StartupStep::LanguageFile, &GraphicsState::gameInfo, "data\\graphic\\ginfo_en.kzg", "data\\graphic\\ginfo_cz.kzg", 0},
    {StartupStep::File, &GraphicsState::volcano, "data\\graphic\\vlcn.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::animS3, "data\\graphic\\anim_s3.kzg", nullptr, 0},
    {StartupStep::Progress, nullptr, nullptr, nullptr, 80},
    {StartupStep::File, &GraphicsState::animS4, "data\\graphic\\anim_s4.kzg", nullptr, 0},
    {StartupStep::File, &GraphicsState::animS5, "data\\graphic\\anim_s5.kzg", nullptr, 0},
    {StartupStep::ScreenshotScan, nullptr, nullptr, nullptr, 0},
    {StartupStep::File, &GraphicsState::blank, kBlankPictureFile, nullptr, 0},
    {StartupStep::Progress, nullptr, nullptr, nullptr, 100},
    {StartupStep::File, &GraphicsState::grid, "data\\graphic\\rastr.kzg", nullptr, 0},
};

}  // namespace

// Every row runs in order even after a failure; failures counts the File, LanguageFile and
// ProjectAtlas loads that returned 1.
bool loadStartupTextures(void (*progress)(int percent)) {
    int failures = 0;
    for (const StartupTexture& t : kStartupTextures) {
        switch (t.step) {
        case StartupStep::Progress:
            // progress may be null, in which case the Progress rows do nothing.
            if (progress) progress(t.progress);
            break;
        case StartupStep::File:
            failures += loadTexture(g.gfx.*t.slot, t.path);
            break;
        case StartupStep::LanguageFile:
            // Language 0 picks the English picture; any other value picks the Czech one.
            failures += loadTexture(g.gfx.*t.slot, g.settings.language == 0 ? t.path : t.czechPath);
            // Records which language the loaded menu and info pictures are in.
            g.gfx.loadedPictureLanguage = g.settings.language;
            break;
        case StartupStep::EpisodeSky:
            // No level's pictures are loaded at start, so this loads nothing
            // then; its failure never counts.
            loadEpisodeSky(g.settings.loadedLevel);
            break;
        case StartupStep::ProjectAtlas: {
            // A project may bring its own common atlas.
            const char* own = projectFilePath(g.project.activeProjectId, "backgrounds\\anim.png");
            // The project's own atlas counts as present when its file can be opened for reading.
            const bool hasOwn = plat::openRead(own).isOpen();
            failures += loadTexture(g.gfx.*t.slot, hasOwn ? own : t.path);
            break;
        }
        case StartupStep::ScreenshotScan:
            scanScreenshotNumbers();
            break;
        }
    }
    // The skies and the screenshot scan never affect this result.
    return failures == 0;
}

// Returns the sheet's texture slot; the Anim sheet, and any value the switch does not list, fall
// through to the common atlas.
const plat::Texture& kindSheetTexture(int kind) {
    switch (atlas::sheetOfKind(kind)) {
    case atlas::Sheet::S: return g.gfx.animS;
    case atlas::Sheet::S2: return g.gfx.animS2;
    case atlas::Sheet::S3: return g.gfx.animS3;
    case atlas::Sheet::S4: return g.gfx.animS4;
    case atlas::Sheet::S5: return g.gfx.animS5;
    case atlas::Sheet::Anim: break;
    }
    return g.gfx.anim;
}

void loadEpisodeSky(int level) {
    // Levels outside 0 to kLevelCount - 1 load nothing.
    if (level < 0 || level >= kLevelCount) return;
    struct Sky {
        const char* sky;
        const char* sky2;
    };
    static const Sky kSkies[] = {
        {"data\\graphic\\sky1.kzg", nullptr},
        {"data\\graphic\\sky3.kzg", "data\\graphic\\bkg_2a.kzg"},
        {"data\\graphic\\sky4.kzg", nullptr},
        {"data\\graphic\\sky7.kzg", nullptr},
        {"data\\graphic\\sky8.kzg", nullptr},
        {"data\\graphic\\lava.kzg", nullptr},
    };
    // The subtraction means episode numbers start at 1 here.
    const uint32_t kind = g.project.episodeEnvironment[episodeOfLevel(level) - 1].backgroundKind;
    // Kinds outside 1-6 leave sky and sky2 holding whatever they held before.
    if (kind < 1 || kind > 6) return;
    const Sky& s = kSkies[kind - 1];
    loadTexture(g.gfx.sky, s.sky);
    // Only kind 2 has a second picture; for the other kinds sky2 is not touched.
    if (s.sky2) loadTexture(g.gfx.sky2, s.sky2);
}

// ---------------------------------------------------------------------------
// Positions and drawing

static float shakeShift() { return g.gfx.horizontalShake ? g.gfx.horizontalShift : 0.0f; }

// The origin still includes the shake shift and the vertical offset, like every draw position.
void setDrawPositionOrigin() { g.gfx.drawPosition = {shakeShift(), g.gfx.verticalOffset, 0.0f}; }

// Converts design coordinates to the sprite space: the horizontal shake shifts x while it is on,
// and the canvas offset shifts y.
void setDrawPosition(float x, float y) {
    g.gfx.drawPosition = {x + shakeShift(), y + g.gfx.verticalOffset, 0.0f};
}

void setDrawPosition(int x, int y) { setDrawPosition(static_cast<float>(x), static_cast<float>(y)); }

void drawSprite(const plat::Texture& t, const plat::Rect* src, float x, float y, const SpriteTransform& transform,
                uint32_t colour, plat::Blend blend, float centerX, float centerY) {
    // A texture with neither a handle nor null pixels has nothing to draw.
    if (!t.handle && !t.nullPixels) return;
    // The position is scaled by the transform, turning design units into pixels; the same scales
    // size the sprite.
    plat::drawSprite(t, src, x * transform.scaleX, y * transform.scaleY, transform.scaleX, transform.scaleY, centerX,
                     centerY, 0.0f, colour, blend);
}

// Uses the sprite's own blend mode, not a caller's.
void drawAtPosition(SpriteId sprite, const plat::Texture& t, const plat::Rect* src, uint32_t colour) {
    const SpriteTransform& s = g.gfx.sprites[sprite];
    drawSprite(t, src, g.gfx.drawPosition.x, g.gfx.drawPosition.y, s, colour, s.blend);
}

LinePixels linePixels(float x1, float y1, float x2, float y2) {
    // For example, (10, 5) to (10, 8) becomes (10, 5) to (10, 9), so row 8 is drawn. A line of one
    // point and diagonal lines are not changed.
    if (x1 == x2) {
        if (y2 > y1) y2 += 1.0f;
        else if (y2 < y1) y2 -= 1.0f;
    } else if (y1 == y2) {
        if (x2 > x1) x2 += 1.0f;
        else if (x2 < x1) x2 -= 1.0f;
    }
    const float s = g.gfx.designScale, v = g.gfx.verticalOffset;
    // The vertical offset is added before scaling, so it is in design units.
    return {x1 * s, (y1 + v) * s, x2 * s, (y2 + v) * s};
}

void drawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
    const LinePixels p = linePixels(x1, y1, x2, y2);
    plat::drawLine(p.x1, p.y1, p.x2, p.y2, colour);
}

void drawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
    const float fx1 = static_cast<float>(x1), fx2 = static_cast<float>(x2);
    if (filled) {
        // One horizontal line per row from y1 to y2 inclusive; with y1 above y2 nothing is drawn.
        for (int y = y1; y <= y2; ++y) drawLine(fx1, static_cast<float>(y), fx2, static_cast<float>(y), colour);
        return;
    }
    const float fy1 = static_cast<float>(y1), fy2 = static_cast<float>(y2);
    // Four edges sharing their corner points.
    drawLine(fx1, fy1, fx1, fy2, colour);
    drawLine(fx1, fy1, fx2, fy1, colour);
    drawLine(fx1, fy2, fx2, fy2, colour);
    drawLine(fx2, fy1, fx2, fy2, colour);
}

// ---------------------------------------------------------------------------
// Fonts and text

namespace {

struct FontFile {
    plat::Font GraphicsState::*font;
    const char* path;
    int height;
    int width;
};
const FontFile kFontFiles[] = {
    {&GraphicsState::font1, "data\\graphic\\fnt1.kzf", 50, 0},
    {&GraphicsState::font2, "data\\graphic\\fnt2.kzf", 40, 12},
    {&GraphicsState::font3, "data\\graphic\\fnt3.kzf", 22, 0},
    {&GraphicsState::font4, "data\\graphic\\fnt4.kzf", 20, 0},
};

// The height and width given here replace the row's own values.
void loadFontFile(const FontFile& f, int height, int width) {
    plat::Font& font = g.gfx.*f.font;
    plat::releaseFont(font);
    // A font file that cannot be opened leaves the font empty; its text is
    // then not drawn.
    plat::loadFont(font, f.path, height, width);
}

}  // namespace

void createFonts() {
    for (const FontFile& f : kFontFiles) loadFontFile(f, f.height, f.width);
    // Remembers the height font 4 was made at, which setFont4Height compares against.
    g.gfx.font4Height = kFontFiles[3].height;
    g.gfx.fontsCreated = 1;
}

void releaseFonts() {
    for (const FontFile& f : kFontFiles) plat::releaseFont(g.gfx.*f.font);
    g.gfx.font4Height = 0;
    g.gfx.fontsCreated = 0;
}

// The width is 55 % of the height, truncated: height 40 gives width 22.
void setFont1Height(int h) { loadFontFile(kFontFiles[0], h, static_cast<int>(static_cast<float>(h) * 0.55f)); }

void setFont4Height(int h) {
    // Making a font loads its file: the screens that ask for their height
    // every frame pay for it only when the height changes.
    if (g.gfx.font4.handle && g.gfx.font4Height == h) return;
    loadFontFile(kFontFiles[3], h, 0);
    g.gfx.font4Height = h;
}

void recreateFont4() { setFont4Height(kFontFiles[3].height); }

void textPlacement(const plat::Font& f, int x, int y, bool centred, int& left, int& top) {
    int w = 0, h = 0;
    plat::measureText(f, g.gfx.textBuffer, w, h);
    // Centred text starts half its width left of the centre: a 300-wide text gives 960 - 150 =
    // 810. Otherwise it starts at x.
    left = centred ? kDesignWidth / 2 - w / 2 : x;
    // The vertical offset is truncated to whole units.
    top = y + static_cast<int>(g.gfx.verticalOffset);
}

static void drawTextAt(const plat::Font& f, int left, int top, uint32_t colour) {
    // The main sprite's scale places and sizes the text, so text follows setSpriteTransform.
    const float s = g.gfx.sprites[kMainSprite].scaleX;
    plat::drawText(f, g.gfx.textBuffer, static_cast<float>(left) * s, static_cast<float>(top) * s, s, colour);
}

void drawShadowedText(int x, int y, bool centred, uint32_t colour, int shadow) {
    // Without font 1 nothing is drawn, shadow included.
    if (!g.gfx.font1.handle) return;
    int left = 0, top = 0;
    textPlacement(g.gfx.font1, x, y, centred, left, top);
    // The shadow is drawn first, in opaque black, so the coloured text lies over it.
    if (shadow > 0) drawTextAt(g.gfx.font1, left + shadow, top + shadow, 0xFF000000u);
    drawTextAt(g.gfx.font1, left, top, colour);
}

void drawText(int x, int y, bool centred, uint32_t colour) {
    if (!g.gfx.font4.handle) return;
    int left = 0, top = 0;
    textPlacement(g.gfx.font4, x, y, centred, left, top);
    drawTextAt(g.gfx.font4, left, top, colour);
}

// ---------------------------------------------------------------------------
// Mouse

void setMouseFromPixels(int px, int py) {
    // Positions left of or above the back buffer count as its edge.
    if (px < 0) px = 0;
    if (py < 0) py = 0;
    // Dividing by the design scale gives design units: at scale 0.667, pixel 640 becomes 960.
    const float s = g.gfx.designScale;
    g.shell.mouseX = static_cast<int32_t>(static_cast<float>(px) / s);
    g.shell.canvasMouseX = g.shell.mouseX;
    g.shell.mouseY = static_cast<int32_t>(static_cast<float>(py) / s);
    // The canvas Y removes the vertical offset: with an offset of 228, mouseY 300 gives 72. X
    // needs no such change.
    g.shell.canvasMouseY = static_cast<int32_t>(static_cast<float>(g.shell.mouseY) - g.gfx.verticalOffset);
}

void setMouseButton(int button, bool down) {
    // Any button other than 1 and 2 is ignored.
    if (button != 1 && button != 2) return;
    // The bit is the button number itself, 1 for left and 2 for right, the masks settleInput
    // tests.
    const uint8_t bit = static_cast<uint8_t>(button);
    uint8_t& state = button == 1 ? g.shell.leftButtonDown : g.shell.rightButtonDown;
    if (down) {
        state = 1;
        // A new press is marked unseen and cancels any release held for that button.
        g.shell.unseenPresses |= bit;
        g.shell.heldReleases &= static_cast<uint8_t>(~bit);
    } else if (g.shell.unseenPresses & bit) {
        g.shell.heldReleases |= bit;
    } else {
        // A press already seen is released at once.
        state = 0;
    }
}

void settleInput() {
    // Held releases take effect only now, after a frame saw the button down.
    if (g.shell.heldReleases & 1) g.shell.leftButtonDown = 0;
    if (g.shell.heldReleases & 2) g.shell.rightButtonDown = 0;
    // Both masks clear, so the next frame's presses start unseen again.
    g.shell.unseenPresses = 0;
    g.shell.heldReleases = 0;
    plat::settleKeys();
}

void moveMouse(float x, float y) {
    // The inverse of setMouseFromPixels: the offset is added, then the design scale applies.
    const int px = static_cast<int>(x * g.gfx.designScale);
    const int py = static_cast<int>((y + g.gfx.verticalOffset) * g.gfx.designScale);
    plat::warpMouse(px, py);
    // The fields follow at once, not only when the motion event arrives.
    setMouseFromPixels(px, py);
}
