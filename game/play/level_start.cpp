// The level start: prepares one attempt of g.play.currentLevel in its fixed
// order (episode set-up, attempt state, loading, object set-up, play grids,
// pictures, counters, music, statistics). The play frame runs it when
// `start level request` is set.
#include <cstring>

#include "common/random.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/play/characters/characters.h"
#include "game/level/object_fields.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/play/overlays/scroll_texts.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

// Inclusive range by modulo: randomBetween(4, 9) takes nextRandom() % 6 and gives 4 to 9. It needs
// high >= low.
int randomBetween(int low, int high) { return low + nextRandom() % (high - low + 1); }

// Episodes are numbered from 1, so episode 1 reads table entry 0; p.episode must be set before
// this is called.
const EpisodeEnvironment& environment() { return g.project.episodeEnvironment[g.play.episode - 1]; }

// Cells outside the grid are dropped, so a footprint crossing the edge is clipped rather than
// written out of bounds.
void setFront(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= kGridWidth || y >= kGridHeight) return;
    g.play.frontGrid[cellIndex(x, y)] = static_cast<uint32_t>(index);
}
void setBack(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= kGridWidth || y >= kGridHeight) return;
    g.play.backGrid[cellIndex(x, y)] = static_cast<uint32_t>(index);
}
// Rounds a pixel size up to whole cells: kCellSize + 1 pixels give 2 cells, 0 pixels give 0.
int cellsOf(int pixels) { return (pixels + kCellSize - 1) / kCellSize; }

// Step 2: backgrounds, birds, earthquake and the ambient sample of the episode.
void setUpEpisode() {
    PlayState& p = g.play;
    const EpisodeEnvironment& env = environment();
    // Background, birds and earthquake are cleared on every start and then filled from the
    // episode's environment.
    std::memset(&p.background, 0, sizeof p.background);
    std::memset(p.birds, 0, sizeof p.birds);
    for (BirdRecord& b : p.birds) {
        b.speed = 50.0f;
        b.visible = b.visible2 = 1;
    }
    // env.birds 2 gives 12 birds, 1 or 3 gives 2, any other value none.
    p.birdCount = env.birds == 2 ? 12 : (env.birds == 1 || env.birds == 3) ? 2 : 0;
    std::memset(&p.earthquake, 0, sizeof p.earthquake);
    if (env.earthquake) {
        p.earthquake.active = 1;
        // A countdown from 1800 to 3600 and an amplitude limit from 4 to 9, drawn anew on each
        // start.
        p.earthquake.countdown = randomBetween(1800, 3600);
        p.earthquake.amplitudeLimit = static_cast<float>(randomBetween(4, 9));
        p.earthquake.amplitudeStep = 0.5f;
    }
    // The ambient sample is reloaded only when the episode changes, so restarting a level keeps
    // it; it stays -1 unless env.birds is 1 or 2.
    if (p.ambientEpisode != static_cast<int32_t>(p.episode)) {
        p.ambientEpisode = static_cast<int32_t>(p.episode);
        p.ambientSample = -1;
        if (env.birds == 1) p.ambientSample = loadExtraSample("data\\sounds\\wa01.wav");
        if (env.birds == 2) p.ambientSample = loadExtraSample("data\\sounds\\wa02.wav");
    }
}

// Step 4.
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

