// Gamepads through the host's game controller interface, hot-plugged: each
// button and direction holds the key it stands for, in the same key state
// the screens poll (platform/video.h isKeyDown), so every screen that works
// with the keyboard works with a gamepad. The mapping is the table of
// gamepad.cpp, described for players in docs/gamepads.md.
#pragma once

namespace plat {

// Starts the game controller subsystem and opens every gamepad plugged in;
// later ones are opened when they are plugged in, and their keys are let go
// when they are pulled out. False when the host offers no gamepads (the
// game runs on without). Calling it again does nothing.
bool openGamepads();
void closeGamepads();
// Gamepads open now.
int gamepadCount();
// Called once per frame: the right stick moves the pointer (the further it
// is pushed, the faster), for the screens worked with the mouse; the left
// trigger is the left mouse button. Both arrive as the mouse's own events.
void moveGamepadPointer();
// Back-buffer pixels per frame with the stick pushed all the way.
constexpr int kPointerSpeed = 24;

// ---- A virtual gamepad, for tests ----
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
// Plugs in a virtual gamepad with every button and axis (the host's virtual
// joystick); false when the host cannot. Its events arrive through pollEvent.
bool attachVirtualGamepad();
void detachVirtualGamepad();
void setVirtualGamepadButton(PadButton button, bool down);
// value -32768..32767; a trigger rests at -32768 and is full at 32767.
void setVirtualGamepadAxis(PadAxis axis, int value);

}  // namespace plat
