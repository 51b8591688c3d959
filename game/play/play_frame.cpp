// The play screen's frame: one tick of play in its fixed order (latches,
// level start, the simulation passes, event sounds, drawing, keys, fades and
// phase ends, the clock). Each step is a small function below; the passes
// themselves live in their family files.
#include <cmath>
#include <cstring>

#include "common/random.h"
#include "common/stats.h"
#include "game/play/characters/characters.h"
#include "game/play/play.h"
#include "game/play/replay.h"
#include "game/services/availability.h"
#include "game/services/handover.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/play_state.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

// A failed attempt waits this many frames before the automatic menu; the test is for equality, so
// it fires on one frame only.
constexpr uint32_t kFramesBeforeMenu = 120;

// The mouse latch is cleared only once both buttons are up, so one held click cannot act again on
// the next frame.
void releaseLatches() {
    PlayState& p = g.play;
    if (p.mouseLatch && !g.shell.leftButtonDown && !g.shell.rightButtonDown) p.mouseLatch = 0;
    releaseKeyLatch();
}


// Recording starts before the level is built. If the start fails, the request is dropped so it is
// not retried every frame, and both latches are set so the press that led here does not act on the
// screen it falls back to.
void startLevelWhenAsked() {
    PlayState& p = g.play;
    if (!p.startLevelRequest) return;
    beginAttemptRecording();
    if (startLevel() != kStartOk) {
        p.startLevelRequest = 0;
        leavePlayScreen(p.testPlay ? kScreenEditor : kScreenMainMenu);
        p.keyLatch = 1;
        p.mouseLatch = 1;
    }
}

void countFailureFrames() {
    if (g.play.levelFailed) ++g.play.framesSinceFailure;
}

// Passes raise these volumes during the frame and playEventSounds plays each kind whose volume is
// above zero, so zeroing them first makes each kind sound at most once per frame.
void clearEventSounds() { std::memset(g.play.eventSoundVolume, 0, sizeof g.play.eventSoundVolume); }

// f refers to g.play.present itself, so a flag that an earlier pass clears is already seen by the
// later checks in the same frame. Wall breaks, timers and decorations run unconditionally.
void runSimulation() {
    const PresenceFlags& f = g.play.present;
    if (f.stones) {
        removeStonesOutOfField();
        if (g.play.present.stones) touchingStonesPass();
    }
    if (f.cranes) cranePass();
    if (f.magnets) magnetPass();
    if (f.stones) stoneMotionPass();
    if (f.conveyorBelts) beltPass();
    if (f.stones) {
        stoneFallPass();
        if (f.floatingStones) risingStonesPass();
    }
    startWallBreaks();
    wallBreakPass();
    if (f.levers) leverPass();
    if (f.pressurePlates) platePass();
    if (f.logicGates) logicGatePass();
    if (f.soundTriggers) soundTriggerPass();
    timerPass();
    if (f.slidingPlatforms) platformPass();
    if (f.liftCabins) liftPass();
    // The stone links run only after all three movers have moved this frame, and only when
    // floating stones exist.
    if (f.floatingStones) {
        if (f.liftCabins) liftStoneLinkPass();
        if (f.cranes) craneStoneLinkPass();
        if (f.slidingPlatforms) platformStoneLinkPass();
    }
    if (f.shooters || f.fastShooters) shooterPass();
    // Characters update after every mover and shooter, and before rolling stones, barriers and the
    // remaining families.
    updateCharacters();
    if (f.stones) rollingStonesPass();
    if (f.barriers || f.oneWayBlocks) barrierPass();
    if (f.hazards) hazardPass();
    if (f.codeDrums) codeDrumPass();
    if (f.gates) gatePass();
    if (f.sparkleRunning) sparklePass();
    if (f.carts) cartPass();
    decorationPass();
}

void playEventSounds() {
    for (int k = 0; k < kEventSoundKinds; ++k)
        if (g.play.eventSoundVolume[k] > 0)
            playSample(g.audio.samples[kEventSoundSamples[k]], kSoundRate, g.play.eventSoundVolume[k]);
}

