// The play screen's keys: the function keys, Esc, U, Backspace, Enter, the
// save and load keys (after the scene is drawn), and after the clock both Ctrl
// keys and Q. Each key acts once per press through the latches of g.play.
#include "game/play/play.h"
#include "game/play/play_state.h"
#include "game/shell/audio.h"
#include "game/shell/settings.h"
#include "game/shell/shell.h"
#include "game/shell/state.h"
#include "platform/video.h"

namespace {

constexpr int kKeyF1 = 0x70, kKeyF2 = 0x71, kKeyF3 = 0x72, kKeyF4 = 0x73, kKeyF5 = 0x74, kKeyF9 = 0x78;
constexpr int kKeyEsc = 0x1B, kKeyU = 0x55, kKeyEnter = 0x0D, kKeyBackspace = 0x08, kKeyQ = 0x51;
constexpr int kKeyLeftCtrl = 0xA2, kKeyRightCtrl = 0xA3;
constexpr int kSoundMenuItem = 8, kSoundHelpOpen = 25, kSoundHelpClose = 44;
constexpr int kSoundSaved = 26, kSoundLoaded = 27, kSoundRefused = 28;

bool down(int k) { return plat::isKeyDown(k); }

void openPanel(SlidingPanel& s) {
    s.open = 1;
    s.slide = 0;
    s.slideStep = 10;
}
void closePanel(SlidingPanel& s) { s.slideStep = -10; }

void closeSoundPanel() {
    closePanel(g.play.soundPanel);
    if (!g.play.noWrites) writeSettings();
}

void leaveTestPlay() {
    recordAttemptUnsolved();
    stopLoopingSounds();
    leavePlayScreen(kScreenEditor);
}

void showMessage(uint32_t id) { g.play.message = MessageBanner{1, {}, id, 0, 0, 10, 100}; }

void helpKey() {
    HelpOverlay& h = g.play.help;
    if (!h.open) {
        playSound(kSoundHelpOpen);
        h.open = 1;
        h.helpAlpha = 0;
        h.helpAlphaStep = 6;
        h.page = 0;
        h.counter = 0;
        h.helpAutoClose = h.helpFound ? 0 : 200;
    } else if (h.helpAlphaStep > 0) {
        playSound(kSoundHelpClose);
        h.helpAlphaStep = -6;
    }
}

void escKey() {
    PlayState& p = g.play;
    if (p.testPlay) {
        leaveTestPlay();
        return;
    }
    if (p.levelFailed) return;
    if (!p.playMenu.open && !p.soundPanel.open && p.playPhase == kPhasePlaying) {
        openPanel(p.playMenu);
        playSound(kSoundMenuItem);
    } else if (p.playMenu.open) {
        closePanel(p.playMenu);
    } else if (p.soundPanel.open) {
        closeSoundPanel();
    }
}

void uKey() {
    PlayState& p = g.play;
    if (!p.soundPanel.open && p.playPhase == kPhasePlaying) openPanel(p.soundPanel);
    else if (p.soundPanel.open) closeSoundPanel();
}

void leaveKey() {
    PlayState& p = g.play;
    playSound(kSoundMenuItem);
    recordAttemptUnsolved();
    startMusicFade();
    closePanel(p.playMenu);
    p.fadeStep = -2;
    p.playPhase = kPhaseLeaving;
}

void restartKey() {
    PlayState& p = g.play;
    playSound(kSoundMenuItem);
    recordAttemptUnsolved();
    closePanel(p.playMenu);
    p.fadeStep = -5;
    p.playPhase = kPhaseRestarting;
}

// F5-F12: with the menu closed while playing and no banner but the item
// reminder; with the menu open only after a failure and with no banner.
void slotKeys() {
    PlayState& p = g.play;
    const bool closedCase = !p.playMenu.open && p.playPhase == kPhasePlaying &&
                            (!p.message.shown || p.message.id == kMessageItemsMissing);
    const bool failedCase = p.playMenu.open && p.levelFailed && !p.message.shown;
    if (!closedCase && !failedCase) return;
    for (int n = 0; n < 4; ++n) {
        if (p.levelFailed || !down(kKeyF5 + n)) continue;
        if (p.slotUsed[n] && !p.testPlay) {
            showMessage(kMessageSlotUsed1 + n);
            playSound(kSoundRefused);
        } else {
            const uint8_t wasUsed = p.slotUsed[n];
            p.slotUsed[n] = 1;
            if (saveSlot(n)) {
                showMessage(kMessageSaved1 + n);
                playSound(kSoundSaved);
            } else {
                p.slotUsed[n] = wasUsed;
                // Nothing was stored: the player sees the slot as missing.
                showMessage(kMessageSlotMissing1 + n);
                playSound(kSoundRefused);
            }
        }
        return;
    }
    for (int n = 0; n < 4; ++n) {
        if (!down(kKeyF9 + n)) continue;
        if (loadSlot(n)) {
            showMessage(kMessageLoaded1 + n);
            playSound(kSoundLoaded);
        } else {
            showMessage(kMessageSlotMissing1 + n);
            playSound(kSoundRefused);
        }
        return;
    }
}

// A HUD flag, its copy for the next level start and the setting that keeps
// the copy across runs.
void toggleHudFlag(uint8_t& flag, uint8_t& kept, uint8_t& setting) {
    flag = flag ? 0 : 1;
    kept = flag;
    setting = flag;
    if (!g.play.noWrites) writeSettings();
}

// One latched key acts; true when it did.
bool latchedKeys() {
    PlayState& p = g.play;
    if (p.keyLatch) return false;
    const bool shown = p.fadeAlpha == 255;
    if (down(kKeyF1) && p.playPhase == kPhasePlaying) {
        helpKey();
    } else if (down(kKeyEsc) && shown) {
        escKey();
    } else if (down(kKeyU) && shown && !p.playMenu.open && !p.testPlay) {
        uKey();
    } else if (down(kKeyBackspace) && p.playMenu.open && p.playPhase == kPhasePlaying) {
        leaveKey();
    } else if (down(kKeyEnter) && p.playMenu.open && p.playPhase == kPhasePlaying) {
        restartKey();
    } else if (down(kKeyF2)) {
        toggleHudFlag(p.hudShown, p.keptHudShown, g.settings.playFlag1);
    } else if (down(kKeyF3) && p.hudShown) {
        toggleHudFlag(p.hudBestShown, p.keptHudBestShown, g.settings.playFlag2);
    } else if (down(kKeyF4) && p.hudShown) {
        toggleHudFlag(p.hudTimeShown, p.keptHudTimeShown, g.settings.playFlag3);
    } else {
        return false;
    }
    p.keyLatch = 1;
    return true;
}

}  // namespace

void playKeys() {
    PlayState& p = g.play;
    // A solved test play goes straight back to the editor.
    if (p.testPlay && p.playPhase == kPhaseSolved) {
        stopLoopingSounds();
        leavePlayScreen(kScreenEditor);
        return;
    }
    if (!latchedKeys()) slotKeys();
}

void playKeysAfterTime() {
    PlayState& p = g.play;
    const bool bothCtrl = down(kKeyLeftCtrl) && down(kKeyRightCtrl);
    if (p.ctrlLatch && !bothCtrl) p.ctrlLatch = 0;
    if (bothCtrl && !p.ctrlLatch) {
        p.ctrlLatch = 1;
        p.pushWithCtrl = p.pushWithCtrl ? 0 : 1;
    }
    const bool q = down(kKeyQ);
    if (p.qLatch && !q) p.qLatch = 0;
    if (q && !p.qLatch && p.charactersPresent == 3) {
        p.qLatch = 1;
        p.characterPairing = static_cast<uint8_t>((p.characterPairing + 1) % 4);
    }
}
