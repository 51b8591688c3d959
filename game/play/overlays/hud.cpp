// The HUD of the play screen (steps, play time and the record in their
// panel, F2-F4), the loading notice that fades out while the scene fades
// in, and the drawing helpers the other play overlays share.
#include "game/play/overlays/hud.h"

#include <cstdio>

#include "game/state/play_state.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/state/state.h"

namespace {

constexpr float kHudX = 5.0f, kHudY = 5.0f;
constexpr int kHudTextX = 15, kHudTextY = 10;
constexpr int kHudRecordLine = 30;
constexpr int kHudFontHeight = 28;
constexpr int kHudTimeGap = 12;
constexpr uint32_t kMsPerHour = 3600000, kMsPerMinute = 60000, kMsPerSecond = 1000;
constexpr float kLoadingNoticeX = 750.0f, kLoadingNoticeY = 495.0f;

// Other screens size font 1 for themselves; headless runs have no fonts.
void useHudFont() {
    if (g.gfx.fontsCreated && g.gfx.font1.height != kHudFontHeight) setFont1Height(kHudFontHeight);
}

// Text at design point (x, y) with the overlays' offsets; returns its width.
int hudText(const char* text, int x, int y, uint32_t argb) {
    const plat::Font& f = g.gfx.font1;
    if (!f.handle) return 0;
    int w = 0, h = 0;
    plat::measureText(f, text, w, h);
    const float s = g.gfx.sprites[kMainSprite].scaleX;
    const float shift = g.gfx.horizontalShake ? g.gfx.horizontalShift : 0.0f;
    plat::drawText(f, text, (static_cast<float>(x) + shift) * s, (static_cast<float>(y) + g.gfx.verticalOffset) * s,
                   s, argb);
    return w;
}

}  // namespace

void drawOverlayPicture(const plat::Texture& t, const atlas::Rect& src, float x, float y, uint32_t alpha) {
    if (alpha > 255) alpha = 255;
    const uint32_t f = g.play.fadeAlpha;
    const plat::Rect r{src.x, src.y, src.right(), src.bottom()};
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, &r, alpha << 24 | f << 16 | f << 8 | f);
}

void drawPlayCursor() {
    drawOverlayPicture(g.gfx.gameMenu, atlas::kPlayCursor, static_cast<float>(g.shell.canvasMouseX),
                       static_cast<float>(g.shell.canvasMouseY), 255);
}

void hudTimeText(uint32_t ms, char* out, size_t size) {
    const uint32_t hours = ms / kMsPerHour;
    const uint32_t minutes = ms % kMsPerHour / kMsPerMinute;
    const uint32_t seconds = ms % kMsPerMinute / kMsPerSecond;
    if (hours == 0)
        std::snprintf(out, size, "/ %.2u:%.2u", minutes, seconds);
    else
        std::snprintf(out, size, "/%u:%.2u:%.2u", hours, minutes, seconds);
}

uint32_t hudStepColour(uint32_t steps, uint32_t bestSteps) {
    return bestSteps == 0 || steps <= bestSteps ? kHudYellow : kHudRed;
}

atlas::Rect hudPanel(bool bestShown, bool timeShown) {
    if (bestShown) return timeShown ? atlas::kHudPanelWideTwo : atlas::kHudPanelNarrowTwo;
    return timeShown ? atlas::kHudPanelWide : atlas::kHudPanelNarrow;
}

void drawHud() {
    const PlayState& p = g.play;
    if (!p.hudShown) return;
    drawOverlayPicture(g.gfx.interfaceAtlas, hudPanel(p.hudBestShown, p.hudTimeShown), kHudX, kHudY, 255);
    useHudFont();
    const uint32_t alpha = p.fadeAlpha << 24;
    const int x = static_cast<int>(kHudX) + kHudTextX, y = static_cast<int>(kHudY) + kHudTextY;
    char text[64], time[32];
    std::snprintf(text, sizeof text, inLanguage(g.settings, "Steps:  %.1u", "Kroků:   %.1u"), p.steps);
    const uint32_t colour = alpha | hudStepColour(p.steps, p.bestSteps);
    const int w = hudText(text, x, y, colour);
    if (p.hudTimeShown) {
        hudTimeText(p.playTime, time, sizeof time);
        hudText(time, x + w + kHudTimeGap, y, colour);
    }
    if (!p.hudBestShown) return;
    std::snprintf(text, sizeof text, inLanguage(g.settings, "Best:    %.1u", "Rekord: %.1u"), p.bestSteps);
    const int wb = hudText(text, x, y + kHudRecordLine, alpha | kHudGreen);
    if (p.hudTimeShown) {
        hudTimeText(p.bestTime, time, sizeof time);
        hudText(time, x + wb + kHudTimeGap, y + kHudRecordLine, alpha | kHudGreen);
    }
}

// The notice keeps its own colours: it must show on the black of a scene
// that has not faded in yet.
void drawLoadingNoticeFade() {
    ShellState& s = g.shell;
    if (!s.loadingNoticeShown) return;
    const uint32_t fade = g.play.fadeAlpha;
    if (fade > 127) {
        s.loadingNoticeShown = 0;
        return;
    }
    const atlas::Rect n = atlas::kLoadingNotice;
    const plat::Rect r{n.x, n.y, n.right(), n.bottom()};
    setDrawPosition(kLoadingNoticeX, kLoadingNoticeY);
    drawAtPosition(kMainSprite, g.gfx.anim, &r, (255 - 2 * fade) << 24 | 0xFFFFFF);
}