// In test play the editor returns without the failure sound. Otherwise the menu slides in at step
// 10, unless it is already open.
void automaticMenuAfterFailure() {
    PlayState& p = g.play;
    if (!p.levelFailed || p.framesSinceFailure != kFramesBeforeMenu) return;
    if (p.testPlay) {
        stopLoopingSounds();
        leavePlayScreen(kScreenEditor);
        return;
    }
    playSound(kSoundAttemptFailed);
    if (!p.playMenu.open) {
        p.playMenu.open = 1;
        p.playMenu.slide = 0;
        p.playMenu.slideStep = 10;
    }
}

// slide runs from 0 to 255. Opening at +10 reaches 255 on the 26th frame. Closing at -10 continues
// until it passes below 0, which shuts the panel and releases both knobs.
void slidePanels() {
    for (SlidingPanel* s : {&g.play.playMenu, &g.play.soundPanel}) {
        if (!s->open) continue;
        s->slide += s->slideStep;
        if (s->slide > 255) s->slide = 255;
        if (s->slide < 0) {
            s->slide = 0;
            s->open = 0;
            s->musicKnobGrabbed = s->soundKnobGrabbed = 0;
        }
    }
}

// The banner fades in, stays for its duration, then fades out; the solved
// banner starts the scene's fade-out instead.
void advanceMessage() {
    PlayState& p = g.play;
    MessageBanner& m = p.message;
    if (!m.shown) return;
    m.alpha += m.fadeStep;
    if (m.alpha > 255) m.alpha = 255;
    ++m.counter;
    // Only the frame where counter equals duration acts. While playing, the banner starts fading
    // out at -10 per frame. Once solved, the scene fades out at -2 instead, unless a fade-out is
    // already running.
    if (m.counter == m.duration) {
        if (p.playPhase == kPhasePlaying) {
            m.fadeStep = -10;
        } else if (p.playPhase == kPhaseSolved && p.fadeStep >= 0) {
            p.fadeStep = -2;
            startMusicFade();
        }
    }
    // A fading banner is hidden once its alpha drops below 0.
    if (m.alpha < 0) {
        m.alpha = 0;
        m.shown = 0;
    }
    // While solved, the menu and help stay shut every frame.
    if (p.playPhase == kPhaseSolved) {
        p.playMenu.open = 0;
        p.help.open = 0;
    }
}

// Each frame lowers the level by 1% of musicLevel(), at least 1. For example, 80 gives 80/100 = 0,
// so the step is 1, while 500 gives 5. The level stops at 0.
void advanceMusicFade() {
    PlayState& p = g.play;
    if (!p.musicFading) return;
    const int step = musicLevel() / 100 > 0 ? musicLevel() / 100 : 1;
    p.musicFadeLevel = p.musicFadeLevel > step ? p.musicFadeLevel - step : 0;
    setMusicLevel(p.musicFadeLevel);
}

// fadeAlpha is clamped to 0..255 and mirrored into the audio fade level. The phase action runs
// only when a fade-out (negative step) has reached 0: from 255, that takes 128 frames at -2 or 51
// frames at -5.
void advanceFade() {
    PlayState& p = g.play;
    int32_t a = static_cast<int32_t>(p.fadeAlpha) + p.fadeStep;
    a = a < 0 ? 0 : a > 255 ? 255 : a;
    p.fadeAlpha = static_cast<uint32_t>(a);
    g.audio.playFadeLevel = a;
    if (a != 0 || p.fadeStep >= 0) return;
    switch (p.playPhase) {
    case kPhaseLeaving:
        stopLoopingSounds();
        p.startMusic = 1;
        leavePlayScreen(kScreenMainMenu);
        break;
    case kPhaseRestarting:
        stopLoopingSounds();
        // Setting screenEntered again makes firstFrameSetUp run anew on the next frame.
        p.restarting = 1;
        p.startLevelRequest = 1;
        g.shell.screenEntered = 1;
        break;
    case kPhaseSolved:
        stopLoopingSounds();
        // The start request stays set, so the next play entry begins a level.
        leavePlayScreen(p.lastLevelSolved ? kScreenStoryBook : kScreenLevelResults);
        p.startLevelRequest = 1;
        break;
    default:
        break;
    }
}

// selectionBlink climbs from -200 in steps of 40 and wraps after reaching 200, which makes 10
// frames per blink. The characters' drawing turns it into an alpha of abs(blink) + 55, so 55..255.
void advanceSelectionBlink() {
    PlayState& p = g.play;
    if (p.selectionBlinksLeft == 0) return;
    p.selectionBlink += 40;
    if (p.selectionBlink >= 200) {
        p.selectionBlink = -200;
        --p.selectionBlinksLeft;
    }
}

