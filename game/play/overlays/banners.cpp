// The message banner of the play screen: each message id is a 665 x 140
// cell of the info picture, drawn at (635, 480) with the banner's alpha.
// Its fade and duration are advanced by the play frame.
#include "game/play/overlays/hud.h"
#include "game/state/play_state.h"
#include "game/state/state.h"

namespace {
constexpr float kBannerX = 635.0f, kBannerY = 480.0f;
}

const atlas::Rect* bannerCell(uint32_t id) {
    for (const atlas::BannerCell& c : atlas::kBannerCells)
        if (static_cast<uint32_t>(c.message) == id) return &c.rect;
    return nullptr;
}

void drawMessageBanner() {
    const MessageBanner& m = g.play.message;
    if (!m.shown) return;
    const atlas::Rect* cell = bannerCell(m.id);
    if (!cell) return;
    const int32_t a = m.alpha < 0 ? 0 : m.alpha > 255 ? 255 : m.alpha;
    drawOverlayPicture(g.gfx.gameInfo, *cell, kBannerX, kBannerY, static_cast<uint32_t>(a));
}