// Step 7: index ranges, presence flags and items.
void setUpObjects() {
    PlayState& p = g.play;
    std::memset(&p.present, 0, sizeof p.present);
    ObjectRanges& r = p.ranges;
    // Index 0 is never an object: every range starts at 1.
    r = ObjectRanges{1, 1, 1};
    int used = 1;
    while (used < kObjectCount && g.level.objects[used].kind != 0) ++used;
    // used ends at the first empty record, so records after a gap are not reached by any pass that
    // stops at used.
    r.used = used;
    int i = 1;
    while (i < used && g.level.objects[i].kind == 1) ++i;
    // The scan expects kind 1 objects first, then the active ones. Example: kinds 1, 1, 7, 7, 0 at
    // indices 1 to 5 with both 7s active give used 5, stonesEnd 3 and gameObjectsEnd 5.
    r.stonesEnd = i;
    while (i < used && g.level.objects[i].active) ++i;
    r.gameObjectsEnd = i;
    p.itemCount = 0;
    p.itemsCollected = 0;
    // used below 2 means the table holds no object, so there is nothing to collect and the
    // presence flags stay cleared.
    if (used < 2) {
        p.allItems = 1;
        return;
    }
    PresenceFlags& f = p.present;
    for (int k = 1; k < used; ++k) {
        const int32_t kind = g.level.objects[k].kind;
        switch (kind) {
        case 1: f.kind1 = 1; break;
        case 24: f.kind24 = 1; break;
        case 25: f.kind25 = 1; break;
        case 26: f.kind26 = 1; break;
        case 27: f.kind27 = 1; break;
        case 28: f.kind28 = 1; break;
        case 29: f.kind29 = 1; break;
        case 30: f.kind30 = 1; break;
        case 32: f.kind32 = 1; break;
        case 34: f.kind34 = 1; break;
        case 36: f.kind36 = 1; break;
        case 39: f.kind39 = 1; break;
        case 40: f.kind40 = 1; break;
        case 41: f.kind41 = 1; break;
        case 42: f.kind42 = 1; break;
        case 46: f.kind46 = 1; break;
        case 47: f.kind47 = 1; break;
        case 48: f.kind48 = 1; break;
        // A later kind 49 object overwrites the index, so the last one in the table is remembered.
        case 49: f.kind49 = 1; f.kind49Index = k; break;
        // Kind 45 is counted instead of flagged; allItems is set only when the count stays 0.
        case 45: ++p.itemCount; break;
        default: break;
        }
    }
    p.allItems = p.itemCount == 0 ? 1 : 0;
}

// The front-grid footprint of one solid object; false for kinds without one.
bool writeFootprint(int index, ObjectRecord& o) {
    // A true result tells buildPlayGrids the kind is handled even when nothing was written, as for
    // kind 41 with its first flag byte set.
    const int x = o.cellX, y = o.cellY;
    switch (o.kind) {
    case 1:
    case 42:
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) setFront(x + dx, y + dy, index);
        return true;
    case 41:
        if (!firstFlagByte(o))
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 2; ++dy) setFront(x + dx, y + dy, index);
        return true;
    case 27:
        // Rows y and y + 3 of two columns are solid, leaving the two rows between them free.
        for (int dx = 0; dx < 2; ++dx) {
            setFront(x + dx, y, index);
            setFront(x + dx, y + 3, index);
        }
        return true;
    case 30:
        // Columns x and x + 3 over rows y to y + 2, plus the two middle cells of row y + 2: a
        // shape four cells wide, open at the top.
        for (int dy = 0; dy < 3; ++dy) {
            setFront(x, y + dy, index);
            setFront(x + 3, y + dy, index);
        }
        for (int dx = 1; dx < 3; ++dx) setFront(x + dx, y + 2, index);
        return true;
    case 31:
        // The same sides with the middle cells in row y instead, so it is open at the bottom.
        for (int dy = 0; dy < 3; ++dy) {
            setFront(x, y + dy, index);
            setFront(x + 3, y + dy, index);
        }
        for (int dx = 1; dx < 3; ++dx) setFront(x + dx, y, index);
        return true;
    case 46:
        for (int dx = 0; dx < cellsOf(o.width); ++dx) setFront(x + dx, y, index);
        return true;
    case 26:
        for (int dx = 0; dx < cellsOf(o.width); ++dx)
            for (int dy = 0; dy < cellsOf(o.height); ++dy) {
                // A nonzero mode writes nothing to the front grid and clears openGrid instead; the
                // bounds test is written out because setFront is not used here.
                if (platformMode(o) != 0) {
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < kGridWidth && y + dy < kGridHeight)
                        g.play.openGrid[cellIndex(x + dx, y + dy)] = 0;
                } else {
                    setFront(x + dx, y + dy, index);
                }
            }
        return true;
    case 33:
        for (int dx = 0; dx < cellsOf(o.width); ++dx)
            for (int dy = 0; dy < cellsOf(o.height); ++dy) setFront(x + dx, y + dy, index);
        return true;
    default:
        return false;
    }
}

// Step 9: decoration animations and the random phase of beam teleports.
void setUpAnimations() {
    // Reads the index setUpObjects remembered, so step 7 must run first; only the last kind 49 in
    // the table decides.
    const bool kind49On = g.play.present.kind49 && switchedByte(g.level.objects[g.play.present.kind49Index]);
    for (int i = 1; i < g.play.ranges.used; ++i) {
        ObjectRecord& o = g.level.objects[i];
        // Kind 220 starts at step 2 and takes state 6 when that kind 49 object is switched on,
        // otherwise 2.
        if (o.kind == 220) {
            animationStep(o) = 2;
            objectState(o) = kind49On ? 6 : 2;
        } else if (o.kind == 226) {
            // Kind 226 runs its own loop: one frame per tick from a frame inside its period.
            if (animationStep(o) == 0) animationStep(o) = 1;
            if (animationPeriod(o) > 0) animationFrame(o) %= animationPeriod(o);
        } else if (o.kind == 29) {
            // Kind 29 objects pick their period and frame from their picture's top edge; with a
            // smaller srcTop the stored values are kept.
            if (o.srcTop > 1384) {
                animationPeriod(o) = randomBetween(70, 80);
                // A random frame within the period, so such objects do not animate in step.
                animationFrame(o) = nextRandom() % animationPeriod(o);
            } else if (o.srcTop == 1384) {
                animationPeriod(o) = 20;
                animationFrame(o) = randomBetween(0, 17);
            }
        }
    }
}

