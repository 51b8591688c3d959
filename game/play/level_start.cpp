// The level start: prepares one attempt of g.play.currentLevel in its fixed
// order (episode set-up, attempt state, loading, object set-up, play grids,
// pictures, counters, music, statistics). The play frame runs it when
// `startLevelRequest` is set.
#include <cstring>

#include "common/random.h"
#include "common/stats.h"
#include "game/level/field_ranges.h"
#include "game/level/level_files.h"
#include "game/level/object_fields.h"
#include "game/play/characters/characters.h"
#include "game/play/objects/objects.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/play/overlays/scroll_texts.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

int randomBetween(int low, int high) { return low + nextRandom() % (high - low + 1); }

const EpisodeEnvironment& environment() { return g.project.episodeEnvironment[g.play.episode - 1]; }

void setFront(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= kGridWidth || y >= kGridHeight) return;
    g.play.frontGrid[cellIndex(x, y)] = static_cast<uint32_t>(index);
}
void setBack(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= kGridWidth || y >= kGridHeight) return;
    g.play.backGrid[cellIndex(x, y)] = static_cast<uint32_t>(index);
}
int cellsOf(int pixels) { return (pixels + kCellSize - 1) / kCellSize; }

// The episode's backgrounds, birds, earthquake and ambient sample.
void setUpEpisode() {
    PlayState& p = g.play;
    const EpisodeEnvironment& env = environment();
    std::memset(&p.background, 0, sizeof p.background);
    std::memset(p.birds, 0, sizeof p.birds);
    for (BirdRecord& b : p.birds) {
        b.speed = 50.0f;
        b.visible = b.visible2 = 1;
    }
    p.birdCount = env.birds == 2 ? 12 : (env.birds == 1 || env.birds == 3) ? 2 : 0;
    std::memset(&p.earthquake, 0, sizeof p.earthquake);
    if (env.earthquake) {
        p.earthquake.active = 1;
        p.earthquake.countdown = randomBetween(1800, 3600);
        p.earthquake.amplitudeLimit = static_cast<float>(randomBetween(4, 9));
        p.earthquake.amplitudeStep = 0.5f;
    }
    if (p.ambientEpisode != static_cast<int32_t>(p.episode)) {
        p.ambientEpisode = static_cast<int32_t>(p.episode);
        p.ambientSample = -1;
        if (env.birds == 1) p.ambientSample = loadExtraSample("data\\sounds\\wa01.wav");
        if (env.birds == 2) p.ambientSample = loadExtraSample("data\\sounds\\wa02.wav");
    }
}

// A new attempt: no failure, no fade, no used slots, the play clock at zero.
void resetAttempt() {
    PlayState& p = g.play;
    p.fadeAlpha = p.testPlay ? 255 : 0;
    p.startLevelRequest = 0;
    p.levelFailed = 0;
    p.framesSinceFailure = 0;
    p.playPhase = kPhasePlaying;
    std::memset(p.slotUsed, 0, sizeof p.slotUsed);
    p.fadeStep = 5;
    p.selectionRequest = 0;
    p.framesPlayed = 0;
    // A restart after the music faded out brings the music back.
    if (p.musicFading) resetMusicVolume();
    p.musicFading = 0;
}

// Index ranges of the sorted object table, presence flags and items.
void setUpObjects() {
    PlayState& p = g.play;
    std::memset(&p.present, 0, sizeof p.present);
    ObjectRanges& r = p.ranges;
    r = ObjectRanges{1, 1, 1};
    int used = 1;
    while (used < kObjectCount && g.level.objects[used].kind != kKindNone) ++used;
    r.used = used;
    int i = 1;
    while (i < used && g.level.objects[i].kind == kKindStone) ++i;
    r.stonesEnd = i;
    while (i < used && g.level.objects[i].active) ++i;
    r.gameObjectsEnd = i;
    p.itemCount = 0;
    p.itemsCollected = 0;
    if (used < 2) {
        p.allItems = 1;
        return;
    }
    PresenceFlags& f = p.present;
    for (int k = 1; k < used; ++k) {
        const int32_t kind = g.level.objects[k].kind;
        switch (kind) {
        case kKindStone: f.stones = 1; break;
        case kKindLever: f.levers = 1; break;
        case kKindPressurePlate: f.pressurePlates = 1; break;
        case kKindSlidingPlatform: f.slidingPlatforms = 1; break;
        case kKindLiftCabin: f.liftCabins = 1; break;
        case kKindTeleport: f.teleports = 1; break;
        case kKindBeamTeleport: f.beamTeleports = 1; break;
        case kKindCart: f.carts = 1; break;
        case kKindGate: f.gates = 1; break;
        case kKindCodeDrum: f.codeDrums = 1; break;
        case kKindShooter: f.shooters = 1; break;
        case kKindBarrier: f.barriers = 1; break;
        case kKindFastShooter: f.fastShooters = 1; break;
        case kKindCrane: f.cranes = 1; break;
        case kKindMagnet: f.magnets = 1; break;
        case kKindConveyorBelt: f.conveyorBelts = 1; break;
        case kKindOneWayBlock: f.oneWayBlocks = 1; break;
        case kKindHazard: f.hazards = 1; break;
        case kKindAnimationSwitch: f.animationSwitch = 1; f.animationSwitchIndex = k; break;
        case kKindItem: ++p.itemCount; break;
        default: break;
        }
    }
    p.allItems = p.itemCount == 0 ? 1 : 0;
}

