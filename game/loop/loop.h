// The top of the game program: start-up in its fixed order, the main loop,
// the frame function with its screen dispatch table, frame pacing, the
// loading screen (100) and the start-up fade (101), and shut-down.
// Not here: the screens themselves (each in its own folder), the services
// they all use (game/services/).
#pragma once
#include <cstdint>

#include "platform/system.h"
#include "platform/video.h"

// ---- Start-up, loop and shut-down (startup.cpp) ----
// What the command line asks of a start: --window starts in a window (the
// choice remembered from the last run may ask for one too).
struct StartOptions {
    bool windowed = false;
};
// Runs start-up up to the main loop. True when the loop is to run; false
// when the program ends at once with exitCode (messages already shown).
bool startUp(plat::VideoBackend backend, int& exitCode, const StartOptions& options = {});
// One pass of the main loop: one event, or one frame. False once the game
// is to end.
bool runOneLoopPass();
// Writes settings and statistics, stops audio, hides the music tracks,
// releases everything. Returns the quit code.
int shutDown();
// The whole run: start-up, loop, shut-down; the process exit code.
int runGame(plat::VideoBackend backend, const StartOptions& options = {});
// Alt+Enter: full screen to window and back; the choice is remembered.
void toggleWindowed();

// ---- Frames (frame.cpp) ----
void frameFunction();
// Waits for the next tick with the timer in use.
void paceFrame();

// ---- Start-up screens (loading_screen.cpp) ----
void loadingScreen();
void startupFade();
// Clears, draws the loading picture with progress cell p at alpha a, presents.
void drawLoadingPicture(int progress, int alpha);
// Source rectangle of the progress cell for p; false for other values of p
// (the whole atlas is drawn then).
bool progressCell(int progress, plat::Rect& cell);
// Zoom of the progress cell at alpha a: 1 at 255 down to 1/3 at 0.
float progressZoom(int alpha);