// Step 12: the episode's background and sheet pictures, when they change.
void loadEpisodePictures() {
    PlayState& p = g.play;
    const EpisodeEnvironment& env = environment();
    // picturesEpisode and pictureSet persist across starts, so the sky and sheets are reloaded
    // only when the episode or the picture set differs from the last load.
    if (p.picturesEpisode != static_cast<int32_t>(p.episode)) {
        p.picturesEpisode = static_cast<int32_t>(p.episode);
        loadEpisodeSky(static_cast<int>(p.currentLevel));
    }
    const int32_t set = env.alternativePictures ? 1 : 0;
    if (p.pictureSet != set) {
        p.pictureSet = set;
        const char* own = projectFilePath(g.project.activeProjectId, set ? "backgrounds\\anim_g.png" : "backgrounds\\anim.png");
        // The project's own anim picture is preferred; the data sheet is loaded when that file is
        // missing or loadTexture returns nonzero for it.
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
    // Reloaded only before the first load or after a change of language; any nonzero language
    // picks the _cz pictures.
    if (g.gfx.gameMenu.handle && g.gfx.loadedPictureLanguage == lang) return;
    g.gfx.loadedPictureLanguage = lang;
    loadTexture(g.gfx.gameMenu, lang ? "data\\graphic\\gmenu_cz.kzg" : "data\\graphic\\gmenu_en.kzg");
    loadTexture(g.gfx.gameInfo, lang ? "data\\graphic\\ginfo_cz.kzg" : "data\\graphic\\ginfo_en.kzg");
}

// Step 14.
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

// Step 16: a gate walls the cells beside it.
void wallBesideGates() {
    // Walls the same cells that gateWallCells in barriers.cpp picks: above and below for a nonzero
    // variant, left and right otherwise; cells outside the grid are skipped.
    for (int i = 1; i < g.play.ranges.used; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind != 32) continue;
        const int x = o.cellX, y = o.cellY;
        const int cells[4][2] = {{x, y - 1}, {x + 1, y - 1}, {x, y + 2}, {x + 1, y + 2}};
        const int sideCells[4][2] = {{x - 1, y}, {x + 2, y}, {x - 1, y + 1}, {x + 2, y + 1}};
        const auto& list = o.variant != 0 ? cells : sideCells;
        for (const auto& c : list)
            if (c[0] >= 0 && c[1] >= 0 && c[0] < kGridWidth && c[1] < kGridHeight)
                g.level.cellKind[cellIndex(c[0], c[1])] = kCellWall;
    }
}

}  // namespace

void buildPlayGrids() {
    PlayState& p = g.play;
    // Grids hold object indices with 0 as none; the open grid starts at 1 everywhere and only kind
    // 26 platforms with a nonzero mode clear cells in it.
    std::memset(p.frontGrid, 0, sizeof p.frontGrid);
    std::memset(p.backGrid, 0, sizeof p.backGrid);
    std::memset(p.openGrid, 1, sizeof p.openGrid);
    for (int i = 1; i < p.ranges.used; ++i) {
        ObjectRecord& o = g.level.objects[i];
        if (o.kind == 0 || !o.active) continue;
        if (writeFootprint(i, o)) continue;
        const int32_t k = o.kind;
        // These kinds get no back-grid cell; every other kind takes its top-left cell, kind 47
        // also the cell below, and a later index overwrites an earlier one in a shared cell.
        if (k == 24 || k == 25 || k == 32 || k == 33 || k == 28 || k == 29) continue;
        setBack(o.cellX, o.cellY, i);
        if (k == 47) setBack(o.cellX, o.cellY + 1, i);
    }
    // Stacked one-way blocks two cells apart animate as one.
    for (int i = 1; i < p.ranges.used; ++i) {
        ObjectRecord& upper = g.level.objects[i];
        if (upper.kind != 47) continue;
        for (int j = 1; j < p.ranges.used; ++j) {
            ObjectRecord& lower = g.level.objects[j];
            // The lower block, two cells down in the same column, copies the upper block's frame
            // once here.
            if (j != i && lower.kind == 47 && lower.cellX == upper.cellX && lower.cellY == upper.cellY + 2)
                animationFrame(lower) = animationFrame(upper);
        }
    }
    for (int i = 1; i < p.ranges.used; ++i) {
        ObjectRecord& o = g.level.objects[i];
        // Kind 800 objects start from their stored start value.
        if (o.kind == 800) animationFrame(o) = o.anim[0];
    }
}

