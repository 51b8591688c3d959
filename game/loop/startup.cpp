// Start-up in its fixed order, the main loop with the handling of window
// events, and shut-down. The start-up order matters: the settings come
// first so that every message below speaks the player's language, and the
// project is opened and checked before the window appears.
#include <cstdio>

#include "common/project.h"
#include "common/project_writes.h"
#include "common/random.h"
#include "common/scramble.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/loop/loop.h"
#include "game/screens/screens.h"
#include "game/services/audio.h"
#include "game/services/availability.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/services/screenshots.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/system.h"

namespace {

// Frames are paced with the high-resolution counter unless the settings ask
// for the millisecond clock or there is no counter.
void chooseFrameTimer() {
    g.shell.performanceTimerOn = 0;
    g.shell.restartPerformanceTimer = 1;
    if (g.shell.notXp && g.settings.useSecondaryTimer == 0) {
        g.shell.performanceFrequency = plat::counterFrequency();
        if (g.shell.performanceFrequency > 0) {
            g.shell.performanceTimerOn = 1;
            g.settings.useSecondaryTimer = 0;
            return;
        }
    }
    g.settings.useSecondaryTimer = 1;
}

// Undoes what start-up had done when it ends the program early, so that
// nothing stays claimed or open.
void abandonStartup() {
    if (g.shell.videoOpen) {
        plat::closeVideo();
        g.shell.videoOpen = 0;
    }
    g.gfx.deviceReady = 0;
    plat::releaseInstance(g.shell.gameLock);
}

void showProjectInitError(int code) {
    char en[128], cz[128];
    std::snprintf(en, sizeof en, "Project initialization failed. Error code = %d", code);
    std::snprintf(cz, sizeof cz, "Selhala inicializace projektu. Kód chyby = %d", code);
    showGameMessage(en, cz);
}

void showProjectCheckError(uint32_t project) {
    char en[256], cz[256];
    std::snprintf(en, sizeof en,
                  "Critical error in project %.4u files. Run check project task in application KZLAB Project "
                  "manager for detection of type of error.",
                  project);
    std::snprintf(cz, sizeof cz,
                  "Kritická chyba v souborech projektu %.4u!\nSpusťte kontrolu projektu v aplikaci KZLAB Project "
                  "manager pro zjištění typu chyby.",
                  project);
    showGameMessage(en, cz);
}

void handleEvent(const plat::Event& e) {
    switch (e.type) {
    case plat::EventType::Quit:
        requestQuit(0);
        break;
    case plat::EventType::FocusGained:
        g.shell.appActive = 1;
        resumeAllSound();
        plat::raiseWindow();
        break;
    case plat::EventType::FocusLost:
        g.shell.appActive = 0;
        pauseAllSound();
        break;
    case plat::EventType::MouseMove:
        setMouseFromPixels(e.x, e.y);
        break;
    case plat::EventType::MouseButton:
        setMouseButton(e.button, e.down);
        break;
    case plat::EventType::KeyDown: {
        // Pause ends the game at once, except where leaving would throw away
        // editing work: the editor's level list, the editor and the level
        // properties.
        const uint8_t s = g.shell.screenState;
        const bool editing = s == kScreenEditorLevelList || s == kScreenEditor || s == kScreenLevelProperties;
        if (e.key == plat::kKeyPause && !editing) requestQuit(0);
        break;
    }
    case plat::EventType::None:
        break;
    }
}

}  // namespace

