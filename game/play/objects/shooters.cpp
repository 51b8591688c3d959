// Shooters (kinds 36 and 40) and their 20 shot records. A fired shooter
// puts one shot into a free record; shots fly straight along their row, stop
// at walls, objects and the field's edge, and strike the first living
// character they meet. Not here: what a struck character does when it lands
// (the character rules). Also here: drawing the shots and the item sparkles
// over the characters.
#include <cstring>

#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/state/state.h"

namespace {

// Per shooter kind: shot speed in px per frame, the firing sample and its falloff.
struct ShooterKind {
    int32_t kind;
    int32_t speed;
    int sample;
    float falloff;
};
constexpr ShooterKind kShooterKinds[] = {
    {36, 10, kSoundShooterFires, 1.0f},
    {40, 15, kSoundLightShooterFires, 1.5f},
};
constexpr float kShotHitFalloff = 1.0f;
constexpr int kShotFrames = 4;

const ShooterKind* shooterKind(int32_t kind) {
    for (const ShooterKind& k : kShooterKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}


void noteShotSound(int volume) {
    int32_t& v = g.play.eventSoundVolume[kEventShot];
    if (volume > v) v = volume;
}

// A cell a shot cannot pass: a wall, a solid object (the bars of kind 33
// let it through) or another shooter.
bool blocksShot(int x, int y) {
    if (!insideGrid(x, y)) return true;
    const int cell = cellIndex(x, y);
    const uint8_t k = g.level.cellKind[cell];
    if (k == kCellWall || k == kCellTile2 || k == kCellTile3 || k == kCellTile7) return true;
    const uint32_t f = g.play.frontGrid[cell];
    if (f > 0 && f < kObjectCount && g.level.objects[f].kind != 0 && g.level.objects[f].kind != 33) return true;
    const uint32_t b = g.play.backGrid[cell];
    return b > 0 && b < kObjectCount && (g.level.objects[b].kind == 36 || g.level.objects[b].kind == 40);
}

void fire(int index) {
    ObjectRecord& o = g.level.objects[index];
    const ShooterKind* k = shooterKind(o.kind);
    if (!k) return;
    const int dir = o.variant < 0 ? -1 : 1;
    for (ShotRecord& s : g.play.shots) {
        if (s.active) continue;
        playSoundAtCell(k->sample, o.cellX, o.cellY, k->falloff);
        s = ShotRecord{};
        s.active = 1;
        s.x = o.x;
        s.y = o.y;
        s.dx = dir * k->speed;
        s.dy = 0;
        s.shooter = index;
        s.frame = 0;
        return;
    }
}

// The first living character whose body holds the shot's middle point.
int struckCharacter(const ShotRecord& s) {
    const int mx = s.x + kCellSize / 2, my = s.y + kCellSize / 2;
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterRecord& r = g.play.characters[c];
        if (!r.present || r.dead) continue;
        if (r.state == kCharTeleport || r.state == kCharBeamTeleport) continue;
        if (mx >= r.pixelX && mx < r.pixelX + kCellSize && my >= r.pixelY && my < r.pixelY + 2 * kCellSize) return c;
    }
    return -1;
}

void strike(int c) {
    CharacterRecord& r = g.play.characters[c];
    r.struck = 1;
    if (r.state == kCharFalling) return;
    r.state = kCharKilledByShot;
    r.stateFramesLeft = 0;
    r.dead = 1;
    std::memset(r.motionList, 0, sizeof r.motionList);
    g.play.levelFailed = 1;
}

void moveShot(ShotRecord& s) {
    s.x += s.dx;
    s.y += s.dy;
    s.frame = (s.frame + 1) % kShotFrames;
    const int cx = (s.x + kCellSize / 2) / kCellSize, cy = (s.y + kCellSize / 2) / kCellSize;
    if (s.x + kCellSize / 2 < 0 || !insideGrid(cx, cy)) {
        s.active = 0;
        return;
    }
    const int c = struckCharacter(s);
    if (c >= 0) {
        strike(c);
        noteShotSound(distanceVolume(cx, cy, kShotHitFalloff));
        s.active = 0;
        return;
    }
    const ObjectRecord& from = g.level.objects[s.shooter > 0 && s.shooter < kObjectCount ? s.shooter : 0];
    const bool ownCell = cx == from.cellX && cy == from.cellY;
    if (!ownCell && blocksShot(cx, cy)) {
        noteShotSound(distanceVolume(cx, cy, kShotHitFalloff));
        s.active = 0;
    }
}

}  // namespace

void shooterPass() {
    for (int i = 1; i < kObjectCount; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if ((o.kind != 36 && o.kind != 40) || !triggerByte(o)) continue;
        triggerByte(o) = 0;
        fire(i);
    }
    for (ShotRecord& s : g.play.shots)
        if (s.active) moveShot(s);
}

namespace {

void drawOver(const atlas::Rect& a, float x, float y, float alpha) {
    const uint32_t fade = g.play.fadeAlpha;
    const uint32_t al = alpha <= 0.0f ? 0u : alpha >= 255.0f ? 255u : static_cast<uint32_t>(alpha);
    const plat::Rect src{a.x, a.y, a.right(), a.bottom()};
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, g.gfx.anim, &src, al << 24 | fade << 16 | fade << 8 | fade);
}

}  // namespace

void drawShotsAndSparkles() {
    for (const ShotRecord& s : g.play.shots)
        if (s.active) drawOver(atlas::kShot, static_cast<float>(s.x), static_cast<float>(s.y), 255.0f);
    if (!g.play.present.sparkleRunning) return;
    // A sparkle is a star centred on its point; it fades as it flies.
    for (const SparkleRecord& s : g.play.sparkles)
        if (s.alpha > 0.0f)
            drawOver(atlas::kSparkle, s.x - atlas::kSparkle.w / 2.0f, s.y - atlas::kSparkle.h / 2.0f, s.alpha);
}
