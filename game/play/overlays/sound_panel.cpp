// The sound panel of the play screen (key U): the panel page of the menu
// picture at (760, 342) with the music and the sound knob. A knob grabbed
// with the left button follows the mouse, and its volume changes at once;
// closing the panel saves the settings (play_keys.cpp).
#include "game/play/overlays/hud.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"

namespace {

constexpr float kPanelX = 760.0f, kPanelY = 342.0f;
constexpr int kKnobTop = 447;
constexpr int kKnobGrabOffset = 455;
constexpr int kSilent = 180;
constexpr int kFullAlpha = 255;

struct Knob {
    int32_t Settings::*value;
    uint8_t SlidingPanel::*grabbed;
    void (*apply)();
    float x;
    int left, right;   // grab area, inclusive, y 446..644
};
constexpr int kGrabTop = 446, kGrabBottom = 644;
const Knob kKnobs[2] = {
    {&Settings::musicAttenuation, &SlidingPanel::musicKnobGrabbed, resetMusicVolume, 859.0f, 851, 914},
    {&Settings::soundAttenuation, &SlidingPanel::soundKnobGrabbed, resetSoundVolume, 1004.0f, 996, 1059},
};

void grabAndDrag() {
    PlayState& p = g.play;
    SlidingPanel& s = p.soundPanel;
    const int mx = g.shell.canvasMouseX, my = g.shell.canvasMouseY;
    if (!g.shell.leftButtonDown) {
        s.musicKnobGrabbed = s.soundKnobGrabbed = 0;
        return;
    }
    if (!p.mouseLatch)
        for (const Knob& k : kKnobs)
            if (mx >= k.left && mx <= k.right && my >= kGrabTop && my <= kGrabBottom) {
                s.*k.grabbed = 1;
                p.mouseLatch = 1;
            }
    for (const Knob& k : kKnobs) {
        if (!(s.*k.grabbed)) continue;
        g.settings.*k.value = knobValueAt(my);
        k.apply();
    }
}

}  // namespace

int knobValueAt(int mouseY) {
    const int v = mouseY - kKnobGrabOffset;
    return v < 0 ? 0 : v > kSilent ? kSilent : v;
}

void soundPanelFrame() {
    PlayState& p = g.play;
    SlidingPanel& s = p.soundPanel;
    if (!s.open || p.levelFailed) return;
    if (s.slide >= kFullAlpha) grabAndDrag();
    const uint32_t alpha = static_cast<uint32_t>(s.slide < 0 ? 0 : s.slide > 255 ? 255 : s.slide);
    drawOverlayPicture(g.gfx.gameMenu, atlas::kSoundPanel, kPanelX, kPanelY, alpha);
    for (const Knob& k : kKnobs) {
        int v = g.settings.*k.value;
        v = v < 0 ? 0 : v > kSilent ? kSilent : v;
        drawOverlayPicture(g.gfx.gameMenu, atlas::kSoundKnob, k.x, static_cast<float>(kKnobTop + v), alpha);
    }
    drawPlayCursor();
}
