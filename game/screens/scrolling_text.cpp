// The scrolling text screen (screen state 7), reached from the main menu:
// a tall picture of text rises over a background from the bottom of the
// canvas and scrolls out through the top, one unit per frame. Two copies of
// the text run 2250 frames apart so that it repeats without a gap; masks at
// the top and the bottom soften its edges. ESC or a right click returns to
// the main menu. Nothing is kept between visits.
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kTextX = 692;
constexpr int kBottomMaskY = 890;
// An entry enters at the canvas bottom; the second starts 2250 frames later.
constexpr ScrollEntry kFirstEntry = {kDesignHeight, 0, 0};
constexpr ScrollEntry kSecondEntry = {kDesignHeight + 2250, 0, 0};
constexpr int32_t kTextRows = atlas::kScrollTextRows.h;
// Below this y the entry has been gone for a while and starts again.
constexpr int32_t kRestartY = -3420;

plat::Rect textRect(atlas::Rect r) { return platRect(r.x, r.y, r.w, r.h); }

void enterScrollingText() {
    g.shell.screenEntered = 0;
    leaveKeyLatch();
    const bool czech = g.settings.language != 0;
    loadTexture(g.gfx.mainScreen, czech ? "data\\graphic\\myscr_cz.kzg" : "data\\graphic\\myscr_en.kzg");
    loadTexture(g.scroll.textPicture, czech ? "data\\graphic\\myscrt_cz.kzg" : "data\\graphic\\myscrt_en.kzg");
    g.scroll.entries[0] = kFirstEntry;
    g.scroll.entries[1] = kSecondEntry;
}

void drawEntry(const ScrollEntry& e) {
    if (e.y <= -kTextRows || e.bottomRow <= e.topRow) return;
    const plat::Rect rows = {atlas::kScrollTextRows.x, e.topRow, atlas::kScrollTextRows.right(), e.bottomRow};
    setDrawPosition(kTextX, e.y + e.topRow);
    drawAtPosition(kMainSprite, g.scroll.textPicture, &rows, kWhite);
}

}  // namespace

void scrollEntryStep(ScrollEntry& e) {
    --e.y;
    if (e.y < kDesignHeight) {
        // The visible part grows at the bottom while the text rises; once
        // it fills the canvas the top rows go out of sight.
        if (e.bottomRow < kTextRows) ++e.bottomRow;
        if (e.bottomRow > kDesignHeight && e.topRow < kTextRows) ++e.topRow;
    }
}

void scrollingTextScreen() {
    if (g.shell.screenEntered) enterScrollingText();
    releaseClickLatch();
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, kWhite);
    for (ScrollEntry& e : g.scroll.entries) {
        scrollEntryStep(e);
        drawEntry(e);
        if (e.y < kRestartY) e = kFirstEntry;
    }
    static const plat::Rect kTopMask = textRect(atlas::kScrollTopMask);
    static const plat::Rect kBottomMask = textRect(atlas::kScrollBottomMask);
    setDrawPosition(kTextX, 0);
    drawAtPosition(kMainSprite, g.scroll.textPicture, &kTopMask, kWhite);
    setDrawPosition(kTextX, kBottomMaskY);
    drawAtPosition(kMainSprite, g.scroll.textPicture, &kBottomMask, kWhite);
    drawPointer(kWhite);
    if (leaveRequested()) {
        plat::releaseTexture(g.scroll.textPicture);
        switchScreen(kScreenMainMenu);
    }
}