// Before a quake the countdown runs, with the warning sound 15 frames before the shaking. During a
// quake, angle advances 30 degrees per frame, so one cycle lasts 12 frames, and each cycle moves
// the amplitude by amplitudeStep. For example, with a limit of 4 the amplitude climbs to 4.5 in 9
// cycles and then falls to -0.5 in 10 more: 19 cycles, or 228 frames.
void advanceEarthquake() {
    Earthquake& q = g.play.earthquake;
    g.gfx.horizontalShake = q.active;
    if (!q.active) return;
    if (!q.shaking) {
        --q.countdown;
        if (q.countdown == 15) playSound(kSoundQuakeWarning);
        if (q.countdown <= 0) {
            q.shaking = 1;
            q.angle = 0.0f;
            q.amplitude = 0.0f;
            q.amplitudeStep = 0.5f;
        }
    } else {
        q.angle += 30.0f;
        if (q.angle >= 360.0f) {
            q.angle -= 360.0f;
            q.amplitude += q.amplitudeStep;
            if (q.amplitude > q.amplitudeLimit) q.amplitudeStep = -q.amplitudeStep;
        }
        if (q.amplitude < 0.0f) {
            q.shaking = 0;
            q.amplitude = 0.0f;
            // The next quake's limit is 4..9. The pause before it alternates between 600..1200
            // frames and 14000..21200 frames.
            q.amplitudeLimit = static_cast<float>(4 + nextRandom() % 6);
            q.countdown = q.longPauseNext ? 14000 + nextRandom() % 7201 : 600 + nextRandom() % 601;
            q.longPauseNext = q.longPauseNext ? 0 : 1;
        }
    }
    // The shift is rounded to whole pixels.
    q.shift = static_cast<float>(std::lround(std::sin(q.angle * 3.14159265f / 180.0f) * q.amplitude));
    g.gfx.horizontalShift = q.shift;
}

// With no valid current character the listener keeps its last position.
void keepListenerCurrent() {
    const PlayState& p = g.play;
    if (p.currentCharacter >= kCharacterCount) return;
    g.audio.listenerX = p.characters[p.currentCharacter].pixelX;
    g.audio.listenerY = p.characters[p.currentCharacter].pixelY;
}

// screenEntered is cleared here, so this runs once per entry or restart.
void firstFrameSetUp() {
    if (!g.shell.screenEntered) return;
    g.shell.screenEntered = 0;
    g.shell.playOwnsSounds = true;
    g.audio.loopingSoundsOn = 1;
}

}  // namespace

// Leaving the play screen: the next screen must not shake or fade its sounds.
void leavePlayScreen(uint8_t screen) {
    switchScreen(screen);
    g.gfx.horizontalShake = 0;
    g.gfx.horizontalShift = 0.0f;
    g.audio.onPlayScreen = 0;
    g.audio.playFadeLevel = 255;
}

// The microsecond sum is kept in 64 bits and divided afresh each frame, so no rounding builds up.
// For example, 60 frames give 1000020 us, which is 1000 ms of playTime. The clock stands still
// outside the playing phase.
void advancePlayClock() {
    PlayState& p = g.play;
    if (p.playPhase != kPhasePlaying) return;
    p.timeAccumulator += kFrameMicroseconds;
    p.playTime = static_cast<uint32_t>(p.timeAccumulator / 1000);
}

void startMusicFade() {
    g.play.musicFading = 1;
    g.play.musicFadeLevel = musicLevel();
}

// With noWrites nothing is recorded. The solved and best fields keep the defaults of AttemptEnd.
void recordAttemptUnsolved() {
    PlayState& p = g.play;
    if (p.noWrites) return;
    AttemptEnd a;
    a.steps = p.steps;
    a.time = p.playTime;
    a.stepsAtLastMark = p.stepsAtLastMark;
    a.timeAtLastMark = p.timeAtLastMark;
    a.testPlay = p.testPlay != 0;
    accountAttemptEnd(g.project.activeProjectId, g.project.projectKey, g.stats, g.records,
                      static_cast<int>(p.currentLevel), a);
}

