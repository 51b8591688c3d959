// Birds of the episode sky: songbirds (`birds` 1), songbirds with parrots
// (2) or bats (3) fly across the upper part of the field behind the level
// picture, flapping through four wing frames. A bird that leaves the field
// comes back from the other side at a new height and speed; each return may
// play the episode's ambient sample. Purely scenery: no bird touches play.
#include "game/play/objects/birds.h"

#include <cmath>

#include "common/random.h"
#include "game/play/play.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/state/state.h"

namespace {

constexpr float kLeftEdge = -40.0f;
constexpr float kRightEdge = 1960.0f;
// Speeds are kept in hundredths of a pixel per frame.
constexpr float kSpeedUnit = 0.01f;
constexpr int kWingTicks = 6;

int episodeBirds() {
    uint32_t e = g.play.episode;
    if (e < 1 || e > static_cast<uint32_t>(kEpisodeCount)) return 0;
    return static_cast<int>(g.project.episodeEnvironment[e - 1].birds);
}

// Kind of bird drawn for record i: bats for 3, every second one a parrot for 2.
int birdType(int i) {
    int birds = episodeBirds();
    if (birds == 3) return 2;
    if (birds == 2 && i % 2 == 1) return 1;
    return 0;
}

// Puts a bird at the edge it enters from, at a new height and speed.
void launch(BirdRecord& b, bool firstTime) {
    const bool right = b.visible2 != 0;
    const float spread = firstTime ? static_cast<float>(nextRandom() % 1900) : static_cast<float>(nextRandom() % 600);
    b.x = right ? kLeftEdge - spread : kRightEdge + spread;
    b.y = 40.0f + static_cast<float>(nextRandom() % 320);
    b.speed = 50.0f + static_cast<float>(nextRandom() % 150);
    b.frame = nextRandom() % (atlas::kBirdFrames * kWingTicks);
    b.visible = 1;
}

}  // namespace

void advanceBirds() {
    PlayState& p = g.play;
    for (uint32_t i = 0; i < p.birdCount && i < static_cast<uint32_t>(kBirdRecords); ++i) {
        BirdRecord& b = p.birds[i];
        // A record fresh from the level start has no place yet.
        if (b.y <= 0.0f) launch(b, true);
        const float step = b.speed * kSpeedUnit;
        b.x += b.visible2 ? step : -step;
        // Bats flutter up and down as they go.
        if (birdType(static_cast<int>(i)) == 2) b.y += std::sin(b.x * 0.05f) * 0.8f;
        b.frame = (b.frame + 1) % (atlas::kBirdFrames * kWingTicks);
        const bool gone = b.visible2 ? b.x > kRightEdge : b.x < kLeftEdge - 40.0f;
        if (!gone) continue;
        launch(b, false);
        if (p.ambientSample >= 0 && nextRandom() % 4 == 0) playExtraSample(p.ambientSample, kSoundRate, soundLevel() * 3 / 5);
    }
}

void drawBirds() {
    const PlayState& p = g.play;
    const uint32_t fade = p.fadeAlpha;
    for (uint32_t i = 0; i < p.birdCount && i < static_cast<uint32_t>(kBirdRecords); ++i) {
        const BirdRecord& b = p.birds[i];
        if (!b.visible || b.x < kLeftEdge - 40.0f || b.x > kRightEdge) continue;
        const atlas::Rect r = atlas::birdFrame(birdType(static_cast<int>(i)), b.frame / kWingTicks);
        const plat::Rect src{r.x, r.y, r.x + r.w, r.y + r.h};
        setDrawPosition(b.x, b.y);
        drawAtPosition(kMainSprite, g.gfx.anim, &src, 0xFF000000u | fade << 16 | fade << 8 | fade);
    }
}
