// The two start-up screens. The loading screen (100) shows the loading
// picture as the first frame and brings in fonts and sounds; the start-up
// fade (101) loads every game texture behind a progress cell and then fades
// the loading picture out over 51 frames before the intro or the main menu.
#include "common/stats.h"
#include "game/loop/loop.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

constexpr int kFadeStep = 5;
constexpr int kProgressCellSize = 200;

uint32_t fadeColour(int alpha) {
    return greyColour(static_cast<uint32_t>(alpha) & 0xFFu);
}

void drawProgressDuringLoad(int progress) { drawLoadingPicture(progress, 255); }

}  // namespace

bool progressCell(int progress, plat::Rect& cell) {
    if (progress < 0 || progress > 100 || progress % 20 != 0) return false;
    const atlas::Rect& c = atlas::kLoadingProgressCells[progress / 20];
    cell = {c.x, c.y, c.right(), c.bottom()};
    return true;
}

float progressZoom(int alpha) {
    // 97537.5 is 1.5 x 255 squared: the cell shrinks to a third as the
    // picture goes black.
    const float d = static_cast<float>(255 - alpha);
    return (97537.5f - d * d) / 97537.5f;
}

void drawLoadingPicture(int progress, int alpha) {
    const uint32_t colour = fadeColour(alpha);
    plat::beginFrame(0x00000000u);
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.loading, nullptr, colour);
    // The cell keeps its centre at (959, 607) of the canvas while it shrinks.
    const float f = progressZoom(alpha);
    SpriteTransform& t = g.gfx.sprites[kLoadingSprite];
    t.scaleX = t.scaleY = g.gfx.designScale * f;
    plat::Rect cell;
    const bool oneCell = progressCell(progress, cell);
    const float half = kProgressCellSize / 2.0f;
    drawSprite(g.gfx.loadingProgress, oneCell ? &cell : nullptr, 959.0f / f, (g.gfx.verticalOffset + 607.0f) / f, t,
               colour, t.blend, half, half);
    plat::present();
}

void loadingScreen() {
    if (!g.shell.fontsAdded) {
        setSpriteTransform();
        createFonts();
        g.shell.fontsAdded = 1;
    }
    const int loadingFailed = loadTexture(g.gfx.loading, "data\\graphic\\loading.kzg");
    const int progressFailed = loadTexture(g.gfx.loadingProgress, "data\\graphic\\loadingp.kzg");
    if (loadingFailed || progressFailed) {
        showGameMessage("Main texture initialization failed.", "Nepodarilo se inicializovat loading textur.");
        requestQuit(0);
        return;
    }
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.loading, nullptr, 0xFFFFFFFFu);

    createFonts();
    startAudio();
    g.shell.screenState = kScreenStartupFade;
}

void startupFade() {
    int& fade = g.shell.startupFadeLevel;
    if (fade == 255 && !loadStartupTextures(drawProgressDuringLoad)) {
        g.shell.frameError = kFrameErrorTextures;
        return;
    }
    fade -= kFadeStep;
    if (fade >= 1) {
        drawLoadingPicture(100, fade);
        return;
    }
    plat::releaseTexture(g.gfx.loadingProgress);
    // The loading picture's slot now holds the black picture that several
    // screens draw to darken the screen.
    loadTexture(g.gfx.loading, "data\\graphic\\black.kzg");
    loadStatistics(g.project.activeProjectId, g.stats);
    g.shell.screenState = g.settings.skipIntro ? kScreenMainMenu : kScreenIntroStart;
}
