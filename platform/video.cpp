// The window and its events over SDL2, in three backends: Real (a
// full-screen window with the accelerated renderer, or the software one),
// Headless (SDL's dummy video driver and a software renderer drawing into a
// memory surface) and Null (no renderer at all). Also the back buffer, the
// letterbox mapping between window and back buffer, present() and the
// injected input of tests and headless runs.
// Not here: drawing (video_draw.cpp), textures (video_textures.cpp), text
// (video_text.cpp), the key table (keys.cpp).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/system.h"
#include "platform/video_internal.h"

namespace plat {

namespace host {
// All window, renderer, back-buffer and pointer state; closeVideo resets it whole to its defaults
// except the backend.
VideoHost video;
}
using host::video;

namespace {

// Largest side for both the back buffer and KZ_DESKTOP; createBackBuffer and
// desktopFromEnvironment refuse anything larger.
constexpr int kMaxBackBufferSide = 16384;
constexpr int kEventQueueSize = 256;

// Events that tests, headless runs and the pointer warp queue themselves;
// pollEvent hands them out before the host's own.
struct InjectedEvents {
    // Ring buffer: head is the oldest event and count how many follow it, so the nth sits at (head
    // + n) % 256. Example: head 250 and count 10 put the next event in slot 4.
    Event events[kEventQueueSize];
    int head = 0;
    int count = 0;
};
InjectedEvents injected;

void queueEvent(const Event& e) {
    // A full queue drops the newest event: nobody polls, so nobody misses it.
    if (injected.count == kEventQueueSize) return;
    injected.events[(injected.head + injected.count) % kEventQueueSize] = e;
    ++injected.count;
}

// Hands out the oldest event first, so injected events keep the order they were queued in.
bool takeQueuedEvent(Event& e) {
    if (injected.count == 0) return false;
    e = injected.events[injected.head];
    injected.head = (injected.head + 1) % kEventQueueSize;
    --injected.count;
    return true;
}

// KZ_DESKTOP=WxH sets the desktop of the Headless and Null backends.
void desktopFromEnvironment(DesktopInfo& d) {
    // Starts from DesktopInfo's defaults, which stay when the variable is unset or malformed.
    d = DesktopInfo{};
    const char* s = std::getenv("KZ_DESKTOP");
    if (!s || !*s) return;
    int w = 0, h = 0;
    char tail = 0;
    // The %c catches trailing text: "1280x720" converts two fields and is accepted, "1280x720p"
    // converts three and is refused, as is a zero, negative or over-16384 side.
    if (std::sscanf(s, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= kMaxBackBufferSide &&
        h <= kMaxBackBufferSide) {
        d.width = w;
        d.height = h;
    } else {
        std::fprintf(stderr, "video: KZ_DESKTOP=\"%s\" is not WIDTHxHEIGHT; using %dx%d\n", s, d.width, d.height);
    }
}

// Window size (the units of mouse events) and output size (its pixels);
// they differ on a scaled display. (The renderer's output size would be
// the back buffer's while that is the render target.)
void windowAndOutputSize(int& winW, int& winH, int& outW, int& outH) {
    // The desktop size is the fallback; windowed without a real window reports the stored window
    // size, a real window asks SDL for both sizes, and a headless surface gives its own size.
    winW = outW = video.desktop.width;
    winH = outH = video.desktop.height;
    if (!video.window && video.windowed) {
        winW = outW = video.windowWidth;
        winH = outH = video.windowHeight;
    } else if (video.window) {
        SDL_GetWindowSize(video.window, &winW, &winH);
        SDL_GetWindowSizeInPixels(video.window, &outW, &outH);
    } else if (video.headlessSurface) {
        winW = outW = video.headlessSurface->w;
        winH = outH = video.headlessSurface->h;
    }
}

bool openRealWindow(const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "video: no display: %s\n", SDL_GetError());
        return false;
    }
    video.videoSubsystem = true;
    SDL_DisplayMode mode;
    // A failed query or a zero size keeps the earlier desktop size; a rate of 0 (unknown) becomes
    // 60.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        video.desktop.width = mode.w;
        video.desktop.height = mode.h;
        video.desktop.refreshRate = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    }
    // The desktop's own mode: the back buffer is scaled onto it, so the
    // display never switches modes.
    video.window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    video.desktop.width, video.desktop.height, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!video.window) {
        std::fprintf(stderr, "video: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // OpenGL with batching first; if that renderer cannot be made, the software renderer is tried
    // on the same window.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!video.renderer) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!video.renderer) {
        std::fprintf(stderr, "video: no renderer: %s\n", SDL_GetError());
        return false;
    }
    // Text input would turn on the input method; the game polls keys only.
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

bool openHeadless() {
    // The dummy driver even when the environment names another one: a
    // headless run must never touch the display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Reset right after the init, whether it worked or not, so the override does not linger for
    // later SDL use.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok) {
        std::fprintf(stderr, "video: the dummy video driver failed: %s\n", SDL_GetError());
        return false;
    }
    video.videoSubsystem = true;
    // A memory surface of the desktop's size in ARGB8888; the software renderer draws the window's
    // output here instead of onto a display.
    video.headlessSurface =
        SDL_CreateRGBSurfaceWithFormat(0, video.desktop.width, video.desktop.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!video.headlessSurface) return false;
    video.renderer = SDL_CreateSoftwareRenderer(video.headlessSurface);
    return video.renderer != nullptr;
}