// The front-grid footprint of one solid object; false for kinds without one.
bool writeFootprint(int index, ObjectRecord& o) {
    const int x = o.cellX, y = o.cellY;
    switch (o.kind) {
    case kKindStone:
    case kKindMagnet:
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) setFront(x + dx, y + dy, index);
        return true;
    case kKindCrane:
        if (!craneHousingOpen(o))
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 2; ++dy) setFront(x + dx, y + dy, index);
        return true;
    case kKindLiftCabin:
        // Roof and floor; the open middle rows let characters in.
        for (int dx = 0; dx < 2; ++dx) {
            setFront(x + dx, y, index);
            setFront(x + dx, y + 3, index);
        }
        return true;
    case kKindCart:
        // A U open at the top.
        for (int dy = 0; dy < 3; ++dy) {
            setFront(x, y + dy, index);
            setFront(x + 3, y + dy, index);
        }
        for (int dx = 1; dx < 3; ++dx) setFront(x + dx, y + 2, index);
        return true;
    case kKindCartCounterpart:
        // The same U upside down.
        for (int dy = 0; dy < 3; ++dy) {
            setFront(x, y + dy, index);
            setFront(x + 3, y + dy, index);
        }
        for (int dx = 1; dx < 3; ++dx) setFront(x + dx, y, index);
        return true;
    case kKindConveyorBelt:
        for (int dx = 0; dx < cellsOf(o.width); ++dx) setFront(x + dx, y, index);
        return true;
    case kKindSlidingPlatform:
        for (int dx = 0; dx < cellsOf(o.width); ++dx)
            for (int dy = 0; dy < cellsOf(o.height); ++dy) {
                if (platformMode(o) != 0) {
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < kGridWidth && y + dy < kGridHeight)
                        g.play.openGrid[cellIndex(x + dx, y + dy)] = 0;
                } else {
                    setFront(x + dx, y + dy, index);
                }
            }
        return true;
    case kKindPassage:
        for (int dx = 0; dx < cellsOf(o.width); ++dx)
            for (int dy = 0; dy < cellsOf(o.height); ++dy) setFront(x + dx, y + dy, index);
        return true;
    default:
        return false;
    }
}

// Decoration animations and the random phase of beam teleports.
void setUpAnimations() {
    const bool switchOn =
        g.play.present.animationSwitch && switchedByte(g.level.objects[g.play.present.animationSwitchIndex]);
    for (int i = 1; i < g.play.ranges.used; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind == kKindSwitchedDecoration) {
            animationStep(o) = 2;
            objectState(o) = switchOn ? kDecorationBackwards : kDecorationForwards;
        } else if (o.kind == kKindFreeRunningDecoration) {
            // It runs its own loop: one frame per tick from a frame inside its period.
            if (animationStep(o) == 0) animationStep(o) = 1;
            if (animationPeriod(o) > 0) animationFrame(o) %= animationPeriod(o);
        } else if (o.kind == kKindBeamTeleport) {
            if (o.srcTop > 1384) {
                animationPeriod(o) = randomBetween(70, 80);
                animationFrame(o) = nextRandom() % animationPeriod(o);
            } else if (o.srcTop == 1384) {
                animationPeriod(o) = 20;
                animationFrame(o) = randomBetween(0, 17);
            }
        }
    }
}