void endLevelWhenSolved() {
    PlayState& p = g.play;
    if (p.playPhase != kPhasePlaying || p.charactersInExit != p.charactersPresent) return;
    if (!p.allItems) {
        MessageBanner& m = p.message;
        // An item reminder that is already shown keeps its alpha when it is rebuilt on each frame
        // the exit stays full, so it does not fade in again.
        if (!m.shown || m.id != kMessageItemsMissing) m.alpha = 0;
        m = MessageBanner{1, {}, kMessageItemsMissing, 0, m.alpha, 10, 40};
        return;
    }
    const int level = static_cast<int>(p.currentLevel);
    if (!p.testPlay) {
        // The next level is the next one the project offers; after the last
        // of them the project is finished for this player.
        const int next = nextAvailableLevel(level);
        if (next < 0) {
            p.lastLevelSolved = 1;
            // After the last offered level, the highest level reached rises to at least this
            // level's 1-based number.
            if (g.stats.highestLevelReached < static_cast<uint32_t>(level + 1))
                g.stats.highestLevelReached = static_cast<uint32_t>(level + 1);
        } else {
            // The progress moves the menu to the level after the 1-based
            // number it is given: the next offered level's index is that
            // number, so the menu lands on the next offered level.
            uint32_t menuLevel = g.stats.selectedLevel, highest = g.stats.highestLevelReached;
            p.lastLevelSolved = levelProgress(g.stats, next, menuLevel, highest) ? 1 : 0;
            g.stats.selectedLevel = menuLevel;
            g.stats.highestLevelReached = highest;
        }
    }
    // The earlier bests are copied before a new best overwrites them.
    p.previousBestSteps = p.bestSteps;
    p.previousBestTime = p.bestTime;
    const bool newBest = isNewBest(g.stats, level, p.steps, p.playTime);
    if (newBest) {
        p.bestSteps = p.steps;
        p.bestTime = p.playTime;
    }
    storeReplayIfBest(level, p.steps, p.playTime, newBest);
    if (!p.noWrites) {
        AttemptEnd a;
        a.steps = p.steps;
        a.time = p.playTime;
        a.stepsAtLastMark = p.stepsAtLastMark;
        a.timeAtLastMark = p.timeAtLastMark;
        a.solved = true;
        a.newBest = newBest;
        a.testPlay = p.testPlay != 0;
        accountAttemptEnd(g.project.activeProjectId, g.project.projectKey, g.stats, g.records, level, a);
    }
    // Leaving the playing phase stops the clock and keeps this function from running again. The
    // solved banner's duration of 200 frames later starts the scene fade in advanceMessage.
    p.playPhase = kPhaseSolved;
    p.message = MessageBanner{1, {}, kMessageSolved, 0, 0, 10, 200};
    for (CharacterRecord& c : p.characters)
        if (c.present) {
            c.state = kCharVictory;
            c.stateFramesLeft = 100;
        }
    if (!p.testPlay) playSound(kSoundSolved);
}

namespace {

void playOneFrame() {
    PlayState& p = g.play;
    g.audio.onPlayScreen = 1;
    firstFrameSetUp();
    releaseLatches();
    startLevelWhenAsked();
    // A failed level start has already switched screens, so nothing more of this frame runs.
    if (g.shell.screenState != kScreenPlay) return;
    recordFrameInput();
    countFailureFrames();
    clearEventSounds();
    runSimulation();
    playEventSounds();
    keepListenerCurrent();
    advanceBackgrounds();
    drawPlayScene();
    playKeys();
    if (g.shell.screenState != kScreenPlay) return;
    automaticMenuAfterFailure();
    if (g.shell.screenState != kScreenPlay) return;
    slidePanels();
    advanceMessage();
    advanceMusicFade();
    advanceFade();
    loopSoundsFrame();
    // A phase that ended this frame has left the screen: nothing more of play.
    if (g.shell.screenState != kScreenPlay) return;
    advanceSelectionBlink();
    advanceEarthquake();
    advancePlayClock();
    // After a failure, the Ctrl pair and Q are ignored.
    if (!p.levelFailed) playKeysAfterTime();
    ++p.framesPlayed;
}

}  // namespace

// When the replay cannot supply this frame's input, the whole frame is skipped.
void playFrame() {
    // A replay's keys are in place before anything of the frame reads them.
    if (replayRunning() && !feedReplayFrame()) return;
    playOneFrame();
    if (replayRunning()) replayFrameDone();
}
