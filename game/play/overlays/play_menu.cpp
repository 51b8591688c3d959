// The play menu (Esc, or by itself after a failure): the normal or the
// failure page of the menu picture at (765, 315), its items driven by one
// table of {rectangle, action} rows, the highlight under the mouse, the
// click, and the mouse cursor while the menu is open.
#include "game/play/overlays/hud.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr float kMenuX = 765.0f, kMenuY = 315.0f;
constexpr int kFullAlpha = 255;

struct MenuItem {
    bool normal, failure;          // on which pages the item acts
    int left, top, right, bottom;  // canvas hit rectangle, inclusive
    float highlightX, highlightY;
    atlas::Rect highlight;
    PlayMenuAction action;
};
constexpr MenuItem kMenuItems[] = {
    {true, false, 781, 401, 1149, 489, 785.0f, 365.0f, atlas::kPlayMenuHighlightContinue, kMenuContinue},
    {true, true, 781, 511, 1149, 594, 785.0f, 510.0f, atlas::kPlayMenuHighlightRestart, kMenuRestart},
    {true, true, 781, 611, 1149, 694, 785.0f, 605.0f, atlas::kPlayMenuHighlightMainMenu, kMenuMainMenu},
};

const MenuItem* itemAt(int x, int y, bool failureMenu) {
    for (const MenuItem& m : kMenuItems) {
        if (failureMenu ? !m.failure : !m.normal) continue;
        if (x >= m.left && x <= m.right && y >= m.top && y <= m.bottom) return &m;
    }
    return nullptr;
}

// The failure page's items leave the statistics alone; the keys Enter and
// Backspace record the attempt on both pages.
void act(PlayMenuAction a, bool failureMenu) {
    PlayState& p = g.play;
    switch (a) {
    case kMenuContinue:
        p.playMenu.slideStep = -10;
        break;
    case kMenuRestart:
        if (!failureMenu) recordAttemptUnsolved();
        p.playMenu.slideStep = -10;
        p.fadeStep = -5;
        p.playPhase = kPhaseRestarting;
        break;
    case kMenuMainMenu:
        if (!failureMenu) recordAttemptUnsolved();
        startMusicFade();
        p.playMenu.slideStep = -10;
        p.fadeStep = -2;
        p.playPhase = kPhaseLeaving;
        break;
    case kMenuNone:
        break;
    }
}

}  // namespace

PlayMenuAction playMenuItemAt(int x, int y, bool failureMenu) {
    const MenuItem* m = itemAt(x, y, failureMenu);
    return m ? m->action : kMenuNone;
}

void playMenuFrame() {
    PlayState& p = g.play;
    if (!p.playMenu.open) return;
    const bool failed = p.levelFailed != 0;
    const int32_t slide = p.playMenu.slide < 0 ? 0 : p.playMenu.slide > 255 ? 255 : p.playMenu.slide;
    drawOverlayPicture(g.gfx.gameMenu, failed ? atlas::kPlayMenuFailure : atlas::kPlayMenuNormal, kMenuX, kMenuY,
                       static_cast<uint32_t>(slide));
    if (slide == kFullAlpha) {
        const MenuItem* m = itemAt(g.shell.canvasMouseX, g.shell.canvasMouseY, failed);
        if (m) {
            drawOverlayPicture(g.gfx.gameMenu, m->highlight, m->highlightX, m->highlightY, kFullAlpha);
            if (g.shell.leftButtonDown && !p.mouseLatch) {
                p.mouseLatch = 1;
                playSound(kSoundPlayMenu);
                act(m->action, failed);
            }
        }
    }
    drawPlayCursor();
}
