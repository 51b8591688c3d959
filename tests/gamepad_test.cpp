// Gamepads on the host's virtual joystick: each button and direction holds
// its key through the real event path, plugging the pad out lets its keys
// go, and the keys act in play and on the story book's and results' screens
// the way the keyboard's do.
#include <gtest/gtest.h>

#include <string>

#include "game/loop/loop.h"
#include "game/play/input_script.h"
#include "game/state/play_state.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/gamepad.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

void pumpEvents() {
    plat::Event e;
    while (plat::pollEvent(e)) {
    }
}

// A virtual gamepad plugged in for one test.
struct VirtualPad {
    bool ok = false;
    VirtualPad() {
        ok = plat::openGamepads() && plat::attachVirtualGamepad();
        pumpEvents();
    }
    ~VirtualPad() {
        plat::detachVirtualGamepad();
        pumpEvents();
        plat::closeGamepads();
    }
};

struct ButtonCase {
    plat::PadButton button;
    const char* name;
    int key;
};
const ButtonCase kButtons[] = {
    {plat::PadButton::DpadLeft, "d-pad left", plat::kKeyLeft},
    {plat::PadButton::DpadRight, "d-pad right", plat::kKeyRight},
    {plat::PadButton::DpadUp, "d-pad up", plat::kKeyUp},
    {plat::PadButton::DpadDown, "d-pad down", plat::kKeyDown},
    {plat::PadButton::A, "A", plat::kKeyEnter},
    {plat::PadButton::B, "B", plat::kKeyEscape},
    {plat::PadButton::X, "X", plat::kKeyCtrl},
    {plat::PadButton::Y, "Y", plat::kKeyTab},
    {plat::PadButton::LeftShoulder, "LB", plat::kKey1},
    {plat::PadButton::RightShoulder, "RB", plat::kKey2},
    {plat::PadButton::Start, "Start", plat::kKeyEscape},
    {plat::PadButton::Back, "Back", plat::kKeyF1},
};

// Raw values of the host's axes: a trigger's run from rest to full is
// -32768..32767; a stick's from the middle to an edge 0..32767.
struct AxisCase {
    plat::PadAxis axis;
    const char* name;
    int key;
    int rest, deadZone, between, full;   // between: past the release limit, short of the press limit
};
const AxisCase kAxes[] = {
    {plat::PadAxis::LeftX, "stick left", plat::kKeyLeft, 0, -4000, -12000, -32768},
    {plat::PadAxis::LeftX, "stick right", plat::kKeyRight, 0, 4000, 12000, 32767},
    {plat::PadAxis::LeftY, "stick up", plat::kKeyUp, 0, -4000, -12000, -32768},
    {plat::PadAxis::LeftY, "stick down", plat::kKeyDown, 0, 4000, 12000, 32767},
    {plat::PadAxis::RightTrigger, "RT", plat::kKey3, -32768, -20000, -8000, 32767},
};

TEST(Gamepad, EveryButtonAndDirectionHoldsItsKey) {
    PlayTest t;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok) << "the host's virtual joystick (SDL 2.24 or later) is needed";
    ASSERT_EQ(plat::gamepadCount(), 1);
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(plat::isKeyDown(c.key));
        plat::setVirtualGamepadButton(c.button, true);
        pumpEvents();
        EXPECT_TRUE(plat::isKeyDown(c.key));
        plat::setVirtualGamepadButton(c.button, false);
        pumpEvents();
        // A press no frame has seen yet still counts for the next frame.
        EXPECT_TRUE(plat::isKeyDown(c.key));
        plat::settleKeys();
        EXPECT_FALSE(plat::isKeyDown(c.key));
    }
    for (const AxisCase& c : kAxes) {
        SCOPED_TRACE(c.name);
        // Each row: the axis moved to a value, then whether its key is down
        // (after a frame settled the keys, when asked).
        struct Move {
            int value;
            bool settle;
            bool down;
            const char* why;
        };
        const Move moves[] = {
            {c.deadZone, false, false, "inside the dead zone"},
            {c.between, false, false, "not yet pressed"},
            {c.full, true, true, "pressed"},
            {c.between, false, true, "not yet let go"},
            {c.rest, true, false, "let go"},
        };
        for (const Move& m : moves) {
            plat::setVirtualGamepadAxis(c.axis, m.value);
            pumpEvents();
            if (m.settle) plat::settleKeys();
            EXPECT_EQ(plat::isKeyDown(c.key), m.down) << m.why;
        }
    }
}

TEST(Gamepad, KeyboardAndPadHoldAKeyApartAndPullingThePadOutLetsItsKeysGo) {
    PlayTest t;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok);
    plat::injectKeyEvent(plat::kKeyRight, true);
    plat::setVirtualGamepadButton(plat::PadButton::DpadRight, true);
    plat::setVirtualGamepadButton(plat::PadButton::A, true);
    pumpEvents();
    plat::settleKeys();
    plat::setVirtualGamepadButton(plat::PadButton::DpadRight, false);
    pumpEvents();
    EXPECT_TRUE(plat::isKeyDown(plat::kKeyRight)) << "the keyboard still holds it";
    plat::detachVirtualGamepad();
    pumpEvents();
    EXPECT_EQ(plat::gamepadCount(), 0);
    plat::settleKeys();
    EXPECT_FALSE(plat::isKeyDown(plat::kKeyEnter)) << "A was let go with the pad";
    plat::injectKeyEvent(plat::kKeyRight, false);
    // Plugged in again, it works again.
    ASSERT_TRUE(plat::attachVirtualGamepad());
    pumpEvents();
    EXPECT_EQ(plat::gamepadCount(), 1);
}

