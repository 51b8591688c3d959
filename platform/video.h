// Window, input polling and drawing over the host's renderer. Three
// backends: the real window, a headless one (software pixels that tests can
// read back) and a null one that draws nothing (logic tests must not pay for
// drawing full-screen frames). The game draws into a back buffer of the
// chosen display-mode size, which present() scales onto the window keeping
// its aspect.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "platform/png.h"

namespace plat {

enum class VideoBackend : uint8_t { Real, Headless, Null };

struct DesktopInfo {
    int width = 1920;
    int height = 1080;
    int refreshRate = 60;
};
struct HostMode {
    int width, height, refreshRate;
};

// Opens the full-screen window titled title (desktop size, no mode switch),
// or with windowed a resizable window (see setWindowed).
// Headless and Null need no display; their desktop is 1920 x 1080 at 60 Hz
// unless KZ_DESKTOP=WxH says otherwise.
bool openVideo(VideoBackend backend, const char* title, DesktopInfo& desktop, bool windowed = false);
void closeVideo();
VideoBackend videoBackend();
// Modes the display offers (the desktop's own size at least).
std::vector<HostMode> displayModes();
// (Re)creates the back buffer the frame is drawn into.
bool createBackBuffer(int width, int height);
int backBufferWidth();
int backBufferHeight();
void raiseWindow();
void hideCursor();

// ---- Full screen or window ----
// Switches between the full screen and a resizable window. The first window
// is 1280 x 720 (never larger than the desktop); later ones take the size the
// last one had. The back buffer keeps its size: present() letterboxes it into
// whatever the window is. Headless and Null keep a simulated window of that
// size, through which the mouse is mapped the same way.
void setWindowed(bool windowed);
bool isWindowed();
// The window's size in its own units (the desktop's in full screen).
void windowSize(int& width, int& height);
// Resizes the window (kept within the desktop); the user may resize it too.
void setWindowSize(int width, int height);
constexpr int kFirstWindowWidth = 1280, kFirstWindowHeight = 720;

// ---- Input ----
// ToggleWindowed: Alt+Enter was pressed. That Enter is not a key press: it
// never reaches the key state the screens poll.
enum class EventType : uint8_t { None, Quit, FocusGained, FocusLost, MouseMove, MouseButton, KeyDown, ToggleWindowed };
struct Event {
    EventType type = EventType::None;
    int x = 0, y = 0;        // MouseMove: back-buffer pixels
    int button = 0;          // MouseButton: 1 left, 2 right
    bool down = false;
    int key = 0;             // KeyDown: virtual-key code
};
bool pollEvent(Event& e);
// Is the key with this virtual-key code (0x08 Backspace ... 0x7B F12, 0xA2/0xA3
// Ctrl, 0x11 either Ctrl, '0'-'9', 'A'-'Z', numpad, arrows, 0x13 Pause) down now?
bool isKeyDown(int virtualKey);
// Called after each frame that polled the keys: a key pressed and released
// before that frame answered down for it, and answers up from now on.
void settleKeys();
// Tests and headless runs drive input through these.
// Injected keys change the state isKeyDown answers at once; a key press
// also queues a KeyDown event. Mouse positions are back-buffer pixels.
void injectKey(int virtualKey, bool down);
// The same as a key event of the window: a release before the next frame
// polled the press is held back for that frame (see settleKeys).
void injectKeyEvent(int virtualKey, bool down);
void injectMouseMove(int x, int y);
void injectMouseButton(int button, bool down);
void injectQuit();
void injectFocus(bool gained);
// Puts the pointer on back-buffer pixel (x, y); a MouseMove event follows.
void warpMouse(int x, int y);
// A window pixel in back-buffer pixels, through the letterbox that present()
// uses; points on the black bars are clamped to the nearest edge.
void windowToBackBuffer(int windowX, int windowY, int& x, int& y);
// The window pixel that shows back-buffer pixel (x, y) (the one under its
// centre): where warpMouse puts the pointer.
void backBufferToWindow(int x, int y, int& windowX, int& windowY);

// ---- Textures ----
// An opaque host texture with its size; zero-initialised means "none".
struct Texture {
    void* handle = nullptr;
    int width = 0;
    int height = 0;
    bool isTarget = false;
    std::vector<uint32_t>* nullPixels = nullptr;  // lockable pixels of the null backend
};
// Loads a picture file; its own format decides, not the extension.
// Releases what the texture held first. False when it cannot be read or decoded.
bool loadTextureFile(Texture& t, const char* path);
bool loadTextureMemory(Texture& t, const void* data, size_t size);
// Decodes a picture file (its own format decides: PNG, JPEG or BMP) into
// ARGB pixels, top-down rows without padding, with no texture and no
// renderer involved; works whether or not the video is open. False, with no
// pixels and a size of 0 x 0, when it cannot be read or decoded.
bool decodePictureFile(const char* path, std::vector<uint32_t>& argb, int& width, int& height);
// The same for a file image in memory.
bool decodePictureMemory(const void* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height);
// Creates an empty ARGB texture; a target can be drawn into.
bool createTexture(Texture& t, int width, int height, bool target);
// Creates a plain texture holding width x height ARGB pixels (top-down rows
// without padding), uploaded once. A plain texture t of the same size is
// given the pixels in place instead.
bool createPictureTexture(Texture& t, int width, int height, const uint32_t* argb);
void releaseTexture(Texture& t);
// Pixel access (ARGB, one uint32 per pixel); pitch in pixels.
uint32_t* lockTexture(Texture& t, int& pitch);
void unlockTexture(Texture& t);
// Encodes a texture's pixels as an RGBA PNG or a BMP file image.
bool textureToPng(Texture& t, std::vector<uint8_t>& out, PngCompression compression = PngCompression::Small);
bool textureToBmp(Texture& t, std::vector<uint8_t>& out);

// ---- Drawing ----
struct Rect {
    int left, top, right, bottom;
};
enum class Blend : uint8_t { Alpha, Opaque, Add };
// Starts a frame on the back buffer cleared to argb.
void beginFrame(uint32_t argb);
// Draws into a target texture (nullptr: back to the back buffer).
void setRenderTarget(Texture* target);
void clearTarget(uint32_t argb);
// Sprite draw in back-buffer pixels: the src rectangle of t (nullptr: all of
// it), its point (centerX, centerY) of the source placed at (x, y), scaled
// by (scaleX, scaleY), rotated by radians around that point, modulated by
// argb (alpha included), blended as asked.
void drawSprite(const Texture& t, const Rect* src, float x, float y, float scaleX, float scaleY, float centerX,
                float centerY, float rotation, uint32_t argb, Blend blend);
// A one-pixel segment between two back-buffer points: the start point is
// drawn, the end point is not (the segment stops one pixel before it).
void drawLine(float x1, float y1, float x2, float y2, uint32_t argb);
void fillRect(float x, float y, float w, float h, uint32_t argb);
// Reads the finished back buffer (ARGB, width * height).
bool readFrame(std::vector<uint32_t>& pixels, int& width, int& height);
// Copies the finished back buffer into a snapshot the renderer keeps (a copy
// inside the renderer, nothing read back yet); its size in width, height.
bool snapshotFrame(int& width, int& height);
// Reads rows [top, top + rows) of the snapshot (ARGB, width * rows), so that
// a frame can be read back a band at a time over several frames.
bool readSnapshotRows(int top, int rows, uint32_t* argb);
// Shows the back buffer on the window, scaled with black bars.
void present();
// While set, frames are not drawn: every drawing call does nothing and
// present() shows nothing, exactly as the Null backend; textures, text
// measuring and everything else work as always. The game uses it to catch
// up with its tick schedule when drawing is slow.
void setFramesUndrawn(bool undrawn);
bool framesUndrawn();
// Tests: each frame that present() shows costs this much of the simulated
// clock (platform/system.h), as a slow renderer would.
void setSimulatedPresentCost(uint64_t microseconds);

// Counters since openVideo, for tests and performance checks.
struct VideoStats {
    uint32_t spritesDrawn = 0;     // sprite draws accepted (every backend)
    uint64_t fullWidthRows = 0;    // source rows of draws at least as wide as the back buffer (full-screen pictures x height)
    uint32_t opaqueCopies = 0;     // sprite draws copied without blending (Opaque, or an opaque picture at full alpha)
    uint32_t textRasterised = 0;   // text lines turned into pictures (cache misses)
    uint32_t framesPresented = 0;
    uint32_t framesUndrawn = 0;    // present() calls of undrawn frames (not counted as presented)
};
VideoStats videoStats();

// ---- Fonts ----
struct Font {
    void* handle = nullptr;
    int height = 0;
};
// Opens a font file at a pixel height (width 0: the face's own proportions;
// otherwise the average character width asked for).
bool loadFont(Font& f, const char* path, int height, int width);
void releaseFont(Font& f);
// Size in pixels of UTF-8 text (lines split at '\n').
void measureText(const Font& f, const char* utf8, int& width, int& height);
// Draws text with its top-left at (x, y) in back-buffer pixels, scaled.
void drawText(const Font& f, const char* utf8, float x, float y, float scale, uint32_t argb);

}  // namespace plat
