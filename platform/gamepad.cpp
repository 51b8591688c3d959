// Gamepads over SDL's game controller interface: opening them as they are
// plugged in, the table from buttons and directions to virtual-key codes,
// the dead zone of the sticks and triggers, and the virtual gamepad of the
// tests. Not here: the key state itself (keys.cpp), event polling (video.cpp).
#include "platform/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/video_internal.h"

namespace plat {
namespace {

struct ButtonKey {
    SDL_GameControllerButton button;
    int virtualKey;
};
// What each button holds. Start opens the play menu as Esc does; X is the
// Ctrl that stones are pushed with; Y the Tab that selects the next
// character; the shoulder buttons and the right trigger the characters 1-3.
constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kKeyLeft},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kKeyRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kKeyUp},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kKeyDown},
    {SDL_CONTROLLER_BUTTON_A, kKeyEnter},          {SDL_CONTROLLER_BUTTON_B, kKeyEscape},
    {SDL_CONTROLLER_BUTTON_X, kKeyLeftCtrl},       {SDL_CONTROLLER_BUTTON_Y, kKeyTab},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kKey1},   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kKey2},
    {SDL_CONTROLLER_BUTTON_START, kKeyEscape},     {SDL_CONTROLLER_BUTTON_BACK, kKeyF1},
};

// A stick or trigger counts as pressed beyond the first value and as let go
// below the second, so that a stick resting near the edge does not flutter.
constexpr int kPressAt = 16000;
constexpr int kReleaseAt = 8000;

// An axis direction and the key it holds.
struct AxisKey {
    SDL_GameControllerAxis axis;
    int sign;   // +1: positive values, -1: negative values
    int virtualKey;
};
constexpr AxisKey kAxisKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, kKeyLeft},
    {SDL_CONTROLLER_AXIS_LEFTX, +1, kKeyRight},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, kKeyUp},
    {SDL_CONTROLLER_AXIS_LEFTY, +1, kKeyDown},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1, kKey3},
};
constexpr int kAxisKeyCount = static_cast<int>(sizeof kAxisKeys / sizeof kAxisKeys[0]);
constexpr int kButtonKeyCount = static_cast<int>(sizeof kButtonKeys / sizeof kButtonKeys[0]);

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool buttonHeld[kButtonKeyCount] = {};
    bool axisHeld[kAxisKeyCount] = {};
    int pointerX = 0, pointerY = 0;   // the right stick
    bool clickHeld = false;           // the left trigger as the left mouse button
};

struct Gamepads {
    bool open = false;
    std::vector<Pad> pads;
    int virtualIndex = -1;              // device index of the virtual gamepad
    SDL_Joystick* virtualJoystick = nullptr;
};
Gamepads pads;

// Whether any pad holds the key through any button or direction.
bool anyPadHolds(int virtualKey) {
    for (const Pad& p : pads.pads) {
        for (int i = 0; i < kButtonKeyCount; ++i)
            if (p.buttonHeld[i] && kButtonKeys[i].virtualKey == virtualKey) return true;
        for (int i = 0; i < kAxisKeyCount; ++i)
            if (p.axisHeld[i] && kAxisKeys[i].virtualKey == virtualKey) return true;
    }
    return false;
}

// A key pressed or let go by a pad changes the key state as a key event
// would; a key that another button still holds stays down.
void setHeld(bool& held, bool now, int virtualKey) {
    if (held == now) return;
    held = now;
    if (now) host::gamepadKeyEvent(virtualKey, true);
    else if (!anyPadHolds(virtualKey)) host::gamepadKeyEvent(virtualKey, false);
}

Pad* padOf(SDL_JoystickID id) {
    for (Pad& p : pads.pads)
        if (p.id == id) return &p;
    return nullptr;
}