// Frames of the real frame function with the pad's events polled first.
void padFrames(int n) {
    for (int i = 0; i < n; ++i) {
        pumpEvents();
        frameFunction();
    }
}

void pressFor(plat::PadButton b, int frames) {
    plat::setVirtualGamepadButton(b, true);
    padFrames(frames);
    plat::setVirtualGamepadButton(b, false);
    padFrames(1);
}

TEST(Gamepad, PlaysALevelAndWorksItsMenus) {
    PlayTest t;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok);
    t.importLevel(0, shippedLevelText("01.txt"));
    t.requestLevel(0);
    padFrames(3);
    // Back opens the help and closes it again, as F1 does.
    pressFor(plat::PadButton::Back, 1);
    EXPECT_TRUE(g.play.help.open);
    padFrames(60);
    pressFor(plat::PadButton::Back, 1);
    padFrames(60);
    EXPECT_FALSE(g.play.help.open);
    // The stick walks, as the arrows do.
    const int32_t startX = g.play.characters[0].pixelX;
    plat::setVirtualGamepadAxis(plat::PadAxis::LeftX, 32767);
    padFrames(60);
    plat::setVirtualGamepadAxis(plat::PadAxis::LeftX, 0);
    padFrames(20);
    EXPECT_GT(g.play.characters[0].pixelX, startX);
    EXPECT_GT(g.play.steps, 0u);
    // Start opens the play menu, B closes it; A in the open menu restarts
    // the attempt.
    pressFor(plat::PadButton::Start, 1);
    padFrames(30);
    EXPECT_TRUE(g.play.playMenu.open);
    pressFor(plat::PadButton::B, 1);
    padFrames(30);
    EXPECT_FALSE(g.play.playMenu.open);
    pressFor(plat::PadButton::Start, 1);
    padFrames(30);
    ASSERT_TRUE(g.play.playMenu.open);
    pressFor(plat::PadButton::A, 1);
    EXPECT_EQ(g.play.playPhase, kPhaseRestarting);
}

// The screens worked with the mouse (the main menu, the options): the right
// stick moves the pointer, the left trigger clicks.
TEST(Gamepad, RightStickMovesThePointerAndTheLeftTriggerClicks) {
    PlayTest t;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok);
    plat::warpMouse(960, 540);
    pumpEvents();
    struct Case {
        plat::PadAxis axis;
        int value;
        int dx, dy;   // per frame
    };
    const Case cases[] = {
        {plat::PadAxis::RightX, 32767, plat::kPointerSpeed, 0},
        {plat::PadAxis::RightX, -32768, -plat::kPointerSpeed, 0},
        {plat::PadAxis::RightY, 32767, 0, plat::kPointerSpeed},
        {plat::PadAxis::RightY, 4000, 0, 0},   // the dead zone
    };
    int x = 960, y = 540;
    for (const Case& c : cases) {
        plat::setVirtualGamepadAxis(c.axis, c.value);
        pumpEvents();
        for (int frame = 0; frame < 3; ++frame) {
            plat::moveGamepadPointer();
            plat::Event e;
            bool moved = false;
            while (plat::pollEvent(e))
                if (e.type == plat::EventType::MouseMove) {
                    moved = true;
                    x = e.x;
                    y = e.y;
                }
            EXPECT_EQ(moved, c.dx != 0 || c.dy != 0);
        }
        plat::setVirtualGamepadAxis(c.axis, 0);
        pumpEvents();
    }
    EXPECT_EQ(x, 960);
    EXPECT_EQ(y, 540 + 3 * plat::kPointerSpeed);
    // The left trigger: one press, one release.
    for (const int value : {32767, -32768}) {
        plat::setVirtualGamepadAxis(plat::PadAxis::LeftTrigger, value);
        plat::Event e;
        int buttons = 0;
        bool down = false;
        while (plat::pollEvent(e))
            if (e.type == plat::EventType::MouseButton && e.button == 1) {
                ++buttons;
                down = e.down;
            }
        EXPECT_EQ(buttons, 1);
        EXPECT_EQ(down, value > 0);
    }
}

TEST(Gamepad, TheResultsScreenGoesOnWithAAndBackWithB) {
    struct Case {
        plat::PadButton button;
        uint8_t next;   // the screen it leads to
    };
    for (const Case c : {Case{plat::PadButton::B, kScreenMainMenu}, Case{plat::PadButton::A, kScreenPlay}}) {
        PlayTest t;
        VirtualPad pad;
        ASSERT_TRUE(pad.ok);
        t.importLevel(0, shippedLevelText("01.txt"));
        t.importLevel(1, shippedLevelText("02.txt"));
        t.requestLevel(0);
        InputScript solution;
        std::string error;
        ASSERT_TRUE(parseInputScript(shippedLevelText("01.solution"), solution, error)) << error;
        playInputScript(solution, solution.totalFrames());
        for (int f = 0; f < 2000 && g.shell.screenState == kScreenPlay; ++f) padFrames(1);
        ASSERT_EQ(g.shell.screenState, kScreenLevelResults);
        padFrames(30);   // the fade-in
        pressFor(c.button, 1);
        for (int f = 0; f < 200 && g.shell.screenState == kScreenLevelResults; ++f) padFrames(1);
        EXPECT_EQ(g.shell.screenState, c.next);
    }
}

}  // namespace
