// The play screen's keys: the table of latched keys (the function keys, Esc,
// U, Backspace, Enter) that both acts on them and releases the key latch,
// the save and load keys, and after the clock both Ctrl keys and Q. Each
// key acts once per press through the latches of g.play.
#include "game/play/play.h"
#include "game/play/replay.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/video.h"

namespace {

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
        playSound(kSoundHelpOpens);
        h.open = 1;
        h.helpAlpha = 0;
        h.helpAlphaStep = 6;
        h.page = 0;
        h.counter = 0;
        h.helpAutoClose = h.helpFound ? 0 : 200;
    } else if (h.helpAlphaStep > 0) {
        playSound(kSoundHelpCloses);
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
        playSound(kSoundPlayMenu);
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
    playSound(kSoundPlayMenu);
    recordAttemptUnsolved();
    startMusicFade();
    closePanel(p.playMenu);
    p.fadeStep = -2;
    p.playPhase = kPhaseLeaving;
}

void restartKey() {
    PlayState& p = g.play;
    playSound(kSoundPlayMenu);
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
        if (p.levelFailed || !down(plat::kKeyF5 + n)) continue;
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
        if (!down(plat::kKeyF9 + n)) continue;
        noteSlotLoad(n);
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
void hudKey() { toggleHudFlag(g.play.hudShown, g.play.keptHudShown, g.settings.hudShown); }
void hudBestKey() { toggleHudFlag(g.play.hudBestShown, g.play.keptHudBestShown, g.settings.hudBestShown); }
void hudTimeKey() { toggleHudFlag(g.play.hudTimeShown, g.play.keptHudTimeShown, g.settings.hudTimeShown); }

bool always(const PlayState&) { return true; }
bool playing(const PlayState& p) { return p.playPhase == kPhasePlaying; }
bool sceneShown(const PlayState& p) { return p.fadeAlpha == 255; }
bool soundPanelAllowed(const PlayState& p) { return sceneShown(p) && !p.playMenu.open && !p.testPlay; }
bool menuChoice(const PlayState& p) { return p.playMenu.open && playing(p); }
bool hudOn(const PlayState& p) { return p.hudShown != 0; }

// The latched keys in the order they are tried: the first row whose key is
// down and whose condition holds acts, and the key latch then keeps every
// row from acting until all of their keys are up. Rows without an action
// only hold the latch: the save and load keys, which act in slotKeys, and I.
struct PlayKey {
    int key;
    bool (*condition)(const PlayState& p);
    void (*action)();
};
constexpr PlayKey kPlayKeys[] = {
    {plat::kKeyF1, playing, helpKey},
    {plat::kKeyEscape, sceneShown, escKey},
    {plat::kKeyU, soundPanelAllowed, uKey},
    {plat::kKeyBackspace, menuChoice, leaveKey},
    {plat::kKeyEnter, menuChoice, restartKey},
    {plat::kKeyF2, always, hudKey},
    {plat::kKeyF3, hudOn, hudBestKey},
    {plat::kKeyF4, hudOn, hudTimeKey},
    {plat::kKeyF5, nullptr, nullptr},
    {plat::kKeyF6, nullptr, nullptr},
    {plat::kKeyF7, nullptr, nullptr},
    {plat::kKeyF8, nullptr, nullptr},
    {plat::kKeyF9, nullptr, nullptr},
    {plat::kKeyF10, nullptr, nullptr},
    {plat::kKeyF11, nullptr, nullptr},
    {plat::kKeyF12, nullptr, nullptr},
    {plat::kKeyI, nullptr, nullptr},
};

// One latched key acts; true when it did.
bool latchedKeys() {
    PlayState& p = g.play;
    if (p.keyLatch) return false;
    for (const PlayKey& k : kPlayKeys) {
        if (!k.action || !down(k.key) || !k.condition(p)) continue;
        k.action();
        p.keyLatch = 1;
        return true;
    }
    return false;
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

void releaseKeyLatch() {
    PlayState& p = g.play;
    if (!p.keyLatch) return;
    for (const PlayKey& k : kPlayKeys)
        if (down(k.key)) return;
    p.keyLatch = 0;
}

void playKeysAfterTime() {
    PlayState& p = g.play;
    const bool bothCtrl = down(plat::kKeyLeftCtrl) && down(plat::kKeyRightCtrl);
    if (p.ctrlLatch && !bothCtrl) p.ctrlLatch = 0;
    if (bothCtrl && !p.ctrlLatch) {
        p.ctrlLatch = 1;
        p.pushWithCtrl = p.pushWithCtrl ? 0 : 1;
    }
    const bool q = down(plat::kKeyQ);
    if (p.qLatch && !q) p.qLatch = 0;
    if (q && !p.qLatch && p.charactersPresent == 3) {
        p.qLatch = 1;
        p.characterPairing = static_cast<uint8_t>((p.characterPairing + 1) % 4);
    }
}
