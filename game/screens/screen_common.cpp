// Small operations the information screens share: rectangles and colours,
// sounds and music (noted for tests), the click latch, the pointer, text
// formatting and the conversion of project texts for drawing.
#include <cstdarg>
#include <cstdio>

#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/state/state.h"
#include "platform/system.h"

plat::Rect platRect(int x, int y, int w, int h) { return plat::Rect{x, y, x + w, y + h}; }

uint32_t argb(uint32_t alpha, uint32_t rgb) { return (alpha > 255 ? 255u : alpha) << 24 | (rgb & 0xFFFFFFu); }

void screenSound(int n, int volume) {
    g.menu.lastSound = n;
    ++g.menu.soundCount;
    playSoundAtVolume(n, volume);
}

void screenMusic(int track) {
    g.menu.lastTrack = track;
    playMusicTrack(track);
    setMusicLevel(musicLevel());
}

void releaseClickLatch() {
    if (g.menu.clickLatch && !g.shell.leftButtonDown && !g.shell.rightButtonDown) g.menu.clickLatch = 0;
}

namespace {
}

void leaveKeyLatch() { g.menu.helpKeyLatch = plat::isKeyDown(plat::kKeyEscape) ? 1 : 0; }

bool leaveRequested() {
    // An ESC still held from the screen before must be released first.
    const bool esc = plat::isKeyDown(plat::kKeyEscape);
    if (!esc) g.menu.helpKeyLatch = 0;
    if ((esc && !g.menu.helpKeyLatch) || (g.shell.rightButtonDown && !g.menu.clickLatch)) {
        g.menu.clickLatch = 1;
        g.menu.helpKeyLatch = 1;
        return true;
    }
    return false;
}

void drawPointer(uint32_t colour) {
    constexpr atlas::Rect p = atlas::kPointer;
    const plat::Rect r = platRect(p.x, p.y, p.w, p.h);
    setDrawPosition(g.shell.mouseX, g.shell.canvasMouseY);
    drawAtPosition(kMainSprite, g.gfx.interfaceAtlas, &r, colour);
}

std::string formatText(const char* format, ...) {
    char buffer[kTextBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void setTextBufferFromProject(const char* cp1250) { plat::cp1250ToUtf8(cp1250, g.gfx.textBuffer, kTextBufferSize); }