bool startUp(plat::VideoBackend backend, int& exitCode) {
    g.shell.videoBackend = backend;
    // Without a window nobody could click a message box away.
    plat::messagesToStandardError(backend != plat::VideoBackend::Real);
    readSettings();

    // A second start only brings the running game to the front.
    if (!plat::claimInstance(kGameName, g.shell.gameLock)) {
        plat::sendRaiseRequest(kGameName);
        exitCode = kExitNormal;
        return false;
    }
    // The manager and the game work on the same folders: never both at once.
    // The game's name is claimed before the manager's is probed, as a writing
    // kzlab claims the manager's before it probes the game's: of two that
    // start together, at least one sees the other.
    if (plat::instanceRunning(kManagerName)) {
        plat::releaseInstance(g.shell.gameLock);
        showGameMessage("KZ LAB Project manager is running! Please close KZ LAB Project manager before run "
                        "Kazbrik X LAB!",
                        "Aplikace KZ LAB Project manager je spuštěna! Ukončete prosím KZ LAB Project manager před "
                        "spuštěním Kazbrik X LAB!");
        exitCode = kExitNormal;
        return false;
    }

    seedRandomFromClock();
    g.shell.notXp = 1;
    chooseFrameTimer();

    const int initError = initialiseProject(g.project);
    if (initError != kInitOk) {
        showProjectInitError(initError);
        abandonStartup();
        exitCode = kExitProjectError;
        return false;
    }
    // A level write that a killed program left halfway is finished (or its
    // stray copies removed) before anything reads the project.
    recoverProjectWrites(g.project.activeProjectId);
    if (!checkProject(g.project.activeProjectId, g.records).ok) {
        showProjectCheckError(g.project.activeProjectId);
        abandonStartup();
        exitCode = kExitProjectError;
        return false;
    }
    buildLevelAvailability();

    plat::DesktopInfo desktop;
    if (!plat::openVideo(backend, kGameName, desktop)) {
        abandonStartup();
        exitCode = kExitWindowError;
        return false;
    }
    g.shell.videoOpen = 1;
    g.shell.desktopWidth = desktop.width;
    g.shell.desktopHeight = desktop.height;
    // A new full-screen window is shown active.
    g.shell.appActive = 1;

    loadLadderLayers();
    loadKeyTable();
    checkDataVersion(g.project);
    scanMusicTracks(g.music);

    g.settings.loadedLevel = kNoLevelLoaded;
    writeSettings();

    // Known whatever the stored mode: the choice falls back to the automatic
    // one whenever the stored mode cannot be used.
    g.shell.aspectClass = aspectClassOf(g.shell.desktopWidth, g.shell.desktopHeight);

    if (createDevice() != 0) {
        showGameMessage("Direct3D9 initialization failed. Error code = 1", "Selhala inicializace Direct3D9. Kod chyby = 1");
        abandonStartup();
        exitCode = kExitDeviceError;
        return false;
    }
    exitCode = kExitNormal;
    return true;
}

bool runOneLoopPass() {
    if (g.shell.quitRequested) return false;
    if (plat::takeRaiseRequest(g.shell.gameLock)) plat::raiseWindow();
    plat::Event e;
    if (plat::pollEvent(e)) {
        handleEvent(e);
        return !g.shell.quitRequested;
    }
    if (g.shell.appActive) {
        frameFunction();
    } else if (!g.shell.stepWithoutWaiting) {
        plat::sleepMilliseconds(100);
    }
    if (g.shell.frameError == kFrameErrorTextures)
        showGameMessage("Game textures initialization failed.", "Nepodarilo se inicializovat herni textury.");
    if (g.shell.frameError != 0) requestQuit(0);
    return !g.shell.quitRequested;
}

int shutDown() {
    finishScreenshots();
    writeSettings();
    saveStatisticsHeader(g.project.activeProjectId, g.stats);
    stopAudio();
    hideAllMusicTracks(g.music);
    // A quit during the intro or the scrolling text leaves their pictures.
    closeIntroVideo();
    plat::releaseTexture(g.scroll.textPicture);
    plat::releaseTexture(g.options.modeList);
    releaseTextures();
    releaseFonts();
    abandonStartup();
    return g.shell.quitCode;
}

int runGame(plat::VideoBackend backend) {
    int exitCode = kExitNormal;
    if (!startUp(backend, exitCode)) return exitCode;
    while (runOneLoopPass()) {
    }
    return shutDown();
}
