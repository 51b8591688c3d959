// What the program's loop keeps: the screen states, the screen in use, the
// frame timer, the mouse, the process handles, and the levels offered to the
// player. The loop itself is game/loop/loop.h; the way a screen hands over
// to another is game/services/handover.h.
#pragma once
#include <cstdint>

#include "common/project.h"
#include "platform/system.h"
#include "platform/video.h"

// Screen states; every value without a screen only clears and presents.
enum ScreenState : uint8_t {
    kScreenPlay = 1,
    kScreenMainMenu = 2,
    kScreenOptions = 3,
    kScreenEditorLevelList = 4,
    kScreenEditor = 5,
    kScreenDisplayTest = 6,
    kScreenScrollingText = 7,
    kScreenStoryBook = 8,
    kScreenHelpPicture = 9,
    kScreenLevelProperties = 10,
    kScreenBestResults = 12,
    kScreenLevelResults = 13,
    kScreenIntroStart = 14,
    kScreenIntroPlayback = 15,
    kScreenLoading = 100,
    kScreenStartupFade = 101,
};

constexpr uint8_t kLoadingNoticeRequest = 'f';
constexpr int kFrameErrorTextures = 2;

// Exit codes of the program.
constexpr int kExitNormal = 0;
constexpr int kExitProjectError = 1;
constexpr int kExitDeviceError = 1;
constexpr int kExitWindowError = static_cast<int>(0x80004005u);

// Levels offered to the player: the levels locked as playable, in level
// order, or every level when none is locked.
struct LevelAvailability {
    uint8_t levels[100] = {};
    int count = 0;
};

struct ShellState {
    uint8_t screenState = kScreenLoading;
    uint32_t screenEntered = 1;
    // Set when play starts; the first frame of another screen stops the
    // play screen's looping sounds and clears it.
    bool playOwnsSounds = false;
    uint8_t loadingNoticeRequest = 0;
    uint8_t loadingNoticeShown = 0;
    uint32_t appActive = 0;
    uint32_t frameError = 0;
    // Kept for the screens that ask; the game always runs the modern path.
    uint8_t notXp = 1;

    // Frame timer.
    uint8_t performanceTimerOn = 0;
    uint8_t restartPerformanceTimer = 1;
    uint64_t performanceFrequency = 0;
    uint64_t baseCount = 0;
    uint64_t currentCount = 0;
    uint64_t elapsedMicroseconds = 0;
    double elapsedMilliseconds = 0.0;
    double framePeriod = 16.6666;
    uint32_t frameTick = 15;
    uint32_t lastTickTime = 0;
    uint32_t frequencyRefreshCounter = 0;
    // Tests step the real frame function without waiting for the next tick.
    uint8_t stepWithoutWaiting = 0;
    // Catching up with the tick schedule: the next frame runs without
    // drawing; how many ran so in a row; how many in all.
    uint8_t nextFrameUndrawn = 0;
    uint32_t undrawnInRow = 0;
    uint32_t framesUndrawn = 0;

    uint8_t screenshotKeyLatch = 0;
    uint32_t screenshotRequests = 0;   // Ctrl+P presses taken, for the screenshot writer

    int32_t mouseX = 0, mouseY = 0;
    int32_t canvasMouseX = 0, canvasMouseY = 0;
    uint8_t leftButtonDown = 0, rightButtonDown = 0;
    // Bit 1 left, bit 2 right: presses no screen procedure has seen yet, and
    // releases held back until one has (a quick click may arrive in one batch).
    uint8_t unseenPresses = 0, heldReleases = 0;

    int32_t desktopWidth = 1920, desktopHeight = 1080;
    // The window's last size (0: the first window's), kept for the file.
    int32_t windowWidth = 0, windowHeight = 0;
    int32_t aspectClass = 0;

    // Process and loop.
    plat::VideoBackend videoBackend = plat::VideoBackend::Real;
    plat::InstanceLock gameLock;
    uint8_t videoOpen = 0;
    uint8_t quitRequested = 0;
    int quitCode = 0;
    uint32_t frameCount = 0;   // frames run by the frame function

    // Loading screen and start-up fade.
    uint8_t fontsAdded = 0;
    int32_t startupFadeLevel = 255;

    LevelAvailability availability;
};