// Alt+Enter switches between the full screen and a window; its Enter is
// taken here, so that no screen sees it (Enter restarts a failed attempt).
bool isWindowShortcut(int key, bool down) { return down && key == kKeyEnter && isKeyDown(kKeyAlt); }

// The first window's size, or the last one's, within the desktop.
void chooseWindowSize(int& w, int& h) {
    // A stored size of 0 means no window was shown yet, so the first-window defaults apply; both
    // sides are then clamped to 1 through the desktop side. Example: desktop 1920x1080 and stored
    // 2560x1440 give 1920x1080.
    w = video.windowWidth > 0 ? video.windowWidth : kFirstWindowWidth;
    h = video.windowHeight > 0 ? video.windowHeight : kFirstWindowHeight;
    w = std::clamp(w, 1, std::max(video.desktop.width, 1));
    h = std::clamp(h, 1, std::max(video.desktop.height, 1));
}

// True only for events the game handles; key releases, other window events, other mouse buttons
// and gamepad input update state or nothing and return false, and pollEvent then reads the next
// host event.
bool translateHostEvent(const SDL_Event& s, Event& e) {
    e = Event{};
    switch (s.type) {
        case SDL_QUIT:
            e.type = EventType::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (s.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                e.type = EventType::FocusGained;
                return true;
            }
            if (s.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has the focus never
                // report their release here.
                host::releaseAllKeys();
                e.type = EventType::FocusLost;
                return true;
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Scancodes without a virtual key (0) are dropped without touching the key state.
            const int key = host::virtualKeyOfScancode(s.key.keysym.scancode);
            if (key == 0) return false;
            if (isWindowShortcut(key, s.type == SDL_KEYDOWN)) {
                // Auto-repeat of a held Alt+Enter must not toggle again on every repeat.
                if (s.key.repeat) return false;
                e.type = EventType::ToggleWindowed;
                return true;
            }
            // The key state changes on both press and release; only presses become events.
            host::keyEvent(key, s.type == SDL_KEYDOWN);
            if (s.type == SDL_KEYUP) return false;
            e.type = EventType::KeyDown;
            e.key = key;
            return true;
        }
        case SDL_MOUSEMOTION:
            e.type = EventType::MouseMove;
            windowToBackBuffer(s.motion.x, s.motion.y, e.x, e.y);
            // The pointer position is kept in back-buffer pixels, the same units as the event.
            video.pointerX = e.x;
            video.pointerY = e.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (s.button.button != SDL_BUTTON_LEFT && s.button.button != SDL_BUTTON_RIGHT) return false;
            e.type = EventType::MouseButton;
            // Left maps to 1 and right to 2, the numbers injectMouseButton accepts.
            e.button = s.button.button == SDL_BUTTON_LEFT ? 1 : 2;
            e.down = s.type == SDL_MOUSEBUTTONDOWN;
            windowToBackBuffer(s.button.x, s.button.y, e.x, e.y);
            return true;
        default:
            // Gamepad buttons change the key state the screens poll; they
            // make no event of their own.
            host::gamepadEvent(s);
            return false;
    }
}

}  // namespace