// The episode's background and sheet pictures, when they change.
void loadEpisodePictures() {
    PlayState& p = g.play;
    const EpisodeEnvironment& env = environment();
    if (p.picturesEpisode != static_cast<int32_t>(p.episode)) {
        p.picturesEpisode = static_cast<int32_t>(p.episode);
        loadEpisodeSky(static_cast<int>(p.currentLevel));
    }
    const int32_t set = env.alternativePictures ? 1 : 0;
    if (p.pictureSet != set) {
        p.pictureSet = set;
        const char* own = projectFilePath(g.project.activeProjectId, set ? "backgrounds\\anim_g.png" : "backgrounds\\anim.png");
        if (!plat::fileExists(own) || loadTexture(g.gfx.anim, own) != 0)
            loadTexture(g.gfx.anim, set ? "data\\graphic\\anim_g.kzg" : "data\\graphic\\anim.kzg");
        loadTexture(g.gfx.animpR, set ? "data\\graphic\\animp_r_g.kzg" : "data\\graphic\\animp_r.kzg");
        loadTexture(g.gfx.animpB, set ? "data\\graphic\\animp_b_g.kzg" : "data\\graphic\\animp_b.kzg");
        loadTexture(g.gfx.animpG, set ? "data\\graphic\\animp_g_g.kzg" : "data\\graphic\\animp_g.kzg");
        loadTexture(g.gfx.animS, set ? "data\\graphic\\anim_s_g.kzg" : "data\\graphic\\anim_s.kzg");
        loadTexture(g.gfx.animS2, set ? "data\\graphic\\anim_s2_g.kzg" : "data\\graphic\\anim_s2.kzg");
        loadTexture(g.gfx.animS3, set ? "data\\graphic\\anim_s3_g.kzg" : "data\\graphic\\anim_s3.kzg");
        loadTexture(g.gfx.animS4, set ? "data\\graphic\\anim_s4_g.kzg" : "data\\graphic\\anim_s4.kzg");
        loadTexture(g.gfx.animS5, set ? "data\\graphic\\anim_s5_g.kzg" : "data\\graphic\\anim_s5.kzg");
    }
}

void loadMenuPictures() {
    const uint8_t lang = g.settings.language ? 1 : 0;
    if (g.gfx.gameMenu.handle && g.gfx.loadedPictureLanguage == lang) return;
    g.gfx.loadedPictureLanguage = lang;
    loadTexture(g.gfx.gameMenu, lang ? "data\\graphic\\gmenu_cz.kzg" : "data\\graphic\\gmenu_en.kzg");
    loadTexture(g.gfx.gameInfo, lang ? "data\\graphic\\ginfo_cz.kzg" : "data\\graphic\\ginfo_en.kzg");
}

// Steps, play clock, overlays and the per-attempt records start afresh.
void resetCounters() {
    PlayState& p = g.play;
    // The kept HUD choice lives in the settings (play flags 1-3).
    p.keptHudShown = g.settings.hudShown ? 1 : 0;
    p.keptHudBestShown = g.settings.hudBestShown ? 1 : 0;
    p.keptHudTimeShown = g.settings.hudTimeShown ? 1 : 0;
    p.hudShown = p.keptHudShown;
    p.hudBestShown = p.keptHudBestShown;
    p.hudTimeShown = p.keptHudTimeShown;
    p.steps = 0;
    p.playTime = 0;
    p.timeAccumulator = 0;
    p.stepsAtLastMark = 0;
    p.timeAtLastMark = 0;
    p.selectionBlink = 200;
    p.selectionBlinksLeft = 0;
    std::memset(&p.help, 0, sizeof p.help);
    std::memset(&p.playMenu, 0, sizeof p.playMenu);
    std::memset(&p.soundPanel, 0, sizeof p.soundPanel);
    std::memset(&p.message, 0, sizeof p.message);
    p.message.duration = 255;
    std::memset(p.shots, 0, sizeof p.shots);
    std::memset(p.wallBreaks, 0, sizeof p.wallBreaks);
    std::memset(p.cellAnimation, 0, sizeof p.cellAnimation);
    std::memset(p.eventSoundVolume, 0, sizeof p.eventSoundVolume);
}

// A gate walls the cells beside it (or above and below it).
void wallBesideGates() {
    for (int i = 1; i < g.play.ranges.used; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind != kKindGate) continue;
        int cells[4][2];
        gateWallCells(o, cells);
        for (const auto& c : cells)
            if (insideGrid(c[0], c[1])) g.level.cellKind[cellIndex(c[0], c[1])] = kCellWall;
    }
}

}  // namespace