void setFramePresenceFlags() {
    // The four kind flags and stoneVariant5 are cleared and rebuilt from the whole table, not only
    // the used range, so an object whose kind became 0 sets none of them.
    PresenceFlags& f = g.play.present;
    f.kind35 = f.kind51 = f.kind53 = f.kind54 = f.stoneVariant5 = 0;
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& o = g.level.objects[i];
        if (o.kind == 35) f.kind35 = 1;
        if (o.kind == 51) f.kind51 = 1;
        if (o.kind == 53) f.kind53 = 1;
        if (o.kind == 54) f.kind54 = 1;
        if (o.kind == 1 && o.variant == 5) f.stoneVariant5 = 1;
    }
}

int startLevel() {
    PlayState& p = g.play;
    // A level index outside the project cannot be started (it would index
    // past the episode and statistics tables).
    if (p.currentLevel >= static_cast<uint32_t>(kLevelCount)) {
        // Nothing of the attempt is prepared; only the current character is cleared.
        p.currentCharacter = kNoCharacter;
        return kStartNoCharacter;
    }
    const int level = static_cast<int>(p.currentLevel);
    // 1. The level's textures stay until step 12 gives them the new pictures,
    // which then reuses them instead of making them again.
    p.characterPairing = 0;
    // 2.
    p.episode = static_cast<uint32_t>(episodeOfLevel(level));
    // setUpEpisode reads the environment through p.episode, so the episode must be set just
    // before.
    setUpEpisode();
    // 3.
    std::memset(p.sparkles, 0, sizeof p.sparkles);
    // Sparkles are cleared with their running flag, so no sparkle of the last attempt carries
    // over.
    p.present.sparkleRunning = 0;
    // 4.
    resetAttempt();
    // 5.
    loadLevel(level);
    // loadLevel has replaced g.level, so every later step reads the new level; the current
    // character is chosen again below.
    p.currentCharacter = kNoCharacter;
    // 6.
    p.charactersPresent = 0;
    for (const CharacterStart& c : g.level.characters) p.charactersPresent += c.present ? 1 : 0;
    // The lowest-numbered present character becomes current: with only characters 2 and 3 present,
    // charactersPresent is 2 and character 2 starts selected.
    for (int c = 0; c < kCharacterCount; ++c)
        if (g.level.characters[c].present) {
            p.currentCharacter = static_cast<uint32_t>(c);
            break;
        }
    setUpCharacters();
    // With no present character the start ends after setUpCharacters, skipping objects, grids,
    // pictures, music and statistics.
    if (p.currentCharacter == kNoCharacter) return kStartNoCharacter;
    p.characters[p.currentCharacter].selected = 1;
    // 7.
    setUpObjects();
    // 8.
    buildPlayGrids();
    // 9.
    setUpAnimations();
    // 10.
    loadScrollTexts(level);
    // 11.
    const bool stats = g.stats.statisticsLoaded != 0;
    p.bestSteps = stats ? g.stats.field[kBestSteps][level] : 0;
    p.bestTime = stats ? g.stats.field[kBestTime][level] : 0;
    // 12.
    if (!p.testPlay) loadEpisodePictures();
    // Test play skips the episode pictures above; the menu and level pictures are built in either
    // case.
    loadMenuPictures();
    buildLevelPictures();
    // 13.
    p.levelLockCount = g.records.levelLockCount[level];
    // 14.
    resetCounters();
    // 15.
    if (p.startMusic) {
        // startMusic is cleared after playing, so a later start plays the track only when it is
        // requested again.
        playMusicTrack(static_cast<int>(p.episode));
        p.startMusic = 0;
    }
    p.echo = environment().echo;
    // 16.
    wallBesideGates();
    // 17.
    if (stats && !p.noWrites) countLevelStart(g.project.activeProjectId, g.stats, level);
    // 18.
    p.firstLoadPending = 1;
    // 19.
    setFramePresenceFlags();
    // 20.
    p.restarting = 0;
    return kStartOk;
}