namespace host {

// Largest rectangle with the back buffer's aspect ratio that fits the output, centred: fit the
// width, and if the height then overflows, fit the height. Example: output 1920x1200, back buffer
// 800x600: h = 600*1920/800 = 1440 > 1200, so h = 1200, w = 800*1200/600 = 1600, x = 160, y = 0.
// Products are 64-bit so they cannot overflow int. Empty sizes give the whole output, clamped at
// 0.
Viewport letterbox(int outW, int outH, int backW, int backH) {
    if (outW <= 0 || outH <= 0 || backW <= 0 || backH <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
    int64_t w = outW;
    int64_t h = static_cast<int64_t>(backH) * outW / backW;
    if (h > outH) {
        h = outH;
        w = static_cast<int64_t>(backW) * outH / backH;
    }
    return {static_cast<int>((outW - w) / 2), static_cast<int>((outH - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

// Drawing goes to the current target texture when one is set, else to the back buffer; functions
// here that switch target for a moment call this afterwards.
void restoreRenderTarget() {
    if (!video.renderer) return;
    SDL_SetRenderTarget(video.renderer, video.target ? video.target->texture : video.backBuffer);
}

}  // namespace host

// Closes any earlier session first. Real takes the desktop from the display; Headless and Null
// take it from KZ_DESKTOP, and Null starts no SDL video at all. The back buffer starts at the
// desktop's size, and any failure closes everything again, so a failed open leaves nothing open.
bool openVideo(VideoBackend backend, const char* title, DesktopInfo& desktop, bool windowed) {
    closeVideo();
    video.backend = backend;
    bool ok = true;
    if (backend == VideoBackend::Real) {
        ok = openRealWindow(title);
    } else {
        desktopFromEnvironment(video.desktop);
        if (backend == VideoBackend::Headless) ok = openHeadless();
    }
    if (ok) {
        // Set before createBackBuffer, which refuses while video is not open.
        video.open = true;
        ok = createBackBuffer(video.desktop.width, video.desktop.height);
    }
    if (!ok) {
        closeVideo();
        return false;
    }
    // Done after the back buffer exists; for Headless and Null it only records the window size and
    // the flag.
    if (windowed) setWindowed(true);
    desktop = video.desktop;
    return true;
}

void closeVideo() {
    // Textures go before the renderer that made them, the renderer before its window, and the
    // window before the video subsystem quits.
    host::releaseTextCache();
    host::releaseAllTextures();
    if (video.backBuffer) SDL_DestroyTexture(video.backBuffer);
    if (video.snapshot) SDL_DestroyTexture(video.snapshot);
    if (video.renderer) SDL_DestroyRenderer(video.renderer);
    if (video.window) SDL_DestroyWindow(video.window);
    if (video.headlessSurface) SDL_FreeSurface(video.headlessSurface);
    if (video.videoSubsystem) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The backend survives the reset so videoBackend still answers after close; injected events
    // and key state are cleared too, so a reopened session starts with no stale input.
    const VideoBackend last = video.backend;
    video = host::VideoHost{};
    video.backend = last;
    injected = InjectedEvents{};
    host::releaseAllKeys();
}

VideoBackend videoBackend() { return video.backend; }

// Real lists the modes of display 0 without duplicates, an unknown rate taking the desktop's;
// Headless and Null list nothing of their own. The desktop size is appended when missing, so an
// open session always returns at least one mode; closed video gives an empty list.
std::vector<HostMode> displayModes() {
    std::vector<HostMode> modes;
    if (!video.open) return modes;
    if (video.backend == VideoBackend::Real) {
        const int n = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
            // Some displays do not tell their rate; they run at the desktop's.
            HostMode h{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : video.desktop.refreshRate};
            const bool seen = std::any_of(modes.begin(), modes.end(), [&](const HostMode& o) {
                return o.width == h.width && o.height == h.height && o.refreshRate == h.refreshRate;
            });
            if (!seen) modes.push_back(h);
        }
    }
    const bool hasDesktop = std::any_of(modes.begin(), modes.end(), [](const HostMode& m) {
        return m.width == video.desktop.width && m.height == video.desktop.height;
    });
    if (!hasDesktop) modes.push_back({video.desktop.width, video.desktop.height, video.desktop.refreshRate});
    return modes;
}

// Each side must be 1 to 16384. The new texture replaces the old one only once it exists, so a
// failure keeps the previous back buffer and size. Without a renderer (Null) only the size is
// stored.
bool createBackBuffer(int width, int height) {
    if (!video.open || width <= 0 || height <= 0 || width > kMaxBackBufferSide || height > kMaxBackBufferSide)
        return false;
    if (video.renderer) {
        SDL_Texture* t =
            SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!t) {
            std::fprintf(stderr, "video: cannot create a %dx%d back buffer: %s\n", width, height, SDL_GetError());
            return false;
        }
        // present() copies the frame whole: its alpha must not blend.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        // Linear filtering smooths the stretch onto the letterbox in present().
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (video.backBuffer) SDL_DestroyTexture(video.backBuffer);
        video.backBuffer = t;
        // Cleared once to opaque black, then drawing goes back to its usual target.
        SDL_SetRenderTarget(video.renderer, t);
        SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
        SDL_RenderClear(video.renderer);
        host::restoreRenderTarget();
    }
    video.backBufferWidth = width;
    video.backBufferHeight = height;
    return true;
}

int backBufferWidth() { return video.backBufferWidth; }
int backBufferHeight() { return video.backBufferHeight; }

void raiseWindow() {
    if (!video.window) return;
    SDL_RestoreWindow(video.window);
    SDL_RaiseWindow(video.window);
}

// Going windowed takes the last window size or the first-window default; going back to full screen
// first stores the real window's current size, so the next switch restores it. The flag is kept
// even without a real window, which changes what windowAndOutputSize reports.
void setWindowed(bool windowed) {
    if (!video.open) return;
    if (windowed) {
        int w = 0, h = 0;
        chooseWindowSize(w, h);
        video.windowWidth = w;
        video.windowHeight = h;
    } else if (video.window && video.windowed) {
        // The window's last size, for the next switch.
        SDL_GetWindowSize(video.window, &video.windowWidth, &video.windowHeight);
    }
    video.windowed = windowed;
    if (!video.window) return;
    if (windowed) {
        SDL_SetWindowFullscreen(video.window, 0);
        SDL_SetWindowResizable(video.window, SDL_TRUE);
        SDL_SetWindowSize(video.window, video.windowWidth, video.windowHeight);
        SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(video.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

bool isWindowed() { return video.windowed; }

void windowSize(int& width, int& height) {
    int outW = 0, outH = 0;
    windowAndOutputSize(width, height, outW, outH);
}

void setWindowSize(int width, int height) {
    if (!video.open || !video.windowed || width <= 0 || height <= 0) return;
    video.windowWidth = width;
    video.windowHeight = height;
    // Both values are positive here, so chooseWindowSize only clamps them to the desktop.
    chooseWindowSize(video.windowWidth, video.windowHeight);
    if (video.window) SDL_SetWindowSize(video.window, video.windowWidth, video.windowHeight);
}

void hideCursor() {
    if (video.backend == VideoBackend::Real && video.videoSubsystem) SDL_ShowCursor(SDL_DISABLE);
}

// Window units are scaled to output pixels (they differ on scaled displays), shifted into the
// letterbox, clamped to its edge and scaled to the back buffer. Example: output 1920x1200, back
// buffer 800x600, viewport x 160 w 1600: window x 960 gives cx 800 and x = 800*800/1600 = 400. A
// point on the black bars lands on the nearest edge pixel; 0,0 results when no back buffer or size
// exists.
void windowToBackBuffer(int windowX, int windowY, int& x, int& y) {
    x = y = 0;
    if (video.backBufferWidth <= 0 || video.backBufferHeight <= 0) return;
    int winW, winH, outW, outH;
    windowAndOutputSize(winW, winH, outW, outH);
    if (winW <= 0 || winH <= 0) return;
    const int64_t px = static_cast<int64_t>(windowX) * outW / winW;
    const int64_t py = static_cast<int64_t>(windowY) * outH / winH;
    const host::Viewport v = host::letterbox(outW, outH, video.backBufferWidth, video.backBufferHeight);
    if (v.w <= 0 || v.h <= 0) return;
    const int64_t cx = std::clamp<int64_t>(px - v.x, 0, v.w - 1);
    const int64_t cy = std::clamp<int64_t>(py - v.y, 0, v.h - 1);
    x = static_cast<int>(cx * video.backBufferWidth / v.w);
    y = static_cast<int>(cy * video.backBufferHeight / v.h);
}

void backBufferToWindow(int x, int y, int& windowX, int& windowY) {
    windowX = windowY = 0;
    int winW, winH, outW, outH;
    windowAndOutputSize(winW, winH, outW, outH);
    if (video.backBufferWidth <= 0 || video.backBufferHeight <= 0 || outW <= 0 || outH <= 0) return;
    const host::Viewport v = host::letterbox(outW, outH, video.backBufferWidth, video.backBufferHeight);
    // The first output pixel whose left (top) edge lies in the back-buffer
    // pixel: windowToBackBuffer brings it back to the same pixel whenever
    // the window has at least one pixel per back-buffer pixel.
    const int64_t bw = video.backBufferWidth, bh = video.backBufferHeight;
    const int64_t px = v.x + std::min<int64_t>((static_cast<int64_t>(x) * v.w + bw - 1) / bw, v.w - 1);
    const int64_t py = v.y + std::min<int64_t>((static_cast<int64_t>(y) * v.h + bh - 1) / bh, v.h - 1);
    // Output pixel back to window units, rounded up. Example, viewport x 160 w 1600 over back
    // buffer width 800: x 400 gives (400*1600+799)/800 = 800, px = 960, and windowToBackBuffer
    // maps 960 back to 400.
    windowX = static_cast<int>((px * winW + outW - 1) / outW);
    windowY = static_cast<int>((py * winH + outH - 1) / outH);
}

// A real window stores the pointer position at once and lets SDL move the system cursor; the other
// backends queue a MouseMove event instead.
void warpMouse(int x, int y) {
    if (!video.open) return;
    if (video.backend == VideoBackend::Real && video.window) {
        video.pointerX = x;
        video.pointerY = y;
        int wx = 0, wy = 0;
        backBufferToWindow(x, y, wx, wy);
        SDL_WarpMouseInWindow(video.window, wx, wy);
        return;
    }
    injectMouseMove(x, y);
}

// ---- Events ----

bool pollEvent(Event& e) {
    if (takeQueuedEvent(e)) return true;
    // With no video open and no gamepad, SDL is not polled at all.
    if (!(video.open && video.videoSubsystem) && !host::gamepadsOpen()) return false;
    SDL_Event s;
    while (SDL_PollEvent(&s)) {
        // Host events that translate to nothing are consumed and the loop goes on, so one call
        // returns at most one event.
        if (translateHostEvent(s, e)) return true;
        // A gamepad's trigger queues the mouse button it stands for.
        if (takeQueuedEvent(e)) return true;
    }
    return false;
}

// Sets the key state directly and queues KeyDown on a press, without the Alt+Enter check or
// host::keyEvent; keys outside 1 to 255 are ignored.
void injectKey(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    host::setKeyDown(virtualKey, down);
    if (!down) return;
    Event e;
    e.type = EventType::KeyDown;
    e.key = virtualKey;
    queueEvent(e);
}

// Follows the path of a host key: Alt+Enter queues ToggleWindowed and leaves the key state alone,
// other keys go through host::keyEvent and presses queue KeyDown.
void injectKeyEvent(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    if (isWindowShortcut(virtualKey, down)) {
        Event e;
        e.type = EventType::ToggleWindowed;
        queueEvent(e);
        return;
    }
    host::keyEvent(virtualKey, down);
    if (!down) return;
    Event e;
    e.type = EventType::KeyDown;
    e.key = virtualKey;
    queueEvent(e);
}

// Coordinates are back-buffer pixels, stored and queued as given, without clamping.
void injectMouseMove(int x, int y) {
    video.pointerX = x;
    video.pointerY = y;
    Event e;
    e.type = EventType::MouseMove;
    e.x = x;
    e.y = y;
    queueEvent(e);
}

void injectMouseButton(int button, bool down) {
    if (button != 1 && button != 2) return;
    Event e;
    e.type = EventType::MouseButton;
    e.button = button;
    e.down = down;
    queueEvent(e);
}

void injectQuit() {
    Event e;
    e.type = EventType::Quit;
    queueEvent(e);
}

// Losing focus releases every key first, as a host FocusLost does.
void injectFocus(bool gained) {
    if (!gained) host::releaseAllKeys();
    Event e;
    e.type = gained ? EventType::FocusGained : EventType::FocusLost;
    queueEvent(e);
}

// ---- Frames ----

bool readFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
    // Outputs are reset first, so any failure leaves an empty vector and a size of 0 x 0.
    pixels.clear();
    width = height = 0;
    if (!video.open || !video.renderer || !video.backBuffer) return false;
    const int w = video.backBufferWidth, h = video.backBufferHeight;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_SetRenderTarget(video.renderer, video.backBuffer);
    // A pitch of w*4 packs the rows, 4 bytes per ARGB pixel.
    const int rc = SDL_RenderReadPixels(video.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    host::restoreRenderTarget();
    if (rc != 0) {
        pixels.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Copies the back buffer into a separate texture, recreated only when the size changed, so its
// rows can be read later in pieces with readSnapshotRows even after the back buffer changes.
bool snapshotFrame(int& width, int& height) {
    width = height = 0;
    if (!video.open || !video.renderer || !video.backBuffer) return false;
    const int w = video.backBufferWidth, h = video.backBufferHeight;
    if (video.snapshot && (video.snapshotWidth != w || video.snapshotHeight != h)) {
        SDL_DestroyTexture(video.snapshot);
        video.snapshot = nullptr;
    }
    if (!video.snapshot) {
        video.snapshot = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!video.snapshot) return false;
        SDL_SetTextureBlendMode(video.snapshot, SDL_BLENDMODE_NONE);
        video.snapshotWidth = w;
        video.snapshotHeight = h;
    }
    // Blending off and colour and alpha modulation reset, whatever earlier drawing left on the
    // texture, so the copy is exact.
    SDL_SetTextureBlendMode(video.backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(video.backBuffer, 255, 255, 255);
    SDL_SetTextureAlphaMod(video.backBuffer, 255);
    SDL_SetRenderTarget(video.renderer, video.snapshot);
    const int rc = SDL_RenderCopy(video.renderer, video.backBuffer, nullptr, nullptr);
    host::restoreRenderTarget();
    if (rc != 0) return false;
    width = w;
    height = h;
    return true;
}

// Reads rows top to top+rows-1 of the last snapshot into packed ARGB rows; the range must lie
// inside it. Example: a 600-row snapshot refuses top 590 with 20 rows, since 610 > 600.
bool readSnapshotRows(int top, int rows, uint32_t* argb) {
    if (!video.open || !video.renderer || !video.snapshot || !argb || top < 0 || rows <= 0 ||
        top + rows > video.snapshotHeight)
        return false;
    const SDL_Rect r{0, top, video.snapshotWidth, rows};
    SDL_SetRenderTarget(video.renderer, video.snapshot);
    const int rc = SDL_RenderReadPixels(video.renderer, &r, SDL_PIXELFORMAT_ARGB8888, argb, video.snapshotWidth * 4);
    host::restoreRenderTarget();
    return rc == 0;
}

// With frames undrawn it only counts. Otherwise it counts, adds the simulated present cost to the
// simulated clock (which ignores it while off), then clears the window to black and copies the
// back buffer into the letterbox. Null counts and advances but draws nothing.
void present() {
    if (!video.open) return;
    if (video.undrawn) {
        ++video.stats.framesUndrawn;
        return;
    }
    ++video.stats.framesPresented;
    advanceSimulatedClock(video.simulatedPresentCost);
    if (!video.renderer || !video.backBuffer) return;
    // The window itself is the default target; restoreRenderTarget at the end sends drawing back
    // to the back buffer.
    SDL_SetRenderTarget(video.renderer, nullptr);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    int outW = 0, outH = 0;
    // Read while the window is the target, so this is the window's output size and not the back
    // buffer's.
    SDL_GetRendererOutputSize(video.renderer, &outW, &outH);
    const host::Viewport v = host::letterbox(outW, outH, video.backBufferWidth, video.backBufferHeight);
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_SetTextureColorMod(video.backBuffer, 255, 255, 255);
    SDL_SetTextureAlphaMod(video.backBuffer, 255);
    SDL_RenderCopy(video.renderer, video.backBuffer, nullptr, &dst);
    SDL_RenderPresent(video.renderer);
    host::restoreRenderTarget();
}

VideoStats videoStats() { return video.stats; }

void setFramesUndrawn(bool undrawn) { video.undrawn = undrawn; }
bool framesUndrawn() { return video.undrawn; }
// Microseconds added to the simulated clock by each present that is not undrawn.
void setSimulatedPresentCost(uint64_t microseconds) { video.simulatedPresentCost = microseconds; }

}  // namespace plat
