// The display test screen (screen state 6), opened from the options: a still
// test picture in the language of the settings (grid, marked corners,
// colour and grey ramps), with the size of the display mode in use written
// over it, so the player can check the picture and the mode together. ESC
// or a right click returns to the options.
#include <cstdio>

#include "game/screens/options.h"
#include "game/screens/screens.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"

namespace {

constexpr uint32_t kModeColour = 0xFFFFD36Bu;

void drawModeSize() {
    const GraphicsState& gfx = g.gfx;
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, inLanguage(g.settings, "Display mode: %d × %d", "Režim zobrazení: %d × %d"),
                  gfx.backBufferWidth, gfx.backBufferHeight);
    drawShadowedText(0, 858, true, kModeColour, 2);
}

}  // namespace

void displayTestScreen() {
    if (g.shell.screenEntered) {
        g.shell.screenEntered = 0;
        leaveKeyLatch();
        loadTexture(g.gfx.mainScreen,
                    g.settings.language ? "data\\graphic\\testscrn_cz.kzg" : "data\\graphic\\testscrn_en.kzg");
        setFont1Height(40);
    }
    releaseClickLatch();
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, 0xFFFFFFFFu);
    drawModeSize();
    drawPointer(0xFFFFFFFFu);
    if (leaveRequested()) switchScreen(kScreenOptions);
}
