// The help picture screen (screen state 9): one still picture in the
// language of the settings, left with ESC or a right click. Also the intro
// state (14), which until the intro video exists goes straight on to the
// main menu.
#include "game/screens/screens.h"
#include "game/shell/graphics.h"
#include "game/shell/shell.h"
#include "game/shell/state.h"

namespace {
constexpr int kKeyEscape = 0x1B;
}

void helpPictureScreen() {
    if (g.shell.screenEntered) {
        g.shell.screenEntered = 0;
        g.menu.helpKeyLatch = plat::isKeyDown(kKeyEscape) ? 1 : 0;
        loadTexture(g.gfx.mainScreen, g.settings.language ? "data\\graphic\\mh_cz.kzg" : "data\\graphic\\mh_en.kzg");
    }
    releaseClickLatch();
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, 0xFFFFFFFFu);
    drawPointer(0xFFFFFFFFu);
    // An ESC still held from the screen before must be released first.
    const bool esc = plat::isKeyDown(kKeyEscape);
    if (!esc) g.menu.helpKeyLatch = 0;
    if ((esc && !g.menu.helpKeyLatch) || (g.shell.rightButtonDown && !g.menu.clickLatch)) {
        g.menu.clickLatch = 1;
        g.menu.helpKeyLatch = 1;
        switchScreen(kScreenMainMenu);
    }
}

void introStartScreen() { switchScreen(kScreenMainMenu); }
