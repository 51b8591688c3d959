// State shared by the video files of the platform layer (window, drawing,
// textures, text, keys). Included only by platform/*.cpp and by the tests of
// the key table; names the host's types without including their headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace plat::host {

// What a Texture's handle points to, in every backend. The null backend has
// no host texture; its pixels live in `pixels`. The drawing backends keep in
// `pixels` the copy that lockTexture hands out.
struct TextureRecord {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool isTarget = false;
    // Every pixel has alpha 255 (known for decoded and uploaded pictures;
    // never assumed for render targets). Such a texture drawn at full alpha
    // is copied without blending, which gives the same pixels faster.
    bool opaque = false;
    std::vector<uint32_t> pixels;
};

struct VideoHost {
    bool open = false;
    VideoBackend backend = VideoBackend::Real;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* headlessSurface = nullptr;   // the headless "window"
    bool videoSubsystem = false;              // SDL video initialised by us
    SDL_Texture* backBuffer = nullptr;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    TextureRecord* target = nullptr;          // nullptr: the back buffer
    SDL_Texture* snapshot = nullptr;          // a copy of a finished frame (snapshotFrame)
    int snapshotWidth = 0;
    int snapshotHeight = 0;
    DesktopInfo desktop;
    VideoStats stats;
    bool windowed = false;                    // a window instead of the full screen
    int windowWidth = 0, windowHeight = 0;    // the window's size when windowed (0: not yet chosen)
    int pointerX = 0, pointerY = 0;           // the pointer's last back-buffer pixel (events and warps)
    bool undrawn = false;                     // setFramesUndrawn
    uint64_t simulatedPresentCost = 0;        // microseconds, tests only
};
extern VideoHost video;

// The record behind a texture, or nullptr when it is none or was released.
TextureRecord* textureRecord(const Texture& t);
// Drops every texture and text picture (the renderer is going away).
void releaseAllTextures();
void releaseTextCache();
// Makes the renderer draw into the current target again.
void restoreRenderTarget();
// Uploads argb pixels of a record to its host texture and notes whether
// they are all opaque.
bool uploadPixels(TextureRecord& r);
// True when every one of count ARGB pixels has alpha 255.
bool allOpaque(const uint32_t* argb, size_t count);

// The rectangle of the window output (outW x outH) that shows the back buffer
// scaled to fit, aspect kept, centred between black bars.
struct Viewport {
    int x, y, w, h;
};
Viewport letterbox(int outW, int outH, int backW, int backH);

// Keyboard: the host scan code (USB HID usage, as the host numbers keys) of
// a key to its virtual-key code; 0 when the game has no use for the key.
int virtualKeyOfScancode(int scancode);
// Sets a key's state at once (injected input that must be exact).
void setKeyDown(int virtualKey, bool down);
// A key event of the host: a release that arrives before any frame polled
// its press is held back until one has (settleKeys).
void keyEvent(int virtualKey, bool down);
void releaseAllKeys();
// The keys that gamepad buttons stand for, kept apart from the keyboard's.
void gamepadKeyEvent(int virtualKey, bool down);
void releaseGamepadKeys();
// Gamepad events of the host (gamepad.cpp): true when e was one.
bool gamepadEvent(const SDL_Event& e);
bool gamepadsOpen();

}  // namespace plat::host