void buildPlayGrids() {
    PlayState& p = g.play;
    std::memset(p.frontGrid, 0, sizeof p.frontGrid);
    std::memset(p.backGrid, 0, sizeof p.backGrid);
    std::memset(p.openGrid, 1, sizeof p.openGrid);
    for (int i = 1; i < p.ranges.used; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind == kKindNone || !o.active) continue;
        if (writeFootprint(i, o)) continue;
        // Switches, gates and teleports take no cell; every other game
        // object stands in the back grid.
        const int32_t k = o.kind;
        if (k == kKindLever || k == kKindPressurePlate || k == kKindGate || k == kKindPassage || k == kKindTeleport ||
            k == kKindBeamTeleport)
            continue;
        setBack(o.cellX, o.cellY, i);
        if (k == kKindOneWayBlock) setBack(o.cellX, o.cellY + 1, i);
    }
    // Stacked one-way blocks two cells apart animate as one.
    for (int i = 1; i < p.ranges.used; ++i) {
        ObjectRecord& upper = g.level.objects[i];
        if (upper.kind != kKindOneWayBlock) continue;
        for (int j = 1; j < p.ranges.used; ++j) {
            ObjectRecord& lower = g.level.objects[j];
            if (j != i && lower.kind == kKindOneWayBlock && lower.cellX == upper.cellX && lower.cellY == upper.cellY + 2)
                animationFrame(lower) = animationFrame(upper);
        }
    }
    for (int i = 1; i < p.ranges.used; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind == kKindStoredStartDecoration) animationFrame(o) = o.anim[0];
    }
}

void setFramePresenceFlags() {
    PresenceFlags& f = g.play.present;
    f.helpScroll = f.logicGates = f.soundTriggers = f.openEdge = f.floatingStones = 0;
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind == kKindHelpScroll) f.helpScroll = 1;
        if (o.kind == kKindLogicGate) f.logicGates = 1;
        if (o.kind == kKindSoundTrigger) f.soundTriggers = 1;
        if (o.kind == kKindOpenEdge) f.openEdge = 1;
        if (o.kind == kKindStone && o.variant == kFloatingStone) f.floatingStones = 1;
    }
}

int startLevel() {
    PlayState& p = g.play;
    // A level index outside the project cannot be started (it would index
    // past the episode and statistics tables).
    if (p.currentLevel >= static_cast<uint32_t>(kLevelCount)) {
        p.currentCharacter = kNoCharacter;
        return kStartNoCharacter;
    }
    const int level = static_cast<int>(p.currentLevel);
    // The level's textures stay until loadEpisodePictures and
    // buildLevelPictures give them the new pictures, which then reuse them
    // instead of making them again.
    p.characterPairing = 0;
    p.episode = static_cast<uint32_t>(episodeOfLevel(level));
    setUpEpisode();
    // Sparkles of the last attempt would otherwise fly on over the new one.
    std::memset(p.sparkles, 0, sizeof p.sparkles);
    p.present.sparkleRunning = 0;
    resetAttempt();
    // An object file may be damaged and hold any number; play computes only
    // with fields inside their ranges.
    loadLevel(level);
    for (ObjectRecord& o : g.level.objects) keepObjectFieldsInRange(o);
    // No character is selected until the level says who is present.
    p.currentCharacter = kNoCharacter;
    p.charactersPresent = 0;
    for (const CharacterStart& c : g.level.characters) p.charactersPresent += c.present ? 1 : 0;
    for (int c = 0; c < kCharacterCount; ++c)
        if (g.level.characters[c].present) {
            p.currentCharacter = static_cast<uint32_t>(c);
            break;
        }
    setUpCharacters();
    if (p.currentCharacter == kNoCharacter) return kStartNoCharacter;
    p.characters[p.currentCharacter].selected = 1;
    // The object ranges come first: the grids and animations walk them.
    setUpObjects();
    buildPlayGrids();
    setUpAnimations();
    loadScrollTexts(level);
    // The records to beat, shown by the HUD.
    const bool stats = g.stats.statisticsLoaded != 0;
    p.bestSteps = stats ? g.stats.field[kBestSteps][level] : 0;
    p.bestTime = stats ? g.stats.field[kBestTime][level] : 0;
    // A test play keeps the pictures it has; a played level takes its episode's.
    if (!p.testPlay) loadEpisodePictures();
    loadMenuPictures();
    buildLevelPictures();
    // Kept for the save-slot checks: a slot saved under another lock does not fit.
    p.levelLockCount = g.records.levelLockCount[level];
    resetCounters();
    if (p.startMusic) {
        playMusicTrack(static_cast<int>(p.episode));
        p.startMusic = 0;
    }
    p.echo = environment().echo;
    // A closed gate's wall cells are written into the cell grid itself.
    wallBesideGates();
    if (stats && !p.noWrites) countLevelStart(g.project.activeProjectId, g.stats, level);
    p.firstLoadPending = 1;
    setFramePresenceFlags();
    p.restarting = 0;
    return kStartOk;
}
