// The help picture screen (screen state 9): one still picture in the
// language of the settings, left with ESC or a right click.
#include "game/screens/screens.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"

void helpPictureScreen() {
    if (g.shell.screenEntered) {
        g.shell.screenEntered = 0;
        leaveKeyLatch();
        loadTexture(g.gfx.mainScreen, g.settings.language ? "data\\graphic\\mh_cz.kzg" : "data\\graphic\\mh_en.kzg");
    }
    releaseClickLatch();
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, 0xFFFFFFFFu);
    drawPointer(0xFFFFFFFFu);
    if (leaveRequested()) switchScreen(kScreenMainMenu);
}
