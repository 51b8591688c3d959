// The hand-over between screens: every screen that starts play, changes the
// screen or ends the program does it here, so the rules that go with it
// live in one place.
#include "game/services/handover.h"

#include "game/services/settings.h"
#include "game/state/state.h"
#include "platform/system.h"

namespace {

const ScreenEntry* screenTable = nullptr;
int screenCount = 0;

}  // namespace

void setScreenTable(const ScreenEntry* table, int count) {
    screenTable = table;
    screenCount = count;
}

const ScreenEntry* findScreen(uint8_t state) {
    for (int i = 0; i < screenCount; ++i)
        if (screenTable[i].state == state) return &screenTable[i];
    return nullptr;
}

void switchScreen(uint8_t state) {
    g.shell.screenState = state;
    g.shell.screenEntered = 1;
}

void requestPlay(int level, bool bookShown) {
    PlayState& p = g.play;
    const bool newEpisode = level / 10 != static_cast<int>(p.currentLevel) / 10;
    p.currentLevel = static_cast<uint32_t>(level);
    p.startLevelRequest = 1;
    p.testPlay = 0;
    // Every episode of ten levels opens with its page of the story book.
    if (level % 10 == 0 && !bookShown) {
        g.book.bookMode = kBookBeforePlay;
        switchScreen(kScreenStoryBook);
        return;
    }
    if (newEpisode) p.startMusic = 1;
    // The play screen's looping sounds stop on the first frame of any other screen.
    g.shell.playOwnsSounds = true;
    g.shell.loadingNoticeRequest = kLoadingNoticeRequest;
    switchScreen(kScreenPlay);
}

void requestTestPlay(int level) {
    PlayState& p = g.play;
    p.currentLevel = static_cast<uint32_t>(level);
    p.startLevelRequest = 1;
    p.testPlay = 1;
    g.shell.playOwnsSounds = true;
    switchScreen(kScreenPlay);
}

void requestQuit(int code) {
    if (g.shell.quitRequested) return;
    g.shell.quitRequested = 1;
    g.shell.quitCode = code;
}

void showGameMessage(const char* english, const char* czech) {
    plat::showMessage(inLanguage(g.settings, english, czech), true);
}
