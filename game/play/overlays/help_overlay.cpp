// The in-game help overlay (F1, or a picked-up help scroll): it grows from
// nothing while it fades in, shows the level's scroll text (title and body)
// or why there is none, and the item counter; it closes by itself after its
// automatic-close time. Drawn last, in its own scaled sprite batch.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/play/overlays/hud.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/system.h"

namespace {

constexpr float kHelpX = 50.0f, kHelpY = 40.0f;
constexpr int kCentreX = 280;
constexpr int kTitleY = 80, kNoticeY = 220, kErrorY = 200, kBodyY = 115, kBodyPitch = 25;
constexpr int kCounterX = 457, kCounterY = 360;
constexpr int kTitleHeight = 25, kLineHeight = 22, kErrorHeight = 30;
constexpr int kCloseStep = -6;
constexpr uint32_t kInk = 0x3A2410;
constexpr const char* kHelpFontFile = "data\\graphic\\fnt3.kzf";

// Before the start-up fonts exist (headless runs) there is nothing to size.
void useHelpFont(int height) {
    if (!g.gfx.fontsCreated) return;
    if (g.gfx.font3.height != height) plat::loadFont(g.gfx.font3, kHelpFontFile, height, 0);
}

int textWidth(const char* utf8) {
    int w = 0, h = 0;
    plat::measureText(g.gfx.font3, utf8, w, h);
    return w;
}

// Text at overlay point (x, y), scaled with the overlay about the origin.
void helpText(const char* utf8, int x, int y, float scale, uint32_t argb) {
    if (!g.gfx.font3.handle) return;
    const float ds = g.gfx.designScale;
    const float px = (kHelpX + static_cast<float>(x)) * scale * ds;
    const float py = ((kHelpY + static_cast<float>(y)) * scale + g.gfx.verticalOffset) * ds;
    plat::drawText(g.gfx.font3, utf8, px, py, scale * ds, argb);
}

void centredText(const char* utf8, int y, float scale, uint32_t argb) {
    helpText(utf8, kCentreX - textWidth(utf8) / 2, y, scale, argb);
}

void advance() {
    HelpOverlay& h = g.play.help;
    h.helpAlpha += h.helpAlphaStep;
    ++h.counter;
    if (h.helpAlpha > 255) h.helpAlpha = 255;
    if (h.helpAutoClose != 0 && h.counter == h.helpAutoClose) {
        playSound(kSoundHelpCloses);
        h.helpAlphaStep = kCloseStep;
    }
    if (h.helpAlpha < 0) {
        h.helpAlpha = 0;
        h.open = 0;
    }
    h.helpFullyShown = h.helpAlpha == 255 ? 1 : 0;
}

void drawBody(float scale, uint32_t argb) {
    const ScrollTexts& t = g.play.scrollTexts;
    char utf8[kScrollLineSize * 3];
    useHelpFont(kLineHeight);
    int column = 0;
    for (uint32_t i = 1; i < t.lineCount && i < kScrollLines; ++i) {
        plat::cp1250ToUtf8(t.lines[i], utf8, sizeof utf8);
        const int w = textWidth(utf8);
        column = w > column ? w : column;
    }
    const int left = kCentreX - column / 2;
    for (uint32_t i = 1; i < t.lineCount && i < kScrollLines; ++i) {
        plat::cp1250ToUtf8(t.lines[i], utf8, sizeof utf8);
        helpText(utf8, left, kBodyY + kBodyPitch * static_cast<int>(i - 1), scale, argb);
    }
}

void draw() {
    const PlayState& p = g.play;
    const HelpOverlay& h = p.help;
    const float k = static_cast<float>(h.helpAlpha) / 255.0f;
    if (k <= 0.0f) return;
    const float ds = g.gfx.designScale;
    SpriteTransform& t = g.gfx.sprites[kScaledSprite1];
    t.scaleX = t.scaleY = ds * k;
    const uint32_t f = p.fadeAlpha;
    const plat::Rect src{atlas::kHelpBackground.x, atlas::kHelpBackground.y, atlas::kHelpBackground.right(),
                         atlas::kHelpBackground.bottom()};
    // The vertical offset stays unscaled, so the overlay grows from the
    // canvas corner and not from the window's.
    drawSprite(g.gfx.help, &src, kHelpX, kHelpY + g.gfx.verticalOffset / k, t,
               static_cast<uint32_t>(h.helpAlpha) << 24 | f << 16 | f << 8 | f, t.blend);
    const uint32_t argb = static_cast<uint32_t>(std::lround(h.helpAlpha / 1.3)) << 24 | kInk;
    const ScrollTexts& s = p.scrollTexts;
    const char* notice = helpNoticeText();
    if (s.noScrollFile) {
        useHelpFont(kErrorHeight);
        centredText(notice, kErrorY, k, argb);
    } else {
        char utf8[kScrollLineSize * 3];
        useHelpFont(kTitleHeight);
        if (s.lineCount > 0) {
            plat::cp1250ToUtf8(s.lines[0], utf8, sizeof utf8);
            centredText(utf8, kTitleY, k, argb);
        }
        if (notice) {
            useHelpFont(kLineHeight);
            centredText(notice, kNoticeY, k, argb);
        } else {
            drawBody(k, argb);
        }
    }
    char counter[32];
    if (helpItemCounterText(counter, sizeof counter)) {
        useHelpFont(kLineHeight);
        helpText(counter, kCounterX, kCounterY, k, argb);
    }
    // The help font keeps its usual height for the next frame.
    useHelpFont(kLineHeight);
}

}  // namespace

const char* helpNoticeText() {
    const PlayState& p = g.play;
    if (p.scrollTexts.noScrollFile) return "ERROR!";
    if (p.help.helpFound) return nullptr;
    if (p.present.kind35)
        return inLanguage(g.settings, "You haven't found any help yet.", "Zatím jsi nenašel žádnou nápovědu.");
    return inLanguage(g.settings, "Help is not available in this level.", "V tomto levelu není nápověda k dispozici.");
}

bool helpItemCounterText(char* out, size_t size) {
    const PlayState& p = g.play;
    if (p.itemCount == 0) return false;
    std::snprintf(out, size, "%u/%u", p.itemsCollected, p.itemCount);
    return true;
}

void helpOverlayFrame() {
    if (!g.play.help.open) return;
    advance();
    if (g.play.help.open) draw();
}
