// Drawing of the play scene in its order: background by the episode's kind,
// the level picture, the animated strip, the changeable cells, the objects
// and the characters. The HUD, banners and menus come later and draw over it.
#include <algorithm>
#include <cmath>

#include "game/play/objects/birds.h"
#include "game/play/overlays/hud.h"
#include "game/play/objects/object_draw.h"
#include "game/play/play.h"
#include "game/play/play_atlas.h"
#include "game/play/play_pictures.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/services/graphics.h"
#include "game/state/state.h"

namespace {

uint32_t fadeColour(uint32_t alpha = 255) {
    const uint32_t f = g.play.fadeAlpha;
    return alpha << 24 | f << 16 | f << 8 | f;
}

// A picture drawn twice so that it covers the field however far it scrolled.
void scrolling(const plat::Texture& t, float offset, bool right, float y, uint32_t alpha = 255) {
    const float x = right ? offset : -offset;
    drawFieldSprite(t, nullptr, x, y, alpha);
    drawFieldSprite(t, nullptr, right ? x - kFieldWidth : x + kFieldWidth, y, alpha);
}

void wrapAdd(float& v, float d) {
    v += d;
    if (v >= kFieldWidth) v = 0.0f;
}

// The episode's environment; an all-off one before any level has started.
const EpisodeEnvironment& environment() {
    static const EpisodeEnvironment kNone{};
    if (g.play.episode < 1 || g.play.episode > kEpisodeCount) return kNone;
    return g.project.episodeEnvironment[g.play.episode - 1];
}

uint32_t backgroundKind() { return environment().backgroundKind; }

void drawBackBackground() {
    const BackgroundScroll& b = g.play.background;
    switch (backgroundKind()) {
    case 1:
    case 4:
        scrolling(g.gfx.sky, b.scroll1, false, 0.0f);
        break;
    case 2:
        drawFieldSprite(g.gfx.sky, nullptr, 0.0f, 0.0f);
        scrolling(g.gfx.sky2, b.scroll1, false, 0.0f, 128);
        break;
    case 6:
        scrolling(g.gfx.sky, b.scroll1, true, 1000.0f);
        for (int s = 0; s < play_atlas::kLavaStrips; ++s) {
            if (b.lavaAlpha[s] <= 0) continue;
            const int left = s * play_atlas::kLavaStripWidth;
            const plat::Rect r{left, 0, left + play_atlas::kLavaStripWidth, g.gfx.sky2.height};
            drawFieldSprite(g.gfx.sky2, &r, static_cast<float>(left), 1000.0f, static_cast<uint32_t>(b.lavaAlpha[s]));
        }
        break;
    default:
        break;
    }
}

// The level picture is opaque except where sliding platforms were cut out
// of it (or a small background leaves the field bare): runs of opaque cell
// rows are copied without blending, the rest is blended over the sky.
void drawLevelPicture() {
    const PlayPictures& pics = playPictures();
    for (int row = 0; row < kGridHeight;) {
        const bool opaque = pics.levelRowOpaque[row];
        int end = row + 1;
        while (end < kGridHeight && pics.levelRowOpaque[end] == opaque) ++end;
        const plat::Rect src{0, row * kCellSize, kFieldWidth, end * kCellSize};
        setDrawPosition(0.0f, static_cast<float>(row * kCellSize));
        drawSprite(pics.levelTexture, &src, g.gfx.drawPosition.x, g.gfx.drawPosition.y, g.gfx.sprites[kMainSprite],
                   fadeColour(), opaque ? plat::Blend::Opaque : plat::Blend::Alpha);
        row = end;
    }
}

void drawFrontBackground() {
    const BackgroundScroll& b = g.play.background;
    if (backgroundKind() == 3) scrolling(g.gfx.sky, b.scroll1, true, 60.0f);
    if (backgroundKind() == 5) scrolling(g.gfx.sky, b.scroll1, true, 0.0f);
}

void drawAnimatedStrip() {
    if (!environment().animatedStrip) return;
    const plat::Rect r = play_atlas::volcanoFrame(g.play.background.stripFrame);
    drawFieldSprite(g.gfx.volcano, &r, play_atlas::kVolcanoX, play_atlas::kVolcanoY);
}

// Cells that can change in play come from the cell picture, with a running
// crumble animation drawn first.
void drawCells() {
    const PlayPictures& pics = playPictures();
    for (int x = 0; x < kGridWidth; ++x)
        for (int y = 0; y < kGridHeight; ++y) {
            const uint8_t k = g.level.cellKind[cellIndex(x, y)];
            if (k != kCellTile2 && k != kCellTile3 && k != kCellTile7) continue;
            const float px = static_cast<float>(x * kCellSize), py = static_cast<float>(y * kCellSize);
            const uint8_t anim = g.play.cellAnimation[cellIndex(x, y)];
            if (anim) {
                // A break counts up about 90 steps; its picture runs through the
                // tile's crumble frames over that time.
                const int frame = std::min(atlas::kCrumbleFrames - 1, (anim - 1) * atlas::kCrumbleFrames / 91);
                const atlas::Rect t = atlas::crumbleFrame(k, frame);
                const plat::Rect r{t.x, t.y, t.x + t.w, t.y + t.h};
                drawFieldSprite(g.gfx.anim, &r, px, py);
            }
            const plat::Rect src{x * kCellSize, y * kCellSize, (x + 1) * kCellSize, (y + 1) * kCellSize};
            drawFieldSprite(pics.cellTexture, &src, px, py);
        }
}

const plat::Texture& characterTexture(int c) {
    return c == 0 ? g.gfx.animpR : c == 1 ? g.gfx.animpB : g.gfx.animpG;
}

// A character below the field's bottom is cut there.
void drawCharacters() {
    const PlayState& p = g.play;
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterRecord& r = p.characters[c];
        if (!r.present) continue;
        if (r.pixelY >= kFieldHeight) continue;
        atlas::Rect a = atlas::kCharacterStanding;
        if (r.state == kCharFacingLeft) a = atlas::kCharacterStandingLeft;
        plat::Rect src{a.x, a.y, a.right(), a.bottom()};
        if (r.picture.srcRight > r.picture.srcLeft)
            src = plat::Rect{r.picture.srcLeft, r.picture.srcTop, r.picture.srcRight, r.picture.srcBottom};
        const int overflow = r.pixelY + (src.bottom - src.top) - kFieldHeight;
        if (overflow > 0) src.bottom -= overflow;
        uint32_t alpha = static_cast<uint32_t>(r.pictureAlpha < 0 ? 0 : r.pictureAlpha > 255 ? 255 : r.pictureAlpha);
        if (static_cast<uint32_t>(c) == p.currentCharacter && p.selectionBlinksLeft > 0)
            alpha = static_cast<uint32_t>(std::abs(p.selectionBlink) + 55);
        drawFieldSprite(characterTexture(c), &src, static_cast<float>(r.pixelX), static_cast<float>(r.pixelY), alpha);
    }
}