void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (padOf(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    Pad p;
    p.controller = c;
    p.id = id;
    pads.pads.push_back(p);
}

void closePad(SDL_JoystickID id) {
    for (size_t i = 0; i < pads.pads.size(); ++i) {
        Pad& p = pads.pads[i];
        if (p.id != id) continue;
        // What the pad held is let go with it.
        for (int b = 0; b < kButtonKeyCount; ++b) setHeld(p.buttonHeld[b], false, kButtonKeys[b].virtualKey);
        for (int a = 0; a < kAxisKeyCount; ++a) setHeld(p.axisHeld[a], false, kAxisKeys[a].virtualKey);
        SDL_GameControllerClose(p.controller);
        pads.pads.erase(pads.pads.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void buttonEvent(const SDL_ControllerButtonEvent& e) {
    Pad* p = padOf(e.which);
    if (!p) return;
    for (int i = 0; i < kButtonKeyCount; ++i)
        if (kButtonKeys[i].button == e.button) setHeld(p->buttonHeld[i], e.state == SDL_PRESSED, kButtonKeys[i].virtualKey);
}

void axisEvent(const SDL_ControllerAxisEvent& e) {
    Pad* p = padOf(e.which);
    if (!p) return;
    if (e.axis == SDL_CONTROLLER_AXIS_RIGHTX) p->pointerX = e.value;
    if (e.axis == SDL_CONTROLLER_AXIS_RIGHTY) p->pointerY = e.value;
    if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        const bool held = p->clickHeld ? e.value > kReleaseAt : e.value > kPressAt;
        if (held != p->clickHeld) injectMouseButton(1, held);
        p->clickHeld = held;
    }
    for (int i = 0; i < kAxisKeyCount; ++i) {
        const AxisKey& k = kAxisKeys[i];
        if (k.axis != e.axis) continue;
        const int v = k.sign * static_cast<int>(e.value);
        const bool held = p->axisHeld[i] ? v > kReleaseAt : v > kPressAt;
        setHeld(p->axisHeld[i], held, k.virtualKey);
    }
}

SDL_GameControllerButton hostButton(PadButton b) {
    switch (b) {
        case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X: return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
        case PadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case PadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case PadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis hostAxis(PadAxis a) {
    switch (a) {
        case PadAxis::LeftX: return SDL_CONTROLLER_AXIS_LEFTX;
        case PadAxis::LeftY: return SDL_CONTROLLER_AXIS_LEFTY;
        case PadAxis::RightX: return SDL_CONTROLLER_AXIS_RIGHTX;
        case PadAxis::RightY: return SDL_CONTROLLER_AXIS_RIGHTY;
        case PadAxis::LeftTrigger: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case PadAxis::RightTrigger: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}

}  // namespace

namespace host {

bool gamepadsOpen() { return pads.open; }

bool gamepadEvent(const SDL_Event& e) {
    if (!pads.open) return false;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openPad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            buttonEvent(e.cbutton);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axisEvent(e.caxis);
            return true;
        default:
            return false;
    }
}

}  // namespace host

bool openGamepads() {
    if (pads.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "gamepads: none: %s\n", SDL_GetError());
        return false;
    }
    pads.open = true;
    // The pads plugged in before start arrive as "added" events too.
    return true;
}

void closeGamepads() {
    if (!pads.open) return;
    detachVirtualGamepad();
    for (Pad& p : pads.pads) SDL_GameControllerClose(p.controller);
    pads.pads.clear();
    host::releaseGamepadKeys();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads.open = false;
}

int gamepadCount() { return static_cast<int>(pads.pads.size()); }

namespace {

// A stick value past the dead zone as a share of its run, -1..1.
float stickShare(int v) {
    const int a = v < 0 ? -v : v;
    if (a <= kReleaseAt) return 0.0f;
    const float share = static_cast<float>(a - kReleaseAt) / static_cast<float>(32767 - kReleaseAt);
    return v < 0 ? -std::min(share, 1.0f) : std::min(share, 1.0f);
}

}  // namespace

void moveGamepadPointer() {
    float dx = 0.0f, dy = 0.0f;
    for (const Pad& p : pads.pads) {
        dx += stickShare(p.pointerX);
        dy += stickShare(p.pointerY);
    }
    if (dx == 0.0f && dy == 0.0f) return;
    using host::video;
    const int x = std::clamp(video.pointerX + static_cast<int>(std::lround(dx * kPointerSpeed)), 0,
                             std::max(video.backBufferWidth - 1, 0));
    const int y = std::clamp(video.pointerY + static_cast<int>(std::lround(dy * kPointerSpeed)), 0,
                             std::max(video.backBufferHeight - 1, 0));
    if (x != video.pointerX || y != video.pointerY) warpMouse(x, y);
}

bool attachVirtualGamepad() {
    if (!pads.open || pads.virtualJoystick) return pads.virtualJoystick != nullptr;
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "virtual gamepad";
    pads.virtualIndex = SDL_JoystickAttachVirtualEx(&d);
    if (pads.virtualIndex < 0) return false;
    pads.virtualJoystick = SDL_JoystickOpen(pads.virtualIndex);
    if (!pads.virtualJoystick) {
        SDL_JoystickDetachVirtual(pads.virtualIndex);
        pads.virtualIndex = -1;
        return false;
    }
    // Triggers rest at their lowest value.
    SDL_JoystickSetVirtualAxis(pads.virtualJoystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pads.virtualJoystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    return true;
}

void detachVirtualGamepad() {
    if (!pads.virtualJoystick) return;
    SDL_JoystickClose(pads.virtualJoystick);
    SDL_JoystickDetachVirtual(pads.virtualIndex);
    pads.virtualJoystick = nullptr;
    pads.virtualIndex = -1;
}

void setVirtualGamepadButton(PadButton button, bool down) {
    if (pads.virtualJoystick)
        SDL_JoystickSetVirtualButton(pads.virtualJoystick, hostButton(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void setVirtualGamepadAxis(PadAxis axis, int value) {
    if (pads.virtualJoystick)
        SDL_JoystickSetVirtualAxis(pads.virtualJoystick, hostAxis(axis), static_cast<Sint16>(value));
}

}  // namespace plat