void drawPushWithCtrl() {
    if (!g.play.pushWithCtrl) return;
    constexpr atlas::Rect a = atlas::kPushCtrlIndicator;
    const plat::Rect src{a.x, a.y, a.right(), a.bottom()};
    drawFieldSprite(g.gfx.anim, &src, 1860.0f, 1068.0f, 230);
}

}  // namespace

void drawFieldSprite(const plat::Texture& t, const plat::Rect* src, float x, float y, uint32_t alpha) {
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, t, src, fadeColour(alpha));
}

void advanceBackgrounds() {
    BackgroundScroll& b = g.play.background;
    switch (backgroundKind()) {
    case 1: case 2: case 3: case 4: case 5: wrapAdd(b.scroll1, 0.04f); break;
    case 6:
        wrapAdd(b.scroll1, 0.06f);
        if (++b.lavaTicks >= 17) {
            b.lavaTicks = 0;
            b.lavaStrip = (b.lavaStrip + 1) % play_atlas::kLavaStrips;
            b.lavaAlpha[b.lavaStrip] = 1;
        }
        for (int32_t& a : b.lavaAlpha)
            if (a > 0 && a < 255) a = a + 15 > 255 ? 255 : a + 15;
        break;
    default: break;
    }
    if (++b.stripTicks >= 6) {
        b.stripTicks = 0;
        b.stripFrame = (b.stripFrame + 1) % play_atlas::kVolcanoFrames;
    }
    advanceBirds();
}

void drawPlayScene() {
    if (!g.play.testPlay) {
        drawBackBackground();
        drawBirds();
    }
    drawLevelPicture();
    if (!g.play.testPlay) drawFrontBackground();
    drawAnimatedStrip();
    drawCells();
    drawObjectPictures();
    drawCharacters();
    drawShotsAndSparkles();
    drawPushWithCtrl();
    // The overlays, the help last (it scales its own batch).
    drawHud();
    drawLoadingNoticeFade();
    drawMessageBanner();
    playMenuFrame();
    soundPanelFrame();
    helpOverlayFrame();
}
